#pragma once

// Rows the spare-parts catalogue window tests share.
#include "testsupport.h"

namespace cataloguesupport {

inline int addCategory(const QString &name, const QString &unit)
{
    testsupport::exec(
        QStringLiteral("INSERT INTO Tbl_Ricambi (Ricambi, Unita_Misura) VALUES (?, ?)"),
        {name, unit});
    return testsupport::scalar(QStringLiteral("SELECT max(ID_Ricambi) FROM Tbl_Ricambi")).toInt();
}

inline int addDescription(int category, const QString &categoryName, const QString &description)
{
    testsupport::exec(
        QStringLiteral("INSERT INTO Tbl_Descrizione_Ricambi (ID_Ricambi, Ricambi, Descrizione, "
                       "Codice, Costo, Giacenza, Scorta) VALUES (?, ?, ?, 'C-1', 12.5, 4, 1)"),
        {category, categoryName, description});
    return testsupport::scalar(
        QStringLiteral("SELECT max(ID_DESCRIZIONE_RICAMBI) FROM Tbl_Descrizione_Ricambi"))
        .toInt();
}

// An intervention row that used a part of the category.
inline int addIntervention(int category, const QString &categoryName)
{
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Ricerca (Data, ID_RICAMBI, Ricambi, "
                                     "Quantita) VALUES ('2016-03-01', ?, ?, 1)"),
        {category, categoryName});
    return testsupport::scalar(QStringLiteral("SELECT max(ID) FROM Tbl_Ricerca")).toInt();
}

} // namespace cataloguesupport
