// The checks: the database read and compared with the simulation's own books. Each failure
// is reported with the check, the step, the day and the seed.
#include "simulation.h"

#include <ado/collation.h>
#include <ado/recordset.h>
#include <ado/values.h>
#include <servicing_schedule/form7.h>
#include <ui/window.h>

namespace simulation {

namespace {

using servicing_schedule::Form7;

// Every table of the program's database: a rename may touch only the copies it names.
const char *const kTables[] = {"Tbl_Register", "Tbl_Certif_Proced_Manut", "Tbl_Reparto",
    "Tbl_Macchina", "Tbl_Numerazione", "Tbl_Operatore", "Tbl_Proc_General_Macc", "Tbl_Proc_General",
    "Tbl_Velk_Tipo", "Tbl_Assegna_M", "Tbl_ProcedureM", "Tbl_Velkora", "Tbl_Fermi_Macchina",
    "Tbl_Planned", "Tbl_Not_Velkora", "Tbl_Velkora_Note", "Tbl_Ricambi", "Tbl_Descrizione_Ricambi",
    "Tbl_Images_Desc_Ricambi", "Tbl_Ricerca", "Tbl_Causa_Intervento", "Tbl_Search",
    "Tbl_History_Macchina", "Tbl_Fornitori", "Tbl_Order", "Tbl_Historian_Orders"};

// A hidden key box and the boxes that show its row: each shown box must hold the stored
// value of its column in the row the key names. A key box without shown boxes must name a
// row whenever it holds a key.
struct KeyBox
{
    const char *window;
    const char *keyBox;
    const char *sql; // the row by key, its columns in the order of `shown`
    QList<const char *> shown;
    // The box whose text says a row is shown; while it is empty the key may be a leftover
    // (a picker that keeps its key when emptied, a machine standing for its first model).
    // Without one, any shown box with text says so.
    const char *showsRow = nullptr;
};

const QList<KeyBox> &keyBoxes()
{
    static const QList<KeyBox> boxes = {
        {"Form4", "Text1", "SELECT Reparto FROM Tbl_Reparto WHERE ID_Reparto = ?", {"TextREPARTO"}},
        {"Form5", "txtID_MODELLO",
            "SELECT Macchina, Modello FROM Tbl_Macchina WHERE ID_MODELLO = ?",
            {"txtMacchina", "Txt_Modello"}},
        {"Form10", "Txt_ID_NUM", "SELECT Numerazione FROM Tbl_Numerazione WHERE ID_NUM = ?",
            {"Txt_Num"}},
        {"Form10", "Text1", "SELECT Modello FROM Tbl_Macchina WHERE ID_MODELLO = ?",
            {"Txt_Modello"}},
        {"Form18", "TxtID_OPERATORE", "SELECT Operatore FROM Tbl_Operatore WHERE ID_OPERATORE = ?",
            {"txtOperatore"}},
        {"Form15", "Text1", "SELECT Ricambi FROM Tbl_Ricambi WHERE ID_Ricambi = ?",
            {"TextRICAMBI"}},
        {"Form2", "Text1", "SELECT Ricambi FROM Tbl_Ricambi WHERE ID_Ricambi = ?", {"TextRICAMBI"}},
        {"Form2", "TextID_DESCR_RIC",
            "SELECT Descrizione FROM Tbl_Descrizione_Ricambi WHERE ID_DESCRIZIONE_RICAMBI = ?",
            {"Txt_Descrizione"}},
        {"Form17", "txtID_FORNITORE", "SELECT Fornitore FROM Tbl_Fornitori WHERE ID_FORNITORE = ?",
            {"txtFornitore"}},
        {"Form7", "txtID", "SELECT ID_MODELLO, ID_NUM, ID_VELK_TIPO FROM Tbl_Velkora WHERE ID = ?",
            {"ID_MOD", "ID_NUM", "ID_VELK"}},
        // The record loaded keeps the quantity it was loaded with beside its key.
        {"Form14", "txtID", "SELECT Quantita FROM Tbl_Ricerca WHERE ID = ?", {"Txt_prelievo_OLD"}},
        {"Form14", "ID_MODELLO", "SELECT Macchina, Modello FROM Tbl_Macchina WHERE ID_MODELLO = ?",
            {"DataCombo3", "DataCombo2"}, "DataCombo2"},
        {"Form14", "Txt_ID_NUM", "SELECT Numerazione FROM Tbl_Numerazione WHERE ID_NUM = ?",
            {"DataCombo4"}, "DataCombo4"},
        {"Form14", "Txt_ID_Ricambi", "SELECT Ricambi FROM Tbl_Ricambi WHERE ID_Ricambi = ?",
            {"DataCombo1"}, "DataCombo1"},
        {"Form14", "Txt_ID_DESCRIZIONE_RIC",
            "SELECT Descrizione FROM Tbl_Descrizione_Ricambi WHERE ID_DESCRIZIONE_RICAMBI = ?",
            {"DataCombo5"}, "DataCombo5"},
        {"Form14", "Txt_ID_CAUSA",
            "SELECT Causa_Interv FROM Tbl_Causa_Intervento WHERE ID_CAUSA = ?", {"DataCombo7"},
            "DataCombo7"},
        {"Form19", "Txt_ID_Ricambi", "SELECT Ricambi FROM Tbl_Ricambi WHERE ID_Ricambi = ?",
            {"DataCombo1"}, "DataCombo1"},
        {"Form19", "Txt_ID_DESCRIZIONE_RIC",
            "SELECT Descrizione, Codice FROM Tbl_Descrizione_Ricambi WHERE "
            "ID_DESCRIZIONE_RICAMBI = ?",
            {"DataCombo2", "Txt_Codice"}, "DataCombo2"},
        {"Form19", "Txt_ID_Fornitore", "SELECT Fornitore FROM Tbl_Fornitori WHERE ID_FORNITORE = ?",
            {"DataCombo3"}, "DataCombo3"},
        // Emptying the entry empties the line's item and zeroes its quantity but keeps the
        // line's key.
        {"Form19", "Txt_ID_Historian_Orders",
            "SELECT ID_DESCRIZIONE_RICAMBI, Quantita FROM Tbl_Historian_Orders WHERE "
            "ID_Historian_Orders = ?",
            {"Txt_ID_DR", "Txt_Qta"}, "Txt_ID_DR"},
        {"Form3", "ID_MOD", "SELECT Macchina, Modello FROM Tbl_Macchina WHERE ID_MODELLO = ?",
            {"DataCombo3", "DataCombo2"}, "DataCombo2"},
        {"Form3", "ID_NUM", "SELECT Numerazione FROM Tbl_Numerazione WHERE ID_NUM = ?",
            {"DataCombo1"}, "DataCombo1"},
        {"Form3", "ID_OPERATORE", "SELECT Operatore FROM Tbl_Operatore WHERE ID_OPERATORE = ?", {}},
        {"Form3", "Txt_ID", "SELECT NOTE, Tipo_Nota, Tipo_Nota2 FROM Tbl_Velkora_Note WHERE ID = ?",
            {"Txt_Nota", "DataCombo5", "DataCombo4"}, "Txt_Nota"},
    };
    return boxes;
}

// Names compare as the database compares them: letter case aside, accents counting.
bool sameValue(const QString &shown, const QVariant &stored)
{
    if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Int)
        return ado::val(shown) == stored.toDouble() && !shown.trimmed().isEmpty();
    return shown.compare(ado::displayText(stored), Qt::CaseInsensitive) == 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Messages

// Every question a step expected was asked, and nothing else was shown.
void Simulation::checkMessages()
{
    countCheck();
    const QList<ui::ShownMessage> &shown = m_prompt->shown();
    const int expectedAnswered = int(m_expectedAnswers) - m_prompt->pendingAnswers();
    const int shownNow = int(shown.size()) - m_messagesSeen;
    if (m_prompt->pendingAnswers() > 0 || shownNow != expectedAnswered) {
        QStringList texts;
        for (qsizetype i = m_messagesSeen; i < shown.size(); ++i)
            texts << shown[i].title + QStringLiteral(": ") + shown[i].text;
        violation(QStringLiteral("messages"),
            QStringLiteral("expected %1 questions, %2 shown, %3 unanswered [%4]")
                .arg(m_expectedAnswers)
                .arg(shownNow)
                .arg(m_prompt->pendingAnswers())
                .arg(texts.join(QStringLiteral(" | "))));
    }
    m_prompt->clear();
    m_messagesSeen = 0;
    m_expectedAnswers = 0;
}

// ---------------------------------------------------------------------------------------------
// Schedule

// Called right after the schedule window was loaded, which shifts the next dates of units
// with a stop record: such a row's next date is its last date, its interval and the days
// of the stops the simulation recorded; any other row holds the next date last written.
void Simulation::checkSchedule()
{
    countCheck();
    const QDate today = ado::clock::today();
    const ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT ID, ID_MODELLO, ID_NUM, ID_VELK_TIPO, Frequenza_Sett, Ultima, "
                       "Prossima FROM Tbl_Velkora"));
    QSet<int> seen;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const int id = rs.valueAt(r, 0).toInt();
        seen.insert(id);
        if (!m_rows.contains(id)) {
            violation(QStringLiteral("schedule"),
                QStringLiteral("row %1 (unit %2, model %3) should not exist")
                    .arg(id)
                    .arg(rs.valueAt(r, 2).toInt())
                    .arg(rs.valueAt(r, 1).toInt()));
            continue;
        }
        const ScheduleRow &row = m_rows[id];
        const QDate last = rs.valueAt(r, 5).toDate();
        const QDate next = rs.valueAt(r, 6).toDate();
        QDate expected = row.next;
        const auto stop = m_stops.constFind({row.unit, row.type});
        if (stop != m_stops.cend()) {
            qint64 shift = stop->totalDays;
            if (stop->since) {
                const qint64 days = stop->since->daysTo(today);
                shift = stop->count > 1 ? days + stop->totalDays : days;
            }
            expected = row.last.addDays(7 * row.weeks + shift);
        }
        if (rs.valueAt(r, 1).toInt() != row.model || rs.valueAt(r, 2).toInt() != row.unit
            || rs.valueAt(r, 3).toInt() != row.type || last != row.last || next != expected)
            violation(QStringLiteral("schedule"),
                QStringLiteral("row %1 of unit %2 type %3: Ultima %4 Prossima %5, expected %6 "
                               "and %7")
                    .arg(id)
                    .arg(row.unit)
                    .arg(row.type)
                    .arg(ado::dateText(last), ado::dateText(next), ado::dateText(row.last),
                        ado::dateText(expected)));
    }
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        if (!seen.contains(it.key()))
            violation(QStringLiteral("schedule"),
                QStringLiteral("row %1 of unit %2 is missing").arg(it.key()).arg(it->unit));
    checkStopRows();
}

