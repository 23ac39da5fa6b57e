/*
 * A Qt Test suite drives the Form18 staff window through its own controls against a test database,
 * and then checks what it shows and what it stores. The helpers at the top put rows straight into
 * Tbl_Operatore and Tbl_Velkora, open the window the way the work-area menu does, and choose a
 * member by clicking the grid. init and cleanup give each test a fresh registry, a fresh program
 * folder and a clock fixed at 12/12/2016 10:30. A ScriptedPromptScope records each message the
 * window shows and supplies the answers. Saves, deletes and "show all" reload the window, so tests
 * fetch the new instance with ui::form before checking it.
 */
#include "testsupport.h"
#include "uisupport.h"

#include <ado/recordset.h>
#include <ado/values.h>
#include <app_shell/workarea.h>
#include <plant_registry/form18.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>
#include <ui/window.h>

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QtTest>

using plant_registry::Form18;
using testsupport::exec;
using testsupport::ProgramFolder;
using testsupport::scalar;

namespace {

// Parses day/month/year text such as "31/12/1980" and dereferences the result, so callers pass
// only well-formed dates.
QDate d(const char *text)
{
    return *ado::parseDate(QString::fromLatin1(text));
}

void setToday(const char *date)
{
    // Fixes "now" at 10:30 on the given day. Defaults in the date pickers, and the age and service
    // figures, are all measured from this date.
    ado::clock::set(QDateTime(d(date), QTime(10, 30)));
}

// A staff row as the window stores it: dates as dates, 0 for "has not left".
int addMember(const QString &name, const QString &qualification, const QVariant &birth = QVariant(),
    const QVariant &start = QVariant(), const QVariant &end = 0,
    const QString &kind = QStringLiteral("Interno"))
{
    // The dates pass through ado::asDate, so they are stored the way the window stores them. The
    // default end of 0 is the value the insert tests expect for a member who has not left.
    exec("INSERT INTO Tbl_Operatore (Operatore, Qualifica, Data_Nascita, Tipo, Inizio_Rapp, "
         "Fine_Rapp) VALUES (?, ?, ?, ?, ?, ?)",
        {name, qualification, ado::asDate(birth), kind, ado::asDate(start), ado::asDate(end)});
    // Returns the new row's key by taking the largest ID. This relies on each insert getting a
    // higher ID than the rows before it.
    return scalar("SELECT max(ID_OPERATORE) FROM Tbl_Operatore").toInt();
}

void addJob(int member, const QString &name, const char *last, const QString &model,
    const QString &number, const QString &type)
{
    // A job row records both the name it was done under and the member's key. The delete and
    // rename tests check that both survive changes to the member.
    exec("INSERT INTO Tbl_Velkora (Modello, Numerazione, Manutenzione_Tipo, Ultima, Operatore, "
         "ID_OPERATORE) VALUES (?, ?, ?, ?, ?, ?)",
        {model, number, type, ado::asDate(QString::fromLatin1(last)), name, member});
}

Form18 &openFromMenu()
{
    // Opens the window through the work area, as the menu does, so the placement checks in
    // designAndGrid see the menu's position and extra height. It then returns the instance that is
    // now loaded.
    app_shell::ShowInWorkArea(QStringLiteral("Form18"));
    return ui::form<Form18>();
}

int rowOf(const Form18 &w, const QString &name)
{
    // Column 1 of the grid's recordset is Operatore. The loop returns the first row whose name
    // matches, or -1 when no row does.
    const ado::Recordset rs = w.Adodc2->recordset();
    for (int row = 0; row < rs.recordCount(); ++row)
        if (rs.valueAt(row, 1).toString() == name)
            return row;
    return -1;
}

// Chooses a member's row with the mouse: the grid's click, then its row change.
bool clickMember(Form18 &w, const QString &name)
{
    const int row = rowOf(w, name);
    if (row < 0)
        return false;
    // A single cell click is enough, because the grid fires the click and then its row change, as
    // gridClickThenRowChange relies on.
    w.DataGrid1->clickCell(row, 1);
    return true;
}

QStringList listed(const Form18 &w)
{
    QStringList names;
    const ado::Recordset rs = w.Adodc2->recordset();
    // Collects names in the recordset's order, so comparisons also check the sort order. For
    // example, AARON comes before ANNA in insertReselectsLastChoice.
    for (int row = 0; row < rs.recordCount(); ++row)
        names << rs.valueAt(row, 1).toString();
    return names;
}

} // namespace

