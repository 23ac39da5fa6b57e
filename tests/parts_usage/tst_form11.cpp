/*
 * Qt Test cases for the statistics window `Form11`. Each test builds a fresh `StatsFixture`
 * through `fixture()`, inserts causes and interventions with the shared helpers, and opens the
 * window with `openStatistics()`. It then clicks grid cells, types into the search boxes, picks
 * from the cause combo or presses the ranking button. Results are checked as the visible cells of
 * `DataGrid1` (counts), `DataGrid2` (parts of the clicked row) and `DataGrid3` (dates and
 * destinations of the clicked part), together with the label counts and detail boxes. `cleanup()`
 * destroys the fixture after each test, so no rows or windows carry over.
 */
#include "statssupport.h"

#include <parts_usage/form11.h>
#include <parts_usage/windows.h>

#include <QtTest>

using parts_usage::Form11;
using statssupport::addCause;
using statssupport::addIntervention;
using statssupport::gridColumn;
using statssupport::gridRows;
using statssupport::Intervention;
using statssupport::openStatistics;
using statssupport::StatsFixture;

namespace {

// A unit of a model: the fields that name it in an intervention.
Intervention unit(const QString &machine, const QString &model, int unitKey, const QString &number,
    int modelKey = 1)
{
    // Only the fields naming the unit are set; everything else keeps the `Intervention` defaults.
    Intervention i;
    i.machine = machine;
    i.model = model;
    i.modelKey = modelKey;
    i.unit = unitKey;
    i.number = number;
    return i;
}

// Takes its unit by value and returns a changed copy, so one unit can feed many interventions. The
// default destination and date equal the `Intervention` defaults.
Intervention fitted(Intervention i, const QVariant &cause, const QString &family,
    const QString &description, const QVariant &destination = QStringLiteral("Albero motore"),
    const QDate &date = QDate(2024, 3, 10))
{
    i.cause = cause;
    i.family = family;
    i.description = description;
    i.destination = destination;
    i.date = date;
    return i;
}

// Returns -1 when no cell matches, or when the grid has no open recordset, since `gridColumn` then
// gives an empty list.
int rowOf(const ui::DataGrid *grid, const QString &field, const QString &value)
{
    return gridColumn(grid, field).indexOf(value);
}

} // namespace

class TestForm11 : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function. Destroying the fixture runs its destructor,
    // which unloads the windows and resets the clock, prompt and screen.
    void cleanup() { m_fixture.reset(); }

    void openingCountsByUnitThenCause();
    void interventionsWithoutCauseCountedNowhere();
    void rankingOfUnits();
    void countRowListsItsPartsMostFrequentFirst();
    void partListsDatesAndDestinations();
    void dateRowFillsDateAndDestination();
    void everyCause();
    void oneCause();
    void modelSearchFromTheStartOnly();
    void destinationSearchAnywhereOneRowPerDestination();
    void searchAfterACauseReadsItsOwnBox_data();
    void searchAfterACauseReadsItsOwnBox();
    void rankingKeepsThePartsGrid();
    void quoteWorksAtEveryLevel();
    void unitModeListsTheUnitsParts();
    void statisticsAgainKeepsFiltersAndGrids();

private:
    // Must be the first call in each test, before `addCause` or `addIntervention`, so the rows go
    // in under the new fixture. Because `cleanup()` always leaves none behind, there is no old
    // fixture to replace.
    StatsFixture &fixture()
    {
        m_fixture = std::make_unique<StatsFixture>();
        return *m_fixture;
    }
    std::unique_ptr<StatsFixture> m_fixture;
};

