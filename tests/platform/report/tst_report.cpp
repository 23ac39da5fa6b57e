/*
 * Tests the report module end to end. Layout text is parsed into sections and controls and laid
 * out against parent/child or flat recordsets into a Document of pages of items. That document is
 * then checked directly and through previews, printers, PDF files and rendered images. Each data
 * test opens a fresh ProgramFolder, inserts rows through the helpers, lays out, and finds printed
 * items by control name and text with printedBy and printed. Report coordinates are twips: the
 * tests divide by 20 for points and by 15 for pixels at 96 dpi. The PDF checks run the external
 * pdftotext, and cleanup unloads everything after each test so registry and preview tests start
 * without leftover windows.
 */
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>

#include <report/document.h>
#include <report/layout.h>
#include <report/layoutpass.h>
#include <report/preview.h>
#include <report/report.h>

#include <ado/error.h>
#include <ado/recordset.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Resource layouts shared by many tests. kGrouped is the department list named TestGrouped, and
// kFlat is the flat parts list.
const QString kGrouped = QStringLiteral(":/reports/testgrouped.layout");
const QString kFlat = QStringLiteral(":/reports/testflat.layout");

// Where an item printed: its page (0-based) and box.
struct Spot
{
    // Stays -1 when printed finds no match. This lets a missing item be told apart from one
    // printed on the first page.
    int page = -1;
    QRectF rect;
    QString text;
    // Index into Document::styles, which holds the item's font and alignment.
    int style = -1;
};

// Walks the pages in order and each page's items in order, so the list comes out in print order.
// The textsOf comparisons below depend on that order.
QList<Spot> printedBy(const report::Document &doc, const QString &control)
{
    QList<Spot> out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const report::PageItem &item : doc.pages[p].items)
            if (item.control == control)
                out.append({p, item.rect, item.text, item.style});
    return out;
}

// Returns the first match in print order, or a default Spot with page -1 and an empty rect when
// nothing matches.
Spot printed(const report::Document &doc, const QString &control, const QString &text)
{
    for (const Spot &s : printedBy(doc, control))
        if (s.text == text)
            return s;
    return {};
}

bool above(const Spot &a, const Spot &b)
{
    // Compares pages first, then tops on the same page. Two items with the same top are not above
    // each other.
    return a.page < b.page || (a.page == b.page && a.rect.top() < b.rect.top());
}

QStringList textsOf(const report::Document &doc, const QString &control)
{
    QStringList out;
    for (const Spot &s : printedBy(doc, control))
        out.append(s.text);
    return out;
}

// Parent rows give one department each with ConteggioDiMacchina, the count of all its rows. Child
// rows are grouped on all six columns, so identical models print once but are still counted. They
// are sorted by department and then machine, the order the texts are compared in.
ado::Recordset machinesByDepartment()
{
    return ado::shape(QStringLiteral("SELECT REPARTO, Count(Macchina) AS ConteggioDiMacchina "
                                     "FROM Tbl_Macchina GROUP BY REPARTO"),
        QStringLiteral("SELECT REPARTO, Macchina, Modello, Stato, Costruttore, Anno FROM "
                       "Tbl_Macchina GROUP BY REPARTO, Macchina, Modello, Stato, Costruttore, "
                       "Anno ORDER BY REPARTO, Macchina"),
        {{QStringLiteral("Reparto"), QStringLiteral("Reparto")}});
}

// Sorted by family and then description, which gives the row order the flat tests expect.
ado::Recordset parts()
{
    return ado::Recordset::query(
        QStringLiteral("SELECT * FROM Tbl_Descrizione_Ricambi ORDER BY Ricambi, Descrizione"));
}

// Stato and Anno are fixed, so two models can differ only by department, name, model or maker.
void addModel(const QString &reparto, const QString &macchina, const QString &modello,
    const QString &costruttore = QStringLiteral("Rossi Spa"))
{
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Macchina (REPARTO, Macchina, Modello, Stato, "
                                     "Costruttore, Anno) VALUES (?, ?, ?, 'In uso', ?, '2019')"),
        {reparto, macchina, modello, costruttore});
}

// An empty QVariant passed as cost or stock makes that field print nothing, as
// flatReportRowsAndFormats checks.
void addPart(const QString &ricambi, const QString &descrizione, const QVariant &costo,
    const QVariant &giacenza, const QVariant &note = QVariant())
{
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Descrizione_Ricambi (Ricambi, Descrizione, "
                                     "Costo, Giacenza, Note) VALUES (?, ?, ?, ?, ?)"),
        {ricambi, descrizione, costo, giacenza, note});
}

void addParts(int count)
{
    ado::Transaction tx;
    // The zero padding keeps text order equal to numeric order under ORDER BY. For example, i = 42
    // gives "Famiglia 04" and "Ricambio 042", a cost of 52 and a stock of 2.
    for (int i = 0; i < count; ++i)
        addPart(QStringLiteral("Famiglia %1").arg(i / 10, 2, 10, QLatin1Char('0')),
            QStringLiteral("Ricambio %1").arg(i, 3, 10, QLatin1Char('0')), 10.0 + i, i % 5);
}

// -layout keeps the columns of a page on one line of text, and "-" sends the text to standard
// output. pdftotext ends each page with a form feed.
QString pdfText(const QString &path)
{
    QProcess process;
    process.start(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // After 30 seconds without finishing, it gives up and returns an empty string, so the
    // comparisons fail instead of hanging.
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The words of a PDF file with their boxes in points, through pdftotext's word boxes.
struct Word
{
    QString text;
    QRectF box;
};

// -bbox writes HTML with one word element per word. Its four coordinates are points measured from
// the page's top left corner.
QList<Word> pdfWords(const QString &path)
{
    QProcess process;
    process.start(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Captures 1 to 4 are xMin, yMin, xMax and yMax, and capture 5 is the word as written in the
    // HTML. Any entity in it stays encoded, and the tests only look up plain words.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.append({m.captured(5),
            QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return out;
}

// Returns the first word equal to text, or an empty rect when it is absent.
QRectF wordBox(const QList<Word> &words, const QString &text)
{
    for (const Word &w : words)
        if (w.text == text)
            return w.box;
    return {};
}

double points(double millimetres)
{
    // There are 72 points and 25.4 mm to the inch. For example, 6.35 mm gives 6.35 * 72 / 25.4 =
    // 18 points.
    return millimetres * 72 / 25.4;
}

// As wide as the staff list, which leaves 244 twips (4.3 mm) of the A4 sheet on each side;
// a word at either edge of it.
const QString kWide = QStringLiteral(R"(report Larga
width 11418
section report-header Section4 600
label Sinistra "SINISTRA" 0, 0, 3000, 255
label Destra "DESTRA" 8418, 0, 3000, 255 align right
line Line1 0, 400, 11418, 0
section detail Section1 270
)");

report::Layout layout(const QString &text)
{
    // Every parse error message begins with the source name "prova", and layoutRejectsMistakes
    // checks for that prefix.
    return report::Layout::parse(text, QStringLiteral("prova"));
}

// Departments of one to eleven models each, some with a machine name long enough to take
// two lines: across the pages every kind of section comes to stand at a page's foot.
void addDepartments(int departments)
{
    ado::Transaction tx;
    // Department d gets 1 + (d * 2) % 11 models: d = 0 gives 1, d = 5 gives 11 and d = 6 gives 2.
    // Every fourth model (m % 4 == 3) gets the long name. The department numbers are zero padded
    // so they sort as numbers.
    for (int d = 0; d < departments; ++d)
        for (int m = 0; m < 1 + (d * 2) % 11; ++m)
            addModel(QStringLiteral("Reparto %1").arg(d, 2, 10, QLatin1Char('0')),
                m % 4 == 3 ? QStringLiteral("Bilanciatrice dinamica per alberi motore %1").arg(m)
                           : QStringLiteral("Pressa %1").arg(m),
                QStringLiteral("M-%1-%2").arg(d).arg(m));
}

// What a page holds, item by item, for comparing two layouts of it.
QStringList describe(const report::Page &page)
{
    // One string per item, in item order. Two pages compare equal only if every item matches in
    // control, kind, box, style and text, in the same order.
    QStringList out;
    for (const report::PageItem &item : page.items)
        out << QStringLiteral("%1 %2 %3,%4 %5x%6 %7 %8")
                   .arg(item.control)
                   .arg(int(item.kind))
                   .arg(item.rect.left())
                   .arg(item.rect.top())
                   .arg(item.rect.width())
                   .arg(item.rect.height())
                   .arg(item.style)
                   .arg(item.text);
    return out;
}

// The body sections of each page from its top down, a run of one kind counted once.
QList<QList<report::SectionKind>> bodyByPage(
    const report::Document &doc, const report::Layout &layout)
{
    // Maps each control name to the kind of its section, so every printed item can be traced back
    // to its section.
    QHash<QString, report::SectionKind> kindOf;
    for (const report::Section &s : layout.sections)
        for (const report::Control &c : s.controls)
            kindOf.insert(c.name, s.kind);
    QList<QList<report::SectionKind>> out;
    for (const report::Page &page : doc.pages) {
        std::vector<std::pair<double, report::SectionKind>> items;
        for (const report::PageItem &item : page.items) {
            // An item whose control is not in the layout falls back to PageFooter and is dropped
            // together with page and report headers. What is left are detail lines, group headers,
            // group footers and the report footer.
            const report::SectionKind kind
                = kindOf.value(item.control, report::SectionKind::PageFooter);
            if (kind != report::SectionKind::PageFooter && kind != report::SectionKind::PageHeader
                && kind != report::SectionKind::ReportHeader)
                items.emplace_back(item.rect.top(), kind);
        }
        // The sort is stable, so items with the same top keep their page order and a row's items
        // stay together.
        std::stable_sort(items.begin(), items.end(),
            [](const auto &a, const auto &b) { return a.first < b.first; });
        QList<report::SectionKind> runs;
        // Runs of one kind collapse. For example, header, detail, detail, footer becomes
        // GroupHeader, Detail, GroupFooter.
        for (const auto &item : items)
            if (runs.isEmpty() || runs.last() != item.second)
                runs << item.second;
        out << runs;
    }
    return out;
}

// A grouped list whose lines can be taller than a page: a procedure's whole text.
const QString kTallLines = QStringLiteral(R"(report Procedure
width 9000
section report-header S4 900
label L1 "PROCEDURE" 0 0 9000 500
section page-header S2 300
label L2 "Testata" 0 0 3000 255
section group-header S6 700
label L3 "REPARTO:" 0 0 1500 255
textbox T1 Reparto 1600 0 5000 255
line R1 0 600 9000 0
section detail S1 400
textbox T2 Dati.Macchina 0 0 2000 255
textbox T3 Dati.Modello 2100 0 6900 255 grow
line R2 0 380 9000 0
line R3 2050 0 0 400 grow
section group-footer S7 500
label L4 "Totale" 0 100 1500 255
function F1 count Dati.Modello 1600 100 1500 255
section page-footer S3 800
label L5 "Pagina %p di %P" 6000 300 3000 255
section report-footer S5 400
function F2 sum ConteggioDiMacchina 0 0 3000 255
)");

// Two models whose procedure (the model's text) is taller than a page, among short ones.
void addLongProcedures()
{
    // Ninety numbered steps, one per line. Joined, they make the model field the T3 box grows to.
    QStringList steps;
    for (int i = 1; i <= 90; ++i)
        steps << QStringLiteral("Passo %1: controllare e registrare.").arg(i);
    // Gives departments 00 to 05, so the two long models below join existing groups.
    addDepartments(6);
    addModel(QStringLiteral("Reparto 03"), QStringLiteral("Pressa lunga"),
        steps.join(QLatin1Char('\n')));
    // The model in Reparto 05 holds the steps twice, 180 lines, so it runs over more pages than
    // the 90-line one in Reparto 03.
    addModel(QStringLiteral("Reparto 05"), QStringLiteral("Pressa lunga"),
        (steps + steps).join(QLatin1Char('\n')));
}

// A table whose rows hold a name that grows beside a fixed one, in a font whose one line
// is taller than the boxes, with vertical rules between the columns and one at the foot.
const QString kRuledRows = QStringLiteral(R"(report Tabella
width 9000
section detail S1 300
textbox T1 Macchina 0 10 3000 255 size 11.25 grow
textbox T2 Modello 3000 10 3000 255 size 11.25
line V1 0 0 0 300 grow
line V2 3000 0 0 300 grow
line V3 6000 0 0 300 grow
line F1 0 300 6000 0
)");

// Two rows of three cells that grow, each in a box that stretches with it and stays level
// with its row, a rule at the foot: a grid of weeks such as the plan print's.
const QString kGrownGrid = QStringLiteral(R"(report Griglia
width 3000
section detail S1 1100
shape B1 0 0 1000 500 grow level
textbox C1 A 50 100 900 400 grow
shape B2 1000 0 1000 500 grow level
textbox C2 B 1050 100 900 400 grow
shape B3 2000 0 1000 500 grow level
textbox C3 C 2050 100 900 400 grow
shape B4 0 500 1000 500 grow level
textbox C4 D 50 600 900 400 grow
shape B5 1000 500 1000 500 grow level
textbox C5 E 1050 600 900 400 grow
shape B6 2000 500 1000 500 grow level
textbox C6 F 2050 600 900 400 grow
line F1 0 1050 3000 0
)");

} // namespace

// QtTest runs the private slots in declaration order, with initTestCase first and cleanup after
// each test.
class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void layoutReadsAsTheTable();
    void layoutRejectsMistakes_data();
    void layoutRejectsMistakes();
    void italianFormatsConvert_data();
    void italianFormatsConvert();
    void fontsAreSubstituted();

    void groupsFollowTheParentRows();
    void groupAndReportTotals();
    void growingTextBoxPushesWhatLiesBelow();
    void sectionMovesToTheNextPage();
    void pageNumberAndPageCount();
    void flatReportRowsAndFormats();
    void valuesWithoutFormat();
    void emptySourcePrintsHeadersAndFooters();
    void missingFieldPrintsEmpty();
    void unreadablePicturePrintsNothing();
    void groupsKeepTheirLinesOnAPage_data();
    void groupsKeepTheirLinesOnAPage();
    void footerThatPrintsNothingKeepsNothing_data();
    void footerThatPrintsNothingKeepsNothing();
    void shapeStretchesWithWhatItFrames();
    void rulesFollowTheGrownRow();
    void gridRowsGrowToTheirTallestCell_data();
    void gridRowsGrowToTheirTallestCell();
    void rulesOfARowTallerThanAPage();
    void pagesLaidOutAloneMatchTheWhole_data();
    void pagesLaidOutAloneMatchTheWhole();

    void controlsFoundByName();
    void registryShowsReplacesAndUnloads();
    void closingThePreviewUnloads();
    void modalPreviewWithoutOwner();
    void previewNavigatesAndZooms();

    void pdfHoldsTheTexts();
    void printerGetsThePageRange();
    void printFitsThePrintableArea_data();
    void printFitsThePrintableArea();
    void pdfKeepsTheReportSize();
    void imageShowsThePage();
};

void TestReport::initTestCase()
{
    report::setPreviewsVisible(false);
    uisupport::registerStandInMain();
    // A failure in initTestCase skips every test, so a missing pdftotext stops the whole run
    // instead of failing the PDF tests one by one.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
        "pdftotext (poppler-utils) is needed");
}

