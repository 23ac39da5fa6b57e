/*
 * Tests five parts-usage reports (DataReport3, 9, 14, 15 and 16) and the yearly consumption panel
 * against a small database of interventions. Each test first calls fixture() to get a fresh
 * StatsFixture, adds interventions and servicings through statssupport, then calls one of the
 * parts_usage show functions. It then reads what the open preview printed, field by field, through
 * shown(). Placement, caption and a fixed print stamp are checked by checkPlacement for every
 * report that opens a preview. Messages the code raises are read back from the fixture's prompt,
 * so a test must build its fixture before it reads m_fixture.
 */
#include "statssupport.h"

#include <parts_usage/datareport14.h>
#include <parts_usage/datareport15.h>
#include <parts_usage/datareport16.h>
#include <parts_usage/datareport3.h>
#include <parts_usage/datareport9.h>
#include <report/document.h>
#include <report/preview.h>
#include <report/report.h>
#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/procedures.h>

#include <QApplication>
#include <QtTest>

using statssupport::addCause;
using statssupport::addIntervention;
using statssupport::addServicing;
using statssupport::Intervention;
using statssupport::StatsFixture;

namespace {

report::Report &reportNamed(const QString &name)
{
    return report::get(name);
}

// Gives an empty Document when the report has no open preview, so a check against a closed report
// compares empty lists instead of dereferencing null.
report::Document shown(const QString &name)
{
    report::PreviewWindow *preview = reportNamed(name).preview();
    return preview ? preview->document() : report::Document();
}

// Every part belongs to machine Pressa, model P200, unit 7 numbered "7", so the tests make another
// unit or machine by overwriting unit, number or machine afterwards; quantity defaults to 1.
Intervention part(QDate date, const QString &family, const QString &description,
    const QVariant &destination, int quantity = 1)
{
    Intervention i;
    i.machine = QStringLiteral("Pressa");
    i.model = QStringLiteral("P200");
    i.unit = 7;
    i.number = QStringLiteral("7");
    i.date = date;
    i.family = family;
    i.description = description;
    i.destination = destination;
    i.quantity = quantity;
    return i;
}

// The preview stands in the work area, 200 twips narrower, owned by the main window.
void checkPlacement(const QString &name)
{
    report::PreviewWindow *preview = reportNamed(name).preview();
    QVERIFY(preview);
    QCOMPARE(preview->parentWidget(), ui::Registry::loaded(QStringLiteral("frmMain")));
    QCOMPARE(preview->showMode(), report::ShowMode::Modeless);
    // Worked numbers: left 2655 and top 2200 twips; width 15360 - 2655 - 200 = 12505; height
    // 9959.04 - 2200 + 300 = 8059.04.
    QCOMPARE(preview->twipGeometry(), QRectF(2655, 2200, 15360 - 2655 - 200, 9959.04 - 2200 + 300));
    // Every placed preview must print this one stamp in Label2, the same string
    // historyGroupsByMonthOfEachYear checks again.
    QCOMPARE(preview->document().printed("Label2"), QStringList({"20/05/2024 09:30:15"}));
}

} // namespace

// Holds one StatsFixture per test; cleanup drops it, so data and prompts never carry from one test
// to the next.
class TestPartReports : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { m_fixture.reset(); }

    void layoutsMatchTheirSources_data();
    void layoutsMatchTheirSources();
    void historyGroupsByMonthOfEachYear();
    void historyFirstPressWithoutWorkTable();
    void historyOfAnotherUnitReplacesTheTable();
    void historyUnloads();
    void unitListWithoutUnit_data();
    void unitListWithoutUnit();
    void unitListFilters_data();
    void unitListFilters();
    void partsByMachineRelateMachineAndModel();
    void allConsumptionByYear();
    void partConsumptionByYearAndMonth();
    void consumptionPanel();
    void consumptionPanelWithoutRows();

private:
    // Replaces any earlier fixture. Each test calls this first, and tests that read
    // m_fixture->prompt depend on that.
    StatsFixture &fixture()
    {
        m_fixture = std::make_unique<StatsFixture>();
        return *m_fixture;
    }
    std::unique_ptr<StatsFixture> m_fixture;
};

