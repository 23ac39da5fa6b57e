// The weekly report of the schedule window and the plan print through the report program:
// which units the report lists and how, the copy of the plan into the report file, the
// wait for the report program and how each of its endings is told.
#include "reportsupport.h"
#include "schedulesupport.h"

#include <ado/layer.h>
#include <app_shell/workarea.h>
#include <report/report.h>
#include <servicing_schedule/datareport12.h>
#include <servicing_schedule/form7.h>
#include <servicing_schedule/openaccessreport.h>
#include <ui/externalprogram.h>

#include <QFile>
#include <QFontMetricsF>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace schedulesupport;
using servicing_schedule::Form7;
using servicing_schedule::OpenAccessReport;
using testsupport::exec;
using testsupport::scalar;

namespace {

using Cells = QMap<int, QVariant>;

// A unit's plan row with the given week cells.
void addPlanRow(int model, const QString &machine, const QString &modelName, int unit,
    const QString &number, const Cells &cells)
{
    // Columns and values are built side by side so each "?" lines up with its value. A week cell's
    // column is its week number quoted as an identifier, added in ascending key order as the map
    // iterates. For example, cells {{10, "Men"}} add the column "10" and a sixth "?" bound to
    // "Men".
    QString columns = QStringLiteral("ID_MODELLO, Macchina, Modello, ID_NUM, Numerazione");
    QString marks = QStringLiteral("?, ?, ?, ?, ?");
    QVariantList values {model, machine, modelName, unit, number};
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        columns += QStringLiteral(", \"%1\"").arg(it.key());
        marks += QStringLiteral(", ?");
        values << it.value();
    }
    // Every value, including a Null QVariant, is bound through a placeholder rather than pasted
    // into the SQL text.
    exec(QStringLiteral("INSERT INTO Tbl_Planned (%1) VALUES (%2)").arg(columns, marks), values);
}

report::Report &weeklyReport()
{
    // The weekly report is looked up by name each time, so a test always sees the same object
    // between cleanup() calls.
    return report::get(QStringLiteral("DataReport12"));
}

// Every row of a plan table in its stored order, each cell as text (Null marked).
QStringList planRows(ado::Db db)
{
    // Rows come in rowid order and cells are joined with '|', so two tables compare equal only
    // with the same rows in the same insert order.
    QStringList rows;
    ado::Recordset rs
        = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Planned ORDER BY rowid"), {}, db);
    while (!rs.eof()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.field(i).value();
            // Null is spelled out so that a Null cell and an empty string give different text.
            cells << (v.isNull() ? QStringLiteral("<Null>") : v.toString());
        }
        rows << cells.join(QLatin1Char('|'));
        rs.moveNext();
    }
    return rows;
}

// A stand-in report program that notes each start in a log and runs until a file
// appears.
QStringList waitingProgram(const QString &log, const QString &stop)
{
    // With sh -c, the first argument after the script becomes $0 (the log) and the second becomes
    // $1 (the stop file). Each start appends one line, whatever follows in $2 and $3, so
    // lineCount(log) counts starts. The loop then polls every 20 ms until the stop file exists.
    return {QStringLiteral("-c"),
        QStringLiteral("echo \"$2 $3\" >> \"$0\"; while [ ! -e \"$1\" ]; do sleep 0.02; done"), log,
        stop};
}

void touch(const QString &path)
{
    QFile f(path);
    // It only creates the file; QVERIFY returns from this function early if the open fails.
    QVERIFY(f.open(QIODevice::WriteOnly));
}

int lineCount(const QString &path)
{
    QFile f(path);
    // A log not yet written counts as zero lines, so a timer that ticks before the program started
    // sees no start.
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().count('\n');
}

// One printed row of the weekly report: its items, from the machine's name on (an empty
// cell prints nothing).
using PrintedRow = reportsupport::PrintedRecord;
using reportsupport::squeezed;