class TestForm18 : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Clearing the registry before registering the Form18 factory means each test starts with
        // no window loaded. Later checks of ui::Registry::loaded and ui::form then see only this
        // test's windows.
        ui::Registry::reset();
        uisupport::registerStandInMain();
        ui::Registry::registerWindow(QStringLiteral("Form18"), [] { return new Form18; });
        m_folder = std::make_unique<ProgramFolder>();
        setToday("12/12/2016");
    }
    void cleanup()
    {
        // The registry is cleared and pending deletions are flushed before the clock is reset and
        // the program folder is dropped, so no window outlives the folder it was working in.
        ui::Registry::reset();
        uisupport::flushDeletes();
        ado::clock::reset();
        m_folder.reset();
    }

    // Each slot ending in _data supplies the rows for the test slot of the same name, and QFETCH
    // reads them there.
    void designAndGrid();
    void countLine_data();
    void countLine();
    void ageAndService_data();
    void ageAndService();
    void rowWithoutDates();
    void lastJob();
    void gridClickThenRowChange();
    void insertWithoutDimissioniStoresZero();
    void insertWithDimissioniStoresEndDate();
    void insertReselectsLastChoice_data();
    void insertReselectsLastChoice();
    void changeQuestion_data();
    void changeQuestion();
    void changeNoChangesNothing();
    void dimissioniHidesStoredEnd();
    void oneCharacterNameRefused();
    void changeWithNothingShown();
    void failedChangeIsReported();
    void deleteKeepsSchedule();
    void deleteWithNothingChosen();
    void searches_data();
    void searches();
    void searchBoxEmptiedOnLeave();
    void showAllAndPrintCaption();
    void rejectedDateWritesHelpFile_data();
    void rejectedDateWritesHelpFile();
    void infoFile();

private:
    // Holds a program folder created anew in each init. rejectedDateWritesHelpFile checks that the
    // help file is written inside it.
    std::unique_ptr<ProgramFolder> m_folder;
};

void TestForm18::designAndGrid()
{
    // Only two of the three date fields are given; the end date keeps its default of 0.
    addMember("MARIO", "Elettricista", "01/02/1970", "01/03/1999");
    Form18 &w = openFromMenu();
    QCOMPARE(w.caption(), QStringLiteral("MANUTENTORI"));
    QCOMPARE(w.Frame4->caption(), QStringLiteral("CERCA OPERATORE"));
    QCOMPARE(w.Frame1->caption(), QStringLiteral("Cerca pe Operatore"));
    QCOMPARE(w.Frame2->caption(), QStringLiteral("Cerca per Qualifica"));
    QCOMPARE(w.Frame3->caption(), QStringLiteral("Ultimo Lavoro Eseguito"));
    QCOMPARE(w.Label4->caption(), QStringLiteral("Età:"));
    QCOMPARE(w.Txt_Durata->caption(), QStringLiteral("Durata Rapporto:"));
    QCOMPARE(w.Cmd_Print->caption(), QStringLiteral("Print Lista Operatori"));
    QCOMPARE(w.Cmd_Vis_All->caption(), QStringLiteral("VISUALIZZA TUTTO"));
    QCOMPARE(w.Cmd_Dimissioni->caption(), QStringLiteral("Dimissioni"));
    QCOMPARE(w.Combo1->text(), QStringLiteral("Interno"));
    // The kind combo offers exactly two entries, and "Interno" is shown by default.
    QCOMPARE(w.Combo1->listCount(), 2);
    QCOMPARE(w.Combo1->list(1), QStringLiteral("Esterno"));
    QCOMPARE(w.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    QVERIFY(!w.Cmd_Edit->isEnabled());
    // Before any row is chosen, the end-date and last-job pickers are hidden and the computed
    // fields are disabled. The start picker then shows the fixed "today".
    QVERIFY(w.DTPicker4->isHidden());
    QVERIFY(w.DTPicker3->isHidden());
    QVERIFY(!w.Txt_Eta->isEnabled() && !w.Txt_Rapporto->isEnabled());
    QCOMPARE(w.DTPicker1->value(), d("12/12/2016"));
    QCOMPARE(w.Txt_Posizione->text(), QString());

    // Columns with width 0 (ID_OPERATORE, Tipo and Fine_Rapp) are kept in the grid but hidden. All
    // seven columns are locked against editing.
    const double widths[] = {0, 1800, 1800, 1100, 0, 1150, 0};
    const char *captions[]
        = {"ID_OPERATORE", "Operatore", "Qualifica", "Nascita", "Tipo", "Assunzione", "Fine_Rapp"};
    QCOMPARE(w.DataGrid1->columnCount(), 7);
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(w.DataGrid1->column(i).width, widths[i]);
        QCOMPARE(w.DataGrid1->column(i).caption, QString::fromLatin1(captions[i]));
        QVERIFY(w.DataGrid1->column(i).locked);
    }
    // Placed by the menu: 300 twips below the top of the bottom band.
    QCOMPARE(w.left(), 2655.0);
    // The menu opening adds 300 to the height. Windows reloaded after a save, delete or "show all"
    // are checked at the same figure without the +300.
    QCOMPARE(w.height(), 9959.04 - 2200 + 300);
}

