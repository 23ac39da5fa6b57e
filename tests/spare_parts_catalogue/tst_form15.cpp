/*
 * Drives the Form15 window through its buttons, boxes and list, as a user would, and checks what
 * it shows and what it stores in Tbl_Ricambi, Tbl_Descrizione_Ricambi and Tbl_Ricerca. Each test
 * seeds rows with the cataloguesupport helpers and opens the window through the work-area path in
 * openForm15. It scripts the prompt's replies with a ScriptedPromptScope, then clicks and types
 * with the local helpers. It compares captions, list contents and values read back with scalar.
 * init and cleanup give every test slot, and every data row, its own CatalogueFixture.
 * catalogueState turns all three tables into one string, so a refused or failed action can be
 * shown to have written nothing.
 */
#include "cataloguesupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>
#include <spare_parts_catalogue/form15.h>
#include <spare_parts_catalogue/windows.h>
#include <ui/controls.h>

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

using cataloguesupport::addCategory;
using cataloguesupport::addDescription;
using cataloguesupport::addIntervention;
using cataloguesupport::choose;
using cataloguesupport::chooseRow;
using cataloguesupport::listed;
using spare_parts_catalogue::Form15;
using testsupport::exec;
using testsupport::scalar;

namespace {

// Reads the unit combo's items by index, in the order the combo holds them. An empty combo gives
// an empty list.
QStringList units(const Form15 &f)
{
    QStringList list;
    for (int i = 0; i < f.DataCombo1->count(); ++i)
        list << f.DataCombo1->itemText(i);
    return list;
}

// Opens the window from the menu, as the user does.
Form15 &openForm15()
{
    // Opens the form by its Name through app_shell rather than by constructing it, so the form is
    // placed as the menu would place it. The geometry checks in opensWithTheCategoriesInNameOrder
    // rely on that placement.
    app_shell::ShowInWorkArea(QString::fromLatin1(Form15::Name));
    return ui::form<Form15>();
}

// Clicks the name box before typing so that the box's click handling runs as it does for a user.
// addModeAndClicksThatEnableTheSave shows that such a click enables the save. An empty name leaves
// the box empty, which saveWithMissingData uses.
void typeName(Form15 &f, const QString &name)
{
    QTest::mouseClick(f.TextRICAMBI, Qt::LeftButton);
    // Clearing after the click makes the typed text replace the box's content instead of adding to
    // it. keyClicks then sends one key at a time, so per-key handlers see each character.
    f.TextRICAMBI->clear();
    QTest::keyClicks(f.TextRICAMBI, name);
}

// Same steps as typeName, on the combo's line edit, so the combo must be editable for lineEdit()
// to be usable.
void typeUnit(Form15 &f, const QString &unit)
{
    QTest::mouseClick(f.DataCombo1->lineEdit(), Qt::LeftButton);
    f.DataCombo1->lineEdit()->clear();
    QTest::keyClicks(f.DataCombo1->lineEdit(), unit);
}

// Types into a search box without clicking it, so the chosen category stays.
void typeSearch(ui::TextBox *box, const QString &text)
{
    // No click comes first: nothingChosen shows that a click into either search box empties the
    // chosen category, and the search tests need it kept.
    box->clear();
    QTest::keyClicks(box, text);
}

// Reads the stored name for one key, so a test can check that row whatever the window shows.
QString categoryName(int id)
{
    return scalar(QStringLiteral("SELECT Ricambi FROM Tbl_Ricambi WHERE ID_Ricambi = ?"), {id})
        .toString();
}

// Every table the categories window writes, as text, to compare before and after. (The
// LIMIT keeps the layer from reading the statement as one table's rows.)
QString catalogueState()
{
    // Joins the three tables into sections split by '#', rows split by '|' and fields split by
    // ':'. Each table is ordered by its key, so two calls on unchanged data give equal strings.
    // For example, category 1 Cinghie pz with one description and one intervention gives
    // "1:Cinghie:pz#1:1:Cinghie#1:1:Cinghie". The rename test takes section 0 and then everything
    // after its first '|'. With "1:Cinghie:pz|2:Filtri:pz", that leaves "2:Filtri:pz".
    return scalar(
        QStringLiteral(
            "SELECT (SELECT group_concat(r, '|') FROM (SELECT ID_Ricambi || ':' || Ricambi || ':' "
            "|| Unita_Misura AS r FROM Tbl_Ricambi ORDER BY ID_Ricambi)) || '#' || "
            "(SELECT group_concat(r, '|') FROM (SELECT ID_DESCRIZIONE_RICAMBI || ':' || ID_Ricambi "
            "|| ':' || Ricambi AS r FROM Tbl_Descrizione_Ricambi ORDER BY 1)) || '#' || "
            "(SELECT group_concat(r, '|') FROM (SELECT ID || ':' || ID_RICAMBI || ':' || Ricambi "
            "AS r FROM Tbl_Ricerca ORDER BY ID)) LIMIT 1"))
        .toString();
}

} // namespace

