// The schedule window's choice of a row: the fields and keys it fills, the next-date flag,
// the stop state, the notes panel with its editable note, and the floating panels.
#include "schedulesupport.h"

#include <app_shell/startup.h>
#include <plant_registry/form10.h>
#include <plant_registry/windows.h>
#include <servicing_procedures/windows.h>
#include <servicing_schedule/form7.h>
#include <servicing_schedule/windows.h>

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

using namespace proceduressupport;
using namespace schedulesupport;
using servicing_schedule::Form7;
using testsupport::exec;
using testsupport::scalar;

namespace {

// Keys of the weekly and monthly maintenance types, used in assignments, type procedures and
// schedule rows. A kMensile row shows as "Mensile".
constexpr int kSettimanale = 1;
constexpr int kMensile = 3;
// The fixed day on which every test in this file starts; due dates are set relative to it.
const QDate kToday(2016, 3, 5);
// The colour of the overdue flag, and the back colour it leaves on Label8.
const QColor kRed(231, 29, 33);

// The grid row that shows the schedule row with this key.
int gridRowOf(Form7 &f, int id)
{
    const QStringList ids = gridColumn(f.DataGrid1, QStringLiteral("ID"));
    // Returns -1 when no grid row carries that key.
    return int(ids.indexOf(QString::number(id)));
}

void choose(Form7 &f, int id, int column = 1)
{
    const int row = gridRowOf(f, id);
    // A key missing from the grid fails the test here, before a click on row -1.
    QVERIFY(row >= 0);
    // Column 1 is clicked by default, so the choice comes from a cell click rather than a key.
    f.DataGrid1->clickCell(row, column);
}

struct Press
{
    int model = 0;
    int unit1 = 0;
    int unit2 = 0;
};

// A press with two types assigned, procedures for both and two units.
Press seedPress()
{
    Press p;
    p.model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    addAssignment(p.model, kMensile, 45);
    addAssignment(p.model, kSettimanale, 10);
    addTypeProcedure(p.model, kMensile, 1, QStringLiteral("Pulizia"), 45);
    addTypeProcedure(p.model, kSettimanale, 1, QStringLiteral("Controllo"), 10);
    addUnits(p.model, 2);
    p.unit1 = unitOf(p.model, QStringLiteral("1"));
    p.unit2 = unitOf(p.model, QStringLiteral("2"));
    return p;
}

void addNote(int model, int unit, const QString &date, const QString &text)
{
    // The date is stored as dd/MM/yyyy text, and ID_VELKORA and ID_OPERATORE are 0, so a note is
    // tied only to its model and unit.
    exec(QStringLiteral("INSERT INTO Tbl_Velkora_Note (ID_VELKORA, ID_MODELLO, ID_NUM, "
                        "ID_OPERATORE, Ultima, NOTE, Tipo_Nota) VALUES (0, ?, ?, 0, ?, ?, "
                        "'Manutenzione')"),
        {model, unit, date, text});
}

bool isBold(const QWidget *w)
{
    return w->font().bold();
}

} // namespace

class TestForm7Select : public ScheduleTest
{
    Q_OBJECT

private slots:
    void selectionFillsTheFieldsAndKeys();
    void nextDateFlag_data();
    void nextDateFlag();
    void stopState_data();
    void stopState();
    void notesPanelListsNewestFirst();
    void unitWithoutNotesHidesThePanel();
    void editedNoteIsStoredOnClick();
    void refusedNoteIsReportedAndShownAsStored();
    void typedNoteIsSavedBeforeThePanelGoes_data();
    void typedNoteIsSavedBeforeThePanelGoes();
    void mouseMoveOverTheBackgroundHidesTheNotes();
    void floatingPanelsFollowThePress();
    void sameModelNameKeepsTheRowsOwnKeys_data();
    void sameModelNameKeepsTheRowsOwnKeys();
    void modelWithoutUnitsDuringSelection_data();
    void modelWithoutUnitsDuringSelection();
    void rebindingChoosesNothing();
    void tabLeavesTheList();
};

