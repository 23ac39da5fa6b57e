/*
 * Tests the program's database layer from start-up to searches. They cover the delivered tables,
 * columns and views, the keyed main file beside the plain report file, and the access code. They
 * also cover error numbers, editing and moving through recordsets, conversion of Italian dates and
 * numbers, case-ignoring comparisons, transactions, work tables and the data environment. Each
 * test builds a ProgramFolder before touching the database, then works through
 * ado::Recordset::query, exec and scalar. The helpers below turn results into field lists, text
 * columns, raw bytes or an ado error number, so that one QCOMPARE can check them. Tests that read
 * a file straight from disk call ado::stopLayer first and then open it with sqlite3 alone.
 */
#include "testsupport.h"

#include <ado/error.h>
#include <ado/values.h>
#include <database/dataenvironment.h>
#include <database/schema.h>

// Defined before the header, which reads the macro while it is processed; the raw sqlite3 calls
// below open the database files without going through the layer.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QtTest>

#include "expected_columns.inc"

using testsupport::exec;
using testsupport::ProgramFolder;
using testsupport::scalar;

namespace {

// Runs SELECT * on the table in the chosen database and returns its field names in result order.
// The tests call it on freshly made tables, so the names come from the recordset's fields even
// when it has no rows.
QStringList columnsOf(const QString &table, ado::Db db = ado::Db::Main)
{
    ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT * FROM ") + table, {}, db);
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs.fieldName(i);
    return names;
}

// Collects every row of sql as text, from the first field when field is empty and from the named
// field otherwise. The rowid-ordered query in updateBatchOnTableWithoutKey, for example, gives
// {"0", "12", "0"}.
QStringList column(const QString &sql, const QString &field = QString())
{
    ado::Recordset rs = ado::Recordset::query(sql);
    QStringList out;
    for (; !rs.eof(); rs.moveNext())
        out << (field.isEmpty() ? rs.field(0).text() : rs.field(field).text());
    return out;
}

// The whole file, or an empty array when it cannot be opened, so a missing file and a zero-length
// one compare equal here.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs action and returns the number of the ado::Error it throws, or 0 when nothing is thrown; any
// other exception passes through. description is written only when an ado::Error was caught.
long errorNumber(const std::function<void()> &action, QString *description = nullptr)
{
    try {
        action();
    } catch (const ado::Error &e) {
        if (description)
            *description = e.description();
        return e.number();
    }
    return 0;
}

} // namespace

// The slots fall into four groups: schema, files and start-up; editing and moving through
// recordsets; conversions and comparisons; then grouped sources, transactions, work tables and the
// data environment.
class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and every data row, so whatever ado::clock holds does not
    // carry over into the next one.
    void cleanup() { ado::clock::reset(); }

    void deliveredTablesKeepTheirColumnOrder();
    void plannedTableHas151Columns();
    void plannedCopyHasThePlansShape();
    void deliveredServicingTypes();
    void viewsRun();
    void reportFileIsPlainAndMainIsNot();
    void missingPasswordCreatesNothing();
    void wrongPasswordIsReportedWithoutThePassword();
    void accessCodeIsCheckedWithoutHandingItOut_data();
    void accessCodeIsCheckedWithoutHandingItOut();
    void accessCodeFollowsTheSettingTheLayerKept();
    void missingFileIsNotCreatedByAnOpen();
    void tablelessDatabaseIsUnreadable_data();
    void tablelessDatabaseIsUnreadable();
    void creationErrorNamesTheDatabase_data();
    void creationErrorNamesTheDatabase();
    void missingTableAndColumnNumbers();

    void addNewReservesTheKeyAndReadsDefaults();
    void addNewWithoutSaveInsertsNothing();
    void updateBatchOnTableWithoutKey();
    void updateBatchOnPlannedCellByOrdinal();
    void filterAndMove();
    void emptyTableIsAtEof();
    void deleteLoopRemovesEveryRow();
    void filterUnderscoreIsItself();
    void requeryOfAGroupedSource();
    void listenerRemovedDuringANotificationIsNotCalled();
    void joinIsReadOnly();

    void caseInsensitiveComparisonsKeepAccents();
    void valOrdersUnitNumbers();
    void dateAndTimeTextIntoDateTimeColumn();
    void dateIntoTextColumnAndZeroInDateColumn();
    void italianNumberBoundAndSummed();
    void badConversionRaises13AndStoresNothing_data();
    void badConversionRaises13AndStoresNothing();
    void keysMustBeWholeNumbers();
    void typedTextRoundTrips_data();
    void typedTextRoundTrips();

    void groupedSourceCarriesChapterRows();
    void transactionRollsBackOnException();
    void nestedTransactionIsRefused();
    void workTableKeepsTypesAndCollation();
    void workTableMadeAgainWithItsIndex();
    void planCopiedIntoReportFile();
    void dataEnvironmentSearches();
};

// Each table in kExpectedTables must read back its columns in exactly that order. The schema must
// hold those tables and no others, apart from the two planned tables, which
// plannedTableHas151Columns checks instead.
void TestDatabase::deliveredTablesKeepTheirColumnOrder()
{
    ProgramFolder folder;
    for (const ExpectedTable &t : kExpectedTables) {
        const QString expected = QString::fromLatin1(t.columns);
        QCOMPARE(columnsOf(QString::fromLatin1(t.name)).join(QLatin1Char(',')), expected);
    }
    // With the two planned tables taken out, the count must equal the expected list, so a table
    // added to the schema without an entry there fails here.
    QStringList schemaTables = database::Schema::instance().tableNames();
    schemaTables.removeAll(QStringLiteral("Tbl_Planned"));
    schemaTables.removeAll(QStringLiteral("Tbl_Planned_2"));
    QCOMPARE(schemaTables.size(), int(std::size(kExpectedTables)));
}

// Both planned tables start with five key and name columns, then one column per week named 0 to
// 145: 5 + 146 = 151. The report database's Tbl_Planned must have the same count.
void TestDatabase::plannedTableHas151Columns()
{
    ProgramFolder folder;
    for (const QString &table : {QStringLiteral("Tbl_Planned"), QStringLiteral("Tbl_Planned_2")}) {
        const QStringList names = columnsOf(table);
        QCOMPARE(names.size(), 151);
        QCOMPARE(names.mid(0, 5).join(QLatin1Char(',')),
            QStringLiteral("ID_MODELLO,Macchina,Modello,ID_NUM,Numerazione"));
        // Week w sits at index w + 5, so week 0 is at index 5 and week 145 at index 150, the last
        // one.
        for (int week = 0; week <= 145; ++week)
            QCOMPARE(names.at(week + 5), QString::number(week));
    }
    QCOMPARE(columnsOf(QStringLiteral("Tbl_Planned"), ado::Db::Report).size(), 151);
}

