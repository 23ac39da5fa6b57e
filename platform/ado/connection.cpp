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
    return detail::Statement(detail::handle(m_db), sql, params).run();
}

void Connection::executeScript(const QString &sql)
{
    detail::Handle &h = detail::handle(m_db);
    detail::refuseAfterEndedTransaction(h.db());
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
        throw Error(err::IllegalOperation, QStringLiteral("Una transazione è già aperta."));
    Connection(db).execute(QStringLiteral("BEGIN IMMEDIATE"));
    detail::setTransactionOpen(true, detail::handle(db).db());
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
    // The engine has undone the transaction already: nothing of it is left to commit, and
    // the failure that ended it is what the commit reports.
    if (const auto failure = detail::transactionFailure()) {
        detail::setTransactionOpen(false);
        detail::handle(m_db).forgetSchema();
        throw *failure;
    }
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
    const bool ended = detail::transactionFailure().has_value();
    detail::setTransactionOpen(false);
    detail::handle(m_db).forgetSchema();
    if (!ended)
        Connection(m_db).execute(QStringLiteral("ROLLBACK"));
}

Savepoint::Savepoint(Db db)
    : m_db(db)
    , m_exceptions(std::uncaught_exceptions())
{
    if (const auto failure = detail::transactionFailure())
        throw *failure;
    if (!transactionOpen() || sqlite3_get_autocommit(detail::handle(db).db()))
        throw Error(err::IllegalOperation,
            QStringLiteral("Un punto di salvataggio richiede una transazione aperta."));
    Connection(db).execute(QStringLiteral("SAVEPOINT velkora_row"));
}

Savepoint::~Savepoint() noexcept(false)
{
    if (m_done)
        return;
    if (std::uncaught_exceptions() > m_exceptions) {
        // The row's own error is the one that leaves; when the engine has ended the
        // transaction, there is nothing left to undo here.
        if (detail::transactionFailure()) {
            m_done = true;
            return;
        }
        passOver(err::StatementFailed, [this] { rollback(); });
        return;
    }
    release();
}

// Both raise the failure with which the engine ended the transaction, if it did: a row
// written or passed over cannot stand when the transaction around it is gone.
void Savepoint::release()
{
    if (m_done)
        return;
    m_done = true;
    Connection(m_db).execute(QStringLiteral("RELEASE velkora_row"));
}

void Savepoint::rollback()
{
    if (m_done)
        return;
    m_done = true;
    Connection c(m_db);
    c.execute(QStringLiteral("ROLLBACK TO velkora_row"));
    c.execute(QStringLiteral("RELEASE velkora_row"));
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
    auto data = std::make_shared<RecordsetData>();
    data->db = m_db;
    data->sql = m_sql;
    data->params = params;
    {
        detail::Statement stmt(h, static_cast<sqlite3_stmt *>(m_stmt), params);
        data->fetch(stmt, 0, QString());
    }
    h.ranStatement(m_sql);
    return Recordset(data);
}

} // namespace ado
