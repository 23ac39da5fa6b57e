// The notes window's editor: checks and saves, the note chosen in the notes grid, the
// machine-model-unit cascade, the signs and the notepad file.
#include "notessupport.h"

#include <app_shell/workarea.h>
#include <machine_notes/form3.h>

#include <QFile>
#include <QMouseEvent>
#include <QtTest>

using machine_notes::Form3;
using notessupport::addModel;
using notessupport::addNote;
using notessupport::addUnit;
using notessupport::gridColumn;
using notessupport::gridRowOf;
using notessupport::openFromMenu;
using testsupport::exec;
using testsupport::ProgramFolder;
using testsupport::scalar;

namespace {

// One row of the note table as read back, with only the columns the checks compare. The -1
// defaults are what an empty table yields, so they stay distinct from the 0 ids of a general note.
struct SavedNote
{
    int model = -1;
    int unit = -1;
    int staff = -1;
    QString date;
    QString text;
};

// Takes the row with the highest ID, which is the note inserted last. A change rewrites its row in
// place, so after a change this is the rewritten note only when it is also the newest row, as in
// the one-note cases here.
SavedNote lastNote()
{
    const ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT * FROM Tbl_Velkora_Note ORDER BY ID DESC LIMIT 1"));
    if (rs.eof())
        return {};
    // Ultima and NOTE are read as text, so the date is compared in its stored form and a NULL note
    // reads as empty.
    return {rs.field(QStringLiteral("ID_MODELLO")).value().toInt(),
        rs.field(QStringLiteral("ID_NUM")).value().toInt(),
        rs.field(QStringLiteral("ID_OPERATORE")).value().toInt(),
        rs.field(QStringLiteral("Ultima")).text(), rs.field(QStringLiteral("NOTE")).text()};
}

// Counts every note in the table, general or not, so a refused save must leave the number
// unchanged.
int noteCount()
{
    return scalar(QStringLiteral("SELECT count(*) FROM Tbl_Velkora_Note")).toInt();
}

// Sets machine, then model, then unit, the order of the cascade. Each combo is resolved against
// the one before it: two machines that share a model name and unit name still resolve to different
// ids, as noteOnAUnitSavesItsOwnIds shows.
void fill(Form3 &f, const QString &machine, const QString &model, const QString &unit)
{
    f.DataCombo3->setText(machine);
    f.DataCombo2->setText(model);
    f.DataCombo1->setText(unit);
}

// Fills the three fields that the save checks ask for before any machine, so a test that calls
// this reaches the machine, model and unit checks or saves.
void fillNote(Form3 &f, const QString &text = QStringLiteral("Nota"))
{
    f.Txt_Nota->setText(text);
    f.DataCombo5->setText(QStringLiteral("Guasto"));
    f.DataCombo4->setText(QStringLiteral("Meccanica"));
}

// A click into the note box with the caret where the user put it.
void clickAt(Form3 &f, int position)
{
    // The caret is placed first and a button release then goes to the viewport, as from a real
    // click. signsGoWhereTheCaretWas expects Txt_Len to hold the caret position after it.
    QTextCursor cursor = f.Txt_Nota->textCursor();
    cursor.setPosition(position);
    f.Txt_Nota->setTextCursor(cursor);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Txt_Nota->viewport(), &release);
}

} // namespace

// Each test opens the notes window from the menu, drives its widgets and reads back the prompts,
// the grids and the note table.
class TestForm3Editor : public QObject
{
    Q_OBJECT

private slots:
    // A fresh fixture before every test, so each test's prompt record holds only its own messages.
    // The fixed date is what a new note is saved with.
    void init() { m_fixture = std::make_unique<notessupport::NotesFixture>(QDate(2026, 3, 10)); }
    void cleanup() { m_fixture.reset(); }

    void checksRefuseInOrder_data();
    void checksRefuseInOrder();
    void newNoteWithoutMachineIsGeneralAndDatedToday();
    void noteOnAUnitSavesItsOwnIds_data();
    void noteOnAUnitSavesItsOwnIds();
    void noteIsOnTheUnitShownOrGeneral_data();
    void noteIsOnTheUnitShownOrGeneral();
    void saveReturnsToTheChosenUnit();
    void noteChosenFillsTheEditorAndChangeRewritesIt();
    void noteDeletedByAnotherProgramIsNotRewritten();
    void generalAndNullNotesLoad_data();
    void generalAndNullNotesLoad();
    void signsGoWhereTheCaretWas_data();
    void signsGoWhereTheCaretWas();
    void secondSignGoesWhereSettingTheTextLeftTheCaret();
    void signWithNothingRememberedIsAppended();
    void notepadIsCreatedOrLeftAndOpened_data();
    void notepadIsCreatedOrLeftAndOpened();

private:
    std::unique_ptr<notessupport::NotesFixture> m_fixture;
};

