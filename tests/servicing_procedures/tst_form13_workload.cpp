// The workload figures of an assignment: as choosing it in the assignment window stores
// them, as StoreAssignmentWorkload stores them, the hours text, the schedule's copy of the
// minutes, and minutes typed into the assignment's procedure list.
#include "proceduressupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>
#include <servicing_procedures/form13.h>
#include <servicing_procedures/windows.h>
#include <servicing_procedures/workload.h>

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

using namespace proceduressupport;
using servicing_procedures::Form13;
using testsupport::exec;
using testsupport::scalar;

namespace {

constexpr int kMensile = 3;
constexpr int kQuadrimestrale = 5;

void choose(Form13 &f, int assignment)
{
    f.DataGrid2->clickCell(gridColumn(f.DataGrid2, "ID").indexOf(QString::number(assignment)), 1);
}

QVariantList figures(int assignment)
{
    ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT Tempo_Minuti, Tempo_Ore, Minuti_Sett, Num_Macchine, "
                       "Tot_Minuti_Sett, Tot_Ore_Sett FROM Tbl_Assegna_M WHERE ID = ?"),
        {assignment});
    QVariantList row;
    for (int i = 0; i < rs.fieldCount(); ++i)
        row << rs.field(i).value();
    return row;
}

// A press with four units whose monthly servicing, taken as 0.5 a week, takes 60 + 35
// minutes.
struct Example
{
    int model = 0;
    int assignment = 0;
};

Example seedExample(int units = 4)
{
    exec(QStringLiteral("UPDATE Tbl_Velk_Tipo SET Koeff_Settimanale = 0.5 WHERE ID_VELK_TIPO = ?"),
        {kMensile});
    Example e;
    e.model = addRegisteredModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    addUnits(e.model, units);
    e.assignment = addAssignment(e.model, kMensile);
    addTypeProcedure(e.model, kMensile, 1, QStringLiteral("Pulizia"), 60);
    addTypeProcedure(e.model, kMensile, 2, QStringLiteral("Olio"), 35);
    return e;
}

// The window open on the example's assignment, with the text typed over the minutes of its
// second procedure ("Olio") and not yet confirmed; the procedure's key.
int typeOverOlioMinutes(const Example &e, const QString &typed)
{
    const int olio = scalar(QStringLiteral("SELECT ID_Procedura FROM Tbl_ProcedureM WHERE Titolo "
                                           "= 'Olio'"))
                         .toInt();
    standInForm7().ID_MOD->setText(QString::number(e.model));
    standInForm7().ID_VELK->setText(QString::number(kMensile));
    Form13 &f = openForm13();
    QApplication::setActiveWindow(&f);
    if (!QTest::qWaitForWindowActive(&f))
        qWarning("the window did not become active");

    const QRect cell = f.DataGrid1->visualRect(f.DataGrid1->model()->index(1, 7));
    QTest::mouseClick(f.DataGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(f.DataGrid1, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!editor)
        return -1;
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    return olio;
}

// A real click on the row of an assignment in the assignment list.
void clickAssignment(Form13 &f, int assignment, int column = 1)
{
    const int row = gridRowOf(f.DataGrid2, QStringLiteral("ID"), QString::number(assignment));
    const QRect cell = f.DataGrid2->visualRect(f.DataGrid2->model()->index(row, column));
    QTest::mouseClick(f.DataGrid2->viewport(), Qt::LeftButton, {}, cell.center());
}

// The window opened from the menu, where every assignment is listed and no procedure until
// one is chosen; the example's assignment clicked, and the text typed over the minutes of
// its second procedure ("Olio"), not yet confirmed. False when no cell editor opened.
bool chooseAndTypeOverOlio(Form13 &f, const Example &e, const QString &typed)
{
    QApplication::setActiveWindow(&f);
    if (!QTest::qWaitForWindowActive(&f))
        return false;
    clickAssignment(f, e.assignment);
    const QRect cell = f.DataGrid1->visualRect(f.DataGrid1->model()->index(1, 7));
    QTest::mouseClick(f.DataGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(f.DataGrid1, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!editor)
        return false;
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    return true;
}

QString allMinutes()
{
    return scalar(QStringLiteral("SELECT group_concat(Titolo || '=' || Minuti) FROM (SELECT * "
                                 "FROM Tbl_ProcedureM ORDER BY ID_Procedura)"))
        .toString();
}

} // namespace

class TestForm13Workload : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture.emplace(); }
    void cleanup() { m_fixture.reset(); }

    void hoursMinutesText_data();
    void hoursMinutesText();
    void choosingStoresFourFigures();
    void storeAssignmentWorkload();
    void twoAssignmentRowsOfOnePair();
    void assignmentWithoutProcedures();
    void modelWithoutUnits();
    void figuresRoundedAsShown();
    void copyMinutesToSchedule();
    void minutesTypedIntoTheList_data();
    void minutesTypedIntoTheList();
    void minutesStillTypedWhenTheWindowUnloads_data();
    void minutesStillTypedWhenTheWindowUnloads();
    void minutesTypedThenAnotherAssignmentClicked_data();
    void minutesTypedThenAnotherAssignmentClicked();
    void minutesTypedThenTheirAssignmentClicked();

