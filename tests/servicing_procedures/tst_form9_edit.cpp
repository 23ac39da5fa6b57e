/*
 * Tests for the editing side of Form9. They cover adding, changing and deleting registrations,
 * adding, changing, deleting, copying and pasting procedures, and printing a model's procedures.
 * Each test seeds rows, queues answers in a ScriptedPromptScope, drives the buttons, then checks
 * the messages shown and the table contents, often as a before-and-after snapshot. A successful
 * save or delete reloads the window as a new instance at the taller height, with the 300 twips of
 * the menu. A refusal, missing data or a failed write keeps the same instance with its texts.
 * Triggers that abort a write show that every step of a change is undone together.
 */
#include "proceduressupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>
#include <report/report.h>
#include <servicing_procedures/datareport6.h>
#include <servicing_procedures/form9.h>
#include <servicing_procedures/windows.h>

#include <QApplication>
#include <QtTest>

using namespace proceduressupport;
using servicing_procedures::Form9;
using testsupport::exec;
using testsupport::scalar;

namespace {

// Shown from the menu and by every save and delete: down to 300 twips past the top of the
// bottom band.
constexpr double kReloadedHeight = 9959.04 - 2200 + 300;

// Finds the row by its ID column rather than by its position, so it works whatever order the list
// shows. It clicks column 1 so the row-click handling runs.
void chooseRegistration(Form9 &f, int registration)
{
    f.DataGrid2->clickCell(gridRowOf(f.DataGrid2, "ID", QString::number(registration)), 1);
}

// Clicks column 4, the Titolo column, of the row with that title, which loads the procedure into
// the boxes.
void chooseProcedure(Form9 &f, const QString &title)
{
    f.DataGrid1->clickCell(gridRowOf(f.DataGrid1, "Titolo", title), 4);
}

// The table name is formatted into the SQL and the model id is bound as a parameter.
int count(const QString &table, int model)
{
    return scalar(
        QStringLiteral("SELECT count(*) FROM %1 WHERE ID_MODELLO = ?").arg(table), {model})
        .toInt();
}

// Every row a model owns in the tables a registration change may reach, and in the
// schedule, which it must not.
void addModelRows(int model, const QString &machine, const QString &name)
{
    // A single Pulizia procedure with number 1. The later rows use schedule type 1 and carry the
    // machine and model names, so a test can see whether a change rewrites them.
    exec(
        "INSERT INTO Tbl_Proc_General (ID_MODELLO, Num, Titolo) VALUES (?, 1, 'Pulizia')", {model});
    exec("INSERT INTO Tbl_Assegna_M (ID_MODELLO, ID_VELK_TIPO, Macchina, Modello) VALUES (?, 1, "
         "?, ?)",
        {model, machine, name});
    exec("INSERT INTO Tbl_ProcedureM (ID_MODELLO, ID_VELK_TIPO, Num, Titolo) VALUES (?, 1, 1, "
         "'Pulizia')",
        {model});
    exec("INSERT INTO Tbl_Velkora (ID_MODELLO, Macchina, Modello) VALUES (?, ?, ?)",
        {model, machine, name});
}

// Every row of the tables a change or delete may reach, in a fixed order: compared before
// and after, they show what changed.
QStringList snapshot()
{
    // Each row is joined into one text with '|'. ifnull keeps a NULL column from making the whole
    // SQLite concatenation NULL. The "--" after each table keeps a row that moved between tables
    // from matching.
    QStringList rows;
    for (const char *query :
        {"SELECT ID || '|' || Macchina || '|' || Modello || '|' || ID_MODELLO FROM "
         "Tbl_Proc_General_Macc ORDER BY ID",
            "SELECT ID_Procedura || '|' || ID_MODELLO || '|' || Num || '|' || Titolo || '|' || "
            "ifnull(Procedura, '') FROM Tbl_Proc_General ORDER BY ID_Procedura",
            "SELECT ID || '|' || ID_MODELLO || '|' || ifnull(Macchina, '') || '|' || "
            "ifnull(Modello, '') FROM Tbl_Assegna_M ORDER BY ID",
            "SELECT ID_Procedura || '|' || ID_MODELLO || '|' || ID_VELK_TIPO || '|' || Num || "
            "'|' || Titolo || '|' || ifnull(Procedura, '') || '|' || ifnull(Minuti, '') FROM "
            "Tbl_ProcedureM ORDER BY ID_Procedura",
            "SELECT ID_MODELLO || '|' || Macchina || '|' || Modello FROM Tbl_Velkora ORDER BY 1"}) {
        ado::Recordset rs = ado::Recordset::query(QString::fromLatin1(query));
        for (; !rs.eof(); rs.moveNext())
            rows << rs.field(0).text();
        rows << QStringLiteral("--");
    }
    return rows;
}

// Compares the text, the title and the code of one recorded message.
void expectMessage(const ui::ShownMessage &m, const QString &text, const QString &title, int code)
{
    QCOMPARE(m.text, text);
    QCOMPARE(m.title, title);
    QCOMPARE(m.code, code);
}

} // namespace

class TestForm9Edit : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture.emplace();
        // Previews are not shown while the tests run; cleanup unloads every report before the
        // fixture and its data are dropped.
        report::setPreviewsVisible(false);
    }
    void cleanup()
    {
        report::unloadAll();
        m_fixture.reset();
    }

    // Registrations.
    void prepareRegistration();
    void registrationMissingData_data();
    void registrationMissingData();
    void registerAModelTwice();
    void changeMovesTheModel();
    void changeAnsweredNoChangesNothing();
    void reselectedAfterAChoiceInASearch_data();
    void reselectedAfterAChoiceInASearch();
    void failedChangeChangesNothing();
    void sameModelNameOnTwoMachines_data();
    void sameModelNameOnTwoMachines();
    void deleteTakesTheRegistrationsOwnModel();
    void deleteWithNothingChosen();
    void failedDeleteChangesNothing();

    // Procedures.
    void proposeNumber_data();
    void proposeNumber();
    void proposeWithoutModel();
    void saveProcedure();
    void saveProcedureWithNoModelRowChoice();
    void procedureMissingData_data();
    void procedureMissingData();
    void changeRewritesTheCopiesOfItsOwnModel();
    void changeProcedureAnsweredNo();
    void failedProcedureChangeChangesNothing();
    void modelRowChangeForgetsTheProcedure();
    void deleteProcedure();
    void copyAndPaste();
    void refusedPasteKeepsTheCopy();
    void procedureWithNoModel_data();
    void procedureWithNoModel();
    void changeKeepsALongerStoredNumber();

    // The print.
    void printWithNothingChosen();
    void printAModel_data();
    void printAModel();

private:
    std::optional<WindowFixture> m_fixture;
};

