// Shows the statistics window and the unit history over a small plant and saves a picture of
// each, for a look under Xvfb: parts_usage_screens <output folder> [folder for the reports as
// PDF]. Not a test.
#include "statssupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <ado/values.h>
#include <app_shell/workarea.h>
#include <parts_usage/datareport14.h>
#include <parts_usage/datareport15.h>
#include <parts_usage/datareport16.h>
#include <parts_usage/datareport3.h>
#include <parts_usage/datareport9.h>
#include <parts_usage/form11.h>
#include <parts_usage/windows.h>
#include <report/preview.h>
#include <report/report.h>

#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    // The output folder defaults to the current directory; with no second argument `pdf` stays
    // empty and every PDF step below is skipped.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString pdf = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    qputenv("VELKORA_DB_PASSWORD", "");
    // Lives until `main` returns, so whatever it sets up lasts through `app.exec()` and the
    // delayed grab at the end.
    testsupport::ProgramFolder folder;
    // A fixed printing time, so the picture does not change from run to run.
    ado::clock::set(QDateTime(QDate(2024, 5, 20), QTime(10, 30, 15)));

    using statssupport::addCause;
    using statssupport::addIntervention;
    using statssupport::Intervention;
    // `addCause` returns `max(ID_CAUSA)` after its insert, so each of the three keys is the row
    // just added.
    const int wear = addCause(QStringLiteral("Usura"));
    const int breakage = addCause(QStringLiteral("Rottura"));
    const int leak = addCause(QStringLiteral("Perdita olio"));
    struct Unit
    {
        const char *machine, *model;
        int modelKey, unit;
        const char *number;
    };
    // The two P200 units share model key 1. The unit keys 1 to 5 are distinct, while the shown
    // numbers repeat across models.
    const Unit units[] = {{"Pressa", "P200", 1, 1, "1"}, {"Pressa", "P200", 1, 2, "2"},
        {"Pressa", "P350", 2, 3, "1"}, {"Tornio parallelo", "TP 40", 3, 4, "3"},
        {"Compressore", "Atlas GA11", 4, 5, "1"}};
    struct Part
    {
        const char *family, *description, *destination;
    };
    const Part parts[] = {{"Cuscinetti", "6204 ZZ", "Albero motore"},
        {"Cinghie", "Cinghia A40", "Trasmissione"},
        {"Filtri", "Filtro olio F10", "Gruppo idraulico"},
        {"Guarnizioni", "O-ring 40x3", "Cilindro"}, {"Cuscinetti", "6306 2RS", "Rullo d'uscita"}};
    const int causes[] = {wear, breakage, leak};
    int n = 0;
    for (const Unit &u : units) {
        // Each unit gets `3 + (unit*2) % 5` interventions: 5, 7, 4, 6 and 3 for units 1 to 5,
        // which is 25 in all. `n` keeps counting across units, from 0 to 24.
        for (int k = 0; k < 3 + (u.unit * 2) % 5; ++k, ++n) {
            Intervention i;
            i.machine = QString::fromUtf8(u.machine);
            i.model = QString::fromUtf8(u.model);
            i.modelKey = u.modelKey;
            i.unit = u.unit;
            i.number = QString::fromUtf8(u.number);
            // The part and `item` come from the same index, so item keys 1 to 5 follow the part
            // table. For example, n=0 on unit 1 gives index 1, "Cinghie A40", item 2.
            const Part &p = parts[(n * 3 + u.unit) % 5];
            i.family = QString::fromUtf8(p.family);
            i.description = QString::fromUtf8(p.description);
            i.destination = QString::fromUtf8(p.destination);
            i.item = (n * 3 + u.unit) % 5 + 1;
            i.cause = causes[(n + k) % 3];
            i.quantity = 1 + n % 3;
            // Each intervention is dated 23 days before the previous one. The last, n=24, falls
            // 552 days before 2 May 2024.
            i.date = QDate(2024, 5, 2).addDays(-23 * n);
            addIntervention(i);
        }
    }
    // Only machine and unit are set. Model, model key and number keep the `Intervention` defaults,
    // so both schedule rows belong to Pressa P200 number "1". `addServicing` puts the next date 28
    // days after the last.
    Intervention first;
    first.machine = QStringLiteral("Pressa");
    first.unit = 1;
    statssupport::addServicing(first, QStringLiteral("Mensile"), QDate(2024, 4, 29));
    statssupport::addServicing(first, QStringLiteral("Annuale"), QDate(2023, 11, 14));

    uisupport::registerStandInMain();
    parts_usage::registerWindows();
    ui::Registry::show(QStringLiteral("frmMain"));

    auto &w = statssupport::openStatistics();
    // Each click picks a row whose details fill the next grid, so the three clicks must go in this
    // order.
    w.DataGrid1->clickCell(0, 1);
    w.DataGrid2->clickCell(0, 3);
    w.DataGrid3->clickCell(0, 0);
    w.DataGrid1->setFocus();
    // Lets pending focus and paint events run before `grab()`, so the picture shows the filled
    // grids.
    QApplication::processEvents();
    w.grab().save(QDir(out).filePath(QStringLiteral("form11.png")));
    app_shell::UnloadChildWindows();

    // With a folder for PDFs, each of the other parts reports is written there too.
    if (!pdf.isEmpty()) {
        // Each call brings up its report. The loop then fetches each one by name and writes it to
        // `<name>.pdf`.
        parts_usage::showPartsByMachine();
        parts_usage::showUnitList(QStringLiteral("1"), {});
        parts_usage::showAllConsumption();
        parts_usage::showPartConsumption(QStringLiteral("1"));
        for (const char *name : {"DataReport3", "DataReport9", "DataReport15", "DataReport16"})
            report::get(QString::fromLatin1(name))
                .writePdf(QDir(pdf).filePath(QString::fromLatin1(name) + QStringLiteral(".pdf")));
        report::unloadAll();
    }
    // Shown whether or not PDFs are wanted; only the PDF of this report depends on the second
    // argument.
    parts_usage::showUnitHistory(QStringLiteral("1"));
    if (!pdf.isEmpty())
        report::get(QStringLiteral("DataReport14"))
            .writePdf(QDir(pdf).filePath(QStringLiteral("DataReport14.pdf")));
    // The second gives the preview time to appear before it is grabbed. The lambda captures `app`
    // and `out` by reference, which holds because both live until `exec()` returns. With no
    // preview there is no picture, but the program still quits.
    QTimer::singleShot(1000, [&] {
        if (report::PreviewWindow *preview = report::get(QStringLiteral("DataReport14")).preview())
            preview->grab().save(QDir(out).filePath(QStringLiteral("unit-history.png")));
        report::unloadAll();
        app.quit();
    });
    return app.exec();
}
