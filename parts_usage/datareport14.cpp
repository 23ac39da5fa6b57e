/*
 * Builds the unit history report's source from the history work table and shows it.
 * showUnitHistory first rebuilds that table for the unit. It then shapes the monthly parent query
 * over the line-level chapter and binds the result to the report. Each step runs under its own
 * passOver, so a failure in one does not stop the next.
 */
#include "datareport14.h"

#include "history.h"
#include "partreports.h"

#include <ado/error.h>
#include <database/database.h>

namespace parts_usage {

namespace {

const QString kReport = QStringLiteral("DataReport14");

// A text column whose empty or Null value prints as "- - - "; it groups and sorts as the
// column itself would.
QString dashed(const QString &column)
{
    // Null and '' both become the dashes, so they group as one line; COLLATE applies to the whole
    // CASE, so grouping and ordering follow that collation.
    return QStringLiteral("(CASE WHEN %1 IS NULL OR %1 = '' THEN '- - - ' ELSE %1 END "
                          "COLLATE VELKORA_CI)")
        .arg(column);
}

} // namespace

ado::Recordset unitHistorySource(int unit)
{
    const QString year = QStringLiteral("YEAR(Tbl_History_Macchina.Data)");
    const QString month = QStringLiteral("MONTH(Tbl_History_Macchina.Data)");
    // %1 and %2 are the year and month expressions; both descending, March 2023 comes before
    // January 2023, which comes before December 2022.
    const QString parent = QStringLiteral(
        "SELECT %1 AS Anno, %2 AS Mese, Tbl_History_Macchina.Macchina, "
        "Tbl_History_Macchina.Modello, Tbl_History_Macchina.ID_NUM, "
        "Tbl_History_Macchina.Numerazione, Count(Tbl_History_Macchina.Data) AS "
        "ConteggioDiData FROM Tbl_History_Macchina WHERE Tbl_History_Macchina.ID_NUM = ? "
        "GROUP BY %1, %2, Tbl_History_Macchina.Macchina, Tbl_History_Macchina.Modello, "
        "Tbl_History_Macchina.ID_NUM, Tbl_History_Macchina.Numerazione "
        "ORDER BY %1 DESC, %2 DESC, Tbl_History_Macchina.Macchina, "
        "Tbl_History_Macchina.Modello")
                               .arg(year, month);
    const QString kind = dashed(QStringLiteral("Manutenzione_Tipo"));
    const QString family = dashed(QStringLiteral("Ricambi"));
    const QString description = dashed(QStringLiteral("Descrizione"));
    const QString destination = dashed(QStringLiteral("Destinazione"));
    // Identical lines of a day print once: the month's count in the parent counts them all.
    const QString child = QStringLiteral(
        "SELECT %1 AS Mese, %2 AS Anno, Tbl_History_Macchina.Data, %3 AS Manutenzione, "
        "%4 AS Rica, %5 AS Descri, %6 AS Destina, Tbl_History_Macchina.ID_NUM "
        "FROM Tbl_History_Macchina WHERE Tbl_History_Macchina.ID_NUM = ? "
        "GROUP BY Tbl_History_Macchina.Data, %3, %4, %5, %6, Tbl_History_Macchina.ID_NUM "
        "ORDER BY %1 DESC, %2 DESC, Tbl_History_Macchina.Data DESC, %4, %5")
                              .arg(month, year, kind, family, description, destination);
    // Related on both Mese and Anno, since month alone would join March of every year. The unit
    // fills the parent's placeholder and the chapter's.
    return ado::shape(parent, child,
        {{QStringLiteral("Mese"), QStringLiteral("Mese")},
            {QStringLiteral("Anno"), QStringLiteral("Anno")}},
        ado::Db::Main, {unit}, {unit});
}

void showUnitHistory(const QString &unitKey)
{
    int unit = 0;
    ado::passOver(ado::err::Any, [&] { unit = database::toKey(unitKey); });
    // Rebuilt before the source is made, because the source reads the work table; a key that fails
    // to convert rebuilds for unit 0.
    rebuildUnitHistory(unit);
    ado::Recordset source;
    ado::passOver(ado::err::Any, [&] { source = unitHistorySource(unit); });
    ado::passOver(ado::err::Any, [&] {
        // Runs even when building the source failed, binding the recordset as default-constructed.
        report::Report &r = detail::bindWithPrintTime(kReport, source);
        r.setDataField(QStringLiteral("Section1"), QStringLiteral("TextBox13"),
            QStringLiteral("Manutenzione"));
        r.setDataField(QStringLiteral("Section7"), QStringLiteral("TextBox10"),
            QStringLiteral("ConteggioDiData"));
        detail::showInWorkArea(r);
    });
}

void unloadUnitHistory()
{
    report::unload(kReport);
}

} // namespace parts_usage
