// The assignment window's editing: saving, changing and deleting assignments with their
// sheets, inserting and deleting procedures, the main window's blink of the minutes frame,
// and the procedure and report sheets.
#include "proceduressupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/frmmain.h>
#include <app_shell/workarea.h>
#include <report/layoutpass.h>
#include <report/report.h>
#include <servicing_procedures/form13.h>
#include <servicing_procedures/windows.h>

#include <QApplication>
#include <QtTest>

using namespace proceduressupport;
using servicing_procedures::Form13;
using testsupport::exec;
using testsupport::scalar;

namespace {

// Servicing-type ids as stored in ID_VELK_TIPO and Tbl_Assegna_M; the tests compare against them
// directly and pass them as the type argument of the seeding helpers.
constexpr int kSettimanale = 1;
constexpr int kMensile = 3;
constexpr int kBimestrale = 4;
// init fixes the clock at kToday, so any date the window writes compares equal to kToday; every
// seeded sheet carries kIssued, so a Data_Scheda still at kIssued shows the sheet row was updated
// rather than replaced.
const QDate kToday(2024, 3, 15);
const QDate kIssued(2023, 1, 10);

// Pending deletes are flushed before the lookup, so after an action that closes and reloads the
// window the reference returned is the instance now loaded.
Form13 &reshown()
{
    uisupport::flushDeletes();
    return ui::form<Form13>();
}

// Adds one sheet row for an assignment with both its issue and revision dates at kIssued; rev
// defaults to 0, and the tests read a rise to 1 as the mark of a revision.
void addSheet(int assignment, const QString &code, int rev = 0)
{
    exec("INSERT INTO Tbl_Certif_Proced_Manut (ID_Assegna_M, Scheda, Data_Scheda, Rev, Data_Rev) "
         "VALUES (?, ?, ?, ?, ?)",
        {assignment, code, kIssued, rev, kIssued});
}

// Every schedule row is written with Frequenza_Sett 4 whatever its type; the change test expects
// the window itself to write 8 when it moves rows to the bimonthly type.
void addScheduleRow(int model, int unit, int type, const QString &typeName, int minutes)
{
    exec("INSERT INTO Tbl_Velkora (ID_MODELLO, ID_NUM, ID_VELK_TIPO, Manutenzione_Tipo, "
         "Frequenza_Sett, Tempo_Minuti) VALUES (?, ?, ?, ?, 4, ?)",
        {model, unit, type, typeName, minutes});
}

// The press P 40 with its monthly, weekly and bimonthly servicing; another machine has a
// model of the same name with its own monthly servicing.
struct Plant
{
    // Ids returned by the seeding helpers, kept so the tests can choose grid rows and query rows
    // by id.
    int press = 0;
    int other = 0;
    int pressMonthly = 0;
    int pressWeekly = 0;
    int pressBimonthly = 0;
    int otherMonthly = 0;
};

// The press's two monthly procedures, Olio 30 and Pulizia 15, add up to the 45 minutes of its
// monthly assignment, and both monthly schedule rows also carry 45. Olio is numbered 2 and Pulizia
// 1, so lists ordered by Num read "Pulizia", "Olio". Filtri is a general procedure of the press
// with no type procedure yet, which leaves it free for the insert tests. The other machine's sheet
// starts at rev 2 so that tests can show it is left alone.
Plant seedPlant()
{
    Plant p;
    p.press = addRegisteredModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    p.other = addRegisteredModel(QStringLiteral("Tornio"), QStringLiteral("P 40"));
    addUnits(p.press, 2);
    p.pressMonthly = addAssignment(p.press, kMensile, 45);
    p.pressWeekly = addAssignment(p.press, kSettimanale, 10);
    p.pressBimonthly = addAssignment(p.press, kBimestrale, 5);
    p.otherMonthly = addAssignment(p.other, kMensile, 7);
    addSheet(p.pressMonthly, QStringLiteral("1_3Pre_P 4_Men"));
    addSheet(p.pressWeekly, QStringLiteral("1_1Pre_P 4_Set"));
    addSheet(p.pressBimonthly, QStringLiteral("1_4Pre_P 4_Bim"));
    addSheet(p.otherMonthly, QStringLiteral("2_3Tor_P 4_Men"), 2);
    addTypeProcedure(p.press, kMensile, 2, QStringLiteral("Olio"), 30);
    addTypeProcedure(p.press, kMensile, 1, QStringLiteral("Pulizia"), 15);
    addTypeProcedure(p.press, kSettimanale, 1, QStringLiteral("Controllo"), 10);
    addTypeProcedure(p.press, kBimestrale, 1, QStringLiteral("Cinghie"), 5);
    addTypeProcedure(p.other, kMensile, 1, QStringLiteral("Mandrino"), 7);
    addProcedure(p.press, 1, QStringLiteral("Pulizia"), QStringLiteral("Pulire."));
    addProcedure(p.press, 2, QStringLiteral("Olio"), QStringLiteral("Oliare."));
    addProcedure(p.press, 3, QStringLiteral("Filtri"), QStringLiteral("Cambiare i filtri."));
    for (int unit : {1, 2})
        addScheduleRow(p.press, unit, kMensile, QStringLiteral("Mensile"), 45);
    addScheduleRow(p.press, 1, kBimestrale, QStringLiteral("Bimestrale"), 5);
    addScheduleRow(p.other, 3, kMensile, QStringLiteral("Mensile"), 7);
    return p;
}

// Finds the grid row whose ID column holds the assignment id and clicks its second column. A
// failing QVERIFY here returns only from this helper; the test goes on, but it is already marked
// as failed.
void chooseAssignment(Form13 &f, int id)
{
    const int row = gridColumn(f.DataGrid2, "ID").indexOf(QString::number(id));
    QVERIFY(row >= 0);
    f.DataGrid2->clickCell(row, 1);
}

// Clicks the sixth column of the type-procedure row with this title; the change and delete buttons
// act on the procedure chosen this way.
void chooseTypeProcedure(Form13 &f, const QString &title)
{
    const int row = gridColumn(f.DataGrid1, "Titolo").indexOf(title);
    QVERIFY(row >= 0);
    f.DataGrid1->clickCell(row, 5);
}

// Clicks the fifth column of the general-procedure row with this title; the insert tests choose
// the procedure to add this way.
void chooseGeneralProcedure(Form13 &f, const QString &title)
{
    const int row = gridColumn(f.DataGrid3, "Titolo").indexOf(title);
    QVERIFY(row >= 0);
    f.DataGrid3->clickCell(row, 4);
}

// Returns the first row's fields in column order, or an empty list when the query finds nothing;
// the delete tests rely on the empty list to show a row is gone.
QVariantList row(const QString &sql, const QVariantList &params = {})
{
    QVariantList values;
    ado::Recordset rs = ado::Recordset::query(sql, params);
    if (rs.eof())
        return values;
    for (int i = 0; i < rs.fieldCount(); ++i)
        values << rs.field(i).value();
    return values;
}

// Each schedule row becomes one space-joined string of unit, type id, type name, weekly frequency
// and minutes, ordered by type and then unit; for example, unit 1 of the seeded monthly servicing
// reads "1 3 Mensile 4 45".
QStringList scheduleRows(int model)
{
    QStringList rows;
    ado::Recordset rs = ado::Recordset::query(
        "SELECT ID_NUM, ID_VELK_TIPO, Manutenzione_Tipo, Frequenza_Sett, Tempo_Minuti FROM "
        "Tbl_Velkora WHERE ID_MODELLO = ? ORDER BY ID_VELK_TIPO, ID_NUM",
        {model});
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells << ado::displayText(rs.field(i).value());
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

// Titles of a model's procedures for one type in Num order, so each comparison also checks the
// order the procedures keep after a move.
QStringList procedures(int model, int type)
{
    QStringList titles;
    ado::Recordset rs
        = ado::Recordset::query("SELECT Titolo FROM Tbl_ProcedureM WHERE ID_MODELLO = ? AND "
                                "ID_VELK_TIPO = ? ORDER BY Num",
            {model, type});
    for (; !rs.eof(); rs.moveNext())
        titles << rs.field(0).text();
    return titles;
}

} // namespace

class TestForm13Edit : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh fixture. The clock is fixed at 09:30 on kToday, which is the
    // timestamp the procedure sheet prints in Label2.
    void init()
    {
        m_fixture.emplace();
        report::setPreviewsVisible(false);
        ado::clock::set(QDateTime(kToday, QTime(9, 30)));
    }
    // Reports are unloaded and the clock restored before the fixture is destroyed, so no report or
    // fixed time carries over into the next test.
    void cleanup()
    {
        report::unloadAll();
        ado::clock::reset();
        m_fixture.reset();
    }

