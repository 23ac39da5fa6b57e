#pragma once

#include <QString>

namespace purchasing {

// The order report DataReport1: the order lines the order window shows, by family. Its
// layout is datareport1.layout beside this file.

// Closes an open preview, then shows the lines of the print mode ("0" the current order,
// "1" every line of the fulfilled order of that date, "2" its lines awaiting goods) under
// its heading, modeless, owned by the main window, 200 twips narrower than the work area.
// Another mode, or a fulfilled order without such lines, raises an error and shows nothing.
void showOrderReport(const QString &mode, const QString &date);

} // namespace purchasing
