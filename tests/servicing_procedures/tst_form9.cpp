/*
 * Tests for how the maintenance-procedure window Form9 reads and filters data. They cover its
 * opening layout and button states, and the weekly-workload header that is copied to the main
 * window. They also cover the filter taken from the schedule window, the reloads from "Visualizza
 * Tutto" and "Aggiorna dati", and how choosing a row fills the hidden boxes and the pickers. The
 * remaining tests cover how the machine and model pickers resolve a model id, the two search
 * boxes, and focus and Tab handling. Every test seeds rows through the proceduressupport helpers,
 * opens the window with openForm9, and then drives it through its widgets, so the seeding must
 * come before the open. A fresh WindowFixture is built before each test or data row and dropped
 * after it.
 */
#include "proceduressupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>
#include <servicing_procedures/form9.h>
#include <servicing_procedures/windows.h>
#include <servicing_procedures/workload.h>
#include <ui/geometry.h>

#include <QApplication>
#include <QtTest>

using namespace proceduressupport;
using servicing_procedures::Form9;
using testsupport::exec;
using testsupport::scalar;

namespace {

// The weekly part of the header when there is nothing to total: hours of 00:00:00 and nothing
// after "Persone Necessarie:". headerLine expects it both when there are no assignment rows and
// when the only row has no minutes. showWeeklyWorkload expects "0" there instead for those cases.
const QString kEmptyTotal
    = QStringLiteral("[-Ore Settimanali: hh:mm:ss 00:00:00 -Persone Necessarie: ]");

// Reads the caption of Label1 on frmMain through the window registry, so tests can check what
// Form9 writes into the main window's line.
QString mainLine()
{
    return ui::Registry::controlText(QStringLiteral("frmMain"), QStringLiteral("Label1"));
}

// Three machines whose names hold "bar" in different places, each model registered, each
// with procedures.
struct SearchPlant
{
    int barra = 0;
    int sbarratrice = 0;
    int tornio = 0;
};

// The names are set so that "bar" starts one machine (Barra), sits inside another (Sbarratrice),
// starts one model (Barretta 20) and sits inside another (Sbarra T'1). The two apostrophes check
// that typed quotes reach the searches intact. Sbarratrice has two procedures so that procedure
// counts differ from registration counts.
SearchPlant seedSearchPlant()
{
    SearchPlant p;
    p.barra = addRegisteredModel(QStringLiteral("Barra"), QStringLiteral("Tubo 10"));
    p.sbarratrice
        = addRegisteredModel(QStringLiteral("Sbarratrice"), QStringLiteral("Barretta 20"));
    p.tornio = addRegisteredModel(QStringLiteral("Tornio d'Oro"), QStringLiteral("Sbarra T'1"));
    addProcedure(p.barra, 1, QStringLiteral("Taglio barra"));
    addProcedure(p.sbarratrice, 1, QStringLiteral("Sbarre"));
    addProcedure(p.sbarratrice, 2, QStringLiteral("Lame"));
    addProcedure(p.tornio, 1, QStringLiteral("Mandrino"));
    return p;
}

} // namespace

class TestForm9 : public QObject
{
    Q_OBJECT

private slots:
    // init runs before each test function and each data row, and cleanup after it, so no rows or
    // windows carry over from one case to the next.
    void init() { m_fixture.emplace(); }
    void cleanup() { m_fixture.reset(); }

    void opensInItsDesignState();
    void headerLine_data();
    void headerLine();
    void showWeeklyWorkload_data();
    void showWeeklyWorkload();
    void filteredByTheScheduleChoice();
    void showAllClearsTheScheduleChoice();
    void refreshKeepsTheFilter();
    void modelRowChoice();
    void procedureRowChoice();
    void gridClicksSetTheButtons();
    void machinePickerNarrowsTheModels();
    void sameModelNameOnTwoMachines();
    void pairThatNamesNoModel_data();
    void pairThatNamesNoModel();
    void searches_data();
    void searches();
    void searchRewritesTheMainLine();
    void clickIntoOneSearchEmptiesTheOther();
    void digitsOnlyNumber();
    void focusColours();
    void tabLeavesTheProcedureText();

private:
    // Held in an optional so the fixture can be built and destroyed per test rather than once for
    // the whole class.
    std::optional<WindowFixture> m_fixture;
};

