// The schedule window's list panel: the unit and type pairs without a schedule row after
// the rebuild and its marking walk with the progress display, the stopped units, a chosen
// row turned into a new entry or showing the unit's stop, and the close label.
#include "schedulesupport.h"

#include <servicing_schedule/form7.h>

#include <QElapsedTimer>
#include <QtTest>

using namespace proceduressupport;
using namespace schedulesupport;
using servicing_schedule::Form7;
using testsupport::exec;
using testsupport::scalar;

namespace {

// Tests for the list panel of the schedule window, built through the shared schedule fixture and
// its helpers. Each test inserts models, units, type assignments, schedule rows or stops, opens
// the window with a scripted prompt scope, and presses one of the two panel buttons. The small
// helpers read the panel's grid back as text rows, sort the types within each unit, move the
// pointer over a control or click a listed row. Most tests end by checking that no prompt was
// shown, so any message box counts as a failure.
constexpr int kSettimanale = 1;
constexpr int kMensile = 3;
constexpr int kBimestrale = 4;
const QDate kToday(2016, 3, 5);

// Inserts a unit number under a model and returns its key by looking the pair back up, so callers
// never depend on how the table hands out keys.
int addUnit(int model, const QString &number)
{
    exec(QStringLiteral("INSERT INTO Tbl_Numerazione (Numerazione, ID_MODELLO) VALUES (?, ?)"),
        {number, model});
    return unitOf(model, number);
}

// Assigns a type to a model and gives it one procedure, so the pair counts as assigned when the
// missing pairs are rebuilt.
void assign(int model, int type)
{
    addAssignment(model, type, 10);
    addTypeProcedure(model, type, 1, QStringLiteral("Controllo"), 10);
}

// Each listed row as "machine|model|number|type", in the panel's order.
QStringList listed(const Form7 &f)
{
    // Grid columns 3, 4, 1 and 5 give the machine, model, number and type, in that order.
    QStringList rows;
    const ado::Recordset rs = f.DataGrid3->recordset();
    for (int r = 0; r < rs.recordCount(); ++r)
        rows << QStringList(
            {ado::displayText(rs.valueAt(r, 3)), ado::displayText(rs.valueAt(r, 4)),
                ado::displayText(rs.valueAt(r, 1)), ado::displayText(rs.valueAt(r, 5))})
                    .join(QLatin1Char('|'));
    return rows;
}

// The types of one unit come in no set order: they are sorted among themselves.
QStringList sortedTies(QStringList rows)
{
    // A unit is identified by the first three fields, for example "Pressa|P 40|10" in "Pressa|P
    // 40|10|Mensile".
    const auto pair = [](const QString &row) { return row.section(QLatin1Char('|'), 0, 2); };
    int start = 0;
    // The loop runs to i equal to the size so that the last group is sorted too; an empty list
    // skips the loop. For example, rows ending in "10|Mensile" then "10|Bimestrale" form one group
    // and are swapped.
    for (int i = 1; i <= rows.size(); ++i) {
        if (i < rows.size() && pair(rows[i]) == pair(rows[start]))
            continue;
        std::sort(rows.begin() + start, rows.begin() + i);
        start = i;
    }
    return rows;
}

// A column of the panel's list by position, as shown.
QStringList cells(const Form7 &f, int column)
{
    QStringList shown;
    const ado::Recordset rs = f.DataGrid3->recordset();
    for (int r = 0; r < rs.recordCount(); ++r)
        shown << ado::displayText(rs.valueAt(r, column));
    return shown;
}

// The pointer moved over a control.
void moveOver(QWidget *control)
{
    // Sends a button-less move event at the centre of the control, which is enough for the hover
    // handling that the close-label test checks.
    const QPointF at(control->width() / 2.0, control->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, at, control->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(control, &move);
}

void chooseListed(Form7 &f, int row)
{
    // Clicks the machine column of the row; the click on the cell is what makes the form react.
    f.DataGrid3->clickCell(row, 3);
}

int listedRow(const Form7 &f, const QString &entry)
{
    return int(listed(f).indexOf(entry));
}

} // namespace

// Test cases for the panel, each one filling in its own rows through the fixture before opening
// the window.
class TestForm7Lacking : public ScheduleTest
{
    Q_OBJECT

private slots:
    void missingPairsListed();
    void missingPairEntersInsertModeAndSaves();
    void namesakeModelsKeepThePairsOwnModel_data();
    void namesakeModelsKeepThePairsOwnModel();
    void stoppedUnitsListed();
    void stoppedUnitChosenShowsItsStop();
    void closeLabelHidesThePanel();
    void progressRunsToAHundredAndHides();
    void longWalkPaintsAtIntervals_data();
    void longWalkPaintsAtIntervals();
    void emptyScheduleRunsNoStep();
    void unreadableScheduleEndsTheWalk();
};

void TestForm7Lacking::missingPairsListed()
{
    // Press units 1, 2 and 10 with two assigned types make six pairs, of which three are
    // scheduled; the shear's only pair is unscheduled, so the panel should list four.
    const int press = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    const int p1 = addUnit(press, QStringLiteral("1"));
    const int p2 = addUnit(press, QStringLiteral("2"));
    addUnit(press, QStringLiteral("10"));
    assign(press, kMensile);
    assign(press, kBimestrale);
    const int shear = addModel(QStringLiteral("Cesoia"), QStringLiteral("C1"));
    addUnit(shear, QStringLiteral("3"));
    assign(shear, kMensile);
    const int oven = addModel(QStringLiteral("Forno"), QStringLiteral("F1"));
    addUnit(oven, QStringLiteral("1"));
    addScheduleRow(press, p1, kMensile, kToday, kToday);
    addScheduleRow(press, p1, kBimestrale, kToday, kToday);
    addScheduleRow(press, p2, kMensile, kToday, kToday);
    // A type no longer assigned changes nothing.
    addScheduleRow(press, p2, kSettimanale, kToday, kToday);

    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    QVERIFY(!f.Frame3->isVisible());
    QTest::mouseClick(f.Cmd_Senza_Manutenzione, Qt::LeftButton);
    QVERIFY(f.Frame3->isVisible());
    // Unit 2 is expected before unit 10, so the panel orders units by number rather than by text;
    // only the types inside a unit are re-sorted.
    QCOMPARE(sortedTies(listed(f)),
        QStringList({"Cesoia|C1|3|Mensile", "Pressa|P 40|2|Bimestrale", "Pressa|P 40|10|Bimestrale",
            "Pressa|P 40|10|Mensile"}));
    QCOMPARE(f.Frame3->caption(), QStringLiteral("Sono 4 le Manutenzioni Mancanti"));
    QCOMPARE(f.DataGrid3->column(1).caption, QStringLiteral("N°"));
    QVERIFY(!f.DataGrid3->column(0).visible);
    QVERIFY(!f.DataGrid3->column(6).visible);
    // The model without assignments stands in the work table with no type.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Not_Velkora WHERE ID_MODELLO = ? "
                                   "AND ID_VELK_TIPO IS NULL"),
                 {oven})
                 .toInt(),
        1);
    // Eight work rows: six press pairs, one shear pair and the oven's single typeless row; the
    // unassigned type on unit 2 adds none.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Not_Velkora")).toInt(), 8);
    // A scheduled pair carries its unit key in the Velkora column, and only unscheduled pairs have
    // nothing there.
    QCOMPARE(scalar(QStringLiteral("SELECT Velkora FROM Tbl_Not_Velkora WHERE ID_NUM = ? AND "
                                   "ID_VELK_TIPO = ?"),
                 {p2, kMensile})
                 .toString(),
        QString::number(p2));
    QVERIFY(prompt->shown().isEmpty());
}

