// The schedule window: its design and load step, the list with its due-within filter, the
// reload and hand-over buttons, and the entry fields with their pickers and day buttons.
#include "schedulesupport.h"

#include <app_shell/workarea.h>
#include <plant_registry/form10.h>
#include <plant_registry/windows.h>
#include <servicing_procedures/form13.h>
#include <servicing_procedures/windows.h>
#include <servicing_schedule/form7.h>
#include <servicing_schedule/windows.h>

#include <QApplication>
#include <QFile>
#include <QtTest>

using namespace proceduressupport;
using namespace schedulesupport;
using servicing_schedule::Form7;
using testsupport::exec;
using testsupport::scalar;

namespace {

// Type keys as the seeded type table numbers them. Monthly has an interval of 4 weeks, weekly 1,
// and annual (key 7) 52, as typeShowsItsIntervalAndMinutes checks.
constexpr int kSettimanale = 1;
constexpr int kMensile = 3;
constexpr int kBimestrale = 4;
// The same day that ScheduleTest's init sets as "today", so dates built from kToday match what the
// windows compute.
const QDate kToday(2016, 3, 5);

// A press with procedures for two types and three units, a lathe with procedures and no
// units, and a drill without procedures.
struct Plant
{
    // Model keys as returned by addModel. They stay 0 until seedPlant fills them.
    int press = 0;
    int lathe = 0;
    int drill = 0;
};

// The press gets a monthly assignment of 45 minutes and a weekly one of 10, each with a procedure,
// plus units 1 to 3. The lathe gets one bimonthly assignment and procedure but no units, and the
// drill gets neither. The drill is therefore missing from the machine list, and choosing the
// lathe's model raises the missing-numbering prompt.
Plant seedPlant()
{
    Plant p;
    p.press = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    p.lathe = addModel(QStringLiteral("Tornio"), QStringLiteral("A 200"));
    p.drill = addModel(QStringLiteral("Trapano"), QStringLiteral("Z 10"));
    addAssignment(p.press, kMensile, 45);
    addAssignment(p.press, kSettimanale, 10);
    addAssignment(p.lathe, kBimestrale, 20);
    addTypeProcedure(p.press, kMensile, 1, QStringLiteral("Pulizia"), 45);
    addTypeProcedure(p.press, kSettimanale, 1, QStringLiteral("Controllo"), 10);
    addTypeProcedure(p.lathe, kBimestrale, 1, QStringLiteral("Olio"), 20);
    addUnits(p.press, 3);
    return p;
}

} // namespace

// ScheduleTest builds a fresh ScheduleFixture around every test, dated kToday.
class TestForm7 : public ScheduleTest
{
    Q_OBJECT

private slots:
    void opensInItsDesignState();
    void loadEnablesTheShellsTimer();
    void hiddenLoadListsEverythingWhenShown();
    void dueWithinFilter_data();
    void dueWithinFilter();
    void filterBoxTakesDigitsOnly();
    void reloadReturnsTheFilterToZero();
    void machineEmptiesTheOthersAndListsItsModelsTypes();
    void modelListsItsUnitsAndTypes();
    void modelWithoutUnitsAnsweredYes();
    void modelWithoutUnitsAnsweredNo();
    void sameModelNameOnTwoMachines();
    void textNamingNothingEmptiesItsKey_data();
    void textNamingNothingEmptiesItsKey();
    void typeShowsItsIntervalAndMinutes();
    void staffMemberShowsTheirTitle();
    void unitEnablesTheNoteButton();
    void dayButtons_data();
    void dayButtons();
    void dayButtonOnEmptyMask_data();
    void dayButtonOnEmptyMask();
    void clearScheduleFields();
    void infoWritesAndAnnouncesItsFile();
    void showProcedureHandsOverTheChoice_data();
    void showProcedureHandsOverTheChoice();
};

