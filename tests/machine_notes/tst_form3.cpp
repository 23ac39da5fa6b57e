#include "notessupport.h"

#include <app_shell/workarea.h>
#include <machine_notes/form3.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using machine_notes::Form3;
using notessupport::addModel;
using notessupport::addNote;
using notessupport::addUnit;
using notessupport::gridColumn;
using notessupport::gridRowOf;
using notessupport::openFromMenu;
using notessupport::StandInForm7;
using testsupport::exec;
using testsupport::ProgramFolder;

class TestForm3 : public QObject
{
    Q_OBJECT

private slots:
    // init runs before every test function and every data row, so each row starts with a fresh
    // window registry, the clock at 10/03/2026 9:30 and a scripted prompt that has shown nothing;
    // cleanup unloads all windows and undoes both.
    void init() { m_fixture = std::make_unique<notessupport::NotesFixture>(QDate(2026, 3, 10)); }
    void cleanup() { m_fixture.reset(); }

    void fromMenuListsEveryNoteNewestFirst_data();
    void fromMenuListsEveryNoteNewestFirst();
    void fromShownScheduleListsTheUnitsNotesOfItsDate_data();
    void fromShownScheduleListsTheUnitsNotesOfItsDate();
    void countsNotesPerExistingUnit();
    void filtersEveryNoteByClassificationAndWord();
    void emptyingTheClassificationListsEveryNote();
    void unitChosenListsAllItsNotes();
    void noteAtTheEndOfEveryNoteChosenInOneMove();
    void generalNoteChosenUnderFilterShowsAlone();
    void enteringTheNotesGridEmptiesTheEditor();
    void chosenNoteStaysWhenTheWindowComesBack_data();
    void chosenNoteStaysWhenTheWindowComesBack();
    void notesListTakesNoEdit_data();
    void notesListTakesNoEdit();
    void notesOfOneDateInTheOrderWritten();
    void listOfEveryNoteKeepsItsColumnsOnAnOlderTable();
    void openingReadsTheNotesThroughIndexes_data();
    void openingReadsTheNotesThroughIndexes();

private:
    // Owned here so cleanup can tear it down between rows; tests read its prompt to check which
    // messages were shown.
    std::unique_ptr<notessupport::NotesFixture> m_fixture;
};

void TestForm3::fromMenuListsEveryNoteNewestFirst_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("caption");
    // The dates go in out of order and must come back by calendar date, newest first. A descending
    // text sort would give 31/01, 25/10, 05/02 instead. The caption reads "N° count Note date",
    // with today's date when opened from the menu.
    QTest::newRow("three notes") << QStringList {"31/01/2016", "05/02/2016", "25/10/2016"}
                                 << QStringList {"25/10/2016", "05/02/2016", "31/01/2016"}
                                 << QStringLiteral("N° 3 Note 10/03/2026");
    // With no notes, the grid is empty and the caption counts 0.
    QTest::newRow("none") << QStringList() << QStringList()
                          << QStringLiteral("N° 0 Note 10/03/2026");
}

void TestForm3::fromMenuListsEveryNoteNewestFirst()
{
    QFETCH(QStringList, dates);
    QFETCH(QStringList, listed);
    QFETCH(QString, caption);
    ProgramFolder folder;
    const int model = addModel("Pressa", "P200");
    const int unit = addUnit(model, "1");
    for (const QString &date : dates)
        addNote(model, unit, date, "Nota del " + date);

    Form3 &f = openFromMenu();
    QCOMPARE(gridColumn(f.DataGrid1, "Ultima"), listed);
    QCOMPARE(f.Frame1->caption(), caption);
    QCOMPARE(f.DTPicker2->value(), QDate(2026, 3, 10));
    // The notes grid's recordset carries all 12 fields of the note, though only two of them are
    // shown.
    QCOMPARE(ado::Recordset(f.Adodc1->recordset()).fieldCount(), 12);
    // Only column 5 (Ultima, width 1150) and column 7 (NOTE, width 8800) are visible; every other
    // column must be hidden.
    for (int i = 0; i < f.DataGrid1->columnCount(); ++i) {
        const bool shown = i == 5 || i == 7;
        QCOMPARE(f.DataGrid1->column(i).visible, shown);
        if (shown)
            QCOMPARE(f.DataGrid1->column(i).width, i == 5 ? 1150.0 : 8800.0);
    }
    QCOMPARE(f.DataGrid1->column(5).caption, QStringLiteral("Ultima"));
    QCOMPARE(f.DataGrid1->column(7).caption, QStringLiteral("NOTE"));
    QCOMPARE(f.caption(), QStringLiteral("NOTE"));
    // A plain opening leaves both mode boxes at "0": no classification filter and no general-note
    // mode.
    QCOMPARE(f.Txt_Specifica_Note->text(), QStringLiteral("0"));
    QCOMPARE(f.Txt_Grid->text(), QStringLiteral("0"));
    // Opening asks the user nothing.
    QVERIFY(m_fixture->prompt->shown().isEmpty());
}