// Each row gets one check further than the one before. A single space passes the text check and,
// in the next row, the first kind check, so a blank still counts as filled in. The last rows fill
// both kinds and stop at the model and then at the unit.
void TestForm3Editor::checksRefuseInOrder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("kind2");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("message");
    QTest::newRow("no text") << ""
                             << ""
                             << ""
                             << ""
                             << ""
                             << "Inserisci la l'Annotazione ...";
    QTest::newRow("blank text, no kind") << " "
                                         << ""
                                         << ""
                                         << ""
                                         << ""
                                         << "Selezionare o inserisci il Tipo Nota...";
    QTest::newRow("blank kind, no kind2") << " "
                                          << " "
                                          << ""
                                          << ""
                                          << ""
                                          << "Selezionare o inserisci il Tipo Nota2...";
    QTest::newRow("machine without model") << "x"
                                           << "a"
                                           << "b"
                                           << "Pressa"
                                           << ""
                                           << "Selezionare IL Modello...";
    QTest::newRow("model without unit") << "x"
                                        << "a"
                                        << "b"
                                        << "Pressa"
                                        << "P200"
                                        << "Selezionare il Numero della Macchina...";
}

void TestForm3Editor::checksRefuseInOrder()
{
    QFETCH(QString, text);
    QFETCH(QString, kind);
    QFETCH(QString, kind2);
    QFETCH(QString, machine);
    QFETCH(QString, model);
    QFETCH(QString, message);
    ProgramFolder folder;
    // Pressa, P200 and unit 3 exist, so the last two rows fail because a field is left empty, not
    // because the name is unknown.
    addUnit(addModel("Pressa", "P200"), "3");

    Form3 &f = openFromMenu();
    f.Txt_Nota->setText(text);
    f.DataCombo5->setText(kind);
    f.DataCombo4->setText(kind2);
    // The unit is always left empty: the last row gets past the model check and stops at the unit
    // check.
    fill(f, machine, model, QString());
    f.Cmd_Add_Note->click();

    // Exactly one message: the checks stop at the first one that fails, and nothing is written.
    QCOMPARE(m_fixture->prompt->shown().size(), 1);
    QCOMPARE(m_fixture->prompt->last().text, message);
    QCOMPARE(m_fixture->prompt->last().code, 48);
    QCOMPARE(m_fixture->prompt->last().title, QStringLiteral("MANCANO LE INFORMAZIONI BASE"));
    QCOMPARE(noteCount(), 0);
}

void TestForm3Editor::newNoteWithoutMachineIsGeneralAndDatedToday()
{
    ProgramFolder folder;
    Form3 &f = openFromMenu();
    // An old date in the picker. The saved note still carries the fixture's date, so a new note
    // does not take its date from the picker.
    f.DTPicker2->setValue(QDate(2016, 10, 25));
    fillNote(f, "Controllare l'olio");
    f.Cmd_Add_Note->click();

    QVERIFY(m_fixture->prompt->shown().isEmpty());
    const SavedNote note = lastNote();
    // With no machine, the note is general: model, unit and staff are all saved as 0.
    QCOMPARE(note.model, 0);
    QCOMPARE(note.unit, 0);
    QCOMPARE(note.staff, 0);
    QCOMPARE(note.date, QStringLiteral("10/03/2026"));
    QCOMPARE(note.text, QStringLiteral("Controllare l'olio"));
    // After a save the text box is emptied, the button reads as insert again and the count caption
    // covers the new note.
    QCOMPARE(f.Txt_Nota->text(), QString());
    QCOMPARE(f.Cmd_Add_Note->caption(), QStringLiteral("INSERISCI NOTA"));
    QCOMPARE(f.Frame2->caption(), QStringLiteral("TUTTE LE NOTE: 1"));
}

