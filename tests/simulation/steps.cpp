// The steps of a working day, each driven through its window as a user would, each writing
// into the simulation's own books what it asked the window to do.
#include "simulation.h"

#include "driving.h"

#include <ado/collation.h>
#include <ado/recordset.h>
#include <ado/values.h>
#include <machine_notes/form3.h>
#include <plant_registry/form10.h>
#include <plant_registry/form4.h>
#include <plant_registry/form5.h>
#include <purchasing/form17.h>
#include <servicing_schedule/form7.h>
#include <spare_parts_catalogue/form15.h>
#include <spare_parts_catalogue/form2.h>

namespace simulation {

namespace {

using servicing_schedule::Form7;

} // namespace

QList<int> Simulation::unitIds() const
{
    return m_units.keys();
}

QList<int> Simulation::rowsOfUnit(int unit) const
{
    QList<int> ids;
    for (const ScheduleRow &row : m_rows)
        if (row.unit == unit)
            ids << row.id;
    return ids;
}

// ---------------------------------------------------------------------------------------------
// Servicing done, stops and restarts (the schedule window)

// Most of what is due is done on the day; some waits for a later day, and a few are
// recorded with another date typed into the next-date picker. Now and then a note on the
// work follows.
void Simulation::markDueServicingDone()
{
    m_stepKind = m_drawnKind = QStringLiteral("servicing-done");
    openFromMenu<Form7>(&app_shell::frmMain::LblManutenzioni_Click);
    checkSchedule();
    const QDate today = ado::clock::today();
    const ado::Recordset due = ado::Recordset::query(
        QStringLiteral("SELECT ID FROM Tbl_Velkora WHERE Prossima <= ? ORDER BY Prossima, ID"),
        {today});
    QList<int> ids;
    for (int r = 0; r < due.recordCount(); ++r)
        ids << due.valueAt(r, 0).toInt();
    for (int id : ids) {
        if (chance(15))
            continue;
        const bool typed = chance(5);
        markDone(id, typed ? today.addDays(-1 - below(2)) : today, chance(3));
    }
}

bool Simulation::markDone(int rowId, const QDate &doneOn, bool withNote)
{
    m_windowInUse = QString::fromLatin1(Form7::Name);
    Form7 &f = ui::form<Form7>();
    if (!chooseGridRow(f.DataGrid1, QStringLiteral("ID"), rowId)) {
        violation(QStringLiteral("schedule"),
            QStringLiteral("row %1 due but not listed by the schedule window").arg(rowId));
        return false;
    }
    const int staff = pick(m_staff.keys());
    f.DataCombo5->setText(m_staff.value(staff));
    // The picker shows the due date; the date the work was done is put in its place.
    f.DTPicker2->setValue(doneOn);
    // Yes to the note question writes the note and shows the notes window on it; the
    // schedule window stays loaded beneath, not reloaded.
    expectAnswers({ui::vbYes, withNote ? ui::vbYes : ui::vbNo});
    f.Cmd_Eseguita->click();
    settle();

    ScheduleRow &row = m_rows[rowId];
    row.last = doneOn;
    row.next = doneOn.addDays(7 * row.weeks);
    m_stops.remove({row.unit, row.type});
    if (withNote)
        noteOfServicingDone(row, staff, doneOn);
    afterStep(withNote ? "servicing-done-with-note" : "servicing-done");
    checkSchedule();
    return true;
}

// The note of a servicing done is the unit's note of that date: the first one the unit
// already has on that date keeps its text and second type and takes the link, the staff
// member and the type "Manutenzione"; without one a note with only these is added.
void Simulation::noteOfServicingDone(const ScheduleRow &row, int staff, const QDate &doneOn)
{
    const QString date = ado::dateText(doneOn);
    Note *note = nullptr;
    for (Note &n : m_notes) {
        if (n.model == row.model && n.unit == row.unit && n.date == date) {
            note = &n;
            break;
        }
    }
    if (!note) {
        const int id = scalar(QStringLiteral("SELECT max(ID) FROM Tbl_Velkora_Note")).toInt();
        countCheck();
        if (id == 0 || m_notes.contains(id)) {
            violation(QStringLiteral("notes"),
                QStringLiteral("servicing of row %1 done with a note wrote none").arg(row.id));
            return;
        }
        note = &m_notes[id];
        note->id = id;
    }
    note->date = date;
    note->link = row.id;
    note->model = row.model;
    note->unit = row.unit;
    note->staff = staff;
    note->type = QStringLiteral("Manutenzione");
    checkNote(note->id);
}

// The unit's stop record of a type, made when the unit has none of that type.
StopRecord &Simulation::stopRecord(int unit, int type)
{
    const auto found = m_stops.find({unit, type});
    if (found != m_stops.end())
        return *found;
    StopRecord &made = m_stops[{unit, type}];
    made.made = ++m_stopRecordsMade;
    return made;
}

// The schedule window shows the stop state of a unit's first stop record in the order the
// records were made, whichever type the chosen row has: a unit whose first record runs again
// shows as running although another type still stands, and cannot be restarted there.
const StopRecord *Simulation::shownStop(int unit) const
{
    const StopRecord *first = nullptr;
    for (auto it = m_stops.cbegin(); it != m_stops.cend(); ++it)
        if (it.key().first == unit && (!first || it->made < first->made))
            first = &it.value();
    return first;
}

// A unit shown as running is stopped; half the time a unit shown as stopped, when there is
// one, runs again. A stop or a restart is recorded for every type the unit has a row of.
bool Simulation::stepStopOrRestart()
{
    QList<int> running;
    QList<int> stoppedUnits;
    for (int unit : unitIds()) {
        if (rowsOfUnit(unit).isEmpty())
            continue;
        const StopRecord *shown = shownStop(unit);
        (shown && shown->since ? stoppedUnits : running) << unit;
    }
    const bool stopped = !stoppedUnits.isEmpty() && chance(50);
    if (!stopped && running.isEmpty())
        return false;
    const int unit = stopped ? pick(stoppedUnits) : pick(running);

    Form7 &f = openFromMenu<Form7>(&app_shell::frmMain::LblManutenzioni_Click);
    checkSchedule();
    const QList<int> rows = rowsOfUnit(unit);
    if (!chooseGridRow(f.DataGrid1, QStringLiteral("ID"), pick(rows))) {
        violation(QStringLiteral("schedule"),
            QStringLiteral("a row of unit %1 not listed by the schedule window").arg(unit));
        return false;
    }
    const QDate today = ado::clock::today();
    const std::optional<QDate> shownSince = stopped ? shownStop(unit)->since : std::nullopt;
    countCheck();
    if (f.Frame2->isHidden() == stopped
        || (stopped && (f.DTPicker3->isHidden() || f.DTPicker3->value() != *shownSince)))
        violation(QStringLiteral("schedule"),
            QStringLiteral("unit %1 shown %2 since %3, expected %4")
                .arg(unit)
                .arg(f.Frame2->isHidden() ? QStringLiteral("running") : QStringLiteral("stopped"),
                    ado::dateText(f.DTPicker3->value()),
                    stopped ? QStringLiteral("stopped since ") + ado::dateText(*shownSince)
                            : QStringLiteral("running")));
    if (!stopped) {
        f.Cmd_Stop->click();
        const QDate since = today.addDays(-below(3));
        f.DTPicker3->setValue(since);
        expectAnswers({ui::vbYes});
        f.Cmd_Confirm->click();
        settle();
        for (int id : rows) {
            StopRecord &rec = stopRecord(unit, m_rows.value(id).type);
            rec.since = since;
            ++rec.count;
            rec.countedDays = 0;
        }
    } else {
        // Every type's stop counts from the stop date the window shows.
        const QDate since = *shownSince;
        f.Cmd_Avviamento->click();
        expectAnswers({ui::vbYes});
        f.Cmd_Confirm->click();
        settle();
        for (int id : rows) {
            StopRecord &rec = stopRecord(unit, m_rows.value(id).type);
            rec.since.reset();
            rec.totalDays += since.daysTo(today);
            rec.countedDays = 0;
        }
    }
    afterStep(stopped ? "restart" : "stop");
    checkSchedule();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Notes

bool Simulation::stepNote()
{
    if (m_units.isEmpty())
        return false;
    if (chance(10))
        return writeNote(nullptr);
    const Unit unit = m_units.value(pick(unitIds()));
    return writeNote(&unit);
}

// A note on a unit, or a general note (no machine chosen), written in the notes window.
// Its date is today's; the window has no staff member to give it.
bool Simulation::writeNote(const Unit *unit)
{
    using machine_notes::Form3;
    Form3 &f = openFromMenu<Form3>(&app_shell::frmMain::lblNoteBooks_Click);
    Note note;
    note.date = ado::dateText(ado::clock::today());
    note.text = pick(kNoteTexts);
    note.type = pick(kNoteTypes);
    note.type2 = pick(kNoteTypes2);
    expectAnswers({});
    if (unit) {
        const Model model = m_models.value(unit->model);
        note.model = unit->model;
        note.unit = unit->id;
        note.text += QLatin1Char(' ') + unit->number;
        f.DataCombo3->setText(model.machine);
        f.DataCombo2->setText(model.name);
        f.DataCombo1->setText(unit->number);
    }
    f.Txt_Nota->setText(note.text);
    f.DataCombo5->setText(note.type);
    f.DataCombo4->setText(note.type2);
    checkKeyBoxes();
    const int before = scalar(QStringLiteral("SELECT max(ID) FROM Tbl_Velkora_Note")).toInt();
    f.Cmd_Add_Note->click();
    settle();

    countCheck();
    const ado::Recordset added = ado::Recordset::query(
        QStringLiteral("SELECT ID FROM Tbl_Velkora_Note WHERE ID > ?"), {before});
    if (added.recordCount() != 1) {
        violation(QStringLiteral("notes"),
            QStringLiteral("a note of unit %1 (model %2) added %3 rows")
                .arg(note.unit)
                .arg(note.model)
                .arg(added.recordCount()));
    } else {
        note.id = added.valueAt(0, 0).toInt();
        m_notes.insert(note.id, note);
        checkNote(note.id);
    }
    afterStep(unit ? "note" : "general-note");
    return true;
}

// A note chosen in the list of every note and then in the notes grid, its text and types
// written over. The change gives the note the date of the window's picker (today, the
// window being opened from the menu) and no staff member; its unit is the one the editor
// shows, its own.
bool Simulation::stepChangeNote()
{
    QList<int> candidates;
    for (const Note &n : std::as_const(m_notes)) {
        const bool general = n.model == 0 && n.unit == 0;
        const bool unitStands = m_units.contains(n.unit) && m_units.value(n.unit).model == n.model
            && m_models.contains(n.model);
        if (general || unitStands)
            candidates << n.id;
    }
    if (candidates.isEmpty())
        return false;
    Note &note = m_notes[pick(candidates)];
    using machine_notes::Form3;
    Form3 &f = openFromMenu<Form3>(&app_shell::frmMain::lblNoteBooks_Click);
    expectAnswers({});
    if (!chooseGridRow(f.DataGrid3, QStringLiteral("ID"), note.id, 5)
        || !chooseGridRow(f.DataGrid1, QStringLiteral("ID"), note.id, 5)) {
        violation(QStringLiteral("notes"), QStringLiteral("note %1 not listed").arg(note.id));
        return false;
    }
    checkKeyBoxes();
    countCheck();
    if (f.Txt_Nota->text() != note.text || f.DataCombo5->text() != note.type
        || f.DataCombo4->text() != note.type2)
        violation(QStringLiteral("notes"),
            QStringLiteral("note %1 shows [%2] %3/%4, stored [%5] %6/%7")
                .arg(note.id)
                .arg(f.Txt_Nota->text(), f.DataCombo5->text(), f.DataCombo4->text(), note.text,
                    note.type, note.type2));
    note.text = pick(kNoteTexts) + QStringLiteral(" (rivista)");
    note.type = pick(kNoteTypes);
    note.type2 = pick(kNoteTypes2);
    f.Txt_Nota->setText(note.text);
    f.DataCombo5->setText(note.type);
    f.DataCombo4->setText(note.type2);
    f.Cmd_Add_Note->click();
    settle();
    note.date = ado::dateText(ado::clock::today());
    note.staff = 0;
    checkNote(note.id);
    afterStep("change-note");
    return true;
}

// ---------------------------------------------------------------------------------------------
// Stock corrected by hand (the part descriptions window)

bool Simulation::stepStockCorrection()
{
    if (m_items.isEmpty())
        return false;
    return correctStock(m_items[pick(m_items.keys())], std::nullopt);
}

// The stock typed over in the part descriptions window: to the figure given, or a few
// pieces off what the books hold.
bool Simulation::correctStock(Item &item, std::optional<qint64> to)
{
    using spare_parts_catalogue::Form2;
    Form2 &f = openFromMenu<Form2>(&app_shell::frmMain::lblDescRicambi_Click);
    expectAnswers({});
    if (!chooseByKey(f.List1, item.category) || !chooseByKey(f.List2, item.id)) {
        violation(QStringLiteral("stock"),
            QStringLiteral("item %1 not listed under its category").arg(item.id));
        return false;
    }
    checkMessages();
    const qint64 expected = expectedStock(item);
    countCheck();
    if (ado::val(f.Txt_Giacenza->text()) != double(expected))
        violation(QStringLiteral("stock"),
            QStringLiteral("item %1 shows stock %2, expected %3")
                .arg(item.id)
                .arg(f.Txt_Giacenza->text())
                .arg(expected));
    const qint64 corrected = to ? *to : std::max<qint64>(0, expected - 3 + below(9));
    typeInto(f.Txt_Giacenza, QString::number(corrected));
    expectAnswers({ui::vbYes});
    f.Cmd_Edit->click();
    settle();
    item.corrections += corrected - expected;
    afterStep("stock-correction");
    return true;
}

// ---------------------------------------------------------------------------------------------
// Deleting a unit

// Yes to every question: the unit goes from the schedule and the plan too. Its stop
// records and notes stay, as kept on purpose.
bool Simulation::stepDeleteUnit()
{
    if (m_units.size() < 2)
        return false;
    const Unit unit = m_units.value(pick(unitIds()));
    const Model model = m_models.value(unit.model);
    using plant_registry::Form10;
    Form10 &f = openFromMenu<Form10>(&app_shell::frmMain::lblNum_Macc_Click);
    expectAnswers({});
    if (!chooseByKey(f.List1, model.machine) || !chooseByKey(f.List2, model.id)
        || !chooseByKey(f.List3, unit.id)) {
        violation(
            QStringLiteral("keys"), QStringLiteral("unit %1 not listed for deleting").arg(unit.id));
        return false;
    }
    expectAnswers({ui::vbYes, ui::vbYes, ui::vbYes});
    f.Cmd_Delete->click();
    settle();
    m_units.remove(unit.id);
    for (int id : rowsOfUnit(unit.id))
        m_rows.remove(id);
    afterStep("delete-unit");
    return true;
}

} // namespace simulation
