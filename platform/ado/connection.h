#pragma once

#include "error.h"
#include "layer.h"
#include "recordset.h"

#include <QString>
#include <QVariantList>

namespace ado {

// A logical connection: opening one costs nothing, since every connection to a
// database shares the layer's pooled handle.
class Connection
{
public:
    explicit Connection(Db db = Db::Main);

    Db database() const { return m_db; }

    // Sends one statement that returns no rows, with its values bound; returns the
    // number of rows it changed.
    int execute(const QString &sql, const QVariantList &params = {});

    // Sends a script of several statements without parameters.
    void executeScript(const QString &sql);

    Recordset open(const QString &sql, const QVariantList &params = {});

private:
    Db m_db;
};

// Runs statements as one unit. The destructor commits when the scope ends normally
// and rolls back when an exception leaves it. Transactions do not nest, and no
// message box, dialog or window load may run while one is open. When the engine ends the
// transaction by itself (a trigger's RAISE(ROLLBACK), a full disk), every later statement of
// it is refused with the failure that ended it, and so is the commit.
class Transaction
{
public:
    explicit Transaction(Db db = Db::Main);
    ~Transaction() noexcept(false);
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();

private:
    Db m_db;
    int m_exceptions;
    bool m_done = false;
};

// The statements of one row of a loop that runs inside a transaction: when an exception
// leaves the scope, what they wrote is undone and the transaction goes on; when the scope
// ends normally they stay, to stand or fall with the transaction. It is no nested
// transaction: outside an open transaction it is refused.
class Savepoint
{
public:
    explicit Savepoint(Db db = Db::Main);
    ~Savepoint() noexcept(false);
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    void release();
    void rollback();

private:
    Db m_db;
    int m_exceptions;
    bool m_done = false;
};

// Runs one row of a loop inside the loop's transaction: a row that ends with one of the
// errors numbered changes nothing and the loop goes on with the next; any other error
// leaves as it came, and the transaction rolls back. A row whose failure made the engine end
// the transaction by itself leaves with that failure, whatever the numbers: the loop has no
// transaction left to go on in. Outside a transaction it is refused before the row runs,
// whatever the numbers. True when the row was written.
template<typename Row>
bool passOverRow(const ErrorNumbers &numbers, Row &&row, Db db = Db::Main)
{
    Savepoint savepoint(db);
    const bool written = passOver(numbers, std::forward<Row>(row));
    if (written)
        savepoint.release();
    else
        savepoint.rollback();
    return written;
}

// A named statement with bound parameters, prepared once on the pooled handle and run
// again and again (prepared anew only when the layer restarts).
class Command
{
public:
    Command(QString sql, Db db = Db::Main);
    ~Command();
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;

    QString text() const { return m_sql; }
    Recordset execute(const QVariantList &params);

private:
    void finalize();
    QString m_sql;
    Db m_db;
    void *m_stmt = nullptr;
    int m_generation = -1;
    int m_schemaGeneration = -1;
};

} // namespace ado