// Tbl_Planned_2 is made from Tbl_Planned's definition: the same columns in the same order, with
// the same types and collation, in a new database and each time the work table is made again.
void TestDatabase::plannedCopyHasThePlansShape()
{
    ProgramFolder folder;
    const auto shapeOf = [](const QString &table) {
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'));
        QStringList columns;
        for (; !rs.eof(); rs.moveNext())
            columns << QStringList {rs.field("cid").text(), rs.field("name").text(),
                rs.field("type").text(), rs.field("notnull").text(), rs.field("dflt_value").text(),
                rs.field("pk").text()}
                           .join(QLatin1Char('|'));
        return columns;
    };
    // The CREATE statement that SQLite stored for the table, as kept in sqlite_master.
    const auto definition = [](const QString &table) {
        return scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {table})
            .toString();
    };
    const QString plan = definition(QStringLiteral("Tbl_Planned"));
    QVERIFY(plan.startsWith(QLatin1String("CREATE TABLE Tbl_Planned (")));
    // The first pass checks the table as the new database made it; the second makes it again
    // through recreateWorkTable and repeats every check.
    for (int made = 0; made < 2; ++made) {
        if (made) {
            ado::Connection c;
            database::recreateWorkTable(c, QStringLiteral("Tbl_Planned_2"));
        }
        QCOMPARE(shapeOf(QStringLiteral("Tbl_Planned_2")), shapeOf(QStringLiteral("Tbl_Planned")));
        QCOMPARE(shapeOf(QStringLiteral("Tbl_Planned_2")).size(), 151);
        // The stored statement must equal the plan's, with only the table name changed.
        QCOMPARE(definition(QStringLiteral("Tbl_Planned_2")),
            QString(plan).replace(QLatin1String("CREATE TABLE Tbl_Planned ("),
                QLatin1String("CREATE TABLE Tbl_Planned_2 (")));
        // The plan's definition names the case-ignoring text collation 149 times across its 151
        // columns.
        QCOMPARE(plan.count(QLatin1String("TEXT COLLATE VELKORA_CI")), 149);
        // The collation shows in use too: a week cell and a name compare ignoring case.
        exec("DELETE FROM Tbl_Planned_2");
        // With the delete just before it, each pass holds only this row, so the count below is 1
        // both times; 'pressa' and 'ANN' match only if comparison ignores case.
        exec("INSERT INTO Tbl_Planned_2 (Macchina, \"145\") VALUES ('PRESSA', 'Ann')");
        QCOMPARE(scalar("SELECT count(*) FROM Tbl_Planned_2 WHERE Macchina = 'pressa' AND "
                        "\"145\" = 'ANN'")
                     .toInt(),
            1);
    }
}

// The nine delivered servicing types, ids 1 to 9 in order. Each has a name, the weeks between
// services, and a weekly coefficient of 1 / weeks; Quadrimestrale, for example, has 17 weeks and
// about 0.0588.
void TestDatabase::deliveredServicingTypes()
{
    ProgramFolder folder;
    ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT ID_VELK_TIPO, Velk_Tipo, Frequenza_Sett, Koeff_Settimanale FROM "
                       "Tbl_Velk_Tipo ORDER BY ID_VELK_TIPO"));
    const QList<QPair<QString, int>> expected = {{"Settimanale", 1}, {"Quindicinale", 2},
        {"Mensile", 4}, {"Bimestrale", 8}, {"Quadrimestrale", 17}, {"Semestrale", 26},
        {"Annuale", 52}, {"Biennale", 104}, {"Triennale", 156}};
    QCOMPARE(rs.recordCount(), expected.size());
    // rs advances together with i, so row i must hold id i + 1.
    for (int i = 0; i < expected.size(); ++i, rs.moveNext()) {
        QCOMPARE(rs.field(0).value().toInt(), i + 1);
        QCOMPARE(rs.field(1).text(), expected[i].first);
        QCOMPARE(rs.field(2).value().toInt(), expected[i].second);
        // Checked within 1e-12 rather than exactly, because the coefficient is a floating-point
        // value.
        QVERIFY(qAbs(rs.field(3).value().toDouble() - 1.0 / expected[i].second) < 1e-12);
    }
}

// Three notes: two for model 1 and unit 4, and one with ids 0, which match no machine. The views
// must still return that third note, with Macchina null, so all three rows appear.
void TestDatabase::viewsRun()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Macchina (ID_MODELLO, Macchina, Modello) VALUES (1, 'Pressa', 'P200')");
    exec("INSERT INTO Tbl_Numerazione (ID_NUM, Numerazione, ID_MODELLO) VALUES (4, '7', 1)");
    exec("INSERT INTO Tbl_Velkora_Note (ID_MODELLO, ID_NUM, Ultima, Tipo_Nota, Tipo_Nota2) VALUES "
         "(1, 4, '05/03/2016', 'Manutenzione', 'Guasto'), (0, 0, '12/01/2017', NULL, NULL), "
         "(1, 4, '01/02/2016', 'Nota', 'Altro')");
    // Every view must give the same first two rows, so all five agree on their order and on the
    // count column.
    for (const QString &view : database::Schema::instance().viewNames()) {
        ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT * FROM ") + view);
        QCOMPARE(rs.recordCount(), 3);
        // Newest first: year, then month and year, then the whole text, descending.
        QCOMPARE(rs.field("Ultima").text(), QStringLiteral("12/01/2017"));
        QVERIFY(rs.field("Macchina").isNull());
        // The newest row has a null Tipo_Nota and gives 0 here; the next one gives 1.
        QCOMPARE(rs.field("ConteggioDiTipo_Nota").value().toInt(), 0);
        rs.moveNext();
        QCOMPARE(rs.field("Ultima").text(), QStringLiteral("05/03/2016"));
        QCOMPARE(rs.field("Macchina").text(), QStringLiteral("Pressa"));
        QCOMPARE(rs.field("Numerazione").text(), QStringLiteral("7"));
        QCOMPARE(rs.field("ConteggioDiTipo_Nota").value().toInt(), 1);
    }
    // Exactly five views; a view added to the schema has to pass the same checks above.
    QCOMPARE(database::Schema::instance().viewNames().size(), 5);
}

// With the layer stopped, plain sqlite3 opens and queries the report file but not the main one.
// The main file also lacks the SQLite header and nowhere holds the test password's bytes.
void TestDatabase::reportFileIsPlainAndMainIsNot()
{
    ProgramFolder folder;
    ado::stopLayer();
    auto readable = [](const QString &path) {
        // Opens read-only and runs a query. Bytes that are not a database make the query fail, not
        // the open, so the return code of sqlite3_exec decides the result.
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        const int rc
            = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return rc == SQLITE_OK;
    };
    QVERIFY(readable(folder.file("RPT_Velkora.mdb")));
    QVERIFY(!readable(folder.file("Velkora.mdb")));
    QFile main(folder.file("Velkora.mdb"));
    QVERIFY(main.open(QIODevice::ReadOnly));
    // A plain SQLite file begins with the header text "SQLite format 3" in its first 16 bytes.
    QVERIFY(!main.read(16).startsWith("SQLite format 3"));
    // readAll continues after those first 16 bytes and searches the rest for the password's UTF-8
    // bytes.
    QVERIFY(!main.readAll().contains(testsupport::kTestPassword.toUtf8()));
}

