#include "windows.h"

#include "form15.h"

#include <ui/window.h>

namespace spare_parts_catalogue {

void registerWindows()
{
    ui::Registry::registerWindow<Form15>();
}

} // namespace spare_parts_catalogue
