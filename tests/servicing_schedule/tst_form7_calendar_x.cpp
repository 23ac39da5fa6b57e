// The schedule window's date pickers on a desktop as users run it: a real X server of the
// test's own with the openbox window manager and clicks made through the X server. The
// labels beside the pickers reach over their calendar buttons; a click there still opens
// the calendar, since a label lies under every windowed control.
#include "app_shell/xsteps.h"
#include "testsupport.h"
#include "uisupport.h"
#include "xtestmain.h"

#include <app_shell/frmmain.h>
#include <app_shell/startup.h>
#include <app_shell/windows.h>
#include <app_shell/workarea.h>
#include <report/report.h>
#include <servicing_procedures/windows.h>
#include <servicing_schedule/form7.h>
#include <servicing_schedule/windows.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QtTest>

using app_shell::frmMain;
using servicing_schedule::Form7;

namespace {

xdisplay::OwnDisplay *g_display = nullptr;
QString g_skip;

using xsteps::xid;

bool exposed(const QWidget *w)
{
    return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

} // namespace

class TestForm7CalendarX : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void calendarButtonUnderALabelOpens_data();
    void calendarButtonUnderALabelOpens();

private:
    frmMain &main() { return ui::form<frmMain>(); }
    void waitPlaced(QWidget *window);

    std::unique_ptr<testsupport::ProgramFolder> m_folder;
};

void TestForm7CalendarX::initTestCase()
{
    if (!g_skip.isEmpty())
        QSKIP(qPrintable(g_skip));
    m_folder = std::make_unique<testsupport::ProgramFolder>();
    ado::clock::set(QDateTime(QDate(2016, 3, 5), QTime(9, 0)));
    app_shell::registerWindows();
    servicing_procedures::registerWindows();
    servicing_schedule::registerWindows();
    QVERIFY(app_shell::Main());
    QTRY_VERIFY(exposed(&main()));
    // The one-shot timer after start-up has acted: it unloads the schedule window once.
    QTRY_COMPARE_WITH_TIMEOUT(main().Txt_Form7->text(), QStringLiteral("1"), 10000);
    waitPlaced(&main());

    g_display->click(main().LblManutenzioni->mapToGlobal(QPoint(40, 10)));
    QTRY_VERIFY_WITH_TIMEOUT(exposed(ui::Registry::loaded(QStringLiteral("Form7"))), 10000);
    QTRY_COMPARE(QApplication::activeWindow(), ui::Registry::loaded(QStringLiteral("Form7")));
    waitPlaced(ui::Registry::loaded(QStringLiteral("Form7")));
}

void TestForm7CalendarX::cleanupTestCase()
{
    ui::Registry::reset();
    report::unloadAll();
    uisupport::flushDeletes();
    m_folder.reset();
    ado::clock::reset();
}

void TestForm7CalendarX::waitPlaced(QWidget *window)
{
    // Where the window manager has put the window is where the program sees it: clicks
    // aimed at its controls land on them.
    g_display->settle();
    QTRY_COMPARE(window->frameGeometry(), g_display->outerRect(xid(window)));
}

void TestForm7CalendarX::calendarButtonUnderALabelOpens_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("label");
    QTest::newRow("DTPicker2 under Label10")
        << QStringLiteral("DTPicker2") << QStringLiteral("Label10");
    QTest::newRow("DTPicker1 under Label2")
        << QStringLiteral("DTPicker1") << QStringLiteral("Label2");
}

// The click lands on the picker's right end, inside its calendar button, where the label
// reaches over it; Escape closes the calendar and leaves the focus in the picker.
void TestForm7CalendarX::calendarButtonUnderALabelOpens()
{
    QFETCH(QString, picker);
    QFETCH(QString, label);
    Form7 &f = ui::form<Form7>();
    auto *p = qobject_cast<ui::DatePicker *>(f.control(picker));
    QWidget *l = f.control(label);
    QVERIFY(p && l);
    const QPoint button(p->width() - 6, p->height() / 2);
    QVERIFY2(l->geometry().contains(p->mapTo(&f, button)), "the label does not reach there");

    g_display->click(p->mapToGlobal(button));
    QTRY_VERIFY(p->calendarWidget()->isVisible());
    QTRY_VERIFY(exposed(p->calendarWidget()->window()));
    g_display->key("Escape");
    QTRY_VERIFY(!p->calendarWidget()->isVisible());
    QTRY_VERIFY(p->hasFocus());
}

int main(int argc, char **argv)
{
    return xdisplay::runOnDesktop<TestForm7CalendarX>(argc, argv, g_display, g_skip);
}

#include "tst_form7_calendar_x.moc"
