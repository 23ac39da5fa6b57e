// Renames of departments, models, part categories, descriptions and suppliers, and unit
// renumbering. Each rename first makes sure that every table holding a copy of the name
// has a row of the renamed key, through the windows, so that a rename that forgets a table,
// or reaches one it must leave alone, is caught whichever row the draw picks.
#include "simulation.h"

#include "driving.h"

#include <ado/recordset.h>
#include <ado/values.h>
#include <plant_registry/form10.h>
#include <plant_registry/form4.h>
#include <plant_registry/form5.h>
#include <purchasing/form17.h>
#include <servicing_schedule/form7.h>
#include <spare_parts_catalogue/form15.h>
#include <spare_parts_catalogue/form2.h>

namespace simulation {

// ---------------------------------------------------------------------------------------------
// What each rename reaches: the copies it rewrites, and the copies it leaves as they are

QList<CopiedName> Simulation::departmentCopies()
{
    // Each entry names a table, the key column that ties its rows to the renamed record, and the
    // name columns the rename must rewrite. An entry with no name columns marks a table whose rows
    // must keep their text. The department name has two copies, in Tbl_Reparto and in
    // Tbl_Macchina, and both are rewritten.
    return {
        {QStringLiteral("Tbl_Reparto"), QStringLiteral("ID_Reparto"), {QStringLiteral("Reparto")}},
        {QStringLiteral("Tbl_Macchina"), QStringLiteral("ID_REPARTO"),
            {QStringLiteral("REPARTO")}}};
}

// The model's notes name it by key only; they are there so that a rename reaching them
// shows.
QList<CopiedName> Simulation::modelCopies()
{
    // Six tables carry the model under the same key column and the same Modello column, so the
    // loop adds them with one shape.
    QList<CopiedName> copies;
    for (const char *table : {"Tbl_Macchina", "Tbl_Velkora", "Tbl_Proc_General_Macc",
             "Tbl_Assegna_M", "Tbl_Planned", "Tbl_Ricerca"})
        copies.append({QString::fromLatin1(table), QStringLiteral("ID_MODELLO"),
            {QStringLiteral("Modello")}});
    // The notes table is added with no name columns, so its rows are expected to come through the
    // rename unchanged.
    copies.append({QStringLiteral("Tbl_Velkora_Note"), QStringLiteral("ID_MODELLO"), {}});
    return copies;
}

// Order lines keep the family and description they were written with.
QList<CopiedName> Simulation::categoryCopies()
{
    // The key column is spelled ID_Ricambi in the two catalogue tables and ID_RICAMBI in the
    // others. Each entry keeps the spelling of its own table.
    return {
        {QStringLiteral("Tbl_Ricambi"), QStringLiteral("ID_Ricambi"), {QStringLiteral("Ricambi")}},
        {QStringLiteral("Tbl_Descrizione_Ricambi"), QStringLiteral("ID_Ricambi"),
            {QStringLiteral("Ricambi")}},
        {QStringLiteral("Tbl_Ricerca"), QStringLiteral("ID_RICAMBI"), {QStringLiteral("Ricambi")}},
        {QStringLiteral("Tbl_Order"), QStringLiteral("ID_RICAMBI"), {}},
        {QStringLiteral("Tbl_Historian_Orders"), QStringLiteral("ID_RICAMBI"), {}}};
}

// All four tables share one key column. Only the catalogue table and Tbl_Ricerca rewrite
// Descrizione.
QList<CopiedName> Simulation::descriptionCopies()
{
    const QString key = QStringLiteral("ID_DESCRIZIONE_RICAMBI");
    return {{QStringLiteral("Tbl_Descrizione_Ricambi"), key, {QStringLiteral("Descrizione")}},
        {QStringLiteral("Tbl_Ricerca"), key, {QStringLiteral("Descrizione")}},
        {QStringLiteral("Tbl_Order"), key, {}}, {QStringLiteral("Tbl_Historian_Orders"), key, {}}};
}

// Unlike category and description, the supplier's name is rewritten on the order lines too,
// current and fulfilled alike. This is why stepRenameSupplier also updates supplierName on every
// matching expected order line.
QList<CopiedName> Simulation::supplierCopies()
{
    QList<CopiedName> copies;
    for (const char *table : {"Tbl_Fornitori", "Tbl_Order", "Tbl_Historian_Orders"})
        copies.append({QString::fromLatin1(table), QStringLiteral("ID_FORNITORE"),
            {QStringLiteral("Fornitore")}});
    return copies;
}

// A renumbering reaches the schedule only: the plan and the interventions keep the old
// number.
QList<CopiedName> Simulation::unitCopies()
{
    // Two tables rewrite Numerazione: Tbl_Numerazione and Tbl_Velkora. The plan, the interventions
    // and the notes are checked only through ID_NUM.
    const QString key = QStringLiteral("ID_NUM");
    return {{QStringLiteral("Tbl_Numerazione"), key, {QStringLiteral("Numerazione")}},
        {QStringLiteral("Tbl_Velkora"), key, {QStringLiteral("Numerazione")}},
        {QStringLiteral("Tbl_Planned"), key, {}}, {QStringLiteral("Tbl_Ricerca"), key, {}},
        {QStringLiteral("Tbl_Velkora_Note"), key, {}}};
}

// ---------------------------------------------------------------------------------------------
// The rows made before a rename

// An item that fits, with stock to fit one piece: when none has any, one of them is
// counted again first.
bool Simulation::stockedItem(const std::function<bool(const Item &)> &fits, int *found)
{
    // One pass over the items fills two lists. The first holds every item the predicate accepts;
    // the second holds those whose expected stock is at least one.
    QList<int> stocked;
    QList<int> any;
    for (const Item &item : std::as_const(m_items)) {
        if (!fits(item))
            continue;
        any << item.id;
        if (expectedStock(item) >= 1)
            stocked << item.id;
    }
    // When no item fits, the function returns false and leaves *found as it was.
    if (any.isEmpty())
        return false;
    // When no fitting item is stocked, one fitting item is picked at random and its stock is
    // corrected with 10. If the correction fails, the function returns false. Otherwise that item
    // becomes the only candidate.
    if (stocked.isEmpty()) {
        const int id = pick(any);
        if (!correctStock(m_items[id], 10))
            return false;
        stocked << id;
    }
    *found = pick(stocked);
    return true;
}

bool Simulation::interventionOn(int unit, const std::function<bool(const Item &)> &fits)
{
    // The conditions short-circuit. An unknown unit returns false before any item is chosen or any
    // stock is corrected. recordIntervention is reached only after stockedItem has set item.
    int item = 0;
    return m_units.contains(unit) && stockedItem(fits, &item)
        && recordIntervention(m_units.value(unit), m_items[item]);
}

// A row of a type of the unit's model that the unit has neither a row nor a stop record
// of; when the model has no such type, one more is assigned to it first.
bool Simulation::scheduleSomeRow(int unitId)
{
    const Unit unit = m_units.value(unitId);
    // A type is free for this unit when there is no stop record for the pair (unit, type) and none
    // of the unit's schedule rows has that type.
    const auto free = [&](int type) {
        if (m_stops.contains({unit.id, type}))
            return false;
        for (int id : rowsOfUnit(unit.id))
            if (m_rows.value(id).type == type)
                return false;
        return true;
    };
    // The types already assigned to the unit's model are tried first.
    QList<int> types;
    for (int t : m_models.value(unit.model).types)
        if (free(t))
            types << t;
    // Only when none of the model's types is free does the function look for a plant type the
    // model lacks. It assigns that type as a step of its own, reported through afterStep before
    // any row is scheduled.
    if (types.isEmpty()) {
        QList<int> unassigned;
        for (int t : kPlantTypes)
            if (!m_models.value(unit.model).types.contains(t) && free(t))
                unassigned << t;
        // If every plant type is either assigned to the model or not free for the unit, no row can
        // be made, and the function returns false.
        if (unassigned.isEmpty())
            return false;
        const int type = pick(unassigned);
        if (!assignType(m_models[unit.model], type))
            return false;
        afterStep("assign-type");
        types << type;
    }
    // The schedule window is opened from the menu before scheduleRow, which works through that
    // window.
    openFromMenu<servicing_schedule::Form7>(&app_shell::frmMain::LblManutenzioni_Click);
    // The row's last date is set back from today by below(7) days.
    const bool saved = scheduleRow(unit, pick(types), ado::clock::today().addDays(-below(7)));
    // afterStep and checkSchedule run even when the save failed. The save's outcome is returned
    // only after both have run.
    afterStep("schedule-row");
    checkSchedule();
    return saved;
}

// A department reaches Tbl_Macchina only through a model. If any model already belongs to the
// department, nothing is made. Otherwise a whole new model is made under it: units, registration,
// a type and schedule rows.
bool Simulation::prepareDepartment(int department)
{
    for (const Model &m : std::as_const(m_models))
        if (m.department == department)
            return true;
    return newModel(department);
}

// The model is given a unit, a schedule row, an intervention and a note, each only when it has
// none. The unit comes first because the other three are made on one of its units.
bool Simulation::prepareModel(int model)
{
    QList<int> units;
    for (const Unit &u : std::as_const(m_units))
        if (u.model == model)
            units << u.id;
    // A model with no unit gets one through the numbering window. The new unit's number is made by
    // nextName with the prefix U.
    if (units.isEmpty()) {
        openFromMenu<plant_registry::Form10>(&app_shell::frmMain::lblNum_Macc_Click);
        Unit u;
        u.model = model;
        u.number = nextName(QStringLiteral("U"), 4);
        if (!addUnit(u))
            return false;
        afterStep("add-unit");
        units << u.id;
    }
    // Any schedule row of the model counts, whichever unit it belongs to. Likewise any
    // intervention or note of the model counts below.
    bool scheduled = false;
    for (const ScheduleRow &row : std::as_const(m_rows))
        scheduled = scheduled || row.model == model;
    if (!scheduled && !scheduleSomeRow(pick(units)))
        return false;
    bool fitted = false;
    for (const Intervention &r : std::as_const(m_interventions))
        fitted = fitted || r.model == model;
    // The predicate accepts every item, so any item with stock, or one that has just been
    // recounted, can be fitted.
    if (!fitted && !interventionOn(pick(units), [](const Item &) { return true; }))
        return false;
    bool noted = false;
    for (const Note &n : std::as_const(m_notes))
        noted = noted || n.model == model;
    if (!noted) {
        const Unit unit = m_units.value(pick(units));
        if (!writeNote(&unit))
            return false;
    }
    return true;
}

// This works like prepareModel but is keyed by the unit. It adds no unit, since the caller picks
// an existing one.
bool Simulation::prepareUnit(int unit)
{
    if (rowsOfUnit(unit).isEmpty() && !scheduleSomeRow(unit))
        return false;
    bool fitted = false;
    for (const Intervention &r : std::as_const(m_interventions))
        fitted = fitted || r.unit == unit;
    if (!fitted && !interventionOn(unit, [](const Item &) { return true; }))
        return false;
    bool noted = false;
    for (const Note &n : std::as_const(m_notes))
        noted = noted || n.unit == unit;
    if (!noted) {
        const Unit u = m_units.value(unit);
        if (!writeNote(&u))
            return false;
    }
    return true;
}

namespace {

// A fulfilled line and a current line that match, ordered (and the order fulfilled) when
// missing.
template<typename Matches, typename OrderOne, typename Fulfil>
bool ensureOrderLines(
    const QList<OrderLine> &lines, Matches matches, OrderOne orderOne, Fulfil fulfil)
{
    // A line counts as fulfilled when its historyId is non-zero. has reads the list through the
    // reference, so it also sees any lines the callbacks add to it.
    const auto has = [&](bool fulfilled) {
        for (const OrderLine &line : lines)
            if (matches(line) && (line.historyId != 0) == fulfilled)
                return true;
        return false;
    };
    // With no matching line at all, one order is placed and fulfilled. has(false) then finds no
    // current line, so a second order is placed and left current. That makes two calls to orderOne
    // in all.
    if (!has(true) && (!orderOne() || !fulfil()))
        return false;
    // If a current matching line already exists, no order is placed. Otherwise one more order is
    // placed, and the result of that order is returned.
    return has(false) || orderOne();
}

} // namespace

// A category is prepared in two steps. First comes an intervention that used a part of the
// category, on a random unit. Then come one fulfilled and one current order line of the category.
bool Simulation::prepareCategory(int category)
{
    const auto inCategory = [category](const Item &item) { return item.category == category; };
    bool fitted = false;
    for (const Intervention &r : std::as_const(m_interventions))
        fitted = fitted || r.family == category;
    if (!fitted && !interventionOn(pick(unitIds()), inCategory))
        return false;
    return ensureOrderLines(
        m_orderLines, [category](const OrderLine &line) { return line.family == category; },
        [&] {
            // The order callback picks an item of the category from a random supplier, in a
            // quantity of 1 + below(20). When the category has no items, the callback returns
            // false, and so does the whole preparation.
            QList<int> items;
            for (const Item &item : std::as_const(m_items))
                if (item.category == category)
                    items << item.id;
            return !items.isEmpty()
                && orderItem(pick(items), pick(m_suppliers.keys()), 1 + below(20));
        },
        [&] { return stepFulfilOrder(); });
}

// This works like prepareCategory, but both the intervention and the order lines must use this one
// item.
bool Simulation::prepareItem(int item)
{
    bool fitted = false;
    for (const Intervention &r : std::as_const(m_interventions))
        fitted = fitted || r.item == item;
    if (!fitted && !interventionOn(pick(unitIds()), [item](const Item &i) { return i.id == item; }))
        return false;
    return ensureOrderLines(
        m_orderLines, [item](const OrderLine &line) { return line.item == item; },
        [&] { return orderItem(item, pick(m_suppliers.keys()), 1 + below(20)); },
        [&] { return stepFulfilOrder(); });
}

// A supplier is copied only into the supplier table and the order tables, so only order lines are
// made: a random item is ordered from this supplier.
bool Simulation::prepareSupplier(int supplier)
{
    return ensureOrderLines(
        m_orderLines, [supplier](const OrderLine &line) { return line.supplier == supplier; },
        [&] { return orderItem(pick(m_items.keys()), supplier, 1 + below(20)); },
        [&] { return stepFulfilOrder(); });
}

// ---------------------------------------------------------------------------------------------
// The renames

bool Simulation::stepRenameDepartment()
{
    const int id = pick(m_departments.keys());
    // If preparation fails, the step is not taken, and the function returns before any rename
    // window is opened.
    if (!prepareDepartment(id))
        return false;
    const QString oldName = m_departments.value(id);
    const QString newName = nextName(QStringLiteral("RP"), 4);
    using plant_registry::Form4;
    Form4 &f = openFromMenu<Form4>(&app_shell::frmMain::lblReparto_Click);
    // No message box is expected while the record is chosen and the new name is typed.
    expectAnswers({});
    if (!chooseByKey(f.List1, id))
        return false;
    typeInto(f.TextREPARTO, newName);
    // The snapshot is taken after typing but before the save. A comparison against it therefore
    // covers only what the save changed.
    const Snapshot before = snapshot();
    checkCopiesPresent(departmentCopies(), id, oldName);
    // Exactly one Yes is given, to the question the save asks.
    expectAnswers({ui::vbYes});
    f.Cmd_Edit->click();
    settle();
    // The expected name is updated only after settle. checkRename then compares the database
    // against the renamed expectation.
    m_departments[id] = newName;
    checkRename(before, departmentCopies(), id, oldName, newName);
    afterStep("rename-department");
    return true;
}

bool Simulation::stepRenameModel()
{
    const int id = pick(m_models.keys());
    if (!prepareModel(id))
        return false;
    // The reference is taken after prepareModel, which can assign a new type to this model.
    Model &m = m_models[id];
    const QString oldName = m.name;
    const QString newName = nextName(QStringLiteral("MD"), 4);
    using plant_registry::Form5;
    Form5 &f = openFromMenu<Form5>(&app_shell::frmMain::lblMacc_Click);
    expectAnswers({});
    // Models are chosen in a grid by their ID_MODELLO column, not in a list by key.
    if (!chooseGridRow(f.DataGrid1, QStringLiteral("ID_MODELLO"), m.id))
        return false;
    typeInto(f.Txt_Modello, newName);
    const Snapshot before = snapshot();
    checkCopiesPresent(modelCopies(), id, oldName);
    expectAnswers({ui::vbYes});
    f.Cmd_Edit->click();
    settle();
    m.name = newName;
    // Each expected intervention holds its own copy of the model name. It follows the rename, just
    // as Modello in Tbl_Ricerca does.
    for (Intervention &r : m_interventions)
        if (r.model == id)
            r.modelName = newName;
    checkRename(before, modelCopies(), id, oldName, newName);
    afterStep("rename-model");
    return true;
}

bool Simulation::stepRenameCategory()
{
    const int id = pick(m_categories.keys());
    if (!prepareCategory(id))
        return false;
    const QString oldName = m_categories.value(id);
    const QString newName = nextName(QStringLiteral("CT"), 4);
    using spare_parts_catalogue::Form15;
    Form15 &f = openFromMenu<Form15>(&app_shell::frmMain::lblRicambi_Click);
    expectAnswers({});
    if (!chooseByKey(f.List1, id))
        return false;
    typeInto(f.TextRICAMBI, newName);
    const Snapshot before = snapshot();
    checkCopiesPresent(categoryCopies(), id, oldName);
    expectAnswers({ui::vbYes});
    f.Cmd_Edit->click();
    settle();
    m_categories[id] = newName;
    // Interventions follow the rename of their family. Order lines keep theirs, as categoryCopies
    // expects.
    for (Intervention &r : m_interventions)
        if (r.family == id)
            r.familyName = newName;
    checkRename(before, categoryCopies(), id, oldName, newName);
    afterStep("rename-category");
    return true;
}

bool Simulation::stepRenameDescription()
{
    const int id = pick(m_items.keys());
    if (!prepareItem(id))
        return false;
    Item &item = m_items[id];
    const QString oldName = item.description;
    // Descriptions get five digits after their prefix, against four for the other names.
    const QString newName = nextName(QStringLiteral("DS"), 5);
    using spare_parts_catalogue::Form2;
    Form2 &f = openFromMenu<Form2>(&app_shell::frmMain::lblDescRicambi_Click);
    expectAnswers({});
    // The category is chosen in List1 before the item is looked up by its key in List2.
    if (!chooseByKey(f.List1, item.category) || !chooseByKey(f.List2, item.id))
        return false;
    typeInto(f.Txt_Descrizione, newName);
    const Snapshot before = snapshot();
    checkCopiesPresent(descriptionCopies(), id, oldName);
    expectAnswers({ui::vbYes});
    f.Cmd_Edit->click();
    settle();
    item.description = newName;
    // Expected interventions of the item take the new description. The order lines' descriptions
    // stay as they were.
    for (Intervention &r : m_interventions)
        if (r.item == id)
            r.description = newName;
    checkRename(before, descriptionCopies(), item.id, oldName, newName);
    afterStep("rename-description");
    return true;
}

bool Simulation::stepRenameSupplier()
{
    const int id = pick(m_suppliers.keys());
    if (!prepareSupplier(id))
        return false;
    const QString oldName = m_suppliers.value(id);
    const QString newName = nextName(QStringLiteral("FN"), 4);
    using purchasing::Form17;
    Form17 &f = openFromMenu<Form17>(&app_shell::frmMain::lblFornitori_Click);
    expectAnswers({});
    if (!chooseGridRow(f.DataGrid1, QStringLiteral("ID_FORNITORE"), id))
        return false;
    typeInto(f.txtFornitore, newName);
    const Snapshot before = snapshot();
    checkCopiesPresent(supplierCopies(), id, oldName);
    expectAnswers({ui::vbYes});
    f.Cmd_Edit->click();
    settle();
    m_suppliers[id] = newName;
    // The name on every expected order line of the supplier follows the rename, matching the
    // Fornitore column listed for both order tables.
    for (OrderLine &line : m_orderLines)
        if (line.supplier == id)
            line.supplierName = newName;
    checkRename(before, supplierCopies(), id, oldName, newName);
    afterStep("rename-supplier");
    return true;
}

bool Simulation::stepRenumberUnit()
{
    // The empty check comes before pick, because there is no unit to draw from.
    if (m_units.isEmpty())
        return false;
    const int id = pick(unitIds());
    if (!prepareUnit(id))
        return false;
    Unit &unit = m_units[id];
    // The model is copied by value; only its machine and key are needed to find the unit.
    const Model model = m_models.value(unit.model);
    const QString oldNumber = unit.number;
    const QString newNumber = nextName(QStringLiteral("R"), 4);
    using plant_registry::Form10;
    Form10 &f = openFromMenu<Form10>(&app_shell::frmMain::lblNum_Macc_Click);
    expectAnswers({});
    // The unit is reached through three lists in turn: machine, model, then unit. Because
    // prepareUnit has just made rows for the unit, a unit missing from the lists is reported as a
    // violation, not merely skipped.
    if (!chooseByKey(f.List1, model.machine) || !chooseByKey(f.List2, model.id)
        || !chooseByKey(f.List3, unit.id)) {
        violation(QStringLiteral("keys"),
            QStringLiteral("unit %1 not listed for renumbering").arg(unit.id));
        return false;
    }
    typeInto(f.Txt_Num, newNumber);
    const Snapshot before = snapshot();
    checkCopiesPresent(unitCopies(), id, oldNumber);
    expectAnswers({ui::vbYes});
    f.Cmd_Edit->click();
    settle();
    // Only the unit's number changes. Its key, and with it every row in unitCopies, stays the
    // same.
    unit.number = newNumber;
    checkRename(before, unitCopies(), unit.id, oldNumber, newNumber);
    afterStep("renumber-unit");
    return true;
}

} // namespace simulation
