// Marking servicing done: the row's new dates and operator, the stop record of that type
// removed, the note offered and handed to the notes window; and the plain note button.
#include "schedulesupport.h"

#include <machine_notes/form3.h>
#include <machine_notes/windows.h>
#include <plant_registry/windows.h>
#include <servicing_procedures/windows.h>
#include <servicing_schedule/form7.h>
#include <servicing_schedule/windows.h>

#include <QtTest>

using namespace proceduressupport;
using namespace schedulesupport;
using servicing_schedule::Form7;
using testsupport::exec;
using testsupport::scalar;

namespace {

// Used as ID_VELK_TIPO values; stoppedTypes sorts ascending, so a unit stopped for both types
// reads {kSettimanale, kMensile}, that is {1, 3}.
constexpr int kSettimanale = 1;
constexpr int kMensile = 3;
// The day the fixture runs on; seed dates each stop record two days earlier, 3 March 2016.
const QDate kToday(2016, 3, 5);
// Set in DTPicker2 before Cmd_Eseguita and expected back as Ultima, shown as 10/03/2016 in the
// questions, the note and the notes window.
const QDate kDone(2016, 3, 10);

// The notes window as far as the hand-over goes.
class StandInForm3 : public ui::Window
{
public:
    // Registered under "Form3" in init, so the hand-over after a servicing writes into these four
    // controls and the tests read them back through ui::Registry::get.
    StandInForm3()
        : ui::Window(QStringLiteral("Form3"))
    {
        Txt_ID_MODELLO = new ui::TextBox(this, QStringLiteral("Txt_ID_MODELLO"), 0, 0, 900, 300);
        Txt_DATA = new ui::TextBox(this, QStringLiteral("Txt_DATA"), 0, 300, 900, 300);
        Txt_ID_NUM = new ui::TextBox(this, QStringLiteral("Txt_ID_NUM"), 0, 600, 900, 300);
        DTPicker2 = new ui::DatePicker(this, QStringLiteral("DTPicker2"), 0, 900, 900, 300);
    }
    ui::TextBox *Txt_ID_MODELLO;
    ui::TextBox *Txt_DATA;
    ui::TextBox *Txt_ID_NUM;
    ui::DatePicker *DTPicker2;
};

// Finds the grid row whose ID column holds id and clicks its second column, which loads that
// schedule row into the window; a row missing from the grid fails the verification before any
// click.
void choose(Form7 &f, int id)
{
    const int row = gridRowOf(f.DataGrid1, QStringLiteral("ID"), QString::number(id));
    QVERIFY(row >= 0);
    f.DataGrid1->clickCell(row, 1);
}

// Ids made by seed(), kept so the checks can find the model, the unit and the two schedule rows
// again.
struct Seed
{
    int model = 0;
    int unit = 0;
    int monthly = 0; // schedule row of the monthly type
    // Schedule row of the weekly type, used where a second row of the same unit is needed.
    int weekly = 0;
};

// A unit with a monthly and a weekly servicing, stopped for both.
Seed seed()
{
    // The loop adds the monthly type first, but the order has no effect on the checks because
    // stoppedTypes sorts by type.
    Seed s;
    s.model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    addUnits(s.model, 1);
    s.unit = unitOf(s.model, QStringLiteral("1"));
    for (int type : {kMensile, kSettimanale}) {
        addAssignment(s.model, type, 10);
        addTypeProcedure(s.model, type, 1, QStringLiteral("Controllo"), 10);
        exec(QStringLiteral("INSERT INTO Tbl_Fermi_Macchina (ID_NUM, ID_VELK_TIPO, Ferma_Dal, "
                            "Numero_Stop) VALUES (?, ?, ?, 1)"),
            {s.unit, type, kToday.addDays(-2)});
    }
    // Last done 1 February; marking it done on kDone is expected to set Prossima to 7 April 2016,
    // 28 days after 10 March.
    s.monthly = addScheduleRow(s.model, s.unit, kMensile, QDate(2016, 2, 1), kDone);
    s.weekly = addScheduleRow(s.model, s.unit, kSettimanale, QDate(2016, 3, 1), kDone);
    return s;
}

// Returns Ultima, Prossima, Operatore and ID_OPERATORE in that order, read from the first record,
// so the tests use indexes 0 to 3.
QVariantList rowOf(int id)
{
    ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT Ultima, Prossima, Operatore, ID_OPERATORE FROM Tbl_Velkora "
                       "WHERE ID = ?"),
        {id});
    return {rs[0].value(), rs[1].value(), rs[2].value(), rs[3].value()};
}

