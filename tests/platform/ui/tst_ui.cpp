/*
 * Tests the ui layer with QtTest. Windows kept by ui::Registry are loaded on first access, shown,
 * unloaded and reloaded. Grids, combos and labels are bound to ui::DataControl recordsets over
 * Tbl_Reparto and Tbl_Velk_Tipo, and the tests check their event order, scrolling, editing and
 * saving, painting, stacking and look. Places and sizes are given in twips and compared with
 * pixels at 15 twips each. init registers Sample as Form4 and zeroes its counters before each
 * test, and cleanup resets the registry and destroys deleted windows after it. Tests that read the
 * database open a ProgramFolder before inserting rows with exec.
 */
#include "testsupport.h"
#include "uisupport.h"

#include <ado/error.h>
#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>
#include <ui/walkpainting.h>
#include <ui/window.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using testsupport::exec;
using testsupport::ProgramFolder;

namespace {

// A small window standing in for a task window of the program.
class Sample : public ui::Window
{
public:
    // The name init registers the Sample factory under. The registry also finds it written in
    // other letter cases, as accessLoadsOnceAndUnloadRestoresDesignValues shows with "form4".
    static constexpr const char *Name = "Form4";
    // Counts Form_Load and Form_Unload runs across every instance. They are static so they outlive
    // the windows the registry deletes, and init sets both back to 0 before each test.
    static inline int loads = 0;
    static inline int unloads = 0;

    // Every control is built in the constructor, so each new instance starts with the design
    // values. Text1 alone gets starting text, "design", which is what a reload must bring back.
    Sample()
        : ui::Window(QString::fromLatin1(Name))
    {
        // Twips: at 15 a pixel this is 400 by about 267 pixels. The three boxes sit 480 twips
        // apart, from 120 down.
        move(0, 0, 6000, 4000);
        Text1 = new ui::TextBox(
            this, QStringLiteral("Text1"), 120, 120, 2000, 315, QStringLiteral("design"));
        Text2 = new ui::TextBox(this, QStringLiteral("Text2"), 120, 600, 2000, 315);
        Text3 = new ui::TextBox(this, QStringLiteral("Text3"), 120, 1080, 2000, 315);
    }
    ui::TextBox *Text1;
    ui::TextBox *Text2;
    ui::TextBox *Text3;

protected:
    // Runs each time the registry loads this window, whether by a show or by reading one of its
    // controls.
    void Form_Load() override { ++loads; }
    void Form_Unload() override { ++unloads; }
};

// A window whose unload step fails the first time it runs.
class FailingUnload : public ui::Window
{
public:
    // Registered by failedUnloadStepLeavesTheWindowUnloadable itself, since init only registers
    // Form4.
    static constexpr const char *Name = "Form5";
    // Counts Form_Unload runs. init does not reset it, so the test sets it to 0 before use.
    static inline int attempts = 0;

    FailingUnload()
        : ui::Window(QString::fromLatin1(Name))
    { }

protected:
    // Only the first run throws, with the error number the test then checks. Any later unload
    // succeeds, which lets the test see the window stay loaded after the throw and go after the
    // retry.
    void Form_Unload() override
    {
        if (++attempts == 1)
            throw ado::Error(ado::err::NoCurrentRow, QStringLiteral("Nessun record corrente."));
    }
};

// A window with a data control and a grid whose department names can be typed over.
class DepartmentWindow : public ui::Window
{
public:
    // Registered by pendingEditIsSavedBeforeItsRowsGo and shown through showActive, so Form_Load
    // runs inside the registry.
    static constexpr const char *Name = "Form9";

    // The data control and grid are children of the window and die with it. They stay unbound
    // until Form_Load.
    DepartmentWindow()
        : ui::Window(QString::fromLatin1(Name))
    {
        move(0, 0, 8000, 5000);
        Adodc1 = new ui::DataControl(this, QStringLiteral("Adodc1"));
        DataGrid1 = new ui::DataGrid(this, QStringLiteral("DataGrid1"), 100, 100, 7000, 3000);
    }
    ui::DataControl *Adodc1;
    ui::DataGrid *DataGrid1;

protected:
    // Binding waits for the load, so the grid fills only once the registry loads the window. With
    // the three departments that test inserts, sorted by name, the rows read Frese, Presse, Torni.
    void Form_Load() override
    {
        Adodc1->setRecordSource(QStringLiteral("SELECT * FROM Tbl_Reparto ORDER BY Reparto"));
        Adodc1->refresh();
        DataGrid1->setDataSource(Adodc1);
        // Column 1, the Reparto name, is unlocked so its cells can be typed over by the user or
        // through setData.
        DataGrid1->setColumnLocked(1, false);
    }
};

// Delivers pending deferred-delete events now, without running an event loop. Windows scheduled
// for deletion by an unload are then destroyed before the next check, so the next access builds a
// fresh instance.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A grid and its data control, not yet bound, over the departments Presse, Torni and Frese.
struct DepartmentGrid
{
    // The body runs after the members are built, so the rows are in the table before the test
    // binds anything. Each test that uses this struct declares a ProgramFolder before it.
    DepartmentGrid()
    {
        exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse'), ('Torni'), ('Frese')");
    }
    // Declared first so it is destroyed last. adodc and grid are its children but also members;
    // were parent destroyed first it would delete them under their own destructors.
    QWidget parent;
    ui::DataControl adodc {&parent, QStringLiteral("Adodc1")};
    ui::DataGrid grid {&parent, QStringLiteral("DataGrid1"), 100, 100, 4500, 3000};
};

// Shows the window through the registry, which loads it first if needed, then makes it active and
// waits. It returns nullptr if the window never becomes active, and every caller checks this with
// QVERIFY before going on.
ui::Window *showActive(const QString &name)
{
    ui::Registry::show(name);
    ui::Window *w = ui::Registry::loaded(name);
    w->activateWindow();
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        return nullptr;
    return w;
}

} // namespace

// QtTest runs each private slot below as a test and feeds each *_data slot's rows to the test of
// the same name. It calls init before every test and cleanup after it.
class TestUi : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Clears any windows and registrations a previous test left, so every test starts with
        // Form4 unloaded.
        ui::Registry::reset();
        Sample::loads = Sample::unloads = 0;
        // Registers only the factory. Nothing is built until a test reads, shows or asks for
        // Form4.
        ui::Registry::registerWindow(QStringLiteral("Form4"), [] { return new Sample; });
    }
    void cleanup()
    {
        // Resetting unloads what the test left. The flush that follows destroys those windows
        // before the next test, so no window outlives its test.
        ui::Registry::reset();
        flushDeletes();
    }

    void accessLoadsOnceAndUnloadRestoresDesignValues();
    void unbuiltWindowReadsEmpty();
    void twipsKeepUnroundedValues();
    void alphaReadsBackAsSet_data();
    void alphaReadsBackAsSet();
    void modelessAndModalShow();
    void scriptedQuestionIsAnsweredAndRecorded();
    void timerTicksWhileBoxWaits();
    void gridShowsColumnsByPosition();
    void gridModelKeepsTheItemModelRules();
    void gridEventOrder();
    void programMoveDoesNotReenter();
    void doubleClickClicksOnce_data();
    void doubleClickClicksOnce();
    void boundGridHighlightsNothingUntilChosen_data();
    void boundGridHighlightsNothingUntilChosen();
    void rowMovedToByTheProgramIsInView_data();
    void rowMovedToByTheProgramIsInView();
    void programWalkScrollsTheGridOnce_data();
    void programWalkScrollsTheGridOnce();
    void rowFoundByItsKeyIsOneRowChange_data();
    void rowFoundByItsKeyIsOneRowChange();
    void rowMovedToIsInThePartItsWindowShows_data();
    void rowMovedToIsInThePartItsWindowShows();
    void rowStaysInThePartAsTheWindowSettles();
    void userScrollsToTheLastRowInThePartItsWindowShows_data();
    void userScrollsToTheLastRowInThePartItsWindowShows();
    void gridCutOffSettlesWhateverItsRows_data();
    void gridCutOffSettlesWhateverItsRows();
    void failedUnloadStepLeavesTheWindowUnloadable();
    void refusedCellEditIsReported_data();
    void refusedCellEditIsReported();
    void refusedEditKeepsTheRowTypedInto_data();
    void refusedEditKeepsTheRowTypedInto();
    void pendingEditIsSavedBeforeItsRowsGo_data();
    void pendingEditIsSavedBeforeItsRowsGo();
    void refusedSaveOfAMoveIsTold();
    void comboChangeFromCode();
    void checkBoxClicksOnEveryChangeOfValue();
    void dataComboListsItsField();
    void maskedDateBoxShowsItsPrompts_data();
    void maskedDateBoxShowsItsPrompts();
    void maskedDateBoxTakesTypedDigitsOnly();
    void shapeAndProgressBar();
    void walkPaintsAtItsFirstStepIntervalsAndEnd();
    void walkStepThatChangedNothingPaintsNothing();
    void windowlessLieUnderWindowed_data();
    void windowlessLieUnderWindowed();
    void frameHidesWhatLiesUnder_data();
    void frameHidesWhatLiesUnder();
    void frameWithinFrameUnderItsLine();
    void frameTitleKeepsItsStart_data();
    void frameTitleKeepsItsStart();
    void labelBackStyle_data();
    void labelBackStyle();
    void gridMouseDownCarriesThePlaceInTwips_data();
    void gridMouseDownCarriesThePlaceInTwips();
    void comboKeysReachTheirHandlers();
    void focusColoursAndSelection();
    void searchBoxEmptiesOnLeave();
    void popupDoesNotEmptyASearchBox();
    void digitsOnly();
    void listTakingTheFocusChoosesNothing();
    void codePage1252File();
    void openFileIsRecorded();
};

void TestUi::accessLoadsOnceAndUnloadRestoresDesignValues()
{
    // The window is registered but not loaded; the next read loads it.
    QVERIFY(!ui::Registry::isLoaded("Form4"));
    // Reading a control's text loads the window (loads becomes 1) without showing it, as the
    // isVisible check below confirms.
    QCOMPARE(ui::Registry::controlText("Form4", "Text1"), QStringLiteral("design"));
    QCOMPARE(Sample::loads, 1);
    QVERIFY(ui::Registry::isLoaded("form4"));
    QVERIFY(!ui::Registry::loaded("Form4")->isVisible());

    // Changing the text by name writes into the loaded instance, as the typed access through
    // ui::form shows. A second access does not load again.
    ui::Registry::setControlText("Form4", "Text1", "changed");
    QCOMPARE(ui::form<Sample>().Text1->text(), QStringLiteral("changed"));
    QCOMPARE(Sample::loads, 1);

    // Unloading runs Form_Unload once and forgets the instance.
    ui::Registry::unload("Form4");
    QCOMPARE(Sample::unloads, 1);
    QVERIFY(!ui::Registry::isLoaded("Form4"));
    // The flush destroys the old instance, so the next access builds a new one and Text1 reads
    // "design" again, with loads now 2.
    flushDeletes();
    QCOMPARE(ui::form<Sample>().Text1->text(), QStringLiteral("design"));
    QCOMPARE(Sample::loads, 2);
    // Only the first of the two unloads finds a loaded window. unloads goes from 1 to 2, not 3.
    ui::Registry::unload("Form4");
    ui::Registry::unload("Form4");
    QCOMPARE(Sample::unloads, 2);
}

void TestUi::unbuiltWindowReadsEmpty()
{
    // The registry lists 19 names, more than the one init registers. The rest can be named without
    // being built.
    QCOMPARE(ui::Registry::names().size(), 19);
    // Form7 is listed but not built. Reading its control gives an empty string, and a write is
    // dropped: the next read is empty again.
    QVERIFY(!ui::Registry::isBuilt("Form7"));
    QCOMPARE(ui::Registry::controlText("Form7", "ID_MOD"), QString());
    ui::Registry::setControlText("Form7", "ID_MOD", "12");
    QCOMPARE(ui::Registry::controlText("Form7", "ID_MOD"), QString());
    ui::Registry::unload("Form9"); // not loaded: nothing happens
    QVERIFY(ui::Registry::get("Form7").isStandIn());
}

void TestUi::twipsKeepUnroundedValues()
{
    Sample &w = ui::form<Sample>();
    // The height is 9959.04 − 2200 = 7759.04 twips. Left and height read back unrounded, not as
    // whole pixels.
    w.move(2655, 2200, 9000.5, 9959.04 - 2200);
    QCOMPARE(w.left(), 2655.0);
    QCOMPARE(w.height(), 9959.04 - 2200);
    // Only the widget's pixel geometry is rounded: 7759.04 / 15 = 517.27, so 517 pixels.
    QCOMPARE(w.QWidget::geometry().height(), qRound((9959.04 - 2200) / 15));
    // Control geometry is read through ui::geometry in twips. Text1 keeps its design width of
    // 2000.
    QCOMPARE(ui::geometry(w.Text1).width, 2000.0);
    // The screen size can be set, here to 19200 by 14400 twips. reset goes back to 800 pixels
    // wide, 800 × 15 = 12000 twips.
    ui::screen::setSize(19200, 14400);
    QCOMPARE(ui::screen::width(), 19200.0);
    ui::screen::reset();
    QCOMPARE(ui::screen::width(), 800 * 15.0);
}

