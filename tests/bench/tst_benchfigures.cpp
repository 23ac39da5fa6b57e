// The closing table of a bench program: a figure with a failed run, or without a median,
// prints ERROR with the failure's text, never a time, and the program ends with a non-zero
// status; a figure measured whole prints its median beside its goal. Run on a small bench
// program whose figures fail in each way a bench can fail.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

class TestBenchFigures : public QObject
{
    Q_OBJECT

private slots:
    void closingTable_data();
    void closingTable();
};

void TestBenchFigures::closingTable_data()
{
    QTest::addColumn<QString>("chosen"); // the benchmarks run, matched against their full names
    QTest::addColumn<QString>("row"); // the figure's row of the closing table, as a pattern
    QTest::addColumn<int>("status");
    const QString error = QStringLiteral("\\s+ERROR  ");
    QTest::newRow("measured") << "^BM_Measured(/|$)"
                              << "measured\\s+\\d+\\.\\d us\\s+\\d+\\.\\d us  under" << 0;
    QTest::newRow("every run fails")
        << "^BM_EveryRunFails(/|$)"
        << "every run fails" + error + "the search listed 0 units, not 1200" << 1;
    // The library itself stops the program here unless the later repetitions fail too.
    QTest::newRow("first repetition fails")
        << "^BM_FirstRepetitionFails(/|$)"
        << "first repetition fails" + error + "the first repetition failed" << 1;
    QTest::newRow("third repetition fails")
        << "^BM_ThirdRepetitionFails(/|$)"
        << "third repetition fails" + error + "the third repetition failed" << 1;
    QTest::newRow("fails before its loop")
        << "^BM_FailsBeforeItsLoop(/|$)"
        << "fails before its loop" + error + "the window did not become active" << 1;
    QTest::newRow("throws") << "^BM_Throws(/|$)"
                            << "throws" + error + "the database is locked" << 1;
    QTest::newRow("not a figure") << "^BM_NotAFigure(/|$)"
                                  << "not a figure" + error
            + "not registered with FIGURE, so a failed run could hide"
                                  << 1;
    QTest::newRow("aggregates only") << "^BM_AggregatesOnly(/|$)"
                                     << "aggregates only" + error
            + "its runs were left out of the report, so their errors could not show"
                                     << 1;
    QTest::newRow("nothing timed") << "^BM_NothingTimed(/|$)"
                                   << "nothing timed" + error + "no time was measured" << 1;
    QTest::newRow("no counter") << "^BM_NoCounter(/|$)"
                                << "no counter" + error + "no counter pages" << 1;
    QTest::newRow("never registered") << "^BM_(Measured|NeverRegistered)(/|$)"
                                      << "never registered" + error + "not run" << 1;
    QTest::newRow("a failure beside a measured figure")
        << "^BM_(Measured|EveryRunFails)(/|$)"
        << "measured\\s+\\d+\\.\\d us\\s+\\d+\\.\\d us  under" << 1;
}

void TestBenchFigures::closingTable()
{
    QFETCH(QString, chosen);
    QFETCH(QString, row);
    QFETCH(int, status);
    QProcess program;
    program.start(
        QStringLiteral(FIGURE_CHECK_PROGRAM), {QStringLiteral("--benchmark_filter=") + chosen});
    QVERIFY(program.waitForFinished(60000));
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString table = out.mid(out.indexOf(QStringLiteral("\nfigures\n")));
    QVERIFY2(program.exitStatus() == QProcess::NormalExit,
        qPrintable(QStringLiteral("the program crashed:\n") + out
            + QString::fromUtf8(program.readAllStandardError())));
    QVERIFY2(QRegularExpression(QStringLiteral("\n") + row + QStringLiteral("\n"))
                 .match(table)
                 .hasMatch(),
        qPrintable(QStringLiteral("the closing table:") + table));
    QCOMPARE(program.exitCode(), status);
}

QTEST_GUILESS_MAIN(TestBenchFigures)
#include "tst_benchfigures.moc"