void TestForm7Select::selectionFillsTheFieldsAndKeys()
{
    const Press p = seedPress();
    const int rossi = addStaff(QStringLiteral("Rossi"), QStringLiteral("Manutentore"));
    addScheduleRow(p.model, p.unit1, kSettimanale, kToday.addDays(-7), kToday.addDays(3));
    // The chosen row is unit 2's monthly row. Its next date, 1 March plus 28 days, is 29 March
    // 2016.
    const int id = addScheduleRow(
        p.model, p.unit2, kMensile, QDate(2016, 2, 1), QDate(2016, 3, 1).addDays(28));
    exec(
        QStringLiteral("UPDATE Tbl_Velkora SET Operatore = 'Rossi', ID_OPERATORE = ? WHERE ID = ?"),
        {rossi, id});

    Form7 &f = openForm7();
    // Form13 is loaded first so the check below can show that choosing a row unloads it.
    ui::Registry::get(QStringLiteral("Form13"));
    QVERIFY(ui::Registry::isLoaded(QStringLiteral("Form13")));
    ui::ScriptedPromptScope prompt;
    choose(f, id);

    QVERIFY(!ui::Registry::isLoaded(QStringLiteral("Form13")));
    QCOMPARE(f.txtID->text(), QString::number(id));
    QCOMPARE(f.ID_MOD->text(), QString::number(p.model));
    QCOMPARE(f.ID_NUM->text(), QString::number(p.unit2));
    QCOMPARE(f.ID_VELK->text(), QString::number(kMensile));
    QCOMPARE(f.ID_OPERATORE->text(), QString::number(rossi));
    QCOMPARE(f.DataCombo3->text(), QStringLiteral("Pressa"));
    QCOMPARE(f.DataCombo2->text(), QStringLiteral("P 40"));
    QCOMPARE(f.DataCombo1->text(), QStringLiteral("2"));
    QCOMPARE(f.DataCombo4->text(), QStringLiteral("Mensile"));
    QCOMPARE(f.DataCombo5->text(), QStringLiteral("Rossi"));
    QCOMPARE(f.Txt_Qualifica->text(), QStringLiteral("Manutentore"));
    QCOMPARE(f.txtFrequenza->text(), QStringLiteral("4"));
    QCOMPARE(f.Txt_Tot_Minuti->text(), QStringLiteral("45"));
    QCOMPARE(f.DTPicker1->value(), QDate(2016, 2, 1));
    QCOMPARE(f.MaskEdBox1->text(), QStringLiteral("01/02/2016"));
    QCOMPARE(f.DTPicker2->value(), QDate(2016, 3, 29));
    QCOMPARE(f.MaskEdBox2->text(), QStringLiteral("29/03/2016"));
    QCOMPARE(f.Txt_Man_Tip->text(), QStringLiteral("Mensile"));
    // The label joins machine, model and unit number as [machine]-[model]-[N°number].
    QCOMPARE(f.Label16->caption(), QStringLiteral("[Pressa]-[P 40]-[N°2]"));
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("Modifica"));
    for (QWidget *enabled : std::initializer_list<QWidget *> {
             f.Cmd_Edit, f.Cmd_Add, f.Cmd_Delete, f.Cmd_Stop, f.Cmd_Add_Note})
        QVERIFY2(enabled->isEnabled(), qPrintable(enabled->objectName()));
    QVERIFY(f.DTPicker2->isVisible());
    // With no stop record for the unit, the stop panel stays hidden.
    QVERIFY(!f.Frame2->isVisible());
    QVERIFY(prompt->shown().isEmpty());
}

void TestForm7Select::nextDateFlag_data()
{
    // When before is not 0, a first row due that many days from today is chosen first. This shows
    // what state a choice inherits.
    QTest::addColumn<int>("before"); // days from today of the row chosen first; 0 for none
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("foreColor");
    QTest::addColumn<bool>("bold");
    QTest::newRow("yesterday") << 0 << -1 << "Prossima!!:" << kRed << true;
    QTest::newRow("tomorrow") << 0 << 1 << "Prossima:" << QColor(0, 0, 0) << false;
    QTest::newRow("tomorrow after yesterday") << -1 << 1 << "Prossima:" << QColor(0, 0, 0) << false;
    // A row due today keeps the flag when the previous choice was overdue ("today after
    // yesterday"). It shows plain when the previous row was due later ("today after tomorrow").
    QTest::newRow("today after yesterday") << -1 << 0 << "Prossima!!:" << kRed << true;
    QTest::newRow("today after tomorrow") << 1 << 0 << "Prossima:" << QColor(0, 0, 0) << false;
}