private:
    std::optional<WindowFixture> m_fixture;
};

void TestForm13Workload::hoursMinutesText_data()
{
    QTest::addColumn<QVariant>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("65") << QVariant(65) << QStringLiteral("01:05");
    QTest::newRow("95") << QVariant(95) << QStringLiteral("01:35");
    QTest::newRow("190") << QVariant(190.0) << QStringLiteral("03:10");
    QTest::newRow("0") << QVariant(0) << QStringLiteral("00:00");
    QTest::newRow("100.5") << QVariant(100.5) << QStringLiteral("01:40");
    QTest::newRow("1440") << QVariant(1440) << QStringLiteral("24:00");
    QTest::newRow("6150") << QVariant(6150) << QStringLiteral("102:30");
    QTest::newRow("a text with a decimal comma")
        << QVariant(QStringLiteral("6.150,00")) << QStringLiteral("102:30");
    QTest::newRow("Null") << QVariant() << QStringLiteral(":");
}

void TestForm13Workload::hoursMinutesText()
{
    QFETCH(QVariant, minutes);
    QFETCH(QString, text);
    QCOMPARE(servicing_procedures::HoursMinutesText(minutes), text);
}

void TestForm13Workload::choosingStoresFourFigures()
{
    const Example e = seedExample();
    Form13 &f = openForm13();
    // The load gave the never computed minutes their hours text.
    exec(QStringLiteral("UPDATE Tbl_Assegna_M SET Tot_Ore_Sett = 'prima'"));
    ui::ScriptedPromptScope prompt;

    choose(f, e.assignment);
    QCOMPARE(f.Txt_Tot_Min->text(), QStringLiteral("95"));
    QCOMPARE(figures(e.assignment),
        QVariantList({95, QStringLiteral(":"), 47.5, 4, 190.0, QStringLiteral("prima")}));
    QVERIFY(prompt->shown().isEmpty());
    // The list is not refreshed by the choice.
    QCOMPARE(gridColumn(f.DataGrid2, "Tempo_Minuti"), QStringList({QString()}));
}

void TestForm13Workload::storeAssignmentWorkload()
{
    const Example e = seedExample();
    const std::optional<double> minutes
        = servicing_procedures::StoreAssignmentWorkload(e.model, kMensile);
    QVERIFY(minutes);
    QCOMPARE(*minutes, 95.0);
    QCOMPARE(figures(e.assignment),
        QVariantList({95, QStringLiteral("01:35"), 47.5, 4, 190.0, QStringLiteral("03:10")}));
    // Another pair of the model is not touched.
    const int weekly = addAssignment(e.model, 1);
    servicing_procedures::StoreAssignmentWorkload(e.model, kMensile);
    QCOMPARE(figures(weekly),
        QVariantList({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}));
}

