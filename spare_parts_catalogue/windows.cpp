/*
 * Registers the catalogue's three windows, Form1, Form15 and Form2, with the ui registry so they
 * can be reached by name.
 */
#include "windows.h"

#include "form1.h"
#include "form15.h"
#include "form2.h"

#include <ui/window.h>

namespace spare_parts_catalogue {

void registerWindows()
{
    ui::Registry::registerWindow<Form1>();
    ui::Registry::registerWindow<Form15>();
    ui::Registry::registerWindow<Form2>();
}

} // namespace spare_parts_catalogue
