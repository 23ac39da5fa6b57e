#include "testsupport.h"
#include "uisupport.h"

#include <report/layoutpass.h>
#include <report/report.h>
#include <servicing_procedures/datareport6.h>

#include <QApplication>
#include <QtTest>

using testsupport::exec;
using testsupport::ProgramFolder;

class TestDataReport6 : public QObject
{
    Q_OBJECT

private slots:
    // Hides previews so laying a report out puts no window on screen, while the report still keeps
    // a preview object to measure.
    void init()
    {
        ui::Registry::reset();
        uisupport::registerStandInMain();
        report::setPreviewsVisible(false);
    }
    void cleanup()
    {
        report::unloadAll();
        ui::Registry::reset();
    }

    void listsOnlyTheModelsOwnProceduresOnce();
    void modelWithoutProceduresHasNoGroup();
    void procedureLongerThanAPagePrintsWhole();
    void sectionAfterTheReportHeaderMovesOn();
};

// Model 1 is registered twice, and another machine has a model with the same name. The report must
// print machine and model once, with only model 1's procedures, in Num order: Lubrificazione (1),
// then Filtri (2).
void TestDataReport6::listsOnlyTheModelsOwnProceduresOnce()
{
    ProgramFolder folder;
    // Two models named alike under two machines; the first registered twice.
    exec("INSERT INTO Tbl_Macchina (ID_MODELLO, Macchina, Modello) VALUES (1, 'Pressa', 'P200'), "
         "(2, 'Tornio', 'P200')");
    exec("INSERT INTO Tbl_Proc_General_Macc (Macchina, Modello, ID_MODELLO) VALUES "
         "('Pressa', 'P200', 1), ('Pressa', 'P200', 1), ('Tornio', 'P200', 2)");
    exec("INSERT INTO Tbl_Proc_General (ID_MODELLO, Num, Titolo, Procedura) VALUES "
         "(1, 1, 'Lubrificazione', 'Ingrassare le guide.'), (2, 1, 'Mandrino', 'Pulire il "
         "mandrino.'), "
         "(1, 2, 'Filtri', 'Sostituire i filtri.\nControllare la pompa.')");
    servicing_procedures::showGeneralProceduresReport(1, 0);
    report::Report &r = report::get("DataReport6");
    QCOMPARE(r.missingFields(), QStringList());
    const report::Document doc = r.layOut();
    QCOMPARE(doc.printed("TextBox11"), QStringList({"Pressa"}));
    QCOMPARE(doc.printed("TextBox4"), QStringList({"P200"}));
    QCOMPARE(doc.printed("TextBox3"), QStringList({"Lubrificazione", "Filtri"}));
    QCOMPARE(doc.printed("TextBox2"), QStringList({"1", "2"}));
    QCOMPARE(doc.printed("Label5"), QStringList({"Generale"}));
    QCOMPARE(r.caption(), QStringLiteral("PROCEDURE MANUTENZIONE GENERALE"));
    // Expects a width of 12705 twips, which is 15360 minus 2655; 2655 is also the left edge
    // tst_form13 expects for Form13.
    const QRectF g = r.preview()->twipGeometry();
    QCOMPARE(g.width(), 15360.0 - 2655);
}

// A registered model with no procedures prints no group, but the report header still prints once.
void TestDataReport6::modelWithoutProceduresHasNoGroup()
{
    ProgramFolder folder;
    exec("INSERT INTO Tbl_Proc_General_Macc (Macchina, Modello, ID_MODELLO) VALUES ('Pressa', "
         "'P200', 1)");
    servicing_procedures::showGeneralProceduresReport(1, 100);
    const report::Document doc = report::get("DataReport6").layOut();
    QVERIFY(doc.printed("TextBox11").isEmpty());
    QCOMPARE(doc.printed("Label1"), QStringList({"PROCEDURE MANUTENZIONE GENERALE"}));
}

