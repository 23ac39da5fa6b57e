// The interventions window: its load step and unit grid, the choice of a unit and of an
// intervention, the consumption panel's place and the show-all button; and the schedule
// it leaves alone.
#include "partsusagesupport.h"

#include <app_shell/frmmain.h>
#include <parts_usage/form14.h>

#include <QApplication>
#include <QtTest>

using namespace partsusagesupport;
using parts_usage::Form14;
using testsupport::exec;
using testsupport::scalar;

namespace {

// Each test slot gets a fresh PartsUsageFixture from init and loses it in cleanup. The test seeds
// rows through the support helpers, opens the window with openForm14, and drives it with
// chooseUnit and chooseRecord before checking captions, grid columns and box texts. seedPlant
// gathers the keys the helpers return into a Plant, so checks compare against real ids rather than
// literal numbers. widths and allLocked read a grid's column set for the layout tests. kForm14 is
// the name the hidden-load tests hand to ui::Registry, and one test swaps the fixture for a
// MainWindowFixture to reach the window through the main menu.
const QString kForm14 = QString::fromLatin1(Form14::Name);

// A press with three units, two families and three stock items, and the causes.
struct Plant
{
    // Every key starts at 0 and is filled by seedPlant with the id its helper returns; tests
    // compare box texts with QString::number of these keys.
    int press = 0;
    int unit1 = 0;
    int unit2 = 0;
    int unit10 = 0;
    int electric = 0;
    int bearings = 0;
    int fuse = 0;
    int relay = 0;
    int bearing = 0;
    int wear = 0;
    int fault = 0;
};

Plant seedPlant()
{
    Plant p;
    p.press = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    // Units are numbered "1", "2" and "10", so text order ("1", "10", "2") differs from numeric
    // order ("1", "2", "10"); unitsOrderedByTheirNumbersValue and loaderFinalValues rely on that
    // difference.
    p.unit1 = addUnit(p.press, QStringLiteral("1"));
    p.unit2 = addUnit(p.press, QStringLiteral("2"));
    p.unit10 = addUnit(p.press, QStringLiteral("10"));
    p.electric = addFamily(QStringLiteral("Ricambi Elettrici"));
    p.bearings = addFamily(QStringLiteral("Cuscinetti"));
    // The two trailing numbers come back from the loader as Txt_Giac "12" and Txt_Scorta "3" for
    // this item, as loaderFinalValues shows.
    p.fuse = addItem(p.electric, QStringLiteral("Fusibile 10A"), 12, 3);
    // The relay's 5 and 5 are what loaderRecordWithoutCause expects in Txt_Giac and Txt_Scorta.
    p.relay = addItem(p.electric, QStringLiteral("Relè 24V"), 5, 5);
    p.bearing = addItem(p.bearings, QStringLiteral("Cuscinetto 6204"), 8, 2);
    // Causes are added as Usura then Guasto, yet DataCombo7 lists them as "Guasto", "Usura", so
    // the list is sorted by name.
    p.wear = addCause(QStringLiteral("Usura"));
    p.fault = addCause(QStringLiteral("Guasto"));
    return p;
}

// Collects widths in column order, so one QCOMPARE against a literal list checks every column and
// also fails if the column count changes.
QList<double> widths(ui::DataGrid *grid)
{
    QList<double> list;
    for (int c = 0; c < grid->columnCount(); ++c)
        list << grid->column(c).width;
    return list;
}

// True only when every column is locked; a grid with no columns also gives true.
bool allLocked(ui::DataGrid *grid)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        if (!grid->column(c).locked)
            return false;
    return true;
}

} // namespace

// QtTest runs each private slot as a test with init before it and cleanup after it, and a slot
// ending in _data supplies the rows for the slot of the same name.
class TestForm14 : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<PartsUsageFixture>(); }
    // Resetting destroys the fixture before the next init builds another; if a test already reset
    // it, this does nothing.
    void cleanup() { m_fixture.reset(); }

    void designState();
    void emptyRegisterCountsNoUnit();
    void unitGridLayout();
    void unitsOrderedByTheirNumbersValue();
    void sameNumberOfTwoModelsSideBySide();
    void scheduleKeptWhenLoadedHidden();
    void scheduleKeptWhenTheMenuOpensTheWindow();
    void hiddenLoadListsEverythingWhenShown();
    void unitWithThreeInterventions();
    void familySearchNarrowsTheRecords();
    void renumberedUnitListedOncePerNumber();
    void recordGridLayout();
    void loaderFinalValues();
    void loaderFindsTheModelOfTheRecordsMachine();
    void loaderRecordNumberNamingNoUnit();
    void loaderRecordWithoutCause();
    void loaderDescriptionRenamedInTheCatalogue();
    void loaderSharedDescription_data();
    void loaderSharedDescription();
    void loaderItemNoLongerInTheCatalogue();
    void mouseDownPlacesTheConsumptionPanel_data();
    void mouseDownPlacesTheConsumptionPanel();
    void showAllEmptiesSearchesAndRecords();