void TestForm11::openingCountsByUnitThenCause()
{
    fixture();
    const int wear = addCause(QStringLiteral("Usura"));
    const int breakage = addCause(QStringLiteral("Rottura"));
    const Intervention p10 = unit(QStringLiteral("Pressa"), QStringLiteral("P200"), 10, "10");
    const Intervention p2 = unit(QStringLiteral("Pressa"), QStringLiteral("P200"), 2, "2");
    const Intervention t1 = unit(QStringLiteral("Tornio"), QStringLiteral("T1"), 5, "1", 2);
    // The rows are inserted in a different order from the expected rows, so the grid order comes
    // from the window, not from insertion.
    addIntervention(fitted(p10, wear, "Cuscinetti", "6204"));
    addIntervention(fitted(t1, wear, "Cinghie", "A40"));
    addIntervention(fitted(p2, wear, "Cuscinetti", "6204"));
    addIntervention(fitted(p2, breakage, "Cuscinetti", "6204"));
    addIntervention(fitted(p2, breakage, "Cinghie", "A40"));

    Form11 &w = openStatistics();
    QCOMPARE(w.caption(), QStringLiteral("TIPOLOGIA INTERVENTI"));
    // The box reads "0" in cause mode, "2" after the ranking button and "1" after a destination
    // search, as the other tests check.
    QCOMPARE(w.Txt_Case_Search->text(), QStringLiteral("0"));
    // Unit number "2" before "10" by its value; within a unit the commonest cause first.
    QCOMPARE(gridRows(w.DataGrid1),
        QStringList({"Pressa|P200|2|Rottura|2", "Pressa|P200|2|Usura|1", "Pressa|P200|10|Usura|1",
            "Tornio|T1|1|Usura|1"}));
    // The count is the number of rows in `DataGrid1`, here 4.
    QCOMPARE(w.Label1->caption(), QStringLiteral("Conteggio Cause: 4"));
    QCOMPARE(w.DataGrid1->column(2).caption, QStringLiteral("N°M"));
    QCOMPARE(w.DataGrid1->column(4).caption, QStringLiteral("N°C"));
    QCOMPARE(w.Label2->caption(), QStringLiteral("Conteggio"));
    QCOMPARE(w.Label3->caption(), QStringLiteral("Conteggio"));
    // The window stands in the work area.
    QCOMPARE(w.left(), 2655.0);
    QCOMPARE(w.top(), 2200.0);
}

void TestForm11::interventionsWithoutCauseCountedNowhere()
{
    fixture();
    const int wear = addCause(QStringLiteral("Usura"));
    const Intervention p1 = unit(QStringLiteral("Pressa"), QStringLiteral("P200"), 1, "1");
    const Intervention p2 = unit(QStringLiteral("Pressa"), QStringLiteral("P200"), 2, "2");
    addIntervention(fitted(p1, wear, "Cuscinetti", "6204"));
    // A Null cause and an unknown key are both left out, which leaves only unit 1's single row.
    addIntervention(fitted(p2, QVariant(), "Cuscinetti", "6204"));
    addIntervention(fitted(p2, QVariant(), "Cuscinetti", "6204"));
    addIntervention(fitted(p2, 999, "Cuscinetti", "6204")); // a cause no longer in the table

    Form11 &w = openStatistics();
    QCOMPARE(gridRows(w.DataGrid1), QStringList({"Pressa|P200|1|Usura|1"}));
    w.Cmd_Interventi_Macch->click();
    // Unit 2's three interventions have no listed cause and are missing from the ranking as well.
    QCOMPARE(gridRows(w.DataGrid1), QStringList({"1|Pressa|P200|1"}));
    QCOMPARE(w.Label1->caption(), QStringLiteral("Conteggio Interventi: 1"));
}

