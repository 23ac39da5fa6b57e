/*
 * Exercises the purchasing order window, Form19, against fresh data in every test. It covers
 * handing over a chosen item, entering and deleting order lines, fulfilment (which moves the
 * current order into Tbl_Historian_Orders), the date lists over that history, and receipt of goods
 * (which adds to an item's stock). Before each slot, init resets the window registry, registers
 * the main and purchasing windows, makes a new program folder, pins the clock and seeds one family
 * with two items of stock 5. Message boxes go through a scripted prompt scope; the tests compare
 * the text, title and code it records and script the answer before the click. Small helpers read
 * history fields and stock by key and pick grid lines by value.
 */
#include "orderssupport.h"
#include "purchasingsupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <ado/recordset.h>
#include <ado/values.h>
#include <app_shell/product.h>
#include <app_shell/workarea.h>
#include <purchasing/form19.h>
#include <purchasing/form19_handover.h>
#include <purchasing/windows.h>
#include <ui/msgbox.h>
#include <ui/window.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QtTest>

using orderssupport::addFamily;
using orderssupport::addHistoryLine;
using orderssupport::addItem;
using orderssupport::addOrderLine;
using orderssupport::chooseDate;
using orderssupport::column;
using orderssupport::listed;
using orderssupport::openOrders;
using orderssupport::rowOf;
using purchasing::Form19;
using purchasing::OrderPart;
using testsupport::exec;
using testsupport::ProgramFolder;
using testsupport::scalar;

namespace {

// Family name of every seeded item. The expected prompt texts and titles spell it out literally,
// so changing it breaks those comparisons too.
const QString kFamily = QStringLiteral("Cuscinetti");
// Exact warning the window shows when a line is added without an item or without a quantity. Tests
// compare it verbatim.
const QString kMissingData = QStringLiteral(
    "Seleziona la Descrizione Ricambi dalla Lista, se dovesse mancare devi prima aggiungerlo "
    "nella Scheda 'Descrizione Ricambi'");

// Reads one column of one history row as text. The field name is pasted into the SQL, so it must
// be a real column name; only the key is bound as a parameter.
QString historyText(const QString &field, int key)
{
    // Receipt tests use this to tell "Non Ricevuto" (still awaiting goods) from a written receipt
    // date.
    return scalar(
        "SELECT " + field + " FROM Tbl_Historian_Orders WHERE ID_Historian_Orders = ?", {key})
        .toString();
}

// Returns the raw stock value rather than an int, so a caller can still see a NULL. The tests that
// read it call toInt.
QVariant stockOf(int item)
{
    return scalar(
        "SELECT Giacenza FROM Tbl_Descrizione_Ricambi WHERE ID_DESCRIZIONE_RICAMBI = ?", {item});
}

// Chooses a line of the grid with the mouse.
void clickLine(Form19 &w, const QString &field, const QVariant &value)
{
    // A negative row means no grid line holds that value. QVERIFY2 then records the failure with
    // the field and value, but only returns from this helper, so the calling test carries on.
    const int row = rowOf(w, field, value);
    QVERIFY2(row >= 0, qPrintable(field + " " + value.toString()));
    // The click on a cell, not a row index, is what makes the window take that line as its current
    // one; the tests then read the boxes the click fills.
    w.DataGrid2->clickCell(row, 3);
}

} // namespace

// Each private slot is a QtTest function, run in declaration order with init before and cleanup
// after it. A slot ending in _data fills a table, and the slot of the same name runs once per row
// of that table.
class TestForm19 : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Clears every registered and loaded window first, so that a window left open by an
        // earlier test cannot be reused by openOrders.
        ui::Registry::reset();
        uisupport::registerStandInMain();
        purchasing::registerWindows();
        // A new folder per test, released in cleanup, so no test sees rows or files another test
        // left behind.
        m_folder = std::make_unique<ProgramFolder>();
        // Pinned so the day the window writes is predictable. Fulfilment stamps history lines with
        // it as dd/MM/yyyy, and receipt writes it without leading zeros, which is the form several
        // expected texts use.
        ado::clock::set(QDateTime(QDate(2024, 3, 5), QTime(10, 30, 15)));
        // Family key; item and history helpers take it together with the family name.
        m_family = addFamily(kFamily);
        // Added before m_item, so it is the family's first item, the one the entry picks when only
        // the family is chosen. Both items start with stock 5.
        m_first = addItem(m_family, kFamily, "6204 ZZ", "C-6204", 5);
        m_item = addItem(m_family, kFamily, "6205 2RS", "C-6205", 5);
    }
    void cleanup()
    {
        // Reset before flushing deletes, so windows unloaded here are among those actually
        // deleted. Then the clock is freed and the folder dropped.
        ui::Registry::reset();
        uisupport::flushDeletes();
        ado::clock::reset();
        m_folder.reset();
    }

    // Opening and the line being entered
    void handOverFillsTheEntryWithTheChosenItem();
    void handOverIntoAnOpenWindowDoesNotLoadAgain();
    void handOverOfOneOfTwins_data();
    void handOverOfOneOfTwins();
    void designState();
    void descriptionFindsItsOwnItem_data();
    void descriptionFindsItsOwnItem();
    void shortFamilyChangesNothing();
    void supplierKeyFollowsTheName_data();
    void supplierKeyFollowsTheName();

    // Adding and deleting lines
    void addWithMissingData_data();
    void addWithMissingData();
    void addWarnsOfAnItemOnOrder_data();
    void addWarnsOfAnItemOnOrder();
    void addedLineHasItsEightFields();
    void addUnticksTheFulfilmentBox();
    void deleteAsksThenReloads_data();
    void deleteAsksThenReloads();
    void deleteWithNoLineChosen();

    // Fulfilment
    void fulfilmentMovesEveryLine();
    void fulfilmentDeclined();
    void fulfilmentFailingMidwayMovesNothing_data();
    void fulfilmentFailingMidwayMovesNothing();
    void fulfilmentOfManyLines();

    // Date lists and history views
    void dateListsWithoutOrders();
    void dateListsNewestFirst_data();
    void dateListsNewestFirst();
    void pendingDateShowsItsPendingLines();
    void anyDateShowsPendingLinesFirst();
    void currentOrderAgain();

    // Receipt
    void receiptAddsToStock();
    void receiptBoxFollowsTheLine();
    void receiptOfAStockWithoutValue();
    void receiptOfAnItemGoneFromTheCatalogue();
    void receiptWhoseStockWriteFails();
    void receiptOfALineReceivedMeanwhile();
    void receiptDeclined();

private:
    // An order awaiting goods: two lines of 05/03/2024, 3 of the item and 2 of the first.
    void seedPendingOrder();
    // Owns the per-test folder; reset in cleanup.
    std::unique_ptr<ProgramFolder> m_folder;
    // Family key from init, used as ID_RICAMBI in every seeded line.
    int m_family = 0;
    // Item "6204 ZZ", code C-6204, stock 5.
    int m_first = 0;
    // Item "6205 2RS", code C-6205, stock 5; the one most tests order or receive.
    int m_item = 0;
    // History key of the pending line for m_item. It is set only by seedPendingOrder and stays 0
    // otherwise.
    int m_line = 0;
    // History key of the pending line for m_first, set only by seedPendingOrder.
    int m_otherLine = 0;
};

