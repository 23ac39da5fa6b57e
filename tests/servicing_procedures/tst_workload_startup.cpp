// The plant's workload line as the real main window writes it at start-up, and the general
// procedures window opened from its menu.
#include "proceduressupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <ado/values.h>
#include <app_shell/frmmain.h>
#include <app_shell/startup.h>
#include <app_shell/windows.h>
#include <servicing_procedures/form9.h>
#include <servicing_procedures/windows.h>
#include <ui/geometry.h>

#include <QApplication>
#include <QtTest>

using namespace proceduressupport;
using app_shell::frmMain;
using servicing_procedures::Form9;

// Test class whose slots QtTest runs in order, with init and cleanup around each test, so every
// test starts from a fresh main-window fixture and a fixed clock.
class TestWorkloadStartUp : public QObject
{
    Q_OBJECT

private slots:
    // The fixture is built anew and the clock is pinned to 5 March 2016 at 09:07:05, so every date
    // and time the windows derive from "now" is the same on each run.
    void init()
    {
        m_fixture.emplace();
        ado::clock::set(QDateTime(QDate(2016, 3, 5), QTime(9, 7, 5)));
    }
    // The clock is released before the fixture is destroyed, which is the reverse of the order in
    // init.
    void cleanup()
    {
        ado::clock::reset();
        m_fixture.reset();
    }

    void lineAtStartUp_data();
    void lineAtStartUp();
    void menuEntryShowsTheWindow();

private:
    // Held in an optional so that init can construct the fixture in place and cleanup can destroy
    // it between tests.
    std::optional<MainWindowFixture> m_fixture;
};

// Each row gives the weekly minutes to store and the tail the workload line should end with. For
// example, 45 + 45 minutes is shown as 01:30:00. With no minutes the time is 00:00:00 and the
// staff count is 0. For 3600 minutes the hours run past a day to 60:00:00, and the count is
// written with a decimal comma as 1,5.
void TestWorkloadStartUp::lineAtStartUp_data()
{
    QTest::addColumn<QVariantList>("minutes");
    QTest::addColumn<QString>("figures");
    QTest::newRow("90 minutes") << QVariantList {45.0, 45.0}
                                << QStringLiteral("01:30:00 -Persone Necessarie: 1]");
    QTest::newRow("no assignment")
        << QVariantList {} << QStringLiteral("00:00:00 -Persone Necessarie: 0]");
    QTest::newRow("3600 minutes") << QVariantList {3600.0}
                                  << QStringLiteral("60:00:00 -Persone Necessarie: 1,5]");
}

void TestWorkloadStartUp::lineAtStartUp()
{
    QFETCH(QVariantList, minutes);
    QFETCH(QString, figures);
    // Each value goes in through addWeeklyMinutes, so the "no assignment" row adds nothing.
    for (const QVariant &m : minutes)
        addWeeklyMinutes(m);
    // One registered model is the reason the general-procedures line reads "N° 1 Macchine".
    const int model = addRegisteredModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    ui::ScriptedPromptScope prompt;

    QVERIFY(app_shell::Main());
    frmMain &main = ui::form<frmMain>();
    // The main window's line is a fixed text followed by the row's figures.
    QCOMPARE(main.Label1->caption(),
        QStringLiteral("Tempo previsto per le Manutenzioni inserite [-Ore Settimanali: "
                       "hh:mm:ss ")
            + figures);
    QVERIFY(prompt->shown().isEmpty());
    // The general-procedures window was loaded hidden to take its own line.
    QVERIFY(ui::Registry::isLoaded(QStringLiteral("Form9")));
    Form9 &f = ui::form<Form9>();
    QVERIFY(!f.isVisible());
    // The hidden window's line ends with the same figures as the main window's line.
    QCOMPARE(f.Label2->caption(),
        QStringLiteral("N° 1 Macchine    [-Ore Settimanali: hh:mm:ss ") + figures);
}

void TestWorkloadStartUp::menuEntryShowsTheWindow()
{
    addWeeklyMinutes(90.0);
    const int model = addRegisteredModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    QVERIFY(app_shell::Main());
    frmMain &main = ui::form<frmMain>();
    // The hidden instance's address is kept only to check that the menu entry loads a different
    // window.
    Form9 *hidden = &ui::form<Form9>();

    QTest::mouseClick(main.lblWrite_Manut, Qt::LeftButton);
    // Deferred deletions are processed so the registry hands back the instance loaded by the
    // click.
    uisupport::flushDeletes();
    Form9 &f = ui::form<Form9>();
    QVERIFY(&f != hidden);
    QVERIFY(f.isVisible());
    QCOMPARE(f.parentWidget(), &main);
    // The window's top sits at 2200 and its bottom reaches 300 past Image2's top. If Image2's top
    // were 5000, the height would be 5000 - 2200 + 300 = 3100.
    QCOMPARE(f.top(), 2200.0);
    QCOMPARE(f.height(), ui::geometry(main.Image2).top - 2200 + 300);
    // Showing the window puts its header on the main window's line.
    const QString header = QStringLiteral(
        "N° 1 Macchine    [-Ore Settimanali: hh:mm:ss 01:30:00 -Persone Necessarie: 1]");
    QCOMPARE(f.Label2->caption(), header);
    // Both labels now carry the identical header, with the figures from 90 minutes.
    QCOMPARE(main.Label1->caption(), header);
}

QTEST_MAIN(TestWorkloadStartUp)
#include "tst_workload_startup.moc"
