/*
 * Builds the supplier report's data and shows the report in two ways. supplierReportSource makes a
 * shaped recordset from a parent query of keys and names and a child query of every card field,
 * related on ID_FORNITORE, with both queries filtered by the same optional key. prepare binds that
 * source, the time of printing and the name field to the named report. The one-supplier preview is
 * modal and centred, and the all-suppliers preview goes to the work area.
 */
#include "datareport13.h"

#include <ado/values.h>
#include <app_shell/workarea.h>
#include <report/report.h>
#include <ui/geometry.h>
#include <ui/window.h>

namespace purchasing {

namespace {

// Binds the source with the date and time of printing, as both prints do.
report::Report &prepare(std::optional<int> supplier)
{
    report::Report &r = report::get(QStringLiteral("DataReport13"));
    r.setDataSource(supplierReportSource(supplier));
    r.setCaption(
        QStringLiteral("Section4"), QStringLiteral("Label2"), ado::displayText(ado::clock::now()));
    // TextBox17 in Section6 is bound to the parent row's Fornitore, so each card is headed by its
    // supplier.
    r.setDataField(
        QStringLiteral("Section6"), QStringLiteral("TextBox17"), QStringLiteral("Fornitore"));
    return r;
}

} // namespace

ado::Recordset supplierReportSource(std::optional<int> supplier)
{
    // With no key, both the clause and the parameter list are empty. With key 7, each query gets
    // "WHERE Tbl_Fornitori.ID_FORNITORE = ? " and its own copy of {7}.
    const QString where
        = supplier ? QStringLiteral("WHERE Tbl_Fornitori.ID_FORNITORE = ? ") : QString();
    const QVariantList params = supplier ? QVariantList {*supplier} : QVariantList();
    return ado::shape(QStringLiteral("SELECT Tbl_Fornitori.ID_FORNITORE, Tbl_Fornitori.Fornitore "
                                     "FROM Tbl_Fornitori ")
            + where + QStringLiteral("ORDER BY Tbl_Fornitori.Fornitore"),
        QStringLiteral(
            "SELECT Tbl_Fornitori.ID_FORNITORE, Tbl_Fornitori.Fornitore, "
            "Tbl_Fornitori.Nome_Soceta, Tbl_Fornitori.\"Part_IVA/Cod_Fisc\", "
            "Tbl_Fornitori.\"Citta/Paese\", Tbl_Fornitori.CAP, Tbl_Fornitori.Provincia, "
            "Tbl_Fornitori.Via, Tbl_Fornitori.Tel, Tbl_Fornitori.Fax, Tbl_Fornitori.Email, "
            "Tbl_Fornitori.Url FROM Tbl_Fornitori ")
            + where + QStringLiteral("ORDER BY Tbl_Fornitori.Fornitore"),
        {{QStringLiteral("ID_FORNITORE"), QStringLiteral("ID_FORNITORE")}}, ado::Db::Main, params,
        params);
}

void showSupplierReport(int key)
{
    report::Report &r = prepare(key);
    // 9/10 of each screen dimension, centred by halving the margin. On a 15360-twip-wide screen
    // the width is 13824 and the left edge is (15360 - 13824) / 2 = 768.
    const double width = ui::screen::width() / 10 * 9;
    const double height = ui::screen::height() / 10 * 9;
    r.show(nullptr, report::ShowMode::Modal,
        QRectF(
            (ui::screen::width() - width) / 2, (ui::screen::height() - height) / 2, width, height));
}

void showAllSuppliersReport()
{
    // With nullopt, both queries run unfiltered, so every supplier gets a card.
    app_shell::showReportInWorkArea(prepare(std::nullopt), 200);
}

} // namespace purchasing