void TestForm7Select::nextDateFlag()
{
    QFETCH(int, before);
    QFETCH(int, days);
    QFETCH(QString, caption);
    QFETCH(QColor, foreColor);
    QFETCH(bool, bold);
    const Press p = seedPress();
    const int first
        = addScheduleRow(p.model, p.unit1, kMensile, kToday.addDays(-20), kToday.addDays(before));
    const int id
        = addScheduleRow(p.model, p.unit2, kMensile, kToday.addDays(-20), kToday.addDays(days));
    Form7 &f = openForm7();
    QCOMPARE(f.Label8->backStyle(), int(ui::Label::Transparent));
    if (before != 0)
        choose(f, first);
    choose(f, id);
    QCOMPARE(f.Label8->caption(), caption);
    QCOMPARE(ui::foreColor(f.Label8), foreColor);
    QCOMPARE(isBold(f.Label8), bold);
    if (days > 0) {
        // A row due later keeps the red back colour, but with a transparent back style it is not
        // seen.
        QCOMPARE(f.Label8->backStyle(), int(ui::Label::Transparent));
        QCOMPARE(ui::backColor(f.Label8), kRed);
    }
}

void TestForm7Select::stopState_data()
{
    QTest::addColumn<QVariant>("since");
    QTest::addColumn<QVariant>("stops");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("count");
    QTest::newRow("one stop") << QVariant(kToday.addDays(-5)) << QVariant(1) << true << "5"
                              << "1";
    // With three stops the days shown are the stored 12 plus the 5 since Ferma_Dal, so 17. With
    // one stop only the 5 since that date show.
    QTest::newRow("third stop") << QVariant(kToday.addDays(-5)) << QVariant(3) << true << "17"
                                << "3";
    // A Null Ferma_Dal means the unit runs: the stop panel is hidden, the days show 0 and the
    // count is empty.
    QTest::newRow("running") << QVariant() << QVariant(2) << false << "0"
                             << "";
}

void TestForm7Select::stopState()
{
    QFETCH(QVariant, since);
    QFETCH(QVariant, stops);
    QFETCH(bool, stopped);
    QFETCH(QString, days);
    QFETCH(QString, count);
    const Press p = seedPress();
    const int id = addScheduleRow(p.model, p.unit1, kMensile, kToday, kToday.addDays(28));
    exec(QStringLiteral("INSERT INTO Tbl_Fermi_Macchina (ID_NUM, ID_VELK_TIPO, Ferma_Dal, "
                        "TOT_Giorni_Stop, Numero_Stop) VALUES (?, ?, ?, 12, ?)"),
        {p.unit1, kMensile, since, stops});
    Form7 &f = openForm7();
    choose(f, id);
    QCOMPARE(f.Frame2->isVisible(), stopped);
    QCOMPARE(f.Cmd_Confirm->isVisibleTo(f.Frame2), stopped);
    QCOMPARE(f.Cmd_Avviamento->isVisibleTo(f.Frame2), stopped);
    QCOMPARE(f.DTPicker3->isVisible(), stopped);
    QCOMPARE(f.Txt_Day_Stop->text(), days);
    QCOMPARE(f.Txt_Numero_Stop->text(), count);
    if (stopped) {
        QCOMPARE(f.DTPicker3->value(), kToday.addDays(-5));
        QCOMPARE(f.DTPicker6->value(), kToday.addDays(-5));
    }
}

