/*
 * Builds a shaped recordset from Tbl_Ricerca for one description id and shows it as DataReport17,
 * stamped with the time it is shown. The parent gives the grouped description rows, and the child
 * the machine, model and destination rows, related on ID_DESCRIZIONE_RICAMBI. kName is shared by
 * show and unload, so both address the same report.
 */
#include "datareport17.h"

#include <ado/values.h>
#include <app_shell/workarea.h>
#include <report/report.h>

namespace spare_parts_catalogue {

namespace {

const QString kName = QStringLiteral("DataReport17");

} // namespace

ado::Recordset machinePresenceSource(int description)
{
    // The id is passed twice, one value for each query's placeholder; GROUP BY without aggregates
    // collapses repeated rows into one.
    return ado::shape(
        QStringLiteral(
            "SELECT Tbl_Ricerca.ID_DESCRIZIONE_RICAMBI, Tbl_Ricerca.Ricambi, "
            "Tbl_Ricerca.Descrizione From Tbl_Ricerca WHERE Tbl_Ricerca.ID_DESCRIZIONE_RICAMBI = ? "
            "GROUP BY Tbl_Ricerca.ID_DESCRIZIONE_RICAMBI, Tbl_Ricerca.Ricambi, "
            "Tbl_Ricerca.Descrizione"),
        QStringLiteral(
            "SELECT Tbl_Ricerca.ID_DESCRIZIONE_RICAMBI, Tbl_Ricerca.ID_MODELLO, "
            "Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, Tbl_Ricerca.Destinazione From "
            "Tbl_Ricerca WHERE Tbl_Ricerca.ID_DESCRIZIONE_RICAMBI = ? GROUP BY "
            "Tbl_Ricerca.ID_DESCRIZIONE_RICAMBI, Tbl_Ricerca.ID_MODELLO, Tbl_Ricerca.Macchina, "
            "Tbl_Ricerca.Modello, Tbl_Ricerca.Destinazione ORDER BY Tbl_Ricerca.Macchina, "
            "Tbl_Ricerca.Modello"),
        {{QStringLiteral("ID_DESCRIZIONE_RICAMBI"), QStringLiteral("ID_DESCRIZIONE_RICAMBI")}},
        ado::Db::Main, {description}, {description});
}

void unloadMachinePresence()
{
    report::unload(kName);
}

void showMachinePresence(int description)
{
    const ado::Recordset source = machinePresenceSource(description);
    report::Report &r = report::get(kName);
    r.setDataSource(source);
    r.setDataField(
        QStringLiteral("Section6"), QStringLiteral("TextBox1"), QStringLiteral("Ricambi"));
    r.setDataField(
        QStringLiteral("Section6"), QStringLiteral("TextBox9"), QStringLiteral("Descrizione"));
    // The time is read when the report is shown, not when its data was queried.
    r.setCaption(
        QStringLiteral("Section4"), QStringLiteral("Label2"), ado::displayText(ado::clock::now()));
    app_shell::showReportInWorkArea(r, 200);
}

} // namespace spare_parts_catalogue