// A schedule window loaded since the books last followed one has counted the stop rows'
// days again: every stop row of a unit that has a stop row beside a schedule row of its
// type gets the days of the unit's last such row, in the order the load reads them, the
// current stop's days while stopped, the past stops' total while running. Stop rows of
// other units keep what they held.
void Simulation::countStopDays()
{
    ui::Window *loaded = ui::Registry::loaded(QString::fromLatin1(Form7::Name));
    if (!loaded || loaded == m_stopDaysCountedBy)
        return;
    m_stopDaysCountedBy = loaded;
    const QDate today = ado::clock::today();
    // The load's own statement, so that the rows come in the order the load met them.
    const ado::Recordset joined = ado::Recordset::query(QStringLiteral(
        "SELECT Tbl_Velkora.ID, Tbl_Velkora.ID_NUM, Tbl_Fermi_Macchina.Ferma_Dal, "
        "Tbl_Fermi_Macchina.Giorni_Stop, Tbl_Fermi_Macchina.TOT_Giorni_Stop, "
        "Tbl_Fermi_Macchina.Numero_Stop, Tbl_Velkora.Ultima, Tbl_Velkora.Prossima, "
        "Tbl_Velkora.Frequenza_Sett, Tbl_Fermi_Macchina.ID_VELK_TIPO FROM Tbl_Fermi_Macchina "
        "INNER JOIN Tbl_Velkora ON (Tbl_Fermi_Macchina.ID_NUM = Tbl_Velkora.ID_NUM) AND "
        "(Tbl_Fermi_Macchina.ID_VELK_TIPO = Tbl_Velkora.ID_VELK_TIPO);"));
    QHash<int, qint64> unitDays;
    for (int r = 0; r < joined.recordCount(); ++r) {
        const int unit = joined.valueAt(r, 1).toInt();
        const auto stop = m_stops.constFind({unit, joined.valueAt(r, 9).toInt()});
        if (stop == m_stops.cend())
            continue; // a stop row the books lack, which checkStopRows() tells
        unitDays[unit] = stop->since ? stop->since->daysTo(today) : stop->totalDays;
    }
    for (auto it = m_stops.begin(); it != m_stops.end(); ++it) {
        const auto days = unitDays.constFind(it.key().first);
        if (days != unitDays.cend())
            it->countedDays = *days;
    }
}

