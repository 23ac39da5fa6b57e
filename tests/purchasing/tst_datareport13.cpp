#include "purchasingsupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <ado/values.h>
#include <app_shell/workarea.h>
#include <purchasing/datareport13.h>
#include <purchasing/form17.h>
#include <report/document.h>
#include <report/preview.h>
#include <report/report.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>
#include <ui/window.h>

#include <QApplication>
#include <QtTest>

using purchasing::supplierReportSource;
using purchasing::Form17;
using purchasingsupport::addSupplier;
using purchasingsupport::clickSupplier;
using purchasingsupport::openFromMenu;
using testsupport::ProgramFolder;

namespace {

report::Report &supplierReport()
{
    return report::get(QStringLiteral("DataReport13"));
}

report::Document layOutSuppliers(std::optional<int> supplier = std::nullopt)
{
    report::Report &r = supplierReport();
    r.setDataSource(supplierReportSource(supplier));
    return r.layOut();
}

} // namespace

class TestDataReport13 : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ui::Registry::reset();
        uisupport::registerStandInMain();
        ui::Registry::registerWindow(QStringLiteral("Form17"), [] { return new Form17; });
        report::setPreviewsVisible(false);
        ui::screen::setSize(15360, 11520);
        m_folder = std::make_unique<ProgramFolder>();
        ado::clock::set(QDateTime(QDate(2016, 12, 12), QTime(9, 5, 7)));
    }
    void cleanup()
    {
        report::unloadAll();
        ui::Registry::reset();
        uisupport::flushDeletes();
        ui::screen::reset();
        ado::clock::reset();
        m_folder.reset();
    }

    void layoutMatchesSource();
    void layoutOfTheCard();
    void oneCardPerSupplierByName();
    void oneSupplierOnly();
    void printAllRightAfterOpening();
    void printOneSupplier();
    void printAllAfterReset();
    void printOneAfterInsert();

private:
    std::unique_ptr<ProgramFolder> m_folder;
};

void TestDataReport13::layoutMatchesSource()
{
    addSupplier({"Rossi", "Rossi Srl"});
    report::Report &r = supplierReport();
    r.setDataSource(supplierReportSource());
    QCOMPARE(r.missingFields(), QStringList());
    QCOMPARE(r.caption(), QStringLiteral("FORNITORI"));
    QVERIFY(r.layout().grouped());
}

void TestDataReport13::layoutOfTheCard()
{
    const report::Layout &layout = supplierReport().design();
    QCOMPARE(layout.font.family, QStringLiteral("Verdana"));
    const report::Control &title = layout.section("Section4").control("Label1");
    QCOMPARE(title.caption, QStringLiteral("LISTA FORNITORI"));
    QCOMPARE(title.font.family, QStringLiteral("Verdana"));
    QCOMPARE(title.font.size, 15.75);
    QVERIFY(title.font.bold);
    layout.section("Section4").control("Label2");
    QCOMPARE(layout.section("Section6").control("Label3").caption, QStringLiteral("FORNITORE: "));
    QCOMPARE(
        layout.section("Section6").control("TextBox17").dataField, QStringLiteral("Fornitore"));
    QCOMPARE(
        layout.section("Section3").control("Label15").caption, QStringLiteral("Pagina %p di %P"));

    // Eleven rows 300 twips apart: a label at the left, its field from 2835 on.
    const QStringList labels = {"Fornitore:", "Nome Società:", "Part IVA / Cod Fisc:",
        "Citta/Paese:", "CAP:", "Provincia:", "Via:", "Telefono:", "Fax:", "Email:", "Url:"};
    const QStringList fields = {"Fornitore", "Nome_Soceta", "Part_IVA/Cod_Fisc", "Citta/Paese",
        "CAP", "Provincia", "Via", "Tel", "Fax", "Email", "Url"};
    QStringList seenLabels;
    QStringList seenFields;
    QList<double> labelTops;
    QList<double> fieldTops;
    int lines = 0;
    for (const report::Control &c : layout.section("Section1").controls) {
        if (c.kind == report::ControlKind::Label) {
            seenLabels << c.caption;
            labelTops << c.rect.top();
            QVERIFY(c.rect.right() <= 2835);
        } else if (c.kind == report::ControlKind::TextBox) {
            seenFields << c.dataField;
            fieldTops << c.rect.top();
            QCOMPARE(c.rect.left(), 2835.0);
            QCOMPARE(c.dataMember, QStringLiteral("Dati"));
        } else if (c.kind == report::ControlKind::Line) {
            ++lines;
        }
    }
    QCOMPARE(seenLabels, labels);
    QCOMPARE(seenFields, fields);
    for (int i = 0; i < 11; ++i) {
        QCOMPARE(labelTops.at(i), 300.0 * i);
        QCOMPARE(fieldTops.at(i), 300.0 * i);
    }
    QCOMPARE(lines, 2);
}