// Ordered by type so a list comparison does not depend on insertion order.
QList<int> stoppedTypes(int unit)
{
    ado::Recordset rs = ado::Recordset::query(
        QStringLiteral(
            "SELECT ID_VELK_TIPO FROM Tbl_Fermi_Macchina WHERE ID_NUM = ? ORDER BY ID_VELK_TIPO"),
        {unit});
    QList<int> types;
    for (int i = 0; i < rs.recordCount(); ++i)
        types << rs.valueAt(i, 0).toInt();
    return types;
}

// Counts every note in the table, not only those of the seeded unit; each test starts from its own
// fixture.
int noteCount()
{
    return scalar(QStringLiteral("SELECT count(*) FROM Tbl_Velkora_Note")).toInt();
}

// Expected word for word, with kDone formatted as dd/MM/yyyy, as the first question after
// Cmd_Eseguita.
const QString kDoneQuestion = QStringLiteral("Confermi questa Manutenzione eseguita in data "
                                             "10/03/2016? Se la data non corrisponde modifica "
                                             "'Prossima'");
const QString kNoteQuestion
    = QStringLiteral("Vuoi inserire delle Note sulla manutenzione appena eseguita?");
// Expected both when no row was chosen and when the chosen row was deleted before the click; the
// spelling must match the shown text as it stands.
const QString kNothing = QStringLiteral("Non è stata selezinata nessuna Manutenzione!!");

} // namespace

class TestForm7Done : public QObject
{
    Q_OBJECT

private slots:
    // A new fixture each test keeps rows, notes and stop records from leaking between tests; the
    // "Form3" factory makes StandInForm3, which the tests cast to.
    void init()
    {
        m_fixture = std::make_unique<ScheduleFixture>(kToday);
        ui::Registry::registerWindow(QStringLiteral("Form3"), [] { return new StandInForm3; });
    }
    // Dropping the fixture after each test.
    void cleanup() { m_fixture.reset(); }

    void markedDoneWithANote_data();
    void markedDoneWithANote();
    void noToTheFirstQuestionChangesNothing();
    void noToTheNoteReloads();
    void nothingSelected();
    void rowGoneAfterTheChoice();
    void addNoteKeepsOrSetsTheLink();
    void operatorEmptiedOrUnknown_data();
    void operatorEmptiedOrUnknown();
    void changeAfterTheNoteKeepsTheServicing();
    void changeAfterARefusedNoteKeepsTheServicing_data();
    void changeAfterARefusedNoteKeepsTheServicing();

private:
    std::unique_ptr<ScheduleFixture> m_fixture;
};

// Every row expects the same outcome: the operator only changes the stored name and id, and
// picking the weekly type in DataCombo4 does not change which row or stop record is touched.
void TestForm7Done::markedDoneWithANote_data()
{
    QTest::addColumn<bool>("staff");
    QTest::addColumn<bool>("otherTypePicked");
    QTest::newRow("operator") << true << false;
    QTest::newRow("no operator") << false << false;
    QTest::newRow("other type picked after the choice") << true << true;
}

