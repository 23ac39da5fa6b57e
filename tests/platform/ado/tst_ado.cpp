/*
 * Tests the ado helpers: comma-decimal number parsing and formatting, date formatting, week
 * numbers, VAL, and case-insensitive, accent-sensitive text comparison and LIKE. Most runners
 * check the program-side function and then the SQL engine. The engine is reached through
 * testsupport::scalar or a Recordset inside a ProgramFolder, using the VELKORA_CI collation, its
 * LIKE and a VAL function. Each pair of checks must agree on the same input. Every *_data slot
 * fills the QtTest table that the slot of the same name reads with QFETCH.
 */
#include "testsupport.h"

#include <ado/collation.h>
#include <ado/error.h>
#include <ado/values.h>

#include <QtTest>

class TestAdo : public QObject
{
    Q_OBJECT

private slots:
    void parseNumber_data();
    void parseNumber();
    void formatNumber_data();
    void formatNumber();
    void formatDate();
    void weekOfYear_data();
    void weekOfYear();
    void collation();
    void collationPairs_data();
    void collationPairs();
    void asciiTextComparesAsAnyOther();
    void likePatterns_data();
    void likePatterns();
    void val_data();
    void val();
};

void TestAdo::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    // A point is accepted only as a grouping mark and a comma only as the decimal mark. "1.234,50"
    // gives 1234.5, while "2.5" is rejected. Surrounding blanks are allowed, but trailing letters
    // make the whole text fail.
    QTest::newRow("grouped decimal") << "1.234,50" << true << 1234.5;
    QTest::newRow("plain") << "12" << true << 12.0;
    QTest::newRow("comma") << "0,25" << true << 0.25;
    QTest::newRow("negative") << "-3,5" << true << -3.5;
    QTest::newRow("blanks") << "  7 " << true << 7.0;
    QTest::newRow("misplaced point") << "2.5" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("digits then text") << "12x" << false << 0.0;
}

void TestAdo::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto parsed = ado::parseNumber(text);
    QCOMPARE(parsed.has_value(), ok);
    if (ok)
        QCOMPARE(*parsed, value);
}

void TestAdo::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // In the pattern, comma means grouping and point means decimals, while the output uses point
    // for groups and comma for decimals.
    QTest::newRow("grouped") << 1234.5 << "##,##0.00"
                             << "1.234,50";
    QTest::newRow("small") << 0.5 << "##,##0.00"
                           << "0,50";
    QTest::newRow("million") << 1234567.891 << "#,##0.00"
                             << "1.234.567,89";
    // Halves round up here: 2.25 with one decimal gives "2,3", and 7.6 with "0" gives "8".
    QTest::newRow("one decimal") << 2.25 << "##,##0.0"
                                 << "2,3";
    QTest::newRow("percent") << 45.0 << "##.0"
                             << "45,0";
    QTest::newRow("integer") << 7.6 << "0"
                             << "8";
    QTest::newRow("negative") << -1234.5 << "#,##0.00"
                              << "-1.234,50";
    // Text in double quotes is copied as it stands before the formatted number.
    QTest::newRow("currency literal") << 12.5 << "\"€\" #,##0.00"
                                      << "€ 12,50";
}

void TestAdo::formatNumber()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(ado::format(value, pattern), expected);
}

void TestAdo::formatDate()
{
    const QDateTime t(QDate(2016, 3, 5), QTime(9, 7, 5));
    // "mm" is read as the month after "dd" but as minutes after "hh", as the next two checks show.
    QCOMPARE(ado::format(t, QStringLiteral("dd/mm/yyyy")), QStringLiteral("05/03/2016"));
    QCOMPARE(ado::format(t, QStringLiteral("dd,mm,yyyy")), QStringLiteral("05,03,2016"));
    QCOMPARE(ado::format(t, QStringLiteral("hh:mm:ss")), QStringLiteral("09:07:05"));
    QCOMPARE(
        ado::format(QDate(2016, 3, 5), QStringLiteral("d/m/yyyy")), QStringLiteral("5/3/2016"));
    QCOMPARE(ado::displayText(QDate(2016, 3, 5)), QStringLiteral("05/03/2016"));
    QCOMPARE(ado::displayText(t), QStringLiteral("05/03/2016 09:07:05"));
}

