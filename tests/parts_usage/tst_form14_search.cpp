// The interventions window's four search boxes: the units they list, the work table of the
// family and description searches, the boxes emptying each other and the entry, and the
// records of a unit chosen afterwards.
#include "partsusagesupport.h"

#include <parts_usage/form14.h>

#include <QtTest>

using namespace partsusagesupport;
using parts_usage::Form14;
using testsupport::exec;
using testsupport::scalar;

namespace {

enum Box { Model, Family, Description, Destination };

// Any value other than Model, Family or Description falls to the destination box, so each data
// row's int column must hold one of the four Box values to test the box it names.
ui::TextBox *searchBox(Form14 &f, int box)
{
    switch (box) {
    case Model:
        return f.Txt_Search_Mod_Macc;
    case Family:
        return f.Txt_Search_Ric;
    case Description:
        return f.Txt_Search_Desc;
    default:
        return f.Txt_Search_Destin;
    }
}

// The same order as Box; the loops below skip the box under test by comparing pointers against
// searchBox's result.
QList<ui::TextBox *> searchBoxes(Form14 &f)
{
    return {f.Txt_Search_Mod_Macc, f.Txt_Search_Ric, f.Txt_Search_Desc, f.Txt_Search_Destin};
}

// "model|number" of every row of the unit grid, in order.
QStringList units(Form14 &f)
{
    // Rows pair up by index, and the count follows the MODELLO column; value(i) gives an empty
    // string where N° is shorter, so a mismatch shows as "model|" rather than failing here.
    const QStringList models = gridColumn(f.DataGrid1, QStringLiteral("MODELLO"));
    const QStringList numbers = gridColumn(f.DataGrid1, QStringLiteral("N°"));
    QStringList rows;
    for (int i = 0; i < models.size(); ++i)
        rows << models.at(i) + QLatin1Char('|') + numbers.value(i);
    return rows;
}

bool searchTableExists()
{
    // Asks sqlite_master for the table's name only, so the check holds for an empty work table as
    // well as a filled one.
    return scalar(QStringLiteral(
                      "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
               {QStringLiteral("Tbl_Search")})
               .toInt()
        == 1;
}

// Two models, the later-named one holding the lower keys, with units numbered out of order.
struct Plant
{
    // Each key stays 0 until seedPlant fills it from the seed helpers.
    int press = 0;
    int lathe = 0;
    int press10 = 0;
    int press2 = 0;
    int press1 = 0;
    int lathe3 = 0;
    int belts = 0;
    int electric = 0;
    int cause = 0;
};

Plant seedPlant()
{
    Plant p;
    // Pressa goes in before Tornio, so it gets the lower key while its shown name "Pressa 1" sorts
    // after "Altro T1"; a grid ordered by key would put Pressa first, one ordered by name puts it
    // last.
    p.press = addModel(QStringLiteral("Pressa"), QStringLiteral("Pressa 1"));
    p.lathe = addModel(QStringLiteral("Tornio"), QStringLiteral("Altro T1"));
    // Units go in as 10, 2, 1, so key order is the reverse of value order, and text order ("1",
    // "10", "2") differs from both; only value order gives 1, 2, 10.
    p.press10 = addUnit(p.press, QStringLiteral("10"));
    p.press2 = addUnit(p.press, QStringLiteral("2"));
    p.press1 = addUnit(p.press, QStringLiteral("1"));
    p.lathe3 = addUnit(p.lathe, QStringLiteral("3"));
    p.belts = addFamily(QStringLiteral("Cinghie"));
    p.electric = addFamily(QStringLiteral("Ricambi Elettrici"));
    // The one cause every intervention made through fit shares.
    p.cause = addCause(QStringLiteral("Usura"));
    return p;
}

void fit(const Plant &p, int model, int unit, int item, const QString &destination)
{
    // Every intervention gets the plant's single cause, so the tests vary only model, unit, item
    // and destination.
    addIntervention(
        {.model = model, .unit = unit, .item = item, .cause = p.cause, .destination = destination});
}

void chooseFirstRecord(Form14 &f)
{
    // A failing QVERIFY here returns from this helper only; the calling test records the failure
    // but keeps running.
    QVERIFY(f.DataGrid2->rowCount() > 0);
    f.DataGrid2->clickCell(0, 8);
    // A filled txtID proves the click loaded a record, so later checks that the entry is empty
    // show that something emptied it.
    QVERIFY(!f.txtID->text().isEmpty());
}

void focusByTab(QWidget *widget)
{
    // TabFocusReason makes the box see a keyboard entry; QTRY_VERIFY waits because focus arrives
    // through events, and only in an active window.
    widget->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(widget->hasFocus());
}

} // namespace

class TestForm14Search : public QObject
{
    Q_OBJECT

private slots:
    // A new fixture for each test function and each data row, so one row's seeded rows never reach
    // the next.
    void init() { m_fixture = std::make_unique<PartsUsageFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void searchThroughTheWorkTable_data();
    void searchThroughTheWorkTable();
    void workTableRemadeAndKept();
    void emptiedBoxKeepsTheGrid_data();
    void emptiedBoxKeepsTheGrid();
    void emptyDestinationListsUnitsWithADestination();
    void emptyModelListsEveryUnit();
    void unitListedOncePerMatchingDestination();
    void textIsOnePattern_data();
    void textIsOnePattern();
    void enteringABoxEmptiesTheOthers();
    void everyKeyReleaseEmptiesTheEntry_data();
    void everyKeyReleaseEmptiesTheEntry();
    void recordsOfTheUnitFollowTheBox_data();
    void recordsOfTheUnitFollowTheBox();

private:
    std::unique_ptr<PartsUsageFixture> m_fixture;
};

void TestForm14Search::searchThroughTheWorkTable_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("fifthColumn");
    // "ab" matches "Cinghia Cabina" and "Lastra SLAB" regardless of case; press 10 holds both yet
    // is listed once, press 2 holds only the fuse and drops out, and Altro T1 comes first by name
    // despite its higher key.
    QTest::newRow("description") << int(Description) << QStringLiteral("ab")
                                 << QStringList({"Altro T1|3", "Pressa 1|1", "Pressa 1|10"})
                                 << QStringLiteral("Cinghia Cabina");
    // "elet" matches "Ricambi Elettrici"; units 2 and 10 hold the fuse and come out as 2 before
    // 10, the order by value rather than by text.
    QTest::newRow("family") << int(Family) << QStringLiteral("elet")
                            << QStringList({"Pressa 1|2", "Pressa 1|10"})
                            << QStringLiteral("Ricambi Elettrici");
}

// One row per unit, by model name and then by the number's value; the first search on a
// database that never held the work table makes it.
void TestForm14Search::searchThroughTheWorkTable()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    QFETCH(QString, fifthColumn);
    const Plant p = seedPlant();
    const int cab = addItem(p.belts, QStringLiteral("Cinghia Cabina"));
    const int slab = addItem(p.belts, QStringLiteral("Lastra SLAB"));
    const int fuse = addItem(p.electric, QStringLiteral("Fusibile"));
    fit(p, p.press, p.press10, cab, QStringLiteral("Motore"));
    fit(p, p.press, p.press10, slab, QStringLiteral("Motore"));
    fit(p, p.press, p.press10, fuse, QStringLiteral("Motore"));
    fit(p, p.press, p.press2, fuse, QStringLiteral("Motore"));
    fit(p, p.press, p.press1, cab, QStringLiteral("Motore"));
    fit(p, p.lathe, p.lathe3, cab, QStringLiteral("Motore"));
    // Dropping the table makes the first keystroke's search the one that has to create it.
    exec(QStringLiteral("DROP TABLE IF EXISTS Tbl_Search"));

