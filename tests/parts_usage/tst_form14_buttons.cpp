// The interventions window's buttons that open other work, pressed as a user would: the unit
// history, the parts and consumption reports, the consumption panel with "CHIUDI", the
// statistics window and the order reminder; and which previews a choice closes.
#include "partsusagesupport.h"

#include <app_shell/product.h>
#include <parts_usage/form11.h>
#include <parts_usage/form14.h>
#include <purchasing/form19.h>
#include <purchasing/windows.h>
#include <report/document.h>
#include <report/preview.h>
#include <report/report.h>
#include <ui/datacontrols.h>

#include <QApplication>
#include <QtTest>

using namespace partsusagesupport;
using parts_usage::Form14;
using testsupport::exec;

namespace {

// In init, each test gets a fresh PartsUsageFixture, registers the purchasing windows, hides
// report previews and opens a scripted prompt scope. cleanup unloads reports and windows, flushes
// deletions, drops the prompt scope and fixture, and shows previews again. seedPlant builds one
// press with two units and four interventions, three on unit 1 and one on unit 2, and gives every
// catalogue item a code built from its key. press clicks a button after checking that it is
// enabled. previewOpen and printed look a report up by name and read its preview, and planOf asks
// the database how a data control's statement would run.
const QString kForm14 = QString::fromLatin1(Form14::Name);

// A press with two units, two families, a cause and the interventions of unit 1.
struct Plant
{
    int press = 0;
    int unit1 = 0;
    int unit2 = 0;
    int electric = 0;
    int bearings = 0;
    int fuse = 0;
    int relay = 0;
    int bearing = 0;
    int wear = 0;
    // Keys of the 2015 fuse record and the bearing record, the two records tests choose directly.
    int fuseRecord = 0;
    int bearingRecord = 0;
};

Plant seedPlant()
{
    Plant p;
    p.press = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    p.unit1 = addUnit(p.press, QStringLiteral("1"));
    p.unit2 = addUnit(p.press, QStringLiteral("2"));
    p.electric = addFamily(QStringLiteral("Ricambi Elettrici"));
    p.bearings = addFamily(QStringLiteral("Cuscinetti"));
    // The relay goes in before the fuse, which orderReminderHandsThePartOver relies on.
    p.relay = addItem(p.electric, QStringLiteral("Relè 24V"), 5, 5);
    p.fuse = addItem(p.electric, QStringLiteral("Fusibile 10A"), 12, 3);
    p.bearing = addItem(p.bearings, QStringLiteral("Cuscinetto 6204"), 8, 2);
    // Every catalogue row gets Codice "COD-" followed by its own key through SQL's ||
    // concatenation; orderReminderHandsThePartOver expects that same text.
    exec(QStringLiteral("UPDATE Tbl_Descrizione_Ricambi SET Codice = 'COD-' || "
                        "ID_DESCRIZIONE_RICAMBI"));
    p.wear = addCause(QStringLiteral("Usura"));
    // Unit 1 takes the fuse twice (2 in 2015, 3 in 2016 to "Quadro") and the bearing once, and
    // unit 2 takes the relay, so consumption spans two years.
    p.fuseRecord = addIntervention({.model = p.press,
        .unit = p.unit1,
        .item = p.fuse,
        .cause = p.wear,
        .quantity = 2,
        .day = QDate(2015, 6, 1)});
    addIntervention({.model = p.press,
        .unit = p.unit1,
        .item = p.fuse,
        .cause = p.wear,
        .quantity = 3,
        .destination = QStringLiteral("Quadro"),
        .day = QDate(2016, 2, 10)});
    p.bearingRecord = addIntervention({.model = p.press,
        .unit = p.unit1,
        .item = p.bearing,
        .cause = p.wear,
        .day = QDate(2016, 1, 20)});
    addIntervention({.model = p.press, .unit = p.unit2, .item = p.relay, .cause = p.wear});
    return p;
}

void press(ui::CommandButton *button)
{
    // A failing QVERIFY returns only from this helper: the test is marked failed, but the caller
    // keeps running without the click.
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

bool previewOpen(const char *name)
{
    // exists is checked first, so get is only called for a name that is loaded; the result is true
    // only when a preview window is attached.
    return report::exists(QString::fromLatin1(name))
        && report::get(QString::fromLatin1(name)).preview();
}

// How the database walks a data control's statement, its steps joined by "; ".
QString planOf(const ui::DataControl *control)
{
    const QString sql = control->recordSource();
    // Every ? is bound to 0 so EXPLAIN QUERY PLAN can prepare the statement; only the plan is
    // read, never the rows.
    const QVariantList params(sql.count(QLatin1Char('?')), 0);
    QStringList steps;
    for (ado::Recordset plan
         = ado::Recordset::query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
         !plan.eof(); plan.moveNext())
        steps << plan.field(3).text();
    return steps.join(QStringLiteral("; "));
}

report::Document printed(const char *name)
{
    report::PreviewWindow *preview = report::get(QString::fromLatin1(name)).preview();
    // With no preview this returns an empty document, so a missing report fails the comparison
    // instead of dereferencing null.
    return preview ? preview->document() : report::Document();
}

} // namespace

// QtTest wraps every slot in init and cleanup, so each test starts with no report or window loaded
// and with previews hidden.
class TestForm14Buttons : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void historyOfTheChosenUnit();
    void unitChoiceClosesListAndHistory();
    void recordChoiceClosesTheHistoryOnly();
    void emptiedEntryClosesTheHistory();
    void listWithoutUnit();
    void listFollowsTheSearchBox_data();
    void listFollowsTheSearchBox();
    void partsByMachine();
    void allConsumption();
    void panelOnRecordLoad();
    void panelStaysShutForARecordWithoutCause();
    void panelBottomAtThePointer();
    void closeHidesThePanelAndItsReport();
    void statisticsOverTheWindow();
    void orderReminderHandsThePartOver();
    void choicesFindTheirRowsThroughAnIndex_data();
    void choicesFindTheirRowsThroughAnIndex();
    void unitListReadsTheRegisterInItsOwnOrder();

private:
    std::unique_ptr<PartsUsageFixture> m_fixture;
    // Created after the fixture and destroyed before it, so prompts are caught for the whole test.
    std::unique_ptr<ui::ScriptedPromptScope> m_prompt;
};

