// The closing table of a bench program: a figure with a failed run, or without a median,
// prints ERROR with the failure's text, never a time, and the program ends with a non-zero
// status; a figure measured whole prints its median beside its goal, and a figure read from
// a counter no processor time. A figure measured in a process of its own comes from that
// process, which measures it once, and fails with it. Run on a small bench program whose
// figures fail in each way a bench can fail.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

namespace {

// The bench program run with the benchmarks `chosen`: its closing table, from its heading.
struct Ran
{
    QString table;
    int status = -1;
    qint64 processId = 0;
};

Ran runChosen(const QString &chosen, const QString &judged = {})
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!judged.isEmpty())
        env.insert(QStringLiteral("FIGURE_CHECK_JUDGED"), judged);
    program.setProcessEnvironment(env);
    program.start(
        QStringLiteral(FIGURE_CHECK_PROGRAM), {QStringLiteral("--benchmark_filter=") + chosen});
    Ran ran;
    ran.processId = program.processId();
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        ran.table = QStringLiteral("the program did not end");
        return ran;
    }
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    if (program.exitStatus() != QProcess::NormalExit) {
        ran.table = QStringLiteral("the program crashed:\n") + out
            + QString::fromUtf8(program.readAllStandardError());
        return ran;
    }
    ran.table = out.mid(out.indexOf(QStringLiteral("\nfigures\n")));
    ran.status = program.exitCode();
    return ran;
}

} // namespace

class TestBenchFigures : public QObject
{
    Q_OBJECT

private slots:
    void closingTable_data();
    void closingTable();
    void freshProcessIsAnother();
    void processorTimeColumn_data();
    void processorTimeColumn();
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
    // In a process of its own: the time and the counters are that process's, of one round.
    QTest::newRow("fresh") << "^BM_Fresh(/|$)"
                           << "fresh\\s+500\\.0 us\\s+\\d+\\.\\d us  under" << 0;
    QTest::newRow("fresh, rounds") << "^BM_Fresh(/|$)"
                                   << "fresh, rounds in its process\\s+1\\.00 x\\s+-" << 0;
    QTest::newRow("fresh, fails") << "^BM_FreshFails(/|$)"
                                  << "fresh, fails" + error
            + "in a process of its own: the window did not list every note"
                                  << 1;
    QTest::newRow("fresh, crashes") << "^BM_FreshCrashes(/|$)"
                                    << "fresh, crashes" + error
            + "the process of its own crashed: The plant's database did not start"
                                    << 1;
    QTest::newRow("fresh, exits") << "^BM_FreshExits(/|$)"
                                  << "fresh, exits" + error
            + "the process of its own ended with status 3: Cannot copy the kept plant"
                                  << 1;
    QTest::newRow("fresh, no counter")
        << "^BM_FreshNoCounter(/|$)"
        << "fresh, no counter" + error + "the process of its own gave no counter pages" << 1;
}

void TestBenchFigures::closingTable()
{
    QFETCH(QString, chosen);
    QFETCH(QString, row);
    QFETCH(int, status);
    const Ran ran = runChosen(chosen);
    QVERIFY2(QRegularExpression(QStringLiteral("\n") + row + QStringLiteral("\n"))
                 .match(ran.table)
                 .hasMatch(),
        qPrintable(QStringLiteral("the closing table:") + ran.table));
    QCOMPARE(ran.status, status);
}

// The figure's own process told its id: not the program that prints the table.
void TestBenchFigures::freshProcessIsAnother()
{
    const Ran ran = runChosen(QStringLiteral("^BM_Fresh(/|$)"));
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("\nfresh, its process\\s+(\\d+)\\.00 id\\s+-\n"))
              .match(ran.table);
    QVERIFY2(m.hasMatch(), qPrintable(QStringLiteral("the closing table:") + ran.table));
    QVERIFY(ran.processId > 0);
    QVERIFY(m.captured(1).toLongLong() > 0);
    QVERIFY(m.captured(1).toLongLong() != ran.processId);
    QCOMPARE(ran.status, 0);
}

// The table judged by the least repetition: a time's row gives the processor time of its
// least repetition (for a figure measured in a process of its own, that process's), a
// counter's row a dash, in the column of the heading's "min CPU".
void TestBenchFigures::processorTimeColumn_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("cell"); // the "min CPU" cell, as a pattern
    const QString time = QStringLiteral("\\d+\\.\\d ms");
    QTest::newRow("a time") << "counted" << time;
    QTest::newRow("a counter") << "pages counted"
                               << "-";
    QTest::newRow("a time of its own process") << "fresh" << time;
    QTest::newRow("a counter of its own process") << "fresh, rounds in its process"
                                                  << "-";
}

void TestBenchFigures::processorTimeColumn()
{
    QFETCH(QString, label);
    QFETCH(QString, cell);
    const Ran ran = runChosen(QStringLiteral("^BM_(Counted|Fresh)(/|$)"), QStringLiteral("least"));
    QCOMPARE(ran.status, 0);
    const QStringList lines = ran.table.split(QLatin1Char('\n'));
    const QString heading = lines.value(2);
    QVERIFY2(heading.startsWith(QStringLiteral("figure ")), qPrintable(ran.table));
    const qsizetype end = heading.indexOf(QStringLiteral("min CPU")) + 7;
    QVERIFY(end > 7);
    const QRegularExpression labelled(
        QStringLiteral("^") + QRegularExpression::escape(label) + QStringLiteral("\\s{2,}\\d"));
    const auto row = std::find_if(lines.begin(), lines.end(),
        [&](const QString &line) { return labelled.match(line).hasMatch(); });
    QVERIFY2(row != lines.end(), qPrintable(QStringLiteral("the closing table:") + ran.table));
    // The cell is right-aligned under the heading, with the space before it.
    QVERIFY2(QRegularExpression(QStringLiteral("^ +") + cell + QStringLiteral("$"))
                 .match(row->mid(end - 11, 11))
                 .hasMatch(),
        qPrintable(
            QStringLiteral("the row: ") + *row + QStringLiteral("\nthe heading: ") + heading));
}

QTEST_GUILESS_MAIN(TestBenchFigures)
#include "tst_benchfigures.moc"
