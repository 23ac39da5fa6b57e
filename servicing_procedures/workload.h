#pragma once

#include <QString>
#include <QVariant>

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

// Writes the plant's weekly workload into Form9's header (loading the window hidden when
// it is not loaded) and into the main window's workload line. Shows its own failures:
// none reaches the caller.
void ShowWeeklyWorkload();

} // namespace servicing_procedures
