// The assignment window: its design, load step, lists, pickers, row choices and buttons.
#include "proceduressupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>
#include <servicing_procedures/form13.h>
#include <servicing_procedures/windows.h>
#include <ui/geometry.h>

#include <QApplication>
#include <QFile>
#include <QtTest>

using namespace proceduressupport;
using servicing_procedures::Form13;
using testsupport::exec;
using testsupport::scalar;

namespace {

// Servicing type keys used as ID_VELK_TIPO. The tests tie 3 to "Mensile" and 4 to "Bimestrale".
constexpr int kSettimanale = 1;
constexpr int kMensile = 3;
constexpr int kBimestrale = 4;

// Three registered models, the press with two assignments and procedures for its monthly
// one.
struct Plant
{
    // Model keys from Tbl_Macchina. The last three fields are assignment keys from Tbl_Assegna_M.
    int press = 0;
    int lathe = 0;
    int drill = 0;
    int pressMonthly = 0;
    int pressWeekly = 0;
    int latheMonthly = 0;
};

// The press has a monthly assignment of 45 minutes and a weekly one of 10; the lathe has a monthly
// one with Null minutes; the drill has none. Procedures are inserted out of Num order, with Olio 2
// before Pulizia 1, so the tests show the lists sorted by Num.
Plant seedPlant()
{
    Plant p;
    p.press = addRegisteredModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    p.lathe = addRegisteredModel(QStringLiteral("Tornio"), QStringLiteral("A 200"));
    p.drill = addRegisteredModel(QStringLiteral("Trapano"), QStringLiteral("Z 10"));
    p.pressMonthly = addAssignment(p.press, kMensile, 45);
    p.pressWeekly = addAssignment(p.press, kSettimanale, 10);
    p.latheMonthly = addAssignment(p.lathe, kMensile);
    addTypeProcedure(p.press, kMensile, 2, QStringLiteral("Olio"), 30);
    addTypeProcedure(p.press, kMensile, 1, QStringLiteral("Pulizia"), 15);
    addTypeProcedure(p.press, kSettimanale, 1, QStringLiteral("Controllo"), 10);
    addProcedure(p.press, 2, QStringLiteral("Olio"));
    addProcedure(p.press, 1, QStringLiteral("Pulizia"));
    addProcedure(p.press, 3, QStringLiteral("Cinghie"));
    return p;
}

} // namespace

class TestForm13 : public QObject
{
    Q_OBJECT

private slots:
    // The fixture is built anew before each test function and each data row and destroyed after
    // it, giving a fresh folder and registry every time.
    void init() { m_fixture.emplace(); }
    void cleanup() { m_fixture.reset(); }

    void opensInItsDesignState();
    void loadRewritesTheHoursTexts_data();
    void loadRewritesTheHoursTexts();
    void loadWritesOnlyTheTextsThatDiffer();
    void listsFollowTheScheduleChoice_data();
    void listsFollowTheScheduleChoice();
    void showAllClearsTheScheduleChoice();
    void assignmentChosen();
    void assignmentClickedIsEdited();
    void longModelKeepsTheCountInTheTitle();
    void newAssignmentMode();
    void typeProcedureChosen();
    void generalProcedureChosen();
    void machinePickerNarrowsTheModels();
    void sameModelNameOnTwoMachines();
    void typePicker_data();
    void typePicker();
    void minutesBox();
    void focusColours();

private:
    std::optional<WindowFixture> m_fixture;
};

