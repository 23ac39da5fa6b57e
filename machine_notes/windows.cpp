/*
 * Registers Form3 under its Name, with a factory making a new one.
 */
#include "windows.h"

#include "form3.h"

#include <ui/window.h>

namespace machine_notes {

void registerWindows()
{
    ui::Registry::registerWindow(QString::fromLatin1(Form3::Name), [] { return new Form3; });
}

} // namespace machine_notes