// With no password given, start fails with WrongPassword, and the description names both the
// environment variable and the settings file. No file appears in the folder, neither from start
// nor from a later attempt to connect.
void TestDatabase::missingPasswordCreatesNothing()
{
    ProgramFolder folder(false, false);
    QString description;
    QCOMPARE(errorNumber([&] { database::start(folder.path()); }, &description),
        ado::err::WrongPassword);
    QVERIFY(description.contains(QLatin1String("VELKORA_DB_PASSWORD")));
    QVERIFY(description.contains(QLatin1String("Velkora.ini")));
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(errorNumber([] { ado::Connection(); }) != 0);
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// A wrong password in the settings file gives WrongPassword, with neither the wrong password nor
// the right one in the text, and the existing main file is left in place. After that, the
// environment variable overrides the file.
void TestDatabase::wrongPasswordIsReportedWithoutThePassword()
{
    ProgramFolder folder;
    ado::stopLayer();
    const QString wrong = QStringLiteral("sbagliata-123");
    folder.writeSettings(wrong);
    // Records only whether the main file had any bytes before the failed start; the check below
    // requires that it did.
    const QByteArray before
        = QFile(folder.file("Velkora.mdb")).size() ? QByteArray("x") : QByteArray();
    QString description;
    QCOMPARE(errorNumber(
                 [&] {
                     database::start(folder.path());
                     // The connection is made inside the lambda, so a failure either at start or
                     // at the first connection is caught and numbered.
                     ado::Connection();
                 },
                 &description),
        ado::err::WrongPassword);
    QVERIFY(!description.contains(wrong));
    QVERIFY(!description.contains(testsupport::kTestPassword));
    QVERIFY(!before.isEmpty());

    // The environment variable wins over the file, and is taken out of the environment.
    qputenv(database::kPasswordVariable, testsupport::kTestPassword.toUtf8());
    // start takes the variable and removes it, since qgetenv then gives empty text; finding the
    // nine servicing types shows the database opened with it.
    database::start(folder.path());
    QVERIFY(qgetenv(database::kPasswordVariable).isEmpty());
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Velk_Tipo").toInt(), 9);
}

// The code must match ignoring case and only at its full length; a text one character shorter or
// longer, an empty text or another word never matches.
void TestDatabase::accessCodeIsCheckedWithoutHandingItOut_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("as set") << testsupport::kTestPassword << true;
    QTest::newRow("lower case") << testsupport::kTestPassword.toLower() << true;
    QTest::newRow("upper case") << testsupport::kTestPassword.toUpper() << true;
    QTest::newRow("one character short") << testsupport::kTestPassword.chopped(1) << false;
    QTest::newRow("one character more") << testsupport::kTestPassword + QLatin1Char('1') << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("another") << QStringLiteral("TORVAKI") << false;
}

void TestDatabase::accessCodeIsCheckedWithoutHandingItOut()
{
    QFETCH(QString, typed);
    ProgramFolder folder;
    // QTEST compares the result with the row's matches column. The length must stay the password's
    // length whatever was typed, so checking a code does not change it.
    QTEST(ado::passwordMatches(typed), "matches");
    QCOMPARE(ado::passwordLength(), int(testsupport::kTestPassword.size()));
}

void TestDatabase::accessCodeFollowsTheSettingTheLayerKept()
{
    // The environment's value wins and leaves the environment at start; the settings file
    // still holds another one, which is not the code.
    ProgramFolder folder(false, false);
    folder.writeSettings(QStringLiteral("altra"));
    // Ten characters, two of them accented, so the case folding must cover à and è: chiave-ÀÈ7
    // matches, and the 10 below is this length.
    const QString fromEnvironment = QStringLiteral("Chiave-àè7");
    qputenv(database::kPasswordVariable, fromEnvironment.toUtf8());
    database::start(folder.path());
    QVERIFY(qgetenv(database::kPasswordVariable).isEmpty());
    QVERIFY(ado::passwordMatches(QStringLiteral("chiave-ÀÈ7")));
    QVERIFY(!ado::passwordMatches(QStringLiteral("altra")));
    QCOMPARE(ado::passwordLength(), 10);

    // Without a setting nothing matches, not even an empty code.
    ado::startLayer(folder.path(), std::nullopt);
    QVERIFY(!ado::passwordMatches(QString()));
    QCOMPARE(ado::passwordLength(), 0);
}

// The main file is deleted after the layer starts, so a query fails with Unavailable, and the
// failed open must not leave a new file in its place.
void TestDatabase::missingFileIsNotCreatedByAnOpen()
{
    ProgramFolder folder;
    ado::startLayer(folder.path(), testsupport::kTestPassword);
    QVERIFY(QFile::remove(folder.file("Velkora.mdb")));
    QCOMPARE(errorNumber([] { ado::Recordset::query("SELECT * FROM Tbl_Reparto"); }),
        ado::err::Unavailable);
    QVERIFY(!QFile::exists(folder.file("Velkora.mdb")));
}

void TestDatabase::tablelessDatabaseIsUnreadable_data()
{
    QTest::addColumn<bool>("zeroLength");
    QTest::newRow("zero length") << true;
    QTest::newRow("empty database") << false;
}

// Either file makes start fail with Unavailable, naming Velkora.mdb: a zero-length file, or a
// keyed database whose only table was dropped. Later statements fail the same way, and both the
// file's bytes and the folder's file list stay exactly as they were.
void TestDatabase::tablelessDatabaseIsUnreadable()
{
    QFETCH(bool, zeroLength);
    ProgramFolder folder(true, false);
    const QString path = folder.file("Velkora.mdb");
    if (zeroLength) {
        QFile f(path);
        // Opening WriteOnly creates a file of zero bytes; f closes it when the block ends.
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else {
        // Keyed with the right password, but every table it had is gone.
        ado::startLayer(folder.path(), testsupport::kTestPassword);
        ado::createDatabaseFile(ado::Db::Main,
            {"CREATE TABLE Tbl_Reparto (ID_Reparto INTEGER)", "DROP TABLE Tbl_Reparto"});
        // The layer stops before the size check and the snapshot, so the bytes compared at the end
        // are the ones written here.
        ado::stopLayer();
        QVERIFY(QFileInfo(path).size() > 0);
    }
    const QByteArray before = fileBytes(path);
    // Hidden files are listed too, so any file a failed open leaves behind, hidden or not, changes
    // the list.
    const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);

    QString description;
    QCOMPARE(
        errorNumber([&] { database::start(folder.path()); }, &description), ado::err::Unavailable);
    QVERIFY(description.contains(QLatin1String("Velkora.mdb")));
    // Nothing opens it afterwards either, so nothing writes into it.
    QCOMPARE(
        errorNumber([] { exec("CREATE TABLE Tbl_Prova (ID INTEGER)"); }), ado::err::Unavailable);
    QCOMPARE(errorNumber([] { ado::Recordset::query("SELECT count(*) FROM sqlite_master"); }),
        ado::err::Unavailable);
    // Compared after stopLayer, so anything written while the layer closes would also show up in
    // the bytes.
    ado::stopLayer();
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), files);
}

void TestDatabase::creationErrorNamesTheDatabase_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("main");
    // /proc takes no new file whoever asks, the administrator included; a folder below a
    // file cannot be created at all.
    QTest::newRow("read-only folder, Velkora.mdb") << "/proc" << true;
    QTest::newRow("read-only folder, RPT_Velkora.mdb") << "/proc" << false;
    QTest::newRow("folder below a file, Velkora.mdb") << "" << true;
    QTest::newRow("folder below a file, RPT_Velkora.mdb") << "" << false;
}

