/*
 * Tests for Form5's add, change, delete and print commands and for the tables each write reaches.
 * Each test makes its own ProgramFolder, stores departments and models through registrysupport,
 * queues answers on a ScriptedPromptScope and clicks the commands. It then reads the tables back
 * with scalar. Before each test, init replaces Form7, Form9 and Form4 with Watched windows that
 * record their unloads, and hides report previews. Saves, changes and deletes reload the window,
 * so tests fetch ui::form<Form5>() again before checking it.
 */
#include "registrysupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>
#include <plant_registry/form5.h>
#include <plant_registry/windows.h>
#include <report/report.h>

#include <QApplication>
#include <QtTest>

using plant_registry::Form5;
using testsupport::exec;
using testsupport::ProgramFolder;
using testsupport::scalar;

using registrysupport::addDepartment;
using registrysupport::addModel;

namespace {

// A window of the program other windows unload; counts its unloads.
class Watched : public ui::Window
{
public:
    // Stands in for another window, so a test can see which windows a change unloads without
    // loading their real code.
    explicit Watched(const QString &name)
        : ui::Window(name)
    { }
    // Shared by all instances and cleared in init; names are appended in unload order.
    static inline QStringList unloaded;

protected:
    void Form_Unload() override { unloaded << name(); }
};

// Rows of a model in every table a change or a delete reaches, and in those it keeps.
void addCopies(int model, const QString &machine, const QString &name)
{
    // The five tables in kCopyTables carry the machine and model names beside the key, while the
    // rest hold only the key. The Tbl_Fermi_Macchina row is keyed by ID_NUM = model * 100 (model 3
    // gives 300), not by ID_MODELLO.
    exec("INSERT INTO Tbl_Velkora (ID_MODELLO, Macchina, Modello) VALUES (?, ?, ?)",
        {model, machine, name});
    exec("INSERT INTO Tbl_Proc_General_Macc (ID_MODELLO, Macchina, Modello) VALUES (?, ?, ?)",
        {model, machine, name});
    exec("INSERT INTO Tbl_Assegna_M (ID_MODELLO, Macchina, Modello) VALUES (?, ?, ?)",
        {model, machine, name});
    exec("INSERT INTO Tbl_Planned (ID_MODELLO, Macchina, Modello) VALUES (?, ?, ?)",
        {model, machine, name});
    exec("INSERT INTO Tbl_Ricerca (ID_MODELLO, Macchina, Modello) VALUES (?, ?, ?)",
        {model, machine, name});
    exec("INSERT INTO Tbl_Numerazione (ID_MODELLO, Numerazione) VALUES (?, '1')", {model});
    exec(
        "INSERT INTO Tbl_Proc_General (ID_MODELLO, Num, Titolo) VALUES (?, 1, 'Pulizia')", {model});
    exec("INSERT INTO Tbl_ProcedureM (ID_MODELLO, Titolo) VALUES (?, 'Pulizia')", {model});
    exec("INSERT INTO Tbl_Fermi_Macchina (ID_NUM, ID_VELK_TIPO) VALUES (?, 1)", {model * 100});
    exec("INSERT INTO Tbl_Velkora_Note (ID_MODELLO, Ultima) VALUES (?, '01/01/2026')", {model});
}

// Tables whose copies of the names a change must rewrite, and which a rename that fails must leave
// untouched.
const QStringList kCopyTables
    = {"Tbl_Velkora", "Tbl_Proc_General_Macc", "Tbl_Assegna_M", "Tbl_Planned", "Tbl_Ricerca"};

// Returns machine then model for the row with that key in the given table.
QStringList namesIn(const QString &table, int model)
{
    return {
        scalar(QStringLiteral("SELECT Macchina FROM %1 WHERE ID_MODELLO = ?").arg(table), {model})
            .toString(),
        scalar(QStringLiteral("SELECT Modello FROM %1 WHERE ID_MODELLO = ?").arg(table), {model})
            .toString()};
}

// Number of rows with the key in the given table; used to tell deleted rows from kept ones.
int count(const QString &table, int model)
{
    return scalar(
        QStringLiteral("SELECT count(*) FROM %1 WHERE ID_MODELLO = ?").arg(table), {model})
        .toInt();
}

Form5 &openForm5()
{
    app_shell::ShowInWorkArea(QString::fromLatin1(Form5::Name));
    return ui::form<Form5>();
}

// Searches by key in column 0 of the grid's recordset rather than by name, because some tests
// store two models with the same names; -1 when the key is not listed.
int rowOf(Form5 &f, int key)
{
    const ado::Recordset rs = f.DataGrid1->recordset();
    for (int r = 0; r < rs.recordCount(); ++r)
        if (rs.valueAt(r, 0).toInt() == key)
            return r;
    return -1;
}

// Clicks the machine column of the model's row, as a user would, which loads the fields and the
// key.
void choose(Form5 &f, int key)
{
    f.DataGrid1->clickCell(rowOf(f, key), 1);
}

} // namespace

