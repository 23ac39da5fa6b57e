#include "collation.h"

#include "sqlite_p.h"
#include "values.h"

#include <QDate>

namespace ado {

namespace {

bool isAscii(QStringView s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Base letters without their accents, case folded: the primary sort key.
QString baseLetters(QStringView s)
{
    const QString decomposed = s.toString().normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_SpacingCombining
            || c.category() == QChar::Mark_Enclosing)
            continue;
        out += c.toCaseFolded();
    }
    return out;
}

QString folded(QStringView s)
{
    return s.toString().normalized(QString::NormalizationForm_C).toCaseFolded();
}

int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

bool likeFolded(const QChar *p, const QChar *pe, const QChar *t, const QChar *te, QChar escape)
{
    while (p < pe) {
        const QChar c = *p;
        if (!escape.isNull() && c == escape && p + 1 < pe) {
            if (t >= te || *t != p[1])
                return false;
            p += 2;
            ++t;
            continue;
        }
        if (c == QLatin1Char('%')) {
            while (p < pe && *p == QLatin1Char('%'))
                ++p;
            if (p == pe)
                return true;
            for (const QChar *s = t; s <= te; ++s)
                if (likeFolded(p, pe, s, te, escape))
                    return true;
            return false;
        }
        if (t >= te)
            return false;
        if (c != QLatin1Char('_') && c != *t)
            return false;
        ++p;
        ++t;
    }
    return t == te;
}

QString textArg(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

int collate(void *, int la, const void *a, int lb, const void *b)
{
    const QString sa = QString::fromUtf8(static_cast<const char *>(a), la);
    const QString sb = QString::fromUtf8(static_cast<const char *>(b), lb);
    return compareText(sa, sb);
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar escape;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const QString e = textArg(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    sqlite3_result_int(ctx, likeMatch(textArg(argv[0]), textArg(argv[1]), escape) ? 1 : 0);
}

void valFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_int(ctx, 0);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    default: {
        const double v = val(textArg(argv[0]));
        if (v == static_cast<double>(static_cast<sqlite3_int64>(v)))
            sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
        else
            sqlite3_result_double(ctx, v);
    }
    }
}

template<int Which>
void datePartFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto dt = parseDateTime(textArg(argv[0]));
    if (!dt) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, Which == 0 ? dt->date().year() : dt->date().month());
}

} // namespace

int compareText(QStringView a, QStringView b)
{
    if (isAscii(a) && isAscii(b)) {
        const int n = qMin(a.size(), b.size());
        for (int i = 0; i < n; ++i) {
            const char ca = static_cast<char>(a.at(i).toLower().unicode());
            const char cb = static_cast<char>(b.at(i).toLower().unicode());
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        return sign(static_cast<int>(a.size() - b.size()));
    }
    const int primary = baseLetters(a).compare(baseLetters(b));
    if (primary != 0)
        return sign(primary);
    return sign(folded(a).compare(folded(b)));
}

bool likeMatch(QStringView pattern, QStringView text, QChar escape)
{
    const QString p = folded(pattern);
    const QString t = folded(text);
    return likeFolded(p.constData(), p.constData() + p.size(), t.constData(),
        t.constData() + t.size(), escape.isNull() ? escape : escape.toCaseFolded());
}

double val(const QString &text)
{
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')
            && c != QLatin1Char('\r'))
            compact += c;
    int i = 0;
    QString number;
    if (i < compact.size() && (compact[i] == QLatin1Char('-') || compact[i] == QLatin1Char('+')))
        number += compact[i++];
    bool digits = false;
    while (i < compact.size() && compact[i].isDigit() && compact[i].unicode() < 0x80) {
        number += compact[i++];
        digits = true;
    }
    if (i < compact.size() && compact[i] == QLatin1Char('.')) {
        number += compact[i++];
        while (i < compact.size() && compact[i].isDigit() && compact[i].unicode() < 0x80) {
            number += compact[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0;
    if (digits && i + 1 < compact.size()
        && (compact[i] == QLatin1Char('e') || compact[i] == QLatin1Char('E'))) {
        int j = i + 1;
        QString exponent = QStringLiteral("e");
        if (compact[j] == QLatin1Char('-') || compact[j] == QLatin1Char('+'))
            exponent += compact[j++];
        bool expDigits = false;
        while (j < compact.size() && compact[j].isDigit() && compact[j].unicode() < 0x80) {
            exponent += compact[j++];
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    return number.toDouble();
}

namespace detail {

void registerFunctions(sqlite3 *db)
{
    sqlite3_create_collation_v2(db, "VELKORA_CI", SQLITE_UTF8, nullptr, collate, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(
        db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(
        db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(
        db, "VAL", 1, flags, nullptr, valFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(
        db, "YEAR", 1, flags, nullptr, datePartFunction<0>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(
        db, "MONTH", 1, flags, nullptr, datePartFunction<1>, nullptr, nullptr, nullptr);
}

} // namespace detail

} // namespace ado