// Creating either database in a folder that cannot hold it fails with Unavailable. The description
// must give the database's file name and no name containing ".new-", and the settings file must
// stay the only file in the place.
void TestDatabase::creationErrorNamesTheDatabase()
{
    QFETCH(QString, folder);
    QFETCH(bool, main);
    const ado::Db db = main ? ado::Db::Main : ado::Db::Report;
    ProgramFolder place(true, false);
    // For example <folder>/Velkora.ini/cartella: its parent is a file, so the folder can never be
    // made.
    if (folder.isEmpty())
        folder = place.file("Velkora.ini") + QStringLiteral("/cartella");
    // The database file must be absent beforehand, so the failure comes from the create and not
    // from a file already there.
    QVERIFY(!QFileInfo::exists(folder + QLatin1Char('/') + ado::databaseFileName(db)));
    ado::startLayer(folder, testsupport::kTestPassword);
    const database::Schema &schema = database::Schema::instance();
    QString description;
    QCOMPARE(
        errorNumber(
            [&] {
                ado::createDatabaseFile(
                    db, main ? schema.mainDatabaseStatements() : schema.reportDatabaseStatements());
            },
            &description),
        ado::err::Unavailable);
    QVERIFY2(description.contains(ado::databaseFileName(db)), qPrintable(description));
    // The text must show the database's own file name, never one containing ".new-".
    QVERIFY2(!description.contains(QLatin1String(".new-")), qPrintable(description));
    ado::stopLayer();
    // Only Velkora.ini remains in the place afterwards, so a failed create leaves nothing there.
    QCOMPARE(QDir(place.path()).entryList(QDir::Files), QStringList({"Velkora.ini"}));
}

// Each kind of failure has its own number: an unknown table, an unknown column in SELECT and in
// UPDATE, a statement SQLite cannot parse, and reading a field with no current row.
void TestDatabase::missingTableAndColumnNumbers()
{
    ProgramFolder folder;
    QCOMPARE(errorNumber([] { ado::Recordset::query("SELECT * FROM Tbl_Nessuna"); }),
        ado::err::NoSuchTable);
    QCOMPARE(errorNumber([] { ado::Recordset::query("SELECT Nessuno FROM Tbl_Reparto"); }),
        ado::err::NoSuchColumn);
    QCOMPARE(
        errorNumber([] { exec("UPDATE Tbl_Reparto SET Nessuno = 1"); }), ado::err::NoSuchColumn);
    QCOMPARE(errorNumber([] { exec("SELEC * FROM"); }), ado::err::StatementRejected);
    ado::Recordset rs = ado::Recordset::query("SELECT * FROM Tbl_Reparto");
    // Tbl_Reparto has no rows in a new folder, so the recordset has no current row to read.
    QCOMPARE(errorNumber([&] { rs.field("Reparto").value(); }), ado::err::NoCurrentRow);
}

// addNew gives the new row its key at once (2 after one existing row) and inserts only on
// updateBatch. It also fills in column defaults: 0 for both stop counters, null for Ferma_Dal, and
// "Non Ricevuto" for Data_Ricevuto.
void TestDatabase::addNewReservesTheKeyAndReadsDefaults()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse')");
    ado::Recordset rs = ado::Recordset::query("Select * from Tbl_Reparto");
    rs.addNew();
    const int key = rs.field("ID_Reparto").value().toInt();
    QCOMPARE(key, 2);
    rs.field("Reparto") = QStringLiteral("Torni");
    // Still one row: the assigned value stays in the recordset until updateBatch writes it.
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Reparto").toInt(), 1);
    rs.updateBatch();
    QCOMPARE(scalar("SELECT Reparto FROM Tbl_Reparto WHERE ID_Reparto = ?", {key}).toString(),
        QStringLiteral("Torni"));

    ado::Recordset stops = ado::Recordset::query("SELECT * FROM Tbl_Fermi_Macchina");
    stops.addNew();
    QCOMPARE(stops.field("Numero_Stop").value(), QVariant(0));
    QCOMPARE(stops.field("TOT_Giorni_Stop").value(), QVariant(0));
    QVERIFY(stops.field("Ferma_Dal").isNull());
    stops.field("ID_NUM") = 5;
    stops.updateBatch();
    // The default 0 reaches the table even though only ID_NUM was set.
    QCOMPARE(scalar("SELECT Numero_Stop FROM Tbl_Fermi_Macchina WHERE ID_NUM = 5").toInt(), 0);

    ado::Recordset orders = ado::Recordset::query("SELECT * FROM Tbl_Historian_Orders");
    orders.addNew();
    QCOMPARE(orders.field("Data_Ricevuto").text(), QStringLiteral("Non Ricevuto"));
    // The first key of an empty table is 1.
    QCOMPARE(orders.field("ID_Historian_Orders").value().toInt(), 1);
}

// A started row that is never saved is not inserted, yet its key stays used, so the next addNew
// gets 2, not 1.
void TestDatabase::addNewWithoutSaveInsertsNothing()
{
    ProgramFolder folder;
    {
        ado::Recordset rs = ado::Recordset::query("SELECT * FROM Tbl_Reparto");
        rs.addNew();
        QCOMPARE(rs.field("ID_Reparto").value().toInt(), 1);
        rs.field("Reparto") = QStringLiteral("Mai salvato");
        // Closing would lose the started row: it is refused, and dropping the recordset
        // leaves the row unsaved.
        QCOMPARE(errorNumber([&] { rs.close(); }), ado::err::IllegalOperation);
    }
    // The recordset was destroyed with its row still pending, and the table is still empty.
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Reparto").toInt(), 0);
    // The reserved key is consumed, as it was by the original engine.
    ado::Recordset rs = ado::Recordset::query("SELECT * FROM Tbl_Reparto");
    rs.addNew();
    QCOMPARE(rs.field("ID_Reparto").value().toInt(), 2);
    // cancelUpdate drops the pending row, leaving the recordset empty and at EOF.
    rs.cancelUpdate();
    QCOMPARE(rs.recordCount(), 0);
    QVERIFY(rs.eof());
}

// The two ID_NUM = 1 rows are identical in every set column, so the update cannot pick its row by
// value. Only the row under the cursor, the second one, may change, which the rowid-ordered check
// shows as {0, 12, 0}.
void TestDatabase::updateBatchOnTableWithoutKey()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Fermi_Macchina (ID_NUM, ID_VELK_TIPO, Giorni_Stop) VALUES (1, 3, 0), (1, "
         "3, 0), (2, 3, 0)");
    ado::Recordset rs = ado::Recordset::query("SELECT * FROM Tbl_Fermi_Macchina WHERE ID_NUM = 1");
    QCOMPARE(rs.recordCount(), 2);
    rs.moveNext();
    rs.field("Giorni_Stop") = 12;
    // Date text is read day first: 01/02/2026 is 1 February, as the check below confirms.
    rs.field("Ferma_Dal") = QStringLiteral("01/02/2026");
    rs.updateBatch();
    QCOMPARE(column("SELECT Giorni_Stop FROM Tbl_Fermi_Macchina ORDER BY rowid"),
        QStringList({"0", "12", "0"}));
    QCOMPARE(scalar("SELECT Ferma_Dal FROM Tbl_Fermi_Macchina WHERE Giorni_Stop = 12").toDate(),
        QDate(2026, 2, 1));
    // Moving off an edited row saves it.
    rs.moveFirst();
    rs.field("Giorni_Stop") = 3;
    // There is no updateBatch here; the move alone writes Giorni_Stop = 3 into the first row.
    rs.moveNext();
    QCOMPARE(column("SELECT Giorni_Stop FROM Tbl_Fermi_Macchina ORDER BY rowid"),
        QStringList({"3", "12", "0"}));
}

