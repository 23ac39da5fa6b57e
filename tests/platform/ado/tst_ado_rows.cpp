// The layer's rows and statements: what a recordset keeps of each cell, statements given
// back however they end, error numbers a rule passes over, and the rows of a loop that
// run in one transaction with a savepoint each.
#include "testsupport.h"

#include <ado/error.h>

#include <QtTest>
#include <functional>

using testsupport::exec;
using testsupport::ProgramFolder;
using testsupport::scalar;

namespace {

// Returns the number of the ado::Error the action throws, or 0 when it throws nothing; exceptions
// of any other type pass through.
long errorNumber(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ado::Error &e) {
        return e.number();
    }
    return 0;
}

// Collects the text of the first field of each row, walking the recordset from its first row to
// eof.
QStringList names(const QString &sql)
{
    QStringList out;
    for (ado::Recordset rs = ado::Recordset::query(sql); !rs.eof(); rs.moveNext())
        out << rs.field(0).text();
    return out;
}

// A table of our own with a counter and a name that may not repeat, and a log of what
// each row of a loop wrote before it.
void createLoopTables()
{
    // With AUTOINCREMENT the table's counter is kept in sqlite_sequence, and the unique name
    // compared under VELKORA_CI makes a name that differs only in letter case, such as presse
    // after Presse, a repeat.
    exec(QStringLiteral("CREATE TABLE Prova (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "Nome TEXT COLLATE VELKORA_CI UNIQUE)"));
    // The log has no unique rule, so a log row is only undone with the loop row that wrote it.
    exec(QStringLiteral("CREATE TABLE Registro (Nome TEXT COLLATE VELKORA_CI)"));
}

// Rows enough for several runs and blocks of a list read as it is shown, with names that
// repeat, dates, numbers, blobs and Nulls.
constexpr int kListRows = 2000;

void createList()
{
    // Values follow the row number i: the name is Null when i is a multiple of 13, otherwise Voce
    // followed by i modulo 97; the day is 1 January 2026 plus i modulo 40; the value is i times
    // 0.5; the blob is Null when i is a multiple of 5, otherwise the digits of i. For example, row
    // 102 holds Voce 5, 2026-01-23, 51 and 102.
    exec(QStringLiteral("CREATE TABLE Elenco (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "Nome TEXT COLLATE VELKORA_CI, Giorno DATE, Valore REAL, Dati BLOB)"));
    // All 2000 inserts run inside one transaction, which ends when tx goes out of scope at the end
    // of the function.
    ado::Transaction tx;
    for (int i = 1; i <= kListRows; ++i)
        exec(QStringLiteral("INSERT INTO Elenco (Nome, Giorno, Valore, Dati) VALUES (?, ?, ?, ?)"),
            {i % 13 == 0 ? QVariant() : QVariant(QStringLiteral("Voce %1").arg(i % 97)),
                QDate(2026, 1, 1).addDays(i % 40), i * 0.5,
                i % 5 == 0 ? QVariant() : QVariant(QByteArray::number(i))});
}

ado::Recordset readWhenWanted(const QString &sql, const QVariantList &params = {})
{
    ado::Recordset rs;
    // Opens on the main database with rows read only when they are wanted, instead of all at the
    // open.
    rs.open(sql, params, ado::Db::Main, ado::RowReading::WhenWanted);
    return rs;
}

// Every cell of every row, as the recordset shows them; the rows looked at from the last.
QList<QVariantList> cellsFromTheLast(const ado::Recordset &rs)
{
    QList<QVariantList> rows;
    // The rows are read from the last one back, which makes a recordset that reads when wanted
    // fetch its end before its start; prepend keeps the result in row order.
    for (int r = rs.recordCount() - 1; r >= 0; --r) {
        QVariantList row;
        for (int c = 0; c < rs.fieldCount(); ++c)
            row << rs.valueAt(r, c);
        rows.prepend(row);
    }
    return rows;
}

// Lists the field names in recordset order, so two recordsets can be compared column by column.
QStringList fieldNames(const ado::Recordset &rs)
{
    QStringList out;
    for (int i = 0; i < rs.fieldCount(); ++i)
        out << rs.fieldName(i);
    return out;
}

// One row of the loop: the log first, then the name, which the table refuses when it
// repeats; the key is reserved when the row starts.
void writeRow(const QString &name)
{
    // The log row is written first, so the savepoint taken for each loop row must undo it when the
    // name that follows is refused.
    exec(QStringLiteral("INSERT INTO Registro (Nome) VALUES (?)"), {name});
    // The WHERE 0 select returns no rows but still gives an updatable recordset on Prova, and
    // addNew on it adds a row.
    ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT * FROM Prova WHERE 0"));
    rs.addNew();
    rs.field(QStringLiteral("Nome")) = name;
    rs.update();
}

} // namespace

// Qt Test class whose private slots are the test functions; each function ending in _data supplies
// the rows of the function that shares its name.
class TestAdoRows : public QObject
{
    Q_OBJECT

private slots:
    void cellsReadBackAsStored_data();
    void cellsReadBackAsStored();
    void manyRowsReadBackInOrder();
    void wideRowsReadBackInOrder();
    void editsAreKeptAndUndone();
    void chapterRowsKeepTheirText();
    void statementsAreGivenBackAfterAFailure_data();
    void statementsAreGivenBackAfterAFailure();
    void passOverGoesOnPastTheNumbersOnly_data();
    void passOverGoesOnPastTheNumbersOnly();
    void refusedRowChangesNothingAndTheLoopGoesOn();
    void errorOutOfTheLoopRollsBackEveryRow();
    void savepointIsRefusedOutsideATransaction();
    void addNewRightAfterADelete();
    void selectWithoutATableOfItsOwn_data();
    void selectWithoutATableOfItsOwn();
    void rowsReadWhenWantedAreThoseReadAtOpen_data();
    void rowsReadWhenWantedAreThoseReadAtOpen();
    void rowReadWhenWantedShowsWhatItHoldsThen();
    void rowNotShownYetIsWrittenAndDeletedWhole();
    void cloneHasACursorOfItsOwn_data();
    void cloneHasACursorOfItsOwn();
    void rowFoundByItsValues_data();
    void rowFoundByItsValues();
    void rowFoundByItsKeyLeavesTheRowsBeforeItUnread();
    void rowFoundAsTheRowsReadFindIt_data();
    void rowFoundAsTheRowsReadFindIt();
    void everyPairingIsAnsweredAlikeReadOrNot_data();
    void everyPairingIsAnsweredAlikeReadOrNot();
    void rowDeletedSinceTheOpenIsFoundByNull();
    void rowFoundByANameAsTyped_data();
    void rowFoundByANameAsTyped();
    void counterKeyOfAStoredRowIsKept_data();
    void counterKeyOfAStoredRowIsKept();
    void newRowIsSavedWithItsReservedKey();
};

void TestAdoRows::cellsReadBackAsStored_data()
{
    // Columns: the type the column is declared with, the value bound when storing, and the value
    // and QVariant type a recordset must give back.
    QTest::addColumn<QString>("declared");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("expected");

    const QString longText = QString(100000, QChar(0x00e8)) + QStringLiteral("fine");
    QTest::newRow("integer") << "INTEGER" << QVariant(5) << QVariant(5);
    QTest::newRow("64-bit integer")
        << "INTEGER" << QVariant(qlonglong(5000000000)) << QVariant(qlonglong(5000000000));
    QTest::newRow("real") << "REAL" << QVariant(2.5) << QVariant(2.5);
    QTest::newRow("text") << "TEXT" << QVariant(QStringLiteral("Città d'È"))
                          << QVariant(QStringLiteral("Città d'È"));
    QTest::newRow("empty text") << "TEXT" << QVariant(QString(QLatin1String("")))
                                << QVariant(QString(QLatin1String("")));
    QTest::newRow("null") << "TEXT" << QVariant() << QVariant();
    QTest::newRow("text longer than a block") << "TEXT" << QVariant(longText) << QVariant(longText);
    QTest::newRow("date") << "DATE" << QVariant(QStringLiteral("2026-02-03"))
                          << QVariant(QDate(2026, 2, 3));
    // A DATE column gives back only the day, even when the text stored in it also has a time.
    QTest::newRow("time dropped in a date column")
        << "DATE" << QVariant(QStringLiteral("2026-02-03 10:11:12")) << QVariant(QDate(2026, 2, 3));
    QTest::newRow("date and time") << "DATETIME" << QVariant(QStringLiteral("2026-02-03 10:11:12"))
                                   << QVariant(QDateTime(QDate(2026, 2, 3), QTime(10, 11, 12)));
    // A DATETIME column reads a bare date as that day at midnight.
    QTest::newRow("midnight of a bare date") << "DATETIME" << QVariant(QStringLiteral("2026-02-03"))
                                             << QVariant(QDateTime(QDate(2026, 2, 3), QTime(0, 0)));
    // Text that does not parse as a date stays text, with no date made from it.
    QTest::newRow("not a date stays text") << "DATE" << QVariant(QStringLiteral("2026-13-40"))
                                           << QVariant(QStringLiteral("2026-13-40"));
    QTest::newRow("blob") << "BLOB" << QVariant(QByteArray("\x00\xff\x10", 3))
                          << QVariant(QByteArray("\x00\xff\x10", 3));
}

void TestAdoRows::cellsReadBackAsStored()
{
    QFETCH(QString, declared);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, expected);
    ProgramFolder folder;
    // Valore's type comes from the data row; the ID key lets the two rows be read back in a known
    // order.
    exec(QStringLiteral("CREATE TABLE Prova (ID INTEGER PRIMARY KEY, Valore %1)").arg(declared));
    exec(QStringLiteral("INSERT INTO Prova (ID, Valore) VALUES (1, ?)"), {stored});
    // A second row follows the one under test, so reading the first must not disturb the cell read
    // after it.
    exec(QStringLiteral("INSERT INTO Prova (ID, Valore) VALUES (2, 'dopo')"));
    ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT * FROM Prova ORDER BY ID"));
    const QVariant value = rs.field(QStringLiteral("Valore")).value();
    // The type is compared before the value, because two QVariants of different types can compare
    // equal.
    QCOMPARE(value.typeId(), expected.typeId());
    QCOMPARE(value, expected);
    QCOMPARE(rs.valueAt(0, 1), expected);
    QCOMPARE(rs.valueAt(1, 1), QVariant(QStringLiteral("dopo")));
}