void TestForm7Select::notesPanelListsNewestFirst()
{
    const Press p = seedPress();
    const int id = addScheduleRow(p.model, p.unit1, kMensile, kToday, kToday.addDays(28));
    addNote(p.model, p.unit1, QStringLiteral("31/01/2016"), QStringLiteral("gennaio"));
    addNote(p.model, p.unit1, QStringLiteral("15/12/2016"), QStringLiteral("dicembre"));
    addNote(p.model, p.unit2, QStringLiteral("01/01/2017"), QStringLiteral("altra unità"));
    Form7 &f = openForm7();
    choose(f, id);
    QVERIFY(f.Frame1->isVisible());
    QVERIFY(f.DataGrid2->isVisible());
    QCOMPARE(f.Frame1->caption(), QStringLiteral("LEGGI NOTE MACCHINA: P 40  N°1"));
    QCOMPARE(f.DataGrid1->toolTip(), QStringLiteral("CI SONO NOTE PRESENTI PER QUESTA MACCHINA!"));
    // Notes are ordered by date, not by text. As text "31/01/2016" would sort above "15/12/2016";
    // here December comes first.
    QCOMPARE(gridColumn(f.DataGrid2, QStringLiteral("Ultima")),
        QStringList({"15/12/2016", "31/01/2016"}));
    QCOMPARE(f.DataGrid2->columnCount(), 12);
    // Of the first eleven columns only 5, 7 and 8 are visible, and only column 7, the note text,
    // is unlocked for editing.
    for (int i = 0; i < 11; ++i) {
        QCOMPARE(f.DataGrid2->column(i).locked, i != 7);
        QCOMPARE(f.DataGrid2->column(i).visible, i == 5 || i == 7 || i == 8);
    }
    QCOMPARE(f.DataGrid2->column(7).width, 5000.0);
    QVERIFY(f.DataGrid2->column(11).visible);
}

void TestForm7Select::unitWithoutNotesHidesThePanel()
{
    const Press p = seedPress();
    const int noted = addScheduleRow(p.model, p.unit1, kMensile, kToday, kToday.addDays(28));
    const int plain = addScheduleRow(p.model, p.unit2, kMensile, kToday, kToday.addDays(28));
    addNote(p.model, p.unit1, QStringLiteral("31/01/2016"), QStringLiteral("nota"));
    Form7 &f = openForm7();
    choose(f, noted);
    QVERIFY(f.Frame1->isVisible());
    choose(f, plain);
    // Choosing a unit with no notes hides the panel and clears the list's tooltip set by the noted
    // unit.
    QVERIFY(!f.Frame1->isVisible());
    QVERIFY(!f.DataGrid2->isVisible());
    QCOMPARE(f.DataGrid1->toolTip(), QString());
}

void TestForm7Select::editedNoteIsStoredOnClick()
{
    const Press p = seedPress();
    const int id = addScheduleRow(p.model, p.unit1, kMensile, kToday, kToday.addDays(28));
    addNote(p.model, p.unit1, QStringLiteral("31/01/2016"), QStringLiteral("vecchia"));
    Form7 &f = openForm7();
    choose(f, id);
    QAbstractItemModel *model = f.DataGrid2->model();
    // The model marks only the note column as editable.
    QVERIFY(model->flags(model->index(0, 7)) & Qt::ItemIsEditable);
    QVERIFY(!(model->flags(model->index(0, 5)) & Qt::ItemIsEditable));
    QVERIFY(model->setData(model->index(0, 7), QStringLiteral("cinghia cambiata"), Qt::EditRole));
    // The edit reaches the table only when the cell is clicked.
    f.DataGrid2->clickCell(0, 7);
    QCOMPARE(scalar(QStringLiteral("SELECT NOTE FROM Tbl_Velkora_Note")).toString(),
        QStringLiteral("cinghia cambiata"));
}