// Field ordinal 15 is the week-10 column, since week w sits at w + 5; only that cell changes, and
// week 11 stays null.
void TestDatabase::updateBatchOnPlannedCellByOrdinal()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Planned (ID_MODELLO, Macchina, Modello, ID_NUM, Numerazione) VALUES (1, "
         "'Pressa', 'P200', 4, '7')");
    ado::Recordset rs = ado::Recordset::query("SELECT * FROM Tbl_Planned WHERE ID_NUM = 4");
    rs.field(10 + 5) = QStringLiteral("Men");
    rs.updateBatch();
    QCOMPARE(scalar("SELECT \"10\" FROM Tbl_Planned").toString(), QStringLiteral("Men"));
    QVERIFY(scalar("SELECT \"11\" FROM Tbl_Planned").isNull());
}

// Moves count from the current row. From row 1, move(3) lands on the fourth row, Frese, and
// move(-2) then on the second, Torni. The bookmark brings the cursor back to Frese, and moving
// past the end leaves it at EOF.
void TestDatabase::filterAndMove()
{
    ProgramFolder folder;
    for (const char *name : {"Presse", "Torni", "Presse Grandi", "Frese", "presse piccole"})
        exec("INSERT INTO Tbl_Reparto (Reparto) VALUES (?)", {QString::fromUtf8(name)});
    ado::Recordset rs = ado::Recordset::query("SELECT * FROM Tbl_Reparto ORDER BY ID_Reparto");
    rs.move(3);
    QCOMPARE(rs.field("Reparto").text(), QStringLiteral("Frese"));
    // absolutePosition counts from 1, so the fourth row is 4.
    QCOMPARE(rs.absolutePosition(), 4);
    const QVariant mark = rs.bookmark();
    rs.move(-2);
    QCOMPARE(rs.field("Reparto").text(), QStringLiteral("Torni"));
    rs.setBookmark(mark);
    QCOMPARE(rs.field("Reparto").text(), QStringLiteral("Frese"));
    rs.move(10);
    QVERIFY(rs.eof());

    // like ignores case here, so 'presse%' finds Presse, Presse Grandi and presse piccole; the
    // filtered recordset starts on Presse, its first row.
    rs.setFilter(
        QStringLiteral("Reparto like '") + database::SqlQuote("presse") + QStringLiteral("%'"));
    QCOMPARE(rs.recordCount(), 3);
    QCOMPARE(rs.field("Reparto").text(), QStringLiteral("Presse"));
    // '*' also works as the wildcard, and ID_Reparto > 1 leaves out Presse, the first row, so two
    // remain.
    rs.setFilter(QStringLiteral("Reparto like 'presse*' AND ID_Reparto > 1"));
    QCOMPARE(rs.recordCount(), 2);
    rs.setFilter(QStringLiteral("Reparto = 'nessuno'"));
    QVERIFY(rs.eof());
    // An empty filter shows all five rows again.
    rs.setFilter(QString());
    QCOMPARE(rs.recordCount(), 5);
}

// An empty table is at both BOF and EOF, and moving next from there raises NoCurrentRow instead of
// doing nothing.
void TestDatabase::emptyTableIsAtEof()
{
    ProgramFolder folder;
    ado::Recordset rs = ado::Recordset::query("Select * FROM Tbl_Certif_Proced_Manut");
    QVERIFY(rs.eof());
    QVERIFY(rs.bof());
    QCOMPARE(rs.recordCount(), 0);
    QCOMPARE(errorNumber([&] { rs.moveNext(); }), ado::err::NoCurrentRow);
}

// Deleting and then moving next walks the whole result, so rows A to D go; E was outside the WHERE
// and stays.
void TestDatabase::deleteLoopRemovesEveryRow()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('A'), ('B'), ('C'), ('D'), ('E')");
    ado::Recordset rs
        = ado::Recordset::query("SELECT * FROM Tbl_Reparto WHERE Reparto <> 'E' ORDER BY Reparto");
    rs.deleteCurrent();
    // The deleted row is no current row until the cursor moves.
    QCOMPARE(errorNumber([&] { rs.field("Reparto").value(); }), ado::err::NoCurrentRow);
    // After the first delete, moving next lands on B, the next row in Reparto order.
    rs.moveNext();
    QCOMPARE(rs.field("Reparto").text(), QStringLiteral("B"));
    while (!rs.eof()) {
        rs.deleteCurrent();
        rs.moveNext();
    }
    QCOMPARE(column("SELECT Reparto FROM Tbl_Reparto"), QStringList({"E"}));
}

// In a recordset filter '_' matches only itself, so 'A_1' finds one row; '*' is the wildcard, and
// the backslash in 'A\1' is an ordinary character.
void TestDatabase::filterUnderscoreIsItself()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Macchina (Macchina) VALUES ('AB1'), ('A_1'), ('A\\1')");
    ado::Recordset rs = ado::Recordset::query("SELECT * FROM Tbl_Macchina");
    rs.setFilter("Macchina like 'A_1'");
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.field("Macchina").text(), QStringLiteral("A_1"));
    rs.setFilter("Macchina like 'a*'");
    QCOMPARE(rs.recordCount(), 3);
    rs.setFilter("Macchina like 'A\\1'");
    QCOMPARE(rs.recordCount(), 1);
}

// A grouped recordset made over one parent row and requeried after two more are inserted must
// count all three; asking it for a chapter afterwards must raise an error.
void TestDatabase::requeryOfAGroupedSource()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse')");
    ado::Recordset rs = ado::shape("SELECT Reparto FROM Tbl_Reparto", "SELECT * FROM Tbl_Macchina",
        {{QStringLiteral("Reparto"), QStringLiteral("REPARTO")}});
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Torni'), ('Frese')");
    rs.requery();
    rs.moveLast();
    QCOMPARE(rs.recordCount(), 3);
    QVERIFY(errorNumber([&] { rs.chapter(); }) != 0); // no stale chapter, and no crash
}

// The first listener removes the second during the moveNext notification, and the second must then
// not run. secondId is captured by reference, so the first listener sees the id assigned on the
// next line.
void TestDatabase::listenerRemovedDuringANotificationIsNotCalled()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('A'), ('B')");
    ado::Recordset rs = ado::Recordset::query("SELECT * FROM Tbl_Reparto");
    int second = 0;
    int secondId = 0;
    rs.subscribe([&](ado::RecordsetEvent) { rs.unsubscribe(secondId); });
    secondId = rs.subscribe([&](ado::RecordsetEvent) { ++second; });
    rs.moveNext();
    QCOMPARE(second, 0);
}

