/*
 * Tests the supplier window Form17. It covers filling the grid and the supplier count, choosing a
 * row into the eleven text boxes, inserting, changing (with the name copied into the supplier's
 * lines in Tbl_Order and Tbl_Historian_Orders), deleting, RESET, focus colours, and writing the
 * SCHEDA_Fornitori.txt card file. Each test gets a fresh program folder and a clock fixed at
 * 12/12/2016 10:30, opens the window through openFromMenu, and answers message boxes through a
 * ScriptedPromptScope that also records every prompt shown. A successful save, change, delete or
 * RESET reloads the window, so those tests fetch the new instance with ui::form<Form17>() and
 * check it differs from the old one. A declined or failed action keeps the same instance and what
 * was typed.
 */
#include "purchasingsupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <ado/recordset.h>
#include <ado/values.h>
#include <app_shell/frmmain.h>
#include <app_shell/product.h>
#include <app_shell/startup.h>
#include <app_shell/windows.h>
#include <app_shell/workarea.h>
#include <purchasing/form17.h>
#include <purchasing/windows.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>
#include <ui/window.h>

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QtTest>

using purchasing::Form17;
using purchasingsupport::addHistoryLine;
using purchasingsupport::addOrderLine;
using purchasingsupport::addSupplier;
using purchasingsupport::clickSupplier;
using purchasingsupport::copiedNames;
using purchasingsupport::listed;
using purchasingsupport::openFromMenu;
using purchasingsupport::rowOf;
using testsupport::exec;
using testsupport::ProgramFolder;
using testsupport::scalar;

namespace {

// Eleven values in the order that boxTexts, typeInto and storedFields use: Fornitore, Nome_Soceta,
// Part_IVA/Cod_Fisc, Citta/Paese, Via, CAP, Provincia, Tel, Fax, Email, Url.
const QVariantList kRossi = {"Rossi", "Rossi Forniture Srl", "01234567890", "Brescia",
    "Via Milano 12", "25100", "BS", "030 123456", "030 654321", "info@rossi.it", "www.rossi.it"};

// The box texts in kRossi's order, so a whole supplier can be compared in one QCOMPARE.
QStringList boxTexts(const Form17 &w)
{
    return {w.txtFornitore->text(), w.txtNome_Soceta->text(), w.txtIVA_COD->text(),
        w.txtCitta->text(), w.txtVia->text(), w.txtCAP->text(), w.txtProv->text(), w.txtTel->text(),
        w.txtFax->text(), w.txtEmail->text(), w.txtUrl->text()};
}

// Each box is cleared and then typed into key by key, so the box's length limit applies as it
// would for a user. Missing texts come back empty from value(i): quoteStoredAsTyped passes four
// texts and leaves the other seven boxes empty.
void typeInto(Form17 &w, const QStringList &texts)
{
    ui::TextBox *boxes[] = {w.txtFornitore, w.txtNome_Soceta, w.txtIVA_COD, w.txtCitta, w.txtVia,
        w.txtCAP, w.txtProv, w.txtTel, w.txtFax, w.txtEmail, w.txtUrl};
    for (int i = 0; i < 11; ++i) {
        boxes[i]->clear();
        QTest::keyClicks(boxes[i], texts.value(i));
    }
}

// The stored supplier's eleven fields in the order of the boxes.
QStringList storedFields(int key)
{
    // Selects the columns in the boxes' order, with the two names containing a slash quoted.
    ado::Recordset rs = ado::Recordset::query(
        "SELECT Fornitore, Nome_Soceta, \"Part_IVA/Cod_Fisc\", \"Citta/Paese\", Via, CAP, "
        "Provincia, Tel, Fax, Email, Url FROM Tbl_Fornitori WHERE ID_FORNITORE = ?",
        {key});
    QStringList fields;
    // No row for the key gives an empty list, which is how deleteKeepsOrderLines sees the supplier
    // gone.
    if (rs.eof())
        return fields;
    for (int i = 0; i < 11; ++i)
        fields << (rs.field(i).isNull() ? QStringLiteral("<Null>") : rs.field(i).text());
    return fields;
}

// The loaded state: nothing shown, "MODIFICA" disabled, adding and deleting possible.
void verifyLoadedState(const Form17 &w)
{
    // The edit button reads MODIFICA but is disabled until a row is chosen.
    QCOMPARE(w.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    QVERIFY(!w.Cmd_Edit->isEnabled());
    QVERIFY(w.Cmd_Add->isEnabled());
    QVERIFY(w.Cmd_Delete->isEnabled());
    QCOMPARE(w.txtID_FORNITORE->text(), QString());
    QCOMPARE(boxTexts(w), QStringList(11, QString()));
    QCOMPARE(w.Cmd_Print->caption(), QStringLiteral("Stampa Tutti Fornitori"));
    QCOMPARE(w.Cmd_Save->caption(), QStringLiteral("Salva in Txt Tutti Fornitori"));
}

// Types the new name Neri over the chosen supplier's and saves, answering the change's
// question as given.
void renameToNeri(Form17 &w, ui::ScriptedPromptScope &prompt, ui::MsgBoxResult answer)
{
    // The answer is queued before the click, because the click raises the change's question.
    w.txtFornitore->setText("Neri");
    prompt->answer(answer);
    w.Cmd_Edit->click();
}

QByteArray degrees()
{
    // 31 identical bytes, used twice in the card file's footer.
    return QByteArray(31, '\xB0');
}

QByteArray cardFooter()
{
    // The bytes after the last card: a blank line, the byte run, the program name, the byte run
    // again, and two more line ends.
    return "\r\n" + degrees() + "\r\nVELKORA\r\n" + degrees() + "\r\n\r\n";
}

} // namespace

class TestForm17 : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ui::Registry::reset();
        uisupport::registerStandInMain();
        ui::Registry::registerWindow(QStringLiteral("Form17"), [] { return new Form17; });
        m_folder = std::make_unique<ProgramFolder>();
        ado::clock::set(QDateTime(QDate(2016, 12, 12), QTime(10, 30)));
    }
    void cleanup()
    {
        // The registry is reset and deferred deletions flushed before the folder goes, so no
        // window still holds the database.
        ui::Registry::reset();
        uisupport::flushDeletes();
        ado::clock::reset();
        m_folder.reset();
    }

    // Loading and choosing
    void emptyTable();
    void designAndGrid();
    void boxLimits_data();
    void boxLimits();
    void rowChosenFillsBoxes();
    void nullFieldsLeaveBoxesEmpty();
    void menuEntryOpensTheWindow();

    // Saving
    void requiredFields_data();
    void requiredFields();
    void insert();
    void rowChosenAfterInsertKeepsSalva();
    void quoteStoredAsTyped();

    // Changing
    void change_data();
    void change();
    void changeDeclined();
    void changeKeepsLongerStoredTexts();
    void longStoredTextsShowTheirStart();
    void changeFailingMidwayChangesNothing_data();
    void changeFailingMidwayChangesNothing();
    void changeOfAVanishedSupplier();
    void changeChoosesTheSameSupplierInAScrolledGrid();
    void changedSupplierInThePartTheWindowShows_data();
    void changedSupplierInThePartTheWindowShows();

    // Deleting and reset
    void deleteKeepsOrderLines();
    void deleteDeclined();
    void deleteWithNothingChosen();
    void failedDeleteIsReported();
    void resetReturnsToTheLoadedState();
    void focusColours_data();
    void focusColours();

    // The card file
    void cardsWithoutSuppliers();
    void cardsByteForByte();
    void secondSaveReplacesTheFile();
    void unwritableCardFile();

