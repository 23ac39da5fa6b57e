#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace ado {

// How a column stores its values; taken from its declared type.
enum class ColumnType { Text, Integer, Real, Date, DateTime, Other };

ColumnType columnTypeFromDeclaration(const QString &declared);

// The program's fixed Italian formats, whatever the machine's locale.
std::optional<double> parseNumber(const QString &text);
std::optional<QDateTime> parseDateTime(const QString &text);
std::optional<QDate> parseDate(const QString &text);

QString dateText(const QDate &date); // dd/MM/yyyy
QString dateTimeText(const QDateTime &dateTime); // dd/MM/yyyy HH:mm:ss
QString numberText(double value); // plain decimal, comma as decimal mark

// The text a value shows in a cell, a combo, a report field or a message.
QString displayText(const QVariant &value);

// Converts a value assigned to (or bound for) a column of the given type, as the
// original engine did; throws Error 13 when the value cannot be converted.
// An empty text becomes Null for number and date columns.
QVariant convertForColumn(const QVariant &value, ColumnType type);

// Typed statement parameters: a value headed for a number, date or text column.
inline QVariant asNumber(const QVariant &v)
{
    return convertForColumn(v, ColumnType::Real);
}
inline QVariant asInteger(const QVariant &v)
{
    return convertForColumn(v, ColumnType::Integer);
}
inline QVariant asDate(const QVariant &v)
{
    return convertForColumn(v, ColumnType::Date);
}
inline QVariant asDateTime(const QVariant &v)
{
    return convertForColumn(v, ColumnType::DateTime);
}
inline QVariant asText(const QVariant &v)
{
    return convertForColumn(v, ColumnType::Text);
}

// Format() with a pattern written in the usual notation ("##,##0.00", "0", "##.0",
// "dd/mm/yyyy", "ww"), giving Italian separators: 1234.5 with "##,##0.00" is "1.234,50".
QString format(const QVariant &value, const QString &pattern);
QString formatNumber(double value, const QString &pattern);
QString formatDateTime(const QDateTime &value, const QString &pattern);

// Week of the year counted from Sunday, week 1 holding the first of January.
int weekOfYear(const QDate &date);

// The program's one clock: "today" and "now" everywhere come from here, and tests set it.
namespace clock {
QDateTime now();
QDate today();
void set(const QDateTime &fixed); // the clock then stands still at that moment
void advance(qint64 seconds); // moves a set clock on
void reset(); // back to the system clock
} // namespace clock

} // namespace ado