// Each row gives the report, the caption its layout must carry, and whether it has a page footer.
// Only DataReport16 has none, and 15 and 16 use their own names as captions.
void TestPartReports::layoutsMatchTheirSources_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("pageFooter");
    QTest::newRow("3") << "DataReport3"
                       << "REPORT LIST MATERIALI  RICAMBI" << true;
    QTest::newRow("9") << "DataReport9"
                       << "RICAMBI" << true;
    QTest::newRow("14") << "DataReport14"
                        << "STORICO MACCHINA" << true;
    QTest::newRow("15") << "DataReport15"
                        << "DataReport15" << true;
    QTest::newRow("16") << "DataReport16"
                        << "DataReport16" << false;
}

void TestPartReports::layoutsMatchTheirSources()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, pageFooter);
    fixture();
    addIntervention(part(QDate(2024, 3, 10), "Cuscinetti", "6204", "Albero"));
    ado::Recordset source;
    // Picks the source each report is built on, so missingFields checks the layout against the
    // query it really gets.
    if (name == QLatin1String("DataReport3"))
        source = parts_usage::partsByMachineSource();
    else if (name == QLatin1String("DataReport9"))
        source = parts_usage::unitListSource(7, {});
    else if (name == QLatin1String("DataReport14")) {
        // DataReport14's source reads the history work table, which showUnitHistory fills, so it
        // must run before unitHistorySource.
        parts_usage::showUnitHistory(QStringLiteral("7"));
        source = parts_usage::unitHistorySource(7);
    } else if (name == QLatin1String("DataReport15"))
        source = parts_usage::allConsumptionSource();
    else
        source = parts_usage::partConsumptionSource(1);
    report::Report &r = reportNamed(name);
    r.setDataSource(source);
    // An empty list means every field the layout binds is present in the source.
    QCOMPARE(r.missingFields(), QStringList());
    QCOMPARE(r.caption(), caption);
    QVERIFY(r.layout().grouped());
    QCOMPARE(r.layout().section(report::SectionKind::PageFooter) != nullptr, pageFooter);
    r.layout().section(QStringLiteral("Section4")).control(QStringLiteral("Label2"));
}

// Unit 7 gets three parts, one of them twice, plus two servicings; unit 8's part must not appear
// anywhere.
void TestPartReports::historyGroupsByMonthOfEachYear()
{
    fixture();
    const Intervention u = part(QDate(2023, 3, 15), "Cuscinetti", "6204", "Albero");
    addIntervention(u);
    addIntervention(part(QDate(2024, 3, 10), "Cinghie", "A40", "Motore"));
    addIntervention(part(QDate(2024, 3, 10), "Cinghie", "A40", "Motore"));
    addIntervention(part(QDate(2024, 3, 20), "Filtri", "F10", QVariant()));
    Intervention other = part(QDate(2024, 3, 12), "Cinghie", "B50", "Rullo");
    other.unit = 8;
    addIntervention(other);
    addServicing(u, QStringLiteral("Mensile"), QDate(2024, 3, 5));
    addServicing(u, QStringLiteral("Annuale"), QDate(2023, 11, 2));

    parts_usage::showUnitHistory(QStringLiteral("7"));
    checkPlacement(QStringLiteral("DataReport14"));
    const report::Document doc = shown(QStringLiteral("DataReport14"));
    QCOMPARE(doc.title, QStringLiteral("STORICO MACCHINA"));
    QCOMPARE(doc.printed("Label2"), QStringList({"20/05/2024 09:30:15"}));
    QCOMPARE(doc.printed("Label5"), QStringList({"STORICO INTERVENTI"}));
    // Newest month first; the two Marches apart, each counting its own lines.
    QCOMPARE(doc.printed("TextBox4"), QStringList({"3", "11", "3"}));
    QCOMPARE(doc.printed("TextBox5"), QStringList({"2024", "2023", "2023"}));
    QCOMPARE(doc.printed("TextBox1"), QStringList({"Pressa", "Pressa", "Pressa"}));
    QCOMPARE(doc.printed("TextBox3"), QStringList({"7", "7", "7"}));
    QCOMPARE(doc.printed("Label12"),
        QStringList(3, QStringLiteral("Totale Interventi eseguiti nel periodo:")));
    // March 2024 counts 4: Filtri, both Cinghie and the Mensile servicing. The duplicate counts
    // even though it prints once, and 4 + 1 + 1 gives the 6 of Function1.
    QCOMPARE(doc.printed("TextBox10"), QStringList({"4", "1", "1"}));
    QCOMPARE(doc.printed("TextBox11"), QStringList({"3", "11", "3"}));
    // Two identical parts of a day print once; a servicing has dashes under the part.
    QCOMPARE(doc.printed("TextBox6"),
        QStringList({"20/03/2024", "10/03/2024", "05/03/2024", "02/11/2023", "15/03/2023"}));
    QCOMPARE(doc.printed("TextBox13"),
        QStringList({"- - - ", "- - - ", "Mensile", "Annuale", "- - - "}));
    QCOMPARE(doc.printed("TextBox7"),
        QStringList({"Filtri", "Cinghie", "- - - ", "- - - ", "Cuscinetti"}));
    QCOMPARE(doc.printed("TextBox8"), QStringList({"F10", "A40", "- - - ", "- - - ", "6204"}));
    // Filtri was added with a null destination, so its line prints dashes like a servicing does.
    QCOMPARE(
        doc.printed("TextBox9"), QStringList({"- - - ", "Motore", "- - - ", "- - - ", "Albero"}));
    QCOMPARE(doc.printed("Label16"), QStringList({"Totale Interventi Macchina:"}));
    QCOMPARE(doc.printed("Function1"), QStringList({"6"}));
}

