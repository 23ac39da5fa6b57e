#include "windows.h"

#include "form17.h"

#include <ui/window.h>

namespace purchasing {

namespace {
template<typename T>
void registerWindow()
{
    ui::Registry::registerWindow(QString::fromLatin1(T::Name), [] { return new T; });
}
} // namespace

void registerWindows()
{
    registerWindow<Form17>();
}

} // namespace purchasing
