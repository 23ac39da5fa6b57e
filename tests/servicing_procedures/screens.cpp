// Shows the general-procedures and assignment windows over a small plant and saves a
// picture of each, for a look under Xvfb:
// servicing_procedures_screens <output folder> [Form9|Form13|sheets]. Not a test.
#include "proceduressupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>
#include <report/report.h>
#include <servicing_procedures/datareport5.h>
#include <servicing_procedures/datareport7.h>
#include <servicing_procedures/form13.h>
#include <servicing_procedures/form9.h>
#include <servicing_procedures/windows.h>
#include <servicing_procedures/workload.h>

#include <QApplication>
#include <QDir>
#include <QTimer>

using namespace proceduressupport;

namespace {

// Fills the database with five models, each registered once in the general procedures. The lathe,
// the first row, gets four general procedures and the press, the third row, gets one. Then come
// two weekly-minute rows, numbered units, three assignments with their own procedures, and a
// stored workload for every type and model pair that the loops at the end produce.
void seed()
{
    struct Row
    {
        const char *machine;
        const char *model;
    };
    const Row rows[] = {{"TORNIO", "T 200 PARALLELO"}, {"FRESA", "F'100 VERTICALE"},
        {"PRESSA", "PI 250 IDRAULICA"}, {"TRAPANO A COLONNA", "TC 32"},
        {"MULETTO", "ML 3 ELETTRICO"}};
    QList<int> models;
    for (const Row &r : rows) {
        const int model = addModel(QString::fromUtf8(r.machine), QString::fromUtf8(r.model));
        registerModel(model, QString::fromUtf8(r.machine), QString::fromUtf8(r.model));
        models << model;
    }
    const int lathe = models.first();
    addProcedure(lathe, 1, QStringLiteral("Pulizia generale"),
        QStringLiteral("Rimuovere trucioli e residui dal bancale e dalle guide.\n"
                       "Pulire il carro e la contropunta."));
    addProcedure(lathe, 2, QStringLiteral("Lubrificazione guide"),
        QStringLiteral("Controllare il livello dell'olio e lubrificare le guide."));
    addProcedure(lathe, 3, QStringLiteral("Controllo mandrino"),
        QStringLiteral("Verificare il serraggio delle griffe e il gioco del mandrino."));
    addProcedure(lathe, 4, QStringLiteral("Cinghie"),
        QStringLiteral("Verificare tensione e usura delle cinghie di trasmissione."));
    addProcedure(models.at(2), 1, QStringLiteral("Circuito idraulico"),
        QStringLiteral("Controllare perdite e pressione."));
    // These rows carry model key 0 and only weekly minutes; showForm13 deletes them again before
    // its picture.
    addWeeklyMinutes(1250.0);
    addWeeklyMinutes(1450.5);

    // The lathe's monthly and yearly servicing, the press's weekly one.
    addUnits(lathe, 4);
    addUnits(models.at(2), 2);
    // Type key 3 is the key tst_form13 calls kMensile; types 7 and 1 are used by bare number.
    const int monthly = 3;
    addAssignment(lathe, monthly);
    addAssignment(lathe, 7);
    addAssignment(models.at(2), 1);
    addTypeProcedure(lathe, monthly, 1, QStringLiteral("Pulizia generale"), 20);
    addTypeProcedure(lathe, monthly, 2, QStringLiteral("Lubrificazione guide"), 15);
    addTypeProcedure(lathe, monthly, 4, QStringLiteral("Cinghie"), 10);
    addTypeProcedure(lathe, 7, 3, QStringLiteral("Controllo mandrino"), 45);
    addTypeProcedure(models.at(2), 1, 1, QStringLiteral("Circuito idraulico"), 5);
    // Three types times two models gives six calls, so pairs with no assignment, such as the lathe
    // with type 1, are passed in too.
    for (int type : {monthly, 7, 1})
        for (int model : {lathe, models.at(2)})
            servicing_procedures::StoreAssignmentWorkload(model, type);
}

void showForm9(const QString &out)
{
    app_shell::ShowInWorkArea(QStringLiteral("Form9"));
    auto &f = ui::form<servicing_procedures::Form9>();
    // Clicks a row in each grid so the picture shows chosen rows rather than the window's opening
    // state.
    f.DataGrid2->clickCell(3, 1);
    f.DataGrid1->clickCell(1, 4);
    f.DataGrid1->setFocus();
    // Runs the pending events so the repaints caused by the clicks are done before grab copies the
    // window.
    QApplication::processEvents();
    f.grab().save(QDir(out).filePath(QStringLiteral("form9.png")));
}

void showForm13(const QString &out)
{
    // The bare weekly totals that give the other picture its header are no assignments.
    testsupport::exec(QStringLiteral("DELETE FROM Tbl_Assegna_M WHERE ID_MODELLO = 0"));
    app_shell::ShowInWorkArea(QStringLiteral("Form13"));
    auto &f = ui::form<servicing_procedures::Form13>();
    // Chooses an assignment, then one of its procedures, then a general procedure, and leaves the
    // focus on that last grid.
    f.DataGrid2->clickCell(1, 1);
    f.DataGrid1->clickCell(1, 5);
    f.DataGrid3->clickCell(2, 4);
    f.DataGrid3->setFocus();
    QApplication::processEvents();
    f.grab().save(QDir(out).filePath(QStringLiteral("form13.png")));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    // The first argument is the output folder, defaulting to the current one. The second picks a
    // single picture; when it is absent, all pictures are made.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    qputenv("VELKORA_DB_PASSWORD", "");
    // The folder lives until main returns, so the timers below still find the database.
    testsupport::ProgramFolder folder;
    seed();
    registerStandIns();
    servicing_procedures::registerWindows();
    ui::Registry::show(QStringLiteral("frmMain"));

    if (only.isEmpty() || only == QStringLiteral("Form9"))
        showForm9(out);
    // Child windows are unloaded after each step, even a skipped one, so the next window opens
    // fresh.
    app_shell::UnloadChildWindows();
    if (only.isEmpty() || only == QStringLiteral("Form13"))
        showForm13(out);
    app_shell::UnloadChildWindows();
    // "Form9" and "Form13" stop here, and so does any unknown name, such as "x", which saves no
    // picture and returns 0. Only no name or "sheets" goes on to the sheets.
    if (!only.isEmpty() && only != QStringLiteral("sheets"))
        return 0;

    // The lathe's monthly sheets, each with its sheet row as the start-up step makes it.
    testsupport::exec(QStringLiteral(
        "INSERT INTO Tbl_Certif_Proced_Manut (ID_Assegna_M, Scheda, Data_Scheda, Rev, Data_Rev) "
        "SELECT ID, '1_3TOR_T 2_Men', '2024-01-08', 2, '2024-03-04' FROM Tbl_Assegna_M"));
    // Saves nothing when the report has no preview.
    const auto grabSheet = [&](const char *report, const char *file) {
        if (report::PreviewWindow *preview = report::get(QString::fromLatin1(report)).preview())
            preview->grab().save(QDir(out).filePath(QString::fromLatin1(file)));
    };
    servicing_procedures::showProcedureSheet(1, 3, 100);
    // Waits one second for the preview before grabbing it, then opens the second sheet and waits
    // again. The inner callback quits the application, which ends app.exec. The lambdas capture
    // locals by reference, which is valid because main's frame lives until exec returns.
    QTimer::singleShot(1000, [&] {
        grabSheet("DataReport7", "procedure-sheet.png");
        servicing_procedures::showReportSheet(1, 3, 100);
        QTimer::singleShot(1000, [&] {
            grabSheet("DataReport5", "report-sheet.png");
            report::unloadAll();
            app.quit();
        });
    });
    return app.exec();
}
