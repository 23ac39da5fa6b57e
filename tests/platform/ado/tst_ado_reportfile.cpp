// The report program's start of the data layer on a file of any name, and the check for a
// file that another program holds.
#include "testsupport.h"

#include <ado/connection.h>
#include <ado/layer.h>

#include <QtTest>

using testsupport::ProgramFolder;

// Tests of the report program's database file: starting the layer on a report file with any name,
// and whether the file counts as in use in each lock state.
class TestAdoReportFile : public QObject
{
    Q_OBJECT

private slots:
    void reportFileOfAnyName();
    void fileInUse_data();
    void fileInUse();
};

void TestAdoReportFile::reportFileOfAnyName()
{
    ProgramFolder folder;
    // The row written into the folder's report file must still be visible in the renamed copy once
    // the layer is started on that copy.
    ado::Connection(ado::Db::Report)
        .execute(QStringLiteral("INSERT INTO Tbl_Planned (Macchina) VALUES ('Pressa')"));
    // The layer is stopped before the file is copied, and is started again on the copy below.
    ado::stopLayer();
    const QString copy = folder.file(QStringLiteral("Piano.db"));
    QVERIFY(QFile::copy(folder.file(QStringLiteral("RPT_Velkora.mdb")), copy));

    ado::startReportFileLayer(copy);
    QCOMPARE(ado::databasePath(ado::Db::Report), QFileInfo(copy).absoluteFilePath());
    QCOMPARE(ado::databaseFileName(ado::Db::Report), QStringLiteral("Piano.db"));
    // A layer started on a report file alone has no password.
    QVERIFY(!ado::hasPassword());
    QCOMPARE(testsupport::scalar(
                 QStringLiteral("SELECT Macchina FROM Tbl_Planned"), {}, ado::Db::Report),
        QVariant(QStringLiteral("Pressa")));

    // A normal start forgets the file.
    ado::startLayer(folder.path(), std::nullopt);
    // After a normal start, the report database again uses the folder's usual file name.
    QCOMPARE(ado::databaseFileName(ado::Db::Report), QStringLiteral("RPT_Velkora.mdb"));
}

void TestAdoReportFile::fileInUse_data()
{
    // Columns: the lock state set up on the report file, and whether databaseFileInUse must then
    // report the file as in use.
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("inUse");
    QTest::newRow("free") << "free" << false;
    QTest::newRow("read by another") << "reading" << false;
    QTest::newRow("held exclusively") << "exclusive" << true;
    QTest::newRow("write pending") << "immediate" << false;
    QTest::newRow("missing") << "missing" << false;
}

void TestAdoReportFile::fileInUse()
{
    QFETCH(QString, state);
    QFETCH(bool, inUse);
    ProgramFolder folder;
    ado::Connection rpt(ado::Db::Report);
    if (state == QLatin1String("reading")) {
        // A plain BEGIN takes no lock of its own; the read that follows takes the shared lock a
        // reader holds.
        rpt.execute(QStringLiteral("BEGIN"));
        testsupport::scalar(
            QStringLiteral("SELECT count(*) FROM Tbl_Planned"), {}, ado::Db::Report);
    } else if (state == QLatin1String("exclusive")) {
        // Only the exclusive lock makes the file count as in use; a reader, a pending write and a
        // missing file all do not.
        rpt.execute(QStringLiteral("BEGIN EXCLUSIVE"));
    } else if (state == QLatin1String("immediate")) {
        rpt.execute(QStringLiteral("BEGIN IMMEDIATE"));
    } else if (state == QLatin1String("missing")) {
        ado::stopLayer();
        QVERIFY(QFile::remove(folder.file(QStringLiteral("RPT_Velkora.mdb"))));
    }
    QCOMPARE(ado::databaseFileInUse(ado::Db::Report), inUse);
    // All three transaction states are ended here, after which the file must no longer count as in
    // use.
    if (state != QLatin1String("free") && state != QLatin1String("missing"))
        rpt.execute(QStringLiteral("ROLLBACK"));
    QVERIFY(!ado::databaseFileInUse(ado::Db::Report));
    // For the missing file, asking whether it is in use must not have created it.
    if (state == QLatin1String("missing"))
        QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("RPT_Velkora.mdb"))));
}

QTEST_GUILESS_MAIN(TestAdoReportFile)

#include "tst_ado_reportfile.moc"
