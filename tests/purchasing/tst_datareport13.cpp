/*
 * Tests the supplier report DataReport13, both laid out directly from supplierReportSource and
 * printed from the supplier window Form17. layOutSuppliers sets the source (every supplier, or
 * just one key) and lays the report out without a preview. printedCards then splits the resulting
 * document into one record per supplier, starting at Label3, and cardFault checks each card's
 * geometry against its design. init fixes the screen at 15360 x 11520 twips and the clock at
 * 12/12/2016 09:05:07, which the preview placements and the printed date are compared against. The
 * print tests go through openFromMenu and Cmd_Print, whose caption, preview mode and placement
 * depend on whether a supplier is chosen.
 */
#include "purchasingsupport.h"
#include "reportsupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <ado/values.h>
#include <app_shell/workarea.h>
#include <purchasing/datareport13.h>
#include <purchasing/form17.h>
#include <report/document.h>
#include <report/preview.h>
#include <report/report.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>
#include <ui/window.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QtTest>

using purchasing::supplierReportSource;
using purchasing::Form17;
using purchasingsupport::addSupplier;
using purchasingsupport::clickSupplier;
using purchasingsupport::openFromMenu;
using testsupport::ProgramFolder;

namespace {

// Looks the report up by name each time; tests read its layout and preview through it.
report::Report &supplierReport()
{
    return report::get(QStringLiteral("DataReport13"));
}

// With no key the source holds every supplier; with a key, only that supplier. The source is set
// anew on every call, before layOut, so a previous call's source never lingers.
report::Document layOutSuppliers(std::optional<int> supplier = std::nullopt)
{
    report::Report &r = supplierReport();
    r.setDataSource(supplierReportSource(supplier));
    return r.layOut();
}

// The card's fields in the order of its rows, each with the text box that prints it.
const QStringList kCardFields = {"Fornitore", "Nome_Soceta", "Part_IVA/Cod_Fisc", "Citta/Paese",
    "CAP", "Provincia", "Via", "Tel", "Fax", "Email", "Url"};

// One printed card: its items, from the supplier's name over it to the two rules that
// close it.
using PrintedCard = reportsupport::PrintedRecord;
using reportsupport::squeezed;

// Gathers the names of every control in the card's header (Section6) and detail (Section1), so
// page header and footer items stay out of the cards. Label3, printed at the top of each card,
// marks where a new record starts.
QList<PrintedCard> printedCards(const report::Document &doc, const report::Layout &layout)
{
    QSet<QString> ofACard;
    for (const char *section : {"Section6", "Section1"})
        for (const report::Control &c : layout.section(section).controls)
            ofACard.insert(c.name);
    return reportsupport::printedRecords(doc, ofACard, QStringLiteral("Label3"));
}

// What is wrong with a printed card, empty when nothing is: every field whole in a box as
// tall as its lines, no text over another, each row's label level with its field and the
// next row as far below it as drawn, the rules under the texts, the whole card on one page
// above the page footer; a card whose fields all take one line exactly as drawn.
QString cardFault(const PrintedCard &card, const QStringList &values, const report::Document &doc,
    const report::Layout &layout, double bodyBottom)
{
    // printedRecords gives a negative page to a card whose items fall on more than one page.
    if (card.page < 0)
        return QStringLiteral("split across pages");
    const report::Section &detail = layout.section("Section1");
    const report::Section &header = layout.section("Section6");
    bool grown = false;
    // Field f prints in TextBox(f+1) and its label is Label(f+4): for example f = 0 pairs TextBox1
    // with Label4, and f = 10 pairs TextBox11 with Label14.
    for (int f = 0; f < kCardFields.size(); ++f) {
        const report::PageItem field = card.items.value(QStringLiteral("TextBox%1").arg(f + 1));
        const report::PageItem label = card.items.value(QStringLiteral("Label%1").arg(f + 4));
        // Both sides go through squeezed before they are compared, so the printed text is matched
        // against the stored value under the same normalisation.
        if (squeezed(field.text) != squeezed(values[f]))
            return QStringLiteral("%1 printed '%2' of '%3'")
                .arg(kCardFields[f], field.text, values[f]);
        const QFontMetricsF fm(doc.styles.at(field.style).font);
        const QStringList lines = field.text.split(QLatin1Char('\n'));
        // Each printed line must fit its box's width, allowing half a unit for rounding. A line
        // wider than the box would be clipped.
        for (const QString &line : lines)
            if (fm.horizontalAdvance(line) > field.rect.width() + 0.5)
                return QStringLiteral("%1 '%2' wider than its box").arg(kCardFields[f], line);
        grown |= lines.size() > 1;
        // A one-line field needs the drawn height of 255. A wrapped one needs a line spacing per
        // line: three lines need 3 × lineSpacing. The 0.01 allows for rounding.
        const double needed = lines.size() > 1 ? lines.size() * fm.lineSpacing() : 255;
        if (field.rect.height() < needed - 0.01)
            return QStringLiteral("%1 %2 high for %3 lines")
                .arg(kCardFields[f])
                .arg(field.rect.height())
                .arg(lines.size());
        if (label.rect.top() != field.rect.top())
            return QStringLiteral("%1 not level with its label").arg(kCardFields[f]);
        if (f + 1 < kCardFields.size()) {
            const double next = card.items.value(QStringLiteral("Label%1").arg(f + 5)).rect.top();
            // The gap between a field's bottom and the next row's label must stay the drawn 300 −
            // 255 = 45. A field drawn from 0 to 255 puts the next label at 300; if it grew to end
            // at 600, the next label must be at 645.
            if (std::abs(next - field.rect.bottom() - (300 - 255)) > 0.01)
                return QStringLiteral("the row under %1 at %2, the field ends at %3")
                    .arg(kCardFields[f])
                    .arg(next)
                    .arg(field.rect.bottom());
        }
    }
    // No two text items of a card may overlap. Each text must end above its rule: Line1 for the
    // header texts Label3 and TextBox17, Line2 for every other text.
    for (const report::PageItem &a : card.items) {
        if (a.kind != report::PageItem::Kind::Text)
            continue;
        for (const report::PageItem &b : card.items)
            if (&a != &b && b.kind == report::PageItem::Kind::Text && a.rect.intersects(b.rect))
                return QStringLiteral("%1 over %2").arg(a.control, b.control);
        const QString rule
            = a.control == QLatin1String("Label3") || a.control == QLatin1String("TextBox17")
            ? QStringLiteral("Line1")
            : QStringLiteral("Line2");
        if (card.items.value(rule).rect.top() < a.rect.bottom())
            return QStringLiteral("%1 over %2").arg(rule, a.control);
    }
    // Line3 is tested against bodyBottom, the top of the page footer, so a card must end above it.
    if (card.items.value("Line3").rect.top() > bodyBottom)
        return QStringLiteral("the card runs into the page footer");
    // A card that did not grow must be exactly as drawn. Header items sit at their design
    // rectangle shifted by the left margin and by headerTop, which is Label3's printed top less
    // 60; detail items are shifted by TextBox1's printed top instead.
    if (!grown) {
        const double headerTop = card.items.value("Label3").rect.top() - 60;
        const double top = card.items.value("TextBox1").rect.top();
        for (const report::PageItem &item : card.items) {
            // An item belongs to the header when a control of that name exists in Section6;
            // otherwise it is looked up in the detail.
            const bool inHeader = header.controls.end()
                != std::find_if(header.controls.begin(), header.controls.end(),
                    [&](const report::Control &c) { return c.name == item.control; });
            const report::Section &section = inHeader ? header : detail;
            const QRectF drawn
                = section.control(item.control)
                      .rect.translated(layout.leftMargin, inHeader ? headerTop : top);
            if (item.rect != drawn)
                return QStringLiteral("%1 not where it is drawn").arg(item.control);
        }
    }
    return {};
}

} // namespace