void TestForm18::countLine_data()
{
    QTest::addColumn<int>("members");
    // The "empty" row checks that the count label reads 0 rather than being left blank when there
    // are no members.
    QTest::newRow("empty") << 0;
    QTest::newRow("three") << 3;
}

void TestForm18::countLine()
{
    QFETCH(int, members);
    for (int i = 0; i < members; ++i)
        addMember(QStringLiteral("Membro %1").arg(i), "Meccanico");
    Form18 &w = openFromMenu();
    // The label begins with the digit 0, not the letter O. The expected text is copied exactly
    // from what the window shows.
    QCOMPARE(w.Label1->caption(), QStringLiteral("0peratori Presenti: %1").arg(members));
}

void TestForm18::ageAndService_data()
{
    QTest::addColumn<QString>("today");
    QTest::addColumn<QVariant>("birth");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("end");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("service");
    // Age is the difference in calendar years: 2016 - 1980 = 36, even though on 01/01/2016 this
    // member is still 35. No start date means the service field stays empty.
    QTest::newRow("born on new year's eve")
        << "01/01/2016" << QVariant("31/12/1980") << QVariant() << QVariant(0) << "36"
        << "";
    // Service with no end date runs to today: 2016 - 2010 = 6.
    QTest::newRow("still employed")
        << "12/12/2016" << QVariant() << QVariant("15/06/2010") << QVariant(0) << ""
        << "6";
    // Service with an end date runs to that date instead: 2014 - 2010 = 4.
    QTest::newRow("left") << "12/12/2016" << QVariant() << QVariant("15/06/2010")
                          << QVariant("01/03/2014") << ""
                          << "4";
    // An end date with no start gives no service figure. The end picker still shows the stored end
    // date.
    QTest::newRow("end without start")
        << "12/12/2016" << QVariant() << QVariant() << QVariant("01/03/2014") << ""
        << "";
}

void TestForm18::ageAndService()
{
    QFETCH(QString, today);
    QFETCH(QVariant, birth);
    QFETCH(QVariant, start);
    QFETCH(QVariant, end);
    QFETCH(QString, age);
    QFETCH(QString, service);
    setToday(qPrintable(today));
    addMember("MARIO", "Elettricista", birth, start, end);
    Form18 &w = openFromMenu();
    QVERIFY(clickMember(w, "MARIO"));
    QCOMPARE(w.Txt_Eta->text(), age);
    QCOMPARE(w.Txt_Rapporto->text(), service);
    const QDate todayDate = d(qPrintable(today));
    // A missing birth or start date leaves that picker on today's date rather than on an empty
    // value.
    QCOMPARE(w.DTPicker2->value(), birth.isNull() ? todayDate : d(qPrintable(birth.toString())));
    QCOMPARE(w.DTPicker1->value(), start.isNull() ? todayDate : d(qPrintable(start.toString())));
    // A stored end counts only when the row supplies a date string. QVariant(0) has an integer
    // type, which marks a member who has not left, and then the end picker stays hidden.
    const bool ended = end.typeId() == QMetaType::QString;
    QCOMPARE(w.DTPicker4->isHidden(), !ended);
    if (ended)
        QCOMPARE(w.DTPicker4->value(), d(qPrintable(end.toString())));
}

void TestForm18::rowWithoutDates()
{
    // A stored value that is no whole date: the picker shows today, the age is empty.
    exec("INSERT INTO Tbl_Operatore (Operatore, Qualifica, Data_Nascita, Tipo, Inizio_Rapp, "
         "Fine_Rapp) VALUES ('LUCA', 'Tornitore', 'n.d.', NULL, '', NULL)");
    Form18 &w = openFromMenu();
    QVERIFY(clickMember(w, "LUCA"));
    QCOMPARE(w.txtOperatore->text(), QStringLiteral("LUCA"));
    QCOMPARE(w.DTPicker2->value(), d("12/12/2016"));
    QCOMPARE(w.Txt_Eta->text(), QString());
    QCOMPARE(w.Txt_Rapporto->text(), QString());
    QCOMPARE(w.Combo1->text(), QStringLiteral("Interno"));
    QVERIFY(w.DTPicker4->isHidden());
}