    void saveNewAssignment_data();
    void saveNewAssignment();
    void saveNeedsEveryId_data();
    void saveNeedsEveryId();
    void changeOfTypeMovesWhatBelongsToIt();
    void changeAnsweredNo();
    void changeWithoutAProcedureChosen();
    void changeToAPairAlreadyAssigned();
    void deleteTakesTheRowsOwnPair();
    void insertRefused_data();
    void insertRefused();
    void insertForAScheduledPair();
    void deleteProcedureNothingChosen();
    void deleteProcedureKeepingOthers();
    void deleteLastProcedure();
    void minutesBlink_data();
    void minutesBlink();
    void blinkLoadsTheWindowHidden();
    void printNothingChosen_data();
    void printNothingChosen();
    void printModelWithoutType_data();
    void printModelWithoutType();
    void procedureSheet();
    void reportSheet();
    void sheetsOfSameNamedModels_data();
    void sheetsOfSameNamedModels();

private:
    // Held in an optional so init can build a new fixture for each test and cleanup can destroy
    // it.
    std::optional<WindowFixture> m_fixture;
};

// ---------------------------------------------------------------------------------------------
// Assignments

void TestForm13Edit::saveNewAssignment_data()
{
    // Only Pressa with Mensile repeats an assignment that already exists. Tornio also has a model
    // named P 40 but no weekly servicing, so its row must be accepted as new.
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("already assigned") << "Pressa"
                                      << "Mensile" << true;
    QTest::newRow("same model name, other machine") << "Tornio"
                                                    << "Settimanale" << false;
    QTest::newRow("new type of the press") << "Pressa"
                                           << "Annuale" << false;
}

