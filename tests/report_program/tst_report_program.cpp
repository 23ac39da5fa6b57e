// The report program: the plan report over the report file's copy of the plan, its
// PDF mode and the exit codes that tell the main program how it ended.
#include "testsupport.h"

#include <ado/layer.h>
#include <report/report.h>
#include <report_program/reportoutcome.h>
#include <report_program/reportprogram.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using testsupport::ProgramFolder;

namespace {

void addPlanRow(const QString &machine, const QString &model, const QString &number,
    const QMap<int, QString> &cells)
{
    QString columns = QStringLiteral("Macchina, Modello, Numerazione");
    QString marks = QStringLiteral("?, ?, ?");
    QVariantList values {machine, model, number};
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        columns += QStringLiteral(", \"%1\"").arg(it.key());
        marks += QStringLiteral(", ?");
        values << it.value();
    }
    ado::Connection(ado::Db::Report)
        .execute(
            QStringLiteral("INSERT INTO Tbl_Planned (%1) VALUES (%2)").arg(columns, marks), values);
}

} // namespace

class TestReportProgram : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { report::unloadAll(); }

    void planReportOverTheCopy();
    void longNamesPrintWhole_data();
    void longNamesPrintWhole();
    void writesPdfOfAFileOfAnyName();
    void endings_data();
    void endings();
};

void TestReportProgram::planReportOverTheCopy()
{
    ProgramFolder folder;
    addPlanRow("Tornio", "Beta", "1", {{1, "Qui"}, {54, "Sem"}});
    addPlanRow("Pressa", "Alfa", "10", {{18, "Men"}});
    addPlanRow("Pressa", "Alfa", "2", {{19, "Men/Qui/Bim"}, {60, "Men"}});
    const QString file = folder.file(QStringLiteral("RPT_Velkora.mdb"));
    ado::startReportFileLayer(file);

    report::Report &r = report::get(QString::fromLatin1(report_program::kPlanReport));
    QCOMPARE(r.caption(), QStringLiteral("PLAN VELKORA"));
    r.setDataSource(ado::Recordset::query(
        QStringLiteral("SELECT * FROM Tbl_Planned ORDER BY Modello, VAL(Numerazione)"), {},
        ado::Db::Report));
    QCOMPARE(r.missingFields(), QStringList());
    const report::Document doc = r.layOut();
    // By model, then by the unit number's value.
    QCOMPARE(doc.printed("Numerazione"), QStringList({"2", "10", "1"}));
    QCOMPARE(doc.printed("Modello"), QStringList({"Alfa", "Alfa", "Beta"}));
    // Three codes take two lines of their cell.
    QCOMPARE(doc.printed("Cell19"), QStringList({"Men/\nQui/Bim"}));
    QCOMPARE(doc.printed("Cell18"), QStringList({"Men"}));
    QCOMPARE(doc.printed("Cell1"), QStringList({"Qui"}));
    QCOMPARE(doc.printed("Cell54"), QStringList({"Sem"}));
    // Every week of the year under its number, for every unit.
    QCOMPARE(doc.printed("Week1").size(), 3);
    QCOMPARE(doc.printed("Week54"), QStringList({"54", "54", "54"}));

    // A plant's plan runs to thousands of pages: the page label holds four-digit numbers.
    const auto label = std::find_if(doc.pages.at(0).items.begin(), doc.pages.at(0).items.end(),
        [](const report::PageItem &item) { return item.control == QLatin1String("Label6"); });
    QVERIFY(label != doc.pages.at(0).items.end());
    QCOMPARE(label->text, QStringLiteral("Pagina 1 di 1"));
    const QFontMetricsF metrics(doc.styles.at(label->style).font);
    QVERIFY(
        metrics.horizontalAdvance(QStringLiteral("Pagina 2858 di 2858")) <= label->rect.width());
}

void TestReportProgram::longNamesPrintWhole_data()
{
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("wrapped"); // the control whose text takes more than one line

    const QString longMachine
        = QStringLiteral("Centro di lavoro verticale a cinque assi con cambio utensile automatico");
    const QString longModel
        = QStringLiteral("Serie speciale HX-5000 per lavorazioni aerospaziali in titanio");
    QTest::newRow("machine") << longMachine << "Alfa"
                             << "Macchina";
    QTest::newRow("model") << "Pressa" << longModel << "Modello";
    QTest::newRow("both") << longMachine << longModel << "Macchina";
}