// Checks the values the window has straight after opening, before any choice. DTPicker2 keeps its
// design date, while DTPicker1 and MaskEdBox1 take today.
void TestForm7::opensInItsDesignState()
{
    Form7 &f = openForm7();
    QVERIFY(f.isVisible());
    QCOMPARE(f.Txt_Search->text(), QStringLiteral("0"));
    QCOMPARE(f.txtFrequenza->text(), QStringLiteral("1"));
    QVERIFY(!f.txtFrequenza->isEnabled());
    QVERIFY(!f.Txt_Tot_Minuti->isEnabled());
    QVERIFY(!f.Cmd_Edit->isEnabled());
    QVERIFY(!f.Cmd_Stop->isEnabled());
    QVERIFY(!f.Cmd_Add_Note->isEnabled());
    QCOMPARE(f.DTPicker2->value(), QDate(2012, 2, 14));
    QCOMPARE(f.DTPicker1->value(), kToday);
    QCOMPARE(f.MaskEdBox1->text(), QStringLiteral("05/03/2016"));
    QCOMPARE(f.MaskEdBox2->text(), QStringLiteral("__/__/____"));
    QCOMPARE(f.Label1->caption(), QStringLiteral("Conteggio Manutenzioni: 0"));
    // Each control must be hidden, and its name is reported if one is shown.
    for (QWidget *hidden : std::initializer_list<QWidget *> {f.Frame1, f.Frame2, f.Frame3,
             f.DataGrid2, f.DTPicker3, f.DTPicker5, f.Shape1, f.Lbl_ProgressBar, f.ProgressBar1,
             f.txtID, f.ID_MOD, f.ID_VELK, f.ID_NUM, f.ID_OPERATORE, f.Txt_Man_Tip})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
    QCOMPARE(f.Shape1->fillColor(), QColor(0x80, 0x80, 0xFF));

    // The grid's columns by position, the key hidden by its zero width.
    QCOMPARE(f.DataGrid1->columnCount(), 7);
    // Column 0 carries the key. Its zero width goes with its being the only column not visible.
    const QStringList captions
        = {"ID", "MACCHINA", "MODELLO", "NUM", "MANUTENZIONE TIPO", "ULTIMA", "PROSSIMA"};
    const QList<double> widths = {0, 2000, 2800, 600, 1500, 1200, 1200};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(f.DataGrid1->column(i).caption, captions.at(i));
        QCOMPARE(f.DataGrid1->column(i).width, widths.at(i));
        QCOMPARE(f.DataGrid1->column(i).visible, i > 0);
        QVERIFY(f.DataGrid1->column(i).locked);
    }
}

void TestForm7::loadEnablesTheShellsTimer()
{
    auto &main = ui::form<MainWithTimer4>();
    QVERIFY(!main.Timer4->enabled());
    ui::Registry::get(QString::fromLatin1(Form7::Name));
    QVERIFY(main.Timer4->enabled());
}

// Loaded hidden (as the main window's timer and other windows load it), then given a
// machine and shown: every list stands as a load in view leaves it, and the lists the
// machine's handler made stay the machine's.
void TestForm7::hiddenLoadListsEverythingWhenShown()
{
    // Three rows of press unit 1, due in 7, -2 and 1 days, each last done 28 days before.
    const Plant p = seedPlant();
    const int unit = unitOf(p.press, QStringLiteral("1"));
    for (int days : {7, -2, 1})
        addScheduleRow(p.press, unit, kMensile, kToday.addDays(days - 28), kToday.addDays(days));
    // A staff member with no title, so the staff list has one name.
    exec(QStringLiteral("INSERT INTO Tbl_Operatore (Operatore) VALUES ('Rossi')"));

    // ui::form loads the window hidden, as a timer or another window would.
    Form7 &f = ui::form<Form7>();
    QVERIFY(!f.isVisible());
    QCOMPARE(f.ID_MOD->text(), QString());
    // The machine handler already runs on the hidden window and sets the model key.
    f.DataCombo3->setText(QStringLiteral("Pressa"));
    QCOMPARE(f.ID_MOD->text(), QString::number(p.press));
    app_shell::ShowInWorkArea(QString::fromLatin1(Form7::Name));
    // Showing in the work area reuses the loaded instance instead of loading a new one.
    QCOMPARE(&ui::form<Form7>(), &f);

    QCOMPARE(comboItems(f.DataCombo3), QStringList({"Pressa", "Tornio"}));
    QCOMPARE(comboItems(f.DataCombo2), QStringList({"P 40"}));
    QCOMPARE(comboItems(f.DataCombo4), QStringList({"Settimanale", "Mensile"}));
    QCOMPARE(comboItems(f.DataCombo5), QStringList({"Rossi"}));
    // Listed by next date, whatever order the rows were stored in: -2 days gives 03/03, 1 gives
    // 06/03 and 7 gives 12/03.
    QCOMPARE(gridColumn(f.DataGrid1, QStringLiteral("Prossima")),
        QStringList({"03/03/2016", "06/03/2016", "12/03/2016"}));
    QCOMPARE(f.DataGrid1->column(6).caption, QStringLiteral("PROSSIMA"));
    QCOMPARE(f.Label1->caption(), QStringLiteral("Conteggio Manutenzioni: 3"));
}

