// Machine stops and restarts: the stop panel with its twin date pickers, the recording of
// a stop or a restart for every servicing type of the unit, and the shift of the next
// dates of stopped units at every load.
#include "form7.h"

#include "form7_p.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/values.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <ui/msgbox.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace servicing_schedule {

namespace {

const QString kInvalidDate = QStringLiteral("DATA NON VALIDA");

// A key box's text as a number; empty or not a number gives 0, a unit without rows.
int unitKey(const QString &text)
{
    bool ok = false;
    const int key = text.trimmed().toInt(&ok);
    return ok ? key : 0;
}

// A stored counter as a whole number, rounded as the counters always were; Null is 0.
qint64 wholeOf(const QVariant &value)
{
    if (value.isNull())
        return 0;
    return qint64(std::nearbyint(value.toDouble()));
}

} // namespace

void Form7::Cmd_Stop_Click()
{
    const bool open = DTPicker3->isVisible();
    for (QWidget *control :
        std::initializer_list<QWidget *> {Frame2, DTPicker6, DTPicker3, Cmd_Confirm})
        control->setVisible(!open);
    if (open)
        return;
    const QDate today = ado::clock::today();
    DTPicker3->setValue(today);
    DTPicker6->setValue(today);
}

void Form7::Cmd_Avviamento_Click()
{
    if (DTPicker4->isVisible()) {
        DTPicker4->hide();
        return;
    }
    DTPicker4->show();
    DTPicker4->setValue(ado::clock::today());
}

void Form7::Cmd_Chiudi_Click()
{
    Frame2->hide();
}

// Each twin copies its date into the other; a copy that finds the date already there
// stops, so the two never chase each other.
void Form7::DTPicker3_Change()
{
    if (DTPicker6->value() != DTPicker3->value())
        DTPicker6->setValue(DTPicker3->value());
}

void Form7::DTPicker6_Change()
{
    if (DTPicker3->value() != DTPicker6->value())
        DTPicker3->setValue(DTPicker6->value());
}

// A restart when its date is shown, else a stop, recorded for every servicing type that
// the unit has in the schedule. Dates that would run the counters backwards are refused
// before anything is asked.
void Form7::Cmd_Confirm_Click()
{
    const int unit = unitKey(ID_NUM->text());
    const QDate stopDate = DTPicker3->value();
    const bool restart = DTPicker4->isVisible();
    const QDate restartDate = DTPicker4->value();
    if (restart) {
        if (restartDate < stopDate) {
            ui::MsgBox(QStringLiteral("La data di riavvio non può precedere la data di fermata!"),
                ui::vbExclamation, kInvalidDate);
            return;
        }
        const QString r = ado::dateText(restartDate);
        if (ui::MsgBox(QStringLiteral("Confermi L'Avviamento di questa Macchina in data ") + r
                    + QStringLiteral("?"),
                ui::vbYesNo + ui::vbQuestion, QStringLiteral("MACCHINA RIAVVIATE IL **") + r + "**")
            != ui::vbYes)
            return;
    } else {
        if (stopDate > ado::clock::today()) {
            ui::MsgBox(QStringLiteral("La data di fermata non può essere successiva a oggi!"),
                ui::vbExclamation, kInvalidDate);
            return;
        }
        const QString s = ado::dateText(stopDate);
        if (ui::MsgBox(QStringLiteral("Confermi La Fermata di questa Macchina in data ") + s
                    + QStringLiteral("?"),
                ui::vbYesNo + ui::vbQuestion, QStringLiteral("FERMATA MACCHINA DAL **") + s + "**")
            != ui::vbYes) {
            goOn([] { app_shell::ReloadInWorkArea(QString::fromLatin1(Name)); });
            return;
        }
    }

    QString failure;
    try {
        ado::Transaction transaction;
        const ado::Recordset rows = ado::Recordset::query(
            QStringLiteral("Select ID_VELK_TIPO from Tbl_Velkora where ID_NUM = ?"), {unit});
        for (int i = 0; i < rows.recordCount(); ++i) {
            const QVariant type = rows.valueAt(i, 0);
            ado::Recordset stop = ado::Recordset::query(
                QStringLiteral(
                    "Select * from Tbl_Fermi_Macchina where ID_NUM = ? AND ID_VELK_TIPO = ?"),
                {unit, type});
            if (stop.eof())
                stop.addNew();
            if (restart) {
                const qint64 total = wholeOf(stop[QStringLiteral("TOT_Giorni_Stop")].value())
                    + stopDate.daysTo(restartDate);
                stop[QStringLiteral("Ferma_Dal")].setValue(QVariant());
                stop[QStringLiteral("Giorni_Stop")].setValue(0);
                stop[QStringLiteral("TOT_Giorni_Stop")].setValue(total);
            } else {
                stop[QStringLiteral("Ferma_Dal")].setValue(stopDate);
                stop[QStringLiteral("Giorni_Stop")].setValue(0);
                stop[QStringLiteral("Numero_Stop")].setValue(
                    wholeOf(stop[QStringLiteral("Numero_Stop")].value()) + 1);
            }
            stop[QStringLiteral("ID_NUM")].setValue(unit);
            stop[QStringLiteral("ID_VELK_TIPO")].setValue(type);
            stop.update();
        }
    } catch (const ado::Error &e) {
        failure = e.text();
    }
    if (!failure.isEmpty())
        ui::MsgBox(failure);
    goOn([] { app_shell::ReloadInWorkArea(QString::fromLatin1(Name)); });
}

