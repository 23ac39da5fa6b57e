// Adding, changing and deleting schedule rows, and the weekly plan that follows them: the
// codes marked and stripped, the plan row of each unit, the questions and refusals, the
// progress captions of a change, and a failure leaving nothing written.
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

// Type ids as stored in Tbl_Velk_Tipo.ID_VELK_TIPO. The helpers pass them straight into queries,
// and the tests read each type's name and Frequenza_Sett from that table instead of assuming them,
// so a type renamed in a test still lines up.
constexpr int kSettimanale = 1;
constexpr int kQuindicinale = 2;
constexpr int kMensile = 3;
constexpr int kBimestrale = 4;
constexpr int kAnnuale = 7;
constexpr int kBiennale = 8;
constexpr int kTriennale = 9;
// The date the window is expected to take as today: addEntersInsertMode checks that the last-date
// fields show it and that the next date is 15 days later.
const QDate kToday(2016, 3, 5);
// A Sunday: the first day of week 50 of 2016.
const QDate kWeek50(2016, 12, 4);

// Prompt texts are compared exactly. kMissing is the refusal for any field left empty or naming
// nothing that exists. kDuplicate is the refusal when the unit already has a row of that type.
const QString kMissing = QStringLiteral("Inserisci i dati Richiesti!");
const QString kDuplicate = QStringLiteral(
    "Questa manutenzione è già stata assegnata a questa numerazione di Macchina!!");
const QString kDeleteQuestion
    = QStringLiteral("Vuoi Veramente eliminare la Manutenzione Selezionata?");

// Finds the grid row whose ID column holds the id and clicks its column 1 to select it. QVERIFY
// only returns from this helper, so a missing row ends the choice but not the calling test, whose
// next checks then fail.
void choose(Form7 &f, int id)
{
    const int row = gridRowOf(f.DataGrid1, QStringLiteral("ID"), QString::number(id));
    QVERIFY(row >= 0);
    f.DataGrid1->clickCell(row, 1);
}

// The ids seed creates: the model and its units numbered "1" and "2".
struct Seed
{
    int model = 0;
    int unit1 = 0;
    int unit2 = 0;
};

// "Pressa" "P 40" with units 1 and 2 and the types given assigned, each with a procedure.
Seed seed(const QList<int> &types = {kMensile, kBimestrale, kSettimanale})
{
    // Every type given gets an assignment and one procedure, each with 10. The 10 comes back as
    // Tempo_Minuti in a saved row. The default list is monthly, bimonthly and weekly.
    Seed s;
    s.model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    addUnits(s.model, 2);
    s.unit1 = unitOf(s.model, QStringLiteral("1"));
    s.unit2 = unitOf(s.model, QStringLiteral("2"));
    for (int type : types) {
        addAssignment(s.model, type, 10);
        addTypeProcedure(s.model, type, 1, QStringLiteral("Controllo"), 10);
    }
    return s;
}

// A new row typed as a user does: machine, model, unit number and type, then the last date.
void enterNew(Form7 &f, const QString &machine, const QString &model, const QString &number,
    const QString &type, const QDate &last)
{
    // Cmd_Add comes first so the fields are typed in insert mode. The last date is set after the
    // four text fields.
    QTest::mouseClick(f.Cmd_Add, Qt::LeftButton);
    f.DataCombo3->setText(machine);
    f.DataCombo2->setText(model);
    f.DataCombo1->setText(number);
    f.DataCombo4->setText(type);
    f.DTPicker1->setValue(last);
}

void saveNew(Form7 &f, const QString &number, const QString &type, const QDate &last)
{
    enterNew(f, QStringLiteral("Pressa"), QStringLiteral("P 40"), number, type, last);
    // Confirms the window is in insert mode before pressing save. A failed QCOMPARE returns from
    // this helper before the click, so nothing is saved.
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
}

QString typeName(int type)
{
    // Read from the table so a type renamed by a test is typed under its current name.
    return scalar(
        QStringLiteral("SELECT Velk_Tipo FROM Tbl_Velk_Tipo WHERE ID_VELK_TIPO = ?"), {type})
        .toString();
}

int rowCount()
{
    return scalar(QStringLiteral("SELECT count(*) FROM Tbl_Velkora")).toInt();
}

// Counts the unit's rows in Tbl_Planned. The tests expect at most one per unit.
int planRows(int unit)
{
    return scalar(QStringLiteral("SELECT count(*) FROM Tbl_Planned WHERE ID_NUM = ?"), {unit})
        .toInt();
}

QVariant cell(int unit, int week)
{
    // The week number is the column name, quoted because it is numeric.
    return scalar(
        QStringLiteral("SELECT \"%1\" FROM Tbl_Planned WHERE ID_NUM = ?").arg(week), {unit});
}

void setCell(int unit, int week, const QVariant &value)
{
    // A null QVariant writes NULL, which is how the data rows put an empty cell in place.
    exec(QStringLiteral("UPDATE Tbl_Planned SET \"%1\" = ? WHERE ID_NUM = ?").arg(week),
        {value, unit});
}

// A plan row of the unit as the window makes one, with empty weeks.
void addPlanRow(int model, int unit)
{
    // Only the identifying columns are filled, so every week column starts as NULL.
    exec(QStringLiteral("INSERT INTO Tbl_Planned (ID_MODELLO, Macchina, Modello, ID_NUM, "
                        "Numerazione) VALUES (?, 'Pressa', 'P 40', ?, '1')"),
        {model, unit});
}

using Weeks = QMap<int, QString>;

