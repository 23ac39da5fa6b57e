#include "testsupport.h"
#include "uisupport.h"

#include <ado/values.h>
#include <app_shell/workarea.h>
#include <plant_registry/datareport2.h>
#include <plant_registry/form18.h>
#include <report/document.h>
#include <report/preview.h>
#include <report/report.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>
#include <ui/window.h>

#include <QApplication>
#include <QtTest>

using plant_registry::Form18;
using testsupport::exec;
using testsupport::ProgramFolder;
using testsupport::scalar;

namespace {

// Returns the highest staff key after the insert, taken as the new row's key; the end date is
// always stored as 0. Dates are written the way the report prints them back, which TextBox3 and
// TextBox4 check.
int addMember(const QString &name, const QString &qualification, const char *birth = "01/01/1970",
    const char *start = "01/01/2000", const QString &kind = QStringLiteral("Interno"))
{
    exec("INSERT INTO Tbl_Operatore (Operatore, Qualifica, Data_Nascita, Tipo, Inizio_Rapp, "
         "Fine_Rapp) VALUES (?, ?, ?, ?, ?, 0)",
        {name, qualification, ado::asDate(QString::fromLatin1(birth)), kind,
            ado::asDate(QString::fromLatin1(start))});
    return scalar("SELECT max(ID_OPERATORE) FROM Tbl_Operatore").toInt();
}

// member may be a null QVariant for a job with no staff key, or a key that matches no staff row;
// type may be null as well.
void addJob(const QVariant &member, const char *last, const QString &model, const QString &number,
    const QVariant &type)
{
    exec("INSERT INTO Tbl_Velkora (Modello, Numerazione, Manutenzione_Tipo, Ultima, ID_OPERATORE) "
         "VALUES (?, ?, ?, ?, ?)",
        {model, number, type, ado::asDate(QString::fromLatin1(last)), member});
}

// The staff list source is bound before laying out because the report reads its rows from it;
// every layout test goes through here.
report::Document layOutStaffList()
{
    report::Report &r = report::get(QStringLiteral("DataReport2"));
    r.setDataSource(plant_registry::staffListSource());
    return r.layOut();
}

} // namespace

class TestDataReport2 : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ui::Registry::reset();
        uisupport::registerStandInMain();
        ui::Registry::registerWindow(QStringLiteral("Form18"), [] { return new Form18; });
        report::setPreviewsVisible(false);
        m_folder = std::make_unique<ProgramFolder>();
        // The clock is pinned so the timestamp printed in Label2 can be compared exactly.
        ado::clock::set(QDateTime(QDate(2016, 12, 12), QTime(9, 5, 7)));
    }
    // Undoes init in reverse order, so the program folder is dropped only after every report and
    // window is gone.
    void cleanup()
    {
        report::unloadAll();
        ui::Registry::reset();
        uisupport::flushDeletes();
        ado::clock::reset();
        m_folder.reset();
    }

    void layoutMatchesSource();
    void groupsByQualification();
    void jobsNewestFirstAndRepeatsCounted();
    void emptySchedule();
    void printFromStaffWindow();
    void printCoversEveryoneWhateverTheSearch();

private:
    // Created in init and reset in cleanup, so each test gets its own folder.
    std::unique_ptr<ProgramFolder> m_folder;
};

void TestDataReport2::layoutMatchesSource()
{
    const int mario = addMember("MARIO", "Elettricista");
    addJob(mario, "01/12/2016", "P200", "1", "Settimanale");
    report::Report &r = report::get(QStringLiteral("DataReport2"));
    r.setDataSource(plant_registry::staffListSource());
    // An empty list means every data field the layout names is found in the source.
    QCOMPARE(r.missingFields(), QStringList());
    QCOMPARE(r.caption(), QStringLiteral("OPERATORI"));
    QCOMPARE(r.layout().width, 11418.0);
}

