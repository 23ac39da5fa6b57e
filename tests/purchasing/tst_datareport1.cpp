/*
 * Tests the order report DataReport1 as the orders window Form19 prints it. init builds a fresh
 * program folder and fixes the clock at 05/03/2024 10:30:15. It then seeds two families and two
 * items, three history lines dated that day (only the second has a received date) and two open
 * order lines. Apart from layoutInTwips, which reads the design alone, each test opens the window
 * with openOrders, may pick a mode and date, presses Cmd_Print and compares the texts the preview
 * document prints for each control. cleanup unloads every report and resets the registry and
 * clock, so every test starts from the same data.
 */
#include "orderssupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <ado/values.h>
#include <app_shell/workarea.h>
#include <purchasing/datareport1.h>
#include <purchasing/form19.h>
#include <purchasing/windows.h>
#include <report/document.h>
#include <report/preview.h>
#include <report/report.h>
#include <ui/msgbox.h>
#include <ui/window.h>

#include <QApplication>
#include <QtTest>

using orderssupport::addFamily;
using orderssupport::addHistoryLine;
using orderssupport::addItem;
using orderssupport::addOrderLine;
using orderssupport::chooseDate;
using orderssupport::openOrders;
using purchasing::Form19;
using testsupport::ProgramFolder;

namespace {

// Looks the report up by name on each call. The tests read both its preview and its current layout
// through it after a print.
report::Report &orderReport()
{
    return report::get(QStringLiteral("DataReport1"));
}

// Reads Label1 of Section4 from the current layout, not the design, so it shows whatever caption
// the last print set: the timestamp for the current order, or the fulfilled-order text once a date
// is chosen.
QString heading()
{
    return orderReport().layout().section("Section4").control("Label1").caption;
}

} // namespace

class TestDataReport1 : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ui::Registry::reset();
        uisupport::registerStandInMain();
        purchasing::registerWindows();
        report::setPreviewsVisible(false);
        m_folder = std::make_unique<ProgramFolder>();
        ado::clock::set(QDateTime(QDate(2024, 3, 5), QTime(10, 30, 15)));
        const int f = addFamily("Cuscinetti");
        const int g = addFamily("Anelli");
        m_item = addItem(f, "Cuscinetti", "6205 2RS", "C-6205");
        m_other = addItem(g, "Anelli", "Seeger 20", "S-20");
        // Of the three history lines only the second has a received date, "5/3/2024". So the
        // "every line" row of fulfilledOrder prints all three descriptions, while the pending row
        // prints only Seeger 12 and 6205 2RS.
        addHistoryLine("05/03/2024", f, "Cuscinetti", m_item, "6205 2RS", 3);
        addHistoryLine("05/03/2024", g, "Anelli", m_other, "Seeger 20", 10, "5/3/2024");
        addHistoryLine("05/03/2024", g, "Anelli", m_other, "Seeger 12", 2);
        // Only the first open line names a supplier, Rossi, and currentOrder expects TextBox5 to
        // print just that one name.
        addOrderLine(f, "Cuscinetti", m_item, "6205 2RS", 4, "Rossi");
        addOrderLine(g, "Anelli", m_other, "Seeger 20", 6);
    }
    // Reports are unloaded before the registry is reset and deferred deletions are flushed. The
    // program folder goes last, after everything that could still use it.
    void cleanup()
    {
        report::unloadAll();
        ui::Registry::reset();
        uisupport::flushDeletes();
        ado::clock::reset();
        m_folder.reset();
    }

    void layoutInTwips();
    void longNamesGrow();
    void currentOrder();
    void fulfilledOrder_data();
    void fulfilledOrder();
    void twoPressesLeaveOnePreview();
    void pendingDateWithoutLinesShowsNothing();
    void afterReceiptPrintsEveryLine();

private:
    // A new folder for each test, destroyed in cleanup.
    std::unique_ptr<ProgramFolder> m_folder;
    // Item keys returned by addItem, used when seeding the history and order lines.
    int m_item = 0;
    int m_other = 0;
};

