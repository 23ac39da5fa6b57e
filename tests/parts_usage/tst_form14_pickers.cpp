// The entry pickers of the interventions window: machine, model and unit number; family,
// description with its suggestions and its stock figures; cause.
#include "partsusagesupport.h"

#include <parts_usage/form14.h>

#include <QtTest>

using namespace partsusagesupport;
using parts_usage::Form14;
using testsupport::exec;

namespace {

// Chooses the suggestion on that row with the mouse: descriptions may repeat.
void clickSuggestion(Form14 &f, int row)
{
    // A failed QVERIFY marks the test as failed and returns from this helper, so item(row) is
    // never read past the end of the list.
    QVERIFY(row < f.List1->count());
    // The click goes to the viewport because the list's items are painted there and it receives
    // their mouse events; aiming at the centre of the row's visual rectangle picks that exact row,
    // even when another row has the same text.
    QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {},
        f.List1->visualItemRect(f.List1->item(row)).center());
}

// Counts the Change of a control.
template<typename Control>
int *countChanges(Control *control)
{
    // The counter is on the heap so it outlives this function; the caller owns it and frees it, as
    // the tests do with std::unique_ptr.
    auto *count = new int(0);
    // The control is also the context object, so the connection ends when the control is
    // destroyed; the counter must stay alive until then.
    QObject::connect(control, &Control::Change, control, [count] { ++*count; });
    return count;
}

} // namespace