// The next date of a row with a stop record is counted from its last date again at every
// load: the interval, the days of the stop under way and those of the stops before it.
// Day counts are 64-bit, so no long stop or long interval overflows. A row that cannot be
// shifted (no last date) keeps its next date; the others go on.
//
// The rows are worked out first and only what would change is written: the window loads
// at every menu entry and every second while it is not loaded, and on most loads every
// date and count already stands where the day puts it. The end state is the one the row
// by row writes would leave: each date taken as the work picker takes it, and each unit's
// stopped days those of its last row, on every stop row of the unit.
void Form7::ShiftStoppedDueDates()
{
    const QDate today = ado::clock::today();
    const ado::Recordset rows = ado::Recordset::query(QStringLiteral(
        "SELECT Tbl_Velkora.ID, Tbl_Velkora.ID_NUM, Tbl_Fermi_Macchina.Ferma_Dal, "
        "Tbl_Fermi_Macchina.Giorni_Stop, Tbl_Fermi_Macchina.TOT_Giorni_Stop, "
        "Tbl_Fermi_Macchina.Numero_Stop, Tbl_Velkora.Ultima, Tbl_Velkora.Prossima, "
        "Tbl_Velkora.Frequenza_Sett, Tbl_Fermi_Macchina.ID_VELK_TIPO FROM Tbl_Fermi_Macchina "
        "INNER JOIN Tbl_Velkora ON (Tbl_Fermi_Macchina.ID_NUM = Tbl_Velkora.ID_NUM) AND "
        "(Tbl_Fermi_Macchina.ID_VELK_TIPO = Tbl_Velkora.ID_VELK_TIPO);"));
    if (rows.recordCount() == 0)
        return;

    // The work picker keeps its date when handed none, and holds any other within its range.
    QDate picker = DTPicker5->value();
    const auto pickerTakes = [&](const QDate &date) {
        if (date.isValid())
            picker = std::clamp(date, DTPicker5->minimumDate(), DTPicker5->maximumDate());
        return picker;
    };
    // Each schedule row's date as its last join row leaves it, beside the date it has.
    struct NextDate
    {
        QVariant id;
        QDate date;
        QVariant stored;
    };
    std::vector<NextDate> nextDates;
    std::map<QString, size_t> rowIndex;
    // The unit keys as the statements bind them, with the days the unit's last row gave.
    std::vector<std::pair<QVariant, qint64>> unitDays;
    std::map<QString, size_t> unitIndex;
    for (int i = 0; i < rows.recordCount(); ++i) {
        const QVariant id = rows.valueAt(i, 0);
        const QVariant unit = rows.valueAt(i, 1);
        const QVariant since = rows.valueAt(i, 2);
        const qint64 total = wholeOf(rows.valueAt(i, 4));
        const qint64 count = wholeOf(rows.valueAt(i, 5));
        const QVariant last = rows.valueAt(i, 6);
        const QVariant stored = rows.valueAt(i, 7);
        const qint64 interval = 7 * wholeOf(rows.valueAt(i, 8));
        qint64 days = total;
        qint64 shift = total + interval;
        if (ado::displayText(since).size() == 10) {
            days = since.toDate().daysTo(today);
            shift = count > 1 ? days + total + interval : days + interval;
        }
        if (!last.isNull()) {
            const QDate next = pickerTakes(last.toDate().addDays(shift));
            const auto [at, added] = rowIndex.try_emplace(ado::displayText(id), nextDates.size());
            if (added)
                nextDates.push_back({id, next, stored});
            else
                nextDates[at->second].date = next;
        }
        const QString unitKey = unit.isNull() ? QString() : ado::displayText(unit);
        const auto [at, added] = unitIndex.try_emplace(unitKey, unitDays.size());
        if (added)
            unitDays.emplace_back(unit, days);
        else
            unitDays[at->second].second = days;
    }

    // Every stop row of a unit gets the unit's days, those without a schedule row too.
    std::vector<std::pair<QVariant, qint64>> daysToWrite;
    {
        const ado::Recordset stops = ado::Recordset::query(
            QStringLiteral("SELECT ID_NUM, GIORNI_STOP FROM Tbl_Fermi_Macchina"));
        std::map<QString, bool> stale;
        for (int i = 0; i < stops.recordCount(); ++i) {
            const QVariant unit = stops.valueAt(i, 0);
            const auto at = unitIndex.find(unit.isNull() ? QString() : ado::displayText(unit));
            if (at == unitIndex.end())
                continue;
            const QVariant stored = stops.valueAt(i, 1);
            const bool whole
                = stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Int;
            if (!whole || stored.toLongLong() != unitDays[at->second].second)
                stale[at->first] = true;
        }
        for (const auto &[key, isStale] : stale)
            daysToWrite.push_back(unitDays[unitIndex[key]]);
    }
    std::erase_if(nextDates, [](const NextDate &n) {
        return !n.stored.isNull() && n.stored.typeId() == QMetaType::QDate
            && n.stored.toDate() == n.date;
    });
    if (!nextDates.empty() || !daysToWrite.empty()) {
        ado::Transaction transaction;
        for (const NextDate &n : nextDates)
            ado::passOverRow(ado::err::Any, [&] {
                ado::Connection().execute(
                    QStringLiteral("UPDATE Tbl_Velkora SET Prossima = ? WHERE ID = ?"),
                    {n.date, n.id});
            });
        for (const auto &[unit, days] : daysToWrite)
            ado::passOverRow(ado::err::Any, [&] {
                ado::Connection().execute(
                    QStringLiteral(
                        "UPDATE Tbl_Fermi_Macchina SET GIORNI_STOP = ? WHERE ID_NUM = ?"),
                    {days, unit});
            });
    }
    DTPicker5->setValue(picker);
}

} // namespace servicing_schedule
