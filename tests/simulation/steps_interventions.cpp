// Day steps on interventions: parts fitted on a unit recorded with their stock movement,
// some records changed to another quantity or another item, a few deleted.
#include "simulation.h"

#include <ado/recordset.h>
#include <ado/values.h>
#include <parts_usage/form14.h>

#include <QTest>

namespace simulation {

namespace {

using parts_usage::Form14;

void typeOver(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClicks(box, text);
}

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

// Parts fitted on a unit: the quantity leaves stock, never more than the stock holds.
bool Simulation::stepRecordIntervention()
{
    if (m_units.isEmpty())
        return false;
    const Unit unit = m_units.value(pick(unitIds()));
    const Model model = m_models.value(unit.model);
    Item &item = m_items[pick(m_items.keys())];
    const qint64 stock = expectedStock(item);
    if (stock < 1)
        return false;
    const int quantity = 1 + below(int(std::min<qint64>(stock, 3)));
    Form14 &f = openFromMenu<Form14>(&app_shell::frmMain::lblInterventi_Click);
    expectAnswers({});
    f.Cmd_Add->click();
    f.DataCombo3->setText(model.machine);
    f.DataCombo2->setText(model.name);
    f.DataCombo4->setText(unit.number);
    f.DataCombo1->setText(m_categories.value(item.category));
    f.DataCombo5->setText(item.description);
    f.DataCombo6->setText(QStringLiteral("Motore"));
    f.DataCombo7->setText(QStringLiteral("Usura"));
    typeOver(f.Txt_prelievo, QString::number(quantity));
    const int before = ado::Recordset::query(QStringLiteral("SELECT max(ID) FROM Tbl_Ricerca"))
                           .field(0)
                           .value()
                           .toInt();
    expectAnswers({ui::vbOK});
    f.Cmd_Edit->click();
    settle();
    countCheck();
    const ado::Recordset added = ado::Recordset::query(
        QStringLiteral("SELECT ID, ID_NUM, ID_DESCRIZIONE_RICAMBI, Quantita FROM Tbl_Ricerca "
                       "WHERE ID > ?"),
        {before});
    if (added.recordCount() != 1 || added.valueAt(0, 1).toInt() != unit.id
        || added.valueAt(0, 2).toInt() != item.id || added.valueAt(0, 3).toInt() != quantity) {
        violation(QStringLiteral("interventions"),
            QStringLiteral("recording %1 of item %2 on unit %3 stored %4 records")
                .arg(quantity)
                .arg(item.id)
                .arg(unit.id)
                .arg(added.recordCount()));
    } else {
        m_interventions.insert(
            added.valueAt(0, 0).toInt(), {added.valueAt(0, 0).toInt(), unit.id, item.id, quantity});
    }
    item.fitted -= quantity;
    afterStep("record-intervention");
    return true;
}

// A changed record takes its last stored quantity from its last stored item: the item it
// named before gets its quantity back, the item it names now gives the new quantity.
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
    int item = record.item;
    int quantity = record.quantity;
    if (chance(50)) {
        item = pick(m_items.keys());
        f.DataCombo1->setText(m_categories.value(m_items.value(item).category));
        f.DataCombo5->setText(m_items.value(item).description);
    }
    if (item == record.item || chance(50)) {
        quantity = 1 + below(3);
        typeOver(f.Txt_prelievo, QString::number(quantity));
    }
    expectAnswers({ui::vbYes, ui::vbOK});
    f.Cmd_Edit->click();
    settle();
    m_items[record.item].fitted += record.quantity;
    m_items[item].fitted -= quantity;
    record.item = item;
    record.quantity = quantity;
    countCheck();
    const ado::Recordset stored = ado::Recordset::query(
        QStringLiteral("SELECT ID_DESCRIZIONE_RICAMBI, Quantita FROM Tbl_Ricerca WHERE ID = ?"),
        {record.id});
    if (stored.eof() || stored.field(0).value().toInt() != item
        || stored.field(1).value().toInt() != quantity)
        violation(QStringLiteral("interventions"),
            QStringLiteral("record %1 not changed to %2 of item %3")
                .arg(record.id)
                .arg(quantity)
                .arg(item));
    afterStep("change-intervention");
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