private:
    std::unique_ptr<ProgramFolder> m_folder;
};

// With no suppliers the window opens without any prompt, shows a count of 0 and an empty grid, and
// is in the loaded state.
void TestForm17::emptyTable()
{
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    QCOMPARE(w.Label1->caption(), QStringLiteral("Conteggio Fornitori: 0"));
    QCOMPARE(w.DataGrid1->rowCount(), 0);
    verifyLoadedState(w);
    QVERIFY(prompt->shown().isEmpty());
}

// Besides the captions, checks that the grid has twelve columns. Only FORNITORE, SOCIETA' and TEL
// are visible, the ID column is hidden with width 0, the rest have width 0, and every column is
// locked.
void TestForm17::designAndGrid()
{
    addSupplier(kRossi);
    addSupplier({"Bianchi", "Bianchi Spa", QVariant(), QVariant(), QVariant(), QVariant(),
        QVariant(), "02 998877"});
    Form17 &w = openFromMenu();
    QCOMPARE(w.caption(), QStringLiteral("STAMPA DISTINTE"));
    QCOMPARE(w.Frame1->caption(), QStringLiteral("FORNITORI"));
    QCOMPARE(w.Label1->caption(), QStringLiteral("Conteggio Fornitori: 2"));
    QCOMPARE(listed(w), QStringList({"Bianchi", "Rossi"}));
    verifyLoadedState(w);
    QCOMPARE(w.Command1->caption(), QStringLiteral("RESET"));
    QCOMPARE(w.Cmd_Add->caption(), QStringLiteral("INSERISCI"));
    QCOMPARE(w.Cmd_Delete->caption(), QStringLiteral("ELIMINA"));
    QVERIFY(w.txtID_FORNITORE->isHidden() && !w.txtID_FORNITORE->isEnabled());
    QVERIFY(w.Txt_Posizione->isHidden());

    QStringList labels;
    for (const ui::Label *label : w.lblFieldLabel)
        labels << label->caption();
    QCOMPARE(labels,
        QStringList({"Fornitore:", "Nome_Società:", "Part_IVA/Cod_Fisc:", "Citta/Paese:", "Via:",
            "CAP:", "Provincia:", "Tel:", "Fax:", "Email:", "Url:"}));

    QCOMPARE(w.DataGrid1->columnCount(), 12);
    const char *captions[] = {"ID", "FORNITORE", "SOCIETA'", "TEL"};
    const double widths[] = {0, 3500, 3500, 1600};
    for (int i = 0; i < 12; ++i) {
        const auto &column = w.DataGrid1->column(i);
        if (i < 4) {
            QCOMPARE(column.caption, QString::fromLatin1(captions[i]));
            QCOMPARE(column.width, widths[i]);
        } else {
            QCOMPARE(column.width, 0.0);
        }
        QCOMPARE(column.visible, i >= 1 && i <= 3);
        QVERIFY(column.locked);
    }
    // Placed by the menu in the work area.
    QCOMPARE(w.left(), 2655.0);
    QCOMPARE(w.top(), 2200.0);
    QCOMPARE(w.height(), 9959.04 - 2200 + 300);
}

// Each box's maximum length, and whether its resting background is the button-face colour (236,
// 233, 216) rather than white.
void TestForm17::boxLimits_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("buttonFace");
    QTest::newRow("txtFornitore") << "txtFornitore" << 50 << false;
    QTest::newRow("txtNome_Soceta") << "txtNome_Soceta" << 50 << true;
    QTest::newRow("txtIVA_COD") << "txtIVA_COD" << 50 << false;
    QTest::newRow("txtCitta") << "txtCitta" << 50 << true;
    QTest::newRow("txtVia") << "txtVia" << 50 << true;
    QTest::newRow("txtCAP") << "txtCAP" << 5 << true;
    QTest::newRow("txtProv") << "txtProv" << 5 << true;
    QTest::newRow("txtTel") << "txtTel" << 20 << false;
    QTest::newRow("txtFax") << "txtFax" << 20 << false;
    QTest::newRow("txtEmail") << "txtEmail" << 50 << false;
    QTest::newRow("txtUrl") << "txtUrl" << 50 << false;
}

void TestForm17::boxLimits()
{
    QFETCH(QString, box);
    QFETCH(int, limit);
    QFETCH(bool, buttonFace);
    Form17 &w = openFromMenu();
    auto *field = qobject_cast<ui::TextBox *>(w.control(box));
    QVERIFY(field);
    // Types three characters more than the limit; only the limit is kept. For txtCAP, eight sevens
    // are typed and "77777" remains.
    QTest::keyClicks(field, QString(limit + 3, QLatin1Char('7')));
    QCOMPARE(field->text(), QString(limit, QLatin1Char('7')));
    QCOMPARE(ui::backColor(field), buttonFace ? QColor(236, 233, 216) : QColor(255, 255, 255));
}

