// The main window's timers that reach the schedule window, on the real main window: the
// one-shot unload, and the blink of a past next date that also loads the window.
#include "schedulesupport.h"

#include <app_shell/frmmain.h>
#include <app_shell/startup.h>
#include <app_shell/windows.h>
#include <servicing_schedule/form7.h>
#include <servicing_schedule/windows.h>

#include <QApplication>
#include <QtTest>

using servicing_schedule::Form7;

class TestForm7Timer : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        ui::screen::setSize(15360, 11520);
        app_shell::setProgramEnd([] {});
        app_shell::registerWindows();
        servicing_schedule::registerWindows();
    }
    void cleanup()
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        app_shell::setProgramEnd(nullptr);
        ui::screen::reset();
        ado::clock::reset();
    }

    void timer4UnloadsTheScheduleWindowOnce();
    void timer1BlinksAPastDateTheWindowFlagged();
    void timer1LoadsTheScheduleWindowHidden();
};

void TestForm7Timer::timer4UnloadsTheScheduleWindowOnce()
{
    testsupport::ProgramFolder folder;
    ui::ScriptedPromptScope prompt;
    QVERIFY(app_shell::Main());
    auto &main = ui::form<app_shell::frmMain>();
    QCOMPARE(main.Txt_Form7->text(), QStringLiteral("0"));
    main.Timer4->setEnabled(false);
    QPointer<Form7> first(&ui::form<Form7>());
    // The schedule window's load step enables the timer again.
    QVERIFY(main.Timer4->enabled());
    QCOMPARE(main.Timer4->interval(), 500);

    QTRY_COMPARE(main.Txt_Form7->text(), QStringLiteral("1"));
    QVERIFY(!ui::Registry::isLoaded(QStringLiteral("Form7")));
    uisupport::flushDeletes();
    QVERIFY(first.isNull());

    // Later ticks leave a loaded schedule window alone.
    Form7 &again = ui::form<Form7>();
    main.Timer4_Timer();
    main.Timer4_Timer();
    QCOMPARE(ui::Registry::loaded(QStringLiteral("Form7")), &again);
    QCOMPARE(main.Txt_Form7->text(), QStringLiteral("1"));
}

namespace {

const QColor kRed(231, 29, 33);
const QColor kWhite(255, 255, 255);

// The real main window with its timers left to the test, and the schedule window never
// unloaded by the one-shot timer.
app_shell::frmMain &quietMain()
{
    auto &main = ui::form<app_shell::frmMain>();
    for (ui::Timer *timer : {main.Timer1, main.Timer2, main.Timer3, main.Timer4})
        timer->setEnabled(false);
    main.Txt_Form7->setText(QStringLiteral("1"));
    return main;
}

struct Look
{
    QColor text;
    QColor back;
    int style;
};

Look lookOf(const ui::Label *label)
{
    return {ui::foreColor(label), ui::backColor(label), label->backStyle()};
}

} // namespace

void TestForm7Timer::timer1BlinksAPastDateTheWindowFlagged()
{
    testsupport::ProgramFolder folder;
    ui::ScriptedPromptScope prompt;
    QVERIFY(app_shell::Main());
    auto &main = quietMain();
    const QDate today(2016, 3, 5);
    ado::clock::set(QDateTime(today, QTime(9, 0)));
    const int model = proceduressupport::addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    proceduressupport::addTypeProcedure(model, 3, 1, QStringLiteral("Pulizia"), 45);
    proceduressupport::addUnits(model, 2);
    schedulesupport::addScheduleRow(model, schedulesupport::unitOf(model, QStringLiteral("1")), 3,
        today.addDays(-29), today.addDays(-1));
    schedulesupport::addScheduleRow(model, schedulesupport::unitOf(model, QStringLiteral("2")), 3,
        today.addDays(-27), today.addDays(1));

    // The design date has long passed, but the label was never turned red.
    ui::Registry::unload(QStringLiteral("Form7"));
    Form7 &f = ui::form<Form7>();
    const Look design = lookOf(f.Label8);
    QVERIFY(f.DTPicker2->value() < today);
    main.Timer1_Timer();
    QCOMPARE(ui::foreColor(f.Label8), design.text);
    QCOMPARE(f.Label8->backStyle(), design.style);

    // A row is chosen in the window shown.
    app_shell::ShowInWorkArea(QStringLiteral("Form7"));
    QCOMPARE(&ui::form<Form7>(), &f);
    f.DataGrid1->clickCell(0, 1);
    QCOMPARE(f.Label8->caption(), QStringLiteral("Prossima!!:"));
    QCOMPARE(ui::foreColor(f.Label8), kRed);
    main.Timer1_Timer();
    QCOMPARE(ui::foreColor(f.Label8), kWhite);
    QCOMPARE(ui::backColor(f.Label8), kRed);
    QCOMPARE(f.Label8->backStyle(), int(ui::Label::Opaque));
    main.Timer1_Timer();
    QCOMPARE(ui::foreColor(f.Label8), kRed);
    QCOMPARE(f.Label8->backStyle(), int(ui::Label::Transparent));
    main.Timer1_Timer();
    QCOMPARE(ui::foreColor(f.Label8), kWhite);

    // A date no longer past leaves the label in the state it has.
    f.DTPicker2->setValue(today);
    main.Timer1_Timer();
    QCOMPARE(ui::foreColor(f.Label8), kWhite);
    QCOMPARE(f.Label8->backStyle(), int(ui::Label::Opaque));

    f.DataGrid1->clickCell(1, 1);
    QCOMPARE(ui::foreColor(f.Label8), QColor(0, 0, 0));
    main.Timer1_Timer();
    QCOMPARE(ui::foreColor(f.Label8), QColor(0, 0, 0));
    QCOMPARE(f.Label8->backStyle(), int(ui::Label::Transparent));
}

void TestForm7Timer::timer1LoadsTheScheduleWindowHidden()
{
    testsupport::ProgramFolder folder;
    ui::ScriptedPromptScope prompt;
    QVERIFY(app_shell::Main());
    auto &main = quietMain();
    const int model = proceduressupport::addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    proceduressupport::addUnits(model, 1);
    schedulesupport::addScheduleRow(model, schedulesupport::unitOf(model, QStringLiteral("1")), 3,
        QDate(2016, 1, 1), QDate(2016, 2, 1));
    ui::Registry::unload(QStringLiteral("Form7"));
    QVERIFY(!ui::Registry::isLoaded(QStringLiteral("Form7")));

    main.Timer1->setEnabled(true);
    QTRY_VERIFY(ui::Registry::isLoaded(QStringLiteral("Form7")));
    Form7 &f = ui::form<Form7>();
    QVERIFY(!f.isVisible());
    // Its load step ran; the list of a hidden window waits until it is shown.
    QCOMPARE(f.DTPicker1->value(), ado::clock::today());
    QCOMPARE(f.Label1->caption(), QStringLiteral("0"));
    QCOMPARE(f.DataGrid1->rowCount(), 0);
    app_shell::ShowInWorkArea(QStringLiteral("Form7"));
    QCOMPARE(&ui::form<Form7>(), &f);
    QCOMPARE(f.Label1->caption(), QStringLiteral("Conteggio Manutenzioni: 1"));
    QCOMPARE(f.DataGrid1->rowCount(), 1);
}

QTEST_MAIN(TestForm7Timer)
#include "tst_form7_timer.moc"
