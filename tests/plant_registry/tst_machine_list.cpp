/*
 * Tests the machine list report "DataReport8" against rows placed in Tbl_Macchina. Each test
 * creates a ProgramFolder, inserts rows with addModel, and then either binds the report's data
 * source directly or calls showMachineList. It then inspects the laid-out Document or the preview
 * window. init and cleanup reset the UI registry around each test and pin the clock so printed
 * timestamps are fixed.
 */
#include "testsupport.h"
#include "uisupport.h"

#include <plant_registry/datareport8.h>
#include <report/report.h>

#include <QApplication>
#include <QtTest>

using testsupport::exec;
using testsupport::ProgramFolder;

namespace {

// Binds values in the column order (machine, model, state, department, maker, year), not the
// argument order. State defaults to "Attiva", and maker and year default to empty QStrings.
void addModel(const QString &department, const QString &machine, const QString &model,
    const QString &state = QStringLiteral("Attiva"), const QString &maker = QString(),
    const QString &year = QString())
{
    exec("INSERT INTO Tbl_Macchina (Macchina, Modello, Stato, REPARTO, Costruttore, Anno) VALUES "
         "(?, ?, ?, ?, ?, ?)",
        {machine, model, state, department, maker, year});
}

} // namespace

class TestMachineList : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ui::Registry::reset();
        uisupport::registerStandInMain();
        report::setPreviewsVisible(false);
        // The pinned clock is what makes Label2 print "13/12/2026 10:15:42" in
        // groupsCountsAndTotal.
        ado::clock::set(QDateTime(QDate(2026, 12, 13), QTime(10, 15, 42)));
    }
    void cleanup()
    {
        report::unloadAll();
        ui::Registry::reset();
        ado::clock::reset();
    }

    void layoutMatchesItsSource();
    void groupsCountsAndTotal();
    void emptyTableShowsHeaderOnly();
    void placedInTheWorkArea();
};

void TestMachineList::layoutMatchesItsSource()
{
    ProgramFolder folder;
    addModel("Presse", "Pressa", "P200");
    report::Report &r = report::get("DataReport8");
    r.setDataSource(plant_registry::machineListSource());
    // An empty list means every field the layout binds is present in machineListSource.
    QCOMPARE(r.missingFields(), QStringList());
    QCOMPARE(r.caption(), QStringLiteral("LISTA MACCHINE"));
}

void TestMachineList::groupsCountsAndTotal()
{
    ProgramFolder folder;
    addModel("Presse", "Pressa", "P200", "Attiva", "Rossi", "2004");
    // TextBox3 lists P200 only once, yet the counts include this row. Presse has 3 rows, giving
    // "3". Torneria has 1, giving "1". Function1 prints the grand total of 4.
    addModel("Presse", "Pressa", "P200", "Attiva", "Rossi", "2004"); // identical: prints once
    addModel("Presse", "Pressa", "P350");
    addModel("Torneria", "Tornio", "T-12", "Ferma");
    plant_registry::showMachineList();
    report::Report &r = report::get("DataReport8");
    const report::Document doc = r.layOut();
    QCOMPARE(doc.printed("TextBox1"), QStringList({"Presse", "Torneria"}));
    QCOMPARE(doc.printed("TextBox3"), QStringList({"P200", "P350", "T-12"}));
    QCOMPARE(doc.printed("TextBox8"), QStringList({"3", "1"}));
    QCOMPARE(doc.printed("Function1"), QStringList({"4"}));
    QCOMPARE(doc.printed("Label2"), QStringList({"13/12/2026 10:15:42"}));
    QCOMPARE(doc.printed("Label21"), QStringList({"Pagina 1 di 1"}));
}

void TestMachineList::emptyTableShowsHeaderOnly()
{
    ProgramFolder folder;
    plant_registry::showMachineList();
    const report::Document doc = report::get("DataReport8").layOut();
    QCOMPARE(doc.printed("Label5"), QStringList({"LISTA MACCHINE"}));
    QVERIFY(doc.printed("TextBox1").isEmpty());
}

void TestMachineList::placedInTheWorkArea()
{
    ProgramFolder folder;
    plant_registry::showMachineList();
    report::PreviewWindow *preview = report::get("DataReport8").preview();
    QVERIFY(preview);
    const QRectF g = preview->twipGeometry();
    // Width and height are derived from the expected bounds: 15360 - 2655 - 100 = 12605 twips and
    // 9959.04 - 2200 + 300 = 8059.04 twips.
    QCOMPARE(g.left(), 2655.0);
    QCOMPARE(g.top(), 2200.0);
    QCOMPARE(g.width(), 15360.0 - 2655 - 100);
    QCOMPARE(g.height(), 9959.04 - 2200 + 300);
}

int main(int argc, char **argv)
{
    // A full QApplication is used here, not a GUI-less one, because the tests open report preview
    // windows.
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestMachineList test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_machine_list.moc"