// Clicking Rossi fills the hidden key box and all eleven boxes, and switches the print and edit
// buttons to "this supplier".
void TestForm17::rowChosenFillsBoxes()
{
    const int rossi = addSupplier(kRossi);
    addSupplier({"Bianchi", "Bianchi Spa"});
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Rossi"));
    QCOMPARE(w.txtID_FORNITORE->text(), QString::number(rossi));
    QStringList expected;
    for (const QVariant &v : kRossi)
        expected << v.toString();
    QCOMPARE(boxTexts(w), expected);
    QCOMPARE(w.Cmd_Print->caption(), QStringLiteral("Stampa Questo Fornitore"));
    QVERIFY(w.Cmd_Edit->isEnabled());
    // Choosing leaves the mode as it was.
    QCOMPARE(w.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    QVERIFY(w.Cmd_Add->isEnabled() && w.Cmd_Delete->isEnabled());
    // Txt_Posizione holds the same key as txtID_FORNITORE.
    QCOMPARE(w.Txt_Posizione->text(), QString::number(rossi));
    QVERIFY(prompt->shown().isEmpty());

    // Choosing with the keyboard loads the other supplier.
    w.DataGrid1->keyToCell(0, 2);
    QCOMPARE(w.txtFornitore->text(), QStringLiteral("Bianchi"));
    QCOMPARE(w.txtTel->text(), QString());
}

// Null columns show as empty boxes and raise no prompt.
void TestForm17::nullFieldsLeaveBoxesEmpty()
{
    const int key = addSupplier({"Verdi", QVariant(), QVariant(), "Torino"});
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Verdi"));
    QCOMPARE(w.txtID_FORNITORE->text(), QString::number(key));
    QCOMPARE(boxTexts(w), QStringList({"Verdi", "", "", "Torino", "", "", "", "", "", "", ""}));
    QVERIFY(prompt->shown().isEmpty());
}

void TestForm17::menuEntryOpensTheWindow()
{
    addSupplier(kRossi);
    ui::Registry::reset();
    ui::screen::setSize(15360, 11520);
    app_shell::setProgramEnd([] {});
    app_shell::registerWindows();
    purchasing::registerWindows();
    ui::ScriptedPromptScope prompt;
    QVERIFY(app_shell::Main());
    auto &main = ui::form<app_shell::frmMain>();
    QTest::mouseClick(main.lblFornitori, Qt::LeftButton);

    auto *w = qobject_cast<Form17 *>(ui::Registry::loaded(QStringLiteral("Form17")));
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->parentWidget(), &main);
    QCOMPARE(w->Label1->caption(), QStringLiteral("Conteggio Fornitori: 1"));
    QCOMPARE(w->left(), 2655.0);
    QCOMPARE(w->top(), 2200.0);
    // Opening the window appends " <Fornitori>" to the product banner in the main caption.
    QCOMPARE(main.caption(), app_shell::kProductBanner + QStringLiteral(" <Fornitori>"));
    ui::Registry::reset();
    uisupport::flushDeletes();
    app_shell::setProgramEnd(nullptr);
    ui::screen::reset();
}

// The name is checked before the company: with both empty the name message is the one shown.
void TestForm17::requiredFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("message");
    QTest::newRow("both empty") << ""
                                << "" << QStringLiteral("Devi Inserire il Nome Fornitore");
    QTest::newRow("only the company") << "Rossi"
                                      << "" << QStringLiteral("Devi Inserire il Nome Società");
    QTest::newRow("only the name")
        << ""
        << "Rossi Srl" << QStringLiteral("Devi Inserire il Nome Fornitore");
}

// A missing required field shows exactly one warning, inserts nothing, and leaves the same window
// still in SALVA mode.
void TestForm17::requiredFields()
{
    QFETCH(QString, name);
    QFETCH(QString, company);
    QFETCH(QString, message);
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    w.Cmd_Add->click();
    QTest::keyClicks(w.txtFornitore, name);
    QTest::keyClicks(w.txtNome_Soceta, company);
    QTest::keyClicks(w.txtTel, "030 1");
    w.Cmd_Edit->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, message);
    QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI"));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Fornitori").toInt(), 0);
    QCOMPARE(ui::Registry::loaded("Form17"), &w);
    QCOMPARE(w.Cmd_Edit->caption(), QStringLiteral("SALVA"));
}

// INSERISCI switches the edit button to SALVA and disables adding and deleting until the save.
void TestForm17::insert()
{
    addSupplier({"Zeta", "Zeta Srl"});
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    w.Cmd_Add->click();
    QCOMPARE(w.Cmd_Edit->caption(), QStringLiteral("SALVA"));
    QVERIFY(w.Cmd_Edit->isEnabled());
    QVERIFY(!w.Cmd_Add->isEnabled() && !w.Cmd_Delete->isEnabled());
    // The print caption is left as it was.
    QCOMPARE(w.Cmd_Print->caption(), QStringLiteral("Stampa Tutti Fornitori"));
    QStringList typed;
    for (const QVariant &v : kRossi)
        typed << v.toString();
    typed[9] = QString(); // an empty box stores the empty text
    typeInto(w, typed);
    w.Cmd_Edit->click();
    QVERIFY(prompt->shown().isEmpty());

    // The new supplier is found by name, since the key is assigned on insert.
    const int key
        = scalar("SELECT ID_FORNITORE FROM Tbl_Fornitori WHERE Fornitore = 'Rossi'").toInt();
    QCOMPARE(storedFields(key), typed);
    // The empty Email box must be stored as a text value, not as Null.
    QCOMPARE(
        scalar("SELECT typeof(Email) FROM Tbl_Fornitori WHERE ID_FORNITORE = ?", {key}).toString(),
        QStringLiteral("text"));

    // Reloaded in the work area, listing the new supplier, nothing chosen.
    Form17 &again = ui::form<Form17>();
    QVERIFY(&again != &w);
    QCOMPARE(listed(again), QStringList({"Rossi", "Zeta"}));
    QCOMPARE(again.Label1->caption(), QStringLiteral("Conteggio Fornitori: 2"));
    verifyLoadedState(again);
    // The reloaded window takes the work-area height as well.
    QCOMPARE(again.height(), 9959.04 - 2200 + 300);
}

