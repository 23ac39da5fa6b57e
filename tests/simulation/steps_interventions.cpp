// Day steps on interventions: parts fitted on a unit recorded with their stock movement,
// some records changed to another quantity, item, destination, cause or date, a few
// deleted.
#include "simulation.h"

#include "driving.h"

#include <ado/recordset.h>
#include <ado/values.h>
#include <parts_usage/form14.h>

namespace simulation {

namespace {

using parts_usage::Form14;

} // namespace

// The unit in the grid of units with interventions, then the record in the unit's list.
bool Simulation::chooseIntervention(const Intervention &record)
{
    Form14 &f = ui::form<Form14>();
    if (!chooseGridRow(f.DataGrid1, QStringLiteral("ID_NUM"), record.unit)
        || !chooseGridRow(f.DataGrid2, QStringLiteral("ID"), record.id, 8)) {
        violation(QStringLiteral("interventions"),
            QStringLiteral("record %1 of unit %2 not listed").arg(record.id).arg(record.unit));
        return false;
    }
    return true;
}

// The cause as a user types it: mostly one already used, sometimes in another letter
// case, now and then a new one.
QString Simulation::causeToType()
{
    if (!m_causes.isEmpty() && !chance(5)) {
        const QString known = m_causes.value(pick(m_causes.keys()));
        return chance(10) ? known.toUpper() : known;
    }
    for (const QString &cause : kCauses) {
        bool used = false;
        for (const QString &known : std::as_const(m_causes))
            used = used || known.compare(cause, Qt::CaseInsensitive) == 0;
        if (!used)
            return cause;
    }
    return QStringLiteral("Causa ") + nextName(QStringLiteral("CA"), 4);
}

// A cause the table holds in any letter case is that one and adds nothing; another one is
// added as typed.
int Simulation::causeAfterSave(const QString &typed, int lastCauseBefore)
{
    const ado::Recordset added = ado::Recordset::query(
        QStringLiteral("SELECT ID_CAUSA, Causa_Interv FROM Tbl_Causa_Intervento WHERE ID_CAUSA > "
                       "?"),
        {lastCauseBefore});
    countCheck();
    for (auto it = m_causes.cbegin(); it != m_causes.cend(); ++it) {
        if (it.value().compare(typed, Qt::CaseInsensitive) != 0)
            continue;
        if (added.recordCount() != 0)
            violation(QStringLiteral("interventions"),
                QStringLiteral("cause %1, known as %2, added %3 causes")
                    .arg(typed, it.value())
                    .arg(added.recordCount()));
        return it.key();
    }
    if (added.recordCount() != 1 || ado::displayText(added.valueAt(0, 1)) != typed) {
        violation(QStringLiteral("interventions"),
            QStringLiteral("new cause %1 added %2 causes").arg(typed).arg(added.recordCount()));
        return 0;
    }
    const int id = added.valueAt(0, 0).toInt();
    m_causes.insert(id, typed);
    return id;
}

// Parts fitted on a unit: the quantity leaves stock, never more than the stock holds. Some
// are recorded days after the work, with the date picked.
bool Simulation::stepRecordIntervention()
{
    if (m_units.isEmpty())
        return false;
    const Unit unit = m_units.value(pick(unitIds()));
    return recordIntervention(unit, m_items[pick(m_items.keys())]);
}

bool Simulation::recordIntervention(const Unit &unit, Item &item)
{
    const Model model = m_models.value(unit.model);
    const qint64 stock = expectedStock(item);
    if (stock < 1)
        return false;
    const QDate today = ado::clock::today();
    Intervention r;
    r.date = chance(20) ? today.addDays(-1 - below(5)) : today;
    r.model = unit.model;
    r.machine = model.machine;
    r.modelName = model.name;
    r.unit = unit.id;
    r.number = unit.number;
    r.item = item.id;
    r.description = item.description;
    r.family = item.category;
    r.familyName = m_categories.value(item.category);
    r.quantity = 1 + below(int(std::min<qint64>(stock, 3)));
    r.destination = pick(kDestinations);
    const QString cause = causeToType();

    Form14 &f = openFromMenu<Form14>(&app_shell::frmMain::lblInterventi_Click);
    expectAnswers({});
    f.Cmd_Add->click();
    if (r.date != today)
        f.DTPicker1->setValue(r.date);
    f.DataCombo3->setText(r.machine);
    f.DataCombo2->setText(r.modelName);
    f.DataCombo4->setText(r.number);
    f.DataCombo1->setText(r.familyName);
    f.DataCombo5->setText(r.description);
    f.DataCombo6->setText(r.destination);
    f.DataCombo7->setText(cause);
    typeOver(f.Txt_prelievo, QString::number(r.quantity));
    checkKeyBoxes();
    const int before = scalar(QStringLiteral("SELECT max(ID) FROM Tbl_Ricerca")).toInt();
    const int causesBefore
        = scalar(QStringLiteral("SELECT max(ID_CAUSA) FROM Tbl_Causa_Intervento")).toInt();
    expectAnswers({ui::vbOK});
    f.Cmd_Edit->click();
    settle();
    r.cause = causeAfterSave(cause, causesBefore);
    countCheck();
    const ado::Recordset added = ado::Recordset::query(
        QStringLiteral("SELECT ID FROM Tbl_Ricerca WHERE ID > ?"), {before});
    if (added.recordCount() != 1) {
        violation(QStringLiteral("interventions"),
            QStringLiteral("recording %1 of item %2 on unit %3 stored %4 records")
                .arg(r.quantity)
                .arg(item.id)
                .arg(unit.id)
                .arg(added.recordCount()));
    } else {
        r.id = added.valueAt(0, 0).toInt();
        m_interventions.insert(r.id, r);
        checkIntervention(r.id);
    }
    item.fitted -= r.quantity;
    afterStep("record-intervention");
    return true;
}

// A record loaded shows the number of its unit as it was stored. When the unit has been
// renumbered since, that number names no unit of the model, and the window refuses the
// change until the unit's number is chosen again.
bool Simulation::refusesChange(const Intervention &record) const
{
    return record.number != m_units.value(record.unit).number;
}

// A changed record takes its last stored quantity from its last stored item: the item it
// named before gets its quantity back, the item it names now gives the new quantity. The
// other fields take what the entry shows.
bool Simulation::stepChangeIntervention()
{
    QList<int> candidates;
    for (const Intervention &r : std::as_const(m_interventions))
        if (m_units.contains(r.unit))
            candidates << r.id;
    if (candidates.isEmpty())
        return false;
    Intervention &record = m_interventions[pick(candidates)];
    openFromMenu<Form14>(&app_shell::frmMain::lblInterventi_Click);
    expectAnswers({});
    if (!chooseIntervention(record))
        return false;
    Form14 &f = ui::form<Form14>();
    checkKeyBoxes();
    countCheck();
    if (f.DataCombo6->text() != record.destination || f.DataCombo4->text() != record.number
        || f.Txt_prelievo->text() != QString::number(record.quantity)
        || f.DTPicker1->value() != record.date)
        violation(QStringLiteral("interventions"),
            QStringLiteral("record %1 shows %2 of %3 on %4 in %5, stored %6 of %7 on %8 in %9")
                .arg(record.id)
                .arg(f.Txt_prelievo->text(), ado::dateText(f.DTPicker1->value()),
                    f.DataCombo4->text(), f.DataCombo6->text(), QString::number(record.quantity),
                    ado::dateText(record.date), record.number, record.destination));

    Intervention changed = record;
    if (chance(50)) {
        const Item &item = m_items[pick(m_items.keys())];
        changed.item = item.id;
        changed.description = item.description;
        changed.family = item.category;
        changed.familyName = m_categories.value(item.category);
        f.DataCombo1->setText(changed.familyName);
        f.DataCombo5->setText(changed.description);
    }
    if (changed.item == record.item || chance(50)) {
        changed.quantity = 1 + below(3);
        typeOver(f.Txt_prelievo, QString::number(changed.quantity));
    }
    if (chance(30)) {
        changed.destination = pick(kDestinations);
        f.DataCombo6->setText(changed.destination);
    }
    QString cause = m_causes.value(record.cause);
    if (chance(20)) {
        cause = causeToType();
        f.DataCombo7->setText(cause);
    }
    if (chance(15)) {
        changed.date = ado::clock::today().addDays(-below(10));
        f.DTPicker1->setValue(changed.date);
    }
    const bool refused = refusesChange(record);
    if (refused) {
        expectAnswers({ui::vbOK});
        f.Cmd_Edit->click();
        settle();
        countCheck();
        if (m_prompt->last().title != QLatin1String("MANCANZA DATI!!"))
            violation(QStringLiteral("interventions"),
                QStringLiteral("record %1 of renumbered unit %2 changed without the unit chosen "
                               "again [%3]")
                    .arg(record.id)
                    .arg(record.unit)
                    .arg(m_prompt->last().title));
        checkMessages();
        checkIntervention(record.id);
        checkStock();
        changed.number = m_units.value(record.unit).number;
        f.DataCombo4->setText(changed.number);
    }
    const int causesBefore
        = scalar(QStringLiteral("SELECT max(ID_CAUSA) FROM Tbl_Causa_Intervento")).toInt();
    expectAnswers({ui::vbYes, ui::vbOK});
    f.Cmd_Edit->click();
    settle();
    changed.cause = causeAfterSave(cause, causesBefore);
    m_items[record.item].fitted += record.quantity;
    m_items[changed.item].fitted -= changed.quantity;
    record = changed;
    checkIntervention(record.id);
    afterStep(refused ? "change-intervention-unit-chosen-again" : "change-intervention");
    return true;
}

// A deleted record gives nothing back.
bool Simulation::stepDeleteIntervention()
{
    QList<int> candidates;
    for (const Intervention &r : std::as_const(m_interventions))
        if (m_units.contains(r.unit))
            candidates << r.id;
    if (candidates.isEmpty())
        return false;
    const Intervention record = m_interventions.value(pick(candidates));
    openFromMenu<Form14>(&app_shell::frmMain::lblInterventi_Click);
    expectAnswers({});
    if (!chooseIntervention(record))
        return false;
    expectAnswers({ui::vbYes});
    ui::form<Form14>().Cmd_Delete->click();
    settle();
    m_interventions.remove(record.id);
    countCheck();
    if (!ado::Recordset::query(
            QStringLiteral("SELECT ID FROM Tbl_Ricerca WHERE ID = ?"), {record.id})
             .eof())
        violation(QStringLiteral("interventions"),
            QStringLiteral("record %1 not deleted").arg(record.id));
    afterStep("delete-intervention");
    return true;
}

} // namespace simulation
