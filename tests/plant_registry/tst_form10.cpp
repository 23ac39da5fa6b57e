#include "testsupport.h"
#include "uisupport.h"

#include <ado/recordset.h>
#include <app_shell/workarea.h>
#include <plant_registry/form10.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>
#include <ui/window.h>

#include <QApplication>
#include <QtTest>

using plant_registry::Form10;
using testsupport::exec;
using testsupport::ProgramFolder;
using testsupport::scalar;

namespace {

// The schedule window as far as the numbering window reads it: its hidden model key.
class StandInForm7 : public ui::Window
{
public:
    static constexpr const char *Name = "Form7";
    // Builds only the hidden ID_MOD box; openedForScheduleModel fills it through the registry so
    // the numbering window opens limited to one model.
    StandInForm7()
        : ui::Window(QString::fromLatin1(Name))
    {
        ID_MOD = new ui::TextBox(this, QStringLiteral("ID_MOD"), 0, 0, 600, 300);
        ID_MOD->setVisible(false);
    }
    ui::TextBox *ID_MOD;
};

// Returns the highest model key after the insert, taken as the new row's key; machine names may
// repeat, since each call makes its own model row.
int addModel(const QString &machine, const QString &model)
{
    exec("INSERT INTO Tbl_Macchina (Macchina, Modello) VALUES (?, ?)", {machine, model});
    return scalar("SELECT max(ID_MODELLO) FROM Tbl_Macchina").toInt();
}

// Links the unit to the model key; the returned ID_NUM is what Txt_ID_NUM should show once that
// unit is chosen.
int addUnit(const QString &number, int model)
{
    exec("INSERT INTO Tbl_Numerazione (Numerazione, ID_MODELLO) VALUES (?, ?)", {number, model});
    return scalar("SELECT max(ID_NUM) FROM Tbl_Numerazione").toInt();
}

// The number is stored again beside the unit key, so renumbering has to rewrite these rows as
// well.
void addScheduleRow(int model, int unit, const QString &number, const QString &type)
{
    exec("INSERT INTO Tbl_Velkora (ID_MODELLO, ID_NUM, Numerazione, Manutenzione_Tipo) "
         "VALUES (?, ?, ?, ?)",
        {model, unit, number, type});
}

// The plan keeps its own copy of the number, which renumbering leaves as it was.
void addPlanRow(int model, int unit, const QString &number)
{
    exec("INSERT INTO Tbl_Planned (ID_MODELLO, ID_NUM, Numerazione) VALUES (?, ?, ?)",
        {model, unit, number});
}

QStringList items(const ui::ListBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->listCount(); ++i)
        texts << list->list(i);
    return texts;
}

// Chooses the item with that text, as the keyboard does; fails the test when it is missing.
bool choose(ui::ListBox *list, const QString &text)
{
    // Searches the visible texts, so when two items share a text the first one wins; tests with
    // repeated texts set the index directly.
    const int row = items(list).indexOf(text);
    if (row < 0)
        return false;
    // Setting the index runs the window's own selection handling, which fills the next list and
    // the text boxes.
    list->setListIndex(row);
    return true;
}

// What "Numera Macchine" does once the task windows are closed.
Form10 &openFromMenu()
{
    app_shell::ShowInWorkArea(QStringLiteral("Form10"));
    return ui::form<Form10>();
}

// Ordered by ID_NUM, so numbers come back in insertion order, not in the window's numeric order.
QStringList numbersOf(int model)
{
    QStringList numbers;
    ado::Recordset rs = ado::Recordset::query(
        "SELECT Numerazione FROM Tbl_Numerazione WHERE ID_MODELLO = ? ORDER BY ID_NUM", {model});
    for (; !rs.eof(); rs.moveNext())
        numbers << rs.field(0).text();
    return numbers;
}

} // namespace

class TestForm10 : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ui::Registry::reset();
        uisupport::registerStandInMain();
        ui::Registry::registerWindow(QStringLiteral("Form7"), [] { return new StandInForm7; });
        ui::Registry::registerWindow(QStringLiteral("Form10"), [] { return new Form10; });
        m_folder = std::make_unique<ProgramFolder>();
    }
    void cleanup()
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        m_folder.reset();
    }

    void designAndLoad();
    void emptyDatabaseOpensQuietly();
    void machinesListedOnceInUpperCase();
    void unitsListedByNumericValue();
    void modelWithoutUnitsWarnsAndTakesFirstUnit();
    void machineListsModelsOfNamesHoldingIt();
    void duplicateTest_data();
    void duplicateTest();
    void missingData_data();
    void missingData();
    void renumberRewritesUnitAndSchedule_data();
    void renumberRewritesUnitAndSchedule();
    void renumberNoChangesNothing();
    void renumberRefusedWhenNumberPartOfExisting();
    void deleteAnswers_data();
    void deleteAnswers();
    void deleteNoChangesNothing();
    void nothingSelected_data();
    void nothingSelected();
    void modelsWithSameNameKeepTheirKeys();
    void apostrophesListedAndChosen();
    void machineChosenByItsStoredName_data();
    void machineChosenByItsStoredName();
    void unitChosenByItsOwnKey_data();
    void unitChosenByItsOwnKey();
    void openedForScheduleModel();
    void focusColours();
    void chosenWithTheMouse();
    void failedRenumberChangesNothing();
    void failedDeleteChangesNothing();