void TestForm9::opensInItsDesignState()
{
    // Pressa is added without a registration and then registered once, while Tornio is registered
    // by addRegisteredModel; the grid shows exactly these two registrations.
    const int press = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    const int lathe = addRegisteredModel(QStringLiteral("Tornio"), QStringLiteral("T 200"));
    registerModel(press, QStringLiteral("Pressa"), QStringLiteral("P 40"));
    addProcedure(press, 1, QStringLiteral("Pulizia"));

    Form9 &f = openForm9();
    QCOMPARE(f.caption(), QStringLiteral("PROCEDURE MANUTENZIONI"));
    QCOMPARE(gridColumn(f.DataGrid2, "Macchina"), QStringList({"Pressa", "Tornio"}));
    // Only Macchina and Modello are visible, so column 0 and column 3 (ID_MODELLO) are hidden.
    // Every column is locked, so rows cannot be typed into and changes go through the pickers and
    // buttons.
    QCOMPARE(visibleCaptions(f.DataGrid2), QStringList({"Macchina", "Modello"}));
    QCOMPARE(f.DataGrid2->column(1).width, 3000.0);
    QCOMPARE(f.DataGrid2->column(2).width, 4500.0);
    QCOMPARE(f.DataGrid2->column(3).caption, QStringLiteral("ID_MODELLO"));
    for (int i = 0; i < f.DataGrid2->columnCount(); ++i)
        QVERIFY(f.DataGrid2->column(i).locked);
    // Nothing chosen in the schedule window: no procedures until a model row is chosen.
    QVERIFY(!f.DataGrid1->recordset().isOpen());
    // With no procedure list bound, the counter shows a bare "0" rather than the "N° Procedure n"
    // form used once a list is loaded.
    QCOMPARE(f.Label1->caption(), QStringLiteral("0"));

    // The pickers list the models table as a whole, whatever is registered: two machines in
    // DataCombo2 and their two models in DataCombo3. The machine picker's text starts empty.
    QCOMPARE(f.DataCombo2->count(), 2);
    QCOMPARE(f.DataCombo2->itemText(0), QStringLiteral("Pressa"));
    QCOMPARE(f.DataCombo3->count(), 2);
    QCOMPARE(f.DataCombo3->itemText(1), QStringLiteral("T 200"));
    QVERIFY(f.DataCombo2->text().isEmpty());

    // Edit, procedure edit, copy and paste wait for a row choice. Add, delete, refresh, show-all,
    // print and the procedure add and delete are usable at once.
    QVERIFY(!f.Cmd_Edit->isEnabled());
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    QVERIFY(!f.Cmd_Edit2->isEnabled());
    QVERIFY(!f.Cmd_Copy->isEnabled());
    QVERIFY(!f.Cmd_Paste->isEnabled());
    for (ui::CommandButton *b : {f.Cmd_Delete, f.Cmd_Add, f.Cmd_Aggiorna, f.Cmd_Vis_All,
             f.Cmd_Print, f.Cmd_Delete2, f.Cmd_Add2})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QCOMPARE(f.Cmd_Vis_All->caption(), QStringLiteral("Visualizza Tutto"));
    QCOMPARE(f.Cmd_Aggiorna->caption(), QStringLiteral("Aggiorna dati"));
    QCOMPARE(f.Frame1->caption(), QStringLiteral("CERCA PROCEDURE MANUTENZIONI"));
    // These hidden boxes carry the state shared between the window's handlers: the chosen
    // registration, the model ids, the row position, the procedure id and the pending copy. All of
    // them start empty.
    for (QWidget *hidden :
        std::initializer_list<QWidget *> {f.Txt_ID, f.ID_MOD, f.ID_MOD_OLD, f.Txt_ID_MODELLO,
            f.Txt_Posizione, f.Txt_ID_PROCEDURA, f.Txt_Copy_Titolo, f.Txt_Copy_Procedura}) {
        QVERIFY(!hidden->isVisibleTo(&f));
        QVERIFY(ui::textOf(hidden).isEmpty());
    }
    // Shown from the menu: down to 300 twips past the top of the bottom band.
    QCOMPARE(f.left(), 2655.0);
    QCOMPARE(f.top(), 2200.0);
    // The top is at 2200 and the height is 9959.04 - 2200 + 300 = 8059.04, so the bottom edge
    // lands at 10259.04.
    QCOMPARE(f.height(), 9959.04 - 2200 + 300);
}

void TestForm9::headerLine_data()
{
    // Each value becomes one assignment row through addWeeklyMinutes; a null QVariant adds a row
    // with no minutes.
    QTest::addColumn<QVariantList>("minutes"); // Tot_Minuti_Sett of each assignment
    QTest::addColumn<QString>("expected");

    const QString three = QStringLiteral("N° 3 Macchine    ");
    // The hours are the sum of the minutes as hh:mm:ss. For example 60 + 30 = 90 gives 01:30:00,
    // and 12.5 gives 00:12:30 with the half minute as 30 seconds.
    QTest::newRow("90 minutes") << QVariantList {
        60.0, 30.0} << three + "[-Ore Settimanali: hh:mm:ss 01:30:00 -Persone Necessarie: 1]";
    QTest::newRow("12.5 minutes") << QVariantList {
        12.5} << three + "[-Ore Settimanali: hh:mm:ss 00:12:30 -Persone Necessarie: 1]";
    QTest::newRow("2400 minutes") << QVariantList {
        2400.0} << three + "[-Ore Settimanali: hh:mm:ss 40:00:00 -Persone Necessarie: 1]";
    // Hours do not wrap at 24: 3600 minutes give 60:00:00. The people figure is 3600 / 2400 = 1.5,
    // printed with a comma. At or under 2400 minutes it is a bare 1.
    QTest::newRow("3600 minutes, a day and more in full") << QVariantList {
        3000.0, 600.0} << three + "[-Ore Settimanali: hh:mm:ss 60:00:00 -Persone Necessarie: 1,5]";
    QTest::newRow("1440 minutes") << QVariantList {
        1440.0} << three + "[-Ore Settimanali: hh:mm:ss 24:00:00 -Persone Necessarie: 1]";
    // On this path, no rows or only a row without minutes leave the people figure empty, while an
    // all-zero total gives 1.
    QTest::newRow("no assignment rows") << QVariantList {} << three + kEmptyTotal;
    QTest::newRow("no assignment with minutes") << QVariantList {QVariant()} << three + kEmptyTotal;
    QTest::newRow("every total 0") << QVariantList {
        0.0, 0.0} << three + "[-Ore Settimanali: hh:mm:ss 00:00:00 -Persone Necessarie: 1]";
}