void TestForm9Edit::prepareRegistration()
{
    const int lathe = addModel("Tornio", "T 200");
    const int registration = registerModel(lathe, "Tornio", "T 200");
    Form9 &f = openForm9();
    chooseRegistration(f, registration);
    f.Txt_Titolo->setText("Olio");
    // Add empties the pickers and the title and switches Cmd_Edit to SALVA. It then leaves only
    // the save usable, with add and delete disabled.
    f.Cmd_Add->click();
    QVERIFY(f.DataCombo2->text().isEmpty());
    QVERIFY(f.DataCombo3->text().isEmpty());
    QVERIFY(f.Txt_Titolo->text().isEmpty());
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
    QVERIFY(f.Cmd_Edit->isEnabled());
    QVERIFY(!f.Cmd_Add->isEnabled());
    QVERIFY(!f.Cmd_Delete->isEnabled());
    // The hidden boxes keep their values until the pickers name another model.
    QCOMPARE(f.Txt_ID->text(), QString::number(registration));
}

void TestForm9Edit::registrationMissingData_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("model");

    // Each missing-data case runs in both modes: after Add (SALVA) and on a chosen row (MODIFICA).
    for (bool adding : {true, false}) {
        const char *mode = adding ? "SALVA" : "MODIFICA";
        QTest::addRow("%s, no machine", mode) << adding << ""
                                              << "P 40";
        QTest::addRow("%s, no model", mode) << adding << "Pressa"
                                            << "";
        QTest::addRow("%s, pair naming no model", mode) << adding << "Pressa"
                                                        << "T 200";
        // P4 has only two characters, so it names no model even under the right machine.
        QTest::addRow("%s, model of two characters", mode) << adding << "Pressa"
                                                           << "P4";
    }
}

// Nothing is asked and nothing written; the mode and the texts stay.
void TestForm9Edit::registrationMissingData()
{
    QFETCH(bool, adding);
    QFETCH(QString, machine);
    QFETCH(QString, model);
    const int press = addModel("Pressa", "P 40");
    const int lathe = addModel("Tornio", "T 200");
    const int registration = registerModel(lathe, "Tornio", "T 200");
    addModelRows(lathe, "Tornio", "T 200");
    // The press model exists only so that the "Pressa" picker values can be found.
    Q_UNUSED(press);
    const QStringList before = snapshot();
    ui::ScriptedPromptScope prompt;
    // A yes is queued, so a confirmation shown by mistake would be answered and counted as a
    // second message.
    prompt->answer(ui::vbYes);

    Form9 &f = openForm9();
    chooseRegistration(f, registration);
    if (adding)
        f.Cmd_Add->click();
    f.DataCombo2->setText(machine);
    f.DataCombo3->setText(model);
    // The check the save depends on: the pair names no model, so ID_MOD is empty.
    QVERIFY(f.ID_MOD->text().isEmpty());
    f.Cmd_Edit->click();

    QCOMPARE(prompt->shown().size(), 1);
    expectMessage(prompt->last(), "Inserisci i dati Richiesti!", "MANCANZA DATI!!", 48);
    QCOMPARE(snapshot(), before);
    QCOMPARE(&ui::form<Form9>(), &f);
    QCOMPARE(f.Cmd_Edit->caption(), QString::fromLatin1(adding ? "SALVA" : "MODIFICA"));
    QCOMPARE(f.DataCombo2->text(), machine);
    QCOMPARE(f.DataCombo3->text(), model);
}

void TestForm9Edit::registerAModelTwice()
{
    const int press = addModel("Pressa", "P 40");
    const int lathe = addModel("Tornio", "T 200");
    const int first = registerModel(press, "Pressa", "P 40");
    registerModel(lathe, "Tornio", "T 200");
    addProcedure(press, 1, "Stampo");
    ui::ScriptedPromptScope prompt;

    Form9 &f = openForm9();
    chooseRegistration(f, first);
    // Adding a second registration of a model already registered is accepted without any message.
    f.Cmd_Add->click();
    f.DataCombo2->setText("pressa");
    f.DataCombo3->setText("P 40");
    QCOMPARE(f.ID_MOD->text(), QString::number(press));
    f.Cmd_Edit->click();

    QVERIFY(prompt->shown().isEmpty());
    QCOMPARE(count("Tbl_Proc_General_Macc", press), 2);
    // The names are stored as typed in the pickers, including the lower-case "pressa", while the
    // model id comes from the lookup.
    QCOMPARE(scalar("SELECT Macchina || '/' || Modello FROM Tbl_Proc_General_Macc WHERE ID = "
                    "(SELECT max(ID) FROM Tbl_Proc_General_Macc)")
                 .toString(),
        QStringLiteral("pressa/P 40"));
    Form9 &shown = reloadedForm9();
    QVERIFY(&shown != &f);
    // kReloadedHeight is 9959.04 - 2200 + 300 = 8059.04.
    QCOMPARE(shown.height(), kReloadedHeight);
    // The original two registrations plus the new one.
    QCOMPARE(shown.DataGrid2->rowCount(), 3);
    // No row is chosen again after adding.
    QVERIFY(shown.Txt_ID->text().isEmpty());
    QVERIFY(shown.DataCombo2->text().isEmpty());
    QVERIFY(!shown.Cmd_Edit->isEnabled());
    QCOMPARE(shown.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    // Both registrations show the model's procedures.
    chooseRegistration(shown, scalar("SELECT max(ID) FROM Tbl_Proc_General_Macc").toInt());
    QCOMPARE(gridColumn(shown.DataGrid1, "Titolo"), QStringList({"Stampo"}));
}

void TestForm9Edit::changeMovesTheModel()
{
    // Fresa is a control: its rows must come through the change untouched.
    const int press = addModel("Pressa", "P 40");
    const int lathe = addModel("Tornio", "T 200");
    const int other = addModel("Fresa", "F 1");
    const int chosen = registerModel(press, "Pressa", "P 40");
    // A second registration of the same model, to show that the change reaches every registration
    // of the model, not only the one chosen.
    const int second = registerModel(press, "Pressa vecchia", "P 40");
    registerModel(other, "Fresa", "F 1");
    addModelRows(press, "Pressa", "P 40");
    addModelRows(lathe, "Tornio", "T 200");
    addModelRows(other, "Fresa", "F 1");
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);

    Form9 &f = openForm9();
    chooseRegistration(f, chosen);
    f.DataCombo2->setText("Tornio");
    f.DataCombo3->setText("T 200");
    QCOMPARE(f.ID_MOD->text(), QString::number(lathe));
    f.Cmd_Edit->click();

    QCOMPARE(prompt->shown().size(), 1);
    // One confirmation is asked, and the single queued yes lets the change go ahead.
    expectMessage(
        prompt->last(), "Stai per eseguire una Modifica, Vuoi Procedere??", "Modifica Dati", 36);
    // Every procedure, assignment, registration and per-type procedure of the old model
    // now belongs to the new one, with the new names where they carry names.
    for (const char *table :
        {"Tbl_Proc_General", "Tbl_Assegna_M", "Tbl_Proc_General_Macc", "Tbl_ProcedureM"}) {
        QCOMPARE(count(QString::fromLatin1(table), press), 0);
        QCOMPARE(count(QString::fromLatin1(table), other), 1);
    }
    // The lathe now owns its own rows plus the moved ones: two in each table.
    QCOMPARE(count("Tbl_Proc_General", lathe), 2);
    QCOMPARE(count("Tbl_ProcedureM", lathe), 2);
    QCOMPARE(count("Tbl_Assegna_M", lathe), 2);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Assegna_M WHERE Macchina = 'Tornio' AND Modello = "
                    "'T 200'")
                 .toInt(),
        2);
    // The second registration is renamed to the new machine name as well as moved to the lathe's
    // id.
    QCOMPARE(scalar("SELECT Macchina || '/' || ID_MODELLO FROM Tbl_Proc_General_Macc WHERE ID = ?",
                 {second})
                 .toString(),
        "Tornio/" + QString::number(lathe));
    // The schedule keeps the old model.
    QCOMPARE(count("Tbl_Velkora", press), 1);
    QCOMPARE(scalar("SELECT Macchina FROM Tbl_Velkora WHERE ID_MODELLO = ?", {press}).toString(),
        QStringLiteral("Pressa"));

    // Reloaded with the 300 twips, the changed registration chosen again by its key,
    // wherever its new names put it in the list.
    Form9 &shown = reloadedForm9();
    QVERIFY(&shown != &f);
    QCOMPARE(shown.height(), kReloadedHeight);
    QCOMPARE(shown.Txt_ID->text(), QString::number(chosen));
    QCOMPARE(shown.ID_MOD->text(), QString::number(lathe));
    QCOMPARE(shown.DataGrid2->text("ID"), QString::number(chosen));
    QCOMPARE(shown.DataCombo2->text(), QStringLiteral("Tornio"));
    // The reloaded list shows both Pulizia procedures, the lathe's own and the moved one.
    QCOMPARE(gridColumn(shown.DataGrid1, "Titolo"), QStringList({"Pulizia", "Pulizia"}));
}