void TestForm13::opensInItsDesignState()
{
    const Plant p = seedPlant();
    // A model with an empty machine name must not add an empty machine to DataCombo2, yet its
    // model still appears in DataCombo3.
    registerModel(addModel(QString(), QStringLiteral("senza macchina")), QString(),
        QStringLiteral("senza macchina"));

    Form13 &f = openForm13();
    QCOMPARE(f.caption(), QStringLiteral("PROCEDURA MANUTENZIONI"));
    // Only registered machines, without an empty name; registered models by name; every type.
    QCOMPARE(comboItems(f.DataCombo2), QStringList({"Pressa", "Tornio", "Trapano"}));
    QCOMPARE(comboItems(f.DataCombo3), QStringList({"A 200", "P 40", "senza macchina", "Z 10"}));
    QCOMPARE(f.DataCombo4->count(), 9);
    QCOMPARE(f.DataCombo4->itemText(4), QStringLiteral("Quadrimestrale"));

    QCOMPARE(visibleCaptions(f.DataGrid2),
        QStringList(
            {"Macchina", "Modello", "Manutenzione", "Tot Min", "N° Macch", "Ore per Settimana"}));
    // Nine columns. Columns 0, 5 and 6 have zero width; the six with a width are the six captions
    // checked above.
    const QList<double> widths = {0, 2300, 2300, 1800, 700, 0, 0, 600, 1100};
    for (int i = 0; i < f.DataGrid2->columnCount(); ++i) {
        QCOMPARE(f.DataGrid2->column(i).width, widths.at(i));
        QVERIFY(f.DataGrid2->column(i).locked);
    }
    QCOMPARE(f.DataGrid2->column(5).caption, QStringLiteral("ID_MODELLO"));
    QCOMPARE(f.DataGrid2->column(6).caption, QStringLiteral("ID_VELK_TIPO"));
    // Counts the three rows of DataGrid2, one per assignment of seedPlant, not the three models.
    QCOMPARE(f.Label2->caption(), QStringLiteral("N° 3 Macchine "));
    QVERIFY(!f.DataGrid1->recordset().isOpen());
    QCOMPARE(f.Frame2->caption(), QStringLiteral("N° Procedure "));
    QCOMPARE(f.Frame1->caption(), QStringLiteral("N° Procedure Generali 0"));
    QVERIFY(!f.DataGrid3->recordset().isOpen());

    QVERIFY(!f.Cmd_Edit->isEnabled());
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    for (ui::CommandButton *b : {f.Cmd_Delete, f.Cmd_Add, f.Cmd_Vis_All, f.Cmd_Inserisci,
             f.Cmd_Aggiorna, f.Cmd_Delete2, f.Cmd_Print_Rapporto, f.Cmd_Print})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QCOMPARE(f.Cmd_Vis_All->caption(), QStringLiteral("Visualizza Tutto"));
    QVERIFY(!f.Txt_Tot_Min->isEnabled());
    QCOMPARE(f.Txt_Min->text(), QStringLiteral("0"));
    QCOMPARE(f.Txt_Min->maxLength(), 3);
    QCOMPARE(f.Frame10->caption(), QStringLiteral("Minuti"));
    // The hidden boxes start empty, so a later check for an empty text is not masked by
    // design-time text.
    for (QWidget *hidden : std::initializer_list<QWidget *> {f.Txt_ID_MODELLO, f.Txt_ID_VELK_TIPO,
             f.ID_MOD, f.ID_VELK, f.ID_MOD_OLD, f.ID_VELK_OLD, f.Txt_ID, f.Txt_ID_PROCEDURA,
             f.Txt_ID_PROCEDURA_General, f.Txt_Grid_Modello, f.Txt_Grid_Manutenzione}) {
        QVERIFY(!hidden->isVisibleTo(&f));
        QVERIFY2(ui::textOf(hidden).isEmpty(), qPrintable(hidden->objectName()));
    }
    QCOMPARE(f.Txt_Control_Min->text(), QStringLiteral("0"));
    // Opened from the menu, the height is 9959.04 - 2200 + 300 = 8059.04 twips. After Visualizza
    // Tutto it drops to 7759.04.
    QCOMPARE(f.left(), 2655.0);
    QCOMPARE(f.top(), 2200.0);
    QCOMPARE(f.height(), 9959.04 - 2200 + 300);
    Q_UNUSED(p);
}

