// Shows the machine list preview over a small plant and saves a picture of it:
//   machine_list_screen <png path>
#include "testsupport.h"
#include "uisupport.h"

#include <plant_registry/datareport8.h>
#include <report/report.h>

#include <QApplication>
#include <QTimer>

// Fills Tbl_Macchina with eight machines in three departments, shows the main window and the
// machine list, and one second later saves a picture of the DataReport8 preview to the path given,
// or to machine-list.png in the current folder.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    const QString shot
        = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("machine-list.png");
    testsupport::ProgramFolder folder;
    // Each row holds department, machine, model, state, builder and year, in the order of the
    // INSERT's columns; the third and fourth rows are identical, so the table holds a duplicate.
    const char *rows[][6] = {
        {"OFFICINA MECCANICA", "TORNIO", "T 200 PARALLELO", "Attuale", "Officine Brianza", "1998"},
        {"OFFICINA MECCANICA", "FRESA", "F'100 VERTICALE", "Attuale", "Utensilmeccanica Spa",
            "2001"},
        {"OFFICINA MECCANICA", "TRAPANO A COLONNA", "TC 32", "Superata", "Rossi", "1985"},
        {"OFFICINA MECCANICA", "TRAPANO A COLONNA", "TC 32", "Superata", "Rossi", "1985"},
        {"MAGAZZINO", "MULETTO", "ML 3 ELETTRICO", "Attuale", "Sollevamenti Nord", "2017"},
        {"MAGAZZINO", "REGGIATRICE AUTOMATICA", "RA-5", "Attuale", "Imballaggi Veneti", "2016"},
        {"PRESSE", "PRESSA", "PI 250 IDRAULICA", "Attuale", "Tecnopress Srl", "2007"},
        {"PRESSE", "PRESSA ECCENTRICA", "PE-80", "Superata", "Tecnopress Srl", "1999"}};
    for (const auto &r : rows)
        testsupport::exec(
            "INSERT INTO Tbl_Macchina (REPARTO, Macchina, Modello, Stato, Costruttore, Anno) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]),
                QString::fromUtf8(r[3]), QString::fromUtf8(r[4]), QString::fromUtf8(r[5])});
    uisupport::registerStandInMain();
    ui::Registry::show(QStringLiteral("frmMain"));
    plant_registry::showMachineList();
    // The grab waits a second inside the event loop so that the preview is shown and painted; if
    // there is no preview, nothing is saved, but the reports are still unloaded and the program
    // still quits.
    QTimer::singleShot(1000, [&] {
        if (report::PreviewWindow *preview = report::get(QStringLiteral("DataReport8")).preview())
            preview->grab().save(shot);
        report::unloadAll();
        app.quit();
    });
    // Returns once the timer's app.quit() ends the event loop.
    return app.exec();
}