// Neither line gets a receipt date, so both count as awaiting goods under the same date. Receiving
// m_line adds its 3 to the stock of 5, giving 8.
void TestForm19::seedPendingOrder()
{
    m_line = addHistoryLine("05/03/2024", m_family, kFamily, m_item, "6205 2RS", 3);
    m_otherLine = addHistoryLine("05/03/2024", m_family, kFamily, m_first, "6204 ZZ", 2);
}

void TestForm19::handOverFillsTheEntryWithTheChosenItem()
{
    // The hand-over strings come in this order: family key, item key, family name, description.
    Form19 &w = openOrders(
        {QString::number(m_family), QString::number(m_item), kFamily, QStringLiteral("6205 2RS")});
    QVERIFY(w.isVisible());
    QCOMPARE(w.DataCombo1->text(), kFamily);
    QCOMPARE(w.DataCombo2->text(), QStringLiteral("6205 2RS"));
    QCOMPARE(w.Txt_ID_Ricambi->text(), QString::number(m_family));
    QCOMPARE(w.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(m_item));
    // The chosen item's code, not the family's first item's.
    QCOMPARE(w.Txt_Codice->text(), QStringLiteral("C-6205"));
    // The suggestions list holds the family's descriptions in the order the items were added.
    QCOMPARE(listed(w.List1), QStringList({"6204 ZZ", "6205 2RS"}));
    QVERIFY(w.Txt_Quant->text().isEmpty());
    QVERIFY(w.DataCombo3->text().isEmpty());

    // The main window's caption gains the order window's caption as a bracketed suffix;
    // captionWith builds the same text.
    const QString caption = ui::Registry::get("frmMain").caption();
    QVERIFY2(caption.endsWith(QStringLiteral(" <ORDINI RICAMBI>")), qPrintable(caption));
    QCOMPARE(caption, app_shell::captionWith(QStringLiteral("ORDINI RICAMBI")));
    QCOMPARE(w.parentWidget(), ui::Registry::loaded("frmMain"));
    // Twips, placed by the work area: left 2655, top 2200. The width runs from the left edge to
    // 15360. The height on this open is 9959.04 − 2200 + 300 = 8059.04, which is 300 more than the
    // height after a reload on delete.
    QCOMPARE(w.left(), 2655.0);
    QCOMPARE(w.top(), 2200.0);
    QCOMPARE(w.width(), 15360.0 - 2655);
    QCOMPARE(w.height(), 9959.04 - 2200 + 300);
}

void TestForm19::handOverIntoAnOpenWindowDoesNotLoadAgain()
{
    // One line exists before the first open, so the window lists 1.
    addOrderLine(m_family, kFamily, m_item, "6205 2RS", 1);
    Form19 &w = openOrders();
    QVERIFY(w.DataCombo1->text().isEmpty());
    // Something typed stays: the hand-over writes into the open window.
    w.Txt_Quant->setText("7");
    // A second line is written straight to the table after the window has listed. If the window
    // were reloaded it would count 2, so a count of 1 proves it was not.
    addOrderLine(m_family, kFamily, m_item, "6205 2RS", 1);
    Form19 &again = openOrders(
        {QString::number(m_family), QString::number(m_first), kFamily, QStringLiteral("6204 ZZ")});
    // openOrders returns the same instance, so the hand-over went into the open window.
    QCOMPARE(&again, &w);
    QCOMPARE(w.Txt_Quant->text(), QStringLiteral("7"));
    QCOMPARE(w.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(m_first));
    QCOMPARE(w.Txt_Codice->text(), QStringLiteral("C-6204"));
    // Not listed again.
    QCOMPARE(w.Frame1->caption(), QStringLiteral("Conteggio Ricambi in Ordine: 1"));
}

// The Anelli rows add an unrelated item before the twins, so the twins are not the family's first
// item. The Filtri row has only the twins.
void TestForm19::handOverOfOneOfTwins_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("twin"); // 0 the first of the two, 1 the second
    QTest::newRow("second twin, after another item") << "Anelli" << 1;
    QTest::newRow("first twin, after another item") << "Anelli" << 0;
    QTest::newRow("second twin, the twins first") << "Filtri" << 1;
}

// Two items of one family share a description: the item handed over is the one the entry
// ends on, with its own code, and the one the order line goes to.
void TestForm19::handOverOfOneOfTwins()
{
    QFETCH(QString, family);
    QFETCH(int, twin);
    const int key = addFamily(family);
    if (family == "Anelli")
        addItem(key, family, "Anello elastico", "E-1");
    // Two items in one family with the same description "Anello" and different codes, A-1 and A-2.
    const int twins[]
        = {addItem(key, family, "Anello", "A-1"), addItem(key, family, "Anello", "A-2")};
    const QString codes[] = {"A-1", "A-2"};

    Form19 &w = openOrders(
        {QString::number(key), QString::number(twins[twin]), family, QStringLiteral("Anello")});
    QCOMPARE(w.Txt_ID_Ricambi->text(), QString::number(key));
    QCOMPARE(w.DataCombo1->text(), family);
    QCOMPARE(w.DataCombo2->text(), QStringLiteral("Anello"));
    QCOMPARE(w.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(twins[twin]));
    QCOMPARE(w.Txt_Codice->text(), codes[twin]);

    // Installed before the Add, so any question would be recorded. An empty list shows the item
    // was not treated as already on order.
    ui::ScriptedPromptScope prompt;
    w.Txt_Quant->setText("2");
    w.Cmd_Add->click();
    QVERIFY(prompt->shown().isEmpty());
    // Exactly one order line, carrying the twin's own item key and code together with the family
    // key.
    ado::Recordset rs = ado::Recordset::query("SELECT * FROM Tbl_Order");
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.field("ID_DESCRIZIONE_RICAMBI").value().toInt(), twins[twin]);
    QCOMPARE(rs.field("Codice").text(), codes[twin]);
    QCOMPARE(rs.field("ID_RICAMBI").value().toInt(), key);
}

