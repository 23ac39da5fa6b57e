#include "workload.h"

#include "form9.h"

#include <ado/error.h>
#include <ado/recordset.h>
#include <ado/values.h>
#include <ui/msgbox.h>
#include <ui/window.h>

#include <cmath>

namespace servicing_procedures {

namespace {

QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QVariant plantWeeklyMinutes()
{
    ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT Sum(Tbl_Assegna_M.Tot_Minuti_Sett) AS SommaDiTot_Minuti_Sett "
                       "FROM Tbl_Assegna_M;"));
    // A sum always yields its row; none would mean no minutes at all.
    if (rs.eof())
        return 0.0;
    return rs.field(QStringLiteral("SommaDiTot_Minuti_Sett")).value();
}

QString weeklyHoursText(double minutes)
{
    const double seconds = minutes * 60;
    const auto hours = static_cast<qint64>(std::trunc(seconds / 3600));
    const auto wholeMinutes = static_cast<qint64>(std::trunc(seconds / 60)) % 60;
    // The seconds are rounded half to even before the remainder is taken.
    const auto wholeSeconds = static_cast<qint64>(std::nearbyint(seconds)) % 60;
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(wholeMinutes) + QLatin1Char(':')
        + twoDigits(wholeSeconds);
}

QString peopleText(double minutes)
{
    const double people = minutes / 2400;
    if (people <= 1)
        return QStringLiteral("1");
    return ado::formatNumber(people, QStringLiteral("##,##0.0"));
}

QString modelsHeaderLine(int models, const QString &hours, const QString &people)
{
    return QStringLiteral("N° ") + QString::number(models)
        + QStringLiteral(" Macchine    [-Ore Settimanali: hh:mm:ss ") + hours
        + QStringLiteral(" -Persone Necessarie: ") + people + QLatin1Char(']');
}

QString workloadLine(const QString &hours, const QString &people)
{
    return QStringLiteral("Tempo previsto per le Manutenzioni inserite [-Ore Settimanali: "
                          "hh:mm:ss ")
        + hours + QStringLiteral(" -Persone Necessarie: ") + people + QLatin1Char(']');
}

void ShowWeeklyWorkload()
{
    // A Null, a grid or a rowset without a current row is passed over and the next step
    // runs; any other failure is shown and ends the routine where it stands.
    auto step = [](const auto &run) {
        try {
            run();
        } catch (const ado::Error &e) {
            const long n = e.number();
            if (n == ado::err::InvalidUseOfNull || n == ado::err::GridNoCurrentRow
                || n == ado::err::RowsetNotAvailable)
                return true;
            ui::MsgBox(e.text(), ui::vbOKOnly);
            return false;
        }
        return true;
    };

    QVariant total = 0.0;
    if (!step([&] { total = plantWeeklyMinutes(); }))
        return;
    QString hours = QStringLiteral("00:00:00");
    QString people;
    if (total.isNull()) {
        people = QStringLiteral("0");
    } else if (const double minutes = total.toDouble(); minutes > 0) {
        hours = weeklyHoursText(minutes);
        people = peopleText(minutes);
    }

    // Form9's header is written first: its mirror copies it into the main window, whose
    // own line then replaces the copy.
    if (!step([&] {
            Form9 &form = ui::form<Form9>();
            form.Label2->setCaption(
                modelsHeaderLine(form.Adodc5->recordset().recordCount(), hours, people));
        }))
        return;
    step([&] {
        ui::Registry::setControlText(
            QStringLiteral("frmMain"), QStringLiteral("Label1"), workloadLine(hours, people));
    });
}

} // namespace servicing_procedures