// A Null minute count becomes ":". Others become hours and minutes, each padded to two digits, and
// hours go beyond 24 without wrapping: 6000 minutes gives "100:00".
void TestForm13::loadRewritesTheHoursTexts_data()
{
    QTest::addColumn<QVariant>("minutes");
    QTest::addColumn<QString>("hours");
    QTest::newRow("never computed") << QVariant() << QStringLiteral(":");
    QTest::newRow("0") << QVariant(0) << QStringLiteral("00:00");
    QTest::newRow("90") << QVariant(90) << QStringLiteral("01:30");
    QTest::newRow("6000") << QVariant(6000) << QStringLiteral("100:00");
}

void TestForm13::loadRewritesTheHoursTexts()
{
    QFETCH(QVariant, minutes);
    QFETCH(QString, hours);
    const int model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    const int id = addAssignment(model, kMensile, minutes);
    // Overwrites every hours text, so the check proves the load wrote it again.
    exec(QStringLiteral("UPDATE Tbl_Assegna_M SET Tempo_Ore = 'vecchio'"));

    // A hidden load, as the main window's timer makes, rewrites them too.
    ui::Registry::get(QString::fromLatin1(Form13::Name));
    QCOMPARE(
        scalar(QStringLiteral("SELECT Tempo_Ore FROM Tbl_Assegna_M WHERE ID = ?"), {id}).toString(),
        hours);
}