void TestForm7Done::markedDoneWithANote()
{
    QFETCH(bool, staff);
    QFETCH(bool, otherTypePicked);
    const Seed s = seed();
    const int member = addStaff(QStringLiteral("Rossi"), QStringLiteral("Tecnico"));
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, s.monthly);
    if (staff)
        f.DataCombo5->setText(QStringLiteral("Rossi"));
    if (otherTypePicked)
        f.DataCombo4->setText(QStringLiteral("Settimanale"));
    f.DTPicker2->setValue(kDone);
    // Answers are queued before the click and consumed in order: Yes to the done question, then
    // Yes to the note question.
    prompt->answer(ui::vbYes);
    prompt->answer(ui::vbYes);
    QTest::mouseClick(f.Cmd_Eseguita, Qt::LeftButton);

    QCOMPARE(prompt->shown().size(), 2);
    QCOMPARE(prompt->shown()[0].text, kDoneQuestion);
    QCOMPARE(prompt->shown()[0].title, QStringLiteral("MANUTENZIONE ESEGUITA IL **10/03/2016**"));
    QCOMPARE(prompt->shown()[0].code, 36);
    QCOMPARE(prompt->shown()[1].text, kNoteQuestion);
    QCOMPARE(prompt->shown()[1].title,
        QStringLiteral("INSERISCI NOTA MANUTENZIONE ESEGUITA IL **10/03/2016**"));
    QCOMPARE(prompt->shown()[1].code, 36);

    const QVariantList row = rowOf(s.monthly);
    QCOMPARE(row[0].toDate(), kDone);
    // 10 March plus 28 days gives 7 April.
    QCOMPARE(row[1].toDate(), QDate(2016, 4, 7));
    // Without a chosen operator the name is stored empty and the id as 0.
    QCOMPARE(row[2].toString(), staff ? QStringLiteral("Rossi") : QString());
    QCOMPARE(row[3].toInt(), staff ? member : 0);
    // Only the monthly stop record goes, even when DataCombo4 shows the weekly type: the removal
    // follows the chosen row's type.
    QCOMPARE(stoppedTypes(s.unit), QList<int>({kSettimanale}));
    // Chosen again as now stored, the row shows its next date on the new day.
    QVERIFY(f.DTPicker2->isVisible());
    QCOMPARE(f.DTPicker2->value(), QDate(2016, 4, 7));

    QCOMPARE(noteCount(), 1);
    ado::Recordset note = ado::Recordset::query(QStringLiteral(
        "SELECT Ultima, ID_VELKORA, ID_MODELLO, ID_NUM, Tipo_Nota FROM Tbl_Velkora_Note"));
    // The note's date is compared as text, stored as dd/MM/yyyy.
    QCOMPARE(note[0].value().toString(), QStringLiteral("10/03/2016"));
    QCOMPARE(note[1].value().toInt(), s.monthly);
    QCOMPARE(note[2].value().toInt(), s.model);
    QCOMPARE(note[3].value().toInt(), s.unit);
    QCOMPARE(note[4].value().toString(), QStringLiteral("Manutenzione"));

    // The cast holds because init registered StandInForm3 under this name.
    auto &form3 = static_cast<StandInForm3 &>(ui::Registry::get(QStringLiteral("Form3")));
    QVERIFY(form3.isVisible());
    QCOMPARE(form3.Txt_ID_MODELLO->text(), QString::number(s.model));
    QCOMPARE(form3.Txt_DATA->text(), QStringLiteral("10/03/2016"));
    QCOMPARE(form3.Txt_ID_NUM->text(), QString::number(s.unit));
    QCOMPARE(form3.DTPicker2->value(), kDone);
}

void TestForm7Done::noToTheFirstQuestionChangesNothing()
{
    const Seed s = seed();
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, s.monthly);
    f.DTPicker2->setValue(kDone);
    const QVariantList before = rowOf(s.monthly);
    // No to the first question: no second question, no write, and the operator id is never filled.
    prompt->answer(ui::vbNo);
    QTest::mouseClick(f.Cmd_Eseguita, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, kDoneQuestion);
    QCOMPARE(rowOf(s.monthly), before);
    // Both stop records remain.
    QCOMPARE(stoppedTypes(s.unit), QList<int>({kSettimanale, kMensile}));
    QCOMPARE(f.ID_OPERATORE->text(), QString());
    QCOMPARE(noteCount(), 0);
}