// The weeks of the unit's plan row whose cell holds something, with what it holds.
QMap<int, QString> markedWeeks(int unit)
{
    // Reads the first plan row of the unit and treats field i from index 5 on as week i - 5. With
    // 151 columns that covers weeks 0 to 145. NULL and empty text both count as unmarked, so a
    // cell stripped to '' drops out of the map. No row gives an empty map.
    QMap<int, QString> weeks;
    ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT * FROM Tbl_Planned WHERE ID_NUM = ?"), {unit});
    if (rs.eof())
        return weeks;
    for (int i = 5; i < rs.fieldCount(); ++i) {
        const QVariant v = rs[i].value();
        if (!v.isNull() && !v.toString().isEmpty())
            weeks.insert(i - 5, v.toString());
    }
    return weeks;
}

QMap<int, QString> weeksOf(const QString &code, int first, int step)
{
    QMap<int, QString> weeks;
    // Expected marks from the first week, stepping by the frequency, up to week 145 inclusive. For
    // example, first 50 and step 4 give 50, 54, ..., 142: 24 weeks, since 146 is past the end. The
    // step must be positive or the loop never ends.
    for (int w = first; w <= 145; w += step)
        weeks.insert(w, code);
    return weeks;
}

// The caption without its figure: "Start Procedure ...4,0%" is "Start Procedure ...".
QString stageOf(const QString &caption)
{
    // Strips only a trailing run of digits and commas followed by %. Spacing before the figure is
    // kept, so "Start Procedure ... " and "Start Procedure ..." stay distinct stages.
    static const QRegularExpression figure(QStringLiteral("[0-9,]+%$"));
    return QString(caption).remove(figure);
}

} // namespace

// Each slot seeds its own model and units, then drives the window through ScriptedPromptScope.
// That scope records every prompt shown and supplies the scripted answer. After a save, change or
// delete the window reloads, so later steps fetch it again with current().
class TestForm7Edit : public ScheduleTest
{
    Q_OBJECT

private slots:
    void addEntersInsertMode();
    void markIntoACell_data();
    void markIntoACell();
    void neverPlannedCodes_data();
    void neverPlannedCodes();
    void marksEveryFrequencyUpToWeek145();
    void onePlanRowPerUnitWithItsNames();
    void missingDataRefused_data();
    void missingDataRefused();
    void duplicateRefusedNothingWritten();
    void namesakeModelOfAnotherMachineSaves();
    void nextDateFollowsTheLastDate();
    void failedPlanLeavesNoRow();
    void changeAskedAndRewrittenWithItsCaptions();
    void changeWalkPaintsAtIntervals();
    void changeStripsCodes_data();
    void changeStripsCodes();
    void changeWorksOnACopyOfTheUnitsPlanRow();
    void changeAnsweredNoChangesNothing();
    void changeToAnotherRowsUnitRefused();
    void changeWithoutKeysRefused();
    void deleteNothingSelected();
    void deleteAnsweredNo();
    void deleteOneOfTwoTypesKeepsTheOther();
    void deleteKeepsACodeAnotherRowShares();
    void deleteLastRowRemovesThePlanRow();
    void deleteActsOnTheChosenRowsUnit();
};

void TestForm7Edit::addEntersInsertMode()
{
    // Add switches the Edit button to SALVA, disables Add and Delete, and hides the next-date
    // fields. The last date is filled with today and the next date with today plus 15: 5 March
    // becomes 20 March.
    seed();
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    QTest::mouseClick(f.Cmd_Add, Qt::LeftButton);
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
    QVERIFY(f.Cmd_Edit->isEnabled());
    QVERIFY(!f.Cmd_Add->isEnabled());
    QVERIFY(!f.Cmd_Delete->isEnabled());
    QVERIFY(!f.DTPicker2->isVisible());
    QVERIFY(!f.MaskEdBox2->isVisible());
    QCOMPARE(f.DTPicker1->value(), kToday);
    QCOMPARE(f.MaskEdBox1->text(), QStringLiteral("05/03/2016"));
    QCOMPARE(f.DTPicker2->value(), kToday.addDays(15));
    QCOMPARE(f.MaskEdBox2->text(), QStringLiteral("20/03/2016"));
    QVERIFY(prompt->shown().isEmpty());
}

void TestForm7Edit::markIntoACell_data()
{
    // Each case is what week 50 held before and what it must hold after saving a monthly row
    // there. A new code is appended after a slash, and a code already present is not added twice.
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty cell") << QVariant() << QStringLiteral("Men");
    QTest::newRow("empty text") << QVariant(QString()) << QStringLiteral("Men");
    QTest::newRow("another code") << QVariant(QStringLiteral("Bim")) << QStringLiteral("Bim/Men");
    QTest::newRow("the code already") << QVariant(QStringLiteral("Men")) << QStringLiteral("Men");
    QTest::newRow("the code among others")
        << QVariant(QStringLiteral("Bim/Men/Qua")) << QStringLiteral("Bim/Men/Qua");
}

// The cell of the last date's week, the first one a save marks.
void TestForm7Edit::markIntoACell()
{
    QFETCH(QVariant, before);
    QFETCH(QString, after);
    const Seed s = seed();
    addPlanRow(s.model, s.unit1);
    // The plan row exists before the window opens, so the save must reuse it. planRows staying 1
    // confirms that no second row was added.
    setCell(s.unit1, 50, before);
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    saveNew(f, QStringLiteral("1"), QStringLiteral("Mensile"), kWeek50);
    QVERIFY(prompt->shown().isEmpty());
    QCOMPARE(cell(s.unit1, 50).toString(), after);
    // Week 54 is 50 plus the monthly frequency of 4 weeks. It was empty, so it holds the code
    // alone.
    QCOMPARE(cell(s.unit1, 54).toString(), QStringLiteral("Men"));
    QCOMPARE(planRows(s.unit1), 1);
}