void TestAdoRows::manyRowsReadBackInOrder()
{
    ProgramFolder folder;
    constexpr int kRows = 20000;
    // Names vary in length with i modulo 37: for example, nameOf(38) is "Pressa 38 " followed by a
    // single x.
    auto nameOf = [](int i) { return QStringLiteral("Pressa %1 ").arg(i) + QString(i % 37, 'x'); };
    {
        ado::Transaction tx;
        // Every key is given explicitly, so row i must read back with ID_Reparto i in ID order.
        for (int i = 1; i <= kRows; ++i)
            exec(QStringLiteral("INSERT INTO Tbl_Reparto (ID_Reparto, Reparto) VALUES (?, ?)"),
                {i, nameOf(i)});
    }
    ado::Recordset rs
        = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Reparto ORDER BY ID_Reparto"));
    QCOMPARE(rs.recordCount(), kRows);
    int i = 0;
    for (; !rs.eof(); rs.moveNext()) {
        ++i;
        // The check stops at the first row that differs and names it, instead of making 20000
        // comparisons.
        if (rs.field(QStringLiteral("Reparto")).text() != nameOf(i)
            || rs.field(QStringLiteral("ID_Reparto")).value() != QVariant(i))
            QFAIL(qPrintable(QStringLiteral("row %1 reads back otherwise").arg(i)));
    }
    QCOMPARE(i, kRows);

    // Positions count from 1: position 15001 is the row with key 15001, as the check on
    // nameOf(15001) below confirms.
    rs.setAbsolutePosition(15001);
    const QVariant mark = rs.bookmark();
    // The asterisk is a wildcard here: 1500 itself and 15000 to 15009 begin with Pressa 1500,
    // which makes 11 rows.
    rs.setFilter(QStringLiteral("Reparto like 'Pressa 1500*'"));
    QCOMPARE(rs.recordCount(), 11);
    rs.setFilter(QString());
    // The bookmark taken before the filter must still find the same row once the filter is
    // cleared.
    rs.setBookmark(mark);
    QCOMPARE(rs.field(QStringLiteral("Reparto")).text(), nameOf(15001));
}

void TestAdoRows::wideRowsReadBackInOrder()
{
    ProgramFolder folder;
    {
        ado::Transaction tx;
        for (int i = 1; i <= 300; ++i)
            exec(QStringLiteral("INSERT INTO Tbl_Planned (ID_MODELLO, Macchina, \"0\", \"145\") "
                                "VALUES (?, ?, ?, ?)"),
                {i, QStringLiteral("Pressa %1").arg(i), QStringLiteral("Set"),
                    QStringLiteral("Men %1").arg(i)});
    }
    // Tbl_Planned's rows hold 151 fields; the checks read fields by position: 1 is Macchina, 5
    // holds what was written to column "0", 150 holds what was written to column "145", and 149
    // was never written.
    ado::Recordset rs
        = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Planned ORDER BY ID_MODELLO"));
    QCOMPARE(rs.fieldCount(), 151);
    for (int i = 1; !rs.eof(); rs.moveNext(), ++i) {
        QCOMPARE(rs.field(1).text(), QStringLiteral("Pressa %1").arg(i));
        QCOMPARE(rs.field(5).text(), QStringLiteral("Set"));
        QCOMPARE(rs.field(150).text(), QStringLiteral("Men %1").arg(i));
        QVERIFY(rs.field(149).isNull());
    }
    // The last row written back by its hidden rowid.
    rs.moveLast();
    rs.field(150) = QStringLiteral("Ann");
    // The saved value must reach row 300 alone, which the select by ID_MODELLO confirms.
    rs.update();
    QCOMPARE(scalar(QStringLiteral("SELECT \"145\" FROM Tbl_Planned WHERE ID_MODELLO = 300")),
        QVariant(QStringLiteral("Ann")));
}