void TestForm9::headerLine()
{
    QFETCH(QVariantList, minutes);
    QFETCH(QString, expected);
    for (const QVariant &m : minutes)
        addWeeklyMinutes(m);
    // Three registrations make "N° 3 Macchine", followed by four spaces and the bracket. The count
    // follows the registrations listed, not the assignment rows.
    for (const char *machine : {"Pressa", "Tornio", "Fresa"}) {
        const int model = addRegisteredModel(QString::fromLatin1(machine), QStringLiteral("M1"));
    }

    Form9 &f = openForm9();
    // Opening the window writes the same text to its header and to the main line, with no prefix
    // of its own.
    QCOMPARE(f.Label2->caption(), expected);
    // The main window's line mirrors the header.
    QCOMPARE(mainLine(), expected);
}

void TestForm9::showWeeklyWorkload_data()
{
    QTest::addColumn<QVariantList>("minutes");
    QTest::addColumn<QString>("figures");

    // ShowWeeklyWorkload formats some figures differently from the opened window. No rows, or no
    // minutes, give 0 people. A total of 0 leaves the figure empty.
    QTest::newRow("no assignment rows")
        << QVariantList {} << QStringLiteral("00:00:00 -Persone Necessarie: 0]");
    QTest::newRow("no assignment with minutes")
        << QVariantList {QVariant()} << QStringLiteral("00:00:00 -Persone Necessarie: 0]");
    QTest::newRow("a total of 0") << QVariantList {0.0}
                                  << QStringLiteral("00:00:00 -Persone Necessarie: ]");
    QTest::newRow("90 minutes") << QVariantList {90.0}
                                << QStringLiteral("01:30:00 -Persone Necessarie: 1]");
    QTest::newRow("100.5 minutes")
        << QVariantList {100.5} << QStringLiteral("01:40:30 -Persone Necessarie: 1]");
    // 2401 / 2400 = 1.0004, shown to one decimal as "1,0". A total of exactly 2400 or less would
    // give a bare 1.
    QTest::newRow("2401 minutes") << QVariantList {2401.0}
                                  << QStringLiteral("40:01:00 -Persone Necessarie: 1,0]");
    // The 1440 minutes are split over two rows, 1000 + 440, so the total is 24:00:00. The prompt
    // check below proves that no message is shown.
    QTest::newRow("1440 minutes, no message")
        << QVariantList {1000.0, 440.0} << QStringLiteral("24:00:00 -Persone Necessarie: 1]");
    QTest::newRow("3600 minutes") << QVariantList {3600.0}
                                  << QStringLiteral("60:00:00 -Persone Necessarie: 1,5]");
    // 6150 minutes make 102 h 30 min, so the hours run past two digits. 6150 / 2400 = 2.5625
    // becomes "2,6".
    QTest::newRow("6150 minutes") << QVariantList {6150.0}
                                  << QStringLiteral("102:30:00 -Persone Necessarie: 2,6]");
}

void TestForm9::showWeeklyWorkload()
{
    QFETCH(QVariantList, minutes);
    QFETCH(QString, figures);
    for (const QVariant &m : minutes)
        addWeeklyMinutes(m);
    // The model is registered twice, once by addRegisteredModel and once here, so the hidden
    // window counts "N° 2 Macchine".
    const int model = addRegisteredModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    registerModel(model, QStringLiteral("Pressa"), QStringLiteral("P 40"));
    // Records every message box instead of showing it; here it only proves that none appears.
    ui::ScriptedPromptScope prompt;

    QVERIFY(!ui::Registry::isLoaded(QStringLiteral("Form9")));
    // Called with Form9 not yet loaded: it loads the window without showing it, so its header can
    // be built.
    servicing_procedures::ShowWeeklyWorkload();

    // The window was loaded hidden to take the line.
    Form9 &f = ui::form<Form9>();
    QVERIFY(!f.isVisible());
    QCOMPARE(f.Label2->caption(),
        QStringLiteral("N° 2 Macchine    [-Ore Settimanali: hh:mm:ss ") + figures);
    // The main line takes a fixed "Tempo previsto per le Manutenzioni inserite" prefix in place of
    // the window's "N° 2 Macchine" part, followed by the same weekly figures.
    QCOMPARE(mainLine(),
        QStringLiteral("Tempo previsto per le Manutenzioni inserite [-Ore Settimanali: "
                       "hh:mm:ss ")
            + figures);
    QVERIFY(prompt->shown().isEmpty());
}

