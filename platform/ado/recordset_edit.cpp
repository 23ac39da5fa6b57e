// Editing a recordset's rows: assigning fields, starting a new row with its reserved key,
// saving the row being edited, cancelling it and deleting the current row.
#include "recordset.h"

#include "error.h"
#include "recordset_p.h"

namespace ado {

namespace {

QVariant evaluateDefault(detail::Handle &h, const QString &expression, ColumnType type)
{
    QVariant value;
    if (expression.isEmpty())
        return value;
    // A default the engine cannot evaluate on its own reads as Null.
    passOver(err::StatementFailed, [&] {
        detail::Statement stmt(h, QStringLiteral("SELECT ") + expression);
        if (stmt.next())
            value = detail::columnValue(stmt.get(), 0, type);
    });
    return value;
}

// Reserves the next counter value of a table now, as the original engine handed the key
// out when the row was started.
qint64 reserveKey(detail::Handle &h, const QString &table)
{
    auto scalar = [&h](const QString &sql, const QVariantList &params) -> qint64 {
        detail::Statement stmt(h, sql, params);
        if (stmt.next() && sqlite3_column_type(stmt.get(), 0) != SQLITE_NULL)
            return sqlite3_column_int64(stmt.get(), 0);
        return 0;
    };
    const qint64 seq
        = scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table});
    const qint64 maxRowid
        = scalar(QStringLiteral("SELECT max(rowid) FROM ") + quoteIdentifier(table), {});
    const qint64 next = qMax(seq, maxRowid) + 1;
    if (detail::Statement(
            h, QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"), {next, table})
            .run()
        == 0)
        detail::Statement(h,
            QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table, next})
            .run();
    return next;
}

} // namespace

void RecordsetData::store(int row, int ordinal, const QVariant &value)
{
    // A value assigned again in the same edit takes the place of the one before; a cell
    // that the edit has not assigned yet may share its value with the saved cells.
    rows.assign(row, ordinal, value,
        row == editRow && ordinal < static_cast<int>(dirty.size()) && dirty[ordinal]);
}

bool RecordsetData::isCounterKey(int ordinal) const
{
    return table.autoIncrement && table.keyColumn >= 0
        && columns[ordinal].tableColumn == table.keyColumn;
}

void RecordsetData::setValue(int ordinal, const QVariant &value)
{
    const int r = currentRow();
    if (!updatable)
        throw notUpdatable();
    // A stored row keeps its counter key whatever is written to it: other tables' rows
    // point at the row by that key, and the table hands its counters out only once.
    if (isCounterKey(ordinal) && !rows.isNew(r))
        throw fieldNotUpdatable();
    const QVariant converted = convertForColumn(value, columns[ordinal].type);
    if (editRow != r) {
        saveBeforeMove();
        editRow = r;
        original.assign(rows.row(r), rows.row(r) + columns.size());
        dirty.assign(columns.size(), false);
    }
    store(r, ordinal, converted);
    dirty[ordinal] = true;
    notify(RecordsetEvent::ValuesChanged);
}

void RecordsetData::save(bool keepOnRefusal)
{
    if (editRow < 0)
        return;
    detail::Handle &h = detail::handle(db);
    const QString tableName = quoteIdentifier(table.name);
    try {
        if (rows.isNew(editRow)) {
            QStringList names;
            QVariantList values;
            if (table.keyColumn >= 0 && rows.rowid(editRow) > 0) {
                bool keyInRecordset = false;
                for (const auto &c : columns)
                    keyInRecordset = keyInRecordset || c.tableColumn == table.keyColumn;
                if (!keyInRecordset) {
                    names << quoteIdentifier(table.columns[table.keyColumn].name);
                    values << rows.rowid(editRow);
                }
            }
            for (int i = 0; i < columns.size(); ++i) {
                names << quoteIdentifier(table.columns[columns[i].tableColumn].name);
                values << value(editRow, i);
            }
            QString placeholders;
            for (int i = 0; i < names.size(); ++i)
                placeholders += i ? QStringLiteral(", ?") : QStringLiteral("?");
            const QString sqlText
                = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(tableName, names.join(QStringLiteral(", ")), placeholders);
            detail::Statement(h, sqlText, values).run();
            rows.setRowid(editRow, sqlite3_last_insert_rowid(h.db()));
            rows.setNew(editRow, false);
        } else {
            QStringList sets;
            QVariantList values;
            for (int i = 0; i < columns.size(); ++i) {
                if (i < static_cast<int>(dirty.size()) && dirty[i]) {
                    sets << quoteIdentifier(table.columns[columns[i].tableColumn].name)
                            + QStringLiteral(" = ?");
                    values << value(editRow, i);
                }
            }
            if (!sets.isEmpty()) {
                values << rows.rowid(editRow);
                const QString sqlText = QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?")
                                            .arg(tableName, sets.join(QStringLiteral(", ")));
                if (detail::Statement(h, sqlText, values).run() == 0)
                    throw Error(err::RowNotFound,
                        QStringLiteral("Impossibile trovare la riga da aggiornare. "
                                       "Alcuni valori potrebbero essere stati modificati "
                                       "dall'ultima lettura."));
            }
        }
    } catch (...) {
        // A failed save leaves nothing half-done: the row returns to what is stored, unless
        // the caller keeps the edit to try it again.
        if (!keepOnRefusal)
            cancel();
        throw;
    }
    dirty.clear();
    editRow = -1;
    original.clear();
}

