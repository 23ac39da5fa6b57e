/*
 * Drives the department window Form4 the way a user would, with mouse clicks and typed keys, and
 * checks the result on screen and in the tables Tbl_Reparto, Tbl_Macchina and Tbl_Numerazione.
 * Each test slot seeds rows with the registrysupport helpers and addUnit, opens the window through
 * the menu path with openForm4, and then clicks, types or searches. Meanwhile a
 * ScriptedPromptScope records every message box and supplies the scripted answer. init gives each
 * test a fresh program folder and a registry filled afresh, and cleanup undoes both, so no test
 * sees another's rows or windows. Each data-driven slot has a _data slot that QtTest runs first to
 * supply its rows.
 */
#include "locksupport.h"
#include "registrysupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>
#include <plant_registry/form4.h>
#include <plant_registry/windows.h>

#include <QApplication>
#include <QtTest>

using plant_registry::Form4;
using testsupport::exec;
using testsupport::scalar;

using registrysupport::addDepartment;
using registrysupport::addModel;

namespace {

// Stores the unit number as text, so "10", "9" and "A" go in exactly as given; the order the unit
// grid shows them in is then the form's own doing.
void addUnit(int model, const QString &number)
{
    exec(QStringLiteral("INSERT INTO Tbl_Numerazione (Numerazione, ID_MODELLO) VALUES (?, ?)"),
        {number, model});
}

// Reads the texts in display order, so comparing the result against a list checks the list's
// sorting as well as its content.
QStringList listed(const Form4 &f)
{
    QStringList names;
    for (int i = 0; i < f.List1->count(); ++i)
        names << f.List1->item(i)->text();
    return names;
}

// Collects the captions from column 0 upward, so a comparison also checks the column order.
QStringList captions(ui::DataGrid *grid)
{
    QStringList list;
    for (int i = 0; i < grid->columnCount(); ++i)
        list << grid->column(i).caption;
    return list;
}

// Opens the window from the menu, as the user does.
Form4 &openForm4()
{
    // Opens the window by its registered name, as the menu does, and then fetches the instance
    // from the registry. The returned reference stays valid only until cleanup resets the
    // registry.
    app_shell::ShowInWorkArea(QString::fromLatin1(Form4::Name));
    return ui::form<Form4>();
}

// QVERIFY2 returns only from this helper, so a missing name records the failure and the caller
// then goes on without having clicked.
void choose(Form4 &f, const QString &name)
{
    const auto items = f.List1->findItems(name, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(name));
    // visualItemRect gives viewport coordinates, which is why the click is sent to the viewport
    // rather than to the list widget itself.
    QTest::mouseClick(
        f.List1->viewport(), Qt::LeftButton, {}, f.List1->visualItemRect(items.first()).center());
}

// Chooses the item on that row with the mouse: names may repeat or differ only in case.
void chooseRow(Form4 &f, int row)
{
    // Takes a row index instead of a text, because an exact text search cannot pick one of two
    // names that compare equal to it; callers get the row from listed().indexOf.
    QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {},
        f.List1->visualItemRect(f.List1->item(row)).center());
}

void typeName(Form4 &f, const QString &name)
{
    // Clicks into the box before typing. That click is what enables the save button after
    // "INSERISCI", so typing without it would not follow the user's path.
    QTest::mouseClick(f.TextREPARTO, Qt::LeftButton);
    f.TextREPARTO->clear();
    QTest::keyClicks(f.TextREPARTO, name);
}

void search(Form4 &f, const QString &text)
{
    // Types key by key. The form filters as the text changes, so the list is already narrowed when
    // this returns, with no button pressed.
    f.Txt_Search->clear();
    QTest::keyClicks(f.Txt_Search, text);
}

} // namespace

