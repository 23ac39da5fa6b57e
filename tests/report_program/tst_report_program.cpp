// The report program: the plan report over the report file's copy of the plan, its
// PDF mode and the exit codes that tell the main program how it ended.
#include "reportsupport.h"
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
#include <cmath>
#include <tuple>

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

// A plan: the week cells of each unit, by week number, in the order the units print.
using Plan = QList<QMap<int, QString>>;

// The codes of the types the weekly plan marks.
const QStringList kCodes {"Qui", "Men", "Bim", "Qua", "Sem"};

// The first count codes of the order-th of the 120 orders of the five codes, as a cell holds
// them.
QString codes(int count, int order)
{
    QStringList pool = kCodes;
    QStringList out;
    order %= 120;
    for (int left = 5, f = 24; left > 0 && out.size() < count; --left) {
        out << pool.takeAt(order / f);
        order %= f;
        f = left > 1 ? f / (left - 1) : 1;
    }
    return out.join(QLatin1Char('/'));
}

// Each unit on a model of its own, so the plan prints its units in the order given.
void addPlan(const Plan &plan)
{
    ado::Transaction tx(ado::Db::Report);
    for (int u = 0; u < plan.size(); ++u)
        addPlanRow(QStringLiteral("Pressa"), QStringLiteral("M-%1").arg(u, 3, 10, QLatin1Char('0')),
            QStringLiteral("U-%1").arg(u), plan.at(u));
}

// What a plan printed, read back from the words of its PDF.
struct ReadPlan
{
    Plan cells;
    QList<int> pages; // each unit's page, -2 where its weeks print on more than one
    QStringList faults;
};

// In each column of week boxes, from the top of each page down, a week's number starts a
// cell and the codes under it, down to the next number, are the cell's lines; each week 1 in
// the first column starts a unit. Only the body of a page counts: its foot holds the page
// number.
ReadPlan readPlan(const QList<reportsupport::PdfWord> &words, const report::Layout &layout)
{
    const report::Section &detail = layout.section(QStringLiteral("Section1"));
    const QRectF first = detail.control(QStringLiteral("Box1")).rect;
    const double bodyBottom = (report::kPaperHeight - layout.bottomMargin
                                  - layout.section(QStringLiteral("Section3")).height)
        / report::kTwipsPerPoint;
    static const QRegularExpression week(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression code(
        QStringLiteral("^/?(%1)(/(%1))*/?$").arg(kCodes.join(QLatin1Char('|'))));
    ReadPlan read;
    // Per column: the words by page, top and left.
    QMap<int, QList<reportsupport::PdfWord>> columns;
    for (const reportsupport::PdfWord &w : words) {
        if (w.box.top() > bodyBottom
            || !(week.match(w.text).hasMatch() || code.match(w.text).hasMatch()))
            continue;
        const double x = w.box.center().x() * report::kTwipsPerPoint - layout.leftMargin;
        columns[int(std::floor((x - first.left()) / first.width()))] << w;
    }
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        std::stable_sort(it->begin(), it->end(), [](const auto &a, const auto &b) {
            return std::make_tuple(a.page, a.box.top(), a.box.left())
                < std::make_tuple(b.page, b.box.top(), b.box.left());
        });
        int unit = -1;
        int current = -1;
        for (const reportsupport::PdfWord &w : *it) {
            if (week.match(w.text).hasMatch()) {
                current = w.text.toInt();
                if ((current - 1) % 18 != it.key()) {
                    read.faults << QStringLiteral("week %1 in column %2").arg(w.text).arg(it.key());
                    current = -1;
                    continue;
                }
                if (current <= 18)
                    ++unit;
                if (unit < 0)
                    continue;
                while (read.cells.size() <= unit) {
                    read.cells.append(QMap<int, QString>());
                    read.pages.append(w.page);
                }
                if (read.pages[unit] != w.page)
                    read.pages[unit] = -2;
            } else if (unit >= 0 && current > 0) {
                read.cells[unit][current] += w.text;
            } else {
                read.faults << QStringLiteral("'%1' under no week").arg(w.text);
            }
        }
    }
    return read;
}

