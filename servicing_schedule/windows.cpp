/*
 * Registers Form7 and Form8 under their Name constants; each opening by name constructs a new
 * window.
 */
#include "windows.h"

#include "form7.h"
#include "form8.h"

#include <ui/window.h>

namespace servicing_schedule {

void registerWindows()
{
    ui::Registry::registerWindow(QString::fromLatin1(Form7::Name), [] { return new Form7; });
    ui::Registry::registerWindow(QString::fromLatin1(Form8::Name), [] { return new Form8; });
}

} // namespace servicing_schedule