// A unit's names print whole above its weeks, however long: the weeks move down under the
// last line, and the next unit's block under them.
void TestReportProgram::longNamesPrintWhole()
{
    QFETCH(QString, machine);
    QFETCH(QString, model);
    QFETCH(QString, wrapped);
    ProgramFolder folder;
    addPlanRow(machine, model, "1", {{1, "Qui"}, {54, "Sem"}});
    addPlanRow("Tornio", "Zeta", "2", {{18, "Men"}});
    ado::startReportFileLayer(folder.file(QStringLiteral("RPT_Velkora.mdb")));
    report::Report &r = report::get(QString::fromLatin1(report_program::kPlanReport));
    r.setDataSource(ado::Recordset::query(
        QStringLiteral("SELECT * FROM Tbl_Planned ORDER BY Modello, VAL(Numerazione)"), {},
        ado::Db::Report));
    const report::Document doc = r.layOut();
    auto squeezed
        = [](QString text) { return text.remove(QLatin1Char(' ')).remove(QLatin1Char('\n')); };
    QCOMPARE(squeezed(doc.printed("Macchina").value(0)), squeezed(machine));
    QCOMPARE(squeezed(doc.printed("Modello").value(0)), squeezed(model));
    QVERIFY(doc.printed(wrapped).value(0).contains(QLatin1Char('\n')));

    QHash<QString, QList<QRectF>> at;
    for (const report::PageItem &item : doc.pages.at(0).items)
        at[item.control] << item.rect;
    const QRectF names = at.value("Macchina").value(0).united(at.value("Modello").value(0));
    // The three names still start on one line.
    QCOMPARE(at.value("Modello").value(0).top(), at.value("Macchina").value(0).top());
    QCOMPARE(at.value("Numerazione").value(0).top(), at.value("Macchina").value(0).top());
    for (const QString &below : {"Box1", "Week1", "Cell1", "Box54"})
        QVERIFY2(at.value(below).value(0).top() >= names.bottom(), qPrintable(below));
    // The weeks keep their places under one another.
    QCOMPARE(at.value("Box19").value(0).top() - at.value("Box1").value(0).top(), 480.0);
    QCOMPARE(at.value("Macchina").size(), 2);
    QVERIFY(at.value("Macchina").value(1).top() >= at.value("Box54").value(0).bottom());
}

void TestReportProgram::writesPdfOfAFileOfAnyName()
{
    ProgramFolder folder;
    addPlanRow("Pressa", "Alfa", "2", {{10, "Men"}});
    ado::stopLayer();
    const QString file = folder.file(QStringLiteral("Piano Settimanale.db"));
    QVERIFY(QFile::copy(folder.file(QStringLiteral("RPT_Velkora.mdb")), file));
    const QString pdf = folder.file(QStringLiteral("piano.pdf"));
    QCOMPARE(
        report_program::run({file, QStringLiteral("rpt_planned"), QStringLiteral("--pdf"), pdf}),
        int(report_program::Closed));
    QVERIFY(QFileInfo(pdf).size() > 0);
}

void TestReportProgram::endings_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reportName");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("unknown report") << "RPT_Velkora.mdb"
                                    << "Rpt_Nessuno" << int(report_program::ReportNotFound);
    QTest::newRow("missing file") << "Nessuno.mdb"
                                  << "Rpt_Planned" << int(report_program::Failed);
    QTest::newRow("not a database") << "Velkora.ini"
                                    << "Rpt_Planned" << int(report_program::Failed);
}

void TestReportProgram::endings()
{
    QFETCH(QString, file);
    QFETCH(QString, reportName);
    QFETCH(int, exitCode);
    ProgramFolder folder;
    ado::stopLayer();
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("piano.pdf"));
    QCOMPARE(report_program::run({folder.file(file), reportName, QStringLiteral("--pdf"), pdf}),
        exitCode);
    QVERIFY(!QFileInfo::exists(pdf));
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("Nessuno.mdb"))));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    report::installFontSubstitutes();
    TestReportProgram test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_report_program.moc"