void TestForm7Done::noToTheNoteReloads()
{
    const Seed s = seed();
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, s.monthly);
    f.DTPicker2->setValue(kDone);
    // QPointer becomes null once the old window is deleted, so the check shows the window was
    // replaced, not only reshown.
    QPointer<Form7> old(&f);
    prompt->answer(ui::vbYes);
    prompt->answer(ui::vbNo);
    QTest::mouseClick(f.Cmd_Eseguita, Qt::LeftButton);
    // The deletion is deferred; it must run before the pointer is checked.
    uisupport::flushDeletes();
    QVERIFY(old.isNull());
    QVERIFY(ui::form<Form7>().isVisible());
    QCOMPARE(noteCount(), 0);
    QVERIFY(!ui::Registry::isLoaded(QStringLiteral("Form3")));
    // Refusing the note still leaves the servicing saved with its new next date.
    QCOMPARE(rowOf(s.monthly)[1].toDate(), QDate(2016, 4, 7));
}

void TestForm7Done::nothingSelected()
{
    seed();
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    // No row chosen: the click shows only the warning, with title "MANCANZA DATI" and code 48.
    QTest::mouseClick(f.Cmd_Eseguita, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, kNothing);
    QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI"));
    QCOMPARE(prompt->last().code, 48);
}

// The row deleted elsewhere after it was chosen: after the question nothing is written,
// the stop record stays and no note is offered.
void TestForm7Done::rowGoneAfterTheChoice()
{
    const Seed s = seed();
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, s.monthly);
    // Deleted after the choice, so the window still holds the id when Cmd_Eseguita is clicked.
    exec(QStringLiteral("DELETE FROM Tbl_Velkora WHERE ID = ?"), {s.monthly});
    prompt->answer(ui::vbYes);
    prompt->answer(ui::vbYes);
    QTest::mouseClick(f.Cmd_Eseguita, Qt::LeftButton);
    // The first Yes answers the done question; the second prompt is the warning, not the note
    // question.
    QCOMPARE(prompt->shown().size(), 2);
    QCOMPARE(prompt->last().text, kNothing);
    QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI"));
    QCOMPARE(stoppedTypes(s.unit), QList<int>({kSettimanale, kMensile}));
    QCOMPARE(noteCount(), 0);
}

void TestForm7Done::addNoteKeepsOrSetsTheLink()
{
    const Seed s = seed();
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, s.monthly);
    f.DTPicker2->setValue(kDone);
    // The note button asks nothing; it writes a note linked to the chosen row with no Tipo_Nota
    // and sets the operator id field to "0".
    QTest::mouseClick(f.Cmd_Add_Note, Qt::LeftButton);
    QVERIFY(prompt->shown().isEmpty());
    QCOMPARE(noteCount(), 1);
    QCOMPARE(scalar(QStringLiteral("SELECT ID_VELKORA FROM Tbl_Velkora_Note")).toInt(), s.monthly);
    QVERIFY(scalar(QStringLiteral("SELECT Tipo_Nota FROM Tbl_Velkora_Note")).isNull());
    QCOMPARE(f.ID_OPERATORE->text(), QStringLiteral("0"));

    // Chosen again from the other row of the unit: the note keeps its link.
    choose(f, s.weekly);
    // Same unit and same day as the first note: the count stays 1 and the link still points to the
    // monthly row.
    f.DTPicker2->setValue(kDone);
    QTest::mouseClick(f.Cmd_Add_Note, Qt::LeftButton);
    QCOMPARE(noteCount(), 1);
    QCOMPARE(scalar(QStringLiteral("SELECT ID_VELKORA FROM Tbl_Velkora_Note")).toInt(), s.monthly);

    // No schedule row chosen: a new note has no link.
    f.txtID->setText(QString());
    // A day later, 11 March, with txtID emptied: a second note without a link is written.
    f.DTPicker2->setValue(kDone.addDays(1));
    QTest::mouseClick(f.Cmd_Add_Note, Qt::LeftButton);
    QCOMPARE(noteCount(), 2);
    QVERIFY(scalar(QStringLiteral("SELECT ID_VELKORA FROM Tbl_Velkora_Note WHERE Ultima = "
                                  "'11/03/2016'"))
                .isNull());
    // The notes window holds the date of the latest hand-over.
    auto &form3 = static_cast<StandInForm3 &>(ui::Registry::get(QStringLiteral("Form3")));
    QCOMPARE(form3.Txt_DATA->text(), QStringLiteral("11/03/2016"));
}

