#pragma once

#include <ado/recordset.h>

namespace servicing_schedule {

// The weekly report DataReport12: the units of the weekly plan with a code in week
// w - 1, w or w + 1, with those three cells. Its layout is datareport12.layout beside
// this file.

// The report's rows for week w: Macchina, Modello, Numerazione, Week_meno, Week, Week_Piu,
// by model and then by the unit number's value. A week column the plan lacks raises the
// layer's error.
ado::Recordset weeklyReportSource(int week);

// Shows the report for week w: modal, without an owner, on 9/10 of the screen and centred;
// the call returns when the preview is closed.
void showWeeklyReport(int week);

} // namespace servicing_schedule