// QTest runs each private slot below as a test function; init and cleanup run around every test
// function and around every data row.
class TestForm14Pickers : public QObject
{
    Q_OBJECT

private slots:
    // Every test function and every data row gets a new fixture, and cleanup destroys it, so what
    // one test adds does not reach the next.
    void init() { m_fixture = std::make_unique<PartsUsageFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void machineListsItsModels();
    void sameModelNameOfTwoMachines_data();
    void sameModelNameOfTwoMachines();
    void unknownMachineShowsNothing();
    void modelNamingNothingEmptiesItsKey_data();
    void modelNamingNothingEmptiesItsKey();
    void unitLookupByModelAndNumber_data();
    void unitLookupByModelAndNumber();
    void familyListsItsDescriptions();
    void suggestions_data();
    void suggestions();
    void exactDescriptionNamesItsItem();
    void suggestionChosenNamesItsOwnItem();
    void typedDescriptionPrefersTheChosenFamily();
    void cause_data();
    void cause();
    void quoteInEachPicker();
    void focusHidesTheSuggestions();

private:
    std::unique_ptr<PartsUsageFixture> m_fixture;
};

void TestForm14Pickers::machineListsItsModels()
{
    const int p300 = addModel(QStringLiteral("Pressa"), QStringLiteral("P 300"));
    const int p200 = addModel(QStringLiteral("Pressa"), QStringLiteral("P 200"));
    addModel(QStringLiteral("Tornio"), QStringLiteral("T 100"));
    addUnit(p200, QStringLiteral("1"));
    Form14 &f = openForm14();
    // The machine list holds each machine once and sorted: Pressa has two models but appears only
    // once.
    QCOMPARE(comboList(f.DataCombo3), QStringList({"Pressa", "Tornio"}));
    // Before any machine is chosen, the model list holds the models of every machine, sorted by
    // name.
    QCOMPARE(comboList(f.DataCombo2), QStringList({"P 200", "P 300", "T 100"}));
    f.DataCombo3->setText(QStringLiteral("Pressa"));
    f.DataCombo2->setText(QStringLiteral("P 200"));
    f.DataCombo4->setText(QStringLiteral("1"));
    // With machine, model and unit all resolved, the history button is enabled.
    QVERIFY(f.Cmd_History_GO->isEnabled());

    // The scope records every message box shown while it lives, which the last check uses to prove
    // that none appeared.
    ui::ScriptedPromptScope prompt;
    // The same machine retyped in lower case still counts as a change: the model list narrows to
    // Pressa's two models by a case-insensitive match, and the model text, unit text and unit key
    // are emptied, while the model key keeps P 200's id.
    f.DataCombo3->setText(QStringLiteral("pressa"));
    QCOMPARE(comboList(f.DataCombo2), QStringList({"P 200", "P 300"}));
    QCOMPARE(f.ID_MODELLO->text(), QString::number(p200));
    QVERIFY(f.DataCombo2->text().isEmpty());
    QVERIFY(f.DataCombo4->text().isEmpty());
    QVERIFY(f.Txt_ID_NUM->text().isEmpty());
    QVERIFY(!f.Cmd_History_GO->isEnabled());
    QVERIFY(p300 != p200);
    QVERIFY(prompt->shown().isEmpty());
}

void TestForm14Pickers::sameModelNameOfTwoMachines_data()
{
    QTest::addColumn<QString>("machine");
    QTest::newRow("the first machine's") << QStringLiteral("Pressa");
    QTest::newRow("the second machine's") << QStringLiteral("Tornio");
    QTest::newRow("in another letter case") << QStringLiteral("TORNIO");
}

void TestForm14Pickers::sameModelNameOfTwoMachines()
{
    QFETCH(QString, machine);
    const int press = addModel(QStringLiteral("Pressa"), QStringLiteral("P200"));
    const int lathe = addModel(QStringLiteral("Tornio"), QStringLiteral("P200"));
    // The unit belongs to the press only when the machine text starts with 'P'. For example,
    // "TORNIO" starts with 'T', so its unit goes to the lathe's P200.
    const int unit
        = addUnit(machine.startsWith(QLatin1Char('P')) ? press : lathe, QStringLiteral("3"));
    Form14 &f = openForm14();
    f.DataCombo3->setText(machine);
    // The model is typed in lower case, so it must match case-insensitively and still resolve to
    // the chosen machine's model rather than the other machine's model of the same name.
    f.DataCombo2->setText(QStringLiteral("p200"));
    QCOMPARE(f.ID_MODELLO->text(),
        QString::number(machine.startsWith(QLatin1Char('P')) ? press : lathe));
    // Only the chosen model's units are listed, and the other machine's P200 has none.
    QCOMPARE(comboList(f.DataCombo4), QStringList({"3"}));
    f.DataCombo4->setText(QStringLiteral("3"));
    QCOMPARE(f.Txt_ID_NUM->text(), QString::number(unit));
}

void TestForm14Pickers::unknownMachineShowsNothing()
{
    addModel(QStringLiteral("Pressa"), QStringLiteral("P 200"));
    Form14 &f = openForm14();
    f.DataCombo3->setText(QStringLiteral("Pressa"));
    QVERIFY(!f.ID_MODELLO->text().isEmpty());
    ui::ScriptedPromptScope prompt;
    // "Pre" is a prefix of Pressa but names no machine, so the model list empties and the key
    // clears without any message box.
    f.DataCombo3->setText(QStringLiteral("Pre"));
    QVERIFY(comboList(f.DataCombo2).isEmpty());
    QVERIFY(f.ID_MODELLO->text().isEmpty());
    QVERIFY(prompt->shown().isEmpty());
}

void TestForm14Pickers::modelNamingNothingEmptiesItsKey_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("one letter short") << QStringLiteral("P 20");
    QTest::newRow("two letters") << QStringLiteral("P ");
    QTest::newRow("emptied") << QString();
}

void TestForm14Pickers::modelNamingNothingEmptiesItsKey()
{
    QFETCH(QString, typed);
    const int model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 200"));
    // Tornio's "P 20" makes the first row a real model name, yet with Pressa chosen it names no
    // model of that machine and must still empty the key.
    addModel(QStringLiteral("Tornio"), QStringLiteral("P 20"));
    Form14 &f = openForm14();
    f.DataCombo3->setText(QStringLiteral("Pressa"));
    f.DataCombo2->setText(QStringLiteral("P 200"));
    QCOMPARE(f.ID_MODELLO->text(), QString::number(model));
    ui::ScriptedPromptScope prompt;
    f.DataCombo2->setText(typed);
    QVERIFY(f.ID_MODELLO->text().isEmpty());
    QVERIFY(prompt->shown().isEmpty());
}

