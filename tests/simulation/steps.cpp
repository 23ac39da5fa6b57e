// The steps of a working day, each driven through its window as a user would, each writing
// into the simulation's own books what it asked the window to do.
#include "simulation.h"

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

#include <QTest>

namespace simulation {

namespace {

using servicing_schedule::Form7;

void typeInto(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    box->clear();
    // A box that refills itself when emptied (the minutes show "0") is typed over.
    box->selectAll();
    QTest::keyClicks(box, text);
}

QVariant scalar(const QString &sql, const QVariantList &params = {})
{
    const ado::Recordset rs = ado::Recordset::query(sql, params);
    return rs.eof() ? QVariant() : rs.field(0).value();
}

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
// recorded with another date typed into the next-date picker.
void Simulation::markDueServicingDone()
{
    m_stepKind = QStringLiteral("servicing-done");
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
        markDone(id, typed ? today.addDays(-1 - below(2)) : today, typed);
    }
}

bool Simulation::markDone(int rowId, const QDate &doneOn, bool typedByHand)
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
    Q_UNUSED(typedByHand);
    expectAnswers({ui::vbYes, ui::vbNo});
    f.Cmd_Eseguita->click();
    settle();

    ScheduleRow &row = m_rows[rowId];
    row.last = doneOn;
    row.next = doneOn.addDays(7 * row.weeks);
    m_stops.remove({row.unit, row.type});
    afterStep("servicing-done");
    checkSchedule();
    return true;
}

