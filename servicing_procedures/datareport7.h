#pragma once

#include <ado/recordset.h>

namespace report {
class Report;
}

namespace servicing_procedures {

// The procedure sheet DataReport7: the procedures of one assignment (a model and a servicing
// type) with their texts, the planned time and the sheet's code and revision. Its layout is
// datareport7.layout beside this file.

// A row per sheet of the pair's assignments that have procedures, with the sum of their
// minutes, each carrying the chapter "Dati" of the pair's own procedures by number. The
// report sheet DataReport5 prints the same source.
ado::Recordset procedureSheetSource(int modelKey, int typeKey);

// The report of that name loaded afresh on the source, its header bound to the pair's
// fields; the layouts differ only in the box that shows the servicing type.
report::Report &boundProcedureSheet(
    const QString &name, const QString &typeBox, int modelKey, int typeKey);

// Builds the source, binds it to DataReport7 with the date and time of printing, and
// shows the preview modeless, owned by the main window, at the given twip placement.
void showProcedureSheet(int modelKey, int typeKey, double narrower);

} // namespace servicing_procedures