// Rows fall due on 12/03, 04/04, 03/03, 06/03, 05/03 and 11/03. A filter of n keeps rows due
// before today plus n days. With 1 only the overdue row and today's remain, and with 7 the row on
// 12/03 is left out. The design "0", an empty box, "00" and a very long number all list every row.
void TestForm7::dueWithinFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    const QStringList all
        = {"03/03/2016", "05/03/2016", "06/03/2016", "11/03/2016", "12/03/2016", "04/04/2016"};
    QTest::newRow("design 0") << QStringLiteral("0") << all;
    QTest::newRow("empty") << QString() << all;
    QTest::newRow("00") << QStringLiteral("00") << all;
    QTest::newRow("1: today and overdue")
        << QStringLiteral("1") << QStringList {"03/03/2016", "05/03/2016"};
    QTest::newRow("7: the next six days") << QStringLiteral(
        "7") << QStringList {"03/03/2016", "05/03/2016", "06/03/2016", "11/03/2016"};
    QTest::newRow("a long way") << QStringLiteral("99999999999") << all;
}

void TestForm7::dueWithinFilter()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    const Plant p = seedPlant();
    const int unit = unitOf(p.press, QStringLiteral("1"));
    // Stored out of date order: the list orders them.
    for (int days : {7, 30, -2, 1, 0, 6})
        addScheduleRow(p.press, unit, kMensile, kToday.addDays(days - 28), kToday.addDays(days));

    Form7 &f = openForm7();
    f.Txt_Search->setText(typed);
    // Setting the text alone refreshes the list, with no button pressed.
    QCOMPARE(gridColumn(f.DataGrid1, QStringLiteral("Prossima")), listed);
    QCOMPARE(f.Label1->caption(),
        QStringLiteral("Conteggio Manutenzioni: ") + QString::number(listed.size()));
    QCOMPARE(f.DataGrid1->column(6).caption, QStringLiteral("PROSSIMA"));
    // The refreshed list keeps the key column hidden and the captions set in the design.
    QCOMPARE(f.DataGrid1->column(0).width, 0.0);
}

// Rows are due in -1, 5 and 20 days. A filter of 12 keeps two, a filter of 1 keeps one, and an
// empty box keeps all three.
void TestForm7::filterBoxTakesDigitsOnly()
{
    const Plant p = seedPlant();
    const int unit = unitOf(p.press, QStringLiteral("1"));
    for (int days : {-1, 5, 20})
        addScheduleRow(p.press, unit, kMensile, kToday.addDays(days - 28), kToday.addDays(days));
    Form7 &f = openForm7();
    QStringList counts;
    // Records each caption change of the count label, to see how many times the list was rebuilt.
    connect(f.Label1, &ui::Label::Change, &f, [&] { counts << f.Label1->caption(); });
    f.Txt_Search->setFocus();
    f.Txt_Search->selectAll();
    QTest::keyClick(f.Txt_Search, Qt::Key_Backspace);
    // The letters and the minus sign are refused and only the digits reach the box.
    QTest::keyClicks(f.Txt_Search, QStringLiteral("x1-2a"));
    QCOMPARE(f.Txt_Search->text(), QStringLiteral("12"));
    QCOMPARE(f.Label1->caption(), QStringLiteral("Conteggio Manutenzioni: 2"));
    QTest::keyClick(f.Txt_Search, Qt::Key_Backspace);
    QCOMPARE(f.Label1->caption(), QStringLiteral("Conteggio Manutenzioni: 1"));
    QTest::keyClick(f.Txt_Search, Qt::Key_Backspace);
    QCOMPARE(f.Txt_Search->text(), QString());
    QCOMPARE(f.Label1->caption(), QStringLiteral("Conteggio Manutenzioni: 3"));
    // Emptied, then 1, then 12, then 1, then emptied: one list for each text.
    QCOMPARE(counts,
        QStringList({"Conteggio Manutenzioni: 1", "Conteggio Manutenzioni: 2",
            "Conteggio Manutenzioni: 1", "Conteggio Manutenzioni: 3"}));
}