private:
    // Owned per test; scheduleKeptWhenTheMenuOpensTheWindow drops it early so a MainWindowFixture
    // can take its place.
    std::unique_ptr<PartsUsageFixture> m_fixture;
};

void TestForm14::designState()
{
    // Nothing is seeded, so every check here reads the window as it stands before any unit or
    // record is chosen.
    Form14 &f = openForm14();
    QCOMPARE(f.caption(), QStringLiteral("DESTINAZIONE RICAMBI"));
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    QVERIFY(!f.Cmd_Edit->isEnabled());
    QVERIFY(f.Cmd_Add->isEnabled());
    QVERIFY(f.Cmd_Delete->isEnabled());
    QVERIFY(!f.Cmd_History_GO->isEnabled());
    QVERIFY(!f.Cmd_Photo->isEnabled());
    const QList<QPair<ui::CommandButton *, QString>> buttons = {
        {f.Cmd_Statistic, QStringLiteral("Statistiche")},
        {f.Cmd_Print_All, QStringLiteral("STAMPA RICAMBI MACCHINE")},
        {f.Cmd_Print_List, QStringLiteral("STAMPA LISTA SELEZIONATA")},
        {f.Cmd_History_GO, QStringLiteral("STORICO MACCHINA")},
        {f.Cmd_Order, QStringLiteral("PROMEMORIA ORDINI")},
        {f.Cmd_Vis_All, QStringLiteral("VISUALIZZA TUTTO")},
        {f.Cmd_Info, QStringLiteral("Info")},
        {f.Cmd_Photo, QStringLiteral("INSERISCI IMMAGINE")},
    };
    for (const auto &[button, caption] : buttons)
        QCOMPARE(button->caption(), caption);
    for (ui::TextBox *box : {f.Txt_Giac, f.Txt_Scorta, f.Txt_prelievo, f.Txt_prelievo_OLD})
        QCOMPARE(box->text(), QStringLiteral("0"));
    for (ui::TextBox *box : {f.txtID, f.ID_MODELLO, f.Txt_ID_NUM, f.Txt_ID_Ricambi,
             f.Txt_ID_DESCRIZIONE_RIC, f.Txt_ID_CAUSA, f.Txt_Posizione})
        QVERIFY(box->text().isEmpty());
    QVERIFY(f.DTPicker1->isVisible());
    QCOMPARE(f.DTPicker1->value(), kToday);
    QVERIFY(!f.List1->isVisible());
    QVERIFY(!f.Frame10->isVisible());
    QVERIFY(!f.Frame11->isVisible());
    QCOMPARE(f.Label1->caption(), QStringLiteral("0"));
    // With no unit chosen, the records grid has no open recordset at all rather than an empty one.
    QVERIFY(!f.DataGrid2->recordset().isOpen());
}

void TestForm14::emptyRegisterCountsNoUnit()
{
    // Units exist but none has an intervention, and the count stays 0, so the unit list is built
    // from interventions rather than from the unit register.
    seedPlant();
    Form14 &f = openForm14();
    QCOMPARE(f.Label6->caption(), QStringLiteral("Conteggio Macchine: 0"));
    QCOMPARE(f.DataGrid1->rowCount(), 0);
}

void TestForm14::unitGridLayout()
{
    const Plant p = seedPlant();
    addIntervention({.model = p.press, .unit = p.unit1, .item = p.fuse, .cause = p.wear});
    Form14 &f = openForm14();
    QCOMPARE(captions(f.DataGrid1),
        QStringList({"ID", "MODELLO", "N°", "STATO", "ID_NUMER0", "Interventi"}));
    // Only MODELLO, N° and Interventi get a width; ID, STATO and ID_NUMER0 are expected at width
    // 0.
    QCOMPARE(widths(f.DataGrid1), QList<double>({0, 2100, 700, 0, 0, 1000}));
    QVERIFY(allLocked(f.DataGrid1));
    // Three units exist but only unit1 has an intervention, giving a count of 1.
    QCOMPARE(f.Label6->caption(), QStringLiteral("Conteggio Macchine: 1"));
}