private:
    // Created in init and reset in cleanup after the registry, so each test gets its own folder.
    std::unique_ptr<ProgramFolder> m_folder;
};

void TestForm10::designAndLoad()
{
    addModel("Pressa", "P200");
    Form10 &w = openFromMenu();
    QCOMPARE(w.caption(), QStringLiteral("NUMERAZIONE MACCHINE"));
    QCOMPARE(w.Frame3->caption(), QStringLiteral("MACCHINE PRESENTI              "));
    QCOMPARE(w.Frame1->caption(), QStringLiteral("MODELLO MACCHINA"));
    QCOMPARE(w.Frame2->caption(), QStringLiteral("NUMERAZIONE MACCHINE"));
    QCOMPARE(w.Frame4->caption(), QStringLiteral("INSERISCI"));
    QCOMPARE(w.Frame5->caption(), QStringLiteral("Modello"));
    QCOMPARE(w.Frame6->caption(), QStringLiteral("Numerazione"));
    QCOMPARE(w.Cmd_Add->caption(), QStringLiteral("INSERISCI"));
    QCOMPARE(w.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    QCOMPARE(w.Cmd_Delete->caption(), QStringLiteral("ELIMINA"));
    QCOMPARE(w.Cmd_Aggiorna->caption(), QStringLiteral("AGGIORNA"));
    // Positions are compared in twips through ui::geometry.
    const ui::TwipRect list = ui::geometry(w.List2);
    QCOMPARE(list.left, 840.0);
    QCOMPARE(list.top, 3960.0);
    QCOMPARE(ui::geometry(w.Cmd_Aggiorna).left, 7440.0);
    QCOMPARE(ui::geometry(w.Cmd_Aggiorna).width, 1935.0);
    // The three key boxes stay hidden; Label2 shows how many machines are listed, here 1.
    QVERIFY(w.Text1->isHidden() && w.Txt_ID_NUM->isHidden() && w.ID_MODELLO->isHidden());
    QCOMPARE(w.Label2->caption(), QStringLiteral("1"));
}

void TestForm10::emptyDatabaseOpensQuietly()
{
    // The scope records every message, and an empty database must open with none and a count of 0.
    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    QCOMPARE(w.List1->listCount(), 0);
    QCOMPARE(w.Label2->caption(), QStringLiteral("0"));
    QVERIFY(prompt->shown().isEmpty());
}

void TestForm10::machinesListedOnceInUpperCase()
{
    addModel("tornio", "T1");
    addModel("Pressa", "P1");
    addModel("Pressa", "P2");
    addModel("", "senza nome");
    exec("INSERT INTO Tbl_Macchina (Modello) VALUES ('nullo')");
    // Two Pressa rows and one tornio row list as two upper-cased names; the empty name and the
    // null name are left out, so Label2 shows 2.
    Form10 &w = openFromMenu();
    QCOMPARE(items(w.List1), QStringList({"PRESSA", "TORNIO"}));
    QCOMPARE(w.Label2->caption(), QStringLiteral("2"));

    // A lower-case name is still found when chosen.
    QVERIFY(choose(w.List1, "TORNIO"));
    QCOMPARE(items(w.List2), QStringList({"T1"}));
}

void TestForm10::unitsListedByNumericValue()
{
    const int model = addModel("Pressa", "P200");
    for (const char *n : {"10", "A1", "2", "9"})
        addUnit(QString::fromLatin1(n), model);
    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    QVERIFY(choose(w.List1, "PRESSA"));
    QCOMPARE(items(w.List2), QStringList({"P200"}));
    QVERIFY(choose(w.List2, "P200"));
    // A1 comes first and the numeric texts follow by value, so 10 sorts after 9 rather than next
    // to 1 as in text order.
    QCOMPARE(items(w.List3), QStringList({"A1", "2", "9", "10"}));
    // Choosing a model fills Txt_Modello with its name and the hidden Text1 with its key, and
    // shows no message when the model has units.
    QCOMPARE(w.Txt_Modello->text(), QStringLiteral("P200"));
    QCOMPARE(w.Text1->text(), QString::number(model));
    QVERIFY(prompt->shown().isEmpty());

    QVERIFY(choose(w.List3, "9"));
    // Choosing a unit fills Txt_Num with its number and Txt_ID_NUM with its own key, looked up
    // here by number.
    QCOMPARE(w.Txt_Num->text(), QStringLiteral("9"));
    QCOMPARE(w.Txt_ID_NUM->text(),
        scalar("SELECT ID_NUM FROM Tbl_Numerazione WHERE Numerazione = '9'").toString());
}

void TestForm10::modelWithoutUnitsWarnsAndTakesFirstUnit()
{
    const int model = addModel("Pressa", "P350");
    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    QVERIFY(choose(w.List1, "PRESSA"));
    QVERIFY(choose(w.List2, "P350"));
    // A model with no units shows one warning naming the model in brackets, leaves List3 empty and
    // still fills Txt_Modello.
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text,
        QStringLiteral("Non è stata trovata nessuna Numerazione per la Macchina [P350]!!!"));
    QCOMPARE(prompt->last().title, QStringLiteral("NUMERAZIONE [P350] MANCANTE!!"));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(w.List3->listCount(), 0);
    QCOMPARE(w.Txt_Modello->text(), QStringLiteral("P350"));

    // INSERISCI turns MODIFICA into SALVA and disables itself while a new number is typed; the
    // next Cmd_Edit click saves it.
    w.Cmd_Add->click();
    QCOMPARE(w.Cmd_Edit->caption(), QStringLiteral("SALVA"));
    QVERIFY(!w.Cmd_Add->isEnabled());
    QVERIFY(w.Cmd_Delete->isEnabled());
    QTest::keyClicks(w.Txt_Num, "1");
    w.Cmd_Edit->click();
    QCOMPARE(numbersOf(model), QStringList({"1"}));
    // After the save the window lists every machine again, with empty lists below.
    QCOMPARE(w.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    QVERIFY(w.Cmd_Add->isEnabled());
    QCOMPARE(items(w.List1), QStringList({"PRESSA"}));
    QCOMPARE(w.List2->listCount(), 0);
    QCOMPARE(w.Txt_Modello->text(), QString());
    QCOMPARE(w.Txt_Num->text(), QString());
}

void TestForm10::machineListsModelsOfNamesHoldingIt()
{
    // Choosing PRESSA lists the models of both PRESSA and PRESSA 2, since both names hold the
    // chosen text; choosing PRESSA 2 narrows the list to B.
    addModel("PRESSA", "A");
    addModel("PRESSA 2", "B");
    Form10 &w = openFromMenu();
    QVERIFY(choose(w.List1, "PRESSA"));
    QCOMPARE(items(w.List2), QStringList({"A", "B"}));
    QVERIFY(choose(w.List1, "PRESSA 2"));
    QCOMPARE(items(w.List2), QStringList({"B"}));
}

void TestForm10::duplicateTest_data()
{
    // stored is the number already in the database and typed is the one entered; sameModel puts
    // the stored number on P1, otherwise on P2.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("sameModel");
    QTest::addColumn<bool>("refused");
    // A typed number is refused when it is part of a stored number of the same model: 1 inside 10
    // is refused, while 10 is not inside 1 and is accepted. A typed % matches any stored number.
    QTest::newRow("10 refuses 1") << "10"
                                  << "1" << true << true;
    QTest::newRow("1 accepts 10") << "1"
                                  << "10" << true << false;
    QTest::newRow("same number refused") << "7"
                                         << "7" << true << true;
    QTest::newRow("other model's number accepted") << "7"
                                                   << "7" << false << false;
    QTest::newRow("typed % matches anything") << "3"
                                              << "%" << true << true;
}

void TestForm10::duplicateTest()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, sameModel);
    QFETCH(bool, refused);
    const int model = addModel("Pressa", "P1");
    const int other = addModel("Pressa", "P2");
    // When the stored number goes to P2, P1 gets 99, which holds none of the typed values, so P1
    // still has a unit.
    addUnit(stored, sameModel ? model : other);
    if (!sameModel)
        addUnit("99", model);

    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    QVERIFY(choose(w.List1, "PRESSA"));
    QVERIFY(choose(w.List2, "P1"));
    w.Cmd_Add->click();
    w.Txt_Num->setText(typed);
    // Messages from opening and choosing are cleared so only those of the save are counted.
    prompt->clear();
    w.Cmd_Edit->click();
    if (refused) {
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text,
            QStringLiteral("Esiste già la Numerazione [") + typed
                + QStringLiteral("] per la Macchina [P1] !!!"));
        QCOMPARE(prompt->last().title, QStringLiteral("NUMERAZIONE GIA' ESISTENTE"));
        QCOMPARE(prompt->last().code, 48);
        QCOMPARE(w.Cmd_Edit->caption(), QStringLiteral("SALVA"));
        QCOMPARE(w.Txt_Num->text(), typed);
        // On refusal no row with the typed number is added; the only allowed match is the stored
        // row itself.
        QVERIFY(!numbersOf(model).contains(typed) || typed == stored);
    } else {
        QVERIFY(prompt->shown().isEmpty());
        QVERIFY(numbersOf(model).contains(typed));
        // An accepted number goes to P1's key, checked on the newest unit row.
        QCOMPARE(scalar("SELECT ID_MODELLO FROM Tbl_Numerazione WHERE ID_NUM = "
                        "(SELECT max(ID_NUM) FROM Tbl_Numerazione)")
                     .toInt(),
            model);
    }
}

