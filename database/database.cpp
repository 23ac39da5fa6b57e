#include "database.h"

#include "schema.h"

#include <ado/collation.h>
#include <ado/layer.h>
#include <ado/recordset.h>
#include <ado/values.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

namespace database {

std::optional<QString> readPassword(const QString &programFolder)
{
    const QByteArray fromEnvironment = qgetenv(kPasswordVariable);
    qunsetenv(kPasswordVariable);
    if (!fromEnvironment.isEmpty())
        return QString::fromUtf8(fromEnvironment);
    // Read by hand: the value is taken as written, commas, quotes and percent signs
    // included, which a generic settings reader would interpret.
    QFile ini(QDir(programFolder).filePath(QStringLiteral("Velkora.ini")));
    if (!ini.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    bool inDatabase = false;
    while (!ini.atEnd()) {
        const QString line = QString::fromUtf8(ini.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inDatabase = line.compare(QLatin1String("[database]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (!inDatabase || equals < 0)
            continue;
        if (line.left(equals).trimmed().compare(QLatin1String("password"), Qt::CaseInsensitive)
            != 0)
            continue;
        const QString value = line.mid(equals + 1).trimmed();
        if (value.isEmpty())
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

QString missingPasswordMessage()
{
    return QStringLiteral("Password del database non impostata: impostare la variabile "
                          "d'ambiente %1 oppure la voce password= nella sezione [database] "
                          "del file Velkora.ini nella cartella del programma.")
        .arg(QString::fromLatin1(kPasswordVariable));
}

void start(const QString &programFolder)
{
    ado::startLayer(programFolder, readPassword(programFolder), missingPasswordMessage());
    ensureDatabases();
}

void ensureDatabases()
{
    if (!ado::hasPassword())
        throw ado::Error(ado::err::WrongPassword, missingPasswordMessage());
    // An existing Velkora.mdb is opened before anything is made: when it cannot be read
    // (a wrong password, a file that is no database of the program) nothing may appear
    // beside it.
    if (ado::databaseFileExists(ado::Db::Main))
        ado::Connection connection(ado::Db::Main);
    const Schema &schema = Schema::instance();
    if (!ado::databaseFileExists(ado::Db::Main))
        ado::createDatabaseFile(
            ado::Db::Main, schema.mainDatabaseStatements() << recordCollationVersion());
    if (!ado::databaseFileExists(ado::Db::Report))
        ado::createDatabaseFile(ado::Db::Report, schema.reportDatabaseStatements());
}

// The file header's user version holds it: it goes wherever the file is copied, no table
// of the schema carries it, and it is written in the transaction that builds the indexes.
QString recordCollationVersion()
{
    return QStringLiteral("PRAGMA user_version = %1").arg(ado::collationVersion());
}

qint32 recordedCollationVersion()
{
    const ado::Recordset rs = ado::Recordset::query(QStringLiteral("PRAGMA user_version"));
    return rs.eof() ? 0 : rs.field(0).value().toInt();
}

QString SqlQuote(const QString &text)
{
    QString quoted = text;
    return quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
}

int toKey(const QVariant &value)
{
    const ado::Error mismatch(ado::err::TypeMismatch, QStringLiteral("Tipo non corrispondente"));
    if (!value.isValid() || value.isNull())
        throw ado::Error(ado::err::InvalidUseOfNull, QStringLiteral("Utilizzo non valido di Null"));
    double number = 0;
    if (value.typeId() == QMetaType::QString) {
        const auto parsed = ado::parseNumber(value.toString());
        if (!parsed)
            throw mismatch;
        number = *parsed;
    } else {
        bool ok = false;
        number = value.toDouble(&ok);
        if (!ok)
            throw mismatch;
    }
    if (number != std::floor(number))
        throw mismatch;
    if (number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min())
        throw ado::Error(6, QStringLiteral("Overflow"));
    return static_cast<int>(number);
}

void recreateWorkTable(ado::Connection &connection, const QString &table, const QString &as)
{
    const QString target = as.isEmpty() ? table : as;
    const QString definition = Schema::instance().createTable(table, as);
    if (definition.isEmpty())
        throw ado::Error(ado::err::NoSuchTable,
            QStringLiteral("Definizione della tabella '%1' non trovata.").arg(table));
    connection.execute(QStringLiteral("DROP TABLE IF EXISTS ") + target);
    connection.execute(definition);
    // Made under its own name, a table gets its indexes again: dropping it dropped them.
    if (as.isEmpty())
        for (const QString &index : Schema::instance().tableIndexes(table))
            connection.execute(index);
}

void copyPlanToReportDatabase()
{
    ado::Connection connection(ado::Db::Main);
    // The empty key keeps the report file plain, readable by the report program.
    connection.execute(
        QStringLiteral("ATTACH DATABASE ? AS rpt KEY ''"), {ado::databasePath(ado::Db::Report)});
    try {
        recreateWorkTable(
            connection, QStringLiteral("Tbl_Planned"), QStringLiteral("rpt.Tbl_Planned"));
        connection.execute(
            QStringLiteral("INSERT INTO rpt.Tbl_Planned SELECT * FROM main.Tbl_Planned"));
    } catch (...) {
        connection.execute(QStringLiteral("DETACH DATABASE rpt"));
        throw;
    }
    connection.execute(QStringLiteral("DETACH DATABASE rpt"));
}

} // namespace database