    Form14 &f = openForm14();
    QTest::keyClicks(searchBox(f, box), typed);
    QCOMPARE(units(f), expected);
    // The count label follows the number of listed rows, here 3 or 2.
    QCOMPARE(f.Label6->caption(),
        QStringLiteral("Conteggio Macchine: ") + QString::number(expected.size()));
    QCOMPARE(captions(f.DataGrid1), QStringList({"ID", "MODELLO", "N°", "STATO", "ID_NUMER0"}));

    QVERIFY(searchTableExists());
    QStringList columns;
    ado::Recordset info = ado::Recordset::query(QStringLiteral("PRAGMA table_info(Tbl_Search)"));
    for (; !info.eof(); info.moveNext())
        columns << info.field(QStringLiteral("name")).value().toString();
    QCOMPARE(columns,
        QStringList({"ID_MODELLO", "Modello", "Numerazione", "Stato", "Descrizione", "ID_NUM"}));
    // The work table's Descrizione column holds the item description for a description search and
    // the family name for a family search, as each data row's fifthColumn says.
    QVERIFY(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Search WHERE Descrizione = ?"),
                {fifthColumn})
                .toInt()
        > 0);
}

// Each family or description search holds only its own matches; the table outlives the
// window.
void TestForm14Search::workTableRemadeAndKept()
{
    const Plant p = seedPlant();
    const int cab = addItem(p.belts, QStringLiteral("Cinghia Cabina"));
    const int fuse = addItem(p.electric, QStringLiteral("Fusibile"));
    fit(p, p.press, p.press1, cab, QStringLiteral("Motore"));
    fit(p, p.press, p.press2, fuse, QStringLiteral("Motore"));

    Form14 &f = openForm14();
    // "Cab" matches only the belt fitted on press 1, so the table holds one row.
    QTest::keyClicks(f.Txt_Search_Desc, QStringLiteral("Cab"));
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Search")).toInt(), 1);
    // Emptied directly, without keystrokes, so the next search starts with this box blank.
    f.Txt_Search_Desc->setText(QString());
    // "Ric" matches only "Ricambi Elettrici", fitted on press 2; one row whose number is "2" shows
    // that the description row was dropped rather than added to.
    QTest::keyClicks(f.Txt_Search_Ric, QStringLiteral("Ric"));
    QCOMPARE(units(f), QStringList({"Pressa 1|2"}));
    QCOMPARE(scalar(QStringLiteral("SELECT Numerazione FROM Tbl_Search")).toString(),
        QStringLiteral("2"));
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Search")).toInt(), 1);
    // Unloading the window and running its pending deletes must leave the work table in the
    // database.
    ui::Registry::unload(QString::fromLatin1(Form14::Name));
    uisupport::flushDeletes();
    QVERIFY(searchTableExists());
}