void TestForm9::filteredByTheScheduleChoice()
{
    const int press = addRegisteredModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    const int lathe = addRegisteredModel(QStringLiteral("Tornio"), QStringLiteral("T 200"));
    // A second registration of the lathe's model under another machine name, so the filter keeps
    // both Tornio rows.
    registerModel(lathe, QStringLiteral("Tornio veloce"), QStringLiteral("T 200"));
    addProcedure(press, 1, QStringLiteral("Pulizia"));
    addProcedure(lathe, 2, QStringLiteral("Olio"));
    addProcedure(lathe, 1, QStringLiteral("Mandrino"));
    // Writing the lathe's id into the schedule window's ID_MOD before the open makes Form9 list
    // only that model's registrations and copy the id into Txt_ID_MODELLO.
    standInForm7().ID_MOD->setText(QString::number(lathe));

    Form9 &f = openForm9();
    QCOMPARE(f.Txt_ID_MODELLO->text(), QString::number(lathe));
    QCOMPARE(gridColumn(f.DataGrid2, "Macchina"), QStringList({"Tornio", "Tornio veloce"}));
    QVERIFY(f.Label2->caption().startsWith(QStringLiteral("N° 2 Macchine    [")));
    // That model's procedures at once, by number, with the procedure columns.
    QCOMPARE(gridColumn(f.DataGrid1, "Titolo"), QStringList({"Mandrino", "Olio"}));
    // Olio was added before Mandrino but is listed after it, because the list follows the
    // procedure number.
    QCOMPARE(f.Label1->caption(), QStringLiteral("N° Procedure 2"));
    QCOMPARE(visibleCaptions(f.DataGrid1), QStringList({"Num", "Titolo", "Procedura"}));
    QCOMPARE(f.DataGrid1->column(0).caption, QStringLiteral("ID_PROCEDURA"));
    // Columns 3 to 5 are Num, Titolo and Procedura at 500, 2000 and 5000 wide; column 0 is the
    // hidden ID_PROCEDURA.
    QCOMPARE(f.DataGrid1->column(3).width, 500.0);
    QCOMPARE(f.DataGrid1->column(4).width, 2000.0);
    QCOMPARE(f.DataGrid1->column(5).width, 5000.0);
    QVERIFY(f.DataGrid1->column(5).locked);
}

void TestForm9::showAllClearsTheScheduleChoice()
{
    const int press = addRegisteredModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    const int lathe = addRegisteredModel(QStringLiteral("Tornio"), QStringLiteral("T 200"));
    addProcedure(lathe, 1, QStringLiteral("Mandrino"));
    // All three schedule choices are filled so that the test can show "Visualizza Tutto" clears
    // each of them.
    standInForm7().ID_MOD->setText(QString::number(lathe));
    standInForm7().ID_VELK->setText(QStringLiteral("3"));
    standInForm7().DataCombo4->setText(QStringLiteral("Mensile"));

    Form9 &f = openForm9();
    QCOMPARE(f.Label1->caption(), QStringLiteral("N° Procedure 1"));
    // Clearing the choices reloads Form9 as a new instance, so the old reference f is only
    // compared by address afterwards.
    QTest::mouseClick(f.Cmd_Vis_All, Qt::LeftButton);

    QVERIFY(standInForm7().ID_MOD->text().isEmpty());
    QVERIFY(standInForm7().ID_VELK->text().isEmpty());
    QVERIFY(standInForm7().DataCombo4->text().isEmpty());
    Form9 &shown = reloadedForm9();
    QVERIFY(&shown != &f);
    QVERIFY(shown.isVisible());
    QCOMPARE(gridColumn(shown.DataGrid2, "Macchina"), QStringList({"Pressa", "Tornio"}));
    QVERIFY(!shown.DataGrid1->recordset().isOpen());
    QCOMPARE(shown.Label1->caption(), QStringLiteral("0"));
    QVERIFY(shown.Label2->caption().startsWith(QStringLiteral("N° 2 Macchine")));
    // Placed down to the bottom band, without the 300 twips of the menu.
    QCOMPARE(shown.left(), 2655.0);
    QCOMPARE(shown.top(), 2200.0);
    // Width 15360 - 2655 = 12705 and height 9959.04 - 2200 = 7759.04: without the menu's 300
    // twips.
    QCOMPARE(shown.width(), 15360.0 - 2655);
    QCOMPARE(shown.height(), 9959.04 - 2200);
    QCOMPARE(shown.parentWidget(), &ui::Registry::get(QStringLiteral("frmMain")));
}

// "Aggiorna dati" reloads the window while keeping the schedule filter. Only the box text typed
// into the old instance is lost.
void TestForm9::refreshKeepsTheFilter()
{
    const int press = addRegisteredModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    const int lathe = addRegisteredModel(QStringLiteral("Tornio"), QStringLiteral("T 200"));
    standInForm7().ID_MOD->setText(QString::number(press));

    Form9 &f = openForm9();
    f.Txt_Titolo->setText(QStringLiteral("scritto"));
    QTest::mouseClick(f.Cmd_Aggiorna, Qt::LeftButton);

    Form9 &shown = reloadedForm9();
    QVERIFY(&shown != &f);
    QVERIFY(shown.Txt_Titolo->text().isEmpty());
    QCOMPARE(gridColumn(shown.DataGrid2, "Macchina"), QStringList({"Pressa"}));
    QCOMPARE(standInForm7().ID_MOD->text(), QString::number(press));
    QCOMPARE(shown.height(), 9959.04 - 2200);
}