QList<PrintedRow> printedRows(const report::Document &doc, const report::Section &detail)
{
    // Only items drawn by the detail section's controls belong to a printed row; header, heading
    // and footer items are left out.
    QSet<QString> ofTheRow;
    for (const report::Control &c : detail.controls)
        ofTheRow.insert(c.name);
    // Each record is keyed on the Macchina item, the first cell of a detail row.
    return reportsupport::printedRecords(doc, ofTheRow, QStringLiteral("Macchina"));
}

// What is wrong with a printed row, empty when nothing is: every cell whole, each box as
// tall as its lines, the rules from the row's top to its foot, the foot below every text,
// the whole row on one page above the page footer; a row whose texts all take one line
// exactly as drawn.
QString rowFault(const PrintedRow &row, const QHash<QString, QString> &cells,
    const report::Document &doc, const report::Section &detail, double left, double bodyBottom)
{
    // A negative page marks a record whose items did not all land on one page.
    if (row.page < 0)
        return QStringLiteral("split across pages");
    // Line19 is the rule under the row; its top is the row's foot.
    const report::PageItem foot = row.items.value(QStringLiteral("Line19"));
    // Macchina sits 10 units below the row's top edge, so a Macchina text at 1815 puts the row top
    // at 1805.
    const double top = row.items.value(QStringLiteral("Macchina")).rect.top() - 10;
    bool grown = false;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const report::PageItem item = row.items.value(it.key());
        // Expected and printed texts go through squeezed on both sides before comparing. An
        // expected empty cell must therefore print as nothing.
        if (squeezed(item.text) != squeezed(it.value()))
            return QStringLiteral("%1 printed '%2' of '%3'").arg(it.key(), item.text, it.value());
        // An empty cell has no text to measure, so the width, height and foot checks are skipped
        // for it.
        if (it.value().isEmpty())
            continue;
        const QFontMetricsF fm(doc.styles.at(item.style).font);
        const QStringList lines = item.text.split(QLatin1Char('\n'));
        // The 0.5 tolerance absorbs rounding between the font's measured advance and the box
        // width.
        for (const QString &line : lines)
            if (fm.horizontalAdvance(line) > item.rect.width() + 0.5)
                return QStringLiteral("%1 '%2' wider than its box").arg(it.key(), line);
        grown |= lines.size() > 1;
        // A wrapped cell needs its line count times the font's line spacing; a single line needs
        // 255. With a line spacing of 150, three lines need 450.
        const double needed = lines.size() > 1 ? lines.size() * fm.lineSpacing() : 255;
        if (item.rect.height() < needed - 0.01)
            return QStringLiteral("%1 %2 high for %3 lines")
                .arg(it.key())
                .arg(item.rect.height())
                .arg(lines.size());
        // A cell may grow downward, but it must end above the foot rule, which moves with it.
        if (item.rect.bottom() > foot.rect.top())
            return QStringLiteral("%1 below the foot rule").arg(it.key());
    }
    // The foot rule must stay above bodyBottom, where the page footer begins.
    if (foot.rect.top() > bodyBottom)
        return QStringLiteral("foot rule in the page footer");
    // Each of the vertical rules Line12 to Line18 must run from the row top to the foot rule top.
    // Otherwise, when one cell grows, the rules beside it no longer span the taller row.
    for (int n = 12; n <= 18; ++n) {
        const report::PageItem rule = row.items.value(QStringLiteral("Line%1").arg(n));
        if (std::abs(rule.rect.top() - top) > 0.01
            || std::abs(rule.rect.bottom() - foot.rect.top()) > 0.01)
            return QStringLiteral("Line%1 from %2 to %3, the row from %4 to %5")
                .arg(n)
                .arg(rule.rect.top())
                .arg(rule.rect.bottom())
                .arg(top)
                .arg(foot.rect.top());
    }
    // A row with no wrapped cell must match the design exactly: each item at its control's
    // designed rect, shifted by the left margin and the row top.
    if (!grown) {
        for (const report::PageItem &item : row.items)
            if (item.rect != detail.control(item.control).rect.translated(left, top))
                return QStringLiteral("%1 not where it is drawn").arg(item.control);
    }
    // An empty string means the row passed every check.
    return {};
}

} // namespace

