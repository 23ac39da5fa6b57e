// How the program's reports break into pages: a group header goes on with its group's first
// line, a group footer takes its group's last line with it, a framing box grows with the
// names it frames and the box beside it with it, and a long category, description or
// supplier name wraps instead of being cut.
#include "testsupport.h"
#include "uisupport.h"

#include <machine_notes/notereports.h>
#include <parts_usage/datareport3.h>
#include <purchasing/datareport13.h>
#include <report/document.h>
#include <report/layout.h>
#include <report/report.h>
#include <servicing_procedures/datareport5.h>
#include <servicing_procedures/datareport6.h>
#include <servicing_procedures/datareport7.h>
#include <spare_parts_catalogue/datareport11.h>
#include <spare_parts_catalogue/datareport4.h>

#include <QApplication>
#include <QtTest>
#include <algorithm>
#include <functional>

using report::SectionKind;
using testsupport::exec;
using testsupport::ProgramFolder;

namespace {

// How many lines each group of the printed lists holds: every size from one to eleven,
// so that across the pages each kind of section comes to stand at a page's foot.
int groupSize(int group)
{
    // The factor 2 shares no divisor with 11, so each run of eleven groups takes every size once:
    // group 0 gets 1 line, group 1 gets 3, group 5 gets 1 + 10 = 11 and group 6 gets 1 + 12 % 11 =
    // 2.
    return 1 + (group * 2) % 11;
}

// The count of detail lines the first `groups` groups hold, which each table row expects to see
// printed. For example, linesOf(3) = 1 + 3 + 5 = 9, linesOf(40) = 3 × 66 + 38 = 236 and
// linesOf(80) = 7 × 66 + 9 = 471.
int linesOf(int groups)
{
    // Each full run of eleven groups adds 1 + 2 + … + 11 = 66 lines.
    int lines = 0;
    for (int g = 0; g < groups; ++g)
        lines += groupSize(g);
    return lines;
}

// These group counts size the seed loops, and linesOf gives the matching expected totals, so a
// seed and its row stay in step.
constexpr int kMachineGroups = 80;
constexpr int kModelGroups = 40;
constexpr int kPartGroups = 40;

// Parts fitted on machines, the groups of DataReport3 (one per machine and model).
void seedPartsByMachine()
{
    // The transaction is declared before the loop, so every insert below runs while it is alive.
    ado::Transaction tx;
    // The numbers are padded to two digits (g = 7 gives "Pressa 07" and "P-07"), so the names sort
    // as text in the same order as g. Each g makes its own machine-and-model group.
    for (int g = 0; g < kMachineGroups; ++g)
        for (int line = 0; line < groupSize(g); ++line)
            exec("INSERT INTO Tbl_Ricerca (Macchina, Modello, Ricambi, Descrizione, "
                 "Destinazione) VALUES (?, ?, ?, ?, 'Motore')",
                {QStringLiteral("Pressa %1").arg(g, 2, 10, QLatin1Char('0')),
                    QStringLiteral("P-%1").arg(g, 2, 10, QLatin1Char('0')),
                    QStringLiteral("Famiglia %1").arg(line),
                    QStringLiteral("Ricambio %1").arg(line)});
}

// Suppliers, the cards of DataReport13: each card is one tall line under its header.
void seedSuppliers()
{
    // Nine cards, the count that the "supplier cards" row expects. Only the two names vary; every
    // card gets the same address and contact values.
    ado::Transaction tx;
    for (int s = 0; s < 9; ++s)
        exec("INSERT INTO Tbl_Fornitori (Fornitore, Nome_Soceta, Tel, \"Part_IVA/Cod_Fisc\", "
             "\"Citta/Paese\", Via, CAP, Provincia, Fax, Email, Url) VALUES (?, ?, '0521 1', "
             "'IT0001', 'Parma', 'Via Emilia 1', '43100', 'PR', '0521 2', 'info@ditta.it', "
             "'www.ditta.it')",
            {QStringLiteral("Fornitore %1").arg(s), QStringLiteral("Ditta %1 Srl").arg(s)});
}

// Notes of machine models, the groups of DataReport21.
void seedNotesByModel()
{
    // Model g is stored with ID_MODELLO g + 1, so the IDs start at 1, and each of its notes refers
    // back to that ID.
    ado::Transaction tx;
    for (int g = 0; g < kModelGroups; ++g) {
        // The model row is inserted before its notes, inside the same loop pass.
        exec("INSERT INTO Tbl_Macchina (ID_MODELLO, Macchina, Modello) VALUES (?, ?, ?)",
            {g + 1, QStringLiteral("Tornio %1").arg(g, 2, 10, QLatin1Char('0')),
                QStringLiteral("T-%1").arg(g, 2, 10, QLatin1Char('0'))});
        // All notes share the same date and both classifications, so within a group they differ
        // only in their text.
        for (int line = 0; line < groupSize(g); ++line)
            exec("INSERT INTO Tbl_Velkora_Note (ID_MODELLO, ID_NUM, Ultima, NOTE, Tipo_Nota, "
                 "Tipo_Nota2) VALUES (?, 0, '05/03/2024', ?, 'Manutenzione', 'Meccanica')",
                {g + 1, QStringLiteral("Nota %1 del modello %2").arg(line).arg(g)});
    }
}

// Part descriptions by category, the groups of DataReport11.
void seedPartGroups()
{
    // Each g is a distinct category ("Famiglia 00" to "Famiglia 39"), and its lines carry cost
    // 10.5 + line and stock line.
    ado::Transaction tx;
    for (int g = 0; g < kPartGroups; ++g)
        for (int line = 0; line < groupSize(g); ++line)
            exec("INSERT INTO Tbl_Descrizione_Ricambi (Ricambi, Descrizione, Costo, Giacenza) "
                 "VALUES (?, ?, ?, ?)",
                {QStringLiteral("Famiglia %1").arg(g, 2, 10, QLatin1Char('0')),
                    QStringLiteral("Ricambio %1").arg(line), 10.5 + line, line});
}

// Gives the note report a call without arguments, as the data table's show column needs.
void showNotesByModel()
{
    machine_notes::showNoteReport(QStringLiteral("DataReport21"),
        machine_notes::machineModelsSource(), QStringLiteral("NOTE MACCHINE"));
}

// The sections of the body each page prints, from its top down, a run of one kind counted
// once.
QList<QList<SectionKind>> bodyByPage(const report::Document &doc, const report::Layout &layout)
{
    // Maps each control name to the kind of section that holds it. A name found in two sections
    // keeps the later one, because insert replaces.
    QHash<QString, SectionKind> kindOf;
    for (const report::Section &s : layout.sections)
        for (const report::Control &c : s.controls)
            kindOf.insert(c.name, s.kind);
    // out gets one entry per page, in page order, even when that page's list ends up empty.
    QList<QList<SectionKind>> out;
    for (const report::Page &page : doc.pages) {
        std::vector<std::pair<double, SectionKind>> items;
        for (const report::PageItem &item : page.items) {
            // Items whose control is not in the layout default to PageFooter, which the next test
            // drops, so they never count as body.
            const SectionKind kind = kindOf.value(item.control, SectionKind::PageFooter);
            // Page and report headers and page footers are left out; only what can split a group
            // matters here.
            if (kind == SectionKind::GroupHeader || kind == SectionKind::Detail
                || kind == SectionKind::GroupFooter || kind == SectionKind::ReportFooter)
                items.emplace_back(item.rect.top(), kind);
        }
        // Items are ordered by their top edge. A stable sort keeps items that share a row in the
        // order the page lists them.
        std::stable_sort(items.begin(), items.end(),
            [](const auto &a, const auto &b) { return a.first < b.first; });
        // Consecutive items of one kind collapse to one entry. For example, header, detail,
        // detail, footer, header gives [GroupHeader, Detail, GroupFooter, GroupHeader].
        QList<SectionKind> runs;
        for (const auto &item : items)
            if (runs.isEmpty() || runs.last() != item.second)
                runs << item.second;
        out << runs;
    }
    return out;
}

// Where a control printed, over every page.
QList<QRectF> boxes(
    const report::Document &doc, const QString &control, QList<int> *pages = nullptr)
{
    QList<QRectF> out;
    // Pages and items are walked in the same order as bodyByPage, and pages, when given, gets the
    // page index of each rect, so out[i] printed on (*pages)[i].
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const report::PageItem &item : doc.pages[p].items)
            if (item.control == control) {
                out << item.rect;
                if (pages)
                    *pages << p;
            }
    return out;
}