class TestForm5Edit : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ui::Registry::reset();
        uisupport::registerStandInMain();
        plant_registry::registerWindows();
        // These registrations come after registerWindows, and each factory captures its name so
        // the Watched window reports it on unload.
        for (const char *name : {"Form7", "Form9", "Form4"})
            ui::Registry::registerWindow(QString::fromLatin1(name),
                [name] { return new Watched(QString::fromLatin1(name)); });
        Watched::unloaded.clear();
        // Reports are still built and can be inspected through report::get, but their previews are
        // kept hidden.
        report::setPreviewsVisible(false);
    }
    void cleanup()
    {
        // Reports are unloaded before the registry reset so that no preview outlives the windows.
        report::unloadAll();
        ui::Registry::reset();
        uisupport::flushDeletes();
    }

    void missingDataIsRefused_data();
    void missingDataIsRefused();
    void saveAddsARowAndReselectsTheLastChoice();
    void saveWithNoChoiceLoadsNoRow();
    void changeOfARowChosenInASearch();
    void changeQuestionForms_data();
    void changeQuestionForms();
    void changeRewritesTheCopiesOfThatModelOnly();
    void changeKeepsTheDepartmentOfTheRow_data();
    void changeKeepsTheDepartmentOfTheRow();
    void awkwardNamesChangeTheModelChosen_data();
    void awkwardNamesChangeTheModelChosen();
    void changeAnsweredNoWritesNothing();
    void failedChangeLeavesEveryTableAsItWas();
    void editWithNothingChosen();
    void deleteRemovesSomeRowsAndKeepsOthers();
    void generalProceduresPrint();
};

void TestForm5Edit::missingDataIsRefused_data()
{
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("saved");
    QTest::newRow("complete") << "PRESSA"
                              << "P 200"
                              << "OFFICINA"
                              << "Attuale" << true;
    QTest::newRow("no machine") << ""
                                << "P 200"
                                << "OFFICINA"
                                << "Attuale" << false;
    QTest::newRow("no model") << "PRESSA"
                              << ""
                              << "OFFICINA"
                              << "Attuale" << false;
    QTest::newRow("no department") << "PRESSA"
                                   << "P 200"
                                   << ""
                                   << "Attuale" << false;
    QTest::newRow("no state") << "PRESSA"
                              << "P 200"
                              << "OFFICINA"
                              << "" << false;
    // OFFICINA SUD is not in Tbl_Reparto, so a name that resolves to no department is refused like
    // an empty one.
    QTest::newRow("unknown department") << "PRESSA"
                                        << "P 200"
                                        << "OFFICINA SUD"
                                        << "Attuale" << false;
}

void TestForm5Edit::missingDataIsRefused()
{
    QFETCH(QString, machine);
    QFETCH(QString, model);
    QFETCH(QString, department);
    QFETCH(QString, state);
    QFETCH(bool, saved);
    // Local to the test, so the data lives until the test returns.
    ProgramFolder folder;
    const int officina = addDepartment("OFFICINA");
    ui::ScriptedPromptScope prompt;
    Form5 &f = openForm5();
    f.Cmd_Add->click();
    // Add turns Cmd_Edit into the save command and disables Add and Delete until the save ends.
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
    QVERIFY(!f.Cmd_Add->isEnabled());
    QVERIFY(!f.Cmd_Delete->isEnabled());
    f.txtMacchina->setText(machine);
    f.Txt_Modello->setText(model);
    f.DataCombo3->setText(department);
    f.DataCombo4->setText(state);
    // Maker and year may stay empty.
    f.Cmd_Edit->click();
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Macchina").toInt(), saved ? 1 : 0);
    if (saved) {
        QVERIFY(prompt->shown().isEmpty());
        // The stored department key comes from looking up the typed name.
        QCOMPARE(scalar("SELECT ID_REPARTO FROM Tbl_Macchina").toInt(), officina);
        QCOMPARE(scalar("SELECT Costruttore FROM Tbl_Macchina").toString(), QString());
    } else {
        QCOMPARE(prompt->last().text, QStringLiteral("Inserisci i dati Richiesti!"));
        QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI!!"));
        QCOMPARE(prompt->last().code, 48);
        // A refused save keeps the window in add mode, so the user can fill the missing field and
        // save again.
        QCOMPARE(ui::form<Form5>().Cmd_Edit->caption(), QStringLiteral("SALVA"));
    }
}

