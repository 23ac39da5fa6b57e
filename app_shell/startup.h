#pragma once

#include <QString>
#include <functional>

namespace app_shell {

// The program's start (the data layer, the entry) and its end.

// Starts the data layer on the program folder with the password setting and makes the
// databases that are missing. Without a password the user is told so and false comes
// back: the program stops, nothing created or opened. A Velkora.mdb that cannot be opened
// (wrong password, a file that is no database of the program, one another program holds
// beyond the wait for its lock) is reported once, with the layer's number and description,
// and false comes back too: nothing is written into it or created beside it.
bool startDatabase(const QString &programFolder);

// The program's entry: shows the main window, whose load step does the start-up work.
// An error the window does not handle is shown as its description and false comes back.
bool Main();

// Ends the program at once: no window runs its unload step.
void endProgram();
// True once endProgram has ended the event loops: one started afterwards would not end.
bool programEnded();
// Tests record the end instead (null restores the real one).
void setProgramEnd(std::function<void()> end);

// For a run that nobody watches: prints the text of every message box to standard error
// from now on and, after `delayMs` (whether the main window has come or a box still
// waits), saves a picture of the whole screen to `path`, prints the path and ends the
// program as "Exit" does.
void screenshotThenEnd(const QString &path, int delayMs);

// For timing a start from outside the program: once the main window has been painted for
// the first time, prints "painted" on standard output and ends the program as "Exit" does.
void endWhenMainWindowPainted();

} // namespace app_shell