// Choosing a row while inserting fills the boxes from that row but keeps SALVA. The save therefore
// adds a copy of Rossi instead of changing it: three suppliers, the newest one at the highest key.
void TestForm17::rowChosenAfterInsertKeepsSalva()
{
    addSupplier(kRossi);
    addSupplier({"Bianchi", "Bianchi Spa"});
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Bianchi"));
    w.Cmd_Add->click();
    QCOMPARE(boxTexts(w), QStringList(11, QString()));
    // Choosing a row fills the boxes and keeps the mode: the save adds a second supplier.
    QVERIFY(clickSupplier(w, "Rossi"));
    QCOMPARE(w.txtFornitore->text(), QStringLiteral("Rossi"));
    QCOMPARE(w.Cmd_Edit->caption(), QStringLiteral("SALVA"));
    QVERIFY(!w.Cmd_Add->isEnabled() && !w.Cmd_Delete->isEnabled());
    w.Cmd_Edit->click();
    QVERIFY(prompt->shown().isEmpty());
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Fornitori").toInt(), 3);
    const int second = scalar("SELECT max(ID_FORNITORE) FROM Tbl_Fornitori").toInt();
    QStringList expected;
    for (const QVariant &v : kRossi)
        expected << v.toString();
    QCOMPARE(storedFields(second), expected);
    QCOMPARE(listed(ui::form<Form17>()), QStringList({"Bianchi", "Rossi", "Rossi"}));
}

// Apostrophes and an ampersand are stored exactly as typed.
void TestForm17::quoteStoredAsTyped()
{
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    w.Cmd_Add->click();
    typeInto(w, {"D'Amico", "D'Amico & Figli", "", "L'Aquila"});
    w.Cmd_Edit->click();
    QCOMPARE(scalar("SELECT Fornitore FROM Tbl_Fornitori").toString(), QStringLiteral("D'Amico"));
    QCOMPARE(
        scalar("SELECT \"Citta/Paese\" FROM Tbl_Fornitori").toString(), QStringLiteral("L'Aquila"));
}

// The question names both the old and the new name when the name changes; otherwise it names only
// the supplier.
void TestForm17::change_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("question");
    QTest::newRow("renamed") << "Ros'si"
                             << "Il Fornitore [Rossi] Sta per essere modificato con [Ros'si] Vuoi "
                                "Procedere??";
    QTest::newRow("name unchanged")
        << "Rossi"
        << "Stai per modificare i dati del Fornitore [Rossi] Vuoi Procedere??";
}

// Rossi has two open lines and two history lines, the second with a received date; Bianchi has one
// of each. The change rewrites every one of Rossi's copies, including the received line, and
// leaves Bianchi's alone.
void TestForm17::change()
{
    QFETCH(QString, newName);
    QFETCH(QString, question);
    const int rossi = addSupplier(kRossi);
    const int bianchi = addSupplier({"Bianchi", "Bianchi Spa"});
    addOrderLine(rossi, "Rossi");
    addOrderLine(bianchi, "Bianchi");
    addOrderLine(rossi, "Rossi vecchio");
    addHistoryLine(rossi, "Rossi");
    addHistoryLine(rossi, "Rossi", "05/12/2016");
    addHistoryLine(bianchi, "Bianchi", "05/12/2016");
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Rossi"));
    w.txtFornitore->setText(newName);
    w.txtFax->clear();
    w.txtCAP->setText("25121");
    prompt->answer(ui::vbYes);
    w.Cmd_Edit->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, question);
    QCOMPARE(prompt->last().title, QStringLiteral("Modifica Fornitore **Rossi**"));
    QCOMPARE(prompt->last().code, 36);

    QStringList expected;
    for (const QVariant &v : kRossi)
        expected << v.toString();
    // Expected values: the new name at index 0, the new CAP at 5, and the cleared fax at 8, which
    // is stored as an empty text.
    expected[0] = newName;
    expected[5] = QStringLiteral("25121");
    expected[8] = QString();
    QCOMPARE(storedFields(rossi), expected);
    // Every line of the supplier, received ones included, and no other.
    QCOMPARE(copiedNames("Tbl_Order", rossi), QStringList({newName, newName}));
    QCOMPARE(copiedNames("Tbl_Historian_Orders", rossi), QStringList({newName, newName}));
    QCOMPARE(copiedNames("Tbl_Order", bianchi), QStringList({"Bianchi"}));
    QCOMPARE(copiedNames("Tbl_Historian_Orders", bianchi), QStringList({"Bianchi"}));
    // The second history line keeps its received date; only the copied name changes.
    QCOMPARE(scalar("SELECT Data_Ricevuto FROM Tbl_Historian_Orders ORDER BY rowid LIMIT 1 "
                    "OFFSET 1")
                 .toString(),
        QStringLiteral("05/12/2016"));

    // Reloaded with the changed supplier chosen again.
    Form17 &again = ui::form<Form17>();
    QVERIFY(&again != &w);
    QCOMPARE(again.txtID_FORNITORE->text(), QString::number(rossi));
    QCOMPARE(again.txtFornitore->text(), newName);
    QCOMPARE(again.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    QVERIFY(again.Cmd_Edit->isEnabled());
    QCOMPARE(again.Cmd_Print->caption(), QStringLiteral("Stampa Questo Fornitore"));
    // No further prompt follows a successful change; the window reloads with the same supplier
    // chosen.
    QCOMPARE(prompt->shown().size(), 1);
}