void TestForm3::fromShownScheduleListsTheUnitsNotesOfItsDate_data()
{
    QTest::addColumn<int>("modelId");
    QTest::newRow("small id") << 7;
    // 40000 is past the largest signed 16-bit value, so a model id narrowed to 16 bits anywhere
    // between the schedule and the notes query would miss the note.
    QTest::newRow("id above 32767") << 40000;
}

void TestForm3::fromShownScheduleListsTheUnitsNotesOfItsDate()
{
    QFETCH(int, modelId);
    ProgramFolder folder;
    const int model = addModel("Pressa", "P200", modelId);
    const int unit = addUnit(model, "1");
    const int other = addUnit(model, "2");
    const int mine = addNote(model, unit, "25/10/2016", "Cambio olio", "Manutenzione");
    addNote(model, unit, "24/10/2016", "Giorno prima");
    addNote(model, other, "25/10/2016", "Altra unità");
    addNote(0, 0, "25/10/2016", "Generale");

    // The notes window is fetched only after the schedule's boxes and date are set, so when it
    // loads it finds the schedule shown and takes the unit and date from it.
    ui::Registry::show(QStringLiteral("Form7"));
    auto &schedule = ui::form<StandInForm7>();
    schedule.ID_MOD->setText(QString::number(model));
    schedule.ID_NUM->setText(QString::number(unit));
    schedule.DTPicker2->setValue(QDate(2016, 10, 25));

    Form3 &f = ui::form<Form3>();
    // Only the unit's note of that date is listed; the day before, the other unit and the general
    // note of the same date are all left out.
    QCOMPARE(gridColumn(f.DataGrid1, "ID"), QStringList {QString::number(mine)});
    QCOMPARE(f.Frame1->caption(), QStringLiteral("N° 1 Note 25/10/2016"));
    // The notes window's picker takes the schedule's date instead of today.
    QCOMPARE(f.DTPicker2->value(), QDate(2016, 10, 25));
}

void TestForm3::countsNotesPerExistingUnit()
{
    ProgramFolder folder;
    const int model = addModel("Pressa", "P200");
    const int nine = addUnit(model, "9");
    const int ten = addUnit(model, "10");
    const int gone = addUnit(model, "11");
    addNote(model, nine, "01/02/2016", "a");
    addNote(model, ten, "02/02/2016", "b");
    addNote(model, ten, "03/02/2016", "c");
    addNote(model, gone, "03/02/2016", "d");
    addNote(0, 0, "04/02/2016", "generale");
    // Unit 11 is deleted after its note was written, leaving an orphan note.
    exec("DELETE FROM Tbl_Numerazione WHERE ID_NUM = ?", {gone});

    Form3 &f = openFromMenu();
    // Only units that still exist are counted: 10 with two notes, then 9 with one; the orphan note
    // counts toward no unit.
    QCOMPARE(gridColumn(f.DataGrid2, "Numerazione"), QStringList({"10", "9"}));
    QCOMPARE(gridColumn(f.DataGrid2, "ConteggioDiUltima"), QStringList({"2", "1"}));
    // Frame3 counts units listed, 2, while Frame2 below counts every note, 5, orphan and general
    // included.
    QCOMPARE(f.Frame3->caption(), QStringLiteral("NOTE MACCHINE: 2"));
    QCOMPARE(f.DataGrid2->column(0).caption, QStringLiteral("Modello"));
    QCOMPARE(f.DataGrid2->column(1).caption, QStringLiteral("N°"));
    QCOMPARE(f.DataGrid2->column(2).caption, QStringLiteral("Note"));
    QVERIFY(!f.DataGrid2->column(3).visible);
    QVERIFY(!f.DataGrid2->column(4).visible);
    QCOMPARE(f.Frame2->caption(), QStringLiteral("TUTTE LE NOTE: 5"));
}

