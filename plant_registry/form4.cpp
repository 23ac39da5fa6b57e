#include "form4.h"

namespace plant_registry {

Form4::Form4()
    : ui::Window(QString::fromLatin1(Name))
{ }

} // namespace plant_registry
