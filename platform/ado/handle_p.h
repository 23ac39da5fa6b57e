#pragma once

#include "layer.h"
#include "sqlite_p.h"
#include "values.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace ado::detail {

struct TableColumn
{
    QString name;
    ColumnType type = ColumnType::Other;
    QString defaultExpression; // SQL text of the default, empty when none
    bool primaryKey = false;
    // The column turns numbers given to it into text, when stored and when compared: it
    // holds no numbers.
    bool textAffinity = false;
};

struct TableInfo
{
    QString name;
    QVector<TableColumn> columns;
    int keyColumn = -1; // the counter key, if the table has one
    bool autoIncrement = false;
    int indexOf(const QString &column) const;
};

// A physical SQLite handle, pooled per database file for the run.
class Handle
{
public:
    Handle(const QString &path, const std::optional<QByteArray> &key, bool create);
    ~Handle();
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    sqlite3 *db() const { return m_db; }
    const TableInfo *tableInfo(const QString &table); // null for a view or unknown name
    void forgetSchema();
    // Counts forgetSchema calls, so holders of their own prepared statements know when
    // to prepare anew.
    int schemaGeneration() const { return m_schemaGeneration; }

    // Prepared statement cache: repeated texts skip the parser. Releasing a statement
    // that changed the schema forgets what the handle knew of it.
    sqlite3_stmt *prepare(const QString &sql);
    void release(sqlite3_stmt *stmt);
    // Every statement run on the handle, whichever call ran it, is told here: one that
    // changed the schema leaves no cached statement or table information behind.
    void ranStatement(const QString &sql);

private:
    sqlite3 *m_db = nullptr;
    QHash<QString, TableInfo> m_tables;
    QHash<QString, sqlite3_stmt *> m_cache;
    QHash<sqlite3_stmt *, QString> m_inUse;
    int m_schemaGeneration = 0;
};

// A statement leased from a handle for one run, its values bound. However the lease
// ends, exceptions included, the statement goes back: reset, its bindings cleared, and
// kept for the next run of the same text or finalized.
class Statement
{
public:
    Statement(Handle &handle, const QString &sql, const QVariantList &params = {});
    // A statement prepared and kept by its holder (a command): the lease binds it and
    // at its end only resets it.
    Statement(Handle &handle, sqlite3_stmt *kept, const QVariantList &params);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    sqlite3_stmt *get() const { return m_stmt; }
    sqlite3 *db() const;
    // Steps once: true on a row, false past the last; a failure raises its error.
    bool next();
    // Steps to the end, passing over any rows; returns the rows the statement changed.
    int run();

private:
    Statement(Handle &handle, sqlite3_stmt *stmt, bool kept, const QVariantList &params);
    void giveBack();
    Handle &m_handle;
    sqlite3_stmt *m_stmt;
    bool m_kept;
};

// True for a statement after which tables, columns or attached files may differ.
bool changesSchema(const QString &sql);

// Prepares the one statement of a text; a text holding a second statement raises
// -2147217900. Null for a text without a statement.
sqlite3_stmt *prepareOne(sqlite3 *db, const QString &sql);

Handle &handle(Db db);

// Binds a value for a statement: dates as ISO text, numbers as numbers.
void bindValue(sqlite3 *db, sqlite3_stmt *stmt, int index, const QVariant &value);
void bindAll(sqlite3 *db, sqlite3_stmt *stmt, const QVariantList &params);

// Reads a result column, handing dates back as QDate / QDateTime by declared type.
QVariant columnValue(sqlite3_stmt *stmt, int column, ColumnType type);
// The date (QDate) or date and time (QDateTime) that a stored ISO text stands for in a
// column of that type; an invalid QVariant when the text is no date.
QVariant dateFromText(const char *raw, int size, ColumnType type);

// The transaction opened on that handle, or none.
void setTransactionOpen(bool open, sqlite3 *db = nullptr);
// The failure with which the engine ended the open transaction, if it ended it by itself.
std::optional<Error> transactionFailure();
// Raises that failure for a statement on the transaction's handle.
void refuseAfterEndedTransaction(sqlite3 *db);

} // namespace ado::detail