void TestForm7Done::operatorEmptiedOrUnknown_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("emptied") << QString();
    QTest::newRow("name of nobody") << QStringLiteral("Nessuno");
}

// The row was last done by a member; the name is emptied, or names nobody: nobody is
// chosen, without a message, and the work is credited to no one, in the row and its note.
void TestForm7Done::operatorEmptiedOrUnknown()
{
    QFETCH(QString, typed);
    const Seed s = seed();
    const int member = addStaff(QStringLiteral("Rossi"), QStringLiteral("Tecnico"));
    // No WHERE clause: both schedule rows are credited to Rossi, so choosing the monthly row loads
    // name, id and qualification.
    exec(QStringLiteral("UPDATE Tbl_Velkora SET Operatore = 'Rossi', ID_OPERATORE = ?"), {member});
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, s.monthly);
    QCOMPARE(f.DataCombo5->text(), QStringLiteral("Rossi"));
    QCOMPARE(f.ID_OPERATORE->text(), QString::number(member));
    QCOMPARE(f.Txt_Qualifica->text(), QStringLiteral("Tecnico"));

    // Changing the name clears the id and qualification silently.
    f.DataCombo5->setText(typed);
    QVERIFY(prompt->shown().isEmpty());
    QCOMPARE(f.ID_OPERATORE->text(), QString());
    QCOMPARE(f.Txt_Qualifica->text(), QString());

    f.DTPicker2->setValue(kDone);
    prompt->answer(ui::vbYes);
    prompt->answer(ui::vbYes);
    QTest::mouseClick(f.Cmd_Eseguita, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 2);
    const QVariantList row = rowOf(s.monthly);
    // The typed text is stored as the operator name, while the id stays 0.
    QCOMPARE(row[2].toString(), typed);
    QCOMPARE(row[3].toInt(), 0);
    QCOMPARE(scalar(QStringLiteral("SELECT ID_OPERATORE FROM Tbl_Velkora_Note")).toInt(), 0);
}

// After the note's hand-over the schedule window shows the row as it is now stored, so a
// change then keeps the servicing just recorded; the notes window keeps the servicing's
// date, not the new due date, although a note of that later day exists.
void TestForm7Done::changeAfterTheNoteKeepsTheServicing()
{
    // Registered after init, so this test reads the notes window as machine_notes::Form3.
    machine_notes::registerWindows();
    const Seed s = seed();
    const QDate next(2016, 4, 7);
    // A note dated on the expected new next date, 07/04/2016, so the check can show the notes
    // window still opens on the servicing's day.
    exec(QStringLiteral("INSERT INTO Tbl_Velkora_Note (ID_MODELLO, ID_NUM, Ultima, NOTE) VALUES "
                        "(?, ?, '07/04/2016', 'Programmata')"),
        {s.model, s.unit});
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, s.monthly);
    f.DTPicker2->setValue(kDone);
    prompt->answer(ui::vbYes);
    prompt->answer(ui::vbYes);
    QTest::mouseClick(f.Cmd_Eseguita, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 2);
    // The same window instance stays open, with no reload.
    QCOMPARE(&ui::form<Form7>(), &f);

    auto &notes = ui::form<machine_notes::Form3>();
    QVERIFY(notes.isVisible());
    QCOMPARE(notes.DTPicker2->value(), kDone);
    QCOMPARE(notes.Frame1->caption(), QStringLiteral("N° 1 Note 10/03/2016"));
    QCOMPARE(notes.DataGrid1->recordset().recordCount(), 1);
    // Column 5 of the notes grid's recordset holds the note's date.
    QCOMPARE(notes.DataGrid1->recordset().valueAt(0, 5).toString(), QStringLiteral("10/03/2016"));

    // The schedule window holds the row as stored.
    QCOMPARE(f.txtID->text(), QString::number(s.monthly));
    QCOMPARE(f.DTPicker1->value(), kDone);
    QCOMPARE(f.DTPicker2->value(), next);
    QCOMPARE(f.MaskEdBox2->text(), QStringLiteral("07/04/2016"));
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("Modifica"));

    // Yes to the change warning; afterwards the row still has the recorded servicing and its next
    // date.
    prompt->answer(ui::vbYes);
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 3);
    QVERIFY(prompt->last().text.startsWith(QLatin1String("Stai per modificare")));
    const QVariantList row = rowOf(s.monthly);
    QCOMPARE(row[0].toDate(), kDone);
    QCOMPARE(row[1].toDate(), next);
    QCOMPARE(notes.DTPicker2->value(), kDone);
}