void TestForm3::filtersEveryNoteByClassificationAndWord()
{
    ProgramFolder folder;
    addNote(0, 0, "31/01/2016", "Cambio dell'olio", "Manutenzione");
    addNote(0, 0, "05/02/2016", "La pompa olio perde", "Manutenzione");
    addNote(0, 0, "06/02/2016", "Olio della pompa", "Guasto");
    // A note with no classification still appears in the unfiltered list.
    addNote(0, 0, "07/02/2016", "Nulla", QVariant());

    Form3 &f = openFromMenu();
    QCOMPARE(f.Frame2->caption(), QStringLiteral("TUTTE LE NOTE: 4"));
    QCOMPARE(gridColumn(f.DataGrid3, "Ultima"),
        QStringList({"07/02/2016", "06/02/2016", "05/02/2016", "31/01/2016"}));

    // Choosing a classification sets mode "1" and keeps only that classification's notes, newest
    // first.
    f.DataCombo5->setText("Manutenzione");
    QCOMPARE(f.Txt_Specifica_Note->text(), QStringLiteral("1"));
    QCOMPARE(f.Frame2->caption(), QStringLiteral("TUTTE LE NOTE: 2"));
    QCOMPARE(gridColumn(f.DataGrid3, "Ultima"), QStringList({"05/02/2016", "31/01/2016"}));

    // "Man" matches nothing: the classification is compared whole, not as a prefix of
    // "Manutenzione".
    f.DataCombo5->setText("Man");
    QCOMPARE(f.Frame2->caption(), QStringLiteral("TUTTE LE NOTE: 0"));

    // The apostrophe in the search word must reach the query as text; typing a word sets mode "3".
    QTest::keyClicks(f.Txt_Search, "dell'olio");
    QCOMPARE(f.Txt_Specifica_Note->text(), QStringLiteral("3"));
    QCOMPARE(gridColumn(f.DataGrid3, "NOTE"), QStringList({"Cambio dell'olio"}));

    f.Txt_Search->clear();
    // "Olio della pompa" holds both words but not "pompa olio" in that order, so the search text
    // is matched as one piece, not word by word.
    QTest::keyClicks(f.Txt_Search, "pompa olio");
    QCOMPARE(gridColumn(f.DataGrid3, "NOTE"), QStringList({"La pompa olio perde"}));
    QCOMPARE(f.Frame2->caption(), QStringLiteral("TUTTE LE NOTE: 1"));
    QVERIFY(m_fixture->prompt->shown().isEmpty());
}

void TestForm3::emptyingTheClassificationListsEveryNote()
{
    ProgramFolder folder;
    addNote(0, 0, "31/01/2016", "Cambio dell'olio", "Manutenzione");
    addNote(0, 0, "06/02/2016", "Olio della pompa", "Guasto");

    Form3 &f = openFromMenu();
    f.DataCombo5->setText("Manutenzione");
    QTest::keyClicks(f.Txt_Search, "pompa");
    // Classification plus word gives mode "3".
    QCOMPARE(f.Txt_Specifica_Note->text(), QStringLiteral("3"));
    // Emptying the classification returns to mode "0" and lists both notes, even though "pompa" is
    // still in the search box.
    f.DataCombo5->setText(QString());
    QCOMPARE(f.Txt_Specifica_Note->text(), QStringLiteral("0"));
    QCOMPARE(f.Frame2->caption(), QStringLiteral("TUTTE LE NOTE: 2"));
    QCOMPARE(f.Txt_Search->text(), QStringLiteral("pompa"));
}