void TestDataReport2::groupsByQualification()
{
    const int zeno = addMember("ZENO", "Saldatore");
    const int anna = addMember("ANNA", "Meccanico", "31/12/1980", "15/06/2010", "Esterno");
    const int bruno = addMember("BRUNO", "Elettricista");
    addMember("CARLO", "Attrezzista"); // no jobs: not listed
    addJob(zeno, "01/02/2016", "P200", "1", "Mensile");
    addJob(anna, "01/03/2016", "T-12", "2", "Settimanale");
    addJob(bruno, "01/04/2016", "FR 5", "3", "Annuale");
    // A member deleted since: the key in the schedule finds no staff row.
    addJob(99, "01/05/2016", "FR 5", "4", "Annuale");
    // A job without a member.
    addJob(QVariant(), "01/06/2016", "FR 5", "5", "Annuale");

    // Only members with at least one matched job print, grouped by qualification in alphabetical
    // order: Elettricista, Meccanico, Saldatore gives BRUNO, ANNA, ZENO. CARLO has no job, and the
    // job with key 99 and the job with no member match nobody, so the grand total is 3, not 5.
    const report::Document doc = layOutStaffList();
    QCOMPARE(doc.printed("TextBox1"), QStringList({"BRUNO", "ANNA", "ZENO"}));
    QCOMPARE(doc.printed("TextBox2"), QStringList({"Elettricista", "Meccanico", "Saldatore"}));
    // Index 1 is ANNA's row, the only member given her own birth date, start date and kind.
    QCOMPARE(doc.printed("TextBox3").at(1), QStringLiteral("31/12/1980"));
    QCOMPARE(doc.printed("TextBox4").at(1), QStringLiteral("15/06/2010"));
    QCOMPARE(doc.printed("TextBox5").at(1), QStringLiteral("Esterno"));
    QCOMPARE(doc.printed("Label1").size(), 3);
    QCOMPARE(doc.printed("TextBox9"), QStringList({"FR 5", "T-12", "P200"}));
    // Each of the three members has exactly one job.
    QCOMPARE(doc.printed("TextBox12"), QStringList({"1", "1", "1"}));
    QCOMPARE(doc.printed("Function1"), QStringList({"3"}));
}

void TestDataReport2::jobsNewestFirstAndRepeatsCounted()
{
    const int mario = addMember("MARIO", "Elettricista");
    const int anna = addMember("ANNA", "Meccanico");
    addJob(mario, "03/02/2015", "P200", "1", "Settimanale");
    addJob(mario, "20/11/2016", "T-12", "4", "Mensile");
    // The same job twice: one line, two in the count.
    addJob(mario, "20/11/2016", "T-12", "4", "Mensile");
    addJob(mario, "20/11/2016", "FR 5", "2", "Annuale");
    // A row without a servicing type prints but does not count.
    addJob(mario, "01/01/2014", "SX-1", "7", QVariant());
    addJob(anna, "05/06/2016", "FR 5", "2", "Annuale");

    const report::Document doc = layOutStaffList();
    QCOMPARE(doc.printed("TextBox1"), QStringList({"MARIO", "ANNA"}));
    // Within a member, job dates run newest first, and the repeated T-12 row prints only once.
    QCOMPARE(doc.printed("TextBox6"),
        QStringList({"20/11/2016", "20/11/2016", "03/02/2015", "01/01/2014", "05/06/2016"}));
    QCOMPARE(doc.printed("TextBox9"), QStringList({"FR 5", "T-12", "P200", "SX-1", "FR 5"}));
    QCOMPARE(doc.printed("TextBox11"), QStringList({"2", "4", "1", "7", "2"}));
    // The row without a type prints no type.
    QCOMPARE(
        doc.printed("TextBox10"), QStringList({"Annuale", "Mensile", "Settimanale", "Annuale"}));
    // MARIO counts 4: P200 1, T-12 2 for the repeated row, FR 5 1, while SX-1 has no type and adds
    // nothing. ANNA adds 1, so Function1 totals 5.
    QCOMPARE(doc.printed("TextBox12"), QStringList({"4", "1"}));
    // Label26 prints once per member group; Label3, Function1, Label5 and Label21 print once for
    // the whole report.
    QCOMPARE(doc.printed("Label26"), QStringList({"TOTALE OPERATORI", "TOTALE OPERATORI"}));
    QCOMPARE(doc.printed("Label3"), QStringList({"TOTALE MANUTENZIONI ESEGUITE:"}));
    QCOMPARE(doc.printed("Function1"), QStringList({"5"}));
    QCOMPARE(doc.printed("Label5"), QStringList({"LISTA OPERATORI"}));
    QCOMPARE(doc.printed("Label21"), QStringList({"Pagina 1 di 1"}));
}

