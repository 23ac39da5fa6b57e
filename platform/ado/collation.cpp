#include "collation.h"

#include "sqlite_p.h"
#include "values.h"

#include <QDate>
#include <QVarLengthArray>

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <type_traits>

namespace ado {

namespace {

// Root collation at secondary strength is the program's text order: case is a tertiary
// difference and so ignored, accents are secondary and so kept (È = è, e < è < f, é < è),
// blanks and punctuation sort before digits and digits before letters.
UCollator *openRootCollator()
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator *collator = ucol_open("", &status);
    if (U_SUCCESS(status))
        ucol_setStrength(collator, UCOL_SECONDARY);
    if (U_SUCCESS(status))
        ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    if (U_FAILURE(status))
        qFatal("VELKORA_CI: no root collation (%s)", u_errorName(status));
    return collator;
}

struct CollatorClose
{
    void operator()(UCollator *c) const { ucol_close(c); }
};
using CollatorPtr = std::unique_ptr<UCollator, CollatorClose>;

// Opened once; every handle and thread compares with a clone of its own.
const UCollator &rootCollator()
{
    static const CollatorPtr root(openRootCollator());
    return *root;
}

UCollator *cloneRootCollator()
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator *clone = ucol_clone(&rootCollator(), &status);
    if (U_FAILURE(status))
        qFatal("VELKORA_CI: cannot clone the collation (%s)", u_errorName(status));
    return clone;
}

const UCollator *threadCollator()
{
    thread_local const CollatorPtr collator(cloneRootCollator());
    return collator.get();
}

constexpr quint8 kIgnorable = 0;
constexpr quint8 kNotAscii = 0xff;

// Under the root collation every ASCII character weighs one primary with the common
// secondary, or nothing at all (the control characters): so ASCII texts compare as the
// sequences of their characters' ranks, and the ranks are read from the collation itself.
struct AsciiRanks
{
    std::array<quint8, 128> rank;

    AsciiRanks()
    {
        rank.fill(kNotAscii);
        const CollatorPtr collator(cloneRootCollator());
        const UCollator *c = collator.get();
        const auto compare = [c](char16_t x, char16_t y) { return ucol_strcoll(c, &x, 1, &y, 1); };
        const char16_t empty = 0;
        std::array<char16_t, 128> order;
        std::iota(order.begin(), order.end(), char16_t(0));
        std::stable_sort(order.begin(), order.end(),
            [&](char16_t x, char16_t y) { return compare(x, y) == UCOL_LESS; });
        quint8 next = kIgnorable;
        char16_t previous = 0;
        bool first = true;
        for (char16_t ch : order) {
            if (ucol_strcoll(c, &ch, 1, &empty, 0) == UCOL_EQUAL) {
                rank[ch] = kIgnorable;
                continue;
            }
            if (first || compare(previous, ch) != UCOL_EQUAL)
                ++next;
            rank[ch] = next;
            previous = ch;
            first = false;
        }
    }
};

const AsciiRanks &asciiRanks()
{
    static const AsciiRanks ranks;
    return ranks;
}

constexpr int kAsciiUndecided = 2;

// The comparison of two ASCII texts by rank, or kAsciiUndecided when a character outside
// ASCII comes before the first difference and the collation has to decide.
template<typename Unit>
int compareAscii(const Unit *a, const Unit *ae, const Unit *b, const Unit *be)
{
    using U = std::make_unsigned_t<Unit>;
    // Equal ASCII characters weigh the same: most compared texts share a long beginning.
    while (a < ae && b < be && *a == *b && U(*a) < 0x80) {
        ++a;
        ++b;
    }
    const quint8 *rank = asciiRanks().rank.data();
    const auto weight = [rank](Unit c) { return U(c) < 0x80 ? rank[U(c)] : kNotAscii; };
    for (;;) {
        unsigned ra = kIgnorable;
        unsigned rb = kIgnorable;
        while (a < ae && (ra = weight(*a++)) == kIgnorable) { }
        while (b < be && (rb = weight(*b++)) == kIgnorable) { }
        if (ra == kNotAscii || rb == kNotAscii)
            return kAsciiUndecided;
        if (ra != rb)
            return ra < rb ? -1 : 1;
        if (ra == kIgnorable)
            return 0;
    }
}