// With a filter of 3 only the row due in -1 days is listed, which is the count of 1 checked before
// the reload.
void TestForm7::reloadReturnsTheFilterToZero()
{
    const Plant p = seedPlant();
    const int unit = unitOf(p.press, QStringLiteral("1"));
    for (int days : {-1, 5, 20})
        addScheduleRow(p.press, unit, kMensile, kToday.addDays(days - 28), kToday.addDays(days));
    Form7 &first = openForm7();
    first.Txt_Search->setText(QStringLiteral("3"));
    first.DataCombo3->setText(QStringLiteral("Pressa"));
    first.DTPicker1->setValue(QDate(2016, 1, 1));
    QCOMPARE(first.Label1->caption(), QStringLiteral("Conteggio Manutenzioni: 1"));
    QPointer<Form7> old(&first);

    // The button unloads this window and loads a new one. flushDeletes lets the old object be
    // deleted, which the QPointer then shows.
    QTest::mouseClick(first.Cmd_Vis_All, Qt::LeftButton);
    uisupport::flushDeletes();
    QVERIFY(old.isNull());
    Form7 &f = ui::form<Form7>();
    QVERIFY(f.isVisible());
    // The new window is back in its design state: filter "0", every row counted, no machine or
    // model key, today's date, and placed at the work area's top-left corner.
    QCOMPARE(f.Txt_Search->text(), QStringLiteral("0"));
    QCOMPARE(f.Label1->caption(), QStringLiteral("Conteggio Manutenzioni: 3"));
    QCOMPARE(f.DataCombo3->text(), QString());
    QCOMPARE(f.ID_MOD->text(), QString());
    QCOMPARE(f.DTPicker1->value(), kToday);
    const app_shell::WorkArea area = app_shell::workArea();
    QCOMPARE(f.left(), area.left);
    QCOMPARE(f.top(), area.top);
}

// A second press model "B 10" with only a weekly procedure and assignment, to show which model a
// machine choice selects.
void TestForm7::machineEmptiesTheOthersAndListsItsModelsTypes()
{
    const Plant p = seedPlant();
    const int other = addModel(QStringLiteral("Pressa"), QStringLiteral("B 10"));
    addTypeProcedure(other, kSettimanale, 1, QStringLiteral("Controllo"), 5);
    addAssignment(other, kSettimanale, 5);
    Form7 &f = openForm7();
    QCOMPARE(comboItems(f.DataCombo3), QStringList({"Pressa", "Tornio"}));
    f.DataCombo2->setText(QStringLiteral("P 40"));
    f.DataCombo1->setText(QStringLiteral("2"));
    f.DataCombo4->setText(QStringLiteral("Mensile"));
    QVERIFY(!f.ID_NUM->text().isEmpty());

    // Choosing the machine again empties the model, unit and type texts that were set before, even
    // though the name is the same.
    f.DataCombo3->setText(QStringLiteral("Pressa"));
    QCOMPARE(f.DataCombo2->text(), QString());
    QCOMPARE(f.DataCombo1->text(), QString());
    QCOMPARE(f.DataCombo4->text(), QString());
    // The machine's first model with procedures, by name.
    QCOMPARE(f.ID_MOD->text(), QString::number(other));
    QCOMPARE(comboItems(f.DataCombo2), QStringList({"B 10", "P 40"}));
    QCOMPARE(comboItems(f.DataCombo4), QStringList({"Settimanale"}));
    QCOMPARE(f.ID_NUM->text(), QString());
    Q_UNUSED(p);
}

// A model that has units lists its unit numbers and its types without any prompt.
void TestForm7::modelListsItsUnitsAndTypes()
{
    const Plant p = seedPlant();
    Form7 &f = openForm7();
    ui::ScriptedPromptScope prompt;
    f.DataCombo3->setText(QStringLiteral("Pressa"));
    f.DataCombo2->setText(QStringLiteral("P 40"));
    QCOMPARE(f.ID_MOD->text(), QString::number(p.press));
    QCOMPARE(comboItems(f.DataCombo1), QStringList({"1", "2", "3"}));
    QCOMPARE(comboItems(f.DataCombo4), QStringList({"Settimanale", "Mensile"}));
    f.DataCombo1->setText(QStringLiteral("3"));
    QCOMPARE(f.ID_NUM->text(), QString::number(unitOf(p.press, QStringLiteral("3"))));
    QVERIFY(prompt->shown().isEmpty());
}