void TestAdoRows::editsAreKeptAndUndone()
{
    ProgramFolder folder;
    exec(QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse'), ('Torni')"));
    ado::Recordset rs
        = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Reparto ORDER BY Reparto"));
    // Two assignments to the same field leave the second value, and cancelUpdate brings back the
    // stored one, not the first assignment.
    rs.field(QStringLiteral("Reparto")) = QStringLiteral("Prima");
    rs.field(QStringLiteral("Reparto")) = QStringLiteral("Seconda");
    QCOMPARE(rs.field(QStringLiteral("Reparto")).text(), QStringLiteral("Seconda"));
    rs.cancelUpdate();
    QCOMPARE(rs.field(QStringLiteral("Reparto")).text(), QStringLiteral("Presse"));

    rs.field(QStringLiteral("Reparto")) = QStringLiteral("Presse nuove");
    // Moving to another row saves the pending edit first, so Presse nuove is stored while the
    // later edit of Torni is cancelled.
    rs.moveNext();
    rs.field(QStringLiteral("Reparto")) = QStringLiteral("Torni nuovi");
    rs.cancelUpdate();
    QCOMPARE(names(QStringLiteral("SELECT Reparto FROM Tbl_Reparto ORDER BY Reparto")),
        QStringList({QStringLiteral("Presse nuove"), QStringLiteral("Torni")}));
    rs.movePrevious();
    QCOMPARE(rs.field(QStringLiteral("Reparto")).text(), QStringLiteral("Presse nuove"));

    // A new row that is cancelled is never counted; one that is saved is counted and stays the
    // current row.
    rs.addNew();
    rs.field(QStringLiteral("Reparto")) = QStringLiteral("Mai salvato");
    rs.cancelUpdate();
    QCOMPARE(rs.recordCount(), 2);
    rs.addNew();
    rs.field(QStringLiteral("Reparto")) = QStringLiteral("Saldatura");
    rs.update();
    QCOMPARE(rs.recordCount(), 3);
    QCOMPARE(rs.field(QStringLiteral("Reparto")).text(), QStringLiteral("Saldatura"));

    rs.moveFirst();
    // After a delete there is no current row, so reading a field throws until the cursor moves.
    rs.deleteCurrent();
    QVERIFY(errorNumber([&] { rs.field(QStringLiteral("Reparto")).value(); }) != 0);
    rs.moveNext();
    QCOMPARE(rs.field(QStringLiteral("Reparto")).text(), QStringLiteral("Torni"));
    // The deleted row was Presse nuove, so the requery finds Torni and Saldatura.
    rs.requery();
    QCOMPARE(rs.recordCount(), 2);
}

void TestAdoRows::chapterRowsKeepTheirText()
{
    ProgramFolder folder;
    exec(QStringLiteral("INSERT INTO Tbl_Reparto (ID_Reparto, Reparto) VALUES (1, 'Presse'), "
                        "(2, 'Torni')"));
    exec(QStringLiteral("INSERT INTO Tbl_Macchina (ID_MODELLO, Macchina, Modello, ID_REPARTO, "
                        "REPARTO) VALUES (1, 'Pressa', 'P200', 1, 'Presse'), "
                        "(2, 'Pressa', 'P300', 1, 'presse'), (3, 'Tornio', 'T1', 2, 'Torni')"));
    // Each Tbl_Reparto row's chapter holds the Tbl_Macchina rows whose REPARTO matches its
    // Reparto. P300, stored with presse, still lands in the chapter of Presse, so the match
    // ignores letter case.
    ado::Recordset rs = ado::shape(QStringLiteral("SELECT * FROM Tbl_Reparto ORDER BY Reparto"),
        QStringLiteral("SELECT * FROM Tbl_Macchina ORDER BY Modello"),
        {{QStringLiteral("Reparto"), QStringLiteral("REPARTO")}});
    ado::Recordset first = rs.chapter();
    // The parent is closed before the chapter is read, and the chapter must still give its rows.
    rs.close();
    QStringList models;
    for (; !first.eof(); first.moveNext())
        models << first.field(QStringLiteral("Modello")).text();
    QCOMPARE(models, QStringList({QStringLiteral("P200"), QStringLiteral("P300")}));
}

void TestAdoRows::statementsAreGivenBackAfterAFailure_data()
{
    QTest::addColumn<std::function<void()>>("fail");
    // The second row overflows: the statement has stepped once when it fails.
    const QString failsOnSecondRow = QStringLiteral(
        "SELECT CASE WHEN ID = 2 THEN abs(-9223372036854775807 - 1) ELSE ID END AS n FROM Prova");
    QTest::newRow("recordset") << std::function<void()>(
        [=] { ado::Recordset::query(failsOnSecondRow); });
    QTest::newRow("command") << std::function<void()>([=] {
        ado::Command command(failsOnSecondRow);
        command.execute({});
    });
    QTest::newRow("statement") << std::function<void()>([] {
        exec(QStringLiteral("UPDATE Prova SET ID = ID + abs(-9223372036854775807 - ID + 1)"));
    });
    QTest::newRow("binding") << std::function<void()>([] {
        // Binding two values to a single placeholder fails at the binding stage, before the
        // statement steps.
        exec(QStringLiteral("SELECT ID FROM Prova WHERE ID = ?"), {1, 2});
    });
    QTest::newRow("save") << std::function<void()>([] {
        ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT * FROM Prova"));
        // Setting key 1 to 2 repeats an existing primary key, so the save fails.
        rs.field(QStringLiteral("ID")) = 2;
        rs.update();
    });
}

void TestAdoRows::statementsAreGivenBackAfterAFailure()
{
    QFETCH(std::function<void()>, fail);
    ProgramFolder folder;
    exec(QStringLiteral("CREATE TABLE Prova (ID INTEGER PRIMARY KEY)"));
    exec(QStringLiteral("INSERT INTO Prova (ID) VALUES (1), (2), (3)"));
    // Every case must throw with a nonzero number before the checks on the handle begin.
    QVERIFY(errorNumber(fail) != 0);
    // A statement left half-way would keep the handle reading: the engine then refuses
    // to vacuum and to drop the table it reads.
    exec(QStringLiteral("VACUUM"));
    // Three rows remain, so no failing case left any change behind.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Prova")), QVariant(3));
    exec(QStringLiteral("DROP TABLE Prova"));
}

void TestAdoRows::passOverGoesOnPastTheNumbersOnly_data()
{
    // Columns: the number the action throws (0 for none), and whether passOver, given
    // InvalidUseOfNull and InvalidPropertyValue, swallows it.
    QTest::addColumn<long>("raised");
    QTest::addColumn<bool>("passedOver");

    QTest::newRow("nothing raised") << 0L << false;
    QTest::newRow("a Null") << ado::err::InvalidUseOfNull << true;
    QTest::newRow("a rejected value") << ado::err::InvalidPropertyValue << true;
    QTest::newRow("a missing table") << ado::err::NoSuchTable << false;
}

void TestAdoRows::passOverGoesOnPastTheNumbersOnly()
{
    QFETCH(long, raised);
    QFETCH(bool, passedOver);
    bool after = false;
    bool ranToEnd = false;
    const long left = errorNumber([&] {
        // passOver returns true only when the action runs to its end; a listed number is swallowed
        // and gives false, and any other number reaches errorNumber.
        ranToEnd = ado::passOver({ado::err::InvalidUseOfNull, ado::err::InvalidPropertyValue}, [&] {
            if (raised)
                throw ado::Error(raised, QStringLiteral("prova"));
            after = true;
        });
    });
    QCOMPARE(after, raised == 0);
    QCOMPARE(ranToEnd, raised == 0);
    QCOMPARE(left, raised == 0 || passedOver ? 0L : raised);
    // err::Any passes over every number: an action that throws nothing gives true, and one that
    // throws NoSuchTable gives false without the error escaping.
    QVERIFY(ado::passOver(ado::err::Any, [] {}));
    QVERIFY(!ado::passOver(
        ado::err::Any, [] { throw ado::Error(ado::err::NoSuchTable, QStringLiteral("prova")); }));
}

void TestAdoRows::refusedRowChangesNothingAndTheLoopGoesOn()
{
    ProgramFolder folder;
    createLoopTables();
    QStringList written;
    {
        ado::Transaction tx;
        // Each row runs under a savepoint of the loop's transaction, and passOverRow returns false
        // for a row whose StatementFailed it passed over.
        for (const QString &name : {QStringLiteral("Presse"), QStringLiteral("Torni"),
                 QStringLiteral("presse"), QStringLiteral("Frese")})
            if (ado::passOverRow(ado::err::StatementFailed, [&] { writeRow(name); }))
                written << name;
    }
    QCOMPARE(written,
        QStringList({QStringLiteral("Presse"), QStringLiteral("Torni"), QStringLiteral("Frese")}));
    // Frese gets key 3, so the key reserved for the refused row presse was not used up.
    QCOMPARE(names(QStringLiteral("SELECT ID || ' ' || Nome FROM Prova ORDER BY ID")),
        QStringList(
            {QStringLiteral("1 Presse"), QStringLiteral("2 Torni"), QStringLiteral("3 Frese")}));
    // The log matches the rows written, so the log entry presse made before its refusal was undone
    // along with it.
    QCOMPARE(names(QStringLiteral("SELECT Nome FROM Registro ORDER BY rowid")), written);
    // Leaving the transaction's scope without an exception keeps the rows and leaves no
    // transaction open.
    QVERIFY(!ado::transactionOpen());
}

void TestAdoRows::errorOutOfTheLoopRollsBackEveryRow()
{
    ProgramFolder folder;
    createLoopTables();
    const long left = errorNumber([] {
        ado::Transaction tx;
        ado::passOverRow(ado::err::StatementFailed, [] { writeRow(QStringLiteral("Presse")); });
        ado::passOverRow(ado::err::StatementFailed, [] {
            writeRow(QStringLiteral("Torni"));
            // TypeMismatch is not the number passed over, so it leaves the row and the loop alike,
            // and the transaction rolls back Presse as well.
            throw ado::Error(ado::err::TypeMismatch, QStringLiteral("Tipo non corrispondente."));
        });
        ado::passOverRow(ado::err::StatementFailed, [] { writeRow(QStringLiteral("Frese")); });
    });
    QCOMPARE(left, ado::err::TypeMismatch);
    QVERIFY(!ado::transactionOpen());
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Prova")), QVariant(0));
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Registro")), QVariant(0));
    // The rollback also removes the AUTOINCREMENT counter that the rows had started in
    // sqlite_sequence.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM sqlite_sequence WHERE name = 'Prova'")),
        QVariant(0));
}

