// Adding, changing and deleting schedule rows, each with the weekly plan kept in step in
// the same transaction: the questions come before it, the messages after it.
#include "form7.h"

#include "form7_p.h"
#include "weeklyplan.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/values.h>
#include <app_shell/datehelp.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <ui/msgbox.h>

#include <cmath>
#include <optional>

namespace servicing_schedule {

namespace {

const QString kSave = QStringLiteral("SALVA");
const QString kModify = QStringLiteral("Modifica");

// A key box's text as a key; nullopt when it is empty or no whole number.
std::optional<int> keyIn(const QString &text)
{
    bool ok = false;
    const int key = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(key) : std::nullopt;
}

void nothingSelected()
{
    ui::MsgBox(QStringLiteral("Non è stato selezionato nessun dato!"), ui::vbExclamation,
        QStringLiteral("NESSUNA MANUTENZIONE SELEZIONATA"));
}

// The model, type and unit of the entry, each a key chosen through its picker.
struct Keys
{
    int model = 0;
    int type = 0;
    int unit = 0;
};

// Whether a schedule row other than `except` has the model, type and unit already. Two
// machines may each have a model of the same name, so the keys are compared, not names.
bool isDuplicate(const Keys &k, std::optional<int> except)
{
    const ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("Select ID from Tbl_Velkora where ID_MODELLO = ? AND ID_VELK_TIPO = ? "
                       "AND ID_NUM = ?"),
        {k.model, k.type, k.unit});
    for (int i = 0; i < rs.recordCount(); ++i)
        if (!except || database::toKey(rs.valueAt(i, 0)) != *except)
            return true;
    return false;
}

void duplicateRefused()
{
    ui::MsgBox(QStringLiteral(
                   "Questa manutenzione è già stata assegnata a questa numerazione di Macchina!!"),
        ui::vbCritical, QStringLiteral("DUPPLICATO DI MANUTENZIONE"));
}

// A failure rolled the action back: the date-format help for a rejected date, else the
// error itself.
void reportFailure(const ado::Error &error)
{
    if (error.number() == ado::err::InvalidPropertyValue)
        app_shell::ShowDateFormatErrorFile();
    else
        ui::MsgBox(error.text());
}

} // namespace

void Form7::enterInsertMode()
{
    ClearScheduleFields();
    const QDate today = ado::clock::today();
    MaskEdBox1->setText(ado::dateText(today));
    DTPicker1->setValue(today);
    MaskEdBox2->setText(ado::dateText(today.addDays(15)));
    DTPicker2->setValue(today.addDays(15));
    DTPicker2->hide();
    MaskEdBox2->hide();
    Cmd_Edit->setCaption(kSave);
    Cmd_Edit->setEnabled(true);
    Cmd_Delete->setEnabled(false);
    Cmd_Add->setEnabled(false);
}

void Form7::Cmd_Add_Click()
{
    enterInsertMode();
}

// The pickers' keys are required with their texts: a text that names nothing left its key
// empty, and a row without keys would belong to no unit.
void Form7::Cmd_Edit_Click()
{
    const bool missing = DataCombo3->text().isEmpty() || MaskEdBox1->text() == ui::MaskEdBox::Empty
        || DataCombo2->text().isEmpty() || txtFrequenza->text().isEmpty()
        || DataCombo1->text().isEmpty() || !keyIn(ID_MOD->text()) || !keyIn(ID_NUM->text())
        || !keyIn(ID_VELK->text());
    if (missing) {
        ui::MsgBox(QStringLiteral("Inserisci i dati Richiesti!"), ui::vbExclamation,
            QStringLiteral("MANCANZA DATI!!"));
        return;
    }
    if (Cmd_Edit->caption() == kSave)
        saveNewRow();
    else
        changeSelectedRow();
}

