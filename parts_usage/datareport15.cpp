/*
 * Builds and shows the yearly consumption of every stock item from Tbl_Ricerca: a parent row per
 * year, shaped over that year's items and related by Anno.
 */
#include "datareport15.h"

#include "partreports.h"

#include <ado/error.h>

namespace parts_usage {

ado::Recordset allConsumptionSource()
{
    // Count skips a Null Descrizione, so ConteggioDiDescrizione can be lower than the year's row
    // count; the second ORDER BY key never decides, since each year is one row.
    return ado::shape(
        QStringLiteral("SELECT YEAR(Tbl_Ricerca.Data) AS Anno, Count(Tbl_Ricerca.Descrizione) "
                       "AS ConteggioDiDescrizione, Sum(Tbl_Ricerca.Quantita) AS SommaDiQuantita "
                       "FROM Tbl_Ricerca GROUP BY YEAR(Tbl_Ricerca.Data) "
                       "ORDER BY YEAR(Tbl_Ricerca.Data) DESC, Sum(Tbl_Ricerca.Quantita) DESC"),
        QStringLiteral("SELECT YEAR(Tbl_Ricerca.Data) AS Anno, Tbl_Ricerca.Ricambi, "
                       "Tbl_Ricerca.Descrizione, Tbl_Ricerca.ID_DESCRIZIONE_RICAMBI, "
                       "Sum(Tbl_Ricerca.Quantita) AS SommaDiQuantita FROM Tbl_Ricerca "
                       "GROUP BY YEAR(Tbl_Ricerca.Data), Tbl_Ricerca.Ricambi, "
                       "Tbl_Ricerca.Descrizione, Tbl_Ricerca.ID_DESCRIZIONE_RICAMBI "
                       "ORDER BY YEAR(Tbl_Ricerca.Data) DESC, Tbl_Ricerca.Ricambi, "
                       "Sum(Tbl_Ricerca.Quantita) DESC"),
        {{QStringLiteral("Anno"), QStringLiteral("Anno")}});
}

void showAllConsumption()
{
    ado::Recordset source;
    // On failure the source stays default-constructed, and the next step still binds it.
    ado::passOver(ado::err::Any, [&] { source = allConsumptionSource(); });
    ado::passOver(ado::err::Any, [&] {
        detail::showInWorkArea(detail::bindWithPrintTime(QStringLiteral("DataReport15"), source));
    });
}

} // namespace parts_usage