// Alpha is clamped into 0..255. Values already inside read back unchanged, −5 reads 0 and 300
// reads 255.
void TestUi::alphaReadsBackAsSet_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("read");
    QTest::newRow("nearly clear") << 1 << 1;
    QTest::newRow("nearly opaque") << 250 << 250;
    QTest::newRow("below clear") << -5 << 0;
    QTest::newRow("past opaque") << 300 << 255;
}

void TestUi::alphaReadsBackAsSet()
{
    QFETCH(int, set);
    // get loads Form4 if needed. A fresh window reads fully opaque, 255, before the row's value is
    // set.
    ui::Window &w = ui::Registry::get(QStringLiteral("Form4"));
    QCOMPARE(w.alpha(), 255);
    w.setAlpha(set);
    QTEST(w.alpha(), "read");
}

void TestUi::modelessAndModalShow()
{
    ui::Window owner(QStringLiteral("frmMain"));
    // A modeless show with an owner makes the owner the window's parent widget and returns at
    // once, with the window visible.
    ui::Registry::show("Form4", ui::ShowMode::Modeless, &owner);
    QVERIFY(ui::Registry::loaded("Form4")->isVisible());
    QCOMPARE(ui::Registry::loaded("Form4")->parentWidget(), &owner);
    ui::Registry::unload("Form4");
    // The flush destroys the first instance, so the modal show below loads a new one.
    flushDeletes();

    // A modal show returns only once the window is gone.
    bool sawModal = false;
    // The modal show blocks, so the check runs from a timer 50 ms into its event loop. It records
    // whether the window was visible and application-modal, then unloads it, which ends the show.
    QTimer::singleShot(50, [&] {
        ui::Window *w = ui::Registry::loaded("Form4");
        sawModal = w && w->isVisible() && w->windowModality() == Qt::ApplicationModal;
        ui::Registry::unload("Form4");
    });
    ui::Registry::show("Form4", ui::ShowMode::Modal);
    // sawModal is set only if the timer ran inside the show. The window is gone once show returns.
    QVERIFY(sawModal);
    QVERIFY(!ui::Registry::isLoaded("Form4"));
}

void TestUi::scriptedQuestionIsAnsweredAndRecorded()
{
    // While the scope lives, message boxes are not shown to a user. Scripted answers are given in
    // order, and every box is recorded.
    ui::ScriptedPromptScope prompt;
    // One answer is queued, so it goes to the first box only.
    prompt->answer(ui::vbYes);
    QCOMPARE(ui::MsgBox("Vuoi eliminare?", 36, "Elimina **Presse**"), ui::vbYes);
    // With the script used up, this box returns vbOK; the yes/no box below returns vbNo.
    QCOMPARE(ui::MsgBox("Nessun dato", 48, "MANCANZA DATI"), ui::vbOK);
    QCOMPARE(ui::MsgBox("Ancora?", ui::vbYesNo + ui::vbQuestion), ui::vbNo); // unscripted: No
    // All three boxes are recorded with the text, title and code they were called with.
    QCOMPARE(prompt->shown().size(), 3);
    QCOMPARE(prompt->shown().at(0).text, QStringLiteral("Vuoi eliminare?"));
    QCOMPARE(prompt->shown().at(0).title, QStringLiteral("Elimina **Presse**"));
    QCOMPARE(prompt->shown().at(0).code, 36);
    // The third box was given no title, so the program's title is recorded.
    QCOMPARE(prompt->shown().at(2).title, ui::kAppTitle);
}

void TestUi::timerTicksWhileBoxWaits()
{
    ui::ScriptedPromptScope prompt;
    // Each box waits 350 ms before it returns its answer.
    prompt->setWaitMilliseconds(350);
    QObject holder;
    // A 100 ms timer can tick three times in 350 ms. At least two ticks show the box runs events
    // while it waits; the third is left as slack.
    ui::Timer timer(&holder, QStringLiteral("Timer1"), 100);
    int ticks = 0;
    connect(&timer, &ui::Timer::Tick, [&] { ++ticks; });
    ui::MsgBox("Attendere", 64);
    QVERIFY(ticks >= 2);
}

void TestUi::gridShowsColumnsByPosition()
{
    ProgramFolder folder;
    DepartmentGrid bound;
    ui::DataControl &adodc = bound.adodc;
    ui::DataGrid &grid = bound.grid;
    // Sorted by name, the three rows read Frese, Presse, Torni. Column 0 is the key and column 1
    // the name.
    adodc.setRecordSource("SELECT * FROM Tbl_Reparto ORDER BY Reparto");
    adodc.refresh();
    grid.setDataSource(&adodc);
    grid.setColumnVisible(0, false);
    // Columns are addressed by position: column 1 gets its caption and width, and column 0 is
    // hidden.
    grid.setColumnCaption(1, "REPARTO");
    grid.setColumnWidth(1, 3000);
    QCOMPARE(grid.model()->rowCount(), 3);
    QCOMPARE(grid.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
        QStringLiteral("REPARTO"));
    QVERIFY(grid.isColumnHidden(0));
    // The width is set in twips and read in pixels: 3000 / 15 = 200.
    QCOMPARE(grid.QTableView::columnWidth(1), 200);
    QCOMPARE(grid.model()->index(0, 1).data().toString(), QStringLiteral("Frese"));
    // Binding leaves the cursor on the first row, so row() is 0 and the cell reads Frese by column
    // name or by position alike.
    QCOMPARE(grid.row(), 0);
    QCOMPARE(grid.text("Reparto"), QStringLiteral("Frese"));
    QCOMPARE(grid.text(1), QStringLiteral("Frese"));

    // A source that matches no row empties the grid after the refresh.
    adodc.setRecordSource("SELECT * FROM Tbl_Reparto WHERE Reparto = 'nessuno'");
    adodc.refresh();
    QCOMPARE(grid.model()->rowCount(), 0);
    // With no current row, reading a cell throws ado::Error with the grid's own number, not an
    // empty string.
    try {
        grid.text(1);
        QFAIL("no current row");
    } catch (const ado::Error &e) {
        QCOMPARE(e.number(), ado::err::GridNoCurrentRow);
    }
}

// The grid's model is checked by Qt's own model tester through every change of its rows: a
// bind to nothing, a bind, a requery, a filter, a delete, an added row, an edited cell, a new
// source with no rows, and an unbind.
void TestUi::gridModelKeepsTheItemModelRules()
{
    ProgramFolder folder;
    DepartmentGrid bound;
    ui::DataControl &adodc = bound.adodc;
    ui::DataGrid &grid = bound.grid;
    // The tester watches every change the model reports from here on and turns any breach of the
    // item-model rules into a QtTest failure.
    QAbstractItemModelTester tester(
        grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Bound to a data control with no source yet, the grid has no rows.
    grid.setDataSource(&adodc);
    QCOMPARE(grid.model()->rowCount(), 0);
    adodc.setRecordSource("SELECT * FROM Tbl_Reparto ORDER BY Reparto");
    adodc.refresh();
    QCOMPARE(grid.model()->rowCount(), 3);
    // Two columns: the key and the name.
    QCOMPARE(grid.model()->columnCount(), 2);
    grid.setColumnCaption(1, "REPARTO");
    grid.setColumnVisible(0, false);

    // rs reaches the same rows as the data control, so its requery, filter, delete and update all
    // show up in the grid's model, as the row counts trace.
    ado::Recordset rs = adodc.recordset();
    rs.requery();
    QCOMPARE(grid.model()->rowCount(), 3);
    // The filter leaves one row, Torni. An empty filter brings all three back.
    rs.setFilter(QStringLiteral("Reparto = 'Torni'"));
    QCOMPARE(grid.model()->rowCount(), 1);
    rs.setFilter(QString());
    QCOMPARE(grid.model()->rowCount(), 3);

    // Clicking row 1 makes Presse current (rows: Frese, Presse, Torni). Deleting it leaves 2 rows.
    grid.clickCell(1, 1);
    rs.deleteCurrent();
    QCOMPARE(grid.model()->rowCount(), 2);

    rs.moveFirst();
    // The added row brings the count back to 3.
    rs.addNew();
    rs.field(QStringLiteral("Reparto")) = QStringLiteral("Seghe");
    rs.update();
    QCOMPARE(grid.model()->rowCount(), 3);

    // Editing through setData is accepted only on an unlocked column, so column 1 is unlocked
    // before the edit.
    grid.setColumnLocked(1, false);
    const QModelIndex cell = grid.model()->index(0, 1);
    QVERIFY(grid.model()->setData(cell, QStringLiteral("Mole"), Qt::EditRole));
    QCOMPARE(cell.data().toString(), QStringLiteral("Mole"));

    // The refresh saves the edited cell before the new rows come, as a move would.
    adodc.setRecordSource("SELECT * FROM Tbl_Reparto WHERE Reparto = 'nessuno'");
    // refresh reports true when the rows were replaced. The Mole row is in the table, count 1, so
    // the pending edit was saved before the empty rows came.
    QVERIFY(adodc.refresh());
    QCOMPARE(grid.model()->rowCount(), 0);
    QCOMPARE(
        testsupport::scalar("SELECT count(*) FROM Tbl_Reparto WHERE Reparto = 'Mole'").toInt(), 1);
    // Binding an empty Recordset unbinds the grid and leaves no columns.
    grid.setDataSource(ado::Recordset());
    QCOMPARE(grid.model()->columnCount(), 0);
}

void TestUi::gridEventOrder()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('A'), ('B'), ('C')");
    ui::Window window(QStringLiteral("frmTest"));
    window.move(0, 0, 6000, 5000);
    ui::DataControl adodc(&window, QStringLiteral("Adodc1"));
    // The grid is owned by the window. adodc is declared after window, so it is destroyed first.
    auto *grid = new ui::DataGrid(&window, QStringLiteral("DataGrid1"), 100, 100, 5000, 3000);
    QStringList events;
    connect(grid, &ui::DataGrid::Click, [&] { events << "Click"; });
    connect(grid, &ui::DataGrid::RowColChange, [&] { events << "RowColChange:" + grid->text(1); });

    adodc.setRecordSource("SELECT * FROM Tbl_Reparto ORDER BY Reparto");
    adodc.refresh();
    grid->setDataSource(&adodc);
    // A refresh after binding is checked with the bind itself: neither fires Click or
    // RowColChange.
    adodc.refresh();
    QCOMPARE(events, QStringList()); // binding and refreshing fire nothing

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // visualRect is in viewport coordinates, so the click goes to the viewport. Row 2 is C.
    const QRect cell = grid->visualRect(grid->model()->index(2, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // Click comes before RowColChange, and the handler already reads the new row's name.
    QCOMPARE(events, QStringList({"Click", "RowColChange:C"}));

    events.clear();
    grid->setFocus();
    // A key move from C to B fires RowColChange alone, with no Click.
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(events, QStringList({"RowColChange:B"}));

    events.clear();
    // Row 1, column 0 is another cell of the row already current. It still fires RowColChange
    // after the Click.
    const QRect other = grid->visualRect(grid->model()->index(1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, other.center());
    QCOMPARE(events, QStringList({"Click", "RowColChange:B"})); // same row, another cell

    events.clear();
    // A move made through the recordset fires RowColChange too, with no Click.
    adodc.recordset().moveFirst(); // a program move
    QCOMPARE(events, QStringList({"RowColChange:A"}));
}

void TestUi::programMoveDoesNotReenter()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('A'), ('B'), ('C')");
    QWidget parent;
    ui::DataControl adodc(&parent, QStringLiteral("Adodc1"));
    ui::DataGrid grid(&parent, QStringLiteral("DataGrid1"), 0, 0, 4000, 3000);
    adodc.setRecordSource("SELECT * FROM Tbl_Reparto ORDER BY Reparto");
    adodc.refresh();
    grid.setDataSource(&adodc);
    int calls = 0;
    // The handler moves the same recordset again, from B to C. That nested move is followed by the
    // grid but not reported a second time: calls stays 1 and the grid ends on C, row 2.
    connect(&grid, &ui::DataGrid::RowColChange, [&] {
        ++calls;
        adodc.recordset().moveLast(); // moving its own recordset inside the handler
    });
    adodc.recordset().move(1);
    QCOMPARE(calls, 1);
    QCOMPARE(grid.text(1), QStringLiteral("C"));
    QCOMPARE(grid.currentIndex().row(), 2);
}

void TestUi::doubleClickClicksOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("expected");
    // Each row names the control kind and the events expected from one double click. For the text
    // box only Click is connected, so only Click can be recorded.
    QTest::newRow("label") << "Label" << QStringList({"Click", "DblClick"});
    QTest::newRow("picture") << "PictureBox" << QStringList({"Click", "DblClick"});
    QTest::newRow("list") << "ListBox" << QStringList({"Click", "DblClick"});
    QTest::newRow("grid") << "DataGrid" << QStringList({"Click", "RowColChange", "DblClick"});
    QTest::newRow("text box") << "TextBox" << QStringList({"Click"});
}

void TestUi::doubleClickClicksOnce()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('A'), ('B'), ('C')");
    ui::Window window(QStringLiteral("frmTest"));
    window.move(0, 0, 6000, 5000);
    ui::DataControl adodc(&window, QStringLiteral("Adodc1"));
    QStringList events;
    // Returns a handler that appends the given event name. events is captured by reference, so
    // every handler adds to the same list.
    auto record = [&events](const char *event) { return [&events, event] { events << event; }; };
    QWidget *target = nullptr;
    QPoint point;
    if (kind == "Label") {
        auto *label = new ui::Label(&window, "lblMacc", "Macchine", 100, 100, 2000, 300);
        connect(label, &ui::Label::Click, record("Click"));
        connect(label, &ui::Label::DblClick, record("DblClick"));
        target = label;
    } else if (kind == "PictureBox") {
        auto *picture = new ui::PictureBox(&window, "Image1", 100, 100, 2000, 1500);
        connect(picture, &ui::PictureBox::Click, record("Click"));
        connect(picture, &ui::PictureBox::DblClick, record("DblClick"));
        target = picture;
    } else if (kind == "ListBox") {
        auto *list = new ui::ListBox(&window, "List1", 100, 100, 3000, 2000);
        list->addItem("OFFICINA");
        list->addItem("MAGAZZINO");
        connect(list, &ui::ListBox::Click, record("Click"));
        connect(list, &ui::ListBox::DblClick, record("DblClick"));
        target = list->viewport();
        // Lists and grids are hit on an item: row 1 of the list, cell (1, 1) of the grid. Both are
        // in viewport coordinates, which is why target is the viewport.
        point = list->visualItemRect(list->item(1)).center();
    } else if (kind == "DataGrid") {
        auto *grid = new ui::DataGrid(&window, "DataGrid1", 100, 100, 5000, 3000);
        adodc.setRecordSource("SELECT * FROM Tbl_Reparto ORDER BY Reparto");
        adodc.refresh();
        grid->setDataSource(&adodc);
        connect(grid, &ui::DataGrid::Click, record("Click"));
        connect(grid, &ui::DataGrid::RowColChange, record("RowColChange"));
        connect(grid, &ui::DataGrid::DblClick, record("DblClick"));
        target = grid->viewport();
        // Sorted A, B, C, so row 1 is B and not the current row. The double click's first press
        // therefore also fires RowColChange.
        point = grid->visualRect(grid->model()->index(1, 1)).center();
    } else {
        auto *text = new ui::TextBox(&window, "Text1", 100, 100, 2000, 315, "testo");
        connect(text, &ui::TextBox::Click, record("Click"));
        target = text;
    }
    // point stays at (0, 0), which isNull reports, for the label, picture and text box, so their
    // centre is used.
    if (point.isNull())
        point = target->rect().center();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Through the window, so that the platform turns the second press into a double click.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, target->mapTo(&window, point));
    QCOMPARE(events, expected);
}