class TestForm7Print : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Previews are built but not shown, so a click returns with the preview object still
        // available to inspect.
        report::setPreviewsVisible(false);
        // This screen size, in twips, is what the preview geometry check in
        // weeklyReportListsMarkedUnits computes from.
        ui::screen::setSize(15360, 11520);
    }
    void cleanup()
    {
        // The report program is cleared, reports are unloaded and the screen is reset. This gives
        // each test a fresh weekly report and the default program.
        servicing_schedule::setReportProgram(QString());
        report::unloadAll();
        ui::screen::reset();
    }

    void weeklyReportListsMarkedUnits_data();
    void weeklyReportListsMarkedUnits();
    void weeklyReportLayout();
    void weeklyReportPrintsLongNamesWhole_data();
    void weeklyReportPrintsLongNamesWhole();
    void weeklyReportFailureShowsDescription();

    void planPrintCopiesAndWaits();
    void reportProgramEndings_data();
    void reportProgramEndings();
    void missingReportFileStartsNothing();
    void secondPrintWhileWaitingDoesNothing();
    void menuUnloadsForm7DuringTheWait();
};

void TestForm7Print::weeklyReportListsMarkedUnits_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("week");

    QTest::newRow("week 10") << QDate(2016, 3, 2) << 10;
    // In week 1 the previous-week heading prints 0, as the Label8 check shows.
    QTest::newRow("week 1, previous column 0") << QDate(2016, 1, 1) << 1;
    QTest::newRow("last week") << QDate(2016, 12, 31) << 53;
}

void TestForm7Print::weeklyReportListsMarkedUnits()
{
    QFETCH(QDate, today);
    QFETCH(int, week);
    // This guards the data row: the date must fall in the expected week before anything depends on
    // it.
    QCOMPARE(ado::weekOfYear(today), week);
    ScheduleFixture fixture(today);
    ui::ScriptedPromptScope prompt;

    // Units of two models, numbered so that text order and value order differ.
    addPlanRow(1, "Tornio", "Beta", 11, "1", {{week, "Men"}});
    // Unit 21 is numbered "10" and unit 22 "2". As text "10" sorts before "2", but the report
    // lists "2" first.
    addPlanRow(2, "Pressa", "Alfa", 21, "10", {{week + 1, "Qui"}});
    addPlanRow(2, "Pressa", "Alfa", 22, "2", {{week - 1, "Bim"}, {week, "Men/Qui"}});
    // Marks only outside the three weeks, empty or Null cells: not listed.
    addPlanRow(2, "Pressa", "Alfa", 23, "3", {{week + 2, "Sem"}, {week, ""}});
    addPlanRow(3, "Fresa", "Gamma", 31, "1", {{week - 1, QVariant()}});

    Form7 &w = openForm7();
    w.Cmd_Print_Week->click();
    QCOMPARE(prompt->shown().size(), 0);
    report::PreviewWindow *preview = weeklyReport().preview();
    QVERIFY(preview);
    const report::Document &doc = preview->document();
    // Three units are listed: 22 (Bim, Men/Qui), 21 (Qui) and 11 (Men). They are sorted by
    // machine, then by numeric unit number. Unit 23, marked only two weeks ahead, and unit 31,
    // with only a Null cell, are absent.
    QCOMPARE(doc.printed("Macchina"), QStringList({"Pressa", "Pressa", "Tornio"}));
    QCOMPARE(doc.printed("Modello"), QStringList({"Alfa", "Alfa", "Beta"}));
    QCOMPARE(doc.printed("Numerazione"), QStringList({"2", "10", "1"}));
    // Empty week cells print nothing, so each list holds only the marks actually present in that
    // column.
    QCOMPARE(doc.printed("Week_Meno"), QStringList({"Bim"}));
    QCOMPARE(doc.printed("Week"), QStringList({"Men/Qui", "Men"}));
    QCOMPARE(doc.printed("Week_Piu"), QStringList({"Qui"}));
    QCOMPARE(doc.printed("Label5"),
        QStringList({QStringLiteral("MANUTENZIONI SETTIMANA N° %1").arg(week)}));
    // The three column headings are the previous week, this week and the next; in week 10 they
    // print 9, 10 and 11.
    QCOMPARE(doc.printed("Label8"), QStringList({QString::number(week - 1)}));
    QCOMPARE(doc.printed("Label7"), QStringList({QString::number(week)}));
    QCOMPARE(doc.printed("Label9"), QStringList({QString::number(week + 1)}));

    // Modal, without an owner, on 9/10 of the screen and centred.
    QCOMPARE(preview->parentWidget(), nullptr);
    QCOMPARE(preview->showMode(), report::ShowMode::Modal);
    // For example, 9/10 of 15360 by 11520 is 13824 by 10368. Centring it gives a left of 768 and a
    // top of 576.
    const double width = 15360.0 / 10 * 9;
    const double height = 11520.0 / 10 * 9;
    QCOMPARE(
        preview->twipGeometry(), QRectF((15360 - width) / 2, (11520 - height) / 2, width, height));
    // The window title is the layout's caption, checked in weeklyReportLayout.
    QCOMPARE(preview->windowTitle(), QStringLiteral("PLAN VELKORA"));
}