class TestDataReport13 : public QObject
{
    Q_OBJECT

private slots:
    // The screen size is fixed because printOneSupplier computes its expected centred geometry
    // from 15360 x 11520, and the clock because Label2 prints the time.
    void init()
    {
        ui::Registry::reset();
        uisupport::registerStandInMain();
        ui::Registry::registerWindow(QStringLiteral("Form17"), [] { return new Form17; });
        report::setPreviewsVisible(false);
        ui::screen::setSize(15360, 11520);
        m_folder = std::make_unique<ProgramFolder>();
        ado::clock::set(QDateTime(QDate(2016, 12, 12), QTime(9, 5, 7)));
    }
    void cleanup()
    {
        report::unloadAll();
        ui::Registry::reset();
        uisupport::flushDeletes();
        ui::screen::reset();
        ado::clock::reset();
        m_folder.reset();
    }

    void layoutMatchesSource();
    void layoutOfTheCard();
    void oneCardPerSupplierByName();
    void oneSupplierOnly();
    void longNamesPrintWhole_data();
    void longNamesPrintWhole();
    void printAllRightAfterOpening();
    void printOneSupplier();
    void printAllAfterReset();
    void printOneAfterInsert();

private:
    std::unique_ptr<ProgramFolder> m_folder;
};

// With one supplier stored, binding the source must leave no field of the layout reported missing,
// and the layout must be grouped: a header per supplier over its detail rows.
void TestDataReport13::layoutMatchesSource()
{
    addSupplier({"Rossi", "Rossi Srl"});
    report::Report &r = supplierReport();
    r.setDataSource(supplierReportSource());
    QCOMPARE(r.missingFields(), QStringList());
    QCOMPARE(r.caption(), QStringLiteral("FORNITORI"));
    QVERIFY(r.layout().grouped());
}

