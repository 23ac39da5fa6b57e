#include "windows.h"

#include "form17.h"

#include <ui/window.h>

namespace purchasing {

void registerWindows()
{
    ui::Registry::registerWindow<Form17>();
}

} // namespace purchasing
