#pragma once

#include <ado/recordset.h>

namespace spare_parts_catalogue {

// Where one part description was fitted DataReport17, its layout datareport17.layout
// beside this file.

// A parent row per category and description copy that the interventions with that
// description hold; the chapter "Dati" holds each machine, model and destination once, by
// machine and model.
ado::Recordset machinePresenceSource(int description);

// Closes an open presence preview.
void unloadMachinePresence();

// Shows the report, with the date and time of the run, in the work area, 200 twips
// narrower than a window.
void showMachinePresence(int description);

} // namespace spare_parts_catalogue