void TestForm3::unitChosenListsAllItsNotes()
{
    ProgramFolder folder;
    const int model = addModel("Pressa", "P200");
    const int nine = addUnit(model, "9");
    const int ten = addUnit(model, "10");
    addNote(model, nine, "01/02/2016", "a");
    addNote(model, ten, "31/01/2016", "b");
    addNote(model, ten, "05/02/2016", "c");
    addNote(0, 0, "05/02/2016", "generale", "Manutenzione");

    Form3 &f = openFromMenu();
    // The editor and mode boxes are filled first, so the test can check that choosing a unit
    // resets each one.
    f.Txt_Nota->setText("bozza");
    f.DataCombo5->setText("Manutenzione");
    f.Cmd_Add_Note->setCaption("MODIFICA NOTA");
    f.Txt_Grid->setText("1");

    // Rows are found by unit id rather than by position, so the test does not depend on the grid's
    // order.
    const int row = gridRowOf(f.DataGrid2, "ID_NUM", QString::number(nine));
    QVERIFY(row >= 0);
    f.DataGrid2->clickCell(row, 0);
    QCOMPARE(gridColumn(f.DataGrid1, "NOTE"), QStringList({"a"}));

    const int tenRow = gridRowOf(f.DataGrid2, "ID_NUM", QString::number(ten));
    f.DataGrid2->clickCell(tenRow, 0);
    QCOMPARE(gridColumn(f.DataGrid1, "Ultima"), QStringList({"05/02/2016", "31/01/2016"}));
    // The caption keeps today's date, not a note's date, when a unit is chosen from the count
    // grid.
    QCOMPARE(f.Frame1->caption(), QStringLiteral("N° 2 Note 10/03/2026"));
    QCOMPARE(f.DataGrid2->value(QStringLiteral("ID_NUM")).toInt(), ten);
    QCOMPARE(f.Txt_Nota->toPlainText(), QString());
    QCOMPARE(f.DataCombo5->text(), QString());
    QCOMPARE(f.Txt_Specifica_Note->text(), QStringLiteral("0"));
    QCOMPARE(f.Cmd_Add_Note->caption(), QStringLiteral("INSERISCI NOTA"));
    QCOMPARE(f.Txt_Grid->text(), QStringLiteral("0"));
    QCOMPARE(f.ID_NUM->text(), QString::number(ten));
    // No note is chosen yet, so the editor's id box is empty.
    QCOMPARE(f.Txt_ID->text(), QString());
    // The classification was cleared, so the list of every note shows all 4 again.
    QCOMPARE(f.Frame2->caption(), QStringLiteral("TUTTE LE NOTE: 4"));
}

void TestForm3::generalNoteChosenUnderFilterShowsAlone()
{
    ProgramFolder folder;
    const int model = addModel("Pressa", "P200");
    const int unit = addUnit(model, "1");
    addNote(model, unit, "01/02/2016", "unità", "Guasto");
    const int general = addNote(0, 0, "05/02/2016", "generale", "Guasto");
    exec("UPDATE Tbl_Velkora_Note SET Images = 'foto.jpg', Percorso = '/x/foto.jpg' WHERE ID = ?",
        {general});
    addNote(0, 0, "06/02/2016", "altro", "Manutenzione");

    Form3 &f = openFromMenu();
    f.DataCombo5->setText("Guasto");
    // Under "Guasto" the list holds the unit's note and the general note; the general one is
    // newer, so it is row 0.
    QCOMPARE(f.Frame2->caption(), QStringLiteral("TUTTE LE NOTE: 2"));
    const int row = gridRowOf(f.DataGrid3, "ID", QString::number(general));
    QCOMPARE(row, 0);
    // Column 5 is the date cell; clicking it chooses the note in the list of every note.
    f.DataGrid3->clickCell(row, 5);

    // The notes grid shows the general note alone, and the editor takes its id, picture name and
    // path.
    QCOMPARE(gridColumn(f.DataGrid1, "ID"), QStringList {QString::number(general)});
    QCOMPARE(f.Frame1->caption(), QStringLiteral("N° 1 Note 10/03/2026"));
    QCOMPARE(f.Txt_ID->text(), QString::number(general));
    QCOMPARE(f.Txt_Images->text(), QStringLiteral("foto.jpg"));
    QCOMPARE(f.Txt_Percorso->text(), QStringLiteral("/x/foto.jpg"));
    // Choosing clears the classification filter, so mode goes back to "0" and the list shows all 3
    // notes; Txt_Grid "1" and ID_NUM "0" mark a general note.
    QCOMPARE(f.DataCombo5->text(), QString());
    QCOMPARE(f.Txt_Specifica_Note->text(), QStringLiteral("0"));
    QCOMPARE(f.Frame2->caption(), QStringLiteral("TUTTE LE NOTE: 3"));
    QCOMPARE(f.Txt_Grid->text(), QStringLiteral("1"));
    QCOMPARE(f.ID_NUM->text(), QStringLiteral("0"));

    // A unit's note gives the unit mode.
    const int unitRow = gridRowOf(f.DataGrid3, "ID_NUM", QString::number(unit));
    // The filter is gone by now, so the unit's note is found in the full list.
    f.DataGrid3->clickCell(unitRow, 5);
    QCOMPARE(f.Txt_Grid->text(), QStringLiteral("0"));
    // Txt_Images empties because the unit's note has no picture.
    QCOMPARE(f.Txt_Images->text(), QString());
}

