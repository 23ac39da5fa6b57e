/*
 * Reads and rewrites one unit's row of the weekly plan, where each cell holds "/"-joined
 * three-letter type codes. markedCell and strippedCell do the text work on a single cell.
 * markWeeks and stripWeeks open the row, change cells by column ordinal in memory and call update
 * once, and only when some cell changed. copyPlanToWorkTable snapshots the unit's row into
 * Tbl_Planned_2, so stripWeeks can read the snapshot as source while it writes Tbl_Planned.
 */
#include "weeklyplan.h"

#include <ado/connection.h>
#include <ado/values.h>
#include <database/database.h>

#include <cmath>

namespace servicing_schedule::plan {

namespace {

const QString kPlanned = QStringLiteral("Tbl_Planned");
const QString kWorkCopy = QStringLiteral("Tbl_Planned_2");

// The row comes with every field, so a field's ordinal is the week column's ordinal.
ado::Recordset openPlanRow(const QString &table, int model, int unit)
{
    return ado::Recordset::query(QStringLiteral("Select * from ") + table
            + QStringLiteral(" where ID_MODELLO = ? AND ID_NUM = ?"),
        {model, unit});
}

// Whole weeks between two marks; anything that is not at least one week steps by one.
int stepOf(const QString &weeks)
{
    // "4" steps by 4, "2.7" by 2, "0.5" or "abc" by 1; a huge value is capped at 150, and then
    // only the first week is visited.
    const std::optional<double> value = ado::parseNumber(weeks.trimmed());
    if (!value || !std::isfinite(*value) || *value < 1)
        return 1;
    return int(std::min<double>(std::floor(*value), kLastWeekOrdinal));
}

} // namespace

QString typeCode(const QString &typeName)
{
    // "Abcdef" gives "Abc"; a two-letter name gives both letters.
    return typeName.left(3);
}

bool isNeverPlanned(const QString &code)
{
    static const QStringList never = {
        QStringLiteral("Set"), QStringLiteral("Ann"), QStringLiteral("Bie"), QStringLiteral("Tri")};
    // The match is exact: "set" is not in the list.
    return never.contains(code);
}

QString markedCell(const QString &cell, const QString &code)
{
    if (cell.isEmpty())
        return code;
    // The match is by substring: cell "Def/Abc" with code "Abc" is kept, cell "Def" becomes
    // "Def/Abc", and an empty cell becomes "Abc".
    if (cell.contains(code))
        return cell;
    return cell + QLatin1Char('/') + code;
}

// A code in the middle or at the end goes with the "/" before it, one at the start with
// the "/" after it, one alone by itself; so the other codes keep their separators.
QVariant strippedCell(const QVariant &cell, const QStringList &codes)
{
    if (cell.isNull())
        return cell;
    QString text = cell.toString();
    for (const QString &code : codes) {
        // An empty code would make the first removal take out every "/".
        if (code.isEmpty())
            continue;
        // For "Aaa/Bbb/Ccc", stripping "Bbb" removes "/Bbb" and leaves "Aaa/Ccc". Stripping "Aaa"
        // from "Aaa/Bbb" finds no "/Aaa", so "Aaa/" goes and "Bbb" is left.
        text.remove(QLatin1Char('/') + code);
        text.remove(code + QLatin1Char('/'));
        text.remove(code);
    }
    return text;
}

void ensurePlanRow(const Unit &u)
{
    ado::Recordset row = openPlanRow(kPlanned, u.model, u.unit);
    // An existing row is left as it is; its names are not refreshed from u.
    if (!row.eof())
        return;
    row.addNew();
    row[QStringLiteral("ID_MODELLO")] = u.model;
    row[QStringLiteral("Macchina")] = u.machine;
    row[QStringLiteral("Modello")] = u.modelName;
    row[QStringLiteral("ID_NUM")] = u.unit;
    row[QStringLiteral("Numerazione")] = u.number;
    row.update();
}

void deletePlanRow(int model, int unit)
{
    ado::Connection().execute(
        QStringLiteral("Delete from Tbl_Planned WHERE ID_Modello = ? and ID_NUM = ?"),
        {model, unit});
}

// The row is read once, before any mark of the run, and written back once at the end:
// every week is visited once, so the cells read are the cells each mark extends.
void markWeeks(int model, int unit, const QDate &last, const QString &typeName,
    const QString &weeks, const std::function<void(const MarkStep &)> &step)
{
    const QString code = typeCode(typeName);
    const bool never = isNeverPlanned(code);
    ado::Recordset row = openPlanRow(kPlanned, model, unit);
    const bool found = !row.eof();
    const int stride = stepOf(weeks);
    bool changed = false;
    // Week w sits at ordinal w + 5. With last in week 10 and a stride of 4, the loop visits
    // ordinals 15, 19, 23 and so on, up to 150.
    for (int i = ado::weekOfYear(last) + 5; i <= kLastWeekOrdinal; i += stride) {
        MarkStep s;
        s.ordinal = i;
        // With no row, or an ordinal past the row's fields, the cell stays empty and the verdict
        // is still given.
        if (found && i < row.fieldCount()) {
            const QVariant value = row[i].value();
            s.cell = value.isNull() ? QString() : value.toString();
        }
        // A never-planned code yields "NON INSERIRE" even when the cell already holds it.
        s.verdict = never           ? QStringLiteral("NON INSERIRE")
            : s.cell.contains(code) ? QStringLiteral("ESISTE")
                                    : QStringLiteral("MANCA");
        // Only a missing code on an existing column is written, so re-running over the same weeks
        // changes nothing.
        if (found && i < row.fieldCount() && s.verdict == QLatin1String("MANCA")) {
            row[i] = markedCell(s.cell, code);
            changed = true;
        }
        if (step)
            step(s);
    }
    if (changed)
        row.update();
}

void stripWeeks(int model, int unit, const QStringList &codes, const QString &source,
    const std::function<void(int ordinal)> &step)
{
    const ado::Recordset from = openPlanRow(source, model, unit);
    ado::Recordset to = source == kPlanned ? from : openPlanRow(kPlanned, model, unit);
    // If either row is missing, no cell is touched, but step still hears of every ordinal from 6
    // to 150.
    const bool found = !from.eof() && !to.eof();
    bool changed = false;
    for (int i = kFirstWeekOrdinal; i <= kLastWeekOrdinal; ++i) {
        if (found && i < from.fieldCount() && i < to.fieldCount()) {
            const QVariant before = to[i].value();
            const QVariant after = strippedCell(from[i].value(), codes);
            // The Null check counts a Null-to-empty difference as a change even where the two
            // values compare equal.
            if (after != before || after.isNull() != before.isNull()) {
                to[i] = after;
                changed = true;
            }
        }
        if (step)
            step(i);
    }
    if (changed)
        to.update();
}

void copyPlanToWorkTable(int model, int unit)
{
    ado::Connection connection;
    // The table is recreated each time, so it never holds rows of an earlier unit.
    database::recreateWorkTable(connection, kWorkCopy);
    connection.execute(QStringLiteral("INSERT INTO Tbl_Planned_2 SELECT Tbl_Planned.* FROM "
                                      "Tbl_Planned WHERE ID_MODELLO = ? AND ID_NUM = ?"),
        {model, unit});
}

} // namespace servicing_schedule::plan