void TestReport::cleanup()
{
    // Reports are unloaded before windows, and the pending deletes are then flushed, so QPointer
    // checks in the next test see no window left over.
    report::unloadAll();
    ui::Registry::unloadAll();
    uisupport::flushDeletes();
}

void TestReport::layoutReadsAsTheTable()
{
    const report::Layout grouped = report::Layout::load(kGrouped);
    QCOMPARE(grouped.name, QStringLiteral("TestGrouped"));
    QCOMPARE(grouped.caption, QStringLiteral("LISTA MACCHINE"));
    // Widths and margins are twips, read unchanged from the layout.
    QCOMPARE(grouped.width, 9200.0);
    QCOMPARE(grouped.leftMargin, 1100.0);
    QCOMPARE(grouped.rightMargin, 1100.0);
    QCOMPARE(grouped.topMargin, 1440.0);
    QVERIFY(grouped.grouped());
    // Seven sections in print order. Index 2 is the group header Section6.
    QCOMPARE(int(grouped.sections.size()), 7);
    QCOMPARE(grouped.sections[2].name, QStringLiteral("Section6"));
    QCOMPARE(grouped.sections[2].height, 1000.0);

    const report::Control &box
        = grouped.section(QStringLiteral("Section6")).control(QStringLiteral("TextBox1"));
    QCOMPARE(box.kind, report::ControlKind::TextBox);
    // The rect is relative to its section, before any margin is added.
    QCOMPARE(box.rect, QRectF(2268, 0, 3276, 255));
    QVERIFY(box.font.bold && box.font.italic);
    QCOMPARE(box.font.family, QStringLiteral("Verdana"));
    QCOMPARE(box.font.size, 8.25);
    // An empty data member means a field of the parent row. The detail's fields belong to the
    // member Dati.
    QVERIFY(box.dataMember.isEmpty());
    QCOMPARE(box.dataField, QStringLiteral("Reparto"));

    const report::Control &growing
        = grouped.section(QStringLiteral("Section1")).control(QStringLiteral("TextBox2"));
    QCOMPARE(growing.dataMember, QStringLiteral("Dati"));
    QCOMPARE(growing.dataField, QStringLiteral("Macchina"));
    QVERIFY(growing.canGrow);

    const report::Control &date
        = grouped.section(QStringLiteral("Section4")).control(QStringLiteral("Label2"));
    QCOMPARE(date.font.family, QStringLiteral("Arial"));
    QCOMPARE(date.alignment, Qt::AlignRight);
    const report::Control &total
        = grouped.section(QStringLiteral("Section5")).control(QStringLiteral("Function1"));
    QCOMPARE(total.aggregate, report::Aggregate::Sum);
    QCOMPARE(total.font.size, 9.75);
    // The format keeps its Italian form here. formatPattern converts it when the value is printed.
    QCOMPARE(total.format, QStringLiteral("#.##0"));
    const report::Control &rule
        = grouped.section(QStringLiteral("Section1")).control(QStringLiteral("Line9"));
    QCOMPARE(rule.color, QColor(200, 200, 200));

    // Without margins of its own a report stands in the middle of the sheet.
    const report::Layout flat = report::Layout::load(kFlat);
    QVERIFY(!flat.grouped());
    // On an A4 sheet of 11906 twips this gives (11906 - 10800) / 2 = 553 on each side.
    QCOMPARE(flat.leftMargin, (report::kPaperWidth - 10800) / 2);
    QCOMPARE(flat.rightMargin, flat.leftMargin);
    // With no bottom margin of its own, the report takes 1440, one inch.
    QCOMPARE(flat.bottomMargin, 1440.0);
    QCOMPARE(flat.section(QStringLiteral("Section1")).control(QStringLiteral("TextBox3")).format,
        QStringLiteral("\"€\" #.##0,00"));
}

