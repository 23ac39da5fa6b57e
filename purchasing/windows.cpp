/*
 * Registers the Form17 and Form19 windows with the ui registry.
 */
#include "windows.h"

#include "form17.h"
#include "form19.h"

#include <ui/window.h>

namespace purchasing {

void registerWindows()
{
    ui::Registry::registerWindow<Form17>();
    ui::Registry::registerWindow<Form19>();
}

} // namespace purchasing
