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

long errorNumber(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ado::Error &e) {
        return e.number();
    }
    return 0;
}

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
    exec(QStringLiteral("CREATE TABLE Prova (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "Nome TEXT COLLATE VELKORA_CI UNIQUE)"));
    exec(QStringLiteral("CREATE TABLE Registro (Nome TEXT COLLATE VELKORA_CI)"));
}

// One row of the loop: the log first, then the name, which the table refuses when it
// repeats; the key is reserved when the row starts.
void writeRow(const QString &name)
{
    exec(QStringLiteral("INSERT INTO Registro (Nome) VALUES (?)"), {name});
    ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT * FROM Prova WHERE 0"));
    rs.addNew();
    rs.field(QStringLiteral("Nome")) = name;
    rs.update();
}

} // namespace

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
};

void TestAdoRows::cellsReadBackAsStored_data()
{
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
    QTest::newRow("time dropped in a date column")
        << "DATE" << QVariant(QStringLiteral("2026-02-03 10:11:12")) << QVariant(QDate(2026, 2, 3));
    QTest::newRow("date and time") << "DATETIME" << QVariant(QStringLiteral("2026-02-03 10:11:12"))
                                   << QVariant(QDateTime(QDate(2026, 2, 3), QTime(10, 11, 12)));
    QTest::newRow("midnight of a bare date") << "DATETIME" << QVariant(QStringLiteral("2026-02-03"))
                                             << QVariant(QDateTime(QDate(2026, 2, 3), QTime(0, 0)));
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
    exec(QStringLiteral("CREATE TABLE Prova (ID INTEGER PRIMARY KEY, Valore %1)").arg(declared));
    exec(QStringLiteral("INSERT INTO Prova (ID, Valore) VALUES (1, ?)"), {stored});
    exec(QStringLiteral("INSERT INTO Prova (ID, Valore) VALUES (2, 'dopo')"));
    ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT * FROM Prova ORDER BY ID"));
    const QVariant value = rs.field(QStringLiteral("Valore")).value();
    QCOMPARE(value.typeId(), expected.typeId());
    QCOMPARE(value, expected);
    QCOMPARE(rs.valueAt(0, 1), expected);
    QCOMPARE(rs.valueAt(1, 1), QVariant(QStringLiteral("dopo")));
}