void TestForm9Edit::reselectedAfterAChoiceInASearch_data()
{
    QTest::addColumn<bool>("registrationChange");
    QTest::newRow("registration change") << true;
    QTest::newRow("procedure save") << false;
}

// The row chosen is the first of the search's list and the last of the full one: the
// reload finds it by its key.
void TestForm9Edit::reselectedAfterAChoiceInASearch()
{
    QFETCH(bool, registrationChange);
    const int drill = addRegisteredModel("Alesatrice", "A 1");
    const int press = addRegisteredModel("Pressa", "P 40");
    const int lathe = addModel("Tornio", "T 200");
    const int chosen = registerModel(lathe, "Tornio", "T 200");
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);

    Form9 &f = openForm9();
    // "T 2" lists only the Tornio registration, so after the click Txt_Posizione is 0. In the full
    // list, Alesatrice, Pressa, Tornio, that registration is row 2.
    QTest::keyClicks(f.Txt_Search_Modello, "T 2");
    QCOMPARE(f.DataGrid2->rowCount(), 1);
    f.DataGrid2->clickCell(0, 1);
    QCOMPARE(f.Txt_Posizione->text(), QStringLiteral("0"));
    if (registrationChange) {
        // The machine picker is written away and then back, so the pair is looked up again and the
        // change saves under the same names.
        f.DataCombo2->setText("Tornio veloce");
        f.DataCombo2->setText("Tornio");
        f.Cmd_Edit->click();
    } else {
        // A new procedure is saved with no confirmation, unlike a change.
        f.Cmd_Add2->click();
        f.Txt_Titolo->setText("Olio");
        f.Txt_Procedura->setText("Cambiare");
        f.Cmd_Edit2->click();
        QCOMPARE(count("Tbl_Proc_General", lathe), 1);
    }
    Form9 &shown = reloadedForm9();
    QVERIFY(&shown != &f);
    QCOMPARE(shown.DataGrid2->rowCount(), 3);
    QCOMPARE(shown.Txt_ID->text(), QString::number(chosen));
    QCOMPARE(shown.DataCombo2->text(), QStringLiteral("Tornio"));
    // The reload finds the registration at row 2 by its key, not at the stored position 0.
    QCOMPARE(shown.DataGrid2->row(), 2);
}

void TestForm9Edit::changeAnsweredNoChangesNothing()
{
    const int press = addModel("Pressa", "P 40");
    addModel("Tornio", "T 200");
    const int chosen = registerModel(press, "Pressa", "P 40");
    addModelRows(press, "Pressa", "P 40");
    const QStringList before = snapshot();
    ui::ScriptedPromptScope prompt;
    // A single no: the change asks once and then stops, leaving the mode and the picker texts as
    // they were.
    prompt->answer(ui::vbNo);

    Form9 &f = openForm9();
    chooseRegistration(f, chosen);
    f.DataCombo2->setText("Tornio");
    f.DataCombo3->setText("T 200");
    f.Cmd_Edit->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(snapshot(), before);
    QCOMPARE(&ui::form<Form9>(), &f);
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    QCOMPARE(f.DataCombo2->text(), QStringLiteral("Tornio"));
}

// The last of the moves is refused: the registration and the moves before it are undone.
void TestForm9Edit::failedChangeChangesNothing()
{
    const int press = addModel("Pressa", "P 40");
    const int lathe = addModel("Tornio", "T 200");
    const int chosen = registerModel(press, "Pressa", "P 40");
    addModelRows(press, "Pressa", "P 40");
    // The trigger aborts any update of Tbl_ProcedureM, which the change reaches after the other
    // tables. The equal snapshot shows the earlier updates were rolled back as well.
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON Tbl_ProcedureM BEGIN SELECT RAISE(ABORT, "
         "'rifiutato'); END");
    const QStringList before = snapshot();
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);

    Form9 &f = openForm9();
    chooseRegistration(f, chosen);
    f.DataCombo2->setText("Tornio");
    f.DataCombo3->setText("T 200");
    QCOMPARE(f.ID_MOD->text(), QString::number(lathe));
    f.Cmd_Edit->click();

    // The confirmation, then an error message carrying the database text.
    QCOMPARE(prompt->shown().size(), 2);
    QVERIFY(prompt->last().text.contains(QLatin1String("rifiutato")));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(snapshot(), before);
    QCOMPARE(count("Tbl_Proc_General_Macc", press), 1);
    // Not reloaded: what the user chose stays.
    QCOMPARE(&ui::form<Form9>(), &f);
    QCOMPARE(f.DataCombo2->text(), QStringLiteral("Tornio"));
}

void TestForm9Edit::sameModelNameOnTwoMachines_data()
{
    QTest::addColumn<QString>("machine");
    QTest::newRow("Pressa") << "Pressa";
    QTest::newRow("Pompa") << "Pompa";
}