// The class is declared in this .cpp, so its Q_OBJECT needs the moc include at the end. Slots
// named with _data supply rows to the slot of the same name, which QFETCHes the same columns.
class TestForm15 : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test function and before each of its data rows, so every row
    // starts from a new fixture.
    void init() { m_fixture = std::make_unique<cataloguesupport::CatalogueFixture>(); }
    // Destroys the fixture after each row, before the next init builds another.
    void cleanup() { m_fixture.reset(); }

    // The names are seeded in mixed case to check that the list sorts without regard to case. In
    // byte order 'C' comes before 'c', which would put cinghie last. The expected list has it
    // first.
    void opensWithTheCategoriesInNameOrder()
    {
        addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        addCategory(QStringLiteral("cinghie"), QStringLiteral("pz"));
        addCategory(QStringLiteral("Cuscinetti"), QStringLiteral("pz"));
        addCategory(QStringLiteral("Olio"), QStringLiteral("litri"));
        Form15 &f = openForm15();
        QCOMPARE(f.caption(), QStringLiteral("INSERISCI RICAMBI"));
        QCOMPARE(listed(f.List1),
            (QStringList {QStringLiteral("cinghie"), QStringLiteral("Cuscinetti"),
                QStringLiteral("Filtri"), QStringLiteral("Olio")}));
        // Label2 holds the count of listed categories, shown as text.
        QCOMPARE(f.Label2->caption(), QStringLiteral("4"));
        QCOMPARE(f.Label1->caption(), QStringLiteral("RICAMBI PRESENTI"));
        // Each stored unit once, in order.
        QCOMPARE(units(f), (QStringList {QStringLiteral("litri"), QStringLiteral("pz")}));
        QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
        // With no category chosen yet, edit and delete are off and only add is on.
        QVERIFY(!f.Cmd_Edit->isEnabled());
        QVERIFY(!f.Cmd_Delete->isEnabled());
        QVERIFY(f.Cmd_Add->isEnabled());
        QVERIFY(f.TextRICAMBI->text().isEmpty());
        QVERIFY(f.Text1->text().isEmpty());
        // The 50-character limit matters in unitChangeKeepsALongerStoredName, which loads a stored
        // name of 58 characters.
        QCOMPARE(f.TextRICAMBI->maxLength(), 50);
        // Placed in the work area by the menu, with the 300 twips below the band's top.
        QCOMPARE(f.left(), 2655.0);
        QCOMPARE(f.top(), 2200.0);
        QCOMPARE(f.width(), 15360.0 - 2655);
        QCOMPARE(f.height(), 9959.04 - 2200 + 300);
    }

    // With no categories, the list and the unit combo are empty and the count label shows "0", not
    // blank.
    void emptyTableShowsZero()
    {
        Form15 &f = openForm15();
        QCOMPARE(f.List1->count(), 0);
        QCOMPARE(f.Label2->caption(), QStringLiteral("0"));
        QCOMPARE(f.DataCombo1->count(), 0);
    }

    // After Cmd_Add the edit button reads "SALVA" but stays disabled. A click into either input
    // field enables it.
    void addModeAndClicksThatEnableTheSave()
    {
        addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        Form15 &f = openForm15();
        f.Cmd_Add->click();
        QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
        QVERIFY(!f.Cmd_Edit->isEnabled());
        QVERIFY(!f.Cmd_Add->isEnabled());
        QVERIFY(!f.Cmd_Delete->isEnabled());
        // The click goes to the combo's line edit, the same widget typeUnit uses.
        QTest::mouseClick(f.DataCombo1->lineEdit(), Qt::LeftButton);
        QVERIFY(f.Cmd_Edit->isEnabled());

        // Command1, the "VISUALIZZA TUTTO" button in nothingChosen, disables the save again. A
        // click into the name box re-enables it, so both fields act as triggers.
        f.Command1->click();
        QVERIFY(!f.Cmd_Edit->isEnabled());
        QTest::mouseClick(f.TextRICAMBI, Qt::LeftButton);
        QVERIFY(f.Cmd_Edit->isEnabled());
    }

    // Focus events only reach an active window, so the test activates the window and waits before
    // moving focus. QTRY_COMPARE polls because the colour may change only after the event loop
    // runs.
    void focusPaintsTheFields()
    {
        Form15 &f = openForm15();
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // Order matters: focus ends on Txt_Search_UN_MIS, so by the last check TextRICAMBI has
        // lost focus and must be back to white.
        for (QWidget *field : std::initializer_list<QWidget *> {
                 f.TextRICAMBI, f.DataCombo1, f.Txt_Search, f.Txt_Search_UN_MIS}) {
            field->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(ui::backColor(field), ui::colors::FocusOrange);
        }
        QCOMPARE(ui::backColor(f.TextRICAMBI), ui::colors::White);
    }

    // A unit first stored by this save appears in the combo straight away. "metri" sorts before
    // "pz", and no prompt appears on a plain insert.
    void unitComboListsANewUnitAfterItsSave()
    {
        addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        Form15 &f = openForm15();
        // The scope records each message the window shows and replies with the answer set through
        // it.
        ui::ScriptedPromptScope prompt;
        f.Cmd_Add->click();
        typeName(f, QStringLiteral("Tubi"));
        typeUnit(f, QStringLiteral("metri"));
        f.Cmd_Edit->click();
        QVERIFY(prompt->shown().isEmpty());
        QCOMPARE(units(f), (QStringList {QStringLiteral("metri"), QStringLiteral("pz")}));
        QCOMPARE(listed(f.List1), (QStringList {QStringLiteral("Filtri"), QStringLiteral("Tubi")}));
        QCOMPARE(f.Label2->caption(), QStringLiteral("2"));
        QCOMPARE(scalar(QStringLiteral("SELECT Unita_Misura FROM Tbl_Ricambi WHERE Ricambi = "
                                       "'Tubi'"))
                     .toString(),
            QStringLiteral("metri"));
    }

    // The mode column does two jobs. It picks the route into the mode and gives the edit caption
    // expected after the refusal. The blank field is passed as an empty QString.
    void saveWithMissingData_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        QTest::newRow("insert, no name") << "SALVA" << QString() << QStringLiteral("pz");
        QTest::newRow("insert, no unit") << "SALVA" << QStringLiteral("Tubi") << QString();
        QTest::newRow("change, no name") << "MODIFICA" << QString() << QStringLiteral("pz");
        QTest::newRow("change, no unit") << "MODIFICA" << QStringLiteral("Tubi") << QString();
    }
    // In each row exactly one prompt with code 16 appears, the tables keep their contents, and the
    // window stays in the mode it was in.
    void saveWithMissingData()
    {
        QFETCH(QString, mode);
        QFETCH(QString, name);
        QFETCH(QString, unit);
        addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        Form15 &f = openForm15();
        ui::ScriptedPromptScope prompt;
        // Insert mode comes from Cmd_Add; change mode comes from choosing the seeded Filtri row.
        if (mode == QLatin1String("SALVA"))
            f.Cmd_Add->click();
        else
            choose(f.List1, QStringLiteral("Filtri"));
        // Taken after entering the mode, so only the save is judged.
        const QString before = catalogueState();
        typeName(f, name);
        typeUnit(f, unit);
        f.Cmd_Edit->click();
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text,
            QStringLiteral("Non sono stati compilati tutti i dati richiesti o non è stato "
                           "selezionato nessun Ricambi"));
        QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI"));
        QCOMPARE(prompt->last().code, 16);
        QCOMPARE(catalogueState(), before);
        QCOMPARE(f.Cmd_Edit->caption(), mode);
    }

    // The rows compare a typed name with the stored "Cinghie dentate", with or without a
    // description row that carries that name. A similar name is refused only when the description
    // exists; the category row alone never triggers the refusal. The refusal ignores case
    // ("cinghie") and treats a typed % or _ as a wildcard. A typed name longer than the stored
    // one, or one with an apostrophe, is stored as typed.
    void insertAgainstSimilarNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("withDescription");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("contained, other case") << QStringLiteral("cinghie") << true << false;
        QTest::newRow("contained, no description") << QStringLiteral("cinghie") << false << true;
        QTest::newRow("same name") << QStringLiteral("Cinghie dentate") << true << false;
        QTest::newRow("same name, no description")
            << QStringLiteral("Cinghie dentate") << false << true;
        QTest::newRow("typed wildcard") << QStringLiteral("ci%te") << true << false;
        QTest::newRow("typed one-letter wildcard") << QStringLiteral("c_nghie") << true << false;
        QTest::newRow("longer name") << QStringLiteral("Cinghie dentate HTD") << true << true;
        QTest::newRow("apostrophe") << QStringLiteral("Cinghie d'acciaio") << true << true;
    }
    void insertAgainstSimilarNames()
    {
        QFETCH(QString, typed);
        QFETCH(bool, withDescription);
        QFETCH(bool, accepted);
        // addCategory returns the new key, used below to tell the seeded row from an inserted one
        // with the same name.
        const int cinghie = addCategory(QStringLiteral("Cinghie dentate"), QStringLiteral("pz"));
        if (withDescription)
            addDescription(cinghie, QStringLiteral("Cinghie dentate"), QStringLiteral("HTD 8M"));
        Form15 &f = openForm15();
        ui::ScriptedPromptScope prompt;

        f.Cmd_Add->click();
        typeName(f, typed);
        typeUnit(f, QStringLiteral("pz"));
        f.Cmd_Edit->click();

        // Read once for both outcomes: 1 means the insert was refused, 2 means it went through.
        const int rows = scalar(QStringLiteral("SELECT count(*) FROM Tbl_Ricambi")).toInt();
        if (!accepted) {
            // A refusal shows one prompt with code 48 and writes nothing.
            QCOMPARE(prompt->shown().size(), 1);
            QCOMPARE(prompt->last().text,
                QStringLiteral("Un Ricambio simile a questo, è gia presente !!!"));
            QCOMPARE(prompt->last().title, QStringLiteral("RICAMBIO GIA ESISTENTE"));
            QCOMPARE(prompt->last().code, 48);
            QCOMPARE(rows, 1);
            // Still inserting, with the typed name kept for another try.
            QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
            QCOMPARE(f.TextRICAMBI->text(), typed);
            return;
        }
        // Excluding the seeded key finds the inserted row even in the "same name" rows, where both
        // rows carry one name.
        QVERIFY(prompt->shown().isEmpty());
        QCOMPARE(rows, 2);
        QCOMPARE(scalar(QStringLiteral("SELECT Unita_Misura FROM Tbl_Ricambi WHERE ID_Ricambi "
                                       "<> ? AND Ricambi = ?"),
                     {cinghie, typed})
                     .toString(),
            QStringLiteral("pz"));
        // A saved insert returns the window to change mode with nothing chosen. The fields are
        // emptied and the list and count are refilled.
        QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
        QVERIFY(f.Cmd_Add->isEnabled());
        QVERIFY(!f.Cmd_Delete->isEnabled());
        QVERIFY(listed(f.List1).contains(typed));
        QCOMPARE(f.Label2->caption(), QStringLiteral("2"));
        QVERIFY(f.TextRICAMBI->text().isEmpty());
        QVERIFY(f.DataCombo1->text().isEmpty());
    }

    // A category chosen while inserting is loaded, but the window stays in insert mode and
    // the save adds a new category.
    void categoryChosenWhileInsertingKeepsTheMode()
    {
        // The returned key checks that Text1 loads this row and that the row is left as it was.
        const int filtri = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        Form15 &f = openForm15();
        ui::ScriptedPromptScope prompt;
        f.Cmd_Add->click();
        choose(f.List1, QStringLiteral("Filtri"));
        QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
        // Choosing a row during an insert enables delete, while add stays disabled.
        QVERIFY(f.Cmd_Delete->isEnabled());
        QVERIFY(!f.Cmd_Add->isEnabled());
        QCOMPARE(f.Text1->text(), QString::number(filtri));
        QCOMPARE(f.TextRICAMBI->text(), QStringLiteral("Filtri"));
        QCOMPARE(f.DataCombo1->text(), QStringLiteral("pz"));
        // Clicking into the name box enables the save, which stays in insert mode.
        QTest::mouseClick(f.TextRICAMBI, Qt::LeftButton);
        f.Cmd_Edit->click();
        QVERIFY(prompt->shown().isEmpty());
        // Two identical rows are expected. No description carries "Filtri", so the similar-name
        // refusal does not apply.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Ricambi WHERE Ricambi = "
                                       "'Filtri' AND Unita_Misura = 'pz'"))
                     .toInt(),
            2);
        QCOMPARE(categoryName(filtri), QStringLiteral("Filtri"));
    }

    // answer is the scripted reply to the confirmation, and question is the exact text that
    // confirmation must show. When the name changes, the question names old and new. When only the
    // unit changes, it uses the other wording. The "wildcards kept" row shows that % and _ in a
    // new name are stored literally.
    void rename_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("newUnit");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::newRow("new name, yes")
            << QStringLiteral("Cinghie d'acciaio") << QStringLiteral("pz") << int(ui::vbYes)
            << QStringLiteral("Il Ricambio [Cinghie] Sta per essere modificato con [Cinghie "
                              "d'acciaio] Vuoi Procedere??");
        // The question is the same as in the name-only row: the unit change is not mentioned when
        // the name also changes.
        QTest::newRow("new name and unit, yes")
            << QStringLiteral("Cinghie d'acciaio") << QStringLiteral("metri") << int(ui::vbYes)
            << QStringLiteral("Il Ricambio [Cinghie] Sta per essere modificato con [Cinghie "
                              "d'acciaio] Vuoi Procedere??");
        QTest::newRow("new name, no")
            << QStringLiteral("Cinghie d'acciaio") << QStringLiteral("metri") << int(ui::vbNo)
            << QStringLiteral("Il Ricambio [Cinghie] Sta per essere modificato con [Cinghie "
                              "d'acciaio] Vuoi Procedere??");
        QTest::newRow("new unit alone")
            << QStringLiteral("Cinghie") << QStringLiteral("metri") << int(ui::vbYes)
            << QStringLiteral("Stai per modificare i dati del Ricambio [Cinghie] Vuoi Procedere??");
        QTest::newRow("wildcards kept")
            << QStringLiteral("Cinghie 100% _A_") << QStringLiteral("pz") << int(ui::vbYes)
            << QStringLiteral("Il Ricambio [Cinghie] Sta per essere modificato con [Cinghie "
                              "100% _A_] Vuoi Procedere??");
    }
    // Seeds copies under the Cinghie key, including a description whose name already differs, and
    // copies named Cinghie under key 99. On Yes, the category row and every copy with its key take
    // the new name, and the unit follows. Copies under other keys keep theirs, so the update
    // follows the key, not the old name. On No, nothing changes.
    void rename()
    {
        QFETCH(QString, newName);
        QFETCH(QString, newUnit);
        QFETCH(int, answer);
        QFETCH(QString, question);
        const int cinghie = addCategory(QStringLiteral("Cinghie"), QStringLiteral("pz"));
        const int filtri = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        // Inserted in this order, the two descriptions of this key read "Cinghie|Vecchio nome"
        // before any change.
        addDescription(cinghie, QStringLiteral("Cinghie"), QStringLiteral("HTD 8M"));
        // A copy that already differs still follows the key.
        addDescription(cinghie, QStringLiteral("Vecchio nome"), QStringLiteral("HTD 5M"));
        addDescription(filtri, QStringLiteral("Filtri"), QStringLiteral("Olio"));
        // Same name, other key: not this category's row.
        addDescription(99, QStringLiteral("Cinghie"), QStringLiteral("Altro"));
        addIntervention(cinghie, QStringLiteral("Cinghie"));
        addIntervention(filtri, QStringLiteral("Filtri"));
        addIntervention(99, QStringLiteral("Cinghie"));
        Form15 &f = openForm15();
        ui::ScriptedPromptScope prompt;
        // Set before the click so that the confirmation gets this reply.
        prompt->answer(ui::MsgBoxResult(answer));

        // Choosing loads the key into Text1, which is the key the rename acts on.
        choose(f.List1, QStringLiteral("Cinghie"));
        QCOMPARE(f.Text1->text(), QString::number(cinghie));
        typeName(f, newName);
        typeUnit(f, newUnit);
        f.Cmd_Edit->click();

        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text, question);
        // The title carries the original name between double asterisks, and the code is 36.
        QCOMPARE(prompt->last().title, QStringLiteral("Modifica Ricambio **Cinghie**"));
        QCOMPARE(prompt->last().code, 36);

        const bool yes = answer == ui::vbYes;
        const QString expected = yes ? newName : QStringLiteral("Cinghie");
        QCOMPARE(categoryName(cinghie), expected);
        QCOMPARE(scalar(QStringLiteral("SELECT Unita_Misura FROM Tbl_Ricambi WHERE ID_Ricambi "
                                       "= ?"),
                     {cinghie})
                     .toString(),
            yes ? newUnit : QStringLiteral("pz"));
        // For "Cinghie d'acciaio" answered Yes, both descriptions of the key read "Cinghie
        // d'acciaio|Cinghie d'acciaio", the stale one included.
        QCOMPARE(scalar(QStringLiteral("SELECT group_concat(Ricambi, '|') FROM (SELECT Ricambi "
                                       "FROM Tbl_Descrizione_Ricambi WHERE ID_Ricambi = ? "
                                       "ORDER BY ID_DESCRIZIONE_RICAMBI)"),
                     {cinghie})
                     .toString(),
            yes ? expected + QLatin1Char('|') + expected : QStringLiteral("Cinghie|Vecchio nome"));
        // The intervention row under the same key takes the name too, or keeps Cinghie on No.
        QCOMPARE(scalar(QStringLiteral("SELECT Ricambi FROM Tbl_Ricerca WHERE ID_RICAMBI = ?"),
                     {cinghie})
                     .toString(),
            expected);
        // The other category, its rows and the rows of another key keep everything.
        QCOMPARE(catalogueState().section(QLatin1Char('#'), 0, 0).section(QLatin1Char('|'), 1),
            QString::number(filtri) + QStringLiteral(":Filtri:pz"));
        // The Filtri description and then the key-99 description, in insertion order, both
        // unchanged.
        QCOMPARE(scalar(QStringLiteral("SELECT group_concat(Ricambi, '|') FROM (SELECT Ricambi "
                                       "FROM Tbl_Descrizione_Ricambi WHERE ID_Ricambi <> ? "
                                       "ORDER BY ID_DESCRIZIONE_RICAMBI)"),
                     {cinghie})
                     .toString(),
            QStringLiteral("Filtri|Cinghie"));
        QCOMPARE(scalar(QStringLiteral("SELECT group_concat(Ricambi, '|') FROM (SELECT Ricambi "
                                       "FROM Tbl_Ricerca WHERE ID_RICAMBI <> ? ORDER BY ID)"),
                     {cinghie})
                     .toString(),
            QStringLiteral("Filtri|Cinghie"));
        // After Yes the list is refilled and nothing stays chosen, and the new unit appears in the
        // combo. After No the typed name and the key stay for another try, and the unit was never
        // stored.
        if (yes) {
            // The list is filled again, with nothing chosen.
            QVERIFY(listed(f.List1).contains(newName));
            QVERIFY(f.Text1->text().isEmpty());
            QVERIFY(f.TextRICAMBI->text().isEmpty());
            QVERIFY(!f.Cmd_Delete->isEnabled());
            QVERIFY(units(f).contains(newUnit));
        } else {
            QCOMPARE(f.TextRICAMBI->text(), newName);
            QCOMPARE(f.Text1->text(), QString::number(cinghie));
            QVERIFY(!units(f).contains(newUnit));
        }
    }

    // A rename that fails half-way leaves every table as it was and says why.
    void renameThatFailsChangesNothing_data()
    {
        // sabotage is SQL run after choosing and before saving. shown is text the final message
        // must contain. asked says whether the rename question comes before the failure.
        QTest::addColumn<QString>("sabotage");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("asked"); // whether the rename question comes first
        // A BEFORE UPDATE trigger that calls RAISE(ABORT, ...) makes any UPDATE on that table fail
        // with the given text. The whole-state comparison then requires that no earlier write of
        // the same save remains.
        QTest::newRow("interventions cannot be written")
            << QStringLiteral("CREATE TRIGGER blocca BEFORE UPDATE ON Tbl_Ricerca BEGIN "
                              "SELECT RAISE(ABORT, 'interventi bloccati'); END")
            << QStringLiteral("interventi bloccati") << true;
        QTest::newRow("descriptions cannot be written")
            << QStringLiteral("CREATE TRIGGER blocca BEFORE UPDATE ON Tbl_Descrizione_Ricambi "
                              "BEGIN SELECT RAISE(ABORT, 'descrizioni bloccate'); END")
            << QStringLiteral("descrizioni bloccate") << true;
        // With the category gone there is no name to ask about: the failure is told at once.
        QTest::newRow("category deleted meanwhile")
            << QStringLiteral("DELETE FROM Tbl_Ricambi WHERE Ricambi = 'Cinghie'")
            << QStringLiteral("3021 ") << false;
    }
    // The last prompt must contain the failure text, start with a digit or a minus sign, and carry
    // code 0. The tables must match the snapshot.
    void renameThatFailsChangesNothing()
    {
        QFETCH(QString, sabotage);
        QFETCH(QString, shown);
        QFETCH(bool, asked);
        const int cinghie = addCategory(QStringLiteral("Cinghie"), QStringLiteral("pz"));
        addDescription(cinghie, QStringLiteral("Cinghie"), QStringLiteral("HTD 8M"));
        addIntervention(cinghie, QStringLiteral("Cinghie"));
        Form15 &f = openForm15();
        ui::ScriptedPromptScope prompt;
        prompt->answer(ui::vbYes);
        choose(f.List1, QStringLiteral("Cinghie"));
        // Captured after choosing and before the sabotage. The list must look the same after the
        // failure, since the window must not refill it as it does after a success.
        const QStringList before = listed(f.List1);
        // Runs after the choice, so the window already holds the key and name when the table
        // changes under it.
        exec(sabotage);
        // The snapshot follows the sabotage, so in the deleted-row case it already lacks Cinghie
        // and only the save is judged.
        const QString state = catalogueState();
        typeName(f, QStringLiteral("Cinghie d'acciaio"));
        typeUnit(f, QStringLiteral("metri"));
        f.Cmd_Edit->click();

        // Two prompts when the question came first, then the error; one when the failure is
        // reported straight away.
        QCOMPARE(prompt->shown().size(), asked ? 2 : 1);
        QVERIFY2(prompt->last().text.contains(shown), qPrintable(prompt->last().text));
        // The message must begin with a number, which may be negative, before its text.
        QVERIFY2(
            prompt->last().text.at(0).isDigit() || prompt->last().text.startsWith(QLatin1Char('-')),
            qPrintable(prompt->last().text));
        QCOMPARE(prompt->last().code, 0);
        QCOMPARE(catalogueState(), state);
        // Nothing is done as if it had worked.
        QCOMPARE(listed(f.List1), before);
        QCOMPARE(f.TextRICAMBI->text(), QStringLiteral("Cinghie d'acciaio"));
        QCOMPARE(f.Text1->text(), QString::number(cinghie));
    }

    // The same delete is answered Yes in one row and No in the other.
    void deleteCategory_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(ui::vbYes);
        QTest::newRow("no") << int(ui::vbNo);
    }
    // Yes removes only the Tbl_Ricambi row, refills the list and lowers the count from 2 to 1. No
    // leaves both categories.
    void deleteCategory()
    {
        QFETCH(int, answer);
        const int cinghie = addCategory(QStringLiteral("Cinghie"), QStringLiteral("pz"));
        addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        addDescription(cinghie, QStringLiteral("Cinghie"), QStringLiteral("HTD 8M"));
        addIntervention(cinghie, QStringLiteral("Cinghie"));
        Form15 &f = openForm15();
        ui::ScriptedPromptScope prompt;
        prompt->answer(ui::MsgBoxResult(answer));
        choose(f.List1, QStringLiteral("Cinghie"));
        QVERIFY(f.Cmd_Delete->isEnabled());
        // The confirmation title carries the chosen name between double asterisks, and the code is
        // 36.
        f.Cmd_Delete->click();

        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text,
            QStringLiteral("Vuoi Veramente eliminare il Ricambio selezionato?"));
        QCOMPARE(prompt->last().title, QStringLiteral("Eliminazione Ricambio **Cinghie**"));
        QCOMPARE(prompt->last().code, 36);
        const bool yes = answer == ui::vbYes;
        QCOMPARE(
            scalar(QStringLiteral("SELECT group_concat(Ricambi, '|') FROM Tbl_Ricambi")).toString(),
            yes ? QStringLiteral("Filtri") : QStringLiteral("Cinghie|Filtri"));
        QCOMPARE(listed(f.List1).contains(QStringLiteral("Cinghie")), !yes);
        QCOMPARE(f.Label2->caption(), yes ? QStringLiteral("1") : QStringLiteral("2"));
        // The descriptions and interventions keep the key and name of the deleted category.
        QCOMPARE(scalar(QStringLiteral("SELECT ID_Ricambi || Ricambi FROM "
                                       "Tbl_Descrizione_Ricambi"))
                     .toString(),
            QString::number(cinghie) + QStringLiteral("Cinghie"));
        QCOMPARE(scalar(QStringLiteral("SELECT ID_RICAMBI || Ricambi FROM Tbl_Ricerca")).toString(),
            QString::number(cinghie) + QStringLiteral("Cinghie"));
    }

    // Whenever the name and unit are emptied nothing stays chosen: "MODIFICA" and "ELIMINA"
    // then tell so before any question and change nothing.
    void nothingChosen_data()
    {
        // Each row names one action taken while Cinghie is chosen. Every action must leave the
        // name, unit and key empty and delete disabled. The test then checks that delete, and save
        // in change mode, refuse with the "nothing chosen" message. The rows cover show-all, add,
        // a saved insert, a delete, a rename and a click into either search box.
        QTest::addColumn<QString>("step");
        QTest::newRow("VISUALIZZA TUTTO") << QStringLiteral("showAll");
        QTest::newRow("INSERISCI") << QStringLiteral("add");
        QTest::newRow("insert saved") << QStringLiteral("insert");
        QTest::newRow("delete") << QStringLiteral("delete");
        QTest::newRow("rename") << QStringLiteral("rename");
        QTest::newRow("click into the name search") << QStringLiteral("searchName");
        QTest::newRow("click into the unit search") << QStringLiteral("searchUnit");
    }
    void nothingChosen()
    {
        QFETCH(QString, step);
        addCategory(QStringLiteral("Cinghie"), QStringLiteral("pz"));
        addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        addCategory(QStringLiteral("Olio"), QStringLiteral("litri"));
        Form15 &f = openForm15();
        ui::ScriptedPromptScope prompt;
        // Yes answers any question from the delete and rename steps, so those steps really change
        // the tables before the snapshot.
        prompt->answer(ui::vbYes);
        choose(f.List1, QStringLiteral("Cinghie"));
        // Checks that a key was loaded, so an empty key later comes from the step itself.
        QVERIFY(!f.Text1->text().isEmpty());

        if (step == QLatin1String("showAll")) {
            f.Command1->click();
        } else if (step == QLatin1String("add")) {
            f.Cmd_Add->click();
        } else if (step == QLatin1String("insert")) {
            // The saved insert stores a new category and returns the window to change mode.
            f.Cmd_Add->click();
            typeName(f, QStringLiteral("Tubi"));
            typeUnit(f, QStringLiteral("metri"));
            f.Cmd_Edit->click();
        } else if (step == QLatin1String("delete")) {
            f.Cmd_Delete->click();
        } else if (step == QLatin1String("rename")) {
            // Only the name changes here; the unit loaded with Cinghie stays.
            typeName(f, QStringLiteral("Cinghie HTD"));
            f.Cmd_Edit->click();
        } else if (step == QLatin1String("searchName")) {
            QTest::mouseClick(f.Txt_Search, Qt::LeftButton);
        } else {
            QTest::mouseClick(f.Txt_Search_UN_MIS, Qt::LeftButton);
        }
        QVERIFY(f.TextRICAMBI->text().isEmpty());
        QVERIFY(f.DataCombo1->text().isEmpty());
        QVERIFY(f.Text1->text().isEmpty());
        QVERIFY(!f.Cmd_Delete->isEnabled());

        // Drops the prompts raised by the step, so the counts below hold only the guard's message.
        prompt->clear();
        const QString before = catalogueState();
        // "ELIMINA" cannot be pressed now; were it enabled, it would still act on nothing.
        f.Cmd_Delete->setEnabled(true);
        // A disabled QAbstractButton ignores click(), so the forced enable is what lets the click
        // reach the handler.
        f.Cmd_Delete->click();
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text, QStringLiteral("Non è stato selezionato nessun dato!"));
        QCOMPARE(prompt->last().title, QStringLiteral("NESSUN Ricambio SELEZIONATO"));
        QCOMPARE(prompt->last().code, 48);
        QCOMPARE(catalogueState(), before);

        // Cmd_Add leaves the window in insert mode, where the edit button saves a new row and the
        // change guard does not apply.
        if (f.Cmd_Edit->caption() == QLatin1String("SALVA"))
            return;
        prompt->clear();
        // Yes is set again so that, if a question were asked instead of the guard message, the
        // change would go through and the state check would catch it.
        prompt->answer(ui::vbYes);
        typeName(f, QStringLiteral("Nuovo nome"));
        typeUnit(f, QStringLiteral("kg"));
        f.Cmd_Edit->click();
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text, QStringLiteral("Non è stato selezionato nessun dato!"));
        QCOMPARE(prompt->last().title, QStringLiteral("NESSUN Ricambio SELEZIONATO"));
        QCOMPARE(prompt->last().code, 48);
        QCOMPARE(catalogueState(), before);
    }

    // A name stored longer than the box takes is shown and saved back whole when the unit
    // is changed: it is no rename, and its copies keep it.
    void unitChangeKeepsALongerStoredName()
    {
        // "Cinghie " plus 50 letters makes 58 characters, past the name box's limit of 50.
        const QString name = QStringLiteral("Cinghie ") + QString(50, QLatin1Char('c'));
        const int cinghie = addCategory(name, QStringLiteral("pz"));
        addDescription(cinghie, name, QStringLiteral("HTD 8M"));
        addIntervention(cinghie, name);
        Form15 &f = openForm15();
        ui::ScriptedPromptScope prompt;
        prompt->answer(ui::vbYes);
        choose(f.List1, name);
        // The box must show all 58 characters, not a cut copy.
        QCOMPARE(f.TextRICAMBI->text(), name);
        // Only the unit is typed. The name box still holds the stored text, so the question uses
        // the unit-only wording.
        typeUnit(f, QStringLiteral("metri"));
        f.Cmd_Edit->click();
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text,
            QStringLiteral("Stai per modificare i dati del Ricambio [") + name
                + QStringLiteral("] Vuoi Procedere??"));
        // The full name stays in the category row and in both copies, while the unit becomes
        // metri.
        QCOMPARE(categoryName(cinghie), name);
        QCOMPARE(scalar(QStringLiteral("SELECT Unita_Misura FROM Tbl_Ricambi")).toString(),
            QStringLiteral("metri"));
        QCOMPARE(
            scalar(QStringLiteral("SELECT Ricambi FROM Tbl_Descrizione_Ricambi")).toString(), name);
        QCOMPARE(scalar(QStringLiteral("SELECT Ricambi FROM Tbl_Ricerca")).toString(), name);
    }

    // Two rows share the name Filtri but differ in unit. Choosing each by position must load its
    // own key and unit.
    void twoCategoriesOfOneNameLoadTheirOwn()
    {
        const int first = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        const int second = addCategory(QStringLiteral("Filtri"), QStringLiteral("kg"));
        Form15 &f = openForm15();
        ui::ScriptedPromptScope prompt;
        QCOMPARE(
            listed(f.List1), (QStringList {QStringLiteral("Filtri"), QStringLiteral("Filtri")}));
        QStringList loaded;
        for (int row = 0; row < 2; ++row) {
            // chooseRow is used because choosing by text could not tell the two entries apart.
            chooseRow(f.List1, row);
            loaded << f.Text1->text() + QLatin1Char(':') + f.DataCombo1->text();
            QCOMPARE(f.TextRICAMBI->text(), QStringLiteral("Filtri"));
        }
        // Sorted because the test does not fix the list order of equal names. With keys 1 and 2 it
        // gives "1:pz" and "2:kg".
        loaded.sort();
        QCOMPARE(loaded,
            (QStringList {QString::number(first) + QStringLiteral(":pz"),
                QString::number(second) + QStringLiteral(":kg")}));
        QVERIFY(prompt->shown().isEmpty());
    }

    // The list still shows Filtri after its row is deleted behind the window. Choosing it shows
    // one message with code 64, whose text embeds the chosen name, and clears the fields.
    void entryWhoseRowIsGone()
    {
        const int filtri = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        addCategory(QStringLiteral("Olio"), QStringLiteral("litri"));
        Form15 &f = openForm15();
        ui::ScriptedPromptScope prompt;
        // Olio is chosen first so Text1 holds a key. The test then shows that choosing the missing
        // entry empties it rather than keeping Olio's.
        choose(f.List1, QStringLiteral("Olio"));
        exec(QStringLiteral("DELETE FROM Tbl_Ricambi WHERE ID_Ricambi = ?"), {filtri});
        choose(f.List1, QStringLiteral("Filtri"));
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text, QStringLiteral("Non ci sono Filtri nel DataBase"));
        QCOMPARE(prompt->last().title, QStringLiteral("RICAMBIO NON PRESENTE"));
        QCOMPARE(prompt->last().code, 64);
        QVERIFY(f.TextRICAMBI->text().isEmpty());
        QVERIFY(f.DataCombo1->text().isEmpty());
        // The category chosen before is no longer the one acted on.
        QVERIFY(f.Text1->text().isEmpty());
        QVERIFY(!f.Cmd_Delete->isEnabled());
    }

    // The name search ignores case and filters only once the box holds ten characters. "cuscinett"
    // has nine and leaves all three entries. The tenth, "i", keeps the two bearings, and " sf"
    // narrows to one. Label2 follows the shown count.
    void searchByNameWaitsForTenCharacters()
    {
        addCategory(QStringLiteral("Cuscinetti a sfere"), QStringLiteral("pz"));
        addCategory(QStringLiteral("Cuscinetti a rulli"), QStringLiteral("pz"));
        addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        Form15 &f = openForm15();
        ui::ScriptedPromptScope prompt;
        typeSearch(f.Txt_Search, QStringLiteral("cuscinett"));
        QCOMPARE(listed(f.List1).size(), 3);
        QCOMPARE(f.Label2->caption(), QStringLiteral("3"));
        // "cuscinetti" is ten characters, the length at which the filter first applies.
        QTest::keyClicks(f.Txt_Search, QStringLiteral("i"));
        QCOMPARE(listed(f.List1),
            (QStringList {
                QStringLiteral("Cuscinetti a rulli"), QStringLiteral("Cuscinetti a sfere")}));
        QCOMPARE(f.Label2->caption(), QStringLiteral("2"));
        QTest::keyClicks(f.Txt_Search, QStringLiteral(" sf"));
        QCOMPARE(listed(f.List1), (QStringList {QStringLiteral("Cuscinetti a sfere")}));
        QCOMPARE(f.Label2->caption(), QStringLiteral("1"));
        QVERIFY(prompt->shown().isEmpty());
    }

    // byUnit picks the search box. The name rows need ten characters, match the start of the name
    // case-insensitively, let a second word match anywhere and treat a typed % as a wildcard.
    // "Acciaio cinghie" is left out of "cinghie acc" because it does not begin with cinghie. "Tubi
    // rame!" is exactly ten characters, so one search runs and one message appears. The unit rows
    // filter from one letter: "M" finds both metri rows, listed by name.
    void search_data()
    {
        QTest::addColumn<bool>("byUnit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("name, ten characters")
            << false << QStringLiteral("cinghie d'")
            << QStringList {QStringLiteral("Cinghie d'acciaio"), QStringLiteral("Cinghie d'auto")};
        QTest::newRow("name, first word begins, second anywhere")
            << false << QStringLiteral("cinghie acc")
            << QStringList {QStringLiteral("Cinghie d'acciaio"), QStringLiteral("Cinghie HTD acc")};
        QTest::newRow("name, typed wildcard") << false << QStringLiteral("cinghie%acciaio")
                                              << QStringList {QStringLiteral("Cinghie d'acciaio")};
        // Ten characters: one search, one message.
        QTest::newRow("name, nothing found")
            << false << QStringLiteral("Tubi rame!") << QStringList();
        QTest::newRow("unit, one letter")
            << true << QStringLiteral("M")
            << QStringList {QStringLiteral("Acciaio cinghie"), QStringLiteral("Cinghie d'acciaio")};
        QTest::newRow("unit, two words")
            << true << QStringLiteral("p auto") << QStringList {QStringLiteral("Cinghie d'auto")};
        QTest::newRow("unit, nothing found") << true << QStringLiteral("k") << QStringList();
    }
    // A category is chosen before searching, to show that a search changes only the list and the
    // count. The no-match message and title differ by box.
    void search()
    {
        QFETCH(bool, byUnit);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        const int chosen
            = addCategory(QStringLiteral("Cinghie d'acciaio"), QStringLiteral("metri"));
        addCategory(QStringLiteral("Cinghie HTD acc"), QStringLiteral("pz"));
        addCategory(QStringLiteral("Acciaio cinghie"), QStringLiteral("metri"));
        addCategory(QStringLiteral("Cinghie d'auto"), QStringLiteral("pz auto"));
        addCategory(QStringLiteral("Filtri"), QStringLiteral("litri"));
        Form15 &f = openForm15();
        ui::ScriptedPromptScope prompt;
        choose(f.List1, QStringLiteral("Cinghie d'acciaio"));
        // ui::TextBox is the type typeSearch takes, so either box can be passed.
        ui::TextBox *box = byUnit ? f.Txt_Search_UN_MIS : f.Txt_Search;
        typeSearch(box, typed);

        QCOMPARE(listed(f.List1), expected);
        QCOMPARE(f.Label2->caption(), QString::number(expected.size()));
        // An empty result shows one prompt with code 48 that quotes the typed words. Any match
        // shows none.
        if (expected.isEmpty()) {
            QCOMPARE(prompt->shown().size(), 1);
            QCOMPARE(prompt->last().text,
                byUnit ? QStringLiteral("Non è stata trovata nessuna Definizione con le seguenti "
                                        "parole chiave < ")
                        + typed + QStringLiteral(" > !!!")
                       : QStringLiteral("Non è stata trovata nessun Ricambio con le seguenti "
                                        "parole chiave < ")
                        + typed + QStringLiteral(" > !!!"));
            QCOMPARE(prompt->last().title,
                byUnit ? QStringLiteral("Definizione non trovata !!")
                       : QStringLiteral("RICAMBIO NON TROVATO !!"));
            QCOMPARE(prompt->last().code, 48);
        } else {
            QVERIFY(prompt->shown().isEmpty());
        }
        // A search leaves the chosen category, its fields and the mode alone.
        QCOMPARE(f.Text1->text(), QString::number(chosen));
        QCOMPARE(f.TextRICAMBI->text(), QStringLiteral("Cinghie d'acciaio"));
        QCOMPARE(f.DataCombo1->text(), QStringLiteral("metri"));
        QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));

        // "VISUALIZZA TUTTO" brings the whole list back.
        f.Command1->click();
        // All five seeded categories are back, and both search boxes are emptied.
        QCOMPARE(listed(f.List1).size(), 5);
        QCOMPARE(f.Label2->caption(), QStringLiteral("5"));
        QVERIFY(f.Txt_Search->text().isEmpty());
        QVERIFY(f.Txt_Search_UN_MIS->text().isEmpty());
    }

    // An entry found by a search loads its own row, and a search box's click empties the
    // other one.
    void searchResultsKeepTheirKeys()
    {
        // Two rows share the name "Filtri aria". The unit search for "k" keeps only the kg row,
        // and choosing position 0 of the filtered list must load that row's key, not the first row
        // of the full list.
        addCategory(QStringLiteral("Filtri aria"), QStringLiteral("pz"));
        const int second = addCategory(QStringLiteral("Filtri aria"), QStringLiteral("kg"));
        Form15 &f = openForm15();
        ui::ScriptedPromptScope prompt;
        QTest::mouseClick(f.Txt_Search, Qt::LeftButton);
        // One character is below the name filter's ten, so it only gives the next click something
        // to empty.
        QTest::keyClicks(f.Txt_Search, QStringLiteral("x"));
        // A click into the unit search empties the name search.
        QTest::mouseClick(f.Txt_Search_UN_MIS, Qt::LeftButton);
        QVERIFY(f.Txt_Search->text().isEmpty());
        QTest::keyClicks(f.Txt_Search_UN_MIS, QStringLiteral("k"));
        QCOMPARE(listed(f.List1), (QStringList {QStringLiteral("Filtri aria")}));
        chooseRow(f.List1, 0);
        QCOMPARE(f.Text1->text(), QString::number(second));
        QCOMPARE(f.DataCombo1->text(), QStringLiteral("kg"));
        QVERIFY(prompt->shown().isEmpty());
    }

private:
    // Held by unique_ptr so cleanup can destroy it between rows and init can build a new one.
    std::unique_ptr<cataloguesupport::CatalogueFixture> m_fixture;
};

// QTEST_MAIN creates the application object the widgets need and runs each private slot, with its
// data rows, in turn.
QTEST_MAIN(TestForm15)
#include "tst_form15.moc"