// Without the work table, showUnitHistory must still end with it holding unit 7's single line, and
// raise no message.
void TestPartReports::historyFirstPressWithoutWorkTable()
{
    fixture();
    testsupport::exec(QStringLiteral("DROP TABLE Tbl_History_Macchina"));
    addIntervention(part(QDate(2024, 3, 10), "Cinghie", "A40", "Motore"));
    parts_usage::showUnitHistory(QStringLiteral("7"));
    QCOMPARE(testsupport::scalar(QStringLiteral("SELECT count(*) FROM Tbl_History_Macchina")),
        QVariant(1));
    QCOMPARE(shown(QStringLiteral("DataReport14")).printed("TextBox7"), QStringList({"Cinghie"}));
    QCOMPARE(m_fixture->prompt->shown().size(), 0);
}

// Showing unit 8 after unit 7 leaves one row in the work table, so each call replaces the table's
// contents rather than adding to them.
void TestPartReports::historyOfAnotherUnitReplacesTheTable()
{
    fixture();
    addIntervention(part(QDate(2024, 3, 10), "Cinghie", "A40", "Motore"));
    Intervention other = part(QDate(2024, 2, 12), "Filtri", "F10", "Rullo");
    other.unit = 8;
    other.number = QStringLiteral("8");
    addIntervention(other);
    parts_usage::showUnitHistory(QStringLiteral("7"));
    parts_usage::showUnitHistory(QStringLiteral("8"));
    QCOMPARE(testsupport::scalar(QStringLiteral("SELECT count(*) FROM Tbl_History_Macchina")),
        QVariant(1));
    QCOMPARE(shown(QStringLiteral("DataReport14")).printed("TextBox7"), QStringList({"Filtri"}));
    QCOMPARE(shown(QStringLiteral("DataReport14")).printed("TextBox3"), QStringList({"8"}));
    // A key that is no number counts as 0: an empty history, no message.
    parts_usage::showUnitHistory(QStringLiteral("x"));
    QCOMPARE(shown(QStringLiteral("DataReport14")).printed("TextBox7"), QStringList());
    QCOMPARE(m_fixture->prompt->shown().size(), 0);
}

// Each unload function closes its report's preview; showUnitList then opens DataReport9
// independently.
void TestPartReports::historyUnloads()
{
    fixture();
    addIntervention(part(QDate(2024, 3, 10), "Cinghie", "A40", "Motore"));
    parts_usage::showUnitHistory(QStringLiteral("7"));
    QVERIFY(reportNamed(QStringLiteral("DataReport14")).preview());
    parts_usage::unloadUnitHistory();
    QVERIFY(!reportNamed(QStringLiteral("DataReport14")).preview());
    parts_usage::showUnitList(QStringLiteral("7"), {});
    QVERIFY(reportNamed(QStringLiteral("DataReport9")).preview());
    parts_usage::unloadUnitList();
    QVERIFY(!reportNamed(QStringLiteral("DataReport9")).preview());
}

// Both an empty key and "0" count as no machine selected.
void TestPartReports::unitListWithoutUnit_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("empty") << QString();
    QTest::newRow("zero") << QStringLiteral("0");
}