void TestForm7Lacking::missingPairEntersInsertModeAndSaves()
{
    const int press = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    const int unit = addUnit(press, QStringLiteral("4"));
    assign(press, kBimestrale);
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    QTest::mouseClick(f.Cmd_Senza_Manutenzione, Qt::LeftButton);
    QCOMPARE(listed(f), QStringList({"Pressa|P 40|4|Bimestrale"}));
    chooseListed(f, 0);
    // Choosing a missing pair leaves the form in insert mode: only SALVA stays enabled and txtID
    // is empty because no schedule row exists yet.
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
    QVERIFY(f.Cmd_Edit->isEnabled());
    QVERIFY(!f.Cmd_Add->isEnabled());
    QVERIFY(!f.Cmd_Delete->isEnabled());
    QVERIFY(!f.DTPicker2->isVisible());
    QCOMPARE(f.DataCombo3->text(), QStringLiteral("Pressa"));
    QCOMPARE(f.DataCombo2->text(), QStringLiteral("P 40"));
    QCOMPARE(f.DataCombo1->text(), QStringLiteral("4"));
    QCOMPARE(f.DataCombo4->text(), QStringLiteral("Bimestrale"));
    // The frequency comes from the type's own record, so eight here; saving must then put the next
    // date 8 × 7 = 56 days after the last.
    QCOMPARE(f.txtFrequenza->text(), QStringLiteral("8"));
    QCOMPARE(f.ID_MOD->text(), QString::number(press));
    QCOMPARE(f.ID_NUM->text(), QString::number(unit));
    QCOMPARE(f.ID_VELK->text(), QString::number(kBimestrale));
    QCOMPARE(f.txtID->text(), QString());
    QCOMPARE(f.Label16->caption(), QStringLiteral("[Pressa]-[P 40]-[N°4]"));
    QVERIFY(f.Frame3->isVisible());

    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    QVERIFY(prompt->shown().isEmpty());
    ado::Recordset row = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Velkora"));
    QCOMPARE(row.recordCount(), 1);
    QCOMPARE(row[QStringLiteral("ID_NUM")].value().toInt(), unit);
    QCOMPARE(row[QStringLiteral("ID_VELK_TIPO")].value().toInt(), kBimestrale);
    QCOMPARE(row[QStringLiteral("Ultima")].value().toDate(), kToday);
    QCOMPARE(row[QStringLiteral("Prossima")].value().toDate(), kToday.addDays(56));
    // After a save, the check goes through current() and finds the panel closed.
    QVERIFY(!current().Frame3->isVisible());
}

