#include "recordset.h"

#include "collation.h"
#include "error.h"
#include "filter_p.h"
#include "recordset_p.h"

#include <QRegularExpression>

namespace ado {

namespace {

Error noCurrentRow()
{
    return Error(err::NoCurrentRow,
        QStringLiteral("BOF o EOF è True oppure il record corrente è stato eliminato. "
                       "L'operazione richiesta richiede un record corrente."));
}

Error notUpdatable()
{
    return Error(err::NotSupported,
        QStringLiteral("L'operazione richiesta non è supportata dal Recordset corrente."));
}

// Requery and Close would lose an edit not yet saved: the caller saves or cancels it first.
Error pendingEdit()
{
    return Error(err::IllegalOperation,
        QStringLiteral("Operazione non consentita in questo contesto: salvare o annullare "
                       "prima la modifica in corso."));
}

Error closedRecordset()
{
    return Error(
        err::NotSupported, QStringLiteral("Operazione non consentita se l'oggetto è chiuso."));
}

QString quoteIdentifier(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\""))
        + QLatin1Char('"');
}

// True when every parenthesis opened in a select list closes there, quoted texts aside: a
// FROM after an unclosed one belongs to a subquery, not to the select itself.
bool closesItsParentheses(QStringView list)
{
    int depth = 0;
    QChar quote;
    for (QChar c : list) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            quote = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        }
    }
    return depth == 0 && quote.isNull();
}

// The one table a plain "SELECT … FROM t [WHERE …] [ORDER BY …]" reads, if that is its shape.
QString singleTableOf(const QString &sql)
{
    static const QRegularExpression shapeRe(
        QStringLiteral(
            R"(^\s*SELECT\s+(?!DISTINCT\b|ALL\b)(.+?)\s+FROM\s+("[^"]+"|\[[^\]]+\]|[A-Za-z_][A-Za-z0-9_]*)\s*(?:;\s*$|$|WHERE\b|ORDER\s+BY\b))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression blocking(
        QStringLiteral(R"(\b(JOIN|GROUP\s+BY|HAVING|UNION|INTERSECT|EXCEPT|LIMIT)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = shapeRe.match(sql);
    if (!m.hasMatch() || blocking.match(sql).hasMatch() || !closesItsParentheses(m.capturedView(1)))
        return {};
    QString table = m.captured(2);
    if (table.startsWith(QLatin1Char('"')) || table.startsWith(QLatin1Char('[')))
        table = table.mid(1, table.size() - 2);
    return table;
}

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

// ---------------------------------------------------------------------------------------------
// RecordsetData

void RecordsetData::notify(RecordsetEvent event)
{
    if (listeners.empty())
        return;
    // Listeners may unsubscribe while being told.
    const auto copy = listeners;
    for (const auto &[id, listener] : copy)
        if (listener && listeners.count(id))
            listener(event);
}

void RecordsetData::fetch(detail::Statement &stmt, int firstColumn, const QString &candidateTable)
{
    const int count = sqlite3_column_count(stmt.get());
    columns.clear();
    rows.reset(0);
    bool sameTable = !candidateTable.isEmpty();
    for (int i = firstColumn; i < count; ++i) {
        RecordsetColumn c;
        c.name = QString::fromUtf8(sqlite3_column_name(stmt.get(), i));
        c.type
            = columnTypeFromDeclaration(QString::fromUtf8(sqlite3_column_decltype(stmt.get(), i)));
        if (sameTable) {
            const char *origin = sqlite3_column_table_name(stmt.get(), i);
            const char *originColumn = sqlite3_column_origin_name(stmt.get(), i);
            if (!origin || QString::fromUtf8(origin).compare(table.name, Qt::CaseInsensitive) != 0
                || !originColumn) {
                sameTable = false;
            } else {
                c.tableColumn = table.indexOf(QString::fromUtf8(originColumn));
                if (c.tableColumn < 0)
                    sameTable = false;
                else
                    c.type = table.columns[c.tableColumn].type;
            }
        }
        columns.append(c);
    }
    updatable = sameTable;
    if (!updatable)
        for (auto &c : columns)
            c.tableColumn = -1;

    const int width = columns.size();
    rows.reset(width);
    sqlite3_stmt *raw = stmt.get();
    while (stmt.next()) {
        const int r = rows.appendRow();
        if (firstColumn > 0)
            rows.setRowid(r, sqlite3_column_int64(raw, 0));
        Cell *cell = rows.row(r);
        for (int i = 0; i < width; ++i, ++cell) {
            const int column = i + firstColumn;
            switch (sqlite3_column_type(raw, column)) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER:
                cell->kind = Cell::Integer;
                cell->integer = sqlite3_column_int64(raw, column);
                break;
            case SQLITE_FLOAT:
                cell->kind = Cell::Real;
                cell->real = sqlite3_column_double(raw, column);
                break;
            case SQLITE_BLOB:
                rows.storeSlice(*cell, static_cast<const char *>(sqlite3_column_blob(raw, column)),
                    sqlite3_column_bytes(raw, column), Cell::Blob);
                break;
            default: {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(raw, column));
                const int size = sqlite3_column_bytes(raw, column);
                const QVariant date = detail::dateFromText(text, size, columns[i].type);
                if (date.typeId() == QMetaType::QDate) {
                    cell->kind = Cell::Date;
                    cell->moment = {static_cast<qint32>(date.toDate().toJulianDay()), 0};
                } else if (date.typeId() == QMetaType::QDateTime) {
                    const QDateTime moment = date.toDateTime();
                    cell->kind = Cell::DateTime;
                    cell->moment = {static_cast<qint32>(moment.date().toJulianDay()),
                        moment.time().msecsSinceStartOfDay()};
                } else {
                    rows.storeSlice(*cell, text, size, Cell::Text);
                }
            }
            }
        }
    }
    visible.resize(rows.rowCount());
    for (int i = 0; i < visible.size(); ++i)
        visible[i] = i;
    position = 0;
    deletedCurrent = false;
    filter.clear();
    editRow = -1;
    original.clear();
    dirty.clear();
    open = true;
}