void TestForm18::lastJob()
{
    const int mario = addMember("MARIO", "Elettricista");
    const int anna = addMember("ANNA", "Meccanico", QVariant(), QVariant(), 0, "Esterno");
    // The jobs are inserted out of date order, and the latest date (20/11/2016) is inserted
    // second. So the "last job" fields must come from the newest Ultima, not from the last row
    // inserted.
    addJob(mario, "MARIO", "03/02/2015", "P200", "1", "Settimanale");
    addJob(mario, "MARIO", "20/11/2016", "T-12", "4", "Mensile");
    addJob(mario, "MARIO", "05/06/2016", "FR 5", "2", "Annuale");
    Form18 &w = openFromMenu();
    QVERIFY(clickMember(w, "MARIO"));
    QCOMPARE(w.Txt_Modello->text(), QStringLiteral("T-12"));
    QCOMPARE(w.Txt_Numero->text(), QStringLiteral("4"));
    QCOMPARE(w.Txt_Manutenzione->text(), QStringLiteral("Mensile"));
    QVERIFY(!w.DTPicker3->isHidden());
    QCOMPARE(w.DTPicker3->value(), d("20/11/2016"));
    QCOMPARE(w.TxtID_OPERATORE->text(), QString::number(mario));

    // A member with no jobs clears the job fields and hides the last-job picker, rather than
    // keeping the previous member's job on screen.
    QVERIFY(clickMember(w, "ANNA"));
    QCOMPARE(w.TxtID_OPERATORE->text(), QString::number(anna));
    QCOMPARE(w.Combo1->text(), QStringLiteral("Esterno"));
    QCOMPARE(w.Txt_Modello->text(), QString());
    QCOMPARE(w.Txt_Manutenzione->text(), QString());
    QVERIFY(w.DTPicker3->isHidden());
}

void TestForm18::gridClickThenRowChange()
{
    addMember("MARIO", "Elettricista");
    Form18 &w = openFromMenu();
    w.Cmd_Add->click();
    // Add switches the edit button to "SALVA" and disables Add and Delete until the insert is
    // saved or left.
    QCOMPARE(w.Cmd_Edit->caption(), QStringLiteral("SALVA"));
    QVERIFY(!w.Cmd_Add->isEnabled() && !w.Cmd_Delete->isEnabled());
    QVERIFY(clickMember(w, "MARIO"));
    // The click leaves insert mode; the row change that follows makes the row editable.
    QCOMPARE(w.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    QVERIFY(w.Cmd_Edit->isEnabled());
    QVERIFY(w.Cmd_Add->isEnabled() && w.Cmd_Delete->isEnabled());
}

void TestForm18::insertWithoutDimissioniStoresZero()
{
    // The scope records every message shown. An empty list after saving proves that an insert asks
    // no question.
    ui::ScriptedPromptScope prompt;
    Form18 &w = openFromMenu();
    w.Cmd_Add->click();
    // Typed with key clicks so that the text boxes' key handling runs, as it would when a user
    // types.
    QTest::keyClicks(w.txtOperatore, "GIANNI");
    QTest::keyClicks(w.Txt_Qualifica, "Saldatore");
    w.DTPicker2->setValue(d("04/07/1985"));
    w.DTPicker1->setValue(d("01/09/2012"));
    w.Combo1->setText("Esterno");
    w.Cmd_Edit->click();
    QVERIFY(prompt->shown().isEmpty());

    ado::Recordset rs = ado::Recordset::query("SELECT *, typeof(Fine_Rapp) FROM Tbl_Operatore");
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.field("Operatore").text(), QStringLiteral("GIANNI"));
    QCOMPARE(rs.field("Qualifica").text(), QStringLiteral("Saldatore"));
    QCOMPARE(rs.field("Tipo").text(), QStringLiteral("Esterno"));
    QCOMPARE(rs.field("Data_Nascita").value().toDate(), d("04/07/1985"));
    QCOMPARE(rs.field("Inizio_Rapp").value().toDate(), d("01/09/2012"));
    // The unset end is stored as the integer 0, not NULL or text. typeof is field 7, right after
    // the table's seven columns, and it confirms the storage type.
    QCOMPARE(rs.field("Fine_Rapp").value(), QVariant(0));
    QCOMPARE(rs.field(7).text(), QStringLiteral("integer"));

    // Reloaded 300 twips shorter, listing the new member; shown, it has no end date.
    Form18 &again = ui::form<Form18>();
    // Saving reloads the window, so the old reference is stale and the test fetches the new
    // instance.
    QVERIFY(&again != &w);
    QCOMPARE(again.height(), 9959.04 - 2200);
    QCOMPARE(listed(again), QStringList({"GIANNI"}));
    QVERIFY(clickMember(again, "GIANNI"));
    QVERIFY(again.DTPicker4->isHidden());
    // Start 2012, today 2016: the service reads 4 years, computed after the reload.
    QCOMPARE(again.Txt_Rapporto->text(), QStringLiteral("4"));
}

void TestForm18::insertWithDimissioniStoresEndDate()
{
    Form18 &w = openFromMenu();
    w.Cmd_Add->click();
    w.txtOperatore->setText("GIANNI");
    w.Txt_Qualifica->setText("Saldatore");
    // In an insert, Dimissioni shows the end picker set to today. The value chosen there is what
    // gets stored as Fine_Rapp.
    w.Cmd_Dimissioni->click();
    QVERIFY(!w.DTPicker4->isHidden());
    QCOMPARE(w.DTPicker4->value(), d("12/12/2016"));
    w.DTPicker4->setValue(d("30/06/2016"));
    w.Cmd_Edit->click();
    QCOMPARE(scalar("SELECT Fine_Rapp FROM Tbl_Operatore").toDate(), d("30/06/2016"));
}

