#include "layer.h"

#include "error.h"
#include "handle_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <map>
#include <memory>

namespace ado {

namespace {

struct LayerState
{
    QString folder;
    std::optional<QByteArray> key;
    QString missingReason;
    QString reportFile; // the report program's file, when it is not the folder's
    std::map<Db, std::unique_ptr<detail::Handle>> handles;
    int generation = 0;
    bool transaction = false;
    sqlite3 *transactionHandle = nullptr;
    // Set when the engine ended the open transaction by itself: the failure that ended it.
    std::optional<Error> transactionFailure;
};

LayerState &state()
{
    static LayerState s;
    return s;
}

constexpr int kMaxCachedStatements = 256;

bool holdsATable(detail::Handle &h)
{
    detail::Statement stmt(
        h, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' LIMIT 1"));
    return stmt.next();
}

} // namespace

namespace detail {

int TableInfo::indexOf(const QString &column) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Handle::Handle(const QString &path, const std::optional<QByteArray> &key, bool create)
{
    // One thread runs every statement: the handle needs no locking of its own.
    const int flags
        = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (!create && !QFileInfo::exists(path))
        throw Error(err::Unavailable,
            QStringLiteral("Impossibile trovare il file '%1'.")
                .arg(QDir::toNativeSeparators(path)));
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message
            = QStringLiteral("Impossibile aprire il file '%1'").arg(QDir::toNativeSeparators(path));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw Error(err::Unavailable, message + QLatin1Char('.'));
    }
    // Set before the first read: a file another program holds is waited for from the start,
    // as every statement waits for it.
    sqlite3_busy_timeout(m_db, 5000);
    if (key) {
        rc = sqlite3_key(m_db, key->constData(), static_cast<int>(key->size()));
        if (rc != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
            throw Error(
                err::Unavailable, QStringLiteral("Impossibile impostare la chiave del database."));
        }
    }
    registerFunctions(m_db);
    // A wrong key only shows when the first page is read.
    rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int primary = rc & 0xff;
        const QString file = QFileInfo(path).fileName();
        Error error(
            err::Unavailable, QStringLiteral("Impossibile leggere il file '%1'.").arg(file));
        if (primary == SQLITE_NOTADB)
            error = Error(err::WrongPassword,
                QStringLiteral("Password non valida o file '%1' non riconosciuto come database.")
                    .arg(file));
        else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            error = sqliteError(m_db, rc); // still held once the wait is over: in use
        sqlite3_close(m_db);
        m_db = nullptr;
        throw error;
    }
    // Pages are decrypted on every read from the file: a page cache that holds a plant's
    // whole schedule spares lists from decrypting it again at every reload.
    sqlite3_exec(
        m_db, "PRAGMA cache_size = -65536; PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
}

void Handle::forgetSchema()
{
    ++m_schemaGeneration;
    m_tables.clear();
    // A cached statement reports the columns it was prepared with until it is stepped
    // again: after a column is added, "SELECT *" would open with the old ones.
    for (auto *stmt : std::as_const(m_cache))
        sqlite3_finalize(stmt);
    m_cache.clear();
}

Handle::~Handle()
{
    for (auto *stmt : std::as_const(m_cache))
        sqlite3_finalize(stmt);
    for (auto it = m_inUse.begin(); it != m_inUse.end(); ++it)
        sqlite3_finalize(it.key());
    if (m_db)
        sqlite3_close_v2(m_db);
}

const TableInfo *Handle::tableInfo(const QString &table)
{
    const QString lookup = table.toLower();
    if (auto it = m_tables.constFind(lookup); it != m_tables.constEnd())
        return it->columns.isEmpty() ? nullptr : &*it;

    // A failure while the schema is read (another program holding the lock, an unreadable
    // file) leaves as it came and nothing is kept: the next look reads the schema again.
    TableInfo info;
    QString createSql;
    {
        Statement master(*this,
            QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? "
                           "COLLATE NOCASE"),
            {table});
        if (master.next()) {
            info.name = QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(master.get(), 0)));
            createSql = QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(master.get(), 1)));
        }
    }
    if (!info.name.isEmpty()) {
        Statement columns(*this,
            QStringLiteral("PRAGMA table_info(\"%1\")")
                .arg(QString(info.name).replace(QLatin1Char('"'), QStringLiteral("\"\""))));
        while (columns.next()) {
            sqlite3_stmt *stmt = columns.get();
            TableColumn c;
            c.name
                = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
            const QString declared
                = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2)))
                      .toUpper();
            c.type = columnTypeFromDeclaration(declared);
            // The engine's rule: a declared type naming INT makes a number column even when
            // it names text too.
            c.textAffinity = !declared.contains(QLatin1String("INT"))
                && (declared.contains(QLatin1String("CHAR"))
                    || declared.contains(QLatin1String("CLOB"))
                    || declared.contains(QLatin1String("TEXT")));
            if (sqlite3_column_type(stmt, 4) != SQLITE_NULL)
                c.defaultExpression = QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(stmt, 4)));
            c.primaryKey = sqlite3_column_int(stmt, 5) != 0;
            info.columns.append(c);
        }
        int keys = 0;
        for (int i = 0; i < info.columns.size(); ++i) {
            if (info.columns[i].primaryKey) {
                ++keys;
                info.keyColumn = i;
            }
        }
        if (keys != 1 || info.columns[info.keyColumn].type != ColumnType::Integer)
            info.keyColumn = -1;
        info.autoIncrement = info.keyColumn >= 0
            && createSql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    }
    auto it = m_tables.insert(lookup, info);
    return it->columns.isEmpty() ? nullptr : &*it;
}