void TestForm19::designState()
{
    Form19 &w = openOrders();
    QCOMPARE(w.caption(), QStringLiteral("ORDINI RICAMBI"));
    QVERIFY(w.Cmd_Add->isEnabled());
    QVERIFY(w.Cmd_Vis_Ordine->isEnabled());
    QVERIFY(w.Cmd_Print->isEnabled());
    // Delete stays off while the current order has no lines; the fulfilment and receipt controls
    // stay off until their boxes are ticked or a line is chosen.
    QVERIFY(!w.Cmd_Delete->isEnabled()); // no line
    QVERIFY(w.Check1->isEnabled());
    QVERIFY(!w.Cmd_Evadi->isEnabled());
    QVERIFY(!w.Check2->isEnabled());
    QVERIFY(!w.Cmd_Confirm->isEnabled());
    QVERIFY(!w.Cmd_Storico_Ordini->isEnabled());
    QVERIFY(w.Cmd_Merce_da_Ricevere->isEnabled());
    QVERIFY(!w.List1->isVisible());
    QCOMPARE(w.Txt_Info_Print->text(), QStringLiteral("0"));
    QCOMPARE(w.Txt_Vis_List->text(), QStringLiteral("0"));
    QCOMPARE(w.Txt_Qta->text(), QStringLiteral("0"));
    // The quantity box takes at most three characters.
    QCOMPARE(w.Txt_Quant->maxLength(), 3);
    QCOMPARE(w.Frame1->caption(), QStringLiteral("Conteggio Ricambi in Ordine: 0"));
    QVERIFY(!w.Txt_ID_Fornitore->isVisible());
    QCOMPARE(w.Cmd_Evadi->text(), QStringLiteral("PROCEDI"));
    QCOMPARE(w.Check1->text(), QStringLiteral("EVADI ORDINE"));
    QCOMPARE(w.Check2->text(), QStringLiteral("MERCE ARRIVATA"));
    QCOMPARE(w.Cmd_Confirm->text(), QStringLiteral("CONFERMA"));

    // The family list holds each family with items once; the supplier list each name once.
    addItem(addFamily("Cinghie"), "Cinghie", "A 42", "");
    purchasingsupport::addSupplier({"Rossi", "Rossi Srl"});
    purchasingsupport::addSupplier({"Rossi", "Rossi Due"});
    // The window is unloaded and opened again before counting, so the combos are filled from the
    // new rows rather than the ones read at the first load.
    ui::Registry::unload("Form19");
    Form19 &again = openOrders();
    QCOMPARE(again.DataCombo1->count(), 2);
    QCOMPARE(again.DataCombo3->count(), 1);
}

void TestForm19::descriptionFindsItsOwnItem_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("description");
    // Typing picks the first twin, A-1, while both list and combo picks take the second, A-2. The
    // "Perno" row finds an item that exists only outside the chosen family.
    QTest::addColumn<int>("expected"); // 0 the twin in the chosen family, 1 the other family's
    QTest::addColumn<QString>("code");
    QTest::newRow("typed, in the chosen family") << "typed" << kFamily << "Anello" << 0 << "A-1";
    QTest::newRow("typed, any case") << "typed" << kFamily << "ANELLO" << 0 << "A-1";
    QTest::newRow("typed, only in another family") << "typed" << kFamily << "Perno" << 1 << "P-9";
    QTest::newRow("chosen from the suggestions") << "list" << kFamily << "Anello" << 0 << "A-2";
    QTest::newRow("chosen from the combo's list") << "combo" << kFamily << "Anello" << 0 << "A-2";
}

void TestForm19::descriptionFindsItsOwnItem()
{
    QFETCH(QString, how);
    QFETCH(QString, family);
    QFETCH(QString, description);
    QFETCH(int, expected);
    QFETCH(QString, code);
    // "Anello" stands in another family first, then twice in the chosen one.
    const int other = addFamily("Guarnizioni");
    // Created first so the other family's "Anello" comes before the twins in key order. Nothing
    // else reads it.
    const int elsewhere = addItem(other, "Guarnizioni", "Anello", "G-7");
    const int perno = addItem(other, "Guarnizioni", "Perno", "P-9");
    const int twin1 = addItem(m_family, kFamily, "Anello", "A-1");
    const int twin2 = addItem(m_family, kFamily, "Anello", "A-2");
    Q_UNUSED(elsewhere);

    Form19 &w = openOrders();
    // Choosing the family alone selects its first item, m_first, before any description is given.
    w.DataCombo1->setText(family);
    QCOMPARE(w.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(m_first));
    if (how == "typed") {
        // The typed text is matched case-insensitively, within the chosen family first. "Perno"
        // has no item there, so it resolves to the other family's item, while the family box and
        // key stay as chosen.
        w.DataCombo2->setText(description);
        QCOMPARE(w.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(expected == 0 ? twin1 : perno));
    } else if (how == "list") {
        // The second "Anello" of the suggestions: entries keep their own item.
        const QStringList entries = listed(w.List1);
        const int index = entries.lastIndexOf("Anello");
        // lastIndexOf must lie past indexOf, which proves there are two "Anello" entries and that
        // the second one is picked.
        QVERIFY(index > entries.indexOf("Anello"));
        w.List1->setListIndex(index);
        QCOMPARE(w.DataCombo2->text(), QStringLiteral("Anello"));
        QCOMPARE(w.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(twin2));
    } else {
        int index = -1;
        // The loop keeps overwriting index, so it ends on the last "Anello" in the combo.
        for (int i = 0; i < w.DataCombo2->count(); ++i)
            if (w.DataCombo2->itemText(i) == "Anello")
                index = i;
        QVERIFY(index >= 0);
        w.DataCombo2->setCurrentIndex(index);
        // Qt's activated signal comes from user interaction, not from setCurrentIndex, so it is
        // emitted by hand to mimic a pick from the list.
        emit w.DataCombo2->activated(index);
        QCOMPARE(w.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(twin2));
    }
    QCOMPARE(w.Txt_Codice->text(), code);
    // The family stays as chosen.
    QCOMPARE(w.DataCombo1->text(), family);
    QCOMPARE(w.Txt_ID_Ricambi->text(), QString::number(m_family));

    // A description that names nothing leaves no item, and the line is refused.
    ui::ScriptedPromptScope prompt;
    // A description that matches no item empties the item key, and Add then refuses with the
    // missing-data text.
    w.DataCombo2->setText("Nessuno");
    QVERIFY(w.Txt_ID_DESCRIZIONE_RIC->text().isEmpty());
    w.Txt_Quant->setText("1");
    w.Cmd_Add->click();
    QCOMPARE(prompt->last().text, kMissingData);
}

void TestForm19::shortFamilyChangesNothing()
{
    Form19 &w = openOrders(
        {QString::number(m_family), QString::number(m_item), kFamily, QStringLiteral("6205 2RS")});
    // Two letters of family text leave the key, the item, the description and the code as the
    // hand-over set them.
    w.DataCombo1->setText("Cu");
    QCOMPARE(w.Txt_ID_Ricambi->text(), QString::number(m_family));
    QCOMPARE(w.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(m_item));
    QCOMPARE(w.DataCombo2->text(), QStringLiteral("6205 2RS"));
    QCOMPARE(w.Txt_Codice->text(), QStringLiteral("C-6205"));
}

void TestForm19::supplierKeyFollowsTheName_data()
{
    QTest::addColumn<QStringList>("typed");
    // Each row lists the texts typed in order, with only the last one left in the box. "Bo" shows
    // that a two-letter supplier name still matches, unlike family text. An unknown name or an
    // empty box clears the key.
    QTest::addColumn<QString>("expected"); // the supplier whose key is left, empty for none
    QTest::newRow("found") << QStringList({"Rossi"}) << "Rossi";
    QTest::newRow("found, then another name") << QStringList({"Rossi", "Bianchi"}) << "";
    QTest::newRow("any case") << QStringList({"ROSSI"}) << "Rossi";
    QTest::newRow("a short name") << QStringList({"Rossi", "Bo"}) << "Bo";
    QTest::newRow("emptied") << QStringList({"Rossi", ""}) << "";
}

