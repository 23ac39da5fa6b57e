#pragma once

namespace parts_usage {

// The work table Tbl_History_Macchina of the unit history: made again from its definition
// for one unit, with a row per part fitted on the unit (Manutenzione_Tipo empty) and a row
// per servicing type of the unit dated with its last servicing (part columns Null). Each
// statement runs on its own and a failed one is passed over, so a failure leaves what the
// earlier statements made.
void rebuildUnitHistory(int unit);

} // namespace parts_usage
