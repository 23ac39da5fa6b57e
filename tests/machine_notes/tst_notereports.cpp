/*
 * Checks the note prints of Form3: each print button fills a named report from the seeded notes
 * and opens its preview, and the tests read the laid-out document field by field. Before each
 * test, init builds a fresh fixture dated 10/03/2026 with previews hidden. Each test then seeds
 * two "P200" models with a unit each plus general notes, opens Form3 in the work area and clicks a
 * print button. cleanup unloads every report before dropping the fixture. filteredPrints runs once
 * per data row, each row naming a filter and the report it must reach; other tests check that a
 * new print closes the previous preview and that a failing source opens none and prompts nothing.
 */
#include "notessupport.h"

#include <app_shell/workarea.h>
#include <machine_notes/form3.h>
#include <report/report.h>

#include <QtTest>

using machine_notes::Form3;
using notessupport::addModel;
using notessupport::addNote;
using notessupport::addUnit;
using testsupport::exec;
using testsupport::ProgramFolder;

class TestNoteReports : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<notessupport::NotesFixture>(QDate(2026, 3, 10));
        // Previews stay off screen, yet each report still holds its preview window for the checks
        // to read.
        report::setPreviewsVisible(false);
    }
    void cleanup()
    {
        // Reports are unloaded while the fixture still stands, so each test's report::get starts
        // from unloaded reports.
        report::unloadAll();
        m_fixture.reset();
    }

    void everyNoteByFirstClassification();
    void filteredPrints_data();
    void filteredPrints();
    void byMachineRelatesByModelId();
    void secondPrintClosesTheFirst();
    void failingSourceShowsNothing();

private:
    // Two machines with a model "P200" each, a unit each, notes on both and general ones.
    void seed()
    {
        const int pressa = addModel("Pressa", "P200");
        const int tornio = addModel("Tornio", "P200");
        const int u1 = addUnit(pressa, "1");
        const int u2 = addUnit(tornio, "7");
        addNote(pressa, u1, "31/01/2016", "Cambio dell'olio", "Manutenzione", "Idraulica");
        addNote(pressa, u1, "25/10/2016", "Filtro sostituito", "Manutenzione");
        addNote(tornio, u2, "05/02/2016", "Mandrino rumoroso", "Guasto", "Idraulica");
        // General notes carry model and unit 0 and no classification; the second one has no text.
        addNote(0, 0, "01/03/2016", "Ordinare olio", QVariant());
        addNote(0, 0, "02/03/2016", QString(), QVariant());
        // Turns that empty text into NULL, the case the group count and the TextBox5 list leave
        // out.
        exec("UPDATE Tbl_Velkora_Note SET NOTE = NULL WHERE NOTE = ''");
    }
    static Form3 &open()
    {
        app_shell::ShowInWorkArea(QStringLiteral("Form3"));
        return ui::form<Form3>();
    }
    std::unique_ptr<notessupport::NotesFixture> m_fixture;
};

void TestNoteReports::everyNoteByFirstClassification()
{
    ProgramFolder folder;
    seed();
    Form3 &f = open();
    f.Cmd_Print->click();

    report::Report &r = report::get("DataReport10");
    QVERIFY(r.preview());
    QCOMPARE(r.missingFields(), QStringList());
    QCOMPARE(r.caption(), QStringLiteral("REPORT NOTE"));
    const report::Document doc = r.layOut();
    // The heading carries the fixture's date, not the dates of the notes.
    QCOMPARE(doc.printed("Label1"), QStringList({"NOTE GENERALI 10/03/2026"}));
    // Notes without a first classification form their own group, first and without a
    // heading; its count leaves out the note without a text.
    QCOMPARE(doc.printed("TextBox1"), QStringList({"Guasto", "Manutenzione"}));
    QCOMPARE(doc.printed("TextBox7"), QStringList({"1", "1", "2"}));
    // Within each group dates run newest first: 25/10/2016 before 31/01/2016 under "Manutenzione".
    QCOMPARE(doc.printed("TextBox2"),
        QStringList({"02/03/2016", "01/03/2016", "05/02/2016", "25/10/2016", "31/01/2016"}));
    // The two general notes (the first two dates) print no model and no unit.
    QCOMPARE(doc.printed("TextBox3"), QStringList({"P200", "P200", "P200"}));
    QCOMPARE(doc.printed("TextBox4"), QStringList({"7", "1", "1"}));
    QCOMPARE(doc.printed("TextBox5"),
        QStringList(
            {"Ordinare olio", "Mandrino rumoroso", "Filtro sostituito", "Cambio dell'olio"}));
    // One total line per group: the unheaded group, "Guasto" and "Manutenzione".
    QCOMPARE(doc.printed("Label7").size(), 3);
    QCOMPARE(doc.printed("Label7").first(), QStringLiteral("Totale note"));
    // Twips at 15 per pixel: 15360 is a 1024-pixel width, so the preview spans from 2655 to 200
    // short of the right edge, 12505 wide.
    const QRectF g = r.preview()->twipGeometry();
    QCOMPARE(g.left(), 2655.0);
    QCOMPARE(g.width(), 15360.0 - 2655 - 200);
    // The print must not raise any message prompt.
    QVERIFY(m_fixture->prompt->shown().isEmpty());
}