// The guard fires before any report opens: exactly one message with code 64, and DataReport9 stays
// without a preview.
void TestPartReports::unitListWithoutUnit()
{
    QFETCH(QString, key);
    fixture();
    addIntervention(part(QDate(2024, 3, 10), "Cinghie", "A40", "Motore"));
    parts_usage::showUnitList(key, {});
    QCOMPARE(m_fixture->prompt->shown().size(), 1);
    QCOMPARE(
        m_fixture->prompt->last().text, QStringLiteral("Non hai selezionato nessuna Macchina!"));
    QCOMPARE(m_fixture->prompt->last().title, QStringLiteral("MACCHINA NON SELEZIONATA!"));
    QCOMPARE(m_fixture->prompt->last().code, 64);
    QVERIFY(!reportNamed(QStringLiteral("DataReport9")).preview());
}

// Unit 7 ends up with four lines: the two same-day A40 Motore parts merge, and the 2023 A40 Rullo
// stays apart. Family "Ric" keeps only F10 of "Ricambi vari", since unit 8's "Ricambi" is
// excluded. "a4" matches A40 regardless of case, "mot" narrows to the Motore line, and "o d'a"
// shows that a quote in the text still matches.
void TestPartReports::unitListFilters_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QStringList>("descriptions");
    const QStringList every = {"Cuscinetto d'acciaio", "F10", "A40", "A40"};
    QTest::newRow("none") << ""
                          << ""
                          << ""
                          << "" << every;
    QTest::newRow("only the model box") << "P2"
                                        << ""
                                        << ""
                                        << "" << every;
    QTest::newRow("family") << ""
                            << "Ric"
                            << ""
                            << "" << QStringList({"F10"});
    QTest::newRow("description, later box") << ""
                                            << "Ric"
                                            << "a4"
                                            << "" << QStringList({"A40", "A40"});
    QTest::newRow("destination, last box") << ""
                                           << "Ric"
                                           << "a4"
                                           << "mot" << QStringList({"A40"});
    QTest::newRow("a quote") << ""
                             << ""
                             << "o d'a"
                             << "" << QStringList({"Cuscinetto d'acciaio"});
}

void TestPartReports::unitListFilters()
{
    QFETCH(QString, model);
    QFETCH(QString, family);
    QFETCH(QString, description);
    QFETCH(QString, destination);
    QFETCH(QStringList, descriptions);
    fixture();
    addIntervention(part(QDate(2024, 1, 5), "Cinghie", "A40", "Motore"));
    addIntervention(part(QDate(2024, 1, 5), "Cinghie", "A40", "Motore")); // one line
    addIntervention(part(QDate(2024, 2, 5), "Ricambi vari", "F10", "Rullo"));
    addIntervention(part(QDate(2024, 3, 5), "Cuscinetti", "Cuscinetto d'acciaio", "Albero"));
    // Same part as the first two lines, but another date, destination and quantity, so it stays a
    // separate line.
    addIntervention(part(QDate(2023, 3, 5), "Cinghie", "A40", "Rullo", 3));
    Intervention other = part(QDate(2024, 3, 12), "Ricambi", "X1", "Rullo");
    other.unit = 8;
    addIntervention(other);

    // The four filters go in the order model, family, description, destination.
    parts_usage::showUnitList(QStringLiteral("7"), {model, family, description, destination});
    checkPlacement(QStringLiteral("DataReport9"));
    const report::Document doc = shown(QStringLiteral("DataReport9"));
    QCOMPARE(doc.title, QStringLiteral("RICAMBI"));
    QCOMPARE(doc.printed("TextBox1"), QStringList({"Pressa"}));
    QCOMPARE(doc.printed("TextBox9"), QStringList({"P200"}));
    QCOMPARE(doc.printed("TextBox2"), QStringList({"7"}));
    QCOMPARE(doc.printed("TextBox5"), descriptions);
    QCOMPARE(m_fixture->prompt->shown().size(), 0);
}

// The lathe keeps the model text "P200" but has modelKey 2, so the check shows that parts are
// related through the machine and its model key, not through the model text.
void TestPartReports::partsByMachineRelateMachineAndModel()
{
    fixture();
    Intervention press = part(QDate(2024, 3, 10), "Cuscinetti", "6204", "Albero");
    addIntervention(press);
    addIntervention(press); // the same part again: one line
    Intervention lathe = part(QDate(2024, 3, 11), "Cinghie", "A40", "Motore");
    lathe.machine = QStringLiteral("Tornio");
    lathe.modelKey = 2;
    lathe.unit = 9;
    addIntervention(lathe);

    parts_usage::showPartsByMachine();
    checkPlacement(QStringLiteral("DataReport3"));
    const report::Document doc = shown(QStringLiteral("DataReport3"));
    QCOMPARE(doc.printed("Label1"), QStringList({"LISTA RICAMBI"}));
    QCOMPARE(doc.printed("TextBox1"), QStringList({"Pressa", "Tornio"}));
    QCOMPARE(doc.printed("TextBox2"), QStringList({"P200", "P200"}));
    // Each machine's "P200" lists its own part only.
    QCOMPARE(doc.printed("TextBox3"), QStringList({"Cuscinetti", "Cinghie"}));
    QCOMPARE(doc.printed("TextBox5"), QStringList({"Albero", "Motore"}));
}