void TestForm18::insertReselectsLastChoice_data()
{
    QTest::addColumn<bool>("chooseFirst");
    QTest::newRow("a row chosen before") << true;
    QTest::newRow("no row chosen") << false;
}

void TestForm18::insertReselectsLastChoice()
{
    QFETCH(bool, chooseFirst);
    addMember("ANNA", "Meccanico");
    const int bruno = addMember("BRUNO", "Meccanico");
    Form18 &w = openFromMenu();
    // The "no row chosen" case checks that after the reload nothing is selected and the detail
    // fields stay empty.
    if (chooseFirst)
        QVERIFY(clickMember(w, "BRUNO"));
    w.Cmd_Add->click();
    w.txtOperatore->setText("AARON");
    w.Txt_Qualifica->setText("Elettricista");
    w.Cmd_Edit->click();

    Form18 &again = ui::form<Form18>();
    // AARON sorts first, so BRUNO moves from grid row 1 to row 2. The reload must find BRUNO again
    // by key, not by his old row number.
    QCOMPARE(listed(again), QStringList({"AARON", "ANNA", "BRUNO"}));
    // The member of the last row choice, found by key although the rows moved down.
    QCOMPARE(again.TxtID_OPERATORE->text(), chooseFirst ? QString::number(bruno) : QString());
    QCOMPARE(again.txtOperatore->text(), chooseFirst ? QStringLiteral("BRUNO") : QString());
    if (chooseFirst)
        QCOMPARE(again.DataGrid1->row(), 2);
}

void TestForm18::changeQuestion_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("qualification");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("question");
    // A change to the dates alone gets a different question from a change to the name,
    // qualification or kind. The other three rows each alter one of those fields.
    QTest::newRow("dates only")
        << "MARIO"
        << "Elettricista"
        << "Interno"
        << "Stai per modificare i dati dell' Operatore [MARIO] Vuoi Procedere??";
    QTest::newRow("renamed") << "MARIO ROSSI"
                             << "Elettricista"
                             << "Interno"
                             << "L'Operatore [MARIO] Sta per essere modificato, Vuoi Procedere??";
    QTest::newRow("new qualification")
        << "MARIO"
        << "Capo turno"
        << "Interno"
        << "L'Operatore [MARIO] Sta per essere modificato, Vuoi Procedere??";
    QTest::newRow("new kind") << "MARIO"
                              << "Elettricista"
                              << "Esterno"
                              << "L'Operatore [MARIO] Sta per essere modificato, Vuoi Procedere??";
}

void TestForm18::changeQuestion()
{
    QFETCH(QString, name);
    QFETCH(QString, qualification);
    QFETCH(QString, kind);
    QFETCH(QString, question);
    const int mario = addMember("MARIO", "Elettricista", "31/12/1980", "15/06/2010");
    addMember("ZENO", "Meccanico");
    addJob(mario, "MARIO", "01/12/2016", "P200", "1", "Settimanale");
    ui::ScriptedPromptScope prompt;
    Form18 &w = openFromMenu();
    QVERIFY(clickMember(w, "MARIO"));
    w.txtOperatore->setText(name);
    w.Txt_Qualifica->setText(qualification);
    w.Combo1->setText(kind);
    // Every row also moves the birth date back one day, so each case has something to save.
    w.DTPicker2->setValue(d("30/12/1980"));
    prompt->answer(ui::vbYes);
    w.Cmd_Edit->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, question);
    // The title and the question use the name as loaded, MARIO, even when the name box now holds
    // the new name.
    QCOMPARE(prompt->last().title, QStringLiteral("Modifica Operatore **MARIO**"));
    QCOMPARE(prompt->last().code, 36);

    ado::Recordset rs
        = ado::Recordset::query("SELECT * FROM Tbl_Operatore WHERE ID_OPERATORE = ?", {mario});
    QCOMPARE(rs.field("Operatore").text(), name);
    QCOMPARE(rs.field("Qualifica").text(), qualification);
    QCOMPARE(rs.field("Tipo").text(), kind);
    QCOMPARE(rs.field("Data_Nascita").value().toDate(), d("30/12/1980"));
    // Fields the user did not touch (the start date and the end of 0) are written back unchanged.
    QCOMPARE(rs.field("Inizio_Rapp").value().toDate(), d("15/06/2010"));
    QCOMPARE(rs.field("Fine_Rapp").value(), QVariant(0));
    // The schedule keeps the name the job was done under.
    QCOMPARE(scalar("SELECT Operatore FROM Tbl_Velkora").toString(), QStringLiteral("MARIO"));

    Form18 &again = ui::form<Form18>();
    QVERIFY(&again != &w);
    QCOMPARE(again.TxtID_OPERATORE->text(), QString::number(mario));
    QCOMPARE(again.txtOperatore->text(), name);
    // After the reload the same member is shown again, with the last job found under the key,
    // although the job row still carries the old name.
    QCOMPARE(again.Txt_Modello->text(), QStringLiteral("P200"));
    QCOMPARE(again.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
}