void TestUi::boundGridHighlightsNothingUntilChosen_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("chosen");
    // Column 0 of the first row is the very cell the cursor already stands on. Choosing it still
    // fires RowColChange:A.
    QTest::newRow("first row, first cell") << 0 << 0 << "A";
    QTest::newRow("first row, another cell") << 0 << 1 << "A";
    QTest::newRow("another row") << 2 << 1 << "C";
}

void TestUi::boundGridHighlightsNothingUntilChosen()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, chosen);
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('A'), ('B'), ('C')");
    ui::Window window(QStringLiteral("frmTest"));
    window.move(0, 0, 6000, 5000);
    ui::DataControl adodc(&window, QStringLiteral("Adodc1"));
    auto *grid = new ui::DataGrid(&window, QStringLiteral("DataGrid1"), 100, 100, 5000, 3000);
    QStringList events;
    connect(grid, &ui::DataGrid::Click, [&] { events << "Click"; });
    connect(grid, &ui::DataGrid::RowColChange, [&] { events << "RowColChange:" + grid->text(1); });
    adodc.setRecordSource("SELECT * FROM Tbl_Reparto ORDER BY Reparto");
    adodc.refresh();
    grid->setDataSource(&adodc);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Nothing is chosen, yet the cursor stands on the first row, whose cells read.
    QVERIFY(!grid->selectionModel()->hasSelection());
    QCOMPARE(grid->row(), 0);
    QCOMPARE(grid->text(1), QStringLiteral("A"));
    adodc.refresh();
    QVERIFY(!grid->selectionModel()->hasSelection());
    QCOMPARE(events, QStringList());

    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(events, QStringList({"Click", "RowColChange:" + chosen}));
    // The click selects exactly the chosen row, reported as column 0 of that row.
    QCOMPARE(grid->selectionModel()->selectedRows(), {grid->model()->index(row, 0)});
}

void TestUi::rowMovedToByTheProgramIsInView_data()
{
    QTest::addColumn<bool>("keyHidden");
    QTest::addColumn<bool>("beforeShown");
    QTest::addColumn<bool>("rebound");
    // Each row varies whether the key column is hidden, whether the move comes before the show,
    // and whether the rows are read again and the column hidden again before the move.
    QTest::newRow("every column shown") << false << false << false;
    QTest::newRow("its key column hidden") << true << false << false;
    QTest::newRow("moved before the window is shown") << true << true << false;
    QTest::newRow("rows read again and moved at once") << true << false << true;
}

// A row the program makes current (a window reselecting its row after a reload) comes into
// view, however far down the list, whatever the columns shown and wherever the grid stands.
void TestUi::rowMovedToByTheProgramIsInView()
{
    QFETCH(bool, keyHidden);
    QFETCH(bool, beforeShown);
    QFETCH(bool, rebound);
    ProgramFolder folder;
    // Adds 300 departments, "Reparto 1" to "Reparto 300", through a recursive count.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
         "INSERT INTO Tbl_Reparto (Reparto) SELECT 'Reparto ' || i FROM n");
    ui::Window window(QStringLiteral("frmTest"));
    window.move(0, 0, 6000, 5000);
    ui::DataControl adodc(&window, QStringLiteral("Adodc1"));
    auto *grid = new ui::DataGrid(&window, QStringLiteral("DataGrid1"), 100, 100, 5000, 3000);
    adodc.setRecordSource("SELECT * FROM Tbl_Reparto ORDER BY ID_Reparto");
    adodc.refresh();
    grid->setDataSource(&adodc);
    grid->setColumnVisible(0, !keyHidden);
    // Row 276 counts from 0. setAbsolutePosition counts from 1, so it is given 277, and the row
    // reads "Reparto 277".
    const int row = 276;
    if (beforeShown)
        adodc.recordset().setAbsolutePosition(row + 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (rebound) {
        // The refresh replaces the rows, so column 0 is hidden again before the move.
        adodc.refresh();
        grid->setColumnVisible(0, !keyHidden);
    }
    if (!beforeShown)
        adodc.recordset().setAbsolutePosition(row + 1);

    QCOMPARE(grid->recordset().currentIndex(), row);
    const QModelIndex current = grid->model()->index(row, 1);
    // QTRY_VERIFY runs events until the row's cell lies wholly inside the viewport; scrolling may
    // not be done at the moment of the move.
    QTRY_VERIFY(grid->viewport()->rect().contains(grid->visualRect(current)));
    // row() counts from the top row on screen, not from the first row. With the top row at 270,
    // for example, it reads 6.
    QCOMPARE(grid->row(), row - grid->rowAt(0));
    QCOMPARE(grid->text(1), QStringLiteral("Reparto 277"));
}

namespace {

// A window with a grid bound to 300 rows of departments, "Reparto 1" to "Reparto 300" in
// their order, shown; `windowHeight` in twips, the grid 3000 twips high from 100 down.
struct GridOfDepartments
{
    // The grid spans 100 to 3100 twips down. A window of 5000 shows it whole, while 2500 or 2000
    // cuts off its bottom. The window is shown here, but each test waits for exposure itself.
    explicit GridOfDepartments(double windowHeight = 5000, bool keyHidden = true)
        : window(QStringLiteral("frmTest"))
    {
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
             "INSERT INTO Tbl_Reparto (Reparto) SELECT 'Reparto ' || i FROM n");
        window.move(0, 0, 6000, windowHeight);
        adodc = new ui::DataControl(&window, QStringLiteral("Adodc1"));
        grid = new ui::DataGrid(&window, QStringLiteral("DataGrid1"), 100, 100, 5000, 3000);
        adodc->setRecordSource("SELECT * FROM Tbl_Reparto ORDER BY ID_Reparto");
        adodc->refresh();
        grid->setDataSource(adodc);
        // The key column is hidden unless keyHidden is false.
        grid->setColumnVisible(0, !keyHidden);
        window.show();
    }
    // Whether the row is on screen: inside the grid's viewport and inside its window.
    bool rowShown(int row) const
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        // The cell's top-left is mapped from the viewport into the window, so a cell inside the
        // grid's view but below a window that cuts the grid off counts as not shown.
        const QRect inWindow(grid->viewport()->mapTo(&window, cell.topLeft()), cell.size());
        return grid->viewport()->rect().contains(cell) && window.rect().contains(inWindow);
    }
    ui::Window window;
    ui::DataControl *adodc;
    ui::DataGrid *grid;
};

} // namespace

void TestUi::programWalkScrollsTheGridOnce_data()
{
    QTest::addColumn<bool>("keyHidden");
    // Runs with every column shown and with the key column hidden.
    QTest::newRow("every column shown") << false;
    QTest::newRow("its key column hidden") << true;
}

// The program walking a bound list row by row (looking for a row, adding up a column) has
// the grid follow it, each move a row change as ever, but the grid is scrolled once, to
// where the walk ends, not at every row passed.
void TestUi::programWalkScrollsTheGridOnce()
{
    QFETCH(bool, keyHidden);
    ProgramFolder folder;
    GridOfDepartments g(5000, keyHidden);
    QVERIFY(QTest::qWaitForWindowExposed(&g.window));
    int rowChanges = 0;
    connect(g.grid, &ui::DataGrid::RowColChange, [&] { ++rowChanges; });
    // Counts scroll bar value changes, one for each time the grid scrolls.
    QSignalSpy scrolls(g.grid->verticalScrollBar(), &QScrollBar::valueChanged);

    ado::Recordset rs = g.adodc->recordset();
    // moveFirst fires a row change even though the cursor already stands on the first row, so 276
    // moveNext calls make 1 + 276 = 277 row changes.
    rs.moveFirst();
    for (int i = 0; i < 276; ++i)
        rs.moveNext();
    QCOMPARE(rowChanges, 277);
    QTRY_VERIFY(g.rowShown(276));
    // Only one scroll, to where the walk ended, however many rows were passed.
    QCOMPARE(scrolls.count(), 1);
    QCOMPARE(g.grid->row(), 276 - g.grid->rowAt(0));
    // The row reached is selected as well as current.
    QCOMPARE(g.grid->selectionModel()->selectedRows(), {g.grid->model()->index(276, 0)});
}

void TestUi::rowFoundByItsKeyIsOneRowChange_data()
{
    QTest::addColumn<bool>("whenWanted");
    // Rows read at the open, or read only when wanted after setRowReading, followed by a refresh
    // to take effect.
    QTest::newRow("rows read at the open") << false;
    QTest::newRow("rows read when wanted") << true;
}