void TestForm10::missingData_data()
{
    QTest::addColumn<bool>("chooseModel");
    QTest::addColumn<QString>("typed");
    // Each row leaves one of the two required values empty; the save shows an error, writes
    // nothing and stays in SALVA.
    QTest::newRow("no number") << true << "";
    QTest::newRow("machine but no model") << false << "5";
}

void TestForm10::missingData()
{
    QFETCH(bool, chooseModel);
    QFETCH(QString, typed);
    const int model = addModel("Pressa", "P1");
    addUnit("1", model);
    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    QVERIFY(choose(w.List1, "PRESSA"));
    if (chooseModel)
        QVERIFY(choose(w.List2, "P1"));
    w.Cmd_Add->click();
    w.Txt_Num->setText(typed);
    w.Cmd_Edit->click();
    QCOMPARE(prompt->last().text, QStringLiteral("Macchina o Numerazione Mancante!"));
    QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI"));
    QCOMPARE(prompt->last().code, 16);
    QCOMPARE(numbersOf(model), QStringList({"1"}));
    QCOMPARE(w.Cmd_Edit->caption(), QStringLiteral("SALVA"));
}

void TestForm10::renumberRewritesUnitAndSchedule_data()
{
    QTest::addColumn<QString>("typedModel");
    QTest::addColumn<QString>("question");
    // With Txt_Modello still holding the chosen model's name, the question names only the machine;
    // typed over, it names the machine and the new number.
    QTest::newRow("model unchanged")
        << "P1"
        << "Stai per modificare la Numerazione della Macchina [P1] Vuoi Procedere??";
    QTest::newRow("model typed over") << "P1 bis"
                                      << "La Numerazione della Macchina [P1] Sta per essere "
                                         "modificata con [5'B] Vuoi Procedere??";
}

