#pragma once

#include <ado/recordset.h>

class QWidget;

namespace servicing_procedures {

// The source of the general-procedures report of one model: a row per name of the model's
// registrations, each with the chapter "Dati" of the model's own general procedures.
ado::Recordset generalProceduresSource(int modelKey);

// Builds the source, binds it to DataReport6 with the date and time of printing, and
// shows the preview modeless, owned by the main window, at the given twip placement.
void showGeneralProceduresReport(int modelKey, double narrower);

} // namespace servicing_procedures