void TestForm7Print::weeklyReportLayout()
{
    ScheduleFixture fixture(QDate(2016, 3, 2));
    const report::Layout &layout = weeklyReport().design();
    QCOMPARE(layout.caption, QStringLiteral("PLAN VELKORA"));
    QCOMPARE(layout.font.family, QStringLiteral("Verdana"));
    QCOMPARE(layout.font.size, 8.25);
    // Section4 is the report header, Section2 the column headings, Section1 the detail row and
    // Section3 the page footer. The long-names test counts page room from these.
    const report::Section &header = layout.section("Section4");
    QCOMPARE(header.height, 1305.0);
    QCOMPARE(header.control("Label5").caption, QStringLiteral("MANUTENZIONI SETTIMANA N°"));
    QCOMPARE(header.control("Label5").rect, QRectF(2835, 0, 6236, 567));
    QVERIFY(header.control("Label4").border);
    QCOMPARE(header.control("Label4").caption, QStringLiteral("N° Settimane"));
    const report::Section &heads = layout.section("Section2");
    QCOMPARE(heads.height, 500.0);
    QCOMPARE(heads.control("Label8").rect, QRectF(7938, 50, 1134, 250));
    QCOMPARE(heads.control("Label7").rect, QRectF(9072, 50, 1134, 250));
    QCOMPARE(heads.control("Label9").rect, QRectF(10206, 50, 1134, 250));
    QCOMPARE(heads.control("Label10").caption, QStringLiteral("Sett Odierna"));
    const report::Section &detail = layout.section("Section1");
    QCOMPARE(detail.height, 300.0);
    // The outer weeks in grey, this week in black.
    QCOMPARE(detail.control("Week_Meno").color, QColor(128, 128, 128));
    QCOMPARE(detail.control("Week_Piu").color, QColor(128, 128, 128));
    QCOMPARE(detail.control("Week").color, QColor(Qt::black));
    // The bound field is spelled "Week_meno" while the control is "Week_Meno". The long-names test
    // reads the source by the field's spelling.
    QCOMPARE(detail.control("Week_Meno").dataField, QStringLiteral("Week_meno"));
    QCOMPARE(detail.control("Week").font.size, 11.25);
    QCOMPARE(
        layout.section("Section3").control("Label6").caption, QStringLiteral("Pagina %p di %P"));

    // An empty missingFields means every data field the design binds exists in the week-10 source.
    weeklyReport().setDataSource(servicing_schedule::weeklyReportSource(10));
    QCOMPARE(weeklyReport().missingFields(), QStringList());
}