QString squeezed(QString text)
{
    // Drops spaces and line breaks, so a text wrapped at any point still compares equal to the
    // unwrapped one. For example, "Ditta 1\nSrl" and "Ditta 1 Srl" both give "Ditta1Srl".
    return text.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
}

// What is wrong with the printing of control that begins with whole's first words, empty when
// nothing is: it must hold the whole text on more than one line, and no text printed below its
// top across its width may start above its last line. box receives where it printed.
QString wrapFault(
    const report::Document &doc, const QString &control, const QString &whole, QRectF *box)
{
    // texts is filled in the same page-and-item order as printedBoxes and pages, so one index at
    // points into all three.
    QStringList texts;
    QList<int> pages;
    const QList<QRectF> printedBoxes = boxes(doc, control, &pages);
    int at = -1;
    for (const report::Page &page : doc.pages)
        for (const report::PageItem &item : page.items)
            if (item.control == control)
                texts << item.text;
    // The match is on the first 20 characters only, since a wrapped text may break after them.
    // When several prints match, the last one wins.
    for (int i = 0; i < texts.size(); ++i)
        if (texts[i].startsWith(whole.left(20)))
            at = i;
    // An empty result means success, so every fault returns a non-empty message.
    if (at < 0)
        return QStringLiteral("'%1' not printed").arg(whole);
    // Nothing is cut: the whole text prints, on as many lines as its box's width needs.
    if (!texts[at].contains(QLatin1Char('\n')) || squeezed(texts[at]) != squeezed(whole))
        return QStringLiteral("printed '%1'").arg(texts[at]);
    *box = printedBoxes[at];
    // And what follows it on the page starts below its last line.
    for (const report::PageItem &item : doc.pages[pages[at]].items) {
        // Only text items that start lower than the wrapped box's top are checked. The box itself
        // and anything level with it or above are skipped.
        if (item.kind != report::PageItem::Kind::Text || item.rect.top() <= box->top())
            continue;
        // An item overlaps when it crosses the box's width and starts more than one unit above the
        // box's bottom. The one unit allows for a row that begins right at the last line.
        if (item.rect.left() < box->right() && item.rect.right() > box->left()
            && item.rect.top() < box->bottom() - 1)
            return QStringLiteral("%1 '%2' over the wrapped text").arg(item.control, item.text);
    }
    // box has already been set, so the caller can measure against where the text printed.
    return {};
}