void TestForm11::rankingOfUnits()
{
    fixture();
    const int wear = addCause(QStringLiteral("Usura"));
    const int breakage = addCause(QStringLiteral("Rottura"));
    const Intervention a = unit(QStringLiteral("Tornio"), QStringLiteral("T1"), 1, "1", 2);
    const Intervention b = unit(QStringLiteral("Pressa"), QStringLiteral("P200"), 2, "7");
    const Intervention c = unit(QStringLiteral("Pressa"), QStringLiteral("P200"), 3, "3");
    addIntervention(fitted(a, wear, "Cinghie", "A40"));
    addIntervention(fitted(b, wear, "Cuscinetti", "6204"));
    addIntervention(fitted(b, breakage, "Cuscinetti", "6204"));
    addIntervention(fitted(b, breakage, "Cinghie", "A40"));
    addIntervention(fitted(c, wear, "Cuscinetti", "6204"));

    Form11 &w = openStatistics();
    w.Cmd_Interventi_Macch->click();
    QCOMPARE(w.Txt_Case_Search->text(), QStringLiteral("2"));
    // Most interventions first, ties by machine, model and unit number.
    QCOMPARE(gridRows(w.DataGrid1),
        QStringList({"3|Pressa|P200|7", "1|Pressa|P200|3", "1|Tornio|T1|1"}));
    QCOMPARE(w.Label1->caption(), QStringLiteral("Conteggio Interventi: 3"));
    QCOMPARE(w.DataGrid1->column(0).caption, QStringLiteral("Interventi"));
    // The unit key column is hidden, so `gridRows`, which skips invisible columns, shows four
    // cells per ranking row.
    QCOMPARE(w.DataGrid1->column(4).caption, QStringLiteral("ID_NUM"));
    QVERIFY(!w.DataGrid1->column(4).visible);
}

void TestForm11::countRowListsItsPartsMostFrequentFirst()
{
    fixture();
    const int wear = addCause(QStringLiteral("Usura"));
    const int breakage = addCause(QStringLiteral("Rottura"));
    const Intervention p1 = unit(QStringLiteral("Pressa"), QStringLiteral("P200"), 1, "1");
    const Intervention p2 = unit(QStringLiteral("Pressa"), QStringLiteral("P200"), 2, "2");
    addIntervention(fitted(p1, wear, "Cinghie", "A40"));
    addIntervention(fitted(p1, wear, "Cuscinetti", "6204"));
    // The same model and cause on another unit counts too: parts go by model name.
    addIntervention(fitted(p2, wear, "Cuscinetti", "6204"));
    addIntervention(fitted(p1, breakage, "Filtri", "F10"));

    Form11 &w = openStatistics();
    // `DataGrid1` holds P200 1 Usura 2, P200 1 Rottura 1 and P200 2 Usura 1. `rowOf` returns the
    // first "Usura" row, which is unit 1.
    const int row = rowOf(w.DataGrid1, "Causa_Interv", "Usura");
    w.DataGrid1->clickCell(row, 0);
    QCOMPARE(w.Txt_Modello->text(), QStringLiteral("P200"));
    QCOMPARE(w.txt_Causa->text(), QStringLiteral("Usura"));
    // 6204 counts 2, from unit 1 and unit 2 of the same model. The Filtri part is missing because
    // its cause differs.
    QCOMPARE(gridRows(w.DataGrid2), QStringList({"Cuscinetti|6204|2", "Cinghie|A40|1"}));
    QCOMPARE(w.Label2->caption(), QStringLiteral("Conteggio Interventi: 2"));
    QCOMPARE(w.DataGrid2->column(3).caption, QStringLiteral("Ricambio"));
    QCOMPARE(w.DataGrid2->column(5).caption, QStringLiteral("N°"));
}