void TestReport::layoutRejectsMistakes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("where");
    // The head takes two lines of the text and the section a third, so a fault in the control line
    // that follows is reported on the fourth. An empty where only checks for the source name, for
    // faults of the layout as a whole.
    const QString head = QStringLiteral("report R\nwidth 9000\n");
    QTest::newRow("unknown line") << head + "section detail S1 300\nbutton B1 0 0 10 10"
                                  << "riga 4";
    // A report header must come before the detail.
    QTest::newRow("out of print order")
        << head + "section detail S1 300\nsection report-header S2 300"
        << "riga 4";
    QTest::newRow("position not a number")
        << head + "section detail S1 300\nlabel L1 \"x\" 0 zero 10 10"
        << "riga 4";
    QTest::newRow("open quote") << head + "section detail S1 300\nlabel L1 \"x 0 0 10 10"
                                << "riga 4";
    QTest::newRow("unknown attribute")
        << head + "section detail S1 300\nlabel L1 \"x\" 0 0 10 10 blink"
        << "riga 4";
    // These three rows test the parser's kind rules: labels cannot grow, horizontal lines cannot
    // grow, and text boxes cannot be kept level.
    QTest::newRow("label that grows")
        << head + "section detail S1 300\nlabel L1 \"x\" 0 0 10 10 grow"
        << "riga 4";
    QTest::newRow("horizontal rule that grows")
        << head + "section detail S1 300\nline L1 0 300 9000 0 grow"
        << "riga 4";
    QTest::newRow("text box kept level")
        << head + "section detail S1 300\ntextbox T1 Campo 0 0 10 10 level"
        << "riga 4";
    QTest::newRow("no width") << "report R\nsection detail S1 300"
                              << "";
    QTest::newRow("no detail") << head + "section report-header S1 300"
                               << "";
    // A group header without a group footer is rejected, while the next row, with all three
    // sections, fails only because of its Dati field.
    QTest::newRow("group header alone")
        << head + "section group-header S1 300\nsection detail S2 300"
        << "";
    QTest::newRow("chapter field in a group header") << head
            + "section group-header S1 300\ntextbox T1 Dati.Nome 0 0 10 10\n"
              "section detail S2 300\nsection group-footer S3 300"
                                                     << "";
    // Member fields such as Dati.Nome are accepted only in the detail of a grouped report.
    QTest::newRow("chapter field in a flat report")
        << head + "section detail S1 300\ntextbox T1 Dati.Nome 0 0 10 10"
        << "";
    QTest::newRow("field in a page footer")
        << head + "section detail S1 300\nsection page-footer S2 300\ntextbox T1 Nome 0 0 10 10"
        << "";
    QTest::newRow("function in the detail")
        << head + "section detail S1 300\nfunction F1 sum Costo 0 0 10 10"
        << "";
    // L1 and l1 clash, because names are compared without regard to case.
    QTest::newRow("name used twice")
        << head + "section detail S1 300\nlabel L1 \"a\" 0 0 10 10\nlabel l1 \"b\" 0 0 10 10"
        << "";
}

void TestReport::layoutRejectsMistakes()
{
    QFETCH(QString, text);
    QFETCH(QString, where);
    try {
        layout(text);
        QFAIL("the layout was accepted");
    } catch (const ado::Error &e) {
        // Every rejected layout raises the same error number. Only the message tells where the
        // fault lies.
        QCOMPARE(e.number(), long(ado::err::InvalidPropertyValue));
        QVERIFY2(e.description().startsWith(QStringLiteral("prova")), qPrintable(e.description()));
        QVERIFY2(e.description().contains(where), qPrintable(e.description()));
    }
}

void TestReport::italianFormatsConvert_data()
{
    QTest::addColumn<QString>("italian");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("printed");
    // Italian formats swap the grouping point and the decimal comma, while text inside quotes,
    // such as "N.", stays as written.
    QTest::newRow("one decimal") << "#.##0,0"
                                 << "#,##0.0" << 1234.56 << "1.234,6";
    QTest::newRow("currency") << "\"€\" #.##0,00"
                              << "\"€\" #,##0.00" << 1234.5 << "€ 1.234,50";
    QTest::newRow("whole") << "0"
                           << "0" << 7.6 << "8";
    QTest::newRow("point inside quotes") << "\"N.\" 0"
                                         << "\"N.\" 0" << 3.0 << "N. 3";
}

void TestReport::italianFormatsConvert()
{
    QFETCH(QString, italian);
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, printed);
    QCOMPARE(report::formatPattern(italian), pattern);
    // The converted pattern is applied by ado::format, which prints with Italian separators again.
    QCOMPARE(ado::format(value, report::formatPattern(italian)), printed);
}

void TestReport::fontsAreSubstituted()
{
    report::installFontSubstitutes();
    // Installed twice on purpose. The filter then checks that Verdana maps to DejaVu Sans only
    // once.
    report::installFontSubstitutes();
    // Installing twice maps each family once.
    QCOMPARE(QFont::substitutes(QStringLiteral("Verdana"))
                 .filter(QStringLiteral("DejaVu Sans"), Qt::CaseInsensitive)
                 .size(),
        1);
    // These checks hold only where DejaVu Sans and Liberation Sans are installed.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Verdana"))).family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
}

void TestReport::groupsFollowTheParentRows()
{
    testsupport::ProgramFolder folder;
    // Models are inserted out of department order, so grouping must come from the parent rows and
    // not from insertion order.
    addModel(QStringLiteral("Verniciatura"), QStringLiteral("Cabina"), QStringLiteral("V-1"));
    addModel(QStringLiteral("Assemblaggio"), QStringLiteral("Avvitatore"), QStringLiteral("A-1"));
    addModel(QStringLiteral("Presse"), QStringLiteral("Pressa"), QStringLiteral("P-1"));
    addModel(QStringLiteral("Assemblaggio"), QStringLiteral("Banco"), QStringLiteral("A-2"));
    addModel(QStringLiteral("Verniciatura"), QStringLiteral("Forno"), QStringLiteral("V-2"));

    ado::Recordset source = machinesByDepartment();
    QStringList departments;
    for (source.moveFirst(); !source.eof(); source.moveNext())
        departments << source.field(QStringLiteral("REPARTO")).text();
    // The cursor is left on the second row, so the test can check that layOut restores it.
    // absolutePosition counts from 1.
    source.moveFirst();
    source.moveNext();
    const report::Document doc = report::layOut(report::Layout::load(kGrouped), source);
    QCOMPARE(source.absolutePosition(), 2); // the cursor is back where it stood

    QCOMPARE(doc.pageCount(), 1);
    // TextBox1 in the group header and TextBox7 in the group footer each print once per
    // department, in parent order.
    QCOMPARE(textsOf(doc, QStringLiteral("TextBox1")), departments);
    QCOMPARE(textsOf(doc, QStringLiteral("TextBox7")), departments);
    QCOMPARE(
        textsOf(doc, QStringLiteral("TextBox3")), QStringList({"A-1", "A-2", "P-1", "V-1", "V-2"}));

    // Each detail row lies between its group's header and footer.
    for (const Spot &row : printedBy(doc, QStringLiteral("TextBox3"))) {
        // Finds the department from the model's first letter, since A, P and V models were
        // inserted for the three departments.
        const QString department = row.text.startsWith('A') ? QStringLiteral("Assemblaggio")
            : row.text.startsWith('P')                      ? QStringLiteral("Presse")
                                                            : QStringLiteral("Verniciatura");
        const Spot header = printed(doc, QStringLiteral("TextBox1"), department);
        const Spot footer = printed(doc, QStringLiteral("TextBox7"), department);
        QVERIFY2(above(header, row) && above(row, footer), qPrintable(row.text));
    }
    // The report header comes first, then the page header, then the first group.
    const Spot title = printed(doc, QStringLiteral("Label5"), QStringLiteral("LISTA MACCHINE"));
    QCOMPARE(title.rect.top(), 1440.0);
    // The report's 1100 left margin plus the control's own left of 1134.
    QCOMPARE(title.rect.left(), 1100.0 + 1134.0);
    // 1440 + 1100 + 360 is the top margin plus the report header and page header heights.
    QCOMPARE(printedBy(doc, QStringLiteral("TextBox1")).first().rect.top(), 1440.0 + 1100 + 360);
}

void TestReport::groupAndReportTotals()
{
    testsupport::ProgramFolder folder;
    addModel(QStringLiteral("Presse"), QStringLiteral("Pressa"), QStringLiteral("P-1"));
    addModel(QStringLiteral("Presse"), QStringLiteral("Pressa"), QStringLiteral("P-2"));
    // A second model equal in all six fields prints once and counts twice.
    addModel(QStringLiteral("Presse"), QStringLiteral("Pressa"), QStringLiteral("P-2"));
    addModel(QStringLiteral("Assemblaggio"), QStringLiteral("Banco"), QStringLiteral("A-1"));

    const report::Document doc
        = report::layOut(report::Layout::load(kGrouped), machinesByDepartment());
    // Four rows were inserted, but the duplicate P-2 prints once.
    QCOMPARE(textsOf(doc, QStringLiteral("TextBox3")), QStringList({"A-1", "P-1", "P-2"}));
    // TextBox8 shows the parent count of all rows, 1 and 3, duplicate included.
    QCOMPARE(textsOf(doc, QStringLiteral("TextBox8")), QStringList({"1", "3"}));
    // Function2 counts the printed lines of each group, 1 and 2.
    QCOMPARE(textsOf(doc, QStringLiteral("Function2")), QStringList({"1", "2"}));
    // Function1 sums the parent counts, 1 + 3 = 4.
    QCOMPARE(textsOf(doc, QStringLiteral("Function1")), QStringList({"4"}));
}

void TestReport::growingTextBoxPushesWhatLiesBelow()
{
    testsupport::ProgramFolder folder;
    const QString longName = QStringLiteral(
        "Bilanciatrice dinamica per alberi motore con caricatore automatico a doppia stazione");
    addModel(QStringLiteral("Assemblaggio"), QStringLiteral("Avvitatore"), QStringLiteral("A-1"));
    addModel(QStringLiteral("Assemblaggio"), longName, QStringLiteral("A-2"));
    addModel(QStringLiteral("Assemblaggio"), QStringLiteral("Collaudo"), QStringLiteral("A-3"));

    const report::Document doc
        = report::layOut(report::Layout::load(kGrouped), machinesByDepartment());
    const Spot model = printed(doc, QStringLiteral("TextBox3"), QStringLiteral("A-2"));
    const double rowTop = model.rect.top();
    // TextBox3 sits beside the growing box and does not grow itself, so its height stays 255 while
    // the row grows.
    QCOMPARE(model.rect.height(), 255.0); // beside the growing box: keeps its place

    Spot grown;
    for (const Spot &s : printedBy(doc, QStringLiteral("TextBox2")))
        if (s.rect.top() == rowTop)
            grown = s;
    QVERIFY(grown.page >= 0);
    const QFontMetricsF fm(doc.styles[grown.style].font);
    // 2741 is TextBox2's width, so the long name must wrap.
    QVERIFY(fm.horizontalAdvance(longName) > 2741); // it cannot fit on one line
    const int lines = int(grown.text.split('\n').size());
    QVERIFY(lines >= 2);
    QCOMPARE(grown.text.split('\n').join(' '), longName);
    // The growth is the height of the wrapped lines minus the box's 300, never below zero. Two
    // lines of 200 would give 400 - 300 = 100.
    const double growth = std::max(0.0, lines * fm.lineSpacing() - 300);
    QVERIFY(growth > 0);
    QCOMPARE(grown.rect.height(), 300 + growth);

    // The rule at the row's foot is pushed down; the next row starts lower.
    bool rulePushed = false;
    for (const Spot &s : printedBy(doc, QStringLiteral("Line9")))
        rulePushed |= qFuzzyCompare(s.rect.top(), rowTop + 300 + growth);
    QVERIFY(rulePushed);
    const Spot next = printed(doc, QStringLiteral("TextBox3"), QStringLiteral("A-3"));
    // A row normally takes 306. The next row starts that far below plus the growth.
    QCOMPARE(next.rect.top(), rowTop + 306 + growth);
    const Spot previous = printed(doc, QStringLiteral("TextBox3"), QStringLiteral("A-1"));
    QCOMPARE(rowTop, previous.rect.top() + 306);
}