void TestForm14Pickers::unitLookupByModelAndNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("found");
    QTest::newRow("a unit of the model") << QStringLiteral("10") << true;
    QTest::newRow("a unit of another model") << QStringLiteral("4") << false;
    QTest::newRow("no unit") << QStringLiteral("9") << false;
    // The quote row checks that a number containing an apostrophe gives an empty result instead of
    // failing or raising a message.
    QTest::newRow("a quote") << QStringLiteral("1'") << false;
    QTest::newRow("emptied") << QString() << false;
}

void TestForm14Pickers::unitLookupByModelAndNumber()
{
    QFETCH(QString, number);
    QFETCH(bool, found);
    const int press = addModel(QStringLiteral("Pressa"), QStringLiteral("P 200"));
    const int lathe = addModel(QStringLiteral("Tornio"), QStringLiteral("T 100"));
    const int unit1 = addUnit(press, QStringLiteral("1"));
    // Unit "1" is a prefix of unit "10": the lookup must be exact, so that typing "1" finds unit1
    // and typing "10" finds unit10.
    const int unit10 = addUnit(press, QStringLiteral("10"));
    addUnit(lathe, QStringLiteral("4"));
    Form14 &f = openForm14();
    f.DataCombo3->setText(QStringLiteral("Pressa"));
    f.DataCombo2->setText(QStringLiteral("P 200"));
    f.DataCombo4->setText(QStringLiteral("1"));
    // The key starts filled, so each row shows that the new number replaces it or clears it.
    QCOMPARE(f.Txt_ID_NUM->text(), QString::number(unit1));
    f.DataCombo4->setText(number);
    QCOMPARE(f.Txt_ID_NUM->text(), found ? QString::number(unit10) : QString());
    // The history button is enabled only when the typed number resolves to a unit.
    QCOMPARE(f.Cmd_History_GO->isEnabled(), found);
}

void TestForm14Pickers::familyListsItsDescriptions()
{
    const int cu = addFamily(QStringLiteral("Cu"));
    const int bearings = addFamily(QStringLiteral("Cuscinetti"));
    const int other = addFamily(QStringLiteral("Cinghie"));
    addItem(bearings, QStringLiteral("Cuscinetto 6205"));
    addItem(bearings, QStringLiteral("Cuscinetto 6204"));
    addItem(other, QStringLiteral("Cinghia A40"));
    Form14 &f = openForm14();
    QCOMPARE(comboList(f.DataCombo1), QStringList({"Cinghie", "Cu", "Cuscinetti"}));
    // "Cu" is a family of its own with no items and is also a prefix of "Cuscinetti"; the test
    // expects the family key to stay empty for it.
    f.DataCombo1->setText(QStringLiteral("Cu"));
    QVERIFY(f.Txt_ID_Ricambi->text().isEmpty());
    QVERIFY(cu != 0);
    // A family typed in lower case still resolves, fills the key, and loads only that family's
    // descriptions, sorted.
    f.DataCombo1->setText(QStringLiteral("cuscinetti"));
    QCOMPARE(f.Txt_ID_Ricambi->text(), QString::number(bearings));
    QCOMPARE(comboList(f.DataCombo5), QStringList({"Cuscinetto 6204", "Cuscinetto 6205"}));
    // Text added after a family name names nothing, so the key clears.
    f.DataCombo1->setText(QStringLiteral("Cuscinetti X"));
    QVERIFY(f.Txt_ID_Ricambi->text().isEmpty());
}