bool Simulation::stepStopOrRestart()
{
    QList<int> candidates;
    for (int unit : unitIds())
        if (!rowsOfUnit(unit).isEmpty())
            candidates << unit;
    if (candidates.isEmpty())
        return false;
    // Half the time a stopped unit, when there is one, runs again.
    QList<int> stoppedUnits;
    for (auto it = m_stops.cbegin(); it != m_stops.cend(); ++it)
        if (it.value().since && m_units.contains(it.key().first)
            && !stoppedUnits.contains(it.key().first) && !rowsOfUnit(it.key().first).isEmpty())
            stoppedUnits << it.key().first;
    const bool stopped = !stoppedUnits.isEmpty() && chance(50);
    for (int unit : stoppedUnits)
        candidates.removeAll(unit);
    if (!stopped && candidates.isEmpty())
        return false;
    const int unit = stopped ? pick(stoppedUnits) : pick(candidates);

    Form7 &f = openFromMenu<Form7>(&app_shell::frmMain::LblManutenzioni_Click);
    checkSchedule();
    const QList<int> rows = rowsOfUnit(unit);
    if (!chooseGridRow(f.DataGrid1, QStringLiteral("ID"), pick(rows))) {
        violation(QStringLiteral("schedule"),
            QStringLiteral("a row of unit %1 not listed by the schedule window").arg(unit));
        return false;
    }
    const QDate today = ado::clock::today();
    if (!stopped) {
        f.Cmd_Stop->click();
        const QDate since = today.addDays(-below(3));
        f.DTPicker3->setValue(since);
        expectAnswers({ui::vbYes});
        f.Cmd_Confirm->click();
        settle();
        for (int id : rows) {
            StopRecord &rec = m_stops[{unit, m_rows.value(id).type}];
            rec.since = since;
            ++rec.count;
        }
    } else {
        // The stop date is the one the window shows for the unit.
        const QDate since = f.DTPicker3->value();
        f.Cmd_Avviamento->click();
        expectAnswers({ui::vbYes});
        f.Cmd_Confirm->click();
        settle();
        for (int id : rows) {
            StopRecord &rec = m_stops[{unit, m_rows.value(id).type}];
            rec.since.reset();
            rec.totalDays += since.daysTo(today);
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
    const Unit unit = m_units.value(pick(unitIds()));
    const Model model = m_models.value(unit.model);
    using machine_notes::Form3;
    Form3 &f = openFromMenu<Form3>(&app_shell::frmMain::lblNoteBooks_Click);
    const int before = scalar(QStringLiteral("SELECT count(*) FROM Tbl_Velkora_Note")).toInt();
    f.DataCombo3->setText(model.machine);
    f.DataCombo2->setText(model.name);
    f.DataCombo1->setText(unit.number);
    f.Txt_Nota->setText(QStringLiteral("Controllo giornaliero ") + unit.number);
    f.DataCombo5->setText(QStringLiteral("Guasto"));
    f.DataCombo4->setText(QStringLiteral("Meccanica"));
    expectAnswers({});
    f.Cmd_Add_Note->click();
    settle();

    countCheck();
    const ado::Recordset note = ado::Recordset::query(
        QStringLiteral("SELECT ID_MODELLO, ID_NUM, Ultima FROM Tbl_Velkora_Note WHERE ID = "
                       "(SELECT max(ID) FROM Tbl_Velkora_Note)"));
    const int after = scalar(QStringLiteral("SELECT count(*) FROM Tbl_Velkora_Note")).toInt();
    if (after != before + 1 || note.eof() || note.field(0).value().toInt() != unit.model
        || note.field(1).value().toInt() != unit.id
        || note.field(2).text() != ado::dateText(ado::clock::today()))
        violation(QStringLiteral("note"),
            QStringLiteral("note of unit %1 (model %2) not written on it")
                .arg(unit.id)
                .arg(unit.model));
    afterStep("note");
    return true;
}

// ---------------------------------------------------------------------------------------------
// Stock corrected by hand (the part descriptions window)

bool Simulation::stepStockCorrection()
{
    if (m_items.isEmpty())
        return false;
    Item &item = m_items[pick(m_items.keys())];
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
    const qint64 corrected = std::max<qint64>(0, expected - 3 + below(9));
    typeInto(f.Txt_Giacenza, QString::number(corrected));
    expectAnswers({ui::vbYes});
    f.Cmd_Edit->click();
    settle();
    item.corrections += corrected - expected;
    afterStep("stock-correction");
    return true;
}

// ---------------------------------------------------------------------------------------------
// Renames, renumbering and deletes

bool Simulation::stepRenameDepartment()
{
    const int id = pick(m_departments.keys());
    const QString oldName = m_departments.value(id);
    const QString newName = nextName(QStringLiteral("RP"), 4);
    using plant_registry::Form4;
    Form4 &f = openFromMenu<Form4>(&app_shell::frmMain::lblReparto_Click);
    expectAnswers({});
    if (!chooseByKey(f.List1, id))
        return false;
    typeInto(f.TextREPARTO, newName);
    const Snapshot before = snapshot();
    expectAnswers({ui::vbYes});
    f.Cmd_Edit->click();
    settle();
    m_departments[id] = newName;
    checkRename(before,
        {{QStringLiteral("Tbl_Reparto"), QStringLiteral("ID_Reparto"), {QStringLiteral("Reparto")}},
            {QStringLiteral("Tbl_Macchina"), QStringLiteral("ID_REPARTO"),
                {QStringLiteral("REPARTO")}}},
        id, oldName, newName);
    afterStep("rename-department");
    return true;
}

bool Simulation::stepRenameModel()
{
    Model &m = m_models[pick(m_models.keys())];
    const QString oldName = m.name;
    const QString newName = nextName(QStringLiteral("MD"), 4);
    using plant_registry::Form5;
    Form5 &f = openFromMenu<Form5>(&app_shell::frmMain::lblMacc_Click);
    expectAnswers({});
    if (!chooseGridRow(f.DataGrid1, QStringLiteral("ID_MODELLO"), m.id))
        return false;
    typeInto(f.Txt_Modello, newName);
    const Snapshot before = snapshot();
    expectAnswers({ui::vbYes});
    f.Cmd_Edit->click();
    settle();
    m.name = newName;
    QList<CopiedName> copies;
    for (const char *table : {"Tbl_Macchina", "Tbl_Velkora", "Tbl_Proc_General_Macc",
             "Tbl_Assegna_M", "Tbl_Planned", "Tbl_Ricerca"})
        copies.append({QString::fromLatin1(table), QStringLiteral("ID_MODELLO"),
            {QStringLiteral("Modello")}});
    checkRename(before, copies, m.id, oldName, newName);
    afterStep("rename-model");
    return true;
}

bool Simulation::stepRenameCategory()
{
    const int id = pick(m_categories.keys());
    const QString oldName = m_categories.value(id);
    const QString newName = nextName(QStringLiteral("CT"), 4);
    using spare_parts_catalogue::Form15;
    Form15 &f = openFromMenu<Form15>(&app_shell::frmMain::lblRicambi_Click);
    expectAnswers({});
    if (!chooseByKey(f.List1, id))
        return false;
    typeInto(f.TextRICAMBI, newName);
    const Snapshot before = snapshot();
    expectAnswers({ui::vbYes});
    f.Cmd_Edit->click();
    settle();
    m_categories[id] = newName;
    checkRename(before,
        {{QStringLiteral("Tbl_Ricambi"), QStringLiteral("ID_Ricambi"), {QStringLiteral("Ricambi")}},
            {QStringLiteral("Tbl_Descrizione_Ricambi"), QStringLiteral("ID_Ricambi"),
                {QStringLiteral("Ricambi")}},
            {QStringLiteral("Tbl_Ricerca"), QStringLiteral("ID_RICAMBI"),
                {QStringLiteral("Ricambi")}}},
        id, oldName, newName);
    afterStep("rename-category");
    return true;
}

bool Simulation::stepRenameDescription()
{
    Item &item = m_items[pick(m_items.keys())];
    const QString oldName = item.description;
    const QString newName = nextName(QStringLiteral("DS"), 5);
    using spare_parts_catalogue::Form2;
    Form2 &f = openFromMenu<Form2>(&app_shell::frmMain::lblDescRicambi_Click);
    expectAnswers({});
    if (!chooseByKey(f.List1, item.category) || !chooseByKey(f.List2, item.id))
        return false;
    typeInto(f.Txt_Descrizione, newName);
    const Snapshot before = snapshot();
    expectAnswers({ui::vbYes});
    f.Cmd_Edit->click();
    settle();
    item.description = newName;
    checkRename(before,
        {{QStringLiteral("Tbl_Descrizione_Ricambi"), QStringLiteral("ID_DESCRIZIONE_RICAMBI"),
             {QStringLiteral("Descrizione")}},
            {QStringLiteral("Tbl_Ricerca"), QStringLiteral("ID_DESCRIZIONE_RICAMBI"),
                {QStringLiteral("Descrizione")}}},
        item.id, oldName, newName);
    afterStep("rename-description");
    return true;
}

bool Simulation::stepRenameSupplier()
{
    const int id = pick(m_suppliers.keys());
    const QString oldName = m_suppliers.value(id);
    const QString newName = nextName(QStringLiteral("FN"), 4);
    using purchasing::Form17;
    Form17 &f = openFromMenu<Form17>(&app_shell::frmMain::lblFornitori_Click);
    expectAnswers({});
    if (!chooseGridRow(f.DataGrid1, QStringLiteral("ID_FORNITORE"), id))
        return false;
    typeInto(f.txtFornitore, newName);
    const Snapshot before = snapshot();
    expectAnswers({ui::vbYes});
    f.Cmd_Edit->click();
    settle();
    m_suppliers[id] = newName;
    QList<CopiedName> copies;
    for (const char *table : {"Tbl_Fornitori", "Tbl_Order", "Tbl_Historian_Orders"})
        copies.append({QString::fromLatin1(table), QStringLiteral("ID_FORNITORE"),
            {QStringLiteral("Fornitore")}});
    checkRename(before, copies, id, oldName, newName);
    afterStep("rename-supplier");
    return true;
}

bool Simulation::stepRenumberUnit()
{
    if (m_units.isEmpty())
        return false;
    Unit &unit = m_units[pick(unitIds())];
    const Model model = m_models.value(unit.model);
    const QString oldNumber = unit.number;
    const QString newNumber = nextName(QStringLiteral("R"), 4);
    using plant_registry::Form10;
    Form10 &f = openFromMenu<Form10>(&app_shell::frmMain::lblNum_Macc_Click);
    expectAnswers({});
    if (!chooseByKey(f.List1, model.machine) || !chooseByKey(f.List2, model.id)
        || !chooseByKey(f.List3, unit.id)) {
        violation(QStringLiteral("keys"),
            QStringLiteral("unit %1 not listed for renumbering").arg(unit.id));
        return false;
    }
    typeInto(f.Txt_Num, newNumber);
    const Snapshot before = snapshot();
    expectAnswers({ui::vbYes});
    f.Cmd_Edit->click();
    settle();
    unit.number = newNumber;
    checkRename(before,
        {{QStringLiteral("Tbl_Numerazione"), QStringLiteral("ID_NUM"),
             {QStringLiteral("Numerazione")}},
            {QStringLiteral("Tbl_Velkora"), QStringLiteral("ID_NUM"),
                {QStringLiteral("Numerazione")}}},
        unit.id, oldNumber, newNumber);
    afterStep("renumber-unit");
    return true;
}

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