void TestForm11::partListsDatesAndDestinations()
{
    fixture();
    const int wear = addCause(QStringLiteral("Usura"));
    const Intervention p1 = unit(QStringLiteral("Pressa"), QStringLiteral("P200"), 1, "1");
    addIntervention(fitted(p1, wear, "Cuscinetti", "6204", "Albero", QDate(2024, 3, 10)));
    addIntervention(fitted(p1, wear, "Cuscinetti", "6204", "Albero", QDate(2024, 3, 10)));
    addIntervention(fitted(p1, wear, "Cuscinetti", "6204", "Rullo", QDate(2024, 4, 2)));
    addIntervention(fitted(p1, wear, "Cinghie", "A40", "Motore", QDate(2024, 1, 5)));

    Form11 &w = openStatistics();
    w.DataGrid1->clickCell(0, 0);
    // Stale text that clicking a part must clear.
    w.Txt_DATA->setText(QStringLiteral("left over"));
    w.DataGrid2->clickCell(rowOf(w.DataGrid2, "Descrizione", "6204"), 0);
    QCOMPARE(w.Txt_Ricambio->text(), QStringLiteral("Cuscinetti"));
    QCOMPARE(w.Txt_Descrizione->text(), QStringLiteral("6204"));
    QCOMPARE(w.Txt_DATA->text(), QString());
    QCOMPARE(w.Txt_Modello->text(), QStringLiteral("P200"));
    // The two identical Albero rows of 10/03/2024 appear once, and the Cinghie row is not listed
    // because only 6204 was clicked.
    QCOMPARE(gridRows(w.DataGrid3), QStringList({"10/03/2024|Albero", "02/04/2024|Rullo"}));
    QCOMPARE(w.Label3->caption(), QStringLiteral("Conteggio Destinazioni: 2"));
}

void TestForm11::dateRowFillsDateAndDestination()
{
    fixture();
    const int wear = addCause(QStringLiteral("Usura"));
    const Intervention p1 = unit(QStringLiteral("Pressa"), QStringLiteral("P200"), 1, "1");
    addIntervention(fitted(p1, wear, "Cuscinetti", "6204", "Rullo", QDate(2024, 4, 2)));
    addIntervention(fitted(p1, wear, "Cuscinetti", "6204", QVariant(), QDate(2024, 2, 1)));

    Form11 &w = openStatistics();
    w.DataGrid1->clickCell(0, 0);
    w.DataGrid2->clickCell(0, 0);
    // Clicking the date or the destination column fills both boxes.
    w.DataGrid3->clickCell(rowOf(w.DataGrid3, "Destinazione", "Rullo"), 1);
    QCOMPARE(w.Txt_DATA->text(), QStringLiteral("02/04/2024"));
    QCOMPARE(w.Txt_Destinazione->text(), QStringLiteral("Rullo"));
    // A Null destination leaves its box empty.
    w.DataGrid3->clickCell(rowOf(w.DataGrid3, "Data", "01/02/2024"), 0);
    QCOMPARE(w.Txt_DATA->text(), QStringLiteral("01/02/2024"));
    QCOMPARE(w.Txt_Destinazione->text(), QString());
    // Clicking a date row leaves the part boxes from the `DataGrid2` click untouched.
    QCOMPARE(w.Txt_Ricambio->text(), QStringLiteral("Cuscinetti"));
}

void TestForm11::everyCause()
{
    fixture();
    const int wear = addCause(QStringLiteral("Usura"));
    const int breakage = addCause(QStringLiteral("Rottura"));
    const Intervention p1 = unit(QStringLiteral("Pressa"), QStringLiteral("P200"), 1, "1");
    addIntervention(fitted(p1, wear, "Cuscinetti", "6204"));
    addIntervention(fitted(p1, breakage, "Cinghie", "A40"));
    addIntervention(fitted(p1, breakage, "Cinghie", "A40"));

    Form11 &w = openStatistics();
    // Choosing "Visualizza Tutto" clears the model search typed before it.
    w.Txt_Search_Mod_Macc->setText(QStringLiteral("P"));
    w.DataCombo7->setText(QStringLiteral("Visualizza Tutto"));
    QCOMPARE(w.Txt_Search_Mod_Macc->text(), QString());
    QCOMPARE(w.Txt_Case_Search->text(), QStringLiteral("0"));
    QCOMPARE(gridColumn(w.DataGrid1, "Causa_Interv").size(), 2);
    QCOMPARE(w.Label1->caption(), QStringLiteral("Conteggio Cause: 2"));
    QCOMPARE(w.txt_Causa->text(), QStringLiteral("Visualizza Tutto"));
    // Every part ranked by model and cause.
    QCOMPARE(gridRows(w.DataGrid2), QStringList({"Cinghie|A40|2", "Cuscinetti|6204|1"}));
    QCOMPARE(w.Label2->caption(), QStringLiteral("Conteggio Interventi: 2"));
}