void TestAdoRows::savepointIsRefusedOutsideATransaction()
{
    ProgramFolder folder;
    createLoopTables();
    bool ran = false;
    // Outside a transaction, passOverRow refuses before running its action, which the ran flag
    // confirms.
    QCOMPARE(errorNumber([&] { ado::passOverRow(ado::err::Any, [&] { ran = true; }); }),
        ado::err::IllegalOperation);
    QVERIFY(!ran);
    QCOMPARE(errorNumber([] { ado::Savepoint savepoint; }), ado::err::IllegalOperation);
    // Nor does a row open a transaction of its own inside the loop's.
    ado::Transaction tx;
    // A transaction started inside a row throws IllegalOperation; that number is not
    // StatementFailed, so it comes out of passOverRow.
    QCOMPARE(errorNumber([] {
        ado::passOverRow(ado::err::StatementFailed, [] { ado::Transaction inner; });
    }),
        ado::err::IllegalOperation);
    QVERIFY(ado::transactionOpen());
    // The refused inner transaction left the outer one open, so it is rolled back here explicitly.
    tx.rollback();
}

// A delete leaves no current row, but the row added right after it is current.
void TestAdoRows::addNewRightAfterADelete()
{
    ProgramFolder folder;
    createLoopTables();
    exec(QStringLiteral("INSERT INTO Prova (Nome) VALUES ('uno')"));
    ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT * FROM Prova"));
    // The recordset's one row is deleted, so addNew starts from a recordset with no current row.
    rs.deleteCurrent();
    rs.addNew();
    rs.field(QStringLiteral("Nome")) = QStringLiteral("due");
    rs.update();
    QCOMPARE(names(QStringLiteral("SELECT Nome FROM Prova")), QStringList {QStringLiteral("due")});
}

void TestAdoRows::selectWithoutATableOfItsOwn_data()
{
    // Columns: a select that either reads no table of its own or has parentheses inside a text,
    // and the single text its first column must give.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("subquery as the only column")
        << QStringLiteral("SELECT (SELECT count(*) FROM Prova WHERE Nome = 'uno')") << "1";
    QTest::newRow("subquery, then a plain column of the outer table")
        << QStringLiteral("SELECT (SELECT max(ID) FROM Prova) + 0 FROM Prova WHERE Nome = 'uno'")
        << "1";
    QTest::newRow("subquery over an ordered subquery") << QStringLiteral(
        "SELECT (SELECT group_concat(n, '|') FROM (SELECT Nome AS n FROM Prova "
        "ORDER BY ID))") << "uno";
    QTest::newRow("two subqueries joined by text")
        << QStringLiteral("SELECT (SELECT group_concat(r, '|') FROM (SELECT ID || ':' || Nome AS r "
                          "FROM Prova ORDER BY ID)) || '#' || (SELECT group_concat(r, '|') FROM "
                          "(SELECT Nome AS r FROM Prova ORDER BY 1))")
        << "1:uno#uno";
    // The parenthesis inside the quoted text must not be taken as the end of a subquery.
    QTest::newRow("a parenthesis inside a text")
        << QStringLiteral("SELECT ')' || Nome FROM Prova WHERE Nome = 'uno'") << ")uno";
}

// Only a select that reads one table's rows gets the hidden row number: a select whose only
// FROM is inside a subquery has no rows of its own to write back.
void TestAdoRows::selectWithoutATableOfItsOwn()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    ProgramFolder folder;
    createLoopTables();
    exec(QStringLiteral("INSERT INTO Prova (Nome) VALUES ('uno')"));
    // Each select must open and give exactly one row with the expected first column.
    QCOMPARE(names(sql), QStringList {expected});
}

void TestAdoRows::rowsReadWhenWantedAreThoseReadAtOpen_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    // With 97 distinct names and Null among them, many rows tie on Nome, which tests ties in the
    // descending order.
    QTest::newRow("every column, by a text with repeats")
        << QStringLiteral("SELECT * FROM Elenco ORDER BY Nome DESC") << QVariantList();
    // Valore is i times 0.5, so Valore > 300 keeps rows 601 to 2000: 1400 rows.
    QTest::newRow("some columns, narrowed, by date") << QStringLiteral(
        "SELECT Elenco.Giorno, Elenco.ID, Dati FROM Elenco WHERE Valore > ? "
        "ORDER BY Giorno, Valore DESC") << QVariantList {300};
    QTest::newRow("an expression of a column") << QStringLiteral(
        "SELECT ID, substr(Nome, 1, 6), Valore * 2 FROM Elenco "
        "ORDER BY substr(Nome, 6) DESC, ID") << QVariantList();
    QTest::newRow("in the table's order")
        << QStringLiteral("SELECT * FROM Elenco") << QVariantList();
    QTest::newRow("no row") << QStringLiteral("SELECT * FROM Elenco WHERE 0") << QVariantList();
    // These three are read whole at once: a name given in the select list, an order by
    // position, a join.
    QTest::newRow("a name given to a column")
        << QStringLiteral("SELECT ID, Valore AS Nome FROM Elenco ORDER BY Nome, ID")
        << QVariantList();
    QTest::newRow("an order by position")
        << QStringLiteral("SELECT ID, Nome FROM Elenco ORDER BY 2, 1") << QVariantList();
    QTest::newRow("a join") << QStringLiteral(
        "SELECT a.ID, b.Nome FROM Elenco a JOIN Elenco b ON b.ID = a.ID + 1 ORDER BY b.Nome, a.ID")
                            << QVariantList();
}

// A list read as it is shown holds the rows, fields, values and order that one read whole
// at its open holds, wherever it is first looked at.
void TestAdoRows::rowsReadWhenWantedAreThoseReadAtOpen()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    ProgramFolder folder;
    createList();
    // The same text is opened twice, once read whole and once read when wanted; the two must agree
    // on count, field names, updatability and every cell.
    const ado::Recordset whole = ado::Recordset::query(sql, params);
    const ado::Recordset shown = readWhenWanted(sql, params);
    QCOMPARE(shown.recordCount(), whole.recordCount());
    QCOMPARE(fieldNames(shown), fieldNames(whole));
    QCOMPARE(shown.isUpdatable(), whole.isUpdatable());
    QCOMPARE(cellsFromTheLast(shown), cellsFromTheLast(whole));

    // Walked from its first row by its fields, after a reread.
    ado::Recordset again = readWhenWanted(sql, params);
    // The requery comes before the walk, and the walk moves both recordsets together, so they must
    // reach eof on the same row.
    again.requery();
    ado::Recordset reference = ado::Recordset::query(sql, params);
    for (; !reference.eof(); reference.moveNext(), again.moveNext())
        for (int c = 0; c < reference.fieldCount(); ++c)
            QCOMPARE(again.field(c).value(), reference.field(c).value());
    QVERIFY(again.eof());
}

