/*
 * Makes Form9 and Form13 creatable by name through the window registry, and hands frmMain
 * ShowWeeklyWorkload as the routine for its workload line.
 */
#include "windows.h"

#include "form13.h"
#include "form9.h"
#include "workload.h"

#include <app_shell/frmmain.h>
#include <ui/window.h>

namespace servicing_procedures {

void registerWindows()
{
    ui::Registry::registerWindow(QString::fromLatin1(Form9::Name), [] { return new Form9; });
    ui::Registry::registerWindow(QString::fromLatin1(Form13::Name), [] { return new Form13; });
    app_shell::frmMain::setWorkloadLine(&ShowWeeklyWorkload);
}

} // namespace servicing_procedures
