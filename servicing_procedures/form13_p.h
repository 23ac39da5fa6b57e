#pragma once

// What the files of the assignment window share.
#include <QColor>
#include <QString>
#include <QVariant>

namespace ui {
class DataGrid;
}

namespace servicing_procedures {

// The window's own colour, which the minutes group returns to.
extern const QColor kWindowColor;

// The assignment list's nine columns, up to their conditions.
extern const QString kAssignments;

// The cell of the current row under the column of that caption, in any letter case.
QVariant currentCell(ui::DataGrid *grid, const QString &caption);
// The same as shown, empty while the grid has no current row.
QString currentText(ui::DataGrid *grid, const QString &caption);

} // namespace servicing_procedures