void TestReport::sectionMovesToTheNextPage()
{
    testsupport::ProgramFolder folder;
    addPart(QStringLiteral("A"), QStringLiteral("uno"), 1.0, 1);
    addPart(QStringLiteral("B"), QStringLiteral("due"), 2.0, 2);
    addPart(QStringLiteral("C"), QStringLiteral("tre"), 3.0, 3);
    // Two rows of 6000 twips fill the 12958 twips of body a page has; the third goes on.
    const report::Layout tall = layout(QStringLiteral("report Alte\nwidth 9000\n"
                                                      "section detail S1 6000\n"
                                                      "textbox T1 Ricambi 0 0 3000 255\n"
                                                      "section page-footer S2 1000\n"
                                                      "label L1 \"Pagina %p\" 0 0 3000 255\n"));
    const report::Document doc = report::layOut(tall, parts());
    QCOMPARE(doc.pageCount(), 2);
    // With no headers, the first row starts at the 1440 top margin. The second starts 6000 lower,
    // at 7440.
    QCOMPARE(printed(doc, QStringLiteral("T1"), QStringLiteral("A")).rect.top(), 1440.0);
    QCOMPARE(printed(doc, QStringLiteral("T1"), QStringLiteral("B")).rect.top(), 7440.0);
    // A third row would end at 19440, past the body's foot, so it starts at the top of the second
    // page.
    const Spot third = printed(doc, QStringLiteral("T1"), QStringLiteral("C"));
    QCOMPARE(third.page, 1);
    QCOMPARE(third.rect.top(), 1440.0);
    // The page footer sits at the foot of every page.
    const QList<Spot> footers = printedBy(doc, QStringLiteral("L1"));
    QCOMPARE(footers.size(), 2);
    // The footer's top is the paper height minus the 1440 bottom margin and the footer's own 1000.
    QCOMPARE(footers[0].rect.top(), report::kPaperHeight - 1440 - 1000);
    QCOMPARE(footers[1].text, QStringLiteral("Pagina 2"));
}

void TestReport::pageNumberAndPageCount()
{
    testsupport::ProgramFolder folder;
    addParts(100);
    const report::Document doc = report::layOut(report::Layout::load(kFlat), parts());
    // A hundred parts take three pages of this layout. %P needs the total page count before any
    // footer is printed.
    QCOMPARE(doc.pageCount(), 3);
    QCOMPARE(textsOf(doc, QStringLiteral("Label9")),
        QStringList({"Pagina 1 di 3", "Pagina 2 di 3", "Pagina 3 di 3"}));
    QCOMPARE(printedBy(doc, QStringLiteral("Label9"))[1].page, 1);
    QCOMPARE(printedBy(doc, QStringLiteral("TextBox2")).size(), 100);
    // Function3 prints only on the last page (index 2).
    QCOMPARE(printedBy(doc, QStringLiteral("Function3")).first().page, 2);

    // Nothing of the body runs into the page footer; the report header prints once and
    // the page header on every page.
    const double bodyBottom = report::kPaperHeight - 1440 - 800;
    for (const report::Page &page : doc.pages)
        for (const report::PageItem &item : page.items)
            if (item.control.startsWith(QStringLiteral("TextBox")))
                QVERIFY(item.rect.bottom() <= bodyBottom);
    QCOMPARE(printedBy(doc, QStringLiteral("Label1")).size(), 1);
    QCOMPARE(printedBy(doc, QStringLiteral("Label2")).size(), 3);
    // On the second page, the page header label is 240 below the top margin.
    QCOMPARE(printedBy(doc, QStringLiteral("Label2"))[1].rect.top(), 1440.0 + 240);
}

void TestReport::flatReportRowsAndFormats()
{
    testsupport::ProgramFolder folder;
    addPart(QStringLiteral("Cuscinetti"), QStringLiteral("Cuscinetto 6204"), 1234.5, 7,
        QStringLiteral("scaffale A"));
    addPart(QStringLiteral("Cinghie"), QStringLiteral("Cinghia XPZ"), 12.0, 0);
    addPart(QStringLiteral("Filtri"), QStringLiteral("Filtro aria"), QVariant(), QVariant());

    const report::Document doc = report::layOut(report::Layout::load(kFlat), parts());
    // Filtri is listed, although its cost and stock are null.
    QCOMPARE(
        textsOf(doc, QStringLiteral("TextBox1")), QStringList({"Cinghie", "Cuscinetti", "Filtri"}));
    // The null cost prints nothing, so only two costs appear.
    QCOMPARE(textsOf(doc, QStringLiteral("TextBox3")), QStringList({"€ 12,00", "€ 1.234,50"}));
    // Stock 0 prints "0", while the null stock prints nothing.
    QCOMPARE(textsOf(doc, QStringLiteral("TextBox4")), QStringList({"0", "7"}));
    QCOMPARE(textsOf(doc, QStringLiteral("TextBox5")), QStringList({"scaffale A"}));
    // The sum skips the null: 1234.5 + 12 = 1246.5.
    QCOMPARE(textsOf(doc, QStringLiteral("Function1")), QStringList({"€ 1.246,50"}));
    QCOMPARE(textsOf(doc, QStringLiteral("Function2")), QStringList({"7"}));
    // The count counts rows, the one with nulls included.
    QCOMPARE(textsOf(doc, QStringLiteral("Function3")), QStringList({"3"}));
    // Right-aligned figures keep the box of their column.
    const Spot cost = printed(doc, QStringLiteral("TextBox3"), QStringLiteral("€ 12,00"));
    // The item keeps the box of its control, the margin plus 6200. Right alignment is carried in
    // its style, not by moving the box.
    QCOMPARE(cost.rect.left(), (report::kPaperWidth - 10800) / 2 + 6200);
    QCOMPARE(doc.styles[cost.style].alignment, Qt::AlignRight);
}

void TestReport::valuesWithoutFormat()
{
    testsupport::ProgramFolder folder;
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Operatore (Operatore, Data_Nascita) VALUES "
                                     "('Bianchi', '1980-03-05')"));
    const report::Layout values
        = layout(QStringLiteral("report Valori\nwidth 9000\nsection detail S1 300\n"
                                "textbox T1 Operatore 0 0 2000 255\n"
                                "textbox T2 Data_Nascita 2000 0 2000 255\n"
                                "textbox T3 Importo 4000 0 1500 255\n"
                                "textbox T4 Importo 5500 0 1500 255 format \"#.##0,0\"\n"
                                "textbox T5 Pezzi 7000 0 1000 255 format \"0\"\n"));
    const report::Document doc = report::layOut(values,
        ado::Recordset::query(QStringLiteral("SELECT Operatore, Data_Nascita, 1234.56 AS Importo, "
                                             "7.6 AS Pezzi FROM Tbl_Operatore")));
    // Without a format, a date prints as day/month/year and a number with a decimal comma and no
    // grouping. "0" rounds 7.6 to 8.
    QCOMPARE(doc.texts(0), QStringList({"Bianchi", "05/03/1980", "1234,56", "1.234,6", "8"}));
}

void TestReport::emptySourcePrintsHeadersAndFooters()
{
    testsupport::ProgramFolder folder;
    const report::Layout grouped = report::Layout::load(kGrouped);
    // Both an empty table and a default Recordset must give the same single page.
    for (const ado::Recordset &source : {machinesByDepartment(), ado::Recordset()}) {
        const report::Document doc = report::layOut(grouped, source);
        QCOMPARE(doc.pageCount(), 1);
        // Label1 belongs to the group header. With no parent rows, no group prints.
        QVERIFY(printedBy(doc, QStringLiteral("Label1")).isEmpty()); // no group
        QCOMPARE(textsOf(doc, QStringLiteral("Label5")), QStringList({"LISTA MACCHINE"}));
        QCOMPARE(textsOf(doc, QStringLiteral("Label21")), QStringList({"Pagina 1 di 1"}));
        QCOMPARE(textsOf(doc, QStringLiteral("Label3")),
            QStringList({"TOTALE MACCHINE IN TUTTI I REPARTI:"}));
        // The report total prints 0 rather than nothing.
        QCOMPARE(textsOf(doc, QStringLiteral("Function1")), QStringList({"0"}));
    }
}

void TestReport::missingFieldPrintsEmpty()
{
    testsupport::ProgramFolder folder;
    addModel(QStringLiteral("Presse"), QStringLiteral("Pressa"), QStringLiteral("P-1"));
    report::Report report(report::Layout::load(kGrouped));
    report.setDataSource(machinesByDepartment());
    // The QVERIFY2 message lists any missing fields when the check fails.
    QVERIFY2(report.missingFields().isEmpty(), qPrintable(report.missingFields().join(", ")));

    report.section(QStringLiteral("Section1"))
        .control(QStringLiteral("TextBox3"))
        .setDataField(QStringLiteral("Matricola"));
    report.section(QStringLiteral("Section6"))
        .control(QStringLiteral("TextBox1"))
        .setDataField(QStringLiteral("Stabilimento"));
    // Entries are "Section.Control: field", in section order, with detail fields given their Dati
    // prefix.
    QCOMPARE(report.missingFields(),
        QStringList({"Section6.TextBox1: Stabilimento", "Section1.TextBox3: Dati.Matricola"}));
    const report::Document doc = report.layOut();
    // A control whose field is missing prints no item at all, while the other controls in its
    // section still print.
    QVERIFY(printedBy(doc, QStringLiteral("TextBox3")).isEmpty());
    QVERIFY(printedBy(doc, QStringLiteral("TextBox1")).isEmpty());
    QCOMPARE(textsOf(doc, QStringLiteral("TextBox2")), QStringList({"Pressa"}));

    report::Report flat(report::Layout::load(kFlat));
    flat.setDataSource(parts());
    // The flat layout's fields all exist in the parts table.
    QVERIFY(flat.missingFields().isEmpty());
}