void TestForm7Edit::neverPlannedCodes_data()
{
    // Each case saves one row of a type whose weeks stay unmarked, unless a code is given. Codes
    // are the first three letters of the type name, as Men, Bim and Qui show. The last case
    // renames type 2 so its code is lower-case "set", which is planned, while Settimanale's "Set"
    // is not.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("rename");
    QTest::addColumn<QString>("code");
    QTest::newRow("Settimanale") << kSettimanale << QString() << QString();
    QTest::newRow("Annuale") << kAnnuale << QString() << QString();
    QTest::newRow("Biennale") << kBiennale << QString() << QString();
    QTest::newRow("Triennale") << kTriennale << QString() << QString();
    QTest::newRow("Trimestrale") << kQuindicinale << QStringLiteral("Trimestrale") << QString();
    QTest::newRow("set in lower case")
        << kQuindicinale << QStringLiteral("settimana corta") << QStringLiteral("set");
}

void TestForm7Edit::neverPlannedCodes()
{
    QFETCH(int, type);
    QFETCH(QString, rename);
    QFETCH(QString, code);
    // The rename happens before seed, so the window lists the type under its new name. Its
    // frequency is untouched.
    if (!rename.isEmpty())
        exec(QStringLiteral("UPDATE Tbl_Velk_Tipo SET Velk_Tipo = ? WHERE ID_VELK_TIPO = ?"),
            {rename, type});
    const Seed s = seed({type});
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    // Even with no week marked, the save still writes the schedule row and one plan row for the
    // unit.
    saveNew(f, QStringLiteral("1"), typeName(type), kWeek50);
    QVERIFY(prompt->shown().isEmpty());
    QCOMPARE(rowCount(), 1);
    QCOMPARE(planRows(s.unit1), 1);
    // The expected marks use the type's own stored frequency, not a number fixed here.
    const int weeks = scalar(
        QStringLiteral("SELECT Frequenza_Sett FROM Tbl_Velk_Tipo WHERE ID_VELK_TIPO = ?"), {type})
                          .toInt();
    const QMap<int, QString> expected = code.isEmpty() ? Weeks() : weeksOf(code, 50, weeks);
    QCOMPARE(markedWeeks(s.unit1), expected);
}

void TestForm7Edit::marksEveryFrequencyUpToWeek145()
{
    // Guards the week counting every later expectation relies on: 4 December is week 50 and the
    // day before is still 49.
    QCOMPARE(ado::weekOfYear(kWeek50), 50);
    QCOMPARE(ado::weekOfYear(kWeek50.addDays(-1)), 49);
    const Seed s = seed();
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    saveNew(f, QStringLiteral("1"), QStringLiteral("Mensile"), kWeek50);
    const QMap<int, QString> marked = markedWeeks(s.unit1);
    // Every fourth week from 50. The last mark is 142 because the next one, 146, is past the
    // plan's last week column, 145.
    QCOMPARE(marked, weeksOf(QStringLiteral("Men"), 50, 4));
    QCOMPARE(marked.firstKey(), 50);
    QCOMPARE(marked.lastKey(), 142);
    QCOMPARE(marked.size(), 24);
}

void TestForm7Edit::onePlanRowPerUnitWithItsNames()
{
    // Two saves for the same unit share one plan row. Codes join in save order, so week 50 reads
    // Men/Bim. Week 54 has only Men because Bim repeats every 8 weeks, and week 58 holds both
    // again.
    const Seed s = seed();
    ui::ScriptedPromptScope prompt;
    saveNew(openForm7(), QStringLiteral("1"), QStringLiteral("Mensile"), kWeek50);
    // The first save reloaded the window, so the second one runs on the fresh instance from
    // current().
    saveNew(current(), QStringLiteral("1"), QStringLiteral("Bimestrale"), kWeek50);
    QVERIFY(prompt->shown().isEmpty());
    QCOMPARE(rowCount(), 2);
    QCOMPARE(planRows(s.unit1), 1);
    ado::Recordset plan = ado::Recordset::query(
        QStringLiteral("SELECT ID_MODELLO, Macchina, Modello, Numerazione FROM Tbl_Planned"));
    QCOMPARE(plan.recordCount(), 1);
    // The plan row's identifying columns, in select order, are copied from the model and unit
    // chosen in the fields.
    QCOMPARE(plan[0].value().toInt(), s.model);
    QCOMPARE(plan[1].value().toString(), QStringLiteral("Pressa"));
    QCOMPARE(plan[2].value().toString(), QStringLiteral("P 40"));
    QCOMPARE(plan[3].value().toString(), QStringLiteral("1"));
    QCOMPARE(cell(s.unit1, 50).toString(), QStringLiteral("Men/Bim"));
    QCOMPARE(cell(s.unit1, 54).toString(), QStringLiteral("Men"));
    QCOMPARE(cell(s.unit1, 58).toString(), QStringLiteral("Men/Bim"));
}

void TestForm7Edit::missingDataRefused_data()
{
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("weeks"); // typed over the frequency the type set, when given
    QTest::addColumn<bool>("noLastDate");
    // Each case leaves one field empty or names something that does not exist. Where the type
    // names nothing, weeks are typed as well, so the refusal can only come from the type.
    const QString pressa = QStringLiteral("Pressa");
    const QString p40 = QStringLiteral("P 40");
    const QString one = QStringLiteral("1");
    const QString men = QStringLiteral("Mensile");
    QTest::newRow("no machine") << QString() << p40 << one << men << QString() << false;
    QTest::newRow("no model") << pressa << QString() << one << men << QString() << false;
    QTest::newRow("no unit number") << pressa << p40 << QString() << men << QString() << false;
    QTest::newRow("no last date") << pressa << p40 << one << men << QString() << true;
    QTest::newRow("no frequency") << pressa << p40 << one << QString() << QString() << false;
    QTest::newRow("model naming no model")
        << pressa << QStringLiteral("P 41") << one << men << QString() << false;
    QTest::newRow("number naming no unit")
        << pressa << p40 << QStringLiteral("9") << men << QString() << false;
    QTest::newRow("type naming no type")
        << pressa << p40 << one << QStringLiteral("Mensilissimo") << QStringLiteral("4") << false;
}

