#pragma once

#include "cells_p.h"
#include "error.h"
#include "handle_p.h"
#include "recordset.h"

#include <QHash>
#include <QVector>
#include <map>
#include <optional>
#include <vector>

namespace ado {

struct RecordsetColumn
{
    QString name;
    ColumnType type = ColumnType::Other;
    int tableColumn = -1; // ordinal in the base table when the recordset can be edited
};

// What a plain "SELECT … FROM t [WHERE …] [ORDER BY …]" is made of.
struct SingleTable
{
    QString name; // unquoted
    QString written; // as the statement writes it
    QStringView list; // what the statement selects
    qsizetype listEnd = 0; // where FROM and the rest of the statement begin
};

struct ChapterSource
{
    std::shared_ptr<RecordsetData> child;
    std::vector<QVector<int>> rowsOfParent; // child row indexes, by parent row index
};

// The errors that several parts of a recordset raise alike.
Error noCurrentRow();
Error notUpdatable();
Error fieldNotUpdatable();
Error pendingEdit();
Error closedRecordset();

QString quoteIdentifier(const QString &name);

class RecordsetData
{
public:
    Db db = Db::Main;
    QString sql;
    QVariantList params;
    RowReading reading = RowReading::AtOpen;
    bool open = false;
    QVector<RecordsetColumn> columns;
    CellStore rows;
    QVector<int> visible; // row indexes passing the filter
    int position = 0; // index into visible: -1 before the first, visible.size() after the last
    // Set when the current row was deleted: position then stands on the row after it,
    // and there is no current row until the cursor moves.
    bool deletedCurrent = false;
    QString filter;

    bool updatable = false;
    detail::TableInfo table;

    // The row being edited (assigned but not yet saved), its cells before the edit and
    // which of them the edit assigned.
    int editRow = -1;
    std::vector<Cell> original;
    std::vector<bool> dirty;

    QHash<QString, ChapterSource> chapters;

    std::map<int, Recordset::Listener> listeners;
    int nextListener = 1;

    void notify(RecordsetEvent event);
    void describe(detail::Statement &stmt, int firstColumn, const QString &candidateTable);
    QVector<ColumnType> columnTypes() const;
    void fetch(detail::Statement &stmt, int firstColumn, const QString &candidateTable);
    bool readKeys(detail::Handle &h, detail::Statement &stmt, const SingleTable &single);
    void opened();
    void openSql();
    void applyFilter();

    bool atRow() const { return !deletedCurrent && position >= 0 && position < visible.size(); }
    int currentRow() const; // index into rows; throws 3021 without a current row
    int columnIndex(const QString &name) const;
    QVariant value(int row, int ordinal) const { return rows.value(row, ordinal); }
    void store(int row, int ordinal, const QVariant &value);
    int requireColumn(const QString &name) const;
    // Whether the column is the table's counter key, which the table hands out itself.
    bool isCounterKey(int ordinal) const;

    void setValue(int ordinal, const QVariant &value);
    void save(bool keepOnRefusal = false);
    void cancel();
    void saveBeforeMove();
};

} // namespace ado