void TestForm5Edit::saveAddsARowAndReselectsTheLastChoice()
{
    ProgramFolder folder;
    const int dep = addDepartment("OFFICINA");
    addModel("FRESA", "F 1", dep, "OFFICINA");
    const int tornio = addModel("TORNIO", "T 1", dep, "OFFICINA");
    ui::ScriptedPromptScope prompt;
    Form5 *f = &openForm5();
    choose(*f, tornio);
    f->Cmd_Add->click();
    f->txtMacchina->setText("TORNIO");
    // No check on duplicate names: saving creates a second TORNIO / T 1 row with a new key.
    f->Txt_Modello->setText("T 1"); // the same names as an existing model: a second row
    // Typed in lower case, yet it resolves to OFFICINA's key.
    f->DataCombo3->setText("officina");
    f->DataCombo4->setText("Attuale");
    f->Cmd_Edit->click();
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Macchina WHERE Macchina = 'TORNIO'").toInt(), 2);
    // The save reloads the window, so the current instance is fetched before checking it.
    f = &ui::form<Form5>();
    // The reloaded window chooses again the model chosen before Add, not the one just saved.
    QCOMPARE(f->txtID_MODELLO->text(), QString::number(tornio));
    QCOMPARE(f->Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    // Reloaded down to the bottom band, without the 300 twips.
    QCOMPARE(f->height(), 9959.04 - 2200);
}

void TestForm5Edit::saveWithNoChoiceLoadsNoRow()
{
    ProgramFolder folder;
    const int dep = addDepartment("OFFICINA");
    addModel("FRESA", "F 1", dep, "OFFICINA");
    ui::ScriptedPromptScope prompt;
    Form5 *f = &openForm5();
    f->Cmd_Add->click();
    f->txtMacchina->setText("TORNIO");
    f->Txt_Modello->setText("T 9");
    f->DataCombo3->setText("OFFICINA");
    f->DataCombo4->setText("Attuale");
    f->Cmd_Edit->click();
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Macchina").toInt(), 2);
    f = &ui::form<Form5>();
    // With no earlier choice the grid rests on row 0, but no fields are loaded and Edit stays
    // disabled.
    QCOMPARE(f->DataGrid1->row(), 0); // the grid rests on its first row
    QCOMPARE(f->txtID_MODELLO->text(), QString());
    QCOMPARE(f->txtMacchina->text(), QString());
    QVERIFY(!f->Cmd_Edit->isEnabled());
}

void TestForm5Edit::changeOfARowChosenInASearch()
{
    ProgramFolder folder;
    const int dep = addDepartment("OFFICINA");
    addModel("FRESA", "F 1", dep, "OFFICINA");
    addModel("PRESSA", "P 1", dep, "OFFICINA");
    const int tornio = addModel("TORNIO", "T 1", dep, "OFFICINA");
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    Form5 *f = &openForm5();
    f->Text1->setText("torn");
    // Sets the text and then fires KeyUp, which runs the search without typing each key.
    emit f->Text1->KeyUp(Qt::Key_N);
    QCOMPARE(f->DataGrid1->rowCount(), 1);
    // Row 0 of the search is TORNIO, while row 0 of the full list is FRESA, so the change must
    // follow the chosen key rather than the row number.
    f->DataGrid1->clickCell(0, 1); // the first row of the search, the third of the full list
    f->DataCombo4->setText("Superata");
    f->Cmd_Edit->click();
    QCOMPARE(scalar("SELECT Stato FROM Tbl_Macchina WHERE ID_MODELLO = ?", {tornio}).toString(),
        QStringLiteral("Superata"));
    f = &ui::form<Form5>();
    QCOMPARE(f->txtID_MODELLO->text(), QString::number(tornio));
    QCOMPARE(f->txtMacchina->text(), QStringLiteral("TORNIO"));
}

void TestForm5Edit::changeQuestionForms_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("question");
    // The model name is unchanged and only the state differs: the question uses the "modify the
    // data" wording.
    QTest::newRow("state only")
        << "T 1"
        << "Superata"
        << "Stai per modificare i dati della Macchina [TORNIO] Vuoi Procedere??";
    // A changed model name uses the "is about to be modified" wording; both titles name the
    // machine.
    QTest::newRow("renamed") << "T 2"
                             << "Attuale"
                             << "La Macchina [TORNIO] Sta per essere modificata, Vuoi Procedere??";
}

