// Moving through a recordset's visible rows and narrowing them with a filter.
#include "recordset.h"

#include "collation.h"
#include "filter_p.h"
#include "recordset_p.h"
#include "values.h"

#include <QSet>

namespace ado {

namespace {

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Equal as the table compares a column with a value: numbers by value, anything else as
// the program's collation compares text.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    return compareText(displayText(a), displayText(b)) == 0;
}

} // namespace

int RecordsetData::currentRow() const
{
    if (!open)
        throw closedRecordset();
    if (!atRow())
        throw noCurrentRow();
    return visible[position];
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

int Recordset::findRow(const QStringList &fields, const QVariantList &values) const
{
    const RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    QVector<int> ordinals;
    for (const QString &field : fields)
        ordinals << d.requireColumn(field);
    // The rows not read yet are known by their rowids: the table tells which rowids hold the
    // values, through its indexes, and those rows are never read here.
    QSet<qint64> matching;
    bool byKeys = d.rows.readsWhenWanted();
    for (const int ordinal : std::as_const(ordinals))
        byKeys = byKeys && d.columns[ordinal].tableColumn >= 0;
    if (byKeys) {
        QStringList where;
        for (const int ordinal : std::as_const(ordinals))
            where << quoteIdentifier(d.table.columns[d.columns[ordinal].tableColumn].name)
                    + QStringLiteral(" IS ?");
        detail::Statement stmt(detail::handle(d.db),
            QStringLiteral("SELECT _rowid_ FROM ") + quoteIdentifier(d.table.name)
                + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
            values.mid(0, ordinals.size()));
        while (stmt.next())
            matching.insert(sqlite3_column_int64(stmt.get(), 0));
    }
    for (int i = 0; i < d.visible.size(); ++i) {
        const int row = d.visible[i];
        if (byKeys && d.rows.isUnread(row)) {
            if (matching.contains(d.rows.rowid(row)))
                return i;
            continue;
        }
        bool same = true;
        for (int k = 0; same && k < ordinals.size(); ++k)
            same = sameValue(d.value(row, ordinals[k]), values.value(k));
        if (same)
            return i;
    }
    return -1;
}

int Recordset::currentIndex() const
{
    const RecordsetData &d = data();
    return d.open && d.atRow() ? d.position : -1;
}

} // namespace ado
