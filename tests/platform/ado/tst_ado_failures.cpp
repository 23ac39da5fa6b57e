// Failures that come from outside a statement's own text: another program holding the
// file's lock, and the engine ending an open transaction by itself.
#include "locksupport.h"
#include "testsupport.h"

#include <ado/error.h>

#include <QElapsedTimer>
#include <QtTest>
#include <functional>

using testsupport::exec;
using testsupport::ProgramFolder;
using testsupport::Raised;
using testsupport::raised;
using testsupport::scalar;

namespace {

const QString kBusy = QStringLiteral(
    "Il database è bloccato da un'altra operazione o da un altro programma. Riprovare più tardi.");

void insertDepartment(const QString &name)
{
    exec(QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES (?)"), {name});
}

QString departments()
{
    return scalar(QStringLiteral("SELECT group_concat(Reparto) FROM (SELECT Reparto FROM "
                                 "Tbl_Reparto ORDER BY ID_Reparto)"))
        .toString();
}

} // namespace

class TestAdoFailures : public QObject
{
    Q_OBJECT

private slots:
    void tableLockedAtItsFirstOpenIsLookedAtAgain();
    void transactionEndedByTheEngine_data();
    void transactionEndedByTheEngine();
    void rowShownWhileLockedIsReadOnceFree();
};

// The first open of a table while another program holds the lock fails after one wait for
// the lock, and leaves nothing behind: once the lock is gone the table opens for writing.
void TestAdoFailures::tableLockedAtItsFirstOpenIsLookedAtAgain()
{
    ProgramFolder folder;
    constexpr int timeout = 1500;
    exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(timeout));
    locksupport::OtherProgram other(
        folder.file(QStringLiteral("Velkora.mdb")), testsupport::kTestPassword);
    QVERIFY(other.lock());

    QElapsedTimer timer;
    timer.start();
    const Raised e
        = raised([] { ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Reparto")); });
    const qint64 waited = timer.elapsed();
    other.release();
    QCOMPARE(e.number, ado::err::Unavailable);
    QCOMPARE(e.description, kBusy);
    // One wait for the one statement, not a second one after a first look at the table.
    QVERIFY2(waited < timeout * 3 / 2, qPrintable(QString::number(waited)));

    ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Reparto"));
    QVERIFY(rs.isUpdatable());
    rs.addNew();
    rs.field(QStringLiteral("Reparto")) = QStringLiteral("Presse");
    rs.update();
    QCOMPARE(departments(), QStringLiteral("Presse"));
}

void TestAdoFailures::transactionEndedByTheEngine_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("path");
    QTest::addColumn<long>("number");
    QTest::addColumn<QString>("description");

    const QString refused = QStringLiteral("Reparto rifiutato dal database");
    const QString full = QStringLiteral("Impossibile scrivere nel database: il disco è pieno o il "
                                        "file ha raggiunto la dimensione massima.");
    for (const char *path : {"righe", "istruzione seguente"}) {
        QTest::addRow("trigger, %s", path)
            << "trigger" << path << ado::err::StatementRejected << refused;
        QTest::addRow("disco pieno, %s", path)
            << "disco pieno" << path << ado::err::Unavailable << full;
    }
}

// A trigger's RAISE(ROLLBACK) or a full disk ends the transaction inside the engine: the
// layer runs no further statement of it, the caller gets the statement's own failure, the
// commit reports it, and nothing of the transaction stays, nor is left open.
void TestAdoFailures::transactionEndedByTheEngine()
{
    QFETCH(QString, cause);
    QFETCH(QString, path);
    QFETCH(long, number);
    QFETCH(QString, description);

    ProgramFolder folder;
    QString failing;
    if (cause == QLatin1String("trigger")) {
        exec(QStringLiteral("CREATE TRIGGER Rifiuta BEFORE INSERT ON Tbl_Reparto WHEN "
                            "NEW.Reparto = 'Rifiutato' BEGIN SELECT RAISE(ROLLBACK, 'Reparto "
                            "rifiutato dal database'); END"));
        failing = QStringLiteral("Rifiutato");
    } else {
        const int pages = scalar(QStringLiteral("PRAGMA page_count")).toInt();
        exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
        failing = QString(200000, QLatin1Char('x'));
    }

    Raised first;
    Raised next;
    const Raised e = raised([&] {
        ado::Transaction tx;
        if (path == QLatin1String("righe")) {
            for (const QString &name : {QStringLiteral("Presse"), failing, QStringLiteral("Torni")})
                ado::passOverRow({ado::err::StatementRejected, ado::err::Unavailable},
                    [&] { insertDepartment(name); });
        } else {
            insertDepartment(QStringLiteral("Presse"));
            // The caller passes the failure over and goes on with the action.
            first = raised([&] { insertDepartment(failing); });
            next = raised([&] { insertDepartment(QStringLiteral("Torni")); });
        }
    });
    QCOMPARE(e.number, number);
    QCOMPARE(e.description, description);
    if (path != QLatin1String("righe")) {
        QCOMPARE(first.number, number);
        QCOMPARE(first.description, description);
        QCOMPARE(next.number, number);
        QCOMPARE(next.description, description);
    }
    QVERIFY(!ado::transactionOpen());
    QCOMPARE(departments(), QString());

    // The next transaction starts afresh.
    {
        ado::Transaction tx;
        insertDepartment(QStringLiteral("Frese"));
    }
    QCOMPARE(departments(), QStringLiteral("Frese"));
}

// A list read as it is shown meets the lock when it comes to rows not read yet: a grid shows
// them empty meanwhile and a field read raises the wait's failure; once the lock is gone
// the rows are read.
void TestAdoFailures::rowShownWhileLockedIsReadOnceFree()
{
    ProgramFolder folder;
    {
        ado::Transaction tx;
        for (int i = 1; i <= 1000; ++i)
            insertDepartment(QStringLiteral("Reparto %1").arg(i));
    }
    exec(QStringLiteral("PRAGMA busy_timeout = 100"));
    ado::Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM Tbl_Reparto ORDER BY ID_Reparto"), {}, ado::Db::Main,
        ado::RowReading::WhenWanted);
    QCOMPARE(rs.valueAt(0, 1), QVariant(QStringLiteral("Reparto 1")));
    locksupport::OtherProgram other(
        folder.file(QStringLiteral("Velkora.mdb")), testsupport::kTestPassword);
    QVERIFY(other.lock());

    QVERIFY(rs.valueAt(900, 1).isNull());
    rs.setAbsolutePosition(901);
    const Raised e = raised([&] { rs.field(QStringLiteral("Reparto")).value(); });
    QCOMPARE(e.number, ado::err::Unavailable);
    QCOMPARE(e.description, kBusy);

    other.release();
    QCOMPARE(rs.field(QStringLiteral("Reparto")).value(), QVariant(QStringLiteral("Reparto 901")));
    QCOMPARE(rs.valueAt(900, 1), QVariant(QStringLiteral("Reparto 901")));
    QCOMPARE(rs.valueAt(1, 1), QVariant(QStringLiteral("Reparto 2")));
}

QTEST_GUILESS_MAIN(TestAdoFailures)
#include "tst_ado_failures.moc"
