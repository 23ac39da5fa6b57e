// Every stored field of the interventions, the order lines and the notes, compared with the
// simulation's own log of what each step asked the windows to store.
#include "simulation.h"

#include <ado/recordset.h>
#include <ado/values.h>

namespace simulation {

namespace {

QString key(int id)
{
    return id == 0 ? QString() : QString::number(id);
}

// An intervention stores what its entry showed; it has no picture.
Cells interventionCells(const Intervention &r)
{
    return {{QStringLiteral("Data"), ado::dateText(r.date)},
        {QStringLiteral("ID_MODELLO"), key(r.model)}, {QStringLiteral("Macchina"), r.machine},
        {QStringLiteral("Modello"), r.modelName}, {QStringLiteral("ID_NUM"), key(r.unit)},
        {QStringLiteral("Numerazione"), r.number},
        {QStringLiteral("ID_DESCRIZIONE_RICAMBI"), key(r.item)},
        {QStringLiteral("Descrizione"), r.description},
        {QStringLiteral("ID_RICAMBI"), key(r.family)}, {QStringLiteral("Ricambi"), r.familyName},
        {QStringLiteral("Quantita"), QString::number(r.quantity)},
        {QStringLiteral("Destinazione"), r.destination}, {QStringLiteral("ID_CAUSA"), key(r.cause)},
        {QStringLiteral("Images"), QString()}, {QStringLiteral("Percorso"), QString()}};
}

// The fields a current line and the history line made from it share.
Cells lineCells(const OrderLine &line)
{
    return {{QStringLiteral("ID_RICAMBI"), key(line.family)},
        {QStringLiteral("Ricambi"), line.familyName},
        {QStringLiteral("ID_DESCRIZIONE_RICAMBI"), key(line.item)},
        {QStringLiteral("Descrizione"), line.description}, {QStringLiteral("Codice"), line.code},
        {QStringLiteral("Quantita"), QString::number(line.quantity)},
        {QStringLiteral("ID_FORNITORE"), key(line.supplier)},
        {QStringLiteral("Fornitore"), line.supplierName}};
}

Cells historyCells(const OrderLine &line)
{
    Cells cells = lineCells(line);
    cells << QPair<QString, QString>(QStringLiteral("DATA"), line.date)
          << QPair<QString, QString>(QStringLiteral("Data_Ricevuto"),
                 line.received ? line.receivedOn : QStringLiteral("Non Ricevuto"));
    return cells;
}

// No step gives a note a picture or a warning flag.
Cells noteCells(const Note &n)
{
    return {{QStringLiteral("ID_VELKORA"), key(n.link)},
        {QStringLiteral("ID_MODELLO"), QString::number(n.model)},
        {QStringLiteral("ID_NUM"), QString::number(n.unit)},
        {QStringLiteral("ID_OPERATORE"), QString::number(n.staff)},
        {QStringLiteral("Ultima"), n.date}, {QStringLiteral("Avvisa"), QString()},
        {QStringLiteral("NOTE"), n.text}, {QStringLiteral("Tipo_Nota"), n.type},
        {QStringLiteral("Tipo_Nota2"), n.type2}, {QStringLiteral("Images"), QString()},
        {QStringLiteral("Percorso"), QString()}};
}

} // namespace

// Every row read has its expected cells and every expected row is read; with `only`, the
// one row of that key.
void Simulation::compareRows(const QString &check, const QString &table, const QString &keyColumn,
    const QMap<qint64, Cells> &expected, std::optional<qint64> only)
{
    // The table and column names are this program's own constants.
    const QString sql = QStringLiteral("SELECT * FROM %1").arg(table);
    const ado::Recordset rs = only
        ? ado::Recordset::query(sql + QStringLiteral(" WHERE %1 = ?").arg(keyColumn), {*only})
        : ado::Recordset::query(sql);
    const int keyIndex = rs.fieldIndex(keyColumn);
    QSet<qint64> seen;
    for (int r = 0; r < rs.recordCount(); ++r) {
        countCheck();
        const qint64 id = rs.valueAt(r, keyIndex).toLongLong();
        seen.insert(id);
        const auto cells = expected.constFind(id);
        if (cells == expected.cend()) {
            violation(check, QStringLiteral("%1 row %2 should not exist").arg(table).arg(id));
            continue;
        }
        QStringList wrong;
        for (const auto &[column, value] : *cells) {
            const int c = rs.fieldIndex(column);
            const QString stored
                = c < 0 ? QStringLiteral("(no column)") : ado::displayText(rs.valueAt(r, c));
            if (stored != value)
                wrong << QStringLiteral("%1 holds [%2], expected [%3]").arg(column, stored, value);
        }
        if (!wrong.isEmpty())
            violation(check,
                QStringLiteral("%1 row %2: %3")
                    .arg(table)
                    .arg(id)
                    .arg(wrong.join(QStringLiteral("; "))));
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if ((!only || it.key() == *only) && !seen.contains(it.key())) {
            countCheck();
            violation(check, QStringLiteral("%1 row %2 is missing").arg(table).arg(it.key()));
        }
    }
}

void Simulation::checkIntervention(int id)
{
    compareRows(QStringLiteral("interventions"), QStringLiteral("Tbl_Ricerca"),
        QStringLiteral("ID"), {{id, interventionCells(m_interventions.value(id))}}, id);
}

void Simulation::checkInterventions()
{
    QMap<qint64, Cells> expected;
    for (const Intervention &r : std::as_const(m_interventions))
        expected.insert(r.id, interventionCells(r));
    compareRows(QStringLiteral("interventions"), QStringLiteral("Tbl_Ricerca"),
        QStringLiteral("ID"), expected);
}

void Simulation::checkNote(int id)
{
    compareRows(QStringLiteral("notes"), QStringLiteral("Tbl_Velkora_Note"), QStringLiteral("ID"),
        {{id, noteCells(m_notes.value(id))}}, id);
}

void Simulation::checkNotes()
{
    QMap<qint64, Cells> expected;
    for (const Note &n : std::as_const(m_notes))
        expected.insert(n.id, noteCells(n));
    compareRows(QStringLiteral("notes"), QStringLiteral("Tbl_Velkora_Note"), QStringLiteral("ID"),
        expected);
}

void Simulation::checkOrderLine(const OrderLine &line)
{
    if (line.historyId == 0)
        compareRows(QStringLiteral("orders"), QStringLiteral("Tbl_Order"), QStringLiteral("ID"),
            {{line.id, lineCells(line)}}, line.id);
    else
        compareRows(QStringLiteral("orders"), QStringLiteral("Tbl_Historian_Orders"),
            QStringLiteral("ID_Historian_Orders"), {{line.historyId, historyCells(line)}},
            line.historyId);
}

// The current order holds the lines ordered since the last fulfilment; each fulfilled line
// awaits goods until its one receipt, after which it stays received.
void Simulation::checkOrders()
{
    QMap<qint64, Cells> current;
    QMap<qint64, Cells> history;
    for (const OrderLine &line : std::as_const(m_orderLines)) {
        if (line.historyId == 0)
            current.insert(line.id, lineCells(line));
        else
            history.insert(line.historyId, historyCells(line));
    }
    compareRows(
        QStringLiteral("orders"), QStringLiteral("Tbl_Order"), QStringLiteral("ID"), current);
    compareRows(QStringLiteral("orders"), QStringLiteral("Tbl_Historian_Orders"),
        QStringLiteral("ID_Historian_Orders"), history);
}

// Before a rename every table that copies the name holds a row of the renamed key, so that
// a rename that misses the table, or reaches one it must leave alone, shows.
void Simulation::checkCopiesPresent(const QList<CopiedName> &copies, int id, const QString &name)
{
    for (const CopiedName &copy : copies) {
        countCheck();
        // The table and column names are this program's own constants.
        const int rows = ado::Recordset::query(
            QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(copy.table, copy.keyColumn),
            {id})
                             .field(0)
                             .value()
                             .toInt();
        if (rows == 0)
            violation(QStringLiteral("names"),
                QStringLiteral("before renaming %1, %2 holds no row of %3 %4")
                    .arg(name, copy.table, copy.keyColumn)
                    .arg(id));
    }
}

} // namespace simulation
