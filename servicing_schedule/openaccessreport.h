#pragma once

#include <QString>
#include <QStringList>

namespace servicing_schedule {

// Opens report reportName of the database file dbPath in the report program's print
// preview and returns when the user has closed it: true then. While it waits, this
// program's windows and timers keep running. A missing file starts nothing, shows nothing
// and gives false; every failure of the report program is told in a message box and gives
// false.
bool OpenAccessReport(const QString &dbPath, const QString &reportName);

// True while OpenAccessReport waits for the report program.
bool reportProgramOpen();

// The report program lies beside this program. Tests name another program, or give the
// report program arguments of their own, which go before the file and the report; an
// empty program restores the one beside this program.
void setReportProgram(const QString &program, const QStringList &leadingArguments = {});

} // namespace servicing_schedule