void TestForm11::oneCause()
{
    fixture();
    const int wear = addCause(QStringLiteral("Usura"));
    const int breakage = addCause(QStringLiteral("Rottura"));
    const Intervention p1 = unit(QStringLiteral("Pressa"), QStringLiteral("P200"), 1, "1");
    const Intervention t1 = unit(QStringLiteral("Tornio"), QStringLiteral("T1"), 2, "1", 2);
    addIntervention(fitted(p1, wear, "Cuscinetti", "6204"));
    addIntervention(fitted(p1, breakage, "Cinghie", "A40"));
    addIntervention(fitted(t1, breakage, "Cinghie", "A40"));

    Form11 &w = openStatistics();
    // The combo holds two entries, matching the two causes added.
    QCOMPARE(w.DataCombo7->count(), 2);
    w.DataCombo7->setText(QStringLiteral("Rottura"));
    QCOMPARE(
        gridRows(w.DataGrid1), QStringList({"Pressa|P200|1|Rottura|1", "Tornio|T1|1|Rottura|1"}));
    // Unlike "Visualizza Tutto", picking one cause leaves `txt_Causa` empty.
    QCOMPARE(w.txt_Causa->text(), QString());
    // The two rows come from the models P200 and T1, each with one Rottura A40. Only visible cells
    // are compared, so they read the same.
    QCOMPARE(gridRows(w.DataGrid2), QStringList({"Cinghie|A40|1", "Cinghie|A40|1"}));
}

void TestForm11::modelSearchFromTheStartOnly()
{
    fixture();
    const int wear = addCause(QStringLiteral("Usura"));
    addIntervention(fitted(unit("Pressa", "Pre200", 1, "1"), wear, "Cuscinetti", "6204"));
    addIntervention(fitted(unit("Pressa", "XPre", 2, "1", 2), wear, "Cuscinetti", "6204"));
    addIntervention(fitted(unit("Tornio", "T1", 3, "1", 3), wear, "Cuscinetti", "6204"));

    Form11 &w = openStatistics();
    // Lower-case "pre" finds "Pre200" but not "XPre": the match ignores case and starts at the
    // beginning of the model name.
    QTest::keyClicks(w.Txt_Search_Mod_Macc, "pre");
    QCOMPARE(gridColumn(w.DataGrid1, "Modello"), QStringList({"Pre200"}));
    QCOMPARE(w.Label1->caption(), QStringLiteral("Conteggio Cause: 1"));
    // Any key release searches again, an arrow too.
    QTest::keyClick(w.Txt_Search_Mod_Macc, Qt::Key_Backspace);
    QTest::keyClick(w.Txt_Search_Mod_Macc, Qt::Key_Backspace);
    QTest::keyClick(w.Txt_Search_Mod_Macc, Qt::Key_Backspace);
    // The three backspaces empty the box, so the last search lists all three units again.
    QTest::keyClick(w.Txt_Search_Mod_Macc, Qt::Key_Left);
    QCOMPARE(w.Label1->caption(), QStringLiteral("Conteggio Cause: 3"));
}