void TestForm18::changeNoChangesNothing()
{
    const int mario = addMember("MARIO", "Elettricista");
    ui::ScriptedPromptScope prompt;
    Form18 &w = openFromMenu();
    QVERIFY(clickMember(w, "MARIO"));
    w.txtOperatore->setText("LUIGI");
    // Answering No must skip both the write and the reload. The window stays loaded and keeps the
    // unsaved edit in its boxes.
    prompt->answer(ui::vbNo);
    w.Cmd_Edit->click();
    QCOMPARE(
        scalar("SELECT Operatore FROM Tbl_Operatore WHERE ID_OPERATORE = ?", {mario}).toString(),
        QStringLiteral("MARIO"));
    QCOMPARE(ui::Registry::loaded("Form18"), &w);
    QCOMPARE(w.txtOperatore->text(), QStringLiteral("LUIGI"));
}

void TestForm18::dimissioniHidesStoredEnd()
{
    const int mario = addMember("MARIO", "Elettricista", QVariant(), "15/06/2010", "01/03/2014");
    ui::ScriptedPromptScope prompt;
    Form18 &w = openFromMenu();
    QVERIFY(clickMember(w, "MARIO"));
    // A member with a stored end date shows the end picker as soon as the row is chosen.
    QVERIFY(!w.DTPicker4->isHidden());

    // Saved untouched, the end date stays.
    prompt->answer(ui::vbYes);
    w.Cmd_Edit->click();
    QCOMPARE(scalar("SELECT Fine_Rapp FROM Tbl_Operatore").toDate(), d("01/03/2014"));

    Form18 &again = ui::form<Form18>();
    QCOMPARE(again.TxtID_OPERATORE->text(), QString::number(mario));
    // On a member who has left, Dimissioni hides the end picker. Saving then stores the integer 0,
    // the value used for members who have not left.
    again.Cmd_Dimissioni->click();
    QVERIFY(again.DTPicker4->isHidden());
    prompt->answer(ui::vbYes);
    again.Cmd_Edit->click();
    QCOMPARE(scalar("SELECT Fine_Rapp FROM Tbl_Operatore").toInt(), 0);
    QCOMPARE(scalar("SELECT typeof(Fine_Rapp) FROM Tbl_Operatore").toString(),
        QStringLiteral("integer"));
}

void TestForm18::oneCharacterNameRefused()
{
    addMember("X", "Elettricista");
    ui::ScriptedPromptScope prompt;
    Form18 &w = openFromMenu();
    QVERIFY(clickMember(w, "X"));
    // A one-character stored name is not shown in the name box. Saving with that box empty gets
    // the missing-data message, and the row keeps its name.
    QCOMPARE(w.txtOperatore->text(), QString());
    w.Cmd_Edit->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Inserisci i dati Richiesti!"));
    QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI!!"));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(scalar("SELECT Operatore FROM Tbl_Operatore").toString(), QStringLiteral("X"));
}

void TestForm18::changeWithNothingShown()
{
    addMember("MARIO", "Elettricista");
    ui::ScriptedPromptScope prompt;
    Form18 &w = openFromMenu();
    QVERIFY(clickMember(w, "MARIO"));
    // A search clears the member shown; the change has no member to act on.
    QTest::keyClicks(w.Text1, "MA");
    QCOMPARE(w.TxtID_OPERATORE->text(), QString());
    w.txtOperatore->setText("MARIA");
    w.Txt_Qualifica->setText("Elettricista");
    w.Cmd_Edit->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Non è stato selezionato nessun dato!"));
    QCOMPARE(prompt->last().title, QStringLiteral("NESSUNA OPERATORE SELEZIONATA"));
    QCOMPARE(scalar("SELECT Operatore FROM Tbl_Operatore").toString(), QStringLiteral("MARIO"));
}

void TestForm18::failedChangeIsReported()
{
    const int mario = addMember("MARIO", "Elettricista");
    ui::ScriptedPromptScope prompt;
    Form18 &w = openFromMenu();
    QVERIFY(clickMember(w, "MARIO"));
    // Deleted behind the window's back: the change finds no row.
    exec("DELETE FROM Tbl_Operatore WHERE ID_OPERATORE = ?", {mario});
    w.txtOperatore->setText("MARIO ROSSI");
    prompt->answer(ui::vbYes);
    w.Cmd_Edit->click();
    // Two messages are expected: the change question, then an error whose text begins with the
    // code checked below. The window is not reloaded.
    QCOMPARE(prompt->shown().size(), 2);
    QVERIFY2(
        prompt->last().text.startsWith(QStringLiteral("3021 ")), qPrintable(prompt->last().text));
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Operatore").toInt(), 0);
    QCOMPARE(ui::Registry::loaded("Form18"), &w);
}

