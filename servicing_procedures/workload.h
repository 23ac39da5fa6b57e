#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace servicing_procedures {

// The plant's weekly minutes: the sum over every assignment, Null when none has a value.
QVariant plantWeeklyMinutes();

// Hours, minutes and seconds of a number of minutes, each of at least two digits and the
// hours of any length: 90 gives 01:30:00, 12.5 gives 00:12:30, 3600 gives 60:00:00.
QString weeklyHoursText(double minutes);

// The people a weekly total needs, one person working 2400 minutes a week: "1" up to one
// person's week, above it the ratio with one decimal (3600 gives "1,5").
QString peopleText(double minutes);

// The general-procedures window's header line and the main window's workload line.
QString modelsHeaderLine(int models, const QString &hours, const QString &people);
QString workloadLine(const QString &hours, const QString &people);

// Minutes as hours and minutes joined by ":", each of at least two digits and the hours of
// any length: 65 gives "01:05", 100.5 gives "01:40", 6150 gives "102:30". A text is read as
// the number it stands for; Null, minutes never computed, gives ":" alone.
QString HoursMinutesText(const QVariant &minutes);

// A weekly figure as it is stored: rounded to two decimals exactly as its "##,##0.00" text
// shows it.
double weeklyFigure(double minutes);

// What the figures of one assignment, a model and a servicing type, are made of: the sum of
// its procedures' minutes and the type's weekly coefficient. None when the pair has no
// procedure, or its model or type is missing.
struct ProcedureMinutes
{
    double minutes = 0;
    double coefficient = 0;
};
std::optional<ProcedureMinutes> assignmentMinutes(int model, int type);

// The numbered units of the model while the pair has an assignment row, 0 without one. Each
// unit counts once, however many assignment rows the pair has.
int assignmentUnits(int model, int type);

// Computes the six figures of the pair and writes them into every assignment row of the
// pair; gives back the minutes of one servicing. Without any procedure of the pair nothing
// is written and nothing comes back. Failures reach the caller.
std::optional<double> StoreAssignmentWorkload(int model, int type);

// Gives every schedule row of the pair the minutes of one servicing.
void CopyMinutesToSchedule(int model, int type, double minutes);

// Writes the plant's weekly workload into Form9's header (loading the window hidden when
// it is not loaded) and into the main window's workload line. Shows its own failures:
// none reaches the caller.
void ShowWeeklyWorkload();

} // namespace servicing_procedures