void TestForm19::supplierKeyFollowsTheName()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, expected);
    QHash<QString, int> keys;
    keys["Rossi"] = purchasingsupport::addSupplier({"Rossi", "Rossi Srl"});
    keys["Bo"] = purchasingsupport::addSupplier({"Bo", "Bo Snc"});
    Form19 &w = openOrders();
    for (const QString &text : typed)
        w.DataCombo3->setText(text);
    QCOMPARE(w.Txt_ID_Fornitore->text(),
        expected.isEmpty() ? QString() : QString::number(keys.value(expected)));

    // The line carries the supplier as shown, and a key only when the name has one.
    w.DataCombo1->setText(kFamily);
    w.Txt_Quant->setText("2");
    w.Cmd_Add->click();
    const QVariant stored = scalar("SELECT ID_FORNITORE FROM Tbl_Order");
    // The key is stored as NULL when the name had none, not as 0 or an empty string.
    QCOMPARE(stored.isNull(), expected.isEmpty());
    if (!expected.isEmpty())
        QCOMPARE(stored.toInt(), keys.value(expected));
    // The supplier text is stored as typed, even a name that matches no supplier.
    QCOMPARE(scalar("SELECT Fornitore FROM Tbl_Order").toString(), typed.last());
}

void TestForm19::addWithMissingData_data()
{
    QTest::addColumn<bool>("item");
    QTest::addColumn<QString>("quantity");
    QTest::newRow("no item") << false << "4";
    QTest::newRow("no quantity") << true << "";
}

void TestForm19::addWithMissingData()
{
    QFETCH(bool, item);
    QFETCH(QString, quantity);
    ui::ScriptedPromptScope prompt;
    // Only the hand-over gives the entry an item. Without it, the item is missing, and a quantity
    // of "4" alone is refused.
    Form19 &w = item ? openOrders({QString::number(m_family), QString::number(m_item), kFamily,
                    QStringLiteral("6205 2RS")})
                     : openOrders();
    // keyClicks sends real key events, so whatever filtering the box applies to keys also runs.
    QTest::keyClicks(w.Txt_Quant, quantity);
    w.Cmd_Add->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, kMissingData);
    QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI"));
    QCOMPARE(prompt->last().code, 64);
    // Neither refused add writes a row.
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Order").toInt(), 0);
    // The fulfilment box stays disabled until the current order is listed again.
    QVERIFY(!w.Check1->isEnabled());
}

void TestForm19::addWarnsOfAnItemOnOrder_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("lines");
    QTest::newRow("No adds nothing") << int(ui::vbNo) << 0;
    QTest::newRow("Yes adds the line") << int(ui::vbYes) << 1;
}

void TestForm19::addWarnsOfAnItemOnOrder()
{
    QFETCH(int, answer);
    QFETCH(int, lines);
    // An unreceived history line for m_item puts that item on order with 4 pieces under that date,
    // and the warning quotes both.
    addHistoryLine("05/03/2024", m_family, kFamily, m_item, "6205 2RS", 4);
    // A received line is no longer on order.
    addHistoryLine("01/02/2024", m_family, kFamily, m_first, "6204 ZZ", 9, "3/2/2024");
    ui::ScriptedPromptScope prompt;
    Form19 &w = openOrders(
        {QString::number(m_family), QString::number(m_item), kFamily, QStringLiteral("6205 2RS")});
    QTest::keyClicks(w.Txt_Quant, "2");
    // The answer is scripted before the click. No adds nothing; Yes adds the line.
    prompt->answer(ui::MsgBoxResult(answer));
    w.Cmd_Add->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text,
        QStringLiteral("Attenzione!! In Data:05/03/2024 Sono stati ordinati 4 pezzi di questo "
                       "Ricambio Cuscinetti:6205 2RS Vuoi ugualmente inserirlo in un altro "
                       "Ordine?"));
    QCOMPARE(prompt->last().title, QStringLiteral("Cuscinetti:6205 2RS GIA IN ORDINE"));
    QCOMPARE(prompt->last().code, 52);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Order").toInt(), lines);

    // The item not on order goes in without a question.
    prompt->clear();
    // Picking "6204 ZZ" from the suggestions switches the entry's item while the quantity of 2
    // stays. It is added with no question, making one more row than before.
    w.List1->setListIndex(listed(w.List1).indexOf("6204 ZZ"));
    w.Cmd_Add->click();
    QCOMPARE(prompt->shown().size(), 0);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Order").toInt(), lines + 1);
}

void TestForm19::addedLineHasItsEightFields()
{
    const int rossi = purchasingsupport::addSupplier({"Rossi", "Rossi Srl"});
    Form19 &w = openOrders(
        {QString::number(m_family), QString::number(m_item), kFamily, QStringLiteral("6205 2RS")});
    // Key events for "4x" leave only "4", so the box drops the letter.
    QTest::keyClicks(w.Txt_Quant, "4x");
    QCOMPARE(w.Txt_Quant->text(), QStringLiteral("4"));
    // A name with a supplier key, so ID_FORNITORE is stored as that key.
    w.DataCombo3->setText("Rossi");
    w.Cmd_Add->click();

    ado::Recordset rs = ado::Recordset::query("SELECT * FROM Tbl_Order");
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.field("ID_RICAMBI").value().toInt(), m_family);
    QCOMPARE(rs.field("Ricambi").text(), kFamily);
    QCOMPARE(rs.field("ID_DESCRIZIONE_RICAMBI").value().toInt(), m_item);
    QCOMPARE(rs.field("Descrizione").text(), QStringLiteral("6205 2RS"));
    QCOMPARE(rs.field("Codice").text(), QStringLiteral("C-6205"));
    QCOMPARE(rs.field("Quantita").value().toInt(), 4);
    QCOMPARE(rs.field("ID_FORNITORE").value().toInt(), rossi);
    QCOMPARE(rs.field("Fornitore").text(), QStringLiteral("Rossi"));

    QCOMPARE(w.Frame1->caption(), QStringLiteral("Conteggio Ricambi in Ordine: 1"));
    QCOMPARE(column(w, "Descrizione"), QStringList({"6205 2RS"}));
    // With a line listed, Delete and the fulfilment box come on. The grid mode box stays "0" for
    // the current order.
    QVERIFY(w.Cmd_Delete->isEnabled());
    QVERIFY(w.Check1->isEnabled());
    QCOMPARE(w.Txt_Info_Print->text(), QStringLiteral("0"));
    // The entry keeps what it held, so the same item can go in again.
    QCOMPARE(w.Txt_Quant->text(), QStringLiteral("4"));
    // The same item goes in again as a second line. Repeats within the current order are allowed,
    // and the count reaches 2.
    w.Cmd_Add->click();
    QCOMPARE(w.Frame1->caption(), QStringLiteral("Conteggio Ricambi in Ordine: 2"));
    // The grid shows family, description, code, quantity and supplier.
    QStringList shown;
    // Collects the captions of visible columns only, in grid order; hidden key columns are
    // skipped.
    for (int i = 0; i < w.DataGrid2->columnCount(); ++i)
        if (w.DataGrid2->column(i).visible)
            shown << w.DataGrid2->column(i).caption;
    QCOMPARE(shown, QStringList({"Ricambi", "Descrizione", "Codice", "Q.ta", "Fornitore"}));
}