// A note removed elsewhere since it was listed cannot be written back: the user is told
// and the grid shows what it listed.
void TestForm7Select::refusedNoteIsReportedAndShownAsStored()
{
    const Press p = seedPress();
    const int id = addScheduleRow(p.model, p.unit1, kMensile, kToday, kToday.addDays(28));
    addNote(p.model, p.unit1, QStringLiteral("31/01/2016"), QStringLiteral("vecchia"));
    Form7 &f = openForm7();
    choose(f, id);
    // The note is deleted after it was listed, so writing it back finds no row.
    exec(QStringLiteral("DELETE FROM Tbl_Velkora_Note"));
    ui::ScriptedPromptScope prompt;
    QAbstractItemModel *model = f.DataGrid2->model();
    QVERIFY(model->setData(model->index(0, 7), QStringLiteral("nuova"), Qt::EditRole));
    f.DataGrid2->clickCell(0, 7);
    QCOMPARE(prompt->shown().size(), 1);
    // The message starts with the error number and a space; it is shown with only an OK button.
    QVERIFY2(prompt->last().text.startsWith(QStringLiteral("-2147217864 ")),
        qPrintable(prompt->last().text));
    QCOMPARE(prompt->last().code, int(ui::vbOKOnly));
    QCOMPARE(model->index(0, 7).data().toString(), QStringLiteral("vecchia"));
    // The recordset is left out of edit mode after the refused write.
    QVERIFY(!f.Adodc7->recordset().editing());
}

void TestForm7Select::typedNoteIsSavedBeforeThePanelGoes_data()
{
    QTest::addColumn<bool>("unload");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<bool>("refused");
    QTest::newRow("another row chosen, saved") << false << false << false;
    QTest::newRow("another row chosen, refused") << false << false << true;
    QTest::newRow("window unloaded, saved") << true << false << false;
    QTest::newRow("window unloaded, refused") << true << false << true;
    QTest::newRow("program ended, saved") << false << true << false;
    QTest::newRow("program ended, refused") << false << true << true;
}

// A note typed into the panel and left there: choosing another schedule row, or leaving
// the window, saves it as a click on the panel would. A refused save is told once; the
// panel then keeps its notes, the typed one included, and a click on it tries again.
void TestForm7Select::typedNoteIsSavedBeforeThePanelGoes()
{
    QFETCH(bool, unload);
    QFETCH(bool, ended);
    QFETCH(bool, refused);
    const Press p = seedPress();
    const int noted = addScheduleRow(p.model, p.unit1, kMensile, kToday, kToday.addDays(28));
    const int other = addScheduleRow(p.model, p.unit2, kMensile, kToday, kToday.addDays(28));
    addNote(p.model, p.unit1, QStringLiteral("31/01/2016"), QStringLiteral("vecchia"));
    addNote(p.model, p.unit2, QStringLiteral("01/02/2016"), QStringLiteral("altra unità"));
    Form7 &f = openForm7();
    choose(f, noted);
    ui::ScriptedPromptScope prompt;
    if (refused) // removed elsewhere since it was listed
        exec(QStringLiteral("DELETE FROM Tbl_Velkora_Note WHERE NOTE = 'vecchia'"));
    QAbstractItemModel *model = f.DataGrid2->model();
    QVERIFY(model->setData(model->index(0, 7), QStringLiteral("cinghia cambiata"), Qt::EditRole));
    // Notes are joined in ID order, so the first listed note's text comes first.
    const auto notes = [] {
        return scalar(QStringLiteral("SELECT group_concat(NOTE) FROM (SELECT NOTE FROM "
                                     "Tbl_Velkora_Note ORDER BY ID)"))
            .toString();
    };

    if (unload) {
        ui::Registry::unload(QString::fromLatin1(Form7::Name));
    } else if (ended) {
        // The program's end discards its windows without their unload steps.
        app_shell::setProgramEnd([] {});
        const auto keepRunning = qScopeGuard([] { app_shell::setProgramEnd(nullptr); });
        app_shell::endProgram();
    } else {
        choose(f, other);
    }

    if (!refused) {
        QVERIFY(prompt->shown().isEmpty());
        // The typed text replaced the first unit's note, and the other unit's note is untouched.
        QCOMPARE(notes(), QStringLiteral("cinghia cambiata,altra unità"));
        if (!unload && !ended) {
            // After a successful save the panel moves on to the chosen unit's notes.
            QCOMPARE(gridColumn(f.DataGrid2, QStringLiteral("NOTE")), QStringList({"altra unità"}));
            QCOMPARE(f.Frame1->caption(), QStringLiteral("LEGGI NOTE MACCHINA: P 40  N°2"));
        }
        return;
    }
    QCOMPARE(prompt->shown().size(), 1);
    QVERIFY2(prompt->last().text.startsWith(QStringLiteral("-2147217864 ")),
        qPrintable(prompt->last().text));
    QCOMPARE(prompt->last().code, int(ui::vbOKOnly));
    // The refused save changed nothing: only the other unit's note remains.
    QCOMPARE(notes(), QStringLiteral("altra unità"));
    if (unload) {
        QVERIFY(!ui::Registry::isLoaded(QString::fromLatin1(Form7::Name)));
        return;
    }
    if (ended)
        return;
    // The rest of the choice ran: the fields show the row chosen.
    QCOMPARE(f.txtID->text(), QString::number(other));
    QVERIFY(f.DataGrid2->isVisible());
    QVERIFY(f.Frame1->isVisible());
    // The panel still shows unit 1's notes with the typed text, even though the fields now show
    // the other row.
    QCOMPARE(f.Frame1->caption(), QStringLiteral("LEGGI NOTE MACCHINA: P 40  N°1"));
    QCOMPARE(gridColumn(f.DataGrid2, QStringLiteral("NOTE")), QStringList({"cinghia cambiata"}));
    // The recordset stays in edit mode, holding the typed note, so a later click retries.
    QVERIFY(f.Adodc7->recordset().editing());

    // The retry fails the same way and is reported a second time.
    f.DataGrid2->clickCell(0, 7);
    QCOMPARE(prompt->shown().size(), 2);
    QVERIFY(prompt->last().text.startsWith(QStringLiteral("-2147217864 ")));
}