// The whole main database file; it is empty when the file cannot be opened, which is why the first
// snapshot is checked to be non-empty.
QByteArray databaseBytes()
{
    QFile file(ado::databasePath(ado::Db::Main));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A load after one that left every text in line with its minutes leaves the file as it
// was; minutes changed meanwhile get their text at the next load, the others keep theirs.
void TestForm13::loadWritesOnlyTheTextsThatDiffer()
{
    const int model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    const int monthly = addAssignment(model, kMensile, 90);
    const int weekly = addAssignment(model, kSettimanale, QVariant());
    const QString name = QString::fromLatin1(Form13::Name);
    // The first load brings the texts in line with the minutes; the unload and the snapshot
    // follow, so the second load is compared against a settled file.
    ui::Registry::get(name);
    ui::Registry::unload(name);
    const QByteArray written = databaseBytes();
    QVERIFY(!written.isEmpty());

    ui::Registry::get(name);
    QCOMPARE(databaseBytes(), written);
    ui::Registry::unload(name);

    // Only the monthly minutes change, from 90 to 45, so only its text moves from "01:30" to
    // "00:45".
    exec(QStringLiteral("UPDATE Tbl_Assegna_M SET Tempo_Minuti = 45 WHERE ID = ?"), {monthly});
    ui::Registry::get(name);
    const auto hoursOf = [](int id) {
        return scalar(QStringLiteral("SELECT Tempo_Ore FROM Tbl_Assegna_M WHERE ID = ?"), {id})
            .toString();
    };
    QCOMPARE(hoursOf(monthly), QStringLiteral("00:45"));
    QCOMPARE(hoursOf(weekly), QStringLiteral(":"));
}

void TestForm13::listsFollowTheScheduleChoice_data()
{
    QTest::addColumn<bool>("model");
    QTest::addColumn<bool>("type");
    QTest::newRow("nothing chosen") << false << false;
    QTest::newRow("model and type") << true << true;
    QTest::newRow("model without type") << true << false;
    QTest::newRow("type without model") << false << true;
}

void TestForm13::listsFollowTheScheduleChoice()
{
    QFETCH(bool, model);
    QFETCH(bool, type);
    const Plant p = seedPlant();
    if (model)
        standInForm7().ID_MOD->setText(QString::number(p.press));
    if (type)
        standInForm7().ID_VELK->setText(QString::number(kMensile));
    // Catches any prompt, so the test can check that no message was shown in any combination.
    ui::ScriptedPromptScope prompt;

    Form13 &f = openForm13();
    QCOMPARE(f.Txt_ID_MODELLO->text(), model ? QString::number(p.press) : QString());
    QCOMPARE(f.Txt_ID_VELK_TIPO->text(), type ? QString::number(kMensile) : QString());
    QVERIFY(prompt->shown().isEmpty());
    if (!model && !type) {
        QCOMPARE(gridColumn(f.DataGrid2, "Modello"), QStringList({"A 200", "P 40", "P 40"}));
        QCOMPARE(f.Label2->caption(), QStringLiteral("N° 3 Macchine "));
        QVERIFY(!f.DataGrid1->recordset().isOpen());
        QCOMPARE(f.Frame2->caption(), QStringLiteral("N° Procedure "));
    } else if (model && type) {
        QCOMPARE(gridColumn(f.DataGrid2, "ID"), QStringList({QString::number(p.pressMonthly)}));
        QCOMPARE(visibleCaptions(f.DataGrid2),
            QStringList({"Macchina", "Modello", "Manutenzione", "Tot Min", "N° Macch",
                "Ore per Settimana"}));
        QCOMPARE(f.Label2->caption(), QStringLiteral("N° 1 Macchine "));
        QCOMPARE(gridColumn(f.DataGrid1, "Titolo"), QStringList({"Pulizia", "Olio"}));
        QCOMPARE(visibleCaptions(f.DataGrid1), QStringList({"Num", "Titolo", "Minuti"}));
        QCOMPARE(f.Frame2->caption(), QStringLiteral("N° Procedure Manutenzione Mensile 2"));
        for (int i = 0; i < f.DataGrid1->columnCount(); ++i)
            QCOMPARE(f.DataGrid1->column(i).locked, i != 7);
    } else {
        // Only half a choice: no assignment, no procedures, and nothing to tell.
        QCOMPARE(f.DataGrid2->rowCount(), 0);
        QCOMPARE(f.Label2->caption(), QStringLiteral("N° 0 Macchine "));
        QVERIFY(!f.DataGrid1->recordset().isOpen());
        QCOMPARE(f.Frame2->caption(), QStringLiteral("N° Procedure "));
    }
}

// Visualizza Tutto replaces the window. flushDeletes drops the old one so ui::form returns the new
// instance, which must differ from the one clicked.
void TestForm13::showAllClearsTheScheduleChoice()
{
    const Plant p = seedPlant();
    standInForm7().ID_MOD->setText(QString::number(p.press));
    standInForm7().ID_VELK->setText(QString::number(kMensile));
    standInForm7().DataCombo4->setText(QStringLiteral("Mensile"));
    Form13 *before = &openForm13();
    QCOMPARE(before->DataGrid2->rowCount(), 1);

    QTest::mouseClick(before->Cmd_Vis_All, Qt::LeftButton);
    uisupport::flushDeletes();
    Form13 &f = ui::form<Form13>();
    QVERIFY(&f != before);
    QVERIFY(f.isVisible());
    QVERIFY(standInForm7().ID_MOD->text().isEmpty());
    QVERIFY(standInForm7().ID_VELK->text().isEmpty());
    QVERIFY(standInForm7().DataCombo4->text().isEmpty());
    QCOMPARE(f.DataGrid2->rowCount(), 3);
    QVERIFY(!f.DataGrid1->recordset().isOpen());
    // Down to the bottom band, without the 300 twips of the menu.
    QCOMPARE(f.left(), 2655.0);
    QCOMPARE(f.top(), 2200.0);
    QCOMPARE(f.height(), 9959.04 - 2200);
}

void TestForm13::assignmentChosen()
{
    const Plant p = seedPlant();
    Form13 &f = openForm13();
    // Fills the procedure fields and turns Frame10 red, so the checks below show that choosing an
    // assignment resets them.
    f.Txt_Titolo->setText(QStringLiteral("vecchio"));
    f.Txt_Min->setText(QStringLiteral("12"));
    f.Txt_Control_Min->setText(QStringLiteral("1"));
    ui::setBackColor(f.Frame10, ui::colors::WarningRed);
    f.Txt_ID_PROCEDURA->setText(QStringLiteral("99"));

    const int row = gridColumn(f.DataGrid2, "ID").indexOf(QString::number(p.pressMonthly));
    f.DataGrid2->clickCell(row, 1);
    QCOMPARE(f.Txt_ID->text(), QString::number(p.pressMonthly));
    QCOMPARE(f.ID_MOD->text(), QString::number(p.press));
    QCOMPARE(f.ID_MOD_OLD->text(), QString::number(p.press));
    QCOMPARE(f.ID_VELK->text(), QString::number(kMensile));
    QCOMPARE(f.ID_VELK_OLD->text(), QString::number(kMensile));
    QCOMPARE(f.DataCombo2->text(), QStringLiteral("Pressa"));
    QCOMPARE(f.DataCombo3->text(), QStringLiteral("P 40"));
    QCOMPARE(f.DataCombo4->text(), QStringLiteral("Mensile"));
    QCOMPARE(f.Txt_Tot_Min->text(), QStringLiteral("45"));
    // The fields of the procedure chosen before are reset and the blinking stops.
    QVERIFY(f.Txt_Titolo->text().isEmpty());
    QCOMPARE(f.Txt_Min->text(), QStringLiteral("0"));
    QCOMPARE(f.Txt_Control_Min->text(), QStringLiteral("0"));
    QCOMPARE(ui::backColor(f.Frame10), QColor(255, 255, 255));
    QVERIFY(f.Txt_ID_PROCEDURA->text().isEmpty());

    QCOMPARE(gridColumn(f.DataGrid1, "Titolo"), QStringList({"Pulizia", "Olio"}));
    QCOMPARE(f.Frame2->caption(), QStringLiteral("N° Procedure Manutenzione Mensile 2"));
    QCOMPARE(gridColumn(f.DataGrid3, "Titolo"), QStringList({"Pulizia", "Olio", "Cinghie"}));
    QCOMPARE(visibleCaptions(f.DataGrid3), QStringList({"Num", "Titolo"}));
    // The count comes first, then the model name: three general procedures of P 40.
    QCOMPARE(f.Frame1->caption(), QStringLiteral("3 Procedure Generali P 40"));

    // An assignment without procedures or general procedures names its own type and model.
    f.DataGrid2->clickCell(
        gridColumn(f.DataGrid2, "ID").indexOf(QString::number(p.latheMonthly)), 1);
    QCOMPARE(f.DataGrid1->rowCount(), 0);
    QCOMPARE(f.Frame2->caption(), QStringLiteral("N° Procedure Manutenzione Mensile 0"));
    QCOMPARE(f.Frame1->caption(), QStringLiteral("0 Procedure Generali A 200"));
    QCOMPARE(f.ID_MOD->text(), QString::number(p.lathe));
}

// After Nuovo, a click on an assignment leaves new mode. Edit reads MODIFICA again and only the
// type picker stays open.
void TestForm13::assignmentClickedIsEdited()
{
    seedPlant();
    Form13 &f = openForm13();
    QTest::mouseClick(f.Cmd_Add, Qt::LeftButton);
    f.DataGrid2->clickCell(0, 2);
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    QVERIFY(f.Cmd_Edit->isEnabled());
    QVERIFY(f.Cmd_Delete->isEnabled());
    QVERIFY(f.Cmd_Add->isEnabled());
    QVERIFY(!f.DataCombo2->isEnabled());
    QVERIFY(!f.DataCombo3->isEnabled());
    QVERIFY(f.DataCombo4->isEnabled());
}

// A model's name too long for the frame of its general procedures leaves the count at the
// title's start in sight: the title is cut at the right.
void TestForm13::longModelKeepsTheCountInTheTitle()
{
    // A name long enough that the caption is wider than the frame, which the test checks before
    // comparing the cut.
    const QString name
        = QStringLiteral("PA-2000 Serie Speciale Automatica con alimentatore a nastro");
    const int model = addRegisteredModel(QStringLiteral("Pressa"), name);
    const int assignment = addAssignment(model, kMensile);
    for (int number = 1; number <= 4; ++number)
        addProcedure(model, number, QStringLiteral("Controllo %1").arg(number));
    Form13 &f = openForm13();
    f.DataGrid2->clickCell(gridColumn(f.DataGrid2, "ID").indexOf(QString::number(assignment)), 1);
    QCOMPARE(f.Frame1->caption(), QStringLiteral("4 Procedure Generali ") + name);
    QVERIFY(f.Frame1->fontMetrics().horizontalAdvance(f.Frame1->caption()) > f.Frame1->width());
    QCOMPARE(uisupport::frameTitleLine(f.Frame1), uisupport::titleLineCutAtTheRight(f.Frame1));
}

void TestForm13::newAssignmentMode()
{
    const Plant p = seedPlant();
    Form13 &f = openForm13();
    f.DataGrid2->clickCell(0, 1);
    // Txt_Num is filled so the check after Add can show that Add empties it.
    f.Txt_Num->setText(QStringLiteral("4"));

    // Add turns Edit into SALVA and disables Add and Delete. It also empties the pickers and the
    // fields, with minutes back to "0".
    QTest::mouseClick(f.Cmd_Add, Qt::LeftButton);
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
    QVERIFY(f.Cmd_Edit->isEnabled());
    QVERIFY(!f.Cmd_Add->isEnabled());
    QVERIFY(!f.Cmd_Delete->isEnabled());
    QVERIFY(f.DataCombo2->isEnabled());
    QVERIFY(f.DataCombo3->isEnabled());
    for (const QString &text : {f.DataCombo2->text(), f.DataCombo3->text(), f.DataCombo4->text(),
             f.Txt_Tot_Min->text(), f.Txt_Num->text()})
        QVERIFY(text.isEmpty());
    QCOMPARE(f.Txt_Min->text(), QStringLiteral("0"));
    // The emptied pickers name no model and no type.
    QVERIFY(f.ID_MOD->text().isEmpty());
    QVERIFY(f.ID_VELK->text().isEmpty());

    // Choosing Tornio, A 200 and Bimestrale must fill in the lathe's key and type key 4.
    f.DataCombo2->setText(QStringLiteral("Tornio"));
    f.DataCombo3->setText(QStringLiteral("A 200"));
    f.DataCombo4->setText(QStringLiteral("Bimestrale"));
    QCOMPARE(f.ID_MOD->text(), QString::number(p.lathe));
    QCOMPARE(f.ID_VELK->text(), QString::number(kBimestrale));
}

void TestForm13::typeProcedureChosen()
{
    const Plant p = seedPlant();
    Form13 &f = openForm13();
    f.DataGrid2->clickCell(
        gridColumn(f.DataGrid2, "ID").indexOf(QString::number(p.pressMonthly)), 1);
    // Disabled by hand so the click is seen to enable them again.
    f.Cmd_Delete2->setEnabled(false);
    f.Cmd_Edit->setEnabled(false);

    // Row 1 is Olio, because the monthly list is ordered by Num: Pulizia 1, Olio 2.
    f.DataGrid1->clickCell(1, 5);
    QVERIFY(f.Cmd_Delete2->isEnabled());
    QVERIFY(f.Cmd_Edit->isEnabled());
    QCOMPARE(f.Txt_Grid_Modello->text(), QStringLiteral("P 40"));
    QCOMPARE(f.Txt_Grid_Manutenzione->text(), QStringLiteral("Mensile"));
    QCOMPARE(f.Txt_ID_PROCEDURA->text(),
        scalar(QStringLiteral("SELECT ID_Procedura FROM Tbl_ProcedureM WHERE Titolo = 'Olio'"))
            .toString());
}

void TestForm13::generalProcedureChosen()
{
    const Plant p = seedPlant();
    exec(QStringLiteral("UPDATE Tbl_Proc_General SET Procedura = 'Cambiare il filtro' WHERE "
                        "Titolo = 'Olio'"));
    Form13 &f = openForm13();
    f.DataGrid2->clickCell(
        gridColumn(f.DataGrid2, "ID").indexOf(QString::number(p.pressMonthly)), 1);
    f.Txt_Min->setText(QStringLiteral("25"));
    f.Txt_Control_Min->setText(QStringLiteral("1"));
    ui::setBackColor(f.Frame10, ui::colors::WarningRed);

    // Moving there by keyboard acts as a click. Row 1 of the general list is Olio (Num 2), between
    // Pulizia and Cinghie.
    f.DataGrid3->keyToCell(1, 4);
    QCOMPARE(f.Txt_Titolo->text(), QStringLiteral("Olio"));
    QCOMPARE(f.Txt_Procedura->text(), QStringLiteral("Cambiare il filtro"));
    QCOMPARE(f.Txt_Num->text(), QStringLiteral("2"));
    QCOMPARE(f.Txt_ID_PROCEDURA_General->text(),
        scalar(QStringLiteral("SELECT ID_Procedura FROM Tbl_Proc_General WHERE Titolo = 'Olio'"))
            .toString());
    QCOMPARE(f.Txt_Min->text(), QStringLiteral("0"));
    QCOMPARE(f.Txt_Control_Min->text(), QStringLiteral("0"));
    QCOMPARE(ui::backColor(f.Frame10), QColor(255, 255, 255));
    QVERIFY(f.Cmd_Edit->isEnabled());
}

// Five models: three from seedPlant and two added here, one under a machine name that holds an
// apostrophe.
void TestForm13::machinePickerNarrowsTheModels()
{
    seedPlant();
    const int quote = addRegisteredModel(QStringLiteral("Piega'trice"), QStringLiteral("PT 1"));
    const int press2 = addRegisteredModel(QStringLiteral("Pressa"), QStringLiteral("P 80"));
    Form13 &f = openForm13();
    QCOMPARE(f.DataCombo3->count(), 5);

    // "Pr" names no machine, so the list keeps all five. Only the full "Pressa" narrows it to P 40
    // and P 80.
    QTest::keyClicks(f.DataCombo2, QStringLiteral("Pr"));
    QCOMPARE(f.DataCombo3->count(), 5);
    QTest::keyClicks(f.DataCombo2, QStringLiteral("essa"));
    QCOMPARE(comboItems(f.DataCombo3), QStringList({"P 40", "P 80"}));

    // The machine is matched in any case, apostrophe included.
    f.DataCombo2->setText(QStringLiteral("piega'TRICE"));
    QCOMPARE(comboItems(f.DataCombo3), QStringList({"PT 1"}));
}

// Two machines share the model name P200. The model key must come from the pair of machine and
// model, not from the model name alone.
void TestForm13::sameModelNameOnTwoMachines()
{
    const int press = addRegisteredModel(QStringLiteral("Pressa"), QStringLiteral("P200"));
    const int lathe = addRegisteredModel(QStringLiteral("Tornio"), QStringLiteral("P200"));
    Form13 &f = openForm13();
    QTest::mouseClick(f.Cmd_Add, Qt::LeftButton);

    f.DataCombo2->setText(QStringLiteral("Tornio"));
    f.DataCombo3->setText(QStringLiteral("P200"));
    QCOMPARE(f.ID_MOD->text(), QString::number(lathe));
    f.DataCombo2->setText(QStringLiteral("Pressa"));
    QCOMPARE(f.ID_MOD->text(), QString::number(press));
    // Typed in another case, the pair is the same.
    f.DataCombo3->setText(QStringLiteral("p200"));
    QCOMPARE(f.ID_MOD->text(), QString::number(press));
    // A text that names no model of the machine shown leaves no model, without a message.
    ui::ScriptedPromptScope prompt;
    // "P20" is only a prefix, so no model is chosen.
    f.DataCombo3->setText(QStringLiteral("P20"));
    QVERIFY(f.ID_MOD->text().isEmpty());
    QVERIFY(prompt->shown().isEmpty());

    // A chosen assignment keeps its own model's id.
    const int latheAssignment = addAssignment(lathe, kMensile);
    addAssignment(press, kMensile);
    // The window is replaced as in showAllClearsTheScheduleChoice, so the test goes on with the
    // new instance g.
    QTest::mouseClick(f.Cmd_Vis_All, Qt::LeftButton);
    uisupport::flushDeletes();
    Form13 &g = ui::form<Form13>();
    g.DataGrid2->clickCell(
        gridColumn(g.DataGrid2, "ID").indexOf(QString::number(latheAssignment)), 1);
    QCOMPARE(g.ID_MOD->text(), QString::number(lathe));
    QCOMPARE(g.DataCombo2->text(), QStringLiteral("Tornio"));
}

void TestForm13::typePicker_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    // ID_VELK starts as "7", so an empty result shows the picker cleared it. Only a whole name, in
    // any case, sets a type.
    QTest::newRow("a name") << QStringLiteral("Bimestrale") << QString::number(kBimestrale);
    QTest::newRow("ignoring case") << QStringLiteral("mensile") << QString::number(kMensile);
    QTest::newRow("part of a name") << QStringLiteral("Mens") << QString();
    QTest::newRow("an apostrophe") << QStringLiteral("Mens'ile") << QString();
}

