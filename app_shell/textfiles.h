#pragma once

#include <QString>
#include <QStringList>

namespace app_shell {

// The row of 31 degree signs that closes the help texts and frames the contact lines.
QString degreeRow();

// "DATA " and today's date, the first line of every help text.
QString dateLine();

// A file of the program folder.
QString programFile(const QString &name);

// Writes a text file into the program folder, replacing an earlier copy. When it cannot
// be written the user is told why (OK only, the program's title) and false comes back:
// the caller then opens nothing.
bool writeHelpText(const QString &name, const QStringList &lines);

// What the user is told then.
QString writeErrorDescription();

} // namespace app_shell