void TestForm7Select::mouseMoveOverTheBackgroundHidesTheNotes()
{
    const Press p = seedPress();
    const int id = addScheduleRow(p.model, p.unit1, kMensile, kToday, kToday.addDays(28));
    addNote(p.model, p.unit1, QStringLiteral("31/01/2016"), QStringLiteral("nota"));
    Form7 &f = openForm7();
    choose(f, id);
    QFont underlined = f.Lbl_CHIUDI->font();
    underlined.setUnderline(true);
    // The label is underlined by hand so the check below shows that the move over the background
    // clears it.
    f.Lbl_CHIUDI->setFont(underlined);

    const auto moveTo = [&](const QPoint &at) {
        QMouseEvent move(
            QEvent::MouseMove, at, f.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&f, &move);
    };
    // Over a control: the panel stays.
    moveTo(f.DataGrid1->geometry().center());
    QVERIFY(f.Frame1->isVisible());
    QVERIFY(f.Lbl_CHIUDI->font().underline());

    QPoint background(-1, -1);
    // A strip 3 pixels above the bottom is scanned in 7-pixel steps for a point with no child
    // widget. QWidget's pixel width and height are called explicitly.
    for (int x = 2; x < f.QWidget::width() && background.x() < 0; x += 7)
        if (!f.childAt(QPoint(x, f.QWidget::height() - 3)))
            background = QPoint(x, f.QWidget::height() - 3);
    QVERIFY(background.x() >= 0);
    moveTo(background);
    QVERIFY(!f.Frame1->isVisible());
    QVERIFY(!f.DataGrid2->isVisible());
    QVERIFY(!f.Lbl_CHIUDI->font().underline());
}

void TestForm7Select::floatingPanelsFollowThePress()
{
    Form7 &f = openForm7();
    ui::setTop(f.DataGrid1, 3000);
    // A press at x 500 sets where the floating panels go. The grid's top was moved to 3000 first.
    emit f.DataGrid1->MouseDown(2, 1, 500, 300);
    const auto at = [](QWidget *w) { return QPointF(ui::geometry(w).left, ui::geometry(w).top); };
    // Frame1 lands at x 500 and the notes grid 120 to the right and 240 below it. Frame2 and
    // Frame3 land 200 above Frame1.
    QCOMPARE(at(f.Frame1), QPointF(500, 660));
    QCOMPARE(at(f.DataGrid2), QPointF(620, 900));
    QCOMPARE(at(f.Frame2), QPointF(500, 460));
    QCOMPARE(at(f.Frame3), QPointF(500, 460));
    // Placed, not shown.
    QVERIFY(!f.Frame1->isVisible());
}