int toSign(UCollationResult r)
{
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

int compareUtf8(const UCollator *collator, const char *a, int la, const char *b, int lb)
{
    a = a ? a : "";
    b = b ? b : "";
    const int ascii = compareAscii(a, a + la, b, b + lb);
    if (ascii != kAsciiUndecided)
        return ascii;
    UErrorCode status = U_ZERO_ERROR;
    return toSign(ucol_strcollUTF8(collator, a, la, b, lb, &status));
}

int collate(void *collator, int la, const void *a, int lb, const void *b)
{
    return compareUtf8(static_cast<const UCollator *>(collator), static_cast<const char *>(a), la,
        static_cast<const char *>(b), lb);
}

// LIKE ignores what the collation ignores: case, and the difference between a compatibility
// form and the characters it stands for (the ligature "ﬁ" and "fi", the full-width "Ａ" and
// "A", "²" and "2"). Text is brought to composed form, then each character is replaced by
// its compatibility form, simply case folded, wherever the collation weighs the two alike; a
// character the collation keeps apart from its folded form (the long "ſ") stays as it is, as
// does "ß", which the collation keeps apart from "ss".
constexpr qsizetype kStackChars = 256;
using FoldedText = QVarLengthArray<char32_t, kStackChars>;
using Utf16Text = QVarLengthArray<UChar, kStackChars>;

// No character has a compatibility form longer than this.
constexpr int kMaxCompatUnits = 32;

void appendFolded(UChar32 c, const UNormalizer2 *nfkc, FoldedText &out)
{
    if (c < 0x80) {
        out.append(static_cast<char32_t>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
        return;
    }
    UChar one[2];
    int n = 0;
    U16_APPEND_UNSAFE(one, n, c);
    UErrorCode status = U_ZERO_ERROR;
    const bool compatible = unorm2_spanQuickCheckYes(nfkc, one, n, &status) == n;
    const UChar32 simple = u_foldCase(c, U_FOLD_CASE_DEFAULT);
    if (compatible) {
        // A capital and its small letter differ only by case, which the collation ignores.
        if (simple == c || simple == u_tolower(c)) {
            out.append(static_cast<char32_t>(simple));
            return;
        }
    }
    UChar form[kMaxCompatUnits];
    int formLength = n;
    std::copy_n(one, n, form);
    if (!compatible) {
        status = U_ZERO_ERROR;
        formLength = unorm2_normalize(nfkc, one, n, form, kMaxCompatUnits, &status);
        if (U_FAILURE(status)) {
            out.append(static_cast<char32_t>(c));
            return;
        }
    }
    UChar folded[2 * kMaxCompatUnits];
    int foldedLength = 0;
    for (int i = 0; i < formLength;) {
        UChar32 f;
        U16_NEXT(form, i, formLength, f);
        U16_APPEND_UNSAFE(folded, foldedLength, u_foldCase(f, U_FOLD_CASE_DEFAULT));
    }
    const bool unchanged = foldedLength == n && std::equal(one, one + n, folded);
    if (unchanged || ucol_strcoll(threadCollator(), one, n, folded, foldedLength) != UCOL_EQUAL) {
        out.append(static_cast<char32_t>(c));
        return;
    }
    for (int i = 0; i < foldedLength;) {
        UChar32 f;
        U16_NEXT(folded, i, foldedLength, f);
        out.append(static_cast<char32_t>(f));
    }
}

void foldUtf16(const UChar *s, int length, FoldedText &out)
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2 *nfc = unorm2_getNFCInstance(&status);
    const UNormalizer2 *nfkc = unorm2_getNFKCInstance(&status);
    Utf16Text composed;
    if (unorm2_spanQuickCheckYes(nfc, s, length, &status) < length) {
        composed.resize(length);
        int needed = unorm2_normalize(nfc, s, length, composed.data(), length, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            status = U_ZERO_ERROR;
            composed.resize(needed);
            needed = unorm2_normalize(nfc, s, length, composed.data(), needed, &status);
        }
        if (U_SUCCESS(status)) {
            s = composed.constData();
            length = needed;
        }
    }
    out.clear();
    out.reserve(length);
    for (int i = 0; i < length;) {
        UChar32 c;
        U16_NEXT(s, i, length, c);
        appendFolded(c, nfkc, out);
    }
}

void foldUtf8(const char *s, int length, FoldedText &out)
{
    Utf16Text utf16(length); // never more UTF-16 units than UTF-8 bytes
    UErrorCode status = U_ZERO_ERROR;
    int units = 0;
    u_strFromUTF8WithSub(utf16.data(), length, &units, s, length, 0xfffd, nullptr, &status);
    foldUtf16(utf16.constData(), U_SUCCESS(status) ? units : 0, out);
}

constexpr char32_t kNoEscape = 0xffffffff;

template<typename C>
bool isAsciiText(const C *s, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<std::make_unsigned_t<C>>(s[i]) >= 0x80)
            return false;
    return true;
}

