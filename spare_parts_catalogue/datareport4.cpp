/*
 * Loads every row of Tbl_Descrizione_Ricambi, ordered by category, description, stock and cost,
 * and shows it as DataReport4 in the work area.
 */
#include "datareport4.h"

#include <app_shell/workarea.h>
#include <report/report.h>

namespace spare_parts_catalogue {

ado::Recordset partListSource()
{
    return ado::Recordset::query(QStringLiteral(
        "Select * from Tbl_Descrizione_Ricambi order by Ricambi,Descrizione,Giacenza,Costo"));
}

void showPartList()
{
    report::Report &r = report::get(QStringLiteral("DataReport4"));
    r.setDataSource(partListSource());
    app_shell::showReportInWorkArea(r, 200);
}

} // namespace spare_parts_catalogue
