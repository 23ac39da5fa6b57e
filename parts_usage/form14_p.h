#pragma once

// What the files of the interventions window share.
#include <ado/layer.h>
#include <ui/datacontrols.h>

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace parts_usage {

// The unit list a window hands to its own reload after a save that left it as it was, with
// where the database's writes stood when it was found to be what a new reading would give.
// The reloaded window's fill takes it instead of reading every intervention again, but only
// while the writes still stand there. Taking it empties the hand-over: a closed recordset
// and no stamp when none was handed.
struct HandedUnitList
{
    ado::Recordset rows;
    std::optional<ado::WriteStamp> standsAt;
};
void handOverUnitList(const ado::Recordset &rows, const ado::WriteStamp &standsAt);
HandedUnitList takeHandedUnitList();

// Where the database's writes stand now; none when that cannot be told.
std::optional<ado::WriteStamp> writesNow();

// Runs one step of a handler whose failures are passed over: the handler goes on with its
// next step, the failed step's effect simply missing.
void goOn(const std::function<void()> &step);

// The current row's cell of the grid's column that bears this caption; error 9 when no
// column bears it.
QVariant cellByCaption(const ui::DataGrid *grid, const QString &caption);

// A field of a row as the text a box shows; a Null field gives no text (nothing to write).
bool fieldText(const ado::Recordset &rs, const char *field, QString &text);

} // namespace parts_usage
