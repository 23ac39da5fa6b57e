/*
 * Registers the plant registry's four windows with ui::Registry, which unloads and shows windows
 * by name.
 */
#include "windows.h"

#include "form10.h"
#include "form18.h"
#include "form4.h"
#include "form5.h"

#include <ui/window.h>

namespace plant_registry {

void registerWindows()
{
    ui::Registry::registerWindow<Form4>();
    ui::Registry::registerWindow<Form5>();
    ui::Registry::registerWindow<Form10>();
    ui::Registry::registerWindow<Form18>();
}

} // namespace plant_registry