// The lathe's model has no units. Answering yes gives up this window and shows Form10 on that
// model at the work area's left.
void TestForm7::modelWithoutUnitsAnsweredYes()
{
    const Plant p = seedPlant();
    Form7 &f = openForm7();
    QPointer<Form7> form(&f);
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    f.DataCombo3->setText(QStringLiteral("Tornio"));
    f.DataCombo2->setText(QStringLiteral("A 200"));

    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text,
        QStringLiteral("Macchina sprovvista di Numerazione, per procedere all'inserimento "
                       "Manutenzioni devi prima assegnare la numerazione a questa macchina, "
                       "Vuoi Procedere?"));
    QCOMPARE(prompt->last().code, 52);
    QCOMPARE(prompt->last().title, QStringLiteral("NUMERAZIONE MACCHINA MANCANTE"));
    // Form7 is already gone from the registry, but its object lives until the deferred delete. The
    // empty record source shows the unit list was never queried.
    QVERIFY(!ui::Registry::isLoaded(QStringLiteral("Form7")));
    QVERIFY(ui::Registry::isLoaded(QStringLiteral("Form10")));
    auto &form10 = ui::form<plant_registry::Form10>();
    QVERIFY(form10.isVisible());
    QCOMPARE(form10.ID_MODELLO->text(), QString::number(p.lathe));
    QCOMPARE(form10.left(), app_shell::workArea().left);
    // The handler stopped with the window given up: it listed no unit numbers.
    QVERIFY(!form.isNull());
    QCOMPARE(form->Adodc4->recordSource(), QString());
    QCOMPARE(form->DataCombo2->text(), QStringLiteral("A 200"));
    uisupport::flushDeletes();
    QVERIFY(form.isNull());
}

// Answering no keeps Form7. The model text is emptied while the model key and the type list stay
// the lathe's, and no units are listed.
void TestForm7::modelWithoutUnitsAnsweredNo()
{
    const Plant p = seedPlant();
    Form7 &f = openForm7();
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbNo);
    f.DataCombo3->setText(QStringLiteral("Tornio"));
    f.DataCombo2->setText(QStringLiteral("A 200"));
    QCOMPARE(prompt->shown().size(), 1);
    QVERIFY(ui::Registry::isLoaded(QStringLiteral("Form7")));
    QVERIFY(!ui::Registry::isLoaded(QStringLiteral("Form10")));
    QCOMPARE(f.DataCombo2->text(), QString());
    QCOMPARE(f.ID_MOD->text(), QString::number(p.lathe));
    QCOMPARE(comboItems(f.DataCombo4), QStringList({"Bimestrale"}));
    QCOMPARE(comboItems(f.DataCombo1), QStringList());
}

// Both machines have a model named "P200". The model key and unit key must follow the
// machine-and-model pair, not the name alone.
void TestForm7::sameModelNameOnTwoMachines()
{
    const int press = addModel(QStringLiteral("Pressa"), QStringLiteral("P200"));
    const int pump = addModel(QStringLiteral("Pompa"), QStringLiteral("P200"));
    for (int model : {press, pump}) {
        addTypeProcedure(model, kMensile, 1, QStringLiteral("Pulizia"), 10);
        addUnits(model, 1);
    }
    Form7 &f = openForm7();
    ui::ScriptedPromptScope prompt;
    for (const auto &[machine, model] :
        {std::pair {QStringLiteral("Pompa"), pump}, std::pair {QStringLiteral("Pressa"), press}}) {
        f.DataCombo3->setText(machine);
        f.DataCombo2->setText(QStringLiteral("P200"));
        QCOMPARE(f.ID_MOD->text(), QString::number(model));
        f.DataCombo1->setText(QStringLiteral("1"));
        QCOMPARE(f.ID_NUM->text(), QString::number(unitOf(model, QStringLiteral("1"))));
    }
    QVERIFY(prompt->shown().isEmpty());
}

// Each row gives a field, a text naming none of its items, and the hidden boxes that text must
// empty. Texts with a quote must do the same and raise no prompt.
void TestForm7::textNamingNothingEmptiesItsKey_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("emptied");
    QTest::newRow("part of a machine")
        << QStringLiteral("DataCombo3") << QStringLiteral("Pre") << QStringList {"ID_MOD"};
    QTest::newRow("part of a model")
        << QStringLiteral("DataCombo2") << QStringLiteral("P 4") << QStringList {"ID_MOD"};
    QTest::newRow("a model of another machine")
        << QStringLiteral("DataCombo2") << QStringLiteral("A 200") << QStringList {"ID_MOD"};
    QTest::newRow("quote in a model")
        << QStringLiteral("DataCombo2") << QStringLiteral("P'4") << QStringList {"ID_MOD"};
    QTest::newRow("no such number")
        << QStringLiteral("DataCombo1") << QStringLiteral("9") << QStringList {"ID_NUM"};
    QTest::newRow("quote in a number")
        << QStringLiteral("DataCombo1") << QStringLiteral("1'") << QStringList {"ID_NUM"};
    QTest::newRow("part of a type") << QStringLiteral("DataCombo4") << QStringLiteral("Mens")
                                    << QStringList {"ID_VELK", "txtFrequenza"};
    QTest::newRow("part of a name") << QStringLiteral("DataCombo5") << QStringLiteral("Ros")
                                    << QStringList {"ID_OPERATORE", "Txt_Qualifica"};
    QTest::newRow("quote in a name") << QStringLiteral("DataCombo5") << QStringLiteral("D'Ro")
                                     << QStringList {"ID_OPERATORE", "Txt_Qualifica"};
}