// Checks the designed card: title and date in Section4, the "FORNITORE: " header over the
// Fornitore field in Section6, the page counter in Section3, and the eleven label and field rows
// of Section1.
void TestDataReport13::layoutOfTheCard()
{
    const report::Layout &layout = supplierReport().design();
    QCOMPARE(layout.font.family, QStringLiteral("Verdana"));
    const report::Control &title = layout.section("Section4").control("Label1");
    QCOMPARE(title.caption, QStringLiteral("LISTA FORNITORI"));
    QCOMPARE(title.font.family, QStringLiteral("Verdana"));
    QCOMPARE(title.font.size, 15.75);
    QVERIFY(title.font.bold);
    layout.section("Section4").control("Label2");
    QCOMPARE(layout.section("Section6").control("Label3").caption, QStringLiteral("FORNITORE: "));
    QCOMPARE(
        layout.section("Section6").control("TextBox17").dataField, QStringLiteral("Fornitore"));
    QCOMPARE(
        layout.section("Section3").control("Label15").caption, QStringLiteral("Pagina %p di %P"));

    // Eleven rows 300 twips apart: a label at the left, its field from 2835 on.
    const QStringList labels = {"Fornitore:", "Nome Società:", "Part IVA / Cod Fisc:",
        "Citta/Paese:", "CAP:", "Provincia:", "Via:", "Telefono:", "Fax:", "Email:", "Url:"};
    const QStringList fields = {"Fornitore", "Nome_Soceta", "Part_IVA/Cod_Fisc", "Citta/Paese",
        "CAP", "Provincia", "Via", "Tel", "Fax", "Email", "Url"};
    QStringList seenLabels;
    QStringList seenFields;
    QList<double> labelTops;
    QList<double> fieldTops;
    int lines = 0;
    // Walks Section1 in layout order: labels by caption, text boxes by dataField, and lines only
    // counted. The two lists must then match the expected ones row for row.
    for (const report::Control &c : layout.section("Section1").controls) {
        if (c.kind == report::ControlKind::Label) {
            seenLabels << c.caption;
            labelTops << c.rect.top();
            QVERIFY(c.rect.right() <= 2835);
        } else if (c.kind == report::ControlKind::TextBox) {
            seenFields << c.dataField;
            fieldTops << c.rect.top();
            QCOMPARE(c.rect.left(), 2835.0);
            QCOMPARE(c.dataMember, QStringLiteral("Dati"));
        } else if (c.kind == report::ControlKind::Line) {
            ++lines;
        }
    }
    QCOMPARE(seenLabels, labels);
    QCOMPARE(seenFields, fields);
    // Row i starts at 300 × i for both label and field; Url, row 10, starts at 3000.
    for (int i = 0; i < 11; ++i) {
        QCOMPARE(labelTops.at(i), 300.0 * i);
        QCOMPARE(fieldTops.at(i), 300.0 * i);
    }
    QCOMPARE(lines, 2);
}