// Texts stored longer than their boxes take (an older database, another program) are shown
// and saved back whole when another field is changed, in the supplier and its line copies.
void TestForm17::changeKeepsLongerStoredTexts()
{
    // Every stored value exceeds its box's limit from boxLimits; for example the CAP holds six
    // digits against a limit of five.
    const QString name = QStringLiteral("Rossi Forniture Industriali e Commerciali di Brescia Srl");
    QVERIFY(name.size() > 50);
    QVariantList fields
        = {name, QString(60, 'S'), QString(55, '1'), QString(51, 'C'), QString(70, 'V'), "251001",
            "BS-BRE", QString(25, '3'), QString(21, '4'), QString(52, 'e'), QString(80, 'u')};
    const int rossi = addSupplier(fields);
    addOrderLine(rossi, name);
    addHistoryLine(rossi, name);
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, name));
    QStringList expected;
    for (const QVariant &v : fields)
        expected << v.toString();
    QCOMPARE(boxTexts(w), expected);

    // The fax typed anew, within its box's length.
    w.txtFax->selectAll();
    QTest::keyClicks(w.txtFax, "030 99");
    expected[8] = QStringLiteral("030 99");
    prompt->answer(ui::vbYes);
    w.Cmd_Edit->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text,
        QStringLiteral("Stai per modificare i dati del Fornitore [") + name
            + QStringLiteral("] Vuoi Procedere??"));
    QCOMPARE(storedFields(rossi), expected);
    QCOMPARE(copiedNames("Tbl_Order", rossi), QStringList({name}));
    QCOMPARE(copiedNames("Tbl_Historian_Orders", rossi), QStringList({name}));
    // The reloaded window shows the long texts whole as well.
    QCOMPARE(boxTexts(ui::form<Form17>()), expected);
}

// A supplier's texts longer than their boxes read from their start, whichever supplier held
// the same text before.
void TestForm17::longStoredTextsShowTheirStart()
{
    // The same long telephone is given to two suppliers. It is wider than txtTel, so only part of
    // it can be visible.
    const QString telephone = QStringLiteral("+39 030 2345678 int. 22 ufficio acquisti");
    const QVariantList rossi = {"Rossi Forniture Industriali e Commerciali di Brescia Srl",
        "Rossi Forniture Srl", "01234567890", "Brescia", "Via Milano 12, zona industriale nord",
        "25100", "BS", telephone, "030 654321", "ordini.ricambi@rossi-forniture.it",
        "www.rossi-forniture-industriali.it"};
    addSupplier(rossi);
    addSupplier({"Rossi Forniture Industriali e Commerciali di Milano Srl", "", "", "", "", "", "",
        telephone});
    Form17 &w = openFromMenu();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The test only means something if the telephone really overflows its box.
    QVERIFY(w.txtTel->fontMetrics().horizontalAdvance(telephone) > w.txtTel->width());
    const ui::TextBox *boxes[] = {w.txtFornitore, w.txtNome_Soceta, w.txtIVA_COD, w.txtCitta,
        w.txtVia, w.txtCAP, w.txtProv, w.txtTel, w.txtFax, w.txtEmail, w.txtUrl};
    // The user is in the grid, as a click on it puts them.
    w.DataGrid1->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(w.DataGrid1->hasFocus());
    QVERIFY(clickSupplier(w, rossi.first().toString()));
    QCOMPARE(w.txtTel->text(), telephone);
    // Cursor position 0 keeps each box scrolled to the start of its text.
    for (const ui::TextBox *box : boxes)
        QVERIFY2(box->cursorPosition() == 0, qPrintable(box->objectName()));
    // Moving to the second supplier sets txtTel to the text it already holds. Its cursor must
    // still go back to the start.
    w.DataGrid1->keyToCell(rowOf(w, "Rossi Forniture Industriali e Commerciali di Milano Srl"), 1);
    QCOMPARE(w.txtFornitore->text(),
        QStringLiteral("Rossi Forniture Industriali e Commerciali di Milano Srl"));
    QCOMPARE(w.txtTel->text(), telephone);
    for (const ui::TextBox *box : boxes)
        QVERIFY2(box->cursorPosition() == 0, qPrintable(box->objectName()));
}

// Answering No stores nothing and keeps the same window with "Neri" still typed.
void TestForm17::changeDeclined()
{
    const int rossi = addSupplier(kRossi);
    addOrderLine(rossi, "Rossi vecchio");
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Rossi"));
    renameToNeri(w, prompt, ui::vbNo);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(storedFields(rossi).first(), QStringLiteral("Rossi"));
    QCOMPARE(copiedNames("Tbl_Order", rossi), QStringList({"Rossi vecchio"}));
    QCOMPARE(ui::Registry::loaded("Form17"), &w);
    QCOMPARE(w.txtFornitore->text(), QStringLiteral("Neri"));
}

void TestForm17::changeFailingMidwayChangesNothing_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("the order history") << "Tbl_Historian_Orders";
    QTest::newRow("the open order") << "Tbl_Order";
}

// A trigger makes any update of the given table abort with "bloccato". Whichever table fails, the
// supplier and both line tables must keep "Rossi".
void TestForm17::changeFailingMidwayChangesNothing()
{
    QFETCH(QString, table);
    const int rossi = addSupplier(kRossi);
    addOrderLine(rossi, "Rossi");
    addHistoryLine(rossi, "Rossi");
    exec("CREATE TRIGGER blocca BEFORE UPDATE ON " + table
        + " BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Rossi"));
    renameToNeri(w, prompt, ui::vbYes);

    // Two prompts: the question, then the error. Its text starts with a non-zero number before the
    // first space and contains the trigger's message.
    QCOMPARE(prompt->shown().size(), 2);
    const QString report = prompt->last().text;
    QVERIFY2(report.contains(QStringLiteral("bloccato")), qPrintable(report));
    QVERIFY2(QStringView(report).left(report.indexOf(QLatin1Char(' '))).toLong() != 0,
        qPrintable(report));
    QCOMPARE(prompt->last().code, 0);
    QCOMPARE(storedFields(rossi).first(), QStringLiteral("Rossi"));
    QCOMPARE(copiedNames("Tbl_Order", rossi), QStringList({"Rossi"}));
    QCOMPARE(copiedNames("Tbl_Historian_Orders", rossi), QStringList({"Rossi"}));
    // No reload: the window keeps what was typed.
    QCOMPARE(ui::Registry::loaded("Form17"), &w);
    QCOMPARE(w.txtFornitore->text(), QStringLiteral("Neri"));
}