// Registering and changing store the id the machine and model names name together.
void TestForm9Edit::sameModelNameOnTwoMachines()
{
    QFETCH(QString, machine);
    const int press = addModel("Pressa", "P200");
    const int pump = addModel("Pompa", "P200");
    const int lathe = addModel("Tornio", "T 1");
    const int own = machine == QLatin1String("Pressa") ? press : pump;
    const int latheRegistration = registerModel(lathe, "Tornio", "T 1");
    addModelRows(lathe, "Tornio", "T 1");
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);

    Form9 *f = &openForm9();
    f->Cmd_Add->click();
    // When adding, the model picker is written before the machine; when changing below, the order
    // is the other way round. Both must resolve to the machine's own P200.
    f->DataCombo3->setText("P200");
    f->DataCombo2->setText(machine);
    f->Cmd_Edit->click();
    QCOMPARE(count("Tbl_Proc_General_Macc", own), 1);

    f = &reloadedForm9();
    chooseRegistration(*f, latheRegistration);
    f->DataCombo2->setText(machine);
    f->DataCombo3->setText("P200");
    f->Cmd_Edit->click();
    // The change moves the lathe's registration and rows to this machine's model. The other
    // machine's P200 gains nothing.
    QCOMPARE(count("Tbl_Proc_General_Macc", own), 2);
    QCOMPARE(count("Tbl_Proc_General", own), 1);
    QCOMPARE(count("Tbl_Assegna_M", own), 1);
    QCOMPARE(count("Tbl_ProcedureM", own), 1);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Proc_General_Macc WHERE ID_MODELLO = ?",
                 {own == press ? pump : press})
                 .toInt(),
        0);
    QCOMPARE(count("Tbl_Proc_General_Macc", lathe), 0);
}

// The procedures deleted are those of the registration chosen, even when the pickers have
// since named another model.
void TestForm9Edit::deleteTakesTheRegistrationsOwnModel()
{
    const int press = addModel("Pressa", "P 40");
    const int lathe = addModel("Tornio", "T 200");
    const int chosen = registerModel(press, "Pressa", "P 40");
    const int second = registerModel(press, "Pressa bis", "P 40");
    registerModel(lathe, "Tornio", "T 200");
    addModelRows(press, "Pressa", "P 40");
    addModelRows(lathe, "Tornio", "T 200");
    ui::ScriptedPromptScope prompt;
    // The answers are used in the order queued: no to the first delete, yes to the second.
    prompt->answer(ui::vbNo);
    prompt->answer(ui::vbYes);

    Form9 &f = openForm9();
    chooseRegistration(f, chosen);
    // The pickers now name the lathe, but the delete below still uses the chosen registration's
    // own model, the press.
    f.DataCombo2->setText("Tornio");
    f.DataCombo3->setText("T 200");
    QCOMPARE(f.ID_MOD->text(), QString::number(lathe));
    const QStringList before = snapshot();
    f.Cmd_Delete->click();
    expectMessage(prompt->last(),
        "Vuoi Veramente eliminare la Manutenzione selezionata con tutte le sue procedure?",
        "Eliminazione Manutenzione e Procedure", 36);
    QCOMPARE(snapshot(), before); // No deletes nothing
    QCOMPARE(&ui::form<Form9>(), &f);

    f.Cmd_Delete->click();
    QCOMPARE(prompt->shown().size(), 2);
    // Only the chosen registration and its model's general procedures go. The lathe's procedure
    // stays.
    QCOMPARE(
        scalar("SELECT count(*) FROM Tbl_Proc_General_Macc WHERE ID = ?", {chosen}).toInt(), 0);
    QCOMPARE(count("Tbl_Proc_General", press), 0);
    QCOMPARE(count("Tbl_Proc_General", lathe), 1);
    // The other registration of the model, its assignments and their copies stay.
    QCOMPARE(
        scalar("SELECT count(*) FROM Tbl_Proc_General_Macc WHERE ID = ?", {second}).toInt(), 1);
    for (const char *table : {"Tbl_Assegna_M", "Tbl_ProcedureM", "Tbl_Velkora"})
        QCOMPARE(count(QString::fromLatin1(table), press), 1);

    Form9 &shown = reloadedForm9();
    QVERIFY(&shown != &f);
    QCOMPARE(shown.height(), kReloadedHeight);
    // The reload lists the remaining registrations and chooses none of them.
    QCOMPARE(gridColumn(shown.DataGrid2, "Macchina"), QStringList({"Pressa bis", "Tornio"}));
    QVERIFY(shown.Txt_ID->text().isEmpty());
    QVERIFY(!shown.Cmd_Edit->isEnabled());
}

void TestForm9Edit::deleteWithNothingChosen()
{
    const int press = addRegisteredModel("Pressa", "P 40");
    addModelRows(press, "Pressa", "P 40");
    const QStringList before = snapshot();
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);

    Form9 &f = openForm9();
    // The pickers alone choose no registration.
    f.DataCombo2->setText("Pressa");
    f.DataCombo3->setText("P 40");
    f.Cmd_Delete->click();
    // Forced on so that the edit handler's own check is reached as well.
    f.Cmd_Edit->setEnabled(true);
    f.Cmd_Edit->click();
    // Delete and edit each show the same "nothing chosen" message, and nothing is written.
    QCOMPARE(prompt->shown().size(), 2);
    for (const ui::ShownMessage &m : prompt->shown())
        expectMessage(
            m, "Non è stato selezionato nessun dato!", "NESSUNA MANUTENZIONE SELEZIONATA", 48);
    QCOMPARE(snapshot(), before);
}

void TestForm9Edit::failedDeleteChangesNothing()
{
    const int press = addModel("Pressa", "P 40");
    const int chosen = registerModel(press, "Pressa", "P 40");
    addModelRows(press, "Pressa", "P 40");
    // The trigger aborts the procedure delete. The equal snapshot shows that the registration's
    // delete was not kept either.
    exec("CREATE TRIGGER refuse BEFORE DELETE ON Tbl_Proc_General BEGIN SELECT RAISE(ABORT, "
         "'rifiutato'); END");
    const QStringList before = snapshot();
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);

    Form9 &f = openForm9();
    chooseRegistration(f, chosen);
    f.Cmd_Delete->click();
    QCOMPARE(prompt->shown().size(), 2);
    QVERIFY(prompt->last().text.contains(QLatin1String("rifiutato")));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(snapshot(), before);
    QCOMPARE(&ui::form<Form9>(), &f);
}

void TestForm9Edit::proposeNumber_data()
{
    QTest::addColumn<int>("procedures");
    QTest::addColumn<bool>("byRow"); // the model chosen in the list, or only in the pickers
    // The proposal is the number of listed procedures plus one: 0 gives 1 and 4 give 5. When the
    // model is named only in the pickers no list is bound, so 1 is proposed even with four stored.
    QTest::addColumn<QString>("proposed");
    QTest::newRow("empty list") << 0 << true << "1";
    QTest::newRow("four listed") << 4 << true << "5";
    QTest::newRow("list not bound") << 4 << false << "1";
}

void TestForm9Edit::proposeNumber()
{
    QFETCH(int, procedures);
    QFETCH(bool, byRow);
    QFETCH(QString, proposed);
    const int press = addModel("Pressa", "P 40");
    const int registration = registerModel(press, "Pressa", "P 40");
    for (int i = 1; i <= procedures; ++i)
        addProcedure(press, i, QStringLiteral("Passo %1").arg(i));
    ui::ScriptedPromptScope prompt;

    Form9 &f = openForm9();
    if (byRow) {
        chooseRegistration(f, registration);
    } else {
        f.DataCombo2->setText("Pressa");
        f.DataCombo3->setText("P 40");
        QVERIFY(!f.DataGrid1->recordset().isOpen());
    }
    f.Txt_Titolo->setText("resto");
    f.Cmd_Add2->click();
    QVERIFY(prompt->shown().isEmpty());
    QCOMPARE(f.Txt_Num_Procedura->text(), proposed);
    // Add2 empties the title as well as proposing a number.
    QVERIFY(f.Txt_Titolo->text().isEmpty());
    QCOMPARE(f.Cmd_Edit2->caption(), QStringLiteral("SALVA"));
    QVERIFY(f.Cmd_Edit2->isEnabled());
    QVERIFY(!f.Cmd_Add2->isEnabled());
    QVERIFY(!f.Cmd_Delete2->isEnabled());
}

