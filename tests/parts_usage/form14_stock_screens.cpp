// Shows the interventions window with an intervention whose item stands at its minimum
// stock, under the program's own main window, whose timer paints the minimum box red, and
// saves its picture, for a look under Xvfb:
// parts_usage_form14_stock_screens <output folder>. Not a test.
#include "partsusagesupport.h"

#include <parts_usage/form14.h>

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace partsusagesupport;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    qputenv("VELKORA_DB_PASSWORD", "");
    testsupport::ProgramFolder folder;
    ado::clock::set(QDateTime(kToday, QTime(9, 0)));

    const int electric = addFamily(QStringLiteral("Ricambi Elettrici"));
    const int bearings = addFamily(QStringLiteral("Cuscinetti"));
    const int fuse = addItem(electric, QStringLiteral("Fusibile 10A"), 12, 3);
    const int relay = addItem(electric, QStringLiteral("Relè 24V"), 5, 5);
    const int bearing = addItem(bearings, QStringLiteral("Cuscinetto 6204 ZZ"), 8, 2);
    const int wear = addCause(QStringLiteral("Usura"));
    const int fault = addCause(QStringLiteral("Guasto"));
    const int lathe = addModel(QStringLiteral("TORNIO"), QStringLiteral("T 200 PARALLELO"));
    const int press = addModel(QStringLiteral("PRESSA"), QStringLiteral("PI 250 IDRAULICA"));
    int chosenUnit = 0;
    int chosenRecord = 0;
    for (int u = 1; u <= 3; ++u) {
        const int unit = addUnit(lathe, QString::number(u));
        addIntervention({.model = lathe,
            .unit = unit,
            .item = fuse,
            .cause = wear,
            .destination = QStringLiteral("Motore"),
            .day = kToday.addDays(-14 * u)});
        const int record = addIntervention({.model = lathe,
            .unit = unit,
            .item = relay,
            .cause = fault,
            .quantity = 2,
            .destination = QStringLiteral("Quadro elettrico"),
            .day = kToday.addDays(-3 * u)});
        if (u == 2) {
            chosenUnit = unit;
            chosenRecord = record;
        }
    }
    addIntervention({.model = press,
        .unit = addUnit(press, QStringLiteral("1")),
        .item = bearing,
        .cause = wear,
        .destination = QStringLiteral("Pompa idraulica")});

    app_shell::setProgramEnd([] {});
    app_shell::registerWindows();
    parts_usage::registerWindows();
    if (!app_shell::Main())
        return 1;
    parts_usage::Form14 &f = openForm14();
    f.DataGrid1->clickCell(
        gridRow(f.DataGrid1, QStringLiteral("ID_NUMER0"), QString::number(chosenUnit)), 1);
    f.DataGrid2->clickCell(
        gridRow(f.DataGrid2, QStringLiteral("ID"), QString::number(chosenRecord)), 8);
    f.List1->hide();
    f.DataGrid2->setFocus();
    // The choice paints the minimum against the one shown before; the next tick of the
    // main window's timer starts the warning.
    if (!QTest::qWaitFor(
            [&] { return ui::backColor(f.Txt_Scorta) == ui::colors::WarningRed; }, 3000))
        qWarning("the minimum box never turned red");
    QApplication::processEvents();
    f.grab().save(QDir(out).filePath(QStringLiteral("form14-stock.png")));
    ui::Registry::reset();
    return 0;
}
