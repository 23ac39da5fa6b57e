// Shows the interventions window over a small plant with a unit and one of its
// interventions chosen, and saves its picture, for a look under Xvfb:
// parts_usage_screens <output folder>. Not a test.
#include "partsusagesupport.h"

#include <parts_usage/form14.h>

#include <QApplication>
#include <QDir>

using namespace partsusagesupport;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    // Without an argument the picture goes to the current folder.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    qputenv("VELKORA_DB_PASSWORD", "");
    testsupport::ProgramFolder folder;
    ado::clock::set(QDateTime(kToday, QTime(9, 0)));

    const int electric = addFamily(QStringLiteral("Ricambi Elettrici"));
    const int bearings = addFamily(QStringLiteral("Cuscinetti"));
    const int belts = addFamily(QStringLiteral("Cinghie"));
    const int items[] = {addItem(electric, QStringLiteral("Fusibile 10A"), 12, 3),
        addItem(electric, QStringLiteral("Relè 24V"), 5, 5),
        addItem(bearings, QStringLiteral("Cuscinetto 6204 ZZ"), 8, 2),
        addItem(bearings, QStringLiteral("Cuscinetto 6205 2RS"), 3, 2),
        addItem(belts, QStringLiteral("Cinghia trapezoidale A40"), 6, 1)};
    const int causes[] = {addCause(QStringLiteral("Usura")), addCause(QStringLiteral("Guasto")),
        addCause(QStringLiteral("Manutenzione programmata"))};
    const char *destinations[] = {"Motore", "Pompa idraulica", "Quadro elettrico", "Mandrino"};
    struct Machine
    {
        const char *machine;
        const char *model;
        int units;
    };
    // Four machines with 4 + 3 + 3 + 2 = 12 units in all.
    const Machine machines[] = {{"TORNIO", "T 200 PARALLELO", 4}, {"PRESSA", "PI 250 IDRAULICA", 3},
        {"FRESA", "F'100 VERTICALE", 3}, {"COMPRESSORE", "CA 500", 2}};
    // n numbers the units across all machines and varies their data: unit n gets n % 3 + 1
    // interventions. For n = 4 that is two: items 4 and 0, causes 1 and 2, quantities 1 and 2,
    // "Motore" then "Quadro elettrico", 28 and 29 days back.
    int n = 0;
    int chosenUnit = 0;
    int chosenRecord = 0;
    for (const Machine &m : machines) {
        const int model = addModel(QString::fromUtf8(m.machine), QString::fromUtf8(m.model));
        for (int u = 1; u <= m.units; ++u) {
            const int unit = addUnit(model, QString::number(u));
            for (int r = 0; r <= (n % 3); ++r) {
                const int record = addIntervention({.model = model,
                    .unit = unit,
                    .item = items[(n + r) % 5],
                    .cause = causes[(n + r) % 3],
                    .quantity = 1 + r,
                    .destination = QString::fromLatin1(destinations[(n + 2 * r) % 4]),
                    .day = kToday.addDays(-7 * n - r)});
                // n = 2 is the lathe's third unit, with three interventions; chosenRecord ends as
                // the last of them, r = 2.
                if (n == 2) {
                    chosenUnit = unit;
                    chosenRecord = record;
                }
            }
            ++n;
        }
    }

    uisupport::registerStandInMain();
    parts_usage::registerWindows();
    ui::Registry::show(QStringLiteral("frmMain"));
    parts_usage::Form14 &f = openForm14();
    f.DataGrid1->clickCell(
        gridRow(f.DataGrid1, QStringLiteral("ID_NUMER0"), QString::number(chosenUnit)), 1);
    f.DataGrid2->clickCell(
        gridRow(f.DataGrid2, QStringLiteral("ID"), QString::number(chosenRecord)), 8);
    // Focus on the record grid, so the picture shows the chosen row as focused.
    f.DataGrid2->setFocus();
    QApplication::processEvents();
    // The exit code is 0 whether or not the picture could be saved.
    f.grab().save(QDir(out).filePath(QStringLiteral("form14.png")));
    ui::Registry::reset();
    return 0;
}