void TestForm5Edit::changeQuestionForms()
{
    QFETCH(QString, model);
    QFETCH(QString, state);
    QFETCH(QString, question);
    ProgramFolder folder;
    const int dep = addDepartment("OFFICINA");
    const int tornio = addModel("TORNIO", "T 1", dep, "OFFICINA");
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    Form5 &f = openForm5();
    choose(f, tornio);
    f.Txt_Modello->setText(model);
    f.DataCombo4->setText(state);
    f.Cmd_Edit->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, question);
    QCOMPARE(prompt->last().title, QStringLiteral("Modifica Macchina **TORNIO**"));
    QCOMPARE(prompt->last().code, 36);
    QCOMPARE(
        scalar("SELECT Modello || '/' || Stato FROM Tbl_Macchina").toString(), model + "/" + state);
}

void TestForm5Edit::changeRewritesTheCopiesOfThatModelOnly()
{
    ProgramFolder folder;
    const int dep = addDepartment("OFFICINA");
    const int tornio = addModel("TORNIO", "T 1", dep, "OFFICINA");
    // A second model with the same names: only the copies keyed to tornio may change, so the
    // update must go by key, not by names.
    const int other = addModel("TORNIO", "T 1", dep, "OFFICINA");
    addCopies(tornio, "TORNIO", "T 1");
    addCopies(other, "TORNIO", "T 1");
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    // Loads the three watched windows so the change has windows to unload; the check below expects
    // them in the order Form7, Form9, Form4.
    for (const char *name : {"Form7", "Form9", "Form4"})
        ui::Registry::get(QString::fromLatin1(name));
    Form5 *f = &openForm5();
    choose(*f, tornio);
    // The apostrophe in the new name also checks the quoting of every update.
    f->txtMacchina->setText("TORNIO D'ARTE");
    f->Cmd_Edit->click();
    for (const QString &table : kCopyTables) {
        QCOMPARE(namesIn(table, tornio), QStringList({"TORNIO D'ARTE", "T 1"}));
        QCOMPARE(namesIn(table, other), QStringList({"TORNIO", "T 1"}));
    }
    QCOMPARE(namesIn("Tbl_Macchina", tornio), QStringList({"TORNIO D'ARTE", "T 1"}));
    QCOMPARE(Watched::unloaded, QStringList({"Form7", "Form9", "Form4"}));
    // Reselected by key, wherever the new name moved it in the list.
    f = &ui::form<Form5>();
    QCOMPARE(f->txtID_MODELLO->text(), QString::number(tornio));
    // The name now sorts after TORNIO's old place, yet the reload finds the row again by its key.
    QCOMPARE(f->txtMacchina->text(), QStringLiteral("TORNIO D'ARTE"));
}

