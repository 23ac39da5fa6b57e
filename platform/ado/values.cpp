/*
 * Converts values between the program's fixed Italian text notation and typed QVariants.
 * columnTypeFromDeclaration maps a declared SQL type to a ColumnType. convertForColumn uses that
 * type, with parseNumber and parseDateTime, to coerce assigned values or throw a type mismatch.
 * displayText, numberText and the date texts turn values back into text, while format reads a
 * pattern to choose between formatNumber and formatDateTime. The clock functions share one
 * optional fixed moment, which now and today read before falling back to the system time.
 */
#include "values.h"

#include "error.h"

#include <QRegularExpression>
#include <cmath>

namespace ado {

namespace {

// The type-mismatch error that convertForColumn throws for every value it cannot turn into the
// column's type.
Error typeMismatch()
{
    return Error(err::TypeMismatch, QStringLiteral("Tipo non corrispondente"));
}

// Only arithmetic metatypes count; Bool is left out so each caller decides on its own how a
// boolean converts.
bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

double toDouble(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    return v.toDouble();
}

const char *const kMonthNames[] = {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno",
    "luglio", "agosto", "settembre", "ottobre", "novembre", "dicembre"};
const char *const kDayNames[]
    = {"lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato", "domenica"};

} // namespace

// The order of the tests matters: DATETIME and TIMESTAMP are checked before DATE because DATETIME
// starts with DATE, and INT is checked before the text and real words, so "BIGINT" is Integer and
// "DECIMAL" reaches Real through DEC. An empty or unrecognised declaration gives Other.
ColumnType columnTypeFromDeclaration(const QString &declared)
{
    const QString d = declared.trimmed().toUpper();
    if (d.isEmpty())
        return ColumnType::Other;
    if (d.startsWith(QLatin1String("DATETIME")) || d.startsWith(QLatin1String("TIMESTAMP")))
        return ColumnType::DateTime;
    if (d.startsWith(QLatin1String("DATE")))
        return ColumnType::Date;
    if (d.contains(QLatin1String("INT")))
        return ColumnType::Integer;
    if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("TEXT"))
        || d.contains(QLatin1String("CLOB")) || d.contains(QLatin1String("MEMO")))
        return ColumnType::Text;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA"))
        || d.contains(QLatin1String("DOUB")) || d.contains(QLatin1String("NUM"))
        || d.contains(QLatin1String("DEC")))
        return ColumnType::Real;
    return ColumnType::Other;
}

std::optional<double> parseNumber(const QString &text)
{
    // Italian notation: a point groups thousands, a comma marks the decimals. A point
    // that does not group three digits is refused rather than silently ignored, so a
    // typed "2.5" is an error instead of 25.
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*([+-]?)\s*(\d{1,3}(?:\.\d{3})+|\d*)(?:,(\d*))?(?:[eE]([+-]?\d+))?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString intPart = m.captured(2);
    const QString decPart = m.captured(3);
    // A bare sign or a lone comma matches the pattern but carries no digits, so it is refused here
    // instead of reading as 0.
    if (intPart.isEmpty() && decPart.isEmpty())
        return std::nullopt;
    intPart.remove(QLatin1Char('.'));
    QString plain = (intPart.isEmpty() ? QStringLiteral("0") : intPart);
    if (!decPart.isEmpty())
        plain += QLatin1Char('.') + decPart;
    if (!m.captured(4).isEmpty())
        plain += QLatin1Char('e') + m.captured(4);
    bool ok = false;
    double v = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // The sign is applied last because the rebuilt string never carries it.
    return m.captured(1) == QLatin1String("-") ? -v : v;
}

// Day-first text such as "12/03/2024 10.30" is tried before ISO "2024-03-12T10:30:00.5". Missing
// time parts capture as empty and toInt gives 0, so a bare date means midnight. ISO fractions of a
// second are matched but dropped.
std::optional<QDateTime> parseDateTime(const QString &text)
{
    static const QRegularExpression dmy(QStringLiteral(
        R"(^\s*(\d{1,2})[/.-](\d{1,2})[/.-](\d{2}|\d{4})(?:\s+(\d{1,2})[.:](\d{1,2})(?:[.:](\d{1,2}))?)?\s*$)"));
    static const QRegularExpression iso(QStringLiteral(
        R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.\d+)?)?)?\s*$)"));
    int day = 0, month = 0, year = 0, h = 0, mi = 0, s = 0;
    if (auto m = dmy.match(text); m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(2).toInt();
        year = m.captured(3).toInt();
        // Two-digit years pivot at 30: "29" gives 2029 and "30" gives 1930.
        if (m.captured(3).size() == 2)
            year += year < 30 ? 2000 : 1900;
        h = m.captured(4).toInt();
        mi = m.captured(5).toInt();
        s = m.captured(6).toInt();
    } else if (auto m = iso.match(text); m.hasMatch()) {
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
        h = m.captured(4).toInt();
        mi = m.captured(5).toInt();
        s = m.captured(6).toInt();
    } else {
        return std::nullopt;
    }
    // QDate and QTime reject out-of-range parts such as 31/02 or 25:00, so these give nullopt
    // instead of a rolled-over date.
    const QDate date(year, month, day);
    const QTime time(h, mi, s);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