// The supplier is deleted after it was chosen. The change then shows an error starting with "3021
// ", touches no order line, and does not reload.
void TestForm17::changeOfAVanishedSupplier()
{
    const int rossi = addSupplier(kRossi);
    addOrderLine(rossi, "Rossi");
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Rossi"));
    // Deleted behind the window's back: the change finds no row and touches no order.
    exec("DELETE FROM Tbl_Fornitori WHERE ID_FORNITORE = ?", {rossi});
    renameToNeri(w, prompt, ui::vbYes);
    QCOMPARE(prompt->shown().size(), 2);
    QVERIFY2(
        prompt->last().text.startsWith(QStringLiteral("3021 ")), qPrintable(prompt->last().text));
    QCOMPARE(copiedNames("Tbl_Order", rossi), QStringList({"Rossi"}));
    QCOMPARE(ui::Registry::loaded("Form17"), &w);
}

void TestForm17::changeChoosesTheSameSupplierInAScrolledGrid()
{
    // Thirty suppliers, numbered with two digits so that name order equals number order.
    for (int i = 0; i < 30; ++i)
        addSupplier({QStringLiteral("Fornitore %1").arg(i, 2, 10, QLatin1Char('0')),
            QStringLiteral("Società %1").arg(i)});
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    QApplication::processEvents();
    // Scrolling by ten makes row 10 the top visible row.
    w.DataGrid1->verticalScrollBar()->setValue(10);
    QTRY_COMPARE(w.DataGrid1->rowAt(0), 10);
    // The fourth visible row of the scrolled grid.
    QVERIFY(clickSupplier(w, "Fornitore 13"));
    // Fornitore 13 sits on the fourth visible row, so row() gives 3. After the change, the
    // reloaded grid must stand on recordset index 13, the same supplier, not on index 3.
    QCOMPARE(w.DataGrid1->row(), 3);
    const QString key = w.txtID_FORNITORE->text();
    w.txtTel->setText("011 223344");
    prompt->answer(ui::vbYes);
    w.Cmd_Edit->click();

    Form17 &again = ui::form<Form17>();
    QVERIFY(&again != &w);
    QCOMPARE(again.txtID_FORNITORE->text(), key);
    QCOMPARE(again.txtFornitore->text(), QStringLiteral("Fornitore 13"));
    QCOMPARE(again.txtTel->text(), QStringLiteral("011 223344"));
    QCOMPARE(again.DataGrid1->recordset().currentIndex(), 13);
}

void TestForm17::changedSupplierInThePartTheWindowShows_data()
{
    QTest::addColumn<double>("screenWidth");
    QTest::addColumn<double>("screenHeight");
    QTest::addColumn<int>("supplier");
    // Each screen size is paired with a supplier deep in the list and with the last one; the 12000
    // x 9000 rows are the small screen.
    QTest::newRow("800 x 600, supplier 106 of 121") << 12000.0 << 9000.0 << 106;
    QTest::newRow("800 x 600, the last supplier") << 12000.0 << 9000.0 << 121;
    QTest::newRow("1024 x 768, supplier 106 of 121") << 15360.0 << 11520.0 << 106;
    QTest::newRow("1024 x 768, the last supplier") << 15360.0 << 11520.0 << 121;
}

// On a small screen the work area makes the window shorter than its design and its grid
// runs past the window's bottom edge: the supplier chosen again after a change is saved is
// highlighted inside the part of the grid the window shows, the last one too, and the user
// scrolling the list to its end sees its last supplier there.
void TestForm17::changedSupplierInThePartTheWindowShows()
{
    QFETCH(double, screenWidth);
    QFETCH(double, screenHeight);
    QFETCH(int, supplier);
    // Three-digit numbers keep name order equal to number order: supplier 106 is "Fornitore 106"
    // and supplier 7 is "Fornitore 007", so its row is supplier − 1.
    const QString name = QStringLiteral("Fornitore %1").arg(supplier, 3, 10, QLatin1Char('0'));
    {
        // The 121 inserts run inside one transaction, committed when tx leaves this block.
        ado::Transaction tx;
        for (int i = 1; i <= 121; ++i)
            addSupplier({QStringLiteral("Fornitore %1").arg(i, 3, 10, QLatin1Char('0')),
                QStringLiteral("Società %1").arg(i)});
    }
    // As in menuEntryOpensTheWindow, the real main window is started at the chosen screen size,
    // and the test restores it all at its end.
    ui::Registry::reset();
    ui::screen::setSize(screenWidth, screenHeight);
    app_shell::setProgramEnd([] {});
    app_shell::registerWindows();
    purchasing::registerWindows();
    ui::ScriptedPromptScope prompt;
    QVERIFY(app_shell::Main());
    Form17 &w = openFromMenu();
    QVERIFY(QTest::qWaitForWindowExposed(&ui::form<app_shell::frmMain>()));
    const int row = rowOf(w, name);
    QCOMPARE(row, supplier - 1);
    w.DataGrid1->scrollTo(w.DataGrid1->model()->index(row, 1));
    QVERIFY(clickSupplier(w, name));
    w.txtTel->setText("011 223344");
    prompt->answer(ui::vbYes);
    w.Cmd_Edit->click();

    Form17 &again = ui::form<Form17>();
    QVERIFY(&again != &w);
    QCOMPARE(again.txtFornitore->text(), name);
    ui::DataGrid *grid = again.DataGrid1;
    QCOMPARE(grid->recordset().currentIndex(), row);
    // The grid runs past the window's bottom edge only on the smaller screen.
    const bool cutOff = grid->mapTo(&again, QPoint(0, grid->height())).y() > again.rect().height();
    QCOMPARE(cutOff, screenHeight < 11520);
    // A row counts as shown only when its cell lies inside the grid's viewport and also inside the
    // window, so a row below the window's bottom edge does not count.
    const auto shownInWindow = [&](int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        const QRect inWindow(grid->viewport()->mapTo(&again, cell.topLeft()), cell.size());
        return grid->viewport()->rect().contains(cell) && again.rect().contains(inWindow);
    };
    QTRY_VERIFY(shownInWindow(row));
    // Only the chosen supplier's row is selected.
    QCOMPARE(grid->selectionModel()->selectedRows(), {grid->model()->index(row, 0)});
    // At the top of the list the last supplier, row 120, is out of view. Scrolling to the end must
    // bring it inside the window, not below its edge.
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    QVERIFY(!shownInWindow(120));
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    QVERIFY(shownInWindow(120));
    ui::Registry::reset();
    uisupport::flushDeletes();
    app_shell::setProgramEnd(nullptr);
    ui::screen::reset();
}

