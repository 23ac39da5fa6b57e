#include "runregister.h"

#include <ado/connection.h>
#include <ado/recordset.h>
#include <ado/values.h>

namespace app_shell {

namespace {

// The duration is the difference taken as a time of day, so whole days are not counted
// (a run of 26 hours reads 2.0.0); a row missing either date gets "..".
QString durationSql()
{
    const QString span = QStringLiteral("(abs(CAST(strftime('%s', Date_Close) AS INTEGER) "
                                        "- CAST(strftime('%s', Date_Open) AS INTEGER)) % 86400)");
    return QStringLiteral("UPDATE Tbl_Register SET Tempo = ifnull(%1 / 3600, '') || '.' || "
                          "ifnull(%1 % 3600 / 60, '') || '.' || ifnull(%1 % 60, '')")
        .arg(span);
}

} // namespace

QString registerTimeText(const QDateTime &moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    return QString::number(d.day()) + QLatin1Char('/') + QString::number(d.month())
        + QLatin1Char('/') + QString::number(d.year()) + QStringLiteral("  ")
        + QString::number(t.hour()) + QLatin1Char('.') + QString::number(t.minute())
        + QLatin1Char('.') + QString::number(t.second());
}

void writeRunRegister(const QString &opening)
{
    ado::Recordset rs;
    // Opened for adding only: the register grows by a row each run and none is read back.
    ado::passOver(
        ado::err::Any, [&] { rs.open(QStringLiteral("Select * from Tbl_Register WHERE 0")); });
    ado::passOver(ado::err::Any, [&] { rs.addNew(); });
    // Read once, so the end time cannot mix two seconds (or two days).
    const QString closing = registerTimeText(ado::clock::now());
    ado::passOver(ado::err::Any, [&] { rs["Date_Close"] = closing; });
    ado::passOver(ado::err::Any, [&] { rs["Date_Open"] = opening; });
    ado::passOver(ado::err::Any, [&] { rs.updateBatch(); });
    ado::passOver(ado::err::Any, [&] { rs.close(); });
    ado::passOver(ado::err::Any, [&] { ado::Connection().execute(durationSql()); });
}

} // namespace app_shell
