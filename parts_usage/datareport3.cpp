/*
 * Builds a two-level shaped recordset, with each machine and model pair as a parent and its
 * distinct part lines as children, and binds it to the DataReport3 report. showPartsByMachine then
 * names the group field and shows the report in the work area.
 */
#include "datareport3.h"

#include "partreports.h"

#include <ado/error.h>

namespace parts_usage {

ado::Recordset partsByMachineSource()
{
    // GROUP BY with no aggregate works as DISTINCT here, so a pair or a part line appears once
    // however many interventions repeat it; the children come ordered by family, then description.
    return ado::shape(
        QStringLiteral("SELECT Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello FROM Tbl_Ricerca "
                       "GROUP BY Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello "
                       "ORDER BY Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello"),
        QStringLiteral("SELECT Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, Tbl_Ricerca.Ricambi, "
                       "Tbl_Ricerca.Descrizione, Tbl_Ricerca.Destinazione FROM Tbl_Ricerca "
                       "GROUP BY Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, Tbl_Ricerca.Ricambi, "
                       "Tbl_Ricerca.Descrizione, Tbl_Ricerca.Destinazione "
                       "ORDER BY Tbl_Ricerca.Ricambi, Tbl_Ricerca.Descrizione"),
        // Model names repeat across machines: the machine relates too, or each group would
        // list the parts of every machine's model of that name.
        {{QStringLiteral("Macchina"), QStringLiteral("Macchina")},
            {QStringLiteral("Modello"), QStringLiteral("Modello")}});
}

void showPartsByMachine()
{
    ado::passOver(ado::err::Any, [] {
        report::Report &r
            = detail::bindWithPrintTime(QStringLiteral("DataReport3"), partsByMachineSource());
        r.setDataField(
            QStringLiteral("Section6"), QStringLiteral("TextBox1"), QStringLiteral("Macchina"));
        detail::showInWorkArea(r);
    });
}

} // namespace parts_usage
