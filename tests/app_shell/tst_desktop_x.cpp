// The program on a desktop as users run it: a real X server of the test's own with the
// openbox window manager, clicks made through the X server (so that the window manager sees
// them), and what the X server shows. The windows that belong to the main window stay in
// front of it whatever is clicked on it; the main window's frame, its title bar included,
// lies on the screen; a task window's frame has the size the work area gives it.
//
// With VELKORA_SCREENS_DIR set, the pictures main-wm-1024.png and wm-click.png are saved
// there, as the screen shows them.
#include "servicing_schedule/schedulesupport.h"
#include "testsupport.h"
#include "uisupport.h"
#include "xtestmain.h"
#include "xsteps.h"

#include <app_shell/frmmain.h>
#include <app_shell/startup.h>
#include <app_shell/windows.h>
#include <app_shell/workarea.h>
#include <plant_registry/datareport2.h>
#include <report/report.h>
#include <servicing_schedule/form7.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>

using app_shell::frmMain;
using servicing_schedule::Form7;

namespace {

xdisplay::OwnDisplay *g_display = nullptr;
QString g_skip;

const QDate kToday(2016, 3, 5);

using xsteps::Steps;
using xsteps::xid;

// The screen as the X server shows it, window manager's frames included, once the main
// window's clock line has its first time.
void saveScreen(const QString &file)
{
    const QString folder = qEnvironmentVariable("VELKORA_SCREENS_DIR");
    if (folder.isEmpty())
        return;
    const ui::Label *clock = ui::form<frmMain>().Lbl_Time;
    QTRY_VERIFY(clock->caption().startsWith(QStringLiteral("Settimana")));
    QCoreApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(file));
}

bool exposed(const QWidget *w)
{
    return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

} // namespace

class TestDesktopX : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startupQuestionComesUpInFront();
    void mainWindowFrameLiesOnTheScreen();
    void taskWindowFrameFillsTheWorkArea();
    void ownedWindowsStayInFront_data();
    void ownedWindowsStayInFront();
    void modalWindowsStayInFront_data();
    void modalWindowsStayInFront();

private:
    frmMain &main() { return ui::form<frmMain>(); }
    // Where a user clicks the main window: the bottom band, the banner, the menu panel
    // between two entries.
    QList<QPoint> spotsOnMain();
    // Clicks each spot and tells the first one after which `front` is not above the main
    // window; empty when it stayed above after every click.
    QString clickMainBehind(const QWidget *front);
    void openForm7ByMenu();

    std::unique_ptr<testsupport::ProgramFolder> m_folder;
    std::unique_ptr<uisupport::OpenedFiles> m_opened;
};

void TestDesktopX::initTestCase()
{
    if (!g_skip.isEmpty())
        QSKIP(qPrintable(g_skip));
    m_folder = std::make_unique<testsupport::ProgramFolder>();
    m_opened = std::make_unique<uisupport::OpenedFiles>();
    ado::clock::set(QDateTime(kToday, QTime(9, 0)));
    app_shell::registerWindows();
    plant_registry::registerWindows();
    servicing_procedures::registerWindows();
    servicing_schedule::registerWindows();
    // A unit of a model with its servicing due today, so that start-up asks.
    const int model
        = proceduressupport::addModel(QStringLiteral("TORNIO"), QStringLiteral("T 200"));
    proceduressupport::addUnits(model, 2);
    schedulesupport::addScheduleRow(
        model, schedulesupport::unitOf(model, QStringLiteral("1")), 3, kToday.addDays(-28), kToday);
    schedulesupport::addScheduleRow(model, schedulesupport::unitOf(model, QStringLiteral("2")), 3,
        kToday.addDays(-20), kToday.addDays(8));
}

void TestDesktopX::cleanupTestCase()
{
    ui::Registry::reset();
    report::unloadAll();
    uisupport::flushDeletes();
    m_opened.reset();
    m_folder.reset();
    ado::clock::reset();
}

QList<QPoint> TestDesktopX::spotsOnMain()
{
    frmMain &m = main();
    return {m.Image2->mapToGlobal(QPoint(500, 60)), m.mapToGlobal(QPoint(600, 40)),
        m.PicMenu->mapToGlobal(QPoint(100, 36))};
}