void TestForm7Edit::missingDataRefused()
{
    QFETCH(QString, machine);
    QFETCH(QString, model);
    QFETCH(QString, number);
    QFETCH(QString, type);
    QFETCH(QString, weeks);
    QFETCH(bool, noLastDate);
    seed();
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    enterNew(f, machine, model, number, type, kWeek50);
    if (!weeks.isEmpty())
        f.txtFrequenza->setText(weeks);
    // The picker already holds week 50; clearing the mask box alone must be enough to count as no
    // last date.
    if (noLastDate)
        f.MaskEdBox1->setText(ui::MaskEdBox::Empty);
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    // Exactly one prompt, nothing in either table, and the window still in insert mode so the user
    // can complete the fields.
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, kMissing);
    QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI!!"));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(rowCount(), 0);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Planned")).toInt(), 0);
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
}

void TestForm7Edit::duplicateRefusedNothingWritten()
{
    const Seed s = seed();
    // addScheduleRow writes no plan row, which is why Tbl_Planned is expected to stay empty after
    // the refusal.
    addScheduleRow(s.model, s.unit1, kMensile, kToday, kToday.addDays(28));
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    saveNew(f, QStringLiteral("1"), QStringLiteral("Mensile"), kWeek50);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, kDuplicate);
    QCOMPARE(prompt->last().title, QStringLiteral("DUPPLICATO DI MANUTENZIONE"));
    QCOMPARE(prompt->last().code, 16);
    QCOMPARE(rowCount(), 1);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Planned")).toInt(), 0);
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
    // The refused fields are kept, so only the type needs retyping for the next attempt.
    QCOMPARE(f.DataCombo4->text(), QStringLiteral("Mensile"));

    // The same unit with another type saves.
    f.DataCombo4->setText(QStringLiteral("Bimestrale"));
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    // Still one prompt: the second save ran without any question or refusal.
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(rowCount(), 2);
}

// Two machines each have a model "P200" numbered 1: the same type for the other machine's
// unit is no duplicate.
void TestForm7Edit::namesakeModelOfAnotherMachineSaves()
{
    // Two models share the name P200 under different machines, and the press unit already has a
    // monthly row.
    const int press = addModel(QStringLiteral("Pressa"), QStringLiteral("P200"));
    const int lathe = addModel(QStringLiteral("Tornio"), QStringLiteral("P200"));
    for (int model : {press, lathe}) {
        addUnits(model, 1);
        addAssignment(model, kMensile, 10);
        addTypeProcedure(model, kMensile, 1, QStringLiteral("Controllo"), 10);
    }
    addScheduleRow(press, unitOf(press, QStringLiteral("1")), kMensile, kToday, kToday);
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    enterNew(f, QStringLiteral("Tornio"), QStringLiteral("P200"), QStringLiteral("1"),
        QStringLiteral("Mensile"), kWeek50);
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    QVERIFY(prompt->shown().isEmpty());
    QCOMPARE(rowCount(), 2);
    // The saved row must point at the lathe's model id, not the first P200 found.
    QCOMPARE(scalar(QStringLiteral("SELECT ID_MODELLO FROM Tbl_Velkora WHERE Macchina = "
                                   "'Tornio'"))
                 .toInt(),
        lathe);
    QCOMPARE(planRows(unitOf(lathe, QStringLiteral("1"))), 1);
}

void TestForm7Edit::nextDateFollowsTheLastDate()
{
    // DTPicker2 is set to 2020 but ignored on a new row. Prossima is Ultima plus Frequenza_Sett
    // weeks: 1 March plus 8 × 7 = 56 days gives 26 April 2016.
    const Seed s = seed();
    const int member = addStaff(QStringLiteral("Rossi"), QStringLiteral("Tecnico"));
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    enterNew(f, QStringLiteral("Pressa"), QStringLiteral("P 40"), QStringLiteral("2"),
        QStringLiteral("Bimestrale"), QDate(2016, 3, 1));
    // Choosing the staff member by name must store both Operatore and the matching ID_OPERATORE.
    f.DataCombo5->setText(QStringLiteral("Rossi"));
    f.DTPicker2->setValue(QDate(2020, 1, 1));
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    QVERIFY(prompt->shown().isEmpty());
    ado::Recordset row = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Velkora"));
    QCOMPARE(row.recordCount(), 1);
    QCOMPARE(row[QStringLiteral("ID_MODELLO")].value().toInt(), s.model);
    QCOMPARE(row[QStringLiteral("ID_NUM")].value().toInt(), s.unit2);
    QCOMPARE(row[QStringLiteral("ID_VELK_TIPO")].value().toInt(), kBimestrale);
    QCOMPARE(row[QStringLiteral("Numerazione")].value().toString(), QStringLiteral("2"));
    QCOMPARE(
        row[QStringLiteral("Manutenzione_Tipo")].value().toString(), QStringLiteral("Bimestrale"));
    QCOMPARE(row[QStringLiteral("Frequenza_Sett")].value().toDouble(), 8.0);
    QCOMPARE(row[QStringLiteral("Ultima")].value().toDate(), QDate(2016, 3, 1));
    QCOMPARE(row[QStringLiteral("Prossima")].value().toDate(), QDate(2016, 4, 26));
    // Tempo_Minuti comes from the 10 that seed gave the assignment.
    QCOMPARE(row[QStringLiteral("Tempo_Minuti")].value().toInt(), 10);
    QCOMPARE(row[QStringLiteral("Operatore")].value().toString(), QStringLiteral("Rossi"));
    QCOMPARE(row[QStringLiteral("ID_OPERATORE")].value().toInt(), member);
    // 1 March 2016 falls in week 10.
    QCOMPARE(markedWeeks(s.unit2), weeksOf(QStringLiteral("Bim"), 10, 8));
    Form7 &g = current();
    // After a save the reloaded window is back in modify mode, with Add enabled and the row
    // counted.
    QCOMPARE(g.Cmd_Edit->caption(), QStringLiteral("Modifica"));
    QVERIFY(g.Cmd_Add->isEnabled());
    QCOMPARE(g.Label1->caption(), QStringLiteral("Conteggio Manutenzioni: 1"));
}