void TestForm13Workload::twoAssignmentRowsOfOnePair()
{
    const Example e = seedExample();
    const int second = addAssignment(e.model, kMensile);
    Form13 &f = openForm13();

    // Choosing writes the first row of the pair; each unit counts once.
    choose(f, second);
    QCOMPARE(figures(e.assignment).at(3), QVariant(4));
    QCOMPARE(figures(e.assignment).at(4), QVariant(190.0));
    QVERIFY(figures(second).at(3).isNull());

    servicing_procedures::StoreAssignmentWorkload(e.model, kMensile);
    for (int id : {e.assignment, second})
        QCOMPARE(figures(id),
            QVariantList({95, QStringLiteral("01:35"), 47.5, 4, 190.0, QStringLiteral("03:10")}));
}

void TestForm13Workload::assignmentWithoutProcedures()
{
    const Example e = seedExample();
    const int model = addModel(QStringLiteral("Tornio"), QStringLiteral("T 1"));
    addUnits(model, 2);
    const int empty = addAssignment(model, kMensile, 30);
    exec(QStringLiteral("UPDATE Tbl_Assegna_M SET Minuti_Sett = 15, Num_Macchine = 9, "
                        "Tot_Minuti_Sett = 135 WHERE ID = ?"),
        {empty});
    Form13 &f = openForm13();
    choose(f, e.assignment);
    const QVariantList before = figures(empty);

    choose(f, empty);
    QCOMPARE(f.Txt_Tot_Min->text(), QStringLiteral("0"));
    QCOMPARE(figures(empty), before);
    QVERIFY(!servicing_procedures::StoreAssignmentWorkload(model, kMensile));
    QCOMPARE(figures(empty), before);
}

void TestForm13Workload::modelWithoutUnits()
{
    const Example e = seedExample(0);
    Form13 &f = openForm13();
    choose(f, e.assignment);
    QCOMPARE(figures(e.assignment).mid(2, 3), QVariantList({47.5, 0, 0.0}));
    servicing_procedures::StoreAssignmentWorkload(e.model, kMensile);
    QCOMPARE(figures(e.assignment).at(5), QVariant(QStringLiteral("00:00")));
}

// The delivered Quadrimestrale takes 1/17 of a servicing a week: the stored weekly
// figures are those the user reads, so the plant's sum adds up what is shown.
void TestForm13Workload::figuresRoundedAsShown()
{
    const int model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    addUnits(model, 3);
    const int id = addAssignment(model, kQuadrimestrale);
    addTypeProcedure(model, kQuadrimestrale, 1, QStringLiteral("Revisione"), 10);

    Form13 &f = openForm13();
    choose(f, id);
    QCOMPARE(figures(id).mid(2, 3), QVariantList({0.59, 3, 1.76}));

    exec(QStringLiteral("UPDATE Tbl_Assegna_M SET Minuti_Sett = NULL, Tot_Minuti_Sett = NULL"));
    servicing_procedures::StoreAssignmentWorkload(model, kQuadrimestrale);
    QCOMPARE(figures(id),
        QVariantList({10, QStringLiteral("00:10"), 0.59, 3, 1.76, QStringLiteral("00:01")}));
    QCOMPARE(servicing_procedures::plantWeeklyMinutes().toDouble(), 1.76);
}

void TestForm13Workload::copyMinutesToSchedule()
{
    const Example e = seedExample();
    const QString insert = QStringLiteral(
        "INSERT INTO Tbl_Velkora (ID_MODELLO, ID_NUM, ID_VELK_TIPO, Tempo_Minuti) VALUES (?, ?, "
        "?, 5)");
    exec(insert, {e.model, 1, kMensile});
    exec(insert, {e.model, 2, kMensile});
    exec(insert, {e.model, 1, 1});
    exec(insert, {e.model + 1, 1, kMensile});

    servicing_procedures::CopyMinutesToSchedule(e.model, kMensile, 95);
    QCOMPARE(scalar(QStringLiteral("SELECT group_concat(Tempo_Minuti) FROM (SELECT Tempo_Minuti "
                                   "FROM Tbl_Velkora ORDER BY ID)"))
                 .toString(),
        QStringLiteral("95,95,5,5"));
}