template<typename C>
C asciiLower(C c)
{
    return c >= C('A') && c <= C('Z') ? C(c + ('a' - 'A')) : c;
}

// % and _ over characters already folded (or ASCII, folded on the way), backtracking only
// to the last %: the text is walked at most once per position of that %.
template<typename C, typename Fold>
bool likeUnits(const C *p, qsizetype pn, const C *t, qsizetype tn, char32_t escape, Fold fold)
{
    qsizetype pi = 0;
    qsizetype ti = 0;
    qsizetype starP = -1;
    qsizetype starT = 0;
    while (ti < tn) {
        if (pi < pn) {
            const char32_t c = fold(p[pi]);
            if (c == escape && pi + 1 < pn) {
                if (fold(p[pi + 1]) == fold(t[ti])) {
                    pi += 2;
                    ++ti;
                    continue;
                }
            } else if (c == U'%') {
                starP = ++pi;
                starT = ti;
                continue;
            } else if (c == U'_' || c == fold(t[ti])) {
                ++pi;
                ++ti;
                continue;
            }
        }
        if (starP < 0)
            return false;
        pi = starP;
        ti = ++starT;
    }
    while (pi < pn && fold(p[pi]) == U'%')
        ++pi;
    return pi == pn;
}

template<typename C>
bool likeAscii(const C *p, qsizetype pn, const C *t, qsizetype tn, char32_t escape)
{
    return likeUnits(p, pn, t, tn, escape, [](C c) { return char32_t(asciiLower(c)); });
}

bool likeFolded(const FoldedText &p, const FoldedText &t, char32_t escape)
{
    return likeUnits(
        p.constData(), p.size(), t.constData(), t.size(), escape, [](char32_t c) { return c; });
}

// The escape character folds as the pattern around it does, when it folds to one character.
char32_t foldedEscape(char32_t escape)
{
    if (escape == kNoEscape)
        return kNoEscape;
    UErrorCode status = U_ZERO_ERROR;
    FoldedText folded;
    appendFolded(static_cast<UChar32>(escape), unorm2_getNFKCInstance(&status), folded);
    return folded.size() == 1 ? folded.front() : escape;
}

void fold(const char *s, qsizetype n, FoldedText &out)
{
    foldUtf8(s, static_cast<int>(n), out);
}

void fold(const char16_t *s, qsizetype n, FoldedText &out)
{
    foldUtf16(s, static_cast<int>(n), out);
}