// Compares the design geometry in twips: page sections, the title's font and rectangle, and the
// five columns whose heading (Section2) and field box (Section1) share left edge and width.
void TestDataReport1::layoutInTwips()
{
    const report::Layout &layout = orderReport().design();
    QCOMPARE(layout.caption, QStringLiteral("REPORT ORDINE RICAMBI"));
    QCOMPARE(layout.font.family, QStringLiteral("Verdana"));
    QCOMPARE(layout.font.size, 8.25);
    QCOMPARE(layout.section("Section4").height, 1140.0);
    const report::Control &title = layout.section("Section4").control("Label1");
    QCOMPARE(title.rect, QRectF(0, 567, 7374, 570));
    QCOMPARE(title.font.size, 9.75);
    QVERIFY(title.font.bold);
    QVERIFY(title.font.italic);
    QCOMPARE(layout.section("Section1").height, 260.0);

    // Headings and fields share their columns; the two wide boxes grow with their text.
    struct Column
    {
        const char *heading;
        const char *field;
        double left, width;
        bool grows, right;
    };
    // Only the two leftmost boxes grow with their text, and only the quantity column is
    // right-aligned. LongNamesGrow relies on the growing ones.
    const Column columns[] = {
        {"RICAMBI", "Ricambi", 0, 2967, true, false},
        {"DESCRIZIONE", "Descrizione", 2987, 3567, true, false},
        {"CODICE", "Codice", 6583, 1617, false, false},
        {"QTà", "Quantita", 8197, 733, false, true},
        {"FORNITORE", "Fornitore", 8934, 2400, false, false},
    };
    // For each column the heading is found by caption and the box by dataField; if several match,
    // the last one wins. QVERIFY2 names the heading or field that is missing.
    for (const Column &c : columns) {
        const report::Control *heading = nullptr;
        for (const report::Control &h : layout.section("Section2").controls)
            if (h.caption == QString::fromUtf8(c.heading))
                heading = &h;
        QVERIFY2(heading, c.heading);
        QCOMPARE(heading->rect, QRectF(c.left, 269, c.width, 300));
        QVERIFY(heading->font.bold);
        const report::Control *box = nullptr;
        for (const report::Control &b : layout.section("Section1").controls)
            if (b.dataField == QLatin1String(c.field))
                box = &b;
        QVERIFY2(box, c.field);
        QCOMPARE(box->rect, QRectF(c.left, 0, c.width, 250));
        QCOMPARE(box->canGrow, c.grows);
        QCOMPARE(bool(box->alignment & Qt::AlignRight), c.right);
    }
    const report::Control *pages = nullptr;
    for (const report::Control &p : layout.section("Section3").controls)
        if (p.caption == QLatin1String("Pagina %p di %P"))
            pages = &p;
    QVERIFY(pages);
    QCOMPARE(pages->rect, QRectF(8504, 567, 2709, 240));
}