void TestForm14Pickers::suggestions_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    // The first word must begin a description, and each further word must appear anywhere in it.
    // For example, "A B C" keeps "Anello bronzo conico" and "Albero Bronzo Cavo" but drops "Anello
    // Conico" (it has no b) and "Bronzo Anello Conico" (it begins with B). Suggestions also come
    // from the family that was not chosen.
    QTest::newRow("first word a prefix, further words anywhere")
        << QStringLiteral("A B C") << QStringList({"Albero Bronzo Cavo", "Anello bronzo conico"});
    QTest::newRow("letter case ignored")
        << QStringLiteral("an co") << QStringList({"Anello bronzo conico", "Anello Conico"});
    QTest::newRow("empty: every description")
        << QString()
        << QStringList({"Albero Bronzo Cavo", "Anello bronzo conico", "Anello Conico",
               "Bronzo Anello Conico"});
    QTest::newRow("nothing matches") << QStringLiteral("Z") << QStringList();
}

void TestForm14Pickers::suggestions()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    const int bearings = addFamily(QStringLiteral("Cuscinetti"));
    const int shafts = addFamily(QStringLiteral("Alberi"));
    addItem(bearings, QStringLiteral("Anello bronzo conico"));
    addItem(shafts, QStringLiteral("Albero Bronzo Cavo"));
    addItem(bearings, QStringLiteral("Bronzo Anello Conico"));
    addItem(shafts, QStringLiteral("Anello Conico"));
    Form14 &f = openForm14();
    f.DataCombo1->setText(QStringLiteral("Cuscinetti"));
    // Typing x first makes the next setText a real change of text, even for the row with empty
    // text, so the suggestions are refreshed from it.
    f.DataCombo5->setText(QStringLiteral("x"));
    f.DataCombo5->setText(typed);
    QCOMPARE(partsusagesupport::listed(f.List1), listed);
    // The suggestion list is visible exactly when it has entries.
    QCOMPARE(f.List1->isVisible(), !listed.isEmpty());
}

// An exact description sets key, stock, minimum and the destinations once each; one more
// letter empties only the key.
void TestForm14Pickers::exactDescriptionNamesItsItem()
{
    const int model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 200"));
    const int unit = addUnit(model, QStringLiteral("1"));
    const int family = addFamily(QStringLiteral("Cinghie"));
    const int belt = addItem(family, QStringLiteral("Cinghia A40"), 9, 4);
    const int other = addItem(family, QStringLiteral("Cinghia A50"), 3, 1);
    // The belt has three interventions with Motore twice, and the destination list shows each
    // destination once; Telaio belongs to the other item and is absent.
    for (const char *destination : {"Motore", "Pompa", "Motore"})
        addIntervention({.model = model,
            .unit = unit,
            .item = belt,
            .destination = QString::fromLatin1(destination)});
    addIntervention({.model = model, .unit = unit, .item = other, .destination = "Telaio"});
    Form14 &f = openForm14();
    const std::unique_ptr<int> keyChanges(countChanges(f.Txt_ID_DESCRIZIONE_RIC));
    const std::unique_ptr<int> stockChanges(countChanges(f.Txt_Giac));
    const std::unique_ptr<int> minimumChanges(countChanges(f.Txt_Scorta));
    int rebinds = 0;
    // Rebound is counted on Adodc8 to show that the data control is rebound exactly once for the
    // exact match.
    connect(f.Adodc8, &ui::DataControl::Rebound, this, [&] { ++rebinds; });

    f.DataCombo5->setText(QStringLiteral("cinghia a40"));
    QCOMPARE(f.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(belt));
    QCOMPARE(f.Txt_Giac->text(), QStringLiteral("9"));
    QCOMPARE(f.Txt_Scorta->text(), QStringLiteral("4"));
    QCOMPARE(comboList(f.DataCombo6), QStringList({"Motore", "Pompa"}));
    QCOMPARE(*keyChanges, 1);
    QCOMPARE(*stockChanges, 1);
    QCOMPARE(*minimumChanges, 1);
    QCOMPARE(rebinds, 1);
    // Destinations are listed, but none is chosen.
    QVERIFY(f.DataCombo6->text().isEmpty());

    f.DataCombo5->setText(QStringLiteral("cinghia a40x"));
    QVERIFY(f.Txt_ID_DESCRIZIONE_RIC->text().isEmpty());
    // Stock, minimum and destinations still hold the belt's values after the key has cleared.
    QCOMPARE(f.Txt_Giac->text(), QStringLiteral("9"));
    QCOMPARE(f.Txt_Scorta->text(), QStringLiteral("4"));
    QCOMPARE(comboList(f.DataCombo6), QStringList({"Motore", "Pompa"}));
    // No description begins with "cinghia a40x", so the suggestions hide.
    QVERIFY(!f.List1->isVisible());
}