void TestForm9Edit::proposeWithoutModel()
{
    ui::ScriptedPromptScope prompt;
    Form9 &f = openForm9();
    f.Txt_Titolo->setText("Olio");
    f.Txt_Num_Procedura->setText("3");
    f.Txt_Procedura->setText("Cambiare");
    // With no model chosen, the boxes are emptied and the message shown, and the procedure mode
    // stays MODIFICA with its edit disabled.
    f.Cmd_Add2->click();
    QCOMPARE(prompt->shown().size(), 1);
    expectMessage(
        prompt->last(), "Non hai selezionato nessuna Manutenzione", "SELEZIONA MANUTENZIONE", 48);
    // The boxes are emptied first; the mode and the buttons stay.
    QVERIFY(f.Txt_Titolo->text().isEmpty());
    QVERIFY(f.Txt_Num_Procedura->text().isEmpty());
    QVERIFY(f.Txt_Procedura->text().isEmpty());
    QCOMPARE(f.Cmd_Edit2->caption(), QStringLiteral("MODIFICA"));
    QVERIFY(!f.Cmd_Edit2->isEnabled());
    QVERIFY(f.Cmd_Add2->isEnabled());
    QVERIFY(f.Cmd_Delete2->isEnabled());
}

void TestForm9Edit::saveProcedure()
{
    const int press = addRegisteredModel("Pressa", "P 40");
    const int lathe = addModel("Tornio", "T 200");
    const int registration = registerModel(lathe, "Tornio", "T 200");
    addProcedure(lathe, 1, "Mandrino");
    ui::ScriptedPromptScope prompt;

    Form9 &f = openForm9();
    chooseRegistration(f, registration);
    f.Cmd_Add2->click();
    // One listed procedure, so 2 is proposed.
    QCOMPARE(f.Txt_Num_Procedura->text(), QStringLiteral("2"));
    // A number the model already uses is saved as typed.
    f.Txt_Num_Procedura->setText("1");
    f.Txt_Titolo->setText("Controllo dell'olio");
    f.Txt_Procedura->setText("Livello\nrabbocco");
    f.Cmd_Edit2->click();

    QVERIFY(prompt->shown().isEmpty());
    // The line break in the procedure text is stored as it is.
    QCOMPARE(scalar("SELECT ID_MODELLO || '|' || Num || '|' || Titolo || '|' || Procedura FROM "
                    "Tbl_Proc_General WHERE ID_Procedura = (SELECT max(ID_Procedura) FROM "
                    "Tbl_Proc_General)")
                 .toString(),
        QString::number(lathe) + "|1|Controllo dell'olio|Livello\nrabbocco");
    Form9 &shown = reloadedForm9();
    QVERIFY(&shown != &f);
    QCOMPARE(shown.height(), kReloadedHeight);
    // The registration of the last model-row choice is chosen again, with its procedures.
    QCOMPARE(shown.Txt_ID->text(), QString::number(registration));
    QCOMPARE(shown.ID_MOD->text(), QString::number(lathe));
    QStringList listed = gridColumn(shown.DataGrid1, "Titolo");
    listed.sort();
    QCOMPARE(listed, QStringList({"Controllo dell'olio", "Mandrino"}));
    QCOMPARE(shown.Cmd_Edit2->caption(), QStringLiteral("MODIFICA"));
    QVERIFY(!shown.Cmd_Edit2->isEnabled());
    QVERIFY(shown.Cmd_Add2->isEnabled());
}

void TestForm9Edit::saveProcedureWithNoModelRowChoice()
{
    // The model is named only through the pickers. The save stores it under that model, but the
    // reload has no registration to choose.
    const int press = addRegisteredModel("Pressa", "P 40");
    ui::ScriptedPromptScope prompt;

    Form9 &f = openForm9();
    f.DataCombo2->setText("Pressa");
    f.DataCombo3->setText("P 40");
    f.Cmd_Add2->click();
    f.Txt_Titolo->setText("Stampo");
    f.Txt_Procedura->setText("Pulire");
    f.Cmd_Edit2->click();
    QCOMPARE(count("Tbl_Proc_General", press), 1);
    Form9 &shown = reloadedForm9();
    QCOMPARE(shown.height(), kReloadedHeight);
    QVERIFY(shown.Txt_ID->text().isEmpty());
    QVERIFY(shown.ID_MOD->text().isEmpty());
    QVERIFY(!shown.DataGrid1->recordset().isOpen());
}

void TestForm9Edit::procedureMissingData_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    // Each of the three required fields is left empty once, in both modes.
    for (bool adding : {true, false}) {
        const char *mode = adding ? "SALVA" : "MODIFICA";
        QTest::addRow("%s, no title", mode) << adding << ""
                                            << "2"
                                            << "Cambiare";
        QTest::addRow("%s, no number", mode) << adding << "Olio"
                                             << ""
                                             << "Cambiare";
        QTest::addRow("%s, no text", mode) << adding << "Olio"
                                           << "2"
                                           << "";
    }
}

void TestForm9Edit::procedureMissingData()
{
    QFETCH(bool, adding);
    QFETCH(QString, title);
    QFETCH(QString, number);
    QFETCH(QString, text);
    const int press = addModel("Pressa", "P 40");
    const int registration = registerModel(press, "Pressa", "P 40");
    addProcedure(press, 1, "Stampo", "Pulire");
    const QStringList before = snapshot();
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);

    Form9 &f = openForm9();
    chooseRegistration(f, registration);
    // In MODIFICA mode, Stampo is loaded first and its boxes are then overwritten.
    if (adding)
        f.Cmd_Add2->click();
    else
        chooseProcedure(f, "Stampo");
    f.Txt_Titolo->setText(title);
    f.Txt_Num_Procedura->setText(number);
    f.Txt_Procedura->setText(text);
    f.Cmd_Edit2->click();
    QCOMPARE(prompt->shown().size(), 1);
    expectMessage(prompt->last(), "Inserisci i dati Richiesti!", "MANCANZA DATI!!", 48);
    QCOMPARE(snapshot(), before);
    QCOMPARE(&ui::form<Form9>(), &f);
    QCOMPARE(f.Cmd_Edit2->caption(), QString::fromLatin1(adding ? "SALVA" : "MODIFICA"));
    QCOMPARE(f.Txt_Titolo->text(), title);
}

