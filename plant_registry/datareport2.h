#pragma once

#include <ado/recordset.h>

namespace plant_registry {

// The staff list report: the staff members who did servicing jobs, grouped by member in
// order of qualification, with the jobs, how many each did and the total. Its layout is
// the resource beside this file.
class DataReport2
{
public:
    static constexpr const char *Name = "DataReport2";

    // One parent row per staff member with schedule rows; the chapter "Dati" holds the
    // distinct jobs, newest first.
    static ado::Recordset source();

    // Builds the source, adjusts the three controls the print sets and shows the preview
    // owned by the main window, 200 twips narrower than the work area.
    static void show();
};

} // namespace plant_registry