void TestForm19::addUnticksTheFulfilmentBox()
{
    ui::ScriptedPromptScope prompt;
    Form19 &w = openOrders();
    // Ticking the fulfilment box enables PROCEDI.
    w.Check1->click();
    QVERIFY(w.Cmd_Evadi->isEnabled());
    // Unticked by the code: its Click disables "PROCEDI" too.
    w.Cmd_Add->click();
    QVERIFY(!w.Check1->isChecked());
    QVERIFY(!w.Cmd_Evadi->isEnabled());
}

void TestForm19::deleteAsksThenReloads_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(ui::vbYes);
    QTest::newRow("No") << int(ui::vbNo);
}

void TestForm19::deleteAsksThenReloads()
{
    QFETCH(int, answer);
    // Two lines; only the second is chosen and may be deleted.
    addOrderLine(m_family, kFamily, m_first, "6204 ZZ", 1);
    const int line = addOrderLine(m_family, kFamily, m_item, "6205 2RS", 2);
    ui::ScriptedPromptScope prompt;
    Form19 &w = openOrders();
    // Chooses the line by its ID so the test does not depend on row order.
    clickLine(w, "ID", line);
    prompt->answer(ui::MsgBoxResult(answer));
    w.Cmd_Delete->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text,
        QStringLiteral("Vuoi Veramente eliminare Questo Articolo dall'Ordine?"));
    QCOMPARE(prompt->last().title, QStringLiteral("Eliminazione Articolo"));
    QCOMPARE(prompt->last().code, 36);
    const bool yes = answer == ui::vbYes;
    // Yes removes the chosen line only, leaving 1 of 2; No leaves both.
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Order WHERE ID = ?", {line}).toInt(), yes ? 0 : 1);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Order").toInt(), yes ? 1 : 2);
    // Returns whatever Form19 instance is loaded now. After Yes it is a new instance because the
    // window reloads; after No it is the same one.
    Form19 &now = ui::form<Form19>();
    QCOMPARE(&now != &w, yes);
    if (yes) {
        // Shown again 300 twips less high than the work area places it.
        QVERIFY(now.isVisible());
        // 9959.04 − 2200 = 7759.04, which is 300 less than the 8059.04 of an open by hand-over.
        QCOMPARE(now.height(), 9959.04 - 2200);
        QCOMPARE(now.Frame1->caption(), QStringLiteral("Conteggio Ricambi in Ordine: 1"));
    }
}

void TestForm19::deleteWithNoLineChosen()
{
    // One line, so Delete is enabled, but no line has been clicked.
    addOrderLine(m_family, kFamily, m_item, "6205 2RS", 2);
    ui::ScriptedPromptScope prompt;
    Form19 &w = openOrders();
    QVERIFY(w.Cmd_Delete->isEnabled());
    w.Cmd_Delete->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Non è stato selezionato nessun dato!"));
    QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI"));
    // Nothing is asked and nothing is deleted; only the warning is shown.
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Order").toInt(), 1);
}

void TestForm19::fulfilmentMovesEveryLine()
{
    const int rossi = purchasingsupport::addSupplier({"Rossi", "Rossi Srl"});
    addOrderLine(m_family, kFamily, m_item, "6205 2RS", 3, "Rossi");
    // This UPDATE has no WHERE, but it runs before the second line exists, so only the first line
    // gets the supplier key.
    exec("UPDATE Tbl_Order SET ID_FORNITORE = ?", {rossi});
    addOrderLine(m_family, kFamily, m_first, "6204 ZZ", 2);
    ui::ScriptedPromptScope prompt;
    Form19 &w = openOrders();
    QVERIFY(!w.Cmd_Evadi->isEnabled());
    w.Check1->click();
    QVERIFY(w.Cmd_Evadi->isEnabled());
    prompt->answer(ui::vbYes);
    w.Cmd_Evadi->click();

    // Two boxes: the confirmation, then the notice that the order was fulfilled.
    QCOMPARE(prompt->shown().size(), 2);
    QCOMPARE(prompt->shown().at(0).text,
        QStringLiteral("Una volta Evaso l'ordine, non sarà possibile recuperare i dati presenti, "
                       "Procediamo?"));
    QCOMPARE(prompt->shown().at(0).title, QStringLiteral("EVADI ORDINE"));
    QCOMPARE(prompt->shown().at(0).code, 36);
    QCOMPARE(prompt->last().text, QStringLiteral("L'Ordine è Stato Evaso!!"));
    QCOMPARE(prompt->last().title, QStringLiteral("ORDINE EVASO"));
    QCOMPARE(prompt->last().code, 64);

    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Order").toInt(), 0);
    // Ordered by description, so the "6204 ZZ" line comes first, then the "6205 2RS" line with the
    // supplier.
    ado::Recordset rs = ado::Recordset::query(
        "SELECT DATA, Data_Ricevuto, Descrizione, Quantita, ID_FORNITORE, Fornitore, Codice "
        "FROM Tbl_Historian_Orders ORDER BY Descrizione");
    QCOMPARE(rs.recordCount(), 2);
    // DATA is the pinned day as dd/MM/yyyy. "Non Ricevuto" marks each moved line as awaiting
    // goods.
    QCOMPARE(rs.field("DATA").text(), QStringLiteral("05/03/2024"));
    QCOMPARE(rs.field("Data_Ricevuto").text(), QStringLiteral("Non Ricevuto"));
    QCOMPARE(rs.field("Descrizione").text(), QStringLiteral("6204 ZZ"));
    // A line added without a supplier key keeps it NULL in history.
    QVERIFY(rs.field("ID_FORNITORE").isNull());
    rs.moveNext();
    QCOMPARE(rs.field("DATA").text(), QStringLiteral("05/03/2024"));
    QCOMPARE(rs.field("Data_Ricevuto").text(), QStringLiteral("Non Ricevuto"));
    QCOMPARE(rs.field("Quantita").value().toInt(), 3);
    QCOMPARE(rs.field("ID_FORNITORE").value().toInt(), rossi);
    QCOMPARE(rs.field("Fornitore").text(), QStringLiteral("Rossi"));
    QCOMPARE(rs.field("Codice").text(), QStringLiteral("C"));

    // Reloaded in the work area, the new date listed, the order empty.
    Form19 &now = ui::form<Form19>();
    QVERIFY(&now != &w);
    QVERIFY(now.isVisible());
    QCOMPARE(now.height(), 9959.04 - 2200 + 300);
    QCOMPARE(listed(now.List2), QStringList({"05/03/2024"}));
    QCOMPARE(now.Frame2->caption(), QStringLiteral("N° Storico Ordini 1"));
    QCOMPARE(now.Frame1->caption(), QStringLiteral("Conteggio Ricambi in Ordine: 0"));
    QVERIFY(!now.Check1->isChecked());
    // The main caption keeps the order window's suffix after the reload.
    QCOMPARE(ui::Registry::get("frmMain").caption(),
        app_shell::captionWith(QStringLiteral("ORDINI RICAMBI")));
}