// The second row shares model and unit names with the first, so only the chosen machine can tell
// their ids apart. The third puts apostrophes into all three names.
void TestForm3Editor::noteOnAUnitSavesItsOwnIds_data()
{
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("unit");
    QTest::newRow("first machine") << "Pressa"
                                   << "P200"
                                   << "3";
    QTest::newRow("second machine, same model and unit") << "Tornio"
                                                         << "P200"
                                                         << "3";
    QTest::newRow("apostrophes") << "Trapano dell'officina"
                                 << "D'Angelo"
                                 << "3'";
}

void TestForm3Editor::noteOnAUnitSavesItsOwnIds()
{
    QFETCH(QString, machine);
    QFETCH(QString, model);
    QFETCH(QString, unit);
    ProgramFolder folder;
    // Maps each machine name to the model id and the id of the named unit.
    QHash<QString, QPair<int, int>> ids;
    for (const auto &[m, mo, u] :
        {std::tuple {"Pressa", "P200", "3"}, std::tuple {"Tornio", "P200", "3"},
            std::tuple {"Trapano dell'officina", "D'Angelo", "3'"}}) {
        const int id = addModel(QString::fromUtf8(m), QString::fromUtf8(mo));
        // Unit "1" is added first, so the named unit is never the model's first unit and its id
        // has to come from the lookup.
        addUnit(id, "1");
        ids.insert(QString::fromUtf8(m), {id, addUnit(id, QString::fromUtf8(u))});
    }

    Form3 &f = openFromMenu();
    fillNote(f);
    fill(f, machine, model, unit);
    // The ids fill in as the combos are set, before any save.
    QCOMPARE(f.ID_MOD->text(), QString::number(ids[machine].first));
    QCOMPARE(f.ID_NUM->text(), QString::number(ids[machine].second));
    f.Cmd_Add_Note->click();

    QVERIFY(m_fixture->prompt->shown().isEmpty());
    QCOMPARE(lastNote().model, ids[machine].first);
    QCOMPARE(lastNote().unit, ids[machine].second);
    QCOMPARE(f.Frame3->caption(), QStringLiteral("NOTE MACCHINE: 1"));
    // No unit was chosen in the count list before the save: none is chosen after it.
    QVERIFY(!f.DataGrid2->rowChosen());
    // The machine combo is also emptied after the save.
    QCOMPARE(f.DataCombo3->text(), QString());
}

// "erase" resolves a unit and then clears the machine, and the note is saved as general. "grid"
// picks the unit in the count list with no machine typed, which is also general. Typing "2" after
// "1" gives unit 12, which does not exist, so the unit id clears and the save is refused. A model
// name that matches nothing is refused at the model check even with a unit typed.
void TestForm3Editor::noteIsOnTheUnitShownOrGeneral_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    QTest::newRow("machine erased") << "erase"
                                    << "";
    QTest::newRow("unit of the count list, no machine") << "grid"
                                                        << "";
    QTest::newRow("unit 12 typed after 1") << "12"
                                           << "Selezionare il Numero della Macchina...";
    QTest::newRow("model that names nothing") << "model"
                                              << "Selezionare IL Modello...";
}

void TestForm3Editor::noteIsOnTheUnitShownOrGeneral()
{
    QFETCH(QString, how);
    QFETCH(QString, message);
    ProgramFolder folder;
    // A single unit with a single note, so the count list's row 0 is that unit for the "grid"
    // case.
    const int model = addModel("Pressa", "P200");
    const int unit = addUnit(model, "1");
    addNote(model, unit, "01/02/2016", "vecchia");

    Form3 &f = openFromMenu();
    if (how == "grid") {
        f.DataGrid2->clickCell(0, 0);
        QCOMPARE(f.ID_NUM->text(), QString::number(unit));
    }
    fillNote(f);
    if (how == "erase") {
        fill(f, "Pressa", "P200", "1");
        QCOMPARE(f.ID_NUM->text(), QString::number(unit));
        f.DataCombo3->setText(QString());
    } else if (how == "12") {
        fill(f, "Pressa", "P200", "1");
        // Real key presses at the end of the line, so the unit combo's typing path runs instead of
        // setText.
        QTest::keyClick(f.DataCombo1->lineEdit(), Qt::Key_End);
        QTest::keyClicks(f.DataCombo1->lineEdit(), "2");
        QCOMPARE(f.DataCombo1->text(), QStringLiteral("12"));
        QCOMPARE(f.ID_NUM->text(), QString());
    } else if (how == "model") {
        fill(f, "Pressa", "P2000", QString());
        QCOMPARE(f.ID_MOD->text(), QString());
        f.DataCombo1->setText("1");
    }
    const int before = noteCount();
    f.Cmd_Add_Note->click();

    // An empty message means the save must go through as a general note, with ids of 0 even where
    // a unit id was shown.
    if (message.isEmpty()) {
        QVERIFY(m_fixture->prompt->shown().isEmpty());
        QCOMPARE(noteCount(), before + 1);
        QCOMPARE(lastNote().model, 0);
        QCOMPARE(lastNote().unit, 0);
    } else {
        QCOMPARE(m_fixture->prompt->last().text, message);
        QCOMPARE(noteCount(), before);
    }
}