void TestForm9::modelRowChoice()
{
    const int press = addRegisteredModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    // The lathe is added and registered in two steps so that the test holds its registration id
    // for the Txt_ID check.
    const int lathe = addModel(QStringLiteral("Tornio"), QStringLiteral("T 200"));
    const int latheRegistration
        = registerModel(lathe, QStringLiteral("Tornio"), QStringLiteral("T 200"));
    addProcedure(press, 1, QStringLiteral("Pulizia"));
    addProcedure(lathe, 3, QStringLiteral("Olio"));
    addProcedure(lathe, 1, QStringLiteral("Mandrino"));
    addProcedure(lathe, 2, QStringLiteral("Cinghie"));

    Form9 &f = openForm9();
    f.Txt_Titolo->setText(QStringLiteral("resto"));
    // Clicking a cell of the Tornio row runs the row change. It clears Txt_Titolo, copies the
    // row's ids into Txt_ID, ID_MOD and ID_MOD_OLD, and fills the pickers.
    f.DataGrid2->clickCell(gridRowOf(f.DataGrid2, "Macchina", "Tornio"), 1);

    QVERIFY(f.Txt_Titolo->text().isEmpty());
    QCOMPARE(f.Txt_ID->text(), QString::number(latheRegistration));
    QCOMPARE(f.ID_MOD->text(), QString::number(lathe));
    QCOMPARE(f.ID_MOD_OLD->text(), QString::number(lathe));
    QCOMPARE(f.DataCombo2->text(), QStringLiteral("Tornio"));
    QCOMPARE(f.DataCombo3->text(), QStringLiteral("T 200"));
    // Txt_Posizione holds the zero-based index of the chosen row: Pressa is row 0 and Tornio row
    // 1.
    QCOMPARE(f.Txt_Posizione->text(), QStringLiteral("1"));
    QCOMPARE(gridColumn(f.DataGrid1, "Titolo"), QStringList({"Mandrino", "Cinghie", "Olio"}));
    QCOMPARE(f.Label1->caption(), QStringLiteral("N° Procedure 3"));
    QVERIFY(!f.Cmd_Paste->isEnabled());

    // A copy waiting to be pasted enables the paste at the next model row.
    f.Txt_Copy_Titolo->setText(QStringLiteral("Olio"));
    // The copy boxes are filled directly, as if a copy were waiting. Moving to Pressa by keyboard
    // then runs the same row change as a click: position 0, Pressa's procedures, and paste enabled
    // because a copy is pending.
    f.Txt_Copy_Procedura->setText(QStringLiteral("Cambiare l'olio"));
    f.DataGrid2->keyToCell(gridRowOf(f.DataGrid2, "Macchina", "Pressa"), 1);
    QCOMPARE(f.ID_MOD->text(), QString::number(press));
    QCOMPARE(f.Txt_Posizione->text(), QStringLiteral("0"));
    QCOMPARE(gridColumn(f.DataGrid1, "Titolo"), QStringList({"Pulizia"}));
    QVERIFY(f.Cmd_Paste->isEnabled());
}

void TestForm9::procedureRowChoice()
{
    const int lathe = addRegisteredModel(QStringLiteral("Tornio"), QStringLiteral("T 200"));
    addProcedure(lathe, 1, QStringLiteral("Mandrino"), QStringLiteral("Pulire\nlubrificare"));
    const int oil = addProcedure(lathe, 2, QStringLiteral("Olio"), QStringLiteral("Cambiare"));

    Form9 &f = openForm9();
    // The only registration is row 0; clicking it binds the lathe's procedure list.
    f.DataGrid2->clickCell(0, 1);
    f.Txt_Copy_Titolo->setText(QStringLiteral("copiato"));
    f.Txt_Copy_Procedura->setText(QStringLiteral("testo"));
    // Column 4 is Titolo. Row 1 is Olio, because the list follows the number.
    f.DataGrid1->clickCell(1, 4);

    QCOMPARE(f.Txt_Num_Procedura->text(), QStringLiteral("2"));
    QCOMPARE(f.Txt_Titolo->text(), QStringLiteral("Olio"));
    QCOMPARE(f.Txt_Procedura->text(), QStringLiteral("Cambiare"));
    QCOMPARE(f.Txt_ID_PROCEDURA->text(), QString::number(oil));
    // Choosing another procedure discards the copy.
    QVERIFY(f.Txt_Copy_Titolo->text().isEmpty());
    QVERIFY(f.Txt_Copy_Procedura->text().isEmpty());
    // Choosing a procedure enables copy and edit even though the pending copy was just discarded.
    QVERIFY(f.Cmd_Copy->isEnabled());
    QVERIFY(f.Cmd_Edit->isEnabled());

    // Moving by keyboard loads the row as a click does, and keeps the line break in the procedure
    // text.
    f.DataGrid1->keyToCell(0, 4);
    QCOMPARE(f.Txt_Titolo->text(), QStringLiteral("Mandrino"));
    QCOMPARE(f.Txt_Procedura->text(), QStringLiteral("Pulire\nlubrificare"));
    // The model stays the one chosen.
    QCOMPARE(f.ID_MOD->text(), QString::number(lathe));
}