// Intervention e is given a part number of its own, and its description is then nulled, to show
// that a missing description leaves the count but not the sum.
void TestPartReports::allConsumptionByYear()
{
    fixture();
    addIntervention(part(QDate(2023, 6, 1), "Cinghie", "A40", "Motore", 2));
    Intervention b = part(QDate(2024, 1, 5), "Cuscinetti", "6204", "Albero", 1);
    b.item = 2;
    addIntervention(b);
    Intervention c = part(QDate(2024, 2, 5), "Cinghie", "B50", "Motore", 1);
    c.item = 3;
    addIntervention(c);
    Intervention d = part(QDate(2024, 4, 5), "Cinghie", "A40", "Rullo", 5);
    addIntervention(d);
    Intervention e = part(QDate(2024, 4, 9), "Cuscinetti", QString(), "Rullo", 4);
    e.item = 4;
    addIntervention(e);
    // Nulls the description on the highest Tbl_Ricerca ID. 2024 then counts 3 of its 4
    // interventions while its quantities still sum 5 + 1 + 4 + 1 = 11; 2023 has one line of 2.
    testsupport::exec(QStringLiteral("UPDATE Tbl_Ricerca SET Descrizione = NULL WHERE ID = ?"),
        {testsupport::scalar(QStringLiteral("SELECT max(ID) FROM Tbl_Ricerca"))});

    parts_usage::showAllConsumption();
    checkPlacement(QStringLiteral("DataReport15"));
    const report::Document doc = shown(QStringLiteral("DataReport15"));
    QCOMPARE(doc.printed("Label1"), QStringList({"CONSUMO RICAMBI"}));
    QCOMPARE(doc.printed("TextBox1"), QStringList({"2024", "2023"}));
    // Within a year by family, then the quantity largest first.
    QCOMPARE(doc.printed("TextBox2"),
        QStringList({"Cinghie", "Cinghie", "Cuscinetti", "Cuscinetti", "Cinghie"}));
    // Sorted by family and then by quantity descending within each year: Cinghie 5 before 1 and
    // Cuscinetti 4 before 1 in 2024, then 2023's Cinghie 2.
    QCOMPARE(doc.printed("TextBox4"), QStringList({"5", "1", "4", "1", "2"}));
    QCOMPARE(doc.printed("Label7"), QStringList({"TOTALE ANNO", "TOTALE ANNO"}));
    QCOMPARE(doc.printed("TextBox5"), QStringList({"2024", "2023"}));
    // Interventions with a description, and the summed quantity.
    QCOMPARE(doc.printed("TextBox6"), QStringList({"3", "1"}));
    QCOMPARE(doc.printed("TextBox7"), QStringList({"11", "2"}));
}

// Only the item-1 parts count; the Filtri line with item 2 and quantity 9 must not appear in any
// total.
void TestPartReports::partConsumptionByYearAndMonth()
{
    fixture();
    addIntervention(part(QDate(2023, 6, 1), "Cinghie", "A40", "Motore", 2));
    addIntervention(part(QDate(2024, 1, 5), "Cinghie", "A40", "Motore", 1));
    addIntervention(part(QDate(2024, 1, 20), "Cinghie", "A40", "Motore", 2));
    addIntervention(part(QDate(2024, 4, 5), "Cinghie", "A40", "Rullo", 5));
    Intervention other = part(QDate(2024, 4, 5), "Filtri", "F10", "Rullo", 9);
    other.item = 2;
    addIntervention(other);

    parts_usage::showPartConsumption(QStringLiteral("1"));
    checkPlacement(QStringLiteral("DataReport16"));
    const report::Document doc = shown(QStringLiteral("DataReport16"));
    QCOMPARE(doc.printed("TextBox1"), QStringList({"2024", "2023"}));
    // 2024 sums 1 + 2 + 5 = 8 and 2023 gives 2.
    QCOMPARE(doc.printed("TextBox4"), QStringList({"8", "2"}));
    QCOMPARE(doc.printed("TextBox3"), QStringList({"A40", "A40"}));
    // Months 4, 1 and 6 each print a line. January sums its two interventions, 1 + 2 = 3, next to
    // April's 5 and June 2023's 2.
    QCOMPARE(doc.printed("TextBox5"), QStringList({"4", "1", "6"}));
    QCOMPARE(doc.printed("TextBox6"), QStringList({"5", "3", "2"}));
    QCOMPARE(doc.printed("TextBox9"), QStringList({"Rullo", "Motore", "Motore"}));
    // DataReport16 has no page footer, so its first page prints no "Pagina" text.
    QVERIFY(!doc.texts(0).join(QLatin1Char(' ')).contains(QStringLiteral("Pagina")));

    // An empty key shows an empty report.
    parts_usage::showPartConsumption(QString());
    // An empty key still opens the preview, just with no rows, and raises no message.
    QCOMPARE(shown(QStringLiteral("DataReport16")).printed("TextBox1"), QStringList());
    QVERIFY(reportNamed(QStringLiteral("DataReport16")).preview());
}

