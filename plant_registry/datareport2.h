#pragma once

#include <ado/recordset.h>

namespace plant_registry {

// The staff list report DataReport2: the staff members who did servicing jobs, grouped by
// member in order of qualification, with the jobs, how many each did and the total. Its
// layout is datareport2.layout beside this file.

// One parent row per staff member with schedule rows; the chapter "Dati" holds the distinct
// jobs, newest first.
ado::Recordset staffListSource();

// Builds the source, adjusts the three controls the print sets and shows the preview owned
// by the main window, 200 twips narrower than the work area.
void showStaffList();

} // namespace plant_registry
