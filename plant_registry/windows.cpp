#include "windows.h"

#include "form4.h"
#include "form5.h"
#include "form10.h"
#include "form18.h"

#include <ui/window.h>

namespace plant_registry {

namespace {
template<typename T>
void registerWindow()
{
    ui::Registry::registerWindow(QString::fromLatin1(T::Name), [] { return new T; });
}
} // namespace

void registerWindows()
{
    registerWindow<Form4>();
    registerWindow<Form5>();
    registerWindow<Form10>();
    registerWindow<Form18>();
}

} // namespace plant_registry