void TestDataReport2::emptySchedule()
{
    addMember("MARIO", "Elettricista");
    addJob(QVariant(), "01/06/2016", "FR 5", "5", "Annuale");
    // The only job has no member, so no staff row prints, yet the total label still prints.
    const report::Document doc = layOutStaffList();
    QCOMPARE(doc.printed("TextBox1"), QStringList());
    QCOMPARE(doc.printed("Label3"), QStringList({"TOTALE MANUTENZIONI ESEGUITE:"}));
}

void TestDataReport2::printFromStaffWindow()
{
    const int mario = addMember("MARIO", "Elettricista");
    addJob(mario, "01/12/2016", "P200", "1", "Settimanale");
    app_shell::ShowInWorkArea(QStringLiteral("Form18"));
    Form18 &w = ui::form<Form18>();
    w.Cmd_Print->click();

    report::Report &r = report::get(QStringLiteral("DataReport2"));
    report::PreviewWindow *preview = r.preview();
    // QVERIFY stops the test if there is no preview, before the checks below dereference it.
    QVERIFY(preview);
    QCOMPARE(preview->parentWidget(), ui::Registry::loaded(QStringLiteral("frmMain")));
    QCOMPARE(preview->showMode(), report::ShowMode::Modeless);
    // 200 twips narrower than the work area, reaching 300 twips below the bottom band's top.
    QCOMPARE(preview->twipGeometry(), QRectF(2655, 2200, 15360 - 2655 - 200, 9959.04 - 2200 + 300));
    // Section4's Label2 takes the pinned clock as its caption, and the preview prints the same
    // text.
    QCOMPARE(r.layout().section("Section4").control("Label2").caption,
        QStringLiteral("12/12/2016 09:05:07"));
    QCOMPARE(
        r.layout().section("Section6").control("TextBox1").dataField, QStringLiteral("Operatore"));
    QCOMPARE(preview->document().printed("Label2"), QStringList({"12/12/2016 09:05:07"}));
    QCOMPARE(preview->document().printed("TextBox1"), QStringList({"MARIO"}));
}

void TestDataReport2::printCoversEveryoneWhateverTheSearch()
{
    const int mario = addMember("MARIO", "Elettricista");
    const int anna = addMember("ANNA", "Meccanico");
    addJob(mario, "01/12/2016", "P200", "1", "Settimanale");
    addJob(anna, "02/12/2016", "P200", "2", "Settimanale");
    app_shell::ShowInWorkArea(QStringLiteral("Form18"));
    Form18 &w = ui::form<Form18>();
    // Text1 and then Text2 hold search text when print is clicked, yet both members print: the
    // report ignores the search.
    QTest::keyClicks(w.Text1, "MA");
    // The window is looked up again after Cmd_Vis_All instead of reusing w.
    w.Cmd_Vis_All->click();
    Form18 &again = ui::form<Form18>();
    QTest::keyClicks(again.Text2, "Mecc");
    QCOMPARE(again.Cmd_Print->caption(), QStringLiteral("Stampa Tutto"));
    again.Cmd_Print->click();
    report::PreviewWindow *preview = report::get(QStringLiteral("DataReport2")).preview();
    QVERIFY(preview);
    QCOMPARE(preview->document().printed("TextBox1"), QStringList({"MARIO", "ANNA"}));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Font substitutions are installed once, before any test creates a window.
    ui::installFontSubstitutions();
    TestDataReport2 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datareport2.moc"