void TestForm11::destinationSearchAnywhereOneRowPerDestination()
{
    fixture();
    const int wear = addCause(QStringLiteral("Usura"));
    const Intervention p1 = unit(QStringLiteral("Pressa"), QStringLiteral("P200"), 1, "1");
    addIntervention(fitted(p1, wear, "Cuscinetti", "6204", "Albero motore"));
    addIntervention(fitted(p1, wear, "Cuscinetti", "6204", "Albero motore"));
    addIntervention(fitted(p1, wear, "Cinghie", "A40", "Motore pompa"));
    addIntervention(fitted(p1, wear, "Filtri", "F10", "Rullo"));

    Form11 &w = openStatistics();
    // "motore" matches "Albero motore" and "Motore pompa" anywhere in the text, whatever the case.
    // The Rullo row is left out, and the counts are 2 and 1, one per destination.
    QTest::keyClicks(w.Txt_Search_Destinazione, "motore");
    QCOMPARE(w.Txt_Case_Search->text(), QStringLiteral("1"));
    QCOMPARE(
        gridRows(w.DataGrid1), QStringList({"Pressa|P200|1|Usura|2", "Pressa|P200|1|Usura|1"}));
    // A count row lists only the parts whose destination matches.
    w.DataGrid1->clickCell(0, 0);
    QCOMPARE(gridRows(w.DataGrid2), QStringList({"Cuscinetti|6204|2", "Cinghie|A40|1"}));
}

void TestForm11::searchAfterACauseReadsItsOwnBox_data()
{
    QTest::addColumn<bool>("byDestination");
    // Each data row runs the test once: searching by model and by destination.
    QTest::newRow("model") << false;
    QTest::newRow("destination") << true;
}

void TestForm11::searchAfterACauseReadsItsOwnBox()
{
    QFETCH(bool, byDestination);
    fixture();
    const int wear = addCause(QStringLiteral("Usura"));
    const int breakage = addCause(QStringLiteral("Rottura"));
    addIntervention(fitted(unit("Pressa", "Pre200", 1, "1"), wear, "Cuscinetti", "6204", "Pre"));
    addIntervention(fitted(unit("Tornio", "T1", 3, "1", 3), breakage, "Cinghie", "A40", "Rullo"));

    Form11 &w = openStatistics();
    // Rottura selects only the T1 unit.
    w.DataCombo7->setText(QStringLiteral("Rottura"));
    QCOMPARE(gridColumn(w.DataGrid1, "Modello"), QStringList({"T1"}));
    // Pre200 is the only match for "Pre" both as a model prefix and as a destination. Typing into
    // either box clears the combo, so the search covers every cause again.
    QTest::keyClicks(byDestination ? w.Txt_Search_Destinazione : w.Txt_Search_Mod_Macc, "Pre");
    QCOMPARE(w.DataCombo7->text(), QString());
    QCOMPARE((byDestination ? w.Txt_Search_Destinazione : w.Txt_Search_Mod_Macc)->text(),
        QStringLiteral("Pre"));
    QCOMPARE(gridColumn(w.DataGrid1, "Modello"), QStringList({"Pre200"}));
    QCOMPARE(w.Txt_Case_Search->text(), QLatin1String(byDestination ? "1" : "0"));
}

void TestForm11::rankingKeepsThePartsGrid()
{
    fixture();
    const int wear = addCause(QStringLiteral("Usura"));
    addIntervention(fitted(unit("Pressa", "P200", 1, "1"), wear, "Cuscinetti", "6204"));

    Form11 &w = openStatistics();
    w.DataCombo7->setText(QStringLiteral("Usura"));
    w.DataGrid1->clickCell(0, 0);
    QCOMPARE(gridRows(w.DataGrid2), QStringList({"Cuscinetti|6204|1"}));
    // The ranking button clears the combo and `Txt_Modello` but leaves the parts rows of the
    // earlier click.
    w.Cmd_Interventi_Macch->click();
    QCOMPARE(w.DataCombo7->text(), QString());
    QCOMPARE(gridRows(w.DataGrid2), QStringList({"Cuscinetti|6204|1"}));
    QCOMPARE(w.Label2->caption(), QStringLiteral("Conteggio Interventi: 1"));
    QCOMPARE(w.Txt_Modello->text(), QString());
}

