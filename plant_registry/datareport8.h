#pragma once

#include <ado/recordset.h>

namespace plant_registry {

// The machine list report DataReport8: every machine model grouped by department. Its
// layout is datareport8.layout beside this file.

// A row per department with its count of models, and in the chapter "Dati" the
// department's distinct models.
ado::Recordset machineListSource();

// Binds the machine list to DataReport8 with the moment of printing and shows it in the
// work area, 100 twips narrower; any failure ends silently, showing nothing.
void showMachineList();

} // namespace plant_registry