// Three suppliers are added as Verdi, Bianchi, rossi. The cards print Bianchi, rossi, Verdi, so
// lower-case rossi sorts between the two capitalised names and the order ignores case.
void TestDataReport13::oneCardPerSupplierByName()
{
    addSupplier({"Verdi", "Verdi Snc", "IT01", "Torino", "Corso Francia 1", "10100", "TO", "011 1",
        QVariant(), "v@v.it", "www.v.it"});
    addSupplier({"Bianchi", "Bianchi Spa"});
    addSupplier({"rossi", "Rossi Srl"});
    const report::Document doc = layOutSuppliers();
    QCOMPARE(doc.printed("TextBox17"), QStringList({"Bianchi", "rossi", "Verdi"}));
    QCOMPARE(doc.printed("TextBox1"), QStringList({"Bianchi", "rossi", "Verdi"}));
    QCOMPARE(doc.printed("TextBox2"), QStringList({"Bianchi Spa", "Rossi Srl", "Verdi Snc"}));
    // last() is Verdi's card, the only supplier given these fields.
    QCOMPARE(doc.printed("TextBox3").last(), QStringLiteral("IT01"));
    QCOMPARE(doc.printed("TextBox4").last(), QStringLiteral("Torino"));
    QCOMPARE(doc.printed("TextBox7").last(), QStringLiteral("Corso Francia 1"));
    QCOMPARE(doc.printed("TextBox11").last(), QStringLiteral("www.v.it"));
    QCOMPARE(doc.printed("Label1"), QStringList({"LISTA FORNITORI"}));
    // Label4 prints once per card, so three cards.
    QCOMPARE(doc.printed("Label4").size(), 3);
    // The page counter's placeholders are filled on the first page: "Pagina 1 di" followed by the
    // document's page count.
    QCOMPARE(doc.printed("Label15").first(), QStringLiteral("Pagina 1 di %1").arg(doc.pageCount()));
}

void TestDataReport13::oneSupplierOnly()
{
    addSupplier({"Bianchi", "Bianchi Spa"});
    const int rossi = addSupplier({"Rossi", "Rossi Srl"});
    // Given Rossi's key, the source holds Rossi alone and Bianchi gets no card.
    const report::Document doc = layOutSuppliers(rossi);
    QCOMPARE(doc.printed("TextBox17"), QStringList({"Rossi"}));
    QCOMPARE(doc.printed("TextBox2"), QStringList({"Rossi Srl"}));
}

