#pragma once

#include <ado/recordset.h>
#include <report/report.h>
#include <ui/geometry.h>

#include <QRectF>
#include <QString>
#include <functional>

namespace app_shell {

// The windows every menu entry closes before it opens its own, in this order.
const QStringList &childWindows();
void UnloadChildWindows();

// The work area: right of the menu panel, from 2200 twips down to the bottom band.
struct WorkArea
{
    double left = 0;
    double top = 2200;
    double width = 0; // frmMain's width - left
    double bottom = 0; // Image2's top
};
WorkArea workArea();

// Shows a window modeless, owned by the main window, and places it in the work area,
// its height reaching 300 twips below the top of the bottom band (or not, for the
// windows that reload themselves without them).
void ShowInWorkArea(const QString &window, bool extra300 = true);
// Unloads the window, so its load step rebuilds its lists, and shows it again.
void ReloadInWorkArea(const QString &window, bool extra300 = true);
// Moves an open list to its first row whose value in the column matches, after a reload:
// the grid bound to it follows and loads the row as a user's choice does. A closed list,
// or one without such a row, stays where it is.
void selectRowWhere(
    ado::Recordset rs, int column, const std::function<bool(const QVariant &)> &matches);
void selectRowWhere(
    ado::Recordset rs, const QString &field, const std::function<bool(const QVariant &)> &matches);
// Places an already shown window (steps 2 to 5 of the placement).
void placeInWorkArea(const QString &window, bool extra300 = true);

// Where a report preview stands: the work area, `narrower` twips less wide, its height
// reaching 300 twips below the top of the bottom band.
QRectF reportArea(double narrower);
// Shows a report's preview modeless, owned by the main window, at reportArea(narrower).
void showReportInWorkArea(report::Report &report, double narrower);

} // namespace app_shell
