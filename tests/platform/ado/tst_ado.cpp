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
    void val_data();
    void val();
};

void TestAdo::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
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
    QTest::newRow("grouped") << 1234.5 << "##,##0.00"
                             << "1.234,50";
    QTest::newRow("small") << 0.5 << "##,##0.00"
                           << "0,50";
    QTest::newRow("million") << 1234567.891 << "#,##0.00"
                             << "1.234.567,89";
    QTest::newRow("one decimal") << 2.25 << "##,##0.0"
                                 << "2,3";
    QTest::newRow("percent") << 45.0 << "##.0"
                             << "45,0";
    QTest::newRow("integer") << 7.6 << "0"
                             << "8";
    QTest::newRow("negative") << -1234.5 << "#,##0.00"
                              << "-1.234,50";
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
    QCOMPARE(ado::compareText(u"È", u"è"), 0);
    QVERIFY(ado::compareText(u"e", u"è") < 0);
    QVERIFY(ado::compareText(u"è", u"f") < 0);
    QCOMPARE(ado::compareText(u"PRESSA", u"pressa"), 0);
    QVERIFY(ado::compareText(u"Perù", u"Peru") != 0);
    QVERIFY(ado::likeMatch(u"%à%", u"CITTÀ"));
    QVERIFY(!ado::likeMatch(u"%a%", u"città"));
    QVERIFY(ado::likeMatch(u"l'a_uila", u"L'Aquila"));
}

void TestAdo::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("blanks inside") << " 2 3x" << 23.0;
    QTest::newRow("point decimal") << "2.5" << 2.5;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("comma stops") << "1,5" << 1.0;
    QTest::newRow("letter first") << "A1" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void TestAdo::val()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(ado::val(text), value);
}

QTEST_GUILESS_MAIN(TestAdo)
#include "tst_ado.moc"