// Deleting Rossi removes the supplier row but keeps its open and history lines with their copied
// name. The reloaded window lists only Bianchi.
void TestForm17::deleteKeepsOrderLines()
{
    const int rossi = addSupplier(kRossi);
    addSupplier({"Bianchi", "Bianchi Spa"});
    addOrderLine(rossi, "Rossi");
    addHistoryLine(rossi, "Rossi", "05/12/2016");
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Rossi"));
    prompt->answer(ui::vbYes);
    w.Cmd_Delete->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(
        prompt->last().text, QStringLiteral("Vuoi Veramente eliminare il Fornitore selezionato?"));
    QCOMPARE(prompt->last().title, QStringLiteral("Eliminazione Fornitore **Rossi**"));
    QCOMPARE(prompt->last().code, 36);
    QCOMPARE(storedFields(rossi), QStringList());
    QCOMPARE(copiedNames("Tbl_Order", rossi), QStringList({"Rossi"}));
    QCOMPARE(copiedNames("Tbl_Historian_Orders", rossi), QStringList({"Rossi"}));

    Form17 &again = ui::form<Form17>();
    QVERIFY(&again != &w);
    QCOMPARE(listed(again), QStringList({"Bianchi"}));
    verifyLoadedState(again);
}

// Answering No deletes nothing and keeps the same window.
void TestForm17::deleteDeclined()
{
    addSupplier(kRossi);
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Rossi"));
    prompt->answer(ui::vbNo);
    w.Cmd_Delete->click();
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Fornitori").toInt(), 1);
    QCOMPARE(ui::Registry::loaded("Form17"), &w);
}

// With no row chosen, ELIMINA only warns and deletes nothing.
void TestForm17::deleteWithNothingChosen()
{
    addSupplier(kRossi);
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    w.Cmd_Delete->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Non è stato selezionato nessun dato!"));
    QCOMPARE(prompt->last().title, QStringLiteral("NESSUN Fornitore SELEZIONATO"));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Fornitori").toInt(), 1);
}

// A trigger aborts the delete. The error prompt follows the question, the supplier stays stored,
// and the window still shows it.
void TestForm17::failedDeleteIsReported()
{
    const int rossi = addSupplier(kRossi);
    exec("CREATE TRIGGER blocca BEFORE DELETE ON Tbl_Fornitori BEGIN "
         "SELECT RAISE(ABORT, 'bloccato'); END");
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Rossi"));
    prompt->answer(ui::vbYes);
    w.Cmd_Delete->click();
    QCOMPARE(prompt->shown().size(), 2);
    QVERIFY2(
        prompt->last().text.contains(QStringLiteral("bloccato")), qPrintable(prompt->last().text));
    QCOMPARE(prompt->last().code, 0);
    QCOMPARE(storedFields(rossi).first(), QStringLiteral("Rossi"));
    // Not reloaded: the supplier is still shown.
    QCOMPARE(ui::Registry::loaded("Form17"), &w);
    QCOMPARE(w.txtID_FORNITORE->text(), QString::number(rossi));
}

// RESET throws away the insert in progress and what was typed, and reloads the window in its
// loaded state and work-area place.
void TestForm17::resetReturnsToTheLoadedState()
{
    addSupplier(kRossi);
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Rossi"));
    w.Cmd_Add->click();
    QTest::keyClicks(w.txtFornitore, "Nuovo");
    w.Command1->click();
    Form17 &again = ui::form<Form17>();
    QVERIFY(&again != &w);
    verifyLoadedState(again);
    QCOMPARE(again.Label1->caption(), QStringLiteral("Conteggio Fornitori: 1"));
    QCOMPARE(again.left(), 2655.0);
    QCOMPARE(again.height(), 9959.04 - 2200 + 300);
}

void TestForm17::focusColours_data()
{
    // Reuses the box rows; only box and buttonFace are fetched.
    boxLimits_data();
}

void TestForm17::focusColours()
{
    QFETCH(QString, box);
    QFETCH(bool, buttonFace);
    addSupplier(kRossi);
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Rossi"));
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *field = qobject_cast<ui::TextBox *>(w.control(box));
    QVERIFY(field);
    field->setFocus();
    // With focus the box turns to (255, 153, 0) and its whole text is selected. The text is
    // Rossi's and is never empty, so the selection check is meaningful.
    QTRY_COMPARE(ui::backColor(field), QColor(255, 153, 0));
    QCOMPARE(field->selectedText(), field->text());
    QVERIFY(!field->text().isEmpty());
    w.Cmd_Add->setFocus();
    // Losing focus restores the box's own resting colour from boxLimits_data.
    QTRY_COMPARE(ui::backColor(field), buttonFace ? QColor(236, 233, 216) : QColor(255, 255, 255));
}

