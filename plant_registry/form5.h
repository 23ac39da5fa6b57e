#pragma once

#include <ui/window.h>

namespace plant_registry {

// The machine models window.
class Form5 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form5";
    Form5();
};

} // namespace plant_registry
