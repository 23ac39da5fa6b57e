#pragma once

#include <ado/recordset.h>

namespace servicing_procedures {

// The general-procedures report DataReport6: the general procedures of one model. Its layout
// is datareport6.layout beside this file.

// A row per name of the model's registrations, each with the chapter "Dati" of the model's
// own general procedures.
ado::Recordset generalProceduresSource(int modelKey);

// Builds the source, binds it to DataReport6 with the date and time of printing, and
// shows the preview modeless, owned by the main window, at the given twip placement.
void showGeneralProceduresReport(int modelKey, double narrower);

} // namespace servicing_procedures