// A row's cells are read the first time they are wanted: a row another program changes
// before that shows its new values, one it deletes shows Null, and the rows already shown
// stay as they were read.
void TestAdoRows::rowReadWhenWantedShowsWhatItHoldsThen()
{
    ProgramFolder folder;
    createList();
    const ado::Recordset rs = readWhenWanted(QStringLiteral("SELECT * FROM Elenco ORDER BY ID"));
    // Reading row 0 also reads row 1: row 1 keeps Voce 2 after the update below, while row 1000,
    // not read yet, shows cambiata.
    QCOMPARE(rs.valueAt(0, 1), QVariant(QStringLiteral("Voce 1")));
    exec(QStringLiteral("UPDATE Elenco SET Nome = 'cambiata' WHERE ID IN (2, 1001)"));
    exec(QStringLiteral("DELETE FROM Elenco WHERE ID = 1501"));

    QCOMPARE(rs.valueAt(1, 1), QVariant(QStringLiteral("Voce 2")));
    QCOMPARE(rs.valueAt(1000, 1), QVariant(QStringLiteral("cambiata")));
    // The count fixed at the open stays at 2000, even though one row is deleted afterwards.
    QCOMPARE(rs.recordCount(), kListRows);
    for (int c = 0; c < rs.fieldCount(); ++c)
        QVERIFY(rs.valueAt(1500, c).isNull());
    // The row after the deleted one still holds its own key, 1502, so later rows keep their
    // places.
    QCOMPARE(rs.valueAt(1501, 0), QVariant(1502));
}

// A row changed or deleted before it was ever shown is written back whole: the fields the
// change leaves alone keep what the database holds.
void TestAdoRows::rowNotShownYetIsWrittenAndDeletedWhole()
{
    ProgramFolder folder;
    createList();
    ado::Recordset rs = readWhenWanted(QStringLiteral("SELECT * FROM Elenco ORDER BY ID DESC"));
    // In descending ID order, position 500 is ID 2000 - 499 = 1501, a row not shown yet.
    rs.setAbsolutePosition(500);
    rs.field(QStringLiteral("Valore")) = 7.5;
    rs.update();
    const auto row = [](int id) {
        return scalar(QStringLiteral("SELECT ifnull(Nome, '-') || '|' || Giorno || '|' || Valore "
                                     "|| '|' || ifnull(Dati, '-') FROM Elenco WHERE ID = ?"),
            {id})
            .toString();
    };
    // Only Valore changed; the other fields keep what row 1501 holds: Voce 46 (1501 modulo 97), 1
    // January plus 21 days, and the blob 1501.
    QCOMPARE(row(1501), QStringLiteral("Voce 46|2026-01-22|7.5|1501"));

    // Position 1000 in this order holds ID 2000 - 999 = 1001.
    rs.setAbsolutePosition(1000);
    QCOMPARE(rs.field(QStringLiteral("ID")).value(), QVariant(1001));
    rs.deleteCurrent();
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Elenco WHERE ID = 1001")), QVariant(0));
    rs.addNew();
    rs.field(QStringLiteral("Nome")) = QStringLiteral("nuova");
    rs.update();
    // One row deleted and one added leave 2000 rows, both before and after the requery.
    QCOMPARE(rs.recordCount(), kListRows);
    rs.requery();
    QCOMPARE(rs.recordCount(), kListRows);
    // After the requery the new row, with the highest key, comes first in descending order, and ID
    // 1 comes last.
    QCOMPARE(rs.field(QStringLiteral("Nome")).value(), QVariant(QStringLiteral("nuova")));
    QCOMPARE(rs.valueAt(kListRows - 1, 0), QVariant(1));
}

void TestAdoRows::cloneHasACursorOfItsOwn_data()
{
    // The test runs twice, once with rows read at the open and once with rows read when wanted.
    QTest::addColumn<bool>("whenWanted");
    QTest::newRow("rows read at the open") << false;
    QTest::newRow("rows read when wanted") << true;
}

// A clone holds the rows of the recordset it comes from, in its order and under its filter,
// with a cursor of its own; a change saved through it reaches the database, not the other.
void TestAdoRows::cloneHasACursorOfItsOwn()
{
    QFETCH(bool, whenWanted);
    ProgramFolder folder;
    createList();
    const QString sql = QStringLiteral("SELECT * FROM Elenco ORDER BY Giorno DESC, ID");
    ado::Recordset rs = whenWanted ? readWhenWanted(sql) : ado::Recordset::query(sql);
    rs.setAbsolutePosition(700);
    const QVariant seventh = rs.field(QStringLiteral("ID")).value();
    ado::Recordset copy = rs.clone();
    // The clone starts on its first row while the original stays on row 700, and it holds the same
    // rows as a fresh query of the same text.
    QCOMPARE(copy.absolutePosition(), 1);
    QCOMPARE(rs.absolutePosition(), 700);
    QCOMPARE(copy.source(), sql);
    QCOMPARE(fieldNames(copy), fieldNames(rs));
    QCOMPARE(cellsFromTheLast(copy), cellsFromTheLast(ado::Recordset::query(sql)));

    copy.setAbsolutePosition(700);
    QCOMPARE(copy.field(QStringLiteral("ID")).value(), seventh);
    copy.field(QStringLiteral("Nome")) = QStringLiteral("copiata");
    copy.update();
    QCOMPARE(scalar(QStringLiteral("SELECT Nome FROM Elenco WHERE ID = ?"), {seventh}),
        QVariant(QStringLiteral("copiata")));
    // The original had already read row 700's name, so it does not show the name saved through the
    // clone.
    QVERIFY(rs.field(QStringLiteral("Nome")).value() != QVariant(QStringLiteral("copiata")));

    rs.setFilter(QStringLiteral("Nome = 'Voce 5'"));
    const ado::Recordset narrowed = rs.clone();
    // A clone taken under a filter holds the same filter and the same narrowed rows.
    QCOMPARE(narrowed.recordCount(), rs.recordCount());
    QCOMPARE(narrowed.filter(), rs.filter());
    QCOMPARE(cellsFromTheLast(narrowed), cellsFromTheLast(rs));

    rs.field(QStringLiteral("Valore")) = 1.0;
    // While the original has an edit pending, a clone is refused with IllegalOperation.
    QCOMPARE(errorNumber([&] { rs.clone(); }), long(ado::err::IllegalOperation));
}

