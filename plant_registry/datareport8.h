#pragma once

#include <ado/recordset.h>

namespace plant_registry {

// Every machine model grouped by department: a row per department with its count of
// models, and in the chapter "Dati" the department's distinct models.
ado::Recordset machineListSource();

// Binds the machine list to DataReport8 with the moment of printing and shows it in the
// work area, 100 twips narrower; any failure ends silently, showing nothing.
void showMachineList();

} // namespace plant_registry
