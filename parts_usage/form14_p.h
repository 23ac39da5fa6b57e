#pragma once

// What the files of the interventions window share.
#include <ui/datacontrols.h>

#include <QString>
#include <QVariant>
#include <functional>

namespace parts_usage {

// Runs one step of a handler whose failures are passed over: the handler goes on with its
// next step, the failed step's effect simply missing.
void goOn(const std::function<void()> &step);

// The current row's cell of the grid's column that bears this caption; error 9 when no
// column bears it.
QVariant cellByCaption(const ui::DataGrid *grid, const QString &caption);

// A field of a row as the text a box shows; a Null field gives no text (nothing to write).
bool fieldText(const ado::Recordset &rs, const char *field, QString &text);

} // namespace parts_usage