// A row found by its key far down the list is reached in one move: one row change, in
// which the grid's Row and current row are those of the row reached, as they stand on
// screen once it is shown.
void TestUi::rowFoundByItsKeyIsOneRowChange()
{
    QFETCH(bool, whenWanted);
    ProgramFolder folder;
    GridOfDepartments g;
    if (whenWanted) {
        g.adodc->setRowReading(ado::RowReading::WhenWanted);
        g.adodc->refresh();
    }
    QVERIFY(QTest::qWaitForWindowExposed(&g.window));
    QList<QVariantList> seen;
    connect(g.grid, &ui::DataGrid::RowColChange, [&] {
        // Each row change records the grid's row(), the recordset's index and the name, taken
        // inside the handler.
        seen << QVariantList {g.grid->row(), g.grid->recordset().currentIndex(), g.grid->text(1)};
    });
    ado::Recordset rs = g.adodc->recordset();
    // The key "reparto 277" matches "Reparto 277", so the search ignores letter case. It returns
    // index 276 without moving the cursor, which stays at position 1.
    const int row = rs.findRow({QStringLiteral("Reparto")}, {QStringLiteral("reparto 277")});
    QCOMPARE(row, 276);
    QCOMPARE(rs.absolutePosition(), 1);
    rs.setAbsolutePosition(row + 1);

    QCOMPARE(seen.size(), 1);
    QTRY_VERIFY(g.rowShown(row));
    // The one row change already reported the on-screen row() the grid holds after scrolling, so
    // the row is placed before the handler runs.
    QCOMPARE(
        seen.first(), (QVariantList {row - g.grid->rowAt(0), row, QStringLiteral("Reparto 277")}));
}

void TestUi::rowMovedToIsInThePartItsWindowShows_data()
{
    QTest::addColumn<double>("windowHeight");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // windowHeight 2500 cuts the grid off at the window's bottom edge. from is where the cursor
    // starts and to is where it is moved.
    QTest::newRow("whole grid shown, far down") << 5000.0 << 0 << 150;
    QTest::newRow("grid cut off by its window, far down") << 2500.0 << 0 << 150;
    QTest::newRow("grid cut off, the row just past the window's edge") << 2500.0 << 0 << 9;
    QTest::newRow("grid cut off, back up from far down") << 2500.0 << 280 << 20;
    QTest::newRow("grid cut off, near the end") << 2500.0 << 0 << 285;
    QTest::newRow("grid cut off, the last row") << 2500.0 << 0 << 299;
    QTest::newRow("whole grid shown, the last row") << 5000.0 << 0 << 299;
}

// A window shorter than its design (the work area of a small screen) cuts its grid off at
// its bottom edge: a row the program makes current comes into the part the window shows,
// not only into the grid's own view.
void TestUi::rowMovedToIsInThePartItsWindowShows()
{
    QFETCH(double, windowHeight);
    QFETCH(int, from);
    QFETCH(int, to);
    ProgramFolder folder;
    GridOfDepartments g(windowHeight);
    QVERIFY(QTest::qWaitForWindowExposed(&g.window));
    ado::Recordset rs = g.adodc->recordset();
    rs.setAbsolutePosition(from + 1);
    // Row 0 may start already at the top, so it need not be checked as shown.
    QTRY_VERIFY(g.rowShown(from) || from == 0);
    rs.setAbsolutePosition(to + 1);
    QTRY_VERIFY(g.rowShown(to));
    // row() counts from the top row on screen, whatever the grid scrolled.
    QCOMPARE(g.grid->row(), to - g.grid->rowAt(0));
    // Laying the rows out again, as a new column width or a repaint of the rows does, leaves
    // them where they are.
    g.grid->doItemsLayout();
    QVERIFY(g.rowShown(to));
}

// A window manager may give the window a size of its own after the program set it and the
// row was brought into view: the row stays inside the part the window then shows, until
// the user scrolls the grid, which the window's size then leaves alone.
void TestUi::rowStaysInThePartAsTheWindowSettles()
{
    ProgramFolder folder;
    GridOfDepartments g(5000);
    QVERIFY(QTest::qWaitForWindowExposed(&g.window));
    // Position 151 is index 150, brought into view while the window shows the whole grid.
    g.adodc->recordset().setAbsolutePosition(151);
    QTRY_VERIFY(g.rowShown(150));
    // Shrinking to 2500 twips cuts the grid off. The row is kept inside what the window now shows.
    g.window.resize(g.window.QWidget::width(), ui::toPixels(2500));
    QTRY_VERIFY(g.rowShown(150));

    // The user's page-down scroll fixes the top row. Later resizes leave it, as the compare of
    // rowAt(0) shows.
    g.grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int top = g.grid->rowAt(0);
    g.window.resize(g.window.QWidget::width(), ui::toPixels(2000));
    QTRY_COMPARE(g.window.QWidget::height(), ui::toPixels(2000));
    QCOMPARE(g.grid->rowAt(0), top);
}

void TestUi::userScrollsToTheLastRowInThePartItsWindowShows_data()
{
    QTest::addColumn<double>("windowHeight");
    QTest::addColumn<QString>("how");
    // Two heights times four ways to scroll make eight rows.
    for (const double height : {2500.0, 5000.0}) {
        const QString shown = height < 5000 ? QStringLiteral("grid cut off by its window")
                                            : QStringLiteral("whole grid shown");
        for (const QString how : {"scroll bar to its end", "Ctrl+End", "Page Down", "wheel"})
            QTest::addRow("%s, %s", qPrintable(shown), qPrintable(how)) << height << how;
    }
}

