/*
 * Computes the servicing workload of each assignment and of the whole plant, and shows the plant's
 * figures. StoreAssignmentWorkload builds a model and type's figures from its procedures' minutes,
 * its type's weekly coefficient and its model's numbered units, and writes them into the pair's
 * Tbl_Assegna_M rows. ShowWeeklyWorkload later sums Tot_Minuti_Sett over all assignments and turns
 * that sum into an hours text and a people count for two captions. Weekly figures are stored
 * through weeklyFigure, so each stored number equals its two-decimal text.
 */
#include "workload.h"

#include "form9.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/recordset.h>
#include <ado/values.h>
#include <ui/msgbox.h>
#include <ui/window.h>

#include <cmath>

namespace servicing_procedures {

namespace {

// Pads on the left with zeros to at least two characters; longer numbers stay whole, so 123 stays
// "123".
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
    // The field's value is returned unconverted, so the caller can tell a Null sum from zero.
    return rs.field(QStringLiteral("SommaDiTot_Minuti_Sett")).value();
}

QString weeklyHoursText(double minutes)
{
    const double seconds = minutes * 60;
    const auto hours = static_cast<qint64>(std::trunc(seconds / 3600));
    // 61.25 minutes is 3675 seconds: hours trunc(1.02) = 1, minutes trunc(61.25) = 61, and 61 % 60
    // = 1, seconds 3675 % 60 = 15, giving 01:01:15.
    const auto wholeMinutes = static_cast<qint64>(std::trunc(seconds / 60)) % 60;
    // The seconds are rounded half to even before the remainder is taken.
    const auto wholeSeconds = static_cast<qint64>(std::nearbyint(seconds)) % 60;
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(wholeMinutes) + QLatin1Char(':')
        + twoDigits(wholeSeconds);
}

QString peopleText(double minutes)
{
    const double people = minutes / 2400;
    // The ratio is not rounded up to whole people: 2640 minutes gives 1.1, shown in the
    // one-decimal format.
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

QString HoursMinutesText(const QVariant &minutes)
{
    if (!minutes.isValid() || minutes.isNull())
        return QStringLiteral(":");
    double value = 0;
    // A string goes through ado::parseNumber, and text that is no number raises TypeMismatch
    // instead of being read as 0.
    if (minutes.typeId() == QMetaType::QString) {
        const auto parsed = ado::parseNumber(minutes.toString());
        if (!parsed)
            throw ado::Error(ado::err::TypeMismatch, QStringLiteral("Tipo non corrispondente"));
        value = *parsed;
    } else {
        value = minutes.toDouble();
    }
    const double seconds = value * 60;
    const auto hours = static_cast<qint64>(std::trunc(seconds / 3600));
    const auto wholeMinutes = static_cast<qint64>(std::trunc(seconds / 60)) % 60;
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(wholeMinutes);
}

double weeklyFigure(double minutes)
{
    // Read back from the very text the figure shows, so sums of stored figures add up to
    // the sums of what the user reads.
    return ado::parseNumber(ado::formatNumber(minutes, QStringLiteral("##,##0.00"))).value_or(0);
}

std::optional<ProcedureMinutes> assignmentMinutes(int model, int type)
{
    // The coefficient is named: a grouped column would otherwise carry its table's name.
    ado::Recordset rs = ado::Recordset::query(
        QStringLiteral(
            "SELECT Sum(Tbl_ProcedureM.Minuti) AS SommaDiMinuti, "
            "Tbl_Velk_Tipo.Koeff_Settimanale AS Koeff_Settimanale FROM Tbl_Macchina INNER JOIN "
            "(Tbl_Velk_Tipo INNER JOIN Tbl_ProcedureM ON Tbl_Velk_Tipo.ID_VELK_TIPO "
            "= Tbl_ProcedureM.ID_VELK_TIPO) ON Tbl_Macchina.ID_MODELLO = "
            "Tbl_ProcedureM.ID_MODELLO WHERE Tbl_ProcedureM.ID_MODELLO = ? AND "
            "Tbl_ProcedureM.ID_VELK_TIPO = ? GROUP BY "
            "Tbl_Velk_Tipo.Koeff_Settimanale, Tbl_ProcedureM.ID_MODELLO, "
            "Tbl_ProcedureM.ID_VELK_TIPO"),
        {model, type});
    if (rs.eof())
        return std::nullopt;
    return ProcedureMinutes {rs.field(QStringLiteral("SommaDiMinuti")).value().toDouble(),
        rs.field(QStringLiteral("Koeff_Settimanale")).value().toDouble()};
}

int assignmentUnits(int model, int type)
{
    // EXISTS only gates the count and joins nothing. Count over the column skips Null numbers.
    ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT Count(Tbl_Numerazione.Numerazione) AS ConteggioDiNumerazione "
                       "FROM Tbl_Numerazione WHERE Tbl_Numerazione.ID_MODELLO = ? AND EXISTS "
                       "(SELECT 1 FROM Tbl_Assegna_M WHERE Tbl_Assegna_M.ID_MODELLO = ? AND "
                       "Tbl_Assegna_M.ID_VELK_TIPO = ?)"),
        {model, model, type});
    return rs.eof() ? 0 : rs.field(QStringLiteral("ConteggioDiNumerazione")).value().toInt();
}

std::optional<double> StoreAssignmentWorkload(int model, int type)
{
    const std::optional<ProcedureMinutes> sum = assignmentMinutes(model, type);
    if (!sum)
        return std::nullopt;
    const int units = assignmentUnits(model, type);
    // With 30 minutes, coefficient 2 and 3 units, one unit's week is 60 and all units make 180.
    // Tot_Ore_Sett is then "03:00" and Tempo_Ore is "00:30".
    const double perUnit = weeklyFigure(sum->minutes * sum->coefficient);
    const double allUnits = weeklyFigure(sum->minutes * units * sum->coefficient);
    // When the pair has no assignment row, nothing is updated, but the minutes still come back.
    ado::Connection().execute(
        QStringLiteral("UPDATE Tbl_Assegna_M SET Tempo_Minuti = ?, Tempo_Ore = ?, "
                       "Minuti_Sett = ?, Num_Macchine = ?, Tot_Minuti_Sett = ?, "
                       "Tot_Ore_Sett = ? WHERE Tbl_Assegna_M.ID_MODELLO = ? AND "
                       "Tbl_Assegna_M.ID_VELK_TIPO = ?"),
        {sum->minutes, HoursMinutesText(sum->minutes), perUnit, units, allUnits,
            HoursMinutesText(allUnits), model, type});
    return sum->minutes;
}

void CopyMinutesToSchedule(int model, int type, double minutes)
{
    ado::Connection().execute(QStringLiteral("UPDATE Tbl_Velkora SET Tempo_Minuti = ? WHERE "
                                             "Tbl_Velkora.ID_MODELLO = ? AND "
                                             "Tbl_Velkora.ID_VELK_TIPO = ?"),
        {minutes, model, type});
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
    // A failure that is passed over leaves total at 0.0. Any other failure ends the routine with
    // nothing written.
    if (!step([&] { total = plantWeeklyMinutes(); }))
        return;
    QString hours = QStringLiteral("00:00:00");
    QString people;
    // A Null sum shows 0 people. A total of zero or less keeps 00:00:00 and leaves the people text
    // empty.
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
            // The model count is the number of rows in Form9's Adodc5 list.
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