// What is wrong with a unit's laid-out block, empty when nothing is: every cell prints its
// codes whole, each line within its width and the cell as tall as its lines; the boxes of a
// row of weeks share their top and bottom, hold their cells, and keep the height drawn unless
// a cell takes more lines than drawn; each row starts where the one above ends; and the
// block stands on one page.
QString blockFault(const reportsupport::PrintedRecord &unit, const QMap<int, QString> &cells,
    const report::Document &doc, const report::Section &detail)
{
    if (unit.page < 0)
        return QStringLiteral("split across pages");
    const report::Control &drawnCell = detail.control(QStringLiteral("Cell1"));
    const report::Control &drawnBox = detail.control(QStringLiteral("Box1"));
    double rowTop = -1;
    for (int row = 0; row < 3; ++row) {
        const QRectF first = unit.items.value(QStringLiteral("Box%1").arg(row * 18 + 1)).rect;
        if (rowTop >= 0 && std::abs(first.top() - rowTop) > 0.01)
            return QStringLiteral("row %1 starts at %2, the row above ends at %3")
                .arg(row + 1)
                .arg(first.top())
                .arg(rowTop);
        bool grown = false;
        for (int w = row * 18 + 1; w <= row * 18 + 18; ++w) {
            const QRectF box = unit.items.value(QStringLiteral("Box%1").arg(w)).rect;
            if (std::abs(box.top() - first.top()) > 0.01
                || std::abs(box.bottom() - first.bottom()) > 0.01)
                return QStringLiteral("Box%1 from %2 to %3, the row from %4 to %5")
                    .arg(w)
                    .arg(box.top())
                    .arg(box.bottom())
                    .arg(first.top())
                    .arg(first.bottom());
            const report::PageItem cell = unit.items.value(QStringLiteral("Cell%1").arg(w));
            if (reportsupport::squeezed(cell.text) != cells.value(w))
                return QStringLiteral("Cell%1 printed '%2' of '%3'")
                    .arg(w)
                    .arg(cell.text, cells.value(w));
            if (cell.text.isEmpty())
                continue;
            const QFontMetricsF fm(doc.styles.at(cell.style).font);
            const QStringList lines = cell.text.split(QLatin1Char('\n'));
            for (const QString &line : lines)
                if (fm.horizontalAdvance(line) > cell.rect.width() + 0.5)
                    return QStringLiteral("Cell%1 '%2' wider than its box").arg(w).arg(line);
            const int held = std::max(1, int((drawnCell.rect.height() + 0.5) / fm.lineSpacing()));
            grown |= lines.size() > held;
            if (cell.rect.height() < std::min<double>(lines.size() * fm.lineSpacing(), 330) - 0.01)
                return QStringLiteral("Cell%1 %2 high for %3 lines")
                    .arg(w)
                    .arg(cell.rect.height())
                    .arg(lines.size());
            if (cell.rect.bottom() > box.bottom() + 0.01)
                return QStringLiteral("Cell%1 ends at %2 below its box's foot %3")
                    .arg(w)
                    .arg(cell.rect.bottom())
                    .arg(box.bottom());
        }
        if (!grown && std::abs(first.height() - drawnBox.rect.height()) > 0.01)
            return QStringLiteral("row %1 %2 high with no cell of more lines than drawn")
                .arg(row + 1)
                .arg(first.height());
        rowTop = first.bottom();
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Plan)

class TestReportProgram : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { report::unloadAll(); }

    void planReportOverTheCopy();
    void longNamesPrintWhole_data();
    void longNamesPrintWhole();
    void everyCodeOfEveryWeekPrints_data();
    void everyCodeOfEveryWeekPrints();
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

void TestReportProgram::everyCodeOfEveryWeekPrints_data()
{
    QTest::addColumn<Plan>("plan");
    QTest::addColumn<int>("pages"); // at least

    Plan one;
    for (int u = 0; u < 3; ++u) {
        one.append(QMap<int, QString>());
        for (int w = 1; w <= 54; ++w)
            one[u][w] = codes(1, u * 54 + w);
    }
    QTest::newRow("one code a week") << one << 1;

    Plan twoOrThree;
    for (int u = 0; u < 4; ++u) {
        twoOrThree.append(QMap<int, QString>());
        for (int w = 1; w <= 54; ++w)
            twoOrThree[u][w] = codes(2 + (u + w) % 2, u * 54 + w * 7);
    }
    QTest::newRow("two or three codes") << twoOrThree << 1;

    Plan middleRow {{{1, "Qui"}, {25, "Sem/Qua/Men/Qui"}, {26, "Men"}, {54, "Bim"}},
        {{1, "Men"}, {19, "Qui"}, {37, "Sem"}}};
    QTest::newRow("four codes in a week of the middle row") << middleRow << 1;

    Plan everyOrder;
    for (int k = 0; k < 120; ++k) {
        if (k % 54 == 0)
            everyOrder.append(QMap<int, QString>());
        everyOrder.last()[k % 54 + 1] = codes(5, k);
    }
    QTest::newRow("five codes in every order") << everyOrder << 1;

    // Rows of every height: a page's foot meets blocks of each.
    Plan mixed;
    for (int u = 0; u < 40; ++u) {
        mixed.append(QMap<int, QString>());
        for (int w = 1; w <= 54; ++w)
            if ((u + w) % 7 != 0)
                mixed[u][w] = codes(1 + (u * 7 + w * (1 + u % 3)) % 5, u * 54 + w);
    }
    QTest::newRow("one to five codes over many pages") << mixed << 5;
}

// However many codes a week holds, the plan print shows them all: the cells of a row of weeks
// grow to its longest list, their boxes with them, the rows and units below move down, and a
// unit's block stays on one page.
void TestReportProgram::everyCodeOfEveryWeekPrints()
{
    QFETCH(Plan, plan);
    QFETCH(int, pages);
    ProgramFolder folder;
    addPlan(plan);
    ado::stopLayer();
    const QString file = folder.file(QStringLiteral("RPT_Velkora.mdb"));
    const QString pdf = folder.file(QStringLiteral("piano.pdf"));
    QCOMPARE(
        report_program::run({file, QStringLiteral("Rpt_Planned"), QStringLiteral("--pdf"), pdf}),
        int(report_program::Closed));

    // As the reader finds it in the file.
    report::Report &r = report::get(QString::fromLatin1(report_program::kPlanReport));
    const ReadPlan read = readPlan(reportsupport::pdfWords(pdf), r.layout());
    QVERIFY2(read.faults.isEmpty(), qPrintable(read.faults.join(QStringLiteral("; "))));
    QCOMPARE(read.cells.size(), plan.size());
    for (int u = 0; u < plan.size(); ++u) {
        QVERIFY2(read.pages.at(u) >= 0, qPrintable(QStringLiteral("unit %1 split").arg(u)));
        for (int w = 1; w <= 54; ++w)
            QVERIFY2(read.cells.at(u).value(w) == plan.at(u).value(w),
                qPrintable(QStringLiteral("unit %1, week %2: '%3' of '%4'")
                               .arg(u)
                               .arg(w)
                               .arg(read.cells.at(u).value(w), plan.at(u).value(w))));
    }

    // As it is laid out.
    ado::startReportFileLayer(file);
    r.setDataSource(ado::Recordset::query(
        QStringLiteral("SELECT * FROM Tbl_Planned ORDER BY Modello, VAL(Numerazione)"), {},
        ado::Db::Report));
    const report::Document doc = r.layOut();
    QVERIFY(doc.pageCount() >= pages);
    const report::Section &detail = r.layout().section(QStringLiteral("Section1"));
    QSet<QString> ofTheBlock;
    for (const report::Control &c : detail.controls)
        ofTheBlock.insert(c.name);
    const QList<reportsupport::PrintedRecord> units
        = reportsupport::printedRecords(doc, ofTheBlock, QStringLiteral("Label2"));
    QCOMPARE(units.size(), plan.size());
    const double gap = detail.control(QStringLiteral("Label2")).rect.top() + detail.height
        - detail.control(QStringLiteral("Box54")).rect.bottom();
    for (int u = 0; u < units.size(); ++u) {
        const QString fault = blockFault(units.at(u), plan.at(u), doc, detail);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("unit %1: %2").arg(u).arg(fault)));
        // The next unit starts as far below the last row of weeks as drawn.
        if (u + 1 < units.size() && units.at(u + 1).page == units.at(u).page)
            QCOMPARE(units.at(u + 1).items.value("Label2").rect.top()
                    - units.at(u).items.value("Box54").rect.bottom(),
                gap);
    }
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