QString TestDesktopX::clickMainBehind(const QWidget *front)
{
    const QStringList names
        = {QStringLiteral("band"), QStringLiteral("banner"), QStringLiteral("menu panel")};
    const QList<QPoint> spots = spotsOnMain();
    for (int i = 0; i < spots.size(); ++i) {
        g_display->click(spots[i]);
        // The window manager has acted on the click, and the program on what followed.
        g_display->settle();
        QCoreApplication::processEvents();
        g_display->settle();
        if (!g_display->isAbove(xid(front), xid(&main())))
            return names[i];
    }
    return QString();
}

void TestDesktopX::openForm7ByMenu()
{
    // The one-shot timer that unloads the schedule window once after start-up has acted.
    QTRY_COMPARE_WITH_TIMEOUT(main().Txt_Form7->text(), QStringLiteral("1"), 10000);
    g_display->click(main().LblManutenzioni->mapToGlobal(QPoint(40, 10)));
    QTRY_VERIFY(exposed(ui::Registry::loaded(QStringLiteral("Form7"))));
}

// Asked while the main window is not yet on screen, the start-up question stands in front
// of everything.
void TestDesktopX::startupQuestionComesUpInFront()
{
    QPointer<QMessageBox> asked;
    bool inFront = false;
    Steps steps({[&] {
                     asked = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                     return asked && exposed(asked);
                 },
        [&] {
            // On screen, above every other window of the program, and the one that takes
            // the keys.
            g_display->settle();
            if (QApplication::activeWindow() != asked)
                return false;
            const QList<xdisplay::XWindow> order = g_display->stacking();
            inFront = order.contains(g_display->topLevelOf(xid(asked)));
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w != asked && w->isVisible() && g_display->isAbove(xid(w), xid(asked)))
                    inFront = false;
            // No: no details, no schedule window.
            for (QAbstractButton *b : asked->buttons())
                if (asked->buttonRole(b) == QMessageBox::NoRole)
                    b->click();
            return true;
        }});
    QVERIFY(app_shell::Main());
    QVERIFY(steps.finished());
    QVERIFY(asked.isNull() || !asked->isVisible());
    QVERIFY(inFront);
    QTRY_VERIFY(exposed(&main()));
}

void TestDesktopX::mainWindowFrameLiesOnTheScreen()
{
    frmMain &m = main();
    QTRY_VERIFY(exposed(&m));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Its frame, title bar and all, covers the screen exactly; the inside starts below
    // the title bar.
    QTRY_COMPARE(g_display->outerRect(xid(&m)), screen);
    QTRY_VERIFY(m.geometry().top() > 0);
    QCOMPARE(m.width(), ui::screen::width());
    QCOMPARE(m.height(), ui::screen::height());
    QTRY_VERIFY(exposed(ui::Registry::loaded(QStringLiteral("frmAbout"))));
    saveScreen(QStringLiteral("main-wm-1024.png"));
}

void TestDesktopX::taskWindowFrameFillsTheWorkArea()
{
    openForm7ByMenu();
    if (QTest::currentTestFailed())
        return;
    Form7 &f = ui::form<Form7>();
    // Left the menu panel's width, Top 2200, to the right edge, down to the band's top
    // plus 300 twips: the frame included.
    const QRectF twips(
        2655, 2200, ui::screen::width() - 2655, ui::geometry(main().Image2).top - 2200 + 300);
    QTRY_COMPARE(g_display->outerRect(xid(&f)),
        QRect(qRound(twips.left() / 15), qRound(twips.top() / 15), qRound(twips.width() / 15),
            qRound(twips.height() / 15)));
    // The window reads back the work area's own numbers.
    QTRY_COMPARE(f.left(), twips.left());
    QTRY_COMPARE(f.top(), twips.top());
    QTRY_COMPARE(f.width(), twips.width());
    QTRY_COMPARE(f.height(), twips.height());
    // The workload line under it stays in sight.
    QVERIFY(g_display->outerRect(xid(&f)).bottom() < main().Label1->mapToGlobal(QPoint(0, 0)).y());
}