void TestForm13Workload::minutesTypedIntoTheList_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a new value") << QStringLiteral("20") << 20 << false;
    QTest::newRow("three digits") << QStringLiteral("999") << 999 << false;
    QTest::newRow("letters") << QStringLiteral("abc") << 35 << true;
    QTest::newRow("four digits") << QStringLiteral("1000") << 35 << true;
    QTest::newRow("a decimal") << QStringLiteral("2,5") << 35 << true;
}

void TestForm13Workload::minutesTypedIntoTheList()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(bool, refused);
    const Example e = seedExample();
    ui::ScriptedPromptScope prompt;
    // The user types over the minutes of the second procedure and confirms.
    const int olio = typeOverOlioMinutes(e, typed);
    QVERIFY(olio > 0);
    Form13 &f = openForm13();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    if (refused) {
        QTRY_COMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text, QStringLiteral("13 Tipo non corrispondente"));
        QCOMPARE(prompt->last().code, int(ui::vbOKOnly));
    } else {
        QTRY_COMPARE(f.DataGrid1->model()->index(1, 7).data().toString(), QString::number(stored));
        QVERIFY(prompt->shown().isEmpty());
    }
    QCOMPARE(f.DataGrid1->model()->index(1, 7).data().toString(), QString::number(stored));
    QCOMPARE(
        scalar(QStringLiteral("SELECT Minuti FROM Tbl_ProcedureM WHERE ID_Procedura = ?"), {olio})
            .toInt(),
        stored);
    QCOMPARE(scalar(QStringLiteral("SELECT Minuti FROM Tbl_ProcedureM WHERE Titolo = 'Pulizia'"))
                 .toInt(),
        60);
    // The procedure typed into stays the one chosen.
    QCOMPARE(f.Txt_ID_PROCEDURA->text(), QString::number(olio));

    // The assignment's figures follow at its next choice.
    choose(f, e.assignment);
    QCOMPARE(f.Txt_Tot_Min->text(), QString::number(60 + stored));
    QCOMPARE(figures(e.assignment).at(0), QVariant(60 + stored));
}

void TestForm13Workload::minutesStillTypedWhenTheWindowUnloads_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("minutes") << QStringLiteral("50") << 50;
    QTest::newRow("letters") << QStringLiteral("abc") << 35;
}

// Minutes typed into the list but not yet confirmed when the window goes (a menu entry
// takes no focus from the cell) are written as a confirmation would write them; what cannot
// be written is told once, and the window goes all the same.
void TestForm13Workload::minutesStillTypedWhenTheWindowUnloads()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    const Example e = seedExample();
    ui::ScriptedPromptScope prompt;
    const int olio = typeOverOlioMinutes(e, typed);
    QVERIFY(olio > 0);

    ui::Registry::unload(QString::fromLatin1(Form13::Name));
    QVERIFY(!ui::Registry::isLoaded(QString::fromLatin1(Form13::Name)));
    if (stored == 35) {
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text, QStringLiteral("13 Tipo non corrispondente"));
    } else {
        QVERIFY(prompt->shown().isEmpty());
    }
    QCOMPARE(
        scalar(QStringLiteral("SELECT Minuti FROM Tbl_ProcedureM WHERE ID_Procedura = ?"), {olio})
            .toInt(),
        stored);
    QCoreApplication::processEvents();
    QCOMPARE(prompt->shown().size(), stored == 35 ? 1 : 0);
}

void TestForm13Workload::minutesTypedThenAnotherAssignmentClicked_data()
{
    QTest::addColumn<QStringList>("others"); // procedures of the assignment clicked next
    QTest::addColumn<bool>("refused"); // the database refuses the write
    // The focus taken from the cell by the program, then the assignment chosen by the
    // program, without a press or key between them.
    QTest::addColumn<bool>("byProgram");
    const QStringList two({"Ingrassaggio", "Controllo"});
    QTest::newRow("no procedure") << QStringList() << false << false;
    QTest::newRow("one procedure") << QStringList({"Ingrassaggio"}) << false << false;
    QTest::newRow("two procedures") << two << false << false;
    QTest::newRow("no procedure, the write refused") << QStringList() << true << false;
    QTest::newRow("two procedures, the write refused") << two << true << false;
    QTest::newRow("two procedures, by the program") << two << false << true;
}