void TestForm5Edit::changeKeepsTheDepartmentOfTheRow_data()
{
    // Two departments may share a name. The stored department must be the row's own key, kept in
    // TxtID_REPARTO, unless another existing name is typed.
    QTest::addColumn<QStringList>("departments"); // stored in this order
    QTest::addColumn<int>("ofModel"); // the model's department, by its place above
    QTest::addColumn<QString>("typed"); // typed over the department's name; null: left as shown
    QTest::addColumn<int>("expected"); // the department stored, by its place above
    QTest::newRow("namesake, state only")
        << QStringList {"OFFICINA", "OFFICINA"} << 1 << QString() << 1;
    // Names differing only in case count as namesakes, so a case-insensitive lookup by name would
    // pick the first one.
    QTest::newRow("namesake in another case")
        << QStringList {"OFFICINA", "officina"} << 1 << QString() << 1;
    QTest::newRow("name typed again")
        << QStringList {"OFFICINA", "OFFICINA"} << 1 << "OFFICINA" << 1;
    QTest::newRow("name typed again in another case")
        << QStringList {"OFFICINA", "OFFICINA"} << 1 << "Officina" << 1;
    // When the model belongs to the first namesake, its key stays the first one.
    QTest::newRow("first of two namesakes")
        << QStringList {"OFFICINA", "OFFICINA"} << 0 << QString() << 0;
    QTest::newRow("another department typed")
        << QStringList {"OFFICINA", "OFFICINA", "MAGAZZINO"} << 1 << "MAGAZZINO" << 2;
    // "OFFICINA*" checks that the name is not treated as a pattern when the department is found.
    QTest::newRow("wildcard namesake")
        << QStringList {"OFFICINA*", "OFFICINA*"} << 1 << QString() << 1;
}

void TestForm5Edit::changeKeepsTheDepartmentOfTheRow()
{
    QFETCH(QStringList, departments);
    QFETCH(int, ofModel);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    ProgramFolder folder;
    QList<int> keys;
    for (const QString &name : departments)
        keys << addDepartment(name);
    // Both the key and the name stored with the model come from the same place in the list.
    const int tornio = addModel("TORNIO", "T 1", keys.at(ofModel), departments.at(ofModel));
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    Form5 &f = openForm5();
    choose(f, tornio);
    QCOMPARE(f.TxtID_REPARTO->text(), QString::number(keys.at(ofModel)));
    // A null typed value leaves the combo as the chosen row showed it; otherwise the name is
    // retyped through real key events.
    if (!typed.isNull()) {
        f.DataCombo3->lineEdit()->selectAll();
        QTest::keyClick(f.DataCombo3->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(f.DataCombo3->lineEdit(), typed);
    }
    f.DataCombo4->setText("Superata");
    f.Cmd_Edit->click();

    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(scalar("SELECT ID_REPARTO FROM Tbl_Macchina WHERE ID_MODELLO = ?", {tornio}).toInt(),
        keys.at(expected));
    QCOMPARE(
        scalar("SELECT REPARTO || '/' || Stato FROM Tbl_Macchina WHERE ID_MODELLO = ?", {tornio})
            .toString(),
        (typed.isNull() ? departments.at(ofModel) : typed) + "/Superata");
}

void TestForm5Edit::awkwardNamesChangeTheModelChosen_data()
{
    // Each name is used as machine, model and department name of its own model.
    QTest::addColumn<QStringList>("names"); // machine and model of each model, and its department
    QTest::newRow("asterisk") << QStringList {"TORNIO*", "TORNIO A"};
    QTest::newRow("percent") << QStringList {"TORNIO%", "TORNIO B"};
    // Names that differ only by case, or by ß against SS, test that a case-insensitive or pattern
    // match cannot land the change on the other model.
    QTest::newRow("case only") << QStringList {"Tornio", "TORNIO"};
    QTest::newRow("sharp s") << QStringList {QString::fromUtf8("Straße"), "STRASSE"};
    QTest::newRow("apostrophe") << QStringList {"L'80", "L'80 B"};
}

void TestForm5Edit::awkwardNamesChangeTheModelChosen()
{
    QFETCH(QStringList, names);
    ProgramFolder folder;
    QList<int> models;
    QList<int> departments;
    for (const QString &name : names) {
        departments << addDepartment(name);
        models << addModel(name, name, departments.last(), name);
    }
    ui::ScriptedPromptScope prompt;
    for (int i = 0; i < names.size(); ++i) {
        prompt->answer(ui::vbYes);
        // Opened on each pass, because each change reloads the window.
        Form5 &f = openForm5();
        choose(f, models.at(i));
        QCOMPARE(f.txtID_MODELLO->text(), QString::number(models.at(i)));
        QCOMPARE(f.txtMacchina->text(), names.at(i));
        QCOMPARE(f.DataCombo3->text(), names.at(i));
        QCOMPARE(f.TxtID_REPARTO->text(), QString::number(departments.at(i)));
        // A different state per model shows which row each change reached.
        f.DataCombo4->setText(QStringLiteral("Superata %1").arg(i));
        f.Cmd_Edit->click();
    }
    QCOMPARE(prompt->shown().size(), names.size());
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(scalar("SELECT Macchina || '/' || Stato || '/' || ID_REPARTO FROM Tbl_Macchina "
                        "WHERE ID_MODELLO = ?",
                     {models.at(i)})
                     .toString(),
            names.at(i) + QStringLiteral("/Superata %1/").arg(i)
                + QString::number(departments.at(i)));
}

void TestForm5Edit::changeAnsweredNoWritesNothing()
{
    ProgramFolder folder;
    const int dep = addDepartment("OFFICINA");
    const int tornio = addModel("TORNIO", "T 1", dep, "OFFICINA");
    addCopies(tornio, "TORNIO", "T 1");
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbNo);
    Form5 &f = openForm5();
    choose(f, tornio);
    f.txtMacchina->setText("ALTRO");
    f.Cmd_Edit->click();
    QCOMPARE(namesIn("Tbl_Macchina", tornio), QStringList({"TORNIO", "T 1"}));
    QCOMPARE(namesIn("Tbl_Velkora", tornio), QStringList({"TORNIO", "T 1"}));
    // A No answer writes nothing, unloads no window and keeps the typed text, since the window is
    // not reloaded.
    QCOMPARE(f.txtMacchina->text(), QStringLiteral("ALTRO")); // what the user typed stays
    QVERIFY(Watched::unloaded.isEmpty());
}