// Replaces all order lines with two: one whose family and description are a long sentence and
// whose code is a long unbroken string, and a short "Zeta" line printed after it.
void TestDataReport1::longNamesGrow()
{
    const QString longName
        = QStringLiteral("Cuscinetti a rulli conici per alberi di trasmissione principali");
    const QString longCode = QStringLiteral("COD-0123456789-ABCDEFGHIJ-0123456789");
    testsupport::exec("DELETE FROM Tbl_Order");
    // The three bound values fill the placeholders in order: the long name twice (Ricambi and
    // Descrizione), then the long code.
    testsupport::exec("INSERT INTO Tbl_Order (ID_RICAMBI, Ricambi, ID_DESCRIZIONE_RICAMBI, "
                      "Descrizione, Codice, Quantita) VALUES (1, ?, 1, ?, ?, 1), "
                      "(1, 'Zeta', 1, 'Corto', 'C', 1)",
        {longName, longName, longCode});
    Form19 &w = openOrders();
    w.Cmd_Print->click();
    report::PreviewWindow *preview = orderReport().preview();
    QVERIFY(preview);
    // Collects the items of one control from the first page, in the order the document holds them.
    // The long line comes first, the short one second.
    const auto itemsOf = [&](const QString &control) {
        std::vector<report::PageItem> items;
        const report::Document doc = preview->document();
        for (const report::PageItem &item : doc.pages.at(0).items)
            if (item.control == control)
                items.push_back(item);
        return items;
    };
    // Family and description wrap within their columns and make the line taller; the
    // next line starts below them. The code keeps one line.
    for (const QString &box : {QStringLiteral("TextBox1"), QStringLiteral("TextBox2")}) {
        const auto items = itemsOf(box);
        // Two items per box, one for each order line, whatever the number of wrapped text lines
        // inside the first.
        QCOMPARE(items.size(), size_t(2));
        QVERIFY2(items[0].text.contains(QLatin1Char('\n')), qPrintable(items[0].text));
        // Turning the line breaks back into spaces gives the original name. So the wrap only
        // replaced spaces with breaks and lost no character.
        QCOMPARE(QString(items[0].text).replace(QLatin1Char('\n'), QLatin1Char(' ')), longName);
        // 250 is the box's drawn height in Section1 (checked in layoutInTwips), so a taller item
        // means the box grew.
        QVERIFY(items[0].rect.height() > 250);
        QVERIFY(items[1].rect.top() >= items[0].rect.bottom());
    }
    // The code box does not grow (canGrow false in the design), so even the long code stays on one
    // line.
    QVERIFY(!itemsOf(QStringLiteral("TextBox3"))[0].text.contains(QLatin1Char('\n')));
}

// With nothing chosen, Txt_Info_Print reads "0" and the print is the current order. Its preview is
// modeless, owned by frmMain and placed in reportArea(200), and the heading carries the fixed
// clock's time.
void TestDataReport1::currentOrder()
{
    Form19 &w = openOrders();
    QCOMPARE(w.Txt_Info_Print->text(), QStringLiteral("0"));
    w.Cmd_Print->click();
    report::PreviewWindow *preview = orderReport().preview();
    QVERIFY(preview);
    QCOMPARE(preview->parentWidget(), ui::Registry::loaded(QStringLiteral("frmMain")));
    QCOMPARE(preview->showMode(), report::ShowMode::Modeless);
    QCOMPARE(preview->twipGeometry(), app_shell::reportArea(200));
    QCOMPARE(heading(), QStringLiteral("05/03/2024 10:30:15"));
    QCOMPARE(preview->document().printed("Label1"), QStringList({"05/03/2024 10:30:15"}));
    // Anelli prints before Cuscinetti even though its line was added second. TextBox4 follows the
    // same order: 6 for Seeger 20, then 4 for 6205 2RS.
    QCOMPARE(preview->document().printed("TextBox1"), QStringList({"Anelli", "Cuscinetti"}));
    QCOMPARE(preview->document().printed("TextBox4"), QStringList({"6", "4"}));
    QCOMPARE(preview->document().printed("TextBox5"), QStringList({"Rossi"}));
}

void TestDataReport1::fulfilledOrder_data()
{
    // pending chooses the mode that lists only lines awaiting goods; heading and descriptions are
    // what the print must then show.
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("descriptions");
    // Every line dated 05/03/2024, in print order, received or not.
    QTest::newRow("every line") << false << "Ordine Evaso in Data 05/03/2024"
                                << QStringList({"Seeger 20", "Seeger 12", "6205 2RS"});
    QTest::newRow("lines awaiting goods")
        << true << "Ordine Evaso in Data 05/03/2024 Ma non ancora Ricevuto!"
        << QStringList({"Seeger 12", "6205 2RS"});
}

