#include "schemaadditions.h"

#include <ado/collation.h>
#include <ado/connection.h>
#include <ado/recordset.h>
#include <ado/values.h>
#include <database/database.h>
#include <database/schema.h>

namespace app_shell {

namespace {

QString firstThree(const QVariant &v)
{
    return ado::displayText(v).left(3);
}

void seedProcedureSheets()
{
    ado::Recordset sheets;
    // A sheet table that cannot be read is not seeded. Whether it holds a row is all that
    // counts: a plant's thousands of sheets are not read at every start.
    if (!ado::passOver(ado::err::Any, [&] {
            sheets = ado::Recordset::query(
                QStringLiteral("Select * FROM Tbl_Certif_Proced_Manut LIMIT 1"));
        }))
        return;
    if (!sheets.eof())
        return;
    sheets.close();

    ado::Recordset assignments;
    ado::passOver(ado::err::Any, [&] {
        assignments = ado::Recordset::query(QStringLiteral("SELECT * from Tbl_Assegna_M;"));
    });
    // Nothing to seed takes no write lock: another program writing the database at this
    // start would otherwise hold the start up for the whole wait.
    if (!assignments.isOpen() || assignments.eof())
        return;

    // One unit: a start that stops half-way leaves the table empty, so the next start
    // seeds it whole instead of finding it non-empty and leaving it half done. A sheet the
    // database refuses leaves nothing behind (not even its reserved key), and the seeding
    // goes on with the next assignment.
    ado::passOver(ado::err::Any, [&] {
        ado::Transaction transaction;
        const QDate today = ado::clock::today();
        for (; !assignments.eof(); assignments.moveNext()) {
            ado::passOverRow(ado::err::Any, [&] {
                const QString code = sheetCode(assignments["ID_MODELLO"].value(),
                    assignments["ID_VELK_TIPO"].value(), assignments["Macchina"].value(),
                    assignments["Modello"].value(), assignments["Manutenzione_Tipo"].value());
                // Opened for adding only: reading back every sheet for each new one would
                // make the seeding quadratic.
                ado::Recordset sheet = ado::Recordset::query(
                    QStringLiteral("Select * FROM Tbl_Certif_Proced_Manut WHERE 0"));
                sheet.addNew();
                sheet["ID_Assegna_M"] = assignments["ID"].value();
                sheet["Scheda"] = code;
                sheet["Data_Scheda"] = today;
                sheet["Rev"] = 0;
                sheet["Data_Rev"] = today;
                sheet.updateBatch();
            });
        }
    });
}

// Indexes in the program's collation hold their keys in the order the system's ICU gave
// when they were built; under an ICU that orders some texts otherwise, lists read through
// them come out of order and lookups miss rows. A database whose indexes were built under
// another order, or under one not recorded, has them built again once, in one unit with the
// record of this order. One that needs nothing is only read: no write lock is taken.
void rebuildIndexesBuiltInAnotherTextOrder()
{
    qint32 recorded = 0;
    if (!ado::passOver(ado::err::Any, [&] { recorded = database::recordedCollationVersion(); })
        || recorded == ado::collationVersion())
        return;
    ado::passOver(ado::err::Any, [&] {
        ado::Transaction transaction;
        ado::Connection().execute(QStringLiteral("REINDEX VELKORA_CI"));
        ado::Connection().execute(database::recordCollationVersion());
    });
}

} // namespace

QString sheetCode(const QVariant &idModello, const QVariant &idVelkTipo, const QVariant &macchina,
    const QVariant &modello, const QVariant &manutenzioneTipo)
{
    const QString sep = QStringLiteral("_");
    return ado::displayText(idModello) + sep + ado::displayText(idVelkTipo) + firstThree(macchina)
        + sep + firstThree(modello) + sep + firstThree(manutenzioneTipo);
}

void addMissingSchema()
{
    static const char *const additions[] = {
        "ALTER TABLE Tbl_Ricerca ADD COLUMN Images TEXT COLLATE VELKORA_CI NULL",
        "ALTER TABLE Tbl_Ricerca ADD COLUMN Percorso TEXT COLLATE VELKORA_CI NULL",
        "ALTER TABLE Tbl_Velkora_Note ADD COLUMN Tipo_Nota TEXT COLLATE VELKORA_CI NULL",
        "ALTER TABLE Tbl_Velkora_Note ADD COLUMN Images TEXT COLLATE VELKORA_CI NULL",
        "ALTER TABLE Tbl_Velkora_Note ADD COLUMN Percorso TEXT COLLATE VELKORA_CI NULL",
    };
    for (const char *sql : additions)
        ado::passOver(ado::err::Any, [&] { ado::Connection().execute(QString::fromLatin1(sql)); });
    // These tables' indexes came after many databases were delivered; a database that has
    // them keeps them as they are, and one that lacks a table gets none for it.
    for (const char *table :
        {"Tbl_Ricerca", "Tbl_Velkora", "Tbl_Fermi_Macchina", "Tbl_Velkora_Note"})
        for (const QString &index :
            database::Schema::instance().tableIndexes(QString::fromLatin1(table)))
            ado::passOver(ado::err::Any, [&] { ado::Connection().execute(index); });
    rebuildIndexesBuiltInAnotherTextOrder();
    ado::passOver(ado::err::Any, [&] {
        ado::Connection().execute(
            database::Schema::instance().createTable(QStringLiteral("Tbl_Certif_Proced_Manut")));
    });
    seedProcedureSheets();
}

} // namespace app_shell