void TestForm7Lacking::namesakeModelsKeepThePairsOwnModel_data()
{
    QTest::addColumn<QString>("otherMachine");
    // In the second row both models have the same machine and model names, so only the row's own
    // key can tell them apart.
    QTest::newRow("two machines with a P200") << QStringLiteral("Pressa");
    QTest::newRow("one machine with two P200") << QStringLiteral("Tornio");
}

// The pair of the second "Tornio" "P200" is chosen: its own model is scheduled.
void TestForm7Lacking::namesakeModelsKeepThePairsOwnModel()
{
    QFETCH(QString, otherMachine);
    const int other = addModel(otherMachine, QStringLiteral("P200"));
    const int lathe = addModel(QStringLiteral("Tornio"), QStringLiteral("P200"));
    addUnit(other, QStringLiteral("1"));
    const int unit = addUnit(lathe, QStringLiteral("1"));
    assign(other, kMensile);
    assign(lathe, kMensile);
    // Only the other model's unit is scheduled, which leaves the lathe's pair as the single
    // missing one.
    addScheduleRow(other, unitOf(other, QStringLiteral("1")), kMensile, kToday, kToday);
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    QTest::mouseClick(f.Cmd_Senza_Manutenzione, Qt::LeftButton);
    QCOMPARE(listed(f), QStringList({"Tornio|P200|1|Mensile"}));
    chooseListed(f, 0);
    // The keys must be those of the lathe model, not of the first model that matches the names.
    QCOMPARE(f.ID_MOD->text(), QString::number(lathe));
    QCOMPARE(f.ID_NUM->text(), QString::number(unit));
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    QVERIFY(prompt->shown().isEmpty());
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Velkora WHERE ID_MODELLO = ? AND "
                                   "ID_NUM = ?"),
                 {lathe, unit})
                 .toInt(),
        1);
}