// The row and its plan stand or fall together: a plan that cannot be written leaves no
// schedule row, and the failure is told.
void TestForm7Edit::failedPlanLeavesNoRow()
{
    seed();
    // With the plan table renamed, writing the plan fails after the schedule row would have been
    // inserted.
    exec(QStringLiteral("ALTER TABLE Tbl_Planned RENAME TO Tbl_Planned_Away"));
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    saveNew(f, QStringLiteral("1"), QStringLiteral("Mensile"), kWeek50);
    QCOMPARE(prompt->shown().size(), 1);
    // The error prompt starts with the error number and a space. Its code is 0, unlike the 48, 16
    // and 36 of the other prompts.
    QVERIFY(prompt->last().text.startsWith(QString::number(ado::err::NoSuchTable) + " "));
    QCOMPARE(prompt->last().code, 0);
    QCOMPARE(rowCount(), 0);
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
    // The failure leaves no row and no open transaction, so the insert did not persist on its own.
    QVERIFY(!ado::transactionOpen());
}

void TestForm7Edit::changeAskedAndRewrittenWithItsCaptions()
{
    const Seed s = seed();
    // A monthly row whose unit has Men in week 2 and Bim/Men in week 6. The change moves its last
    // date to week 50.
    const int id = addScheduleRow(s.model, s.unit1, kMensile, QDate(2016, 1, 4), kToday);
    addPlanRow(s.model, s.unit1);
    setCell(s.unit1, 2, QStringLiteral("Men"));
    setCell(s.unit1, 6, QStringLiteral("Bim/Men"));
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, id);
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("Modifica"));
    f.DTPicker1->setValue(kWeek50);
    // Unlike a new row, a change stores this next date as given: Prossima must read 2 February
    // 2017.
    f.DTPicker2->setValue(QDate(2017, 2, 2));
    // The window on screen, as the user sees it before pressing the button.
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // taken records each caption as set on the label; painted records what reached the screen.
    TakenCaptions taken(f.Lbl_ProgressBar);
    PaintedCaptions painted(f.Lbl_ProgressBar);
    // The yes answer is queued before the click because the question is shown during the click.
    prompt->answer(ui::vbYes);
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);

    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text,
        QStringLiteral("Stai per modificare la Manutenzione Mensile di questa Macchina, Vuoi "
                       "Procedere??"));
    QCOMPARE(prompt->last().title, QStringLiteral("Modifica Manutenzione **Mensile**"));
    QCOMPARE(prompt->last().code, 36);

    QCOMPARE(scalar(QStringLiteral("SELECT Ultima FROM Tbl_Velkora WHERE ID = ?"), {id}).toDate(),
        kWeek50);
    QCOMPARE(scalar(QStringLiteral("SELECT Prossima FROM Tbl_Velkora WHERE ID = ?"), {id}).toDate(),
        QDate(2017, 2, 2));
    QCOMPARE(rowCount(), 1);
    // Men is stripped from every week: week 6 keeps Bim, week 2 drops out. Men is then marked
    // again every four weeks from 50.
    QMap<int, QString> expected = weeksOf(QStringLiteral("Men"), 50, 4);
    expected.insert(6, QStringLiteral("Bim"));
    QCOMPARE(markedWeeks(s.unit1), expected);
    // Week 2 is emptied to empty text, not set back to NULL.
    QCOMPARE(cell(s.unit1, 2).toString(), QString());
    QVERIFY(!cell(s.unit1, 2).isNull());
    // The work copy Tbl_Planned_2 holds only this unit's row.
    QVERIFY(
        ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Planned_2")).recordCount() == 1);

    // Each caption taken exactly as written, the first and the last on the screen.
    QVERIFY(taken.captions.size() > 8);
    QCOMPARE(taken.captions.mid(0, 4),
        QStringList({QStringLiteral("Modifica Dati in corso... 1,0%"),
            QStringLiteral("Start Procedure ... 3,0%"), QStringLiteral("Start Procedure ... 3,5%"),
            QStringLiteral("Start Procedure ...4,0%")}));
    // Collapses runs of captions with the same stage into the list of stages in order.
    QStringList stages;
    for (const QString &caption : taken.captions)
        if (stages.isEmpty() || stages.last() != stageOf(caption))
            stages << stageOf(caption);
    QCOMPARE(stages,
        QStringList({QStringLiteral("Modifica Dati in corso... "),
            QStringLiteral("Start Procedure ... "), QStringLiteral("Start Procedure ..."),
            QStringLiteral("Eliminazione dati obsoletei in corso... "),
            QStringLiteral("Rielabora Planned in corso... "),
            QStringLiteral("Creazione Nuovo Planned in corso... "),
            QStringLiteral("Final Procedure...")}));
    QCOMPARE(taken.captions.last(), QStringLiteral("Final Procedure...100,0%"));
    // Stripping runs 145 weeks at a half each: 3,5 + 72,5.
    QVERIFY(taken.captions.contains(QStringLiteral("Creazione Nuovo Planned in corso... 76,0%")));
    QVERIFY(taken.captions.contains(QStringLiteral("Final Procedure...77,7%")));
    QCOMPARE(painted.captions.first(), QStringLiteral("Modifica Dati in corso... 1,0%"));
    QCOMPARE(painted.captions.last(), QStringLiteral("Final Procedure...100,0%"));
    QVERIFY(paintedAsTaken(painted.captions, taken.captions));

    // The window reloaded: progress hidden, modify mode.
    Form7 &g = current();
    QVERIFY(!g.Lbl_ProgressBar->isVisible());
    QVERIFY(!g.Shape1->isVisible());
    QVERIFY(g.Label1->isVisible());
}