void RecordsetData::store(int row, int ordinal, const QVariant &value)
{
    // A value assigned again in the same edit takes the place of the one before; a cell
    // that the edit has not assigned yet may share its value with the saved cells.
    rows.assign(row, ordinal, value,
        row == editRow && ordinal < static_cast<int>(dirty.size()) && dirty[ordinal]);
}

void RecordsetData::openSql()
{
    detail::Handle &h = detail::handle(db);
    const QString candidate = singleTableOf(sql);
    const detail::TableInfo *info = candidate.isEmpty() ? nullptr : h.tableInfo(candidate);
    QString text = sql;
    int firstColumn = 0;
    if (info) {
        table = *info;
        static const QRegularExpression select(
            QStringLiteral(R"(^\s*SELECT\s+)"), QRegularExpression::CaseInsensitiveOption);
        const auto m = select.match(sql);
        text = QStringLiteral("SELECT _rowid_, ") + sql.mid(m.capturedEnd());
        firstColumn = 1;
    } else {
        table = {};
    }
    try {
        detail::Statement stmt(h, text, params);
        fetch(stmt, firstColumn, info ? table.name : QString());
    } catch (...) {
        open = false;
        throw;
    }
}

int RecordsetData::currentRow() const
{
    if (!open)
        throw closedRecordset();
    if (!atRow())
        throw noCurrentRow();
    return visible[position];
}

int RecordsetData::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int RecordsetData::requireColumn(const QString &name) const
{
    if (!open)
        throw closedRecordset();
    const int i = columnIndex(name);
    if (i < 0)
        throw Error(err::ItemNotFound,
            QStringLiteral("Impossibile trovare l'elemento '%1' nell'insieme "
                           "corrispondente al nome o al numero richiesto.")
                .arg(name));
    return i;
}