void TestForm7Lacking::stoppedUnitsListed()
{
    const int press = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    const int u10 = addUnit(press, QStringLiteral("10"));
    const int u2 = addUnit(press, QStringLiteral("2"));
    const int u3 = addUnit(press, QStringLiteral("3"));
    const auto stop = [](int unit, int type, const QVariant &since) {
        exec(QStringLiteral("INSERT INTO Tbl_Fermi_Macchina (ID_NUM, ID_VELK_TIPO, Ferma_Dal, "
                            "Numero_Stop) VALUES (?, ?, ?, 1)"),
            {unit, type, since});
    };
    // Two types since one date: one row; two dates: two rows; restarted: none.
    stop(u2, kMensile, QDate(2016, 3, 1));
    // Same unit and same start date for two types: the panel should merge them into one row.
    stop(u2, kBimestrale, QDate(2016, 3, 1));
    stop(u10, kMensile, QDate(2016, 2, 1));
    // Two different start dates on unit 10 give two rows.
    stop(u10, kBimestrale, QDate(2016, 2, 20));
    // A stop with no start date counts as a restarted unit and is not listed.
    stop(u3, kMensile, QVariant());
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    QTest::mouseClick(f.Command3, Qt::LeftButton);
    QVERIFY(f.Frame3->isVisible());
    QCOMPARE(f.Frame3->caption(), QStringLiteral("Sono 3 le Macchine Ferme"));
    // Column 4 holds the number, in the expected order 2, 10, 10.
    QCOMPARE(cells(f, 4), QStringList({"2", "10", "10"}));
    // The first row belongs to unit 2. The two dates of unit 10 come in no fixed order, so they
    // are sorted before the comparison.
    QStringList since = cells(f, 0).mid(1);
    since.sort();
    QCOMPARE(since, QStringList({"01/02/2016", "20/02/2016"}));
    QCOMPARE(f.DataGrid3->column(0).caption, QStringLiteral("FERMA DAL"));
    QCOMPARE(f.DataGrid3->column(4).caption, QStringLiteral("N°"));
    QVERIFY(!f.DataGrid3->column(3).visible);
    QVERIFY(prompt->shown().isEmpty());
}

void TestForm7Lacking::stoppedUnitChosenShowsItsStop()
{
    const int press = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    const int unit = addUnit(press, QStringLiteral("5"));
    assign(press, kMensile);
    // The stored total of six stop days is the base for the day count expected below.
    exec(QStringLiteral("INSERT INTO Tbl_Fermi_Macchina (ID_NUM, ID_VELK_TIPO, Ferma_Dal, "
                        "Numero_Stop, TOT_Giorni_Stop) VALUES (?, ?, ?, 2, 6)"),
        {unit, kMensile, QDate(2016, 3, 1)});
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    QTest::mouseClick(f.Command3, Qt::LeftButton);
    chooseListed(f, 0);
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
    QVERIFY(!f.Cmd_Add->isEnabled());
    // A stop row leaves the entry combos and key boxes empty: the stop frame is shown instead of a
    // schedule entry.
    for (ui::DataCombo *combo : {f.DataCombo1, f.DataCombo2, f.DataCombo3, f.DataCombo4})
        QCOMPARE(combo->text(), QString());
    for (ui::TextBox *key : {f.ID_MOD, f.ID_NUM, f.ID_VELK, f.txtID})
        QCOMPARE(key->text(), QString());
    QVERIFY(f.Frame2->isVisible());
    QCOMPARE(ui::geometry(f.Frame2).left, 0.0);
    QCOMPARE(ui::geometry(f.Frame2).top, 0.0);
    QVERIFY(f.DTPicker3->isVisible());
    QCOMPARE(f.DTPicker6->value(), QDate(2016, 3, 1));
    QVERIFY(f.Cmd_Confirm->isVisible());
    QVERIFY(f.Cmd_Avviamento->isVisible());
    // Ten days: the six stored days plus the four days from the stop's start to the fixed today.
    QCOMPARE(f.Txt_Day_Stop->text(), QStringLiteral("10"));
    QCOMPARE(f.Txt_Numero_Stop->text(), QStringLiteral("2"));
    QCOMPARE(f.Label16->caption(), QStringLiteral("[Pressa]-[P 40]-[N°5]"));
    QVERIFY(prompt->shown().isEmpty());
}