void TestForm9::gridClicksSetTheButtons()
{
    const int lathe = addRegisteredModel(QStringLiteral("Tornio"), QStringLiteral("T 200"));
    addProcedure(lathe, 1, QStringLiteral("Mandrino"));

    Form9 &f = openForm9();
    // Each button is first forced into the wrong state, so each assertion below shows the click
    // sets that state rather than leaving it as it was.
    f.Cmd_Add->setEnabled(false);
    f.Cmd_Delete->setEnabled(false);
    f.Cmd_Edit->setCaption(QStringLiteral("SALVA"));
    f.DataGrid2->clickCell(0, 1);
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    QVERIFY(f.Cmd_Edit->isEnabled());
    QVERIFY(f.Cmd_Add->isEnabled());
    QVERIFY(f.Cmd_Delete->isEnabled());
    QVERIFY(!f.Cmd_Edit2->isEnabled());
    QVERIFY(!f.Cmd_Copy->isEnabled());

    f.Cmd_Add2->setEnabled(false);
    f.Cmd_Delete2->setEnabled(false);
    f.Cmd_Paste->setEnabled(true);
    f.Cmd_Edit2->setCaption(QStringLiteral("SALVA"));
    // A procedure row click resets the procedure mode to MODIFICA, enables its edit, add, delete
    // and copy, and disables paste.
    f.DataGrid1->clickCell(0, 4);
    QCOMPARE(f.Cmd_Edit2->caption(), QStringLiteral("MODIFICA"));
    QVERIFY(f.Cmd_Edit2->isEnabled());
    QVERIFY(f.Cmd_Add2->isEnabled());
    QVERIFY(f.Cmd_Delete2->isEnabled());
    QVERIFY(!f.Cmd_Paste->isEnabled());
    QVERIFY(f.Cmd_Copy->isEnabled());

    // The model row click disables the copy that a procedure row enabled.
    f.DataGrid2->clickCell(0, 2);
    // A click on a model row, even on another cell of the same row, runs the model-row handling
    // again.
    QVERIFY(!f.Cmd_Copy->isEnabled());
    QVERIFY(!f.Cmd_Edit2->isEnabled());
}

void TestForm9::machinePickerNarrowsTheModels()
{
    addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    addModel(QStringLiteral("Pressa"), QStringLiteral("P 20"));
    addModel(QStringLiteral("Tornio"), QStringLiteral("T 200"));

    Form9 &f = openForm9();
    QCOMPARE(f.DataCombo3->count(), 3);
    // Two characters do not filter, so all three models stay listed.
    f.DataCombo2->setText(QStringLiteral("Pr"));
    QCOMPARE(f.DataCombo3->count(), 3);
    // From the third character the model list is the models of a machine of that name.
    f.DataCombo2->setText(QStringLiteral("Pre"));
    QCOMPARE(f.DataCombo3->count(), 0);
    f.DataCombo2->setText(QStringLiteral("pressa"));
    // The machine name matches ignoring case. The list holds that machine's models in order P 20,
    // P 40, and the model picker is left empty for a new choice.
    QCOMPARE(f.DataCombo3->count(), 2);
    QCOMPARE(f.DataCombo3->itemText(0), QStringLiteral("P 20"));
    QCOMPARE(f.DataCombo3->itemText(1), QStringLiteral("P 40"));
    QVERIFY(f.DataCombo3->text().isEmpty());
}

void TestForm9::sameModelNameOnTwoMachines()
{
    // Both machines have a model named P200, so the model name alone cannot tell which id to use.
    const int press = addRegisteredModel(QStringLiteral("Pressa"), QStringLiteral("P200"));
    const int pump = addRegisteredModel(QStringLiteral("Pompa"), QStringLiteral("P200"));
    addProcedure(press, 1, QStringLiteral("Stampo"));
    addProcedure(pump, 1, QStringLiteral("Girante"));

    Form9 &f = openForm9();
    // A row click takes its model id from the row itself, so each machine's P200 lists only its
    // own procedures.
    f.DataGrid2->clickCell(gridRowOf(f.DataGrid2, "Macchina", "Pressa"), 1);
    QCOMPARE(f.ID_MOD->text(), QString::number(press));
    QCOMPARE(gridColumn(f.DataGrid1, "Titolo"), QStringList({"Stampo"}));
    f.DataGrid2->clickCell(gridRowOf(f.DataGrid2, "Macchina", "Pompa"), 1);
    QCOMPARE(f.ID_MOD->text(), QString::number(pump));
    QCOMPARE(f.ID_MOD_OLD->text(), QString::number(pump));
    QCOMPARE(gridColumn(f.DataGrid1, "Titolo"), QStringList({"Girante"}));

    // Named in the pickers, whichever is written last, ignoring case.
    f.DataCombo3->setText(QStringLiteral("p200"));
    // After the model picker holds p200, rewriting the machine picker looks the pair up again
    // ignoring case. "pompax" names no machine, which empties ID_MOD.
    f.DataCombo2->setText(QStringLiteral("PRESSA"));
    QCOMPARE(f.ID_MOD->text(), QString::number(press));
    f.DataCombo2->setText(QStringLiteral("pompa"));
    QCOMPARE(f.ID_MOD->text(), QString::number(pump));
    f.DataCombo2->setText(QStringLiteral("pompax"));
    QVERIFY(f.ID_MOD->text().isEmpty());
    f.DataCombo2->setText(QStringLiteral("Pressa"));
    QCOMPARE(f.ID_MOD->text(), QString::number(press));
}

void TestForm9::pairThatNamesNoModel_data()
{
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("model");
    // Every row names no model: P 99 does not exist, P2 and P20 are only starts of P200, T 1
    // belongs to Tornio, and empty pickers name nothing.
    QTest::newRow("unknown model") << "Pressa"
                                   << "P 99";
    QTest::newRow("two characters") << "Pressa"
                                    << "P2";
    QTest::newRow("model part of a name") << "Pressa"
                                          << "P20";
    QTest::newRow("model of the other machine") << "Pressa"
                                                << "T 1";
    QTest::newRow("machine emptied") << ""
                                     << "P200";
    QTest::newRow("both emptied") << ""
                                  << "";
}

