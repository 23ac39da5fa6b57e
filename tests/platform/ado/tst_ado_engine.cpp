/*
 * Checks that failures raised by the database engine reach the caller as ado errors with a fixed
 * number and an Italian description that carries none of the engine's own wording. It also checks
 * that a requery or close refuses to drop a pending edit, that a text holding more than one
 * statement is refused whole by every route, and that a schema change made by any route refreshes
 * what commands and recordsets know of a table. Each test first builds a ProgramFolder; the exec,
 * scalar and ado calls that follow take no folder, so they rely on it being in place. The helpers
 * in the anonymous namespace each cause one failure and reach the data-driven test as Provoke
 * values.
 */
#include "testsupport.h"

#include <ado/error.h>

#include <QtTest>
#include <functional>

using testsupport::exec;
using testsupport::ProgramFolder;
using testsupport::Raised;
using testsupport::raised;
using testsupport::scalar;

using Provoke = std::function<void(const ProgramFolder &)>;
// Registering the std::function type lets QTest data columns hold it and QFETCH take it back out.
Q_DECLARE_METATYPE(Provoke)

namespace {

// A copy of the report file whose pages after the first are overwritten: the header is
// still a database's, what it points to is not.
QString damagedCopy(const ProgramFolder &folder)
{
    // The damaged copy sits beside the originals in the folder, so each test gets a fresh one.
    const QString path = folder.file(QStringLiteral("Danneggiato.mdb"));
    QFile source(folder.file(QStringLiteral("RPT_Velkora.mdb")));
    // An empty path comes back on any read or write failure, so the attach that follows fails on
    // the name instead.
    if (!source.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = source.readAll();
    // The SQLite file header keeps the page size as a big-endian 16-bit number at offsets 16 and
    // 17; for example, bytes 0x10 0x00 give 4096, so everything from offset 4096 on is overwritten
    // and only the first page keeps its contents.
    const int pageSize = (static_cast<unsigned char>(bytes.at(16)) << 8)
        | static_cast<unsigned char>(bytes.at(17));
    for (qsizetype i = pageSize; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
    QFile target(path);
    // A short write counts as a failure as well, since a truncated copy would test something else.
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size())
        return {};
    return path;
}

// Attaches the given file to the report handle under the name altro, then counts the rows of its
// schema table.
void attach(const QString &path)
{
    // The whole file name goes in as a bound parameter, so the path needs no quoting.
    ado::Connection(ado::Db::Report)
        .execute(QStringLiteral("ATTACH DATABASE ? AS altro KEY ''"), {path});
    // Reading the attached file's schema is what makes the engine look inside the file, so a
    // damaged or foreign file fails at this point.
    ado::Recordset::query(
        QStringLiteral("SELECT count(*) FROM altro.sqlite_master"), {}, ado::Db::Report);
}

void writeWhileReadOnly(const ProgramFolder &)
{
    // With query_only set, the engine refuses every write on this handle, so the insert below
    // fails as a read-only failure.
    exec(QStringLiteral("PRAGMA query_only = 1"));
    exec(QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse')"));
}

// The report handle attaches the main file and holds its write lock, as another copy of
// the program would.
void writeWhileAnotherHoldsTheLock(const ProgramFolder &folder)
{
    // The report handle is a second handle; by attaching the main file and starting an immediate
    // transaction, it takes the main file's write lock before the main handle tries to write.
    ado::Connection report(ado::Db::Report);
    report.execute(QStringLiteral("ATTACH DATABASE ? AS principale KEY ?"),
        {folder.file(QStringLiteral("Velkora.mdb")), testsupport::kTestPassword});
    report.execute(QStringLiteral("BEGIN IMMEDIATE"));
    // A zero busy timeout makes the insert fail at once on the lock instead of waiting for it.
    exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    exec(QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse')"));
}

void writePastTheSizeLimit(const ProgramFolder &)
{
    // Capping the file at its current page count leaves no room to grow, and a 200000-character
    // value cannot fit in the pages already there, so the insert fails as a full disk.
    const int pages = scalar(QStringLiteral("PRAGMA page_count")).toInt();
    exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    exec(QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES (?)"),
        {QString(200000, QLatin1Char('x'))});
}

void attachDamagedFile(const ProgramFolder &folder)
{
    attach(damagedCopy(folder));
}

void attachGarbage(const ProgramFolder &folder)
{
    // The file is a fixed 8192 bytes whose values follow their offsets, so it has no valid
    // database header.
    const QString path = folder.file(QStringLiteral("Casuale.mdb"));
    QFile garbage(path);
    // QVERIFY returns from this helper on failure, so the attach is never tried on a file that was
    // not written.
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    QByteArray bytes(8192, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 37 + 11);
    garbage.write(bytes);
    garbage.close();
    attach(path);
}

void attachFolder(const ProgramFolder &folder)
{
    const QString path = folder.file(QStringLiteral("Cartella.mdb"));
    // A directory is made at the path the database file would take, so the engine cannot open it
    // as a file.
    QVERIFY(QDir().mkpath(path));
    attach(path);
}

void insertDuplicateKey(const ProgramFolder &)
{
    // The expected description names a duplicate on ID_VELK_TIPO, so the folder's database must
    // already hold key 1 in this table.
    exec(QStringLiteral("INSERT INTO Tbl_Velk_Tipo (ID_VELK_TIPO, Velk_Tipo, Frequenza_Sett) "
                        "VALUES (1, 'Doppio', 1)"));
}

void saveWithoutRequiredField(const ProgramFolder &)
{
    // Only ID_Assegna_M is set on the new row, so saving it leaves Scheda Null, and the table
    // refuses that.
    ado::Recordset rs
        = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Certif_Proced_Manut"));
    rs.addNew();
    rs.field(QStringLiteral("ID_Assegna_M")) = 4;
    rs.update();
}

void insertRefusedByTrigger(const ProgramFolder &)
{
    // RAISE(ABORT) stops the insert with the trigger's own message, which must come through
    // unchanged.
    exec(QStringLiteral("CREATE TRIGGER blocca BEFORE INSERT ON Tbl_Reparto BEGIN "
                        "SELECT RAISE(ABORT, 'Reparti bloccati'); END"));
    exec(QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse')"));
}

} // namespace

// Qt Test class whose private slots are the test functions; each function ending in _data supplies
// the rows of the function that shares its name.
class TestAdoEngine : public QObject
{
    Q_OBJECT

private slots:
    void engineFailuresAreDescribedInItalian_data();
    void engineFailuresAreDescribedInItalian();
    void pendingEditIsKeptByRequeryAndClose_data();
    void pendingEditIsKeptByRequeryAndClose();
    void onlyOneStatementPerText_data();
    void onlyOneStatementPerText();
    void schemaChangeRefreshesWhatTheLayerKnows_data();
    void schemaChangeRefreshesWhatTheLayerKnows();
};

void TestAdoEngine::engineFailuresAreDescribedInItalian_data()
{
    // Columns: the function that causes the failure, the ado error number expected, the exact
    // Italian description, and a word from the engine's own message that must not appear in that
    // description.
    QTest::addColumn<Provoke>("provoke");
    QTest::addColumn<long>("number");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("engineText");

    QTest::newRow("sola lettura")
        << Provoke(writeWhileReadOnly) << ado::err::Unavailable
        << QStringLiteral("Impossibile scrivere nel database: il file è di sola lettura.")
        << QStringLiteral("readonly");
    QTest::newRow("occupato") << Provoke(writeWhileAnotherHoldsTheLock) << ado::err::Unavailable
                              << QStringLiteral("Il database è bloccato da un'altra operazione o "
                                                "da un altro programma. Riprovare più tardi.")
                              << QStringLiteral("locked");
    QTest::newRow("disco pieno") << Provoke(writePastTheSizeLimit) << ado::err::Unavailable
                                 << QStringLiteral("Impossibile scrivere nel database: il disco è "
                                                   "pieno o il file ha raggiunto la dimensione "
                                                   "massima.")
                                 << QStringLiteral("full");
    // A damaged file and one that is not a database give different numbers: only the second is
    // reported as WrongPassword, since the engine cannot tell foreign content from a wrong key.
    QTest::newRow("danneggiato") << Provoke(attachDamagedFile) << ado::err::Unavailable
                                 << QStringLiteral("Il file del database è danneggiato.")
                                 << QStringLiteral("malformed");
    QTest::newRow("non un database") << Provoke(attachGarbage) << ado::err::WrongPassword
                                     << QStringLiteral("Il file non è un database valido oppure "
                                                       "la password non è corretta.")
                                     << QStringLiteral("not a database");
    QTest::newRow("impossibile aprire")
        << Provoke(attachFolder) << ado::err::Unavailable
        << QStringLiteral("Impossibile aprire il file del database.")
        << QStringLiteral("unable to open");
    QTest::newRow("valore duplicato") << Provoke(insertDuplicateKey) << ado::err::StatementRejected
                                      << QStringLiteral("Valore duplicato in "
                                                        "Tbl_Velk_Tipo.ID_VELK_TIPO: il campo "
                                                        "non ammette valori ripetuti.")
                                      << QStringLiteral("constraint");
    QTest::newRow("campo obbligatorio")
        << Provoke(saveWithoutRequiredField) << ado::err::StatementRejected
        << QStringLiteral("Il campo Tbl_Certif_Proced_Manut.Scheda non può contenere Null.")
        << QStringLiteral("constraint");
    // A trigger's refusal carries the program's own words, which pass unchanged.
    QTest::newRow("rifiuto di un trigger")
        << Provoke(insertRefusedByTrigger) << ado::err::StatementRejected
        << QStringLiteral("Reparti bloccati") << QStringLiteral("constraint");
}

// raised runs the provoking call and keeps the number and description of the error it throws, so
// one body serves every row.
void TestAdoEngine::engineFailuresAreDescribedInItalian()
{
    QFETCH(Provoke, provoke);
    QFETCH(long, number);
    QFETCH(QString, description);
    QFETCH(QString, engineText);

    ProgramFolder folder;
    const Raised e = raised([&] { provoke(folder); });
    QCOMPARE(e.description, description);
    // The engine word is searched for regardless of case; a row whose word is found prints the
    // description it got as the failure message.
    QVERIFY2(!e.description.contains(engineText, Qt::CaseInsensitive), qPrintable(e.description));
    QCOMPARE(e.number, number);
}

// The four rows cover both a change to an existing row and a new row, each followed by either a
// close or a requery.
void TestAdoEngine::pendingEditIsKeptByRequeryAndClose_data()
{
    QTest::addColumn<bool>("newRow");
    QTest::addColumn<bool>("closing");

    QTest::newRow("modifica, requery") << false << false;
    QTest::newRow("modifica, chiusura") << false << true;
    QTest::newRow("nuova riga, requery") << true << false;
    QTest::newRow("nuova riga, chiusura") << true << true;
}

void TestAdoEngine::pendingEditIsKeptByRequeryAndClose()
{
    QFETCH(bool, newRow);
    QFETCH(bool, closing);

    ProgramFolder folder;
    // One stored row, Presse, gives the edit something to change and the last check a known
    // starting value.
    exec(QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse')"));
    ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Reparto"));
    if (newRow)
        rs.addNew();
    rs.field(QStringLiteral("Reparto")) = QStringLiteral("Torni");

    // The call must throw IllegalOperation and leave the recordset as it was: still open, still
    // editing, with the edited value in place and nothing written to the table.
    const Raised e = raised([&] { closing ? rs.close() : rs.requery(); });
    QCOMPARE(e.number, ado::err::IllegalOperation);
    QVERIFY(rs.isOpen());
    QVERIFY(rs.editing());
    QCOMPARE(rs.field(QStringLiteral("Reparto")).text(), QStringLiteral("Torni"));
    QCOMPARE(scalar(QStringLiteral("SELECT group_concat(Reparto) FROM Tbl_Reparto")).toString(),
        QStringLiteral("Presse"));

    // The kept edit is saved as it would have been before the call.
    rs.update();
    QCOMPARE(scalar(QStringLiteral("SELECT group_concat(Reparto) FROM Tbl_Reparto")).toString(),
        newRow ? QStringLiteral("Presse,Torni") : QStringLiteral("Torni"));
    // With the edit saved, the same call that was refused before now has to succeed.
    closing ? rs.close() : rs.requery();
}

void TestAdoEngine::onlyOneStatementPerText_data()
{
    // Columns: the route that runs the text (execute, open or command), the text itself, whether
    // it is refused, and the row count of Tbl_Reparto afterwards, starting from the one row Torni.
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<int>("rows");

    const QString two = QStringLiteral(
        "INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse'); DELETE FROM Tbl_Reparto");
    // With two statements in the text, every route must refuse it, and the count stays at 1
    // because not even the insert ran.
    QTest::newRow("execute, due istruzioni") << "execute" << two << true << 1;
    QTest::newRow("open, due istruzioni") << "open" << two << true << 1;
    QTest::newRow("command, due istruzioni") << "command" << two << true << 1;
    // A select that reads no table, then a statement that writes one.
    const QString selectThenDelete = QStringLiteral("SELECT 1; DELETE FROM Tbl_Reparto");
    QTest::newRow("open, select e delete") << "open" << selectThenDelete << true << 1;
    QTest::newRow("execute, select e delete") << "execute" << selectThenDelete << true << 1;
    QTest::newRow("command, select e delete") << "command" << selectThenDelete << true << 1;
    // A select of the one table a recordset can write back to, then a second statement.
    const QString tableThenDelete
        = QStringLiteral("SELECT * FROM Tbl_Reparto WHERE 1; DELETE FROM Tbl_Reparto");
    QTest::newRow("open, select di una tabella e delete") << "open" << tableThenDelete << true << 1;
    QTest::newRow("command, select di una tabella e delete")
        << "command" << tableThenDelete << true << 1;
    // The first statement names a column no table has: the text is refused for its second
    // statement all the same.
    const QString wrongColumnThenDelete
        = QStringLiteral("SELECT Nessuna FROM Tbl_Reparto; DELETE FROM Tbl_Reparto");
    QTest::newRow("open, colonna inesistente e delete")
        << "open" << wrongColumnThenDelete << true << 1;
    QTest::newRow("execute, colonna inesistente e delete")
        << "execute" << wrongColumnThenDelete << true << 1;
    // The semicolon inside the block comment does not count, but the real one after it does, and a
    // DELETE still follows the line comment, so this text holds two statements.
    QTest::newRow("execute, seconda dopo un commento")
        << "execute"
        << QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse') /* a; */ ;\n"
                          "-- poi\nDELETE FROM Tbl_Reparto")
        << true << 1;
    // A single insert, with or without a trailing semicolon and blanks, is accepted and brings the
    // count to 2.
    QTest::newRow("execute, senza punto e virgola")
        << "execute" << QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse')")
        << false << 2;
    QTest::newRow("execute, punto e virgola finale")
        << "execute" << QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse');  \n")
        << false << 2;
    // The semicolon inside 'a;b' sits within a string, and the empty statements, comments and
    // blanks after the insert count as nothing, so the text is taken as one statement.
    QTest::newRow("open, punti e virgola e commenti")
        << "open"
        << QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES ('a;b') ; ; -- fine\n"
                          "/* nota */ \t")
        << false << 2;
    // An unclosed comment at the end still adds no statement.
    QTest::newRow("command, commento finale aperto")
        << "command" << QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse'); /* x")
        << false << 2;
    // The statements of a trigger's body belong to the one statement that makes it.
    QTest::newRow("execute, trigger")
        << "execute"
        << QStringLiteral("CREATE TRIGGER Copia AFTER INSERT ON Tbl_Reparto BEGIN "
                          "UPDATE Tbl_Reparto SET Reparto = Reparto || ';' WHERE ID_Reparto = "
                          "NEW.ID_Reparto; END;")
        << false << 1;
}

void TestAdoEngine::onlyOneStatementPerText()
{
    QFETCH(QString, via);
    QFETCH(QString, sql);
    QFETCH(bool, rejected);
    QFETCH(int, rows);

    ProgramFolder folder;
    exec(QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Torni')"));
    const Raised e = raised([&] {
        // Each route gets the same text: exec for execute, a recordset open for open, and a
        // Command with no parameters for command.
        if (via == QLatin1String("execute"))
            exec(sql);
        else if (via == QLatin1String("open"))
            ado::Recordset::query(sql);
        else
            ado::Command(sql).execute({});
    });
    if (rejected) {
        QCOMPARE(e.number, ado::err::StatementRejected);
        QVERIFY(!e.description.isEmpty());
        // Nothing of the text ran, not even its first statement.
        QCOMPARE(scalar(QStringLiteral("SELECT group_concat(Reparto) FROM Tbl_Reparto")).toString(),
            QStringLiteral("Torni"));
    } else {
        // A number of 0 means the text ran without throwing.
        QCOMPARE(e.number, 0L);
    }
    // The row count is checked in every case, and this is how the accepted rows show that their
    // single statement actually ran.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Reparto")).toInt(), rows);
}

void TestAdoEngine::schemaChangeRefreshesWhatTheLayerKnows_data()
{
    QTest::addColumn<QString>("via");

    QTest::newRow("execute") << "execute";
    QTest::newRow("apertura di un recordset") << "open";
    QTest::newRow("command") << "command";
}

void TestAdoEngine::schemaChangeRefreshesWhatTheLayerKnows()
{
    QFETCH(QString, via);

    ProgramFolder folder;
    // run sends a statement through the route under test; the recordset in the open branch is
    // opened on a schema change and then goes out of scope.
    auto run = [&](const QString &sql) {
        if (via == QLatin1String("execute")) {
            exec(sql);
        } else if (via == QLatin1String("open")) {
            ado::Recordset rs;
            rs.open(sql);
        } else {
            ado::Command(sql).execute({});
        }
    };
    exec(QStringLiteral("CREATE TABLE Tbl_Prova (ID INTEGER PRIMARY KEY AUTOINCREMENT, A TEXT)"));
    exec(QStringLiteral("INSERT INTO Tbl_Prova (A) VALUES ('uno')"));

    // Both the statement cache and the table information learn the table's first shape.
    const QString all = QStringLiteral("SELECT * FROM Tbl_Prova");
    // The command is built before the table changes and kept through both changes, so its later
    // results show whether it follows the table's current shape.
    ado::Command command(QStringLiteral("SELECT * FROM Tbl_Prova WHERE ? > 0"));
    QCOMPARE(command.execute({1}).fieldCount(), 2);
    {
        // Opening a recordset and saving through it makes the layer learn the table with two
        // columns and use them when it writes back.
        ado::Recordset rs = ado::Recordset::query(all);
        QCOMPARE(rs.fieldCount(), 2);
        rs.field(QStringLiteral("A")) = QStringLiteral("due");
        rs.update();
    }

    // After the column is added by the route under test, a new recordset must see three fields,
    // still be updatable, and be able to write the new column B.
    run(QStringLiteral("ALTER TABLE Tbl_Prova ADD COLUMN B TEXT"));
    {
        ado::Recordset rs = ado::Recordset::query(all);
        QCOMPARE(rs.fieldCount(), 3);
        QVERIFY(rs.isUpdatable());
        rs.field(QStringLiteral("B")) = QStringLiteral("bi");
        rs.update();
    }
    // The command prepared before the change now returns three fields as well.
    QCOMPARE(command.execute({1}).fieldCount(), 3);
    QCOMPARE(
        scalar(QStringLiteral("SELECT A || B FROM Tbl_Prova")).toString(), QStringLiteral("duebi"));

    // Dropping the table and creating it again with different columns must replace what was known
    // of it, so field 0 is now C.
    run(QStringLiteral("DROP TABLE Tbl_Prova"));
    run(QStringLiteral("CREATE TABLE Tbl_Prova (C INTEGER, D DATE)"));
    {
        ado::Recordset rs = ado::Recordset::query(all);
        QCOMPARE(rs.fieldCount(), 2);
        QCOMPARE(rs.fieldName(0), QStringLiteral("C"));
        rs.addNew();
        // The day is entered as text with the day first: 05/03/2016 is stored as 5 March 2016,
        // which is what the last check reads back as a date.
        rs.field(QStringLiteral("D")) = QStringLiteral("05/03/2016");
        rs.update();
    }
    QCOMPARE(command.execute({1}).fieldCount(), 2);
    QCOMPARE(scalar(QStringLiteral("SELECT D FROM Tbl_Prova")).toDate(), QDate(2016, 3, 5));
}

QTEST_GUILESS_MAIN(TestAdoEngine)
#include "tst_ado_engine.moc"
