/*
 * Builds and shows the weekly servicing report over three adjacent week columns of Tbl_Planned.
 * weeklyReportSource selects the columns for the week before, the week and the week after, and
 * keeps the rows with any non-empty cell. showWeeklyReport binds those rows to DataReport12, puts
 * the three week numbers and the title into its captions, and opens it modally.
 */
#include "datareport12.h"

#include <report/report.h>
#include <ui/geometry.h>

namespace servicing_schedule {

namespace {

// A week column by its name, the week's number without leading zeros. The number is the
// program's own, never typed text, and a column name cannot be a bound parameter.
QString weekColumn(int week)
{
    return QStringLiteral("Tbl_Planned.\"%1\"").arg(week);
}

} // namespace

ado::Recordset weeklyReportSource(int week)
{
    const QString before = weekColumn(week - 1);
    const QString now = weekColumn(week);
    const QString after = weekColumn(week + 1);
    // Each column expression appears twice, once as an output column and once in the filter.
    // VAL(Numerazione) orders units numerically, so "10" comes after "9" rather than after "1".
    return ado::Recordset::query(
        QStringLiteral("SELECT Tbl_Planned.Macchina, Tbl_Planned.Modello, Tbl_Planned.Numerazione, "
                       "%1 AS Week_meno, %2 AS Week, %3 AS Week_Piu From Tbl_Planned Where "
                       "(((%1) <> '') Or ((%2) <> '') Or ((%3) <> '')) ORDER BY "
                       "Tbl_Planned.Modello, VAL(Numerazione);")
            .arg(before, now, after));
}

void showWeeklyReport(int week)
{
    report::Report &r = report::get(QStringLiteral("DataReport12"));
    r.setDataSource(weeklyReportSource(week));
    // On a 1920×1080 screen, this gives a 1728×972 area placed at (96, 54).
    const double width = ui::screen::width() / 10 * 9;
    const double height = ui::screen::height() / 10 * 9;
    const QRectF area(
        (ui::screen::width() - width) / 2, (ui::screen::height() - height) / 2, width, height);
    // The column headers show the same three week numbers the source was built from.
    r.setCaption(QStringLiteral("Section2"), QStringLiteral("Label8"), QString::number(week - 1));
    r.setCaption(QStringLiteral("Section2"), QStringLiteral("Label7"), QString::number(week));
    r.setCaption(QStringLiteral("Section2"), QStringLiteral("Label9"), QString::number(week + 1));
    r.setCaption(QStringLiteral("Section4"), QStringLiteral("Label5"),
        QStringLiteral("MANUTENZIONI SETTIMANA N° ") + QString::number(week));
    r.show(nullptr, report::ShowMode::Modal, area);
}

} // namespace servicing_schedule
