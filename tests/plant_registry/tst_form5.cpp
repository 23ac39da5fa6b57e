/*
 * Tests for the Form5 window's list, search boxes, row choice, department lookup, "show all"
 * reload and info button. Before each test, init makes a fresh ProgramFolder and a clean window
 * registry. Most tests then call seedPlant to store departments and models, and open the window
 * through the work area as the menu does. They drive its controls with QTest key and mouse events
 * and check the grid, the labels, the filled fields and the enabled state of the commands.
 * Afterwards cleanup resets the registry, flushes pending deletes and only then drops the folder.
 */
#include "registrysupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>
#include <plant_registry/form5.h>
#include <plant_registry/windows.h>

#include <QApplication>
#include <QtTest>

using plant_registry::Form5;
using testsupport::exec;
using testsupport::scalar;

using registrysupport::addDepartment;

namespace {

// One Tbl_Machina row in the column order of addModel's INSERT; department is the department key
// and departmentName is the name stored beside it in REPARTO.
struct Model
{
    QString machine;
    QString model;
    QString state;
    int department;
    QString departmentName;
    QString year;
    QString maker;
};

int addModel(const Model &m)
{
    exec(QStringLiteral("INSERT INTO Tbl_Macchina (Macchina, Modello, Stato, ID_REPARTO, REPARTO, "
                        "Anno, Costruttore) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {m.machine, m.model, m.state, m.department, m.departmentName, m.year, m.maker});
    // Reads back the largest key, so the returned value is the new row's key only while each
    // insert gets a key above all earlier ones.
    return scalar(QStringLiteral("SELECT max(ID_MODELLO) FROM Tbl_Macchina")).toInt();
}

// Gives the model a Tbl_Proc_General row; the tests expect Cmd_Vis_Manut to be enabled only for a
// model that has one.
void addGeneralProcedure(int model)
{
    exec(QStringLiteral("INSERT INTO Tbl_Proc_General (ID_MODELLO, Num, Titolo, Procedura, Minuti) "
                        "VALUES (?, 1, 'Pulizia', 'Pulire', 10)"),
        {model});
}

// Keeps column order, so comparisons also check where each visible column sits.
QStringList visibleCaptions(ui::DataGrid *grid)
{
    QStringList list;
    for (int i = 0; i < grid->columnCount(); ++i)
        if (grid->column(i).visible)
            list << grid->column(i).caption;
    return list;
}

Form5 &openForm5()
{
    // Opening through the work area rather than showing the form directly is what sets the
    // position and the extra height checked in opensWithEveryModel.
    app_shell::ShowInWorkArea(QString::fromLatin1(Form5::Name));
    return ui::form<Form5>();
}

// Five models in three departments; the second has general procedures.
struct Plant
{
    // Keys returned by addDepartment and addModel; they stay 0 for any entry seedPlant does not
    // fill.
    int officina = 0;
    int magazzino = 0;
    int tornio = 0;
    int fresa = 0;
    int muletto = 0;
};

// Sorted by machine, the list is FRESA, MULETTO, PRESSA, TORNIO, TORNIO CNC. OFFICINA NORD has no
// model and serves the department lookup. F'100 tests quoting, and MULETTO has no year and no
// maker. The makers are Rossi, Bianchi, Rossi and Verdi, and there are two states.
Plant seedPlant()
{
    Plant p;
    p.officina = addDepartment(QStringLiteral("OFFICINA"));
    p.magazzino = addDepartment(QStringLiteral("MAGAZZINO"));
    addDepartment(QStringLiteral("OFFICINA NORD"));
    p.tornio = addModel(
        {QStringLiteral("TORNIO"), QStringLiteral("T 200"), QStringLiteral("Attuale"), p.officina,
            QStringLiteral("OFFICINA"), QStringLiteral("1998"), QStringLiteral("Rossi")});
    p.fresa = addModel(
        {QStringLiteral("FRESA"), QStringLiteral("F'100"), QStringLiteral("Superata"), p.officina,
            QStringLiteral("OFFICINA"), QStringLiteral("2001"), QStringLiteral("Bianchi")});
    p.muletto = addModel({QStringLiteral("MULETTO"), QStringLiteral("ML 3"),
        QStringLiteral("Attuale"), p.magazzino, QStringLiteral("MAGAZZINO"), QString(), QString()});
    addModel({QStringLiteral("TORNIO CNC"), QStringLiteral("CNC 5"), QStringLiteral("Attuale"),
        p.officina, QStringLiteral("OFFICINA"), QStringLiteral("2010"), QStringLiteral("Rossi")});
    addModel({QStringLiteral("PRESSA"), QStringLiteral("P 40"), QStringLiteral("Superata"),
        p.magazzino, QStringLiteral("MAGAZZINO"), QStringLiteral("1990"), QStringLiteral("Verdi")});
    addGeneralProcedure(p.fresa);
    return p;
}

// Column 1 holds the machine name; the result is -1 when that machine is not in the grid.
int rowOf(const ui::DataGrid *grid, const QString &machine)
{
    return static_cast<int>(registrysupport::gridColumn(grid, 1).indexOf(machine));
}

} // namespace

// QtTest calls init before and cleanup after every test slot, so no rows or windows carry over
// from one test to the next.
class TestForm5 : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Created before the windows are registered, so anything they open sees this test's
        // folder.
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        // Drops forms left by an earlier test, so ui::form builds a new instance.
        ui::Registry::reset();
        uisupport::registerStandInMain();
        plant_registry::registerWindows();
    }
    void cleanup()
    {
        // Windows go first and pending deletions are processed, so nothing still uses the folder
        // when it is released on the next line.
        ui::Registry::reset();
        uisupport::flushDeletes();
        m_folder.reset();
    }