void TestForm13::typePicker()
{
    QFETCH(QString, text);
    QFETCH(QString, type);
    Form13 &f = openForm13();
    f.ID_VELK->setText(QStringLiteral("7"));
    ui::ScriptedPromptScope prompt;
    f.DataCombo4->setText(text);
    QCOMPARE(f.ID_VELK->text(), type);
    QVERIFY(prompt->shown().isEmpty());
}

// The box never stays empty. Backspace on "0" leaves "0", and deleting the last digit gives "0"
// again.
void TestForm13::minutesBox()
{
    Form13 &f = openForm13();
    f.Txt_Min->setFocus();
    QTest::keyClick(f.Txt_Min, Qt::Key_Backspace);
    QCOMPARE(f.Txt_Min->text(), QStringLiteral("0"));
    f.Txt_Min->selectAll();
    // Only digits are kept: "1a5,x" gives "15".
    QTest::keyClicks(f.Txt_Min, QStringLiteral("1a5,x"));
    QCOMPARE(f.Txt_Min->text(), QStringLiteral("15"));
    // maxLength 3 keeps "157" out of "1579".
    QTest::keyClicks(f.Txt_Min, QStringLiteral("79"));
    QCOMPARE(f.Txt_Min->text(), QStringLiteral("157"));
    QTest::keyClick(f.Txt_Min, Qt::Key_Backspace);
    QTest::keyClick(f.Txt_Min, Qt::Key_Backspace);
    QCOMPARE(f.Txt_Min->text(), QStringLiteral("1"));
    QTest::keyClick(f.Txt_Min, Qt::Key_Backspace);
    QCOMPARE(f.Txt_Min->text(), QStringLiteral("0"));
}

// Each picker and the minutes box turn orange on focus and white when focus moves on. The window
// is made active first, and QTRY waits for the colour, which changes only after focus events
// arrive.
void TestForm13::focusColours()
{
    Form13 &f = openForm13();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    for (QWidget *field :
        std::initializer_list<QWidget *> {f.DataCombo2, f.DataCombo3, f.DataCombo4, f.Txt_Min}) {
        field->setFocus();
        QTRY_COMPARE(ui::backColor(field), ui::colors::FocusOrange);
        f.DataGrid2->setFocus();
        QTRY_COMPARE(ui::backColor(field), ui::colors::White);
    }
}

QTEST_MAIN(TestForm13)
#include "tst_form13.moc"