// ASCII text is matched as it stands; any other is folded once, into buffers on the stack
// unless it is long.
template<typename C>
bool likeText(const C *p, qsizetype pn, const C *t, qsizetype tn, char32_t escape)
{
    const char32_t e = foldedEscape(escape);
    if ((escape == kNoEscape || escape < 0x80) && isAsciiText(p, pn) && isAsciiText(t, tn))
        return likeAscii(p, pn, t, tn, e);
    FoldedText fp;
    FoldedText ft;
    fold(p, pn, fp);
    fold(t, tn, ft);
    return likeFolded(fp, ft, e);
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    char32_t escape = kNoEscape;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const auto *e = reinterpret_cast<const char *>(sqlite3_value_text(argv[2]));
        const int n = sqlite3_value_bytes(argv[2]);
        int i = 0;
        UChar32 c = -1;
        if (e && n > 0)
            U8_NEXT(e, i, n, c);
        if (c < 0 || i != n) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = static_cast<char32_t>(c);
    }
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int pn = sqlite3_value_bytes(argv[0]);
    const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const int tn = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(ctx, likeText(p, pn, t, tn, escape) ? 1 : 0);
}

// VAL on the text's UTF-8 bytes, without making a string of it: unit lists order thousands
// of rows by it. Only ASCII characters take part (blanks skipped anywhere, a sign, digits, a
// point, an exponent), so any byte of a character beyond ASCII ends the number, as that
// character itself does.
double valBytes(const char *s, qsizetype n)
{
    QVarLengthArray<char, 64> c;
    for (qsizetype i = 0; i < n; ++i)
        if (s[i] != ' ' && s[i] != '\t' && s[i] != '\n' && s[i] != '\r')
            c.append(s[i]);
    const qsizetype cn = c.size();
    const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
    qsizetype i = 0;
    if (i < cn && (c[i] == '-' || c[i] == '+'))
        ++i;
    bool digits = false;
    while (i < cn && digit(c[i])) {
        ++i;
        digits = true;
    }
    if (i < cn && c[i] == '.') {
        ++i;
        while (i < cn && digit(c[i])) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    qsizetype end = i;
    if (i + 1 < cn && (c[i] == 'e' || c[i] == 'E')) {
        qsizetype j = i + 1;
        if (c[j] == '-' || c[j] == '+')
            ++j;
        const qsizetype exponent = j;
        while (j < cn && digit(c[j]))
            ++j;
        if (j > exponent)
            end = j;
    }
    return QByteArray::fromRawData(c.constData(), end).toDouble();
}

QString textArg(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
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
        const double v = valBytes(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])),
            sqlite3_value_bytes(argv[0]));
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
    static const char16_t empty = 0;
    const char16_t *pa = a.isEmpty() ? &empty : a.utf16();
    const char16_t *pb = b.isEmpty() ? &empty : b.utf16();
    const int ascii = compareAscii(pa, pa + a.size(), pb, pb + b.size());
    if (ascii != kAsciiUndecided)
        return ascii;
    return toSign(ucol_strcoll(
        threadCollator(), pa, static_cast<int32_t>(a.size()), pb, static_cast<int32_t>(b.size())));
}

qint32 collationVersion()
{
    UVersionInfo version;
    ucol_getVersion(&rootCollator(), version);
    return qint32(quint32(version[0]) << 24 | quint32(version[1]) << 16 | quint32(version[2]) << 8
        | quint32(version[3]));
}

bool likeMatch(QStringView pattern, QStringView text, QChar escape)
{
    return likeText(pattern.utf16(), pattern.size(), text.utf16(), text.size(),
        escape.isNull() ? kNoEscape : char32_t(escape.unicode()));
}

double val(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return valBytes(utf8.constData(), utf8.size());
}

namespace detail {

void registerFunctions(sqlite3 *db)
{
    // Each handle compares with a collator of its own, closed with the handle.
    UCollator *collator = cloneRootCollator();
    if (sqlite3_create_collation_v2(db, "VELKORA_CI", SQLITE_UTF8, collator, collate,
            [](void *c) { ucol_close(static_cast<UCollator *>(c)); })
        != SQLITE_OK)
        ucol_close(collator);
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