// The grid orders by the number's value, the unit number's list by its text.
void TestForm14::unitsOrderedByTheirNumbersValue()
{
    const Plant p = seedPlant();
    // Interventions are added in the order 10, 2, 1, so the grid's order can't come from insertion
    // order.
    for (int unit : {p.unit10, p.unit2, p.unit1})
        addIntervention({.model = p.press, .unit = unit, .item = p.fuse, .cause = p.wear});
    Form14 &f = openForm14();
    QCOMPARE(gridColumn(f.DataGrid1, QStringLiteral("N°")), QStringList({"1", "2", "10"}));
    QCOMPARE(f.Label6->caption(), QStringLiteral("Conteggio Macchine: 3"));

    // Choosing the machine and then the model fills DataCombo4's list, which keeps text order with
    // "10" before "2".
    f.DataCombo3->setText(QStringLiteral("Pressa"));
    f.DataCombo2->setText(QStringLiteral("P 40"));
    QCOMPARE(comboList(f.DataCombo4), QStringList({"1", "10", "2"}));
}

void TestForm14::sameNumberOfTwoModelsSideBySide()
{
    const Plant p = seedPlant();
    // The lathe's unit also carries number "1", so two grid rows show N° 1.
    const int lathe = addModel(QStringLiteral("Tornio"), QStringLiteral("T 200"));
    const int lathe1 = addUnit(lathe, QStringLiteral("1"));
    addIntervention({.model = p.press, .unit = p.unit2, .item = p.fuse, .cause = p.wear});
    addIntervention({.model = lathe, .unit = lathe1, .item = p.fuse, .cause = p.wear});
    addIntervention({.model = p.press, .unit = p.unit1, .item = p.relay, .cause = p.wear});
    Form14 &f = openForm14();
    QCOMPARE(gridColumn(f.DataGrid1, QStringLiteral("N°")), QStringList({"1", "1", "2"}));
    // The two rows with N° 1 may come in either model order, so the first two model names are
    // sorted before comparing.
    QStringList firstTwo = gridColumn(f.DataGrid1, QStringLiteral("MODELLO")).mid(0, 2);
    firstTwo.sort();
    QCOMPARE(firstTwo, QStringList({"P 40", "T 200"}));
}

void TestForm14::scheduleKeptWhenLoadedHidden()
{
    const Plant p = seedPlant();
    const QDate last(2016, 1, 4);
    const QDate moved(2016, 3, 21); // not last + 4 weeks: a stop moved it
    // The stored next date differs from the last date plus the interval, so any reworking of
    // Prossima during load would show up as a changed date.
    const int row = addScheduleRow(p.press, p.unit1, 4, last, moved);
    // A read of one of its boxes loads the window hidden, as the main window's timer does.
    QCOMPARE(ui::Registry::controlText(kForm14, QStringLiteral("Txt_Giac")), QStringLiteral("0"));
    QVERIFY(ui::Registry::isLoaded(kForm14));
    // The read loads the window, but it stays hidden.
    QVERIFY(!ui::form<Form14>().isVisible());
    QCOMPARE(
        scalar(QStringLiteral("SELECT Prossima FROM Tbl_Velkora WHERE ID = ?"), {row}).toDate(),
        moved);
}

void TestForm14::scheduleKeptWhenTheMenuOpensTheWindow()
{
    // The parts-usage fixture is destroyed first, so the main window fixture built on the next
    // line stands alone for this test.
    m_fixture.reset();
    MainWindowFixture fixture;
    const int press = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    const int unit = addUnit(press, QStringLiteral("1"));
    const QDate moved = kToday.addDays(30);
    const int row = addScheduleRow(press, unit, 4, kToday.addDays(-100), moved);

    // Any message box goes to the scripted prompt; the final check expects none was shown.
    ui::ScriptedPromptScope prompt;
    // Main has to succeed before frmMain can be fetched from the registry and clicked.
    QVERIFY(app_shell::Main());
    auto &main = ui::form<app_shell::frmMain>();
    QTest::mouseClick(main.lblInterventi, Qt::LeftButton);
    // Deletions queued during the click are flushed before the window is looked up.
    uisupport::flushDeletes();
    Form14 &f = ui::form<Form14>();
    QVERIFY(f.isVisible());
    // Opened from the menu, the window is a child of the main form, and its left edge equals
    // PicMenu's width.
    QCOMPARE(f.parentWidget(), &main);
    QCOMPARE(f.left(), ui::geometry(main.PicMenu).width);
    QCOMPARE(f.top(), 2200.0);
    QVERIFY(main.caption().endsWith(QStringLiteral(" <Interventi a Macchine>")));
    QCOMPARE(
        scalar(QStringLiteral("SELECT Prossima FROM Tbl_Velkora WHERE ID = ?"), {row}).toDate(),
        moved);
    // The open must not prompt, for example about the overdue schedule row.
    QVERIFY(prompt->shown().isEmpty());
}