void TestForm10::renumberRewritesUnitAndSchedule()
{
    QFETCH(QString, typedModel);
    QFETCH(QString, question);
    const int model = addModel("Pressa", "P1");
    const int unit = addUnit("4", model);
    const int neighbour = addUnit("8", model);
    addScheduleRow(model, unit, "4", "Settimanale");
    addScheduleRow(model, unit, "4", "Mensile");
    addScheduleRow(model, neighbour, "8", "Settimanale");
    // Two schedule rows and one plan row carry unit 4's number; the neighbour unit 8 has its own
    // schedule row.
    addPlanRow(model, unit, "4");

    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    QVERIFY(choose(w.List1, "PRESSA"));
    QVERIFY(choose(w.List2, "P1"));
    QVERIFY(choose(w.List3, "4"));
    w.Txt_Modello->setText(typedModel);
    // The apostrophe must reach the tables intact; the check below doubles it inside the SQL
    // literal.
    w.Txt_Num->setText("5'B");
    // The yes is queued before the click that asks the question.
    prompt->answer(ui::vbYes);
    w.Cmd_Edit->click();

    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, question);
    QCOMPARE(prompt->last().title, QStringLiteral("Modifica Numerazione Macchina **P1**"));
    QCOMPARE(prompt->last().code, 36);
    QCOMPARE(scalar("SELECT Numerazione FROM Tbl_Numerazione WHERE ID_NUM = ?", {unit}).toString(),
        QStringLiteral("5'B"));
    // Both schedule rows of the renumbered unit now hold 5'B, matched by unit key, while the
    // neighbour's row keeps 8.
    QCOMPARE(
        scalar("SELECT count(*) FROM Tbl_Velkora WHERE ID_NUM = ? AND Numerazione = '5''B'", {unit})
            .toInt(),
        2);
    QCOMPARE(scalar("SELECT Numerazione FROM Tbl_Velkora WHERE ID_NUM = ?", {neighbour}).toString(),
        QStringLiteral("8"));
    // The weekly plan keeps the old number.
    QCOMPARE(scalar("SELECT Numerazione FROM Tbl_Planned WHERE ID_NUM = ?", {unit}).toString(),
        QStringLiteral("4"));
    // After a save the window returns to MODIFICA and reloads from the machine list, with the unit
    // list empty.
    QCOMPARE(w.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    QCOMPARE(items(w.List1), QStringList({"PRESSA"}));
    QCOMPARE(w.List3->listCount(), 0);
}

void TestForm10::renumberNoChangesNothing()
{
    const int model = addModel("Pressa", "P1");
    const int unit = addUnit("4", model);
    addScheduleRow(model, unit, "4", "Settimanale");
    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    QVERIFY(choose(w.List1, "PRESSA"));
    QVERIFY(choose(w.List2, "P1"));
    QVERIFY(choose(w.List3, "4"));
    w.Txt_Num->setText("6");
    // Answering no leaves the tables, the unit list and the typed text as they were.
    prompt->answer(ui::vbNo);
    w.Cmd_Edit->click();
    QCOMPARE(numbersOf(model), QStringList({"4"}));
    QCOMPARE(scalar("SELECT Numerazione FROM Tbl_Velkora").toString(), QStringLiteral("4"));
    QCOMPARE(items(w.List3), QStringList({"4"}));
    QCOMPARE(w.Txt_Num->text(), QStringLiteral("6"));
}