// A note at the end of the list of every note, chosen there, has the reloaded list moved
// back to it in one move, found by its key: the notes before it are neither visited nor
// read, and the grid scrolls once at most.
void TestForm3::noteAtTheEndOfEveryNoteChosenInOneMove()
{
    ProgramFolder folder;
    // Builds 600 general notes with varied date text: for i = 1 the date is 02/02/1990, for i =
    // 600 it is 1 + 12, 1 + 0, 1990 + 30, giving 13/01/2020. Their list order is therefore not the
    // insertion order.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
         "INSERT INTO Tbl_Velkora_Note (ID_MODELLO, ID_NUM, ID_OPERATORE, Ultima, NOTE, "
         "Tipo_Nota) SELECT 0, 0, 0, printf('%02d/%02d/%04d', 1 + i % 28, 1 + i % 12, "
         "1990 + i / 20), 'nota ' || i, 'Guasto' FROM n");
    Form3 &f = openFromMenu();
    // The window must be on screen so the grid has real geometry for visualRect and the scroll
    // bar.
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    ui::DataGrid *grid = f.DataGrid3;
    const int last = grid->rowCount() - 1;
    QCOMPARE(last, 599);
    const int noteColumn = grid->recordset().fieldIndex("NOTE");
    // The last row's id is read before the click, to compare with the editor afterwards.
    const QVariant id = grid->recordset().valueAt(last, grid->recordset().fieldIndex("ID"));
    // The last row is put on screen first, so the reload after the click may scroll once at most
    // to bring it back.
    grid->scrollToBottom();
    QCoreApplication::processEvents();

    int moves = 0;
    ado::Recordset watched;
    int subscription = 0;
    // Each time the data control binds a new recordset, the watch moves to it and drops the old
    // one, so Moved events are counted on whichever recordset holds the reloaded list.
    connect(f.Adodc3, &ui::DataControl::Rebound, this, [&] {
        if (subscription)
            watched.unsubscribe(subscription);
        watched = f.Adodc3->recordset();
        subscription = watched.subscribe([&moves](ado::RecordsetEvent event) {
            moves += event == ado::RecordsetEvent::Moved ? 1 : 0;
        });
    });
    QSignalSpy scrolls(grid->verticalScrollBar(), &QScrollBar::valueChanged);
    // Exactly one move means the reloaded list went straight to the chosen note by its key,
    // without stepping through the rows before it.
    grid->clickCell(last, 5);
    QCOMPARE(f.Txt_ID->text(), id.toString());
    QCOMPARE(moves, 1);
    watched.unsubscribe(subscription);
    QCOMPARE(grid->recordset().currentIndex(), last);
    // QTRY waits until the chosen row's NOTE cell lies inside the viewport.
    QTRY_VERIFY(grid->viewport()->rect().contains(
        grid->visualRect(grid->model()->index(last, noteColumn))));
    QVERIFY2(scrolls.count() <= 1, qPrintable(QString::number(scrolls.count())));

    // Rows 130, 300 and 450 were never read by the move, so they show text written after it.
    exec("UPDATE Tbl_Velkora_Note SET NOTE = 'scritta dopo'");
    for (const int row : {130, 300, 450})
        QCOMPARE(
            grid->recordset().valueAt(row, noteColumn).toString(), QStringLiteral("scritta dopo"));
}

void TestForm3::enteringTheNotesGridEmptiesTheEditor()
{
    ProgramFolder folder;
    // A single general note, so row 0 of the list is this note.
    const int note = addNote(0, 0, "05/02/2016", "generale", "Guasto");

    Form3 &f = openFromMenu();
    QVERIFY(uisupport::activate(&f));
    // Focus starts in the search box, so moving it to the notes grid later is a real entry into
    // the grid.
    f.Txt_Search->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.Txt_Search->hasFocus());
    f.DataGrid3->clickCell(0, 5);
    QCOMPARE(f.Txt_ID->text(), QString::number(note));
    f.Txt_Nota->setText("bozza");
    // Entering the notes grid empties the editor: the chosen note's id and the draft text both go.
    f.DataGrid1->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(f.DataGrid1->hasFocus());
    QCOMPARE(f.Txt_ID->text(), QString());
    QCOMPARE(f.Txt_Nota->toPlainText(), QString());
}

