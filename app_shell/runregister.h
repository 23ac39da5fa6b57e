#pragma once

#include <QDateTime>
#include <QString>

namespace app_shell {

// A moment as the run register takes it: day/month/year, two blanks, hour.minute.second,
// every number without leading zeros ("5/3/2016  9.7.5").
QString registerTimeText(const QDateTime &moment);

// Adds the run that is ending to Tbl_Register (its start as the main window noted it,
// its end now) and recomputes the duration of every row. Whatever fails is skipped.
void writeRunRegister(const QString &opening);

} // namespace app_shell