void TestReport::unreadablePicturePrintsNothing()
{
    testsupport::ProgramFolder folder;
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(folder.file(QStringLiteral("logo.png"))));
    QFile broken(folder.file(QStringLiteral("rotto.jpg")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    // I1 has an absolute path and I2 a name only. I3 points to a missing file and I4 to a file
    // that is not a picture.
    const report::Layout pictures = layout(
        QStringLiteral("report Immagini\nwidth 9000\nsection report-header S1 1000\n"
                       "image I1 \"%1\" 0 0 1440 720\n"
                       "image I2 \"logo.png\" 2000 0 1440 720\n"
                       "image I3 \"%2\" 4000 0 1440 720\n"
                       "image I4 \"%3\" 6000 0 1440 720\n"
                       "section detail S2 0\n")
            .arg(folder.file(QStringLiteral("logo.png")), folder.file(QStringLiteral("manca.png")),
                folder.file(QStringLiteral("rotto.jpg"))));
    const report::Document doc = report::layOut(pictures, ado::Recordset());
    QCOMPARE(printedBy(doc, QStringLiteral("I1")).size(), 1);
    QCOMPARE(printedBy(doc, QStringLiteral("I2")).size(), 1); // beside the program
    // A missing or unreadable picture prints no item and raises no error.
    QVERIFY(printedBy(doc, QStringLiteral("I3")).isEmpty());
    QVERIFY(printedBy(doc, QStringLiteral("I4")).isEmpty());

    // At 144 dpi a pixel is 1440 / 144 = 10 twips, hence the division by 10 below.
    const QImage page = doc.render(0, 144);
    const QRectF box = printedBy(doc, QStringLiteral("I1")).first().rect;
    QCOMPARE(QColor(page.pixel(int(box.center().x() / 10), int(box.center().y() / 10))),
        QColor(Qt::red));
}

void TestReport::groupsKeepTheirLinesOnAPage_data()
{
    QTest::addColumn<int>("departments");
    // Every count gives at least three pages, so groups break across several page ends.
    for (int d : {12, 25, 40})
        QTest::addRow("%d departments", d) << d;
}

// A group header never ends a page: it goes on with its group's first line. A group
// footer never starts a page alone: its group's last line goes with it.
void TestReport::groupsKeepTheirLinesOnAPage()
{
    QFETCH(int, departments);
    testsupport::ProgramFolder folder;
    addDepartments(departments);
    const report::Layout grouped = report::Layout::load(kGrouped);
    const report::Document doc = report::layOut(grouped, machinesByDepartment());
    QVERIFY(doc.pageCount() >= 3);
    // For each page, the kinds of body sections in the order they print.
    const QList<QList<report::SectionKind>> body = bodyByPage(doc, grouped);
    for (int p = 0; p < body.size(); ++p) {
        QVERIFY(!body[p].isEmpty());
        QVERIFY2(body[p].last() != report::SectionKind::GroupHeader,
            qPrintable(QStringLiteral("a group header ends page %1").arg(p + 1)));
        QVERIFY2(body[p].first() != report::SectionKind::GroupFooter,
            qPrintable(QStringLiteral("a group footer starts page %1").arg(p + 1)));
    }
    // Nothing is lost or printed twice, and nothing runs into the page footer.
    int models = 0;
    // The same formula as addDepartments, so every model is counted once.
    for (int d = 0; d < departments; ++d)
        models += 1 + (d * 2) % 11;
    QCOMPARE(printedBy(doc, QStringLiteral("TextBox3")).size(), models);
    QCOMPARE(printedBy(doc, QStringLiteral("TextBox1")).size(), departments);
    QCOMPARE(printedBy(doc, QStringLiteral("TextBox7")).size(), departments);
    // The grouped layout's 1200-twip page footer sits above the 1440 bottom margin.
    const double bodyBottom = report::kPaperHeight - 1440 - 1200;
    for (const report::Page &page : doc.pages)
        for (const report::PageItem &item : page.items)
            if (item.control.startsWith(QStringLiteral("TextBox")))
                QVERIFY(item.rect.bottom() <= bodyBottom);
}

void TestReport::footerThatPrintsNothingKeepsNothing_data()
{
    QTest::addColumn<QString>("footer");
    QTest::addColumn<int>("pageOfLastLine");
    QTest::newRow("a footer with a total") << "label L1 \"Totale\" 0 0 3000 255" << 1;
    QTest::newRow("a footer that only makes room") << "" << 0;
}

// Two lines of 6500 twips fill the 13958 twips of a page under their header, and the
// footer does not fit below them: a footer that prints something takes the last line with
// it; one that prints nothing leaves the line with its group.
void TestReport::footerThatPrintsNothingKeepsNothing()
{
    QFETCH(QString, footer);
    QFETCH(int, pageOfLastLine);
    testsupport::ProgramFolder folder;
    addModel(QStringLiteral("Presse"), QStringLiteral("Pressa"), QStringLiteral("P-1"));
    addModel(QStringLiteral("Presse"), QStringLiteral("Pressa"), QStringLiteral("P-2"));
    // An empty footer leaves the group footer section with no controls.
    const report::Document doc
        = report::layOut(layout(QStringLiteral("report Gruppi\nwidth 9000\n"
                                               "section group-header S6 500\n"
                                               "textbox T1 Reparto 0 0 3000 255\n"
                                               "section detail S1 6500\n"
                                               "textbox T2 Dati.Modello 0 0 3000 255\n"
                                               "section group-footer S7 600\n")
                             + footer),
            machinesByDepartment());
    // The page body is 13958. The header's 500 plus two lines of 6500 make 13500, which fits, but
    // the 600 footer would make 14100. A footer that prints moves P-2 with it to the second page.
    // An empty one leaves P-2 and still starts a second page.
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(printed(doc, QStringLiteral("T2"), QStringLiteral("P-1")).page, 0);
    QCOMPARE(printed(doc, QStringLiteral("T2"), QStringLiteral("P-2")).page, pageOfLastLine);
}

void TestReport::shapeStretchesWithWhatItFrames()
{
    testsupport::ProgramFolder folder;
    const QString longName = QStringLiteral(
        "Bilanciatrice dinamica per alberi motore con caricatore automatico a doppia stazione");
    addModel(QStringLiteral("Presse"), QStringLiteral("Pressa"), QStringLiteral("P-1"));
    addModel(QStringLiteral("Presse"), longName, QStringLiteral("P-2"));
    // A box round a growing name, one round a fixed text, one kept level with them, and one
    // below them.
    const report::Layout framed = layout(QStringLiteral(R"(report Riquadri
width 9000
section detail S1 1000
shape Box1 0 0 4000 700 grow
textbox T1 Macchina 100 100 3800 255 grow
textbox T2 Modello 100 400 3800 255
shape Box2 4100 0 4000 700 grow
label L1 "fisso" 4200 100 3000 255
shape Box4 8200 0 700 700 level
shape Box3 0 800 8000 150
)"));
    const report::Document doc = report::layOut(framed,
        ado::Recordset::query(QStringLiteral("SELECT Macchina, Modello FROM Tbl_Macchina ORDER "
                                             "BY Modello")));
    // Ordered by model, so index 0 is P-1 with the short name and index 1 is P-2 with the long
    // one.
    const QList<Spot> frames = printedBy(doc, QStringLiteral("Box1"));
    const QList<Spot> models = printedBy(doc, QStringLiteral("T2"));
    const QList<Spot> fixed = printedBy(doc, QStringLiteral("Box2"));
    const QList<Spot> below = printedBy(doc, QStringLiteral("Box3"));
    QCOMPARE(frames.size(), 2);
    // A short name leaves the box as drawn.
    QCOMPARE(frames[0].rect.height(), 700.0);
    // A long one stretches it: the model stays inside, as far above the border as drawn.
    const double growth = printedBy(doc, QStringLiteral("T1"))[1].rect.height() - 255;
    QVERIFY(growth > 0);
    QCOMPARE(frames[1].rect.height(), 700 + growth);
    QVERIFY(frames[1].rect.contains(models[1].rect));
    // T2 ends at 400 + 255 = 655 in the design, 45 above the box's 700 border, and keeps that gap
    // when the box stretches.
    QCOMPARE(frames[1].rect.bottom() - models[1].rect.bottom(), 700.0 - 655);
    // A box with nothing growing inside keeps its size; what lies below moves down.
    QCOMPARE(fixed[1].rect.height(), 700.0);
    QCOMPARE(below[1].rect.top() - frames[1].rect.top(), 800 + growth);
    // A box kept level ends where the lowest box of its row ends.
    const QList<Spot> level = printedBy(doc, QStringLiteral("Box4"));
    // Box4 is placed at its design position relative to the row: the margin plus 8200, 700 by 700.
    QCOMPARE(level[0].rect, QRectF(frames[0].rect.left() + 8200, frames[0].rect.top(), 700, 700));
    QCOMPARE(level[1].rect.top(), frames[1].rect.top());
    QCOMPARE(level[1].rect.bottom(), frames[1].rect.bottom());
}

// A row grows as far as its longest name needs and no further: a single line keeps the row
// as drawn even where the font's line is taller than the box, and the rules between the
// columns reach the rule at the row's foot however far that moves down.
void TestReport::rulesFollowTheGrownRow()
{
    testsupport::ProgramFolder folder;
    const QString longName = QStringLiteral(
        "Bilanciatrice dinamica per alberi motore con caricatore automatico a doppia stazione");
    addModel(QStringLiteral("Presse"), QStringLiteral("Pressa"), QStringLiteral("P-1"));
    addModel(QStringLiteral("Presse"), longName, QStringLiteral("P-2"));
    addModel(QStringLiteral("Presse"), QStringLiteral("Tornio"), QStringLiteral("P-3"));
    const report::Layout ruled = layout(kRuledRows);
    const report::Document doc = report::layOut(ruled,
        ado::Recordset::query(
            QStringLiteral("SELECT Macchina, Modello FROM Tbl_Macchina ORDER BY Modello")));
    const QList<Spot> names = printedBy(doc, QStringLiteral("T1"));
    const QList<Spot> feet = printedBy(doc, QStringLiteral("F1"));
    QCOMPARE(names.size(), 3);
    QCOMPARE(feet.size(), 3);
    const QFontMetricsF fm(doc.styles[names[1].style].font);
    // The row is kept as drawn all the same, as the checks of the short rows below show.
    QVERIFY(fm.lineSpacing() > 255); // one line is taller than the box

    // Short names: every row exactly as drawn, one under the other. A row's items come in
    // the order of its controls, from its name on.
    QList<QList<report::PageItem>> rows;
    for (const report::PageItem &item : doc.pages.at(0).items) {
        if (item.control == QLatin1String("T1"))
            rows.append(QList<report::PageItem>());
        rows.last().append(item);
    }
    QCOMPARE(rows.size(), 3);
    const report::Section &design = ruled.section(QStringLiteral("S1"));
    for (int row : {0, 2}) {
        // T1, T2, V1, V2, V3 and F1.
        QCOMPARE(rows[row].size(), 6);
        // T1 is drawn 10 below its row's top.
        const double top = rows[row].first().rect.top() - 10;
        for (const report::PageItem &item : rows[row])
            QCOMPARE(
                item.rect, design.control(item.control).rect.translated(ruled.leftMargin, top));
    }
    QCOMPARE(names[1].rect.top(), names[0].rect.top() + 300);

    // The long name prints whole, its box holds its lines, the foot rule lies below them
    // and the next row starts there.
    const Spot grown = names[1];
    const int lines = int(grown.text.split(QLatin1Char('\n')).size());
    QVERIFY(lines >= 2);
    QCOMPARE(grown.text.split(QLatin1Char('\n')).join(QLatin1Char(' ')), longName);
    // The grown box is exactly its lines high, with no part of the design height added.
    QCOMPARE(grown.rect.height(), lines * fm.lineSpacing());
    const double rowTop = grown.rect.top() - 10;
    const double foot = feet[1].rect.top();
    // In the design T1 ends at 265 and the foot rule lies at 300, and that 35 gap is kept below
    // the grown box.
    QCOMPARE(foot, grown.rect.bottom() + 300 - 265);
    QCOMPARE(names[2].rect.top() - 10, foot);
    // Every rule of the row runs from its top to the foot rule.
    for (const QString &rule : {"V1", "V2", "V3"}) {
        const QList<Spot> drawn = printedBy(doc, rule);
        QCOMPARE(drawn.size(), 3);
        QCOMPARE(drawn[0].rect.height(), 300.0);
        // Each vertical rule stretches from the row's top down to the moved foot rule.
        QCOMPARE(drawn[1].rect.top(), rowTop);
        QCOMPARE(drawn[1].rect.bottom(), foot);
        QCOMPARE(drawn[1].rect.width(), 0.0);
        QCOMPARE(drawn[2].rect.height(), 300.0);
    }
}

void TestReport::gridRowsGrowToTheirTallestCell_data()
{
    QTest::addColumn<QStringList>("cells"); // C1 to C6, three words or a long list
    // s holds two words, l nine, and xl eighteen.
    const QString s = QStringLiteral("Qui Men");
    const QString l = QStringLiteral("Qui Men Bim Qua Sem Ann Set Bie Tri");
    const QString xl = l + QLatin1Char(' ') + l;
    QTest::newRow("nothing grows") << QStringList {s, s, s, s, s, s};
    QTest::newRow("a cell of the first row") << QStringList {s, l, s, s, s, s};
    QTest::newRow("a cell of each row") << QStringList {xl, s, l, s, s, l};
    QTest::newRow("the second row only") << QStringList {s, s, s, s, s, xl};
    QTest::newRow("every cell") << QStringList {l, xl, l, xl, l, l};
}

// The cells of a row grow to their lines, the boxes of the row all reach the foot of its
// tallest cell, the next row starts there, and what lies below moves down with them.
void TestReport::gridRowsGrowToTheirTallestCell()
{
    QFETCH(QStringList, cells);
    testsupport::ProgramFolder folder;
    const report::Layout grid = layout(kGrownGrid);
    const report::Document doc = report::layOut(grid,
        ado::Recordset::query(QStringLiteral("SELECT ? AS A, ? AS B, ? AS C, ? AS D, ? AS E, "
                                             "? AS F"),
            {cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]}));
    const report::Section &design = grid.section(QStringLiteral("S1"));
    // value(0) gives a default Spot when B1 is absent, so the comparisons fail rather than crash.
    const double top = printedBy(doc, QStringLiteral("B1")).value(0).rect.top();
    double rowTop = top;
    for (int row = 0; row < 2; ++row) {
        double tallest = 0;
        for (int c = row * 3 + 1; c <= row * 3 + 3; ++c) {
            const Spot cell = printedBy(doc, QStringLiteral("C%1").arg(c)).value(0);
            QCOMPARE(cell.text.split(QLatin1Char('\n')).join(QLatin1Char(' ')), cells[c - 1]);
            const int lines = int(cell.text.count(QLatin1Char('\n'))) + 1;
            const double spacing = QFontMetricsF(doc.styles[cell.style].font).lineSpacing();
            // int(400.5 / spacing) lines fit in the 400-twip box. With a spacing of 180, two lines
            // fit and three grow the cell to 540.
            const bool grows = lines > int(400.5 / spacing);
            QCOMPARE(cell.rect.height(), grows ? lines * spacing : 400.0);
            // Each cell starts 100 below its row, as in the design.
            QCOMPARE(cell.rect.top(), rowTop + 100);
            tallest = std::max(tallest, cell.rect.height());
        }
        for (int c = row * 3 + 1; c <= row * 3 + 3; ++c) {
            const Spot box = printedBy(doc, QStringLiteral("B%1").arg(c)).value(0);
            QCOMPARE(box.rect.top(), rowTop);
            // The design leaves no room under a cell, so every box of the row ends at the foot of
            // the tallest cell.
            QCOMPARE(box.rect.bottom(), rowTop + 100 + tallest);
            QCOMPARE(box.rect.left(),
                grid.leftMargin + design.control(QStringLiteral("B%1").arg(c)).rect.left());
        }
        rowTop += 100 + tallest;
    }
    // In the design, F1 lies 50 below the second row's foot at 1000.
    QCOMPARE(printedBy(doc, QStringLiteral("F1")).value(0).rect.top(), rowTop + 50);
    if (QTest::currentDataTag() == QLatin1String("nothing grows"))
        QCOMPARE(rowTop - top, 1000.0);
    else
        QVERIFY(rowTop - top > 1000);
}

// A row taller than a page goes on over the pages that follow: its rule is drawn on each
// of them beside the lines printed there, never past the page's body into its footer.
void TestReport::rulesOfARowTallerThanAPage()
{
    testsupport::ProgramFolder folder;
    addLongProcedures();
    const report::Layout tall = layout(kTallLines);
    const report::Document doc = report::layOut(tall, machinesByDepartment());
    // On every page, the body starts under the top margin and the page header S2.
    const double bodyTop = tall.topMargin + tall.section(QStringLiteral("S2")).height;
    const double bodyBottom
        = report::kPaperHeight - tall.bottomMargin - tall.section(QStringLiteral("S3")).height;
    const QList<Spot> texts = printedBy(doc, QStringLiteral("T3"));
    const QList<Spot> rules = printedBy(doc, QStringLiteral("R3"));
    // Each piece of T3 printed on a page has one piece of its rule.
    QCOMPARE(rules.size(), texts.size());
    int continued = 0;
    for (int i = 0; i < texts.size(); ++i) {
        const Spot &text = texts[i];
        const Spot &rule = rules[i];
        QCOMPARE(rule.page, text.page);
        QCOMPARE(rule.rect.left(), tall.leftMargin + 2050);
        QCOMPARE(rule.rect.width(), 0.0);
        QVERIFY2(rule.rect.top() <= text.rect.top() && rule.rect.bottom() >= text.rect.bottom(),
            qPrintable(QStringLiteral("page %1").arg(text.page + 1)));
        QVERIFY(rule.rect.top() >= bodyTop);
        QVERIFY(rule.rect.bottom() <= bodyBottom);
        // A piece at the very top of the body continues a line from the page before. The two long
        // procedures give at least three such pieces between them.
        if (text.rect.top() == bodyTop) {
            ++continued;
            QCOMPARE(rule.rect.top(), bodyTop);
        }
    }
    QVERIFY(continued >= 3);
}

void TestReport::pagesLaidOutAloneMatchTheWhole_data()
{
    QTest::addColumn<QString>("design");
    QTest::addColumn<QString>("sourceKind");
    QTest::newRow("groups across pages") << kGrouped << "grouped";
    QTest::newRow("lines taller than a page") << kTallLines << "tall";
    QTest::newRow("flat list with totals") << kFlat << "flat";
}

// A page laid out on its own, in any order, is the page of the whole layout; the first pass
// counts the same pages.
void TestReport::pagesLaidOutAloneMatchTheWhole()
{
    QFETCH(QString, design);
    QFETCH(QString, sourceKind);
    testsupport::ProgramFolder folder;
    ado::Recordset source;
    report::Layout shape;
    if (sourceKind == QLatin1String("flat")) {
        // 230 parts, 30 departments, or the two long procedures give at least three pages each.
        addParts(230);
        source = parts();
        shape = report::Layout::load(design);
    } else if (sourceKind == QLatin1String("grouped")) {
        addDepartments(30);
        source = machinesByDepartment();
        shape = report::Layout::load(design);
    } else {
        addLongProcedures();
        source = machinesByDepartment();
        // kTallLines is layout text, not a resource, so it is parsed instead of loaded.
        shape = layout(design);
    }
    source.moveFirst();
    source.moveNext();
    const report::Document whole = report::layOut(shape, source);
    // Counts the pages from the same source and restores the cursor as layOut does.
    const report::Pagination pages(shape, source);
    QCOMPARE(source.absolutePosition(), 2); // the cursor is back where it stood
    QVERIFY(whole.pageCount() >= 3);
    QCOMPARE(pages.pageCount(), whole.pageCount());
    // Counting leaves the sheet empty. The loop then asks for pages from the last to the first, so
    // each one must be laid out on its own.
    QCOMPARE(pages.sheet().pageCount(), 0);
    for (int p = whole.pageCount() - 1; p >= 0; --p)
        QCOMPARE(describe(pages.page(p)), describe(whole.pages[p]));
    QCOMPARE(source.absolutePosition(), 2);
    int next = 1;
    // Visits indices 1 to pageCount - 1 inclusive, counting from 0, in order. The callback checks
    // this with next.
    pages.eachPage(1, whole.pageCount() - 1, [&](int index, const report::Page &page) {
        QCOMPARE(index, next++);
        QCOMPARE(describe(page), describe(whole.pages[index]));
    });
    QCOMPARE(next, whole.pageCount());
    QCOMPARE(pages.document().texts(whole.pageCount() - 1), whole.texts(whole.pageCount() - 1));

    // The PDF written a page at a time holds what the whole document's does.
    const QString one = folder.file(QStringLiteral("intero.pdf"));
    const QString paged = folder.file(QStringLiteral("pagine.pdf"));
    whole.writePdf(one);
    pages.writePdf(paged);
    // The two PDFs are compared through their extracted text, one form feed per page included.
    QCOMPARE(pdfText(paged), pdfText(one));
}

void TestReport::controlsFoundByName()
{
    report::Report report(report::Layout::load(kGrouped));
    // Lower-case names find Section4 and Label2, because lookup ignores case.
    report.section(QStringLiteral("section4"))
        .control(QStringLiteral("label2"))
        .setCaption(QStringLiteral("05/03/2026 10:00:00"));
    QCOMPARE(report.layout()
                 .section(QStringLiteral("Section4"))
                 .control(QStringLiteral("Label2"))
                 .caption,
        QStringLiteral("05/03/2026 10:00:00"));
    // design() keeps the caption the layout was loaded with, while layout() shows the run-time
    // change.
    QCOMPARE(report.design()
                 .section(QStringLiteral("Section4"))
                 .control(QStringLiteral("Label2"))
                 .caption,
        QStringLiteral("Label2"));

    // Returns the error number a step raises, or 0 when it raises nothing.
    auto number = [&](auto step) -> long {
        try {
            step();
        } catch (const ado::Error &e) {
            return e.number();
        }
        return 0;
    };
    // An unknown section or control raises 3265.
    QCOMPARE(number([&] { report.section(QStringLiteral("Section9")); }), 3265L);
    QCOMPARE(number([&] {
        report.section(QStringLiteral("Section6")).control(QStringLiteral("TextBox99"));
    }),
        3265L);
    // A control found in another section is not this section's.
    QCOMPARE(number([&] {
        report.section(QStringLiteral("Section6")).control(QStringLiteral("TextBox2"));
    }),
        3265L);
    // Setting a caption on a text box, or a data field on a label, raises 438.
    QCOMPARE(number([&] {
        report.section(QStringLiteral("Section6"))
            .control(QStringLiteral("TextBox1"))
            .setCaption(QStringLiteral("x"));
    }),
        438L);
    QCOMPARE(number([&] {
        report.section(QStringLiteral("Section6"))
            .control(QStringLiteral("Label1"))
            .setDataField(QStringLiteral("x"));
    }),
        438L);
}

void TestReport::registryShowsReplacesAndUnloads()
{
    testsupport::ProgramFolder folder;
    addModel(QStringLiteral("Presse"), QStringLiteral("Pressa"), QStringLiteral("P-1"));

    report::Report &report = report::get(QStringLiteral("TestGrouped"));
    // Any case of the name returns the same object.
    QCOMPARE(&report::get(QStringLiteral("testgrouped")), &report);
    QVERIFY(report::exists(QStringLiteral("TestGrouped")));
    QVERIFY(!report::exists(QStringLiteral("DataReport99")));
    try {
        report::get(QStringLiteral("DataReport99"));
        QFAIL("a report without a layout was found");
    } catch (const ado::Error &e) {
        QCOMPARE(e.number(), long(ado::err::Unavailable));
    }
    // Unloading a name that was never loaded does nothing and raises no error.
    report::unload(QStringLiteral("DataReport99")); // never used: nothing happens

    report.setDataSource(machinesByDepartment());
    report.section(QStringLiteral("Section4"))
        .control(QStringLiteral("Label2"))
        .setCaption(QStringLiteral("05/03/2026"));

    // Placed as the work area's previews are: 200 twips narrower than a window.
    ui::Window &main = ui::Registry::get(QStringLiteral("frmMain"));
    const double left = ui::geometry(main.control(QStringLiteral("PicMenu"))).width;
    // The left edge is the PicMenu width, the top 2200, the width stops 200 short of the window's
    // right edge, and the height runs 300 past where Image2 begins.
    const QRectF placement(left, 2200, main.width() - left - 200,
        ui::geometry(main.control(QStringLiteral("Image2"))).top - 2200 + 300);
    // 15360 - 2655 - 200 = 12505 wide, and 9959.04 - 2200 + 300 = 8059.04 high.
    QCOMPARE(placement, QRectF(2655, 2200, 15360 - 2655 - 200, 9959.04 - 2200 + 300));
    report.show(&main, report::ShowMode::Modeless, placement);

    QPointer<report::PreviewWindow> first = report.preview();
    QVERIFY(first);
    QCOMPARE(first->windowTitle(), QStringLiteral("LISTA MACCHINE"));
    QCOMPARE(first->parentWidget(), &main);
    QCOMPARE(first->twipGeometry(), placement);
    // At 15 twips a pixel: 2655 / 15 = 177, 2200 / 15 rounds to 147, 12505 / 15 to 834, and
    // 8059.04 / 15 to 537.
    QCOMPARE(first->geometry(), QRect(177, 147, 834, 537));
    QCOMPARE(first->showMode(), report::ShowMode::Modeless);
    QCOMPARE(first->pageCount(), 1);
    QVERIFY(first->document().texts(0).contains(QStringLiteral("05/03/2026")));

    // Showing again replaces the open preview.
    report.show(&main, report::ShowMode::Modeless, placement);
    uisupport::flushDeletes();
    QVERIFY(!first);
    QPointer<report::PreviewWindow> second = report.preview();
    QVERIFY(second);
    QVERIFY(second->document().texts(0).contains(QStringLiteral("05/03/2026")));

    // Unloading the task windows leaves the preview; unloading the report closes it and
    // forgets the run-time changes and the data.
    app_shell::UnloadChildWindows();
    QVERIFY(second);
    // Unloading the report closes its preview and restores the design captions. The data source is
    // closed too.
    report::unload(QStringLiteral("TestGrouped"));
    uisupport::flushDeletes();
    QVERIFY(!second);
    QVERIFY(!report.preview());
    QCOMPARE(report.layout()
                 .section(QStringLiteral("Section4"))
                 .control(QStringLiteral("Label2"))
                 .caption,
        QStringLiteral("Label2"));
    QVERIFY(!report.dataSource().isOpen());
}

void TestReport::closingThePreviewUnloads()
{
    testsupport::ProgramFolder folder;
    report::Report &report = report::get(QStringLiteral("TestFlat"));
    report.setDataSource(parts());
    report.section(QStringLiteral("Section4"))
        .control(QStringLiteral("Label1"))
        .setCaption(QStringLiteral("RICAMBI IN MAGAZZINO"));
    report.show(nullptr, report::ShowMode::Modeless, QRectF(0, 0, 9000, 6000));
    QPointer<report::PreviewWindow> preview = report.preview();
    QVERIFY(preview);
    // Rejecting stands in for the user closing the window.
    preview->reject(); // the user closes it
    uisupport::flushDeletes();
    QVERIFY(!preview);
    // Closing the preview unloads the report, so the run-time caption is gone.
    QCOMPARE(report.layout()
                 .section(QStringLiteral("Section4"))
                 .control(QStringLiteral("Label1"))
                 .caption,
        QStringLiteral("LISTA RICAMBI"));
}

void TestReport::modalPreviewWithoutOwner()
{
    testsupport::ProgramFolder folder;
    report::Report &report = report::get(QStringLiteral("TestFlat"));
    report.setDataSource(parts());
    // 9/10 of a 1280 x 1024 screen, centred.
    const QRectF placement(960, 768, 17280, 13824);
    report.show(nullptr, report::ShowMode::Modal, placement);
    QVERIFY(report.preview());
    QCOMPARE(report.preview()->parentWidget(), nullptr);
    QCOMPARE(report.preview()->showMode(), report::ShowMode::Modal);
    QCOMPARE(report.preview()->twipGeometry(), placement);
    // The title is the layout's caption, not the caption set on a label.
    QCOMPARE(report.preview()->windowTitle(), QStringLiteral("RICAMBI"));
}

void TestReport::previewNavigatesAndZooms()
{
    testsupport::ProgramFolder folder;
    addParts(100);
    report::Report report(report::Layout::load(kFlat));
    report.setDataSource(parts());
    // The preview takes the pagination, not a finished document.
    report::PreviewWindow preview(report.paginate(), nullptr);
    preview.resize(900, 700);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));

    QCOMPARE(preview.pageCount(), 3);
    // Pages count from 1 here, unlike Document::pages.
    QCOMPARE(preview.currentPage(), 1);
    preview.setCurrentPage(2);
    QCOMPARE(preview.currentPage(), 2);
    // It holds the page it shows, laid out for it.
    const report::Document whole = report.layOut();
    QCOMPARE(describe(preview.shownPage()), describe(whole.pages[1]));
    // Out-of-range pages are clamped: 9 gives 3 and 0 gives 1.
    preview.setCurrentPage(9);
    QCOMPARE(preview.currentPage(), 3);
    preview.setCurrentPage(0);
    QCOMPARE(preview.currentPage(), 1);

    // At 100%, 1 / 15 pixel per twip is one pixel for each 15 twips, 96 dpi.
    QCOMPARE(preview.pixelsPerTwip(), 1.0 / 15); // opens at 100%
    preview.setZoomPercent(200);
    QCOMPARE(preview.pixelsPerTwip(), 2.0 / 15);
    preview.setFit(report::PreviewWindow::Fit::WholePage);
    // The whole page must fit the 700-pixel height without shrinking below 500.
    QVERIFY(preview.pixelsPerTwip() * report::kPaperHeight <= 700);
    QVERIFY(preview.pixelsPerTwip() * report::kPaperHeight > 500);
    preview.setFit(report::PreviewWindow::Fit::PageWidth);
    QVERIFY(preview.pixelsPerTwip() * report::kPaperWidth <= 900);
    QVERIFY(preview.pixelsPerTwip() * report::kPaperWidth > 750);

    // What the preview shows is the page the image routine draws.
    preview.setZoomPercent(100);
    preview.setCurrentPage(1);
    const QImage shown = preview.grab().toImage();
    int dark = 0;
    // Every second pixel is sampled, and a gray below 60 counts as ink.
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2)
            dark += qGray(shown.pixel(x, y)) < 60;
    QVERIFY(dark > 200);
}