// QtTest runs each private slot as a test, wrapping every one in init and cleanup, and runs a
// slot's matching _data slot first for its rows.
class TestForm4 : public QObject
{
    Q_OBJECT

private slots:
    // Creates the folder first, because it holds the database the windows read. The registry is
    // then reset before registration, so windows are registered afresh for every test.
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        ui::Registry::reset();
        uisupport::registerStandInMain();
        plant_registry::registerWindows();
    }
    // Resets the registry before the folder is dropped, so the windows are let go while their
    // database still exists.
    void cleanup()
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        m_folder.reset();
    }

    // Inserted PRESSE first, yet the list shows MAGAZZINO first, so the list is sorted by name;
    // Label2 shows the number of entries.
    void opensWithTheDepartmentsAndEditDisabled()
    {
        addDepartment(QStringLiteral("PRESSE"));
        addDepartment(QStringLiteral("MAGAZZINO"));
        Form4 &f = openForm4();
        // Nothing is chosen yet, so editing starts disabled while adding and deleting are already
        // enabled.
        QCOMPARE(f.caption(), QStringLiteral("REPARTO MACCHINE"));
        QCOMPARE(listed(f), (QStringList {QStringLiteral("MAGAZZINO"), QStringLiteral("PRESSE")}));
        QCOMPARE(f.Label2->caption(), QStringLiteral("2"));
        QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
        QVERIFY(!f.Cmd_Edit->isEnabled());
        QVERIFY(f.Cmd_Add->isEnabled());
        QVERIFY(f.Cmd_Delete->isEnabled());
        // Placed in the work area by the menu, with the 300 twips below the band's top.
        QCOMPARE(f.left(), 2655.0);
        QCOMPARE(f.top(), 2200.0);
        // The height runs from the top at 2200 down to 9959.04, plus 300: 9959.04 − 2200 + 300 =
        // 8059.04.
        QCOMPARE(f.height(), 9959.04 - 2200 + 300);

        // "INSERISCI" alone leaves the save disabled; a click into the name box enables it.
        f.Cmd_Add->click();
        // Adding switches the edit button into save mode and disables the other two buttons until
        // the save ends.
        QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
        QVERIFY(!f.Cmd_Edit->isEnabled());
        QVERIFY(!f.Cmd_Add->isEnabled());
        QVERIFY(!f.Cmd_Delete->isEnabled());
        QTest::mouseClick(f.TextREPARTO, Qt::LeftButton);
        QVERIFY(f.Cmd_Edit->isEnabled());
    }

    // Focusing the list must not pick its first item: the key box Text1 and the name box both stay
    // empty, and editing stays disabled.
    void activatingTheWindowChoosesNoDepartment()
    {
        // Inserts through plain SQL rather than addDepartment; either way the window reads the row
        // from the table.
        exec(QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES ('OFFICINA')"));
        Form4 &f = openForm4();
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.List1->setFocus(Qt::TabFocusReason);
        // Focus reaches the widget through the event loop, so QTRY_VERIFY polls until it arrives
        // instead of checking once.
        QTRY_VERIFY(f.List1->hasFocus());
        QCOMPARE(f.Text1->text(), QString());
        QCOMPARE(f.TextREPARTO->text(), QString());
        QVERIFY(!f.Cmd_Edit->isEnabled());
    }

    // An empty table gives an empty list and a count of "0", not a blank label.
    void emptyTableShowsZero()
    {
        Form4 &f = openForm4();
        QCOMPARE(f.List1->count(), 0);
        QCOMPARE(f.Label2->caption(), QStringLiteral("0"));
    }

    // A typed name is refused when it is found within an existing name, ignoring case: "OFF",
    // "ficin" and "Officina" all lie within OFFICINA. "OFFICINA NORD" is accepted even though it
    // contains OFFICINA, so the check only runs that one way.
    void insert_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("contained") << QStringLiteral("OFF") << false;
        QTest::newRow("contained, other case") << QStringLiteral("ficin") << false;
        QTest::newRow("same name") << QStringLiteral("Officina") << false;
        QTest::newRow("longer name") << QStringLiteral("OFFICINA NORD") << true;
        QTest::newRow("other name") << QStringLiteral("MAGAZZINO") << true;
        QTest::newRow("apostrophe") << QStringLiteral("L'ATTREZZERIA") << true;
    }
    // Every row starts with OFFICINA alone, so one row means refused and two rows mean saved.
    void insert()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        addDepartment(QStringLiteral("OFFICINA"));
        Form4 &f = openForm4();
        ui::ScriptedPromptScope prompt;

        f.Cmd_Add->click();
        typeName(f, typed);
        f.Cmd_Edit->click();

        // The count is read after the click, so it reflects only what the save did.
        const int rows = scalar(QStringLiteral("SELECT count(*) FROM Tbl_Reparto")).toInt();
        if (!accepted) {
            // A refusal shows exactly one message and keeps the button in save mode, so the user
            // can correct the name and save again.
            QCOMPARE(prompt->shown().size(), 1);
            QCOMPARE(prompt->last().text,
                QStringLiteral("Un Reparto simile a questo, è gia presente !!!"));
            QCOMPARE(prompt->last().title, QStringLiteral("REPARTO GIA ESISTENTE"));
            QCOMPARE(prompt->last().code, 48);
            QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
            QCOMPARE(rows, 1);
            return;
        }
        QVERIFY(prompt->shown().isEmpty());
        // The saved name must be stored exactly as typed, apostrophe included, once.
        QCOMPARE(rows, 2);
        QCOMPARE(
            scalar(QStringLiteral("SELECT count(*) FROM Tbl_Reparto WHERE Reparto = ?"), {typed})
                .toInt(),
            1);
        // A successful save returns to edit mode, reloads the list with the new count and empties
        // the name box.
        QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
        QVERIFY(f.Cmd_Add->isEnabled());
        QVERIFY(f.Cmd_Delete->isEnabled());
        QVERIFY(listed(f).contains(typed));
        QCOMPARE(f.Label2->caption(), QStringLiteral("2"));
        QVERIFY(f.TextREPARTO->text().isEmpty());
    }

    // The click into the name box enables save; without it the button stays disabled and its click
    // would do nothing, so the empty-name message would never show.
    void saveWithEmptyNameIsRefused()
    {
        Form4 &f = openForm4();
        ui::ScriptedPromptScope prompt;
        f.Cmd_Add->click();
        QTest::mouseClick(f.TextREPARTO, Qt::LeftButton);
        f.Cmd_Edit->click();
        QCOMPARE(
            prompt->last().text, QStringLiteral("Non sono stati compilati tutti i dati richiesti"));
        QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI"));
        QCOMPARE(prompt->last().code, 16);
        // After the refusal the table still holds nothing.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Reparto")).toInt(), 0);
    }

    // The question wording depends on whether the name changed: an unchanged name asks about
    // changing the department's data instead. A rename onto another department's existing name is
    // still put to the user, not refused.
    void rename_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::newRow("yes") << QStringLiteral("OFFICINA SUD") << int(ui::vbYes)
                             << QStringLiteral("Il Reparto [OFFICINA] Sta per essere modificato "
                                               "con [OFFICINA SUD] Vuoi Procedere??");
        QTest::newRow("no") << QStringLiteral("OFFICINA SUD") << int(ui::vbNo)
                            << QStringLiteral("Il Reparto [OFFICINA] Sta per essere modificato "
                                              "con [OFFICINA SUD] Vuoi Procedere??");
        QTest::newRow("same name")
            << QStringLiteral("OFFICINA") << int(ui::vbYes)
            << QStringLiteral("Stai per modificare i dati del Reparto [OFFICINA] Vuoi Procedere??");
        QTest::newRow("another department's name")
            << QStringLiteral("MAGAZZINO") << int(ui::vbYes)
            << QStringLiteral("Il Reparto [OFFICINA] Sta per essere modificato con [MAGAZZINO] "
                              "Vuoi Procedere??");
    }
    // Seeds four models to show that the rename follows the department's key and not the text copy
    // in Tbl_Macchina. TORNIO and FRESA carry OFFICINA's key, with the texts OFFICINA and VECCHIO.
    // MULETTO belongs to MAGAZZINO. SEGA carries the text OFFICINA but key 99.
    void rename()
    {
        QFETCH(QString, newName);
        QFETCH(int, answer);
        QFETCH(QString, question);
        const int officina = addDepartment(QStringLiteral("OFFICINA"));
        const int magazzino = addDepartment(QStringLiteral("MAGAZZINO"));
        addModel(
            QStringLiteral("TORNIO"), QStringLiteral("T1"), officina, QStringLiteral("OFFICINA"));
        // A model whose copy of the name already differs still follows its key.
        addModel(
            QStringLiteral("FRESA"), QStringLiteral("F1"), officina, QStringLiteral("VECCHIO"));
        addModel(QStringLiteral("MULETTO"), QStringLiteral("M1"), magazzino,
            QStringLiteral("MAGAZZINO"));
        // Same name, other key: not this department's model.
        addModel(QStringLiteral("SEGA"), QStringLiteral("S1"), 99, QStringLiteral("OFFICINA"));
        Form4 &f = openForm4();
        ui::ScriptedPromptScope prompt;
        // Every prompt in this test is answered with the row's answer; only the rename question is
        // expected.
        prompt->answer(ui::MsgBoxResult(answer));

        choose(f, QStringLiteral("OFFICINA"));
        // Choosing fills Text1 with the department's key, which is what the rename acts on.
        QCOMPARE(f.Text1->text(), QString::number(officina));
        typeName(f, newName);
        f.Cmd_Edit->click();

        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text, question);
        QCOMPARE(prompt->last().title, QStringLiteral("Modifica Reparto **OFFICINA**"));
        QCOMPARE(prompt->last().code, 36);

        // On "no" nothing changes anywhere, including the model whose copy already said VECCHIO.
        const bool yes = answer == ui::vbYes;
        const QString expected = yes ? newName : QStringLiteral("OFFICINA");
        QCOMPARE(scalar(QStringLiteral("SELECT Reparto FROM Tbl_Reparto WHERE ID_Reparto = ?"),
                     {officina})
                     .toString(),
            expected);
        // Orders by machine, so FRESA comes before TORNIO. For "OFFICINA SUD" with "yes" the
        // expected value is "OFFICINA SUD|OFFICINA SUD"; with "no" it stays "VECCHIO|OFFICINA".
        QCOMPARE(scalar(QStringLiteral("SELECT group_concat(REPARTO, '|') FROM (SELECT REPARTO "
                                       "FROM Tbl_Macchina WHERE ID_REPARTO = ? ORDER BY Macchina)"),
                     {officina})
                     .toString(),
            yes ? expected + QLatin1Char('|') + expected : QStringLiteral("VECCHIO|OFFICINA"));
        QCOMPARE(
            scalar(QStringLiteral("SELECT REPARTO FROM Tbl_Macchina WHERE Macchina = 'MULETTO'"))
                .toString(),
            QStringLiteral("MAGAZZINO"));
        // SEGA's text matches the old name, but its key does not, so the rename leaves it alone.
        QCOMPARE(scalar(QStringLiteral("SELECT REPARTO FROM Tbl_Macchina WHERE Macchina = 'SEGA'"))
                     .toString(),
            QStringLiteral("OFFICINA"));
        if (yes) {
            // The list is loaded again, with nothing chosen.
            QVERIFY(listed(f).contains(newName));
            QVERIFY(f.Text1->text().isEmpty());
            QVERIFY(f.TextREPARTO->text().isEmpty());
        } else {
            // After "no" the typed name and the chosen key stay, so the user can answer again or
            // change the name.
            QCOMPARE(f.TextREPARTO->text(), newName);
            QCOMPARE(f.Text1->text(), QString::number(officina));
        }
    }

    // A rename that fails half-way leaves the department and its models as they were, says
    // why, and does not reload as if it had worked.
    void renameThatFailsChangesNothing_data()
    {
        // The sabotage SQL runs after the department is chosen, so the form already holds its key
        // and its list when the save starts.
        QTest::addColumn<QString>("sabotage");
        // Holds a fragment that the last message must contain, not the whole text.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("asked"); // whether the rename question comes first
        // With the department gone there is no old name to ask about: the failure is told
        // at once.
        QTest::newRow("department deleted meanwhile")
            << QStringLiteral("DELETE FROM Tbl_Reparto") << QStringLiteral("3021 ") << false;
        QTest::newRow("models cannot be written")
            << QStringLiteral("CREATE TRIGGER blocca BEFORE UPDATE ON Tbl_Macchina BEGIN "
                              "SELECT RAISE(ABORT, 'modelli bloccati'); END")
            << QStringLiteral("modelli bloccati") << true;
    }
    // With the department deleted, only the error message shows. With the trigger, the rename
    // question comes first and then the error, which makes two messages.
    void renameThatFailsChangesNothing()
    {
        QFETCH(QString, sabotage);
        QFETCH(QString, shown);
        QFETCH(bool, asked);
        const int officina = addDepartment(QStringLiteral("OFFICINA"));
        addModel(
            QStringLiteral("TORNIO"), QStringLiteral("T1"), officina, QStringLiteral("OFFICINA"));
        Form4 &f = openForm4();
        ui::ScriptedPromptScope prompt;
        prompt->answer(ui::vbYes);
        choose(f, QStringLiteral("OFFICINA"));
        const QStringList before = listed(f);
        // The sabotage runs behind the form's back, so the list still shows OFFICINA even when its
        // row is already gone.
        exec(sabotage);
        typeName(f, QStringLiteral("NUOVO"));
        f.Cmd_Edit->click();

        QCOMPARE(prompt->shown().size(), asked ? 2 : 1);
        QVERIFY2(prompt->last().text.contains(shown), qPrintable(prompt->last().text));
        // Whichever step fails, the model keeps the old name and no department named NUOVO exists,
        // so no half of the rename survives.
        QCOMPARE(prompt->last().code, 48);
        QCOMPARE(scalar(QStringLiteral("SELECT REPARTO FROM Tbl_Macchina")).toString(),
            QStringLiteral("OFFICINA"));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Reparto WHERE Reparto = 'NUOVO'"))
                     .toInt(),
            0);
        // The list is not reloaded and the typed name and key stay, unlike after a rename that
        // succeeded.
        QCOMPARE(listed(f), before);
        QCOMPARE(f.TextREPARTO->text(), QStringLiteral("NUOVO"));
        QCOMPARE(f.Text1->text(), QString::number(officina));
    }

    void deleteDepartment_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(ui::vbYes);
        QTest::newRow("no") << int(ui::vbNo);
    }
    // The question is asked before anything is deleted, and "no" leaves both the row and the list
    // entry in place.
    void deleteDepartment()
    {
        QFETCH(int, answer);
        const int officina = addDepartment(QStringLiteral("OFFICINA"));
        addDepartment(QStringLiteral("MAGAZZINO"));
        addModel(
            QStringLiteral("TORNIO"), QStringLiteral("T1"), officina, QStringLiteral("OFFICINA"));
        Form4 &f = openForm4();
        ui::ScriptedPromptScope prompt;
        prompt->answer(ui::MsgBoxResult(answer));
        choose(f, QStringLiteral("OFFICINA"));
        f.Cmd_Delete->click();

        QCOMPARE(prompt->last().text,
            QStringLiteral("Vuoi Veramente eliminare il Reparto selezionato?"));
        QCOMPARE(prompt->last().title, QStringLiteral("Eliminazione Reparto **OFFICINA**"));
        QCOMPARE(prompt->last().code, 36);
        const bool yes = answer == ui::vbYes;
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Reparto WHERE ID_Reparto = ?"),
                     {officina})
                     .toInt(),
            yes ? 0 : 1);
        QCOMPARE(listed(f).contains(QStringLiteral("OFFICINA")), !yes);
        // Label2 follows the reload: two departments, less one on "yes".
        QCOMPARE(f.Label2->caption(), yes ? QStringLiteral("1") : QStringLiteral("2"));
        // The models keep the key and the name of the deleted department.
        QCOMPARE(scalar(QStringLiteral("SELECT ifnull(ID_REPARTO,'') || REPARTO FROM Tbl_Macchina"))
                     .toString(),
            QString::number(officina) + QStringLiteral("OFFICINA"));
    }

    // Deleting with nothing chosen shows a message and deletes nothing, even though a department
    // exists.
    void deleteWithNothingChosen()
    {
        addDepartment(QStringLiteral("OFFICINA"));
        Form4 &f = openForm4();
        ui::ScriptedPromptScope prompt;
        f.Cmd_Delete->click();
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text, QStringLiteral("Non è stato selezionato nessun dato!"));
        QCOMPARE(prompt->last().title, QStringLiteral("NESSUN Reparto SELEZIONATO"));
        QCOMPARE(prompt->last().code, 48);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Reparto")).toInt(), 1);
    }

    // After the last department goes, nothing stays chosen: a change then acts on nothing.
    void deletingTheLastDepartmentLeavesNothingChosen()
    {
        const int officina = addDepartment(QStringLiteral("OFFICINA"));
        addModel(
            QStringLiteral("TORNIO"), QStringLiteral("T1"), officina, QStringLiteral("OFFICINA"));
        Form4 &f = openForm4();
        ui::ScriptedPromptScope prompt;
        prompt->answer(ui::vbYes);
        choose(f, QStringLiteral("OFFICINA"));
        f.Cmd_Delete->click();

        QCOMPARE(f.List1->count(), 0);
        QCOMPARE(f.Label2->caption(), QStringLiteral("0"));
        QVERIFY(f.TextREPARTO->text().isEmpty());
        QVERIFY(f.Text1->text().isEmpty());

        // Clears the record of the delete's question, so the counts below only cover the edit
        // attempt.
        prompt->clear();
        typeName(f, QStringLiteral("NUOVO"));
        // Typing enables the edit button in edit mode even with nothing chosen, and its click is
        // then refused with the nothing-chosen message.
        QVERIFY(f.Cmd_Edit->isEnabled());
        QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
        f.Cmd_Edit->click();
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text, QStringLiteral("Non è stato selezionato nessun dato!"));
        QCOMPARE(prompt->last().title, QStringLiteral("NESSUN Reparto SELEZIONATO"));
        QCOMPARE(prompt->last().code, 48);
        // Neither the model nor the table changes: the edit cannot act on the deleted key or
        // create a new row.
        QCOMPARE(scalar(QStringLiteral("SELECT REPARTO FROM Tbl_Macchina")).toString(),
            QStringLiteral("OFFICINA"));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Reparto")).toInt(), 0);
    }

    // Matching ignores case, and the first word must begin the name: "nord" finds NORD OFFICINE
    // but not OFFICINA NORD or MAGAZZINO NORD. A later word may come further in, so "of nord"
    // finds OFFICINA NORD, and an apostrophe is matched like any other character.
    void searchByWords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two words")
            << QStringLiteral("of nord") << QStringList {QStringLiteral("OFFICINA NORD")};
        QTest::newRow("one word begins the name")
            << QStringLiteral("nord") << QStringList {QStringLiteral("NORD OFFICINE")};
        QTest::newRow("one word, two names")
            << QStringLiteral("OFFICINA")
            << QStringList {QStringLiteral("OFFICINA"), QStringLiteral("OFFICINA NORD")};
        QTest::newRow("apostrophe")
            << QStringLiteral("l'a") << QStringList {QStringLiteral("L'ATTREZZERIA")};
    }
    void searchByWords()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        // Inserted in a mixed order, so the expected lists also check that the results come back
        // sorted by name.
        for (const char *name :
            {"OFFICINA", "OFFICINA NORD", "NORD OFFICINE", "MAGAZZINO NORD", "L'ATTREZZERIA"})
            addDepartment(QString::fromUtf8(name));
        Form4 &f = openForm4();
        ui::ScriptedPromptScope prompt;
        // A search that finds something shows no message, and Label2 counts only the listed names.
        search(f, typed);
        QCOMPARE(listed(f), expected);
        QCOMPARE(f.Label2->caption(), QString::number(expected.size()));
        QVERIFY(prompt->shown().isEmpty());
    }

    // "of sud" matches no name because neither holds "sud", so the list empties and the message
    // quotes the typed words between "<" and ">".
    void searchThatFindsNothing()
    {
        addDepartment(QStringLiteral("OFFICINA NORD"));
        addDepartment(QStringLiteral("MAGAZZINO"));
        Form4 &f = openForm4();
        ui::ScriptedPromptScope prompt;
        search(f, QStringLiteral("of sud"));
        // Only the last message is checked, so the result does not depend on what earlier
        // keystrokes found.
        QCOMPARE(prompt->last().text,
            QStringLiteral(
                "Non è stata trovata nessun Reparto con le seguenti parole chiave < of sud > !!!"));
        QCOMPARE(prompt->last().title, QStringLiteral("REPARTO NON TROVATO !!"));
        QCOMPARE(prompt->last().code, 48);
        QCOMPARE(f.List1->count(), 0);
        QCOMPARE(f.Label2->caption(), QStringLiteral("0"));

        // "VISUALIZZA TUTTO" lists every department again and keeps the search text.
        f.Command1->click();
        QCOMPARE(f.List1->count(), 2);
        QCOMPARE(f.Label2->caption(), QStringLiteral("2"));
        QCOMPARE(f.Txt_Search->text(), QStringLiteral("of sud"));
    }

    // OFFICINA has three models (TORNIO, FRESA, SEGA) and four units (three on T1, one on F1),
    // which gives the counts 3 and 4 below.
    void choosingShowsCountsAndGrids()
    {
        const int officina = addDepartment(QStringLiteral("OFFICINA"));
        const int magazzino = addDepartment(QStringLiteral("MAGAZZINO"));
        const int t1 = addModel(
            QStringLiteral("TORNIO"), QStringLiteral("T1"), officina, QStringLiteral("OFFICINA"));
        const int f1 = addModel(
            QStringLiteral("FRESA"), QStringLiteral("F1"), officina, QStringLiteral("OFFICINA"));
        addModel(
            QStringLiteral("SEGA"), QStringLiteral("S1"), officina, QStringLiteral("OFFICINA"));
        const int m1 = addModel(QStringLiteral("MULETTO"), QStringLiteral("M1"), magazzino,
            QStringLiteral("MAGAZZINO"));
        addUnit(t1, QStringLiteral("10"));
        addUnit(t1, QStringLiteral("9"));
        addUnit(t1, QStringLiteral("A"));
        addUnit(f1, QStringLiteral("1"));
        addUnit(m1, QStringLiteral("1"));
        Form4 &f = openForm4();

        choose(f, QStringLiteral("OFFICINA"));
        QCOMPARE(f.TextREPARTO->text(), QStringLiteral("OFFICINA"));
        QVERIFY(f.Cmd_Edit->isEnabled());
        QCOMPARE(f.Txt_Num_Macc->text(), QStringLiteral("3"));
        QCOMPARE(f.Txt_Num_Mod->text(), QStringLiteral("4"));

        // Machines with units only, with their unit counts.
        QCOMPARE(captions(f.DataGrid1),
            (QStringList {
                QStringLiteral("Macchina"), QStringLiteral("Modello"), QStringLiteral("N°")}));
        QCOMPARE(f.DataGrid1->column(0).width, 2000.0);
        QCOMPARE(f.DataGrid1->column(2).width, 600.0);
        // SEGA has no units, so the machine grid lists only FRESA with 1 and TORNIO with 3, and
        // Frame2 counts those two rows.
        QCOMPARE(registrysupport::gridColumn(f.DataGrid1, 0),
            (QStringList {QStringLiteral("FRESA"), QStringLiteral("TORNIO")}));
        QCOMPARE(registrysupport::gridColumn(f.DataGrid1, 2),
            (QStringList {QStringLiteral("1"), QStringLiteral("3")}));
        QCOMPARE(f.Frame2->caption(), QStringLiteral("Conteggio Macchine: 2"));

        // Units by model, then by the number's value: 9 before 10, a letter before 1.
        QCOMPARE(captions(f.DataGrid2),
            (QStringList {QStringLiteral("Modello"), QStringLiteral("Numeraz")}));
        QCOMPARE(f.DataGrid2->column(0).width, 3000.0);
        QCOMPARE(f.DataGrid2->column(1).width, 700.0);
        QCOMPARE(registrysupport::gridColumn(f.DataGrid2, 0),
            (QStringList {QStringLiteral("F1"), QStringLiteral("T1"), QStringLiteral("T1"),
                QStringLiteral("T1")}));
        // The unit numbers sort by value with letters first: A, 9, 10 instead of the text order
        // 10, 9, A.
        QCOMPARE(registrysupport::gridColumn(f.DataGrid2, 1),
            (QStringList {QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("9"),
                QStringLiteral("10")}));
        QCOMPARE(f.Frame3->caption(), QStringLiteral("Conteggio Modelli: 4"));

        // A machine of the grid narrows the units to its model.
        f.DataGrid1->clickCell(1, 0);
        QCOMPARE(registrysupport::gridColumn(f.DataGrid2, 1),
            (QStringList {QStringLiteral("A"), QStringLiteral("9"), QStringLiteral("10")}));
        QCOMPARE(f.Frame3->caption(), QStringLiteral("Conteggio Modelli: 3"));

        // A department whose models have no units: zero units, an empty unit grid.
        choose(f, QStringLiteral("MAGAZZINO"));
        QCOMPARE(f.Txt_Num_Macc->text(), QStringLiteral("1"));
        QCOMPARE(f.Txt_Num_Mod->text(), QStringLiteral("1"));
        // Removes MAGAZZINO's only unit behind the form's back. Choosing OFFICINA first makes the
        // next click a change of choice, so MAGAZZINO's counts and grids are read again.
        exec(QStringLiteral("DELETE FROM Tbl_Numerazione WHERE ID_MODELLO = ?"), {m1});
        choose(f, QStringLiteral("OFFICINA"));
        choose(f, QStringLiteral("MAGAZZINO"));
        QCOMPARE(f.Txt_Num_Mod->text(), QStringLiteral("0"));
        QCOMPARE(f.DataGrid2->rowCount(), 0);
        // With no units, the machine grid is empty too, since it lists only machines that have
        // units.
        QCOMPARE(f.DataGrid1->rowCount(), 0);
        QCOMPARE(f.Frame3->caption(), QStringLiteral("Conteggio Modelli: 0"));
    }

    // The machine grid of a department lists exactly the groups that grouping every model
    // with units and then keeping the department's would give: the same rows, counts and
    // spellings, in the same order, whatever the names hold.
    void machineGridKeepsTheGroupedRows_data()
    {
        // Holds how many groups the reference query gives for that department. The case-only rows
        // expect the same count as OFFICINA, and the accent, % and apostrophe rows expect their
        // own single group.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("groups");
        QTest::newRow("upper case") << QStringLiteral("OFFICINA") << 2;
        QTest::newRow("case only") << QStringLiteral("officina") << 2;
        QTest::newRow("accented") << QString::fromUtf8("Élite") << 1;
        QTest::newRow("accented, lower case") << QString::fromUtf8("élite") << 1;
        QTest::newRow("unaccented") << QStringLiteral("Elite") << 1;
        QTest::newRow("percent") << QStringLiteral("OFF%") << 1;
        QTest::newRow("apostrophe") << QStringLiteral("L'OFFICINA") << 1;
        QTest::newRow("no models") << QStringLiteral("VUOTO") << 0;
    }
    void machineGridKeepsTheGroupedRows()
    {
        QFETCH(QString, chosen);
        QFETCH(int, groups);
        // Is 31 characters long, so substr(…,1,30) keeps "MODELLO CON UN NOME MOLTO LUNG", and the
        // suffixes " A" and " B" fall outside what is grouped.
        const QString longModel = QStringLiteral("MODELLO CON UN NOME MOLTO LUNGO");
        // Departments whose names differ in case only, in accents only, or hold % and '; the
        // models copy a department's name in any case, machines and models repeat in other
        // cases, and long model names differ only after their 30th character.
        struct Seed
        {
            const char *machine;
            QString model;
            QString department;
            int units;
        };
        // The seed with the text "Officina" has no department row of its own, so it takes
        // OFFICINA's key below while keeping that spelling. SEGA has no units and so never appears
        // in a group.
        const QList<Seed> seeds = {
            {"TORNIO", QStringLiteral("T1"), QStringLiteral("OFFICINA"), 2},
            {"Tornio", QStringLiteral("t1"), QStringLiteral("officina"), 1},
            {"FRESA", longModel + QStringLiteral(" A"), QStringLiteral("OFFICINA"), 1},
            {"FRESA", longModel.toLower() + QStringLiteral(" B"), QStringLiteral("Officina"), 3},
            {"SEGA", QStringLiteral("S1"), QStringLiteral("OFFICINA"), 0},
            {"PRESSA", QStringLiteral("P1"), QString::fromUtf8("Élite"), 1},
            {"pressa", QStringLiteral("P1"), QString::fromUtf8("élite"), 2},
            {"PRESSA", QStringLiteral("P2"), QStringLiteral("Elite"), 1},
            {"TRAPANO", QStringLiteral("D1"), QStringLiteral("OFF%"), 1},
            {"TRAPANO", QStringLiteral("D1"), QStringLiteral("OFFX"), 1},
            {"MULETTO", QStringLiteral("M1"), QStringLiteral("L'OFFICINA"), 2},
            {"MULETTO", QStringLiteral("M1"), QStringLiteral("L OFFICINA"), 1},
        };
        QHash<QString, int> departments;
        for (const QString &name : {QStringLiteral("OFFICINA"), QStringLiteral("officina"),
                 QString::fromUtf8("Élite"), QString::fromUtf8("élite"), QStringLiteral("Elite"),
                 QStringLiteral("OFF%"), QStringLiteral("OFFX"), QStringLiteral("L'OFFICINA"),
                 QStringLiteral("L OFFICINA"), QStringLiteral("VUOTO")})
            departments.insert(name, addDepartment(name));
        for (const Seed &seed : seeds) {
            const int model = addModel(QString::fromLatin1(seed.machine), seed.model,
                departments.value(seed.department, departments.value(QStringLiteral("OFFICINA"))),
                seed.department);
            for (int unit = 1; unit <= seed.units; ++unit)
                addUnit(model, QString::number(unit));
        }

        // The rows as grouping everything and keeping the department afterwards gives them.
        ado::Recordset expected = ado::Recordset::query(
            QStringLiteral("SELECT Tbl_Macchina.Macchina, substr(Tbl_Macchina.Modello,1,30) "
                           "COLLATE VELKORA_CI AS Modello, Count(Tbl_Macchina.Modello) AS "
                           "ConteggioDiModello FROM Tbl_Numerazione INNER JOIN Tbl_Macchina ON "
                           "Tbl_Numerazione.ID_MODELLO = Tbl_Macchina.ID_MODELLO GROUP BY "
                           "Tbl_Macchina.Macchina, substr(Tbl_Macchina.Modello,1,30) COLLATE "
                           "VELKORA_CI, Tbl_Macchina.REPARTO HAVING Tbl_Macchina.REPARTO = ?"),
            {chosen});
        QStringList expectedRows;
        // Joins each row as "machine|model|count", so a single comparison checks all three columns
        // and the order together.
        for (; !expected.eof(); expected.moveNext())
            expectedRows << expected.field(0).text() + QLatin1Char('|') + expected.field(1).text()
                    + QLatin1Char('|') + expected.field(2).text();

        Form4 &f = openForm4();
        // Picks the row by exact index, because OFFICINA, officina and Élite, élite, Elite are
        // separate entries that only a case-sensitive lookup keeps apart.
        chooseRow(f, listed(f).indexOf(chosen));
        QCOMPARE(f.TextREPARTO->text(), chosen);
        QStringList shownRows;
        // Walks the grid's recordset count, so rows the grid holds but does not draw are compared
        // as well.
        for (int row = 0; row < f.DataGrid1->recordset().recordCount(); ++row)
            shownRows << registrysupport::gridColumn(f.DataGrid1, 0).at(row) + QLatin1Char('|')
                    + registrysupport::gridColumn(f.DataGrid1, 1).at(row) + QLatin1Char('|')
                    + registrysupport::gridColumn(f.DataGrid1, 2).at(row);
        QCOMPARE(shownRows, expectedRows);
        QCOMPARE(f.Frame2->caption(),
            QStringLiteral("Conteggio Macchine: ") + QString::number(expectedRows.size()));
        // Case-only twins group together; accents, % and ' keep departments apart.
        QCOMPARE(expectedRows.size(), groups);
    }

    // Every department listed is chosen by its own key, whatever its name holds: the counts,
    // a rename and a delete all act on the department the user picked.
    void choosingTakesTheItemsOwnDepartment_data()
    {
        // Each pair holds names that a loose match could confuse: a wildcard character, case, an
        // apostrophe, or ß against SS.
        QTest::addColumn<QStringList>("names"); // stored in this order; names differ exactly
        QTest::newRow("asterisk") << QStringList {"OFFICINA*", "OFFICINA A"};
        QTest::newRow("percent") << QStringList {"OFFICINA%", "OFFICINA B"};
        QTest::newRow("case only") << QStringList {"OFFICINA", "officina"};
        QTest::newRow("apostrophe and asterisk") << QStringList {"L'OFFICINA*", "L'OFFICINA 1"};
        QTest::newRow("sharp s") << QStringList {QString::fromUtf8("Straße"), "STRASSE"};
    }
    void choosingTakesTheItemsOwnDepartment()
    {
        QFETCH(QStringList, names);
        QHash<QString, int> keys;
        // Stores each key under its name, so every list row can be checked against the key of the
        // text it shows.
        for (const QString &name : names)
            keys.insert(name, addDepartment(name));
        // Only the first department has a model, so the counts tell the two apart.
        addModel(QStringLiteral("TORNIO"), QStringLiteral("T1"), keys.value(names.first()),
            names.first());
        Form4 &f = openForm4();
        ui::ScriptedPromptScope prompt;
        QCOMPARE(f.List1->count(), names.size());

        // Every row must yield its own key and name, and the machine count of 1 appears only on
        // the first department.
        for (int row = 0; row < f.List1->count(); ++row) {
            const QString shown = f.List1->item(row)->text();
            chooseRow(f, row);
            QCOMPARE(f.Text1->text(), QString::number(keys.value(shown)));
            QCOMPARE(f.TextREPARTO->text(), shown);
            QCOMPARE(f.Txt_Num_Macc->text(),
                shown == names.first() ? QStringLiteral("1") : QStringLiteral("0"));
        }

        // The rename of the second department leaves the first as it was.
        prompt->answer(ui::vbYes);
        chooseRow(f, listed(f).indexOf(names.last()));
        typeName(f, QStringLiteral("NUOVO"));
        f.Cmd_Edit->click();
        QCOMPARE(prompt->last().title,
            QStringLiteral("Modifica Reparto **") + names.last() + QStringLiteral("**"));
        QCOMPARE(scalar(QStringLiteral("SELECT Reparto FROM Tbl_Reparto WHERE ID_Reparto = ?"),
                     {keys.value(names.last())})
                     .toString(),
            QStringLiteral("NUOVO"));
        QCOMPARE(scalar(QStringLiteral("SELECT Reparto FROM Tbl_Reparto WHERE ID_Reparto = ?"),
                     {keys.value(names.first())})
                     .toString(),
            names.first());

        // The delete of the first department leaves the renamed one.
        prompt->answer(ui::vbYes);
        chooseRow(f, listed(f).indexOf(names.first()));
        f.Cmd_Delete->click();
        QCOMPARE(prompt->last().title,
            QStringLiteral("Eliminazione Reparto **") + names.first() + QStringLiteral("**"));
        QCOMPARE(listed(f), QStringList {QStringLiteral("NUOVO")});
        QCOMPARE(scalar(QStringLiteral("SELECT ID_Reparto FROM Tbl_Reparto")).toInt(),
            keys.value(names.last()));
        // The scope has been open all along, so two messages means the rename question and the
        // delete question and nothing else; choosing never prompts.
        QCOMPARE(prompt->shown().size(), 2);
    }

    // The departments a search lists are chosen by their own keys too.
    void choosingAfterASearchTakesTheItemsOwnDepartment()
    {
        addDepartment(QStringLiteral("OFFICINA A"));
        const int star = addDepartment(QStringLiteral("OFFICINA*"));
        const int lower = addDepartment(QStringLiteral("officina"));
        const int upper = addDepartment(QStringLiteral("OFFICINA"));
        Form4 &f = openForm4();
        ui::ScriptedPromptScope prompt;
        search(f, QStringLiteral("off"));
        QCOMPARE(f.List1->count(), 4);
        for (const auto &[name, key] : {std::pair {QStringLiteral("OFFICINA*"), star},
                 std::pair {QStringLiteral("officina"), lower},
                 std::pair {QStringLiteral("OFFICINA"), upper}}) {
            chooseRow(f, listed(f).indexOf(name));
            QCOMPARE(f.Text1->text(), QString::number(key));
        }
        QVERIFY(prompt->shown().isEmpty());
    }

    // A search empties the list's choice but keeps the chosen key: the rename question names
    // that department as it is stored.
    void renameQuestionAfterASearch_data()
    {
        QTest::addColumn<QString>("searched");
        QTest::newRow("search that lists it") << QStringLiteral("OFF");
        QTest::newRow("search that lists another") << QStringLiteral("MAG");
        QTest::newRow("search that finds nothing") << QStringLiteral("XY");
    }
    // The search changes the list under the choice, but Text1 keeps OFFICINA's key whether or not
    // OFFICINA is still listed.
    void renameQuestionAfterASearch()
    {
        QFETCH(QString, searched);
        const int officina = addDepartment(QStringLiteral("OFFICINA"));
        const int magazzino = addDepartment(QStringLiteral("MAGAZZINO"));
        Form4 &f = openForm4();
        ui::ScriptedPromptScope prompt;
        choose(f, QStringLiteral("OFFICINA"));
        search(f, searched);
        QCOMPARE(f.Text1->text(), QString::number(officina));
        prompt->clear();
        prompt->answer(ui::vbYes);
        typeName(f, QStringLiteral("B"));
        f.Cmd_Edit->click();

        QCOMPARE(prompt->shown().size(), 1);
        // The question quotes the name stored under the kept key, and only that row changes;
        // MAGAZZINO keeps its name even when it was the only one listed.
        QCOMPARE(prompt->last().text,
            QStringLiteral("Il Reparto [OFFICINA] Sta per essere modificato con [B] Vuoi "
                           "Procedere??"));
        QCOMPARE(prompt->last().title, QStringLiteral("Modifica Reparto **OFFICINA**"));
        QCOMPARE(scalar(QStringLiteral("SELECT Reparto FROM Tbl_Reparto WHERE ID_Reparto = ?"),
                     {officina})
                     .toString(),
            QStringLiteral("B"));
        QCOMPARE(scalar(QStringLiteral("SELECT Reparto FROM Tbl_Reparto WHERE ID_Reparto = ?"),
                     {magazzino})
                     .toString(),
            QStringLiteral("MAGAZZINO"));
    }

    // Goes through every path with an apostrophe: save, choose, the grids, a rename that reaches
    // the model, and a search typed with an apostrophe.
    void departmentWithApostrophe()
    {
        Form4 &f = openForm4();
        ui::ScriptedPromptScope prompt;
        f.Cmd_Add->click();
        typeName(f, QStringLiteral("L'OFFICINA"));
        f.Cmd_Edit->click();
        QVERIFY(prompt->shown().isEmpty());
        // The form saved the only row, so its key is read back for the model seeded next.
        const int key = scalar(QStringLiteral("SELECT ID_Reparto FROM Tbl_Reparto")).toInt();
        const int model = addModel(
            QStringLiteral("TORNIO"), QStringLiteral("T1"), key, QStringLiteral("L'OFFICINA"));
        addUnit(model, QStringLiteral("1"));

        choose(f, QStringLiteral("L'OFFICINA"));
        QCOMPARE(f.Text1->text(), QString::number(key));
        // Both grids find the department's one model and its one unit despite the apostrophe.
        QCOMPARE(f.DataGrid1->rowCount(), 1);
        QCOMPARE(f.DataGrid2->rowCount(), 1);

        prompt->answer(ui::vbYes);
        typeName(f, QStringLiteral("L'OFFICINA 2"));
        f.Cmd_Edit->click();
        QCOMPARE(scalar(QStringLiteral("SELECT REPARTO FROM Tbl_Macchina")).toString(),
            QStringLiteral("L'OFFICINA 2"));
        search(f, QStringLiteral("l'off"));
        QCOMPARE(listed(f), QStringList {QStringLiteral("L'OFFICINA 2")});
    }

    void lockHeldByAnotherProgram_data()
    {
        QTest::addColumn<bool>("whileLoading");
        QTest::newRow("while the list loads") << true;
        QTest::newRow("while the new department is saved") << false;
    }
    // Another program holding the database's lock: a list that cannot be read stays empty
    // without a word; a save that cannot be written is told once, and the same save works
    // once the lock is gone.
    void lockHeldByAnotherProgram()
    {
        QFETCH(bool, whileLoading);
        addDepartment(QStringLiteral("OFFICINA"));
        // A layer started afresh, which has not yet looked at the departments' table.
        ado::startLayer(m_folder->path(), testsupport::kTestPassword);
        // SQLite waits at most 300 milliseconds for a busy lock, so a held lock fails quickly
        // instead of stalling the test.
        exec(QStringLiteral("PRAGMA busy_timeout = 300"));
        locksupport::OtherProgram other(
            m_folder->file(QStringLiteral("Velkora.mdb")), testsupport::kTestPassword);
        ui::ScriptedPromptScope prompt;

        if (whileLoading)
            QVERIFY(other.lock());
        Form4 &f = openForm4();
        // A locked load leaves the list empty and shows no message; the count at 805 confirms no
        // message appeared.
        QCOMPARE(listed(f).size(), whileLoading ? 0 : 1);
        f.Cmd_Add->click();
        typeName(f, QStringLiteral("MAGAZZINO"));
        if (!whileLoading) {
            // Takes the lock only after the form has loaded, so the list is readable but the save
            // is not.
            QVERIFY(other.lock());
            f.Cmd_Edit->click();
            QCOMPARE(prompt->shown().size(), 1);
            QCOMPARE(prompt->last().text,
                QStringLiteral("-2147467259 Il database è bloccato da un'altra operazione o da "
                               "un altro programma. Riprovare più tardi."));
            // The failed save stays in save mode with the typed name, so the same click can repeat
            // the save.
            QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
        }
        QCOMPARE(prompt->shown().size(), whileLoading ? 0 : 1);
        other.release();

        // After the lock is released the same click saves. No new message appears in either case,
        // and both names end up in the table.
        f.Cmd_Edit->click();
        QCOMPARE(prompt->shown().size(), whileLoading ? 0 : 1);
        QCOMPARE(scalar(QStringLiteral("SELECT group_concat(Reparto) FROM (SELECT Reparto FROM "
                                       "Tbl_Reparto ORDER BY Reparto)"))
                     .toString(),
            QStringLiteral("MAGAZZINO,OFFICINA"));
        // Fetches the window from the registry again and checks that its list was reloaded with
        // the new name.
        QVERIFY(listed(ui::form<Form4>()).contains(QStringLiteral("MAGAZZINO")));
    }

private:
    // Held by pointer so that init can create a new folder for each test and cleanup can destroy
    // it.
    std::unique_ptr<testsupport::ProgramFolder> m_folder;
};

// Uses its own main instead of QTEST_MAIN, so the font substitutions are installed on the
// QApplication before any window is made.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestForm4 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form4.moc"
