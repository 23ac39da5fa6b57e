#include "form5.h"

namespace plant_registry {

Form5::Form5()
    : ui::Window(QString::fromLatin1(Name))
{ }

} // namespace plant_registry