void TestAdoRows::rowFoundByItsValues_data()
{
    QTest::addColumn<bool>("whenWanted");
    // Columns: how rows are read, an optional filter, the fields and values to match, and the
    // expected 0-based row, or -1 when no row matches.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("row");
    const QStringList id = {QStringLiteral("ID")};
    const QStringList name = {QStringLiteral("Nome")};
    const QStringList both = {QStringLiteral("Nome"), QStringLiteral("Giorno")};
    for (const bool whenWanted : {false, true}) {
        const QByteArray how = whenWanted ? "when wanted, " : "at the open, ";
        QTest::newRow(how + "a key far down")
            << whenWanted << QString() << id << QVariantList {1900} << 1899;
        QTest::newRow(how + "a key given as text")
            << whenWanted << QString() << id << QVariantList {QStringLiteral("1500")} << 1499;
        // The first row with i modulo 97 equal to 5 is i = 5, index 4; its name is Voce 5, and
        // matching ignores letter case.
        QTest::newRow(how + "the first of a repeated text, letter case aside")
            << whenWanted << QString() << name << QVariantList {QStringLiteral("VOCE 5")} << 4;
        // The first Null name is at i = 13, index 12.
        QTest::newRow(how + "Null")
            << whenWanted << QString() << name << QVariantList {QVariant()} << 12;
        // Voce 5 first falls on the day 1 January plus 22 days at i = 102, because i = 5 gives day
        // 5, so the match is at index 101.
        QTest::newRow(how + "two fields")
            << whenWanted << QString() << both
            << QVariantList {QStringLiteral("Voce 5"), QDate(2026, 1, 1).addDays(102 % 40)} << 101;
        QTest::newRow(how + "no such row")
            << whenWanted << QString() << id << QVariantList {kListRows + 1} << -1;
        // Valore > 500 keeps rows 1001 and up; the first Voce 5 among them is 97 * 11 + 5 = 1072,
        // which is index 71 of the filtered rows.
        QTest::newRow(how + "under a filter")
            << whenWanted << QStringLiteral("Valore > 500") << name
            << QVariantList {QStringLiteral("Voce 5")} << (1072 - 1001);
    }
}

// A row is found by the values of some of its fields, the first of the visible rows that
// holds them, wherever the rows are read; the cursor stays where it was.
void TestAdoRows::rowFoundByItsValues()
{
    QFETCH(bool, whenWanted);
    QFETCH(QString, filter);
    QFETCH(QStringList, fields);
    QFETCH(QVariantList, values);
    QFETCH(int, row);
    ProgramFolder folder;
    createList();
    const QString sql = QStringLiteral("SELECT * FROM Elenco ORDER BY ID");
    ado::Recordset rs = whenWanted ? readWhenWanted(sql) : ado::Recordset::query(sql);
    if (!filter.isEmpty())
        rs.setFilter(filter);
    // The cursor is placed on a known row first, so the check after the find can show the find
    // left it there.
    rs.setAbsolutePosition(3);
    QCOMPARE(rs.findRow(fields, values), row);
    QCOMPARE(rs.absolutePosition(), 3);
    // The row found is the first of those a walk from the first row meets.
    int walked = -1;
    // The walk only checks findRow's answer: it looks for the first visible row matching each
    // value, with Null matching only Null and text compared without letter case.
    for (int r = 0; walked < 0 && r < rs.recordCount(); ++r) {
        bool same = true;
        for (int k = 0; k < fields.size(); ++k) {
            const QVariant v = rs.valueAt(r, rs.fieldIndex(fields.at(k)));
            same = same
                && (values.at(k).isNull() ? v.isNull()
                                          : !v.isNull()
                            && v.toString().compare(values.at(k).toString(), Qt::CaseInsensitive)
                                == 0);
        }
        if (same)
            walked = r;
    }
    QCOMPARE(walked, row);
}

void TestAdoRows::rowFoundByANameAsTyped_data()
{
    // Columns: how rows are read, the name searched for, and the expected 0-based row among the
    // seven stored below, or -1.
    QTest::addColumn<bool>("whenWanted");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    for (const bool whenWanted : {false, true}) {
        const QByteArray how = whenWanted ? "when wanted, " : "at the open, ";
        QTest::newRow(how + "accents and quote, in upper case")
            << whenWanted << QStringLiteral("CITTÀ D'È") << 1;
        // Without its accents, the name finds citta d'e at index 2, not Città d'È, so accents
        // count while letter case does not.
        QTest::newRow(how + "the same letters without accents")
            << whenWanted << QStringLiteral("citta d'E") << 2;
        // The percent sign, asterisk and underscore each match only a stored name holding that
        // same character, indexes 4 to 6, never Voce 1 or Voce X.
        QTest::newRow(how + "a percent sign is no wildcard")
            << whenWanted << QStringLiteral("Voce %") << 4;
        QTest::newRow(how + "an asterisk is no wildcard")
            << whenWanted << QStringLiteral("voce *") << 5;
        QTest::newRow(how + "an underscore is no wildcard")
            << whenWanted << QStringLiteral("Voce _") << 6;
        QTest::newRow(how + "a name that no row holds")
            << whenWanted << QStringLiteral("Voce ?") << -1;
    }
}

