// Day steps on purchase orders: an item ordered, the order fulfilled, goods received, and
// a received line chosen again and tried again, which must stay refused.
#include "simulation.h"

#include "driving.h"

#include <ado/recordset.h>
#include <ado/values.h>
#include <purchasing/form19.h>
#include <purchasing/form19_handover.h>

namespace simulation {

namespace {

using purchasing::Form19;

bool chooseByText(ui::ListBox *list, const QString &text)
{
    for (int i = 0; i < list->listCount(); ++i) {
        if (list->list(i) == text) {
            // Choosing the entry already chosen chooses it again, as a click would.
            if (list->listIndex() == i)
                list->setListIndex(-1);
            list->setListIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace

// The order window has no menu entry: it is reached through the hand-over the
// interventions window uses, here with no part chosen. Left open on a fulfilled order, it
// is brought back to the current order ("ORDINE IN CORSO"), as its fulfilment and its
// "INSERISCI" work only there.
Form19 &Simulation::openOrders()
{
    if (!ui::Registry::loaded(QString::fromLatin1(Form19::Name))) {
        purchasing::handOverToOrders({});
        settle();
    }
    m_windowInUse = QString::fromLatin1(Form19::Name);
    Form19 &f = ui::form<Form19>();
    if (f.Txt_Info_Print->text() != QLatin1String("0"))
        f.Cmd_Vis_Ordine->click();
    return f;
}

bool Simulation::stepOrderItem()
{
    if (m_items.isEmpty() || m_suppliers.isEmpty())
        return false;
    return orderItem(pick(m_items.keys()), pick(m_suppliers.keys()), 1 + below(20));
}

// The item handed over as the interventions window hands it, the quantity typed and the
// supplier chosen. The line copies the family and description names of the moment, the
// code of the item chosen and the supplier's name.
bool Simulation::orderItem(int itemId, int supplier, int quantity)
{
    const Item &item = m_items[itemId];
    expectAnswers({});
    openOrders();
    purchasing::handOverToOrders({QString::number(item.category), QString::number(item.id),
        m_categories.value(item.category), item.description});
    settle();
    Form19 &f = ui::form<Form19>();
    typeInto(f.Txt_Quant, QString::number(quantity));
    f.DataCombo3->setText(m_suppliers.value(supplier));
    checkKeyBoxes();
    const int before = scalar(QStringLiteral("SELECT max(ID) FROM Tbl_Order")).toInt();
    // An item still awaiting goods from an earlier order is ordered again all the same.
    bool awaited = false;
    for (const OrderLine &line : std::as_const(m_orderLines))
        awaited = awaited || (line.item == item.id && line.historyId != 0 && !line.received);
    if (awaited)
        expectAnswers({ui::vbYes});
    f.Cmd_Add->click();
    settle();
    countCheck();
    const ado::Recordset added
        = ado::Recordset::query(QStringLiteral("SELECT ID FROM Tbl_Order WHERE ID > ?"), {before});
    bool stored = false;
    if (added.recordCount() != 1) {
        violation(QStringLiteral("orders"),
            QStringLiteral("ordering %1 of item %2 from supplier %3 added %4 lines")
                .arg(quantity)
                .arg(item.id)
                .arg(supplier)
                .arg(added.recordCount()));
    } else {
        OrderLine line;
        line.id = added.valueAt(0, 0).toInt();
        line.family = item.category;
        line.familyName = m_categories.value(item.category);
        line.item = item.id;
        line.description = item.description;
        line.code = item.code;
        line.quantity = quantity;
        line.supplier = supplier;
        line.supplierName = m_suppliers.value(supplier);
        m_orderLines << line;
        checkOrderLine(line);
        stored = true;
    }
    afterStep("order-item");
    return stored;
}

// Every current line goes into the history under today's date, awaiting goods.
bool Simulation::stepFulfilOrder()
{
    QList<int> current;
    for (int i = 0; i < m_orderLines.size(); ++i)
        if (m_orderLines.at(i).historyId == 0)
            current << i;
    if (current.isEmpty())
        return false;
    Form19 &f = openOrders();
    const int before = ado::Recordset::query(
        QStringLiteral("SELECT max(ID_Historian_Orders) FROM Tbl_Historian_Orders"))
                           .field(0)
                           .value()
                           .toInt();
    expectAnswers({});
    f.Check1->click();
    expectAnswers({ui::vbYes, ui::vbOK});
    f.Cmd_Evadi->click();
    settle();
    countCheck();
    const ado::Recordset added = ado::Recordset::query(
        QStringLiteral("SELECT ID_Historian_Orders, ID_DESCRIZIONE_RICAMBI, Quantita, DATA, "
                       "Data_Ricevuto FROM Tbl_Historian_Orders WHERE ID_Historian_Orders > ? "
                       "ORDER BY ID_Historian_Orders"),
        {before});
    const QString today = ado::dateText(ado::clock::today());
    for (int r = 0; r < added.recordCount(); ++r) {
        bool matched = false;
        for (int i : std::as_const(current)) {
            OrderLine &line = m_orderLines[i];
            if (line.historyId == 0 && line.item == added.valueAt(r, 1).toInt()
                && line.quantity == added.valueAt(r, 2).toInt()) {
                line.historyId = added.valueAt(r, 0).toInt();
                line.date = today;
                matched = true;
                checkOrderLine(line);
                break;
            }
        }
        if (!matched || ado::displayText(added.valueAt(r, 3)) != today
            || ado::displayText(added.valueAt(r, 4)) != QLatin1String("Non Ricevuto"))
            violation(QStringLiteral("orders"),
                QStringLiteral("history line %1 matches no current line of today awaiting goods")
                    .arg(added.valueAt(r, 0).toInt()));
    }
    const int left = ado::Recordset::query(QStringLiteral("SELECT count(*) FROM Tbl_Order"))
                         .field(0)
                         .value()
                         .toInt();
    if (added.recordCount() != current.size() || left != 0)
        violation(QStringLiteral("orders"),
            QStringLiteral("%1 current lines fulfilled into %2 history lines, %3 left")
                .arg(current.size())
                .arg(added.recordCount())
                .arg(left));
    afterStep("fulfil-order");
    return true;
}

// The date chosen in the pending list or the list of every date, then the line in the grid.
bool Simulation::chooseHistoryLine(Form19 &f, const OrderLine &line, bool pendingList)
{
    const bool listsPending = f.Txt_Vis_List->text() == QLatin1String("1");
    if (pendingList && !listsPending)
        f.Cmd_Merce_da_Ricevere->click();
    else if (!pendingList && listsPending)
        f.Cmd_Storico_Ordini->click();
    if (!chooseByText(f.List2, line.date)
        || !chooseGridRow(f.DataGrid2, QStringLiteral("ID_Historian_Orders"), line.historyId, 3)) {
        violation(QStringLiteral("orders"),
            QStringLiteral("history line %1 of %2 not listed").arg(line.historyId).arg(line.date));
        return false;
    }
    return true;
}

// A received line chosen again: the tick stays refused and the confirmation disabled, and
// trying both adds nothing to stock.
void Simulation::tryReceivedAgain(const OrderLine &line)
{
    Form19 &f = openOrders();
    if (!chooseHistoryLine(f, line, false))
        return;
    countCheck();
    if (f.Check2->isEnabled() || f.Check2->isChecked() || f.Cmd_Confirm->isEnabled())
        violation(QStringLiteral("orders"),
            QStringLiteral("received line %1 can be ticked or confirmed again")
                .arg(line.historyId));
    f.Check2->click();
    f.Cmd_Confirm->click();
    settle();
}

bool Simulation::stepReceiveGoods()
{
    QList<int> pending;
    QList<int> received;
    for (int i = 0; i < m_orderLines.size(); ++i) {
        const OrderLine &line = m_orderLines.at(i);
        if (line.historyId != 0)
            (line.received ? received : pending) << i;
    }
    if (pending.isEmpty() && received.isEmpty())
        return false;
    expectAnswers({});
    if (!received.isEmpty() && (pending.isEmpty() || chance(25))) {
        tryReceivedAgain(m_orderLines.at(pick(received)));
        afterStep("receive-again");
        return true;
    }
    OrderLine &line = m_orderLines[pick(pending)];
    Form19 &f = openOrders();
    if (!chooseHistoryLine(f, line, chance(50)))
        return false;
    if (!f.Check2->isEnabled()) {
        violation(QStringLiteral("orders"),
            QStringLiteral("line %1 awaiting goods cannot be ticked").arg(line.historyId));
        return false;
    }
    f.Check2->click();
    expectAnswers({ui::vbYes});
    f.Cmd_Confirm->click();
    settle();
    line.received = true;
    // The receipt day is day, month and year without leading zeros.
    const QDate today = ado::clock::today();
    line.receivedOn
        = QStringLiteral("%1/%2/%3").arg(today.day()).arg(today.month()).arg(today.year());
    m_items[line.item].receipts += line.quantity;
    checkOrderLine(line);
    checkMessages();
    // The same line chosen again at once.
    tryReceivedAgain(line);
    afterStep("receive-goods");
    return true;
}

} // namespace simulation