void TestForm7Lacking::closeLabelHidesThePanel()
{
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    QTest::mouseClick(f.Command3, Qt::LeftButton);
    QVERIFY(f.Frame3->isVisible());
    // With no stops the panel still opens, and its caption shows a count of zero.
    QCOMPARE(f.Frame3->caption(), QStringLiteral("Sono 0 le Macchine Ferme"));
    QCOMPARE(f.Lbl_CHIUDI->caption(), QStringLiteral("<< CHIUDI"));
    moveOver(f.Lbl_CHIUDI);
    // Hovering underlines the label; moving onto the frame must remove the underline again.
    QVERIFY(f.Lbl_CHIUDI->font().underline());
    moveOver(f.Frame3);
    QVERIFY(!f.Lbl_CHIUDI->font().underline());
    moveOver(f.Lbl_CHIUDI);
    QTest::mouseClick(f.Lbl_CHIUDI, Qt::LeftButton);
    QVERIFY(!f.Frame3->isVisible());
}

// Thirty schedule rows: one block of a hundred steps, the bar reaching 100 and hiding. The
// label takes every step's caption; the screen shows some of them, in their order.
void TestForm7Lacking::progressRunsToAHundredAndHides()
{
    const int press = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    assign(press, kMensile);
    assign(press, kBimestrale);
    // Each of the 30 units has a Mensile row but no Bimestrale row, which gives 30 missing pairs
    // below.
    for (int i = 1; i <= 30; ++i)
        addScheduleRow(press, addUnit(press, QString::number(i)), kMensile, kToday, kToday);
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    TakenCaptions taken(f.Lbl_ProgressBar);
    PaintedCaptions painted(f.Lbl_ProgressBar);
    QTest::mouseClick(f.Cmd_Senza_Manutenzione, Qt::LeftButton);
    // The step count is a hundred here rather than one per row, and the percentage in each caption
    // is one more than its index.
    QCOMPARE(taken.captions.size(), 100);
    QCOMPARE(taken.captions.first(), QStringLiteral("Start Procedure ...1,0%"));
    // The captions change phase at indices 15, 30 and 74, so each pair of checks tests one edge on
    // both sides.
    QCOMPARE(taken.captions[14], QStringLiteral("Start Procedure ...15,0%"));
    QCOMPARE(taken.captions[15], QStringLiteral("Eliminazione dati obsoletei in corso... 16,0%"));
    QCOMPARE(taken.captions[29], QStringLiteral("Eliminazione dati obsoletei in corso... 30,0%"));
    QCOMPARE(taken.captions[30], QStringLiteral("Rielabora Manutenzioni in corso... 31,0%"));
    QCOMPARE(taken.captions[73], QStringLiteral("Rielabora Manutenzioni in corso... 74,0%"));
    QCOMPARE(taken.captions[74], QStringLiteral("Creazione Nuova Tabella in corso... 75,0%"));
    QCOMPARE(taken.captions.last(), QStringLiteral("Creazione Nuova Tabella in corso... 100,0%"));
    // The first step is on the screen at once.
    QVERIFY(!painted.captions.isEmpty());
    QCOMPARE(painted.captions.first(), taken.captions.first());
    QVERIFY(paintedAsTaken(painted.captions, taken.captions));
    QVERIFY(!f.Lbl_ProgressBar->isVisible());
    QVERIFY(!f.Shape1->isVisible());
    QVERIFY(f.Label1->isVisible());
    // When the walk ends the display is reset: bar at zero, shape in its resting colour, count
    // label back on view.
    QCOMPARE(f.ProgressBar1->value(), 0);
    QCOMPARE(f.Shape1->fillColor(), QColor(192, 192, 0));
    QCOMPARE(f.Frame3->caption(), QStringLiteral("Sono 30 le Manutenzioni Mancanti"));
    // The walk must not leave a database transaction open.
    QVERIFY(!ado::transactionOpen());
}

