// Shows the supplier window and the supplier report over a few suppliers and saves a picture
// of each, for a look under Xvfb: purchasing_screens <output folder>. Not a test.
#include "purchasingsupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <ado/values.h>
#include <app_shell/workarea.h>
#include <purchasing/datareport13.h>
#include <purchasing/form17.h>
#include <purchasing/windows.h>
#include <report/report.h>

#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int argc, char **argv)
{
    // The application object is created before the font substitutions and any window.
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    // Pictures go to the first argument's folder, or to the current directory.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    qputenv("VELKORA_DB_PASSWORD", "");
    testsupport::ProgramFolder folder;
    // A fixed printing time, so the picture does not change from run to run.
    ado::clock::set(QDateTime(QDate(2016, 12, 12), QTime(10, 30, 15)));
    using purchasingsupport::addSupplier;
    // addSupplier fills the fields not given with Null up to eleven and puts a Null key first, so
    // each insert leaves the key to the database.
    addSupplier(
        {"Rossi Mario", "Rossi Forniture Srl", "01234567890", "Brescia", "Via Milano 12", "25100",
            "BS", "030 123456", "030 654321", "ordini@rossiforniture.it", "www.rossiforniture.it"});
    addSupplier({"Bianchi Cuscinetti", "Bianchi Spa", "IT09876543210", "Milano", "Via Po 2",
        "20100", "MI", "02 998877", "02 998878", "info@bianchi.it", "www.bianchi.it"});
    // The fax and web address are Null here, while Neri Trasmissioni below gets empty texts for
    // the same two fields.
    addSupplier({"D'Amico Utensili", "D'Amico & Figli Snc", "DMCGPP70A01H501Z", "Roma",
        "Via Appia Nuova 310", "00179", "RM", "06 7788990", QVariant(), "damico@utensili.it",
        QVariant()});
    addSupplier({"Verdi Oleodinamica", "Verdi Idraulica Srl", "IT05556667778", "Torino",
        "Corso Francia 1", "10100", "TO", "011 334455", "011 334456", "verdi@oleodinamica.it",
        "www.verdi-oleo.it"});
    addSupplier({"Neri Trasmissioni", "Neri & C. Sas", "IT04443332221", "Bergamo",
        "Via Borgo Palazzo 45", "24125", "BG", "035 221100", "", "neri@trasmissioni.it", ""});
    uisupport::registerStandInMain();
    purchasing::registerWindows();
    ui::Registry::show(QStringLiteral("frmMain"));

    app_shell::ShowInWorkArea(QStringLiteral("Form17"));
    auto &w = ui::form<purchasing::Form17>();
    // The supplier's row is found by comparing column 1 with the name; if no row matches, nothing
    // is clicked and the false result is ignored.
    purchasingsupport::clickSupplier(w, QStringLiteral("Rossi Mario"));
    w.DataGrid1->setFocus();
    // Pending events run so the selection and focus are painted before the grab.
    QApplication::processEvents();
    w.grab().save(QDir(out).filePath(QStringLiteral("form17.png")));
    // The supplier window is closed after its picture is saved and before the report is opened.
    app_shell::UnloadChildWindows();

    purchasing::showAllSuppliersReport();
    // The report preview is read one second after the event loop starts, since nothing runs before
    // app.exec.
    QTimer::singleShot(1000, [&] {
        // When the report has no preview, no picture is saved, but the reports are still unloaded
        // and the program quits.
        if (report::PreviewWindow *preview
            = report::get(QStringLiteral("DataReport13")).preview())
            preview->grab().save(QDir(out).filePath(QStringLiteral("supplier-report.png")));
        report::unloadAll();
        app.quit();
    });
    return app.exec();
}