void TestForm7Print::weeklyReportPrintsLongNamesWhole_data()
{
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("codes");

    // Fifty capital Ws give the widest text per character, to force wrapping in every column at
    // once.
    const QString wide(50, QLatin1Char('W'));
    QTest::newRow("machine") << "Centro di lavoro verticale a cinque assi con cambio utensile"
                             << "Beta"
                             << "%1"
                             << "Men";
    QTest::newRow("model") << "Pressa"
                           << "Serie speciale HX-5000 per lavorazioni in titanio"
                           << "%1"
                           << "Men";
    QTest::newRow("unit number") << "Pressa"
                                 << "Beta"
                                 << "%1 matricola 1234567890"
                                 << "Men";
    // The number cell becomes the unit index plus 20 Ws once %1 is filled in at the insert.
    QTest::newRow("wide capitals") << wide << wide << "%1 " + wide.left(20) << "Men";
    QTest::newRow("codes of one week") << "Pressa"
                                       << "Beta"
                                       << "%1"
                                       << "Men/Qui/Bim/Sem";
}

// A table of short rows that fills the first page but for the room of one more, then long
// rows: each long name, model, number or week prints whole, its row grows with the rules
// beside it, and no row is split across a page break; the short rows print as drawn.
void TestForm7Print::weeklyReportPrintsLongNamesWhole()
{
    QFETCH(QString, machine);
    QFETCH(QString, model);
    QFETCH(QString, number);
    QFETCH(QString, codes);
    ScheduleFixture fixture(QDate(2016, 3, 2));
    ui::ScriptedPromptScope prompt;
    const report::Layout &layout = weeklyReport().design();
    const report::Section &detail = layout.section("Section1");
    // The detail rows on every page start below the top margin and the heading section.
    const double bodyTop = layout.topMargin + layout.section("Section2").height;
    const double bodyBottom
        = report::kPaperHeight - layout.bottomMargin - layout.section("Section3").height;
    // Only the first page also carries the report header, so its room for detail rows is smaller.
    const double firstRoom = bodyBottom - bodyTop - layout.section("Section4").height;
    // The number of 300-high rows that fit, less one, so exactly one short row's room stays free.
    // If firstRoom were 13950, 46 rows would fit and 45 are added.
    const int shortRows = int(firstRoom / 300) - 1;
    const int longRows = 60;
    {
        // The transaction object is scoped around all the inserts of both row kinds.
        ado::Transaction tx;
        for (int u = 1; u <= shortRows; ++u)
            addPlanRow(1, "Tornio", "Alfa", u, QString::number(u), {{10, "Men"}});
        for (int u = 1; u <= longRows; ++u)
            addPlanRow(2, machine, model, 100 + u, number.arg(u), {{10, codes}, {11, "Qui"}});
    }

    Form7 &w = openForm7();
    w.Cmd_Print_Week->click();
    QCOMPARE(prompt->shown().size(), 0);
    QVERIFY(weeklyReport().preview());
    const report::Document &doc = weeklyReport().preview()->document();
    const QList<PrintedRow> rows = printedRows(doc, detail);
    QCOMPARE(rows.size(), shortRows + longRows);
    // The source is read in the same order the report prints, so row r of the recordset gives the
    // expected texts of printed row r.
    ado::Recordset source = servicing_schedule::weeklyReportSource(10);
    for (int r = 0; r < rows.size(); ++r, source.moveNext()) {
        QHash<QString, QString> cells;
        for (const char *field : {"Macchina", "Modello", "Numerazione", "Week"})
            cells.insert(field, source.field(field).value().toString());
        cells.insert("Week_Meno", source.field("Week_meno").value().toString());
        cells.insert("Week_Piu", source.field("Week_Piu").value().toString());
        const QString fault = rowFault(rows[r], cells, doc, detail, layout.leftMargin, bodyBottom);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("row %1: %2").arg(r + 1).arg(fault)));
        // Rows follow each other without a gap on their page.
        if (r > 0 && rows[r].page == rows[r - 1].page)
            QCOMPARE(rows[r].items.value("Macchina").rect.top() - 10,
                rows[r - 1].items.value("Line19").rect.top());
    }
    // The first long row, too tall for the room a short one would still have had at the
    // foot of the first page, opens the second.
    const report::PageItem lastShort = rows[shortRows - 1].items.value("Line19");
    // The free room after the last short row is at least one short row's height, so only the long
    // row's growth can push it to the next page.
    QVERIFY(bodyBottom - lastShort.rect.top() >= 300);
    // Pages count from zero, so page 1 is the second page.
    QCOMPARE(rows[shortRows].page, 1);
    // On the second page the row starts right at the body top, since the report header prints only
    // on the first.
    QCOMPARE(rows[shortRows].items.value("Macchina").rect.top() - 10, bodyTop);
    QVERIFY(rows.last().page >= 2);
}