void TestForm9::pairThatNamesNoModel()
{
    QFETCH(QString, machine);
    QFETCH(QString, model);
    const int press = addRegisteredModel(QStringLiteral("Pressa"), QStringLiteral("P200"));
    addModel(QStringLiteral("Tornio"), QStringLiteral("T 1"));
    ui::ScriptedPromptScope prompt;

    Form9 &f = openForm9();
    f.DataGrid2->clickCell(0, 1);
    QCOMPARE(f.ID_MOD->text(), QString::number(press));
    f.DataCombo2->setText(machine);
    f.DataCombo3->setText(model);
    // A pair that names no model only empties ID_MOD; no message is shown.
    QVERIFY(f.ID_MOD->text().isEmpty());
    QVERIFY(prompt->shown().isEmpty());
    // The model chosen in the row is kept as it was chosen.
    QCOMPARE(f.ID_MOD_OLD->text(), QString::number(press));
}

void TestForm9::searches_data()
{
    QTest::addColumn<bool>("byMachine");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("procedures");
    QTest::addColumn<QStringList>("models");

    // By machine: procedures of machines starting with the text, registrations of
    // machines holding it.
    QTest::newRow("machine bar") << true << "bar" << QStringList {"Taglio barra"}
                                 << QStringList {"Barra", "Sbarratrice"};
    QTest::newRow("machine BAR") << true << "BAR" << QStringList {"Taglio barra"}
                                 << QStringList {"Barra", "Sbarratrice"};
    QTest::newRow("machine with a quote")
        << true << "tornio d'" << QStringList {"Mandrino"} << QStringList {"Tornio d'Oro"};
    // An empty box lists every procedure and every registration again.
    QTest::newRow("machine emptied")
        << true << "" << QStringList {"Taglio barra", "Sbarre", "Mandrino", "Lame"}
        << QStringList {"Barra", "Sbarratrice", "Tornio d'Oro"};
    QTest::newRow("machine nothing") << true << "xyz" << QStringList {} << QStringList {};
    // By model: the reverse.
    QTest::newRow("model bar") << false << "bar" << QStringList {"Sbarre", "Lame", "Mandrino"}
                               << QStringList {"Sbarratrice"};
    // Model "bar": Barretta 20 and Sbarra T'1 contain it, so their procedures Sbarre, Lame and
    // Mandrino are found. Only Barretta 20 starts with it, so only the Sbarratrice registration is
    // listed.
    QTest::newRow("model Bar") << false << "Bar" << QStringList {"Sbarre", "Lame", "Mandrino"}
                               << QStringList {"Sbarratrice"};
    QTest::newRow("model with a quote")
        << false << "sbarra t'" << QStringList {"Mandrino"} << QStringList {"Tornio d'Oro"};
}