void TestForm5Edit::failedChangeLeavesEveryTableAsItWas()
{
    ProgramFolder folder;
    const int dep = addDepartment("OFFICINA");
    const int tornio = addModel("TORNIO", "T 1", dep, "OFFICINA");
    addCopies(tornio, "TORNIO", "T 1");
    // The copy in the weekly plan refuses any change: the rename fails half-way.
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON Tbl_Planned BEGIN SELECT RAISE(ABORT, "
         "'rifiutato'); END");
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    Form5 &f = openForm5();
    choose(f, tornio);
    f.txtMacchina->setText("TORNIO NUOVO");
    f.Cmd_Edit->click();
    // The confirmation, then the error message, which carries the trigger's text.
    QCOMPARE(prompt->shown().size(), 2);
    QVERIFY(prompt->last().text.contains(QLatin1String("rifiutato")));
    QCOMPARE(prompt->last().code, 48);
    for (const QString &table : kCopyTables + QStringList {"Tbl_Macchina"})
        QCOMPARE(namesIn(table, tornio), QStringList({"TORNIO", "T 1"}));
    QCOMPARE(f.txtMacchina->text(), QStringLiteral("TORNIO NUOVO")); // not reloaded
}

void TestForm5Edit::editWithNothingChosen()
{
    ProgramFolder folder;
    const int dep = addDepartment("OFFICINA");
    addModel("TORNIO", "T 1", dep, "OFFICINA");
    ui::ScriptedPromptScope prompt;
    Form5 &f = openForm5();
    // A search that finds nothing leaves no model chosen.
    f.Text1->setText("nessuna");
    emit f.Text1->KeyUp(Qt::Key_A);
    f.txtMacchina->setText("TORNIO");
    f.Txt_Modello->setText("T 1");
    f.DataCombo3->setText("OFFICINA");
    f.DataCombo4->setText("Attuale");
    // The search disables Edit, so it is enabled by hand to reach the check made in its click
    // handler.
    f.Cmd_Edit->setEnabled(true);
    f.Cmd_Edit->click();
    f.Cmd_Delete->click();
    // Edit and Delete both refuse with the same message, and the table keeps its single row.
    QCOMPARE(prompt->shown().size(), 2);
    for (const ui::ShownMessage &m : prompt->shown()) {
        QCOMPARE(m.text, QStringLiteral("Non è stato selezionato nessun dato!"));
        QCOMPARE(m.title, QStringLiteral("NESSUNA MACCHINA SELEZIONATA"));
        QCOMPARE(m.code, 48);
    }
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Macchina").toInt(), 1);
}