// Uses fixed keys: servicing type 20, assignment 1 and model 1, the same values the servicing
// report calls pass as their first two arguments. It inserts two procedures, numbered 1 and 2, for
// the type-20 sheet and one general procedure for the model.
void seedAssignment(const QString &machine, const QString &model)
{
    exec("INSERT INTO Tbl_Velk_Tipo (ID_VELK_TIPO, Velk_Tipo, Frequenza_Sett, Koeff_Settimanale) "
         "VALUES (20, 'Mensile lungo', 4, 0.25)");
    exec("INSERT INTO Tbl_Assegna_M (ID, ID_MODELLO, ID_VELK_TIPO, Macchina, Modello, "
         "Manutenzione_Tipo, Tempo_Ore) VALUES (1, 1, 20, ?, ?, 'Mensile lungo', '01:30')",
        {machine, model});
    exec("INSERT INTO Tbl_Certif_Proced_Manut (ID_Assegna_M, Scheda, Data_Scheda, Rev, Data_Rev) "
         "VALUES (1, 'SK-1', '2024-03-05', 2, '2024-04-01')");
    exec("INSERT INTO Tbl_ProcedureM (ID_MODELLO, ID_VELK_TIPO, Num, Titolo, Procedura, Minuti) "
         "VALUES (1, 20, 1, 'Lubrificazione', 'Ingrassare le guide.', 30), "
         "(1, 20, 2, 'Filtri', 'Sostituire i filtri.', 60)");
    exec("INSERT INTO Tbl_Proc_General_Macc (Macchina, Modello, ID_MODELLO) VALUES (?, ?, 1)",
        {machine, model});
    exec("INSERT INTO Tbl_Proc_General (ID_MODELLO, Num, Titolo, Procedura) VALUES "
         "(1, 1, 'Lubrificazione', 'Ingrassare le guide.')");
}

} // namespace