// Every field is chosen first so that each key starts non-empty. Then the row's text is typed over
// the field's selected text.
void TestForm7::textNamingNothingEmptiesItsKey()
{
    QFETCH(QString, combo);
    QFETCH(QString, typed);
    QFETCH(QStringList, emptied);
    seedPlant();
    addStaff(QStringLiteral("Rossi Mario"), QStringLiteral("Elettricista"));
    Form7 &f = openForm7();
    ui::ScriptedPromptScope prompt;
    // Everything chosen first, each key set.
    f.DataCombo3->setText(QStringLiteral("Pressa"));
    f.DataCombo2->setText(QStringLiteral("P 40"));
    f.DataCombo1->setText(QStringLiteral("2"));
    f.DataCombo4->setText(QStringLiteral("Mensile"));
    f.DataCombo5->setText(QStringLiteral("Rossi Mario"));
    for (const char *box :
        {"ID_MOD", "ID_NUM", "ID_VELK", "txtFrequenza", "ID_OPERATORE", "Txt_Qualifica"})
        QVERIFY2(!ui::textOf(f.control(QString::fromLatin1(box))).isEmpty(), box);

    // The named control must be a data combo. QVERIFY stops the test if the cast gives null.
    auto *field = qobject_cast<ui::DataCombo *>(f.control(combo));
    QVERIFY(field);
    field->setFocus();
    field->lineEdit()->selectAll();
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), typed);
    QVERIFY(prompt->shown().isEmpty());
    for (const QString &box : emptied)
        QVERIFY2(ui::textOf(f.control(box)).isEmpty(), qPrintable(box));
}

// The monthly type shows a 4-week interval and the press's 45 minutes, and the weekly type shows 1
// week and 10 minutes.
void TestForm7::typeShowsItsIntervalAndMinutes()
{
    const Plant p = seedPlant();
    Form7 &f = openForm7();
    f.DataCombo3->setText(QStringLiteral("Pressa"));
    f.DataCombo2->setText(QStringLiteral("P 40"));
    f.DataCombo4->setText(QStringLiteral("Mensile"));
    QCOMPARE(f.ID_VELK->text(), QString::number(kMensile));
    QCOMPARE(f.txtFrequenza->text(), QStringLiteral("4"));
    QCOMPARE(f.Txt_Tot_Minuti->text(), QStringLiteral("45"));
    f.DataCombo4->setText(QStringLiteral("Settimanale"));
    QCOMPARE(f.ID_VELK->text(), QString::number(kSettimanale));
    QCOMPARE(f.txtFrequenza->text(), QStringLiteral("1"));
    QCOMPARE(f.Txt_Tot_Minuti->text(), QStringLiteral("10"));
    // A type the model has no assignment of keeps the minutes shown.
    f.DataCombo4->setText(QStringLiteral("Annuale"));
    QCOMPARE(f.ID_VELK->text(), QStringLiteral("7"));
    QCOMPARE(f.txtFrequenza->text(), QStringLiteral("52"));
    QCOMPARE(f.Txt_Tot_Minuti->text(), QStringLiteral("10"));
    Q_UNUSED(p);
}

// Staff are listed by name, and a lower-case name still finds its row, giving that member's key
// and title.
void TestForm7::staffMemberShowsTheirTitle()
{
    addStaff(QStringLiteral("Bianchi Anna"), QStringLiteral("Meccanico"));
    const int rossi = addStaff(QStringLiteral("Rossi Mario"), QStringLiteral("Elettricista"));
    Form7 &f = openForm7();
    QCOMPARE(comboItems(f.DataCombo5), QStringList({"Bianchi Anna", "Rossi Mario"}));
    f.DataCombo5->setText(QStringLiteral("rossi mario"));
    QCOMPARE(f.ID_OPERATORE->text(), QString::number(rossi));
    QCOMPARE(f.Txt_Qualifica->text(), QStringLiteral("Elettricista"));
}

// The note button follows only whether the unit key box has text. No unit with key 4 needs to
// exist.
void TestForm7::unitEnablesTheNoteButton()
{
    Form7 &f = openForm7();
    f.ID_NUM->setText(QStringLiteral("4"));
    QVERIFY(f.Cmd_Add_Note->isEnabled());
    f.ID_NUM->setText(QString());
    QVERIFY(!f.Cmd_Add_Note->isEnabled());
}