void TestForm7Print::weeklyReportFailureShowsDescription()
{
    ScheduleFixture fixture(QDate(2016, 3, 2));
    ui::ScriptedPromptScope prompt;
    Form7 &w = openForm7();
    // The table is dropped after the window opened, so only the print's own query fails.
    exec(QStringLiteral("DROP TABLE Tbl_Planned"));
    w.Cmd_Print_Week->click();
    QCOMPARE(prompt->shown().size(), 1);
    QVERIFY(prompt->last().text.contains(QStringLiteral("Tbl_Planned")));
    // The user sees the description naming the table, not a bare error number.
    QVERIFY(!prompt->last().text.startsWith(QStringLiteral("-2147")));
    QCOMPARE(prompt->last().title, ui::kAppTitle);
    QCOMPARE(prompt->last().code, 0);
    // After the failure no preview is built.
    QVERIFY(!weeklyReport().preview());
}

// The real report program, writing its preview to a PDF file instead of showing it.
void TestForm7Print::planPrintCopiesAndWaits()
{
    ScheduleFixture fixture(QDate(2016, 3, 2));
    ui::ScriptedPromptScope prompt;
    // Week columns 9, 10 and 145 are filled so the copy must carry every week column, not only
    // those near this week.
    addPlanRow(2, "Pressa", "Alfa", 22, "2", {{9, "Bim"}, {10, "Men/Qui"}, {145, "Men"}});
    // The apostrophe in "Beta'" checks that values are copied as data rather than pasted into SQL
    // text.
    addPlanRow(1, "Tornio", "Beta'", 11, "1", {{1, "Qui"}, {0, ""}, {54, "Sem"}});
    // A stale copy in the report file is replaced.
    ado::Connection(ado::Db::Report)
        .execute(QStringLiteral("INSERT INTO Tbl_Planned (Macchina) VALUES ('vecchia')"));

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("plan.pdf"));
    // The program is the one named by the build's VELKORA_REPORT_PROGRAM, told to write a PDF to
    // the given path.
    servicing_schedule::setReportProgram(
        QStringLiteral(VELKORA_REPORT_PROGRAM), {QStringLiteral("--pdf"), pdf});
    Form7 &w = openForm7();
    w.Print_Plan->click();
    QCOMPARE(prompt->shown().size(), 0);
    // A non-empty PDF once the click returns shows that the click waited for the program to
    // finish.
    QVERIFY(QFileInfo(pdf).size() > 0);

    const QStringList copied = planRows(ado::Db::Report);
    QCOMPARE(copied.size(), 2);
    // The report table holds the same rows, in the same order, as the main table.
    QCOMPARE(copied, planRows(ado::Db::Main));
    // The report file is plain, read above through a handle without a key.
    QFile file(ado::databasePath(ado::Db::Report));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A plain SQLite file begins with this header text.
    QVERIFY(file.read(16).startsWith("SQLite format 3"));
    // WHERE 0 returns no rows but still reports the table's column count.
    QCOMPARE(ado::Recordset::query(
                 QStringLiteral("SELECT * FROM Tbl_Planned WHERE 0"), {}, ado::Db::Report)
                 .fieldCount(),
        151);

    // Called directly on a good file, it returns true and shows nothing.
    QVERIFY(OpenAccessReport(ado::databasePath(ado::Db::Report), QStringLiteral("Rpt_Planned")));
    QCOMPARE(prompt->shown().size(), 0);
}