void TestForm19::fulfilmentDeclined()
{
    addOrderLine(m_family, kFamily, m_item, "6205 2RS", 3);
    ui::ScriptedPromptScope prompt;
    Form19 &w = openOrders();
    w.Check1->click();
    // No leaves both tables as they were, and the tick and PROCEDI both stay on.
    prompt->answer(ui::vbNo);
    w.Cmd_Evadi->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Order").toInt(), 1);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Historian_Orders").toInt(), 0);
    QVERIFY(w.Check1->isChecked());
    QVERIFY(w.Cmd_Evadi->isEnabled());
}

void TestForm19::fulfilmentFailingMidwayMovesNothing_data()
{
    QTest::addColumn<QString>("trigger");
    // Each row makes one step of the move fail: either emptying Tbl_Order or copying into history.
    QTest::newRow("the emptying fails") << "BEFORE DELETE ON Tbl_Order";
    QTest::newRow("the copy fails") << "BEFORE INSERT ON Tbl_Historian_Orders";
}

void TestForm19::fulfilmentFailingMidwayMovesNothing()
{
    QFETCH(QString, trigger);
    addOrderLine(m_family, kFamily, m_item, "6205 2RS", 3);
    addOrderLine(m_family, kFamily, m_first, "6204 ZZ", 2);
    // A SQLite trigger whose RAISE(ABORT) makes every statement of that kind fail with the message
    // "bloccato".
    exec("CREATE TRIGGER blocca " + trigger + " BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    ui::ScriptedPromptScope prompt;
    Form19 &w = openOrders();
    w.Check1->click();
    prompt->answer(ui::vbYes);
    w.Cmd_Evadi->click();

    QCOMPARE(prompt->shown().size(), 2);
    const QString report = prompt->last().text;
    QVERIFY2(report.contains(QStringLiteral("bloccato")), qPrintable(report));
    // The report must begin with a non-zero number before its first space and must contain the
    // trigger's message.
    QVERIFY2(QStringView(report).left(report.indexOf(QLatin1Char(' '))).toLong() != 0,
        qPrintable(report));
    QCOMPARE(prompt->last().code, 0);
    // All or nothing. When the emptying fails, the copies already made are undone too, so history
    // stays empty and both order lines remain.
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Historian_Orders").toInt(), 0);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Order").toInt(), 2);
    // Not reloaded: the order is still there to fulfil.
    QCOMPARE(ui::Registry::loaded("Form19"), &w);
    QCOMPARE(w.Frame1->caption(), QStringLiteral("Conteggio Ricambi in Ordine: 2"));
}

void TestForm19::fulfilmentOfManyLines()
{
    {
        // The braces close the transaction and the connection before the window opens. The caption
        // then shows all 5000 rows.
        ado::Transaction transaction;
        ado::Connection connection;
        // Each row's description is its loop number as text; quantity is 1.
        for (int i = 0; i < 5000; ++i)
            connection.execute("INSERT INTO Tbl_Order (ID_RICAMBI, Ricambi, "
                               "ID_DESCRIZIONE_RICAMBI, Descrizione, Quantita) "
                               "VALUES (?, ?, ?, ?, 1)",
                {m_family, kFamily, m_item, QString::number(i)});
    }
    ui::ScriptedPromptScope prompt;
    Form19 &w = openOrders();
    QCOMPARE(w.Frame1->caption(), QStringLiteral("Conteggio Ricambi in Ordine: 5000"));
    w.Check1->click();
    prompt->answer(ui::vbYes);
    // The whole fulfilment of 5000 lines must finish within 5000 ms; the failure message prints
    // the elapsed time.
    QElapsedTimer timer;
    timer.start();
    w.Cmd_Evadi->click();
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Historian_Orders").toInt(), 5000);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Order").toInt(), 0);
}

void TestForm19::dateListsWithoutOrders()
{
    Form19 &w = openOrders();
    QCOMPARE(w.List2->listCount(), 0);
    // With no history the caption ends in a space and shows no count.
    QCOMPARE(w.Frame2->caption(), QStringLiteral("N° Storico Ordini "));
    // Switching to dates awaiting goods swaps the enabled pair of buttons and sets the list mode
    // box from "0" to "1".
    w.Cmd_Merce_da_Ricevere->click();
    QCOMPARE(w.List2->listCount(), 0);
    QCOMPARE(w.Frame2->caption(), QStringLiteral("N°Ordini in Attesa "));
    QVERIFY(w.Cmd_Storico_Ordini->isEnabled());
    QVERIFY(!w.Cmd_Merce_da_Ricevere->isEnabled());
    QCOMPARE(w.Txt_Vis_List->text(), QStringLiteral("1"));
}

void TestForm19::dateListsNewestFirst_data()
{
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QString>("caption");
    // Every date appears once, newest first. The pending list drops the oldest date, whose only
    // line was received, but keeps a date where one of two lines is still pending.
    QTest::newRow("every date") << false
                                << QStringList(
                                       {"03/01/2025", "15/03/2024", "28/02/2024", "31/01/2016"})
                                << "N° Storico Ordini 4";
    QTest::newRow("dates awaiting goods")
        << true << QStringList({"03/01/2025", "15/03/2024", "28/02/2024"})
        << "N°Ordini in Attesa 3";
}

void TestForm19::dateListsNewestFirst()
{
    QFETCH(bool, pending);
    QFETCH(QStringList, dates);
    QFETCH(QString, caption);
    // Dates are stored as dd/MM/yyyy text. Sorted as text descending, the oldest date, whose day
    // is 31, would come first, so the expected order shows the list sorts by real date.
    addHistoryLine("28/02/2024", m_family, kFamily, m_item, "6205 2RS", 1);
    addHistoryLine("15/03/2024", m_family, kFamily, m_item, "6205 2RS", 1);
    addHistoryLine("15/03/2024", m_family, kFamily, m_first, "6204 ZZ", 1, "20/3/2024");
    addHistoryLine("03/01/2025", m_family, kFamily, m_item, "6205 2RS", 1);
    addHistoryLine("31/01/2016", m_family, kFamily, m_item, "6205 2RS", 1, "2/2/2016");
    Form19 &w = openOrders();
    if (pending)
        w.Cmd_Merce_da_Ricevere->click();
    QCOMPARE(listed(w.List2), dates);
    QCOMPARE(w.Frame2->caption(), caption);
    // The texts stay as stored.
    QCOMPARE(
        scalar("SELECT count(*) FROM Tbl_Historian_Orders WHERE DATA = '03/01/2025'").toInt(), 1);
}