void TestForm3::chosenNoteStaysWhenTheWindowComesBack_data()
{
    QTest::addColumn<bool>("boxTakesTheActivation");
    QTest::newRow("the picture's message takes the activation") << true;
    QTest::newRow("another program takes it after the message") << false;
}

// A note chosen in the notes list stays in the editor when the window gets back the
// activation on the list: the message about its picture's folder, or another program, took
// it meanwhile. The list was entered once, by the click that chose the note.
void TestForm3::chosenNoteStaysWhenTheWindowComesBack()
{
    QFETCH(bool, boxTakesTheActivation);
    ProgramFolder folder;
    const int model = addModel("Pressa", "P200");
    const int unit = addUnit(model, "1");
    const int note = addNote(model, unit, "05/02/2016", "cinghia cambiata", "Guasto", "Cinghie");
    // Stored on a Windows machine: no such folder here.
    exec("UPDATE Tbl_Velkora_Note SET Images = 'foto.jpg', Percorso = 'C:\\Foto\\foto.jpg' "
         "WHERE ID = ?",
        {note});

    Form3 &f = openFromMenu();
    QVERIFY(uisupport::activate(&f));
    uisupport::OtherProgram other;
    if (boxTakesTheActivation)
        m_fixture->prompt->setWhileOpen([&](const ui::ShownMessage &) { other.takeActivation(); });
    const QRect cell = f.DataGrid1->visualRect(f.DataGrid1->model()->index(0, 7));
    // A real mouse click, not clickCell, so focus enters the grid through the click itself, once.
    QTest::mouseClick(f.DataGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m_fixture->prompt->shown().size(), 1);
    QCOMPARE(m_fixture->prompt->last().title, QStringLiteral("PERCORSO IMMAGINE NONVALIDO"));
    if (boxTakesTheActivation)
        QVERIFY(uisupport::activate(&f));
    else
        QVERIFY(uisupport::activationAwayAndBack(&f));
    // Focus goes back to the grid, the second entry that must not empty the editor.
    QTRY_VERIFY(f.DataGrid1->hasFocus());

    QCOMPARE(f.Txt_ID->text(), QString::number(note));
    QCOMPARE(f.Txt_Nota->text(), QStringLiteral("cinghia cambiata"));
    QCOMPARE(f.DataCombo5->text(), QStringLiteral("Guasto"));
    QCOMPARE(f.DataCombo4->text(), QStringLiteral("Cinghie"));
    QCOMPARE(f.DataCombo3->text(), QStringLiteral("Pressa"));
    QCOMPARE(f.Txt_Percorso->text(), QStringLiteral("C:\\Foto\\foto.jpg"));
    QCOMPARE(f.Cmd_Add_Note->caption(), QStringLiteral("MODIFICA NOTA"));
    // Getting the activation back shows no second message about the picture.
    QCOMPARE(m_fixture->prompt->shown().size(), 1);

    // Changed and saved, the note stays on its unit.
    f.Txt_Nota->setText(QStringLiteral("cinghia cambiata e tesa"));
    f.Cmd_Add_Note->click();
    // Saving raises no message, and the stored row keeps its model, unit and second
    // classification.
    QCOMPARE(m_fixture->prompt->shown().size(), 1);
    const ado::Recordset stored = ado::Recordset::query(
        QStringLiteral("SELECT NOTE, ID_MODELLO, ID_NUM, Tipo_Nota2 FROM Tbl_Velkora_Note "
                       "WHERE ID = ?"),
        {note});
    QCOMPARE(
        stored.field(QStringLiteral("NOTE")).text(), QStringLiteral("cinghia cambiata e tesa"));
    QCOMPARE(stored.field(QStringLiteral("ID_MODELLO")).value().toInt(), model);
    QCOMPARE(stored.field(QStringLiteral("ID_NUM")).value().toInt(), unit);
    QCOMPARE(stored.field(QStringLiteral("Tipo_Nota2")).text(), QStringLiteral("Cinghie"));
}

