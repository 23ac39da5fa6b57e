/*
 * Rebuilds the history work table of one unit in three steps on a single connection: remake the
 * table, copy the unit's interventions, then copy its schedule rows.
 */
#include "history.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <database/database.h>

namespace parts_usage {

void rebuildUnitHistory(int unit)
{
    ado::Connection c;
    // Remaking first drops the rows left by the unit shown before; if it fails, the two inserts
    // still run against whatever table is there.
    ado::passOver(ado::err::Any,
        [&] { database::recreateWorkTable(c, QStringLiteral("Tbl_History_Macchina")); });
    // Part rows get Manutenzione_Tipo as an empty string rather than Null, which sets them apart
    // from the servicing rows.
    ado::passOver(ado::err::Any, [&] {
        c.execute(QStringLiteral("INSERT INTO Tbl_History_Macchina (Data, ID_MODELLO, Macchina, "
                                 "Modello, ID_NUM, Numerazione, Manutenzione_Tipo, Descrizione, "
                                 "Ricambi, Destinazione) "
                                 "SELECT Tbl_Ricerca.Data, Tbl_Ricerca.ID_MODELLO, "
                                 "Tbl_Ricerca.Macchina, Tbl_Ricerca.Modello, Tbl_Ricerca.ID_NUM, "
                                 "Tbl_Ricerca.Numerazione, '' AS Manutenzione_Tipo, "
                                 "Tbl_Ricerca.Descrizione, Tbl_Ricerca.Ricambi, "
                                 "Tbl_Ricerca.Destinazione FROM Tbl_Ricerca "
                                 "WHERE Tbl_Ricerca.ID_NUM = ?"),
            {unit});
    });
    // The schedule keeps one row per unit and servicing type, so each type comes once,
    // dated with its last servicing.
    ado::passOver(ado::err::Any, [&] {
        // With 3 interventions and 2 servicing types on record, the unit's table ends with 5 rows;
        // a unit found in neither table leaves it empty.
        c.execute(QStringLiteral("INSERT INTO Tbl_History_Macchina (Data, ID_MODELLO, Macchina, "
                                 "Modello, ID_NUM, Numerazione, Manutenzione_Tipo) "
                                 "SELECT Tbl_Velkora.Ultima, Tbl_Velkora.ID_MODELLO, "
                                 "Tbl_Velkora.Macchina, Tbl_Velkora.Modello, Tbl_Velkora.ID_NUM, "
                                 "Tbl_Velkora.Numerazione, Tbl_Velkora.Manutenzione_Tipo "
                                 "FROM Tbl_Velkora WHERE Tbl_Velkora.ID_NUM = ?"),
            {unit});
    });
}

} // namespace parts_usage
