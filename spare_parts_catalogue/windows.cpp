#include "windows.h"

#include "form15.h"

#include <ui/window.h>

namespace spare_parts_catalogue {

void registerWindows()
{
    ui::Registry::registerWindow(QString::fromLatin1(Form15::Name), [] { return new Form15; });
}

} // namespace spare_parts_catalogue