    void opensWithEveryModel()
    {
        seedPlant();
        Form5 &f = openForm5();
        QCOMPARE(f.caption(), QStringLiteral("INSERISCI MACCHINE"));
        // The full list counts every model: five after seedPlant.
        QCOMPARE(f.Label1->caption(), QStringLiteral("Conteggio Macchine: 5"));
        QCOMPARE(registrysupport::gridColumn(f.DataGrid1, 1),
            (QStringList {QStringLiteral("FRESA"), QStringLiteral("MULETTO"),
                QStringLiteral("PRESSA"), QStringLiteral("TORNIO"), QStringLiteral("TORNIO CNC")}));
        // The full list shows the department and hides the keys and the maker.
        QCOMPARE(visibleCaptions(f.DataGrid1),
            (QStringList {QStringLiteral("MACCHINA"), QStringLiteral("MODELLO"),
                QStringLiteral("STATO"), QStringLiteral("REPARTO")}));
        // The full list and a search set different widths on the same columns; compare the widths
        // checked in search.
        QCOMPARE(f.DataGrid1->column(2).width, 3700.0);
        QCOMPARE(f.DataGrid1->column(4).width, 1500.0);
        QVERIFY(!f.DataGrid1->column(0).locked);
        QVERIFY(f.DataGrid1->column(1).locked);
        QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
        QVERIFY(!f.Cmd_Edit->isEnabled());
        QVERIFY(!f.Cmd_Vis_Manut->isEnabled());
        QCOMPARE(f.Cmd_Print->caption(), QStringLiteral("PRINT LISTA MACCHINE"));
        QVERIFY(f.txtID_MODELLO->text().isEmpty());
        // The lists of the combos: departments, makers (sorted), states.
        QCOMPARE(f.DataCombo3->count(), 3);
        QCOMPARE(f.DataCombo3->itemText(0), QStringLiteral("MAGAZZINO"));
        QCOMPARE(f.DataCombo2->itemText(1), QStringLiteral("Bianchi"));
        QCOMPARE(f.DataCombo4->count(), 2);
        QCOMPARE(f.DataCombo1->count(), 2);
        // Placed in the work area by the menu.
        QCOMPARE(f.left(), 2655.0);
        QCOMPARE(f.top(), 2200.0);
        QCOMPARE(f.height(), 9959.04 - 2200 + 300);
    }