void TestNoteReports::filteredPrints_data()
{
    // first and second are the two classification filters and word is the search text; an empty
    // value leaves that control untouched.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("notes");
    // Only this row expects the caption "REPORT NOTE"; the other two reports keep their own name
    // as caption.
    QTest::newRow("first classification")
        << "Manutenzione"
        << ""
        << ""
        << "DataReport18"
        << "NOTE Manutenzione"
        << "REPORT NOTE" << QStringList({"Filtro sostituito", "Cambio dell'olio"});
    // "Idraulica" matches a note on each machine; "Mandrino rumoroso" (05/02) prints before
    // "Cambio dell'olio" (31/01).
    QTest::newRow("second classification")
        << ""
        << "Idraulica"
        << ""
        << "DataReport19"
        << "NOTE Idraulica"
        << "DataReport19" << QStringList({"Mandrino rumoroso", "Cambio dell'olio"});
    // The apostrophe in the word goes through to the search and into the title; "Ordinare olio"
    // does not contain "dell'olio", so one note is left.
    QTest::newRow("word") << ""
                          << ""
                          << "dell'olio"
                          << "DataReport20"
                          << "Cerca 'dell'olio'"
                          << "DataReport20" << QStringList({"Cambio dell'olio"});
}

void TestNoteReports::filteredPrints()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, word);
    QFETCH(QString, report);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    QFETCH(QStringList, notes);
    ProgramFolder folder;
    seed();
    Form3 &f = open();
    if (!first.isEmpty())
        f.DataCombo5->setText(first);
    if (!second.isEmpty())
        f.DataCombo4->setText(second);
    // Typed key by key, so the search box reacts as it does to a user typing.
    if (!word.isEmpty())
        QTest::keyClicks(f.Txt_Search, word);
    f.Cmd_Print->click();

    report::Report &r = report::get(report);
    QVERIFY(r.preview());
    QCOMPARE(r.missingFields(), QStringList());
    QCOMPARE(r.caption(), caption);
    const report::Document doc = r.layOut();
    QCOMPARE(doc.printed("Label1"), QStringList {title});
    QCOMPARE(doc.printed("TextBox5"), notes);
    // A filtered print opens only its own report, never the general one.
    QVERIFY(!report::get("DataReport10").preview());
}

void TestNoteReports::byMachineRelatesByModelId()
{
    ProgramFolder folder;
    seed();
    Form3 &f = open();
    f.DataCombo5->setText("Guasto");
    // The "Guasto" filter leaves one note counted in the frame caption.
    QCOMPARE(f.Frame2->caption(), QStringLiteral("TUTTE LE NOTE: 1"));
    f.Cmd_Print_Macchin->click();

    report::Report &r = report::get("DataReport21");
    QVERIFY(r.preview());
    QCOMPARE(r.missingFields(), QStringList());
    const report::Document doc = r.layOut();
    QCOMPARE(doc.printed("Label1"), QStringList({"NOTE MACCHINE"}));
    // Both models are named "P200", so the two machines can form separate groups only when notes
    // are related by model id; "Pressa" gets its 2 notes, "Tornio" 1.
    QCOMPARE(doc.printed("TextBox1"), QStringList({"Pressa", "Tornio"}));
    QCOMPARE(doc.printed("TextBox8"), QStringList({"P200", "P200"}));
    // Each model lists its own notes only; general notes are left out.
    QCOMPARE(doc.printed("TextBox5"),
        QStringList({"Filtro sostituito", "Cambio dell'olio", "Mandrino rumoroso"}));
    QCOMPARE(doc.printed("TextBox7"), QStringList({"2", "1"}));

    // After the machine print the form keeps its filter and count, and its note box reads "0".
    QCOMPARE(f.Txt_Specifica_Note->text(), QStringLiteral("0"));
    QCOMPARE(f.DataCombo5->text(), QStringLiteral("Guasto"));
    QCOMPARE(f.Frame2->caption(), QStringLiteral("TUTTE LE NOTE: 1"));
    // The general print still works after the machine print.
    f.Cmd_Print->click();
    QVERIFY(report::get("DataReport10").preview());
}

void TestNoteReports::secondPrintClosesTheFirst()
{
    ProgramFolder folder;
    seed();
    Form3 &f = open();
    f.Cmd_Print->click();
    // QPointer follows the first preview and turns null once that window is deleted.
    QPointer<report::PreviewWindow> first = report::get("DataReport10").preview();
    QVERIFY(first);
    f.Cmd_Print_Macchin->click();
    // Runs pending deferred deletes, so a preview closed by the second print is gone before the
    // check.
    uisupport::flushDeletes();
    QVERIFY(!report::get("DataReport10").preview());
    QVERIFY(report::get("DataReport21").preview());
}

void TestNoteReports::failingSourceShowsNothing()
{
    ProgramFolder folder;
    seed();
    Form3 &f = open();
    f.Cmd_Print_Macchin->click();
    QVERIFY(report::get("DataReport21").preview());
    // Dropping the view the general report reads from makes its data source fail.
    exec("DROP VIEW Qry_Report10");
    f.Cmd_Print->click();
    // The failed print opens no preview of its own and still closes the machine preview opened
    // before it.
    QVERIFY(!report::get("DataReport10").preview());
    QVERIFY(!report::get("DataReport21").preview());
    QVERIFY(m_fixture->prompt->shown().isEmpty());
}

QTEST_MAIN(TestNoteReports)
#include "tst_notereports.moc"
