#include "connection.h"

#include "error.h"
#include "recordset_p.h"

namespace ado {

Connection::Connection(Db db)
    : m_db(db)
{
    detail::handle(db);
}

int Connection::execute(const QString &sql, const QVariantList &params)
{
    detail::Handle &h = detail::handle(m_db);
    sqlite3_stmt *stmt = h.prepare(sql);
    int changes = 0;
    try {
        detail::bindAll(h.db(), stmt, params);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) { }
        if (rc != SQLITE_DONE)
            detail::throwSqlite(h.db(), rc);
        changes = sqlite3_changes(h.db());
    } catch (...) {
        h.release(stmt);
        throw;
    }
    h.release(stmt);
    return changes;
}

void Connection::executeScript(const QString &sql)
{
    detail::Handle &h = detail::handle(m_db);
    char *message = nullptr;
    const int rc = sqlite3_exec(h.db(), sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    h.forgetSchema();
    if (rc != SQLITE_OK)
        detail::throwSqlite(h.db(), rc);
}

Recordset Connection::open(const QString &sql, const QVariantList &params)
{
    return Recordset::query(sql, params, m_db);
}

Transaction::Transaction(Db db)
    : m_db(db)
    , m_exceptions(std::uncaught_exceptions())
{
    if (transactionOpen())
        throw Error(err::Unavailable, QStringLiteral("Una transazione è già aperta."));
    Connection(db).execute(QStringLiteral("BEGIN IMMEDIATE"));
    detail::setTransactionOpen(true);
}

Transaction::~Transaction() noexcept(false)
{
    if (m_done)
        return;
    if (std::uncaught_exceptions() > m_exceptions) {
        try {
            rollback();
        } catch (...) { }
        return;
    }
    commit();
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    detail::setTransactionOpen(false);
    try {
        Connection(m_db).execute(QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(detail::handle(m_db).db(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    detail::setTransactionOpen(false);
    detail::handle(m_db).forgetSchema();
    Connection(m_db).execute(QStringLiteral("ROLLBACK"));
}

Command::Command(QString sql, Db db)
    : m_sql(std::move(sql))
    , m_db(db)
{ }

Command::~Command()
{
    finalize();
}

void Command::finalize()
{
    if (m_stmt)
        sqlite3_finalize(static_cast<sqlite3_stmt *>(m_stmt));
    m_stmt = nullptr;
}

Recordset Command::execute(const QVariantList &params)
{
    detail::Handle &h = detail::handle(m_db);
    if (m_generation != layerGeneration() || m_schemaGeneration != h.schemaGeneration()) {
        // The statement belongs to a handle of an earlier start (closed, kept only
        // until its statements are finalized), or it was prepared before the schema
        // changed and would still report the columns it was prepared with.
        finalize();
        m_generation = layerGeneration();
        m_schemaGeneration = h.schemaGeneration();
    }
    if (!m_stmt)
        m_stmt = detail::prepareOne(h.db(), m_sql);
    if (!m_stmt)
        throw Error(err::StatementRejected, QStringLiteral("Testo del comando vuoto."));
    auto *stmt = static_cast<sqlite3_stmt *>(m_stmt);
    auto data = std::make_shared<RecordsetData>();
    data->db = m_db;
    data->sql = m_sql;
    data->params = params;
    try {
        detail::bindAll(h.db(), stmt, params);
        data->fetch(stmt, 0, QString());
    } catch (...) {
        sqlite3_reset(stmt);
        throw;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    h.ranStatement(m_sql);
    return Recordset(data);
}

} // namespace ado