void TestForm11::quoteWorksAtEveryLevel()
{
    fixture();
    // Apostrophes go into causes, machines, models, numbers, parts and destinations, so every
    // filter level gets a quote in its values.
    const int cause = addCause(QStringLiteral("Rottura dell'albero"));
    const Intervention u1 = unit("Pressa d'oro", "P'200", 1, "1'A");
    const Intervention u2 = unit("Pressa d'oro", "P'200", 2, "2");
    const Intervention q1 = unit("Tornio", "Q1", 3, "1", 2);
    addIntervention(fitted(u1, cause, "Cuscinetti d'acciaio", "6204 'ZZ'", "Lato d'uscita"));
    addIntervention(fitted(u1, cause, "Cuscinetti d'acciaio", "6204 'ZZ'", "Lato d'entrata"));
    addIntervention(fitted(u2, cause, "Cuscinetti d'acciaio", "6204 'ZZ'", "Lato terzo"));
    addIntervention(fitted(q1, cause, "Filtri", "F10", "Rullo"));

    Form11 &w = openStatistics();
    w.DataCombo7->setText(QStringLiteral("Rottura dell'albero"));
    // Three rows: units 1 and 2 of P'200 and unit 3 of Q1. `DataGrid2` has two rows, one part per
    // model.
    QCOMPARE(w.Label1->caption(), QStringLiteral("Conteggio Cause: 3"));
    QCOMPARE(w.Label2->caption(), QStringLiteral("Conteggio Interventi: 2"));

    // Each level lists its own rows, not those the level held before.
    w.DataGrid1->clickCell(0, 0);
    QCOMPARE(w.Txt_Modello->text(), QStringLiteral("P'200"));
    QCOMPARE(w.txt_Causa->text(), QStringLiteral("Rottura dell'albero"));
    // 3 = two interventions on unit 1 plus one on unit 2 of the same model.
    QCOMPARE(gridRows(w.DataGrid2), QStringList({"Cuscinetti d'acciaio|6204 'ZZ'|3"}));
    QCOMPARE(w.Label2->caption(), QStringLiteral("Conteggio Interventi: 1"));
    w.DataGrid2->clickCell(0, 3);
    QCOMPARE(w.Label3->caption(), QStringLiteral("Conteggio Destinazioni: 3"));

    // "d'u" matches only "Lato d'uscita", so a single count row remains.
    QTest::keyClicks(w.Txt_Search_Destinazione, "d'u");
    QCOMPARE(w.Label1->caption(), QStringLiteral("Conteggio Cause: 1"));
    w.DataGrid1->clickCell(0, 1);
    QCOMPARE(gridRows(w.DataGrid2), QStringList({"Cuscinetti d'acciaio|6204 'ZZ'|1"}));

    w.Cmd_Interventi_Macch->click();
    w.DataGrid1->clickCell(0, 1);
    QCOMPARE(w.Txt_Modello->text(), QStringLiteral("P'200"));
    // Unit 1 has two interventions, so it heads the ranking and its part counts 2.
    QCOMPARE(gridRows(w.DataGrid2), QStringList({"P'200|Cuscinetti d'acciaio|6204 'ZZ'|2"}));
    w.DataGrid2->clickCell(0, 2);
    QCOMPARE(
        gridColumn(w.DataGrid3, "Destinazione"), QStringList({"Lato d'entrata", "Lato d'uscita"}));
    QCOMPARE(w.Label3->caption(), QStringLiteral("Conteggio Destinazioni: 2"));
}