void TestReport::pdfHoldsTheTexts()
{
    testsupport::ProgramFolder folder;
    addParts(99);
    // 99 generated parts plus this one make 100, three pages of the flat layout.
    addPart(QStringLiteral("Cuscinetti"), QStringLiteral("Cuscinetto 6204"), 1234.5, 7);
    report::Report flat(report::Layout::load(kFlat));
    flat.setDataSource(parts());
    const QString flatPdf = folder.file(QStringLiteral("ricambi.pdf"));
    flat.writePdf(flatPdf);
    const QString flatText = pdfText(flatPdf);
    QVERIFY2(flatText.contains(QStringLiteral("LISTA RICAMBI")), qPrintable(flatText.left(2000)));
    QVERIFY(flatText.contains(QStringLiteral("Pagina 1 di 3")));
    QVERIFY(flatText.contains(QStringLiteral("Pagina 2 di 3")));
    QVERIFY(flatText.contains(QStringLiteral("Pagina 3 di 3")));
    QVERIFY(flatText.contains(QStringLiteral("€ 1.234,50")));
    QVERIFY(flatText.contains(QStringLiteral("Ricambio 042")));
    QCOMPARE(flatText.count(QLatin1Char('\f')), 3); // one form feed per page

    // The grouped report uses the same folder as the parts, which both tables share.
    addModel(
        QStringLiteral("Presse"), QStringLiteral("Pressa piegatrice"), QStringLiteral("PP-40"));
    addModel(QStringLiteral("Assemblaggio"), QStringLiteral("Avvitatore"), QStringLiteral("AV-2"));
    report::Report grouped(report::Layout::load(kGrouped));
    grouped.setDataSource(machinesByDepartment());
    const QString groupedPdf = folder.file(QStringLiteral("macchine.pdf"));
    grouped.writePdf(groupedPdf);
    const QString groupedText = pdfText(groupedPdf);
    for (const char *expected : {"LISTA MACCHINE", "REPARTO:", "Presse", "Assemblaggio",
             "Pressa piegatrice", "PP-40", "TOTALE MACCHINE", "Pagina 1 di 1"})
        QVERIFY2(groupedText.contains(QString::fromUtf8(expected)), expected);

    try {
        // Writing into a folder that does not exist raises Unavailable.
        flat.writePdf(folder.file(QStringLiteral("manca/ricambi.pdf")));
        QFAIL("a PDF was written into a missing folder");
    } catch (const ado::Error &e) {
        QCOMPARE(e.number(), long(ado::err::Unavailable));
    }
}

