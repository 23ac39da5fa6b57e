#pragma once

#include <ado/recordset.h>

#include <optional>

namespace purchasing {

// The supplier report DataReport13: one card per supplier in order of name, under the
// supplier's name. Its layout is datareport13.layout beside this file.

// One parent row per supplier (all, or the one with that key); the chapter "Dati" holds the
// supplier's twelve fields.
ado::Recordset supplierReportSource(std::optional<int> supplier = std::nullopt);

// One supplier: modal, without an owner, on 9/10 of the screen and centred; the call returns
// when the preview is closed.
void showSupplierReport(int key);

// Every supplier: modeless, owned by the main window, 200 twips narrower than the work area.
void showAllSuppliersReport();

} // namespace purchasing