void TestForm14Search::emptiedBoxKeepsTheGrid_data()
{
    QTest::addColumn<int>("box");
    QTest::newRow("description") << int(Description);
    QTest::newRow("family") << int(Family);
}

// Backspace to an empty box empties the entry and the other boxes but searches nothing.
void TestForm14Search::emptiedBoxKeepsTheGrid()
{
    QFETCH(int, box);
    const Plant p = seedPlant();
    const int cab = addItem(p.belts, QStringLiteral("Cinghia Cabina"));
    const int fuse = addItem(p.electric, QStringLiteral("Fusibile"));
    fit(p, p.press, p.press1, cab, QStringLiteral("Motore"));
    fit(p, p.press, p.press2, fuse, QStringLiteral("Motore"));
    Form14 &f = openForm14();
    ui::TextBox *typed = searchBox(f, box);
    // "Cin" matches "Cinghia" by description and "Cinghie" by family, both only on press 1.
    QTest::keyClicks(typed, QStringLiteral("Cin"));
    QCOMPARE(units(f), QStringList({"Pressa 1|1"}));
    // One letter left, which alone would match both units, the caret after it.
    typed->setText(QStringLiteral("i"));
    typed->end(false);

    chooseUnit(f, p.press1);
    chooseFirstRecord(f);
    for (ui::TextBox *other : searchBoxes(f))
        if (other != typed)
            other->setText(QStringLiteral("x"));
    // The loop empties the box whatever its length; here one Backspace does it, and the grid must
    // still show the "Cin" result.
    while (!typed->text().isEmpty())
        QTest::keyClick(typed, Qt::Key_Backspace);
    QCOMPARE(units(f), QStringList({"Pressa 1|1"}));
    QCOMPARE(f.Label6->caption(), QStringLiteral("Conteggio Macchine: 1"));
    for (ui::TextBox *other : searchBoxes(f))
        QCOMPARE(other->text(), QString());
    // The entry chosen through chooseFirstRecord is emptied along with the other boxes, though the
    // grid is untouched.
    QCOMPARE(f.txtID->text(), QString());
    QCOMPARE(f.DataCombo5->text(), QString());
    QCOMPARE(f.TXT_ID_IMG->text(), QString());
}

