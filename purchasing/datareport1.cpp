/*
 * Builds the order report for a print mode and shows it in the work area. The mode picks the query
 * and the heading: the current order with the time of printing, or the lines of the fulfilled
 * order of one date, either all of them or only those still awaiting goods. For modes "1" and "2"
 * the heading reads the first row's date before the recordset is bound to the report. The report
 * is unloaded first and fetched by name afterwards, so the design is loaded afresh on each call.
 */
#include "datareport1.h"

#include <ado/error.h>
#include <ado/recordset.h>
#include <ado/values.h>
#include <app_shell/workarea.h>
#include <report/report.h>

namespace purchasing {

void showOrderReport(const QString &mode, const QString &date)
{
    const QString name = QStringLiteral("DataReport1");
    // There is never more than one preview, and each starts from the design.
    report::unload(name);

    ado::Recordset rs;
    QString heading;
    const QString fulfilled = QStringLiteral("Ordine Evaso in Data ");
    // Mode "0" takes every line of the current order, and its heading is only the display text of
    // the present moment.
    if (mode == QLatin1String("0")) {
        rs = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Order ORDER BY Ricambi"));
        heading = ado::displayText(ado::clock::now());
    } else if (mode == QLatin1String("1")) {
        rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Historian_Orders WHERE Data = ? ORDER BY Ricambi"),
            {date});
        // The heading needs the order's first line: an order without lines raises 3021.
        heading = fulfilled + rs.field(QStringLiteral("Data")).text();
    } else if (mode == QLatin1String("2")) {
        // Mode "2" narrows mode "1" to the lines still marked 'Non Ricevuto', and sorts lines of
        // the same family by description.
        rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Historian_Orders WHERE Data = ? AND Data_Ricevuto "
                           "= 'Non Ricevuto' ORDER BY Ricambi, Descrizione"),
            {date});
        heading = fulfilled + rs.field(QStringLiteral("Data")).text()
            + QStringLiteral(" Ma non ancora Ricevuto!");
    } else {
        // An unknown mode throws before the report is fetched, so no preview is shown, although
        // any earlier one was already unloaded above.
        throw ado::Error(ado::err::RowsetNotAvailable, QStringLiteral("Recordset senza origine"));
    }

    report::Report &r = report::get(name);
    r.setDataSource(rs);
    // The heading is written into Label1 of Section4 once the data source is bound.
    r.setCaption(QStringLiteral("Section4"), QStringLiteral("Label1"), heading);
    app_shell::showReportInWorkArea(r, 200);
}

} // namespace purchasing