// The user scrolling a grid its window cuts off to its end sees its last row inside the part
// the window shows, and a click there chooses that row; a grid shown whole scrolls as ever.
void TestUi::userScrollsToTheLastRowInThePartItsWindowShows()
{
    QFETCH(double, windowHeight);
    QFETCH(QString, how);
    ProgramFolder folder;
    GridOfDepartments g(windowHeight);
    QVERIFY(QTest::qWaitForWindowExposed(&g.window));
    // The grid is cut off when its bottom, mapped into the window, lies past the window's height.
    // The compare ties this to the heights the data gives.
    const bool cutOff
        = g.grid->mapTo(&g.window, QPoint(0, g.grid->height())).y() > g.window.QWidget::height();
    QCOMPARE(cutOff, windowHeight < 5000);
    QScrollBar *bar = g.grid->verticalScrollBar();
    if (how == "scroll bar to its end") {
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
    } else if (how == "Ctrl+End") {
        g.grid->setFocus();
        QTest::keyClick(g.grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(g.adodc->recordset().currentIndex(), 299);
    } else if (how == "Page Down") {
        g.grid->setFocus();
        // Each key press is followed by processEvents so the grid settles between presses. 300
        // presses are more than enough to reach the end.
        for (int i = 0; i < 300; ++i) {
            QTest::keyClick(g.grid, Qt::Key_PageDown);
            QCoreApplication::processEvents();
        }
        QCOMPARE(g.adodc->recordset().currentIndex(), 299);
    } else {
        const QPoint at = g.grid->viewport()->rect().center();
        for (int i = 0; i < 300; ++i) {
            // Each event is one wheel notch down, 120, sent straight to the viewport, 300 times in
            // all.
            QWheelEvent wheel(at, g.grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(g.grid->viewport(), &wheel);
        }
    }
    QCOMPARE(bar->value(), bar->maximum());
    QTRY_VERIFY(g.rowShown(299));
    QVERIFY(g.rowShown(298));
    // The row above the top row on screen is not shown, so the grid did not simply stretch past
    // its rows.
    QVERIFY(!g.rowShown(g.grid->rowAt(0) - 1));
    // The rows end at the window's edge, or at the grid's own where the window shows it whole.
    QWidget *view = g.grid->viewport();
    // The viewport's bottom is at the window's edge when cut off. Otherwise it is at the grid's
    // own bottom less its frame.
    QCOMPARE(view->mapTo(&g.window, QPoint(0, view->height())).y(),
        cutOff ? g.window.QWidget::height()
               : g.grid->mapTo(&g.window, QPoint(0, g.grid->height() - g.grid->frameWidth())).y());
    // The headings stay at the top and the rows' header beside the rows shown.
    QCOMPARE(g.grid->horizontalHeader()->geometry().bottom() + 1, g.grid->viewport()->y());
    // The vertical header runs exactly as high as the viewport beside it.
    QCOMPARE(g.grid->verticalHeader()->geometry().height(), g.grid->viewport()->height());

    const QRect last = g.grid->visualRect(g.grid->model()->index(299, 1));
    QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, {}, last.center());
    QCOMPARE(g.adodc->recordset().currentIndex(), 299);
    QCOMPARE(g.grid->row(), 299 - g.grid->rowAt(0));
    QVERIFY(g.rowShown(299));

    // A window made tall enough gives the grid its whole view back, and a short one cuts it
    // off again.
    const int ownEnd
        = g.grid->mapTo(&g.window, QPoint(0, g.grid->height() - g.grid->frameWidth())).y();
    // Back at 5000 twips, the viewport again ends at the grid's own bottom. At 2000 it ends at the
    // window's edge, and the last row can still be scrolled into view.
    g.window.resize(g.window.QWidget::width(), ui::toPixels(5000));
    QTRY_COMPARE(view->mapTo(&g.window, QPoint(0, view->height())).y(), ownEnd);
    g.window.resize(g.window.QWidget::width(), ui::toPixels(2000));
    QTRY_COMPARE(view->mapTo(&g.window, QPoint(0, view->height())).y(), g.window.QWidget::height());
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QVERIFY(g.rowShown(299));
}

void TestUi::gridCutOffSettlesWhateverItsRows_data()
{
    QTest::addColumn<int>("rows");
    // 4 rows fit even the cut-off view, 8 and 9 fit only the grid's own view, and 30 fit neither.
    QTest::newRow("rows that fit the part the window shows") << 4;
    QTest::newRow("rows that fit the grid's own view but not the part shown") << 8;
    QTest::newRow("rows that just fit the grid's own view") << 9;
    QTest::newRow("rows that fit neither") << 30;
}

// A grid its window cuts off lays itself out once and then rests, whether its rows fit the
// part the window shows, only its own view, or neither: its scroll bar is shown where rows
// lie past the window's edge, and the headings run as wide as the rows.
void TestUi::gridCutOffSettlesWhateverItsRows()
{
    QFETCH(int, rows);
    ProgramFolder folder;
    GridOfDepartments g(2000);
    // Keeps the first rows by key and deletes the rest, then refreshes so the grid holds exactly
    // that many.
    exec(QStringLiteral("DELETE FROM Tbl_Reparto WHERE ID_Reparto > ?"), {rows});
    g.adodc->refresh();
    QVERIFY(QTest::qWaitForWindowExposed(&g.window));
    QWidget *view = g.grid->viewport();
    QCOMPARE(view->mapTo(&g.window, QPoint(0, view->height())).y(), g.window.QWidget::height());
    QCOMPARE(g.grid->model()->rowCount(), rows);
    // The grid's own view: its height less both frames and the header. The checks then tie each
    // row count to the view it fits.
    const int wholeView
        = g.grid->height() - 2 * g.grid->frameWidth() - g.grid->horizontalHeader()->height();
    const int rowHeight = g.grid->rowHeight(0);
    QCOMPARE(rows * rowHeight <= wholeView, rows < 30);
    QCOMPARE(rows * rowHeight <= view->height(), rows == 4);

    // A layout that asks for another one changes the scroll range without end, the
    // processor busy while the window stands still.
    QSignalSpy ranges(g.grid->verticalScrollBar(), &QScrollBar::rangeChanged);
    QTest::qWait(100);
    // Any range change during 100 ms of idle events would show a layout that keeps asking for
    // another.
    QCOMPARE(ranges.count(), 0);
    // The scroll bar shows whenever rows lie past the cut-off edge, so for every case but 4.
    QCOMPARE(g.grid->verticalScrollBar()->isVisible(), rows > 4);
    QCOMPARE(g.grid->horizontalHeader()->width(), view->width());

    g.grid->setFocus();
    // Ctrl+End reaches the last row, and it comes into the part shown.
    QTest::keyClick(g.grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(g.adodc->recordset().currentIndex(), rows - 1);
    QTRY_VERIFY(g.rowShown(rows - 1));
}

void TestUi::failedUnloadStepLeavesTheWindowUnloadable()
{
    FailingUnload::attempts = 0;
    ui::Registry::registerWindow(QStringLiteral("Form5"), [] { return new FailingUnload; });
    ui::Registry::show("Form5");
    try {
        // The throw from Form_Unload comes out of unload to the caller.
        ui::Registry::unload("Form5");
        QFAIL("the unload step fails");
    } catch (const ado::Error &e) {
        QCOMPARE(e.number(), ado::err::NoCurrentRow);
    }
    // The failed step leaves the window loaded. A second unload runs Form_Unload again and
    // succeeds.
    QVERIFY(ui::Registry::isLoaded("Form5"));
    ui::Registry::unload("Form5");
    QCOMPARE(FailingUnload::attempts, 2);
    QVERIFY(!ui::Registry::isLoaded("Form5"));
}

void TestUi::refusedCellEditIsReported_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<long>("number");
    QTest::addColumn<bool>("handled");
    // table reads Tbl_Velk_Tipo alone. join adds a left join to Tbl_Reparto, and the test expects
    // NotSupported from its rows.
    const QString table = "SELECT * FROM Tbl_Velk_Tipo ORDER BY ID_VELK_TIPO";
    const QString join
        = "SELECT t.ID_VELK_TIPO, t.Velk_Tipo, t.Frequenza_Sett FROM Tbl_Velk_Tipo t "
          "LEFT JOIN Tbl_Reparto r ON r.ID_Reparto = t.ID_VELK_TIPO "
          "ORDER BY t.ID_VELK_TIPO";
    // Each case is tried with a connected EditRefused handler and without one, which falls back to
    // a message box.
    QTest::newRow("not a number, window handles it")
        << table << "abc" << ado::err::TypeMismatch << true;
    QTest::newRow("not a number, message") << table << "abc" << ado::err::TypeMismatch << false;
    QTest::newRow("read-only rows, window handles it")
        << join << "5" << ado::err::NotSupported << true;
    QTest::newRow("read-only rows, message") << join << "5" << ado::err::NotSupported << false;
}

void TestUi::refusedCellEditIsReported()
{
    QFETCH(QString, source);
    QFETCH(QString, typed);
    QFETCH(long, number);
    QFETCH(bool, handled);
    ProgramFolder folder;
    ui::ScriptedPromptScope prompt;
    ui::Window window(QStringLiteral("frmTest"));
    window.move(0, 0, 8000, 5000);
    ui::DataControl adodc(&window, QStringLiteral("Adodc1"));
    auto *grid = new ui::DataGrid(&window, QStringLiteral("DataGrid1"), 100, 100, 7000, 3000);
    adodc.setRecordSource(source);
    adodc.refresh();
    grid->setDataSource(&adodc);
    // Column 2, Frequenza_Sett, is unlocked so it can be edited.
    grid->setColumnLocked(2, false);
    QStringList refusals;
    if (handled)
        connect(grid, &ui::DataGrid::EditRefused, [&](const ui::RefusedEdit &edit) {
            refusals << QString::number(edit.row) << QString::number(edit.column) << edit.text
                     << QString::number(edit.error.number());
        });
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Quindicinale, every 2 weeks: the user types over its frequency and confirms.
    const QRect cell = grid->visualRect(grid->model()->index(1, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // F2 opens the cell editor, which takes the focus. Its text is replaced by the typed value and
    // Return confirms it.
    QTest::keyClick(grid, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);

    QString expectedText;
    try {
        // Makes the same write on the recordset directly and keeps the error's text. The number
        // that opens that text must be the one the row expects.
        adodc.recordset().field(2).setValue(typed);
    } catch (const ado::Error &e) {
        expectedText = e.text();
    }
    QCOMPARE(expectedText.section(' ', 0, 0), QString::number(number));
    if (handled) {
        // With a handler, the refusal reaches it with row 1, column 2, the typed text and the
        // error number, and no box is shown.
        QTRY_COMPARE(refusals, QStringList({"1", "2", typed, QString::number(number)}));
        QVERIFY(prompt->shown().isEmpty());
    } else {
        // Without one, exactly one OK-only box carries the error's own text.
        QTRY_COMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text, expectedText);
        QCOMPARE(prompt->last().code, int(ui::vbOKOnly));
    }
    // In every case the cell, the grid's reading and the stored value all stay 2.
    QCOMPARE(grid->model()->index(1, 2).data().toString(), QStringLiteral("2"));
    QCOMPARE(grid->text(2), QStringLiteral("2"));
    QCOMPARE(testsupport::scalar("SELECT Frequenza_Sett FROM Tbl_Velk_Tipo WHERE ID_VELK_TIPO = 2")
                 .toInt(),
        2);
}

void TestUi::refusedEditKeepsTheRowTypedInto_data()
{
    QTest::addColumn<QString>("after");
    // Either the refusal is followed by a filter that changes the rows, or the editor is left by a
    // click that replaces them.
    QTest::newRow("refused, then the rows filtered") << "filter";
    QTest::newRow("left by a click that replaces the rows") << "click";
}

// A value typed over a cell of read-only rows and refused: the report names the row typed
// into by its cells as they stood when the editor closed, whatever the grid holds when it
// is told; a click that took the focus from the editor is handled only after it.
void TestUi::refusedEditKeepsTheRowTypedInto()
{
    QFETCH(QString, after);
    ProgramFolder folder;
    ui::ScriptedPromptScope prompt;
    ui::Window window(QStringLiteral("frmTest"));
    window.move(0, 0, 8000, 7000);
    const QString join
        = "SELECT t.ID_VELK_TIPO, t.Velk_Tipo, t.Frequenza_Sett FROM Tbl_Velk_Tipo t "
          "LEFT JOIN Tbl_Reparto r ON r.ID_Reparto = t.ID_VELK_TIPO "
          "ORDER BY t.ID_VELK_TIPO";
    ui::DataControl adodc(&window, QStringLiteral("Adodc1"));
    adodc.setRecordSource(join);
    adodc.refresh();
    auto *grid = new ui::DataGrid(&window, QStringLiteral("DataGrid1"), 100, 100, 7000, 3000);
    grid->setDataSource(&adodc);
    grid->setColumnLocked(2, false);
    // A second grid, bound straight to a recordset with no data control. Clicking it is what takes
    // the focus from the editor.
    auto *other = new ui::DataGrid(&window, QStringLiteral("DataGrid2"), 100, 3300, 7000, 3000);
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse'), ('Torni')");
    other->setDataSource(ado::Recordset::query("SELECT * FROM Tbl_Reparto"));
    QStringList log;
    // Cells are looked up by field name in either case, "velk_tipo" and "ID_VELK_TIPO".
    connect(grid, &ui::DataGrid::EditRefused, [&](const ui::RefusedEdit &edit) {
        log << QStringLiteral("%1 %2, row %3, %4: %5")
                   .arg(edit.cell("velk_tipo").toString(), edit.cell("ID_VELK_TIPO").toString(),
                       QString::number(edit.row), edit.field, edit.text);
    });
    connect(other, &ui::DataGrid::Click, [&] {
        log << QStringLiteral("click");
        // Drops the ORDER BY of join and sorts by Velk_Tipo instead. The refresh replaces the rows
        // under the editor, and row 1 then reads Biennale.
        adodc.setRecordSource(join.left(join.indexOf("ORDER BY")) + "ORDER BY t.Velk_Tipo");
        adodc.refresh();
    });
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Quindicinale, the second row: a new frequency is typed over its own.
    QStringList expected({"Quindicinale 2, row 1, Frequenza_Sett: 5"});
    if (after == QLatin1String("filter")) {
        // setData reports the refusal by returning false. The filter then puts Bimestrale on row
        // 1, yet the report still names Quindicinale, key 2.
        QVERIFY(!grid->model()->setData(grid->model()->index(1, 2), "5", Qt::EditRole));
        grid->recordset().setFilter("ID_VELK_TIPO > 2");
        QCOMPARE(grid->model()->index(1, 1).data().toString(), QStringLiteral("Bimestrale"));
    } else {
        const QRect cell = grid->visualRect(grid->model()->index(1, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClick(grid, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "5");
        const QRect torni = other->visualRect(other->model()->index(1, 1));
        // The click closes the editor with "5" in it. The refusal is logged before the click's own
        // handler, as the expected order shows.
        QTest::mouseClick(other->viewport(), Qt::LeftButton, {}, torni.center());
        expected << QStringLiteral("click");
        QCOMPARE(grid->model()->index(1, 1).data().toString(), QStringLiteral("Biennale"));
    }
    QTRY_COMPARE(log, expected);
    // A further round of events adds no late second report.
    QCoreApplication::processEvents();
    QCOMPARE(log, expected);
    QVERIFY(prompt->shown().isEmpty());
}

void TestUi::pendingEditIsSavedBeforeItsRowsGo_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("typing");
    QTest::addColumn<bool>("refused");
    // Three ways the rows go, times typing or not, times saved or refused, make 12 rows. Two more
    // refresh inside a transaction.
    for (const char *action : {"refresh", "rebind", "unload"})
        for (bool typing : {false, true})
            for (bool refused : {false, true})
                QTest::addRow("%s, %s, %s", action, typing ? "still typing" : "cell left",
                    refused ? "refused" : "saved")
                    << action << typing << refused;
    QTest::newRow("refresh in a transaction, saved") << "transaction" << false << false;
    QTest::newRow("refresh in a transaction, refused") << "transaction" << false << true;
}

// A department typed over in the grid, then its rows refreshed, replaced or its window
// unloaded: the edit is saved first, as a move to another row saves it. A refused save is
// told once, never while a transaction is open; the rows then stay with the edit pending,
// and an unload goes on.
void TestUi::pendingEditIsSavedBeforeItsRowsGo()
{
    QFETCH(QString, action);
    QFETCH(bool, typing);
    QFETCH(bool, refused);
    ProgramFolder folder;
    ui::ScriptedPromptScope prompt;
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse'), ('Torni'), ('Frese')");
    ui::Registry::registerWindow(
        QString::fromLatin1(DepartmentWindow::Name), [] { return new DepartmentWindow; });
    // showActive loads DepartmentWindow through the registry, so Form_Load binds its grid to
    // Frese, Presse, Torni.
    auto *w = static_cast<DepartmentWindow *>(showActive(DepartmentWindow::Name));
    QVERIFY(w);
    // Reads every stored department name, sorted and joined by commas, for example
    // "Frese,Mole,Presse".
    const auto departments = [] {
        return testsupport::scalar("SELECT group_concat(Reparto) FROM (SELECT Reparto FROM "
                                   "Tbl_Reparto ORDER BY Reparto)")
            .toString();
    };

    // Torni, listed third, is gone since it was listed: its save is refused.
    const int row = 2;
    // Torni is deleted from the table after its row was read, so saving the edit on that row
    // fails.
    if (refused)
        exec("DELETE FROM Tbl_Reparto WHERE Reparto = 'Torni'");
    QAbstractItemModel *model = w->DataGrid1->model();
    // Typing leaves the editor open with "Mole" not yet committed. Otherwise setData makes the
    // edit pending in the recordset.
    if (typing) {
        const QRect cell = w->DataGrid1->visualRect(model->index(row, 1));
        QTest::mouseClick(w->DataGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClick(w->DataGrid1, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "Mole");
    } else {
        QVERIFY(model->setData(model->index(row, 1), QStringLiteral("Mole"), Qt::EditRole));
    }
    // The recordset the window held before the action, compared afterwards with sameAs.
    const ado::Recordset before = w->Adodc1->recordset();
    const QString newer = QStringLiteral("SELECT * FROM Tbl_Reparto ORDER BY Reparto DESC");

    bool replaced = true;
    if (action == QLatin1String("refresh")) {
        w->Adodc1->setRecordSource(newer);
        // refresh and setRecordset return whether the rows were replaced.
        replaced = w->Adodc1->refresh();
    } else if (action == QLatin1String("rebind")) {
        replaced = w->Adodc1->setRecordset(ado::Recordset::query(newer));
    } else if (action == QLatin1String("transaction")) {
        // The prompt count is checked inside the transaction's scope. The refusal is told only
        // after tx goes at the closing brace, which the QTRY_COMPARE below waits for.
        ado::Transaction tx;
        w->Adodc1->setRecordSource(newer);
        replaced = w->Adodc1->refresh();
        QCOMPARE(prompt->shown().size(), 0);
    } else {
        // Unloading goes ahead even when the save is refused.
        ui::Registry::unload(QString::fromLatin1(DepartmentWindow::Name));
        QVERIFY(!ui::Registry::isLoaded(QString::fromLatin1(DepartmentWindow::Name)));
    }

    if (!refused) {
        QCoreApplication::processEvents();
        QVERIFY(prompt->shown().isEmpty());
        // Torni saved as Mole: sorted, the names read Frese, Mole, Presse.
        QCOMPARE(departments(), QStringLiteral("Frese,Mole,Presse"));
        if (action != QLatin1String("unload")) {
            QVERIFY(replaced);
            QVERIFY(!w->Adodc1->recordset().sameAs(before));
            // Refreshed, the rows are read after the save; a recordset handed over was
            // read before it.
            if (action != QLatin1String("rebind"))
                QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("Mole"));
        }
        return;
    }
    QTRY_COMPARE(prompt->shown().size(), 1);
    // The refusal's text begins with this error number and a space. The box is OK-only.
    QVERIFY2(prompt->last().text.startsWith(QStringLiteral("-2147217864 ")),
        qPrintable(prompt->last().text));
    QCOMPARE(prompt->last().code, int(ui::vbOKOnly));
    // Nothing was saved, and Torni is gone from the table.
    QCOMPARE(departments(), QStringLiteral("Frese,Presse"));
    if (action != QLatin1String("unload")) {
        QVERIFY(!replaced);
        // The rows stay in place with the edit still pending and showing Mole. No second box
        // follows.
        QVERIFY(w->Adodc1->recordset().sameAs(before));
        QVERIFY(before.editing());
        QCOMPARE(model->index(row, 1).data().toString(), QStringLiteral("Mole"));
        QCoreApplication::processEvents();
        QCOMPARE(prompt->shown().size(), 1);
    }
}

// Moving to another row saves the row left; a refused save is told once, the cursor stays
// and the row shows what is stored.
void TestUi::refusedSaveOfAMoveIsTold()
{
    ProgramFolder folder;
    ui::ScriptedPromptScope prompt;
    DepartmentGrid bound;
    bound.adodc.setRecordSource("SELECT * FROM Tbl_Reparto ORDER BY Reparto");
    bound.adodc.refresh();
    bound.grid.setDataSource(&bound.adodc);
    bound.grid.setColumnLocked(1, false);
    // Makes row 2, Torni, the current cell before the edit.
    bound.grid.keyToCell(2, 1);
    exec("DELETE FROM Tbl_Reparto WHERE Reparto = 'Torni'");
    QAbstractItemModel *model = bound.grid.model();
    QVERIFY(model->setData(model->index(2, 1), QStringLiteral("Mole"), Qt::EditRole));

    // Moving to row 0 saves row 2 first, and the deleted row refuses the save.
    bound.grid.keyToCell(0, 1);
    QCOMPARE(prompt->shown().size(), 1);
    QVERIFY2(prompt->last().text.startsWith(QStringLiteral("-2147217864 ")),
        qPrintable(prompt->last().text));
    QCOMPARE(prompt->last().code, int(ui::vbOKOnly));
    // The cursor stays on row 2. The cell reads Torni again and editing is false, so the edit is
    // dropped here, unlike the refresh case where it stays pending.
    QCOMPARE(bound.grid.row(), 2);
    QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("Torni"));
    QVERIFY(!bound.adodc.recordset().editing());
}

void TestUi::comboChangeFromCode()
{
    QWidget parent;
    ui::ComboBox combo(&parent, QStringLiteral("Combo1"), 0, 0, 2000, 315);
    ui::TextBox text(&parent, QStringLiteral("Text1"), 0, 400, 2000, 315);
    int comboChanges = 0, textChanges = 0;
    connect(&combo, &ui::ComboBox::Change, [&] { ++comboChanges; });
    connect(&text, &ui::TextBox::Change, [&] { ++textChanges; });
    // A code change of the combo's text fires Change once. The text box fires on each of its two
    // changes, to "abc" and back to empty.
    combo.setText("Interno");
    text.setText("abc");
    text.setText(QString());
    QCOMPARE(comboChanges, 1);
    QCOMPARE(textChanges, 2);

    // A label's caption set to another text, directly or by name, fires its Change.
    ui::Label label(&parent, QStringLiteral("Label2"), QStringLiteral("0"), 0, 800, 2000, 255);
    QStringList captions;
    connect(&label, &ui::Label::Change, [&] { captions << label.caption(); });
    // Setting the same caption twice fires once; setTextOf by name then fires again for "N° 2".
    label.setCaption(QStringLiteral("N° 1"));
    label.setCaption(QStringLiteral("N° 1"));
    ui::setTextOf(&label, QStringLiteral("N° 2"));
    QCOMPARE(captions, QStringList({"N° 1", "N° 2"}));
}

void TestUi::checkBoxClicksOnEveryChangeOfValue()
{
    QWidget parent;
    parent.show();
    ui::CheckBox box(&parent, QStringLiteral("Check1"), QStringLiteral("EVADI"), 0, 0, 2000, 255);
    QList<bool> clicks;
    connect(&box, &ui::CheckBox::Click, [&] { clicks << box.isChecked(); });

    // The user's tick, then the code's untick: each a Click, seeing the new value.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, box.height() / 2));
    // A change made by code also fires Click, and the handler sees the new value.
    box.setChecked(false);
    QCOMPARE(clicks, QList<bool>({true, false}));
    // Setting the value it already has changes nothing and clicks nothing.
    box.setValue(0);
    QCOMPARE(clicks.size(), 2);
    box.setValue(1);
    QCOMPARE(clicks, QList<bool>({true, false, true}));
}

void TestUi::dataComboListsItsField()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse'), ('Torni')");
    QWidget parent;
    ui::DataControl adodc(&parent, QStringLiteral("Adodc2"));
    ui::DataCombo combo(&parent, QStringLiteral("DataCombo1"), 0, 0, 2500, 315);
    adodc.setRecordSource("SELECT Reparto FROM Tbl_Reparto ORDER BY Reparto");
    adodc.refresh();
    QStringList changes;
    connect(&combo, &ui::DataCombo::Change, [&] { changes << combo.text(); });
    // The combo lists the Reparto field of the data control's rows, here Presse and Torni in name
    // order, and starts with empty text.
    combo.setRowSource(&adodc, "Reparto");
    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.itemText(1), QStringLiteral("Torni"));
    QCOMPARE(combo.text(), QString());
    // Setting the text fires one Change.
    combo.setText("Torni");
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Frese')");
    adodc.refresh(); // the list follows, the text stays, nothing fires
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.text(), QStringLiteral("Torni"));
    // Only the Change from setting the text was recorded.
    QCOMPARE(changes, QStringList({"Torni"}));
}