// The procedure is chosen in a search among another model's registration: the copies
// rewritten are those of the procedure's own model, under its stored title.
void TestForm9Edit::changeRewritesTheCopiesOfItsOwnModel()
{
    const int press = addRegisteredModel("Pressa", "P 40");
    const int lathe = addModel("Tornio", "T 200");
    const int latheRegistration = registerModel(lathe, "Tornio", "T 200");
    addProcedure(press, 1, "Controllo dell'olio", "Livello");
    addProcedure(press, 2, "Stampo", "Pulire");
    addProcedure(lathe, 1, "Controllo dell'olio", "Livello");
    const QString copy
        = QStringLiteral("INSERT INTO Tbl_ProcedureM (ID_MODELLO, ID_VELK_TIPO, "
                         "Num, Titolo, Procedura, Minuti) VALUES (?, ?, ?, ?, ?, ?)");
    // Four copies in Tbl_ProcedureM: two of the press's procedure, one with the title in another
    // case, one of Stampo, and one of the lathe's own procedure with the same title.
    exec(copy, {press, 1, 4, "Controllo dell'olio", "Livello", 10});
    exec(copy, {press, 3, 2, "CONTROLLO DELL'OLIO", "Livello", 20});
    exec(copy, {press, 1, 5, "Stampo", "Pulire", 30});
    exec(copy, {lathe, 1, 1, "Controllo dell'olio", "Livello", 40});
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);

    Form9 &f = openForm9();
    chooseRegistration(f, latheRegistration);
    // "Pres" lists the press's procedures while the lathe registration stays chosen, so ID_MOD_OLD
    // is still the lathe's id.
    QTest::keyClicks(f.Txt_Search_Macc, "Pres");
    chooseProcedure(f, "Controllo dell'olio");
    QCOMPARE(f.ID_MOD_OLD->text(), QString::number(lathe));
    f.Txt_Titolo->setText("Olio motore");
    f.Txt_Procedura->setText("Sostituire l'olio");
    f.Txt_Num_Procedura->setText("3");
    f.Cmd_Edit2->click();

    QCOMPARE(prompt->shown().size(), 1);
    expectMessage(
        prompt->last(), "Stai per eseguire una Modifica, Vuoi Procedere??", "Modifica Dati", 36);
    // The press's procedure takes the new number, title and text.
    QCOMPARE(scalar("SELECT Num || '|' || Titolo || '|' || Procedura || '|' || ID_MODELLO FROM "
                    "Tbl_Proc_General WHERE Num = 3")
                 .toString(),
        "3|Olio motore|Sostituire l'olio|" + QString::number(press));
    // The press's copies whose title matches the old one, ignoring case, take the new title and
    // text but keep their own type, number and minutes (4/10 and 2/20). The Stampo copy and the
    // lathe's copy are unchanged.
    QCOMPARE(scalar("SELECT group_concat(Titolo || '|' || Procedura || '|' || ID_VELK_TIPO || '|' "
                    "|| Num || '|' || Minuti, ';') FROM (SELECT * FROM Tbl_ProcedureM ORDER BY "
                    "ID_Procedura)")
                 .toString(),
        QStringLiteral("Olio motore|Sostituire l'olio|1|4|10;"
                       "Olio motore|Sostituire l'olio|3|2|20;"
                       "Stampo|Pulire|1|5|30;"
                       "Controllo dell'olio|Livello|1|1|40"));
    QCOMPARE(scalar("SELECT Titolo FROM Tbl_Proc_General WHERE ID_MODELLO = ?", {lathe}).toString(),
        QStringLiteral("Controllo dell'olio"));

    // Reloaded with the registration of the last model-row choice.
    Form9 &shown = reloadedForm9();
    QCOMPARE(shown.height(), kReloadedHeight);
    // The lathe registration was the last one chosen by a row click, so the reload chooses it
    // again.
    QCOMPARE(shown.Txt_ID->text(), QString::number(latheRegistration));
}

void TestForm9Edit::changeProcedureAnsweredNo()
{
    const int press = addModel("Pressa", "P 40");
    const int registration = registerModel(press, "Pressa", "P 40");
    addProcedure(press, 1, "Stampo", "Pulire");
    const QStringList before = snapshot();
    ui::ScriptedPromptScope prompt;
    // No: nothing is written, and the edited title stays in its box.
    prompt->answer(ui::vbNo);

    Form9 &f = openForm9();
    chooseRegistration(f, registration);
    chooseProcedure(f, "Stampo");
    f.Txt_Titolo->setText("Matrice");
    f.Cmd_Edit2->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(snapshot(), before);
    QCOMPARE(&ui::form<Form9>(), &f);
    QCOMPARE(f.Txt_Titolo->text(), QStringLiteral("Matrice"));
}

void TestForm9Edit::failedProcedureChangeChangesNothing()
{
    const int press = addModel("Pressa", "P 40");
    const int registration = registerModel(press, "Pressa", "P 40");
    addProcedure(press, 1, "Stampo", "Pulire");
    // A copy is needed so that the change reaches Tbl_ProcedureM, where the trigger aborts. The
    // title change in Tbl_Proc_General is rolled back with it.
    exec("INSERT INTO Tbl_ProcedureM (ID_MODELLO, ID_VELK_TIPO, Num, Titolo) VALUES (?, 1, 1, "
         "'Stampo')",
        {press});
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON Tbl_ProcedureM BEGIN SELECT RAISE(ABORT, "
         "'rifiutato'); END");
    const QStringList before = snapshot();
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);

    Form9 &f = openForm9();
    chooseRegistration(f, registration);
    chooseProcedure(f, "Stampo");
    f.Txt_Titolo->setText("Matrice");
    f.Cmd_Edit2->click();
    QCOMPARE(prompt->shown().size(), 2);
    QVERIFY(prompt->last().text.contains(QLatin1String("rifiutato")));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(snapshot(), before);
    QCOMPARE(&ui::form<Form9>(), &f);
    QCOMPARE(f.Txt_Titolo->text(), QStringLiteral("Matrice"));
}

// A procedure loaded from one model's list cannot be changed or deleted once another
// model row is chosen.
void TestForm9Edit::modelRowChangeForgetsTheProcedure()
{
    const int press = addRegisteredModel("Pressa", "P 40");
    const int lathe = addModel("Tornio", "T 200");
    const int latheRegistration = registerModel(lathe, "Tornio", "T 200");
    addProcedure(press, 1, "Stampo", "Pulire");
    addProcedure(lathe, 1, "Mandrino", "Pulire");
    const QStringList before = snapshot();
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    // Two yeses queued, so any confirmation would be answered and would show up in the message
    // count.
    prompt->answer(ui::vbYes);

    Form9 &f = openForm9();
    f.DataGrid2->clickCell(gridRowOf(f.DataGrid2, "Macchina", "Pressa"), 1);
    chooseProcedure(f, "Stampo");
    QVERIFY(!f.Txt_ID_PROCEDURA->text().isEmpty());
    // Chosen with the keyboard: no click to disable the procedure's buttons.
    f.DataGrid2->keyToCell(gridRowOf(f.DataGrid2, "ID", QString::number(latheRegistration)), 1);
    // The keyboard row change forgets the loaded procedure, but Cmd_Edit2 stays enabled, so its
    // handler must check for itself.
    QVERIFY(f.Txt_ID_PROCEDURA->text().isEmpty());
    QVERIFY(f.Cmd_Edit2->isEnabled());
    f.Txt_Titolo->setText("Matrice");
    f.Txt_Num_Procedura->setText("1");
    f.Txt_Procedura->setText("Cambiare");
    f.Cmd_Edit2->click();
    f.Cmd_Delete2->click();
    // Both edit and delete show the "nothing chosen" message, and neither asks for confirmation.
    QCOMPARE(prompt->shown().size(), 2);
    for (const ui::ShownMessage &m : prompt->shown())
        expectMessage(
            m, "Non è stato selezionato nessun dato!", "NESSUNA PROCEDURA SELEZIONATA", 48);
    QCOMPARE(snapshot(), before);
}