// The frame starts hidden, and the call must show it. The frame, data control and grid live under
// a local host widget that takes them down at the end of the test.
void TestPartReports::consumptionPanel()
{
    fixture();
    addIntervention(part(QDate(2023, 6, 1), "Cinghie", "A40", "Motore", 2));
    addIntervention(part(QDate(2024, 1, 5), "Cinghie", "A40", "Motore", 1));
    addIntervention(part(QDate(2024, 4, 5), "Cinghie", "A40", "Rullo", 5));

    QWidget host;
    auto *frame = new ui::Frame(&host, QStringLiteral("Frame10"), QString(), 0, 0, 6000, 3000);
    frame->setVisible(false);
    auto *list = new ui::DataControl(&host, QStringLiteral("Adodc10"));
    auto *grid = new ui::DataGrid(frame, QStringLiteral("DataGrid3"), 100, 200, 5800, 2000);
    parts_usage::ShowPartConsumptionByYear(frame, list, grid, QStringLiteral("1"));
    QVERIFY(!frame->isHidden());
    QCOMPARE(frame->caption(), QStringLiteral("Consumi relativi a [A40]"));
    // One grid row per year, with quantities summed: 2024 gives 1 + 5 = 6, 2023 gives 2.
    QCOMPARE(
        statssupport::gridRows(grid), QStringList({"2024|Cinghie|A40|6", "2023|Cinghie|A40|2"}));
    QCOMPARE(grid->column(5).caption, QStringLiteral("Qtà"));
    QCOMPARE(grid->column(2).caption, QStringLiteral("ID_DESCRIZIONE"));
    QCOMPARE(grid->column(5).width, 700.0);

    // The caption comes from the yearly query's result and is given as optional, because an item
    // with no rows gives none.
    QCOMPARE(parts_usage::consumptionCaption(parts_usage::partConsumptionByYear(1)),
        std::optional<QString>(QStringLiteral("Consumi relativi a [A40]")));

    // "CHIUDI" hides the panel and closes the item's report.
    parts_usage::showPartConsumption(QStringLiteral("1"));
    QVERIFY(reportNamed(QStringLiteral("DataReport16")).preview());
    parts_usage::closePartConsumption(frame);
    QVERIFY(frame->isHidden());
    QVERIFY(!reportNamed(QStringLiteral("DataReport16")).preview());
}

// With no rows, the panel keeps its earlier caption "prima" and the grid stays empty;
// consumptionCaption then returns an empty optional.
void TestPartReports::consumptionPanelWithoutRows()
{
    fixture();
    QWidget host;
    auto *frame = new ui::Frame(
        &host, QStringLiteral("Frame10"), QStringLiteral("prima"), 0, 0, 6000, 3000);
    auto *list = new ui::DataControl(&host, QStringLiteral("Adodc10"));
    auto *grid = new ui::DataGrid(frame, QStringLiteral("DataGrid3"), 100, 200, 5800, 2000);
    parts_usage::ShowPartConsumptionByYear(frame, list, grid, QString());
    QCOMPARE(frame->caption(), QStringLiteral("prima"));
    QCOMPARE(grid->rowCount(), 0);
    QCOMPARE(parts_usage::consumptionCaption(parts_usage::partConsumptionByYear(1)),
        std::optional<QString>());
}

// A hand-written main instead of QTEST_MAIN, so that the QApplication exists and font
// substitutions are installed before any test runs.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestPartReports test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_partreports.moc"