void TestForm7Select::sameModelNameKeepsTheRowsOwnKeys_data()
{
    QTest::addColumn<QString>("otherMachine");
    QTest::newRow("another machine") << QStringLiteral("Pompa");
    QTest::newRow("the same machine name") << QStringLiteral("Pressa");
}

// Two models called "P200", each with its unit "1": the row chosen of the second one
// keeps its own model, unit and type, whatever the names find.
void TestForm7Select::sameModelNameKeepsTheRowsOwnKeys()
{
    QFETCH(QString, otherMachine);
    const int first = addModel(QStringLiteral("Pressa"), QStringLiteral("P200"));
    const int second = addModel(otherMachine, QStringLiteral("P200"));
    for (int model : {first, second}) {
        addAssignment(model, kMensile, 10);
        addTypeProcedure(model, kMensile, 1, QStringLiteral("Pulizia"), 10);
        addUnits(model, 1);
    }
    // The first model's row is due today and the second's tomorrow, so the two rows are told apart
    // by their own keys.
    addScheduleRow(first, unitOf(first, QStringLiteral("1")), kMensile, kToday, kToday);
    const int id = addScheduleRow(
        second, unitOf(second, QStringLiteral("1")), kMensile, kToday, kToday.addDays(1));
    Form7 &f = openForm7();
    ui::ScriptedPromptScope prompt;
    choose(f, id);
    QCOMPARE(f.ID_MOD->text(), QString::number(second));
    QCOMPARE(f.ID_NUM->text(), QString::number(unitOf(second, QStringLiteral("1"))));
    QCOMPARE(f.ID_VELK->text(), QString::number(kMensile));
    // Keys come from the chosen row, even when machine and model names would match the other
    // model.
    QCOMPARE(f.txtID->text(), QString::number(id));
    QVERIFY(prompt->shown().isEmpty());
}

void TestForm7Select::modelWithoutUnitsDuringSelection_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(ui::vbYes);
    QTest::newRow("no") << int(ui::vbNo);
}

// The row of a model whose units were all removed: the model combo asks to number them.
void TestForm7Select::modelWithoutUnitsDuringSelection()
{
    QFETCH(int, answer);
    const int lathe = addModel(QStringLiteral("Tornio"), QStringLiteral("A 200"));
    addAssignment(lathe, kMensile, 20);
    addTypeProcedure(lathe, kMensile, 1, QStringLiteral("Olio"), 20);
    // The row points at unit 77 while the model has no unit records, as if its units had been
    // removed.
    exec(QStringLiteral("INSERT INTO Tbl_Velkora (ID_MODELLO, Macchina, Modello, ID_NUM, "
                        "Numerazione, ID_VELK_TIPO, Manutenzione_Tipo, Frequenza_Sett, Ultima, "
                        "Prossima) VALUES (?, 'Tornio', 'A 200', 77, '3', ?, 'Mensile', 4, ?, ?)"),
        {lathe, kMensile, kToday, kToday.addDays(28)});
    // The new row's key is the highest ID in the table.
    const int id = scalar(QStringLiteral("SELECT max(ID) FROM Tbl_Velkora")).toInt();
    Form7 &f = openForm7();
    QPointer<Form7> form(&f);
    ui::ScriptedPromptScope prompt;
    // The scripted answer is given to the one prompt the choice raises.
    prompt->answer(ui::MsgBoxResult(answer));
    choose(f, id);

    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().title, QStringLiteral("NUMERAZIONE MACCHINA MANCANTE"));
    QCOMPARE(prompt->last().code, 52);
    if (answer == ui::vbYes) {
        // Answering yes unloads the schedule window and opens Form10 on the lathe model.
        QVERIFY(!ui::Registry::isLoaded(QStringLiteral("Form7")));
        auto &form10 = ui::form<plant_registry::Form10>();
        QVERIFY(form10.isVisible());
        QCOMPARE(form10.ID_MODELLO->text(), QString::number(lathe));
        // The selection stopped with the window given up.
        QVERIFY(!form.isNull());
        // The rest of the choice did not run, so the type and the label stay empty.
        QCOMPARE(form->DataCombo4->text(), QString());
        QCOMPARE(form->Label16->caption(), QString());
        // The window object lives until deferred deletes are flushed; only then is the QPointer
        // null.
        uisupport::flushDeletes();
        QVERIFY(form.isNull());
    } else {
        QVERIFY(ui::Registry::isLoaded(QStringLiteral("Form7")));
        // Answering no keeps the window and finishes the choice with the row's own keys and label.
        QCOMPARE(f.ID_MOD->text(), QString::number(lathe));
        QCOMPARE(f.ID_NUM->text(), QStringLiteral("77"));
        QCOMPARE(f.Label16->caption(), QStringLiteral("[Tornio]-[A 200]-[N°3]"));
        QVERIFY(f.Cmd_Stop->isEnabled());
    }
}

