#pragma once

#include <QString>
#include <QStringList>

namespace ui {

// How a program started by this one ended.
struct ProgramEnding
{
    enum class Kind {
        Exited, // the program ended by itself, with its exit code
        FailedToStart, // nothing ran: the file is missing or cannot be run
        Crashed, // the program stopped without an exit code of its own
    };
    Kind kind = Kind::Exited;
    int exitCode = 0;
    QString errorOutput; // what the program wrote to its standard error
};

// Starts a program and returns when it has ended. Meanwhile this program's events keep
// flowing: its windows answer, its timers tick and its menu works, so a handler may even
// unload the window whose handler is waiting here (hold it through a QPointer).
ProgramEnding runProgramAndWait(const QString &program, const QStringList &arguments);

// True while runProgramAndWait waits for a program.
bool waitingForProgram();

} // namespace ui