void TestForm3::notesListTakesNoEdit_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<bool>("unlocked");
    QTest::newRow("every note, at load") << "load" << true;
    QTest::newRow("a unit's notes") << "unit" << true;
    // For every note at load and for a unit's notes, columns 0 to 6 are locked and 7 to 11 are
    // not; with one note chosen, every column is locked.
    QTest::newRow("one note") << "note" << false;
}

// The notes list only shows notes: they are changed in the editor. Whatever the locks of
// its columns, typing over a cell opens no editor and changes no stored note.
void TestForm3::notesListTakesNoEdit()
{
    QFETCH(QString, listed);
    QFETCH(bool, unlocked);
    ProgramFolder folder;
    const int model = addModel("Pressa", "P200");
    const int unit = addUnit(model, "1");
    const int note = addNote(model, unit, "01/02/2016", "cinghia cambiata", "Guasto");

    Form3 &f = openFromMenu();
    if (listed == QLatin1String("unit"))
        f.DataGrid2->clickCell(0, 0);
    else if (listed == QLatin1String("note"))
        f.DataGrid3->clickCell(0, 5);
    QCOMPARE(gridColumn(f.DataGrid1, "ID"), QStringList {QString::number(note)});
    // The locks stay as the list sets them.
    for (int i = 0; i < 12; ++i)
        QCOMPARE(f.DataGrid1->column(i).locked, !unlocked || i <= 6);

    // Whatever the locks, the model marks no cell editable and refuses setData on the NOTE cell.
    QAbstractItemModel *model3 = f.DataGrid1->model();
    for (int i = 0; i < model3->columnCount(); ++i)
        QVERIFY(!(model3->flags(model3->index(0, i)) & Qt::ItemIsEditable));
    QVERIFY(!model3->setData(model3->index(0, 7), QStringLiteral("sovrascritta"), Qt::EditRole));

    // The window is made active so the click and keys reach the grid.
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    const QRect cell = f.DataGrid1->visualRect(model3->index(0, 7));
    QTest::mouseClick(f.DataGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    // F2, typing and Return are the usual ways to open a cell editor; no QLineEdit may end up with
    // focus.
    QTest::keyClick(f.DataGrid1, Qt::Key_F2);
    QTest::keyClicks(f.DataGrid1, QStringLiteral("sovrascritta"));
    QTest::keyClick(f.DataGrid1, Qt::Key_Return);
    QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));

    // The recordset is not left in edit, and the stored text is unchanged.
    QVERIFY(!f.Adodc1->recordset().editing());
    QCOMPARE(testsupport::scalar("SELECT NOTE FROM Tbl_Velkora_Note").toString(),
        QStringLiteral("cinghia cambiata"));
}

// Notes of one date come in the order they were written, in both lists of every note.
void TestForm3::notesOfOneDateInTheOrderWritten()
{
    ProgramFolder folder;
    const int model = addModel("Pressa", "P200");
    const int unit = addUnit(model, "1");
    addNote(model, unit, "05/02/2016", "prima");
    addNote(0, 0, "31/01/2016", "vecchia");
    addNote(model, unit, "05/02/2016", "seconda");
    addNote(0, 0, "05/02/2016", "terza");

    Form3 &f = openFromMenu();
    const QStringList order {"prima", "seconda", "terza", "vecchia"};
    // Both lists put the three notes of 05/02/2016 in insertion order, across unit and general
    // notes alike, then the older one.
    QCOMPARE(gridColumn(f.DataGrid1, "NOTE"), order);
    QCOMPARE(gridColumn(f.DataGrid3, "NOTE"), order);
}