// A new filter or a refresh of the list is not a choice: the fields keep the chosen row
// and no row shows chosen.
void TestForm7Select::rebindingChoosesNothing()
{
    const Press p = seedPress();
    const int id = addScheduleRow(p.model, p.unit1, kMensile, kToday, kToday.addDays(1));
    addScheduleRow(p.model, p.unit2, kMensile, kToday, kToday.addDays(30));
    Form7 &f = openForm7();
    QSignalSpy changes(f.DataGrid1, &ui::DataGrid::RowColChange);
    choose(f, id);
    // Exactly one row-change signal comes from the click itself.
    QCOMPARE(changes.size(), 1);
    QVERIFY(!f.DataGrid1->selectionModel()->selectedRows().isEmpty());
    // Typing in the search box filters the grid to a single row.
    f.Txt_Search->setText(QStringLiteral("7"));
    QCOMPARE(f.DataGrid1->rowCount(), 1);
    f.Adodc3->refresh();
    // The refresh sends no row change and leaves no row selected, but the fields keep the chosen
    // row's key.
    QCOMPARE(changes.size(), 1);
    QVERIFY(f.DataGrid1->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(f.txtID->text(), QString::number(id));
}

// Tab moves on to the next control and Shift+Tab back to the previous one: the chosen row
// stays chosen, whatever a button then does with it. The arrow keys move in the list.
void TestForm7Select::tabLeavesTheList()
{
    const Press p = seedPress();
    const int first = addScheduleRow(p.model, p.unit1, kMensile, kToday, kToday.addDays(1));
    const int second = addScheduleRow(p.model, p.unit2, kMensile, kToday, kToday.addDays(2));
    addScheduleRow(p.model, p.unit1, kSettimanale, kToday, kToday.addDays(3));
    addScheduleRow(p.model, p.unit2, kSettimanale, kToday, kToday.addDays(4));
    Form7 &f = openForm7();
    ui::ScriptedPromptScope prompt;
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    choose(f, first);
    f.DataGrid1->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(f.DataGrid1->hasFocus());

    QSignalSpy changes(f.DataGrid1, &ui::DataGrid::RowColChange);
    QTest::keyClick(f.DataGrid1, Qt::Key_Tab);
    QVERIFY(!f.DataGrid1->hasFocus());
    QWidget *next = QApplication::focusWidget();
    QVERIFY(next);
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(f.DataGrid1->hasFocus());
    // Eight more tabs leave the grid and return without a row-change signal, so the chosen row
    // stays as it was.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(f.txtID->text(), QString::number(first));

    f.DataGrid1->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.DataGrid1->hasFocus());
    // The down arrow moves to the next grid row, which is the second schedule row, and the fields
    // follow it.
    QTest::keyClick(f.DataGrid1, Qt::Key_Down);
    QCOMPARE(f.txtID->text(), QString::number(second));
}

QTEST_MAIN(TestForm7Select)
#include "tst_form7_select.moc"