void TestForm19::pendingDateShowsItsPendingLines()
{
    seedPendingOrder();
    // A received line on the same date and a pending line on another date; neither should appear
    // among this date's pending lines.
    addHistoryLine("05/03/2024", m_family, kFamily, m_item, "6205 2RS", 7, "5/3/2024");
    addHistoryLine("01/03/2024", m_family, kFamily, m_item, "6205 2RS", 8);
    Form19 &w = openOrders();
    w.Cmd_Merce_da_Ricevere->click();
    // chooseDate is false when the date is not in the list.
    QVERIFY(chooseDate(w, "05/03/2024"));
    // Choosing a date from the pending list sets the mode box to "2".
    QCOMPARE(w.Txt_Info_Print->text(), QStringLiteral("2"));
    // Only its lines awaiting goods, by family and description.
    QCOMPARE(column(w, "Descrizione"), QStringList({"6204 ZZ", "6205 2RS"}));
    QCOMPARE(column(w, "Data_Ricevuto"), QStringList({"Non Ricevuto", "Non Ricevuto"}));
    QCOMPARE(w.Frame1->caption(), QStringLiteral("Conteggio Ricambi in Ordine: 2"));
    // In a history view, Add, Delete and the fulfilment box are off; only the button back to the
    // current order stays on.
    QVERIFY(!w.Cmd_Add->isEnabled());
    QVERIFY(!w.Cmd_Delete->isEnabled());
    QVERIFY(w.Cmd_Vis_Ordine->isEnabled());
    QVERIFY(!w.Check1->isEnabled());
}

void TestForm19::anyDateShowsPendingLinesFirst()
{
    // Receipt dates are stored as d/M/yyyy without leading zeros, so as text the single-digit day
    // would sort first. The expected order needs real dates.
    addHistoryLine("05/03/2024", m_family, kFamily, m_item, "A", 1, "5/3/2024");
    addHistoryLine("05/03/2024", m_family, kFamily, m_item, "B", 1);
    addHistoryLine("05/03/2024", m_family, kFamily, m_item, "C", 1, "15/3/2024");
    addHistoryLine("05/03/2024", m_family, kFamily, m_item, "D", 1, "28/2/2025");
    Form19 &w = openOrders();
    QVERIFY(chooseDate(w, "05/03/2024"));
    // Choosing a date from the full list sets the mode box to "1".
    QCOMPARE(w.Txt_Info_Print->text(), QStringLiteral("1"));
    // Awaiting goods first, then the received lines, latest receipt first.
    QCOMPARE(column(w, "Descrizione"), QStringList({"B", "D", "C", "A"}));
    QCOMPARE(column(w, "Data_Ricevuto"),
        QStringList({"Non Ricevuto", "28/2/2025", "15/3/2024", "5/3/2024"}));
    // This view adds the "Ricevuto" column, which the current-order grid does not show.
    QStringList shown;
    for (int i = 0; i < w.DataGrid2->columnCount(); ++i)
        if (w.DataGrid2->column(i).visible)
            shown << w.DataGrid2->column(i).caption;
    QCOMPARE(
        shown, QStringList({"Ricambi", "Descrizione", "Codice", "Q.ta", "Ricevuto", "Fornitore"}));
}

void TestForm19::currentOrderAgain()
{
    seedPendingOrder();
    // One current-order line beside the two history lines, so going back should count 1, not 2.
    addOrderLine(m_family, kFamily, m_item, "6205 2RS", 1);
    Form19 &w = openOrders();
    QVERIFY(chooseDate(w, "05/03/2024"));
    w.Cmd_Vis_Ordine->click();
    // Back in the current order: mode "0", Add, fulfilment and Delete enabled again.
    QCOMPARE(w.Txt_Info_Print->text(), QStringLiteral("0"));
    QCOMPARE(w.Frame1->caption(), QStringLiteral("Conteggio Ricambi in Ordine: 1"));
    QVERIFY(w.Cmd_Add->isEnabled());
    QVERIFY(w.Check1->isEnabled());
    QVERIFY(w.Cmd_Delete->isEnabled());
}

void TestForm19::receiptAddsToStock()
{
    seedPendingOrder();
    ui::ScriptedPromptScope prompt;
    Form19 &w = openOrders();
    w.Cmd_Merce_da_Ricevere->click();
    QVERIFY(chooseDate(w, "05/03/2024"));
    // Clicking a pending line fills the hidden boxes with its history key, item key and quantity,
    // and enables the receipt box but not CONFERMA.
    clickLine(w, "ID_Historian_Orders", m_line);
    QCOMPARE(w.Txt_ID_Historian_Orders->text(), QString::number(m_line));
    QCOMPARE(w.Txt_ID_DR->text(), QString::number(m_item));
    QCOMPARE(w.Txt_Qta->text(), QStringLiteral("3"));
    QVERIFY(w.Check2->isEnabled());
    QVERIFY(!w.Cmd_Confirm->isEnabled());
    w.Check2->click();
    QVERIFY(w.Cmd_Confirm->isEnabled());
    prompt->answer(ui::vbYes);
    w.Cmd_Confirm->click();

    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text,
        QStringLiteral("Confermi il ricevimento della seguente merce: [Cuscinetti] [6205 2RS] ? "
                       "Cliccando si verrà aggiornato automaticamente anche il magazzino "
                       "ricambi..."));
    QCOMPARE(prompt->last().title,
        QStringLiteral("AGGIORNA MAGAZZINO PER ARRIVO MERCE: [Cuscinetti] [6205 2RS]"));
    QCOMPARE(prompt->last().code, 36);
    // 5 + 3 = 8. The other pending line and the other item's stock of 5 are left alone.
    QCOMPARE(stockOf(m_item).toInt(), 8);
    // The receipt date is the pinned day in d/M form without leading zeros.
    QCOMPARE(historyText("Data_Ricevuto", m_line), QStringLiteral("5/3/2024"));
    QCOMPARE(historyText("Data_Ricevuto", m_otherLine), QStringLiteral("Non Ricevuto"));
    QCOMPARE(stockOf(m_first).toInt(), 5);
    // Every line of the date now, the received one after those awaiting goods.
    QCOMPARE(w.Txt_Info_Print->text(), QStringLiteral("1"));
    QCOMPARE(column(w, "Data_Ricevuto"), QStringList({"Non Ricevuto", "5/3/2024"}));
    // The receipt box is unticked and disabled, and CONFERMA is off, until another pending line is
    // chosen.
    QVERIFY(!w.Check2->isChecked());
    QVERIFY(!w.Check2->isEnabled());
    QVERIFY(!w.Cmd_Confirm->isEnabled());
}

