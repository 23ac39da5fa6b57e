#pragma once

#include <ui/window.h>

namespace plant_registry {

// The departments window.
class Form4 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form4";
    Form4();
};

} // namespace plant_registry
