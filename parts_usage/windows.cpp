#include "windows.h"

#include "form14.h"

#include <ui/window.h>

namespace parts_usage {

void registerWindows()
{
    ui::Registry::registerWindow<Form14>();
}

} // namespace parts_usage