// A table that received its later columns at start-up has them last: the notes grid shows
// them in the table's order, the list of every note in the order it selects them.
void TestForm3::listOfEveryNoteKeepsItsColumnsOnAnOlderTable()
{
    ProgramFolder folder;
    // Recreates the table without Tipo_Nota, Images and Percorso, then adds them with ALTER TABLE,
    // so they come after Tipo_Nota2.
    exec("DROP TABLE Tbl_Velkora_Note");
    exec(
        "CREATE TABLE Tbl_Velkora_Note (ID INTEGER PRIMARY KEY AUTOINCREMENT, ID_VELKORA INTEGER, "
        "ID_MODELLO INTEGER, ID_NUM INTEGER, ID_OPERATORE INTEGER, Ultima TEXT COLLATE VELKORA_CI, "
        "Avvisa INTEGER, NOTE TEXT COLLATE VELKORA_CI, Tipo_Nota2 TEXT COLLATE VELKORA_CI)");
    for (const char *column : {"Tipo_Nota", "Images", "Percorso"})
        exec(QStringLiteral("ALTER TABLE Tbl_Velkora_Note ADD COLUMN %1 TEXT COLLATE VELKORA_CI")
                 .arg(QLatin1String(column)));
    addNote(0, 0, "01/02/2016", "nota", "Guasto", "Meccanica");

    Form3 &f = openFromMenu();
    // In table order, field 8 is Tipo_Nota2 (after ID, ID_VELKORA, ID_MODELLO, ID_NUM,
    // ID_OPERATORE, Ultima, Avvisa, NOTE); the list of every note has Tipo_Nota at 8, in its own
    // select order, captioned "Nota Tipo".
    QCOMPARE(ado::Recordset(f.Adodc1->recordset()).fieldName(8), QStringLiteral("Tipo_Nota2"));
    QCOMPARE(ado::Recordset(f.Adodc3->recordset()).fieldName(8), QStringLiteral("Tipo_Nota"));
    QCOMPARE(f.DataGrid3->column(8).caption, QStringLiteral("Nota Tipo"));
    QCOMPARE(gridColumn(f.DataGrid3, "Tipo_Nota"), QStringList {"Guasto"});
    QCOMPARE(f.DataGrid3->value(8), QVariant(QStringLiteral("Guasto")));
}

void TestForm3::openingReadsTheNotesThroughIndexes_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("index");
    QTest::addColumn<bool>("sorted");
    QTest::newRow("every note, in the notes grid") << "Adodc1"
                                                   << "Idx_Note_Date" << false;
    QTest::newRow("every note, in the list") << "Adodc3"
                                             << "Idx_Note_Date" << false;
    QTest::newRow("the notes of each unit") << "Adodc2"
                                            << "Idx_Note_Unit" << true;
    QTest::newRow("first classifications") << "Adodc8"
                                           << "Idx_Note_Tipo" << false;
    // Each row names a data control and the index its query must use; only the unit counts may
    // sort.
    QTest::newRow("second classifications") << "Adodc7"
                                            << "Idx_Note_Tipo2" << false;
}

// The opening reads the notes in the order an index holds them, never the whole table
// nor a sort of its rows; only the units counted are sorted, by model and number.
void TestForm3::openingReadsTheNotesThroughIndexes()
{
    QFETCH(QString, control);
    QFETCH(QString, index);
    QFETCH(bool, sorted);
    ProgramFolder folder;
    const int model = addModel("Pressa", "P200");
    addNote(model, addUnit(model, "1"), "01/02/2016", "nota", "Guasto", "Meccanica");

    Form3 &f = openFromMenu();
    // The query text is taken from the data control found by its object name.
    const QString sql = f.findChild<ui::DataControl *>(control)->recordSource();
    QStringList steps;
    // EXPLAIN QUERY PLAN needs each ? bound, so each one is bound to 0; field 3 of each plan row
    // is SQLite's detail text.
    for (ado::Recordset plan = ado::Recordset::query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql,
             QVariantList(sql.count(QLatin1Char('?')), 0));
         !plan.eof(); plan.moveNext())
        steps << plan.field(3).text();
    const QString walk = steps.join(QStringLiteral("; "));
    // "USING " shows the table is read through an index; a bare scan would leave the table name
    // followed by ";" or at the end, which the next check rejects.
    QVERIFY2(walk.contains(QStringLiteral("Tbl_Velkora_Note USING ")), qPrintable(walk));
    QVERIFY2(walk.contains(index), qPrintable(walk));
    QVERIFY2(!walk.contains(QStringLiteral("Tbl_Velkora_Note;"))
            && !walk.endsWith(QStringLiteral("Tbl_Velkora_Note")),
        qPrintable(walk));
    // A TEMP B-TREE is a sort SQLite builds; only the unit counts may have one, and not for GROUP
    // BY, so the grouping itself follows the index.
    QCOMPARE(walk.contains(QStringLiteral("TEMP B-TREE")), sorted);
    if (sorted)
        QVERIFY2(!walk.contains(QStringLiteral("GROUP BY")), qPrintable(walk));
}

// Generates main, which runs every private slot of TestForm3; the moc include is needed because
// the class is declared in this .cpp file.
QTEST_MAIN(TestForm3)
#include "tst_form3.moc"