sqlite3_stmt *Handle::prepare(const QString &sql)
{
    refuseAfterEndedTransaction(m_db);
    if (auto it = m_cache.find(sql); it != m_cache.end()) {
        sqlite3_stmt *stmt = it.value();
        m_cache.erase(it);
        m_inUse.insert(stmt, sql);
        return stmt;
    }
    sqlite3_stmt *stmt = prepareOne(m_db, sql);
    if (!stmt)
        throw Error(err::StatementRejected, QStringLiteral("Testo del comando vuoto."));
    m_inUse.insert(stmt, sql);
    return stmt;
}

void Handle::release(sqlite3_stmt *stmt)
{
    if (!stmt)
        return;
    const QString sql = m_inUse.take(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    const bool schemaChanged = changesSchema(sql);
    if (sql.isEmpty() || schemaChanged || m_cache.contains(sql)
        || m_cache.size() >= kMaxCachedStatements)
        sqlite3_finalize(stmt);
    else
        m_cache.insert(sql, stmt);
    if (schemaChanged)
        forgetSchema();
}

void Handle::ranStatement(const QString &sql)
{
    if (changesSchema(sql))
        forgetSchema();
}

Statement::Statement(Handle &handle, const QString &sql, const QVariantList &params)
    : Statement(handle, handle.prepare(sql), false, params)
{ }

Statement::Statement(Handle &handle, sqlite3_stmt *kept, const QVariantList &params)
    : Statement(handle, kept, true, params)
{ }

Statement::Statement(Handle &handle, sqlite3_stmt *stmt, bool kept, const QVariantList &params)
    : m_handle(handle)
    , m_stmt(stmt)
    , m_kept(kept)
{
    try {
        refuseAfterEndedTransaction(handle.db());
        bindAll(handle.db(), m_stmt, params);
    } catch (...) {
        giveBack();
        throw;
    }
}

Statement::~Statement()
{
    giveBack();
}

void Statement::giveBack()
{
    if (m_kept) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    } else {
        m_handle.release(m_stmt);
    }
}

sqlite3 *Statement::db() const
{
    return m_handle.db();
}

bool Statement::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        throwSqlite(m_handle.db(), rc);
    return false;
}

int Statement::run()
{
    while (next()) { }
    return sqlite3_changes(m_handle.db());
}

bool changesSchema(const QString &sql)
{
    static const QRegularExpression schemaChange(
        QStringLiteral(
            R"(^(?:\s|--[^\n]*|/\*.*?(?:\*/|$))*(CREATE|DROP|ALTER|ATTACH|DETACH|ROLLBACK)\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return schemaChange.match(sql).hasMatch();
}

namespace {

// Skips blanks, semicolons and comments; returns where anything else starts, or the end.
const char *skipSeparators(const char *p, const char *end)
{
    while (p < end) {
        if (*p == ';' || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f') {
            ++p;
        } else if (*p == '-' && p + 1 < end && p[1] == '-') {
            while (p < end && *p != '\n')
                ++p;
        } else if (*p == '/' && p + 1 < end && p[1] == '*') {
            p += 2;
            while (p < end && !(*p == '*' && p + 1 < end && p[1] == '/'))
                ++p;
            p = qMin(p + 2, end);
        } else {
            break;
        }
    }
    return p;
}

// True when a second statement follows the first one of the text. The first one ends at the
// first semicolon after which the engine takes the text so far for a whole statement: one
// inside a quoted text, a comment or a trigger's body does not end it.
bool holdsSecondStatement(const QByteArray &utf8)
{
    const char *begin = utf8.constData();
    const char *end = begin + utf8.size();
    for (qsizetype at = utf8.indexOf(';'); at >= 0; at = utf8.indexOf(';', at + 1)) {
        if (skipSeparators(begin + at, end) == end)
            return false;
        if (sqlite3_complete(QByteArray(begin, at + 1).constData()))
            return true;
    }
    return false;
}

} // namespace

sqlite3_stmt *prepareOne(sqlite3 *db, const QString &sql)
{
    const QByteArray utf8 = sql.toUtf8();
    // The engine prepares only the first statement of a text: a second one would be
    // dropped without a word, so the whole text is refused before anything runs, whatever
    // the first statement holds.
    if (holdsSecondStatement(utf8))
        throw Error(err::StatementRejected,
            QStringLiteral("Il testo del comando contiene più di un'istruzione: se ne può "
                           "eseguire una sola alla volta."));
    sqlite3_stmt *stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), utf8.size(), &stmt, nullptr);
    if (rc != SQLITE_OK)
        throwSqlite(db, rc);
    return stmt;
}