void TestDataReport13::longNamesPrintWhole_data()
{
    // fields lists the columns set to value on the eight long cards.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("value");

    // wide is fifty capital W with no space to break at. words is five runs of nine W joined by
    // single spaces, 49 characters, which can wrap between words.
    const QString wide(50, QLatin1Char('W'));
    const QString words = QStringLiteral("WWWWWWWWW ").repeated(5).trimmed();
    QTest::newRow("supplier") << QStringList {"Fornitore"} << wide;
    QTest::newRow("company") << QStringList {"Nome_Soceta"} << wide;
    QTest::newRow("both") << QStringList {"Fornitore", "Nome_Soceta"} << wide;
    QTest::newRow("both, in words") << QStringList {"Fornitore", "Nome_Soceta"} << words;
    QTest::newRow("every field the window takes fifty of") << QStringList {"Fornitore",
        "Nome_Soceta", "Part_IVA/Cod_Fisc", "Citta/Paese", "Via", "Email", "Url"}
                                                           << wide;
}

// Short cards, then cards with a name as long and wide as the window accepts (fifty wide
// capitals), over several pages: each field prints whole and the card grows downwards
// under it, never split across a page; the short cards print as drawn.
void TestDataReport13::longNamesPrintWhole()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, value);
    // Builds one supplier's eleven values in the order addSupplier takes them, with short texts
    // that fit every box.
    auto supplier = [](const QString &name, int n) -> QVariantList {
        return {name, QStringLiteral("Ditta %1 Srl").arg(n), "IT0001", "Parma", "Via Emilia 1",
            "43100", "PR", "0521 1", "0521 2", "info@ditta.it", "www.ditta.it"};
    };
    // Three short Alfa cards sort before the eight Zeta ones, so the first cards print exactly as
    // drawn.
    for (int n = 1; n <= 3; ++n)
        addSupplier(supplier(QStringLiteral("Alfa %1").arg(n), n));
    for (int n = 1; n <= 8; ++n) {
        QVariantList values = supplier(QStringLiteral("Zeta %1").arg(n), n);
        // Each chosen field is overwritten in place, at its position in kCardFields.
        for (const QString &field : fields)
            values[kCardFields.indexOf(field)] = value;
        addSupplier(values);
    }
    report::Report &r = supplierReport();
    const report::Document doc = layOutSuppliers();
    const report::Layout &layout = r.layout();
    // bodyBottom is the paper height less the bottom margin and the page footer's height, the
    // lowest point a card may reach.
    const double bodyBottom
        = report::kPaperHeight - layout.bottomMargin - layout.section("Section3").height;
    const QList<PrintedCard> cards = printedCards(doc, layout);
    // Eleven suppliers, eleven whole cards, spread over at least three pages.
    QCOMPARE(cards.size(), 11);
    QVERIFY(doc.pageCount() >= 3);
    ado::Recordset source = supplierReportSource();
    // Walks the source's suppliers in step with the cards and reads each one's "Dati" chapter.
    // This relies on the source giving suppliers in the same order the report prints them.
    for (int c = 0; c < cards.size(); ++c, source.moveNext()) {
        ado::Recordset chapter = source.chapter(QStringLiteral("Dati"));
        QStringList values;
        for (const QString &field : kCardFields)
            values << ado::displayText(chapter.field(field).value());
        // The header's TextBox17 must show the supplier's name, which is values[0].
        QCOMPARE(squeezed(cards[c].items.value("TextBox17").text), squeezed(values[0]));
        const QString fault = cardFault(cards[c], values, doc, layout, bodyBottom);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("card %1: %2").arg(c + 1).arg(fault)));
    }
}

// With nothing chosen, the button prints every supplier. The preview is modeless and owned by
// frmMain, and it fills the work area as compared: left 2655, top 2200, width up to 200 from the
// screen's right edge.
void TestDataReport13::printAllRightAfterOpening()
{
    addSupplier({"Rossi", "Rossi Srl"});
    addSupplier({"Bianchi", "Bianchi Spa"});
    Form17 &w = openFromMenu();
    QCOMPARE(w.Cmd_Print->caption(), QStringLiteral("Stampa Tutti Fornitori"));
    w.Cmd_Print->click();
    report::PreviewWindow *preview = supplierReport().preview();
    QVERIFY(preview);
    QCOMPARE(preview->parentWidget(), ui::Registry::loaded(QStringLiteral("frmMain")));
    QCOMPARE(preview->showMode(), report::ShowMode::Modeless);
    QCOMPARE(preview->twipGeometry(), QRectF(2655, 2200, 15360 - 2655 - 200, 9959.04 - 2200 + 300));
    QCOMPARE(preview->document().printed("TextBox17"), QStringList({"Bianchi", "Rossi"}));
    // Label2 prints the fixed clock's date and time.
    QCOMPARE(preview->document().printed("Label2"), QStringList({"12/12/2016 09:05:07"}));
}