// The change's walk: its own steps, the 145 weeks stripped and the weeks marked again. The
// screen follows the display at the first step, at most every 100 ms and once at the end,
// which it shows before the window reloads; the display is shown once for the whole walk.
void TestForm7Edit::changeWalkPaintsAtIntervals()
{
    // Type 2 keeps its own name, so its code is Qui and it repeats every 2 weeks. From week 1 that
    // gives 73 marks, up to week 145.
    const Seed s = seed({kQuindicinale});
    const int id = addScheduleRow(s.model, s.unit1, kQuindicinale, QDate(2016, 1, 4), kToday);
    addPlanRow(s.model, s.unit1);
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, id);
    // 1 January 2016 falls in week 1: the marking walks every second week to week 145.
    f.DTPicker1->setValue(QDate(2016, 1, 1));
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Delivers the events pending from exposing the window before DisplayEvents starts counting,
    // so only the change's own paints are counted.
    QCoreApplication::processEvents();
    DisplayEvents events({f.Label1, f.Shape1, f.Lbl_ProgressBar});
    PaintedCaptions painted(f.Lbl_ProgressBar);
    prompt->answer(ui::vbYes);
    // The click returns only after the whole walk, so the elapsed time bounds the span that
    // paintedTooOften checks the paints against.
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    const qint64 ms = clock.elapsed();

    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(markedWeeks(s.unit1), weeksOf(QStringLiteral("Qui"), 1, 2));
    const QString over = paintedTooOften(events, ms);
    QVERIFY2(over.isEmpty(), qPrintable(over));
    // The progress label and shape are each shown once and Label1 hidden once for the whole walk,
    // not once per step.
    QCOMPARE(events.shown.value(QStringLiteral("Lbl_ProgressBar")), 1);
    QCOMPARE(events.shown.value(QStringLiteral("Shape1")), 1);
    QCOMPARE(events.hidden.value(QStringLiteral("Label1")), 1);
    QCOMPARE(painted.captions.last(), QStringLiteral("Final Procedure...100,0%"));
}

void TestForm7Edit::changeStripsCodes_data()
{
    // A lone code is stripped to empty text, not NULL. Each other case removes the code and the
    // slash next to it, and a NULL cell stays NULL.
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QVariant>("after");
    QTest::newRow("alone") << QVariant(QStringLiteral("Men")) << QVariant(QString());
    QTest::newRow("at the start") << QVariant(QStringLiteral("Men/Bim"))
                                  << QVariant(QStringLiteral("Bim"));
    QTest::newRow("in the middle")
        << QVariant(QStringLiteral("Bim/Men/Tri")) << QVariant(QStringLiteral("Bim/Tri"));
    QTest::newRow("at the end") << QVariant(QStringLiteral("Bim/Qua/Men"))
                                << QVariant(QStringLiteral("Bim/Qua"));
    QTest::newRow("the old code too")
        << QVariant(QStringLiteral("Set/Bim/Men")) << QVariant(QStringLiteral("Bim"));
    QTest::newRow("Null") << QVariant() << QVariant();
}

// The row was selected as a weekly one and is changed into a monthly one: both codes go.
void TestForm7Edit::changeStripsCodes()
{
    QFETCH(QVariant, before);
    QFETCH(QVariant, after);
    const Seed s = seed();
    const int id = addScheduleRow(s.model, s.unit1, kSettimanale, QDate(2016, 1, 4), kToday);
    addPlanRow(s.model, s.unit1);
    setCell(s.unit1, 3, before);
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, id);
    // Txt_Man_Tip keeps the type the row had when chosen. That old type's code is stripped too,
    // even after the combo names Mensile.
    QCOMPARE(f.Txt_Man_Tip->text(), QStringLiteral("Settimanale"));
    f.DataCombo4->setText(QStringLiteral("Mensile"));
    f.DTPicker1->setValue(kWeek50);
    prompt->answer(ui::vbYes);
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    const QVariant now = cell(s.unit1, 3);
    // Null and empty text give the same toString, so nullness is checked on its own.
    QCOMPARE(now.isNull(), after.isNull());
    QCOMPARE(now.toString(), after.toString());
    QCOMPARE(
        scalar(QStringLiteral("SELECT ID_VELK_TIPO FROM Tbl_Velkora WHERE ID = ?"), {id}).toInt(),
        kMensile);
}

