// The plant, set up through the windows as a user would: departments, models, units and
// staff; the models registered for their procedures and given their servicing types; the
// catalogue and the suppliers.
#include "simulation.h"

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
#include <spare_parts_catalogue/form15.h>
#include <spare_parts_catalogue/form2.h>

#include <QTest>

namespace simulation {

namespace {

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

// The delivered servicing types the plant uses, from a fortnight to a year.
const QList<int> kPlantTypes = {2, 3, 4, 5, 6, 7};

int keyOf(const QString &sql, const QVariantList &params)
{
    const ado::Recordset rs = ado::Recordset::query(sql, params);
    return rs.eof() ? 0 : rs.field(0).value().toInt();
}

void typeInto(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    box->clear();
    QTest::keyClicks(box, text);
}

} // namespace

void Simulation::setUpPlant()
{
    addDepartments();
    addModels();
    addUnits();
    addStaff();
    assignTypes();
    seedSchedule();
    addCatalogue();
    addSuppliers();
    m_stepKind = QStringLiteral("set-up");
    checkKeyBoxes();
    checkStock();
    checkDatabase();
}

void Simulation::addDepartments()
{
    m_stepKind = QStringLiteral("add-department");
    using plant_registry::Form4;
    openFromMenu<Form4>(&app_shell::frmMain::lblReparto_Click);
    for (int i = 0; i < kDepartments; ++i) {
        Form4 &f = ui::form<Form4>();
        const QString name = nextName(QStringLiteral("RP"), 4);
        expectAnswers({});
        f.Cmd_Add->click();
        typeInto(f.TextREPARTO, name);
        f.Cmd_Edit->click();
        settle();
        const int id
            = keyOf(QStringLiteral("SELECT ID_Reparto FROM Tbl_Reparto WHERE Reparto = ?"), {name});
        if (id == 0)
            violation(
                QStringLiteral("set-up"), QStringLiteral("department %1 not saved").arg(name));
        m_departments.insert(id, name);
        afterStep("add-department");
    }
}

void Simulation::addModels()
{
    m_stepKind = QStringLiteral("add-model");
    using plant_registry::Form5;
    openFromMenu<Form5>(&app_shell::frmMain::lblMacc_Click);
    QList<QString> names;
    for (int i = 0; i < kModels; ++i) {
        Model m;
        m.machine = QStringLiteral("MC%1").arg(i % kMachines + 1, 2, 10, QLatin1Char('0'));
        m.name = i < kDistinctModelNames ? nextName(QStringLiteral("MD"), 4)
                                         : names.at(i - kDistinctModelNames + 3);
        names << m.name;
        const QList<int> departments = m_departments.keys();
        m.department = departments.at(i % departments.size());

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
        m.id = keyOf(QStringLiteral("SELECT ID_MODELLO FROM Tbl_Macchina WHERE Macchina = ? AND "
                                    "Modello = ?"),
            {m.machine, m.name});
        if (m.id == 0)
            violation(QStringLiteral("set-up"),
                QStringLiteral("model %1 %2 not saved").arg(m.machine, m.name));
        m_models.insert(m.id, m);
        afterStep("add-model");
    }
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
        u.number = QStringLiteral("N%1").arg(++perModel[u.model], 4, 10, QLatin1Char('0'));
        const Model &m = m_models[u.model];

        Form10 &f = ui::form<Form10>();
        // Choosing a model without units yet says so.
        if (perModel[u.model] == 1)
            expectAnswers({ui::vbOK});
        if (!chooseByKey(f.List1, m.machine) || !chooseByKey(f.List2, u.model)) {
            violation(QStringLiteral("set-up"),
                QStringLiteral("model %1 not listed for numbering").arg(u.model));
            continue;
        }
        f.Cmd_Add->click();
        typeInto(f.Txt_Num, u.number);
        f.Cmd_Edit->click();
        settle();
        u.id = keyOf(QStringLiteral("SELECT ID_NUM FROM Tbl_Numerazione WHERE ID_MODELLO = ? AND "
                                    "Numerazione = ?"),
            {u.model, u.number});
        if (u.id == 0)
            violation(QStringLiteral("set-up"), QStringLiteral("unit %1 not saved").arg(u.number));
        m_units.insert(u.id, u);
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

// Each model is registered for its general procedures, then given one or two servicing
// types.
void Simulation::assignTypes()
{
    m_stepKind = QStringLiteral("register-model");
    using servicing_procedures::Form13;
    using servicing_procedures::Form9;
    openFromMenu<Form9>(&app_shell::frmMain::lblWrite_Manut_Click);
    for (const Model &m : std::as_const(m_models)) {
        Form9 &f = ui::form<Form9>();
        expectAnswers({});
        f.Cmd_Add->click();
        f.DataCombo2->setText(m.machine);
        f.DataCombo3->setText(m.name);
        f.Cmd_Edit->click();
        settle();
        afterStep("register-model");
    }

    m_stepKind = QStringLiteral("assign-type");
    openFromMenu<Form13>(&app_shell::frmMain::lblAss_Manut_Click);
    for (Model &m : m_models) {
        QList<int> types = kPlantTypes;
        const int count = 1 + below(2);
        for (int t = 0; t < count; ++t) {
            const int type = types.takeAt(below(int(types.size())));
            const QString typeName = ado::displayText(ado::Recordset::query(
                QStringLiteral("SELECT Velk_Tipo FROM Tbl_Velk_Tipo WHERE ID_VELK_TIPO = ?"),
                {type})
                                                          .field(0)
                                                          .value());
            Form13 &f = ui::form<Form13>();
            expectAnswers({});
            f.Cmd_Add->click();
            f.DataCombo2->setText(m.machine);
            f.DataCombo3->setText(m.name);
            f.DataCombo4->setText(typeName);
            f.Cmd_Edit->click();
            settle();
            if (keyOf(QStringLiteral("SELECT count(*) FROM Tbl_Assegna_M WHERE ID_MODELLO = ? AND "
                                     "ID_VELK_TIPO = ?"),
                    {m.id, type})
                != 1)
                violation(QStringLiteral("set-up"),
                    QStringLiteral("type %1 not assigned to model %2").arg(type).arg(m.id));
            m.types << type;
            afterStep("assign-type");
        }
    }
}

// The schedule window cannot add rows yet: until it can, the plant's schedule rows are
// written here, each exactly as that window's save writes it (the names copied, next =
// last + 7 x weeks). This is the simulation's only write.
void Simulation::seedSchedule()
{
    m_stepKind = QStringLiteral("seed-schedule");
    const QDate today = ado::clock::today();
    for (const Unit &u : std::as_const(m_units)) {
        for (int type : m_models.value(u.model).types) {
            ScheduleRow row;
            row.model = u.model;
            row.unit = u.id;
            row.type = type;
            row.weeks = keyOf(
                QStringLiteral("SELECT Frequenza_Sett FROM Tbl_Velk_Tipo WHERE ID_VELK_TIPO = ?"),
                {type});
            row.last = today.addDays(-below(7 * row.weeks));
            row.next = row.last.addDays(7 * row.weeks);
            ado::Connection().execute(
                QStringLiteral(
                    "INSERT INTO Tbl_Velkora (ID_MODELLO, Macchina, Modello, ID_NUM, "
                    "Numerazione, ID_VELK_TIPO, Manutenzione_Tipo, Frequenza_Sett, Ultima, "
                    "Prossima, Tempo_Minuti, Operatore, ID_OPERATORE) SELECT m.ID_MODELLO, "
                    "m.Macchina, m.Modello, n.ID_NUM, n.Numerazione, t.ID_VELK_TIPO, t.Velk_Tipo, "
                    "t.Frequenza_Sett, ?, ?, a.Tempo_Minuti, '', 0 FROM Tbl_Macchina m, "
                    "Tbl_Numerazione n, Tbl_Velk_Tipo t, Tbl_Assegna_M a WHERE m.ID_MODELLO = ? "
                    "AND n.ID_NUM = ? AND t.ID_VELK_TIPO = ? AND a.ID_MODELLO = m.ID_MODELLO AND "
                    "a.ID_VELK_TIPO = t.ID_VELK_TIPO"),
                {row.last, row.next, u.model, u.id, type});
            row.id = keyOf(QStringLiteral("SELECT max(ID) FROM Tbl_Velkora"), {});
            m_rows.insert(row.id, row);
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
        item.category = categories.at(i % categories.size());
        item.description = nextName(QStringLiteral("DS"), 5);
        item.startStock = 5 + below(46);
        Form2 &f = ui::form<Form2>();
        expectAnswers({});
        f.Cmd_Add->click();
        if (!chooseByKey(f.List1, item.category)) {
            violation(QStringLiteral("set-up"),
                QStringLiteral("category %1 not listed").arg(item.category));
            continue;
        }
        typeInto(f.Txt_Descrizione, item.description);
        typeInto(f.Txt_Codice, QStringLiteral("C-%1").arg(i + 1));
        QTest::mouseClick(f.TextCosto, Qt::LeftButton);
        f.TextCosto->setText(QStringLiteral("%1,50").arg(1 + below(200)));
        typeInto(f.Txt_Giacenza, QString::number(item.startStock));
        typeInto(f.Txt_Scorta, QString::number(2 + below(4)));
        f.Cmd_Edit->click();
        settle();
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
        const int id = keyOf(
            QStringLiteral("SELECT ID_FORNITORE FROM Tbl_Fornitori WHERE Fornitore = ?"), {name});
        if (id == 0)
            violation(QStringLiteral("set-up"), QStringLiteral("supplier %1 not saved").arg(name));
        m_suppliers.insert(id, name);
        afterStep("add-supplier");
    }
}

} // namespace simulation
