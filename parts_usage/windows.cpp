/*
 * Registers Form11 and Form14 for lookup by name and opens Form11 in the work area, passing over
 * any error the opening raises.
 */
#include "windows.h"

#include "form11.h"
#include "form14.h"

#include <ado/error.h>
#include <app_shell/workarea.h>
#include <ui/window.h>

namespace parts_usage {

void registerWindows()
{
    ui::Registry::registerWindow<Form11>();
    ui::Registry::registerWindow<Form14>();
}

void showStatistics()
{
    ado::passOver(
        ado::err::Any, [] { app_shell::ShowInWorkArea(QString::fromLatin1(Form11::Name)); });
}

} // namespace parts_usage
