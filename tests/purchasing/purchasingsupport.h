#pragma once

// Suppliers, order lines and grid choices the purchasing tests share.
#include "testsupport.h"

#include <ado/recordset.h>
#include <ado/values.h>
#include <app_shell/workarea.h>
#include <purchasing/form17.h>
#include <ui/window.h>

namespace purchasingsupport {

// A supplier with the eleven fields in the order of the boxes: name, company, tax code,
// town, street, postal code, province, telephone, fax, e-mail, web address. Fields not
// given are Null.
inline int addSupplier(const QVariantList &fields, const QVariant &key = QVariant())
{
    QVariantList values = fields;
    while (values.size() < 11)
        values << QVariant();
    values.prepend(key);
    testsupport::exec(
        QStringLiteral("INSERT INTO Tbl_Fornitori (ID_FORNITORE, Fornitore, Nome_Soceta, "
                       "\"Part_IVA/Cod_Fisc\", \"Citta/Paese\", Via, CAP, Provincia, Tel, Fax, "
                       "Email, Url) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        values);
    return testsupport::scalar(QStringLiteral("SELECT max(ID_FORNITORE) FROM Tbl_Fornitori"))
        .toInt();
}

inline void addOrderLine(int supplier, const QString &name)
{
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Order (ID_RICAMBI, Ricambi, Descrizione, "
                                     "Quantita, ID_FORNITORE, Fornitore) "
                                     "VALUES (1, 'Cuscinetti', '6204 ZZ', 4, ?, ?)"),
        {supplier, name});
}

// A fulfilled line, awaiting its goods or received on the given date.
inline void addHistoryLine(int supplier, const QString &name, const QString &received = QString())
{
    if (received.isEmpty())
        testsupport::exec(
            QStringLiteral("INSERT INTO Tbl_Historian_Orders (DATA, ID_RICAMBI, Ricambi, "
                           "Quantita, ID_FORNITORE, Fornitore) "
                           "VALUES ('01/12/2016', 1, 'Cuscinetti', 2, ?, ?)"),
            {supplier, name});
    else
        testsupport::exec(
            QStringLiteral("INSERT INTO Tbl_Historian_Orders (DATA, ID_RICAMBI, Ricambi, "
                           "Quantita, Data_Ricevuto, ID_FORNITORE, Fornitore) "
                           "VALUES ('01/12/2016', 1, 'Cuscinetti', 2, ?, ?, ?)"),
            {received, supplier, name});
}

// The supplier names of the order lines, by table, in the order they were added.
inline QStringList copiedNames(const QString &table, int supplier)
{
    QStringList names;
    ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT Fornitore FROM ") + table
            + QStringLiteral(" WHERE ID_FORNITORE = ? ORDER BY rowid"),
        {supplier});
    for (; !rs.eof(); rs.moveNext())
        names << rs.field(0).text();
    return names;
}

inline purchasing::Form17 &openFromMenu()
{
    app_shell::ShowInWorkArea(QStringLiteral("Form17"));
    return ui::form<purchasing::Form17>();
}

inline int rowOf(const purchasing::Form17 &w, const QString &name)
{
    const ado::Recordset rs = w.Adodc1->recordset();
    for (int row = 0; row < rs.recordCount(); ++row)
        if (rs.valueAt(row, 1).toString() == name)
            return row;
    return -1;
}

// Chooses a supplier's row with the mouse: the grid's click, then its row change.
inline bool clickSupplier(purchasing::Form17 &w, const QString &name)
{
    const int row = rowOf(w, name);
    if (row < 0)
        return false;
    w.DataGrid1->clickCell(row, 1);
    return true;
}

inline QStringList listed(const purchasing::Form17 &w)
{
    QStringList names;
    const ado::Recordset rs = w.Adodc1->recordset();
    for (int row = 0; row < rs.recordCount(); ++row)
        names << rs.valueAt(row, 1).toString();
    return names;
}

} // namespace purchasingsupport