void TestForm18::deleteKeepsSchedule()
{
    // The stored name is mixed case, but the question and title show it in capitals (MARIO).
    const int mario = addMember("Mario", "Elettricista");
    addMember("ANNA", "Meccanico");
    addJob(mario, "Mario", "01/12/2016", "P200", "1", "Settimanale");
    ui::ScriptedPromptScope prompt;
    Form18 &w = openFromMenu();
    QVERIFY(clickMember(w, "Mario"));
    prompt->answer(ui::vbYes);
    w.Cmd_Delete->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Vuoi Veramente eliminare l'Operatore MARIO?"));
    QCOMPARE(prompt->last().title, QStringLiteral("Eliminazione Operatore **MARIO**"));
    QCOMPARE(prompt->last().code, 36);
    QCOMPARE(
        scalar("SELECT count(*) FROM Tbl_Operatore WHERE ID_OPERATORE = ?", {mario}).toInt(), 0);
    // Deleting a member leaves its schedule rows untouched, with both the job's name and the
    // member's key still in place.
    QCOMPARE(scalar("SELECT Operatore FROM Tbl_Velkora").toString(), QStringLiteral("Mario"));
    QCOMPARE(scalar("SELECT ID_OPERATORE FROM Tbl_Velkora").toInt(), mario);

    Form18 &again = ui::form<Form18>();
    QVERIFY(&again != &w);
    QCOMPARE(listed(again), QStringList({"ANNA"}));
    // After a delete the reloaded window has no member chosen.
    QCOMPARE(again.TxtID_OPERATORE->text(), QString());
    QCOMPARE(again.height(), 9959.04 - 2200);

    // No to the question keeps the member.
    QVERIFY(clickMember(again, "ANNA"));
    prompt->answer(ui::vbNo);
    again.Cmd_Delete->click();
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Operatore").toInt(), 1);
}

void TestForm18::deleteWithNothingChosen()
{
    addMember("MARIO", "Elettricista");
    ui::ScriptedPromptScope prompt;
    Form18 &w = openFromMenu();
    // Delete with no row chosen shows the "nothing selected" message and removes nothing.
    w.Cmd_Delete->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Non è stato selezionato nessun dato!"));
    QCOMPARE(prompt->last().title, QStringLiteral("NESSUNA OPERATORE SELEZIONATA"));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Operatore").toInt(), 1);
}

void TestForm18::searches_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    // Search is a case-insensitive prefix match on the name. "ma" finds MARCO and MARIO, and
    // results come back in name order.
    QTest::newRow("name prefix") << "Text1"
                                 << "ma" << QStringList({"MARCO", "MARIO"});
    // An apostrophe in the typed text must still match the stored name D'AMICO.
    QTest::newRow("name with apostrophe") << "Text1"
                                          << "d'" << QStringList({"D'AMICO"});
    // A trailing blank stays part of the prefix, so "mario " matches nobody.
    QTest::newRow("blank is part of the prefix") << "Text1"
                                                 << "mario " << QStringList();
    // The qualification search also matches prefixes only: "mecc" finds the two "Meccanico" rows
    // but not "Elettricista meccanico".
    QTest::newRow("qualification prefix") << "Text2"
                                          << "mecc" << QStringList({"D'AMICO", "MARCO"});
}

void TestForm18::searches()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    addMember("MARIO", "Elettricista");
    addMember("MARCO", "Meccanico");
    addMember("D'AMICO", "Meccanico");
    addMember("ANNA", "Elettricista meccanico");
    Form18 &w = openFromMenu();
    // A member is chosen first, so the test can check that searching clears the detail fields.
    QVERIFY(clickMember(w, "ANNA"));
    auto *field = static_cast<ui::TextBox *>(w.control(box));
    QTest::keyClicks(field, typed);
    QCOMPARE(listed(w), expected);
    QCOMPARE(w.Label1->caption(), QStringLiteral("0peratori Presenti: %1").arg(expected.size()));
    QCOMPARE(w.TxtID_OPERATORE->text(), QString());
    QCOMPARE(w.txtOperatore->text(), QString());

    // Emptying the box leaves the list as it was.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(listed(w), expected);
}