// A destination with no value is not matched by the empty text.
void TestForm14Search::emptyDestinationListsUnitsWithADestination()
{
    const Plant p = seedPlant();
    const int cab = addItem(p.belts, QStringLiteral("Cinghia Cabina"));
    fit(p, p.press, p.press1, cab, QStringLiteral("Motore"));
    // Made without a destination and then set explicitly to '' and to NULL, so the two cases don't
    // depend on the helper's default.
    const int blank = addIntervention({.model = p.press, .unit = p.press2, .item = cab});
    exec(QStringLiteral("UPDATE Tbl_Ricerca SET Destinazione = '' WHERE ID = ?"), {blank});
    const int none = addIntervention({.model = p.press, .unit = p.press10, .item = cab});
    exec(QStringLiteral("UPDATE Tbl_Ricerca SET Destinazione = NULL WHERE ID = ?"), {none});
    Form14 &f = openForm14();
    // 3 is the three press units holding interventions; the lathe unit holds none.
    QCOMPARE(f.Label6->caption(), QStringLiteral("Conteggio Macchine: 3"));
    QTest::keyClicks(f.Txt_Search_Destin, QStringLiteral("Mot"));
    QCOMPARE(units(f), QStringList({"Pressa 1|1"}));
    // Unlike the family and description boxes, emptying the destination box does search: the ''
    // destination of unit 2 is listed, the NULL one of unit 10 is not, and the count drops to 2.
    while (!f.Txt_Search_Destin->text().isEmpty())
        QTest::keyClick(f.Txt_Search_Destin, Qt::Key_Backspace);
    QCOMPARE(units(f), QStringList({"Pressa 1|1", "Pressa 1|2"}));
    QCOMPARE(f.Label6->caption(), QStringLiteral("Conteggio Macchine: 2"));
}

// Ordered by the number's value alone, the two models' units mix.
void TestForm14Search::emptyModelListsEveryUnit()
{
    const Plant p = seedPlant();
    const int cab = addItem(p.belts, QStringLiteral("Cinghia Cabina"));
    fit(p, p.press, p.press10, cab, QStringLiteral("Motore"));
    fit(p, p.press, p.press1, cab, QStringLiteral("Pompa"));
    fit(p, p.lathe, p.lathe3, cab, QStringLiteral("Motore"));
    Form14 &f = openForm14();
    // "Alt" matches "Altro T1" from its start, leaving only unit 3.
    QTest::keyClicks(f.Txt_Search_Mod_Macc, QStringLiteral("Alt"));
    QCOMPARE(units(f), QStringList({"Altro T1|3"}));
    // Three Backspaces empty "Alt"; the full list then runs 1, 3, 10 by value across both models.
    QTest::keyClick(f.Txt_Search_Mod_Macc, Qt::Key_Backspace);
    QTest::keyClick(f.Txt_Search_Mod_Macc, Qt::Key_Backspace);
    QTest::keyClick(f.Txt_Search_Mod_Macc, Qt::Key_Backspace);
    QCOMPARE(units(f), QStringList({"Pressa 1|1", "Altro T1|3", "Pressa 1|10"}));
    QCOMPARE(f.Label6->caption(), QStringLiteral("Conteggio Macchine: 3"));
}