// Command2 moves the date one day on and Command1 one day back, crossing the year's end and into
// 29 February. A date that does not exist, or a partly filled mask, is left as it is.
void TestForm7::dayButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow(">> over the year's end")
        << QStringLiteral("Command2") << QStringLiteral("31/12/2016")
        << QStringLiteral("01/01/2017");
    QTest::newRow("<< into a leap day")
        << QStringLiteral("Command1") << QStringLiteral("01/03/2016")
        << QStringLiteral("29/02/2016");
    QTest::newRow(">> on no date") << QStringLiteral("Command2") << QStringLiteral("31/02/2016")
                                   << QStringLiteral("31/02/2016");
    QTest::newRow("<< on no date") << QStringLiteral("Command1") << QStringLiteral("31/02/2016")
                                   << QStringLiteral("31/02/2016");
    QTest::newRow("<< on a part date") << QStringLiteral("Command1") << QStringLiteral("01/03/____")
                                       << QStringLiteral("01/03/____");
}

// DTPicker1 starts at 1 June. It takes the moved date only when the result is a valid date, and no
// prompt is shown either way.
void TestForm7::dayButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Form7 &f = openForm7();
    ui::ScriptedPromptScope prompt;
    f.DTPicker1->setValue(QDate(2016, 6, 1));
    f.MaskEdBox1->setText(before);
    QTest::mouseClick(qobject_cast<QPushButton *>(f.control(button)), Qt::LeftButton);
    QCOMPARE(f.MaskEdBox1->text(), after);
    const QDate moved = QDate::fromString(after, QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(f.DTPicker1->value(), moved.isValid() ? moved : QDate(2016, 6, 1));
    QVERIFY(prompt->shown().isEmpty());
}

// On an empty mask each button prompts. Afterwards focus goes to MaskEdBox1 for << and to
// DTPicker1 for >>.
void TestForm7::dayButtonOnEmptyMask_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("focused");
    QTest::newRow("<<") << QStringLiteral("Command1") << QStringLiteral("MaskEdBox1");
    QTest::newRow(">>") << QStringLiteral("Command2") << QStringLiteral("DTPicker1");
}

