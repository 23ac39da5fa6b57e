#include "windows.h"

#include "frmmain.h"

#include <ui/window.h>

namespace app_shell {

void registerWindows()
{
    ui::Registry::registerWindow(QString::fromLatin1(frmMain::Name), [] { return new frmMain; });
}

} // namespace app_shell
