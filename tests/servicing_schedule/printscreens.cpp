// Shows the weekly report over a plan of a few dozen units and saves its picture, and
// copies the plan into the report file for a picture of the report program's preview:
// servicing_schedule_print_screens <output folder>. Not a test.
#include "schedulesupport.h"

#include <app_shell/workarea.h>
#include <report/report.h>
#include <servicing_schedule/datareport12.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

const QDate kToday(2016, 3, 2); // week 10

// Plan rows as the marking leaves them: each unit's types from a start week on, at their
// frequency.
void seed()
{
    struct Row
    {
        const char *machine;
        const char *model;
        int units;
    };
    const Row rows[] = {{"TORNIO", "T 200 PARALLELO", 4}, {"FRESA", "F'100 VERTICALE", 3},
        {"PRESSA", "PI 250 IDRAULICA", 12}, {"TRAPANO A COLONNA", "TC 32", 2},
        {"MULETTO", "ML 3 ELETTRICO", 2}, {"COMPRESSORE", "CA 500", 1}};
    const struct
    {
        const char *code;
        int frequency;
    } types[] = {{"Qui", 2}, {"Men", 4}, {"Bim", 8}, {"Qua", 17}, {"Sem", 26}};
    int n = 0;
    for (const Row &r : rows) {
        ++n;
        for (int u = 1; u <= r.units; ++u) {
            QMap<int, QString> cells;
            for (int t = 0; t < 2; ++t) {
                const auto &type = types[(n + u + t) % 5];
                for (int w = 1 + (n * 3 + u * 5 + t) % type.frequency; w <= 54; w += type.frequency)
                    cells[w] = cells[w].isEmpty() ? QString::fromLatin1(type.code)
                                                  : cells[w] + QLatin1Char('/') + type.code;
            }
            QString columns = QStringLiteral("ID_MODELLO, Macchina, Modello, ID_NUM, Numerazione");
            QString marks = QStringLiteral("?, ?, ?, ?, ?");
            QVariantList values {n, QString::fromUtf8(r.machine), QString::fromUtf8(r.model),
                n * 100 + u, QString::number(u)};
            for (auto it = cells.begin(); it != cells.end(); ++it) {
                columns += QStringLiteral(", \"%1\"").arg(it.key());
                marks += QStringLiteral(", ?");
                values << it.value();
            }
            testsupport::exec(
                QStringLiteral("INSERT INTO Tbl_Planned (%1) VALUES (%2)").arg(columns, marks),
                values);
        }
    }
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
    database::copyPlanToReportDatabase();
    const QString copy = QDir(out).filePath(QStringLiteral("RPT_Velkora.mdb"));
    QFile::remove(copy);
    QFile::copy(ado::databasePath(ado::Db::Report), copy);

    QTimer::singleShot(1000, [&] {
        if (report::PreviewWindow *preview = report::get(QStringLiteral("DataReport12")).preview())
            preview->grab().save(QDir(out).filePath(QStringLiteral("weekly-report.png")));
        report::unloadAll();
    });
    servicing_schedule::showWeeklyReport(ado::weekOfYear(kToday));
    return 0;
}