void TestForm9Edit::deleteProcedure()
{
    const int press = addModel("Pressa", "P 40");
    const int registration = registerModel(press, "Pressa", "P 40");
    addProcedure(press, 1, "Stampo", "Pulire");
    const int oil = addProcedure(press, 2, "Olio", "Cambiare");
    exec("INSERT INTO Tbl_ProcedureM (ID_MODELLO, ID_VELK_TIPO, Num, Titolo, Minuti) VALUES (?, "
         "1, 1, 'Olio', 15)",
        {press});
    const QStringList before = snapshot();
    ui::ScriptedPromptScope prompt;
    // No, then yes, used in that order.
    prompt->answer(ui::vbNo);
    prompt->answer(ui::vbYes);

    Form9 &f = openForm9();
    chooseRegistration(f, registration);
    chooseProcedure(f, "Olio");
    f.Cmd_Delete2->click();
    expectMessage(prompt->last(), "Vuoi Veramente eliminare la Procedura selezionata?",
        "Eliminazione Procedura", 36);
    // No deletes nothing and only empties the boxes.
    QCOMPARE(snapshot(), before);
    QCOMPARE(&ui::form<Form9>(), &f);
    // Answering no leaves the data alone but empties the procedure boxes.
    QVERIFY(f.Txt_Titolo->text().isEmpty());
    QVERIFY(f.Txt_Num_Procedura->text().isEmpty());
    QVERIFY(f.Txt_Procedura->text().isEmpty());

    f.Cmd_Delete2->click();
    QCOMPARE(prompt->shown().size(), 2);
    // Only that procedure row is deleted, by its ID_Procedura.
    QCOMPARE(
        scalar("SELECT count(*) FROM Tbl_Proc_General WHERE ID_Procedura = ?", {oil}).toInt(), 0);
    QCOMPARE(count("Tbl_Proc_General", press), 1);
    // The assignments keep their copy with its minutes.
    QCOMPARE(scalar("SELECT Minuti FROM Tbl_ProcedureM WHERE Titolo = 'Olio'").toInt(), 15);
    Form9 &shown = reloadedForm9();
    QVERIFY(&shown != &f);
    QCOMPARE(shown.height(), kReloadedHeight);
    QVERIFY(shown.Txt_ID->text().isEmpty());
}

void TestForm9Edit::copyAndPaste()
{
    const int press = addModel("Pressa", "P 40");
    const int lathe = addModel("Tornio", "T 200");
    const int pressRegistration = registerModel(press, "Pressa", "P 40");
    const int latheRegistration = registerModel(lathe, "Tornio", "T 200");
    addProcedure(press, 1, "Stampo", "Pulire\nlo stampo");
    addProcedure(lathe, 1, "Mandrino");
    addProcedure(lathe, 2, "Olio");
    ui::ScriptedPromptScope prompt;

    Form9 &f = openForm9();
    chooseRegistration(f, pressRegistration);
    chooseProcedure(f, "Stampo");
    // What the boxes hold, changes not yet saved included.
    f.Txt_Titolo->setText("Stampo superiore");
    // Copy takes what the boxes hold, including the unsaved title, and disables itself. Paste
    // waits for another model row.
    f.Cmd_Copy->click();
    QVERIFY(!f.Cmd_Copy->isEnabled());
    QCOMPARE(f.Txt_Copy_Titolo->text(), QStringLiteral("Stampo superiore"));
    QCOMPARE(f.Txt_Copy_Procedura->text(), QStringLiteral("Pulire\nlo stampo"));
    QVERIFY(!f.Cmd_Paste->isEnabled());

    chooseRegistration(f, latheRegistration);
    QVERIFY(f.Cmd_Paste->isEnabled());
    f.Cmd_Paste->click();

    QVERIFY(prompt->shown().isEmpty());
    // The pasted procedure takes number 3: the lathe's two listed procedures plus one. No message
    // is shown.
    QCOMPARE(scalar("SELECT Num || '|' || Titolo || '|' || Procedura FROM Tbl_Proc_General WHERE "
                    "ID_MODELLO = ? AND Num = 3",
                 {lathe})
                 .toString(),
        QStringLiteral("3|Stampo superiore|Pulire\nlo stampo"));
    QCOMPARE(scalar("SELECT Titolo FROM Tbl_Proc_General WHERE ID_MODELLO = ?", {press}).toString(),
        QStringLiteral("Stampo"));
    // Not reloaded: the list shows the pasted procedure and the copy is used up.
    QCOMPARE(&ui::form<Form9>(), &f);
    QCOMPARE(
        gridColumn(f.DataGrid1, "Titolo"), QStringList({"Mandrino", "Olio", "Stampo superiore"}));
    QCOMPARE(f.Label1->caption(), QStringLiteral("N° Procedure 3"));
    // The list is rebuilt in place with its column widths set again, and the copy is used up.
    QCOMPARE(f.DataGrid1->column(3).width, 500.0);
    QVERIFY(f.Txt_Copy_Titolo->text().isEmpty());
    QVERIFY(f.Txt_Copy_Procedura->text().isEmpty());
    QVERIFY(!f.Cmd_Paste->isEnabled());
}

void TestForm9Edit::refusedPasteKeepsTheCopy()
{
    const int press = addModel("Pressa", "P 40");
    const int registration = registerModel(press, "Pressa", "P 40");
    addProcedure(press, 1, "Stampo", "Pulire");
    // The trigger aborts every insert into Tbl_Proc_General, so the paste fails.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON Tbl_Proc_General BEGIN SELECT RAISE(ABORT, "
         "'rifiutato'); END");
    const QStringList before = snapshot();
    ui::ScriptedPromptScope prompt;

    Form9 &f = openForm9();
    chooseRegistration(f, registration);
    chooseProcedure(f, "Stampo");
    f.Cmd_Copy->click();
    // Another cell of the same row: the row change comes again.
    f.DataGrid2->clickCell(0, 2);
    f.Cmd_Paste->click();
    QCOMPARE(prompt->shown().size(), 1);
    QVERIFY(prompt->last().text.contains(QLatin1String("rifiutato")));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(snapshot(), before);
    // The refused paste keeps the copy and leaves paste enabled. The list still shows a single
    // procedure.
    QCOMPARE(f.Txt_Copy_Titolo->text(), QStringLiteral("Stampo"));
    QVERIFY(f.Cmd_Paste->isEnabled());
    QCOMPARE(f.Label1->caption(), QStringLiteral("N° Procedure 1"));
}

