/*
 * Checks how ui::runProgramAndWait reports the end of a child program: a normal exit with its code
 * and standard error text, a program that cannot start, and one that crashes. It also checks that
 * timers and other handlers keep running during the wait, with ui::waitingForProgram true inside
 * it and false after it. A third test checks that a registry window unloaded by one of those
 * handlers is really destroyed by the time the wait returns. After each test, cleanup resets the
 * registry and delivers pending deferred deletions, so no window carries over into the next test.
 */
#include <ui/externalprogram.h>
#include <ui/window.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using ui::ProgramEnding;

namespace {

// A program that runs until a file appears, so the test decides when it ends.
QStringList waitForFile(const QString &path)
{
    // With sh -c, the first argument after the script becomes $0, so the loop polls for the given
    // path every 0.02 s and exits with 0 once it exists.
    return {QStringLiteral("-c"),
        QStringLiteral("while [ ! -e \"$0\" ]; do sleep 0.02; done; exit 0"), path};
}

void touch(const QString &path)
{
    // Opening for writing creates the file empty, and the QFile closes it when it goes out of
    // scope. A failed QVERIFY only returns from this helper, not from the calling test.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

} // namespace

class TestExternalProgram : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        ui::Registry::reset();
        // Delivers DeferredDelete events that are still posted, so objects queued for deletion
        // during a test are gone before the next one starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void endings_data();
    void endings();
    void eventsFlowWhileWaiting();
    void waitSurvivesUnloadedWindow();
};

void TestExternalProgram::endings_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("errorOutput");

    QTest::newRow("closed") << "/bin/sh" << QStringList {"-c", "exit 0"}
                            << int(ProgramEnding::Kind::Exited) << 0 << QString();
    QTest::newRow("exit code and message")
        << "/bin/sh" << QStringList {"-c", "echo 'riga 1' >&2; echo 'riga 2' >&2; exit 3"}
        << int(ProgramEnding::Kind::Exited) << 3 << QStringLiteral("riga 1\nriga 2\n");
    // This path does not exist, so the run must end as FailedToStart. The exit code column is
    // ignored here, since endings compares it only for Exited.
    QTest::newRow("missing program") << "/nonexistent/velkora-report" << QStringList()
                                     << int(ProgramEnding::Kind::FailedToStart) << 0 << QString();
    // The shell sends SIGSEGV to itself ($$ is its own pid), so the program ends by a signal
    // rather than an exit, which must be reported as Crashed.
    QTest::newRow("crashed") << "/bin/sh" << QStringList {"-c", "kill -SEGV $$"}
                             << int(ProgramEnding::Kind::Crashed) << 0 << QString();
}

void TestExternalProgram::endings()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, kind);
    QFETCH(int, exitCode);
    QFETCH(QString, errorOutput);

    const ProgramEnding ending = ui::runProgramAndWait(program, arguments);
    QCOMPARE(int(ending.kind), kind);
    // An exit code has a meaning only for a normal exit. For the other kinds, only the kind and
    // the error text are compared.
    if (ending.kind == ProgramEnding::Kind::Exited)
        QCOMPARE(ending.exitCode, exitCode);
    QCOMPARE(ending.errorOutput, errorOutput);
    // The waiting flag must already be cleared when runProgramAndWait returns, whatever the
    // ending.
    QVERIFY(!ui::waitingForProgram());
}

// Timers tick while the program runs: here a timer is what ends it.
void TestExternalProgram::eventsFlowWhileWaiting()
{
    QTemporaryDir dir;
    const QString stop = dir.filePath(QStringLiteral("stop"));
    int ticks = 0;
    bool waitingSeen = false;
    QTimer timer;
    timer.setInterval(20);
    // Ticks come every 20 ms from the test's event loop. The fifth, at about 100 ms, creates the
    // stop file that ends the shell, so the run can finish only if events are processed during the
    // wait. waitingSeen keeps the flag as read from inside it.
    connect(&timer, &QTimer::timeout, this, [&] {
        waitingSeen = ui::waitingForProgram();
        if (++ticks == 5)
            touch(stop);
    });
    timer.start();
    const ProgramEnding ending
        = ui::runProgramAndWait(QStringLiteral("/bin/sh"), waitForFile(stop));
    QCOMPARE(int(ending.kind), int(ProgramEnding::Kind::Exited));
    QVERIFY(ticks >= 5);
    QVERIFY(waitingSeen);
    QVERIFY(!ui::waitingForProgram());
}

// A window unloaded by a handler that runs during the wait is gone when the wait returns,
// and the wait itself is not disturbed.
void TestExternalProgram::waitSurvivesUnloadedWindow()
{
    const QString name = QStringLiteral("Form7");
    ui::Registry::registerWindow(name, [name] { return new ui::Window(name); });
    // The QPointer becomes null once the window object is destroyed, which is what the timer below
    // watches for.
    QPointer<ui::Window> window = &ui::Registry::get(name);
    QTemporaryDir dir;
    const QString stop = dir.filePath(QStringLiteral("stop"));
    // The stop file is created only after the QPointer has gone null, so the program ends only if
    // the window was destroyed while the wait was still running.
    QTimer::singleShot(20, this, [&] { ui::Registry::unload(name); });
    QTimer timer;
    timer.setInterval(20);
    connect(&timer, &QTimer::timeout, this, [&] {
        if (!window)
            touch(stop);
    });
    timer.start();
    const ProgramEnding ending
        = ui::runProgramAndWait(QStringLiteral("/bin/sh"), waitForFile(stop));
    QCOMPARE(int(ending.kind), int(ProgramEnding::Kind::Exited));
    QVERIFY(!window);
    QVERIFY(!ui::Registry::isLoaded(name));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestExternalProgram test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_externalprogram.moc"
