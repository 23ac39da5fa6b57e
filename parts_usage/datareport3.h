#pragma once

#include <ado/recordset.h>

namespace parts_usage {

// The parts fitted per machine, DataReport3: every machine and model with the distinct parts
// fitted on it. Its layout is datareport3.layout beside this file.

// A parent row per machine and model; its chapter "Dati" holds the distinct family,
// description and destination of the parts fitted on that machine and model. A model
// sharing its name with another machine's lists only its own parts.
ado::Recordset partsByMachineSource();

// "STAMPA RICAMBI MACCHINE": shows the list in the work area; a failure ends it silently.
void showPartsByMachine();

} // namespace parts_usage