// The fields of a saved or changed row. A new row's next date follows from its last date
// and interval, whatever the next-date picker shows; a changed row keeps the date shown.
void Form7::writeScheduleFields(ado::Recordset &row, bool newRow)
{
    row[QStringLiteral("ID_MODELLO")] = database::toKey(ID_MOD->text());
    row[QStringLiteral("ID_VELK_TIPO")] = database::toKey(ID_VELK->text());
    row[QStringLiteral("Macchina")] = DataCombo3->text();
    row[QStringLiteral("Modello")] = DataCombo2->text();
    row[QStringLiteral("ID_NUM")] = database::toKey(ID_NUM->text());
    row[QStringLiteral("Numerazione")] = DataCombo1->text();
    row[QStringLiteral("Manutenzione_Tipo")] = DataCombo4->text();
    row[QStringLiteral("Frequenza_Sett")] = txtFrequenza->text();
    const QDate last = DTPicker1->value();
    row[QStringLiteral("Ultima")] = last;
    if (newRow) {
        // A part of a day left by a fractional frequency falls away, as a date keeps no time.
        const double weeks = row[QStringLiteral("Frequenza_Sett")].value().toDouble();
        row[QStringLiteral("Prossima")] = last.addDays(qint64(std::floor(7 * weeks)));
    } else {
        row[QStringLiteral("Prossima")] = DTPicker2->value();
    }
    row[QStringLiteral("Tempo_Minuti")] = Txt_Tot_Minuti->text();
    const bool staff = !DataCombo5->text().isEmpty() && keyIn(ID_OPERATORE->text());
    row[QStringLiteral("Operatore")] = staff ? DataCombo5->text() : QString();
    if (staff)
        row[QStringLiteral("ID_OPERATORE")] = database::toKey(ID_OPERATORE->text());
    else if (!newRow)
        row[QStringLiteral("ID_OPERATORE")] = QVariant();
}

plan::Unit Form7::enteredUnit() const
{
    return {database::toKey(ID_MOD->text()), DataCombo3->text(), DataCombo2->text(),
        database::toKey(ID_NUM->text()), DataCombo1->text()};
}

void Form7::saveNewRow()
{
    const Keys keys {database::toKey(ID_MOD->text()), database::toKey(ID_VELK->text()),
        database::toKey(ID_NUM->text())};
    std::optional<ado::Error> failure;
    try {
        if (isDuplicate(keys, std::nullopt)) {
            duplicateRefused();
            return;
        }
        ado::Transaction transaction;
        // Opened on no rows: only the new one is written.
        ado::Recordset row
            = ado::Recordset::query(QStringLiteral("Select * from Tbl_Velkora WHERE 0"));
        row.addNew();
        writeScheduleFields(row, true);
        row.update();
        plan::ensurePlanRow(enteredUnit());
        MarkPlanWeeks();
    } catch (const ado::Error &e) {
        failure = e;
    }
    if (failure) {
        reportFailure(*failure);
        return;
    }
    Cmd_Edit->setCaption(kModify);
    Cmd_Delete->setEnabled(true);
    Cmd_Add->setEnabled(true);
    goOn([] { app_shell::ReloadInWorkArea(QString::fromLatin1(Name)); });
}

