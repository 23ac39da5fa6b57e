// Moving through a recordset's visible rows and narrowing them with a filter.
#include "recordset.h"

#include "collation.h"
#include "filter_p.h"
#include "recordset_p.h"
#include "values.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <limits>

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

// Equal as a grid shows the two: numbers by value, anything else by the texts shown, as the
// program's collation compares text.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    return compareText(displayText(a), displayText(b)) == 0;
}

// Only characters that weigh one letter each in the collation, case aside: such a text
// equals another only when the two are the same letters, case aside.
bool plainText(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// A condition on one column of the table, with its values.
struct Condition
{
    QString sql;
    QVariantList params;
    void add(const QString &term, const QVariantList &termParams = {})
    {
        sql += (sql.isEmpty() ? QString() : QStringLiteral(" OR ")) + term;
        params += termParams;
    }
};

// The numbers whose text, as a grid shows it, may equal a text that is not a number: a
// whole number shows its digits, any other number up to 15 digits with a decimal comma.
void addNumbersShownAs(Condition &c, const QString &column, const QString &text)
{
    if (!plainText(text)) {
        c.add(QStringLiteral("typeof(%1) IN ('integer', 'real')").arg(column));
        return;
    }
    static const QRegularExpression whole(QStringLiteral(R"(^-?\d+$)"));
    static const QRegularExpression decimal(
        QStringLiteral(R"(^-?\d+(,\d+)?(e[+-]\d+)?$)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression infinite(
        QStringLiteral(R"(^-?inf$)"), QRegularExpression::CaseInsensitiveOption);
    if (whole.match(text).hasMatch()) {
        bool ok = false;
        const qlonglong number = text.toLongLong(&ok);
        if (ok)
            c.add(QStringLiteral("%1 = ?").arg(column), {number});
    } else if (decimal.match(text).hasMatch()) {
        const double number = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        // Every number shown with these 15 digits lies this close to the one they spell.
        const double margin
            = std::max(std::fabs(number) * 1e-14, std::numeric_limits<double>::denorm_min());
        if (std::isfinite(number))
            c.add(QStringLiteral("%1 BETWEEN ? AND ?").arg(column),
                {number - margin, number + margin});
    } else if (infinite.match(text).hasMatch()) {
        c.add(QStringLiteral("%1 = ?").arg(column),
            {text.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::infinity()
                                               : std::numeric_limits<double>::infinity()});
    }
}

// The stored date texts that a grid may show as a text: a date shows dd/MM/yyyy, and a
// time after it when it has one.
void addDatesShownAs(Condition &c, const QString &column, const QString &text)
{
    if (!plainText(text)) {
        c.add(QStringLiteral("(%1 >= '' AND %1 < x'')").arg(column));
        return;
    }
    static const QRegularExpression shown(
        QStringLiteral(R"(^(\d\d)/(\d\d)/(\d{4})( \d\d:\d\d:\d\d)?$)"));
    const auto m = shown.match(text);
    if (!m.hasMatch())
        return;
    // The stored text begins with the day, and a blank or a T before a time.
    const QString day
        = m.captured(3) + QLatin1Char('-') + m.captured(2) + QLatin1Char('-') + m.captured(1);
    c.add(QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column), {day, day + QLatin1Char('U')});
}

// The rows of the table whose cell may equal the value as sameValue compares them: each
// is then compared here. Wherever the cell and the value are of one kind (numbers, texts in
// a text column, Null) the condition holds for those rows alone, through the column's index.
Condition mayHold(const QString &column, const detail::TableColumn &info, const QVariant &value)
{
    Condition c;
    if (value.isNull()) {
        c.add(QStringLiteral("%1 IS NULL").arg(column));
        return c;
    }
    const QString text = displayText(value);
    // A text column compares a number given to it as text too, so texts are compared
    // as texts there; elsewhere the number a text spells would be compared instead.
    if (info.textAffinity)
        c.add(QStringLiteral("%1 = ? COLLATE VELKORA_CI").arg(column), {text});
    else
        c.add(QStringLiteral("(%1 >= '' AND %1 < x'' AND CAST(%1 AS TEXT) = ? COLLATE VELKORA_CI)")
                  .arg(column),
            {text});
    // A blob shows the text its bytes spell, which the table does not compare.
    c.add(QStringLiteral("%1 >= x''").arg(column));
    if (!info.textAffinity) {
        if (isNumber(value)) {
            // Past 2^53 several whole numbers make the same double, which the table would
            // tell apart.
            const double number = value.toDouble();
            if (std::fabs(number) < 9007199254740992.0 || !std::isfinite(number))
                c.add(QStringLiteral("%1 = ?").arg(column), {number});
            else
                c.add(QStringLiteral("typeof(%1) IN ('integer', 'real')").arg(column));
        } else {
            addNumbersShownAs(c, column, text);
        }
    }
    if (info.type == ColumnType::Date || info.type == ColumnType::DateTime
        || info.type == ColumnType::Other)
        addDatesShownAs(c, column, text);
    return c;
}

// The rowids of the rows whose fields hold the values, or, when `differing`, of those that
// do not. The table narrows the rows; the cells it hands back are compared as rows already
// read are, so that a row is found alike whether it was read or not.
QSet<qint64> rowidsAnswering(const RecordsetData &d, const QVector<int> &ordinals,
    const QVariantList &values, bool differing)
{
    QStringList selected;
    QStringList where;
    QVariantList params;
    for (int k = 0; k < ordinals.size(); ++k) {
        const detail::TableColumn &info = d.table.columns[d.columns[ordinals[k]].tableColumn];
        const QString column = quoteIdentifier(info.name);
        const Condition c = mayHold(column, info, values.value(k));
        selected << column;
        where << QLatin1Char('(') + c.sql + QLatin1Char(')');
        params += c.params;
    }
    QString condition = where.join(QStringLiteral(" AND "));
    if (differing)
        condition = QStringLiteral("NOT (") + condition + QLatin1Char(')');
    detail::Statement stmt(detail::handle(d.db),
        QStringLiteral("SELECT _rowid_, ") + selected.join(QStringLiteral(", "))
            + QStringLiteral(" FROM ") + quoteIdentifier(d.table.name) + QStringLiteral(" WHERE ")
            + condition,
        params);
    QSet<qint64> rowids;
    while (stmt.next()) {
        bool same = true;
        for (int k = 0; same && k < ordinals.size(); ++k)
            same = sameValue(detail::columnValue(stmt.get(), k + 1, d.columns[ordinals[k]].type),
                values.value(k));
        if (same != differing)
            rowids.insert(sqlite3_column_int64(stmt.get(), 0));
    }
    return rowids;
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
    bool byKeys = d.rows.readsWhenWanted() && !ordinals.isEmpty();
    for (const int ordinal : std::as_const(ordinals))
        byKeys = byKeys && d.columns[ordinal].tableColumn >= 0;
    bool onlyNull = true;
    for (int k = 0; k < ordinals.size(); ++k)
        onlyNull = onlyNull && values.value(k).isNull();
    // A row the table no longer holds reads Null in every field: a search for Nulls alone
    // asks for the rows that differ, and every other row holds the values.
    const QSet<qint64> answered
        = byKeys ? rowidsAnswering(d, ordinals, values, onlyNull) : QSet<qint64>();
    for (int i = 0; i < d.visible.size(); ++i) {
        const int row = d.visible[i];
        if (byKeys && d.rows.isUnread(row)) {
            if (answered.contains(d.rows.rowid(row)) != onlyNull)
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
