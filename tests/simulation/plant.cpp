// The plant, set up through the windows as a user would: departments, models, units and
// staff; the models registered for their procedures and given their servicing types; the
// catalogue and the suppliers.
#include "simulation.h"

#include "driving.h"

#include <ado/connection.h>
#include <ado/recordset.h>
#include <ado/values.h>
#include <plant_registry/form10.h>
#include <plant_registry/form18.h>
#include <plant_registry/form4.h>
#include <plant_registry/form5.h>
#include <purchasing/form17.h>
#include <servicing_procedures/form13.h>
#include <servicing_procedures/form9.h>
#include <servicing_schedule/form7.h>
#include <spare_parts_catalogue/form15.h>
#include <spare_parts_catalogue/form2.h>

namespace simulation {

namespace {

using servicing_schedule::Form7;

// How many rows each set-up step creates. Later steps spread their rows over the earlier ones in
// turn: models over the machine names and departments, units over the models, and items over the
// categories.
constexpr int kDepartments = 12;
constexpr int kMachines = 25;
constexpr int kModels = 60;
constexpr int kUnits = 500;
constexpr int kStaff = 20;
constexpr int kCategories = 30;
constexpr int kItems = 300;
constexpr int kSuppliers = 15;
// Models past this one repeat the name of an earlier model under another machine.
constexpr int kDistinctModelNames = 50;

// Reads the first column of the first row as an int, or 0 when the query returns no row. Callers
// treat 0 as "not saved", so a null value or a real key of 0 also reads as a failure.
int keyOf(const QString &sql, const QVariantList &params)
{
    const ado::Recordset rs = ado::Recordset::query(sql, params);
    return rs.eof() ? 0 : rs.field(0).value().toInt();
}

} // namespace

// The servicing types are read first because typeName and typeWeeks feed assignTypes and
// scheduleUnits. Each later step needs the keys saved by the one before it: departments for
// models, models for units, types and units for the schedule. The step kind is then set to
// "set-up" so the closing checks run under that kind.
void Simulation::setUpPlant()
{
    // The columns are read by position below: 0 is the key, 1 the name and 2 the weeks between
    // servicings.
    const ado::Recordset types = ado::Recordset::query(
        QStringLiteral("SELECT ID_VELK_TIPO, Velk_Tipo, Frequenza_Sett FROM Tbl_Velk_Tipo"));
    for (int r = 0; r < types.recordCount(); ++r) {
        m_typeNames.insert(types.valueAt(r, 0).toInt(), ado::displayText(types.valueAt(r, 1)));
        m_typeWeeks.insert(types.valueAt(r, 0).toInt(), types.valueAt(r, 2).toInt());
    }
    addDepartments();
    addModels();
    addUnits();
    addStaff();
    assignTypes();
    scheduleUnits();
    addCatalogue();
    addSuppliers();
    m_stepKind = QStringLiteral("set-up");
    checkKeyBoxes();
    checkStock();
    checkPlan();
    checkDatabase();
}

// An unknown type gives an empty name.
QString Simulation::typeName(int type) const
{
    return m_typeNames.value(type);
}

// An unknown type gives 0 weeks.
int Simulation::typeWeeks(int type) const
{
    return m_typeWeeks.value(type);
}

void Simulation::addDepartments()
{
    m_stepKind = QStringLiteral("add-department");
    using plant_registry::Form4;
    // The window is opened once for all departments; each pass fetches the form again with
    // ui::form.
    openFromMenu<Form4>(&app_shell::frmMain::lblReparto_Click);
    for (int i = 0; i < kDepartments; ++i) {
        Form4 &f = ui::form<Form4>();
        const QString name = nextName(QStringLiteral("RP"), 4);
        expectAnswers({});
        f.Cmd_Add->click();
        typeInto(f.TextREPARTO, name);
        f.Cmd_Edit->click();
        settle();
        // The new key is found again by the name just typed. A 0 records a violation, and the step
        // still goes on.
        const int id
            = keyOf(QStringLiteral("SELECT ID_Reparto FROM Tbl_Reparto WHERE Reparto = ?"), {name});
        if (id == 0)
            violation(
                QStringLiteral("set-up"), QStringLiteral("department %1 not saved").arg(name));
        m_departments.insert(id, name);
        afterStep("add-department");
    }
}

// A new model on the models window, which must be open.
bool Simulation::addModel(Model &m)
{
    using plant_registry::Form5;
    // The window must already be open; addModels opens it once before adding every model.
    Form5 &f = ui::form<Form5>();
    expectAnswers({});
    f.Cmd_Add->click();
    typeInto(f.txtMacchina, m.machine);
    typeInto(f.Txt_Modello, m.name);
    f.DataCombo3->setText(m_departments.value(m.department));
    f.DataCombo4->setText(QStringLiteral("Attuale"));
    f.DataCombo2->setText(QStringLiteral("Costruttore"));
    typeInto(f.txtAnno, QStringLiteral("2010"));
    f.Cmd_Edit->click();
    settle();
    // The pair of machine and name identifies a model, because model names repeat under other
    // machines.
    m.id = keyOf(QStringLiteral("SELECT ID_MODELLO FROM Tbl_Macchina WHERE Macchina = ? AND "
                                "Modello = ?"),
        {m.machine, m.name});
    if (m.id == 0) {
        violation(QStringLiteral("set-up"),
            QStringLiteral("model %1 %2 not saved").arg(m.machine, m.name));
        return false;
    }
    m_models.insert(m.id, m);
    return true;
}

void Simulation::addModels()
{
    m_stepKind = QStringLiteral("add-model");
    using plant_registry::Form5;
    openFromMenu<Form5>(&app_shell::frmMain::lblMacc_Click);
    QList<QString> names;
    for (int i = 0; i < kModels; ++i) {
        Model m;
        // The machine names cycle through MC01 to MC25: i = 0 gives MC01, and i = 25 gives MC01
        // again.
        m.machine = QStringLiteral("MC%1").arg(i % kMachines + 1, 2, 10, QLatin1Char('0'));
        // From i = 50 on, a model takes the name at index i − 47. For example, model 50 (machine
        // MC01) reuses the name of model 3 (machine MC04). The machine always differs by three
        // places, so every machine and name pair stays distinct.
        m.name = i < kDistinctModelNames ? nextName(QStringLiteral("MD"), 4)
                                         : names.at(i - kDistinctModelNames + 3);
        names << m.name;
        const QList<int> departments = m_departments.keys();
        // Departments are handed out in turn, in the map's key order.
        m.department = departments.at(i % departments.size());
        addModel(m);
        afterStep("add-model");
    }
}

// A new unit on the numbering window, which must be open.
bool Simulation::addUnit(Unit &u)
{
    using plant_registry::Form10;
    // The unit's model must already be in m_models.
    const Model &m = m_models[u.model];
    Form10 &f = ui::form<Form10>();
    // A model gets its first unit when no stored unit refers to it yet. In that case the window
    // shows a message box, and one OK answer is queued for it.
    bool first = true;
    for (const Unit &other : std::as_const(m_units))
        if (other.model == u.model)
            first = false;
    // Choosing a model without units yet says so.
    if (first)
        expectAnswers({ui::vbOK});
    // The machine is picked in the first list, then the model by its key in the second. If either
    // cannot be chosen, the unit is not added.
    if (!chooseByKey(f.List1, m.machine) || !chooseByKey(f.List2, u.model)) {
        violation(QStringLiteral("set-up"),
            QStringLiteral("model %1 not listed for numbering").arg(u.model));
        return false;
    }
    f.Cmd_Add->click();
    typeInto(f.Txt_Num, u.number);
    f.Cmd_Edit->click();
    settle();
    // Numbers restart for each model, so the unit is found by model and number together.
    u.id = keyOf(QStringLiteral("SELECT ID_NUM FROM Tbl_Numerazione WHERE ID_MODELLO = ? AND "
                                "Numerazione = ?"),
        {u.model, u.number});
    if (u.id == 0) {
        violation(QStringLiteral("set-up"), QStringLiteral("unit %1 not saved").arg(u.number));
        return false;
    }
    m_units.insert(u.id, u);
    return true;
}

void Simulation::addUnits()
{
    m_stepKind = QStringLiteral("add-unit");
    using plant_registry::Form10;
    openFromMenu<Form10>(&app_shell::frmMain::lblNum_Macc_Click);
    const QList<int> models = m_models.keys();
    QHash<int, int> perModel;
    for (int i = 0; i < kUnits; ++i) {
        Unit u;
        u.model = models.at(i % models.size());
        // Each model counts its own units: i = 0 gives the first model N0001, and i = 60 gives it
        // N0002. With 500 units over 60 models, the first 20 models get nine units and the rest
        // get eight.
        u.number = QStringLiteral("N%1").arg(++perModel[u.model], 4, 10, QLatin1Char('0'));
        addUnit(u);
        afterStep("add-unit");
    }
}

void Simulation::addStaff()
{
    m_stepKind = QStringLiteral("add-staff");
    using plant_registry::Form18;
    openFromMenu<Form18>(&app_shell::frmMain::lblOperatore_Click);
    for (int i = 0; i < kStaff; ++i) {
        const QString name = nextName(QStringLiteral("OP"), 4);
        Form18 &f = ui::form<Form18>();
        expectAnswers({});
        f.Cmd_Add->click();
        typeInto(f.txtOperatore, name);
        typeInto(f.Txt_Qualifica, QStringLiteral("Tecnico"));
        f.Cmd_Edit->click();
        settle();
        const int id = keyOf(
            QStringLiteral("SELECT ID_OPERATORE FROM Tbl_Operatore WHERE Operatore = ?"), {name});
        if (id == 0)
            violation(QStringLiteral("set-up"), QStringLiteral("staff %1 not saved").arg(name));
        m_staff.insert(id, name);
        afterStep("add-staff");
    }
}

// The model registered for general procedures and given one procedure to take into its
// assignments, through the general-procedures window.
bool Simulation::registerModel(const Model &m)
{
    using servicing_procedures::Form9;
    // The window is opened through the menu for each model, and the model is registered by machine
    // and name.
    Form9 &f = openFromMenu<Form9>(&app_shell::frmMain::lblWrite_Manut_Click);
    expectAnswers({});
    f.Cmd_Add->click();
    f.DataCombo2->setText(m.machine);
    f.DataCombo3->setText(m.name);
    f.Cmd_Edit->click();
    settle();

    Form9 &g = ui::form<Form9>();
    // The new model's row must be selected in the grid before a procedure can be added under it.
    if (!chooseGridRow(g.DataGrid2, QStringLiteral("ID_MODELLO"), m.id)) {
        violation(QStringLiteral("procedures"),
            QStringLiteral("model %1 not listed after its registration").arg(m.id));
        return false;
    }
    g.Cmd_Add2->click();
    typeInto(g.Txt_Titolo, QStringLiteral("Controllo ") + m.name);
    g.Txt_Procedura->setText(QStringLiteral("Verifica generale della macchina ") + m.machine);
    g.Cmd_Edit2->click();
    settle();
    // The newest procedure of the model is taken as the one just saved.
    const int procedure = keyOf(QStringLiteral("SELECT max(ID_Procedura) FROM Tbl_Proc_General "
                                               "WHERE ID_MODELLO = ?"),
        {m.id});
    if (procedure == 0) {
        violation(QStringLiteral("procedures"),
            QStringLiteral("general procedure of model %1 not saved").arg(m.id));
        return false;
    }
    // assignType looks this procedure up when it takes it into the model's assignment.
    m_procedureOfModel.insert(m.id, procedure);
    return true;
}

// The type assigned to the model and its general procedure taken in with the minutes it
// takes, through the assignment window.
bool Simulation::assignType(Model &m, int type)
{
    using servicing_procedures::Form13;
    Form13 &f = openFromMenu<Form13>(&app_shell::frmMain::lblAss_Manut_Click);
    expectAnswers({});
    f.Cmd_Add->click();
    f.DataCombo2->setText(m.machine);
    f.DataCombo3->setText(m.name);
    f.DataCombo4->setText(typeName(type));
    f.Cmd_Edit->click();
    settle();
    // The assignment is found by the pair of model and type.
    const int assignment = keyOf(QStringLiteral("SELECT ID FROM Tbl_Assegna_M WHERE ID_MODELLO = "
                                                "? AND ID_VELK_TIPO = ?"),
        {m.id, type});
    if (assignment == 0) {
        violation(QStringLiteral("procedures"),
            QStringLiteral("type %1 not assigned to model %2").arg(type).arg(m.id));
        return false;
    }
    // m is the caller's model, and the stored copy is updated as well. This keeps both lists of
    // types the same.
    m.types << type;
    m_models[m.id].types = m.types;

    Form13 &g = ui::form<Form13>();
    // Ten minutes plus a multiple of five, drawn anew for each assignment.
    const int minutes = 10 + 5 * below(20);
    if (!chooseGridRow(g.DataGrid2, QStringLiteral("ID"), assignment)
        || !chooseGridRow(g.DataGrid3, QStringLiteral("ID_Procedura"), m_procedureOfModel[m.id])) {
        violation(QStringLiteral("procedures"),
            QStringLiteral("assignment %1 or its general procedure not listed").arg(assignment));
        return false;
    }
    // The minutes box shows "0" when emptied, and typeInto types over that.
    typeInto(g.Txt_Min, QString::number(minutes));
    g.Cmd_Inserisci->click();
    settle();
    countCheck();
    // keyOf is used here only to read the stored minutes as an int; a null value reads as 0 and so
    // shows up as a mismatch.
    const int stored = keyOf(
        QStringLiteral("SELECT Tempo_Minuti FROM Tbl_Assegna_M WHERE ID = ?"), {assignment});
    if (stored != minutes)
        violation(QStringLiteral("procedures"),
            QStringLiteral("assignment %1 holds %2 minutes, %3 typed")
                .arg(assignment)
                .arg(stored)
                .arg(minutes));
    return true;
}

// Each model is registered for its general procedures, then given one or two servicing
// types.
void Simulation::assignTypes()
{
    // Every model is registered first, because assignType needs the procedure key saved here.
    m_stepKind = QStringLiteral("register-model");
    for (const Model &m : std::as_const(m_models)) {
        registerModel(m);
        afterStep("register-model");
    }

    m_stepKind = QStringLiteral("assign-type");
    // The loop runs by reference, since assignType appends each type to the model.
    for (Model &m : m_models) {
        // Types are taken out of a copy of the list as they are drawn, so a model with two types
        // gets two different ones.
        QList<int> types = kPlantTypes;
        const int count = 1 + below(2);
        for (int t = 0; t < count; ++t) {
            const int type = types.takeAt(below(int(types.size())));
            assignType(m, type);
            afterStep("assign-type");
        }
    }
}

// A schedule row typed into the schedule window after "Inserisci" and saved with "SALVA".
bool Simulation::scheduleRow(const Unit &u, int type, const QDate &last)
{
    const Model &m = m_models[u.model];
    // An already loaded schedule window is reused instead of being opened again from the menu.
    Form7 &f = ui::Registry::loaded(QString::fromLatin1(Form7::Name))
        ? ui::form<Form7>()
        : openFromMenu<Form7>(&app_shell::frmMain::LblManutenzioni_Click);
    m_windowInUse = QString::fromLatin1(Form7::Name);
    expectAnswers({});
    f.Cmd_Add->click();
    f.DataCombo3->setText(m.machine);
    f.DataCombo2->setText(m.name);
    f.DataCombo1->setText(u.number);
    f.DataCombo4->setText(typeName(type));
    f.DTPicker1->setValue(last);
    f.Cmd_Edit->click();
    settle();
    ScheduleRow row;
    // The row is found by unit and type. Each model's types are distinct, so a unit has one row
    // per type.
    row.id
        = keyOf(QStringLiteral("SELECT ID FROM Tbl_Velkora WHERE ID_NUM = ? AND ID_VELK_TIPO = ?"),
            {u.id, type});
    if (row.id == 0) {
        violation(QStringLiteral("schedule"),
            QStringLiteral("row of unit %1 type %2 not saved").arg(u.id).arg(type));
        return false;
    }
    row.model = u.model;
    row.unit = u.id;
    row.type = type;
    row.weeks = typeWeeks(type);
    row.last = last;
    // The next date is the last date plus the type's interval in days; for example, four weeks
    // gives 28 days.
    row.next = last.addDays(7 * row.weeks);
    // The plan starts from the same last date and interval as the row itself.
    row.planFrom = last;
    row.planWeeks = row.weeks;
    m_rows.insert(row.id, row);
    return true;
}

// Each row was last done within one interval of its type, so that it comes due within
// that interval; a row of a type longer than a year was done so that it comes due within
// the first year.
void Simulation::scheduleUnits()
{
    m_stepKind = QStringLiteral("schedule-row");
    constexpr int kYear = 365;
    const QDate today = ado::clock::today();
    for (const Unit &u : std::as_const(m_units)) {
        for (int type : m_models.value(u.model).types) {
            // Worked example for four weeks: the interval is 28 days and dueWithin is also 28. The
            // last date is then today minus below(28), so the next date falls within 28 days from
            // today. For 104 weeks, the interval is 728 days and dueWithin is 365. The last date
            // is today − 363 − below(365), so the next date is today + 365 − below(365).
            const int interval = 7 * typeWeeks(type);
            const int dueWithin = std::min(interval, kYear);
            scheduleRow(u, type, today.addDays(dueWithin - interval - below(dueWithin)));
            afterStep("schedule-row");
        }
    }
}

void Simulation::addCatalogue()
{
    m_stepKind = QStringLiteral("add-category");
    using spare_parts_catalogue::Form15;
    using spare_parts_catalogue::Form2;
    openFromMenu<Form15>(&app_shell::frmMain::lblRicambi_Click);
    for (int i = 0; i < kCategories; ++i) {
        const QString name = nextName(QStringLiteral("CT"), 4);
        Form15 &f = ui::form<Form15>();
        expectAnswers({});
        f.Cmd_Add->click();
        typeInto(f.TextRICAMBI, name);
        // Every third category (0, 3, 6 …) is measured in "metri"; the others use "pz".
        f.DataCombo1->setText(i % 3 == 0 ? QStringLiteral("metri") : QStringLiteral("pz"));
        f.Cmd_Edit->click();
        settle();
        const int id
            = keyOf(QStringLiteral("SELECT ID_Ricambi FROM Tbl_Ricambi WHERE Ricambi = ?"), {name});
        if (id == 0)
            violation(QStringLiteral("set-up"), QStringLiteral("category %1 not saved").arg(name));
        m_categories.insert(id, name);
        afterStep("add-category");
    }

    m_stepKind = QStringLiteral("add-item");
    openFromMenu<Form2>(&app_shell::frmMain::lblDescRicambi_Click);
    const QList<int> categories = m_categories.keys();
    for (int i = 0; i < kItems; ++i) {
        Item item;
        // Items are handed out to categories in turn, in the map's key order.
        item.category = categories.at(i % categories.size());
        item.description = nextName(QStringLiteral("DS"), 5);
        item.startStock = 5 + below(46);
        Form2 &f = ui::form<Form2>();
        expectAnswers({});
        f.Cmd_Add->click();
        // If the category cannot be chosen, the item is skipped without calling afterStep.
        if (!chooseByKey(f.List1, item.category)) {
            violation(QStringLiteral("set-up"),
                QStringLiteral("category %1 not listed").arg(item.category));
            continue;
        }
        typeInto(f.Txt_Descrizione, item.description);
        // Codes follow the loop index, from C-1 to C-300.
        item.code = QStringLiteral("C-%1").arg(i + 1);
        typeInto(f.Txt_Codice, item.code);
        QTest::mouseClick(f.TextCosto, Qt::LeftButton);
        // The cost is set as text rather than typed, and it uses a comma before the decimals.
        f.TextCosto->setText(QStringLiteral("%1,50").arg(1 + below(200)));
        typeInto(f.Txt_Giacenza, QString::number(item.startStock));
        typeInto(f.Txt_Scorta, QString::number(2 + below(4)));
        f.Cmd_Edit->click();
        settle();
        // The item's key is found again by its description.
        item.id = keyOf(QStringLiteral("SELECT ID_DESCRIZIONE_RICAMBI FROM "
                                       "Tbl_Descrizione_Ricambi WHERE Descrizione = ?"),
            {item.description});
        if (item.id == 0)
            violation(QStringLiteral("set-up"),
                QStringLiteral("item %1 not saved").arg(item.description));
        m_items.insert(item.id, item);
        afterStep("add-item");
    }
}

void Simulation::addSuppliers()
{
    m_stepKind = QStringLiteral("add-supplier");
    using purchasing::Form17;
    openFromMenu<Form17>(&app_shell::frmMain::lblFornitori_Click);
    // Each supplier's company name is its short name followed by " S.p.A.", and every supplier is
    // given the same city.
    for (int i = 0; i < kSuppliers; ++i) {
        const QString name = nextName(QStringLiteral("FN"), 4);
        Form17 &f = ui::form<Form17>();
        expectAnswers({});
        f.Cmd_Add->click();
        typeInto(f.txtFornitore, name);
        typeInto(f.txtNome_Soceta, name + QStringLiteral(" S.p.A."));
        typeInto(f.txtCitta, QStringLiteral("Torino"));
        f.Cmd_Edit->click();
        settle();
        // A missing key records a violation, and the supplier is still entered under that key.
        const int id = keyOf(
            QStringLiteral("SELECT ID_FORNITORE FROM Tbl_Fornitori WHERE Fornitore = ?"), {name});
        if (id == 0)
            violation(QStringLiteral("set-up"), QStringLiteral("supplier %1 not saved").arg(name));
        m_suppliers.insert(id, name);
        afterStep("add-supplier");
    }
}

} // namespace simulation