void TestForm9::searches()
{
    QFETCH(bool, byMachine);
    QFETCH(QString, typed);
    QFETCH(QStringList, procedures);
    QFETCH(QStringList, models);
    seedSearchPlant();
    ui::ScriptedPromptScope prompt;

    Form9 &f = openForm9();
    ui::TextBox *box = byMachine ? f.Txt_Search_Macc : f.Txt_Search_Modello;
    // Typing an empty string sends no key at all, so "b" is typed and then erased to make the
    // box's change handling run with an empty text.
    if (typed.isEmpty()) {
        QTest::keyClicks(box, QStringLiteral("b"));
        QTest::keyClick(box, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(box, typed);
    }

    // Both lists are sorted before they are compared.
    QStringList found = gridColumn(f.DataGrid1, "Titolo");
    QStringList expected = procedures;
    // The model search lists its procedures in no particular order.
    found.sort();
    expected.sort();
    QCOMPARE(found, expected);
    QCOMPARE(gridColumn(f.DataGrid2, "Macchina"), models);
    // The procedure counter and the registration count in the header are rebuilt from the search
    // results.
    QCOMPARE(f.Label1->caption(), "N° Procedure " + QString::number(procedures.size()));
    QVERIFY(
        f.Label2->caption().startsWith("N° " + QString::number(models.size()) + " Macchine    ["));
    QCOMPARE(visibleCaptions(f.DataGrid1), QStringList({"Num", "Titolo", "Procedura"}));
    QCOMPARE(visibleCaptions(f.DataGrid2), QStringList({"Macchina", "Modello"}));
    // No message is shown for any search, including one that finds nothing.
    QVERIFY(prompt->shown().isEmpty());
    // A search chooses no model.
    QVERIFY(f.ID_MOD->text().isEmpty());
    QVERIFY(f.DataCombo2->text().isEmpty());
}

void TestForm9::searchRewritesTheMainLine()
{
    seedSearchPlant();
    addWeeklyMinutes(90.0);
    Form9 &f = openForm9();
    // Puts the "Tempo previsto" prefix on the main line first, so the test can show that a search
    // replaces it.
    servicing_procedures::ShowWeeklyWorkload();
    QVERIFY(mainLine().startsWith(QStringLiteral("Tempo previsto")));

    // "bar" is contained in Barra and Sbarratrice, giving "N° 2 Macchine". The weekly 90 minutes
    // still show as 01:30:00, and the same text goes to the main line.
    QTest::keyClicks(f.Txt_Search_Macc, QStringLiteral("bar"));
    const QString header = QStringLiteral(
        "N° 2 Macchine    [-Ore Settimanali: hh:mm:ss 01:30:00 -Persone Necessarie: 1]");
    QCOMPARE(f.Label2->caption(), header);
    QCOMPARE(mainLine(), header);
    f.Txt_Search_Macc->clear();
    // After the box is cleared, "sb" is contained only in Sbarratrice, giving "N° 1 Macchine".
    QTest::keyClicks(f.Txt_Search_Macc, QStringLiteral("sb"));
    QCOMPARE(mainLine(),
        QStringLiteral("N° 1 Macchine    [-Ore Settimanali: hh:mm:ss 01:30:00 "
                       "-Persone Necessarie: 1]"));
}

void TestForm9::clickIntoOneSearchEmptiesTheOther()
{
    seedSearchPlant();
    Form9 &f = openForm9();
    QTest::keyClicks(f.Txt_Search_Macc, QStringLiteral("bar"));
    const QStringList listed = gridColumn(f.DataGrid2, "Macchina");
    // Clicking into the model box empties the machine box. The check just below shows that the
    // click does not run the search again.
    QTest::mouseClick(f.Txt_Search_Modello, Qt::LeftButton);
    QVERIFY(f.Txt_Search_Macc->text().isEmpty());
    // The click alone rebuilds nothing.
    QCOMPARE(gridColumn(f.DataGrid2, "Macchina"), listed);
    f.Txt_Search_Modello->setText(QStringLiteral("T"));
    // The same rule holds the other way: clicking into the machine box empties the model box.
    QTest::mouseClick(f.Txt_Search_Macc, Qt::LeftButton);
    QVERIFY(f.Txt_Search_Modello->text().isEmpty());
}

void TestForm9::digitsOnlyNumber()
{
    Form9 &f = openForm9();
    // Letters and the minus sign are dropped, so only 1 and 2 remain.
    QTest::keyClicks(f.Txt_Num_Procedura, QStringLiteral("1a2-b"));
    QCOMPARE(f.Txt_Num_Procedura->text(), QStringLiteral("12"));
    QTest::keyClick(f.Txt_Num_Procedura, Qt::Key_Backspace);
    QCOMPARE(f.Txt_Num_Procedura->text(), QStringLiteral("1"));
    // The box takes at most three characters, so of "2345" only the first two fit after the
    // existing "1".
    QTest::keyClicks(f.Txt_Num_Procedura, QStringLiteral("2345"));
    QCOMPARE(f.Txt_Num_Procedura->text(), QStringLiteral("123"));
}

void TestForm9::focusColours()
{
    Form9 &f = openForm9();
    // The window must be active for setFocus to deliver focus events. The QTRY macros wait for
    // those events to pass through the event loop.
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    const QList<QWidget *> fields = {f.DataCombo2, f.DataCombo3, f.Txt_Titolo, f.Txt_Num_Procedura,
        f.Txt_Procedura, f.Txt_Search_Macc, f.Txt_Search_Modello};
    f.Txt_Titolo->setText(QStringLiteral("Olio"));
    for (int i = 0; i < fields.size(); ++i) {
        fields.at(i)->setFocus();
        // The focused field turns orange (255, 153, 0) and the field left behind goes back to
        // white.
        QTRY_COMPARE(ui::backColor(fields.at(i)), QColor(255, 153, 0));
        if (i > 0)
            QTRY_COMPARE(ui::backColor(fields.at(i - 1)), QColor(255, 255, 255));
    }
    f.Txt_Titolo->setFocus();
    // Entering the title box selects its whole text.
    QTRY_COMPARE(f.Txt_Titolo->selectedText(), QStringLiteral("Olio"));
    // The search boxes keep their text when they lose the focus.
    f.Txt_Search_Macc->setText(QStringLiteral("bar"));
    f.Txt_Search_Macc->setFocus();
    f.Txt_Titolo->setFocus();
    QTRY_COMPARE(ui::backColor(f.Txt_Search_Macc), QColor(255, 255, 255));
    QCOMPARE(f.Txt_Search_Macc->text(), QStringLiteral("bar"));
}

// Tab in a box of several lines moves on, as in any other field, and types nothing: the
// keyboard reaches the search boxes past the procedure's text.
void TestForm9::tabLeavesTheProcedureText()
{
    // The window is activated first, as in focusColours, so the focus moves below actually happen.
    Form9 &f = openForm9();
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    ui::MultiLineTextBox *text = f.Txt_Procedura;
    text->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(text->hasFocus());
    QTest::keyClicks(text, QStringLiteral("Pulire"));
    QTest::keyClick(text, Qt::Key_Tab);
    // The text is unchanged after Tab, so the Tab was not typed as a character. The focus has
    // moved on.
    QCOMPARE(text->text(), QStringLiteral("Pulire"));
    QVERIFY(!text->hasFocus());
    QWidget *next = QApplication::focusWidget();
    // Shift+Tab from the next widget comes back to the procedure text, again without typing into
    // it.
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(text->hasFocus());
    QCOMPARE(text->text(), QStringLiteral("Pulire"));

    // Tab after Tab goes round the window and comes to both search boxes.
    QSet<QWidget *> reached;
    // Bounded at 60 presses so the loop ends even if the focus order never reaches a search box.
    for (int i = 0; i < 60 && reached.size() < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (QWidget *search : {static_cast<QWidget *>(f.Txt_Search_Macc),
                 static_cast<QWidget *>(f.Txt_Search_Modello)})
            if (search->hasFocus())
                reached.insert(search);
    }
    QCOMPARE(reached.size(), 2);
    QCOMPARE(text->text(), QStringLiteral("Pulire"));
}

// Creates the application and runs every slot of TestForm9, with init and cleanup around each one.
QTEST_MAIN(TestForm9)
#include "tst_form9.moc"