void TestAdo::weekOfYear_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("week");
    // 2016 began on a Friday: Sunday 3 January starts week 2.
    QTest::newRow("new year") << QDate(2016, 1, 1) << 1;
    QTest::newRow("saturday") << QDate(2016, 1, 2) << 1;
    QTest::newRow("sunday") << QDate(2016, 1, 3) << 2;
    QTest::newRow("year end") << QDate(2016, 12, 31) << 53;
    // 2017 began on a Sunday.
    QTest::newRow("sunday start") << QDate(2017, 1, 7) << 1;
    QTest::newRow("second sunday") << QDate(2017, 1, 8) << 2;
}

void TestAdo::weekOfYear()
{
    QFETCH(QDate, date);
    QFETCH(int, week);
    QCOMPARE(ado::weekOfYear(date), week);
}

void TestAdo::collation()
{
    // Comparison ignores case but not accents: È equals è, e sorts before è, and è sorts before f.
    // likeMatch follows the same rules.
    QCOMPARE(ado::compareText(u"È", u"è"), 0);
    QVERIFY(ado::compareText(u"e", u"è") < 0);
    QVERIFY(ado::compareText(u"è", u"f") < 0);
    QCOMPARE(ado::compareText(u"PRESSA", u"pressa"), 0);
    QVERIFY(ado::compareText(u"Perù", u"Peru") != 0);
    QVERIFY(ado::likeMatch(u"%à%", u"CITTÀ"));
    QVERIFY(!ado::likeMatch(u"%a%", u"città"));
    QVERIFY(ado::likeMatch(u"l'a_uila", u"L'Aquila"));
}

namespace {

// Reduces compareText's result of any size to -1, 0 or 1 so it can be compared with the expected
// column.
int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// The comparison as the engine makes it, on the UTF-8 text it keeps.
int sqlCompare(const QString &a, const QString &b)
{
    // ?1 appears twice so the same bound value is reused. The CASE turns the collated comparison
    // into -1, 0 or 1, matching sign().
    return testsupport::scalar(QStringLiteral("SELECT CASE WHEN ?1 COLLATE VELKORA_CI < ?2 THEN -1 "
                                              "WHEN ?1 COLLATE VELKORA_CI = ?2 THEN 0 ELSE 1 END"),
        {a, b})
        .toInt();
}

} // namespace

