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

    // Prepared statement cache: repeated texts skip the parser.
    sqlite3_stmt *prepare(const QString &sql);
    void release(sqlite3_stmt *stmt);

private:
    sqlite3 *m_db = nullptr;
    QHash<QString, TableInfo> m_tables;
    QHash<QString, sqlite3_stmt *> m_cache;
    QHash<sqlite3_stmt *, QString> m_inUse;
};

Handle &handle(Db db);

// Binds a value for a statement: dates as ISO text, numbers as numbers.
void bindValue(sqlite3 *db, sqlite3_stmt *stmt, int index, const QVariant &value);
void bindAll(sqlite3 *db, sqlite3_stmt *stmt, const QVariantList &params);

// Reads a result column, handing dates back as QDate / QDateTime by declared type.
QVariant columnValue(sqlite3_stmt *stmt, int column, ColumnType type);

void setTransactionOpen(bool open);

} // namespace ado::detail