// Loaded hidden to read a box, then shown: the unit list, its count and the pickers stand
// as a load in view leaves them.
void TestForm14::hiddenLoadListsEverythingWhenShown()
{
    const Plant p = seedPlant();
    for (int unit : {p.unit10, p.unit2, p.unit1})
        addIntervention({.model = p.press, .unit = unit, .item = p.fuse, .cause = p.wear});
    // Reading Txt_Giac through the registry loads the window hidden; in that state the unit grid
    // has no rows yet.
    QCOMPARE(ui::Registry::controlText(kForm14, QStringLiteral("Txt_Giac")), QStringLiteral("0"));
    Form14 &f = ui::form<Form14>();
    QVERIFY(!f.isVisible());
    QCOMPARE(f.DataGrid1->rowCount(), 0);

    // openForm14 returns the same instance that the read loaded, and showing it fills the grid,
    // the count and the pickers.
    QCOMPARE(&openForm14(), &f);
    QCOMPARE(gridColumn(f.DataGrid1, QStringLiteral("N°")), QStringList({"1", "2", "10"}));
    QCOMPARE(f.Label6->caption(), QStringLiteral("Conteggio Macchine: 3"));
    // The single press gives one machine name; DataCombo7 lists the two causes in name order.
    QCOMPARE(comboList(f.DataCombo3), QStringList({"Pressa"}));
    QVERIFY(comboList(f.DataCombo2).contains(QStringLiteral("P 40")));
    QVERIFY(!comboList(f.DataCombo1).isEmpty());
    QCOMPARE(comboList(f.DataCombo7), QStringList({"Guasto", "Usura"}));
}

void TestForm14::unitWithThreeInterventions()
{
    const Plant p = seedPlant();
    addIntervention({.model = p.press, .unit = p.unit1, .item = p.relay, .cause = p.wear});
    for (int item : {p.fuse, p.relay, p.bearing})
        addIntervention({.model = p.press, .unit = p.unit2, .item = item, .cause = p.wear});
    Form14 &f = openForm14();
    // The buttons are put into a saving state first, so the checks after chooseUnit prove that
    // choosing a unit restores MODIFICA, disables edit and enables add.
    f.Cmd_Add->setEnabled(false);
    f.Cmd_Edit->setCaption(QStringLiteral("SALVA"));
    f.Cmd_Edit->setEnabled(true);
    chooseUnit(f, p.unit2);

    // unit2 has three interventions; unit1's relay record is not counted.
    QCOMPARE(f.Label1->caption(), QStringLiteral("Trovati Componenti Macchina N° 3"));
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    QVERIFY(!f.Cmd_Edit->isEnabled());
    QVERIFY(f.Cmd_Add->isEnabled());
    QVERIFY(f.Cmd_History_GO->isEnabled());
    QCOMPARE(f.Txt_ID_NUM->text(), QString::number(p.unit2));
    QCOMPARE(f.Txt_Posizione->text(), QStringLiteral("1"));
    // Records come sorted by family name, so "Cuscinetti" precedes the two "Ricambi Elettrici"
    // rows.
    QCOMPARE(gridColumn(f.DataGrid2, QStringLiteral("Ricambio")),
        QStringList({"Cuscinetti", "Ricambi Elettrici", "Ricambi Elettrici"}));
    QVERIFY(!f.List1->isVisible());
}