// One stop row for each stop record of the books, holding its stop date, its days as the
// last load counted them, the days of its past stops and the number of its stops.
void Simulation::checkStopRows()
{
    countStopDays();
    countCheck();
    const ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT ID_NUM, ID_VELK_TIPO, Ferma_Dal, Giorni_Stop, TOT_Giorni_Stop, "
                       "Numero_Stop FROM Tbl_Fermi_Macchina"));
    const auto days = [](const QVariant &v) {
        return v.isNull() ? QStringLiteral("Null") : QString::number(v.toLongLong());
    };
    QSet<QPair<int, int>> seen;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QPair<int, int> key(rs.valueAt(r, 0).toInt(), rs.valueAt(r, 1).toInt());
        if (seen.contains(key)) {
            violation(QStringLiteral("stops"),
                QStringLiteral("unit %1 type %2 has two stop rows").arg(key.first).arg(key.second));
            continue;
        }
        seen.insert(key);
        const auto stop = m_stops.constFind(key);
        if (stop == m_stops.cend()) {
            violation(QStringLiteral("stops"),
                QStringLiteral("unit %1 type %2 has a stop row but no stop since its servicing")
                    .arg(key.first)
                    .arg(key.second));
            continue;
        }
        const QVariant since = rs.valueAt(r, 2);
        const QDate expectedSince = stop->since.value_or(QDate());
        if ((since.isNull() ? QDate() : since.toDate()) != expectedSince
            || days(rs.valueAt(r, 3)) != QString::number(stop->countedDays)
            || days(rs.valueAt(r, 4)) != QString::number(stop->totalDays)
            || days(rs.valueAt(r, 5)) != QString::number(stop->count))
            violation(QStringLiteral("stops"),
                QStringLiteral("unit %1 type %2: Ferma_Dal %3 Giorni_Stop %4 TOT_Giorni_Stop %5 "
                               "Numero_Stop %6, expected %7, %8, %9 and %10")
                    .arg(key.first)
                    .arg(key.second)
                    .arg(since.isNull() ? QStringLiteral("Null") : ado::displayText(since),
                        days(rs.valueAt(r, 3)), days(rs.valueAt(r, 4)), days(rs.valueAt(r, 5)),
                        stop->since ? ado::dateText(*stop->since) : QStringLiteral("Null"),
                        QString::number(stop->countedDays), QString::number(stop->totalDays),
                        QString::number(stop->count)));
    }
    for (auto it = m_stops.cbegin(); it != m_stops.cend(); ++it)
        if (!seen.contains(it.key()))
            violation(QStringLiteral("stops"),
                QStringLiteral("the stop row of unit %1 type %2 is missing")
                    .arg(it.key().first)
                    .arg(it.key().second));
}

