// The main window's one-shot unload of the schedule window, on the real main window.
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
    }

    void timer4UnloadsTheScheduleWindowOnce();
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

QTEST_MAIN(TestForm7Timer)
#include "tst_form7_timer.moc"
