#pragma once

// Rows and grid readings the plant-registry window tests share.
#include "testsupport.h"

#include <ado/values.h>
#include <ui/datacontrols.h>

namespace registrysupport {

inline int addDepartment(const QString &name)
{
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES (?)"), {name});
    return testsupport::scalar(QStringLiteral("SELECT max(ID_Reparto) FROM Tbl_Reparto")).toInt();
}

inline int addModel(
    const QString &machine, const QString &model, int department, const QString &departmentName)
{
    testsupport::exec(
        QStringLiteral(
            "INSERT INTO Tbl_Macchina (Macchina, Modello, Stato, ID_REPARTO, "
            "REPARTO, Anno, Costruttore) VALUES (?, ?, 'Attuale', ?, ?, '2001', 'Rossi')"),
        {machine, model, department, departmentName});
    return testsupport::scalar(QStringLiteral("SELECT max(ID_MODELLO) FROM Tbl_Macchina")).toInt();
}

// Every cell of a grid's column, as shown, over all its rows.
inline QStringList gridColumn(const ui::DataGrid *grid, int col)
{
    QStringList cells;
    const ado::Recordset rs = grid->recordset();
    for (int r = 0; r < rs.recordCount(); ++r)
        cells << ado::displayText(rs.valueAt(r, col));
    return cells;
}

} // namespace registrysupport