Handle &handle(Db db)
{
    LayerState &s = state();
    if (auto it = s.handles.find(db); it != s.handles.end())
        return *it->second;
    if (s.folder.isEmpty())
        throw Error(err::Unavailable, QStringLiteral("Cartella del programma non impostata."));
    std::optional<QByteArray> key;
    if (db == Db::Main) {
        if (!s.key)
            throw Error(err::WrongPassword,
                s.missingReason.isEmpty() ? QStringLiteral("Password del database non impostata.")
                                          : s.missingReason);
        key = s.key;
    }
    auto h = std::make_unique<Handle>(databasePath(db), key, false);
    // The engine takes an empty file for an empty database. A Velkora.mdb without a single
    // table is no database of the program: opened, the start-up additions would write into
    // it and every later start would run on a database without its tables.
    if (db == Db::Main && !holdsATable(*h))
        throw Error(err::Unavailable,
            QStringLiteral("Il file '%1' è vuoto o non contiene alcuna tabella.")
                .arg(databaseFileName(db)));
    Handle &ref = *h;
    s.handles.emplace(db, std::move(h));
    return ref;
}

void bindValue(sqlite3 *db, sqlite3_stmt *stmt, int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt, index, value.toBool() ? -1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, value.toDouble());
            break;
        case QMetaType::QDate: {
            const QByteArray t = value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
            rc = sqlite3_bind_text(stmt, index, t.constData(), t.size(), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QByteArray t
                = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            rc = sqlite3_bind_text(stmt, index, t.constData(), t.size(), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            rc = sqlite3_bind_blob(stmt, index, b.constData(), b.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, index, t.constData(), t.size(), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        throwSqlite(db, rc);
}

void bindAll(sqlite3 *db, sqlite3_stmt *stmt, const QVariantList &params)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != params.size())
        throw Error(err::StatementRejected,
            QStringLiteral("Numero di parametri errato: attesi %1, forniti %2.")
                .arg(expected)
                .arg(params.size()));
    for (int i = 0; i < params.size(); ++i)
        bindValue(db, stmt, i + 1, params[i]);
}

QVariant columnValue(sqlite3_stmt *stmt, int column, ColumnType type)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
        return QVariant::fromValue<qlonglong>(v);
    }
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)),
            sqlite3_column_bytes(stmt, column));
    default:
        break;
    }
    const auto *raw = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    const QVariant date = dateFromText(raw, size, type);
    return date.isValid() ? date : QVariant(QString::fromUtf8(raw, size));
}

QVariant dateFromText(const char *raw, int size, ColumnType type)
{
    // Stored dates are ISO text; an expression column without a declared type that
    // carries one is a date too. Parsed by hand: this runs for every cell of a list.
    const bool dateColumn = type == ColumnType::Date || type == ColumnType::DateTime;
    if (!(dateColumn || type == ColumnType::Other) || !(size == 10 || size == 19) || raw[4] != '-'
        || raw[7] != '-')
        return {};
    auto digits = [raw](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            if (raw[i] < '0' || raw[i] > '9')
                return -1;
            v = v * 10 + (raw[i] - '0');
        }
        return v;
    };
    const QDate d(digits(0, 4), digits(5, 2), digits(8, 2));
    if (!d.isValid())
        return {};
    if (size == 10)
        return type == ColumnType::DateTime ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(d);
    if (raw[10] == ' ' || raw[10] == 'T') {
        const QTime t(digits(11, 2), digits(14, 2), digits(17, 2));
        if (t.isValid())
            return type == ColumnType::Date ? QVariant(d) : QVariant(QDateTime(d, t));
    }
    return {};
}

void setTransactionOpen(bool open, sqlite3 *db)
{
    LayerState &s = state();
    s.transaction = open;
    s.transactionHandle = open ? db : nullptr;
    s.transactionFailure.reset();
}

std::optional<Error> transactionFailure()
{
    return state().transactionFailure;
}

void noteFailure(sqlite3 *db, const Error &error)
{
    LayerState &s = state();
    if (s.transaction && db && db == s.transactionHandle && !s.transactionFailure
        && sqlite3_get_autocommit(db))
        s.transactionFailure = error;
}