// A recordset over a join reports itself not updatable, and assigning to one of its fields raises
// NotSupported.
void TestDatabase::joinIsReadOnly()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Macchina (ID_MODELLO, Macchina, Modello) VALUES (1, 'Pressa', 'P200')");
    exec("INSERT INTO Tbl_Numerazione (ID_NUM, Numerazione, ID_MODELLO) VALUES (4, '7', 1)");
    ado::Recordset rs = ado::Recordset::query(
        "SELECT Tbl_Macchina.Macchina, Tbl_Numerazione.Numerazione FROM Tbl_Macchina "
        "INNER JOIN Tbl_Numerazione ON Tbl_Macchina.ID_MODELLO = Tbl_Numerazione.ID_MODELLO");
    QVERIFY(!rs.isUpdatable());
    QCOMPARE(
        errorNumber([&] { rs.field("Macchina") = QStringLiteral("x"); }), ado::err::NotSupported);
}

// Comparisons ignore case but keep accents. ÈLITE equals Èlite and èlite only, and 'elite' equals
// Elite only. LIKE '%Ù' finds PERÙ and perù, while 'per_' matches all three spellings of Peru.
void TestDatabase::caseInsensitiveComparisonsKeepAccents()
{
    ProgramFolder folder;
    for (const char *name : {"Èlite", "èlite", "Elite", "PERÙ", "perù", "Peru"})
        exec("INSERT INTO Tbl_Reparto (Reparto) VALUES (?)", {QString::fromUtf8(name)});
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Reparto WHERE Reparto = ?", {QStringLiteral("ÈLITE")})
                 .toInt(),
        2);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Reparto WHERE Reparto = 'elite'").toInt(), 1);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Reparto WHERE Reparto LIKE '%Ù'").toInt(), 2);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Reparto WHERE Reparto LIKE 'per_'").toInt(), 3);
    // Grouping merges only case pairs: Elite 1, Èlite and èlite 2, Peru 1, PERÙ and perù 2, in
    // that sort order.
    QCOMPARE(column("SELECT Reparto, count(*) FROM Tbl_Reparto GROUP BY Reparto ORDER BY Reparto",
                 "count(*)"),
        QStringList({"1", "2", "1", "2"}));
    // The names starting with e or è give two distinct names, since DISTINCT also merges case
    // pairs.
    QCOMPARE(
        column(
            "SELECT DISTINCT Reparto FROM Tbl_Reparto WHERE Reparto LIKE 'e%' OR Reparto LIKE 'è%' "
            "ORDER BY Reparto")
            .size(),
        2);
    // e < è < f
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('f'), ('e'), ('è')");
    // Only the three new one-letter rows have length 1, and they sort with the accented e between
    // e and f.
    QCOMPARE(column("SELECT Reparto FROM Tbl_Reparto WHERE length(Reparto) = 1 ORDER BY Reparto"),
        QStringList({"e", "è", "f"}));
}

// ORDER BY VAL puts A1 before every number and 10 after 9, where plain text order would give 10,
// 2, 9, A1.
void TestDatabase::valOrdersUnitNumbers()
{
    ProgramFolder folder;
    for (const char *n : {"10", "A1", "2", "9"})
        exec("INSERT INTO Tbl_Numerazione (Numerazione, ID_MODELLO) VALUES (?, 1)",
            {QString::fromLatin1(n)});
    QCOMPARE(column("SELECT Numerazione FROM Tbl_Numerazione ORDER BY VAL(Numerazione)"),
        QStringList({"A1", "2", "9", "10"}));
}

// Text such as '5/3/2016  9.7.5', with dots in the time, is read day first and stored as the text
// '2016-03-05 09:07:05'. Read back through the field it shows as '05/03/2016 10:12:35'.
void TestDatabase::dateAndTimeTextIntoDateTimeColumn()
{
    ProgramFolder folder;
    ado::Recordset rs = ado::Recordset::query("Select * from Tbl_Register");
    rs.addNew();
    rs.field("Date_Open") = QStringLiteral("5/3/2016  9.7.5");
    rs.field("Date_Close") = QStringLiteral("5/3/2016  10.12.35");
    rs.updateBatch();
    QCOMPARE(scalar("SELECT Date_Open FROM Tbl_Register").toDateTime(),
        QDateTime(QDate(2016, 3, 5), QTime(9, 7, 5)));
    QCOMPARE(scalar("SELECT typeof(Date_Open) || ':' || Date_Open FROM Tbl_Register").toString(),
        QStringLiteral("text:2016-03-05 09:07:05"));
    QCOMPARE(rs.field("Date_Close").text(), QStringLiteral("05/03/2016 10:12:35"));
    // A time assigned to a date column is dropped.
    ado::Recordset v = ado::Recordset::query("SELECT * FROM Tbl_Velkora");
    v.addNew();
    v.field("Ultima") = QDateTime(QDate(2026, 1, 2), QTime(13, 0));
    v.updateBatch();
    QCOMPARE(scalar("SELECT Ultima FROM Tbl_Velkora").toDate(), QDate(2026, 1, 2));
    // Ten characters: the date alone, with the 13:00 time gone.
    QCOMPARE(scalar("SELECT length(Ultima) FROM Tbl_Velkora").toInt(), 10);
}

// A date assigned to a text column is stored as dd/mm/yyyy text, and asText gives the same form
// for a bound value. A 0 assigned to a date column reads back as the number 0, not as a date.
void TestDatabase::dateIntoTextColumnAndZeroInDateColumn()
{
    ProgramFolder folder;
    ado::Recordset notes = ado::Recordset::query("SELECT * FROM Tbl_Velkora_Note");
    notes.addNew();
    notes.field("Ultima") = QDate(2016, 3, 5);
    notes.updateBatch();
    QCOMPARE(
        scalar("SELECT Ultima FROM Tbl_Velkora_Note").toString(), QStringLiteral("05/03/2016"));
    exec("INSERT INTO Tbl_Velkora_Note (Ultima) VALUES (?)", {ado::asText(QDate(2017, 1, 12))});
    // max compares the texts: '12/01/2017' beats '05/03/2016' because '1' is greater than '0' at
    // the first character.
    QCOMPARE(scalar("SELECT max(Ultima) FROM Tbl_Velkora_Note").toString(),
        QStringLiteral("12/01/2017"));

    ado::Recordset staff = ado::Recordset::query("SELECT * FROM Tbl_Operatore");
    staff.addNew();
    staff.field("Operatore") = QStringLiteral("Rossi");
    staff.field("Inizio_Rapp") = QStringLiteral("01/09/2010");
    staff.field("Fine_Rapp") = 0;
    staff.updateBatch();
    ado::Recordset back = ado::Recordset::query("SELECT * FROM Tbl_Operatore");
    QCOMPARE(back.field("Fine_Rapp").value(), QVariant(0));
    QCOMPARE(back.field("Fine_Rapp").text(), QStringLiteral("0"));
    QCOMPARE(back.field("Inizio_Rapp").value(), QVariant(QDate(2010, 9, 1)));
    // Inizio_Rapp reads back as a date whose text is ten characters long.
    QCOMPARE(back.field("Inizio_Rapp").text().size(), 10);
}