void TestForm14::familySearchNarrowsTheRecords()
{
    const Plant p = seedPlant();
    const int filters = addFamily(QStringLiteral("Filtri ricircolo"));
    const int filter = addItem(filters, QStringLiteral("Filtro aria"));
    for (int item : {p.fuse, p.bearing, filter})
        addIntervention({.model = p.press, .unit = p.unit1, .item = item, .cause = p.wear});
    Form14 &f = openForm14();
    // The search is set before the unit is chosen. "Ric" matches "Ricambi Elettrici" and, ignoring
    // case, "Filtri ricircolo", but not "Cuscinetti", which leaves 2 of 3 records.
    f.Txt_Search_Ric->setText(QStringLiteral("Ric"));
    chooseUnit(f, p.unit1);
    QCOMPARE(gridColumn(f.DataGrid2, QStringLiteral("Ricambio")),
        QStringList({"Filtri ricircolo", "Ricambi Elettrici"}));
    QCOMPARE(f.Label1->caption(), QStringLiteral("Trovati Componenti Macchina N° 2"));
}

// The number copied into each record names the row; the records are found by the unit.
void TestForm14::renumberedUnitListedOncePerNumber()
{
    const Plant p = seedPlant();
    addIntervention({.model = p.press, .unit = p.unit2, .item = p.fuse, .cause = p.wear});
    // The first intervention keeps the copied number "2"; after the register is renumbered, the
    // second copies "7", though both point to the same unit key.
    exec(
        QStringLiteral("UPDATE Tbl_Numerazione SET Numerazione = '7' WHERE ID_NUM = ?"), {p.unit2});
    addIntervention({.model = p.press,
        .unit = p.unit2,
        .item = p.bearing,
        .cause = p.wear,
        .number = QStringLiteral("7")});
    Form14 &f = openForm14();
    // One grid row for each copied number, both for unit2.
    QCOMPARE(gridColumn(f.DataGrid1, QStringLiteral("N°")), QStringList({"2", "7"}));
    for (int row : {0, 1}) {
        // Clicking either row lists both records and a count of 2, because records are looked up
        // by unit key rather than by the copied number.
        f.DataGrid1->clickCell(row, 1);
        QCOMPARE(f.Label1->caption(), QStringLiteral("Trovati Componenti Macchina N° 2"));
        QCOMPARE(gridColumn(f.DataGrid2, QStringLiteral("Descrizione")),
            QStringList({"Cuscinetto 6204", "Fusibile 10A"}));
    }
}

void TestForm14::recordGridLayout()
{
    const Plant p = seedPlant();
    addIntervention({.model = p.press, .unit = p.unit1, .item = p.fuse, .cause = p.wear});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    QCOMPARE(captions(f.DataGrid2),
        QStringList({"ID", "Data", "ID_MODELLO", "Macchina", "Modello", "ID_NUM", "Numerazione",
            "ID_DESCRIZIONE_RICAMBI", "Descrizione", "ID_RICAMBI", "Ricambio", "Quantita",
            "Destinazione", "ID_CAUSA", "Images", "Percorso"}));
    // Of 16 columns, only Descrizione, Ricambio and Destinazione get a width.
    QCOMPARE(widths(f.DataGrid2),
        QList<double>({0, 0, 0, 0, 0, 0, 0, 0, 2200, 0, 2000, 0, 2100, 0, 0, 0}));
    QVERIFY(allLocked(f.DataGrid2));
}