void TestForm7Lacking::longWalkPaintsAtIntervals_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("1,000 schedule rows") << 1000;
}

// Ten blocks of a hundred steps: the bar runs to 100 in the first and every later step shows
// it and hides it again. The screen follows the display at the first step, at most every
// 100 ms and once at the end, however many rows there are; a step that leaves the display as
// it was shows and hides nothing, and the display ends as it always did.
void TestForm7Lacking::longWalkPaintsAtIntervals()
{
    QFETCH(int, rows);
    const int press = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    assign(press, kMensile);
    assign(press, kBimestrale);
    // A recursive query makes units numbered 1 to rows under the press in one statement, which is
    // far faster than one insert per unit.
    exec(QStringLiteral("INSERT INTO Tbl_Numerazione (Numerazione, ID_MODELLO) WITH RECURSIVE "
                        "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT "
                        "i, ? FROM n"),
        {rows, press});
    // Gives every unit of the press a Mensile schedule row copied from the model and type records,
    // so each unit still lacks Bimestrale.
    exec(QStringLiteral("INSERT INTO Tbl_Velkora (ID_MODELLO, Macchina, Modello, ID_NUM, "
                        "Numerazione, ID_VELK_TIPO, Manutenzione_Tipo, Frequenza_Sett, Ultima, "
                        "Prossima) SELECT m.ID_MODELLO, m.Macchina, m.Modello, n.ID_NUM, "
                        "n.Numerazione, t.ID_VELK_TIPO, t.Velk_Tipo, t.Frequenza_Sett, ?, ? FROM "
                        "Tbl_Macchina m JOIN Tbl_Numerazione n ON n.ID_MODELLO = m.ID_MODELLO, "
                        "Tbl_Velk_Tipo t WHERE m.ID_MODELLO = ? AND t.ID_VELK_TIPO = ?"),
        {kToday, kToday, press, kMensile});
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Lets the window finish loading so that Label1 already holds the schedule count before any
    // display events are recorded.
    QCoreApplication::processEvents();
    const QString count = f.Label1->caption();
    QCOMPARE(count, QStringLiteral("Conteggio Manutenzioni: %1").arg(rows));
    DisplayEvents events({f.Label1, f.Shape1, f.Lbl_ProgressBar});
    TakenCaptions taken(f.Lbl_ProgressBar);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(f.Cmd_Senza_Manutenzione, Qt::LeftButton);
    const qint64 ms = clock.elapsed();

    // Checks the recorded repaints against the elapsed time of the whole walk and returns a
    // message when there were too many.
    const QString over = paintedTooOften(events, ms);
    QVERIFY2(over.isEmpty(), qPrintable(over));
    // Shown at the first step and hidden at the first of the second block, once each.
    for (const QString &name : {QStringLiteral("Shape1"), QStringLiteral("Lbl_ProgressBar")}) {
        QCOMPARE(events.shown.value(name), 1);
        QCOMPARE(events.hidden.value(name), 1);
    }
    // Label1 is hidden and shown once each over the whole walk, and it ends with its original
    // count.
    QCOMPARE(events.hidden.value(QStringLiteral("Label1")), 1);
    QCOMPARE(events.shown.value(QStringLiteral("Label1")), 1);
    QCOMPARE(taken.captions.size(), 100);
    QCOMPARE(taken.captions.last(), QStringLiteral("Creazione Nuova Tabella in corso... 100,0%"));

    QCOMPARE(f.Frame3->caption(), QStringLiteral("Sono %1 le Manutenzioni Mancanti").arg(rows));
    QCOMPARE(f.DataGrid3->recordset().recordCount(), rows);
    // With a thousand units, unit 1 comes first and unit 1000 last, so the numeric order holds at
    // that size too.
    QCOMPARE(listed(f).first(), QStringLiteral("Pressa|P 40|1|Bimestrale"));
    QCOMPARE(listed(f).last(), QStringLiteral("Pressa|P 40|%1|Bimestrale").arg(rows));
    QVERIFY(!f.Lbl_ProgressBar->isVisible());
    QVERIFY(!f.Shape1->isVisible());
    QVERIFY(f.Label1->isVisible());
    QCOMPARE(f.Label1->caption(), count);
    QCOMPARE(
        f.Lbl_ProgressBar->caption(), QStringLiteral("Creazione Nuova Tabella in corso... 100,0%"));
    // The shape ends at this width after the last block.
    QCOMPARE(ui::geometry(f.Shape1).width, 9975.0);
    QCOMPARE(f.Shape1->fillColor(), QColor(192, 192, 0));
    QCOMPARE(f.ProgressBar1->value(), 0);
    QVERIFY(!ado::transactionOpen());
    QVERIFY(prompt->shown().isEmpty());
}

