// Day steps on the schedule and the models: rows changed and deleted in the schedule
// window, a type assigned to a model and scheduled, a model registered and scheduled, a
// model deleted.
#include "simulation.h"

#include <ado/recordset.h>
#include <ado/values.h>
#include <plant_registry/form10.h>
#include <plant_registry/form5.h>
#include <servicing_schedule/form7.h>

namespace simulation {

namespace {

using servicing_schedule::Form7;

} // namespace

// A row of a unit that has no stop record for it: such a row's next date is recomputed
// at every load, so a typed one would not stand.
bool Simulation::stepChangeScheduleRow()
{
    QList<int> candidates;
    for (const ScheduleRow &row : std::as_const(m_rows))
        if (!m_stops.contains({row.unit, row.type}))
            candidates << row.id;
    if (candidates.isEmpty())
        return false;
    ScheduleRow &row = m_rows[pick(candidates)];
    Form7 &f = openFromMenu<Form7>(&app_shell::frmMain::LblManutenzioni_Click);
    checkSchedule();
    if (!chooseGridRow(f.DataGrid1, QStringLiteral("ID"), row.id)) {
        violation(QStringLiteral("schedule"),
            QStringLiteral("row %1 not listed by the schedule window").arg(row.id));
        return false;
    }
    const QDate today = ado::clock::today();
    const QDate last = today.addDays(-below(21));
    // The interval is the type's: another interval is another type of the model, one that
    // the unit has no row of and no stop record for.
    int type = row.type;
    if (chance(40)) {
        QList<int> others;
        for (int t : m_models.value(row.model).types) {
            bool used = m_stops.contains({row.unit, t});
            for (int id : rowsOfUnit(row.unit))
                used = used || m_rows.value(id).type == t;
            if (!used)
                others << t;
        }
        if (!others.isEmpty()) {
            type = pick(others);
            f.DataCombo4->setText(typeName(type));
        }
    }
    const int weeks = typeWeeks(type);
    const QDate next = last.addDays(7 * weeks);
    f.DTPicker1->setValue(last);
    f.DTPicker2->setValue(next);
    expectAnswers({ui::vbYes});
    f.Cmd_Edit->click();
    settle();
    countCheck();
    const ado::Recordset stored = ado::Recordset::query(
        QStringLiteral("SELECT Ultima, Prossima, Frequenza_Sett, ID_VELK_TIPO FROM Tbl_Velkora "
                       "WHERE ID = ?"),
        {row.id});
    if (stored.eof() || stored.field(0).value().toDate() != last
        || stored.field(1).value().toDate() != next || stored.field(2).value().toInt() != weeks
        || stored.field(3).value().toInt() != type) {
        QStringList shown;
        for (const ui::ShownMessage &m : m_prompt->shown())
            shown << m.title;
        violation(QStringLiteral("schedule"),
            QStringLiteral("row %1 not changed to %2, %3, type %4 [%5]")
                .arg(row.id)
                .arg(ado::dateText(last), ado::dateText(next))
                .arg(type)
                .arg(shown.join(QStringLiteral(" | "))));
    }
    row.last = last;
    row.next = next;
    row.type = type;
    row.weeks = weeks;
    row.planFrom = last;
    row.planWeeks = weeks;
    afterStep("change-schedule-row");
    checkSchedule();
    return true;
}

// Rows of a stopped unit stay: its restart needs a row to be chosen by.
bool Simulation::stepDeleteScheduleRow()
{
    QList<int> candidates;
    for (const ScheduleRow &row : std::as_const(m_rows)) {
        const auto stop = m_stops.constFind({row.unit, row.type});
        if (stop == m_stops.cend() || !stop->since)
            candidates << row.id;
    }
    if (candidates.isEmpty())
        return false;
    const int id = pick(candidates);
    Form7 &f = openFromMenu<Form7>(&app_shell::frmMain::LblManutenzioni_Click);
    if (!chooseGridRow(f.DataGrid1, QStringLiteral("ID"), id)) {
        violation(QStringLiteral("schedule"),
            QStringLiteral("row %1 not listed by the schedule window").arg(id));
        return false;
    }
    expectAnswers({ui::vbYes});
    f.Cmd_Delete->click();
    settle();
    m_rows.remove(id);
    afterStep("delete-schedule-row");
    checkSchedule();
    return true;
}

// A type the model lacks, with its procedure's minutes, then a row of it on every unit.
bool Simulation::stepAssignAndSchedule()
{
    QList<int> candidates;
    for (const Model &m : std::as_const(m_models))
        if (m.types.size() < kPlantTypes.size())
            candidates << m.id;
    if (candidates.isEmpty())
        return false;
    Model &m = m_models[pick(candidates)];
    QList<int> types;
    for (int t : kPlantTypes)
        if (!m.types.contains(t))
            types << t;
    const int type = pick(types);
    if (!assignType(m, type))
        return false;
    const QDate today = ado::clock::today();
    openFromMenu<Form7>(&app_shell::frmMain::LblManutenzioni_Click);
    for (const Unit &u : std::as_const(m_units))
        if (u.model == m.id)
            scheduleRow(u, type, today.addDays(-below(7)));
    afterStep("assign-and-schedule");
    checkSchedule();
    return true;
}

// A new model under an existing machine, numbered, registered with a procedure, given a
// type and scheduled.
bool Simulation::stepNewModel()
{
    return newModel(pick(m_departments.keys()));
}

bool Simulation::newModel(int department)
{
    Model m;
    m.machine = QStringLiteral("MC%1").arg(1 + below(25), 2, 10, QLatin1Char('0'));
    m.name = nextName(QStringLiteral("MD"), 4);
    m.department = department;
    openFromMenu<plant_registry::Form5>(&app_shell::frmMain::lblMacc_Click);
    if (!addModel(m))
        return false;
    openFromMenu<plant_registry::Form10>(&app_shell::frmMain::lblNum_Macc_Click);
    QList<Unit> units;
    const int count = 1 + below(3);
    for (int i = 0; i < count; ++i) {
        Unit u;
        u.model = m.id;
        u.number = QStringLiteral("N%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        if (addUnit(u))
            units << u;
    }
    if (!registerModel(m))
        return false;
    const int type = pick(kPlantTypes);
    if (!assignType(m_models[m.id], type))
        return false;
    const QDate today = ado::clock::today();
    openFromMenu<Form7>(&app_shell::frmMain::LblManutenzioni_Click);
    for (const Unit &u : std::as_const(units))
        scheduleRow(u, type, today.addDays(-below(7)));
    afterStep("new-model");
    checkSchedule();
    return true;
}

// Yes to the question: the model goes with its registration, assignments, schedule rows
// and plan rows; its units stay in the numbering, kept on purpose, and leave the books.
bool Simulation::stepDeleteModel()
{
    if (m_models.size() < 40)
        return false;
    const int id = pick(m_models.keys());
    using plant_registry::Form5;
    Form5 &f = openFromMenu<Form5>(&app_shell::frmMain::lblMacc_Click);
    expectAnswers({});
    if (!chooseGridRow(f.DataGrid1, QStringLiteral("ID_MODELLO"), id)) {
        violation(QStringLiteral("keys"), QStringLiteral("model %1 not listed").arg(id));
        return false;
    }
    expectAnswers({ui::vbYes});
    f.Cmd_Delete->click();
    settle();
    m_models.remove(id);
    for (const int unit : m_units.keys())
        if (m_units.value(unit).model == id)
            m_units.remove(unit);
    for (const int row : m_rows.keys())
        if (m_rows.value(row).model == id)
            m_rows.remove(row);
    countCheck();
    for (const char *table :
        {"Tbl_Macchina", "Tbl_Proc_General_Macc", "Tbl_Assegna_M", "Tbl_Velkora", "Tbl_Planned"}) {
        // The table names are this program's own constants.
        const int left
            = ado::Recordset::query(QStringLiteral("SELECT count(*) FROM %1 WHERE ID_MODELLO = ?")
                                        .arg(QString::fromLatin1(table)),
                {id})
                  .field(0)
                  .value()
                  .toInt();
        if (left != 0)
            violation(QStringLiteral("orphans"),
                QStringLiteral("%1 keeps %2 rows of deleted model %3")
                    .arg(QString::fromLatin1(table))
                    .arg(left)
                    .arg(id));
    }
    afterStep("delete-model");
    return true;
}

} // namespace simulation