void TestUi::comboKeysReachTheirHandlers()
{
    ui::Window w(QStringLiteral("frmTest"));
    w.move(0, 0, 5000, 2000);
    auto *combo = new ui::DataCombo(&w, QStringLiteral("DataCombo1"), 100, 100, 2500, 315);
    auto *plain = new ui::ComboBox(&w, QStringLiteral("Combo1"), 100, 600, 2500, 315);
    int ups = 0;
    connect(combo, &ui::DataCombo::KeyUp, [&] { ++ups; });
    // A KeyPress handler may drop a key by setting its code to 0.
    connect(combo, &ui::DataCombo::KeyPress, [](int &code) {
        if (code == '9')
            code = 0;
    });
    connect(plain, &ui::ComboBox::KeyPress, [](int &code) {
        if (code == 'x')
            code = 0;
    });
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    combo->setFocus();
    // Keys are sent to the combo's line edit, which holds the focus once the combo takes it.
    QTRY_VERIFY(combo->lineEdit()->hasFocus());
    QTest::keyClicks(combo->lineEdit(), "a9b");
    QCOMPARE(combo->text(), QStringLiteral("ab"));
    // KeyUp fires for all three keys, the dropped '9' included, while the text gets only "ab".
    QCOMPARE(ups, 3);
    plain->setFocus();
    QTRY_VERIFY(plain->lineEdit()->hasFocus());
    QTest::keyClicks(plain->lineEdit(), "axb");
    // The plain ComboBox drops 'x' the same way.
    QCOMPARE(plain->text(), QStringLiteral("ab"));
}

void TestUi::focusColoursAndSelection()
{
    // Form4 is shown active. Only Text1 and Text2 get the focus highlight; Text3 is the plain
    // field the focus starts on.
    Sample *w = static_cast<Sample *>(showActive("Form4"));
    QVERIFY(w);
    ui::HighlightOnFocus(w->Text1);
    ui::HighlightOnFocus(w->Text2);
    w->Text1->setText("0123456789");
    w->Text3->setFocus();
    QTRY_VERIFY(w->Text3->hasFocus());

    QStringList orange;
    auto watch = [&](QWidget *field) {
        // On each GotFocus, counts how many of the two fields are orange at that moment.
        connect(static_cast<ui::TextBox *>(field), &ui::TextBox::GotFocus, [&, field] {
            int count = 0;
            for (QWidget *f : {static_cast<QWidget *>(w->Text1), static_cast<QWidget *>(w->Text2)})
                count += ui::backColor(f) == ui::colors::FocusOrange ? 1 : 0;
            orange << QString::number(count);
        });
    };
    watch(w->Text1);
    watch(w->Text2);

    w->Text1->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w->Text1->hasFocus());
    QCOMPARE(ui::backColor(w->Text1), ui::colors::FocusOrange);
    // Tab focus selects the whole text, all 10 digits, so a typed key replaces it.
    QCOMPARE(w->Text1->selLength(), 10);
    QTest::keyClick(w->Text1, Qt::Key_X);
    QCOMPARE(w->Text1->text(), QStringLiteral("x"));

    w->Text2->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w->Text2->hasFocus());
    // Leaving Text1 restores its white. Text2 is empty, so nothing is selected.
    QCOMPARE(ui::backColor(w->Text1), ui::colors::White);
    QCOMPARE(ui::backColor(w->Text2), ui::colors::FocusOrange);
    QCOMPARE(w->Text2->selLength(), 0);
    QCOMPARE(orange, QStringList({"1", "1"})); // never two orange at once
    QCOMPARE(w->Text1->text(), QStringLiteral("x"));
}

void TestUi::searchBoxEmptiesOnLeave()
{
    Sample *w = static_cast<Sample *>(showActive("Form4"));
    QVERIFY(w);
    // The true argument makes Text1 a search box, emptied when the focus leaves it. Text2,
    // highlighted only, keeps its text.
    ui::HighlightOnFocus(w->Text1, true);
    ui::HighlightOnFocus(w->Text2);
    w->Text1->setFocus();
    QTRY_VERIFY(w->Text1->hasFocus());
    QTest::keyClicks(w->Text1, "cerca");
    w->Text2->setText("resta");
    w->Text2->setFocus();
    QTRY_VERIFY(w->Text2->hasFocus());
    QCOMPARE(w->Text1->text(), QString());
    w->Text3->setFocus();
    QTRY_VERIFY(w->Text3->hasFocus());
    QCOMPARE(w->Text2->text(), QStringLiteral("resta"));
}

void TestUi::popupDoesNotEmptyASearchBox()
{
    Sample *w = static_cast<Sample *>(showActive("Form4"));
    QVERIFY(w);
    ui::HighlightOnFocus(w->Text1, true);
    w->Text2->setFocus();
    QTRY_VERIFY(w->Text2->hasFocus());
    w->Text1->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w->Text1->hasFocus());
    QTest::keyClicks(w->Text1, "PRESSA");
    // A focus-out for a popup is sent straight to the box. Neither the text nor the orange is
    // removed.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(w->Text1, &popup);
    QCOMPARE(w->Text1->text(), QStringLiteral("PRESSA"));
    QCOMPARE(ui::backColor(w->Text1), ui::colors::FocusOrange);
}

void TestUi::digitsOnly()
{
    Sample *w = static_cast<Sample *>(showActive("Form4"));
    QVERIFY(w);
    ui::DigitsOnlyFilter(w->Text2);
    w->Text2->setFocus();
    QTRY_VERIFY(w->Text2->hasFocus());
    // Only the digits of "1a2-3,4 " get in: letters, signs, the comma and the space are all
    // dropped, leaving "1234".
    QTest::keyClicks(w->Text2, "1a2-3,4 ");
    QCOMPARE(w->Text2->text(), QStringLiteral("1234"));
    // Backspace still gets through, removing the last digit.
    QTest::keyClick(w->Text2, Qt::Key_Backspace);
    QCOMPARE(w->Text2->text(), QStringLiteral("123"));
}

void TestUi::listTakingTheFocusChoosesNothing()
{
    ui::Window w(QStringLiteral("frmTest"));
    w.move(0, 0, 4000, 3000);
    auto *list = new ui::ListBox(&w, QStringLiteral("List1"), 100, 100, 3000, 2000);
    list->addItem("OFFICINA");
    list->addItem("MAGAZZINO");
    QList<int> clicks;
    connect(list, &ui::ListBox::Click, [&](int index) { clicks << index; });
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    // Taking the focus by Tab leaves no item chosen, −1, and fires no Click.
    QCOMPARE(list->listIndex(), -1);
    QVERIFY(clicks.isEmpty());
    // Down from no choice chooses an item and fires one Click.
    QTest::keyClick(list, Qt::Key_Down); // a choice with the keyboard is a click
    QCOMPARE(clicks.size(), 1);
    list->setListIndex(1); // and so is one from code
    QCOMPARE(clicks.size(), 2);
    // Index 1 is the second item added.
    QCOMPARE(list->text(), QStringLiteral("MAGAZZINO"));
}