void TestForm10::renumberRefusedWhenNumberPartOfExisting()
{
    const int model = addModel("Pressa", "P1");
    addUnit("12", model);
    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    QVERIFY(choose(w.List1, "PRESSA"));
    QVERIFY(choose(w.List2, "P1"));
    QVERIFY(choose(w.List3, "12"));
    // 2 is part of 12, and 12 is the unit's own number; both are refused with the same title and
    // the stored number stays 12.
    for (const char *typed : {"2", "12"}) {
        w.Txt_Num->setText(QString::fromLatin1(typed));
        prompt->answer(ui::vbYes);
        w.Cmd_Edit->click();
        QCOMPARE(prompt->last().title, QStringLiteral("NUMERAZIONE GIA' ESISTENTE"));
        QCOMPARE(numbersOf(model), QStringList({"12"}));
    }
}

// fromSchedule and fromPlan are the answers to the second and third questions; the first, the
// delete confirmation, is always yes.
void TestForm10::deleteAnswers_data()
{
    QTest::addColumn<bool>("fromSchedule");
    QTest::addColumn<bool>("fromPlan");
    QTest::newRow("unit only") << false << false;
    QTest::newRow("and schedule") << true << false;
    QTest::newRow("and plan") << false << true;
    QTest::newRow("everywhere") << true << true;
}

void TestForm10::deleteAnswers()
{
    QFETCH(bool, fromSchedule);
    QFETCH(bool, fromPlan);
    const int model = addModel("Pressa", "P1");
    const int unit = addUnit("4", model);
    const int neighbour = addUnit("8", model);
    addScheduleRow(model, unit, "4", "Settimanale");
    addScheduleRow(model, neighbour, "8", "Settimanale");
    addPlanRow(model, unit, "4");
    addPlanRow(model, neighbour, "8");

    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    QVERIFY(choose(w.List1, "PRESSA"));
    QVERIFY(choose(w.List2, "P1"));
    QVERIFY(choose(w.List3, "4"));
    // Answers are used in the order the three questions are asked.
    prompt->answer(ui::vbYes);
    prompt->answer(fromSchedule ? ui::vbYes : ui::vbNo);
    prompt->answer(fromPlan ? ui::vbYes : ui::vbNo);
    w.Cmd_Delete->click();

    const QList<ui::ShownMessage> shown = prompt->shown();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0].text, QStringLiteral("Vuoi Veramente eliminare il Dato Selezionato?"));
    QCOMPARE(shown[0].title, QStringLiteral("ELIMINAZIONE DATI"));
    QCOMPARE(shown[1].text,
        QStringLiteral(
            "Vuoi eliminare la numerazione di questa macchina anche dalle Manutenzioni?"));
    QCOMPARE(shown[1].title, QStringLiteral("ELIMINA NUMERAZIONE DALLE MANUTENZIONI"));
    QCOMPARE(shown[2].text,
        QStringLiteral(
            "Vuoi eliminare la numerazione di questa macchina anche dal Plannned Manutenzioni?"));
    QCOMPARE(shown[2].title, QStringLiteral("ELIMINA NUMERAZIONE DAL PLANNED MANUTENZIONI"));
    for (const ui::ShownMessage &m : shown)
        QCOMPARE(m.code, 36);

    // The unit row goes whatever the later answers; its schedule and plan rows go only on yes, and
    // the neighbour's rows stay in every case.
    QCOMPARE(numbersOf(model), QStringList({"8"}));
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Velkora WHERE ID_NUM = ?", {unit}).toInt(),
        fromSchedule ? 0 : 1);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Planned WHERE ID_NUM = ?", {unit}).toInt(),
        fromPlan ? 0 : 1);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Velkora WHERE ID_NUM = ?", {neighbour}).toInt(), 1);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Planned WHERE ID_NUM = ?", {neighbour}).toInt(), 1);

    // The window is loaded afresh in the work area, with the extra 300 twips.
    Form10 &again = ui::form<Form10>();
    // A different instance shows the window was unloaded and loaded again, not refreshed in place.
    QVERIFY(&again != &w);
    QCOMPARE(items(again.List1), QStringList({"PRESSA"}));
    QCOMPARE(again.left(), 2655.0);
    QCOMPARE(again.top(), 2200.0);
    // 9959.04 - 2200 + 300 gives a height of 8059.04 twips.
    QCOMPARE(again.height(), 9959.04 - 2200 + 300);
}

void TestForm10::deleteNoChangesNothing()
{
    const int model = addModel("Pressa", "P1");
    const int unit = addUnit("4", model);
    addScheduleRow(model, unit, "4", "Settimanale");
    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    QVERIFY(choose(w.List1, "PRESSA"));
    QVERIFY(choose(w.List2, "P1"));
    QVERIFY(choose(w.List3, "4"));
    // A no to the first question stops there: one message, nothing deleted, and the same window
    // instance stays loaded.
    prompt->answer(ui::vbNo);
    w.Cmd_Delete->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(numbersOf(model), QStringList({"4"}));
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Velkora").toInt(), 1);
    QCOMPARE(ui::Registry::loaded("Form10"), &w);
}