    // box names the control to type into through f.control; machines lists the expected grid
    // column 1 in grid order.
    void search_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("machines");
        QTest::newRow("machine") << QStringLiteral("Text1") << QStringLiteral("tor")
                                 << QStringList {
                                        QStringLiteral("TORNIO"), QStringLiteral("TORNIO CNC")};
        // "io c" matches across the space inside "TORNIO CNC", so the text is searched as one
        // piece, not as separate words.
        QTest::newRow("machine, letters together") << QStringLiteral(
            "Text1") << QStringLiteral("io c") << QStringList {QStringLiteral("TORNIO CNC")};
        // A single space matches every model name that contains one (all but F'100). The rows come
        // back ordered by model: CNC 5, ML 3, P 40, T 200.
        QTest::newRow("model, by model")
            << QStringLiteral("Text2") << QStringLiteral(" ")
            << QStringList {QStringLiteral("TORNIO CNC"), QStringLiteral("MULETTO"),
                   QStringLiteral("PRESSA"), QStringLiteral("TORNIO")};
        QTest::newRow("model with apostrophe") << QStringLiteral("Text2") << QStringLiteral("f'1")
                                               << QStringList {QStringLiteral("FRESA")};
        // The state search is case-insensitive: "superata" finds both Superata rows.
        QTest::newRow("state") << QStringLiteral("DataCombo1") << QStringLiteral("superata")
                               << QStringList {QStringLiteral("FRESA"), QStringLiteral("PRESSA")};
        // No match gives an empty grid and the label "Macchine Trovate n° 0".
        QTest::newRow("nothing found")
            << QStringLiteral("Text1") << QStringLiteral("zz") << QStringList {};
    }
    void search()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, machines);
        seedPlant();
        Form5 &f = openForm5();
        // Records any message box instead of showing it; the test expects none.
        ui::ScriptedPromptScope prompt;
        QWidget *target = f.control(box);
        // A combo takes typed text in its line edit, so the keys are sent there to fire the same
        // search as a user would.
        if (auto *combo = qobject_cast<QComboBox *>(target))
            target = combo->lineEdit();
        QTest::keyClicks(target, typed);

        QCOMPARE(registrysupport::gridColumn(f.DataGrid1, 1), machines);
        QCOMPARE(f.Label1->caption(),
            QStringLiteral("Macchine Trovate n° ") + QString::number(machines.size()));
        QVERIFY(prompt->shown().isEmpty());
        // After a search the year shows under its field name; the keys and the maker hide.
        QCOMPARE(visibleCaptions(f.DataGrid1),
            (QStringList {QStringLiteral("MACCHINA"), QStringLiteral("MODELLO"),
                QStringLiteral("STATO"), QStringLiteral("REPARTO"), QStringLiteral("Anno")}));
        QCOMPARE(f.DataGrid1->column(2).width, 1700.0);
        QCOMPARE(f.DataGrid1->column(5).width, 2500.0);
        QCOMPARE(f.DataGrid1->column(6).width, 2000.0);
        // Hidden column 4 carries its field name as caption after a search.
        QCOMPARE(f.DataGrid1->column(4).caption, QStringLiteral("ID_REPARTO"));
    }

    void searchClearsTheChoiceAndAnEmptyBoxKeepsTheGrid()
    {
        const Plant p = seedPlant();
        Form5 &f = openForm5();
        // A chosen row fills txtID_MODELLO, so the checks below show that the search clears it.
        f.DataGrid1->clickCell(rowOf(f.DataGrid1, QStringLiteral("FRESA")), 1);
        QCOMPARE(f.txtID_MODELLO->text(), QString::number(p.fresa));
        QTest::keyClicks(f.Text1, QStringLiteral("t"));
        QVERIFY(f.txtID_MODELLO->text().isEmpty());
        QVERIFY(f.txtMacchina->text().isEmpty());
        QVERIFY(!f.Cmd_Vis_Manut->isEnabled());
        // "t" matches TORNIO, TORNIO CNC and MULETTO: three rows.
        QCOMPARE(f.DataGrid1->rowCount(), 3);
        // Deleting the last character empties the fields and keeps the grid.
        f.DataGrid1->clickCell(0, 1);
        QVERIFY(!f.txtID_MODELLO->text().isEmpty());
        // Backspace empties Text1; the fields are cleared but the three-row result and its count
        // stay.
        QTest::keyClick(f.Text1, Qt::Key_Backspace);
        QVERIFY(f.txtID_MODELLO->text().isEmpty());
        QCOMPARE(f.DataGrid1->rowCount(), 3);
        QCOMPARE(f.Label1->caption(), QStringLiteral("Macchine Trovate n° 3"));

        // Clicking another search box empties the first and keeps the result.
        QTest::keyClicks(f.Text1, QStringLiteral("t"));
        // Entering Text2 empties Text1 without searching again, so the grid keeps its three rows.
        QTest::mouseClick(f.Text2, Qt::LeftButton);
        QVERIFY(f.Text1->text().isEmpty());
        QCOMPARE(f.DataGrid1->rowCount(), 3);
    }

    void searchBoxKeepsItsTextWhenTheWindowComesBack_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("machine") << QStringLiteral("Text1");
        QTest::newRow("model") << QStringLiteral("Text2");
    }
    // Another program taking the activation and giving it back leaves the box the user
    // types in as it was: its text stays, not selected again, and the next key adds to it.
    void searchBoxKeepsItsTextWhenTheWindowComesBack()
    {
        QFETCH(QString, box);
        seedPlant();
        Form5 &f = openForm5();
        auto *search = qobject_cast<ui::TextBox *>(f.control(box));
        QVERIFY(uisupport::activate(&f));
        QTest::mouseClick(search, Qt::LeftButton);
        // Focus arrives through the event loop, so QTRY_VERIFY waits for it rather than checking
        // once.
        QTRY_VERIFY(search->hasFocus());
        QTest::keyClicks(search, QStringLiteral("t"));
        const int found = f.DataGrid1->rowCount();

        QVERIFY(uisupport::activationAwayAndBack(&f));
        QTRY_VERIFY(search->hasFocus());
        QCOMPARE(search->text(), QStringLiteral("t"));
        QCOMPARE(search->selLength(), 0);
        // The focus colour shows the box still counts as the one being typed in after the window
        // is activated again.
        QCOMPARE(ui::backColor(search), ui::colors::FocusOrange);
        QCOMPARE(f.DataGrid1->rowCount(), found);
        QTest::keyClicks(search, QStringLiteral("o"));
        QCOMPARE(search->text(), QStringLiteral("to"));
    }

    void choosingARowFillsTheFields_data()
    {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<bool>("procedures");
        QTest::newRow("with general procedures") << QStringLiteral("FRESA") << true;
        QTest::newRow("without") << QStringLiteral("TORNIO") << false;
    }
    void choosingARowFillsTheFields()
    {
        QFETCH(QString, machine);
        QFETCH(bool, procedures);
        const Plant p = seedPlant();
        Form5 &f = openForm5();
        const int row = rowOf(f.DataGrid1, machine);
        f.DataGrid1->clickCell(row, 1);

        // Only FRESA has general procedures, so the flag also chooses which key and field values
        // to expect.
        const int key = procedures ? p.fresa : p.tornio;
        QCOMPARE(f.txtID_MODELLO->text(), QString::number(key));
        QCOMPARE(f.txtMacchina->text(), machine);
        QCOMPARE(
            f.Txt_Modello->text(), procedures ? QStringLiteral("F'100") : QStringLiteral("T 200"));
        QCOMPARE(f.DataCombo4->text(),
            procedures ? QStringLiteral("Superata") : QStringLiteral("Attuale"));
        QCOMPARE(f.DataCombo3->text(), QStringLiteral("OFFICINA"));
        QCOMPARE(f.TxtID_REPARTO->text(), QString::number(p.officina));
        QCOMPARE(
            f.DataCombo2->text(), procedures ? QStringLiteral("Bianchi") : QStringLiteral("Rossi"));
        QCOMPARE(f.txtAnno->text(), procedures ? QStringLiteral("2001") : QStringLiteral("1998"));
        // Txt_Posizione holds the grid row index of the choice.
        QCOMPARE(f.Txt_Posizione->text(), QString::number(row));
        QCOMPARE(f.Cmd_Vis_Manut->isEnabled(), procedures);
        // A mouse choice: the click disables the edit, the row change enables it again.
        QVERIFY(f.Cmd_Edit->isEnabled());
        QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
        QVERIFY(f.Cmd_Add->isEnabled());
        QVERIFY(f.Cmd_Delete->isEnabled());

        // Another cell of the same row reads the row again over what was typed.
        f.txtMacchina->setText(QStringLiteral("scritto"));
        // Moving by keyboard to another cell of the same row reloads the fields, overwriting
        // "scritto".
        f.DataGrid1->keyToCell(row, 2);
        QCOMPARE(f.txtMacchina->text(), machine);
    }

    void emptyFieldsOfARowLeaveTheirBoxesEmpty()
    {
        const Plant p = seedPlant();
        Form5 &f = openForm5();
        f.DataGrid1->clickCell(rowOf(f.DataGrid1, QStringLiteral("MULETTO")), 1);
        QCOMPARE(f.txtID_MODELLO->text(), QString::number(p.muletto));
        // MULETTO was stored with no year and no maker, so both boxes must be empty rather than
        // show a placeholder.
        QVERIFY(f.txtAnno->text().isEmpty());
        QVERIFY(f.DataCombo2->text().isEmpty());
        QCOMPARE(f.TxtID_REPARTO->text(), QString::number(p.magazzino));
    }

    // A key is expected only when the typed text matches a whole department name, in any case.
    // Prefixes such as "OFFICI" or "OF" find nothing, even though two names start with them.
    void departmentLookup_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("department"); // empty: no key
        QTest::newRow("exact") << QStringLiteral("MAGAZZINO") << QStringLiteral("MAGAZZINO");
        QTest::newRow("other case")
            << QStringLiteral("officina nord") << QStringLiteral("OFFICINA NORD");
        QTest::newRow("start of a name") << QStringLiteral("OFFICI") << QString();
        QTest::newRow("two characters") << QStringLiteral("OF") << QString();
        QTest::newRow("no department") << QStringLiteral("REPARTO X") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void departmentLookup()
    {
        QFETCH(QString, typed);
        QFETCH(QString, department);
        seedPlant();
        Form5 &f = openForm5();
        ui::ScriptedPromptScope prompt;
        // A row chosen first leaves a key that must not outlive its name.
        f.DataGrid1->clickCell(rowOf(f.DataGrid1, QStringLiteral("TORNIO")), 1);
        QVERIFY(!f.TxtID_REPARTO->text().isEmpty());

        // Real key events clear and retype the combo text, so the lookup runs after each key, as
        // it would for a user.
        f.DataCombo3->lineEdit()->selectAll();
        QTest::keyClick(f.DataCombo3->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(f.DataCombo3->lineEdit(), typed);
        QCOMPARE(f.DataCombo3->text(), typed);
        // The expected key is read by exact name from Tbl_Reparto, independent of the form.
        const QString expected = department.isEmpty()
            ? QString()
            : scalar(QStringLiteral("SELECT ID_Reparto FROM Tbl_Reparto WHERE Reparto = ?"),
                {department})
                  .toString();
        QCOMPARE(f.TxtID_REPARTO->text(), expected);
        QVERIFY(prompt->shown().isEmpty());
    }

    void showAllReloadsWithoutThe300Twips()
    {
        seedPlant();
        openForm5();
        QTest::keyClicks(ui::form<Form5>().Text1, QStringLiteral("tornio"));
        QCOMPARE(ui::form<Form5>().DataGrid1->rowCount(), 2);
        // Cmd_Vis_All replaces the window, so the old instance is clicked and then deleted by
        // flushDeletes; the new one is fetched below.
        Form5 *before = &ui::form<Form5>();
        before->Cmd_Vis_All->click();
        uisupport::flushDeletes();

        Form5 &f = ui::form<Form5>();
        QVERIFY(f.isVisible());
        QCOMPARE(f.DataGrid1->rowCount(), 5);
        QCOMPARE(f.Label1->caption(), QStringLiteral("Conteggio Macchine: 5"));
        QVERIFY(f.Text1->text().isEmpty());
        QVERIFY(f.txtID_MODELLO->text().isEmpty());
        // The reloaded window gets a different print caption from a fresh open ("PRINT LISTA
        // MACCHINE").
        QCOMPARE(f.Cmd_Print->caption(), QStringLiteral("Stampa Tutti le Macchine"));
        QCOMPARE(f.left(), 2655.0);
        QCOMPARE(f.top(), 2200.0);
        // The reload fills the work area: 15360 - 2655 = 12705 wide, 9959.04 - 2200 = 7759.04
        // high.
        QCOMPARE(f.width(), 15360.0 - 2655);
        QCOMPARE(f.height(), 9959.04 - 2200);
    }

    void infoWritesAndOpensTheHelpFile()
    {
        // No seedPlant: the info command needs no rows.
        Form5 &f = openForm5();
        ui::ScriptedPromptScope prompt;
        // Records the paths the program asks to open instead of opening them.
        uisupport::OpenedFiles opened;
        f.Cmd_Info->click();
        QCOMPARE(opened.paths().size(), 1);
        // Canonical paths are compared, so a relative path or a link to the same file still
        // matches.
        QCOMPARE(QFileInfo(opened.paths().first()).canonicalFilePath(),
            QFileInfo(m_folder->file(QStringLiteral("Info.txt"))).canonicalFilePath());
        QCOMPARE(prompt->shown().size(), 1);
        QVERIFY(prompt->last().text.startsWith(
            QStringLiteral("Il File 'Info.txt' che verrà aperto automaticamente dopo il Click, è "
                           "stato salvato in:  ")));
        QCOMPARE(prompt->last().title, QStringLiteral("Info --"));
        QCOMPARE(prompt->last().code, 64);
    }

private:
    // Owned per test: made in init and released at the end of cleanup.
    std::unique_ptr<testsupport::ProgramFolder> m_folder;
};

// A QApplication must exist before any widget; the font substitutions are installed before the
// tests run, and argv lets QtTest pick test functions from the command line.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestForm5 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form5.moc"