void RecordsetData::setValue(int ordinal, const QVariant &value)
{
    const int r = currentRow();
    if (!updatable)
        throw notUpdatable();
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

void RecordsetData::save()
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
        // A failed save leaves nothing half-done: the row returns to what is stored.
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

void RecordsetData::applyFilter()
{
    visible.clear();
    if (filter.trimmed().isEmpty()) {
        visible.resize(rows.rowCount());
        for (int i = 0; i < visible.size(); ++i)
            visible[i] = i;
    } else {
        const FilterExpression expression = FilterExpression::parse(filter);
        for (int i = 0; i < rows.rowCount(); ++i) {
            auto valueOf
                = [&](const QString &name) -> QVariant { return value(i, requireColumn(name)); };
            if (expression.matches(valueOf))
                visible.append(i);
        }
    }
    position = 0;
    deletedCurrent = false;
}

// ---------------------------------------------------------------------------------------------
// Field

Field::Field(std::shared_ptr<RecordsetData> data, int ordinal)
    : m_data(std::move(data))
    , m_ordinal(ordinal)
{ }

QString Field::name() const
{
    return m_data->columns[m_ordinal].name;
}

ColumnType Field::type() const
{
    return m_data->columns[m_ordinal].type;
}

QVariant Field::value() const
{
    return m_data->value(m_data->currentRow(), m_ordinal);
}

void Field::setValue(const QVariant &value)
{
    m_data->setValue(m_ordinal, value);
}

// ---------------------------------------------------------------------------------------------
// Recordset

Recordset::Recordset()
    : m_data(std::make_shared<RecordsetData>())
{ }

Recordset::Recordset(std::shared_ptr<RecordsetData> data)
    : m_data(std::move(data))
{ }

RecordsetData &Recordset::data() const
{
    return *m_data;
}

Recordset Recordset::query(const QString &sql, const QVariantList &params, Db db)
{
    Recordset rs;
    rs.open(sql, params, db);
    return rs;
}

void Recordset::open(const QString &sql, const QVariantList &params, Db db)
{
    RecordsetData &d = data();
    if (d.open)
        close();
    d.db = db;
    d.sql = sql;
    d.params = params;
    d.chapters.clear();
    d.openSql();
    d.notify(RecordsetEvent::RowsChanged);
}

void Recordset::requery()
{
    RecordsetData &d = data();
    if (!d.open && d.sql.isEmpty())
        throw closedRecordset();
    if (d.editRow >= 0)
        throw pendingEdit();
    d.deletedCurrent = false;
    // The chapters were related to the rows read before: a grouped source is built anew.
    d.chapters.clear();
    d.openSql();
    d.notify(RecordsetEvent::RowsChanged);
}

void Recordset::close()
{
    RecordsetData &d = data();
    if (!d.open)
        return;
    if (d.editRow >= 0)
        throw pendingEdit();
    d.open = false;
    d.rows.reset(0);
    d.visible.clear();
    d.columns.clear();
    d.chapters.clear();
    d.position = 0;
    d.deletedCurrent = false;
    d.notify(RecordsetEvent::Closed);
}

bool Recordset::isOpen() const
{
    return data().open;
}

bool Recordset::isUpdatable() const
{
    return data().open && data().updatable;
}

QString Recordset::source() const
{
    return data().sql;
}

Db Recordset::database() const
{
    return data().db;
}

bool Recordset::eof() const
{
    const RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    return d.position >= d.visible.size();
}

bool Recordset::bof() const
{
    const RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    return d.position < 0 || d.visible.isEmpty();
}

int Recordset::recordCount() const
{
    const RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    return d.visible.size();
}

void Recordset::moveFirst()
{
    RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    d.saveBeforeMove();
    d.deletedCurrent = false;
    d.position = 0;
    d.notify(RecordsetEvent::Moved);
}

void Recordset::moveNext()
{
    RecordsetData &d = data();
    // After a delete the cursor already stands on the next row (or past the last one).
    const bool afterDelete = d.open && d.deletedCurrent;
    if (!afterDelete && eof())
        throw noCurrentRow();
    d.saveBeforeMove();
    if (afterDelete)
        d.deletedCurrent = false;
    else
        ++d.position;
    d.notify(RecordsetEvent::Moved);
}

void Recordset::movePrevious()
{
    RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    if (d.position < 0 || d.visible.isEmpty())
        throw noCurrentRow();
    d.saveBeforeMove();
    d.deletedCurrent = false;
    --d.position;
    d.notify(RecordsetEvent::Moved);
}

void Recordset::moveLast()
{
    RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    d.saveBeforeMove();
    d.deletedCurrent = false;
    d.position = d.visible.isEmpty() ? 0 : d.visible.size() - 1;
    d.notify(RecordsetEvent::Moved);
}

void Recordset::move(int rows)
{
    RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    if (rows == 0)
        return;
    if ((rows > 0 && d.position >= d.visible.size()) || (rows < 0 && d.position < 0))
        throw noCurrentRow();
    d.saveBeforeMove();
    if (d.deletedCurrent && rows > 0)
        --rows;
    d.deletedCurrent = false;
    d.position = qBound(-1, d.position + rows, static_cast<int>(d.visible.size()));
    d.notify(RecordsetEvent::Moved);
}

int Recordset::absolutePosition() const
{
    const RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    if (d.visible.isEmpty())
        return -1;
    if (d.position < 0)
        return -2;
    if (d.position >= d.visible.size())
        return -3;
    return d.position + 1;
}

void Recordset::setAbsolutePosition(int position)
{
    RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    if (position < 1 || position > d.visible.size())
        throw Error(
            err::InvalidPropertyValue, QStringLiteral("Valore della proprietà non valido."));
    d.saveBeforeMove();
    d.deletedCurrent = false;
    d.position = position - 1;
    d.notify(RecordsetEvent::Moved);
}

QVariant Recordset::bookmark() const
{
    return data().currentRow();
}

void Recordset::setBookmark(const QVariant &bookmark)
{
    RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    bool ok = false;
    const int row = bookmark.toInt(&ok);
    const int index = ok ? static_cast<int>(d.visible.indexOf(row)) : -1;
    if (index < 0)
        throw noCurrentRow();
    d.saveBeforeMove();
    d.deletedCurrent = false;
    d.position = index;
    d.notify(RecordsetEvent::Moved);
}

void Recordset::setFilter(const QString &expression)
{
    RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    d.saveBeforeMove();
    const QString previous = d.filter;
    d.filter = expression;
    try {
        d.applyFilter();
    } catch (...) {
        d.filter = previous;
        d.applyFilter();
        throw;
    }
    d.notify(RecordsetEvent::RowsChanged);
}

QString Recordset::filter() const
{
    return data().filter;
}

int Recordset::fieldCount() const
{
    return data().columns.size();
}

QString Recordset::fieldName(int ordinal) const
{
    const RecordsetData &d = data();
    if (ordinal < 0 || ordinal >= d.columns.size())
        throw Error(err::ItemNotFound,
            QStringLiteral("Elemento %1 non trovato nell'insieme.").arg(ordinal));
    return d.columns[ordinal].name;
}

int Recordset::fieldIndex(const QString &name) const
{
    return data().columnIndex(name);
}

Field Recordset::field(const QString &name) const
{
    return Field(m_data, data().requireColumn(name));
}

Field Recordset::field(int ordinal) const
{
    const RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    if (ordinal < 0 || ordinal >= d.columns.size())
        throw Error(err::ItemNotFound,
            QStringLiteral("Elemento %1 non trovato nell'insieme.").arg(ordinal));
    return Field(m_data, ordinal);
}

QVariant Recordset::valueAt(int row, int ordinal) const
{
    const RecordsetData &d = data();
    if (!d.open || row < 0 || row >= d.visible.size() || ordinal < 0 || ordinal >= d.columns.size())
        return {};
    return d.value(d.visible[row], ordinal);
}

int Recordset::currentIndex() const
{
    const RecordsetData &d = data();
    return d.open && d.atRow() ? d.position : -1;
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

bool Recordset::hasChapter(const QString &name) const
{
    for (auto it = data().chapters.cbegin(); it != data().chapters.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Recordset Recordset::chapter(const QString &name) const
{
    const RecordsetData &d = data();
    const int r = d.currentRow();
    for (auto it = d.chapters.cbegin(); it != d.chapters.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const RecordsetData &child = *it->child;
        auto out = std::make_shared<RecordsetData>();
        out->db = child.db;
        out->sql = child.sql;
        out->columns = child.columns;
        for (auto &c : out->columns)
            c.tableColumn = -1;
        out->rows.reset(out->columns.size());
        out->rows.copyRowsOf(child.rows, it->rowsOfParent[r]);
        out->visible.resize(out->rows.rowCount());
        for (int i = 0; i < out->visible.size(); ++i)
            out->visible[i] = i;
        out->open = true;
        return Recordset(out);
    }
    throw Error(err::ItemNotFound,
        QStringLiteral("Impossibile trovare l'elemento '%1' nell'insieme.").arg(name));
}

int Recordset::subscribe(Listener listener) const
{
    RecordsetData &d = *m_data;
    const int id = d.nextListener++;
    d.listeners.emplace(id, std::move(listener));
    return id;
}

void Recordset::unsubscribe(int id) const
{
    m_data->listeners.erase(id);
}

// ---------------------------------------------------------------------------------------------

Recordset shape(const QString &parentSql, const QString &childSql,
    const QList<QPair<QString, QString>> &relate, Db db, const QVariantList &parentParams,
    const QVariantList &childParams)
{
    Recordset parent;
    parent.open(parentSql, parentParams, db);
    Recordset child;
    child.open(childSql, childParams, db);
    RecordsetData &p = *parent.m_data;
    RecordsetData &c = *child.m_data;
    QVector<QPair<int, int>> pairs;
    for (const auto &[parentColumn, childColumn] : relate)
        pairs.append({p.requireColumn(parentColumn), c.requireColumn(childColumn)});

    // Related values are matched through a key that is equal exactly when the
    // collation calls two values equal; Null relates only to Null.
    auto keyOf = [](const RecordsetData &d, int row, const QVector<int> &ordinals) {
        QString key;
        for (int o : ordinals) {
            const QVariant v = d.value(row, o);
            key += v.isNull()
                ? QStringLiteral("\x01")
                : displayText(v).normalized(QString::NormalizationForm_C).toCaseFolded();
            key += QChar(0x1f);
        }
        return key;
    };
    QVector<int> parentOrdinals, childOrdinals;
    for (const auto &[pi, ci] : pairs) {
        parentOrdinals.append(pi);
        childOrdinals.append(ci);
    }
    QHash<QString, QVector<int>> childrenByKey;
    for (int cr = 0; cr < c.rows.rowCount(); ++cr)
        childrenByKey[keyOf(c, cr, childOrdinals)].append(cr);
    ChapterSource chapter;
    chapter.child = child.m_data;
    chapter.rowsOfParent.resize(p.rows.rowCount());
    for (int pr = 0; pr < p.rows.rowCount(); ++pr)
        chapter.rowsOfParent[pr] = childrenByKey.value(keyOf(p, pr, parentOrdinals));
    p.chapters.insert(QStringLiteral("Dati"), chapter);
    p.updatable = false;
    return parent;
}

} // namespace ado
