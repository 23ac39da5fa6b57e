#include "testsupport.h"
#include "uisupport.h"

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
};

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
    const QRectF g = r.preview()->twipGeometry();
    QCOMPARE(g.width(), 15360.0 - 2655);
}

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

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestDataReport6 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datareport6.moc"
