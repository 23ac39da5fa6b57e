#pragma once

// The weekly plan Tbl_Planned: one row per unit, week w in the column at ordinal w + 5,
// each cell holding the three-letter codes of the servicing types that fall due in that
// week, joined by "/". These functions send their statements on the Main database and
// open no transaction of their own: the caller's action decides what stands together.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace servicing_schedule::plan {

// The ordinals of the week columns that marking and stripping address (weeks 1 to 145).
constexpr int kFirstWeekOrdinal = 6;
constexpr int kLastWeekOrdinal = 150;

// The first three characters of a type's name (fewer for a shorter name).
QString typeCode(const QString &typeName);
// "Set", "Ann", "Bie" and "Tri" are never marked; codes compare case-sensitively.
bool isNeverPlanned(const QString &code);

// The cell with the code added at its end; a cell that holds the code already is kept.
QString markedCell(const QString &cell, const QString &code);
// The cell without the codes, each removed with its separator; Null stays Null and an
// empty code removes nothing.
QVariant strippedCell(const QVariant &cell, const QStringList &codes);

// The unit's plan row, made with the unit's names and empty weeks when it has none.
struct Unit
{
    int model = 0;
    QString machine;
    QString modelName;
    int unit = 0;
    QString number;
};
void ensurePlanRow(const Unit &unit);
void deletePlanRow(int model, int unit);

// One week examined by markWeeks: the ordinal, the cell as it was read and the verdict,
// "ESISTE", "MANCA" or "NON INSERIRE".
struct MarkStep
{
    int ordinal = 0;
    QString cell;
    QString verdict;
};

// Marks the type's code into the unit's plan row from the week of `last` on, every
// `weeks` weeks up to week 145. A frequency that is no number or below one week steps
// one week at a time. The weeks are examined, and `step` told of each, even when the
// unit has no plan row or the code is never planned; then nothing is written.
void markWeeks(int model, int unit, const QDate &last, const QString &typeName,
    const QString &weeks, const std::function<void(const MarkStep &)> &step = {});

// Strips the codes from every week of the unit's plan row, reading the cells from
// `source` (Tbl_Planned or its work copy) and writing them into Tbl_Planned; `step` is
// told of each ordinal.
void stripWeeks(int model, int unit, const QStringList &codes, const QString &source,
    const std::function<void(int ordinal)> &step = {});

// Makes the work copy Tbl_Planned_2 again from Tbl_Planned's definition and fills it with
// the unit's plan row (all of them, should there be more), as Tbl_Planned has it now: the
// strip reads that row alone, and copying the whole plan at every change of a large plant
// grew the file and the change's time with the plan.
void copyPlanToWorkTable(int model, int unit);

} // namespace servicing_schedule::plan
