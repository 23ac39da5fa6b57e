/*
 * Builds a shaped recordset over Tbl_Descrizione_Ricambi: the parent query gives one row per
 * category with counts, costs and stock totals. The child query gives the distinct cost,
 * description and stock combinations, related to the parent through Ricambi. showPartGroups binds
 * that source to DataReport11, sets its title and binds the count, lowest cost and highest cost
 * into Section7, then shows it in the work area.
 */
#include "datareport11.h"

#include <app_shell/workarea.h>
#include <report/report.h>

namespace spare_parts_catalogue {

// Two descriptions alike in name, cost and stock print once but count twice: the
// chapter is grouped, the count is not.
ado::Recordset partGroupsSource()
{
    // A category with rows costing 5 and 8 has count 2, MinDiCosto 5, MaxDiCosto 8 and
    // SommaDiCosto 13. The child's GROUP BY over all four columns collapses identical rows to one.
    return ado::shape(
        QStringLiteral(
            "SELECT Count(Tbl_Descrizione_Ricambi.Ricambi) AS ConteggioDiRicambi, "
            "Min(Tbl_Descrizione_Ricambi.Costo) AS MinDiCosto, Max(Tbl_Descrizione_Ricambi.Costo) "
            "AS MaxDiCosto, Sum(Tbl_Descrizione_Ricambi.Costo) AS SommaDiCosto, "
            "Tbl_Descrizione_Ricambi.Ricambi, Sum(Tbl_Descrizione_Ricambi.Giacenza) AS "
            "SommaDiGiacenza From Tbl_Descrizione_Ricambi GROUP BY Tbl_Descrizione_Ricambi.Ricambi "
            "ORDER BY Tbl_Descrizione_Ricambi.Ricambi"),
        QStringLiteral("SELECT Tbl_Descrizione_Ricambi.Ricambi, Tbl_Descrizione_Ricambi.Costo, "
                       "Tbl_Descrizione_Ricambi.Descrizione, Tbl_Descrizione_Ricambi.Giacenza From "
                       "Tbl_Descrizione_Ricambi GROUP BY Tbl_Descrizione_Ricambi.Ricambi, "
                       "Tbl_Descrizione_Ricambi.Costo, Tbl_Descrizione_Ricambi.Descrizione, "
                       "Tbl_Descrizione_Ricambi.Giacenza ORDER BY Tbl_Descrizione_Ricambi.Costo, "
                       "Tbl_Descrizione_Ricambi.Descrizione, Tbl_Descrizione_Ricambi.Giacenza"),
        {{QStringLiteral("Ricambi"), QStringLiteral("Ricambi")}});
}

void showPartGroups()
{
    const ado::Recordset source = partGroupsSource();
    report::Report &r = report::get(QStringLiteral("DataReport11"));
    r.setDataSource(source);
    // SommaDiCosto and SommaDiGiacenza come from the source but are not bound by this function.
    r.setCaption(
        QStringLiteral("Section2"), QStringLiteral("Label5"), QStringLiteral("LISTA RICAMBI"));
    r.setDataField(QStringLiteral("Section7"), QStringLiteral("TextBox8"),
        QStringLiteral("ConteggioDiRicambi"));
    r.setDataField(
        QStringLiteral("Section7"), QStringLiteral("TextBox5"), QStringLiteral("MinDiCosto"));
    r.setDataField(
        QStringLiteral("Section7"), QStringLiteral("TextBox6"), QStringLiteral("MaxDiCosto"));
    app_shell::showReportInWorkArea(r, 200);
}

} // namespace spare_parts_catalogue
