// Shows the purchase order window and the order report over a small order and saves a picture
// of each, for a look under Xvfb: orders_screens <output folder>. Not a test.
#include "orderssupport.h"
#include "purchasingsupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <ado/values.h>
#include <app_shell/workarea.h>
#include <purchasing/form19.h>
#include <purchasing/windows.h>
#include <report/report.h>

#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int argc, char **argv)
{
    // The application object is created before the font substitutions and any window, since both
    // need it.
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    // Pictures are written to the folder given as the first argument, or to the current directory
    // when none is given.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    qputenv("VELKORA_DB_PASSWORD", "");
    testsupport::ProgramFolder folder;
    // A fixed day and time, so the pictures do not change from run to run.
    ado::clock::set(QDateTime(QDate(2024, 3, 5), QTime(10, 30, 15)));
    using namespace orderssupport;
    // Each helper returns the key of the row it just added, read back as the largest key in its
    // table; later calls pass these keys on to tie items, order lines and history lines together.
    const int bearings = addFamily("Cuscinetti");
    const int belts = addFamily("Cinghie trapezoidali");
    const int seals = addFamily("Guarnizioni");
    // The last argument is the stock on hand, for example 12 for b1.
    const int b1 = addItem(bearings, "Cuscinetti", "6204 ZZ", "SKF-6204", 12);
    const int b2 = addItem(bearings, "Cuscinetti", "6205 2RS", "SKF-6205", 5);
    const int c1 = addItem(belts, "Cinghie trapezoidali", "A 42 (1067 mm)", "OPT-A42", 4);
    const int s1 = addItem(seals, "Guarnizioni", "Anello OR 20x2 NBR", "OR-20-2", 40);
    purchasingsupport::addSupplier({"Rossi Forniture", "Rossi Forniture Srl"});
    purchasingsupport::addSupplier({"Bianchi Cuscinetti", "Bianchi Spa"});
    // addOrderLine stores 'C' as every line's code, so the UPDATE below replaces it with the
    // item's own code, for example SKF-6204 for this line.
    addOrderLine(bearings, "Cuscinetti", b1, "6204 ZZ", 10, "Bianchi Cuscinetti");
    addOrderLine(belts, "Cinghie trapezoidali", c1, "A 42 (1067 mm)", 4, "Rossi Forniture");
    addOrderLine(seals, "Guarnizioni", s1,
        "Anello OR 20x2 NBR per pompe idrauliche della linea di verniciatura", 50,
        "Rossi Forniture");
    // Each line with its item's own code.
    testsupport::exec(QStringLiteral(
        "UPDATE Tbl_Order SET Codice = (SELECT Codice FROM Tbl_Descrizione_Ricambi WHERE "
        "Tbl_Descrizione_Ricambi.ID_DESCRIZIONE_RICAMBI = Tbl_Order.ID_DESCRIZIONE_RICAMBI)"));
    // The last argument is the receipt day; the 15/01/2024 line gets none, so it stays as awaiting
    // its goods.
    addHistoryLine("28/02/2024", bearings, "Cuscinetti", b2, "6205 2RS", 6, "1/3/2024");
    addHistoryLine("15/01/2024", seals, "Guarnizioni", s1, "Anello OR 20x2 NBR", 100);
    addHistoryLine(
        "03/01/2023", belts, "Cinghie trapezoidali", c1, "A 42 (1067 mm)", 2, "9/1/2023");
    uisupport::registerStandInMain();
    purchasing::registerWindows();
    ui::Registry::show(QStringLiteral("frmMain"));

    // The part handed over is b2, which has a history line but no order line; its values are the
    // family key, the item key, the family name and the description.
    auto &w = openOrders({QString::number(bearings), QString::number(b2),
        QStringLiteral("Cuscinetti"), QStringLiteral("6205 2RS")});
    w.Txt_Quant->setText(QStringLiteral("8"));
    w.DataCombo3->setText(QStringLiteral("Bianchi Cuscinetti"));
    // Row 0, column 2 of the order grid is clicked after the quantity and supplier boxes are
    // filled in.
    w.DataGrid2->clickCell(0, 2);
    // Pending events run here, so the typed texts and the click are painted before the grab.
    QApplication::processEvents();
    w.grab().save(QDir(out).filePath(QStringLiteral("form19.png")));

    w.Cmd_Print->click();
    // The report is read one second after the event loop starts, because nothing runs until
    // app.exec below.
    QTimer::singleShot(1000, [&] {
        report::Report &r = report::get(QStringLiteral("DataReport1"));
        // When no preview exists, no picture is saved, but the PDF is still written.
        if (report::PreviewWindow *preview = r.preview())
            preview->grab().save(QDir(out).filePath(QStringLiteral("order-report.png")));
        r.writePdf(QDir(out).filePath(QStringLiteral("order-report.pdf")));
        report::unloadAll();
        app.quit();
    });
    // The loop runs until the timer calls quit.
    return app.exec();
}