std::optional<QDate> parseDate(const QString &text)
{
    // Any time of day in the text is accepted and then discarded.
    if (auto dt = parseDateTime(text))
        return dt->date();
    return std::nullopt;
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString dateTimeText(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString numberText(double value)
{
    // Whole finite values under 1e15 print without decimals, so 3.0 gives "3". Everything else
    // gets 15 significant digits with the point swapped for a comma, so 2.5 gives "2,5".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qlonglong>(value));
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString displayText(const QVariant &value)
{
    // Invalid and Null both give an empty text.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return dateText(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A date-time at exactly midnight shows as a date alone.
        return dt.time() == QTime(0, 0) ? dateText(dt.date()) : dateTimeText(dt);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Vero") : QStringLiteral("Falso");
    default:
        return value.toString();
    }
}

QVariant convertForColumn(const QVariant &value, ColumnType type)
{
    if (!value.isValid() || value.isNull())
        return {};
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();

    switch (type) {
    case ColumnType::Text:
        // Non-text values are written as they would be displayed, so a date becomes "dd/MM/yyyy"
        // and true becomes "Vero".
        if (isText)
            return text;
        return displayText(value);

    case ColumnType::Integer:
    case ColumnType::Real: {
        double number = 0;
        if (isText) {
            // Blank text, including text made only of spaces, becomes Null instead of a mismatch.
            if (text.trimmed().isEmpty())
                return {};
            const auto parsed = parseNumber(text);
            if (!parsed)
                throw typeMismatch();
            number = *parsed;
        } else if (isNumeric(value) || value.typeId() == QMetaType::Bool) {
            number = toDouble(value);
        } else {
            throw typeMismatch();
        }
        if (type == ColumnType::Integer) {
            // Whole-number columns round half to even, as the original engine did.
            const double r = std::nearbyint(number);
            // Past about 9.2e18 the cast to qlonglong would overflow, so such values are refused.
            // With the default rounding mode, "2,5" stores 2 and "3,5" stores 4.
            if (std::fabs(r) > 9.2e18)
                throw typeMismatch();
            return QVariant::fromValue<qlonglong>(static_cast<qlonglong>(r));
        }
        return number;
    }

    case ColumnType::Date:
    case ColumnType::DateTime: {
        QDateTime dt;
        if (isText) {
            if (text.trimmed().isEmpty())
                return {};
            const auto parsed = parseDateTime(text);
            if (!parsed)
                throw typeMismatch();
            dt = *parsed;
        } else if (value.typeId() == QMetaType::QDate) {
            // A plain date is taken as midnight before the column type decides what to keep.
            dt = QDateTime(value.toDate(), QTime(0, 0));
        } else if (value.typeId() == QMetaType::QDateTime) {
            dt = value.toDateTime();
        } else if (isNumeric(value)) {
            // A number in a date column (the 0 of "not yet") is kept as that number.
            return QVariant::fromValue<qlonglong>(static_cast<qlonglong>(toDouble(value)));
        } else {
            throw typeMismatch();
        }
        // A Date column keeps only the day, whatever time the input carried.
        if (type == ColumnType::Date)
            return dt.date();
        // Milliseconds are dropped so stored date-times hold whole seconds, matching clock::now.
        dt.setTime(QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
        return dt;
    }

    case ColumnType::Other:
        // Unrecognised column types store the value unchanged, without any check.
        return value;
    }
    return value;
}

// The pattern's first and last '#' or '0' bound the numeric body, and the literals on either side
// are kept. For example, 0.25 with "##.0" gives intSpec "##", decSpec "0", intMin 0, decMin 1 and
// decMax 1; it rounds to 0.3, the zero integer part is dropped, and the result is ",3".
QString formatNumber(double value, const QString &pattern)
{
    if (pattern.isEmpty())
        return numberText(value);
    // Split the pattern into literal prefix, numeric placeholder and literal suffix.
    int first = -1, last = -1;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('#') || c == QLatin1Char('0')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // Quotes and backslashes are removed but the characters they enclose or escape are kept, so
    // "\"kg\"" prints kg.
    auto literal = [](QString s) { return s.remove(QLatin1Char('"')).remove(QLatin1Char('\\')); };
    // A pattern with no placeholder prints as literal text, whatever the value.
    if (first < 0)
        return literal(pattern);
    // A decimal point or grouping comma just before the first placeholder belongs to it.
    while (first > 0
        && (pattern.at(first - 1) == QLatin1Char('.') || pattern.at(first - 1) == QLatin1Char(',')))
        --first;
    const QString prefix = literal(pattern.left(first));
    const QString suffix = literal(pattern.mid(last + 1));
    const QString body = pattern.mid(first, last - first + 1);

    // In the pattern '.' is the decimal point and ',' turns on grouping; the output uses the
    // Italian marks the other way round.
    const int point = body.indexOf(QLatin1Char('.'));
    const QString intSpec = point < 0 ? body : body.left(point);
    const QString decSpec = point < 0 ? QString() : body.mid(point + 1);
    const bool grouping = intSpec.contains(QLatin1Char(','));
    const int intMin = intSpec.count(QLatin1Char('0'));
    const int decMin = decSpec.count(QLatin1Char('0'));
    const int decMax = decMin + decSpec.count(QLatin1Char('#'));

    const bool negative = value < 0;
    const double scale = std::pow(10.0, decMax);
    // Half away from zero, with a nudge against binary representation error.
    const double rounded = std::floor(std::fabs(value) * scale + 0.5 + 1e-9) / scale;
    // QString::number always writes '.' with no grouping, whatever the locale, so splitting on '.'
    // here is reliable.
    QString digits = QString::number(rounded, 'f', decMax);
    QString intDigits = decMax > 0 ? digits.section(QLatin1Char('.'), 0, 0) : digits;
    QString decDigits = decMax > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    // Optional '#' decimals lose trailing zeros, but '0' decimals do not: 1.5 with "0.0#" becomes
    // "1.50" and then "1,5".
    while (decDigits.size() > decMin && decDigits.endsWith(QLatin1Char('0')))
        decDigits.chop(1);
    if (intDigits == QLatin1String("0") && intMin == 0)
        intDigits.clear();
    while (intDigits.size() < intMin)
        intDigits.prepend(QLatin1Char('0'));
    if (grouping) {
        // Points are inserted from the right every three digits, so "1234567" gets them at indexes
        // 4 and then 1, giving "1.234.567".
        for (int i = intDigits.size() - 3; i > 0; i -= 3)
            intDigits.insert(i, QLatin1Char('.'));
    }
    QString out = intDigits;
    if (point >= 0)
        out += QLatin1Char(',') + decDigits;
    // A negative value that rounds to zero loses its minus, so -0.004 with "0.00" prints "0,00".
    const bool allZero = rounded == 0.0;
    return prefix + (negative && !allZero ? QStringLiteral("-") : QString()) + out + suffix;
}

// The pattern is read in runs of one letter, ignoring case, and each run's length picks the width
// or name form. Quoted text is copied verbatim, and letters with no meaning are copied as written.
// An "m" means minutes when an "h" came earlier with only non-letters between, so "hh:mm" shows
// minutes and "dd/mm" shows the month.
QString formatDateTime(const QDateTime &value, const QString &pattern)
{
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool afterHour = false;
    int i = 0;
    auto run = [&](QChar c) {
        int n = 0;
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == c)
            ++n;
        return n;
    };
    while (i < pattern.size()) {
        const QChar c = pattern.at(i).toLower();
        if (pattern.at(i) == QLatin1Char('"')) {
            const int end = pattern.indexOf(QLatin1Char('"'), i + 1);
            out += pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        const int n = (c.isLetter() ? run(c) : 1);
        if (c == QLatin1Char('y')) {
            // Three or more y's give the full year; one or two give the last two digits
            // zero-padded, so "yy" prints 24 for 2024.
            out += n >= 3 ? QString::number(d.year())
                          : QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
        } else if (c == QLatin1Char('m') && afterHour) {
            out += n >= 2 ? QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'))
                          : QString::number(t.minute());
        } else if (c == QLatin1Char('m')) {
            if (n >= 4)
                out += QString::fromUtf8(kMonthNames[d.month() - 1]);
            else if (n == 3)
                out += QString::fromUtf8(kMonthNames[d.month() - 1]).left(3);
            else
                out += n == 2 ? QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'))
                              : QString::number(d.month());
        } else if (c == QLatin1Char('d')) {
            if (n >= 4)
                out += QString::fromUtf8(kDayNames[d.dayOfWeek() - 1]);
            else if (n == 3)
                out += QString::fromUtf8(kDayNames[d.dayOfWeek() - 1]).left(3);
            else
                out += n == 2 ? QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'))
                              : QString::number(d.day());
        } else if (c == QLatin1Char('w')) {
            // "ww" is weekOfYear; a single "w" is the weekday counted from Sunday as 1, since Qt's
            // Sunday 7 becomes 1 and Monday 1 becomes 2.
            out += n >= 2 ? QString::number(weekOfYear(d)) : QString::number(d.dayOfWeek() % 7 + 1);
        } else if (c == QLatin1Char('h')) {
            out += n >= 2 ? QStringLiteral("%1").arg(t.hour(), 2, 10, QLatin1Char('0'))
                          : QString::number(t.hour());
        } else if (c == QLatin1Char('n')) {
            out += n >= 2 ? QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'))
                          : QString::number(t.minute());
        } else if (c == QLatin1Char('s')) {
            out += n >= 2 ? QStringLiteral("%1").arg(t.second(), 2, 10, QLatin1Char('0'))
                          : QString::number(t.second());
        } else {
            out += pattern.mid(i, n);
        }
        // Any other letter clears the hour context, but separators carry it forward.
        afterHour = (c == QLatin1Char('h')) || (afterHour && !c.isLetter());
        i += n;
    }
    return out;
}

QString format(const QVariant &value, const QString &pattern)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (pattern.isEmpty())
        return displayText(value);
    bool datePattern = false;
    bool numberPattern = false;
    bool quoted = false;
    // Only unquoted characters decide the kind of pattern; a quote toggles the state before the
    // character is checked.
    for (QChar c : pattern) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == QLatin1Char('#') || c == QLatin1Char('0'))
            numberPattern = true;
        const QChar l = c.toLower();
        if (l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('y')
            || l == QLatin1Char('w') || l == QLatin1Char('h') || l == QLatin1Char('n')
            || l == QLatin1Char('s'))
            datePattern = true;
    }
    // Date and date-time values are always formatted as dates, even under a numeric pattern.
    if (value.typeId() == QMetaType::QDate)
        return formatDateTime(QDateTime(value.toDate(), QTime(0, 0)), pattern);
    if (value.typeId() == QMetaType::QDateTime)
        return formatDateTime(value.toDateTime(), pattern);
    if (datePattern && !numberPattern) {
        // Text or a number under a purely date pattern is parsed as day-first or ISO text; what
        // does not parse, such as 5 with "dd/mm", comes back as its plain string.
        if (auto dt = parseDateTime(value.toString()))
            return formatDateTime(*dt, pattern);
        return value.toString();
    }
    if (value.typeId() == QMetaType::QString) {
        // Text is read in Italian notation, so "1.234,5" with "0.0" gives "1234,5"; text that is
        // not a number comes back unchanged.
        if (auto n = parseNumber(value.toString()))
            return formatNumber(*n, pattern);
        return value.toString();
    }
    return formatNumber(toDouble(value), pattern);
}

int weekOfYear(const QDate &date)
{
    // For example, when 1 January is a Wednesday the offset is 3: day 4, a Saturday, gives
    // (3+3)/7+1 = 1, and day 5, the Sunday after, gives (4+3)/7+1 = 2.
    const int offset = QDate(date.year(), 1, 1).dayOfWeek() % 7; // Sunday counts as 0
    return (date.dayOfYear() - 1 + offset) / 7 + 1;
}

namespace clock {
namespace {
// Empty means the system clock; one value shared by every caller in the process.
std::optional<QDateTime> g_fixed;
}

QDateTime now()
{
    // A set moment is returned as given, without truncating it to whole seconds.
    if (g_fixed)
        return *g_fixed;
    QDateTime t = QDateTime::currentDateTime();
    // System time is cut to whole seconds, matching what convertForColumn stores for DateTime
    // columns.
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

QDate today()
{
    return now().date();
}

void set(const QDateTime &fixed)
{
    g_fixed = fixed;
}

void advance(qint64 seconds)
{
    // This has no effect while the clock follows the system time.
    if (g_fixed)
        g_fixed = g_fixed->addSecs(seconds);
}

void reset()
{
    g_fixed.reset();
}
} // namespace clock

} // namespace ado
