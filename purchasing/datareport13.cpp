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
    report::Report &r = report::get(QString::fromLatin1(DataReport13::Name));
    r.setDataSource(DataReport13::source(supplier));
    r.section(QStringLiteral("Section4"))
        .control(QStringLiteral("Label2"))
        .setCaption(ado::displayText(ado::clock::now()));
    r.section(QStringLiteral("Section6"))
        .control(QStringLiteral("TextBox17"))
        .setDataField(QStringLiteral("Fornitore"));
    return r;
}

} // namespace

ado::Recordset DataReport13::source(std::optional<int> supplier)
{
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

void DataReport13::showSupplier(int key)
{
    report::Report &r = prepare(key);
    const double width = ui::screen::width() / 10 * 9;
    const double height = ui::screen::height() / 10 * 9;
    r.show(nullptr, report::ShowMode::Modal,
        QRectF(
            (ui::screen::width() - width) / 2, (ui::screen::height() - height) / 2, width, height));
}

void DataReport13::showAll()
{
    report::Report &r = prepare(std::nullopt);
    r.show(&ui::Registry::get(QStringLiteral("frmMain")), report::ShowMode::Modeless,
        app_shell::reportArea(200));
}

} // namespace purchasing