void refuseAfterEndedTransaction(sqlite3 *db)
{
    const LayerState &s = state();
    // What the engine undid cannot be built on: a further statement would run on its own,
    // outside any transaction.
    if (s.transactionFailure && db == s.transactionHandle)
        throw *s.transactionFailure;
}

} // namespace detail

void startLayer(const QString &programFolder, const std::optional<QString> &password,
    const QString &missingPasswordReason)
{
    stopLayer();
    LayerState &s = state();
    s.folder = QDir(programFolder).absolutePath();
    if (password && !password->isEmpty())
        s.key = password->toUtf8();
    else
        s.key.reset();
    s.missingReason = missingPasswordReason;
    s.reportFile.clear();
    ++s.generation;
}

void startReportFileLayer(const QString &reportFile)
{
    const QFileInfo file(reportFile);
    startLayer(file.absolutePath(), std::nullopt);
    state().reportFile = file.absoluteFilePath();
}

void stopLayer()
{
    LayerState &s = state();
    s.handles.clear();
    detail::setTransactionOpen(false);
}

QString programFolder()
{
    return state().folder;
}

QString databaseFileName(Db db)
{
    if (db == Db::Report && !state().reportFile.isEmpty())
        return QFileInfo(state().reportFile).fileName();
    return db == Db::Main ? QStringLiteral("Velkora.mdb") : QStringLiteral("RPT_Velkora.mdb");
}

QString databasePath(Db db)
{
    if (db == Db::Report && !state().reportFile.isEmpty())
        return state().reportFile;
    return QDir(state().folder).filePath(databaseFileName(db));
}

bool databaseFileExists(Db db)
{
    return QFileInfo::exists(databasePath(db));
}

bool databaseFileInUse(Db db)
{
    const QString path = databasePath(db);
    if (!QFileInfo(path).isFile())
        return false;
    sqlite3 *db3 = nullptr;
    // A handle of its own, read-only and without waiting: the pooled one would wait for
    // the lock, and a file that is only being looked at must never be created or changed.
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db3,
        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK && db == Db::Main && state().key)
        rc = sqlite3_key(db3, state().key->constData(), static_cast<int>(state().key->size()));
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db3, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close(db3);
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool hasPassword()
{
    return state().key.has_value();
}

bool passwordMatches(const QString &typed)
{
    const LayerState &s = state();
    return s.key && QString::fromUtf8(*s.key).toUpper() == typed.toUpper();
}

int passwordLength()
{
    const LayerState &s = state();
    return s.key ? int(QString::fromUtf8(*s.key).size()) : 0;
}

int layerGeneration()
{
    return state().generation;
}

bool transactionOpen()
{
    return state().transaction;
}

WriteStamp writeStamp(Db db)
{
    sqlite3 *h = detail::handle(db).db();
    WriteStamp stamp;
    stamp.generation = state().generation;
    stamp.ownChanges = sqlite3_total_changes(h);
    // Moves whenever another connection commits to the file; never for this one's own. A
    // count that cannot be read matches no other stamp: nothing is taken as unchanged.
    static qint64 unread = 0;
    stamp.otherCommits = --unread;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA data_version", -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        stamp.otherCommits = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return stamp;
}

void createDatabaseFile(Db db, const QStringList &statements)
{
    LayerState &s = state();
    if (db == Db::Main && !s.key)
        throw Error(err::WrongPassword,
            s.missingReason.isEmpty() ? QStringLiteral("Password del database non impostata.")
                                      : s.missingReason);
    const QString target = databasePath(db);
    const QString temporary = target + QStringLiteral(".new-")
        + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    try {
        {
            detail::Handle h(temporary, db == Db::Main ? s.key : std::nullopt, true);
            auto run = [&](const QByteArray &sql) {
                char *message = nullptr;
                const int rc = sqlite3_exec(h.db(), sql.constData(), nullptr, nullptr, &message);
                sqlite3_free(message);
                if (rc != SQLITE_OK)
                    detail::throwSqlite(h.db(), rc);
            };
            run("BEGIN");
            for (const QString &statement : statements)
                run(statement.toUtf8());
            run("COMMIT");
        }
        if (QFileInfo::exists(target) || !QFile::rename(temporary, target))
            throw Error(err::Unavailable,
                QStringLiteral("Impossibile creare il file '%1'.").arg(databaseFileName(db)));
    } catch (const Error &e) {
        QFile::remove(temporary);
        // The file is built under a name of the layer's own; the user knows it by its name.
        QString description = e.description();
        description.replace(QDir::toNativeSeparators(temporary), QDir::toNativeSeparators(target));
        description.replace(QFileInfo(temporary).fileName(), databaseFileName(db));
        throw Error(e.number(), description);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

} // namespace ado
