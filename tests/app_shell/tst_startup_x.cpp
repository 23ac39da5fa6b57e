// Start-up as users meet it: the program itself, started as a process from its own program
// folder, again and again, on a real X server of the test's own with the openbox window
// manager. Whether a window shown during start-up ends up above the main window depends on
// the order in which the window manager gets to see the windows, so a single start proves
// little: every start is checked. The about window, and after the start-up warnings
// answered Yes the schedule window, stand above the main window once start-up is over, and
// still after a click on the main window's bottom band.
#include "servicing_schedule/schedulesupport.h"
#include "testsupport.h"
#include "xdisplay.h"

#include <app_shell/product.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtTest>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

using xdisplay::XWindow;

const QString kQuestionTitle = QStringLiteral("MANUTENZIONE DA ESEGUIRE");
const QString kOverdueTitle = QStringLiteral("PERIODO DI MANUTENZIONE SCADUTO");

// The windows of one run of the program, as the window manager keeps them.
struct RunWindows
{
    XWindow main = 0;
    XWindow about = 0;
    XWindow schedule = 0;
    XWindow question = 0;
    XWindow overdue = 0;
};

RunWindows windowsOf(const xdisplay::OwnDisplay &display, qint64 pid)
{
    RunWindows found;
    for (XWindow w : display.clientStacking()) {
        if (display.processOf(w) != pid)
            continue;
        const QString title = display.titleOf(w);
        if (!display.isDialog(w))
            found.main = w;
        else if (title == app_shell::kProductBanner)
            found.about = w;
        else if (title == kQuestionTitle)
            found.question = w;
        else if (title.startsWith(kOverdueTitle))
            found.overdue = w;
        else
            found.schedule = w;
    }
    return found;
}

// Whether the first client window stands above the second one.
bool above(const xdisplay::OwnDisplay &display, XWindow upper, XWindow lower)
{
    const QList<XWindow> order = display.clientStacking();
    const qsizetype u = order.indexOf(upper);
    const qsizetype l = order.indexOf(lower);
    return u >= 0 && l >= 0 && u > l;
}

void pause(int ms)
{
    QThread::msleep(ms);
}

} // namespace

class TestStartupX : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startUpWindowsStayInFront_data();
    void startUpWindowsStayInFront();

private:
    xdisplay::OwnDisplay &display(int width, int height);
    // One start of the program; each start-up window found under the main window, and when;
    // empty when every one stood above it at each look.
    QStringList startOnce(xdisplay::OwnDisplay &display, const QSize &screen, bool warnings);

    std::unique_ptr<testsupport::ProgramFolder> m_folder;
    QString m_program;
    std::map<std::pair<int, int>, std::unique_ptr<xdisplay::OwnDisplay>> m_displays;
};

void TestStartupX::initTestCase()
{
    // The program takes its folder from where it lies: it is put into the test's folder,
    // beside the test's settings and database.
    m_folder = std::make_unique<testsupport::ProgramFolder>();
    m_program = m_folder->file(QStringLiteral("velkora"));
    const QByteArray built = QByteArrayLiteral(VELKORA_PROGRAM);
    if (::link(built.constData(), QFile::encodeName(m_program).constData()) != 0)
        QVERIFY(QFile::copy(QString::fromLocal8Bit(built), m_program));
    const int model
        = proceduressupport::addModel(QStringLiteral("TORNIO"), QStringLiteral("T 200"));
    proceduressupport::addUnits(model, 1);
}

void TestStartupX::cleanupTestCase()
{
    m_displays.clear();
    m_folder.reset();
}

xdisplay::OwnDisplay &TestStartupX::display(int width, int height)
{
    auto &slot = m_displays[{width, height}];
    if (!slot)
        slot = std::make_unique<xdisplay::OwnDisplay>(width, height, true);
    return *slot;
}

void TestStartupX::startUpWindowsStayInFront_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("warnings");
    QTest::addColumn<int>("starts");
    QTest::newRow("1024x768, no servicing due") << QSize(1024, 768) << false << 12;
    QTest::newRow("1920x1080, no servicing due") << QSize(1920, 1080) << false << 12;
    QTest::newRow("1024x768, warnings answered Yes") << QSize(1024, 768) << true << 8;
    QTest::newRow("1920x1080, warnings answered Yes") << QSize(1920, 1080) << true << 8;
}