void TestForm14Search::unitListedOncePerMatchingDestination()
{
    const Plant p = seedPlant();
    const int cab = addItem(p.belts, QStringLiteral("Cinghia Cabina"));
    const int fuse = addItem(p.electric, QStringLiteral("Fusibile"));
    // "motore" matches both Motore destinations and "Pompa motore" but not "Pompa"; press 2
    // appears once per distinct matching destination, so the two identical "Motore destro" rows
    // add one row, not two.
    fit(p, p.press, p.press2, cab, QStringLiteral("Motore sinistro"));
    fit(p, p.press, p.press2, fuse, QStringLiteral("Motore destro"));
    fit(p, p.press, p.press2, fuse, QStringLiteral("Motore destro"));
    fit(p, p.press, p.press1, fuse, QStringLiteral("Pompa motore"));
    fit(p, p.press, p.press10, fuse, QStringLiteral("Pompa"));
    Form14 &f = openForm14();
    QTest::keyClicks(f.Txt_Search_Destin, QStringLiteral("motore"));
    QCOMPARE(units(f), QStringList({"Pressa 1|1", "Pressa 1|2", "Pressa 1|2"}));
    // The label counts grid rows, so press 2's two rows make 3 though only two units match.
    QCOMPARE(f.Label6->caption(), QStringLiteral("Conteggio Macchine: 3"));
}

void TestForm14Search::textIsOnePattern_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("found");
    // The model text must match from the name's start, so "ssa" inside "Pressa" finds nothing; the
    // other three boxes match anywhere.
    QTest::newRow("model from its start") << int(Model) << QStringLiteral("Pre") << 1;
    QTest::newRow("model not inside") << int(Model) << QStringLiteral("ssa") << 0;
    QTest::newRow("family anywhere") << int(Family) << QStringLiteral("ghie") << 1;
    QTest::newRow("description anywhere") << int(Description) << QStringLiteral("aria") << 1;
    // The whole text is one pattern: "aria motore" occurs as typed in "Filtro dell'aria motore",
    // while reversed words or a doubled blank match nothing.
    QTest::newRow("two words in order") << int(Description) << QStringLiteral("aria motore") << 1;
    QTest::newRow("two words reversed") << int(Description) << QStringLiteral("motore aria") << 0;
    QTest::newRow("two words, two blanks")
        << int(Description) << QStringLiteral("aria  motore") << 0;
    // An apostrophe is searched as a plain character, in both the description and the destination
    // box.
    QTest::newRow("description with a quote")
        << int(Description) << QStringLiteral("dell'aria") << 1;
    QTest::newRow("destination with a quote")
        << int(Destination) << QStringLiteral("d'ingresso") << 1;
    QTest::newRow("destination words reversed")
        << int(Destination) << QStringLiteral("ingresso d'") << 0;
}

void TestForm14Search::textIsOnePattern()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(int, found);
    const Plant p = seedPlant();
    // One item fitted once, so each row expects either 0 or 1 listed units.
    const int filter = addItem(p.belts, QStringLiteral("Filtro dell'aria motore"));
    fit(p, p.press, p.press1, filter, QStringLiteral("Valvola d'ingresso"));
    Form14 &f = openForm14();
    QTest::keyClicks(searchBox(f, box), typed);
    QCOMPARE(f.DataGrid1->rowCount(), found);
    QCOMPARE(f.Label6->caption(), QStringLiteral("Conteggio Macchine: ") + QString::number(found));
}

// The box's own text stays, unselected; the suggestions hide; leaving turns it white.
void TestForm14Search::enteringABoxEmptiesTheOthers()
{
    seedPlant();
    Form14 &f = openForm14();
    // Focus only moves inside an active window, so the loop below waits for activation before any
    // focusByTab.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    for (ui::TextBox *entered : searchBoxes(f)) {
        // Focusing the grid first makes each entry into the box a real focus change.
        focusByTab(f.DataGrid1);
        for (ui::TextBox *box : searchBoxes(f))
            box->setText(QStringLiteral("abc"));
        // Shown before the entry so the check below proves entering hides it.
        f.List1->show();
        focusByTab(entered);
        QCOMPARE(entered->text(), QStringLiteral("abc"));
        QVERIFY(!entered->hasSelectedText());
        // The entered box turns FocusOrange while focused and back to White once the grid takes
        // focus.
        QCOMPARE(ui::backColor(entered), ui::colors::FocusOrange);
        QVERIFY(!f.List1->isVisible());
        for (ui::TextBox *box : searchBoxes(f))
            if (box != entered)
                QCOMPARE(box->text(), QString());
        focusByTab(f.DataGrid1);
        QCOMPARE(ui::backColor(entered), ui::colors::White);
    }
}

