#include "externalprogram.h"

#include "msgbox.h"

#include <QEventLoop>
#include <QProcess>
#include <QScopeGuard>

namespace ui {

namespace {
int g_waiting = 0;
}

ProgramEnding runProgramAndWait(const QString &program, const QStringList &arguments)
{
    // Waiting runs other handlers: none may find a data transaction open.
    assertNoTransaction("runProgramAndWait");
    ++g_waiting;
    const auto done = qScopeGuard([] { --g_waiting; });

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The program's standard output is of no use here; its standard error says why it failed.
    process.setStandardOutputFile(QProcess::nullDevice());

    QEventLoop loop;
    bool failedToStart = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });
    process.start();
    // A program that cannot be run is reported by start() itself or a moment later.
    if (!failedToStart && process.state() != QProcess::NotRunning)
        loop.exec();

    ProgramEnding ending;
    ending.errorOutput = QString::fromLocal8Bit(process.readAllStandardError());
    if (failedToStart || process.error() == QProcess::FailedToStart) {
        ending.kind = ProgramEnding::Kind::FailedToStart;
    } else if (process.exitStatus() == QProcess::CrashExit) {
        ending.kind = ProgramEnding::Kind::Crashed;
    } else {
        ending.kind = ProgramEnding::Kind::Exited;
        ending.exitCode = process.exitCode();
    }
    return ending;
}

bool waitingForProgram()
{
    return g_waiting > 0;
}

} // namespace ui