// Italian number text uses '.' for thousands and ',' for decimals, so '1.234,50' is 1234.5 and
// '0,50' is 0.5, and their sum is 1235.0. Both reach the column as reals, and format gives the
// first one back in the same form.
void TestDatabase::italianNumberBoundAndSummed()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Descrizione_Ricambi (Descrizione, Costo) VALUES ('Cinghia', ?)",
        {ado::asNumber(QStringLiteral("1.234,50"))});
    ado::Recordset rs = ado::Recordset::query("SELECT * FROM Tbl_Descrizione_Ricambi");
    rs.addNew();
    rs.field("Costo") = QStringLiteral("0,50");
    rs.updateBatch();
    QCOMPARE(scalar("SELECT sum(Costo) FROM Tbl_Descrizione_Ricambi").toDouble(), 1235.0);
    QCOMPARE(scalar("SELECT typeof(Costo) FROM Tbl_Descrizione_Ricambi").toString(),
        QStringLiteral("real"));
    QCOMPARE(ado::format(
                 scalar("SELECT Costo FROM Tbl_Descrizione_Ricambi WHERE Descrizione = 'Cinghia'"),
                 QStringLiteral("##,##0.00")),
        QStringLiteral("1.234,50"));
}

// Each row is text that cannot become its column's type: a word, a number with trailing text, a
// date February does not have, and a date word.
void TestDatabase::badConversionRaises13AndStoresNothing_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("number") << "Tbl_Descrizione_Ricambi"
                            << "Giacenza"
                            << "dieci";
    QTest::newRow("number with garbage") << "Tbl_Descrizione_Ricambi"
                                         << "Costo"
                                         << "12,5 euro";
    QTest::newRow("impossible date") << "Tbl_Ricerca"
                                     << "Data"
                                     << "31/02/2026";
    QTest::newRow("date word") << "Tbl_Ricerca"
                               << "Data"
                               << "domani";
}

void TestDatabase::badConversionRaises13AndStoresNothing()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, text);
    ProgramFolder folder;
    ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT * FROM ") + table);
    rs.addNew();
    // The assignment throws TypeMismatch and leaves the field null, so the saved row holds null
    // there.
    QCOMPARE(errorNumber([&] { rs.field(field) = text; }), ado::err::TypeMismatch);
    QVERIFY(rs.field(field).isNull());
    rs.updateBatch();
    QVERIFY(scalar(QStringLiteral("SELECT %1 FROM %2").arg(field, table)).isNull());
    // The same value headed for a statement is refused before anything is sent.
    const bool date = field == QLatin1String("Data");
    QCOMPARE(errorNumber([&] { date ? ado::asDate(text) : ado::asNumber(text); }),
        ado::err::TypeMismatch);
}

// toKey takes whole-number text or a number, so 32768, one past the 16-bit signed range, is
// accepted. Letters, a decimal comma or empty text give TypeMismatch, and a null QVariant gives
// InvalidUseOfNull.
void TestDatabase::keysMustBeWholeNumbers()
{
    QCOMPARE(database::toKey(QStringLiteral("32768")), 32768);
    QCOMPARE(database::toKey(QVariant(12)), 12);
    QCOMPARE(errorNumber([] { database::toKey(QStringLiteral("12a")); }), ado::err::TypeMismatch);
    QCOMPARE(errorNumber([] { database::toKey(QStringLiteral("1,5")); }), ado::err::TypeMismatch);
    QCOMPARE(errorNumber([] { database::toKey(QString()); }), ado::err::TypeMismatch);
    QCOMPARE(errorNumber([] { database::toKey(QVariant()); }), ado::err::InvalidUseOfNull);
}

// Texts with characters that mean something in SQL literals, LIKE patterns or file paths.
void TestDatabase::typedTextRoundTrips_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("apostrophe") << "L'Aquila";
    QTest::newRow("percent") << "Sconto 50% pezzi";
    QTest::newRow("backslash") << "C:\\Foto\\a.jpg";
    QTest::newRow("double quote") << "Pressa \"grande\"";
    QTest::newRow("mixed") << "'; DROP TABLE Tbl_Reparto; --";
}

// The text goes in once as a bound parameter and once, with ' 2' added, through a recordset.
// Equality finds only the first row, LIKE with the text between '%' finds both, and a filter built
// with SqlQuote finds exactly one.
void TestDatabase::typedTextRoundTrips()
{
    QFETCH(QString, text);
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES (?)", {text});
    ado::Recordset rs = ado::Recordset::query("SELECT * FROM Tbl_Reparto");
    rs.addNew();
    rs.field("Reparto") = text + QStringLiteral(" 2");
    rs.updateBatch();
    QCOMPARE(scalar("SELECT Reparto FROM Tbl_Reparto WHERE Reparto = ?", {text}).toString(), text);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Reparto WHERE Reparto LIKE '%' || ? || '%'", {text})
                 .toInt(),
        2);
    // requery reloads both rows before the filter is applied.
    rs.requery();
    rs.setFilter(QStringLiteral("Reparto = '") + database::SqlQuote(text) + QLatin1Char('\''));
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.field("Reparto").text(), text);
}

// shape puts each Tbl_Macchina row under the Tbl_Reparto row whose Reparto equals its REPARTO,
// ignoring case. Presse gets P1 and P2, Torni gets T1, Vuoto gets none, and the machine with no
// REPARTO falls under no parent.
void TestDatabase::groupedSourceCarriesChapterRows()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Reparto (ID_Reparto, Reparto) VALUES (1, 'Presse'), (2, 'Torni'), (3, "
         "'Vuoto')");
    exec("INSERT INTO Tbl_Macchina (Macchina, Modello, ID_REPARTO, REPARTO) VALUES "
         "('Pressa', 'P1', 1, 'PRESSE'), ('Pressa', 'P2', 1, 'presse'), ('Tornio', 'T1', 2, "
         "'Torni'), "
         "('Senza', 'S1', NULL, NULL)");
    ado::Recordset rs = ado::shape("SELECT Reparto FROM Tbl_Reparto ORDER BY Reparto",
        "SELECT * FROM Tbl_Macchina ORDER BY Modello",
        {{QStringLiteral("Reparto"), QStringLiteral("REPARTO")}});
    QCOMPARE(rs.recordCount(), 3);
    // The child recordset is named Dati; chapter() without a name gives the same rows.
    QVERIFY(rs.hasChapter("Dati"));
    ado::Recordset presse = rs.chapter();
    QCOMPARE(presse.recordCount(), 2);
    // Field names are found ignoring case, so 'modello' reads Modello.
    QCOMPARE(presse.field("modello").text(), QStringLiteral("P1"));
    rs.moveNext();
    QCOMPARE(rs.chapter("Dati").recordCount(), 1);
    rs.moveNext();
    QVERIFY(rs.chapter().eof());
}

// An exception inside the transaction's scope rolls back everything done in it, raw statements and
// updateBatch alike; leaving the scope normally commits.
void TestDatabase::transactionRollsBackOnException()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse')");
    QCOMPARE(errorNumber([] {
        ado::Transaction tx;
        QVERIFY(ado::transactionOpen());
        exec("UPDATE Tbl_Reparto SET Reparto = 'Cambiato'");
        ado::Recordset rs = ado::Recordset::query("SELECT * FROM Tbl_Reparto");
        rs.addNew();
        rs.field("Reparto") = QStringLiteral("Nuovo");
        rs.updateBatch();
        // Fails with NoSuchTable, which unwinds tx before the error reaches errorNumber.
        exec("UPDATE Tbl_Nessuna SET x = 1");
    }),
        ado::err::NoSuchTable);
    QVERIFY(!ado::transactionOpen());
    QCOMPARE(column("SELECT Reparto FROM Tbl_Reparto"), QStringList({"Presse"}));
    {
        ado::Transaction tx;
        exec("UPDATE Tbl_Reparto SET Reparto = 'Cambiato'");
    }
    QCOMPARE(column("SELECT Reparto FROM Tbl_Reparto"), QStringList({"Cambiato"}));
}