// Two items of two families share a description: the entry clicked names its own.
void TestForm14Pickers::suggestionChosenNamesItsOwnItem()
{
    const int bearings = addFamily(QStringLiteral("Cuscinetti"));
    const int seals = addFamily(QStringLiteral("Guarnizioni"));
    const int first = addItem(bearings, QStringLiteral("Anello 40"), 11, 2);
    const int second = addItem(seals, QStringLiteral("Anello 40"), 6, 1);
    Form14 &f = openForm14();
    f.DataCombo1->setText(QStringLiteral("Cuscinetti"));
    f.DataCombo5->setText(QStringLiteral("Ane"));
    QCOMPARE(partsusagesupport::listed(f.List1), QStringList({"Anello 40", "Anello 40"}));
    // The order of the two identical texts is not assumed: the item id stored on row 0 tells which
    // row holds the Guarnizioni item, the one outside the chosen family.
    const int row = f.List1->itemData(0).toInt() == second ? 0 : 1;
    clickSuggestion(f, row);
    QCOMPARE(f.DataCombo5->text(), QStringLiteral("Anello 40"));
    // The clicked row's own item wins over the family chosen in the family picker, and its stock
    // and minimum follow.
    QCOMPARE(f.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(second));
    QCOMPARE(f.Txt_Giac->text(), QStringLiteral("6"));
    QCOMPARE(f.Txt_Scorta->text(), QStringLiteral("1"));
    QVERIFY(!f.List1->isVisible());
    QVERIFY(first != second);
}

void TestForm14Pickers::typedDescriptionPrefersTheChosenFamily()
{
    const int bearings = addFamily(QStringLiteral("Cuscinetti"));
    const int seals = addFamily(QStringLiteral("Guarnizioni"));
    const int first = addItem(bearings, QStringLiteral("Anello 40"), 11, 2);
    const int second = addItem(seals, QStringLiteral("Anello 40"), 6, 1);
    Form14 &f = openForm14();
    f.DataCombo5->setText(QStringLiteral("Anello 40"));
    // With no family chosen, the typed text resolves to the Cuscinetti item.
    QCOMPARE(f.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(first));
    f.DataCombo1->setText(QStringLiteral("Guarnizioni"));
    // Emptying the description first makes the retyped text a change, so it is resolved again
    // under Guarnizioni.
    f.DataCombo5->setText(QString());
    f.DataCombo5->setText(QStringLiteral("Anello 40"));
    QCOMPARE(f.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(second));
    QCOMPARE(f.Txt_Giac->text(), QStringLiteral("6"));
}

void TestForm14Pickers::cause_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    QTest::newRow("one letter") << QStringLiteral("U") << false;
    QTest::newRow("a new cause") << QStringLiteral("Urto") << false;
    QTest::newRow("a known cause") << QStringLiteral("Usura") << true;
    QTest::newRow("in another letter case") << QStringLiteral("USURA") << true;
}

void TestForm14Pickers::cause()
{
    QFETCH(QString, typed);
    QFETCH(bool, found);
    addCause(QStringLiteral("Guasto"));
    const int wear = addCause(QStringLiteral("Usura"));
    Form14 &f = openForm14();
    QCOMPARE(comboList(f.DataCombo7), QStringList({"Guasto", "Usura"}));
    // The key is filled first, so a row that is not found must clear it rather than leave it as it
    // was.
    f.DataCombo7->setText(QStringLiteral("Guasto"));
    QVERIFY(!f.Txt_ID_CAUSA->text().isEmpty());
    f.DataCombo7->setText(typed);
    QCOMPARE(f.Txt_ID_CAUSA->text(), found ? QString::number(wear) : QString());
}