void TestDesktopX::ownedWindowsStayInFront_data()
{
    QTest::addColumn<QString>("front");
    QTest::newRow("task window") << "Form7";
    QTest::newRow("report preview") << "DataReport2";
    QTest::newRow("about window") << "frmAbout";
}

void TestDesktopX::ownedWindowsStayInFront()
{
    QFETCH(QString, front);
    openForm7ByMenu();
    if (QTest::currentTestFailed())
        return;
    Form7 &f = ui::form<Form7>();
    QWidget *shown = &f;
    if (front == QLatin1String("DataReport2")) {
        plant_registry::showStaffList();
        shown = report::get(front).preview();
    } else if (front == QLatin1String("frmAbout")) {
        // The logo brings the about window over the task window.
        g_display->click(main().Image6->mapToGlobal(main().Image6->rect().center()));
        QTRY_VERIFY(exposed(ui::Registry::loaded(front)));
        shown = ui::Registry::loaded(front);
    }
    QTRY_VERIFY(exposed(shown));
    g_display->settle();
    QVERIFY(g_display->isAbove(xid(shown), xid(&main())));

    const QString buried = clickMainBehind(shown);
    QVERIFY2(buried.isEmpty(), qPrintable(QStringLiteral("buried by a click on the ") + buried));
    // The task window too, when something else stood in front of it.
    QVERIFY(g_display->isAbove(xid(&f), xid(&main())));
    if (front == QLatin1String("Form7")) {
        // A click inside the task window reaches it: it is what the user sees there.
        const int before = f.DataGrid1->rowChosen() ? 1 : 0;
        QCOMPARE(before, 0);
        g_display->click(f.DataGrid1->viewport()->mapToGlobal(QPoint(60, 8)));
        QTRY_VERIFY(f.DataGrid1->rowChosen());
        saveScreen(QStringLiteral("wm-click.png"));
    }
    report::unloadAll();
    app_shell::UnloadChildWindows();
    uisupport::flushDeletes();
}

void TestDesktopX::modalWindowsStayInFront_data()
{
    QTest::addColumn<QString>("front");
    QTest::newRow("message box") << "Info";
    QTest::newRow("search window") << "Form8";
    QTest::newRow("weekly report") << "DataReport12";
}

void TestDesktopX::modalWindowsStayInFront()
{
    QFETCH(QString, front);
    openForm7ByMenu();
    if (QTest::currentTestFailed())
        return;
    Form7 &f = ui::form<Form7>();
    QPointer<QWidget> modal;
    QString buried = QStringLiteral("never shown");
    bool aboveTaskWindow = false;
    Steps steps({[&] {
                     modal = QApplication::activeModalWidget();
                     if (!modal && front == QLatin1String("DataReport12"))
                         modal = report::get(front).preview();
                     return exposed(modal);
                 },
        [&] {
            g_display->settle();
            buried = clickMainBehind(modal);
            // Nor can a click on the window it was opened from cover it.
            g_display->click(f.mapToGlobal(QPoint(f.QWidget::width() - 20, 20)));
            g_display->settle();
            QCoreApplication::processEvents();
            g_display->settle();
            aboveTaskWindow = g_display->isAbove(xid(modal), xid(&f));
            if (auto *box = qobject_cast<QMessageBox *>(modal.data()))
                box->accept();
            else
                modal->close();
            return true;
        }});
    if (front == QLatin1String("Info"))
        f.Cmd_Info->click();
    else if (front == QLatin1String("Form8"))
        f.Cmd_Search->click();
    else
        f.Cmd_Print_Week->click();
    QTRY_VERIFY(steps.finished());
    QVERIFY2(buried.isEmpty(), qPrintable(QStringLiteral("buried by a click on the ") + buried));
    QVERIFY(aboveTaskWindow);
    report::unloadAll();
    app_shell::UnloadChildWindows();
    uisupport::flushDeletes();
}

int main(int argc, char **argv)
{
    return xdisplay::runOnDesktop<TestDesktopX>(argc, argv, g_display, g_skip);
}

#include "tst_desktop_x.moc"