// Two units of one model, each with one note. After the save, the count list, the note list and
// the position box must still be on the unit chosen before it.
void TestForm3Editor::saveReturnsToTheChosenUnit()
{
    ProgramFolder folder;
    const int model = addModel("Pressa", "P200");
    const int nine = addUnit(model, "9");
    const int ten = addUnit(model, "10");
    addNote(model, nine, "01/02/2016", "a");
    addNote(model, ten, "31/01/2016", "b");

    Form3 &f = openFromMenu();
    // The row is found by unit id, so the test does not depend on the order of the count list.
    const int row = gridRowOf(f.DataGrid2, "ID_NUM", QString::number(nine));
    f.DataGrid2->clickCell(row, 0);
    fillNote(f, "nuova");
    fill(f, "Pressa", "P200", "9");
    f.Cmd_Add_Note->click();

    QVERIFY(m_fixture->prompt->shown().isEmpty());
    QCOMPARE(f.DataGrid2->value(QStringLiteral("ID_NUM")).toInt(), nine);
    // The note list holds only unit nine's notes, with the new one first.
    QCOMPARE(gridColumn(f.DataGrid1, "NOTE"), QStringList({"nuova", "a"}));
    QCOMPARE(f.Txt_Nota->text(), QString());
    QCOMPARE(f.Cmd_Add_Note->caption(), QStringLiteral("INSERISCI NOTA"));
    // The position box is one-based: row 0 shows "1".
    QCOMPARE(f.Txt_Posizione->text(), QString::number(row + 1));
}

// Choosing a note fills every editor field and turns the button into a change. Saving then
// rewrites that same row instead of adding one.
void TestForm3Editor::noteChosenFillsTheEditorAndChangeRewritesIt()
{
    ProgramFolder folder;
    const int model = addModel("Pressa", "P200");
    const int unit = addUnit(model, "3");
    const int note = addNote(model, unit, "01/02/2016", "vecchia", "Guasto", "Meccanica");

    Form3 &f = openFromMenu();
    // The picture button stays disabled until a note is chosen.
    QVERIFY(!f.Cmd_Photo->isEnabled());
    f.DataGrid1->clickCell(0, 5);
    QCOMPARE(f.Cmd_Add_Note->caption(), QStringLiteral("MODIFICA NOTA"));
    QCOMPARE(f.DataCombo3->text(), QStringLiteral("Pressa"));
    QCOMPARE(f.DataCombo2->text(), QStringLiteral("P200"));
    QCOMPARE(f.DataCombo1->text(), QStringLiteral("3"));
    QCOMPARE(f.ID_MOD->text(), QString::number(model));
    QCOMPARE(f.ID_NUM->text(), QString::number(unit));
    QCOMPARE(f.DataCombo5->text(), QStringLiteral("Guasto"));
    QCOMPARE(f.DataCombo4->text(), QStringLiteral("Meccanica"));
    QCOMPARE(f.Txt_Nota->text(), QStringLiteral("vecchia"));
    QCOMPARE(f.Txt_ID->text(), QString::number(note));
    QVERIFY(f.Cmd_Photo->isEnabled());

    // Unlike a new note, a change takes the picker's date, so 25/10/2016 must reach the row.
    f.DTPicker2->setValue(QDate(2016, 10, 25));
    f.Txt_Nota->setText("riscritta");
    f.Cmd_Add_Note->click();
    QVERIFY(m_fixture->prompt->shown().isEmpty());
    QCOMPARE(noteCount(), 1);
    QCOMPARE(lastNote().text, QStringLiteral("riscritta"));
    QCOMPARE(lastNote().date, QStringLiteral("25/10/2016"));
    // The staff column is written as 0 on a change too.
    QCOMPARE(lastNote().staff, 0);
    QCOMPARE(lastNote().model, model);
    QCOMPARE(gridColumn(f.DataGrid1, "NOTE"), QStringList({"riscritta"}));
    // After a change the editor keeps the text and the change caption, whereas after a new note it
    // clears.
    QCOMPARE(f.Cmd_Add_Note->caption(), QStringLiteral("MODIFICA NOTA"));
    QCOMPARE(f.Txt_Nota->text(), QStringLiteral("riscritta"));
}