void TestAdo::collationPairs_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");
    // The expected value is the sign of comparing a with b. ß is not folded to ss, and it sorts
    // after it.
    QTest::newRow("sharp s is not ss")
        << QStringLiteral("Straße") << QStringLiteral("STRASSE") << 1;
    QTest::newRow("accented capital") << QStringLiteral("È") << QStringLiteral("è") << 0;
    QTest::newRow("accent after base") << QStringLiteral("e") << QStringLiteral("è") << -1;
    QTest::newRow("accent before next letter") << QStringLiteral("è") << QStringLiteral("f") << -1;
    // Among accents on the same letter, acute sorts before grave.
    QTest::newRow("acute before grave")
        << QStringLiteral("perché") << QStringLiteral("perchè") << -1;
    // Base letters are compared across the whole text before accents count, so "èa" < "eb" because
    // a < b.
    QTest::newRow("letters before accents") << QStringLiteral("èa") << QStringLiteral("eb") << -1;
    QTest::newRow("decomposed accent") << QStringLiteral("e\u0300") << QStringLiteral("è") << 0;
    QTest::newRow("case and star")
        << QStringLiteral("OFFICINA*") << QStringLiteral("officina*") << 0;
    QTest::newRow("both empty") << QString() << QString() << 0;
    // Empty text sorts before any text, even a single blank.
    QTest::newRow("empty first") << QString() << QStringLiteral("a") << -1;
    QTest::newRow("empty before blank") << QString() << QStringLiteral(" ") << -1;
    QTest::newRow("prefix first") << QStringLiteral("Pressa") << QStringLiteral("PRESSA 2") << -1;
    QTest::newRow("accented prefix first") << QStringLiteral("Per") << QStringLiteral("Perù") << -1;
    // Digits compare one character at a time, not as numbers: "2" > "1" decides it, so "pressa 2"
    // > "PRESSA 10".
    QTest::newRow("digit by digit")
        << QStringLiteral("pressa 2") << QStringLiteral("PRESSA 10") << 1;
    // These rows fix the order of punctuation and controls: tab < blank < hyphen; apostrophe
    // before letters; underscore, brace and tilde before digits.
    QTest::newRow("blank before hyphen")
        << QStringLiteral("Pressa 2") << QStringLiteral("Pressa-2") << -1;
    QTest::newRow("apostrophe before letters")
        << QStringLiteral("L'Aquila") << QStringLiteral("la Spezia") << -1;
    QTest::newRow("underscore before digits")
        << QStringLiteral("a_b") << QStringLiteral("a1b") << -1;
    QTest::newRow("brace before letters") << QStringLiteral("a{") << QStringLiteral("ab") << -1;
    QTest::newRow("tilde before digits") << QStringLiteral("a~") << QStringLiteral("a0") << -1;
    QTest::newRow("tab before blank") << QStringLiteral("a\tb") << QStringLiteral("a b") << -1;
    QTest::newRow("punctuation and accent")
        << QStringLiteral("Città (nord)") << QStringLiteral("CITTÀ (NORD)") << 0;
    // Compatibility forms weigh as the characters they stand for.
    QTest::newRow("ligature fi") << QStringLiteral("\uFB01le") << QStringLiteral("FILE") << 0;
    QTest::newRow("ligature ff") << QStringLiteral("e\uFB00e") << QStringLiteral("eff") << 1;
    QTest::newRow("ligature ff, equal") << QStringLiteral("\uFB00") << QStringLiteral("ff") << 0;
    QTest::newRow("fullwidth capital") << QStringLiteral("\uFF21") << QStringLiteral("a") << 0;
    QTest::newRow("fullwidth word")
        << QStringLiteral("\uFF30\uFF52\uFF45\uFF53\uFF53\uFF41") << QStringLiteral("PRESSA") << 0;
    QTest::newRow("superscript two") << QStringLiteral("m\u00B2") << QStringLiteral("M2") << 0;
    QTest::newRow("superscript two, accented")
        << QStringLiteral("\u00E8\u00B2") << QStringLiteral("\u00C82") << 0;
    // The long s keeps a difference of its own, in the collation and so in LIKE.
    QTest::newRow("long s") << QStringLiteral("\u017F") << QStringLiteral("s") << 1;
}

// The same order from the program's comparison and from the engine's, both ways round,
// and a LIKE without wildcards agrees with equality.
void TestAdo::collationPairs()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    testsupport::ProgramFolder folder;
    // Swapping the arguments must flip the sign, on both the program side and the engine side.
    QCOMPARE(sign(ado::compareText(a, b)), expected);
    QCOMPARE(sign(ado::compareText(b, a)), -expected);
    QCOMPARE(sqlCompare(a, b), expected);
    QCOMPARE(sqlCompare(b, a), -expected);
    // A text holding _ or % cannot serve as an exact pattern, so the LIKE checks run only for a
    // side with no wildcards. With no wildcards, LIKE must match exactly when the pair compares
    // equal.
    const auto wildcards = [](const QString &text) {
        return text.contains(QLatin1Char('_')) || text.contains(QLatin1Char('%'));
    };
    const auto sqlLike = [](const QString &pattern, const QString &text) {
        // SQL "x LIKE y" takes the text first and the pattern second, hence {text, pattern}.
        return testsupport::scalar(QStringLiteral("SELECT ? LIKE ?"), {text, pattern}).toBool();
    };
    if (!wildcards(a)) {
        QCOMPARE(ado::likeMatch(a, b), expected == 0);
        QCOMPARE(sqlLike(a, b), expected == 0);
    }
    if (!wildcards(b)) {
        QCOMPARE(ado::likeMatch(b, a), expected == 0);
        QCOMPARE(sqlLike(b, a), expected == 0);
    }
}