// With no suppliers the file holds only the date line, a blank line and the footer. It is still
// opened.
void TestForm17::cardsWithoutSuppliers()
{
    uisupport::OpenedFiles opened;
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    w.Cmd_Save->click();
    QFile file(m_folder->file("SCHEDA_Fornitori.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), "DATA 12/12/2016\r\n\r\n" + cardFooter());
    QCOMPARE(opened.paths(), QStringList({m_folder->file("SCHEDA_Fornitori.txt")}));
}

// Verdi is added with key 7 and Bianchi gets 8. The cards come in name order, not key order, and
// choosing Verdi does not limit the file to that supplier.
void TestForm17::cardsByteForByte()
{
    // Supplier 7 with an empty company and a Null fax, and one before it by name.
    addSupplier({"Verdi", "", "IT0099", "Torino", "Corso Francia 1", "10100", "TO", "011 1",
                    QVariant(), "verdi@x.it", "www.verdi.it"},
        7);
    addSupplier({"Bianchi", "Bianchi Spa", "IT0011", "Milano", "Via Po 2", "20100", "MI", "02 1",
        "02 2", "b@b.it", "www.b.it"});
    uisupport::OpenedFiles opened;
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Verdi"));
    w.Cmd_Save->click();

    const QByteArray bianchi = "\r\n"
                               "ID: 8 \r\n"
                               "Fornitore:Bianchi\r\n"
                               "NOME SOCIETA':Bianchi Spa\r\n"
                               "P.IVA / COD.F:IT0011\r\n"
                               "CITTA':Milano\r\n"
                               "VIA:Via Po 2\r\n"
                               "C.A.P:20100\r\n"
                               "PROVINCIA:MI\r\n"
                               "TELEFONO:02 1\r\n"
                               "FAX:02 2\r\n"
                               "EMAIL:b@b.it\r\n"
                               "INDIRIZZO INTERNET:www.b.it\r\n"
                               "=================\r\n"
                               "DATI FATTURAZIONE\r\n"
                               "=================\r\n"
                               "NOME:Bianchi\r\n"
                               "SOCIETA':Bianchi Spa\r\n"
                               "P.IVA / COD.F:IT0011\r\n"
                               "CITTA':Milano\r\n"
                               "VIA:Via Po 2\r\n"
                               "C.A.P:20100\r\n"
                               "PROVINCIA:MI\r\n"
                               "\r\n"
                               "-------------------------------------\r\n"
                               "\r\n"
                               "\r\n";
    const QByteArray verdi = "\r\n"
                             "ID: 7 \r\n"
                             "Fornitore:Verdi\r\n"
                             "NOME SOCIETA':\r\n"
                             "P.IVA / COD.F:IT0099\r\n"
                             "CITTA':Torino\r\n"
                             "VIA:Corso Francia 1\r\n"
                             "C.A.P:10100\r\n"
                             "PROVINCIA:TO\r\n"
                             "TELEFONO:011 1\r\n"
                             "FAX:Null\r\n"
                             "EMAIL:verdi@x.it\r\n"
                             "INDIRIZZO INTERNET:www.verdi.it\r\n"
                             "=================\r\n"
                             "DATI FATTURAZIONE\r\n"
                             "=================\r\n"
                             "NOME:Verdi\r\n"
                             "SOCIETA':\r\n"
                             "P.IVA / COD.F:IT0099\r\n"
                             "CITTA':Torino\r\n"
                             "VIA:Corso Francia 1\r\n"
                             "C.A.P:10100\r\n"
                             "PROVINCIA:TO\r\n"
                             "\r\n"
                             "-------------------------------------\r\n"
                             "\r\n"
                             "\r\n";
    QFile file(m_folder->file("SCHEDA_Fornitori.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QCOMPARE(content, "DATA 12/12/2016\r\n\r\n" + bianchi + verdi + cardFooter());
    // Three empty lines between one card's hyphens and the next card's key.
    QVERIFY(content.contains("-------------------------------------\r\n\r\n\r\n\r\nID: 7 \r\n"));

    // One prompt after writing names the file and the program folder; the file is then opened.
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text,
        QStringLiteral("Il File 'SCHEDA_Fornitori.txt' che verrà aperto automaticamente dopo il "
                       "Click, è stato salvato in:  ")
            + QDir::toNativeSeparators(QDir::cleanPath(m_folder->path())));
    QCOMPARE(prompt->last().title, QStringLiteral("SCHEDA Fornitori --"));
    QCOMPARE(prompt->last().code, 64);
    QCOMPARE(opened.paths(), QStringList({m_folder->file("SCHEDA_Fornitori.txt")}));
}

// The second save overwrites the file rather than appending to it: after the table is refilled
// with only Neri, the file holds one card and no trace of Bianchi.
void TestForm17::secondSaveReplacesTheFile()
{
    addSupplier({"Bianchi", "Bianchi Spa"});
    uisupport::OpenedFiles opened;
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    w.Cmd_Save->click();
    QFile file(m_folder->file("SCHEDA_Fornitori.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray first = file.readAll();
    file.close();
    QVERIFY(first.contains("Fornitore:Bianchi\r\n"));

    exec("DELETE FROM Tbl_Fornitori");
    addSupplier({"Neri", "Neri Snc"});
    w.Cmd_Save->click();
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray second = file.readAll();
    QVERIFY(!second.contains("Bianchi"));
    QCOMPARE(second.count("Fornitore:"), 1);
    QVERIFY(second.contains("Fornitore:Neri\r\nNOME SOCIETA':Neri Snc\r\n"));
    QCOMPARE(prompt->shown().size(), 2);
    QCOMPARE(opened.paths().size(), 2);
}

// A folder with the file's name makes writing fail. The error uses the application title and
// nothing is opened.
void TestForm17::unwritableCardFile()
{
    addSupplier({"Bianchi", "Bianchi Spa"});
    // A folder in the file's place: the file cannot be written.
    QVERIFY(QDir(m_folder->path()).mkdir("SCHEDA_Fornitori.txt"));
    uisupport::OpenedFiles opened;
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    w.Cmd_Save->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Errore di accesso al percorso/file"));
    QCOMPARE(prompt->last().code, 0);
    QCOMPARE(prompt->last().title, ui::kAppTitle);
    QCOMPARE(opened.paths(), QStringList());

    // Once the way is clear the next save works: nothing was left open.
    QVERIFY(QDir(m_folder->path()).rmdir("SCHEDA_Fornitori.txt"));
    w.Cmd_Save->click();
    QCOMPARE(opened.paths(), QStringList({m_folder->file("SCHEDA_Fornitori.txt")}));
}

// The QApplication must exist before the font substitutions and before any widget is made.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestForm17 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form17.moc"