// A note another program deleted after the list was opened, before its row was first shown,
// lists as an empty row: chosen there, filled in and saved as a change, it finds no note,
// and nothing is written, shown or listed anew.
void TestForm3Editor::noteDeletedByAnotherProgramIsNotRewritten()
{
    ProgramFolder folder;
    const int model = addModel("Pressa", "P200");
    const int unit = addUnit(model, "3");
    // Far enough down the list that its row is not read as the window opens.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
         "INSERT INTO Tbl_Velkora_Note (ID_MODELLO, ID_NUM, ID_OPERATORE, Ultima, NOTE, "
         "Tipo_Nota, Tipo_Nota2) SELECT ?, ?, 0, '01/02/2016', 'nota ' || i, 'Guasto', "
         "'Meccanica' FROM n",
        {model, unit});
    // The opened list's recordset is kept so that it can be compared with what the grid holds
    // after the save.
    Form3 &f = openFromMenu();
    const ado::Recordset listed = f.DataGrid1->recordset();
    // The grid lists all 400 notes, so the deletion below comes after the list was opened.
    QCOMPARE(listed.recordCount(), 400);
    constexpr int row = 300;
    // The ID at offset 300 in ID order is the note on grid row 300, taking the grid to list notes
    // in ID order.
    const int gone
        = scalar("SELECT ID FROM Tbl_Velkora_Note ORDER BY ID LIMIT 1 OFFSET ?", {row}).toInt();
    exec("DELETE FROM Tbl_Velkora_Note WHERE ID = ?", {gone});

    f.DataGrid1->clickCell(row, 5);
    // The row that was read late shows no ID: it lists as an empty row.
    QVERIFY(f.DataGrid1->value(QStringLiteral("ID")).isNull());
    QCOMPARE(f.Cmd_Add_Note->caption(), QStringLiteral("MODIFICA NOTA"));
    fillNote(f, "riscritta");
    fill(f, "Pressa", "P200", "3");
    f.Cmd_Add_Note->click();

    // No prompt, still 399 rows and no row with the new text. The grid keeps the same recordset,
    // still on row 300, and the editor keeps what was typed.
    QCOMPARE(m_fixture->prompt->shown().size(), 0);
    QCOMPARE(noteCount(), 399);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Velkora_Note WHERE NOTE = 'riscritta'").toInt(), 0);
    QVERIFY(f.DataGrid1->recordset().sameAs(listed));
    QCOMPARE(f.DataGrid1->recordset().currentIndex(), row);
    QCOMPARE(f.Txt_Nota->text(), QStringLiteral("riscritta"));
    QCOMPARE(f.Cmd_Add_Note->caption(), QStringLiteral("MODIFICA NOTA"));
}

// A general note with ids 0, a unit note whose first kind is NULL, and a unit note whose text is
// set to NULL after insertion.
void TestForm3Editor::generalAndNullNotesLoad_data()
{
    QTest::addColumn<bool>("general");
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<bool>("nullText");
    QTest::newRow("general note listed at load") << true << QVariant("Guasto") << false;
    QTest::newRow("unit note without a kind") << false << QVariant() << false;
    QTest::newRow("unit note without a text") << false << QVariant("Guasto") << true;
}

void TestForm3Editor::generalAndNullNotesLoad()
{
    QFETCH(bool, general);
    QFETCH(QVariant, kind);
    QFETCH(bool, nullText);
    ProgramFolder folder;
    const int model = addModel("Pressa", "P200");
    const int unit = addUnit(model, "3");
    // A null QVariant for the kind stores NULL in that column.
    const int note = general ? addNote(0, 0, "01/02/2016", "testo", kind, "Meccanica")
                             : addNote(model, unit, "01/02/2016", "testo", kind, "Meccanica");
    if (nullText)
        exec("UPDATE Tbl_Velkora_Note SET NOTE = NULL WHERE ID = ?", {note});

    Form3 &f = openFromMenu();
    // The grid counter reads "0" as soon as the window opens.
    QCOMPARE(f.Txt_Grid->text(), QStringLiteral("0"));
    f.DataGrid1->clickCell(0, 5);
    // A NULL text or kind loads as an empty field, not as an error or a prompt.
    QCOMPARE(f.Txt_Nota->text(), nullText ? QString() : QStringLiteral("testo"));
    QCOMPARE(f.DataCombo5->text(), kind.toString());
    QCOMPARE(f.DataCombo4->text(), QStringLiteral("Meccanica"));
    QCOMPARE(f.Txt_ID->text(), QString::number(note));
    // A general note leaves the machine combo empty.
    QCOMPARE(f.DataCombo3->text(), general ? QString() : QStringLiteral("Pressa"));
    QVERIFY(m_fixture->prompt->shown().isEmpty());
}