// Plain ASCII text takes a shorter road than other text; every pair of a set built from
// each ASCII character must still compare as it does behind a shared accented letter,
// which sends it down the general road.
void TestAdo::asciiTextComparesAsAnyOther()
{
    QStringList texts;
    // Starts at 1, so NUL is excluded. Each of the 127 characters yields 4 texts, giving 508 texts
    // and 258064 ordered pairs.
    for (char16_t c = 1; c < 0x80; ++c) {
        const QString ch(QChar {c});
        texts << ch << QStringLiteral("a") + ch << ch + QStringLiteral("a")
              << QStringLiteral("A") + ch + QStringLiteral("b");
    }
    const QString accented = QStringLiteral("é");
    for (const QString &a : texts)
        for (const QString &b : texts) {
            const int ascii = sign(ado::compareText(a, b));
            // The shared é prefix forces the general road without changing the order, because
            // equal prefixes leave the decision to the rest of the text.
            const int general = sign(ado::compareText(accented + a, accented + b));
            if (ascii != general)
                QFAIL(qPrintable(QStringLiteral("%1 against %2: %3, not %4")
                                     .arg(QString::fromLatin1(a.toUtf8().toPercentEncoding()),
                                         QString::fromLatin1(b.toUtf8().toPercentEncoding()),
                                         QString::number(ascii), QString::number(general))));
        }

    // The engine, on its UTF-8 text, agrees with the program pair by pair.
    testsupport::ProgramFolder folder;
    // Column t holds each text as it is and column p holds it behind the accented prefix, so one
    // self-join compares both roads.
    testsupport::exec(QStringLiteral("CREATE TEMP TABLE Texts (n INTEGER, t TEXT COLLATE "
                                     "VELKORA_CI, p TEXT COLLATE VELKORA_CI)"));
    {
        // The 508 inserts run inside one ado::Transaction scope.
        ado::Transaction tx;
        for (int i = 0; i < texts.size(); ++i)
            testsupport::exec(QStringLiteral("INSERT INTO Texts VALUES (?, ?, ?)"),
                {i, texts.at(i), accented + texts.at(i)});
    }
    // The cross join yields every ordered pair, including each text with itself, which the next
    // line checks by count.
    ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT x.n AS a, y.n AS b, CASE WHEN x.t < y.t THEN -1 WHEN x.t = y.t "
                       "THEN 0 ELSE 1 END AS ascii, CASE WHEN x.p < y.p THEN -1 WHEN x.p = y.p "
                       "THEN 0 ELSE 1 END AS general FROM Texts x, Texts y"));
    QCOMPARE(rs.recordCount(), texts.size() * texts.size());
    int wrong = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QString &a = texts.at(rs.field(0).value().toInt());
        const QString &b = texts.at(rs.field(1).value().toInt());
        const int expected = sign(ado::compareText(a, b));
        // The engine's result on both columns must equal the program's result on the plain texts.
        // Mismatches are counted rather than failing at the first one.
        if (rs.field(2).value().toInt() != expected || rs.field(3).value().toInt() != expected)
            ++wrong;
    }
    QCOMPARE(wrong, 0);
}