// Cmd_Add switches the edit button to saving. Filling the three combos resolves ID_MOD to the
// model of the chosen machine and model name, which is how the two models named P 40 are told
// apart.
void TestForm13Edit::saveNewAssignment()
{
    QFETCH(QString, machine);
    QFETCH(QString, type);
    QFETCH(bool, duplicate);
    const Plant p = seedPlant();
    const int before = scalar("SELECT count(*) FROM Tbl_Assegna_M").toInt();
    Form13 &f = openForm13();
    QTest::mouseClick(f.Cmd_Add, Qt::LeftButton);
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
    f.DataCombo2->setText(machine);
    f.DataCombo3->setText(QStringLiteral("P 40"));
    f.DataCombo4->setText(type);
    const int model = machine == QLatin1String("Pressa") ? p.press : p.other;
    QCOMPARE(f.ID_MOD->text(), QString::number(model));
    ui::ScriptedPromptScope prompt;

    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    if (duplicate) {
        // A duplicate is refused with a single code-16 prompt, and no assignment row is added.
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text,
            QStringLiteral("Questa manutenzione è già stata assegnata a questa Macchina!!"));
        QCOMPARE(prompt->last().title, QStringLiteral("DUPPLICATO DI MANUTENZIONE"));
        QCOMPARE(prompt->last().code, 16);
        QCOMPARE(scalar("SELECT count(*) FROM Tbl_Assegna_M").toInt(), before);
        return;
    }
    QVERIFY(prompt->shown().isEmpty());
    // The new assignment has the highest ID. Its minutes are still null because it has no
    // procedures yet.
    const int id = scalar("SELECT max(ID) FROM Tbl_Assegna_M").toInt();
    const int typeId
        = scalar("SELECT ID_VELK_TIPO FROM Tbl_Velk_Tipo WHERE Velk_Tipo = ?", {type}).toInt();
    QCOMPARE(row("SELECT ID_MODELLO, ID_VELK_TIPO, Macchina, Modello, Manutenzione_Tipo, "
                 "Tempo_Minuti FROM Tbl_Assegna_M WHERE ID = ?",
                 {id}),
        QVariantList({model, typeId, machine, QStringLiteral("P 40"), type, QVariant()}));
    // Sheet code of the new assignment: model id, "_", type id, the first three letters of the
    // machine, "_P 4_", then the first three letters of the type. For Pressa with Annuale that is
    // the press id, "_", the Annuale type id, "Pre_P 4_Ann". The new sheet starts at rev 0 with
    // both dates today.
    const QString code = QString::number(model) + QLatin1Char('_') + QString::number(typeId)
        + machine.left(3) + QStringLiteral("_P 4_") + type.left(3);
    QCOMPARE(row("SELECT Scheda, Data_Scheda, Rev, Data_Rev FROM Tbl_Certif_Proced_Manut WHERE "
                 "ID_Assegna_M = ?",
                 {id}),
        QVariantList({code, kToday, 0, kToday}));
    // The window is loaded again and lists the new assignment.
    Form13 &after = reshown();
    QVERIFY(after.isVisible());
    QVERIFY(gridColumn(after.DataGrid2, "ID").contains(QString::number(id)));
}

void TestForm13Edit::saveNeedsEveryId_data()
{
    // Each row leaves one id unresolved: no machine has a model X 1, Trimestrale is not a type,
    // and an empty type names nothing.
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("type");
    QTest::newRow("model of no machine") << "X 1"
                                         << "Annuale";
    QTest::newRow("type that does not exist") << "P 40"
                                              << "Trimestrale";
    QTest::newRow("empty type") << "P 40"
                                << "";
}

// With any id missing, saving shows one code-48 prompt and adds no assignment.
void TestForm13Edit::saveNeedsEveryId()
{
    QFETCH(QString, model);
    QFETCH(QString, type);
    seedPlant();
    const int before = scalar("SELECT count(*) FROM Tbl_Assegna_M").toInt();
    Form13 &f = openForm13();
    QTest::mouseClick(f.Cmd_Add, Qt::LeftButton);
    f.DataCombo2->setText(QStringLiteral("Pressa"));
    f.DataCombo3->setText(model);
    f.DataCombo4->setText(type);
    ui::ScriptedPromptScope prompt;
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Inserisci i dati Richiesti!"));
    QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI!!"));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Assegna_M").toInt(), before);
}

// The bimonthly assignment, every bimonthly procedure and every bimonthly schedule row are removed
// first, so the press's monthly servicing can move to a free pair. A type procedure must be chosen
// and the code-36 confirmation answered Yes. The assignment keeps its 45 minutes. Both procedures
// move to the new type in their old order. Both schedule rows switch to type 4 with frequency 8.
// The sheet is updated in place: its code is rebuilt with type 4, its rev goes from 0 to 1,
// Data_Rev becomes today and Data_Scheda stays at kIssued.
void TestForm13Edit::changeOfTypeMovesWhatBelongsToIt()
{
    const Plant p = seedPlant();
    exec("DELETE FROM Tbl_Assegna_M WHERE ID = ?", {p.pressBimonthly});
    exec("DELETE FROM Tbl_ProcedureM WHERE ID_VELK_TIPO = ?", {kBimestrale});
    exec("DELETE FROM Tbl_Velkora WHERE ID_VELK_TIPO = ?", {kBimestrale});
    Form13 &f = openForm13();
    chooseAssignment(f, p.pressMonthly);
    chooseTypeProcedure(f, QStringLiteral("Olio"));
    f.DataCombo4->setText(QStringLiteral("Bimestrale"));
    QCOMPARE(f.ID_VELK->text(), QString::number(kBimestrale));
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);

    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(
        prompt->last().text, QStringLiteral("Stai per eseguire una Modifica, Vuoi Procedere??"));
    QCOMPARE(prompt->last().title, QStringLiteral("Modifica Dati"));
    QCOMPARE(prompt->last().code, 36);
    QCOMPARE(row("SELECT ID_MODELLO, ID_VELK_TIPO, Manutenzione_Tipo, Tempo_Minuti FROM "
                 "Tbl_Assegna_M WHERE ID = ?",
                 {p.pressMonthly}),
        QVariantList({p.press, kBimestrale, QStringLiteral("Bimestrale"), 45}));
    QCOMPARE(procedures(p.press, kBimestrale), QStringList({"Pulizia", "Olio"}));
    QVERIFY(procedures(p.press, kMensile).isEmpty());
    // The other machine's model of the same name keeps its procedures and its schedule.
    QCOMPARE(procedures(p.other, kMensile), QStringList({"Mandrino"}));
    QCOMPARE(scheduleRows(p.other), QStringList({"3 3 Mensile 4 7"}));
    QCOMPARE(scheduleRows(p.press), QStringList({"1 4 Bimestrale 8 45", "2 4 Bimestrale 8 45"}));
    QCOMPARE(row("SELECT Scheda, Data_Scheda, Rev, Data_Rev FROM Tbl_Certif_Proced_Manut WHERE "
                 "ID_Assegna_M = ?",
                 {p.pressMonthly}),
        QVariantList(
            {QString::number(p.press) + QStringLiteral("_4Pre_P 4_Bim"), kIssued, 1, kToday}));
    QCOMPARE(
        scalar("SELECT Rev FROM Tbl_Certif_Proced_Manut WHERE ID_Assegna_M = ?", {p.otherMonthly})
            .toInt(),
        2);
    QVERIFY(reshown().isVisible());
}