void TestDataReport13::oneCardPerSupplierByName()
{
    addSupplier({"Verdi", "Verdi Snc", "IT01", "Torino", "Corso Francia 1", "10100", "TO", "011 1",
        QVariant(), "v@v.it", "www.v.it"});
    addSupplier({"Bianchi", "Bianchi Spa"});
    addSupplier({"rossi", "Rossi Srl"});
    const report::Document doc = layOutSuppliers();
    QCOMPARE(doc.printed("TextBox17"), QStringList({"Bianchi", "rossi", "Verdi"}));
    QCOMPARE(doc.printed("TextBox1"), QStringList({"Bianchi", "rossi", "Verdi"}));
    QCOMPARE(doc.printed("TextBox2"), QStringList({"Bianchi Spa", "Rossi Srl", "Verdi Snc"}));
    QCOMPARE(doc.printed("TextBox3").last(), QStringLiteral("IT01"));
    QCOMPARE(doc.printed("TextBox4").last(), QStringLiteral("Torino"));
    QCOMPARE(doc.printed("TextBox7").last(), QStringLiteral("Corso Francia 1"));
    QCOMPARE(doc.printed("TextBox11").last(), QStringLiteral("www.v.it"));
    QCOMPARE(doc.printed("Label1"), QStringList({"LISTA FORNITORI"}));
    QCOMPARE(doc.printed("Label4").size(), 3);
    QCOMPARE(doc.printed("Label15").first(), QStringLiteral("Pagina 1 di %1").arg(doc.pageCount()));
}

void TestDataReport13::oneSupplierOnly()
{
    addSupplier({"Bianchi", "Bianchi Spa"});
    const int rossi = addSupplier({"Rossi", "Rossi Srl"});
    const report::Document doc = layOutSuppliers(rossi);
    QCOMPARE(doc.printed("TextBox17"), QStringList({"Rossi"}));
    QCOMPARE(doc.printed("TextBox2"), QStringList({"Rossi Srl"}));
}

void TestDataReport13::printAllRightAfterOpening()
{
    addSupplier({"Rossi", "Rossi Srl"});
    addSupplier({"Bianchi", "Bianchi Spa"});
    Form17 &w = openFromMenu();
    QCOMPARE(w.Cmd_Print->caption(), QStringLiteral("Stampa Tutti Fornitori"));
    w.Cmd_Print->click();
    report::PreviewWindow *preview = supplierReport().preview();
    QVERIFY(preview);
    QCOMPARE(preview->parentWidget(), ui::Registry::loaded(QStringLiteral("frmMain")));
    QCOMPARE(preview->showMode(), report::ShowMode::Modeless);
    QCOMPARE(preview->twipGeometry(), QRectF(2655, 2200, 15360 - 2655 - 200, 9959.04 - 2200 + 300));
    QCOMPARE(preview->document().printed("TextBox17"), QStringList({"Bianchi", "Rossi"}));
    QCOMPARE(preview->document().printed("Label2"), QStringList({"12/12/2016 09:05:07"}));
}

void TestDataReport13::printOneSupplier()
{
    addSupplier({"Rossi", "Rossi Srl"});
    addSupplier({"Bianchi", "Bianchi Spa"});
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Rossi"));
    QCOMPARE(w.Cmd_Print->caption(), QStringLiteral("Stampa Questo Fornitore"));
    w.Cmd_Print->click();
    report::Report &r = supplierReport();
    report::PreviewWindow *preview = r.preview();
    QVERIFY(preview);
    // Modal, without an owner, on 9/10 of the screen and centred.
    QCOMPARE(preview->parentWidget(), nullptr);
    QCOMPARE(preview->showMode(), report::ShowMode::Modal);
    const double width = 15360.0 / 10 * 9;
    const double height = 11520.0 / 10 * 9;
    QCOMPARE(
        preview->twipGeometry(), QRectF((15360 - width) / 2, (11520 - height) / 2, width, height));
    QCOMPARE(r.layout().section("Section4").control("Label2").caption,
        QStringLiteral("12/12/2016 09:05:07"));
    QCOMPARE(preview->document().printed("TextBox17"), QStringList({"Rossi"}));
    QCOMPARE(preview->document().printed("TextBox2"), QStringList({"Rossi Srl"}));
}

void TestDataReport13::printAllAfterReset()
{
    addSupplier({"Rossi", "Rossi Srl"});
    addSupplier({"Bianchi", "Bianchi Spa"});
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Rossi"));
    w.Command1->click();
    Form17 &again = ui::form<Form17>();
    QCOMPARE(again.Cmd_Print->caption(), QStringLiteral("Stampa Tutti Fornitori"));
    again.Cmd_Print->click();
    report::PreviewWindow *preview = supplierReport().preview();
    QVERIFY(preview);
    QCOMPARE(preview->showMode(), report::ShowMode::Modeless);
    QCOMPARE(preview->parentWidget(), ui::Registry::loaded(QStringLiteral("frmMain")));
    QCOMPARE(preview->twipGeometry(), app_shell::reportArea(200));
    QCOMPARE(preview->document().printed("TextBox17"), QStringList({"Bianchi", "Rossi"}));
}

void TestDataReport13::printOneAfterInsert()
{
    addSupplier({"Rossi", "Rossi Srl"});
    ui::ScriptedPromptScope prompt;
    Form17 &w = openFromMenu();
    QVERIFY(clickSupplier(w, "Rossi"));
    w.Cmd_Add->click();
    QCOMPARE(w.Cmd_Print->caption(), QStringLiteral("Stampa Questo Fornitore"));
    w.Cmd_Print->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Non hai Selezionato nessun Fornitore!"));
    QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI!!"));
    QCOMPARE(prompt->last().code, 48);
    QVERIFY(!supplierReport().preview());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestDataReport13 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datareport13.moc"