void TestAdo::likePatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("case and star")
        << QStringLiteral("officina*") << QStringLiteral("OFFICINA*") << true;
    QTest::newRow("prefix") << QStringLiteral("OFFICINA%") << QStringLiteral("officina centrale")
                            << true;
    QTest::newRow("one letter for sharp s")
        << QStringLiteral("stra_e") << QStringLiteral("Straße") << true;
    QTest::newRow("sharp s is not ss")
        << QStringLiteral("strasse") << QStringLiteral("Straße") << false;
    QTest::newRow("accented capital") << QStringLiteral("è%") << QStringLiteral("Èlite") << true;
    QTest::newRow("accent kept") << QStringLiteral("e%") << QStringLiteral("èlite") << false;
    QTest::newRow("accented ending") << QStringLiteral("%ù") << QStringLiteral("PERÙ") << true;
    // The underscore matches one code point even when that code point takes two UTF-16 units in
    // the QString.
    QTest::newRow("one character beyond 16 bits")
        << QStringLiteral("a_b") << QStringLiteral("a\U0001D11Eb") << true;
    QTest::newRow("ascii pattern, accented text")
        << QStringLiteral("CITT_") << QStringLiteral("città") << true;
    QTest::newRow("accented pattern, plain text")
        << QStringLiteral("%à%") << QStringLiteral("CITTA") << false;
    // The decomposed à in the text matches the precomposed à in the pattern.
    QTest::newRow("decomposed text")
        << QStringLiteral("citt\u00e0") << QStringLiteral("CITTA\u0300") << true;
    QTest::newRow("all of empty") << QStringLiteral("%") << QString() << true;
    QTest::newRow("empty of empty") << QString() << QString() << true;
    QTest::newRow("one of empty") << QStringLiteral("_") << QString() << false;
    QTest::newRow("empty of one") << QString() << QStringLiteral("a") << false;
    // The backslash is passed as the escape character to both sides, so "\%" and "\_" match only a
    // literal % or _.
    QTest::newRow("escaped percent") << QStringLiteral("50\\%") << QStringLiteral("50%") << true;
    QTest::newRow("escaped percent, digit")
        << QStringLiteral("50\\%") << QStringLiteral("500") << false;
    QTest::newRow("escaped underscore") << QStringLiteral("a\\_%") << QStringLiteral("A_B") << true;
    QTest::newRow("wildcards in order")
        << QStringLiteral("%a%b%c") << QStringLiteral("xxAxxBxxC") << true;
    QTest::newRow("wildcards out of order")
        << QStringLiteral("%a%b%c") << QStringLiteral("xxaxxcxxb") << false;
    QTest::newRow("accented wildcards in order")
        << QStringLiteral("%à%è%") << QStringLiteral("àXÈ") << true;
    QTest::newRow("ligature in text")
        << QStringLiteral("%FIL%") << QStringLiteral("pro\uFB01lo") << true;
    QTest::newRow("fullwidth pattern")
        << QStringLiteral("\uFF30%") << QStringLiteral("pressa") << true;
    // The long text is 2000 copies of ò followed by FINE, so the match is decided only at the very
    // end of a long accented text.
    QTest::newRow("long text") << QStringLiteral("%fine")
                               << QString(2000, u'ò') + QStringLiteral("FINE") << true;
}

// The program's LIKE and the engine's give the same answer, on plain and accented text.
void TestAdo::likePatterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    testsupport::ProgramFolder folder;
    QCOMPARE(ado::likeMatch(pattern, text, QLatin1Char('\\')), matches);
    QCOMPARE(testsupport::scalar(QStringLiteral("SELECT ? LIKE ? ESCAPE '\\'"), {text, pattern})
                 .toBool(),
        matches);
}

void TestAdo::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // VAL skips blanks, tabs and line ends anywhere, reads a point as the decimal mark, and stops
    // at the first other character. " 2 3x" gives 23, and "1,5" stops at the comma, giving 1.
    QTest::newRow("blanks inside") << " 2 3x" << 23.0;
    QTest::newRow("point decimal") << "2.5" << 2.5;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("comma stops") << "1,5" << 1.0;
    QTest::newRow("letter first") << "A1" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("point last") << "5." << 5.0;
    QTest::newRow("point first") << "-.5" << -0.5;
    QTest::newRow("plus sign") << "+4" << 4.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("negative exponent") << "2E-2x" << 0.02;
    // An exponent mark with no digits after it is ignored, so "1e" gives 1 and "7e+" gives 7.
    QTest::newRow("exponent without digits") << "1e" << 1.0;
    QTest::newRow("exponent sign without digits") << "7e+" << 7.0;
    QTest::newRow("accent stops") << "3è4" << 3.0;
    QTest::newRow("tab and line ends") << "\t7\r\n1" << 71.0;
    QTest::newRow("blanks between digits") << "1 0 0 000" << 100000.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("long number") << QString(80, u'1') + QStringLiteral("e-70")
                                 << QString(80, u'1').toDouble() * 1e-70;
}

// The program's VAL and the engine's give the same value.
void TestAdo::val()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE on doubles uses QtTest's fuzzy comparison, not exact equality.
    QCOMPARE(ado::val(text), value);
    testsupport::ProgramFolder folder;
    QCOMPARE(testsupport::scalar(QStringLiteral("SELECT VAL(?)"), {text}).toDouble(), value);
}

// Runs without a GUI application object, since no test here opens a window.
QTEST_GUILESS_MAIN(TestAdo)
#include "tst_ado.moc"