void TestForm11::unitModeListsTheUnitsParts()
{
    fixture();
    const int wear = addCause(QStringLiteral("Usura"));
    const Intervention p1 = unit(QStringLiteral("Pressa"), QStringLiteral("P200"), 1, "1");
    const Intervention p2 = unit(QStringLiteral("Pressa"), QStringLiteral("P200"), 2, "2");
    addIntervention(fitted(p1, wear, "Cuscinetti", "6204", "Albero", QDate(2024, 3, 1)));
    addIntervention(fitted(p1, wear, "Cuscinetti", "6204", "Rullo", QDate(2024, 3, 2)));
    addIntervention(fitted(p1, wear, "Cinghie", "A40", "Motore", QDate(2024, 3, 3)));
    addIntervention(fitted(p2, wear, "Cuscinetti", "6204", "Pompa", QDate(2024, 3, 4)));

    Form11 &w = openStatistics();
    w.Cmd_Interventi_Macch->click();
    // Row 0 of the ranking is unit 1, with three interventions.
    w.DataGrid1->clickCell(0, 1);
    QCOMPARE(w.Txt_Modello->text(), QStringLiteral("P200"));
    QCOMPARE(w.txt_Causa->text(), QString());
    // Unit 2's 6204 is not counted here, unlike the count-by-model of cause mode.
    QCOMPARE(gridRows(w.DataGrid2), QStringList({"P200|Cuscinetti|6204|2", "P200|Cinghie|A40|1"}));
    QCOMPARE(w.DataGrid2->column(4).caption, QStringLiteral("Conteggio"));
    w.DataGrid2->clickCell(0, 2);
    // The dates and destinations of the part for that model name and unit number only.
    QCOMPARE(gridRows(w.DataGrid3), QStringList({"01/03/2024|Albero", "02/03/2024|Rullo"}));
    QCOMPARE(w.Label3->caption(), QStringLiteral("Conteggio Destinazioni: 2"));
}

void TestForm11::statisticsAgainKeepsFiltersAndGrids()
{
    fixture();
    const int wear = addCause(QStringLiteral("Usura"));
    addIntervention(fitted(unit("Pressa", "Pre200", 1, "1"), wear, "Cuscinetti", "6204"));
    addIntervention(fitted(unit("Tornio", "T1", 3, "1", 3), wear, "Cinghie", "A40"));
    ui::Window &main = ui::Registry::get(QStringLiteral("frmMain"));
    // Set so the check below can show that reopening leaves the main window's caption as it was.
    main.setCaption(QStringLiteral("Velkora <Interventi a Macchine>"));

    Form11 &w = openStatistics();
    QTest::keyClicks(w.Txt_Search_Mod_Macc, "Pre");
    w.DataGrid1->clickCell(0, 0);
    w.DataGrid2->clickCell(0, 0);
    // Moved away so the reopening can be seen to put it back at 2655.
    w.setLeft(0);

    Form11 &again = openStatistics();
    // A second opening returns the same window, with its search text, grids and labels kept.
    QCOMPARE(&again, &w);
    QCOMPARE(w.left(), 2655.0);
    QCOMPARE(w.Txt_Search_Mod_Macc->text(), QStringLiteral("Pre"));
    QCOMPARE(gridColumn(w.DataGrid1, "Modello"), QStringList({"Pre200"}));
    QCOMPARE(w.Txt_Descrizione->text(), QStringLiteral("6204"));
    QCOMPARE(w.Label3->caption(), QStringLiteral("Conteggio Destinazioni: 1"));
    QCOMPARE(main.caption(), QStringLiteral("Velkora <Interventi a Macchine>"));

    // A menu entry unloads it; the next opening starts afresh.
    app_shell::UnloadChildWindows();
    // Run before reopening, so that the next `openStatistics` gives the fresh window that the
    // checks after it show.
    uisupport::flushDeletes();
    Form11 &fresh = openStatistics();
    QCOMPARE(fresh.Txt_Search_Mod_Macc->text(), QString());
    // With the search cleared, both units' Usura rows are listed.
    QCOMPARE(fresh.Label1->caption(), QStringLiteral("Conteggio Cause: 2"));
    QCOMPARE(fresh.Label3->caption(), QStringLiteral("Conteggio"));
}

QTEST_MAIN(TestForm11)
#include "tst_form11.moc"