// The row is rewritten, the unit's plan row stripped of the old and the new type's code
// and marked again, all in one transaction; the progress display follows it.
void Form7::changeSelectedRow()
{
    const std::optional<int> key = keyIn(txtID->text());
    if (!key) {
        nothingSelected();
        return;
    }
    const Keys keys {database::toKey(ID_MOD->text()), database::toKey(ID_VELK->text()),
        database::toKey(ID_NUM->text())};
    try {
        if (ado::Recordset::query(QStringLiteral("Select ID from Tbl_Velkora where ID = ?"), {*key})
                .eof()) {
            nothingSelected();
            return;
        }
        if (isDuplicate(keys, key)) {
            duplicateRefused();
            return;
        }
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text());
        return;
    }
    const QString type = DataCombo4->text();
    if (ui::MsgBox(QStringLiteral("Stai per modificare la Manutenzione ") + type
                + QStringLiteral(" di questa Macchina, Vuoi Procedere??"),
            ui::vbYesNo + ui::vbQuestion, QStringLiteral("Modifica Manutenzione **") + type + "**")
        != ui::vbYes)
        return;

    std::optional<ado::Error> failure;
    try {
        ado::Transaction transaction;
        showProgress(QColor(0x80, 0x80, 0xFF));
        advanceProgress(1, QStringLiteral("Modifica Dati in corso... "));
        progressPainting.stepDone();
        ado::Recordset row = ado::Recordset::query(
            QStringLiteral("Select * from Tbl_Velkora where ID = ?"), {*key});
        if (row.eof())
            throw ado::Error(
                ado::err::NoCurrentRow, QStringLiteral("Il record corrente non è disponibile."));
        writeScheduleFields(row, false);
        row.update();
        showProgress(Shape1->fillColor());
        advanceProgress(2, QStringLiteral("Start Procedure ... "));
        progressPainting.stepDone();
        plan::ensurePlanRow(enteredUnit());
        advanceProgress(0.5, QStringLiteral("Start Procedure ... "));
        progressPainting.stepDone();
        ClearPlanWeeks();
        MarkPlanWeeks();
        if (progressValue < 100) {
            progressValue = 100;
            setProgressCaption(QStringLiteral("Final Procedure..."));
        }
    } catch (const ado::Error &e) {
        failure = e;
    }
    if (failure) {
        hideProgress();
        progressPainting.walkDone();
        reportFailure(*failure);
        return;
    }
    progressPainting.walkDone();
    goOn([] { app_shell::ReloadInWorkArea(QString::fromLatin1(Name)); });
}

// The unit, model and type are the deleted row's own, read by its key. The unit's plan
// row loses only that type's code, and only when no other row of the unit plans the same
// code; with the unit's last row its plan row goes.
void Form7::Cmd_Delete_Click()
{
    const std::optional<int> key = keyIn(txtID->text());
    if (!key) {
        nothingSelected();
        return;
    }
    ado::Recordset row;
    try {
        row = ado::Recordset::query(
            QStringLiteral("Select * from Tbl_Velkora where ID = ?"), {*key});
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text());
        return;
    }
    if (row.eof()) {
        nothingSelected();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Vuoi Veramente eliminare la Manutenzione Selezionata?"),
            ui::vbYesNo + ui::vbQuestion, QStringLiteral("Elimina Manutenzione"))
        != ui::vbYes)
        return;

    const QVariant model = row[QStringLiteral("ID_MODELLO")].value();
    const QVariant unit = row[QStringLiteral("ID_NUM")].value();
    const QString code = plan::typeCode(row[QStringLiteral("Manutenzione_Tipo")].text());
    const plan::Unit names {model.isNull() ? 0 : database::toKey(model),
        row[QStringLiteral("Macchina")].text(), row[QStringLiteral("Modello")].text(),
        unit.isNull() ? 0 : database::toKey(unit), row[QStringLiteral("Numerazione")].text()};
    std::optional<ado::Error> failure;
    try {
        ado::Transaction transaction;
        ado::Connection().execute(QStringLiteral("Delete from Tbl_Velkora WHERE ID = ?"), {*key});
        if (!model.isNull() && !unit.isNull()) {
            const ado::Recordset rest = ado::Recordset::query(
                QStringLiteral("Select Manutenzione_Tipo from Tbl_Velkora WHERE ID_Modello = ? "
                               "and ID_NUM = ?"),
                {names.model, names.unit});
            bool shared = false;
            for (int i = 0; i < rest.recordCount(); ++i)
                shared = shared || plan::typeCode(ado::displayText(rest.valueAt(i, 0))) == code;
            if (rest.recordCount() == 0) {
                plan::deletePlanRow(names.model, names.unit);
            } else {
                plan::ensurePlanRow(names);
                if (!shared)
                    plan::stripWeeks(
                        names.model, names.unit, {code}, QStringLiteral("Tbl_Planned"));
            }
        }
    } catch (const ado::Error &e) {
        failure = e;
    }
    if (failure) {
        ui::MsgBox(failure->text());
        return;
    }
    goOn([] { app_shell::ReloadInWorkArea(QString::fromLatin1(Name)); });
}

} // namespace servicing_schedule
