/*
 * Runs the external report program on a database file and a report name, waits for it to end, and
 * turns how it ended into true or false plus, on failure, a message box. The program path and its
 * leading arguments are module state that setReportProgram sets and reportProgram reads; an empty
 * path falls back to "velkora-report" in this executable's directory. g_open brackets the wait, so
 * reportProgramOpen can tell callers a report is being shown. A start failure, a crash and each
 * report_program exit code get their own message; Failed reads the program's error output.
 */
#include "openaccessreport.h"

#include <ado/error.h>
#include <report_program/reportoutcome.h>
#include <ui/externalprogram.h>
#include <ui/msgbox.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace servicing_schedule {

namespace {

// Empty means the program beside this executable; only setReportProgram changes it.
QString g_program;
QStringList g_leadingArguments;
// Set just before runProgramAndWait and cleared just after, so it is true only during the wait.
bool g_open = false;

QString reportProgram()
{
    if (!g_program.isEmpty())
        return g_program;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velkora-report"));
}

void showRuntimeError(const ado::Error &error)
{
    ui::MsgBox(QStringLiteral("Errore#: ") + QString::number(error.number()) + QLatin1Char('\n')
            + error.description(),
        ui::vbCritical, QStringLiteral("Runtime error"));
}

// The report program's failure as it wrote it on its last line: the error number, a blank
// and the description.
ado::Error reportedFailure(const QString &errorOutput)
{
    // Error output "...\n3021 No record\n" gives the last line "3021 No record", blank 4, number
    // 3021 and description "No record". Empty output still yields one empty line, so last() has
    // something to return.
    const QStringList lines = errorOutput.trimmed().split(QLatin1Char('\n'));
    const QString last = lines.last().trimmed();
    const int blank = last.indexOf(QLatin1Char(' '));
    bool number = false;
    const long value = last.left(blank).toLong(&number);
    // A line without a blank has blank -1; even when the whole line is a number, blank > 0 fails
    // and the line becomes the description under err::Unavailable.
    if (number && blank > 0)
        return ado::Error(value, last.mid(blank + 1));
    return ado::Error(ado::err::Unavailable,
        last.isEmpty() ? QStringLiteral("Il programma dei report è terminato con un errore.")
                       : last);
}

} // namespace

bool OpenAccessReport(const QString &dbPath, const QString &reportName)
{
    // The existence check comes first, so a missing file starts no program and shows no message.
    if (!QFileInfo(dbPath).isFile())
        return false;

    g_open = true;
    const ui::ProgramEnding ending = ui::runProgramAndWait(
        reportProgram(), g_leadingArguments + QStringList {dbPath, reportName});
    g_open = false;

    switch (ending.kind) {
    case ui::ProgramEnding::Kind::FailedToStart:
        showRuntimeError(ado::Error(ado::err::Unavailable,
            QStringLiteral("Impossibile avviare il programma dei report '%1'.")
                .arg(QDir::toNativeSeparators(reportProgram()))));
        return false;
    case ui::ProgramEnding::Kind::Crashed:
        showRuntimeError(ado::Error(ado::err::Unavailable,
            QStringLiteral("Il programma dei report si è interrotto in modo imprevisto.")));
        return false;
    case ui::ProgramEnding::Kind::Exited:
        break;
    }
    // Only a normal exit reaches here; the other two kinds have already returned false.
    switch (ending.exitCode) {
    case report_program::Closed:
        return true;
    case report_program::DatabaseInUse:
        ui::MsgBox(QStringLiteral("Il database specificato \n") + dbPath
                + QStringLiteral("\nè attualmente aperto in modalità esclusiva.  \n\nRiaprilo in "
                                 "modalità condivisa"),
            ui::vbExclamation, QStringLiteral("Non posso aprire il database."));
        return false;
    case report_program::ReportNotFound:
        ui::MsgBox(QStringLiteral("Il report '") + reportName
                + QStringLiteral("' non esiste nel database \n") + dbPath,
            ui::vbExclamation, QStringLiteral("Report non trovato"));
        return false;
    case report_program::Failed:
        showRuntimeError(reportedFailure(ending.errorOutput));
        return false;
    // Any code that report_program does not name is shown with its number.
    default:
        showRuntimeError(ado::Error(ado::err::Unavailable,
            QStringLiteral("Il programma dei report è terminato con il codice %1.")
                .arg(ending.exitCode)));
        return false;
    }
}

bool reportProgramOpen()
{
    return g_open;
}

void setReportProgram(const QString &program, const QStringList &leadingArguments)
{
    g_program = program;
    g_leadingArguments = leadingArguments;
}

} // namespace servicing_schedule