void TestForm9Edit::procedureWithNoModel_data()
{
    QTest::addColumn<bool>("pasting");
    QTest::newRow("SALVA") << false;
    QTest::newRow("INCOLLA") << true;
}

// A machine picker changed to a machine the model does not belong to leaves no model:
// neither a new procedure nor a paste may then store a procedure of no model, which no
// list would ever show. Nothing is stored; the mode, the texts and the copy stay.
void TestForm9Edit::procedureWithNoModel()
{
    QFETCH(bool, pasting);
    const int press = addModel("Pressa", "P 40");
    const int lathe = addModel("Tornio", "T 200");
    const int pressRegistration = registerModel(press, "Pressa", "P 40");
    const int latheRegistration = registerModel(lathe, "Tornio", "T 200");
    addProcedure(press, 1, "Stampo", "Pulire");
    const QStringList before = snapshot();
    ui::ScriptedPromptScope prompt;

    Form9 &f = openForm9();
    if (pasting) {
        chooseRegistration(f, pressRegistration);
        chooseProcedure(f, "Stampo");
        f.Cmd_Copy->click();
        chooseRegistration(f, latheRegistration);
        QVERIFY(f.Cmd_Paste->isEnabled());
        f.DataCombo2->setText("Pressa");
        // Writing only the machine picker breaks the pair, so ID_MOD is emptied.
        QVERIFY(f.ID_MOD->text().isEmpty());
        f.Cmd_Paste->click();
    } else {
        chooseRegistration(f, pressRegistration);
        f.Cmd_Add2->click();
        f.DataCombo2->setText("Tornio");
        QVERIFY(f.ID_MOD->text().isEmpty());
        f.Txt_Titolo->setText("Olio");
        f.Txt_Procedura->setText("Cambiare");
        f.Cmd_Edit2->click();
    }

    QCOMPARE(prompt->shown().size(), 1);
    expectMessage(prompt->last(), "Inserisci i dati Richiesti!", "MANCANZA DATI!!", 48);
    QCOMPARE(snapshot(), before);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Proc_General WHERE ID_MODELLO IS NULL").toInt(), 0);
    QCOMPARE(&ui::form<Form9>(), &f);
    if (pasting) {
        QCOMPARE(f.Txt_Copy_Titolo->text(), QStringLiteral("Stampo"));
        QCOMPARE(f.Txt_Copy_Procedura->text(), QStringLiteral("Pulire"));
        QVERIFY(f.Cmd_Paste->isEnabled());
    } else {
        QCOMPARE(f.Cmd_Edit2->caption(), QStringLiteral("SALVA"));
        QVERIFY(f.Cmd_Edit2->isEnabled());
        QVERIFY(!f.Cmd_Add2->isEnabled());
        QCOMPARE(f.Txt_Titolo->text(), QStringLiteral("Olio"));
        QCOMPARE(f.Txt_Procedura->text(), QStringLiteral("Cambiare"));
        // 2 was proposed from the press's one procedure before the picker was changed.
        QCOMPARE(f.Txt_Num_Procedura->text(), QStringLiteral("2"));
    }
}

// A number stored longer than its box takes is shown and saved back whole when the title
// is changed.
void TestForm9Edit::changeKeepsALongerStoredNumber()
{
    const int press = addModel("Pressa", "P 40");
    const int registration = registerModel(press, "Pressa", "P 40");
    addProcedure(press, 1234, "Stampo", "Pulire");
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    Form9 &f = openForm9();
    chooseRegistration(f, registration);
    chooseProcedure(f, "Stampo");
    // The stored number has four digits, although typing into the box stops at three.
    QCOMPARE(f.Txt_Num_Procedura->text(), QStringLiteral("1234"));
    f.Txt_Titolo->setText("Stampo superiore");
    f.Cmd_Edit2->click();
    QCOMPARE(prompt->shown().size(), 1);
    // The number is saved back whole.
    QCOMPARE(scalar("SELECT Num || '|' || Titolo FROM Tbl_Proc_General").toString(),
        QStringLiteral("1234|Stampo superiore"));
}

void TestForm9Edit::printWithNothingChosen()
{
    const int press = addRegisteredModel("Pressa", "P 40");
    // The procedure gives the report something to show in its preview.
    addProcedure(press, 1, "Stampo");
    ui::ScriptedPromptScope prompt;
    Form9 &f = openForm9();
    // A preview left open from before is closed by the print.
    servicing_procedures::showGeneralProceduresReport(press, 100);
    QVERIFY(report::get("DataReport6").preview());

    f.Cmd_Print->click();
    QCOMPARE(prompt->shown().size(), 1);
    expectMessage(prompt->last(), "Non hai selezionato nessun dato!", "MANCANZA DATI", 48);
    // The print asks for a chosen registration, and the preview opened before is closed or
    // unloaded.
    QVERIFY(!report::exists("DataReport6") || !report::get("DataReport6").preview());
}

void TestForm9Edit::printAModel_data()
{
    QTest::addColumn<bool>("withProcedures");
    QTest::newRow("with procedures") << true;
    QTest::newRow("without procedures") << false;
}

// A model without procedures shows its empty preview, without a message.
void TestForm9Edit::printAModel()
{
    QFETCH(bool, withProcedures);
    const int press = addModel("Pressa", "P200");
    const int pump = addModel("Pompa", "P200");
    const int registration = registerModel(press, "Pressa", "P200");
    registerModel(pump, "Pompa", "P200");
    if (withProcedures) {
        addProcedure(press, 1, "Stampo", "Pulire");
        addProcedure(press, 2, "Olio", "Cambiare");
    }
    addProcedure(pump, 1, "Girante", "Controllare");
    ui::ScriptedPromptScope prompt;

    Form9 &f = openForm9();
    chooseRegistration(f, registration);
    f.Cmd_Print->click();
    QVERIFY(prompt->shown().isEmpty());
    report::Report &r = report::get("DataReport6");
    QVERIFY(r.preview());
    // reportArea(100) is 2655, 2200, 15360 - 2655 - 100 = 12605 wide and 8059.04 high.
    QCOMPARE(r.preview()->twipGeometry(), app_shell::reportArea(100));
    QCOMPARE(
        r.preview()->twipGeometry(), QRectF(2655, 2200, 15360 - 2655 - 100, 9959.04 - 2200 + 300));
    QCOMPARE(r.preview()->parentWidget(), &ui::Registry::get(QStringLiteral("frmMain")));
    const report::Document doc = r.layOut();
    // The model's own procedures, not those of the other machine's model of that name.
    QCOMPARE(
        doc.printed("TextBox3"), withProcedures ? QStringList({"Stampo", "Olio"}) : QStringList());
    // Only the chosen registration's own P200, the press's, is printed. Without procedures both
    // printed lists are empty and no message is shown.
    QCOMPARE(doc.printed("TextBox11"), withProcedures ? QStringList({"Pressa"}) : QStringList());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Installed once, before any test runs.
    ui::installFontSubstitutions();
    TestForm9Edit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form9_edit.moc"