void TestForm5Edit::deleteRemovesSomeRowsAndKeepsOthers()
{
    ProgramFolder folder;
    const int dep = addDepartment("OFFICINA");
    const int tornio = addModel("TORNIO", "T 1", dep, "OFFICINA");
    const int fresa = addModel("FRESA", "F 1", dep, "OFFICINA");
    addCopies(tornio, "TORNIO", "T 1");
    addCopies(fresa, "FRESA", "F 1");
    ui::ScriptedPromptScope prompt;
    // The first question gets No and the second Yes, so the first Delete click keeps everything
    // and the second deletes.
    prompt->answer(ui::vbNo);
    prompt->answer(ui::vbYes);
    Form5 &f = openForm5();
    choose(f, tornio);
    f.Cmd_Delete->click();
    QCOMPARE(count("Tbl_Macchina", tornio), 1); // No keeps everything
    // The form is fetched again in case the No answer replaced the window.
    ui::form<Form5>().Cmd_Delete->click();
    QCOMPARE(prompt->last().text,
        QStringLiteral("Vuoi Veramente eliminare la Macchina selezionata e tutti i suoi Dati?"));
    QCOMPARE(
        prompt->last().title, QStringLiteral("Eliminazione Macchina **T 1** e Corrispettivi Dati"));
    QCOMPARE(prompt->last().code, 36);
    // These tables lose only tornio's rows; fresa's copies stay.
    for (const char *gone :
        {"Tbl_Macchina", "Tbl_Proc_General_Macc", "Tbl_Assegna_M", "Tbl_Velkora", "Tbl_Planned"}) {
        QCOMPARE(count(QString::fromLatin1(gone), tornio), 0);
        QCOMPARE(count(QString::fromLatin1(gone), fresa), 1);
    }
    // These tables keep tornio's rows after the delete.
    for (const char *kept : {"Tbl_Numerazione", "Tbl_Proc_General", "Tbl_ProcedureM",
             "Tbl_Velkora_Note", "Tbl_Ricerca"})
        QCOMPARE(count(QString::fromLatin1(kept), tornio), 1);
    // The stop rows keyed by model * 100 stay for both models.
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Fermi_Macchina").toInt(), 2);
    Form5 &reloaded = ui::form<Form5>();
    QCOMPARE(reloaded.DataGrid1->rowCount(), 1);
    QCOMPARE(reloaded.txtID_MODELLO->text(), QString()); // no row chosen after a delete
    QVERIFY(!reloaded.Cmd_Edit->isEnabled());
}

void TestForm5Edit::generalProceduresPrint()
{
    ProgramFolder folder;
    const int dep = addDepartment("OFFICINA");
    const int tornio = addModel("TORNIO", "T 1", dep, "OFFICINA");
    exec("INSERT INTO Tbl_Proc_General_Macc (ID_MODELLO, Macchina, Modello) VALUES (?, 'TORNIO', "
         "'T 1')",
        {tornio});
    exec("INSERT INTO Tbl_Proc_General (ID_MODELLO, Num, Titolo, Procedura) VALUES (?, 1, "
         "'Pulizia', 'Pulire')",
        {tornio});
    ui::ScriptedPromptScope prompt;
    Form5 &f = openForm5();
    // Enabled by hand with nothing chosen, to reach the refusal in its click handler.
    f.Cmd_Vis_Manut->setEnabled(true);
    f.Cmd_Vis_Manut->click();
    QCOMPARE(prompt->last().text, QStringLiteral("Non hai selezionato nessun dato!"));
    QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI"));
    choose(f, tornio);
    QVERIFY(f.Cmd_Vis_Manut->isEnabled());
    f.Cmd_Vis_Manut->click();
    report::Report &r = report::get("DataReport6");
    QVERIFY(r.preview());
    // The preview fills the work area and adds the 300 twips, like a window opened from the menu.
    QCOMPARE(r.preview()->twipGeometry(), QRectF(2655, 2200, 15360 - 2655, 9959.04 - 2200 + 300));
    QVERIFY(r.layOut().texts(0).contains(QStringLiteral("Pulizia")));

    // The print command shows a different report from the general procedures one.
    f.Cmd_Print->click();
    QVERIFY(report::get("DataReport8").preview());
}

// A QApplication must exist before any widget, and the font substitutions are installed before the
// tests run.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestForm5Edit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form5_edit.moc"