void TestForm14Buttons::init()
{
    m_fixture = std::make_unique<PartsUsageFixture>();
    purchasing::registerWindows();
    report::setPreviewsVisible(false);
    m_prompt = std::make_unique<ui::ScriptedPromptScope>();
}

void TestForm14Buttons::cleanup()
{
    // Reports and windows are unloaded and their deletions flushed before the prompt scope and
    // fixture go, then preview visibility is restored for whatever runs next.
    report::unloadAll();
    ui::Registry::unloadAll();
    uisupport::flushDeletes();
    m_prompt.reset();
    m_fixture.reset();
    report::setPreviewsVisible(true);
}

void TestForm14Buttons::historyOfTheChosenUnit()
{
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    press(f.Cmd_History_GO);
    QVERIFY(previewOpen("DataReport14"));
    // TextBox3 prints unit 1's number once for each of its three records.
    QCOMPARE(printed("DataReport14").printed("TextBox3"), QStringList({"1", "1", "1"}));
    QStringList families = printed("DataReport14").printed("TextBox7");
    // Family order isn't checked, so the names are sorted first.
    families.sort();
    QCOMPARE(families, QStringList({"Cuscinetti", "Ricambi Elettrici", "Ricambi Elettrici"}));
    QVERIFY((*m_prompt)->shown().isEmpty());
}

// Both previews belong to the unit chosen before: another unit closes them.
void TestForm14Buttons::unitChoiceClosesListAndHistory()
{
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    press(f.Cmd_Print_List);
    press(f.Cmd_History_GO);
    QVERIFY(previewOpen("DataReport9"));
    QVERIFY(previewOpen("DataReport14"));
    chooseUnit(f, p.unit2);
    QVERIFY(!previewOpen("DataReport9"));
    QVERIFY(!previewOpen("DataReport14"));
}