// Each slot builds its own data in a ProgramFolder and looks up its report by name after running a
// show call.
class TestReportPages : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test row, so every row starts from a fresh registry with previews turned
    // off.
    void init()
    {
        ui::Registry::reset();
        uisupport::registerStandInMain();
        report::setPreviewsVisible(false);
    }
    // Reports are unloaded before the registry is reset, and pending deletes are flushed last, so
    // nothing from one row carries into the next.
    void cleanup()
    {
        report::unloadAll();
        ui::Registry::reset();
        uisupport::flushDeletes();
    }

    void groupsKeepTheirLinesAcrossPages_data();
    void groupsKeepTheirLinesAcrossPages();
    void framingBoxGrowsWithTheNames_data();
    void framingBoxGrowsWithTheNames();
    void longCategoryAndDescriptionWrap_data();
    void longCategoryAndDescriptionWrap();
    void longSupplierNameWrapsInItsHeader();
    void rulesFollowTheGrownRow_data();
    void rulesFollowTheGrownRow();
};

// Each row names a report, how to fill its tables, how to open it, the control printed once per
// detail line and how many lines to expect.
void TestReportPages::groupsKeepTheirLinesAcrossPages_data()
{
    QTest::addColumn<QString>("reportName");
    QTest::addColumn<std::function<void()>>("seed");
    QTest::addColumn<std::function<void()>>("show");
    QTest::addColumn<QString>("lineControl"); // a text of every detail line
    QTest::addColumn<int>("lines");

    // One row per grouped report. The expected counts are linesOf(80), 9, linesOf(40) and
    // linesOf(40), matching the seeds.
    QTest::newRow("parts by machine") << "DataReport3" << std::function<void()>(seedPartsByMachine)
                                      << std::function<void()>(parts_usage::showPartsByMachine)
                                      << "TextBox4" << linesOf(kMachineGroups);
    QTest::newRow("supplier cards")
        << "DataReport13" << std::function<void()>(seedSuppliers)
        << std::function<void()>(purchasing::showAllSuppliersReport) << "TextBox2" << 9;
    QTest::newRow("notes by model")
        << "DataReport21" << std::function<void()>(seedNotesByModel)
        << std::function<void()>(showNotesByModel) << "TextBox5" << linesOf(kModelGroups);
    QTest::newRow("part groups") << "DataReport11" << std::function<void()>(seedPartGroups)
                                 << std::function<void()>(spare_parts_catalogue::showPartGroups)
                                 << "TextBox2" << linesOf(kPartGroups);
}

// Checks that the lines all print once, and that no page break strands a group header at a page's
// foot or a group footer at a page's top.
void TestReportPages::groupsKeepTheirLinesAcrossPages()
{
    QFETCH(QString, reportName);
    QFETCH(std::function<void()>, seed);
    QFETCH(std::function<void()>, show);
    QFETCH(QString, lineControl);
    QFETCH(int, lines);
    // The folder object lives until the test returns, so the seeded data stays in place through
    // the layout.
    ProgramFolder folder;
    seed();
    show();
    report::Report &r = report::get(reportName);
    // The show call must have opened a preview, because the last check compares its page count.
    QVERIFY(r.preview());
    const report::Document doc = r.layOut();
    // At least three pages, so several group boundaries fall at page breaks.
    QVERIFY(doc.pageCount() >= 3);
    // A count above lines would mean a line printed twice, for example again after a break; a
    // count below would mean a line was lost.
    QCOMPARE(boxes(doc, lineControl).size(), lines); // every line printed once

    const QList<QList<SectionKind>> body = bodyByPage(doc, r.layout());
    QStringList faults;
    // Only one fault is recorded per page, the first that applies: an empty page, then a header at
    // the foot, then a footer at the top.
    for (int p = 0; p < body.size(); ++p) {
        if (body[p].isEmpty())
            faults << QStringLiteral("page %1 is empty").arg(p + 1);
        else if (body[p].last() == SectionKind::GroupHeader)
            faults << QStringLiteral("a group header ends page %1").arg(p + 1);
        else if (body[p].first() == SectionKind::GroupFooter)
            faults << QStringLiteral("a group footer starts page %1").arg(p + 1);
    }
    // All pages are checked before failing, so the message lists every faulty page at once.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // The preview shows the same pages.
    QCOMPARE(r.preview()->pageCount(), doc.pageCount());
}