void TestForm7Print::reportProgramEndings_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    // The placeholder is replaced with the report file's real path once the test knows it.
    const QString path = QStringLiteral("%PATH%");
    QTest::newRow("held exclusively")
        << "locked"
        << "Non posso aprire il database." << 48
        << QStringLiteral("Il database specificato \n%1\nè attualmente aperto in modalità "
                          "esclusiva.  \n\nRiaprilo in modalità condivisa")
               .arg(path);
    QTest::newRow("unknown report")
        << "report"
        << "Report non trovato" << 48
        << QStringLiteral("Il report 'Rpt_Nessuno' non esiste nel database \n%1").arg(path);
    QTest::newRow("not a database")
        << "garbage"
        << "Runtime error" << 16
        << QStringLiteral("Errore#: -2147217843\nPassword non valida o file 'RPT_Velkora.mdb' "
                          "non riconosciuto come database.");
    QTest::newRow("no plan table")
        << "no table"
        << "Runtime error" << 16 << QStringLiteral("Errore#: -2147217865\n");
    QTest::newRow("cannot start")
        << "missing program"
        << "Runtime error" << 16
        << QStringLiteral("Errore#: -2147467259\nImpossibile avviare il programma dei report "
                          "'/nonexistent/velkora-report'.");
    QTest::newRow("crashed")
        << "crash"
        << "Runtime error" << 16
        << QStringLiteral("Errore#: -2147467259\nIl programma dei report si è interrotto in modo "
                          "imprevisto.");
}

void TestForm7Print::reportProgramEndings()
{
    QFETCH(QString, ending);
    QFETCH(QString, title);
    QFETCH(int, code);
    QFETCH(QString, text);

    ScheduleFixture fixture(QDate(2016, 3, 2));
    ui::ScriptedPromptScope prompt;
    const QString path = ado::databasePath(ado::Db::Report);
    QString reportName = QStringLiteral("Rpt_Planned");
    // The connection stays open for the whole test, so the exclusive lock taken below is held
    // while the report is opened.
    ado::Connection rpt(ado::Db::Report);
    servicing_schedule::setReportProgram(QStringLiteral(VELKORA_REPORT_PROGRAM));
    if (ending == QLatin1String("locked")) {
        rpt.execute(QStringLiteral("BEGIN EXCLUSIVE"));
    } else if (ending == QLatin1String("report")) {
        reportName = QStringLiteral("Rpt_Nessuno");
    } else if (ending == QLatin1String("garbage")) {
        // The database layer is stopped before the file is overwritten with 4096 'x' bytes, so
        // that the file is no longer an SQLite database.
        ado::stopLayer();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
    } else if (ending == QLatin1String("no table")) {
        rpt.execute(QStringLiteral("DROP TABLE Tbl_Planned"));
    } else if (ending == QLatin1String("missing program")) {
        servicing_schedule::setReportProgram(QStringLiteral("/nonexistent/velkora-report"));
    } else if (ending == QLatin1String("crash")) {
        servicing_schedule::setReportProgram(
            QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("kill -SEGV $$")});
    }

    // Every ending makes the call return false.
    QVERIFY(!OpenAccessReport(path, reportName));
    if (ending == QLatin1String("locked"))
        rpt.execute(QStringLiteral("ROLLBACK"));
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().title, title);
    QCOMPARE(prompt->last().code, code);
    text.replace(QStringLiteral("%PATH%"), path);
    if (ending == QLatin1String("no table")) {
        // After its error number the text continues with a description that is only checked to
        // name the table.
        QVERIFY2(prompt->last().text.startsWith(text), qPrintable(prompt->last().text));
        QVERIFY(prompt->last().text.contains(QStringLiteral("Tbl_Planned")));
    } else {
        QCOMPARE(prompt->last().text, text);
    }
}