void TestForm7::dayButtonOnEmptyMask()
{
    QFETCH(QString, button);
    QFETCH(QString, focused);
    Form7 &f = openForm7();
    // The window is made active so that the focus set by the handler can be read back through
    // focusWidget.
    QApplication::setActiveWindow(&f);
    ui::ScriptedPromptScope prompt;
    f.DTPicker1->setValue(QDate(2016, 6, 1));
    f.MaskEdBox1->setText(QString());
    QCOMPARE(f.MaskEdBox1->text(), QStringLiteral("__/__/____"));
    QTest::mouseClick(qobject_cast<QPushButton *>(f.control(button)), Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Inserisci la Data!!"));
    QCOMPARE(prompt->last().code, 16);
    QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI"));
    QCOMPARE(f.MaskEdBox1->text(), QStringLiteral("__/__/____"));
    QCOMPARE(f.DTPicker1->value(), QDate(2016, 6, 1));
    // Polled until it matches, in case the focus change is delivered through the event loop.
    QTRY_COMPARE(f.focusWidget() ? f.focusWidget()->objectName() : QString(), focused);
}

// Fills every schedule field, shows the stop panel and its date picker, and sets the stop label
// before clearing.
void TestForm7::clearScheduleFields()
{
    seedPlant();
    const int rossi = addStaff(QStringLiteral("Rossi Mario"), QStringLiteral("Elettricista"));
    Q_UNUSED(rossi);
    Form7 &f = openForm7();
    f.txtID->setText(QStringLiteral("7"));
    f.DataCombo3->setText(QStringLiteral("Pressa"));
    f.DataCombo2->setText(QStringLiteral("P 40"));
    f.DataCombo1->setText(QStringLiteral("1"));
    f.DataCombo4->setText(QStringLiteral("Mensile"));
    f.DataCombo5->setText(QStringLiteral("Rossi Mario"));
    for (ui::TextBox *box : {f.Txt_Db, f.Txt_Week, f.TXT})
        box->setText(QStringLiteral("x"));
    f.Frame2->show();
    f.DTPicker3->show();
    f.Label16->setCaption(QStringLiteral("fermo"));
    QVERIFY(f.Cmd_Add_Note->isEnabled());

    // Afterwards every key and text is empty, DTPicker1 is today and DTPicker2 is 15 days later
    // (20/03/2016), MaskEdBox2 is an empty mask, the note button is disabled and the panels are
    // hidden.
    f.ClearScheduleFields();
    for (ui::TextBox *box : {f.txtID, f.ID_MOD, f.ID_NUM, f.ID_VELK, f.ID_OPERATORE,
             f.Txt_Qualifica, f.Txt_Tot_Minuti, f.Txt_Db, f.Txt_Week, f.TXT})
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    for (ui::DataCombo *combo :
        {f.DataCombo1, f.DataCombo2, f.DataCombo3, f.DataCombo4, f.DataCombo5})
        QVERIFY2(combo->text().isEmpty(), qPrintable(combo->objectName()));
    QCOMPARE(f.DTPicker1->value(), kToday);
    QCOMPARE(f.DTPicker2->value(), kToday.addDays(15));
    QCOMPARE(f.MaskEdBox2->text(), QStringLiteral("__/__/____"));
    QVERIFY(!f.Cmd_Add_Note->isEnabled());
    QVERIFY(f.Frame2->isHidden());
    QVERIFY(f.DTPicker3->isHidden());
    QVERIFY(f.DataGrid2->isHidden());
    QCOMPARE(f.Label16->caption(), QString());
}

void TestForm7::infoWritesAndAnnouncesItsFile()
{
    Form7 &f = openForm7();
    uisupport::OpenedFiles opened;
    ui::ScriptedPromptScope prompt;
    // An Info.txt with other text already exists, so the button must overwrite it rather than
    // append.
    const QString path = m_fixture->folder->file(QStringLiteral("Info.txt"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("vecchio testo\r\n");
    old.close();

    QTest::mouseClick(f.Cmd_Info, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    // The message names the program folder in native separators, and OpenedFiles confirms that
    // exactly this file was opened.
    QCOMPARE(prompt->last().text,
        QStringLiteral("Il File 'Info.txt' che verrà aperto automaticamente dopo il Click, è "
                       "stato salvato in:  ")
            + QDir::toNativeSeparators(QDir::cleanPath(m_fixture->folder->path())));
    QCOMPARE(prompt->last().code, 64);
    QCOMPARE(prompt->last().title, QStringLiteral("Info --"));
    QCOMPARE(opened.paths(), QStringList({path}));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Lines end in CRLF. Splitting on '\n' leaves a trailing empty piece, so nine lines give 10
    // pieces.
    const QList<QByteArray> lines = written.readAll().split('\n');
    QCOMPARE(lines.at(0), QByteArray("DATA 05/03/2016\r"));
    QCOMPARE(lines.at(2), QByteArray("INFORMAZIONI PER UNA VISUALIZZAZIONE CORRETTA DELLE DATE\r"));
    QCOMPARE(lines.size(), 10); // nine lines, each ended
}

void TestForm7::showProcedureHandsOverTheChoice_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("nothing chosen") << false;
    QTest::newRow("model and type chosen") << true;
}

// Form7 stays loaded while Form13 opens at the work area's left. When a choice was made, the model
// and type keys and their texts are passed on; otherwise they stay empty.
void TestForm7::showProcedureHandsOverTheChoice()
{
    QFETCH(bool, chosen);
    const Plant p = seedPlant();
    Form7 &f = openForm7();
    if (chosen) {
        f.DataCombo3->setText(QStringLiteral("Pressa"));
        f.DataCombo2->setText(QStringLiteral("P 40"));
        f.DataCombo4->setText(QStringLiteral("Mensile"));
    }
    QTest::mouseClick(f.Cmd_Vis_Procedura, Qt::LeftButton);

    QVERIFY(ui::Registry::isLoaded(QStringLiteral("Form7")));
    auto &form13 = ui::form<servicing_procedures::Form13>();
    QVERIFY(form13.isVisible());
    QCOMPARE(form13.left(), app_shell::workArea().left);
    QCOMPARE(form13.Txt_ID_MODELLO->text(), chosen ? QString::number(p.press) : QString());
    QCOMPARE(form13.Txt_ID_VELK_TIPO->text(), chosen ? QString::number(kMensile) : QString());
    QCOMPARE(form13.DataCombo2->text(), chosen ? QStringLiteral("Pressa") : QString());
    QCOMPARE(form13.DataCombo3->text(), chosen ? QStringLiteral("P 40") : QString());
    QCOMPARE(form13.DataCombo4->text(), chosen ? QStringLiteral("Mensile") : QString());
    // The assignment list follows the choice: only the press's monthly assignment.
    QCOMPARE(form13.DataGrid2->recordset().recordCount(), chosen ? 1 : 3);
}

QTEST_MAIN(TestForm7)
#include "tst_form7.moc"
