/*
 * Serves one stock item's consumption in two ways: a shaped report per year and month, and a panel
 * whose grid reads the item's yearly totals through a data control. kByYear is the single query
 * behind both the panel's list and partConsumptionByYear. Its column order therefore fixes the
 * grid's six columns. Text keys pass through keyOrZero, so a bad key gives empty results instead
 * of an error.
 */
#include "datareport16.h"

#include "partreports.h"

#include <ado/error.h>
#include <database/database.h>
#include <ui/controls.h>
#include <ui/datacontrols.h>

namespace parts_usage {

namespace {

const QString kReport = QStringLiteral("DataReport16");

// Its six selected columns, in this order, are the grid's columns 0 to 5 that
// ShowPartConsumptionByYear sets up.
const QString kByYear = QStringLiteral(
    "SELECT YEAR(Tbl_Ricerca.Data) AS Anno, Tbl_Ricerca.ID_RICAMBI, "
    "Tbl_Ricerca.ID_DESCRIZIONE_RICAMBI, Tbl_Ricerca.Ricambi, Tbl_Ricerca.Descrizione, "
    "Sum(Tbl_Ricerca.Quantita) AS SommaDiQuantita FROM Tbl_Ricerca "
    "WHERE Tbl_Ricerca.ID_DESCRIZIONE_RICAMBI = ? "
    "GROUP BY YEAR(Tbl_Ricerca.Data), Tbl_Ricerca.ID_RICAMBI, "
    "Tbl_Ricerca.ID_DESCRIZIONE_RICAMBI, Tbl_Ricerca.Ricambi, Tbl_Ricerca.Descrizione "
    "ORDER BY YEAR(Tbl_Ricerca.Data) DESC");

// A key box's text as the item's key; a text that is no key counts as 0, which no item has.
int keyOrZero(const QString &text)
{
    int key = 0;
    ado::passOver(ado::err::Any, [&] { key = database::toKey(text); });
    return key;
}

} // namespace

ado::Recordset partConsumptionSource(int item)
{
    // The parent also groups by Ricambi and Descrizione but relates to the chapter by Anno alone;
    // the item fills both placeholders.
    return ado::shape(
        QStringLiteral("SELECT YEAR(Tbl_Ricerca.Data) AS Anno, Tbl_Ricerca.Ricambi, "
                       "Tbl_Ricerca.Descrizione, Sum(Tbl_Ricerca.Quantita) AS SommaDiQuantita "
                       "FROM Tbl_Ricerca WHERE Tbl_Ricerca.ID_DESCRIZIONE_RICAMBI = ? "
                       "GROUP BY YEAR(Tbl_Ricerca.Data), Tbl_Ricerca.Ricambi, "
                       "Tbl_Ricerca.Descrizione, Tbl_Ricerca.ID_DESCRIZIONE_RICAMBI "
                       "ORDER BY YEAR(Tbl_Ricerca.Data) DESC, Sum(Tbl_Ricerca.Quantita) DESC"),
        QStringLiteral(
            "SELECT YEAR(Tbl_Ricerca.Data) AS Anno, MONTH(Tbl_Ricerca.Data) AS Mese, "
            "Tbl_Ricerca.Ricambi, Tbl_Ricerca.Descrizione, Sum(Tbl_Ricerca.Quantita) AS "
            "SommaDiQuantita, Tbl_Ricerca.Modello, Tbl_Ricerca.Destinazione, "
            "Tbl_Ricerca.Numerazione FROM Tbl_Ricerca "
            "WHERE Tbl_Ricerca.ID_DESCRIZIONE_RICAMBI = ? "
            "GROUP BY YEAR(Tbl_Ricerca.Data), MONTH(Tbl_Ricerca.Data), Tbl_Ricerca.Ricambi, "
            "Tbl_Ricerca.Descrizione, Tbl_Ricerca.Modello, Tbl_Ricerca.Destinazione, "
            "Tbl_Ricerca.ID_DESCRIZIONE_RICAMBI, Tbl_Ricerca.Numerazione "
            "ORDER BY YEAR(Tbl_Ricerca.Data) DESC, MONTH(Tbl_Ricerca.Data) DESC, "
            "Tbl_Ricerca.Ricambi, Sum(Tbl_Ricerca.Quantita) DESC"),
        {{QStringLiteral("Anno"), QStringLiteral("Anno")}}, ado::Db::Main, {item}, {item});
}

void showPartConsumption(const QString &itemKey)
{
    const int item = keyOrZero(itemKey);
    ado::Recordset source;
    ado::passOver(ado::err::Any, [&] { source = partConsumptionSource(item); });
    ado::passOver(
        ado::err::Any, [&] { detail::showInWorkArea(detail::bindWithPrintTime(kReport, source)); });
}

void closePartConsumption(ui::Frame *panel)
{
    // The report unloads before the panel hides; panel is dereferenced, so it must not be null.
    report::unload(kReport);
    panel->setVisible(false);
}

ado::Recordset partConsumptionByYear(int item)
{
    return ado::Recordset::query(kByYear, {item});
}

std::optional<QString> consumptionCaption(const ado::Recordset &rows)
{
    // A closed or empty recordset gives none, so valueAt(0, …) is read only when a first row
    // exists.
    if (!rows.isOpen() || rows.recordCount() == 0)
        return std::nullopt;
    return QStringLiteral("Consumi relativi a [")
        + ado::displayText(rows.valueAt(0, rows.fieldIndex(QStringLiteral("Descrizione"))))
        + QStringLiteral("]");
}

void ShowPartConsumptionByYear(
    ui::Frame *panel, ui::DataControl *list, ui::DataGrid *grid, const QString &itemKey)
{
    const int item = keyOrZero(itemKey);
    panel->setVisible(true);
    ado::passOver(ado::err::Any, [&] {
        // The record source is set first, the grid is bound to the control, and refresh runs last.
        list->setRecordSource(kByYear, {item});
        grid->setDataSource(list);
        list->refresh();
    });
    struct Column
    {
        const char *caption;
        double width;
    };
    // One entry per column of kByYear; width 0 hides the two id columns, and every other width
    // leaves its column shown.
    static const Column columns[] = {{"Anno", 600}, {"ID_RICAMBI", 0}, {"ID_DESCRIZIONE", 0},
        {"Ricambi", 2000}, {"Descrizione", 2000}, {"Qtà", 700}};
    ado::passOver(ado::err::Any, [&] {
        // The count 6 matches the length of columns. The width, lock and caption loops share one
        // passOver, so a failure in one skips the rest.
        for (int i = 0; i < 6; ++i) {
            grid->setColumnWidth(i, columns[i].width);
            grid->setColumnVisible(i, columns[i].width > 0);
        }
        for (int i = 0; i < 6; ++i)
            grid->setColumnLocked(i, true);
        for (int i = 0; i < 6; ++i)
            grid->setColumnCaption(i, QString::fromUtf8(columns[i].caption));
    });
    ado::passOver(ado::err::Any, [&] {
        // Read from the list after its refresh; with no rows the panel keeps its earlier caption.
        if (const auto caption = consumptionCaption(list->recordset()))
            panel->setCaption(*caption);
    });
}

} // namespace parts_usage