// Answering No to the confirmation leaves the assignment's type and its procedures unchanged.
void TestForm13Edit::changeAnsweredNo()
{
    const Plant p = seedPlant();
    Form13 &f = openForm13();
    chooseAssignment(f, p.pressMonthly);
    chooseTypeProcedure(f, QStringLiteral("Olio"));
    f.DataCombo4->setText(QStringLiteral("Annuale"));
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbNo);
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(
        scalar("SELECT ID_VELK_TIPO FROM Tbl_Assegna_M WHERE ID = ?", {p.pressMonthly}).toInt(),
        kMensile);
    QCOMPARE(procedures(p.press, kMensile), QStringList({"Pulizia", "Olio"}));
}

// Two prompts are shown: the confirmation answered Yes, then a code-64 warning whose title names
// the assignment's current type. The type, the procedures, the schedule and the sheet's rev 0 all
// stay as they were.
void TestForm13Edit::changeWithoutAProcedureChosen()
{
    const Plant p = seedPlant();
    const QStringList schedule = scheduleRows(p.press);
    Form13 &f = openForm13();
    chooseAssignment(f, p.pressMonthly);
    f.DataCombo4->setText(QStringLiteral("Annuale"));
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);

    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 2);
    QCOMPARE(prompt->last().text,
        QStringLiteral(
            "Devi prima selezionare una delle procedure già assegnate per questa Macchina"));
    QCOMPARE(prompt->last().title, QStringLiteral("SELEZIONA PROCEDURE MANUTENZIONE 'MENSILE'"));
    QCOMPARE(prompt->last().code, 64);
    QCOMPARE(
        scalar("SELECT ID_VELK_TIPO FROM Tbl_Assegna_M WHERE ID = ?", {p.pressMonthly}).toInt(),
        kMensile);
    QCOMPARE(procedures(p.press, kMensile), QStringList({"Pulizia", "Olio"}));
    QCOMPARE(scheduleRows(p.press), schedule);
    QCOMPARE(
        scalar("SELECT Rev FROM Tbl_Certif_Proced_Manut WHERE ID_Assegna_M = ?", {p.pressMonthly})
            .toInt(),
        0);
}

// Moving monthly to weekly would repeat the press's existing weekly pair. After the confirmation,
// the code-16 duplicate prompt stops the change: there is still one weekly assignment, and the
// procedures and schedule are untouched.
void TestForm13Edit::changeToAPairAlreadyAssigned()
{
    const Plant p = seedPlant();
    const QStringList schedule = scheduleRows(p.press);
    Form13 &f = openForm13();
    chooseAssignment(f, p.pressMonthly);
    chooseTypeProcedure(f, QStringLiteral("Olio"));
    f.DataCombo4->setText(QStringLiteral("Settimanale"));
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);

    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 2);
    QCOMPARE(prompt->shown().first().title, QStringLiteral("Modifica Dati"));
    QCOMPARE(prompt->last().text,
        QStringLiteral("Questa manutenzione è già stata assegnata a questa Macchina!!"));
    QCOMPARE(prompt->last().code, 16);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Assegna_M WHERE ID_MODELLO = ? AND ID_VELK_TIPO = ?",
                 {p.press, kSettimanale})
                 .toInt(),
        1);
    QCOMPARE(procedures(p.press, kMensile), QStringList({"Pulizia", "Olio"}));
    QCOMPARE(procedures(p.press, kSettimanale), QStringList({"Controllo"}));
    QCOMPARE(scheduleRows(p.press), schedule);
}

// The type combo is set to Bimestrale, yet deleting removes the chosen monthly row's assignment,
// its sheet, its procedures and its two schedule rows. The bimonthly servicing and the other
// machine's monthly servicing remain, so the delete acts on the chosen row's pair and not on the
// combo.
void TestForm13Edit::deleteTakesTheRowsOwnPair()
{
    const Plant p = seedPlant();
    Form13 &f = openForm13();
    chooseAssignment(f, p.pressMonthly);
    f.DataCombo4->setText(QStringLiteral("Bimestrale"));
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);

    QTest::mouseClick(f.Cmd_Delete, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text,
        QStringLiteral(
            "Vuoi Veramente eliminare la Manutenzione selezionata con tutte le sue procedure?"));
    QCOMPARE(prompt->last().title, QStringLiteral("Eliminazione Manutenzione e Procedure"));
    QCOMPARE(prompt->last().code, 36);
    QVERIFY(row("SELECT * FROM Tbl_Assegna_M WHERE ID = ?", {p.pressMonthly}).isEmpty());
    QVERIFY(row("SELECT * FROM Tbl_Certif_Proced_Manut WHERE ID_Assegna_M = ?", {p.pressMonthly})
                .isEmpty());
    QVERIFY(procedures(p.press, kMensile).isEmpty());
    QCOMPARE(procedures(p.press, kBimestrale), QStringList({"Cinghie"}));
    QCOMPARE(procedures(p.other, kMensile), QStringList({"Mandrino"}));
    QCOMPARE(scheduleRows(p.press), QStringList({"1 4 Bimestrale 4 5"}));
    QCOMPARE(scheduleRows(p.other), QStringList({"3 3 Mensile 4 7"}));
    QVERIFY(!row("SELECT * FROM Tbl_Certif_Proced_Manut WHERE ID_Assegna_M = ?", {p.pressBimonthly})
                 .isEmpty());
    QVERIFY(reshown().isVisible());
}

