// Shows the schedule window over a few dozen schedule rows and saves its pictures, with
// its stop panel, its list of missing servicing and the search dialog, for a look under
// Xvfb: servicing_schedule_screens <output folder>. Not a test.
#include "schedulesupport.h"

#include <app_shell/workarea.h>
#include <servicing_schedule/form7.h>
#include <servicing_schedule/form8.h>
#include <servicing_schedule/windows.h>

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace proceduressupport;
using namespace schedulesupport;

namespace {

const QDate kToday(2016, 3, 5);

void seed()
{
    struct Row
    {
        const char *machine;
        const char *model;
        int units;
    };
    const Row rows[] = {{"TORNIO", "T 200 PARALLELO", 4}, {"FRESA", "F'100 VERTICALE", 3},
        {"PRESSA", "PI 250 IDRAULICA", 3}, {"TRAPANO A COLONNA", "TC 32", 2},
        {"MULETTO", "ML 3 ELETTRICO", 2}, {"COMPRESSORE", "CA 500", 1}};
    const int types[] = {1, 3, 4, 6, 7};
    const int weeks[] = {1, 4, 8, 26, 52};
    int n = 0;
    for (const Row &r : rows) {
        const int model = addModel(QString::fromUtf8(r.machine), QString::fromUtf8(r.model));
        addUnits(model, r.units);
        for (int t = 0; t < 3; ++t) {
            const int type = types[(n + t) % 5];
            addAssignment(model, type, 15 + 15 * t);
            addTypeProcedure(model, type, 1, QStringLiteral("Controllo generale"), 15 + 15 * t);
        }
        for (int u = 1; u <= r.units; ++u) {
            const int unit = unitOf(model, QString::number(u));
            for (int t = 0; t < 3; ++t) {
                const int k = (n + t) % 5;
                const QDate next = kToday.addDays((n * 11 + t * 17) % 60 - 10);
                addScheduleRow(model, unit, types[k], next.addDays(-7 * weeks[k]), next);
            }
            ++n;
        }
    }
    addStaff(QStringLiteral("Rossi Mario"), QStringLiteral("Elettricista"));
    addStaff(QStringLiteral("Bianchi Anna"), QStringLiteral("Meccanico"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    qputenv("VELKORA_DB_PASSWORD", "");
    testsupport::ProgramFolder folder;
    ado::clock::set(QDateTime(kToday, QTime(9, 0)));
    seed();
    registerMain();
    servicing_schedule::registerWindows();
    ui::Registry::show(QStringLiteral("frmMain"));

    app_shell::ShowInWorkArea(QStringLiteral("Form7"));
    auto &f = ui::form<servicing_schedule::Form7>();
    f.DataCombo3->setText(QStringLiteral("TORNIO"));
    f.DataCombo2->setText(QStringLiteral("T 200 PARALLELO"));
    f.DataCombo1->setText(QStringLiteral("2"));
    f.DataCombo4->setText(QStringLiteral("Mensile"));
    f.DataCombo5->setText(QStringLiteral("Rossi Mario"));
    f.DataGrid1->setFocus();
    QApplication::processEvents();
    f.grab().save(QDir(out).filePath(QStringLiteral("form7.png")));

    // The stop panel of a unit stopped four days ago, its restart date open.
    const int id = gridColumn(f.DataGrid1, QStringLiteral("ID")).value(0).toInt();
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Fermi_Macchina (ID_NUM, ID_VELK_TIPO, "
                                     "Ferma_Dal, Numero_Stop) SELECT ID_NUM, ID_VELK_TIPO, ?, 1 "
                                     "FROM Tbl_Velkora WHERE ID = ?"),
        {kToday.addDays(-4), id});
    f.DataGrid1->clickCell(0, 1);
    QTest::mouseClick(f.Cmd_Avviamento, Qt::LeftButton);
    QApplication::processEvents();
    f.grab().save(QDir(out).filePath(QStringLiteral("form7-stop.png")));

    // The list panel of the unit and type pairs that lack a schedule row.
    app_shell::ReloadInWorkArea(QStringLiteral("Form7"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto &g = ui::form<servicing_schedule::Form7>();
    QTest::mouseClick(g.Cmd_Senza_Manutenzione, Qt::LeftButton);
    QApplication::processEvents();
    g.grab().save(QDir(out).filePath(QStringLiteral("missing-list.png")));

    // The search dialog after a few letters of a machine's name, the list behind it
    // showing what they found.
    ui::Registry::show(QStringLiteral("Form8"));
    auto &d = ui::form<servicing_schedule::Form8>();
    QTest::keyClicks(d.Text1, QStringLiteral("TOR"));
    QApplication::processEvents();
    d.grab().save(QDir(out).filePath(QStringLiteral("form8.png")));
    ui::Registry::unload(QStringLiteral("Form8"));
    app_shell::UnloadChildWindows();
    return 0;
}