// Once a supplier is chosen, the button prints only that supplier's card.
void TestDataReport13::printOneSupplier()
{
    addSupplier({"Rossi", "Rossi Srl"});
    addSupplier({"Bianchi", "Bianchi Spa"});
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Rossi"));
    QCOMPARE(w.Cmd_Print->caption(), QStringLiteral("Stampa Questo Fornitore"));
    w.Cmd_Print->click();
    report::Report &r = supplierReport();
    report::PreviewWindow *preview = r.preview();
    QVERIFY(preview);
    // Modal, without an owner, on 9/10 of the screen and centred.
    QCOMPARE(preview->parentWidget(), nullptr);
    QCOMPARE(preview->showMode(), report::ShowMode::Modal);
    // Nine tenths of the screen: 13824 x 10368 twips, centred at (768, 576), since (15360 − 13824)
    // / 2 = 768 and (11520 − 10368) / 2 = 576.
    const double width = 15360.0 / 10 * 9;
    const double height = 11520.0 / 10 * 9;
    QCOMPARE(
        preview->twipGeometry(), QRectF((15360 - width) / 2, (11520 - height) / 2, width, height));
    // The print sets Label2's caption in the layout itself, not only in the printed document.
    QCOMPARE(r.layout().section("Section4").control("Label2").caption,
        QStringLiteral("12/12/2016 09:05:07"));
    QCOMPARE(preview->document().printed("TextBox17"), QStringList({"Rossi"}));
    QCOMPARE(preview->document().printed("TextBox2"), QStringList({"Rossi Srl"}));
}

// RESET (Command1) reloads the window with nothing chosen. ui::form returns the new instance,
// whose button prints every supplier again in the modeless work-area preview.
void TestDataReport13::printAllAfterReset()
{
    addSupplier({"Rossi", "Rossi Srl"});
    addSupplier({"Bianchi", "Bianchi Spa"});
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Rossi"));
    w.Command1->click();
    Form17 &again = ui::form<Form17>();
    QCOMPARE(again.Cmd_Print->caption(), QStringLiteral("Stampa Tutti Fornitori"));
    again.Cmd_Print->click();
    report::PreviewWindow *preview = supplierReport().preview();
    QVERIFY(preview);
    QCOMPARE(preview->showMode(), report::ShowMode::Modeless);
    QCOMPARE(preview->parentWidget(), ui::Registry::loaded(QStringLiteral("frmMain")));
    QCOMPARE(preview->twipGeometry(), app_shell::reportArea(200));
    QCOMPARE(preview->document().printed("TextBox17"), QStringList({"Bianchi", "Rossi"}));
}

// INSERISCI clears the choice but leaves the caption saying "this supplier". The print then shows
// one warning and opens no preview.
void TestDataReport13::printOneAfterInsert()
{
    addSupplier({"Rossi", "Rossi Srl"});
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Rossi"));
    w.Cmd_Add->click();
    QCOMPARE(w.Cmd_Print->caption(), QStringLiteral("Stampa Questo Fornitore"));
    w.Cmd_Print->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Non hai Selezionato nessun Fornitore!"));
    QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI!!"));
    QCOMPARE(prompt->last().code, 48);
    QVERIFY(!supplierReport().preview());
}

// The QApplication must exist before the font substitutions and before any widget is made.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestDataReport13 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datareport13.moc"