// Three reports times three sets of names gives nine rows. The long machine name is tried alone
// and then together with the long model.
void TestReportPages::framingBoxGrowsWithTheNames_data()
{
    QTest::addColumn<QString>("reportName");
    QTest::addColumn<std::function<void()>>("show");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("model");

    // The arguments 1 and 20 match the model and servicing type that seedAssignment writes.
    const auto sheet = [] { servicing_procedures::showReportSheet(1, 20, 100); };
    const auto procedures = [] { servicing_procedures::showProcedureSheet(1, 20, 100); };
    const auto general = [] { servicing_procedures::showGeneralProceduresReport(1, 100); };
    const QString longMachine = QStringLiteral(
        "Centro di lavoro verticale a cinque assi con cambio utensile automatico e "
        "caricatore di pallet a doppia stazione");
    const QString longModel
        = QStringLiteral("Serie speciale HX-5000 per lavorazioni aerospaziali in titanio");
    // Each pair binds a report name to the call that opens it. The loop adds that report's three
    // rows.
    for (const auto &[name, show] : {std::pair {"DataReport5", std::function<void()>(sheet)},
             std::pair {"DataReport6", std::function<void()>(general)},
             std::pair {"DataReport7", std::function<void()>(procedures)}}) {
        QTest::addRow("%s, short names", name) << name << show << "Pressa"
                                               << "P200";
        QTest::addRow("%s, long machine name", name) << name << show << longMachine << "P200";
        QTest::addRow("%s, long names", name) << name << show << longMachine << longModel;
    }
}

// A long machine or model name must grow the framing box (Shape1) instead of spilling out of it,
// and must push down the box beside it and everything under it.
void TestReportPages::framingBoxGrowsWithTheNames()
{
    QFETCH(QString, reportName);
    QFETCH(std::function<void()>, show);
    QFETCH(QString, machine);
    QFETCH(QString, model);
    ProgramFolder folder;
    seedAssignment(machine, model);
    show();
    report::Report &r = report::get(reportName);
    const report::Document doc = r.layOut();
    // The machine name prints once, and squeezed compares it whole, so a wrapped name passes but a
    // cut one fails.
    QCOMPARE(doc.printed("TextBox11").size(), 1);
    QCOMPARE(squeezed(doc.printed("TextBox11").value(0)), squeezed(machine));
    QCOMPARE(squeezed(doc.printed("TextBox4").value(0)), squeezed(model));

    // value(0) gives a null rect when a control never printed, and the contains checks below then
    // fail.
    const QRectF frame = boxes(doc, QStringLiteral("Shape1")).value(0);
    const QRectF name = boxes(doc, QStringLiteral("TextBox11")).value(0);
    const QRectF modelBox = boxes(doc, QStringLiteral("TextBox4")).value(0);
    const report::Control &design = r.layout().section("Section6").control("Shape1");
    const report::Control &modelDesign = r.layout().section("Section6").control("TextBox4");
    // The names stand inside the box, the model as far above its border as in the design.
    QVERIFY2(frame.contains(name), qPrintable(machine));
    QVERIFY2(frame.contains(modelBox), qPrintable(model));
    // The gap between the model's bottom and the frame's bottom is kept from the design, so the
    // frame grows by exactly what the names add.
    QCOMPARE(frame.bottom() - modelBox.bottom(), design.rect.bottom() - modelDesign.rect.bottom());
    // Only with the short names must the frame keep its designed height; the longer rows only need
    // it to contain them.
    if (machine == QLatin1String("Pressa") && model == QLatin1String("P200"))
        QCOMPARE(frame.height(), design.rect.height());
    // The servicing type's box beside it grows with it: the row's bottoms stay level.
    const QRectF beside = boxes(doc, QStringLiteral("Shape2")).value(0);
    QCOMPARE(beside.top(), frame.top());
    QCOMPARE(beside.bottom(), frame.bottom());
    // What stands below the box in the design stays below it.
    const report::Section &header = r.layout().section("Section6");
    // A control counts as below the box when its designed top is at or under the box's designed
    // bottom.
    for (const report::Control &c : header.controls) {
        if (c.rect.top() < design.rect.bottom())
            continue;
        const QRectF below = boxes(doc, c.name).value(0);
        // Controls that did not print give a null rect and are skipped.
        if (!below.isNull())
            QVERIFY2(below.top() >= frame.bottom(), qPrintable(c.name));
    }
}

