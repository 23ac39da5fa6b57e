// The plant the daily-path benchmarks run on: built once into a folder beside the bench
// programs and kept there, so each run only copies it into its own program folder.
#pragma once

#include <QDate>
#include <QString>

namespace benchplant {

// The shape of a plant. The defaults are a plant at full size: 100,000 schedule rows over
// 20,000 units (each with its plan row) of 2,000 models in 2,000 departments, 8,000
// servicing assignments with their procedures, 1,000 stop records, 60,000 interventions,
// 50,000 notes and 20,000 catalogue items. The schedule grows by units: each unit has
// five rows. A plant of another number of notes is kept in a folder of its own.
struct Shape
{
    int scheduleRows = 100000;
    int models = 2000;
    int departments = 2000;
    int assignmentsPerModel = 4;
    int stops = 1000;
    int interventions = 60000;
    int notes = 50000;
    int items = 20000;
    int staff = 300;

    int units() const { return scheduleRows / kRowsPerUnit; }
    static constexpr int kRowsPerUnit = 5;
};

// The day the plant's dates are spread around: about 14 % of the schedule falls due by
// the day after it, a part of that overdue by up to three months. Benchmarks set the
// program's clock to it, so the share stays the same whenever they run.
QDate referenceDay();

// The password the plant's database is keyed with; the program folders get it in their
// Velkora.ini.
QString password();

// The folder that holds the built plant of this shape, beside the running program;
// built first when it is missing or was built by another version of this builder or of
// the schema. Tells on standard output how long building took.
QString keptPlant(const Shape &shape = Shape());

// Copies the kept plant into `programFolder` (an existing, empty folder) with its
// settings, so the run's changes never reach the kept copy.
void copyPlantTo(const QString &programFolder, const Shape &shape = Shape());

} // namespace benchplant