void TestAdoRows::manyRowsReadBackInOrder()
{
    ProgramFolder folder;
    constexpr int kRows = 20000;
    auto nameOf = [](int i) { return QStringLiteral("Pressa %1 ").arg(i) + QString(i % 37, 'x'); };
    {
        ado::Transaction tx;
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
        if (rs.field(QStringLiteral("Reparto")).text() != nameOf(i)
            || rs.field(QStringLiteral("ID_Reparto")).value() != QVariant(i))
            QFAIL(qPrintable(QStringLiteral("row %1 reads back otherwise").arg(i)));
    }
    QCOMPARE(i, kRows);

    rs.setAbsolutePosition(15001);
    const QVariant mark = rs.bookmark();
    rs.setFilter(QStringLiteral("Reparto like 'Pressa 1500*'"));
    QCOMPARE(rs.recordCount(), 11);
    rs.setFilter(QString());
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
    rs.field(QStringLiteral("Reparto")) = QStringLiteral("Prima");
    rs.field(QStringLiteral("Reparto")) = QStringLiteral("Seconda");
    QCOMPARE(rs.field(QStringLiteral("Reparto")).text(), QStringLiteral("Seconda"));
    rs.cancelUpdate();
    QCOMPARE(rs.field(QStringLiteral("Reparto")).text(), QStringLiteral("Presse"));

    rs.field(QStringLiteral("Reparto")) = QStringLiteral("Presse nuove");
    rs.moveNext();
    rs.field(QStringLiteral("Reparto")) = QStringLiteral("Torni nuovi");
    rs.cancelUpdate();
    QCOMPARE(names(QStringLiteral("SELECT Reparto FROM Tbl_Reparto ORDER BY Reparto")),
        QStringList({QStringLiteral("Presse nuove"), QStringLiteral("Torni")}));
    rs.movePrevious();
    QCOMPARE(rs.field(QStringLiteral("Reparto")).text(), QStringLiteral("Presse nuove"));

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
    rs.deleteCurrent();
    QVERIFY(errorNumber([&] { rs.field(QStringLiteral("Reparto")).value(); }) != 0);
    rs.moveNext();
    QCOMPARE(rs.field(QStringLiteral("Reparto")).text(), QStringLiteral("Torni"));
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
    ado::Recordset rs = ado::shape(QStringLiteral("SELECT * FROM Tbl_Reparto ORDER BY Reparto"),
        QStringLiteral("SELECT * FROM Tbl_Macchina ORDER BY Modello"),
        {{QStringLiteral("Reparto"), QStringLiteral("REPARTO")}});
    ado::Recordset first = rs.chapter();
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
        exec(QStringLiteral("SELECT ID FROM Prova WHERE ID = ?"), {1, 2});
    });
    QTest::newRow("save") << std::function<void()>([] {
        ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT * FROM Prova"));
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
    QVERIFY(errorNumber(fail) != 0);
    // A statement left half-way would keep the handle reading: the engine then refuses
    // to vacuum and to drop the table it reads.
    exec(QStringLiteral("VACUUM"));
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Prova")), QVariant(3));
    exec(QStringLiteral("DROP TABLE Prova"));
}

void TestAdoRows::passOverGoesOnPastTheNumbersOnly_data()
{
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
        ranToEnd = ado::passOver({ado::err::InvalidUseOfNull, ado::err::InvalidPropertyValue}, [&] {
            if (raised)
                throw ado::Error(raised, QStringLiteral("prova"));
            after = true;
        });
    });
    QCOMPARE(after, raised == 0);
    QCOMPARE(ranToEnd, raised == 0);
    QCOMPARE(left, raised == 0 || passedOver ? 0L : raised);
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
        for (const QString &name : {QStringLiteral("Presse"), QStringLiteral("Torni"),
                 QStringLiteral("presse"), QStringLiteral("Frese")})
            if (ado::passOverRow(ado::err::StatementFailed, [&] { writeRow(name); }))
                written << name;
    }
    QCOMPARE(written,
        QStringList({QStringLiteral("Presse"), QStringLiteral("Torni"), QStringLiteral("Frese")}));
    QCOMPARE(names(QStringLiteral("SELECT ID || ' ' || Nome FROM Prova ORDER BY ID")),
        QStringList(
            {QStringLiteral("1 Presse"), QStringLiteral("2 Torni"), QStringLiteral("3 Frese")}));
    QCOMPARE(names(QStringLiteral("SELECT Nome FROM Registro ORDER BY rowid")), written);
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
            throw ado::Error(ado::err::TypeMismatch, QStringLiteral("Tipo non corrispondente."));
        });
        ado::passOverRow(ado::err::StatementFailed, [] { writeRow(QStringLiteral("Frese")); });
    });
    QCOMPARE(left, ado::err::TypeMismatch);
    QVERIFY(!ado::transactionOpen());
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Prova")), QVariant(0));
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Registro")), QVariant(0));
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM sqlite_sequence WHERE name = 'Prova'")),
        QVariant(0));
}

void TestAdoRows::savepointIsRefusedOutsideATransaction()
{
    ProgramFolder folder;
    createLoopTables();
    bool ran = false;
    QCOMPARE(errorNumber([&] { ado::passOverRow(ado::err::Any, [&] { ran = true; }); }),
        ado::err::IllegalOperation);
    QVERIFY(!ran);
    QCOMPARE(errorNumber([] { ado::Savepoint savepoint; }), ado::err::IllegalOperation);
    // Nor does a row open a transaction of its own inside the loop's.
    ado::Transaction tx;
    QCOMPARE(errorNumber([] {
        ado::passOverRow(ado::err::StatementFailed, [] { ado::Transaction inner; });
    }),
        ado::err::IllegalOperation);
    QVERIFY(ado::transactionOpen());
    tx.rollback();
}

// A delete leaves no current row, but the row added right after it is current.
void TestAdoRows::addNewRightAfterADelete()
{
    ProgramFolder folder;
    createLoopTables();
    exec(QStringLiteral("INSERT INTO Prova (Nome) VALUES ('uno')"));
    ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT * FROM Prova"));
    rs.deleteCurrent();
    rs.addNew();
    rs.field(QStringLiteral("Nome")) = QStringLiteral("due");
    rs.update();
    QCOMPARE(names(QStringLiteral("SELECT Nome FROM Prova")), QStringList {QStringLiteral("due")});
}

void TestAdoRows::selectWithoutATableOfItsOwn_data()
{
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
    QCOMPARE(names(sql), QStringList {expected});
}

QTEST_GUILESS_MAIN(TestAdoRows)
#include "tst_ado_rows.moc"