void RecordsetData::cancel()
{
    if (editRow < 0)
        return;
    const int r = editRow;
    editRow = -1;
    if (rows.isNew(r)) {
        rows.removeRow(r);
        QVector<int> kept;
        for (int v : std::as_const(visible)) {
            if (v == r)
                continue;
            kept.append(v > r ? v - 1 : v);
        }
        visible = kept;
        position = qMin(position, static_cast<int>(visible.size()));
        notify(RecordsetEvent::RowsChanged);
    } else {
        std::copy(original.begin(), original.end(), rows.row(r));
        notify(RecordsetEvent::ValuesChanged);
    }
    dirty.clear();
    original.clear();
}

void RecordsetData::saveBeforeMove()
{
    // Moving away from an edited row saves it, as the original engine's cursors did.
    if (editRow >= 0)
        save();
}

void Recordset::addNew()
{
    RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    if (!d.updatable)
        throw notUpdatable();
    d.saveBeforeMove();
    detail::Handle &h = detail::handle(d.db);
    const qint64 rowid
        = d.table.keyColumn >= 0 && d.table.autoIncrement ? reserveKey(h, d.table.name) : 0;
    QVariantList defaults;
    for (int i = 0; i < d.columns.size(); ++i) {
        const detail::TableColumn &tc = d.table.columns[d.columns[i].tableColumn];
        if (d.columns[i].tableColumn == d.table.keyColumn && rowid > 0)
            defaults << static_cast<int>(rowid);
        else
            defaults << evaluateDefault(h, tc.defaultExpression, tc.type);
    }
    const int index = d.rows.appendRow();
    d.rows.setRowid(index, rowid);
    d.rows.setNew(index, true);
    for (int i = 0; i < defaults.size(); ++i)
        d.store(index, i, defaults[i]);
    d.dirty.assign(d.columns.size(), false);
    d.visible.append(index);
    d.position = d.visible.size() - 1;
    // The new row is current even when the row before it was just deleted.
    d.deletedCurrent = false;
    d.editRow = index;
    d.original.assign(d.rows.row(index), d.rows.row(index) + d.columns.size());
    d.notify(RecordsetEvent::RowsChanged);
    d.notify(RecordsetEvent::Moved);
}

void Recordset::update()
{
    RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    d.save();
    d.notify(RecordsetEvent::ValuesChanged);
}

void Recordset::saveEdit()
{
    RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    d.save(true);
    d.notify(RecordsetEvent::ValuesChanged);
}

void Recordset::cancelUpdate()
{
    data().cancel();
}

bool Recordset::editing() const
{
    return data().editRow >= 0;
}

void Recordset::deleteCurrent()
{
    RecordsetData &d = data();
    const int r = d.currentRow();
    if (!d.updatable)
        throw notUpdatable();
    if (d.rows.isNew(r)) {
        d.cancel();
        return;
    }
    d.saveBeforeMove();
    detail::Handle &h = detail::handle(d.db);
    detail::Statement(h,
        QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ?").arg(quoteIdentifier(d.table.name)),
        {d.rows.rowid(r)})
        .run();
    // The deleted row stays in the keyset but is no longer visible; the cursor stays put,
    // without a current row until it moves.
    d.visible.removeAt(d.position);
    d.deletedCurrent = true;
    std::fill_n(d.rows.row(r), d.columns.size(), Cell());
    d.notify(RecordsetEvent::RowsChanged);
}

} // namespace ado