void TestReport::printerGetsThePageRange()
{
    testsupport::ProgramFolder folder;
    addParts(100);
    report::Report flat(report::Layout::load(kFlat));
    flat.setDataSource(parts());
    const report::Document doc = flat.layOut();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file(QStringLiteral("stampa.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    // Only page 2 goes to the printer.
    printer.setFromTo(2, 2);
    doc.print(printer);
    const QString text = pdfText(folder.file(QStringLiteral("stampa.pdf")));
    QVERIFY(text.contains(QStringLiteral("Pagina 2 di 3")));
    QVERIFY(!text.contains(QStringLiteral("Pagina 1 di 3")));
    QVERIFY(!text.contains(QStringLiteral("Pagina 3 di 3")));
    // After print, the printer's page size is A4.
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
}

void TestReport::printFitsThePrintableArea_data()
{
    QTest::addColumn<QMarginsF>("margins"); // millimetres; none: the printer's own
    QTest::addColumn<double>("left"); // where the report should print, in points
    QTest::addColumn<double>("width");

    // 11906 twips is the A4 width, 595.3 points. The report is 570.9 points wide and its own left
    // 12.2.
    const double sheet = 11906.0 / 20;
    const double report = 11418.0 / 20;
    const double ownLeft = 244.0 / 20;
    QTest::newRow("a PDF file's own") << QMarginsF() << ownLeft << report;
    // Margins up to the report's own 4.3 mm leave it where it is, at full size.
    QTest::newRow("wider than the report") << QMarginsF(3, 10, 3, 10) << ownLeft << report;
    QTest::newRow("as wide as the report") << QMarginsF(4.3, 10, 4.3, 10) << ownLeft << report;
    // 6.35 mm is 18 points, so the report is scaled to 595.3 - 36 = 559.3 points.
    QTest::newRow("a quarter of an inch")
        << QMarginsF(6.35, 6.35, 6.35, 6.35) << points(6.35) << sheet - 2 * points(6.35);
    QTest::newRow("two centimetres")
        << QMarginsF(20, 10, 20, 10) << points(20) << sheet - 2 * points(20);
    // With the right margin at 0, the report spans from 25 mm (70.9 points) to the sheet's edge.
    QTest::newRow("one side only") << QMarginsF(25, 10, 0, 10) << points(25) << sheet - points(25);
    QTest::newRow("tall margins, narrow sheet")
        << QMarginsF(10, 90, 10, 90) << points(10)
        << report * (297 - 180) / (297 - 2 * 25.4); // the height decides the scale
}

void TestReport::printFitsThePrintableArea()
{
    QFETCH(QMarginsF, margins);
    QFETCH(double, left);
    QFETCH(double, width);
    testsupport::ProgramFolder folder;
    // With no rows, only the report header's two words print.
    const report::Document doc = report::layOut(layout(kWide), ado::Recordset());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = folder.file(QStringLiteral("stampa.pdf"));
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Null margins leave the printer's own.
    if (!margins.isNull())
        QVERIFY(printer.setPageMargins(margins, QPageLayout::Millimeter));
    doc.print(printer);
    // Reads back the margins actually in force, so the printable area matches what printing used.
    margins = printer.pageLayout().margins(QPageLayout::Millimeter);

    const QList<Word> words = pdfWords(path);
    QCOMPARE(words.size(), 2);
    const QRectF printable(points(margins.left()), points(margins.top()),
        points(210 - margins.left() - margins.right()),
        points(297 - margins.top() - margins.bottom()));
    // The device places scaled text to the point, hence the tolerance.
    const double tolerance = 1;
    for (const Word &w : words) {
        QVERIFY2(w.box.left() >= printable.left() - tolerance
                && w.box.right() <= printable.right() + tolerance
                && w.box.top() >= printable.top() - tolerance,
            qPrintable(
                QStringLiteral("%1 at %2..%3").arg(w.text).arg(w.box.left()).arg(w.box.right())));
    }
    const QRectF first = wordBox(words, QStringLiteral("SINISTRA"));
    const QRectF last = wordBox(words, QStringLiteral("DESTRA"));
    QVERIFY2(qAbs(first.left() - left) < tolerance, qPrintable(QString::number(first.left())));
    // DESTRA is right-aligned to 11418, the report's right edge. The span from SINISTRA's left to
    // DESTRA's right is therefore the report's printed width.
    QVERIFY2(qAbs(last.right() - first.left() - width) < tolerance,
        qPrintable(QString::number(last.right() - first.left())));
}

void TestReport::pdfKeepsTheReportSize()
{
    testsupport::ProgramFolder folder;
    report::Report wide(layout(kWide));
    const QString path = folder.file(QStringLiteral("larga.pdf"));
    wide.writePdf(path);
    const QList<Word> words = pdfWords(path);
    const QRectF first = wordBox(words, QStringLiteral("SINISTRA"));
    const QRectF last = wordBox(words, QStringLiteral("DESTRA"));
    // At full size, the report's left edge lies at 244 / 20 = 12.2 points.
    QVERIFY2(qAbs(first.left() - 244.0 / 20) < 0.5, qPrintable(QString::number(first.left())));
    QVERIFY2(
        qAbs(last.right() - (244.0 + 11418) / 20) < 0.5, qPrintable(QString::number(last.right())));
    // The top margin of 1440 is 72 points. Text boxes place their glyphs a little lower, hence the
    // 3-point tolerance.
    QVERIFY2(qAbs(first.top() - 1440.0 / 20) < 3, qPrintable(QString::number(first.top())));
}

void TestReport::imageShowsThePage()
{
    testsupport::ProgramFolder folder;
    addModel(QStringLiteral("Presse"), QStringLiteral("Pressa"), QStringLiteral("P-1"));
    const report::Document doc
        = report::layOut(report::Layout::load(kGrouped), machinesByDepartment());
    const QImage page = doc.render(0, 96);
    // At 96 dpi, 15 twips make a pixel, so A4 renders at 794 by 1123.
    QCOMPARE(page.size(), QSize(794, 1123));

    // Counts pixels with a gray below 128 inside a box given in twips, converted at 15 to the
    // pixel.
    auto inked = [&](const QRectF &twips) {
        const QRect box(int(twips.left() / 15), int(twips.top() / 15), int(twips.width() / 15),
            int(twips.height() / 15));
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                count += qGray(page.pixel(x, y)) < 128;
        return count;
    };
    // The title is ink inside its box; the margin beside it is blank paper.
    const Spot title = printed(doc, QStringLiteral("Label5"), QStringLiteral("LISTA MACCHINE"));
    QVERIFY(inked(title.rect) > 100);
    // The strip of 1000 twips lies inside the grouped report's 1100 left margin.
    QCOMPARE(inked(QRectF(0, 0, 1000, report::kPaperHeight)), 0);
    // The rules run across the width of the report.
    const Spot rule = printedBy(doc, QStringLiteral("Line1")).first();
    // A band 30 twips high round the rule, along 9150 of the report's 9200 twips.
    QVERIFY(inked(QRectF(rule.rect.left(), rule.rect.top() - 15, 9150, 30)) > 500);
}

// Creates the application and runs every slot of TestReport.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