// One procedure of 120 lines must print whole across pages. The short one that follows must start
// on the page where the long one ends.
void TestDataReport6::procedureLongerThanAPagePrintsWhole()
{
    ProgramFolder folder;
    QStringList steps;
    for (int i = 1; i <= 120; ++i)
        steps << QStringLiteral("Passo %1: controllare e registrare.").arg(i);
    exec("INSERT INTO Tbl_Proc_General_Macc (Macchina, Modello, ID_MODELLO) VALUES ('Pressa', "
         "'P200', 1)");
    exec("INSERT INTO Tbl_Proc_General (ID_MODELLO, Num, Titolo, Procedura) VALUES (1, 1, 'Lunga', "
         "?), "
         "(1, 2, 'Dopo', 'Breve.')",
        {steps.join(QLatin1Char('\n'))});
    servicing_procedures::showGeneralProceduresReport(1, 0);
    const report::Document doc = report::get("DataReport6").layOut();
    QVERIFY(doc.pageCount() >= 2);
    QCOMPARE(doc.printed("TextBox5").join(QLatin1Char('\n')),
        steps.join(QLatin1Char('\n')) + "\nBreve.");
    // Nothing runs into the page footer, and every page has its footer.
    const report::Layout &layout = report::get("DataReport6").layout();
    // bodyBottom is where the page footer section begins: the paper height less the bottom margin
    // less Section3's height. Items other than Label9, Line2 and Label8 must end above it, with 1
    // twip allowed for rounding.
    const double bodyBottom = report::kPaperHeight - layout.bottomMargin
        - layout.section(QStringLiteral("Section3")).height;
    for (int p = 0; p < doc.pageCount(); ++p) {
        int footers = 0;
        for (const report::PageItem &item : doc.pages[p].items) {
            if (item.control == QLatin1String("Label9"))
                ++footers;
            else if (item.control != QLatin1String("Line2")
                && item.control != QLatin1String("Label8"))
                QVERIFY2(item.rect.bottom() <= bodyBottom + 1, qPrintable(item.control));
        }
        // Label9 appears exactly once on every page, so no page is left without its footer.
        QCOMPARE(footers, 1);
    }
    QCOMPARE(doc.printed("TextBox3"), QStringList({"Lunga", "Dopo"}));
    // The short procedure follows on the page where the long one ends.
    int lastPageOfLong = -1, pageOfShort = -1;
    // lastPageOfLong ends at the last page that holds a "Passo" piece. If the two pages differ,
    // the short procedure was moved to a new page.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const report::PageItem &item : doc.pages[p].items) {
            if (item.control == QLatin1String("TextBox5")
                && item.text.startsWith(QLatin1String("Passo")))
                lastPageOfLong = p;
            if (item.control == QLatin1String("TextBox5") && item.text == QLatin1String("Breve."))
                pageOfShort = p;
        }
    QCOMPARE(pageOfShort, lastPageOfLong);
}

// The layout is parsed from text: a 3000-twip report header followed by an 11000-twip detail
// section, 14000 twips together. The only row must come out on the second page (index 1), not
// overlap the header.
void TestDataReport6::sectionAfterTheReportHeaderMovesOn()
{
    ProgramFolder folder;
    const report::Layout layout = report::Layout::parse(QStringLiteral(
        "report Alta\nwidth 9000\nsection report-header Section4 3000\n"
        "label Label1 \"TITOLO\" 0, 0, 9000, 500\n"
        "section detail Section1 11000\ntextbox TextBox1 Reparto 0, 10500, 9000, 300\n"
        "section page-footer Section3 1000\nlabel Label2 \"Pagina %p di %P\" 0, 400, 9000, 240\n"));
    exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse')");
    const report::Document doc
        = report::layOut(layout, ado::Recordset::query("SELECT Reparto FROM Tbl_Reparto"));
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(doc.texts(1).first(), QStringLiteral("Presse"));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestDataReport6 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datareport6.moc"