// ---------------------------------------------------------------------------------------------
// Weekly plan

namespace {

// The week of a date as the plan counts it: weeks begin on Sunday, week 1 holds 1 January.
int planWeek(const QDate &date)
{
    const int firstWeekday = QDate(date.year(), 1, 1).dayOfWeek() % 7; // Sunday 0
    return (date.dayOfYear() - 1 + firstWeekday) / 7 + 1;
}

} // namespace

// Each unit with schedule rows has one plan row whose cells hold exactly the codes its rows
// were last marked with, from the week of the last date then written on, at the interval
// then written; a unit without schedule rows has no plan row.
void Simulation::checkPlan()
{
    countCheck();
    constexpr int kLastWeek = 145;
    QHash<int, QList<QSet<QString>>> expected; // by unit
    for (const ScheduleRow &row : std::as_const(m_rows)) {
        QList<QSet<QString>> &weeks = expected[row.unit];
        if (weeks.isEmpty())
            weeks.resize(kLastWeek + 1);
        // The plan never marks the codes of the weekly, yearly, two-yearly and three-yearly
        // types; the unit's plan row is there all the same.
        const QString code = m_typeNames.value(row.type).left(3);
        if (code == QLatin1String("Set") || code == QLatin1String("Ann")
            || code == QLatin1String("Bie") || code == QLatin1String("Tri"))
            continue;
        const int step = std::max(1, row.planWeeks);
        for (int w = planWeek(row.planFrom); w <= kLastWeek; w += step)
            weeks[w].insert(code);
    }
    const ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Planned"));
    const int modelColumn = rs.fieldIndex(QStringLiteral("ID_MODELLO"));
    const int unitColumn = rs.fieldIndex(QStringLiteral("ID_NUM"));
    QSet<int> seen;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const int unit = rs.valueAt(r, unitColumn).toInt();
        if (seen.contains(unit)) {
            violation(
                QStringLiteral("plan"), QStringLiteral("unit %1 has two plan rows").arg(unit));
            continue;
        }
        seen.insert(unit);
        const auto weeks = expected.constFind(unit);
        if (weeks == expected.cend()) {
            violation(QStringLiteral("plan"),
                QStringLiteral("unit %1 has a plan row but no schedule rows").arg(unit));
            continue;
        }
        if (rs.valueAt(r, modelColumn).toInt() != m_units.value(unit).model)
            violation(QStringLiteral("plan"),
                QStringLiteral("plan row of unit %1 names model %2")
                    .arg(unit)
                    .arg(rs.valueAt(r, modelColumn).toInt()));
        for (int w = 0; w <= kLastWeek; ++w) {
            const QStringList codes = ado::displayText(rs.valueAt(r, w + 5))
                                          .split(QLatin1Char('/'), Qt::SkipEmptyParts);
            const QSet<QString> stored(codes.cbegin(), codes.cend());
            if (stored != weeks->at(w) || stored.size() != codes.size())
                violation(QStringLiteral("plan"),
                    QStringLiteral("unit %1 week %2 holds [%3], expected [%4]")
                        .arg(unit)
                        .arg(w)
                        .arg(codes.join(QLatin1Char('/')),
                            QStringList(weeks->at(w).cbegin(), weeks->at(w).cend())
                                .join(QLatin1Char('/'))));
            if (stored != weeks->at(w) || stored.size() != codes.size())
                break; // the first wrong week of a unit tells enough
        }
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (!seen.contains(it.key()))
            violation(QStringLiteral("plan"),
                QStringLiteral("unit %1 has schedule rows but no plan row").arg(it.key()));
}