// ---------------------------------------------------------------------------------------------
// Procedures

void TestForm13Edit::insertRefused_data()
{
    // With a procedure chosen but 0 minutes, the refusal also turns Frame10 red; with 12 minutes
    // but no procedure chosen, the frame stays white. Both cases set the refused-insert flag.
    QTest::addColumn<bool>("chooseProcedure");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<bool>("red");
    QTest::newRow("minutes 0") << true << "0" << true;
    QTest::newRow("no procedure chosen") << false << "12" << false;
}

// A refused insert shows one code-48 prompt, sets Txt_Control_Min to "1" and adds no procedure.
void TestForm13Edit::insertRefused()
{
    QFETCH(bool, chooseProcedure);
    QFETCH(QString, minutes);
    QFETCH(bool, red);
    const Plant p = seedPlant();
    const int before = scalar("SELECT count(*) FROM Tbl_ProcedureM").toInt();
    Form13 &f = openForm13();
    chooseAssignment(f, p.pressMonthly);
    if (chooseProcedure)
        chooseGeneralProcedure(f, QStringLiteral("Filtri"));
    f.Txt_Min->setText(minutes);
    ui::ScriptedPromptScope prompt;

    QTest::mouseClick(f.Cmd_Inserisci, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Inserisci i dati Richiesti!"));
    QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI!!"));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(f.Txt_Control_Min->text(), QStringLiteral("1"));
    QCOMPARE(ui::backColor(f.Frame10), red ? ui::colors::WarningRed : ui::colors::White);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_ProcedureM").toInt(), before);
}

// Filtri is added to the press's monthly servicing with 20 minutes and Num 3. The total becomes 45
// + 20 = 65, shown as "01:05". The weekly figures follow from the comment below: 16.25 per unit,
// 32.5 across the two units, with "00:32" dropping the half minute. Both monthly schedule rows
// take 65. The sheet keeps its code and issue date, while rev rises to 1 and Data_Rev becomes
// today.
void TestForm13Edit::insertForAScheduledPair()
{
    const Plant p = seedPlant();
    Form13 &f = openForm13();
    chooseAssignment(f, p.pressMonthly);
    chooseGeneralProcedure(f, QStringLiteral("Filtri"));
    f.Txt_Min->setText(QStringLiteral("20"));
    ui::ScriptedPromptScope prompt;

    QTest::mouseClick(f.Cmd_Inserisci, Qt::LeftButton);
    QVERIFY(prompt->shown().isEmpty());
    QCOMPARE(row("SELECT Num, Titolo, Procedura, Minuti FROM Tbl_ProcedureM WHERE ID_Procedura = "
                 "(SELECT max(ID_Procedura) FROM Tbl_ProcedureM) AND ID_MODELLO = ? AND "
                 "ID_VELK_TIPO = ?",
                 {p.press, kMensile}),
        QVariantList({3, QStringLiteral("Filtri"), QStringLiteral("Cambiare i filtri."), 20}));
    // 65 minutes a month on two units: 65 / 4 a week each.
    QCOMPARE(row("SELECT Tempo_Minuti, Tempo_Ore, Minuti_Sett, Num_Macchine, Tot_Minuti_Sett, "
                 "Tot_Ore_Sett FROM Tbl_Assegna_M WHERE ID = ?",
                 {p.pressMonthly}),
        QVariantList({65, QStringLiteral("01:05"), 16.25, 2, 32.5, QStringLiteral("00:32")}));
    QCOMPARE(scheduleRows(p.press),
        QStringList({"1 3 Mensile 4 65", "2 3 Mensile 4 65", "1 4 Bimestrale 4 5"}));
    QCOMPARE(row("SELECT Scheda, Data_Scheda, Rev, Data_Rev FROM Tbl_Certif_Proced_Manut WHERE "
                 "ID_Assegna_M = ?",
                 {p.pressMonthly}),
        QVariantList({QStringLiteral("1_3Pre_P 4_Men"), kIssued, 1, kToday}));
    QCOMPARE(
        scalar("SELECT Rev FROM Tbl_Certif_Proced_Manut WHERE ID_Assegna_M = ?", {p.otherMonthly})
            .toInt(),
        2);
    // The reloaded window has the refused-insert flag back at "0".
    Form13 &after = reshown();
    QCOMPARE(after.Txt_Control_Min->text(), QStringLiteral("0"));
    QVERIFY(after.isVisible());
}

// Pressing delete with no procedure chosen shows one code-48 prompt and removes nothing.
void TestForm13Edit::deleteProcedureNothingChosen()
{
    const Plant p = seedPlant();
    Form13 &f = openForm13();
    chooseAssignment(f, p.pressMonthly);
    ui::ScriptedPromptScope prompt;
    QTest::mouseClick(f.Cmd_Delete2, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Non è stato selezionato nessun dato!"));
    QCOMPARE(prompt->last().title, QStringLiteral("NESSUNA PROCEDURA SELEZIONATA"));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(procedures(p.press, kMensile), QStringList({"Pulizia", "Olio"}));
}

// Removing Pulizia (15 minutes) leaves 45 - 15 = 30. The total is rewritten in the assignment and
// in both monthly schedule rows.
void TestForm13Edit::deleteProcedureKeepingOthers()
{
    const Plant p = seedPlant();
    Form13 &f = openForm13();
    chooseAssignment(f, p.pressMonthly);
    chooseTypeProcedure(f, QStringLiteral("Pulizia"));
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);

    QTest::mouseClick(f.Cmd_Delete2, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(
        prompt->last().text, QStringLiteral("Vuoi Veramente eliminare la Procedura selezionata?"));
    QCOMPARE(prompt->last().title, QStringLiteral("Eliminazione Procedura"));
    QCOMPARE(prompt->last().code, 36);
    QCOMPARE(procedures(p.press, kMensile), QStringList({"Olio"}));
    QCOMPARE(
        scalar("SELECT Tempo_Minuti FROM Tbl_Assegna_M WHERE ID = ?", {p.pressMonthly}).toInt(),
        30);
    QCOMPARE(scheduleRows(p.press),
        QStringList({"1 3 Mensile 4 30", "2 3 Mensile 4 30", "1 4 Bimestrale 4 5"}));
    // Deleting a procedure leaves the sheet as it is.
    QCOMPARE(
        scalar("SELECT Rev FROM Tbl_Certif_Proced_Manut WHERE ID_Assegna_M = ?", {p.pressMonthly})
            .toInt(),
        0);
    QVERIFY(reshown().isVisible());
}

// Deleting the only bimonthly procedure sets every minute total and hour text to zero.
// Num_Macchine stays at 2, and the bimonthly schedule row stays with 0 minutes instead of being
// deleted.
void TestForm13Edit::deleteLastProcedure()
{
    const Plant p = seedPlant();
    Form13 &f = openForm13();
    chooseAssignment(f, p.pressBimonthly);
    chooseTypeProcedure(f, QStringLiteral("Cinghie"));
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);

    QTest::mouseClick(f.Cmd_Delete2, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QVERIFY(procedures(p.press, kBimestrale).isEmpty());
    QCOMPARE(row("SELECT Tempo_Minuti, Tempo_Ore, Minuti_Sett, Num_Macchine, Tot_Minuti_Sett, "
                 "Tot_Ore_Sett FROM Tbl_Assegna_M WHERE ID = ?",
                 {p.pressBimonthly}),
        QVariantList({0, QStringLiteral("00:00"), 0.0, 2, 0.0, QStringLiteral("00:00")}));
    QCOMPARE(scheduleRows(p.press),
        QStringList({"1 3 Mensile 4 45", "2 3 Mensile 4 45", "1 4 Bimestrale 4 0"}));
    // The window is not reloaded: the same window shows the emptied list.
    uisupport::flushDeletes();
    QCOMPARE(&ui::form<Form13>(), &f);
    // The same window's total box, procedure grid and frame caption all show the count of 0.
    QCOMPARE(f.Txt_Tot_Min->text(), QStringLiteral("0"));
    QCOMPARE(f.DataGrid1->rowCount(), 0);
    QCOMPARE(f.Frame2->caption(), QStringLiteral("N° Procedure Manutenzione Bimestrale 0"));
}

// ---------------------------------------------------------------------------------------------
// The main window's blink of the minutes frame

void TestForm13Edit::minutesBlink_data()
{
    // Flag "1" marks a refused insert. The frame blinks only when that flag is set and the minutes
    // box is 0, empty or not a number.
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<bool>("blinks");
    QTest::newRow("minutes 0") << "1"
                               << "0" << true;
    QTest::newRow("minutes empty") << "1"
                                   << "" << true;
    QTest::newRow("minutes not a number") << "1"
                                          << "abc" << true;
    QTest::newRow("minutes typed") << "1"
                                   << "15" << false;
    QTest::newRow("no refused insert") << "0"
                                       << "0" << false;
}

// All four timers are disabled so that only the emitted Tick signals drive the blink; the check
// confirms that Timer3 keeps its 1000 ms interval. When blinking, each tick swaps red and white,
// giving red, white, red. When not blinking, every tick leaves the frame white.
void TestForm13Edit::minutesBlink()
{
    QFETCH(QString, flag);
    QFETCH(QString, minutes);
    QFETCH(bool, blinks);
    app_shell::frmMain main;
    for (ui::Timer *timer : {main.Timer1, main.Timer2, main.Timer3, main.Timer4})
        timer->setEnabled(false);
    QCOMPARE(main.Timer3->interval(), 1000);
    Form13 &f = openForm13();
    f.Txt_Control_Min->setText(flag);
    {
        // The box's own handler would put back the "0" of an emptied box.
        const QSignalBlocker blocker(f.Txt_Min);
        f.Txt_Min->setText(minutes);
    }
    QCOMPARE(ui::backColor(f.Frame10), ui::colors::White);

    const QColor first = blinks ? ui::colors::WarningRed : ui::colors::White;
    emit main.Timer3->Tick();
    QCOMPARE(ui::backColor(f.Frame10), first);
    emit main.Timer3->Tick();
    QCOMPARE(ui::backColor(f.Frame10), ui::colors::White);
    emit main.Timer3->Tick();
    QCOMPARE(ui::backColor(f.Frame10), first);
    // Typing the minutes stops the blink where it stands.
    f.Txt_Min->setText(QStringLiteral("15"));
    emit main.Timer3->Tick();
    QCOMPARE(ui::backColor(f.Frame10), first);
}

// Before any tick, Form13 is not loaded. One Timer3 tick loads it but does not show it, and the
// frame starts white.
void TestForm13Edit::blinkLoadsTheWindowHidden()
{
    seedPlant();
    app_shell::frmMain main;
    for (ui::Timer *timer : {main.Timer1, main.Timer2, main.Timer3, main.Timer4})
        timer->setEnabled(false);
    QVERIFY(!ui::Registry::isLoaded(QStringLiteral("Form13")));
    emit main.Timer3->Tick();
    QVERIFY(ui::Registry::isLoaded(QStringLiteral("Form13")));
    Form13 &f = ui::form<Form13>();
    QVERIFY(!f.isVisible());
    QCOMPARE(ui::backColor(f.Frame10), ui::colors::White);
    // Its load step wrote the hours texts; its lists wait until it is shown.
    QCOMPARE(scalar("SELECT Tempo_Ore FROM Tbl_Assegna_M WHERE Tempo_Minuti = 45").toString(),
        QStringLiteral("00:45"));
    // The hidden window's assignment grid and machine combo stay empty until it is shown.
    QCOMPARE(f.DataGrid2->rowCount(), 0);
    QCOMPARE(f.DataCombo2->count(), 0);
    // Showing it in the work area reuses the instance loaded by the tick. It then lists the 4
    // seeded assignments, the two machine names and the count in Label2.
    app_shell::ShowInWorkArea(QString::fromLatin1(Form13::Name));
    QCOMPARE(&ui::form<Form13>(), &f);
    QCOMPARE(f.DataGrid2->rowCount(), 4);
    QCOMPARE(comboItems(f.DataCombo2), QStringList({"Pressa", "Tornio"}));
    QCOMPARE(f.Label2->caption(), QStringLiteral("N° 4 Macchine "));
}

// ---------------------------------------------------------------------------------------------
// The procedure and report sheets

void TestForm13Edit::printNothingChosen_data()
{
    // DataReport7 is printed by Cmd_Print and DataReport5 by Cmd_Print_Rapporto; the other print
    // tests reuse these rows to pick the button.
    QTest::addColumn<QString>("report");
    QTest::newRow("procedure sheet") << "DataReport7";
    QTest::newRow("report sheet") << "DataReport5";
}

// With no assignment chosen, either print button shows one code-48 prompt and opens no preview.
void TestForm13Edit::printNothingChosen()
{
    QFETCH(QString, report);
    seedPlant();
    Form13 &f = openForm13();
    ui::ScriptedPromptScope prompt;
    QTest::mouseClick(report == QLatin1String("DataReport7") ? f.Cmd_Print : f.Cmd_Print_Rapporto,
        Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Non hai selezionato nessun dato!"));
    QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI"));
    QCOMPARE(prompt->last().code, 48);
    QVERIFY(!report::get(report).preview());
}

void TestForm13Edit::printModelWithoutType_data()
{
    printNothingChosen_data();
}

// In a new entry whose type is still unresolved, ID_VELK is empty. Printing then does nothing at
// all: no prompt and no preview.
void TestForm13Edit::printModelWithoutType()
{
    QFETCH(QString, report);
    const Plant p = seedPlant();
    Form13 &f = openForm13();
    QTest::mouseClick(f.Cmd_Add, Qt::LeftButton);
    f.DataCombo2->setText(QStringLiteral("Pressa"));
    f.DataCombo3->setText(QStringLiteral("P 40"));
    QCOMPARE(f.ID_MOD->text(), QString::number(p.press));
    QVERIFY(f.ID_VELK->text().isEmpty());
    ui::ScriptedPromptScope prompt;
    QTest::mouseClick(report == QLatin1String("DataReport7") ? f.Cmd_Print : f.Cmd_Print_Rapporto,
        Qt::LeftButton);
    QVERIFY(prompt->shown().isEmpty());
    QVERIFY(!report::get(report).preview());
}

// Tempo_Ore is set by hand so that TextBox1 prints "00:45". The minutes print as "45,0", the
// procedures print one line each in Num order, the dates print as dd/MM/yyyy, and the rev prints
// as 0.
void TestForm13Edit::procedureSheet()
{
    const Plant p = seedPlant();
    exec("UPDATE Tbl_Assegna_M SET Tempo_Ore = '00:45' WHERE ID = ?", {p.pressMonthly});
    Form13 &f = openForm13();
    chooseAssignment(f, p.pressMonthly);
    QTest::mouseClick(f.Cmd_Print, Qt::LeftButton);
    QVERIFY(report::get(QStringLiteral("DataReport7")).preview());
    report::Report &r = report::get(QStringLiteral("DataReport7"));
    QCOMPARE(r.caption(), QStringLiteral("PROCEDURA MANUTENZIONI"));
    QCOMPARE(r.missingFields(), QStringList());
    const report::Document doc = r.layOut();
    QCOMPARE(doc.printed("Label2"), QStringList({"15/03/2024 09:30:00"}));
    QCOMPARE(doc.printed("TextBox11"), QStringList({"Pressa"}));
    QCOMPARE(doc.printed("TextBox4"), QStringList({"P 40"}));
    QCOMPARE(doc.printed("TextBox6"), QStringList({"Mensile"}));
    QCOMPARE(doc.printed("TextBox7"), QStringList({"45,0"}));
    QCOMPARE(doc.printed("TextBox1"), QStringList({"00:45"}));
    QCOMPARE(doc.printed("TextBox2"), QStringList({"1", "2"}));
    QCOMPARE(doc.printed("TextBox3"), QStringList({"Pulizia", "Olio"}));
    QCOMPARE(doc.printed("TextBox5"), QStringList({"Pulizia: testo", "Olio: testo"}));
    // The sheet line in the header and again in the footer.
    for (const char *field : {"TextBox8", "TextBox13"})
        QCOMPARE(doc.printed(field), QStringList({"1_3Pre_P 4_Men"}));
    for (const char *field : {"TextBox9", "TextBox12", "TextBox14", "TextBox16"})
        QCOMPARE(doc.printed(field), QStringList({"10/01/2023"}));
    for (const char *field : {"TextBox10", "TextBox15"})
        QCOMPARE(doc.printed(field), QStringList({"0"}));
    // Each of these labels is printed exactly once; Label5 and Label7 carry the same text.
    for (const char *label : {"Label3", "Label4", "Label5", "Label6", "Label8", "Label9", "Label10",
             "Label11", "Label12"})
        QCOMPARE(doc.printed(label).size(), 1);
    QCOMPARE(doc.printed("Label5"), QStringList({"TEMPO LAVORO PREVISTO"}));
    QCOMPARE(doc.printed("Label7"), QStringList({"TEMPO LAVORO PREVISTO"}));
    const QRectF g = r.preview()->twipGeometry();
    QCOMPARE(g.width(), 15360.0 - 2655 - 100);
}

// DataReport5 is printed for the same monthly assignment. Its legend pairs the letters B, R and S
// with their meanings, and the notes area is drawn from line controls.
void TestForm13Edit::reportSheet()
{
    const Plant p = seedPlant();
    Form13 &f = openForm13();
    chooseAssignment(f, p.pressMonthly);
    QTest::mouseClick(f.Cmd_Print_Rapporto, Qt::LeftButton);
    report::Report &r = report::get(QStringLiteral("DataReport5"));
    QCOMPARE(r.caption(), QStringLiteral("RAPPORTO MANUTENZIONE"));
    QCOMPARE(r.missingFields(), QStringList());
    const report::Document doc = r.layOut();
    QCOMPARE(doc.printed("Label2"), QStringList({"RAPPORTO MANUTENZIONE"}));
    QCOMPARE(doc.printed("TextBox11"), QStringList({"Pressa"}));
    QCOMPARE(doc.printed("TextBox5"), QStringList({"Mensile"}));
    QCOMPARE(doc.printed("TextBox7"), QStringList({"45,0"}));
    QCOMPARE(doc.printed("TextBox3"), QStringList({"Pulizia", "Olio"}));
    QCOMPARE(doc.printed("TextBox13"), QStringList({"1_3Pre_P 4_Men"}));
    QCOMPARE(doc.printed("Label18"), QStringList({"NOTE DI MANUTENZIONE"}));
    QCOMPARE(doc.printed("Label15") + doc.printed("Label16") + doc.printed("Label17"),
        QStringList({"B", "R", "S"}));
    QCOMPARE(doc.printed("Label20") + doc.printed("Label22") + doc.printed("Label24"),
        QStringList({"= Buono", "= Riparato", "= Sostituito"}));
    // Ten ruled lines for the notes, 350 twips apart; the check columns' rules.
    const report::Layout &layout = r.layout();
    // Only lines whose top lies between 500 and 4000 twips in Section7 are counted as note rules.
    const report::Section &footer = layout.section(QStringLiteral("Section7"));
    QList<double> rules;
    for (const report::Control &c : footer.controls)
        if (c.kind == report::ControlKind::Line && c.rect.top() > 500 && c.rect.top() < 4000)
            rules << c.rect.top();
    QCOMPARE(rules.size(), 10);
    for (int i = 1; i < rules.size(); ++i)
        QCOMPARE(rules.at(i) - rules.at(i - 1), 350.0);
    // Vertical lines, those of zero width, in Section1; the three expected ones lie 567 twips
    // apart.
    QList<double> columns;
    for (const report::Control &c : layout.section(QStringLiteral("Section1")).controls)
        if (c.kind == report::ControlKind::Line && c.rect.width() == 0)
            columns << c.rect.left();
    QVERIFY(columns.contains(9638) && columns.contains(10205) && columns.contains(10772));
}

void TestForm13Edit::sheetsOfSameNamedModels_data()
{
    printNothingChosen_data();
}

// Both monthly assignments belong to models named P 40. Printing each in turn must show only its
// own machine and procedures, never those of the other model with the same name.
void TestForm13Edit::sheetsOfSameNamedModels()
{
    QFETCH(QString, report);
    const Plant p = seedPlant();
    Form13 &f = openForm13();
    for (const int id : {p.pressMonthly, p.otherMonthly}) {
        chooseAssignment(f, id);
        QTest::mouseClick(
            report == QLatin1String("DataReport7") ? f.Cmd_Print : f.Cmd_Print_Rapporto,
            Qt::LeftButton);
        // The same report object is laid out again after each print, so each iteration reads the
        // data printed for the assignment just chosen.
        const report::Document doc = report::get(report).layOut();
        const bool press = id == p.pressMonthly;
        QCOMPARE(doc.printed("TextBox11"), QStringList({press ? "Pressa" : "Tornio"}));
        QCOMPARE(doc.printed("TextBox3"),
            press ? QStringList({"Pulizia", "Olio"}) : QStringList({"Mandrino"}));
    }
}

int main(int argc, char **argv)
{
    // The form and report widgets need a QApplication; font substitutions are installed before any
    // test runs.
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestForm13Edit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form13_edit.moc"
