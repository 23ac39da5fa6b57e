/*
 * Feeds and prints the machine list: a parent query counts machine rows per department and a child
 * query lists each department's rows without duplicates, bound to DataReport8 with the printing
 * time.
 */
#include "datareport8.h"

#include <ado/error.h>
#include <ado/values.h>
#include <app_shell/workarea.h>
#include <report/report.h>

namespace plant_registry {

// The count takes every row of the department whose Macchina is not Null, while the child's GROUP
// BY merges identical rows: two equal rows count 2 but print once.
ado::Recordset machineListSource()
{
    return ado::shape(
        QStringLiteral(
            "SELECT Tbl_Macchina.REPARTO, Count(Tbl_Macchina.Macchina) AS ConteggioDiMacchina "
            "FROM Tbl_Macchina GROUP BY Tbl_Macchina.REPARTO"),
        QStringLiteral(
            "SELECT Tbl_Macchina.REPARTO, Tbl_Macchina.Macchina, Tbl_Macchina.Modello, "
            "Tbl_Macchina.Stato, Tbl_Macchina.Costruttore, Tbl_Macchina.Anno FROM Tbl_Macchina "
            "GROUP BY Tbl_Macchina.REPARTO, Tbl_Macchina.Macchina, Tbl_Macchina.Modello, "
            "Tbl_Macchina.Stato, Tbl_Macchina.Costruttore, Tbl_Macchina.Anno "
            "ORDER BY Tbl_Macchina.REPARTO"),
        {{QStringLiteral("Reparto"), QStringLiteral("Reparto")}});
}

void showMachineList()
{
    try {
        report::Report &r = report::get(QStringLiteral("DataReport8"));
        r.setDataSource(machineListSource());
        // The department is shown both in Section6 and in Section7.
        r.setDataField(
            QStringLiteral("Section6"), QStringLiteral("TextBox1"), QStringLiteral("Reparto"));
        r.setDataField(
            QStringLiteral("Section7"), QStringLiteral("TextBox7"), QStringLiteral("Reparto"));
        r.setCaption(QStringLiteral("Section4"), QStringLiteral("Label2"),
            ado::displayText(ado::clock::now()));
        r.setDataField(QStringLiteral("Section7"), QStringLiteral("TextBox8"),
            QStringLiteral("ConteggioDiMAcchina"));
        // Narrower by 100 twips, half the margin the staff list leaves.
        app_shell::showReportInWorkArea(r, 100);
    } catch (const ado::Error &) {
        // The print has no message of its own: a failure shows nothing.
    }
}

} // namespace plant_registry