void TestForm18::searchBoxEmptiedOnLeave()
{
    addMember("MARIO", "Elettricista");
    addMember("ANNA", "Meccanico");
    Form18 &w = openFromMenu();
    // Focus events reach the window only once it is active, so the test waits for that before
    // moving focus.
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.Text1->setFocus();
    // The colour change is tried repeatedly because it follows the focus event, not the setFocus
    // call. The box turns orange while it has focus and white after focus leaves.
    QTRY_COMPARE(ui::backColor(w.Text1), QColor(255, 153, 0));
    QTest::keyClicks(w.Text1, "AN");
    QCOMPARE(listed(w), QStringList({"ANNA"}));
    w.Text2->setFocus();
    QTRY_COMPARE(ui::backColor(w.Text1), QColor(255, 255, 255));
    // Leaving the box empties it but keeps the filtered list on screen.
    QCOMPARE(w.Text1->text(), QString());
    QCOMPARE(listed(w), QStringList({"ANNA"}));

    // A click into one search box empties the other.
    w.Text1->setText("x");
    // A click is used here, not setFocus, because clicking into one search box is what empties the
    // other.
    QTest::mouseClick(w.Text2, Qt::LeftButton);
    QCOMPARE(w.Text1->text(), QString());
}

void TestForm18::showAllAndPrintCaption()
{
    addMember("MARIO", "Elettricista");
    addMember("ANNA", "Meccanico");
    Form18 &w = openFromMenu();
    QTest::keyClicks(w.Text1, "AN");
    QCOMPARE(listed(w), QStringList({"ANNA"}));
    // "VISUALIZZA TUTTO" reloads the window with every member, drops the search filter and renames
    // the print button.
    w.Cmd_Vis_All->click();
    Form18 &again = ui::form<Form18>();
    QVERIFY(&again != &w);
    QCOMPARE(listed(again), QStringList({"ANNA", "MARIO"}));
    QCOMPARE(again.Cmd_Print->caption(), QStringLiteral("Stampa Tutto"));
    QCOMPARE(again.height(), 9959.04 - 2200);
}

void TestForm18::rejectedDateWritesHelpFile_data()
{
    QTest::addColumn<bool>("insert");
    QTest::newRow("insert") << true;
    QTest::newRow("change") << false;
}

void TestForm18::rejectedDateWritesHelpFile()
{
    QFETCH(bool, insert);
    addMember("MARIO", "Elettricista", "31/12/1980", "15/06/2010");
    uisupport::OpenedFiles opened;
    ui::ScriptedPromptScope prompt;
    Form18 &w = openFromMenu();
    if (insert) {
        w.Cmd_Add->click();
        w.txtOperatore->setText("GIANNI");
        w.Txt_Qualifica->setText("Saldatore");
    } else {
        QVERIFY(clickMember(w, "MARIO"));
        w.txtOperatore->setText("MARIO ROSSI");
        prompt->answer(ui::vbYes);
    }
    // The user empties the day of the birth date and saves without leaving the picker.
    w.DTPicker2->setFocus();
    auto *edit = w.DTPicker2->findChild<QLineEdit *>();
    QVERIFY(edit);
    // Two deletes at the start of the text remove the day. The assertion confirms the picker
    // really holds unacceptable input before saving.
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Delete);
    QVERIFY2(!w.DTPicker2->hasAcceptableInput(), qPrintable(w.DTPicker2->text()));
    w.Cmd_Edit->click();

    // A rejected date stops both the insert and the change: the table still holds only MARIO,
    // unchanged.
    QCOMPARE(scalar("SELECT count(*) FROM Tbl_Operatore").toInt(), 1);
    QCOMPARE(scalar("SELECT Operatore FROM Tbl_Operatore").toString(), QStringLiteral("MARIO"));
    // Instead of a message, the window opens exactly one file, Errore_Formato_Data.txt. That file
    // must also exist in the program folder.
    QCOMPARE(opened.paths().size(), 1);
    QCOMPARE(
        QFileInfo(opened.paths().first()).fileName(), QStringLiteral("Errore_Formato_Data.txt"));
    QVERIFY(QFileInfo::exists(m_folder->file("Errore_Formato_Data.txt")));
    // No message before the file, beyond the change's own question.
    QCOMPARE(prompt->shown().size(), insert ? 0 : 1);
    QCOMPARE(ui::Registry::loaded("Form18"), &w);
}

void TestForm18::infoFile()
{
    uisupport::OpenedFiles opened;
    ui::ScriptedPromptScope prompt;
    Form18 &w = openFromMenu();
    // Info shows one message and opens Info.txt, checked only by file name.
    w.Cmd_Info->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().code, 64);
    QCOMPARE(opened.paths().size(), 1);
    QCOMPARE(QFileInfo(opened.paths().first()).fileName(), QStringLiteral("Info.txt"));
}

int main(int argc, char **argv)
{
    // Widgets need a QApplication. Font substitutions are installed before any window is built, so
    // captions and measurements use the same fonts in every run.
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestForm18 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form18.moc"