// The root sign is four characters, so inserting it at 2 gives "ab" plus four characters plus
// "cdef". Position 6 is the end of "abcdef".
void TestForm3Editor::signsGoWhereTheCaretWas_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("result");
    QTest::newRow("half in the middle") << 3 << "Cmd_Un_Mezzo" << QStringLiteral("abc½def");
    QTest::newRow("diameter at the start") << 0 << "Cmd_Diametro" << QStringLiteral("Øabcdef");
    QTest::newRow("quarter at the end") << 6 << "Cmd_Un_Quarto" << QStringLiteral("abcdef¼");
    QTest::newRow("root, four characters") << 2 << "Cmd_Radice" << QStringLiteral("ab\\/¯¯cdef");
}

void TestForm3Editor::signsGoWhereTheCaretWas()
{
    QFETCH(int, position);
    QFETCH(QString, button);
    QFETCH(QString, result);
    ProgramFolder folder;
    Form3 &f = openFromMenu();
    f.Txt_Nota->setText("abcdef");
    clickAt(f, position);
    // Txt_Len is where the window keeps the caret position taken from the click.
    QCOMPARE(f.Txt_Len->text(), QString::number(position));
    f.findChild<ui::CommandButton *>(button)->click();
    QCOMPARE(f.Txt_Nota->text(), result);
    // txt_Lunghezza is expected to mirror the note text after a sign goes in.
    QCOMPARE(f.txt_Lunghezza->text(), result);
}

// After the first sign, the window sets the whole text, which leaves the remembered position at 0.
// The second half sign therefore goes at the start: "abc½def" becomes "½abc½def".
void TestForm3Editor::secondSignGoesWhereSettingTheTextLeftTheCaret()
{
    ProgramFolder folder;
    Form3 &f = openFromMenu();
    f.Txt_Nota->setText("abcdef");
    clickAt(f, 3);
    f.Cmd_Un_Mezzo->click();
    QCOMPARE(f.Txt_Len->text(), QStringLiteral("0"));
    f.Cmd_Un_Mezzo->click();
    QCOMPARE(f.Txt_Nota->text(), QStringLiteral("½abc½def"));
}

// Nothing is remembered when the window opens, so the sign is appended. On an empty note that
// leaves the sign alone, and no message is shown.
void TestForm3Editor::signWithNothingRememberedIsAppended()
{
    ProgramFolder folder;
    Form3 &f = openFromMenu();
    QCOMPARE(f.Txt_Len->text(), QString());
    f.Cmd_Diametro->click();
    QCOMPARE(f.Txt_Nota->text(), QStringLiteral("Ø"));
    QVERIFY(m_fixture->prompt->shown().isEmpty());
}

// With no Note.txt, the button creates an empty one and opens it. An existing file, with its CRLF
// lines, is opened byte for byte unchanged.
void TestForm3Editor::notepadIsCreatedOrLeftAndOpened_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("with content") << QByteArray("riga uno\r\nriga due\r\n") << true;
}

void TestForm3Editor::notepadIsCreatedOrLeftAndOpened()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    ProgramFolder folder;
    // The notepad lives in the program folder under the fixed name Note.txt.
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Note.txt"));
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Records the paths the window asks to open, so they can be compared below.
    uisupport::OpenedFiles opened;
    Form3 &f = openFromMenu();
    f.Cmd_Apri_Txt->click();

    // The notepad is opened exactly once, at that path.
    QCOMPARE(opened.paths(), QStringList {path});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // For the missing case, the open succeeding and reading nothing shows that an empty file was
    // created.
    QCOMPARE(file.readAll(), content);
    QVERIFY(m_fixture->prompt->shown().isEmpty());
}

QTEST_MAIN(TestForm3Editor)
#include "tst_form3_editor.moc"