void TestForm14Buttons::recordChoiceClosesTheHistoryOnly()
{
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    press(f.Cmd_Print_List);
    press(f.Cmd_History_GO);
    // A record choice closes the history preview but leaves the list preview open.
    chooseRecord(f, p.bearingRecord);
    QVERIFY(previewOpen("DataReport9"));
    QVERIFY(!previewOpen("DataReport14"));
}

void TestForm14Buttons::emptiedEntryClosesTheHistory()
{
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    press(f.Cmd_History_GO);
    QVERIFY(previewOpen("DataReport14"));
    // Clearing the usage fields closes the history preview as well.
    f.ClearUsageFields();
    QVERIFY(!previewOpen("DataReport14"));
}

void TestForm14Buttons::listWithoutUnit()
{
    seedPlant();
    Form14 &f = openForm14();
    press(f.Cmd_Print_List);
    // Without a chosen unit, the list button shows one prompt and opens no preview.
    QCOMPARE((*m_prompt)->shown().size(), 1);
    QCOMPARE((*m_prompt)->last().text, QStringLiteral("Non hai selezionato nessuna Macchina!"));
    QCOMPARE((*m_prompt)->last().title, QStringLiteral("MACCHINA NON SELEZIONATA!"));
    QCOMPARE((*m_prompt)->last().code, 64);
    QVERIFY(!previewOpen("DataReport9"));
}

void TestForm14Buttons::listFollowsTheSearchBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("descriptions");
    QTest::newRow("no search") << QString() << QString()
                               << QStringList({"Fusibile 10A", "Cuscinetto 6204", "Fusibile 10A"});
    QTest::newRow("family") << QStringLiteral("Txt_Search_Ric") << QStringLiteral("Ric")
                            << QStringList({"Fusibile 10A", "Fusibile 10A"});
    // A model search doesn't narrow the list: all three records stay. "quad" matches "Quadro"
    // regardless of case.
    QTest::newRow("model only") << QStringLiteral("Txt_Search_Mod_Macc") << QStringLiteral("P 4")
                                << QStringList({"Fusibile 10A", "Cuscinetto 6204", "Fusibile 10A"});
    QTest::newRow("destination") << QStringLiteral("Txt_Search_Destin") << QStringLiteral("quad")
                                 << QStringList({"Fusibile 10A"});
}

void TestForm14Buttons::listFollowsTheSearchBox()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QStringList, descriptions);
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    if (!box.isEmpty())
        f.findChild<ui::TextBox *>(box)->setText(text);
    press(f.Cmd_Print_List);
    QVERIFY(previewOpen("DataReport9"));
    QCOMPARE(printed("DataReport9").printed("TextBox5"), descriptions);
    QVERIFY((*m_prompt)->shown().isEmpty());
}

void TestForm14Buttons::partsByMachine()
{
    seedPlant();
    Form14 &f = openForm14();
    press(f.Cmd_Print_All);
    QVERIFY(previewOpen("DataReport3"));
    // The parts report covers every machine's records, unit 2's relay included, under a single
    // "Pressa" heading.
    QCOMPARE(printed("DataReport3").printed("TextBox1"), QStringList({"Pressa"}));
    QCOMPARE(printed("DataReport3").printed("TextBox4"),
        QStringList({"Cuscinetto 6204", "Fusibile 10A", "Fusibile 10A", "Relè 24V"}));
}

void TestForm14Buttons::allConsumption()
{
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    chooseRecord(f, p.fuseRecord);
    press(f.Cmd_Print_Consumi);
    QVERIFY(previewOpen("DataReport15"));
    // Years come newest first.
    QCOMPARE(printed("DataReport15").printed("TextBox1"), QStringList({"2016", "2015"}));
}