// The strip reads the unit's plan row from the work copy, which holds that row as the plan
// had it when the change started; the other units' rows are not copied, and the copy keeps
// the plan's columns.
void TestForm7Edit::changeWorksOnACopyOfTheUnitsPlanRow()
{
    const Seed s = seed();
    const int id = addScheduleRow(s.model, s.unit1, kSettimanale, QDate(2016, 1, 4), kToday);
    addPlanRow(s.model, s.unit1);
    addPlanRow(s.model, s.unit2);
    // Unit 1's week 3 holds the old weekly code beside Bim, and unit 2 holds Men in the same week.
    setCell(s.unit1, 3, QStringLiteral("Bim/Set"));
    setCell(s.unit2, 3, QStringLiteral("Men"));
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, id);
    f.DataCombo4->setText(QStringLiteral("Mensile"));
    f.DTPicker1->setValue(kWeek50);
    prompt->answer(ui::vbYes);
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(cell(s.unit1, 3).toString(), QStringLiteral("Bim"));
    // Only the changed unit is stripped. Unit 2's Men stays, although it is the new type's code.
    QCOMPARE(cell(s.unit2, 3).toString(), QStringLiteral("Men"));

    const ado::Recordset copy = ado::Recordset::query(
        QStringLiteral("SELECT * FROM Tbl_Planned_2 ORDER BY ID_NUM, \"3\""));
    // 151 columns: the five identifying ones plus weeks 0 to 145, as in the plan. Column 3 is
    // ID_NUM and week 3 still holds the value from before the change.
    QCOMPARE(copy.fieldCount(), 151);
    QCOMPARE(copy.recordCount(), 1);
    QCOMPARE(copy.valueAt(0, 3).toInt(), s.unit1);
    QCOMPARE(copy.field(QStringLiteral("3")).text(), QStringLiteral("Bim/Set"));
}

void TestForm7Edit::changeAnsweredNoChangesNothing()
{
    const Seed s = seed();
    const int id = addScheduleRow(s.model, s.unit1, kMensile, QDate(2016, 1, 4), kToday);
    addPlanRow(s.model, s.unit1);
    setCell(s.unit1, 2, QStringLiteral("Men"));
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, id);
    f.DTPicker1->setValue(kWeek50);
    // Answering no must write nothing. The edited date stays in the field and the window is not
    // reloaded, so current() is still f.
    prompt->answer(ui::vbNo);
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(scalar(QStringLiteral("SELECT Ultima FROM Tbl_Velkora WHERE ID = ?"), {id}).toDate(),
        QDate(2016, 1, 4));
    QCOMPARE(markedWeeks(s.unit1), Weeks({{2, QStringLiteral("Men")}}));
    QVERIFY(!f.Lbl_ProgressBar->isVisible());
    QCOMPARE(f.DTPicker1->value(), kWeek50);
    QCOMPARE(&current(), &f);
}

// Moving a row onto the unit and type of another row is refused as a new one would be.
void TestForm7Edit::changeToAnotherRowsUnitRefused()
{
    const Seed s = seed();
    addScheduleRow(s.model, s.unit2, kMensile, QDate(2016, 1, 4), kToday);
    const int id = addScheduleRow(s.model, s.unit1, kMensile, QDate(2016, 1, 4), kToday);
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, id);
    // The row itself is no duplicate of itself.
    prompt->answer(ui::vbNo);
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    QCOMPARE(prompt->last().code, 36);
    // Unit 2 already has a monthly row, so moving this row there gives the duplicate refusal and
    // ID_NUM stays on unit 1.
    f.DataCombo1->setText(QStringLiteral("2"));
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 2);
    QCOMPARE(prompt->last().text, kDuplicate);
    QCOMPARE(prompt->last().title, QStringLiteral("DUPPLICATO DI MANUTENZIONE"));
    QCOMPARE(prompt->last().code, 16);
    QCOMPARE(scalar(QStringLiteral("SELECT ID_NUM FROM Tbl_Velkora WHERE ID = ?"), {id}).toInt(),
        s.unit1);
}

void TestForm7Edit::changeWithoutKeysRefused()
{
    const Seed s = seed();
    const int id = addScheduleRow(s.model, s.unit1, kMensile, QDate(2016, 1, 4), kToday);
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, id);
    // Number 7 matches no unit, so the hidden ID_NUM field is left empty and the save is refused
    // as missing data, leaving Numerazione as it was.
    f.DataCombo1->setText(QStringLiteral("7"));
    QCOMPARE(f.ID_NUM->text(), QString());
    QTest::mouseClick(f.Cmd_Edit, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, kMissing);
    QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI!!"));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(
        scalar(QStringLiteral("SELECT Numerazione FROM Tbl_Velkora WHERE ID = ?"), {id}).toString(),
        QStringLiteral("1"));
}

void TestForm7Edit::deleteNothingSelected()
{
    const Seed s = seed();
    addScheduleRow(s.model, s.unit1, kMensile, QDate(2016, 1, 4), kToday);
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    // No row is chosen, so delete shows its own warning instead of the question and removes
    // nothing.
    QTest::mouseClick(f.Cmd_Delete, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Non è stato selezionato nessun dato!"));
    QCOMPARE(prompt->last().title, QStringLiteral("NESSUNA MANUTENZIONE SELEZIONATA"));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(rowCount(), 1);
}

void TestForm7Edit::deleteAnsweredNo()
{
    const Seed s = seed();
    const int id = addScheduleRow(s.model, s.unit1, kMensile, QDate(2016, 1, 4), kToday);
    addPlanRow(s.model, s.unit1);
    setCell(s.unit1, 2, QStringLiteral("Men"));
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, id);
    // The question is shown and answered no: the row, its mark and the window all stay as they
    // were.
    prompt->answer(ui::vbNo);
    QTest::mouseClick(f.Cmd_Delete, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, kDeleteQuestion);
    QCOMPARE(prompt->last().title, QStringLiteral("Elimina Manutenzione"));
    QCOMPARE(prompt->last().code, 36);
    QCOMPARE(rowCount(), 1);
    QCOMPARE(markedWeeks(s.unit1), Weeks({{2, QStringLiteral("Men")}}));
    QCOMPARE(&current(), &f);
}