// Minutes typed over a procedure of the list, the cell left by a click on another
// assignment: the click lists that assignment's procedures at once, and the minutes still
// go to the procedure typed into, never to the one at the same place in the new list. A
// write the database refuses is told once and changes nothing.
void TestForm13Workload::minutesTypedThenAnotherAssignmentClicked()
{
    QFETCH(QStringList, others);
    QFETCH(bool, refused);
    QFETCH(bool, byProgram);
    const Example e = seedExample();
    const int lathe = addRegisteredModel(QStringLiteral("Tornio"), QStringLiteral("T 1"));
    const int other = addAssignment(lathe, kMensile);
    for (int i = 0; i < others.size(); ++i)
        addTypeProcedure(lathe, kMensile, i + 1, others.at(i), 10 * (i + 1));
    const QString before = allMinutes();
    ui::ScriptedPromptScope prompt;
    Form13 &f = openForm13();
    QVERIFY(chooseAndTypeOverOlio(f, e, QStringLiteral("77")));

    if (refused)
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Tbl_ProcedureM BEGIN "
                            "SELECT RAISE(ABORT, 'procedure bloccate'); END"));
    if (byProgram) {
        f.DataGrid2->setFocus(Qt::OtherFocusReason);
        f.DataGrid2->clickCell(
            gridRowOf(f.DataGrid2, QStringLiteral("ID"), QString::number(other)), 1);
    } else {
        clickAssignment(f, other);
    }
    QCOMPARE(gridColumn(f.DataGrid1, QStringLiteral("Titolo")), others);
    QString expected = before;
    if (refused) {
        QTRY_COMPARE(prompt->shown().size(), 1);
        QVERIFY2(prompt->last().text.contains(QStringLiteral("procedure bloccate")),
            qPrintable(prompt->last().text));
        QCOMPARE(prompt->last().code, int(ui::vbOKOnly));
    } else {
        expected.replace(QStringLiteral("Olio=35"), QStringLiteral("Olio=77"));
        QTRY_COMPARE(allMinutes(), expected);
    }
    // Nothing else is told or written once the event loop has run.
    QCoreApplication::processEvents();
    QCOMPARE(allMinutes(), expected);
    QCOMPARE(prompt->shown().size(), refused ? 1 : 0);
    // The new list shows its own procedures' minutes.
    QStringList shown;
    for (int i = 0; i < others.size(); ++i)
        shown << QString::number(10 * (i + 1));
    QCOMPARE(gridColumn(f.DataGrid1, QStringLiteral("Minuti")), shown);
    // No procedure of the new list is chosen, nor one of the old list left chosen.
    QVERIFY(f.Txt_ID_PROCEDURA->text().isEmpty());
}

// Minutes typed over a procedure, the cell left by a click on another cell of its own
// assignment: the minutes are written before that choice brings the assignment's figures
// up to date, so they count at once.
void TestForm13Workload::minutesTypedThenTheirAssignmentClicked()
{
    const Example e = seedExample();
    ui::ScriptedPromptScope prompt;
    Form13 &f = openForm13();
    QVERIFY(chooseAndTypeOverOlio(f, e, QStringLiteral("77")));

    clickAssignment(f, e.assignment, 2);
    QCOMPARE(allMinutes(), QStringLiteral("Pulizia=60,Olio=77"));
    QCOMPARE(gridColumn(f.DataGrid1, QStringLiteral("Minuti")), QStringList({"60", "77"}));
    QCOMPARE(f.Txt_Tot_Min->text(), QStringLiteral("137"));
    QCOMPARE(figures(e.assignment).at(0), QVariant(137));
    QCoreApplication::processEvents();
    QVERIFY(prompt->shown().isEmpty());
}

QTEST_MAIN(TestForm13Workload)
#include "tst_form13_workload.moc"