void TestForm14Pickers::quoteInEachPicker()
{
    // Every name contains an apostrophe, so each lookup is run with a quote in its text.
    const int model = addModel(QStringLiteral("Pressa d'Angolo"), QStringLiteral("P'200"));
    const int unit = addUnit(model, QStringLiteral("1'A"));
    const int family = addFamily(QStringLiteral("Ricambi d'uso"));
    const int item = addItem(family, QStringLiteral("Cinghia d'avvio"), 9, 4);
    const int cause = addCause(QStringLiteral("Rottura d'usura"));
    Form14 &f = openForm14();
    ui::ScriptedPromptScope prompt;
    f.DataCombo3->setText(QStringLiteral("Pressa d'Angolo"));
    QCOMPARE(f.ID_MODELLO->text(), QString::number(model));
    QCOMPARE(comboList(f.DataCombo2), QStringList({"P'200"}));
    f.DataCombo2->setText(QStringLiteral("P'200"));
    QCOMPARE(f.ID_MODELLO->text(), QString::number(model));
    f.DataCombo4->setText(QStringLiteral("1'A"));
    QCOMPARE(f.Txt_ID_NUM->text(), QString::number(unit));
    f.DataCombo1->setText(QStringLiteral("Ricambi d'uso"));
    QCOMPARE(f.Txt_ID_Ricambi->text(), QString::number(family));
    f.DataCombo5->setText(QStringLiteral("Cinghia d'"));
    QCOMPARE(partsusagesupport::listed(f.List1), QStringList({"Cinghia d'avvio"}));
    f.DataCombo5->setText(QStringLiteral("Cinghia d'avvio"));
    QCOMPARE(f.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(item));
    f.DataCombo7->setText(QStringLiteral("Rottura d'usura"));
    QCOMPARE(f.Txt_ID_CAUSA->text(), QString::number(cause));
    // None of the lookups with a quote raised a message box.
    QVERIFY(prompt->shown().isEmpty());
}

// The suggestions hide when the description is left or another picker takes the focus,
// not when the unit number or the cause does.
void TestForm14Pickers::focusHidesTheSuggestions()
{
    const int family = addFamily(QStringLiteral("Cinghie"));
    addItem(family, QStringLiteral("Cinghia A40"));
    Form14 &f = openForm14();
    // The window must be active before setFocus takes effect; QTRY_VERIFY then waits for the focus
    // events to be processed.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // The focus starts on the cause picker, so the description is typed while it does not hold the
    // focus.
    f.DataCombo7->setFocus();
    QTRY_VERIFY(f.DataCombo7->hasFocus());
    f.DataCombo5->setText(QStringLiteral("Cin"));
    QVERIFY(f.List1->isVisible());
    // The loop moves the focus from cause to unit, back to cause, and then to the description
    // itself, and the list stays shown at each step.
    for (ui::DataCombo *keeps : {f.DataCombo4, f.DataCombo7, f.DataCombo5}) {
        keeps->setFocus();
        QTRY_VERIFY(keeps->hasFocus());
        QVERIFY(f.List1->isVisible());
    }
    // Coming back to the description selects its whole text.
    QCOMPARE(f.DataCombo5->lineEdit()->selectedText(), QStringLiteral("Cin"));
    // This time the focus leaves the description, which hides the list even though the unit picker
    // kept it shown in the loop.
    f.DataCombo4->setFocus();
    QTRY_VERIFY(!f.List1->isVisible());
    f.DataCombo5->setText(QStringLiteral("Cinghia"));
    QVERIFY(f.List1->isVisible());
    // The machine picker taking the focus from the unit picker hides the list, and the focused
    // machine picker is painted orange.
    f.DataCombo3->setFocus();
    QTRY_VERIFY(!f.List1->isVisible());
    QCOMPARE(ui::backColor(f.DataCombo3), ui::colors::FocusOrange);
}

// QTEST_MAIN supplies main(); the .moc include is needed because a class with Q_OBJECT is declared
// in this .cpp file.
QTEST_MAIN(TestForm14Pickers)
#include "tst_form14_pickers.moc"
