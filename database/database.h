#pragma once

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/recordset.h>

#include <QString>
#include <QVariant>
#include <optional>

namespace database {

// The password setting: VELKORA_DB_PASSWORD when set and not empty, else password=
// under [database] in Velkora.ini in the program folder. Read once per start, and
// taken out of the environment so programs opened by the desktop do not inherit it.
constexpr const char *kPasswordVariable = "VELKORA_DB_PASSWORD";
std::optional<QString> readPassword(const QString &programFolder);
QString missingPasswordMessage();

// Starts the data layer on the program folder with the password setting, then creates
// Velkora.mdb and RPT_Velkora.mdb from the schema when they are missing. Without a
// password nothing is created or opened and an error naming the setting is raised; an
// existing Velkora.mdb that cannot be opened raises its error and nothing is created.
void start(const QString &programFolder);
void ensureDatabases();

// Velkora.mdb records the version of the text order its indexes in VELKORA_CI were built in:
// the statement that records this system's, and the one recorded (0 when none is).
QString recordCollationVersion();
qint32 recordedCollationVersion();

// Typed text placed between single quotes in a filter expression.
QString SqlQuote(const QString &text);

// A key taken from a hidden box, a grid cell or a field: a whole number or error 13.
int toKey(const QVariant &value);

// Drops and makes again a work table from its definition (optionally under another,
// qualified name such as rpt.Tbl_Planned); under its own name with its indexes.
void recreateWorkTable(
    ado::Connection &connection, const QString &table, const QString &as = QString());

// Copies the weekly plan into RPT_Velkora.mdb, replacing its Tbl_Planned.
void copyPlanToReportDatabase();

} // namespace database