void TestUi::codePage1252File()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Info.txt");
    // Three lines, the last empty. The expected bytes are single-byte codes with CRLF after every
    // line, the empty line included.
    QVERIFY(ui::writeTextFile(path,
        {QString::fromUtf8("DATA 05/03/2016 è 20°C"), QString::fromUtf8("“Città” ‘più’ – €"),
            QString()}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray expected = QByteArray("DATA 05/03/2016 \xE8 20\xB0"
                                           "C\r\n"
                                           "\x93"
                                           "Citt\xE0\x94 \x91pi\xF9\x92 \x96 \x80\r\n\r\n");
    QCOMPARE(file.readAll(), expected);
}

void TestUi::openFileIsRecorded()
{
    QStringList opened;
    // With an opener set, OpenFile hands it the path. The path here is only recorded, never
    // opened.
    ui::setFileOpener([&](const QString &path) { opened << path; });
    ui::OpenFile("/nessuna/cartella/Info.txt");
    // Clears the opener again so later code does not call into this test's list.
    ui::setFileOpener(nullptr);
    QCOMPARE(opened, QStringList({"/nessuna/cartella/Info.txt"}));
}

void TestUi::maskedDateBoxShowsItsPrompts_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("shown");
    // An empty text and the bare prompts both show the prompts and fire no Change. A date, even
    // one with no such day, or a part date shows as set with one Change.
    QTest::newRow("empty") << QString() << QStringLiteral("__/__/____");
    QTest::newRow("prompts") << QStringLiteral("__/__/____") << QStringLiteral("__/__/____");
    QTest::newRow("date") << QStringLiteral("31/12/2016") << QStringLiteral("31/12/2016");
    QTest::newRow("no such day") << QStringLiteral("31/02/2016") << QStringLiteral("31/02/2016");
    QTest::newRow("part") << QStringLiteral("01/03/____") << QStringLiteral("01/03/____");
}

void TestUi::maskedDateBoxShowsItsPrompts()
{
    QFETCH(QString, set);
    QFETCH(QString, shown);
    ui::Window w(QStringLiteral("Mask"));
    auto *box = new ui::MaskEdBox(&w, QStringLiteral("MaskEdBox1"), 0, 0, 1455, 255);
    QCOMPARE(box->text(), ui::MaskEdBox::Empty);
    int changes = 0;
    // w is the connection's context, so the handler cannot outlive the window its counter belongs
    // to.
    connect(box, &ui::TextBox::Change, &w, [&] { ++changes; });
    ui::setTextOf(box, set);
    QCOMPARE(box->text(), shown);
    QCOMPARE(ui::textOf(box), shown);
    QCOMPARE(changes, shown == ui::MaskEdBox::Empty ? 0 : 1);
}

void TestUi::maskedDateBoxTakesTypedDigitsOnly()
{
    ui::Window w(QStringLiteral("Mask"));
    auto *box = new ui::MaskEdBox(&w, QStringLiteral("MaskEdBox1"), 0, 0, 1455, 255);
    box->setFocus();
    box->setCursorPosition(0);
    // The letters are dropped and the slashes filled in: 2 9 / 0 2 / 2 0 1 6 gives "29/02/2016".
    QTest::keyClicks(box, QStringLiteral("2a9x0220b16"));
    QCOMPARE(box->text(), QStringLiteral("29/02/2016"));
}

void TestUi::shapeAndProgressBar()
{
    ui::Window w(QStringLiteral("Bars"));
    auto *shape = new ui::Shape(
        &w, QStringLiteral("Shape1"), 1440, 2400, 9975, 255, QColor(0x80, 0x80, 0xFF));
    auto *bar = new ui::ProgressBar(&w, QStringLiteral("ProgressBar1"), 1440, 7200, 9975, 255);
    QCOMPARE(shape->fillColor(), QColor(0x80, 0x80, 0xFF));
    // A width of 4987.5 twips reads back unrounded.
    ui::setWidth(shape, 4987.5);
    QCOMPARE(ui::geometry(shape).width, 4987.5);
    shape->setFillColor(Qt::red);
    w.resize(800, 600);
    // grab paints the shape into an image without the window being shown. Its centre is the new
    // red fill.
    const QImage picture = shape->grab().toImage();
    QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::red));
    // The bar starts at 0..100. A value of 125 against a max of 250 is kept, and no text shows.
    QCOMPARE(bar->min(), 0);
    QCOMPARE(bar->max(), 100);
    bar->setMax(250);
    bar->setValue(125);
    QCOMPARE(bar->value(), 125);
    QVERIFY(!bar->isTextVisible());
}

namespace {

// The captions a label was painted with, in order.
class PaintedTexts : public QObject
{
public:
    explicit PaintedTexts(QLabel *label)
        : m_label(label)
    {
        // Filters the label's own events to catch each Paint as it happens.
        label->installEventFilter(this);
    }
    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Records the text at paint time, so the list shows what each paint put on screen.
        if (watched == m_label && event->type() == QEvent::Paint)
            texts << m_label->text();
        // false lets the paint go on to the label.
        return false;
    }

private:
    QLabel *m_label;
};

// Calls back on every event of one type a watched object receives.
class EventWatch : public QObject
{
public:
    // Takes the callback by value and moves it into the member, so the caller's function need not
    // live on.
    EventWatch(QObject *watched, QEvent::Type type, std::function<void()> seen)
        : m_type(type)
        , m_seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Counts only events of the chosen type; every event goes on to its target.
        if (event->type() == m_type)
            m_seen();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

} // namespace