void TestForm7Lacking::emptyScheduleRunsNoStep()
{
    const int press = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    addUnit(press, QStringLiteral("1"));
    assign(press, kMensile);
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    PaintedCaptions painted(f.Lbl_ProgressBar);
    QTest::mouseClick(f.Cmd_Senza_Manutenzione, Qt::LeftButton);
    // With no schedule rows nothing is painted, yet the missing pair is still listed.
    QVERIFY(painted.captions.isEmpty());
    QVERIFY(!f.Lbl_ProgressBar->isVisible());
    QCOMPARE(listed(f), QStringList({"Pressa|P 40|1|Mensile"}));
}

// The schedule renamed away after the window loaded: the walk ends at once with the
// display hidden, and the panel lists every pair of the rebuilt table.
void TestForm7Lacking::unreadableScheduleEndsTheWalk()
{
    const int press = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    const int unit = addUnit(press, QStringLiteral("1"));
    assign(press, kMensile);
    addScheduleRow(press, unit, kMensile, kToday, kToday);
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    // Renaming the table after the window has loaded makes the schedule unreadable only for the
    // walk.
    exec(QStringLiteral("ALTER TABLE Tbl_Velkora RENAME TO Tbl_Velkora_Altrove"));
    QTest::mouseClick(f.Cmd_Senza_Manutenzione, Qt::LeftButton);
    QVERIFY(!f.Lbl_ProgressBar->isVisible());
    QVERIFY(!f.Shape1->isVisible());
    QVERIFY(f.Label1->isVisible());
    QVERIFY(!ado::transactionOpen());
    // Even with the schedule unreadable, the unit's pair is still listed as missing.
    QCOMPARE(listed(f), QStringList({"Pressa|P 40|1|Mensile"}));
    QCOMPARE(f.Frame3->caption(), QStringLiteral("Sono 1 le Manutenzioni Mancanti"));
    QVERIFY(prompt->shown().isEmpty());
}

// Builds the test executable's main function, which creates the application and runs every slot of
// the class.
QTEST_MAIN(TestForm7Lacking)
#include "tst_form7_lacking.moc"