void TestStartupX::startUpWindowsStayInFront()
{
    QFETCH(QSize, screen);
    QFETCH(bool, warnings);
    QFETCH(int, starts);
    xdisplay::OwnDisplay &x = display(screen.width(), screen.height());
    if (!x.ok())
        QSKIP(qPrintable(
            QStringLiteral("No X server with a window manager for this test: ") + x.whyNot()));
    testsupport::exec(QStringLiteral("DELETE FROM Tbl_Velkora"));
    if (warnings) {
        // Overdue by ten days by the machine's own clock, which the program reads: a question,
        // then one message, then the schedule window.
        const int model = testsupport::scalar(QStringLiteral("SELECT max(ID_MODELLO) FROM "
                                                             "Tbl_Macchina"))
                              .toInt();
        const QDate today = QDate::currentDate();
        schedulesupport::addScheduleRow(model, schedulesupport::unitOf(model, QStringLiteral("1")),
            3, today.addDays(-38), today.addDays(-10));
    }
    // Each way of going wrong, with the starts that went that way.
    QMap<QString, QStringList> buried;
    int failed = 0;
    for (int i = 1; i <= starts; ++i) {
        const QStringList found = startOnce(x, screen, warnings);
        if (QTest::currentTestFailed())
            return;
        failed += found.isEmpty() ? 0 : 1;
        for (const QString &what : found)
            buried[what] << QString::number(i);
    }
    QStringList told;
    for (auto it = buried.cbegin(); it != buried.cend(); ++it)
        told << it.key() + QStringLiteral(" (starts ") + it.value().join(QStringLiteral(", "))
                + QLatin1Char(')');
    QVERIFY2(failed == 0,
        qPrintable(
            QStringLiteral("%1 of %2 starts buried a start-up window: ").arg(failed).arg(starts)
            + told.join(QStringLiteral("; "))));
}

QStringList TestStartupX::startOnce(xdisplay::OwnDisplay &x, const QSize &screen, bool warnings)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(x.name()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("VELKORA_DB_PASSWORD"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(m_program, {});
    if (!program.waitForStarted(10000)) {
        QTest::qFail("The program did not start", __FILE__, __LINE__);
        return {};
    }
    const auto stop = qScopeGuard([&program] {
        program.terminate();
        if (!program.waitForFinished(5000)) {
            program.kill();
            program.waitForFinished(5000);
        }
    });
    const qint64 pid = program.processId();

    // Up to the end of start-up, answering the boxes as a user does: Yes to the question
    // (not at once, as nobody answers within the half second after which the main window
    // stops closing the schedule window), then OK to the message.
    RunWindows w;
    XWindow answered = 0;
    QElapsedTimer asked;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        w = windowsOf(x, pid);
        const bool done = w.main && w.about && (!warnings || (w.schedule && !w.question));
        if (done)
            break;
        if (clock.elapsed() > 20000 || program.state() != QProcess::Running) {
            QTest::qFail("Start-up did not end with the main window and the about window shown",
                __FILE__, __LINE__);
            return {};
        }
        const XWindow box = w.question ? w.question : w.overdue;
        if (box && box != answered && x.activeWindow() == box) {
            if (box == w.question && !asked.isValid())
                asked.start();
            if (box != w.question || asked.elapsed() > 700) {
                x.key("Return");
                answered = box;
            }
        }
        pause(20);
    }

    QStringList buried;
    const auto look = [&](const QString &when) {
        x.settle();
        if (!above(x, w.about, w.main))
            buried << QStringLiteral("about window under the main window ") + when;
        if (warnings && !above(x, w.schedule, w.main))
            buried << QStringLiteral("schedule window under the main window ") + when;
    };
    // Once the window manager has handled what start-up sent, and a moment later.
    x.settle();
    look(QStringLiteral("at the end of start-up"));
    pause(300);
    look(QStringLiteral("a moment after start-up"));
    // The bottom band lies below the work area, clear of every start-up window.
    const QPoint band = x.clientOrigin(w.main)
        + QPoint(screen.width() / 2, qRound(screen.height() * 0.8645) + 45);
    if (x.outerRect(w.about).contains(band)
        || (w.schedule && x.outerRect(w.schedule).contains(band))
        || !x.outerRect(w.main).contains(band)) {
        QTest::qFail(
            "The click meant for the band would not reach the main window", __FILE__, __LINE__);
        return {};
    }
    x.click(band);
    x.settle();
    pause(150);
    look(QStringLiteral("after a click on the band"));
    return buried;
}

QTEST_GUILESS_MAIN(TestStartupX)

#include "tst_startup_x.moc"