void TestForm19::receiptBoxFollowsTheLine()
{
    seedPendingOrder();
    // Already received, with its own receipt date.
    const int received
        = addHistoryLine("05/03/2024", m_family, kFamily, m_item, "6205 2RS", 1, "4/3/2024");
    Form19 &w = openOrders();
    QVERIFY(chooseDate(w, "05/03/2024"));
    clickLine(w, "ID_Historian_Orders", m_line);
    // Tick first, then move, to see whether the tick follows the line.
    w.Check2->click();
    // A tick survives a move to another line awaiting goods.
    clickLine(w, "ID_Historian_Orders", m_otherLine);
    QVERIFY(w.Check2->isEnabled());
    QVERIFY(w.Check2->isChecked());
    QVERIFY(w.Cmd_Confirm->isEnabled());
    QCOMPARE(w.Txt_ID_Historian_Orders->text(), QString::number(m_otherLine));
    // On a received line the box is unticked, with "CONFERMA", and disabled.
    clickLine(w, "ID_Historian_Orders", received);
    QVERIFY(!w.Check2->isEnabled());
    QVERIFY(!w.Check2->isChecked());
    QVERIFY(!w.Cmd_Confirm->isEnabled());

    // In the current order a line only disables the box.
    addOrderLine(m_family, kFamily, m_item, "6205 2RS", 1);
    w.Cmd_Vis_Ordine->click();
    w.DataGrid2->clickCell(0, 2);
    QVERIFY(!w.Check2->isEnabled());
    // A current-order line does not overwrite the history key left by the last history line
    // chosen.
    QCOMPARE(w.Txt_ID_Historian_Orders->text(), QString::number(received));
}

void TestForm19::receiptOfAStockWithoutValue()
{
    seedPendingOrder();
    // A NULL stock is counted as 0, so receiving 3 gives 3.
    exec("UPDATE Tbl_Descrizione_Ricambi SET Giacenza = NULL WHERE ID_DESCRIZIONE_RICAMBI = ?",
        {m_item});
    ui::ScriptedPromptScope prompt;
    Form19 &w = openOrders();
    QVERIFY(chooseDate(w, "05/03/2024"));
    clickLine(w, "ID_Historian_Orders", m_line);
    w.Check2->click();
    // Boxes that no longer match the line change nothing: the stored line is what arrives.
    w.Txt_Qta->setText("50");
    w.Txt_ID_DR->setText(QString::number(m_first));
    prompt->answer(ui::vbYes);
    w.Cmd_Confirm->click();
    QCOMPARE(stockOf(m_item).toInt(), 3);
    QCOMPARE(stockOf(m_first).toInt(), 5);
    QCOMPARE(historyText("Data_Ricevuto", m_line), QStringLiteral("5/3/2024"));
}

void TestForm19::receiptOfAnItemGoneFromTheCatalogue()
{
    seedPendingOrder();
    // The line's item no longer exists when its goods arrive.
    exec("DELETE FROM Tbl_Descrizione_Ricambi WHERE ID_DESCRIZIONE_RICAMBI = ?", {m_item});
    ui::ScriptedPromptScope prompt;
    Form19 &w = openOrders();
    QVERIFY(chooseDate(w, "05/03/2024"));
    clickLine(w, "ID_Historian_Orders", m_line);
    w.Check2->click();
    prompt->answer(ui::vbYes);
    w.Cmd_Confirm->click();
    // Confirmation, then a warning naming the family and description. The receipt date is still
    // written, and no item is created again, so one catalogue row remains.
    QCOMPARE(prompt->shown().size(), 2);
    QCOMPARE(prompt->last().text,
        QStringLiteral("Questo Ricambio non è presente nella Lista !! Inserisci in 'Descrizione "
                       "Ricambi' [Cuscinetti: 6205 2RS] "));
    QCOMPARE(prompt->last().title, QStringLiteral("RICAMBIO MANCANTE"));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(historyText("Data_Ricevuto", m_line), QStringLiteral("5/3/2024"));
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Descrizione_Ricambi").toInt(), 1);
}

void TestForm19::receiptWhoseStockWriteFails()
{
    seedPendingOrder();
    // Every stock update fails with the trigger's message.
    exec("CREATE TRIGGER blocca BEFORE UPDATE ON Tbl_Descrizione_Ricambi BEGIN "
         "SELECT RAISE(ABORT, 'bloccato'); END");
    ui::ScriptedPromptScope prompt;
    Form19 &w = openOrders();
    QVERIFY(chooseDate(w, "05/03/2024"));
    clickLine(w, "ID_Historian_Orders", m_line);
    w.Check2->click();
    prompt->answer(ui::vbYes);
    w.Cmd_Confirm->click();
    // Confirmation, then the error report. The line stays "Non Ricevuto" and the stock stays 5, so
    // no receipt date is written when the stock write fails.
    QCOMPARE(prompt->shown().size(), 2);
    QVERIFY2(prompt->last().text.contains("bloccato"), qPrintable(prompt->last().text));
    QCOMPARE(historyText("Data_Ricevuto", m_line), QStringLiteral("Non Ricevuto"));
    QCOMPARE(stockOf(m_item).toInt(), 5);
}

void TestForm19::receiptOfALineReceivedMeanwhile()
{
    seedPendingOrder();
    ui::ScriptedPromptScope prompt;
    Form19 &w = openOrders();
    QVERIFY(chooseDate(w, "05/03/2024"));
    clickLine(w, "ID_Historian_Orders", m_line);
    w.Check2->click();
    // Received elsewhere after the line was chosen: its goods are in stock already.
    exec("UPDATE Tbl_Historian_Orders SET Data_Ricevuto = '4/3/2024' WHERE "
         "ID_Historian_Orders = ?",
        {m_line});
    // The boxes hold a quantity the line does not: only the stored line counts.
    w.Txt_Qta->setText("50");
    prompt->answer(ui::vbYes);
    w.Cmd_Confirm->click();
    // The stored line is read again at confirmation; seeing it already received, the window adds
    // nothing and keeps the other receipt date.
    QCOMPARE(stockOf(m_item).toInt(), 5);
    QCOMPARE(historyText("Data_Ricevuto", m_line), QStringLiteral("4/3/2024"));
}

void TestForm19::receiptDeclined()
{
    seedPendingOrder();
    ui::ScriptedPromptScope prompt;
    Form19 &w = openOrders();
    QVERIFY(chooseDate(w, "05/03/2024"));
    clickLine(w, "ID_Historian_Orders", m_line);
    w.Check2->click();
    // No changes nothing and leaves the tick on, so the receipt can be confirmed later.
    prompt->answer(ui::vbNo);
    w.Cmd_Confirm->click();
    QCOMPARE(stockOf(m_item).toInt(), 5);
    QCOMPARE(historyText("Data_Ricevuto", m_line), QStringLiteral("Non Ricevuto"));
    QVERIFY(w.Check2->isChecked());
}

int main(int argc, char **argv)
{
    // Widgets need a QApplication, which is built before any window. Font substitutions are
    // installed before the test object runs.
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestForm19 test;
    // Runs every private slot with init and cleanup around each and returns the number of
    // failures.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form19.moc"
