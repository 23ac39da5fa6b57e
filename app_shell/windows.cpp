#include "windows.h"

#include "form20.h"
#include "frmabout.h"
#include "frmmain.h"

#include <ui/window.h>

namespace app_shell {

void registerWindows()
{
    ui::Registry::registerWindow(QString::fromLatin1(frmMain::Name), [] { return new frmMain; });
    ui::Registry::registerWindow<frmAbout>();
    ui::Registry::registerWindow<Form20>();
    // A run's about window fades in from nothing the first time it shows.
    frmAbout::resetOpacity();
}

} // namespace app_shell
