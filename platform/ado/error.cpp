/*
 * Builds the Error values the database layer throws. An Error keeps a number and a description,
 * and its what() text is the same description. fileError turns a failed path into a message in the
 * program's language, with the native separators. sqliteError reads the handle's message and
 * extended code, has describe pick a localized text, and picks the number from the message's start
 * or from the primary code. throwSqlite passes each engine error to noteFailure before throwing
 * it.
 */
#include "error.h"

#include "sqlite_p.h"

#include <QDir>

namespace ado {

Error::Error(long number, const QString &description)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(description)
{ }

// Numbers other than PathNotFound and InvalidPicture all come back as FileNotFound, so the
// returned number can differ from the one passed in.
Error fileError(long number, const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (number) {
    case err::PathNotFound:
        return Error(number, QStringLiteral("Impossibile trovare il percorso '%1'.").arg(file));
    case err::InvalidPicture:
        return Error(number, QStringLiteral("Il file '%1' non è un'immagine valida.").arg(file));
    default:
        return Error(
            err::FileNotFound, QStringLiteral("Impossibile trovare il file '%1'.").arg(file));
    }
}

namespace detail {

namespace {

// What follows "…constraint failed: " in the engine's text: the table and column.
QString constrainedColumns(const QString &message)
{
    const int colon = message.indexOf(QLatin1String(": "));
    // A message without ": " gives an empty string, not the whole message.
    return colon < 0 ? QString() : message.mid(colon + 2).trimmed();
}

// The failures a user meets on a working plant (a file another program holds, a full
// disk, a damaged file, a value the table refuses) are told in the program's language;
// any other engine text is passed on as it is.
QString describe(int code, const QString &message)
{
    // The extended codes are checked first, so a unique or not-null failure gets its own text
    // before the general constraint case below would take it.
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return QStringLiteral("Valore duplicato in %1: il campo non ammette valori ripetuti.")
            .arg(constrainedColumns(message));
    case SQLITE_CONSTRAINT_NOTNULL:
        return QStringLiteral("Il campo %1 non può contenere Null.")
            .arg(constrainedColumns(message));
    case SQLITE_CONSTRAINT_TRIGGER:
        return message; // the program's own text, raised by a trigger
    default:
        break;
    }
    // Masking with 0xff brings an extended code down to its primary one: SQLITE_CONSTRAINT_CHECK
    // (275) & 0xff is 19, SQLITE_CONSTRAINT.
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
        return QStringLiteral("Il valore non rispetta i vincoli della tabella.");
    case SQLITE_READONLY:
        return QStringLiteral("Impossibile scrivere nel database: il file è di sola lettura.");
    case SQLITE_BUSY:
        return QStringLiteral("Il database è bloccato da un'altra operazione o da un altro "
                              "programma. Riprovare più tardi.");
    case SQLITE_LOCKED:
        return QStringLiteral("Una tabella del database è bloccata da un'altra operazione in "
                              "corso. Riprovare più tardi.");
    case SQLITE_FULL:
        return QStringLiteral("Impossibile scrivere nel database: il disco è pieno o il file ha "
                              "raggiunto la dimensione massima.");
    case SQLITE_CORRUPT:
        return QStringLiteral("Il file del database è danneggiato.");
    case SQLITE_NOTADB:
        return QStringLiteral(
            "Il file non è un database valido oppure la password non è corretta.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Impossibile aprire il file del database.");
    case SQLITE_IOERR:
        return QStringLiteral("Errore di lettura o di scrittura sul file del database.");
    case SQLITE_PERM:
        return QStringLiteral("Accesso al file del database negato.");
    default:
        return message;
    }
}

} // namespace

Error sqliteError(sqlite3 *db, int rc, const QString &context)
{
    // Without a handle there is no message for this call, so the engine's fixed text for the code
    // stands in for it.
    const QString message
        = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int primary = rc & 0xff;
    // The handle knows the extended code (which constraint failed) even when the call
    // returned only the primary one.
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    // The handle's extended code is used only when its primary part matches rc. Otherwise it
    // belongs to an earlier failure, and rc itself is described.
    const QString text = describe((extended & 0xff) == primary ? extended : rc, message);
    const QString description = context.isEmpty() ? text : context + QStringLiteral(": ") + text;
    // The message is tested before the codes because a missing table or column comes as
    // SQLITE_ERROR. Checked the other way round, it would be numbered StatementRejected.
    long number = err::Unavailable;
    if (message.startsWith(QLatin1String("no such table"))
        || message.startsWith(QLatin1String("no such view")))
        number = err::NoSuchTable;
    else if (message.startsWith(QLatin1String("no such column"))
        || message.contains(QLatin1String("has no column named")))
        number = err::NoSuchColumn;
    else if (primary == SQLITE_NOTADB)
        number = err::WrongPassword;
    else if (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_PERM)
        number = err::Unavailable;
    else if (primary == SQLITE_ERROR || primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH
        || primary == SQLITE_RANGE)
        number = err::StatementRejected;
    return Error(number, description);
}

void throwSqlite(sqlite3 *db, int rc, const QString &context)
{
    const Error error = sqliteError(db, rc, context);
    // The failure is noted before the throw, since nothing in this function runs once the
    // exception leaves.
    noteFailure(db, error);
    throw error;
}

} // namespace detail

} // namespace ado
