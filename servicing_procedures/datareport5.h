#pragma once

namespace servicing_procedures {

// The report sheet DataReport5, filled in by hand at the machine: the procedures of one
// assignment with three check columns, a legend and room for notes. Its layout is
// datareport5.layout beside this file; its source is the procedure sheet's.

// Builds the source, binds it to DataReport5 and shows the preview modeless, owned by the
// main window, at the given twip placement.
void showReportSheet(int modelKey, int typeKey, double narrower);

} // namespace servicing_procedures