void TestForm14Search::everyKeyReleaseEmptiesTheEntry_data()
{
    QTest::addColumn<int>("box");
    QTest::newRow("model") << int(Model);
    QTest::newRow("family") << int(Family);
    QTest::newRow("description") << int(Description);
    QTest::newRow("destination") << int(Destination);
}

// An arrow moves nothing in an empty box, yet its release empties the entry and the others.
void TestForm14Search::everyKeyReleaseEmptiesTheEntry()
{
    QFETCH(int, box);
    const Plant p = seedPlant();
    const int cab = addItem(p.belts, QStringLiteral("Cinghia Cabina"));
    fit(p, p.press, p.press1, cab, QStringLiteral("Motore"));
    Form14 &f = openForm14();
    // Choosing the unit and its first record fills the entry, so the Left key's effect can be
    // seen.
    chooseUnit(f, p.press1);
    chooseFirstRecord(f);
    QCOMPARE(f.DataCombo5->text(), QStringLiteral("Cinghia Cabina"));
    for (ui::TextBox *other : searchBoxes(f))
        if (other != searchBox(f, box))
            other->setText(QStringLiteral("x"));
    // Left in an empty box moves nothing, yet its release alone empties the entry and the other
    // boxes.
    QTest::keyClick(searchBox(f, box), Qt::Key_Left);
    QCOMPARE(f.txtID->text(), QString());
    QCOMPARE(f.DataCombo5->text(), QString());
    QCOMPARE(f.Txt_ID_NUM->text(), QString());
    // The stock box is reset to "0", not emptied like the other entry fields.
    QCOMPARE(f.Txt_Giac->text(), QStringLiteral("0"));
    for (ui::TextBox *other : searchBoxes(f))
        QCOMPARE(other->text(), QString());
}

void TestForm14Search::recordsOfTheUnitFollowTheBox_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("records");
    // Press 1 holds the belt (Cinghie, Motore), the fuse (Ricambi Elettrici, Quadro) and the relay
    // (Ricambi Elettrici, Pompa): "elet" keeps the two electric items, "us" only "Fusibile", "pom"
    // only the relay.
    QTest::newRow("family") << int(Family) << QStringLiteral("elet")
                            << QStringList({"Fusibile", "Relè"});
    QTest::newRow("description") << int(Description) << QStringLiteral("us")
                                 << QStringList({"Fusibile"});
    QTest::newRow("destination") << int(Destination) << QStringLiteral("pom")
                                 << QStringList({"Relè"});
    // The model narrows the units only.
    QTest::newRow("model") << int(Model) << QStringLiteral("Pre")
                           << QStringList({"Cinghia Cabina", "Fusibile", "Relè"});
}

void TestForm14Search::recordsOfTheUnitFollowTheBox()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QStringList, records);
    const Plant p = seedPlant();
    fit(p, p.press, p.press1, addItem(p.belts, QStringLiteral("Cinghia Cabina")),
        QStringLiteral("Motore"));
    fit(p, p.press, p.press1, addItem(p.electric, QStringLiteral("Fusibile")),
        QStringLiteral("Quadro"));
    fit(p, p.press, p.press1, addItem(p.electric, QStringLiteral("Relè")), QStringLiteral("Pompa"));
    Form14 &f = openForm14();
    QTest::keyClicks(searchBox(f, box), typed);
    chooseUnit(f, p.press1);
    // Sorted because only which records are shown is compared, not their order in the grid.
    QStringList shown = gridColumn(f.DataGrid2, QStringLiteral("Descrizione"));
    shown.sort();
    QCOMPARE(shown, records);
}

QTEST_MAIN(TestForm14Search)
#include "tst_form14_search.moc"