void TestForm10::nothingSelected_data()
{
    // button names the command clicked; afterUnit says what follows the choice of a unit: nothing
    // chosen (empty), another model, another machine, or AGGIORNA.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("afterUnit");
    QTest::newRow("renumber, no unit chosen") << "Cmd_Edit"
                                              << "";
    QTest::newRow("delete, no unit chosen") << "Cmd_Delete"
                                            << "";
    QTest::newRow("renumber, other model chosen") << "Cmd_Edit"
                                                  << "model";
    QTest::newRow("delete, other machine chosen") << "Cmd_Delete"
                                                  << "machine";
    QTest::newRow("delete, after AGGIORNA") << "Cmd_Delete"
                                            << "aggiorna";
}

void TestForm10::nothingSelected()
{
    QFETCH(QString, button);
    QFETCH(QString, afterUnit);
    const int p1 = addModel("Pressa", "P1");
    const int p2 = addModel("Pressa", "P2");
    const int t1 = addModel("Tornio", "T1");
    addUnit("4", p1);
    addUnit("5", p2);
    addUnit("6", t1);
    // Only P1's unit has a schedule row, so any deletion from the schedule would show in the count
    // of 1 checked below.
    addScheduleRow(p1, 1, "4", "Settimanale");

    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    QVERIFY(choose(w.List1, "PRESSA"));
    QVERIFY(choose(w.List2, "P1"));
    if (!afterUnit.isEmpty()) {
        QVERIFY(choose(w.List3, "4"));
        // A chosen unit fills Txt_ID_NUM; each later step must clear it so the buttons find no key
        // to act on.
        QVERIFY(!w.Txt_ID_NUM->text().isEmpty());
        if (afterUnit == "model") {
            QVERIFY(choose(w.List2, "P2"));
        } else if (afterUnit == "machine") {
            QVERIFY(choose(w.List1, "TORNIO"));
            QVERIFY(choose(w.List2, "T1"));
        } else {
            w.Cmd_Aggiorna->click();
            QVERIFY(choose(w.List1, "PRESSA"));
            QVERIFY(choose(w.List2, "P1"));
        }
        QCOMPARE(w.Txt_ID_NUM->text(), QString());
    }
    w.Txt_Num->setText("9");
    prompt->clear();
    // Three yes answers are queued so that a click getting past the check would run a full
    // renumber or delete and change the counts below.
    prompt->answer(ui::vbYes);
    prompt->answer(ui::vbYes);
    prompt->answer(ui::vbYes);
    // The button is looked up by name and clicked as a CommandButton, so one test body covers both
    // buttons.
    static_cast<ui::CommandButton *>(w.control(button))->click();

    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Non è stato selezionato nessun dato!"));
    QCOMPARE(prompt->last().title, QStringLiteral("NESSUNA DATO SELEZIONATO"));
    QCOMPARE(prompt->last().code, 48);
    // Three units, P1 still holding 4 and one schedule row: nothing was written.
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Numerazione").toInt(), 3);
    QCOMPARE(numbersOf(p1), QStringList({"4"}));
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Velkora").toInt(), 1);
}

void TestForm10::modelsWithSameNameKeepTheirKeys()
{
    // Two models named X100 under different machines; each choice must carry its own key.
    const int pressModel = addModel("Pressa", "X100");
    const int latheModel = addModel("Tornio", "X100");
    addUnit("1", pressModel);
    addUnit("7", latheModel);

    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    QVERIFY(choose(w.List1, "TORNIO"));
    QVERIFY(choose(w.List2, "X100"));
    QCOMPARE(w.Text1->text(), QString::number(latheModel));
    QCOMPARE(items(w.List3), QStringList({"7"}));

    // The press's X100 already holds 1, so a check by model name alone would refuse this number.
    w.Cmd_Add->click();
    w.Txt_Num->setText("1");
    w.Cmd_Edit->click();
    // The lathe's model has no unit 1: the number goes to it, not to the press's model.
    QVERIFY(prompt->shown().isEmpty());
    QCOMPARE(numbersOf(latheModel), QStringList({"7", "1"}));
    QCOMPARE(numbersOf(pressModel), QStringList({"1"}));

    // Switching back to the press shows its own key and units.
    QVERIFY(choose(w.List1, "PRESSA"));
    QVERIFY(choose(w.List2, "X100"));
    QCOMPARE(w.Text1->text(), QString::number(pressModel));
    QCOMPARE(items(w.List3), QStringList({"1"}));
}

void TestForm10::apostrophesListedAndChosen()
{
    // Apostrophes in machine, model and unit names must be listed and chosen without any message,
    // and the chosen unit's key must be found.
    const int model = addModel("Sega d'angolo", "L'80");
    addUnit("3'A", model);
    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    QVERIFY(choose(w.List1, "SEGA D'ANGOLO"));
    QVERIFY(choose(w.List2, "L'80"));
    QVERIFY(choose(w.List3, "3'A"));
    QCOMPARE(w.Txt_ID_NUM->text(), scalar("SELECT ID_NUM FROM Tbl_Numerazione").toString());
    QVERIFY(prompt->shown().isEmpty());
}