// field says which of the two long texts belongs in the control. TextBox7 in DataReport11 also
// prints the category.
void TestReportPages::longCategoryAndDescriptionWrap_data()
{
    QTest::addColumn<QString>("reportName");
    QTest::addColumn<std::function<void()>>("show");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("field"); // "Ricambi" or "Descrizione"

    const auto list = std::function<void()>(spare_parts_catalogue::showPartList);
    const auto groups = std::function<void()>(spare_parts_catalogue::showPartGroups);
    QTest::newRow("part list, category") << "DataReport4" << list << "TextBox1"
                                         << "Ricambi";
    QTest::newRow("part list, description") << "DataReport4" << list << "TextBox2"
                                            << "Descrizione";
    QTest::newRow("part groups, category heading") << "DataReport11" << groups << "TextBox1"
                                                   << "Ricambi";
    QTest::newRow("part groups, description") << "DataReport11" << groups << "TextBox2"
                                              << "Descrizione";
    QTest::newRow("part groups, category count") << "DataReport11" << groups << "TextBox7"
                                                 << "Ricambi";
}

// The long category goes into two rows, so its group holds more than one line, and the 'Zeta' row
// adds another category. wrapFault then checks that the chosen control printed the full text over
// several lines with nothing printed over it.
void TestReportPages::longCategoryAndDescriptionWrap()
{
    QFETCH(QString, reportName);
    QFETCH(std::function<void()>, show);
    QFETCH(QString, control);
    QFETCH(QString, field);
    ProgramFolder folder;
    const QString longCategory = QStringLiteral(
        "Cuscinetti a rulli conici e a sfere per riduttori, mandrini e motori elettrici "
        "delle linee di pressatura, tranciatura e piegatura della lamiera d'acciaio inox");
    const QString longDescription = QStringLiteral(
        "Cuscinetto radiale rigido a una corona di sfere con schermi metallici 6204-2Z/C3");
    exec("INSERT INTO Tbl_Descrizione_Ricambi (Ricambi, Descrizione, Costo, Giacenza) VALUES "
         "(?, ?, 12.5, 4), (?, 'Cuscinetto 6205', 14, 2), ('Zeta', 'Ultimo', 1, 1)",
        {longCategory, longDescription, longCategory});
    show();
    report::Report &r = report::get(reportName);
    const report::Document doc = r.layOut();
    // 'Ricambi' picks the category text; any other field picks the description.
    const QString whole = field == QLatin1String("Ricambi") ? longCategory : longDescription;
    QRectF box;
    const QString fault = wrapFault(doc, control, whole, &box);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The long name must print unchanged in the card's own line (TextBox1) but wrap in the larger
// header (TextBox17), and the rule under the header must move down with it.
void TestReportPages::longSupplierNameWrapsInItsHeader()
{
    ProgramFolder folder;
    // A name the card's own line holds but the larger bold one over the card does not.
    const QString name
        = QStringLiteral("OFFICINE MECCANICHE RIUNITE DI PARMA, REGGIO EMILIA E MODENA S.P.A.");
    // The second supplier gives a second card, and with it a second Line1.
    exec("INSERT INTO Tbl_Fornitori (Fornitore, Nome_Soceta) VALUES (?, 'Ditta'), "
         "('Zeta Ricambi', 'Zeta Srl')",
        {name});
    purchasing::showAllSuppliersReport();
    report::Report &r = report::get(QStringLiteral("DataReport13"));
    const report::Document doc = r.layOut();
    // Equal to name, so TextBox1 printed it whole with no line break.
    QCOMPARE(doc.printed("TextBox1").value(0), name);
    QRectF header;
    const QString fault = wrapFault(doc, QStringLiteral("TextBox17"), name, &header);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The rule under the name stays under it.
    const QList<QRectF> rules = boxes(doc, QStringLiteral("Line1"));
    // One rule per card. The first is checked against the header, because wrapFault found the long
    // name in that one.
    QCOMPARE(rules.size(), 2);
    QVERIFY(rules[0].top() >= header.bottom());
}

// Each row gives a seed that takes the long text, a call that opens the report, and the detail
// control the text grows.
void TestReportPages::rulesFollowTheGrownRow_data()
{
    QTest::addColumn<QString>("reportName");
    QTest::addColumn<std::function<void(const QString &)>>("seed"); // with the long text
    QTest::addColumn<std::function<void()>>("show");
    QTest::addColumn<QString>("grower"); // the box the long text grows

    // Reuses the servicing seed, then puts the long text in procedure 1's title so that the first
    // of the two sheet rows grows.
    const auto sheetSeed = [](const QString &text) {
        seedAssignment(QStringLiteral("Pressa"), QStringLiteral("P200"));
        exec("UPDATE Tbl_ProcedureM SET Titolo = ? WHERE Num = 1", {text});
    };
    QTest::newRow("report sheet, procedure title")
        << "DataReport5" << std::function<void(const QString &)>(sheetSeed)
        << std::function<void()>([] { servicing_procedures::showReportSheet(1, 20, 100); })
        << "TextBox3";

    // Two notes of one model, the newer one, printed first, long.
    const auto notesSeed = [](const QString &text) {
        // One model with ID 1 holds both notes. The long note has the later date and the short one
        // follows it.
        exec("INSERT INTO Tbl_Macchina (ID_MODELLO, Macchina, Modello) VALUES (1, 'Tornio', "
             "'T-1')");
        exec("INSERT INTO Tbl_Velkora_Note (ID_MODELLO, ID_NUM, Ultima, NOTE, Tipo_Nota, "
             "Tipo_Nota2) VALUES (1, 0, '06/03/2024', ?, 'Manutenzione', 'Meccanica'), "
             "(1, 0, '05/03/2024', 'Nota breve del cuscinetto', 'Manutenzione', 'Meccanica')",
            {text});
    };
    const std::function<void(const QString &)> notes(notesSeed);
    // Builds a show call for a report name and a recordset source. The source is called only when
    // the report opens, so it reads the data seeded in that test row.
    const auto note = [](const char *name, std::function<ado::Recordset()> source) {
        return std::function<void()>([name, source] {
            machine_notes::showNoteReport(
                QString::fromLatin1(name), source(), QStringLiteral("NOTE"));
        });
    };
    // Every note report below takes the same seed and watches TextBox5, so they differ only in
    // which source selects the notes.
    QTest::newRow("notes by first classification, every one")
        << "DataReport10" << notes << note("DataReport10", machine_notes::allNotesSource)
        << "TextBox5";
    QTest::newRow("notes of one first classification")
        << "DataReport18" << notes
        << note("DataReport18",
               [] {
                   return machine_notes::firstClassificationSource(QStringLiteral("Manutenzione"));
               })
        << "TextBox5";
    QTest::newRow("notes of one second classification")
        << "DataReport19" << notes
        << note("DataReport19",
               [] {
                   return machine_notes::secondClassificationSource(QStringLiteral("Meccanica"));
               })
        << "TextBox5";
    // The word filter must still match both notes: the short note holds "cuscinetto" and the long
    // one holds it as well.
    QTest::newRow("notes holding a word") << "DataReport20" << notes << note("DataReport20", [] {
        return machine_notes::wordSource(QStringLiteral("cuscinetto"));
    }) << "TextBox5";
    QTest::newRow("notes by machine model")
        << "DataReport21" << notes << note("DataReport21", machine_notes::machineModelsSource)
        << "TextBox5";
}

// A long text grows its row, and the rules between the row's columns reach its foot, so each
// column stays closed down to where the next row begins.
void TestReportPages::rulesFollowTheGrownRow()
{
    QFETCH(QString, reportName);
    QFETCH(std::function<void(const QString &)>, seed);
    QFETCH(std::function<void()>, show);
    QFETCH(QString, grower);
    ProgramFolder folder;
    // The text is far longer than the grower's designed width, so it must wrap onto more lines and
    // grow its row.
    const QString longText = QStringLiteral(
        "Controllo del cuscinetto del mandrino principale con smontaggio del carter, pulizia "
        "delle sedi, verifica dei giochi assiali e radiali, sostituzione delle guarnizioni e "
        "rimontaggio con coppia di serraggio indicata dal costruttore");
    seed(longText);
    show();
    report::Report &r = report::get(reportName);
    const report::Document doc = r.layOut();
    const report::Section &detail = *r.layout().section(SectionKind::Detail);
    const report::Control &drawn = detail.control(grower);

    // The grown row and the one after it, on one page.
    QList<int> pages;
    const QList<QRectF> rows = boxes(doc, grower, &pages);
    QStringList texts;
    for (const report::Page &page : doc.pages)
        for (const report::PageItem &item : page.items)
            if (item.control == grower)
                texts << item.text;
    // Dot-matches-everything lets the pattern match across the line breaks of the wrapped text;
    // indexOf returns the first row that matches.
    const int at = int(texts.indexOf(QRegularExpression(
        QStringLiteral("^Controllo.*"), QRegularExpression::DotMatchesEverythingOption)));
    // The long row must have a row after it, since the test measures where that next row starts.
    QVERIFY(at >= 0 && at + 1 < rows.size());
    QCOMPARE(squeezed(texts[at]), squeezed(longText));
    QVERIFY(texts[at].count(QLatin1Char('\n')) >= 1);
    // Both rows must be on one page; otherwise the next row's top says nothing about where the
    // grown row ends.
    QCOMPARE(pages[at + 1], pages[at]);
    // top is where the row's section starts on the page: the printed top of the grower minus its
    // designed offset within the section.
    const double top = rows[at].top() - drawn.rect.top();
    // foot adds the section's designed height plus how much the grower grew. For example, a grower
    // drawn at y 2 with height 10 in a section 14 high, printed at y 102 with height 25, gives top
    // 100 and foot 100 + 14 + 15 = 129.
    const double foot = top + detail.height + rows[at].height() - drawn.rect.height();
    // The row below starts at the grown row's foot.
    QCOMPARE(rows[at + 1].top() - drawn.rect.top(), foot);

    // Counts the vertical rules in the detail section, so a section with none fails at the end
    // instead of passing with nothing checked.
    int ruled = 0;
    for (const report::Control &c : detail.controls) {
        // Only lines of zero width count, that is, the vertical rules between columns.
        if (c.kind != report::ControlKind::Line || c.rect.width() != 0)
            continue;
        ++ruled;
        QList<int> rulePages;
        const QList<QRectF> rules = boxes(doc, c.name, &rulePages);
        bool found = false;
        for (int i = 0; i < rules.size(); ++i) {
            // Only the print of this rule for the grown row is checked: same page, and starting at
            // the row's top within 0.01.
            if (rulePages[i] != pages[at] || std::abs(rules[i].top() - top) > 0.01)
                continue;
            found = true;
            // The rule must end at the row's foot within 0.01. Ending short would leave a gap in
            // the column, and ending long would cross into the next row.
            QVERIFY2(std::abs(rules[i].bottom() - foot) < 0.01,
                qPrintable(QStringLiteral("%1 from %2 to %3, the row from %4 to %5")
                               .arg(c.name)
                               .arg(rules[i].top())
                               .arg(rules[i].bottom())
                               .arg(top)
                               .arg(foot)));
        }
        // Every vertical rule must have printed for the grown row.
        QVERIFY2(found, qPrintable(c.name));
    }
    // Fails when the detail section has no vertical rule, since then nothing was tested.
    QVERIFY(ruled > 0);
}

// The QApplication exists before any test object is built, and the font substitutions are
// installed before any test lays out text.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestReportPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_report_pages.moc"