void TestForm14::loaderFinalValues()
{
    const Plant p = seedPlant();
    // An earlier record of the same unit with another item, cause and destination; the loader must
    // show the chosen record's values, and DataCombo6 must not offer "Quadro".
    addIntervention({.model = p.press,
        .unit = p.unit2,
        .item = p.relay,
        .cause = p.fault,
        .destination = QStringLiteral("Quadro"),
        .day = QDate(2016, 2, 1)});
    const int record = addIntervention({.model = p.press,
        .unit = p.unit2,
        .item = p.fuse,
        .cause = p.wear,
        .quantity = 3,
        .destination = QStringLiteral("Motore"),
        .day = QDate(2016, 2, 17)});
    // Images and Percorso are written straight into the record, so the test can see the loader
    // copy them into Txt_Images and Txt_Percorso.
    exec(QStringLiteral("UPDATE Tbl_Ricerca SET Images = 'foto.jpg', Percorso = '/x/foto.jpg' "
                        "WHERE ID = ?"),
        {record});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit2);
    chooseRecord(f, record);

    QVERIFY(f.Cmd_Edit->isEnabled());
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    QVERIFY(f.DTPicker1->isVisible());
    QCOMPARE(f.DTPicker1->value(), QDate(2016, 2, 17));
    // Txt_Giac and Txt_Scorta come from the fuse's catalogue figures (12, 3), both quantity boxes
    // take the record's 3, and TXT_ID_IMG takes the record key just as txtID does.
    const QList<QPair<QWidget *, QString>> expected = {
        {f.Txt_Giac, "12"},
        {f.Txt_Scorta, "3"},
        {f.Txt_prelievo, "3"},
        {f.Txt_prelievo_OLD, "3"},
        {f.ID_MODELLO, QString::number(p.press)},
        {f.Txt_ID_NUM, QString::number(p.unit2)},
        {f.Txt_ID_Ricambi, QString::number(p.electric)},
        {f.Txt_ID_DESCRIZIONE_RIC, QString::number(p.fuse)},
        {f.Txt_ID_CAUSA, QString::number(p.wear)},
        {f.txtID, QString::number(record)},
        {f.TXT_ID_IMG, QString::number(record)},
        {f.DataCombo3, "Pressa"},
        {f.DataCombo2, "P 40"},
        {f.DataCombo4, "2"},
        {f.DataCombo1, "Ricambi Elettrici"},
        {f.DataCombo5, "Fusibile 10A"},
        {f.DataCombo6, "Motore"},
        {f.DataCombo7, "Usura"},
        {f.Txt_Images, "foto.jpg"},
        {f.Txt_Percorso, "/x/foto.jpg"},
    };
    for (const auto &[control, text] : expected)
        QVERIFY2(ui::textOf(control) == text,
            qPrintable(control->objectName() + QStringLiteral(": ") + ui::textOf(control)));
    QVERIFY(f.Cmd_History_GO->isEnabled());
    QVERIFY(f.Cmd_Photo->isEnabled());
    // The destinations under which the item went before, each once.
    QCOMPARE(comboList(f.DataCombo6), QStringList({"Motore"}));
    // The number list keeps text order: "1", "10", "2".
    QCOMPARE(comboList(f.DataCombo4), QStringList({"1", "10", "2"}));
}

// Two machines each have a model named "P 200": the record's own is found by both names.
void TestForm14::loaderFindsTheModelOfTheRecordsMachine()
{
    const Plant p = seedPlant();
    // Both models are named "P 200" and each has a unit "1", so the model name plus unit number
    // alone would match two units.
    const int press200 = addModel(QStringLiteral("Pressa"), QStringLiteral("P 200"));
    const int lathe200 = addModel(QStringLiteral("Tornio"), QStringLiteral("P 200"));
    addUnit(press200, QStringLiteral("1"));
    const int lathe1 = addUnit(lathe200, QStringLiteral("1"));
    const int record
        = addIntervention({.model = lathe200, .unit = lathe1, .item = p.fuse, .cause = p.wear});
    Form14 &f = openForm14();
    chooseUnit(f, lathe1);
    chooseRecord(f, record);
    // The loader resolves the lathe's model key and unit key, not the press's.
    QCOMPARE(f.ID_MODELLO->text(), QString::number(lathe200));
    QCOMPARE(f.Txt_ID_NUM->text(), QString::number(lathe1));
}

void TestForm14::loaderRecordNumberNamingNoUnit()
{
    const Plant p = seedPlant();
    // The record's copied number "9" belongs to no unit of the press, whose units are 1, 2 and 10.
    const int record = addIntervention({.model = p.press,
        .unit = p.unit1,
        .item = p.fuse,
        .cause = p.wear,
        .number = QStringLiteral("9")});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    // Choosing the unit enables the history button before any record is chosen.
    QVERIFY(f.Cmd_History_GO->isEnabled());
    chooseRecord(f, record);
    // The loader shows the record's own number, finds no unit with it, leaves Txt_ID_NUM empty and
    // disables the history button again.
    QCOMPARE(f.DataCombo4->text(), QStringLiteral("9"));
    QVERIFY(f.Txt_ID_NUM->text().isEmpty());
    QVERIFY(!f.Cmd_History_GO->isEnabled());
    QCOMPARE(f.txtID->text(), QString::number(record));
}