void TestForm10::machineChosenByItsStoredName_data()
{
    QTest::addColumn<QStringList>("machines"); // each with one model named after it
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("row"); // the machine chosen
    QTest::addColumn<QStringList>("models");
    // Upper-casing turns ß into SS, so Straße lists as STRASSE, the same text as a machine stored
    // as STRASSE; row 0 must then give STRASSE's model and row 1 Straße's.
    const QString strasse = QString::fromUtf8("Straße");
    QTest::newRow("longer in upper case")
        << QStringList {strasse} << QStringList {"STRASSE"} << 0 << QStringList {strasse + " M"};
    QTest::newRow("beside its spelled-out name, chosen")
        << QStringList {strasse, "STRASSE"} << QStringList {"STRASSE", "STRASSE"} << 1
        << QStringList {strasse + " M"};
    QTest::newRow("the spelled-out name, chosen")
        << QStringList {strasse, "STRASSE"} << QStringList {"STRASSE", "STRASSE"} << 0
        << QStringList {"STRASSE M"};
    // *, % and _ must count as plain characters: PRESSA* and PRESSA% list only their own model,
    // and PRESSA_1 does not take in PRESSAX1.
    QTest::newRow("asterisk") << QStringList {"PRESSA*", "PRESSA 2"}
                              << QStringList {"PRESSA 2", "PRESSA*"} << 1
                              << QStringList {"PRESSA* M"};
    QTest::newRow("percent") << QStringList {"PRESSA%", "PRESSA 3"}
                             << QStringList {"PRESSA 3", "PRESSA%"} << 1
                             << QStringList {"PRESSA% M"};
    QTest::newRow("underscore") << QStringList {"PRESSA_1", "PRESSAX1"}
                                << QStringList {"PRESSA_1", "PRESSAX1"} << 0
                                << QStringList {"PRESSA_1 M"};
    QTest::newRow("apostrophe and percent")
        << QStringList {"L'80%", "L'80 B"} << QStringList {"L'80 B", "L'80%"} << 1
        << QStringList {"L'80% M"};
}

void TestForm10::machineChosenByItsStoredName()
{
    QFETCH(QStringList, machines);
    QFETCH(QStringList, listed);
    QFETCH(int, row);
    QFETCH(QStringList, models);
    for (const QString &machine : machines)
        addModel(machine, machine + " M");
    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    QCOMPARE(items(w.List1), listed);
    // The index is set directly because listed texts can repeat, which choose() could not tell
    // apart.
    w.List1->setListIndex(row);
    QCOMPARE(items(w.List2), models);
    // Text1 must hold the key of the model named after the machine's stored name.
    QCOMPARE(w.Text1->text(),
        scalar("SELECT ID_MODELLO FROM Tbl_Macchina WHERE Modello = ?", {models.first()})
            .toString());
    QVERIFY(prompt->shown().isEmpty());

    // The model and its units follow, and a new unit goes to that model.
    w.List2->setListIndex(0);
    QCOMPARE(w.Txt_Modello->text(), models.first());
    prompt->clear();
    w.Cmd_Add->click();
    w.Txt_Num->setText("1");
    w.Cmd_Edit->click();
    // With a single unit in the database, the join gives the model it was added to.
    QCOMPARE(scalar("SELECT Modello FROM Tbl_Macchina JOIN Tbl_Numerazione USING (ID_MODELLO)")
                 .toString(),
        models.first());
}

void TestForm10::unitChosenByItsOwnKey_data()
{
    QTest::addColumn<QStringList>("numbers"); // stored in this order on one model
    // Numbers that differ only in case, or ß against SS, must each keep their own key when chosen.
    QTest::newRow("case only") << QStringList {"a1", "A1"};
    QTest::newRow("apostrophe, case only") << QStringList {"5'b", "5'B"};
    QTest::newRow("sharp s") << QStringList {"STRASSE", QString::fromUtf8("Straße")};
}

void TestForm10::unitChosenByItsOwnKey()
{
    QFETCH(QStringList, numbers);
    const int model = addModel("Pressa", "P1");
    QHash<QString, int> keys;
    for (const QString &number : numbers)
        keys.insert(number, addUnit(number, model));
    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    QVERIFY(choose(w.List1, "PRESSA"));
    QVERIFY(choose(w.List2, "P1"));
    QCOMPARE(w.List3->listCount(), numbers.size());
    for (int row = 0; row < w.List3->listCount(); ++row) {
        w.List3->setListIndex(row);
        QCOMPARE(w.Txt_Num->text(), w.List3->list(row));
        QCOMPARE(w.Txt_ID_NUM->text(), QString::number(keys.value(w.List3->list(row))));
    }
    QVERIFY(prompt->shown().isEmpty());

    // The unit chosen last is the one deleted.
    const QString chosen = w.List3->list(w.List3->listCount() - 1);
    // Three yes answers cover the confirmation and both follow-up questions.
    for (int i = 0; i < 3; ++i)
        prompt->answer(ui::vbYes);
    w.Cmd_Delete->click();
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Numerazione WHERE ID_NUM = ?", {keys.value(chosen)})
                 .toInt(),
        0);
    // Only the chosen key's row is removed; the other spelling stays.
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Numerazione").toInt(), numbers.size() - 1);
}