// Each record chosen opens the yearly consumption of its own item.
void TestForm14Buttons::panelOnRecordLoad()
{
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    // The panel stays hidden until a record is loaded.
    QVERIFY(f.Frame10->isHidden());
    chooseRecord(f, p.fuseRecord);
    QVERIFY(!f.Frame10->isHidden());
    QCOMPARE(f.Frame10->caption(), QStringLiteral("Consumi relativi a [Fusibile 10A]"));
    QCOMPARE(gridColumn(f.DataGrid3, QStringLiteral("Anno")), QStringList({"2016", "2015"}));
    // The fuse's two records give one row per year, 3 in 2016 and 2 in 2015.
    QCOMPARE(gridColumn(f.DataGrid3, QStringLiteral("Qtà")), QStringList({"3", "2"}));

    chooseRecord(f, p.bearingRecord);
    QCOMPARE(f.Frame10->caption(), QStringLiteral("Consumi relativi a [Cuscinetto 6204]"));
    // Loading another record re-reads the panel for that item; the bearing's single record shows
    // 1.
    QCOMPARE(gridColumn(f.DataGrid3, QStringLiteral("Qtà")), QStringList({"1"}));

    // Print_This prints the item the panel currently shows, so it follows the last record chosen.
    press(f.Cmd_Print_This);
    QVERIFY(previewOpen("DataReport16"));
    QCOMPARE(printed("DataReport16").printed("TextBox3"), QStringList({"Cuscinetto 6204"}));
}

void TestForm14Buttons::panelStaysShutForARecordWithoutCause()
{
    const Plant p = seedPlant();
    // A record with no cause loads without opening the panel.
    const int record = addIntervention({.model = p.press, .unit = p.unit1, .item = p.relay});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    chooseRecord(f, record);
    QVERIFY(f.Frame10->isHidden());
}

// The press places the panel, the record loader that follows shows it there.
void TestForm14Buttons::panelBottomAtThePointer()
{
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    const int row = gridRow(f.DataGrid2, QStringLiteral("ID"), QString::number(p.fuseRecord));
    QVERIFY(row >= 0);
    // Column 8 is Descrizione, the first column with a width, so its cell center is a visible
    // point in the row.
    const QPoint at = f.DataGrid2->visualRect(f.DataGrid2->model()->index(row, 8)).center();
    const QPoint inGrid = f.DataGrid2->viewport()->mapTo(f.DataGrid2, at);
    // A full click both places the panel and loads the record, which then shows the panel at that
    // point.
    QTest::mouseClick(f.DataGrid2->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(f.txtID->text(), QString::number(p.fuseRecord));
    QVERIFY(!f.Frame10->isHidden());
    const ui::TwipRect panel = ui::geometry(f.Frame10);
    QCOMPARE(
        panel.top + panel.height, ui::geometry(f.DataGrid2).top + inGrid.y() * ui::kTwipsPerPixel);
    QCOMPARE(panel.left, inGrid.x() * ui::kTwipsPerPixel);
}

void TestForm14Buttons::closeHidesThePanelAndItsReport()
{
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    chooseRecord(f, p.fuseRecord);
    press(f.Cmd_Print_This);
    QVERIFY(previewOpen("DataReport16"));
    // CHIUDI hides the panel and closes its report preview too.
    press(f.Cmd_Close);
    QVERIFY(f.Frame10->isHidden());
    QVERIFY(!previewOpen("DataReport16"));
}

void TestForm14Buttons::statisticsOverTheWindow()
{
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    ui::Window &main = ui::Registry::get(QStringLiteral("frmMain"));
    const QString caption = main.caption();
    press(f.Cmd_Statistic);
    auto &stats = ui::form<parts_usage::Form11>();
    QVERIFY(stats.isVisible());
    QCOMPARE(stats.caption(), QStringLiteral("TIPOLOGIA INTERVENTI"));
    QCOMPARE(stats.left(), 2655.0);
    QCOMPARE(stats.top(), 2200.0);
    // The statistics window opens over Form14, which stays loaded and keeps its chosen unit; the
    // main caption is left unchanged.
    QVERIFY(ui::Registry::isLoaded(kForm14));
    QCOMPARE(&ui::form<Form14>(), &f);
    QCOMPARE(f.Txt_ID_NUM->text(), QString::number(p.unit1));
    QCOMPARE(main.caption(), caption);
}

// The family's first item is the relay: the chosen fuse's own key and code arrive.
void TestForm14Buttons::orderReminderHandsThePartOver()
{
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    f.DataCombo1->setText(QStringLiteral("Ricambi Elettrici"));
    f.DataCombo5->setText(QStringLiteral("Fusibile 10A"));
    // Setting the two combos by text fills both keys.
    QCOMPARE(f.Txt_ID_Ricambi->text(), QString::number(p.electric));
    QCOMPARE(f.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(p.fuse));
    press(f.Cmd_Order);

    auto &orders = ui::form<purchasing::Form19>();
    QVERIFY(orders.isVisible());
    QCOMPARE(orders.DataCombo1->text(), QStringLiteral("Ricambi Elettrici"));
    QCOMPARE(orders.DataCombo2->text(), QStringLiteral("Fusibile 10A"));
    QCOMPARE(orders.Txt_ID_Ricambi->text(), QString::number(p.electric));
    QCOMPARE(orders.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(p.fuse));
    // The code arrives from the catalogue row of the chosen fuse.
    QCOMPARE(orders.Txt_Codice->text(), QStringLiteral("COD-%1").arg(p.fuse));
    QCOMPARE(orders.left(), 2655.0);
    QCOMPARE(orders.top(), 2200.0);
    QVERIFY(ui::Registry::get(QStringLiteral("frmMain"))
                .caption()
                .endsWith(QStringLiteral(" <ORDINI RICAMBI>")));
    // The main caption must match captionWith exactly, not just end with the suffix.
    QCOMPARE(ui::Registry::get(QStringLiteral("frmMain")).caption(),
        app_shell::captionWith(QStringLiteral("ORDINI RICAMBI")));
    QVERIFY(ui::Registry::isLoaded(kForm14));
    QVERIFY((*m_prompt)->shown().isEmpty());
}

void TestForm14Buttons::choicesFindTheirRowsThroughAnIndex_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("index");
    // Adodc3 lists a unit's records, while Adodc8 and Adodc10 read the chosen item's destinations
    // and yearly consumption.
    QTest::newRow("a unit's interventions")
        << QString() << QStringLiteral("Adodc3") << QStringLiteral("Idx_Ricerca_Unit");
    QTest::newRow("a unit's interventions by family") << QStringLiteral(
        "Txt_Search_Ric") << QStringLiteral("Adodc3") << QStringLiteral("Idx_Ricerca_Unit");
    QTest::newRow("a unit's interventions by destination") << QStringLiteral(
        "Txt_Search_Destin") << QStringLiteral("Adodc3") << QStringLiteral("Idx_Ricerca_Unit");
    QTest::newRow("an item's destinations")
        << QString() << QStringLiteral("Adodc8") << QStringLiteral("Idx_Ricerca_Item");
    QTest::newRow("an item's yearly consumption")
        << QString() << QStringLiteral("Adodc10") << QStringLiteral("Idx_Ricerca_Item");
}