// A walk of steps far shorter than its interval: the screen shows the first step at once and
// then only the walk's end, each time with no event loop run.
void TestUi::walkPaintsAtItsFirstStepIntervalsAndEnd()
{
    ui::Window w(QStringLiteral("Walk"));
    auto *label
        = new ui::Label(&w, QStringLiteral("Label1"), QStringLiteral("0%"), 120, 120, 3000, 255);
    w.resize(400, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Clears paints still pending from the show before the recorder is installed, so only paints
    // caused by the walk are recorded.
    QCoreApplication::processEvents();
    PaintedTexts painted(label);
    bool loopRan = false;
    // Runs only if an event loop runs. loopRan must stay false, so every paint below happens
    // without one.
    QTimer::singleShot(0, [&] { loopRan = true; });
    // An interval of 60000, far longer than the steps below take, so no step reaches it.
    ui::WalkPainting painting(&w, 60000);

    label->setCaption(QStringLiteral("1%"));
    // The walk's first step is painted at once.
    painting.stepDone();
    QCOMPARE(painted.texts, QStringList({QStringLiteral("1%")}));
    for (int step = 2; step <= 50; ++step) {
        label->setCaption(QStringLiteral("%1%").arg(step));
        painting.stepDone();
    }
    // Steps 2 to 50 change the caption without painting.
    QCOMPARE(painted.texts, QStringList({QStringLiteral("1%")}));
    // The end paints the last state, "50%". A second end paints nothing.
    painting.walkDone();
    QCOMPARE(painted.texts, QStringList({QStringLiteral("1%"), QStringLiteral("50%")}));
    painting.walkDone();
    QCOMPARE(painted.texts.size(), 2);
    // A later walk starts afresh: its first step is on the screen at once.
    label->setCaption(QStringLiteral("51%"));
    painting.stepDone();
    QCOMPARE(painted.texts.last(), QStringLiteral("51%"));
    painting.walkDone();
    QCOMPARE(painted.texts.size(), 3);
    QVERIFY(!loopRan);
}

// Steps that leave the controls as they were paint nothing, neither at a step nor at the
// walk's end, even with every step past the interval.
void TestUi::walkStepThatChangedNothingPaintsNothing()
{
    ui::Window w(QStringLiteral("Walk"));
    auto *label
        = new ui::Label(&w, QStringLiteral("Label1"), QStringLiteral("0%"), 120, 120, 3000, 255);
    auto *shape = new ui::Shape(&w, QStringLiteral("Shape1"), 120, 600, 3000, 255, Qt::blue);
    w.resize(400, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    PaintedTexts painted(label);
    int shapePaints = 0;
    EventWatch watch(shape, QEvent::Paint, [&] { ++shapePaints; });
    // An interval of 0, so every step is past it and would paint any change.
    ui::WalkPainting painting(&w, 0);

    for (int step = 0; step < 20; ++step) {
        // Each step sets the same caption, colour and width the controls already hold. Neither the
        // label nor the shape paints, at a step or at the end.
        label->setCaption(QStringLiteral("0%"));
        shape->setFillColor(Qt::blue);
        ui::setWidth(shape, 3000);
        painting.stepDone();
    }
    painting.walkDone();
    QVERIFY(painted.texts.isEmpty());
    QCOMPARE(shapePaints, 0);

    // One real change is painted once across two steps and the end, and the shape is not repainted
    // with it.
    label->setCaption(QStringLiteral("1%"));
    painting.stepDone();
    painting.stepDone();
    painting.walkDone();
    QCOMPARE(painted.texts, QStringList({QStringLiteral("1%")}));
    QCOMPARE(shapePaints, 0);
    // A change to the shape paints it at the next step.
    shape->setFillColor(Qt::red);
    painting.stepDone();
    QCOMPARE(shapePaints, 1);
}

void TestUi::windowlessLieUnderWindowed_data()
{
    QTest::addColumn<QString>("windowed"); // the kind of the windowed control
    QTest::addColumn<bool>("madeFirst"); // made before the label and the shape
    QTest::addColumn<QString>("then"); // what the program does next
    QTest::addColumn<bool>("madeAfter"); // the line and the image made after that
    // The windowed control covers 2000 to 4000 twips across and 0 to 1500 down. The label, line
    // and image reach into it from the left.
    QTest::newRow("box made first") << "TextBox" << true << "" << true;
    QTest::newRow("box made last") << "TextBox" << false << "" << true;
    QTest::newRow("picker, label raised") << "DatePicker" << false << "raise label" << true;
    QTest::newRow("button, label raised") << "CommandButton" << true << "raise label" << true;
    QTest::newRow("grid, label moved in") << "DataGrid" << true << "move label in" << true;
    QTest::newRow("frame lowered") << "Frame" << false << "lower windowed" << true;
    QTest::newRow("frame made visible") << "Frame" << true << "show windowed" << true;
    QTest::newRow("list") << "ListBox" << false << "" << true;
    QTest::newRow("picture box that holds controls") << "PictureBox" << false << "" << true;
    // Nothing made after the program's own change of order: only that change restacks.
    QTest::newRow("box, label raised last") << "TextBox" << true << "raise label" << false;
    QTest::newRow("button, image raised last") << "CommandButton" << true << "raise image" << false;
    QTest::newRow("grid lowered last") << "DataGrid" << false << "lower windowed" << false;
    QTest::newRow("frame made visible last") << "Frame" << true << "show windowed" << false;
    QTest::newRow("list, label moved in last") << "ListBox" << true << "move label in" << false;
    QTest::newRow("picture box, line moved in last")
        << "PictureBox" << true << "move line in" << false;
}

// A label over a shape and a windowed control reaching over the label's right end; a line
// and an image over the windowed control, made before or after what the program does next:
// wherever the windowed control is, it is found there; the label stays over its shape.
void TestUi::windowlessLieUnderWindowed()
{
    QFETCH(QString, windowed);
    QFETCH(bool, madeFirst);
    QFETCH(QString, then);
    QFETCH(bool, madeAfter);
    ui::Window w(QStringLiteral("Stacking"));
    w.move(0, 0, 9000, 4000);
    QWidget *control = nullptr;
    // Builds one control of the row's kind at the same place, naming it after its kind; the
    // picture box is made windowed explicitly.
    const auto makeWindowed = [&] {
        const QString name = windowed + QLatin1Char('1');
        if (windowed == "TextBox")
            control = new ui::TextBox(&w, name, 2000, 0, 2000, 1500);
        else if (windowed == "DatePicker")
            control = new ui::DatePicker(&w, name, 2000, 0, 2000, 1500);
        else if (windowed == "CommandButton")
            control = new ui::CommandButton(&w, name, "OK", 2000, 0, 2000, 1500);
        else if (windowed == "DataGrid")
            control = new ui::DataGrid(&w, name, 2000, 0, 2000, 1500);
        else if (windowed == "Frame")
            control = new ui::Frame(&w, name, "Frame", 2000, 0, 2000, 1500);
        else if (windowed == "ListBox")
            control = new ui::ListBox(&w, name, 2000, 0, 2000, 1500);
        else
            control = new ui::PictureBox(
                &w, "PicMenu", 2000, 0, 2000, 1500, false, ui::Stacking::Windowed);
    };
    // A frame off to the right, at 6000 twips, where a label or line can be made before being
    // moved into the window.
    auto *elsewhere = new ui::Frame(&w, "Frame9", "", 6000, 0, 2000, 1500);
    if (madeFirst)
        makeWindowed();
    auto *shape = new ui::Shape(&w, "Shape1", 100, 100, 3000, 300, Qt::blue);
    auto *label = new ui::Label(then == "move label in" ? static_cast<QWidget *>(elsewhere) : &w,
        "Label1", "0%", 100, 100, 3000, 300);
    if (!madeFirst)
        makeWindowed();
    ui::Line *line = nullptr;
    ui::PictureBox *image = nullptr;
    const auto makeLineAndImage = [&] {
        line = new ui::Line(then == "move line in" ? static_cast<QWidget *>(elsewhere) : &w,
            "Line1", 1500, 705, 3000, 15);
        image = new ui::PictureBox(&w, "Image1", 1500, 1005, 1000, 300);
    };
    if (!madeAfter)
        makeLineAndImage();
    // setParent hides a widget, so it is shown again after being placed in window twips.
    const auto moveIn = [&](QWidget *windowless, double top, double height) {
        windowless->setParent(&w);
        ui::place(windowless, windowless == label ? 100 : 1500, top, 3000, height);
        windowless->show();
    };
    if (then == "raise label")
        label->raise();
    else if (then == "raise image")
        image->raise();
    else if (then == "move label in")
        moveIn(label, 100, 300);
    else if (then == "move line in")
        moveIn(line, 705, 15);
    else if (then == "lower windowed")
        control->lower();
    else if (then == "show windowed") {
        // Hiding and showing the control around the label's raise checks that showing it again
        // restacks it over the label.
        control->hide();
        label->raise();
        control->show();
    }
    if (madeAfter)
        makeLineAndImage();
    w.show();
    // The line and image were made on one path or the other, so neither pointer is null here.
    QVERIFY(shape->isVisible() && label->isVisible() && line->isVisible() && image->isVisible());

    const auto foundAt = [&](const QPoint &at) { return w.childAt(at); };
    const auto isControl
        = [&](const QWidget *found) { return found == control || control->isAncestorOf(found); };
    // 2500 twips lies inside both the label, 100 to 3100, and the control, 2000 to 4000. The
    // control must be found there, and likewise over the line at 3000 and the image at 2250.
    const QPoint overLabel(ui::toPixels(2500), label->geometry().center().y());
    const QPoint overLine(ui::toPixels(3000), line->geometry().center().y());
    const QPoint overImage(ui::toPixels(2250), image->geometry().center().y());
    QVERIFY2(isControl(foundAt(overLabel)), qPrintable(foundAt(overLabel)->objectName()));
    QVERIFY2(isControl(foundAt(overLine)), qPrintable(foundAt(overLine)->objectName()));
    QVERIFY2(isControl(foundAt(overImage)), qPrintable(foundAt(overImage)->objectName()));
    // At 1000 twips the label is alone over its shape, so the label is found, not the shape; the
    // same goes for the line at 1600.
    QCOMPARE(foundAt(QPoint(ui::toPixels(1000), label->geometry().center().y())), label);
    QCOMPARE(foundAt(QPoint(ui::toPixels(1600), line->geometry().center().y())), line);
}

void TestUi::frameHidesWhatLiesUnder_data()
{
    QTest::addColumn<QColor>("windowColour"); // invalid: the window keeps the system's
    QTest::addColumn<QColor>("frameColour"); // invalid: the frame's back colour is not set
    QTest::newRow("system colour") << QColor() << QColor();
    QTest::newRow("window's white") << QColor(ui::colors::White) << QColor();
    QTest::newRow("frame's own colour") << QColor(ui::colors::White) << QColor(0x40, 0x40, 0);
}

// A frame made over a button and a label shows its background where they lie: its
// container's colour, or the back colour set on it.
void TestUi::frameHidesWhatLiesUnder()
{
    QFETCH(QColor, windowColour);
    QFETCH(QColor, frameColour);
    ui::Window w(QStringLiteral("Frames"));
    w.move(0, 0, 6000, 4000);
    if (windowColour.isValid())
        ui::setBackColor(&w, windowColour);
    // A button and a red label made before the frame lie wholly under it.
    new ui::CommandButton(&w, "Command1", "NASCOSTO", 300, 1200, 2400, 900);
    auto *label = new ui::Label(&w, "Label1", "Nascosta", 3000, 1200, 2400, 300);
    ui::setBackColor(label, Qt::red);
    auto *frame = new ui::Frame(&w, "Frame1", "Sopra", 150, 600, 5550, 2400);
    if (frameColour.isValid())
        ui::setBackColor(frame, frameColour);
    w.show();
    // The expected colour is the frame's own if set, else the window's, else the palette's window
    // colour.
    const QColor expected = frameColour.isValid() ? frameColour
        : windowColour.isValid()                  ? windowColour
                                                  : w.palette().color(QPalette::Window);
    QCOMPARE(ui::backColor(frame), expected);

    const QImage seen = w.grab().toImage();
    // At 1300 twips down, 600, 1500 and 2500 fall on the button (300 to 2700) and 3500 and 5000 on
    // the label (3000 to 5400). Every probe must show the frame's background.
    for (const int twipsX : {600, 1500, 2500, 3500, 5000}) {
        const QPoint at(ui::toPixels(twipsX), ui::toPixels(1300));
        QVERIFY2(seen.pixelColor(at) == expected,
            qPrintable(
                QStringLiteral("%1 at %2 twips").arg(seen.pixelColor(at).name()).arg(twipsX)));
    }
}

// A frame placed a title's height below the top of another one stands under that one's
// line: the line shows whole across it.
void TestUi::frameWithinFrameUnderItsLine()
{
    ui::Window w(QStringLiteral("Frames"));
    w.move(0, 0, 6000, 3000);
    ui::setFont(&w, QStringLiteral("Verdana"), 8.25);
    auto *outer = new ui::Frame(&w, "Frame4", "CERCA OPERATORE", 240, 240, 5000, 1335);
    // The inner frame starts 240 twips below the outer one's top, inside it, and is made after it.
    new ui::Frame(&w, "Frame1", "Cerca pe Operatore", 360, 480, 4700, 915);
    w.show();
    const QImage seen = w.grab().toImage();
    // The outer frame's line runs at half a font height below its top.
    const int line = outer->y() + outer->fontMetrics().height() / 2;
    const QRgb lineColour = outer->palette().color(QPalette::Mid).rgb();
    // The title's gap starts 8 pixels in and takes 2 pixels either side of the text, so the line
    // must show whole from just past it to the right edge.
    const int titleEnd
        = outer->x() + 8 + outer->fontMetrics().horizontalAdvance(outer->title()) + 4;
    for (int x = titleEnd + 1; x < outer->geometry().right(); ++x)
        QVERIFY2(seen.pixel(x, line) == lineColour,
            qPrintable(QStringLiteral("%1 at %2").arg(seen.pixelColor(x, line).name()).arg(x)));
}

void TestUi::frameTitleKeepsItsStart_data()
{
    // The frame's width against the room its title takes (its text and 2 pixels either side),
    // and where the gap the title stands on then starts (-1: the title is cut).
    QTest::addColumn<int>("spare");
    QTest::addColumn<int>("gapLeft");
    // Worked: with 5 pixels spare the gap starts at 8 − 5 = 3; with none it starts at 0; a pixel
    // short cuts the title.
    QTest::newRow("room to spare") << 30 << 8;
    QTest::newRow("a few pixels short of its place") << 5 << 3;
    QTest::newRow("exactly as wide") << 0 << 0;
    QTest::newRow("a pixel too narrow") << -1 << -1;
    QTest::newRow("half as wide") << -150 << -1;
}

// A title that does not fit its place moves left down to the frame's edge; one wider than the
// frame keeps its start there, its text 2 pixels in, and is cut at the frame's right edge.
void TestUi::frameTitleKeepsItsStart()
{
    QFETCH(int, spare);
    QFETCH(int, gapLeft);
    ui::Window w(QStringLiteral("Frames"));
    w.move(0, 0, 9000, 3000);
    ui::setFont(&w, QStringLiteral("Verdana"), 9, true);
    auto *frame = new ui::Frame(
        &w, "Frame1", "4 Procedure Generali PA-2000 Serie Speciale Automatica", 120, 120, 0, 1500);
    // The width is the title's text plus 4 pixels plus the row's spare, and the height is 100
    // pixels.
    frame->resize(frame->fontMetrics().horizontalAdvance(frame->title()) + 4 + spare, 100);
    // Even at −150 the frame stays over 100 pixels wide.
    QVERIFY(frame->width() > 100);
    w.show();
    const QImage expected = gapLeft < 0 ? uisupport::titleLineCutAtTheRight(frame)
                                        : uisupport::titleLineMovedTo(frame, gapLeft);
    QCOMPARE(uisupport::frameTitleLine(frame), expected);
}

void TestUi::labelBackStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("redShows");
    // Red shows on an opaque label, while a transparent one shows the window's white through it.
    QTest::newRow("opaque") << int(ui::Label::Opaque) << true;
    QTest::newRow("transparent") << int(ui::Label::Transparent) << false;
}

// The back colour shows only on an opaque label, whichever was set first; a transparent
// label keeps the colour for when it turns opaque again.
void TestUi::labelBackStyle()
{
    QFETCH(int, style);
    QFETCH(bool, redShows);
    ui::Window w(QStringLiteral("Labels"));
    ui::setBackColor(&w, Qt::white);
    w.resize(400, 300);
    auto *label = new ui::Label(&w, QStringLiteral("Label8"), QString(), 150, 150, 1215, 255);
    // A new label starts opaque.
    QCOMPARE(label->backStyle(), int(ui::Label::Opaque));
    for (bool colourFirst : {true, false}) {
        // Each pass starts opaque and blue, then sets red before or after the style. Either order
        // must give the same result.
        label->setBackStyle(ui::Label::Opaque);
        ui::setBackColor(label, Qt::blue);
        if (colourFirst) {
            ui::setBackColor(label, ui::colors::WarningRed);
            label->setBackStyle(style);
        } else {
            label->setBackStyle(style);
            ui::setBackColor(label, ui::colors::WarningRed);
        }
        QCOMPARE(label->backStyle(), style);
        // The colour reads back red even where it does not show.
        QCOMPARE(ui::backColor(label), ui::colors::WarningRed);
        const QImage picture = w.grab().toImage();
        const QColor centre = picture.pixelColor(label->geometry().center());
        QCOMPARE(centre, redShows ? ui::colors::WarningRed : QColor(Qt::white));
    }
}

void TestUi::gridMouseDownCarriesThePlaceInTwips_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("shift");
    // Per the rows: left reads 1 and right 2, while shift reads 0 with no keys, 1 with Shift and 6
    // with Ctrl and Alt.
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers() << 1 << 0;
    QTest::newRow("right with shift")
        << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << 2 << 1;
    QTest::newRow("left with ctrl and alt")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << 1 << 6;
}

// X and Y count from the grid's own corner, headers included, in twips.
void TestUi::gridMouseDownCarriesThePlaceInTwips()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(int, code);
    QFETCH(int, shift);
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('A'), ('B')");
    ui::Window window(QStringLiteral("frmTest"));
    window.move(0, 0, 9000, 6000);
    ui::DataControl adodc(&window, QStringLiteral("Adodc1"));
    auto *grid = new ui::DataGrid(&window, QStringLiteral("DataGrid1"), 600, 900, 6000, 3000);
    adodc.setRecordSource("SELECT * FROM Tbl_Reparto ORDER BY Reparto");
    // Bound before the refresh, the reverse of the other tests. The refresh then fills the bound
    // grid.
    grid->setDataSource(&adodc);
    adodc.refresh();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QList<QList<QVariant>> presses;
    // `this` as context ties the connection to the test object.
    connect(grid, &ui::DataGrid::MouseDown, this, [&](int b, int s, float x, float y) {
        presses.append({b, s, x, y});
    });
    const QRect cell = grid->visualRect(grid->model()->index(1, 1));
    const QPoint inViewport = cell.center();
    const QPoint inGrid = grid->viewport()->mapTo(grid, inViewport);
    QTest::mousePress(grid->viewport(), button, keys, inViewport);
    QTest::mouseRelease(grid->viewport(), button, keys, inViewport);
    QCOMPARE(presses.size(), 1);
    QCOMPARE(presses[0][0].toInt(), code);
    QCOMPARE(presses[0][1].toInt(), shift);
    // X and Y are the press in grid coordinates times 15. The viewport point is mapped into the
    // grid first, so the header's height is included.
    QCOMPARE(presses[0][2].toFloat(), float(inGrid.x() * 15));
    QCOMPARE(presses[0][3].toFloat(), float(inGrid.y() * 15));
    QVERIFY(inGrid.y() > inViewport.y()); // the header lies above the rows

    // A choice made for the user presses the middle of the cell.
    presses.clear();
    // clickCell also fires MouseDown, at the centre of the cell in grid twips.
    grid->clickCell(0, 1);
    QCOMPARE(presses.size(), 1);
    const QPoint centre
        = grid->viewport()->mapTo(grid, grid->visualRect(grid->model()->index(0, 1)).center());
    QCOMPARE(presses[0][2].toFloat(), float(centre.x() * 15));
    QCOMPARE(presses[0][3].toFloat(), float(centre.y() * 15));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The font substitutions are installed before any test builds a window.
    ui::installFontSubstitutions();
    TestUi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ui.moc"