// ---------------------------------------------------------------------------------------------
// Stock

void Simulation::checkStock()
{
    countCheck();
    const ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT ID_DESCRIZIONE_RICAMBI, Giacenza FROM Tbl_Descrizione_Ricambi"));
    QSet<int> seen;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const int id = rs.valueAt(r, 0).toInt();
        seen.insert(id);
        const auto item = m_items.constFind(id);
        if (item == m_items.cend()) {
            violation(QStringLiteral("stock"), QStringLiteral("unknown item %1").arg(id));
            continue;
        }
        const qint64 expected = expectedStock(*item);
        if (rs.valueAt(r, 1).toDouble() != double(expected))
            violation(QStringLiteral("stock"),
                QStringLiteral("item %1: Giacenza %2, expected %3")
                    .arg(id)
                    .arg(ado::displayText(rs.valueAt(r, 1)))
                    .arg(expected));
    }
    if (seen.size() != m_items.size())
        violation(QStringLiteral("stock"),
            QStringLiteral("%1 items stored, %2 expected").arg(seen.size()).arg(m_items.size()));
}

// ---------------------------------------------------------------------------------------------
// Keys

void Simulation::checkKeyBoxes()
{
    const ui::Window *window = ui::Registry::loaded(m_windowInUse);
    if (!window)
        return;
    for (const KeyBox &box : keyBoxes()) {
        if (m_windowInUse != QLatin1String(box.window))
            continue;
        countCheck();
        const QString key = ui::textOf(window->control(QString::fromLatin1(box.keyBox)));
        if (key.isEmpty())
            continue;
        // A window that shows no row may keep the key of its last choice: the numbering
        // window's model and the descriptions window's category stay after their lists are
        // refilled, on purpose.
        bool showsNothing = !box.shown.isEmpty();
        if (box.showsRow)
            showsNothing = ui::textOf(window->control(QString::fromLatin1(box.showsRow))).isEmpty();
        else
            for (const char *shown : box.shown)
                if (!ui::textOf(window->control(QString::fromLatin1(shown))).isEmpty())
                    showsNothing = false;
        if (showsNothing)
            continue;
        const ado::Recordset rs
            = ado::Recordset::query(QString::fromLatin1(box.sql), {key.toLongLong()});
        if (rs.eof()) {
            violation(QStringLiteral("keys"),
                QStringLiteral("%1.%2 = %3 names no row")
                    .arg(m_windowInUse, QString::fromLatin1(box.keyBox), key));
            continue;
        }
        for (int i = 0; i < box.shown.size(); ++i) {
            const QString shown = ui::textOf(window->control(QString::fromLatin1(box.shown.at(i))));
            if (!sameValue(shown, rs.field(i).value()))
                violation(QStringLiteral("keys"),
                    QStringLiteral("%1.%2 = %3 names a row with %4, the window shows %5 in %6")
                        .arg(m_windowInUse, QString::fromLatin1(box.keyBox), key,
                            ado::displayText(rs.field(i).value()), shown,
                            QString::fromLatin1(box.shown.at(i))));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Renames

Simulation::Snapshot Simulation::snapshot() const
{
    Snapshot all;
    for (const char *table : kTables) {
        const QString name = QString::fromLatin1(table);
        // The table names are this program's own constants, never typed or stored text.
        const ado::Recordset rs
            = ado::Recordset::query(QStringLiteral("SELECT rowid, * FROM %1").arg(name));
        QHash<qint64, QStringList> rows;
        QStringList header;
        for (int c = 1; c < rs.fieldCount(); ++c)
            header << rs.fieldName(c);
        rows.insert(-1, header);
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList cells;
            for (int c = 1; c < rs.fieldCount(); ++c)
                cells << ado::displayText(rs.valueAt(r, c));
            rows.insert(rs.valueAt(r, 0).toLongLong(), cells);
        }
        all.insert(name, rows);
    }
    return all;
}

// The rename rewrote the name in exactly the listed copies of that key: no old name is left
// there, and no other cell of the database changed.
void Simulation::checkRename(const Snapshot &before, const QList<CopiedName> &copies, int key,
    const QString &oldName, const QString &newName)
{
    countCheck();
    const Snapshot after = snapshot();
    for (auto table = after.cbegin(); table != after.cend(); ++table) {
        const QHash<qint64, QStringList> &was = before.value(table.key());
        const QHash<qint64, QStringList> &now = table.value();
        const QStringList header = now.value(-1);
        const CopiedName *copy = nullptr;
        for (const CopiedName &c : copies)
            if (c.table == table.key())
                copy = &c;
        const int keyColumn = copy ? int(header.indexOf(copy->keyColumn)) : -1;
        for (auto row = now.cbegin(); row != now.cend(); ++row) {
            if (row.key() < 0)
                continue;
            if (!was.contains(row.key())) {
                violation(QStringLiteral("names"),
                    QStringLiteral("%1 gained row %2 on renaming %3 to %4")
                        .arg(table.key())
                        .arg(row.key())
                        .arg(oldName, newName));
                continue;
            }
            const QStringList &old = was[row.key()];
            const bool ownRow = keyColumn >= 0 && row->at(keyColumn) == QString::number(key);
            for (int c = 0; c < row->size(); ++c) {
                const bool nameColumn = copy && copy->nameColumns.contains(header.at(c));
                if (ownRow && nameColumn) {
                    if (row->at(c) != newName)
                        violation(QStringLiteral("names"),
                            QStringLiteral("%1.%2 of key %3 holds %4 after the rename to %5")
                                .arg(table.key(), header.at(c))
                                .arg(key)
                                .arg(row->at(c), newName));
                    continue;
                }
                if (row->at(c) != old.at(c))
                    violation(QStringLiteral("names"),
                        QStringLiteral("%1.%2 of row %3 changed from %4 to %5 on renaming %6 to "
                                       "%7")
                            .arg(table.key(), header.at(c))
                            .arg(row.key())
                            .arg(old.at(c), row->at(c), oldName, newName));
            }
        }
        for (auto row = was.cbegin(); row != was.cend(); ++row)
            if (row.key() >= 0 && !now.contains(row.key()))
                violation(QStringLiteral("names"),
                    QStringLiteral("%1 lost row %2 on renaming %3 to %4")
                        .arg(table.key())
                        .arg(row.key())
                        .arg(oldName, newName));
    }
}

// ---------------------------------------------------------------------------------------------
// Once a day: the whole database

void Simulation::checkDatabase()
{
    countCheck();
    const ado::Recordset integrity
        = ado::Recordset::query(QStringLiteral("PRAGMA integrity_check"));
    if (integrity.eof() || integrity.field(0).text() != QLatin1String("ok"))
        violation(QStringLiteral("integrity"),
            integrity.eof() ? QStringLiteral("no answer") : integrity.field(0).text());

    // Rows that a delete should have taken with it. Units of a deleted model, stop rows,
    // notes, intervention records, order lines and pictures are kept on purpose.
    struct Orphans
    {
        const char *what;
        const char *sql;
    };
    const Orphans orphans[] = {
        {"schedule rows of a deleted unit",
            "SELECT count(*) FROM Tbl_Velkora WHERE ID_NUM NOT IN (SELECT ID_NUM FROM "
            "Tbl_Numerazione)"},
        {"schedule rows of a deleted model",
            "SELECT count(*) FROM Tbl_Velkora WHERE ID_MODELLO NOT IN (SELECT ID_MODELLO FROM "
            "Tbl_Macchina)"},
        {"assignments of a deleted model",
            "SELECT count(*) FROM Tbl_Assegna_M WHERE ID_MODELLO NOT IN (SELECT ID_MODELLO FROM "
            "Tbl_Macchina)"},
        {"plan rows of a deleted unit",
            "SELECT count(*) FROM Tbl_Planned WHERE ID_NUM NOT IN (SELECT ID_NUM FROM "
            "Tbl_Numerazione)"},
    };
    for (const Orphans &o : orphans) {
        countCheck();
        const int count
            = ado::Recordset::query(QString::fromLatin1(o.sql)).field(0).value().toInt();
        if (count != 0)
            violation(QStringLiteral("orphans"),
                QStringLiteral("%1: %2").arg(QString::fromLatin1(o.what)).arg(count));
    }
}

} // namespace simulation