void TestForm7Edit::deleteOneOfTwoTypesKeepsTheOther()
{
    const Seed s = seed();
    ui::ScriptedPromptScope prompt;
    // Both rows are saved through the window so the plan holds Men/Bim in the shared weeks.
    saveNew(openForm7(), QStringLiteral("1"), QStringLiteral("Mensile"), kWeek50);
    saveNew(current(), QStringLiteral("1"), QStringLiteral("Bimestrale"), kWeek50);
    const int monthly
        = scalar(QStringLiteral("SELECT ID FROM Tbl_Velkora WHERE ID_VELK_TIPO = ?"), {kMensile})
              .toInt();
    Form7 &f = current();
    choose(f, monthly);
    prompt->answer(ui::vbYes);
    QTest::mouseClick(f.Cmd_Delete, Qt::LeftButton);
    QCOMPARE(prompt->last().text, kDeleteQuestion);
    QCOMPARE(rowCount(), 1);
    QCOMPARE(planRows(s.unit1), 1);
    // Deleting the monthly row strips Men and keeps the plan row, which now holds only Bim every 8
    // weeks from 50.
    QCOMPARE(markedWeeks(s.unit1), weeksOf(QStringLiteral("Bim"), 50, 8));
    QCOMPARE(current().Label1->caption(), QStringLiteral("Conteggio Manutenzioni: 1"));
}

// Two types whose names begin alike share one code: deleting one leaves the code planned.
void TestForm7Edit::deleteKeepsACodeAnotherRowShares()
{
    // Renamed before seed so both types' codes are Men.
    exec(QStringLiteral("UPDATE Tbl_Velk_Tipo SET Velk_Tipo = 'Mensile lungo' WHERE "
                        "ID_VELK_TIPO = ?"),
        {kQuindicinale});
    const Seed s = seed({kMensile, kQuindicinale});
    ui::ScriptedPromptScope prompt;
    saveNew(openForm7(), QStringLiteral("1"), QStringLiteral("Mensile"), kWeek50);
    // The second row starts one week later with type 2's frequency, so week 51 holds its Men.
    saveNew(current(), QStringLiteral("1"), QStringLiteral("Mensile lungo"), kWeek50.addDays(7));
    const QMap<int, QString> before = markedWeeks(s.unit1);
    QCOMPARE(before.value(51), QStringLiteral("Men"));
    const int monthly
        = scalar(QStringLiteral("SELECT ID FROM Tbl_Velkora WHERE ID_VELK_TIPO = ?"), {kMensile})
              .toInt();
    Form7 &f = current();
    choose(f, monthly);
    prompt->answer(ui::vbYes);
    QTest::mouseClick(f.Cmd_Delete, Qt::LeftButton);
    QCOMPARE(rowCount(), 1);
    // No cell changes at all, since the remaining row's code is the same Men.
    QCOMPARE(markedWeeks(s.unit1), before);
}

void TestForm7Edit::deleteLastRowRemovesThePlanRow()
{
    const Seed s = seed();
    ui::ScriptedPromptScope prompt;
    saveNew(openForm7(), QStringLiteral("1"), QStringLiteral("Mensile"), kWeek50);
    // Unit 2 gets its own plan row with the same monthly marks.
    saveNew(current(), QStringLiteral("2"), QStringLiteral("Mensile"), kWeek50);
    QCOMPARE(planRows(s.unit1), 1);
    const int id
        = scalar(QStringLiteral("SELECT ID FROM Tbl_Velkora WHERE ID_NUM = ?"), {s.unit1}).toInt();
    Form7 &f = current();
    choose(f, id);
    prompt->answer(ui::vbYes);
    QTest::mouseClick(f.Cmd_Delete, Qt::LeftButton);
    QCOMPARE(rowCount(), 1);
    // Unit 1 has no rows left, so its plan row is removed. Unit 2's plan is untouched.
    QCOMPARE(planRows(s.unit1), 0);
    QCOMPARE(markedWeeks(s.unit2), weeksOf(QStringLiteral("Men"), 50, 4));
}

// The unit picked in the fields after the choice is not the one the deleted row had.
void TestForm7Edit::deleteActsOnTheChosenRowsUnit()
{
    const Seed s = seed();
    ui::ScriptedPromptScope prompt;
    saveNew(openForm7(), QStringLiteral("1"), QStringLiteral("Mensile"), kWeek50);
    saveNew(current(), QStringLiteral("1"), QStringLiteral("Bimestrale"), kWeek50);
    saveNew(current(), QStringLiteral("2"), QStringLiteral("Mensile"), kWeek50);
    const int id = scalar(QStringLiteral("SELECT ID FROM Tbl_Velkora WHERE ID_NUM = ? AND "
                                         "ID_VELK_TIPO = ?"),
        {s.unit1, kMensile})
                       .toInt();
    Form7 &f = current();
    choose(f, id);
    // After choosing unit 1's monthly row, the fields are retyped to unit 2 and Bimestrale. The
    // delete must still act on the chosen row.
    f.DataCombo1->setText(QStringLiteral("2"));
    f.DataCombo4->setText(QStringLiteral("Bimestrale"));
    prompt->answer(ui::vbYes);
    QTest::mouseClick(f.Cmd_Delete, Qt::LeftButton);
    // Unit 1's monthly row goes and the other two rows remain. Only unit 1 loses Men, and unit 2's
    // plan keeps its monthly marks.
    QCOMPARE(rowCount(), 2);
    QCOMPARE(markedWeeks(s.unit1), weeksOf(QStringLiteral("Bim"), 50, 8));
    QCOMPARE(markedWeeks(s.unit2), weeksOf(QStringLiteral("Men"), 50, 4));
}

// Builds the application object and runs every slot of the class. The moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestForm7Edit)
#include "tst_form7_edit.moc"
