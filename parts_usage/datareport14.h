#pragma once

#include <ado/recordset.h>

#include <QString>

namespace parts_usage {

// The unit history DataReport14 "STORICO MACCHINA": every part fitted on a unit and the last
// servicing of each of its servicing types, a group per month of a year, newest first, with
// the month's count and the unit's total. Its layout is datareport14.layout beside this file.

// A parent row per month (Anno, Mese, Macchina, Modello, ID_NUM, Numerazione,
// ConteggioDiData) with the month's lines in its chapter "Dati", related by month and year
// both; an empty text prints as "- - - ". Reads the work table as it stands.
ado::Recordset unitHistorySource(int unit);

// "STORICO MACCHINA": makes the work table again for the unit whose key the text holds, then
// shows the history in the work area. Every failure is passed over without a message: a key
// that is not a number counts as 0, and a failed statement leaves what the earlier made.
void showUnitHistory(const QString &unitKey);

// Closes the history's preview (another unit chosen, the entry emptied, a record chosen).
void unloadUnitHistory();

} // namespace parts_usage
