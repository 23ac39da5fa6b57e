/*
 * Builds the one-unit shaped recordset for DataReport9 from a unit key and the search-box texts,
 * then shows or unloads that report. showUnitList rejects a missing unit, converts the key with
 * database::toKey and binds the source from unitListSource. unloadUnitList closes the report by
 * the same name, kReport.
 */
#include "datareport9.h"

#include "partreports.h"

#include <ado/error.h>
#include <database/database.h>
#include <ui/msgbox.h>

namespace parts_usage {

namespace {

// Shared by showUnitList and unloadUnitList, so both address the same report.
const QString kReport = QStringLiteral("DataReport9");

} // namespace

ado::Recordset unitListSource(int unit, const SearchBoxes &boxes)
{
    // The later box wins, as the window tests them in this order.
    QString field;
    QString text;
    if (!boxes.family.isEmpty()) {
        field = QStringLiteral("Ricambi");
        text = boxes.family;
    }
    if (!boxes.description.isEmpty()) {
        field = QStringLiteral("Descrizione");
        text = boxes.description;
    }
    if (!boxes.destination.isEmpty()) {
        field = QStringLiteral("Destinazione");
        text = boxes.destination;
    }
    // The lines relate to the one parent row by unit, so only the unit's lines are read.
    QString where = QStringLiteral("WHERE Tbl_Ricerca.ID_NUM = ? ");
    // The placeholders and values stay in step: one parameter (the unit), or two when a box
    // supplied text.
    QVariantList childParams {unit};
    if (!field.isEmpty()) {
        where += QStringLiteral("AND Tbl_Ricerca.%1 LIKE '%' || ? || '%' ").arg(field);
        childParams << text;
    }
    // The parent query takes its own parameter list {unit} and the children take childParams,
    // related on ID_NUM.
    return ado::shape(
        QStringLiteral("SELECT Tbl_Ricerca.ID_NUM, Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, "
                       "Tbl_Ricerca.Numerazione FROM Tbl_Ricerca WHERE Tbl_Ricerca.ID_NUM = ? "
                       "GROUP BY Tbl_Ricerca.ID_NUM, Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, "
                       "Tbl_Ricerca.Numerazione ORDER BY Tbl_Ricerca.Macchina, "
                       "Tbl_Ricerca.Modello"),
        QStringLiteral("SELECT Tbl_Ricerca.ID_NUM, Tbl_Ricerca.Data, Tbl_Ricerca.Ricambi, "
                       "Tbl_Ricerca.Descrizione, Tbl_Ricerca.Destinazione, Tbl_Ricerca.Quantita "
                       "FROM Tbl_Ricerca ")
            + where
            + QStringLiteral("GROUP BY Tbl_Ricerca.ID_NUM, Tbl_Ricerca.Data, Tbl_Ricerca.Ricambi, "
                             "Tbl_Ricerca.Descrizione, Tbl_Ricerca.Destinazione, "
                             "Tbl_Ricerca.Quantita ORDER BY Tbl_Ricerca.Data DESC, "
                             "Tbl_Ricerca.Ricambi, Tbl_Ricerca.Descrizione"),
        {{QStringLiteral("ID_NUM"), QStringLiteral("ID_NUM")}}, ado::Db::Main, {unit}, childParams);
}

void showUnitList(const QString &unitKey, const SearchBoxes &boxes)
{
    // Only an empty key, or one that reads as the number 0 after trimming such as " 0 ", stops
    // here. Text that is not a number passes the check and goes on to toKey.
    bool number = false;
    const long long key = unitKey.trimmed().toLongLong(&number);
    if (unitKey.isEmpty() || (number && key == 0)) {
        ui::MsgBox(QStringLiteral("Non hai selezionato nessuna Macchina!"), ui::vbInformation,
            QStringLiteral("MACCHINA NON SELEZIONATA!"));
        return;
    }
    ado::passOver(ado::err::Any, [&] {
        report::Report &r
            = detail::bindWithPrintTime(kReport, unitListSource(database::toKey(unitKey), boxes));
        r.setDataField(
            QStringLiteral("Section6"), QStringLiteral("TextBox1"), QStringLiteral("Macchina"));
        r.setDataField(
            QStringLiteral("Section6"), QStringLiteral("TextBox9"), QStringLiteral("Modello"));
        detail::showInWorkArea(r);
    });
}

void unloadUnitList()
{
    // Uses the same name that showUnitList binds.
    report::unload(kReport);
}

} // namespace parts_usage