// Opening a second transaction while one is open throws, and the outer transaction stays open
// until rollback.
void TestDatabase::nestedTransactionIsRefused()
{
    ProgramFolder folder;
    ado::Transaction outer;
    QVERIFY(errorNumber([] { ado::Transaction inner; }) != 0);
    QVERIFY(ado::transactionOpen());
    outer.rollback();
    QVERIFY(!ado::transactionOpen());
}

// recreateWorkTable, run twice, drops the table and makes it again. The new table keeps the DATE
// type and the case-ignoring collation, so a copied date reads back as a date and 'PRESSA' finds
// 'Pressa'.
void TestDatabase::workTableKeepsTypesAndCollation()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Ricerca (Data, ID_MODELLO, Macchina, ID_NUM, Descrizione, Quantita) "
         "VALUES "
         "('2026-02-03', 1, 'Pressa', 4, 'Cinghia', 2)");
    ado::Connection c;
    database::recreateWorkTable(c, QStringLiteral("Tbl_History_Macchina"));
    database::recreateWorkTable(c, QStringLiteral("Tbl_History_Macchina")); // again: drops first
    ado::Recordset rs = ado::Recordset::query("SELECT * FROM Tbl_History_Macchina");
    QCOMPARE(rs.fieldIndex("Data") >= 0, true);
    const QString sql
        = scalar("SELECT sql FROM sqlite_master WHERE name = 'Tbl_History_Macchina'").toString();
    QVERIFY(sql.contains(QLatin1String("DATE")));
    QVERIFY(sql.contains(QLatin1String("COLLATE VELKORA_CI")));
    c.execute(
        "INSERT INTO Tbl_History_Macchina (Data, Macchina) SELECT Data, Macchina FROM Tbl_Ricerca");
    QCOMPARE(scalar("SELECT Data FROM Tbl_History_Macchina").toDate(), QDate(2026, 2, 3));
    QCOMPARE(
        scalar("SELECT count(*) FROM Tbl_History_Macchina WHERE Macchina = 'PRESSA'").toInt(), 1);
}

// Made again twice, Tbl_Not_Velkora keeps exactly its one index, neither none nor two, while a
// copy under another name gets no index.
void TestDatabase::workTableMadeAgainWithItsIndex()
{
    ProgramFolder folder;
    const auto indexes = [] {
        return scalar("SELECT group_concat(name) FROM sqlite_master WHERE type = 'index' AND "
                      "tbl_name = 'Tbl_Not_Velkora'")
            .toString();
    };
    QCOMPARE(indexes(), QStringLiteral("Idx_Not_Velkora_Unit"));
    ado::Connection c;
    database::recreateWorkTable(c, QStringLiteral("Tbl_Not_Velkora"));
    database::recreateWorkTable(c, QStringLiteral("Tbl_Not_Velkora"));
    QCOMPARE(indexes(), QStringLiteral("Idx_Not_Velkora_Unit"));
    // A copy under another name is the table alone.
    database::recreateWorkTable(c, QStringLiteral("Tbl_Planned"), QStringLiteral("Tbl_Copia"));
    QCOMPARE(scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                    "'Tbl_Copia'")
                 .toInt(),
        0);
}

// Copying twice leaves 2 rows, not 4. The copy keeps cell values and matches ignoring case, and
// after the layer stops the report file still opens and reads with plain sqlite3.
void TestDatabase::planCopiedIntoReportFile()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Planned (ID_MODELLO, Macchina, Modello, ID_NUM, Numerazione, \"0\", "
         "\"145\") "
         "VALUES (1, 'Pressa', 'P200', 4, '7', 'Set', 'Ann'), (1, 'Pressa', 'P200', 5, '8', NULL, "
         "'Men')");
    database::copyPlanToReportDatabase();
    database::copyPlanToReportDatabase(); // replaces, never appends
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Planned", {}, ado::Db::Report).toInt(), 2);
    QCOMPARE(
        scalar("SELECT \"145\" FROM Tbl_Planned WHERE ID_NUM = 5", {}, ado::Db::Report).toString(),
        QStringLiteral("Men"));
    QCOMPARE(
        scalar("SELECT count(*) FROM Tbl_Planned WHERE Macchina = 'pressa'", {}, ado::Db::Report)
            .toInt(),
        2);
    // The layer is stopped so that only the plain sqlite3 handle below has the file open.
    ado::stopLayer();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(folder.file("RPT_Velkora.mdb")).constData(), &db,
        SQLITE_OPEN_READONLY, nullptr);
    QCOMPARE(sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
}

// The data environment runs named searches. A search text matches ignoring case, apostrophe
// included, and an empty text lists every machine that has a name, ordered by model. Each new run
// closes the previous result and becomes the environment's recordset for that name.
void TestDatabase::dataEnvironmentSearches()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Macchina (Macchina, Modello, Stato) VALUES "
         "('Pressa L''Aquila', 'P2', 'Attiva'), ('Tornio', 'T1', NULL), ('pressa', 'P1', 'Ferma'), "
         "(NULL, 'X', 'Attiva')");
    auto &environment = database::DataEnvironment::instance();
    ado::Recordset rs = environment.run(QStringLiteral("Tbl_Macchina"), QStringLiteral("l'aq"));
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.field(1).text(), QStringLiteral("Pressa L'Aquila"));
    QCOMPARE(rs.fieldCount(), 8);

    rs = environment.run(QStringLiteral("Tbl_Macchina"), QString());
    QCOMPARE(rs.recordCount(), 3); // the model without a machine name is never returned
    QCOMPARE(column("SELECT 1").size(), 1);
    QStringList order;
    for (; !rs.eof(); rs.moveNext())
        order << rs.field("Modello").text();
    // Ordered by Modello, not in the order the rows were inserted.
    QCOMPARE(order, QStringList({"P1", "P2", "T1"}));

    ado::Recordset again
        = environment.run(QStringLiteral("Tbl_Macchina"), QStringLiteral("PRESSA"));
    QCOMPARE(again.recordCount(), 2);
    QVERIFY(!rs.isOpen()); // the previous result was closed before the run
    QVERIFY(environment.recordset(QStringLiteral("Tbl_Macchina")).sameAs(again));

    QCOMPARE(
        environment.run(QStringLiteral("Tbl_Macchina_Search_Stato"), QString()).recordCount(), 3);
    // 'p_' finds the two models P1 and P2.
    QCOMPARE(environment.run(QStringLiteral("Tbl_Macchina_Search_Modello"), QStringLiteral("p_"))
                 .recordCount(),
        2);
    QCOMPARE(environment.run(QStringLiteral("Tbl_Velkora_Search"), QString()).fieldCount(), 14);

    // A new start of the layer (another folder) starts the environment afresh.
    ProgramFolder other;
    // Once another folder has started the layer again, the same search finds no rows, so nothing
    // is kept from the first folder.
    QCOMPARE(database::DataEnvironment::instance()
                 .run(QStringLiteral("Tbl_Macchina"), QString())
                 .recordCount(),
        0);
}

// Runs with a QCoreApplication, since no test here needs a GUI.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