void TestForm14::loaderRecordWithoutCause()
{
    const Plant p = seedPlant();
    const int record
        = addIntervention({.model = p.press, .unit = p.unit1, .item = p.relay, .quantity = 4});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    // A record without a cause is still listed and counted.
    QCOMPARE(f.Label1->caption(), QStringLiteral("Trovati Componenti Macchina N° 1"));
    chooseRecord(f, record);
    // Stock and reserve come from the relay's catalogue row (5, 5), and both quantity boxes take
    // the record's 4.
    QCOMPARE(f.Txt_Giac->text(), QStringLiteral("5"));
    QCOMPARE(f.Txt_Scorta->text(), QStringLiteral("5"));
    QCOMPARE(f.Txt_prelievo->text(), QStringLiteral("4"));
    QCOMPARE(f.Txt_prelievo_OLD->text(), QStringLiteral("4"));
    // For this record the loader fills none of the pickers or key boxes.
    for (QWidget *control : std::initializer_list<QWidget *> {f.DataCombo3, f.DataCombo2,
             f.DataCombo4, f.DataCombo1, f.DataCombo5, f.DataCombo6, f.DataCombo7, f.txtID,
             f.ID_MODELLO, f.Txt_ID_NUM, f.Txt_ID_DESCRIZIONE_RIC, f.Txt_ID_CAUSA})
        QVERIFY2(ui::textOf(control).isEmpty(), qPrintable(control->objectName()));
    QVERIFY(f.Cmd_Edit->isEnabled());
    // The date picker and the consumption panel stay hidden for a record without a cause.
    QVERIFY(!f.DTPicker1->isVisible());
    QVERIFY(!f.Frame10->isVisible());
}

// The catalogue rewrites the copies of a renamed description: the record finds its item.
void TestForm14::loaderDescriptionRenamedInTheCatalogue()
{
    const Plant p = seedPlant();
    const int record
        = addIntervention({.model = p.press, .unit = p.unit1, .item = p.bearing, .cause = p.wear});
    // The catalogue's stock figures change along with the name, so the checks below show they are
    // read from the catalogue at load time.
    exec(QStringLiteral("UPDATE Tbl_Descrizione_Ricambi SET Descrizione = 'Cuscinetto 6205', "
                        "Giacenza = 17, Scorta = 4 WHERE ID_DESCRIZIONE_RICAMBI = ?"),
        {p.bearing});
    exec(QStringLiteral("UPDATE Tbl_Ricerca SET Descrizione = 'Cuscinetto 6205' WHERE "
                        "ID_DESCRIZIONE_RICAMBI = ?"),
        {p.bearing});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    chooseRecord(f, record);
    QCOMPARE(f.DataCombo5->text(), QStringLiteral("Cuscinetto 6205"));
    QCOMPARE(f.Txt_Giac->text(), QStringLiteral("17"));
    QCOMPARE(f.Txt_Scorta->text(), QStringLiteral("4"));
    QCOMPARE(f.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(p.bearing));
}

void TestForm14::loaderSharedDescription_data()
{
    // true puts both items named "Guarnizione 40" in one family; false puts them in different
    // families.
    QTest::addColumn<bool>("sameFamily");
    QTest::newRow("items of two families") << false;
    QTest::newRow("items of one family") << true;
}

// The first item with the description is not the record's: its figures are not shown.
void TestForm14::loaderSharedDescription()
{
    QFETCH(bool, sameFamily);
    const Plant p = seedPlant();
    const int family = sameFamily ? p.electric : addFamily(QStringLiteral("Ricambi Idraulici"));
    // A first item with the same description and figures 30 and 6 is added before the record's own
    // item (7 and 1).
    addItem(sameFamily ? family : p.bearings, QStringLiteral("Guarnizione 40"), 30, 6);
    const int own = addItem(family, QStringLiteral("Guarnizione 40"), 7, 1);
    const int record = addIntervention({.model = p.press,
        .unit = p.unit1,
        .item = own,
        .cause = p.wear,
        .destination = QStringLiteral("Pompa")});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    chooseRecord(f, record);
    // The loader takes the record's own item key and figures, not the first match's 30 and 6.
    QCOMPARE(f.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(own));
    QCOMPARE(f.Txt_Giac->text(), QStringLiteral("7"));
    QCOMPARE(f.Txt_Scorta->text(), QStringLiteral("1"));
    // Destinations are gathered for the record's item only, giving just "Pompa".
    QCOMPARE(comboList(f.DataCombo6), QStringList({"Pompa"}));
}