// A name is found as it is written, letter case aside: accents, quotes and the signs a
// pattern would take as wildcards are letters like any other.
void TestAdoRows::rowFoundByANameAsTyped()
{
    QFETCH(bool, whenWanted);
    QFETCH(QString, name);
    QFETCH(int, row);
    ProgramFolder folder;
    exec(QStringLiteral("CREATE TABLE Elenco (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "Nome TEXT COLLATE VELKORA_CI)"));
    for (const QString &stored : {QStringLiteral("Voce 1"), QStringLiteral("Città d'È"),
             QStringLiteral("citta d'e"), QStringLiteral("Voce X"), QStringLiteral("Voce %"),
             QStringLiteral("Voce *"), QStringLiteral("Voce _")})
        exec(QStringLiteral("INSERT INTO Elenco (Nome) VALUES (?)"), {stored});
    const QString sql = QStringLiteral("SELECT * FROM Elenco ORDER BY ID");
    const ado::Recordset rs = whenWanted ? readWhenWanted(sql) : ado::Recordset::query(sql);
    QCOMPARE(rs.findRow({QStringLiteral("Nome")}, {name}), row);
}

// A row far down a list read when wanted is found by its key without reading the rows
// before it: they show what another program wrote after the find.
void TestAdoRows::rowFoundByItsKeyLeavesTheRowsBeforeItUnread()
{
    ProgramFolder folder;
    createList();
    const ado::Recordset rs = readWhenWanted(QStringLiteral("SELECT * FROM Elenco ORDER BY ID"));
    // Reading row 0 also reads row 1, which is why row 1 keeps Voce 2 after the update below.
    QCOMPARE(rs.valueAt(0, 1), QVariant(QStringLiteral("Voce 1")));
    QCOMPARE(rs.findRow({QStringLiteral("ID")}, {1900}), 1899);
    exec(QStringLiteral("UPDATE Elenco SET Nome = 'dopo'"));
    QCOMPARE(rs.valueAt(1, 1), QVariant(QStringLiteral("Voce 2")));
    // Rows 200 to 1898, and the found row 1899 itself, show the update, so the find by key read
    // none of them.
    for (const int row : {200, 1000, 1898, 1899})
        QCOMPARE(rs.valueAt(row, 1), QVariant(QStringLiteral("dopo")));
}

void TestAdoRows::rowFoundAsTheRowsReadFindIt_data()
{
    // Columns: how rows are read, the column's declared type, the SQL literal stored, the value
    // searched for, and whether the stored row is found.
    QTest::addColumn<bool>("whenWanted");
    QTest::addColumn<QString>("declared");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("searched");
    QTest::addColumn<bool>("found");
    const QString integer = QStringLiteral("INTEGER");
    const QString real = QStringLiteral("REAL");
    const QString text = QStringLiteral("TEXT COLLATE VELKORA_CI");
    const QString date = QStringLiteral("DATE");
    for (const bool whenWanted : {false, true}) {
        const QByteArray how = whenWanted ? "when wanted, " : "at the open, ";
        QTest::newRow(how + "a whole number, the text 5.0")
            << whenWanted << integer << QStringLiteral("5") << QVariant(QStringLiteral("5.0"))
            << false;
        QTest::newRow(how + "a whole number, the text 05")
            << whenWanted << integer << QStringLiteral("5") << QVariant(QStringLiteral("05"))
            << false;
        QTest::newRow(how + "a whole number, the same number as a double")
            << whenWanted << integer << QStringLiteral("5") << QVariant(5.0) << true;
        QTest::newRow(how + "a whole number, its bytes")
            << whenWanted << integer << QStringLiteral("5") << QVariant(QByteArray("5")) << true;
        QTest::newRow(how + "a text holding 7, the number 7.0")
            << whenWanted << text << QStringLiteral("'7'") << QVariant(7.0) << true;
        QTest::newRow(how + "a text holding 7,5, the number 7.5")
            << whenWanted << text << QStringLiteral("'7,5'") << QVariant(7.5) << true;
        QTest::newRow(how + "a text holding 5.0, the number 5")
            << whenWanted << text << QStringLiteral("'5.0'") << QVariant(5) << false;
        QTest::newRow(how + "a text the engine wrote for 1e20, that number")
            << whenWanted << text << QStringLiteral("1e20") << QVariant(1e20) << false;
        QTest::newRow(how + "a text holding Vero, yes")
            << whenWanted << text << QStringLiteral("'Vero'") << QVariant(true) << true;
        // A decimal number is found by the text a grid shows for it, with a comma, not by the text
        // with a point.
        QTest::newRow(how + "a decimal number, the text it shows")
            << whenWanted << real << QStringLiteral("7.5") << QVariant(QStringLiteral("7,5"))
            << true;
        QTest::newRow(how + "a decimal number, the text with a point")
            << whenWanted << real << QStringLiteral("7.5") << QVariant(QStringLiteral("7.5"))
            << false;
        QTest::newRow(how + "a sum shown with 15 digits, the text it shows")
            << whenWanted << real << QStringLiteral("0.1 + 0.2") << QVariant(QStringLiteral("0,3"))
            << true;
        // A day is found by its shown text, day first, not by the text it is stored as.
        QTest::newRow(how + "a day, the text it shows")
            << whenWanted << date << QStringLiteral("'2026-01-05'")
            << QVariant(QStringLiteral("05/01/2026")) << true;
        QTest::newRow(how + "a day, the text it is stored as")
            << whenWanted << date << QStringLiteral("'2026-01-05'")
            << QVariant(QStringLiteral("2026-01-05")) << false;
        QTest::newRow(how + "a day and a time, the text it shows")
            << whenWanted << QStringLiteral("DATETIME") << QStringLiteral("'2026-01-05 10:20:30'")
            << QVariant(QStringLiteral("05/01/2026 10:20:30")) << true;
        QTest::newRow(how + "a text in a number column, in capitals")
            << whenWanted << integer << QStringLiteral("'abc'") << QVariant(QStringLiteral("ABC"))
            << true;
        QTest::newRow(how + "the text a day shows in a number column, that day")
            << whenWanted << integer << QStringLiteral("'05/01/2026'")
            << QVariant(QDate(2026, 1, 5)) << true;
        QTest::newRow(how + "the bytes of 5 in a blob column, the number 5")
            << whenWanted << QStringLiteral("BLOB") << QStringLiteral("x'35'") << QVariant(5)
            << true;
    }
}

// A value of another type than the cell's is found as the rows already read find it, by the
// texts a grid shows for the two, whether the rows are read at the open or when wanted; rows
// still to be read before the one found stay unread.
void TestAdoRows::rowFoundAsTheRowsReadFindIt()
{
    QFETCH(bool, whenWanted);
    QFETCH(QString, declared);
    QFETCH(QString, stored);
    QFETCH(QVariant, searched);
    QFETCH(bool, found);
    ProgramFolder folder;
    exec(QStringLiteral("CREATE TABLE Valori (ID INTEGER PRIMARY KEY, V %1)").arg(declared));
    // Rows enough before the one searched for that they are read in runs of their own.
    constexpr int kBefore = 300;
    exec(QStringLiteral(
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
             "INSERT INTO Valori (V) SELECT 'altro' FROM n"),
        {kBefore});
    // stored is a SQL literal and is spliced into the text, so expressions such as 0.1 + 0.2 and
    // x'35' are worked out by the engine.
    exec(QStringLiteral("INSERT INTO Valori (V) VALUES (%1)").arg(stored));
    const QString sql = QStringLiteral("SELECT * FROM Valori ORDER BY ID");
    ado::Recordset rs = whenWanted ? readWhenWanted(sql) : ado::Recordset::query(sql);
    const int row = found ? kBefore : -1;
    QCOMPARE(rs.findRow({QStringLiteral("V")}, {searched}), row);
    if (!whenWanted)
        return;
    // The first 300 rows change only after the find, so showing dopo at indexes 0 and 299 means
    // the find did not read them.
    exec(QStringLiteral("UPDATE Valori SET V = 'dopo' WHERE ID <= ?"), {kBefore});
    QCOMPARE(rs.valueAt(0, 1), QVariant(QStringLiteral("dopo")));
    QCOMPARE(rs.valueAt(kBefore - 1, 1), QVariant(QStringLiteral("dopo")));
    // Read now, the rows give the same answer.
    QCOMPARE(rs.findRow({QStringLiteral("V")}, {searched}), row);
}

void TestAdoRows::everyPairingIsAnsweredAlikeReadOrNot_data()
{
    QTest::addColumn<QString>("declared");
    // The empty string makes a column with no declared type, and that row is named "no type".
    for (const char *declared : {"INTEGER", "REAL", "NUMERIC", "TEXT COLLATE VELKORA_CI", "TEXT",
             "DATE", "DATETIME", "BLOB", ""})
        QTest::newRow(*declared ? declared : "no type") << QString::fromLatin1(declared);
}

// Every stored value against every searched one: a row read when wanted is found exactly
// when the same row read at the open is.
void TestAdoRows::everyPairingIsAnsweredAlikeReadOrNot()
{
    QFETCH(QString, declared);
    ProgramFolder folder;
    exec(QStringLiteral("CREATE TABLE Valori (ID INTEGER PRIMARY KEY, V %1)").arg(declared));
    // 21 stored literals are each checked against 23 searched values: 483 pairs for every declared
    // type.
    const QStringList stored = {QStringLiteral("5"), QStringLiteral("5.0"), QStringLiteral("7.5"),
        QStringLiteral("'7'"), QStringLiteral("'05'"), QStringLiteral("'aBc'"),
        QStringLiteral("'7,5'"), QStringLiteral("'2026-01-05'"),
        QStringLiteral("'2026-01-05 10:20:30'"), QStringLiteral("'2026-01-05T00:00:00'"),
        QStringLiteral("'05/01/2026'"), QStringLiteral("x'35'"), QStringLiteral("NULL"),
        QStringLiteral("''"), QStringLiteral("'Vero'"), QStringLiteral("1e20"),
        QStringLiteral("0.1 + 0.2"), QStringLiteral("123456789012345678"),
        QStringLiteral("'\uFF15'"), QStringLiteral("char(1) || '5'"), QStringLiteral("1e-5")};
    const QVariantList searched
        = {5, 5.0, 7.5, QStringLiteral("5"), QStringLiteral("5.0"), QStringLiteral("05"),
            QStringLiteral("7"), QStringLiteral("7,5"), QStringLiteral("ABC"), QDate(2026, 1, 5),
            QDateTime(QDate(2026, 1, 5), QTime(10, 20, 30)), QStringLiteral("05/01/2026"),
            QStringLiteral("2026-01-05"), QByteArray("5"), true, QVariant(),
            QString(QLatin1String("")), 1e20, QStringLiteral("1e+20"), QStringLiteral("0,3"),
            123456789012345678.0, QStringLiteral("\uFF15"), QStringLiteral("1E-05")};
    for (int r = 0; r < stored.size(); ++r) {
        // Row r alone is stored and selected, so each find looks at a single row and gives 0 or
        // -1.
        exec(QStringLiteral("INSERT INTO Valori (ID, V) VALUES (?, %1)").arg(stored.at(r)), {r});
        const QString sql = QStringLiteral("SELECT * FROM Valori WHERE ID = %1").arg(r);
        const ado::Recordset read = ado::Recordset::query(sql);
        const ado::Recordset unread = readWhenWanted(sql);
        for (const QVariant &value : searched) {
            const QByteArray what
                = stored.at(r).toUtf8() + " searched with " + QDebug::toString(value).toUtf8();
            // A failure names the stored literal and the searched value that disagree.
            QVERIFY2(unread.findRow({QStringLiteral("V")}, {value})
                    == read.findRow({QStringLiteral("V")}, {value}),
                what.constData());
        }
    }
}

// A row another program deleted after the open reads Null in every field, as it would
// were it read: a search for Null finds it without reading the rows before it.
void TestAdoRows::rowDeletedSinceTheOpenIsFoundByNull()
{
    ProgramFolder folder;
    createList();
    const ado::Recordset rs = readWhenWanted(QStringLiteral("SELECT * FROM Elenco ORDER BY ID"));
    const QStringList fields = {QStringLiteral("Nome"), QStringLiteral("Valore")};
    const QVariantList nulls = {QVariant(), QVariant()};
    // Valore is never Null in the list, so no row has both fields Null until one is deleted.
    QCOMPARE(rs.findRow(fields, nulls), -1);
    exec(QStringLiteral("DELETE FROM Elenco WHERE ID = 1500"));
    // Index 1499 is ID 1500, which was deleted after the open; it reads Null in both fields.
    QCOMPARE(rs.findRow(fields, nulls), 1499);
    exec(QStringLiteral("UPDATE Elenco SET Nome = 'dopo'"));
    // Row 1498 shows the later update, so the find did not read the rows before the one it found.
    QCOMPARE(rs.valueAt(1498, 1), QVariant(QStringLiteral("dopo")));
    QVERIFY(rs.valueAt(1499, 1).isNull());
}

void TestAdoRows::counterKeyOfAStoredRowIsKept_data()
{
    // Columns: the select, the key field assigned, the value assigned, whether another field is
    // edited first, and the number expected from the assignment, 0 when it is allowed.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("otherFieldFirst");
    QTest::addColumn<long>("number");

    const QString models = QStringLiteral("SELECT * FROM Tbl_Macchina ORDER BY ID_MODELLO");
    const long refused = ado::err::FieldNotUpdatable;
    QTest::newRow("another number") << models << "ID_MODELLO" << QVariant(444) << false << refused;
    QTest::newRow("digits typed") << models << "id_modello" << QVariant("444") << false << refused;
    // Writing the key's own value 89 is refused as well, not let through as no change.
    QTest::newRow("its own value") << models << "ID_MODELLO" << QVariant(89) << false << refused;
    QTest::newRow("letters") << models << "ID_MODELLO" << QVariant("abc") << false << refused;
    QTest::newRow("null") << models << "ID_MODELLO" << QVariant() << false << refused;
    // The key is refused even when it is selected under another name.
    QTest::newRow("under another name") << "SELECT Macchina, ID_MODELLO AS Chiave FROM Tbl_Macchina"
                                        << "Chiave" << QVariant(444) << false << refused;
    QTest::newRow("in an edit of another field")
        << models << "ID_MODELLO" << QVariant(444) << true << refused;
    QTest::newRow("department") << "SELECT * FROM Tbl_Reparto"
                                << "ID_Reparto" << QVariant(444) << false << refused;
    // A key the table does not count out itself is the program's to write.
    QTest::newRow("key without a counter") << "SELECT * FROM Tbl_Velk_Tipo WHERE ID_VELK_TIPO = 9"
                                           << "ID_VELK_TIPO" << QVariant(44) << false << 0L;
}

// A stored row's counter key is refused before anything is stored, however it is written: the
// row keeps its key, the rows that point at it still find it, and an edit of another field of
// the row is kept and saved as before.
void TestAdoRows::counterKeyOfAStoredRowIsKept()
{
    QFETCH(QString, sql);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(bool, otherFieldFirst);
    QFETCH(long, number);

    ProgramFolder folder;
    exec(QStringLiteral("INSERT INTO Tbl_Reparto (ID_Reparto, Reparto) VALUES (89, 'Presse')"));
    exec(QStringLiteral("INSERT INTO Tbl_Macchina (ID_MODELLO, Macchina, Modello, Stato) "
                        "VALUES (89, 'Pressa', 'P 40', 'Attuale')"));
    // Two Tbl_Numerazione rows point at machine 89, so a changed key would show in keys() as rows
    // no longer pointing at it.
    exec(QStringLiteral("INSERT INTO Tbl_Numerazione (Numerazione, ID_MODELLO) VALUES ('1', 89), "
                        "('2', 89)"));
    // keys joins the machines' keys with their names, the department keys, the Tbl_Velk_Tipo keys
    // and the keys Tbl_Numerazione points at, so one string shows any change to them.
    const auto keys = [] {
        return scalar(
            QStringLiteral(
                "SELECT (SELECT group_concat(ID_MODELLO || Macchina) FROM Tbl_Macchina) || '/' || "
                "(SELECT group_concat(ID_Reparto) FROM Tbl_Reparto) || '/' || (SELECT "
                "group_concat(ID_VELK_TIPO) FROM Tbl_Velk_Tipo) || '/' || (SELECT "
                "group_concat(ID_MODELLO) FROM Tbl_Numerazione)"))
            .toString();
    };
    const QString before = keys();

    ado::Recordset rs = ado::Recordset::query(sql);
    QVERIFY(rs.isUpdatable());
    const QVariant stored = rs.field(field).value();
    if (otherFieldFirst)
        rs.field(QStringLiteral("Macchina")) = QStringLiteral("Pressa nuova");
    const testsupport::Raised e = testsupport::raised([&] { rs.field(field) = value; });
    QCOMPARE(e.number, number);
    if (!number) {
        // For the allowed key, the saved row must now carry 44.
        rs.update();
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Velk_Tipo WHERE ID_VELK_TIPO = ?"),
                     {value}),
            QVariant(1));
        return;
    }
    QCOMPARE(e.description, QStringLiteral("Impossibile aggiornare il campo."));
    QCOMPARE(rs.field(field).value(), stored);
    // The refused assignment starts no edit of its own: editing is true only when another field
    // was edited first.
    QCOMPARE(rs.editing(), otherFieldFirst);
    rs.update();
    rs.requery();
    QCOMPARE(rs.field(field).value(), stored);
    QString after = before;
    if (otherFieldFirst)
        after.replace(QStringLiteral("89Pressa"), QStringLiteral("89Pressa nuova"));
    // The only change expected in keys() is the machine's new name when it was edited first, for
    // example 89Pressa becoming 89Pressa nuova.
    QCOMPARE(keys(), after);
}

// A new row takes the key reserved when it was started, and the next one the key after it.
void TestAdoRows::newRowIsSavedWithItsReservedKey()
{
    ProgramFolder folder;
    exec(QStringLiteral("INSERT INTO Tbl_Macchina (ID_MODELLO, Macchina, Modello) VALUES (89, "
                        "'Pressa', 'P 40')"));
    ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Macchina"));
    for (const int expected : {90, 91}) {
        rs.addNew();
        // addNew shows the reserved key before the row is saved: 90 after the stored 89, then 91
        // for the next row.
        QCOMPARE(rs.field(QStringLiteral("ID_MODELLO")).value(), QVariant(expected));
        rs.field(QStringLiteral("Macchina")) = QStringLiteral("Tornio");
        rs.update();
        QCOMPARE(scalar(QStringLiteral("SELECT Macchina FROM Tbl_Macchina WHERE ID_MODELLO = ?"),
                     {expected}),
            QVariant(QStringLiteral("Tornio")));
    }
}

QTEST_GUILESS_MAIN(TestAdoRows)
#include "tst_ado_rows.moc"
