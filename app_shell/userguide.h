#pragma once

#include <QStringList>

namespace app_shell {

// The user guide "PROCEDURA.txt": what the record buttons do, the order in which the
// master data goes in the first time, and what the program is for.
QStringList userGuideLines();

// Writes the guide into the program folder (replacing an earlier copy, so the date is
// today's) and opens it at once, without announcing it. A guide that cannot be written
// shows why and is not opened.
void writeUserGuide();

} // namespace app_shell