void TestDataReport1::fulfilledOrder()
{
    QFETCH(bool, pending);
    QFETCH(QString, heading);
    QFETCH(QStringList, descriptions);
    Form19 &w = openOrders();
    // The mode button is pressed before the date is chosen; the date list it fills is what
    // chooseDate picks from.
    if (pending)
        w.Cmd_Merce_da_Ricevere->click();
    QVERIFY(chooseDate(w, "05/03/2024"));
    // Txt_Info_Print records the print mode: "1" for a date's full order, "2" for its lines still
    // awaiting goods.
    QCOMPARE(w.Txt_Info_Print->text(), pending ? QStringLiteral("2") : QStringLiteral("1"));
    w.Cmd_Print->click();
    report::PreviewWindow *preview = orderReport().preview();
    QVERIFY(preview);
    // The leading :: reaches the namespace helper, because the fetched QString named heading hides
    // it here.
    QCOMPARE(::heading(), heading);
    QCOMPARE(preview->document().printed("TextBox2"), descriptions);
}

// Pressing print twice must leave one preview window. QPointer becomes null if the first preview
// is deleted. After flushDeletes has run the deferred deletions, either the first preview is gone
// or it was reused as the second.
void TestDataReport1::twoPressesLeaveOnePreview()
{
    Form19 &w = openOrders();
    w.Cmd_Print->click();
    QPointer<report::PreviewWindow> first = orderReport().preview();
    QVERIFY(first);
    w.Cmd_Print->click();
    report::PreviewWindow *second = orderReport().preview();
    QVERIFY(second);
    uisupport::flushDeletes();
    QVERIFY(!first || first == second);
    int previews = 0;
    // Counts top-level preview windows. This also catches a first preview that was hidden but not
    // deleted.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<report::PreviewWindow *>(widget))
            ++previews;
    QCOMPARE(previews, 1);
}

void TestDataReport1::pendingDateWithoutLinesShowsNothing()
{
    Form19 &w = openOrders();
    w.Cmd_Merce_da_Ricevere->click();
    QVERIFY(chooseDate(w, "05/03/2024"));
    w.Cmd_Print->click();
    // The first press finds the pending line of that date and shows a preview.
    QVERIFY(orderReport().preview());
    // Every line received meanwhile: the pending list is not refilled, the date has no line.
    testsupport::exec("UPDATE Tbl_Historian_Orders SET Data_Ricevuto = '5/3/2024'");
    w.Cmd_Print->click();
    // With no line left for the date, preview() is null afterwards. The earlier preview does not
    // stay on as the report's preview.
    QVERIFY(!orderReport().preview());
    // Nor after a date list is chosen again, which leaves no date chosen.
    w.Cmd_Storico_Ordini->click();
    w.Cmd_Print->click();
    QVERIFY(!orderReport().preview());
}

// Confirms receipt of one pending line, then prints. The window falls back to mode "1", and the
// full order for the date is printed: all three lines, including the one just received.
void TestDataReport1::afterReceiptPrintsEveryLine()
{
    ui::ScriptedPromptScope prompt;
    Form19 &w = openOrders();
    w.Cmd_Merce_da_Ricevere->click();
    QVERIFY(chooseDate(w, "05/03/2024"));
    // Marks the first row of DataGrid2 at column 3 and ticks Check2. The confirmation question
    // that Cmd_Confirm raises is answered Yes by the scripted prompt queued before the click.
    w.DataGrid2->clickCell(0, 3);
    w.Check2->click();
    prompt->answer(ui::vbYes);
    w.Cmd_Confirm->click();
    QCOMPARE(w.Txt_Info_Print->text(), QStringLiteral("1"));
    w.Cmd_Print->click();
    QVERIFY(orderReport().preview());
    QCOMPARE(heading(), QStringLiteral("Ordine Evaso in Data 05/03/2024"));
    QCOMPARE(orderReport().preview()->document().printed("TextBox2").size(), 3);
}

// The QApplication must exist before the font substitutions are installed and before any widget is
// created by the tests.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestDataReport1 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datareport1.moc"