void TestForm7Done::changeAfterARefusedNoteKeepsTheServicing_data()
{
    // With an existing note the refused write is an update, otherwise an insert.
    QTest::addColumn<bool>("existing"); // a note of the unit on that day is there already
    QTest::newRow("new note") << false;
    QTest::newRow("note of that day") << true;
}

// The servicing is saved, then the database refuses its note: the refusal is told once and
// no notes window opens; the row is chosen again as now stored, so a change then keeps the
// servicing just recorded.
void TestForm7Done::changeAfterARefusedNoteKeepsTheServicing()
{
    QFETCH(bool, existing);
    const Seed s = seed();
    const QDate next(2016, 4, 7);
    if (existing)
        exec(QStringLiteral("INSERT INTO Tbl_Velkora_Note (ID_MODELLO, ID_NUM, Ultima, NOTE) "
                            "VALUES (?, ?, '10/03/2016', 'Rumore')"),
            {s.model, s.unit});
    // Triggers abort every insert and update on the notes table with "note bloccate", so both
    // paths fail.
    for (const char *write : {"INSERT", "UPDATE"})
        exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON Tbl_Velkora_Note BEGIN "
                            "SELECT RAISE(ABORT, 'note bloccate'); END")
                 .arg(QLatin1String(write)));
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, s.monthly);
    f.DTPicker2->setValue(kDone);
    prompt->answer(ui::vbYes);
    prompt->answer(ui::vbYes);
    QTest::mouseClick(f.Cmd_Eseguita, Qt::LeftButton);

    // Three prompts: the done question, the note question, then the refusal.
    QCOMPARE(prompt->shown().size(), 3);
    QCOMPARE(prompt->shown()[1].text, kNoteQuestion);
    QVERIFY2(prompt->last().text.contains(QStringLiteral("note bloccate")),
        qPrintable(prompt->last().text));
    QCOMPARE(prompt->last().code, int(ui::vbOKOnly));
    QVERIFY(!ui::Registry::isLoaded(QStringLiteral("Form3")));
    // An existing note stays and none is added.
    QCOMPARE(noteCount(), existing ? 1 : 0);
    QCOMPARE(&ui::form<Form7>(), &f);
    QCOMPARE(rowOf(s.monthly)[0].toDate(), kDone);
    QCOMPARE(rowOf(s.monthly)[1].toDate(), next);

    // The schedule window holds the row as stored.
    QCOMPARE(f.txtID->text(), QString::number(s.monthly));
    QCOMPARE(f.DTPicker1->value(), kDone);
    QCOMPARE(f.DTPicker2->value(), next);
    QVERIFY(f.DTPicker2->isVisible());
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("Modifica"));

    prompt->answer(ui::vbYes);
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 4);
    QVERIFY(prompt->last().text.startsWith(QLatin1String("Stai per modificare")));
    QCOMPARE(rowOf(s.monthly)[0].toDate(), kDone);
    QCOMPARE(rowOf(s.monthly)[1].toDate(), next);
    // Pending events run, then the count is checked again so a refusal shown late would still be
    // caught.
    QCoreApplication::processEvents();
    QCOMPARE(prompt->shown().size(), 4);
}

// Runs the tests with a QApplication, as the windows need one.
QTEST_MAIN(TestForm7Done)
#include "tst_form7_done.moc"