// A unit or an intervention chosen reads its own rows, not the whole register.
void TestForm14Buttons::choicesFindTheirRowsThroughAnIndex()
{
    QFETCH(QString, search);
    QFETCH(QString, control);
    QFETCH(QString, index);
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    // The search is set to "e" before the unit is chosen, so the filtered statement is the one
    // checked.
    if (!search.isEmpty())
        f.findChild<ui::TextBox *>(search)->setText(QStringLiteral("e"));
    chooseUnit(f, p.unit1);
    chooseRecord(f, p.fuseRecord);
    const QString plan = planOf(f.findChild<ui::DataControl *>(control));
    QVERIFY2(plan.contains(index), qPrintable(plan));
    // The plan must use the named index and must never scan all of Tbl_Ricerca.
    QVERIFY2(!plan.contains(QLatin1String("SCAN TABLE Tbl_Ricerca")), qPrintable(plan));
}

// Every intervention is counted: the table is read once in its own order.
void TestForm14Buttons::unitListReadsTheRegisterInItsOwnOrder()
{
    seedPlant();
    Form14 &f = openForm14();
    const QString plan = planOf(f.Adodc6);
    // The unit list's statement begins with a full scan of Tbl_Ricerca.
    QVERIFY2(plan.startsWith(QLatin1String("SCAN TABLE Tbl_Ricerca;")), qPrintable(plan));
    QCOMPARE(f.Label6->caption(), QStringLiteral("Conteggio Macchine: 2"));
}

QTEST_MAIN(TestForm14Buttons)
#include "tst_form14_buttons.moc"