void TestForm14::loaderItemNoLongerInTheCatalogue()
{
    const Plant p = seedPlant();
    // Another item in another family shares the fuse's description, with figures 40 and 9.
    const int other = addItem(p.bearings, QStringLiteral("Fusibile 10A"), 40, 9);
    const int record = addIntervention(
        {.model = p.press, .unit = p.unit1, .item = p.fuse, .cause = p.wear, .quantity = 2});
    exec(QStringLiteral("DELETE FROM Tbl_Descrizione_Ricambi WHERE ID_DESCRIZIONE_RICAMBI = ?"),
        {p.fuse});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    chooseRecord(f, record);
    QVERIFY(other != p.fuse);
    // With the fuse's catalogue row gone, the loader keeps the record's item key but shows 0 for
    // stock, reserve and quantity, even though the record holds quantity 2, and doesn't take the
    // other item's 40 and 9.
    QCOMPARE(f.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(p.fuse));
    QCOMPARE(f.Txt_Giac->text(), QStringLiteral("0"));
    QCOMPARE(f.Txt_Scorta->text(), QStringLiteral("0"));
    QCOMPARE(f.Txt_prelievo->text(), QStringLiteral("0"));
}

void TestForm14::mouseDownPlacesTheConsumptionPanel_data()
{
    QTest::addColumn<QPoint>("at");
    // Points are in viewport pixels; y 0 is the top edge of the rows.
    QTest::newRow("the very top of the rows") << QPoint(30, 0);
    QTest::newRow("inside the rows") << QPoint(200, 45);
}

void TestForm14::mouseDownPlacesTheConsumptionPanel()
{
    QFETCH(QPoint, at);
    const Plant p = seedPlant();
    addIntervention({.model = p.press, .unit = p.unit1, .item = p.fuse, .cause = p.wear});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    // The viewport sits at an offset inside the grid, so the point is mapped into grid coordinates
    // before it is converted with kTwipsPerPixel.
    const QPoint inGrid = f.DataGrid2->viewport()->mapTo(f.DataGrid2, at);
    const double x = inGrid.x() * ui::kTwipsPerPixel;
    const double y = inGrid.y() * ui::kTwipsPerPixel;
    // Only a press is sent: the panel must already be placed before any release.
    QTest::mousePress(f.DataGrid2->viewport(), Qt::LeftButton, {}, at);
    const ui::TwipRect panel = ui::geometry(f.Frame10);
    // The panel's bottom edge sits at the pointer's height in the form, while its left edge equals
    // the pointer's x within the grid, with no grid offset added.
    QCOMPARE(panel.top + panel.height, ui::geometry(f.DataGrid2).top + y);
    QCOMPARE(panel.left, x);
    QTest::mouseRelease(f.DataGrid2->viewport(), Qt::LeftButton, {}, at);
}

void TestForm14::showAllEmptiesSearchesAndRecords()
{
    const Plant p = seedPlant();
    addIntervention({.model = p.press, .unit = p.unit1, .item = p.fuse, .cause = p.wear});
    addIntervention({.model = p.press, .unit = p.unit2, .item = p.fuse, .cause = p.wear});
    // The address of the first instance is kept only to compare it with the window that show-all
    // leaves.
    Form14 *before = &openForm14();
    before->Txt_Search_Ric->setText(QStringLiteral("Ric"));
    chooseUnit(*before, p.unit1);
    QCOMPARE(before->Label1->caption(), QStringLiteral("Trovati Componenti Macchina N° 1"));
    for (ui::TextBox *box :
        {before->Txt_Search_Mod_Macc, before->Txt_Search_Desc, before->Txt_Search_Destin})
        box->setText(QStringLiteral("x"));

    // Show-all replaces the window: after the flush the registry returns a new instance, and the
    // searches set on the old one are gone.
    QTest::mouseClick(before->Cmd_Vis_All, Qt::LeftButton);
    uisupport::flushDeletes();
    Form14 &f = ui::form<Form14>();
    QVERIFY(&f != before);
    QVERIFY(f.isVisible());
    for (ui::TextBox *box :
        {f.Txt_Search_Mod_Macc, f.Txt_Search_Ric, f.Txt_Search_Desc, f.Txt_Search_Destin})
        QVERIFY(box->text().isEmpty());
    // No unit is chosen on the new instance, so the records grid is empty and Label1 reads "0",
    // while the unit count still covers both units.
    QCOMPARE(f.DataGrid2->rowCount(), 0);
    QCOMPARE(f.Label1->caption(), QStringLiteral("0"));
    QCOMPARE(f.Label6->caption(), QStringLiteral("Conteggio Macchine: 2"));
    QCOMPARE(f.left(), 2655.0);
    QCOMPARE(f.top(), 2200.0);
}

QTEST_MAIN(TestForm14)
#include "tst_form14.moc"