void TestForm10::openedForScheduleModel()
{
    addModel("Pressa", "P1");
    const int lathe = addModel("Tornio", "T1");
    // Form7 gets the lathe's model key before Form10 opens; Form10 copies it into ID_MODELLO and
    // lists only that model's machine, until AGGIORNA lists every machine again.
    ui::Registry::setControlText("Form7", "ID_MOD", QString::number(lathe));
    Form10 &w = openFromMenu();
    QCOMPARE(w.ID_MODELLO->text(), QString::number(lathe));
    QCOMPARE(items(w.List1), QStringList({"TORNIO"}));
    QCOMPARE(w.Label2->caption(), QStringLiteral("1"));
    w.Cmd_Aggiorna->click();
    QCOMPARE(items(w.List1), QStringList({"PRESSA", "TORNIO"}));
    QCOMPARE(w.Label2->caption(), QStringLiteral("2"));
}

void TestForm10::focusColours()
{
    Form10 &w = openFromMenu();
    // The window must be the active one for focus changes to reach the boxes, and QTRY_COMPARE
    // waits for the focus events to be handled.
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.Txt_Num->setText("12");
    w.Txt_Num->setFocus();
    // A focused Txt_Num turns orange and selects all its text; losing focus brings back white
    // without touching the text.
    QTRY_COMPARE(ui::backColor(w.Txt_Num), QColor(255, 153, 0));
    QCOMPARE(w.Txt_Num->selectedText(), QStringLiteral("12"));
    w.Txt_Modello->setFocus();
    QTRY_COMPARE(ui::backColor(w.Txt_Num), QColor(255, 255, 255));
    QCOMPARE(w.Txt_Num->text(), QStringLiteral("12"));
}

void TestForm10::chosenWithTheMouse()
{
    const int model = addModel("Pressa", "P1");
    addUnit("3", model);
    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    // Item rectangles are valid only once the window is exposed; each click goes to the centre of
    // an item in the list's viewport.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto click = [](ui::ListBox *list, int row) {
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    };
    click(w.List1, 0);
    QCOMPARE(items(w.List2), QStringList({"P1"}));
    click(w.List2, 0);
    QCOMPARE(items(w.List3), QStringList({"3"}));
    click(w.List3, 0);
    QCOMPARE(w.Txt_Num->text(), QStringLiteral("3"));
    QCOMPARE(w.Txt_ID_NUM->text(), scalar("SELECT ID_NUM FROM Tbl_Numerazione").toString());
    QVERIFY(prompt->shown().isEmpty());
}

void TestForm10::failedRenumberChangesNothing()
{
    const int model = addModel("Pressa", "P1");
    addUnit("4", model);
    // Without the schedule table the second statement of the renumbering fails.
    exec("DROP TABLE Tbl_Velkora");
    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    QVERIFY(choose(w.List1, "PRESSA"));
    QVERIFY(choose(w.List2, "P1"));
    QVERIFY(choose(w.List3, "4"));
    w.Txt_Num->setText("6");
    prompt->answer(ui::vbYes);
    w.Cmd_Edit->click();
    // Two messages come up: the question, then the database error, whose text starts with the
    // number checked. The unit keeps 4, so its own update is not kept either, and the window keeps
    // its lists and typed text.
    QCOMPARE(prompt->shown().size(), 2);
    QVERIFY2(prompt->last().text.startsWith(QStringLiteral("-2147217865 ")),
        qPrintable(prompt->last().text));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(numbersOf(model), QStringList({"4"}));
    // Not reloaded as if it had worked.
    QCOMPARE(items(w.List3), QStringList({"4"}));
    QCOMPARE(w.Txt_Num->text(), QStringLiteral("6"));
}

void TestForm10::failedDeleteChangesNothing()
{
    const int model = addModel("Pressa", "P1");
    const int unit = addUnit("4", model);
    addScheduleRow(model, unit, "4", "Settimanale");
    // Without the plan table, one of the deletions fails once all three questions are answered
    // yes.
    exec("DROP TABLE Tbl_Planned");
    ui::ScriptedPromptScope prompt;
    Form10 &w = openFromMenu();
    QVERIFY(choose(w.List1, "PRESSA"));
    QVERIFY(choose(w.List2, "P1"));
    QVERIFY(choose(w.List3, "4"));
    for (int i = 0; i < 3; ++i)
        prompt->answer(ui::vbYes);
    w.Cmd_Delete->click();
    // Four messages come up: three questions and the error. The unit and its schedule row both
    // remain, so no deletion is kept, and the same window stays loaded instead of being reloaded.
    QCOMPARE(prompt->shown().size(), 4);
    QVERIFY(prompt->last().text.startsWith(QStringLiteral("-2147217865 ")));
    QCOMPARE(numbersOf(model), QStringList({"4"}));
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Velkora").toInt(), 1);
    QCOMPARE(ui::Registry::loaded("Form10"), &w);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestForm10 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form10.moc"
