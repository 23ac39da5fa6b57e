#pragma once

// Stock items, order lines and history lines the order window tests share, and the way
// the window is opened: through the hand-over of the interventions window.
#include "testsupport.h"
#include "uisupport.h"

#include <ado/recordset.h>
#include <purchasing/form19.h>
#include <purchasing/form19_handover.h>
#include <ui/window.h>

namespace orderssupport {

inline int addFamily(const QString &name)
{
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Ricambi (Ricambi) VALUES (?)"), {name});
    return testsupport::scalar(QStringLiteral("SELECT max(ID_Ricambi) FROM Tbl_Ricambi")).toInt();
}

// A stock item of the family; a stock without value when `stock` is invalid.
inline int addItem(int family, const QString &familyName, const QString &description,
    const QString &code, const QVariant &stock = 0)
{
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Descrizione_Ricambi (ID_Ricambi, Ricambi, "
                                     "Descrizione, Codice, Giacenza, Scorta) "
                                     "VALUES (?, ?, ?, ?, ?, 1)"),
        {family, familyName, description, code, stock});
    return testsupport::scalar(
        QStringLiteral("SELECT max(ID_DESCRIZIONE_RICAMBI) FROM Tbl_Descrizione_Ricambi"))
        .toInt();
}

inline int addOrderLine(int family, const QString &familyName, int item, const QString &description,
    int quantity, const QString &supplier = QString())
{
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Order (ID_RICAMBI, Ricambi, "
                                     "ID_DESCRIZIONE_RICAMBI, Descrizione, Codice, Quantita, "
                                     "Fornitore) VALUES (?, ?, ?, ?, 'C', ?, ?)"),
        {family, familyName, item, description, quantity, supplier});
    return testsupport::scalar(QStringLiteral("SELECT max(ID) FROM Tbl_Order")).toInt();
}

// A fulfilled line of that date, awaiting its goods unless a receipt day is given.
inline int addHistoryLine(const QString &date, int family, const QString &familyName, int item,
    const QString &description, int quantity, const QString &received = QString())
{
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Historian_Orders (DATA, ID_RICAMBI, "
                                     "Ricambi, ID_DESCRIZIONE_RICAMBI, Descrizione, Codice, "
                                     "Quantita) VALUES (?, ?, ?, ?, ?, 'C', ?)"),
        {date, family, familyName, item, description, quantity});
    const int key = testsupport::scalar(QStringLiteral("SELECT max(ID_Historian_Orders) FROM "
                                                       "Tbl_Historian_Orders"))
                        .toInt();
    if (!received.isEmpty())
        testsupport::exec(QStringLiteral("UPDATE Tbl_Historian_Orders SET Data_Ricevuto = ? "
                                         "WHERE ID_Historian_Orders = ?"),
            {received, key});
    return key;
}

// Opens the window as "PROMEMORIA ORDINI" does, with no part chosen.
inline purchasing::Form19 &openOrders(const purchasing::OrderPart &part = {})
{
    purchasing::handOverToOrders(part);
    return ui::form<purchasing::Form19>();
}

// The texts of a column of the grid's rows, in the order shown.
inline QStringList column(const purchasing::Form19 &w, const QString &field)
{
    QStringList texts;
    const ado::Recordset rs = w.Adodc2->recordset();
    const int ordinal = rs.fieldIndex(field);
    for (int row = 0; row < rs.recordCount(); ++row)
        texts << ado::displayText(rs.valueAt(row, ordinal));
    return texts;
}

inline int rowOf(const purchasing::Form19 &w, const QString &field, const QVariant &value)
{
    const ado::Recordset rs = w.Adodc2->recordset();
    const int ordinal = rs.fieldIndex(field);
    for (int row = 0; row < rs.recordCount(); ++row)
        if (ado::displayText(rs.valueAt(row, ordinal)) == ado::displayText(value))
            return row;
    return -1;
}

inline QStringList listed(const ui::ListBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->listCount(); ++i)
        texts << list->list(i);
    return texts;
}

// Chooses a date of the date list as a user does.
inline bool chooseDate(purchasing::Form19 &w, const QString &date)
{
    const int index = listed(w.List2).indexOf(date);
    if (index < 0)
        return false;
    w.List2->setListIndex(index);
    return true;
}

} // namespace orderssupport