// Removed after start-up: nothing copied, no file made, nothing started or shown.
void TestForm7Print::missingReportFileStartsNothing()
{
    ScheduleFixture fixture(QDate(2016, 3, 2));
    ui::ScriptedPromptScope prompt;
    addPlanRow(2, "Pressa", "Alfa", 22, "2", {{10, "Men"}});
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("started"));
    servicing_schedule::setReportProgram(QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("echo started >> \"$0\""), log});
    const QString path = ado::databasePath(ado::Db::Report);
    Form7 &w = openForm7();
    // The report file is removed after the window opened, so the check runs at print time.
    QVERIFY(QFile::remove(path));

    w.Print_Plan->click();
    // The print neither recreates the report file nor starts the program, since its log was never
    // written.
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(log));
    QCOMPARE(prompt->shown().size(), 0);
    // A direct call on the missing file also fails without a message or a start.
    QVERIFY(!OpenAccessReport(path, QStringLiteral("Rpt_Planned")));
    QVERIFY(!QFileInfo::exists(log));
    QCOMPARE(prompt->shown().size(), 0);
}

void TestForm7Print::secondPrintWhileWaitingDoesNothing()
{
    ScheduleFixture fixture(QDate(2016, 3, 2));
    ui::ScriptedPromptScope prompt;
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("started"));
    const QString stop = dir.filePath(QStringLiteral("stop"));
    servicing_schedule::setReportProgram(QStringLiteral("/bin/sh"), waitingProgram(log, stop));
    Form7 &w = openForm7();
    // One timer clicks again while the program runs, another one ends the program: a click
    // that waited in turn would hold up its own timer, never the other.
    int clicks = 0;
    QTimer clicker;
    clicker.setInterval(30);
    // The clicker clicks only once the first start is logged, and only once; the first click is
    // still inside its wait at that point.
    connect(&clicker, &QTimer::timeout, this, [&] {
        if (lineCount(log) > 0 && clicks == 0) {
            ++clicks;
            w.Print_Plan->click(); // returns at once
        }
    });
    QTimer closer;
    closer.setInterval(30);
    connect(&closer, &QTimer::timeout, this, [&] {
        // The stop file is written only after the second click has returned. A blocking second
        // click would never let this tick run.
        if (clicks == 1)
            touch(stop);
    });
    clicker.start();
    closer.start();
    // This click waits for the program while the timers keep firing.
    w.Print_Plan->click();
    clicker.stop();
    closer.stop();
    QCOMPARE(clicks, 1);
    // One logged start means the second click started no second program.
    QCOMPARE(lineCount(log), 1);
    // The program is not counted as open once the wait is over.
    QVERIFY(!servicing_schedule::reportProgramOpen());
    QCOMPARE(prompt->shown().size(), 0);
}

// The menu's unloading of the task windows runs while the schedule window's handler
// waits: the window goes, the wait returns, and nothing of the window is touched again.
void TestForm7Print::menuUnloadsForm7DuringTheWait()
{
    ScheduleFixture fixture(QDate(2016, 3, 2));
    ui::ScriptedPromptScope prompt;
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("started"));
    const QString stop = dir.filePath(QStringLiteral("stop"));
    servicing_schedule::setReportProgram(QStringLiteral("/bin/sh"), waitingProgram(log, stop));
    QPointer<Form7> form7 = &openForm7();
    bool unloaded = false;
    QTimer timer;
    timer.setInterval(30);
    // The timer acts only after the program's single start is logged.
    connect(&timer, &QTimer::timeout, this, [&] {
        if (lineCount(log) != 1)
            return;
        if (!unloaded) {
            // The first tick unloads the task windows while Print_Plan's handler is still waiting.
            app_shell::UnloadChildWindows();
            unloaded = true;
        } else if (!form7) {
            // The program is stopped only once the QPointer shows Form7 deleted, so the wait
            // returns into a handler whose window is gone.
            touch(stop);
        }
    });
    timer.start();
    form7->Print_Plan->click();
    timer.stop();
    QVERIFY(unloaded);
    // The QPointer is null, so the Form7 object itself was deleted, not just hidden.
    QVERIFY(!form7);
    QVERIFY(!ui::Registry::isLoaded(QString::fromLatin1(Form7::Name)));
    QVERIFY(!servicing_schedule::reportProgramOpen());
    QCOMPARE(prompt->shown().size(), 0);
}

QTEST_MAIN(TestForm7Print)

#include "tst_form7_print.moc"
