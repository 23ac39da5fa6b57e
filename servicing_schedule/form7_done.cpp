// Marking the selected servicing done: its dates move on, the stop record of that unit
// and type goes, and a note on the work may follow in the notes window. Also the plain
// opening of the unit's note of the date shown.
#include "form7.h"

#include "form7_p.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/values.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <ui/msgbox.h>

#include <cmath>

namespace servicing_schedule {

namespace {

const QString kForm3 = QStringLiteral("Form3");

void nothingSelected()
{
    ui::MsgBox(QStringLiteral("Non è stata selezinata nessuna Manutenzione!!"), ui::vbExclamation,
        QStringLiteral("MANCANZA DATI"));
}

// A key box's text as a key; nullopt when it is empty or no whole number.
std::optional<int> keyIn(const QString &text)
{
    bool ok = false;
    const int key = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(key) : std::nullopt;
}

} // namespace

// The row is read by the key the selection left, after the question and before anything
// is written: its own unit, model, type and frequency count, not the entry fields, which
// a later pick may have changed. The row and its stop record go in one transaction, the
// note in another after its own question.
void Form7::Cmd_Eseguita_Click()
{
    const std::optional<int> key = keyIn(txtID->text());
    if (!key) {
        nothingSelected();
        return;
    }
    const QDate done = DTPicker2->value();
    const QString d = ado::dateText(done);
    if (ui::MsgBox(QStringLiteral("Confermi questa Manutenzione eseguita in data ") + d
                + QStringLiteral("? Se la data non corrisponde modifica 'Prossima'"),
            ui::vbYesNo + ui::vbQuestion, QStringLiteral("MANUTENZIONE ESEGUITA IL **") + d + "**")
        != ui::vbYes)
        return;

    ado::Recordset row;
    QString failure;
    try {
        row = ado::Recordset::query(
            QStringLiteral("Select * from Tbl_Velkora where ID = ?"), {*key});
    } catch (const ado::Error &e) {
        failure = e.text();
    }
    if (!failure.isEmpty()) {
        ui::MsgBox(failure);
        return;
    }
    if (!row.isOpen() || row.eof()) {
        nothingSelected();
        return;
    }
    const QVariant model = row[QStringLiteral("ID_MODELLO")].value();
    const QVariant unit = row[QStringLiteral("ID_NUM")].value();
    const QVariant type = row[QStringLiteral("ID_VELK_TIPO")].value();
    const QVariant weeks = row[QStringLiteral("Frequenza_Sett")].value();
    if (model.isNull() || unit.isNull() || type.isNull() || weeks.isNull()) {
        nothingSelected();
        return;
    }

    if (ID_OPERATORE->text().isEmpty())
        ID_OPERATORE->setText(QStringLiteral("0"));
    try {
        ado::Transaction transaction;
        row[QStringLiteral("Ultima")].setValue(done);
        // A part of a day left by a fractional frequency falls away, as a date keeps no time.
        row[QStringLiteral("Prossima")].setValue(
            done.addDays(qint64(std::floor(7 * weeks.toDouble()))));
        row[QStringLiteral("Operatore")].setValue(DataCombo5->text());
        row[QStringLiteral("ID_OPERATORE")].setValue(ID_OPERATORE->text());
        row.update();
        ado::Connection().execute(QStringLiteral("DELETE from Tbl_Fermi_Macchina where "
                                                 "ID_VELK_TIPO = ? And ID_NUM = ?"),
            {type, unit});
    } catch (const ado::Error &e) {
        failure = e.text();
    }
    if (!failure.isEmpty()) {
        ui::MsgBox(failure);
        return;
    }
    DTPicker2->hide();

    if (ui::MsgBox(QStringLiteral("Vuoi inserire delle Note sulla manutenzione appena eseguita?"),
            ui::vbYesNo + ui::vbQuestion,
            QStringLiteral("INSERISCI NOTA MANUTENZIONE ESEGUITA IL **") + d + "**")
        != ui::vbYes) {
        goOn([] { app_shell::ReloadInWorkArea(QString::fromLatin1(Name)); });
        return;
    }
    bool noted = true;
    try {
        writeNote(model.toInt(), unit.toInt(), *key, false, true);
    } catch (const ado::Error &e) {
        // The servicing stands without its note: there is no note to open.
        ui::MsgBox(e.text());
        noted = false;
    }
    if (noted)
        handNoteOver(model.toInt(), unit.toInt());
    // The window, behind the notes window or alone after a refused note, shows the row as
    // now stored, so that a later change keeps the servicing just recorded. The notes
    // window has taken the servicing's date already and keeps it.
    selectScheduleRow(*key);
}

// The note of the unit and the date shown, found or added, then the notes window on it.
// An existing note keeps its link; a new one is linked to the selected schedule row, if
// any.
void Form7::Cmd_Add_Note_Click()
{
    try {
        if (ID_OPERATORE->text().isEmpty())
            ID_OPERATORE->setText(QStringLiteral("0"));
        const int model = database::toKey(ID_MOD->text());
        const int unit = database::toKey(ID_NUM->text());
        const std::optional<int> key = keyIn(txtID->text());
        writeNote(model, unit, key ? QVariant(*key) : QVariant(), true, false);
        handNoteOver(model, unit);
    } catch (const ado::Error &e) {
        ui::MsgBox(e.description());
    }
}

// One note row per model, unit and date; the date is text in the notes table and is
// compared as text. The first row found is the one updated.
void Form7::writeNote(int model, int unit, const QVariant &link, bool keepLink, bool servicing)
{
    const QString d = ado::dateText(DTPicker2->value());
    ado::Transaction transaction;
    ado::Recordset note = ado::Recordset::query(
        QStringLiteral("Select * from Tbl_Velkora_Note where ID_MODELLO = ? AND ID_NUM = ? AND "
                       "Ultima = ?"),
        {model, unit, d});
    const bool found = !note.eof();
    if (!found)
        note.addNew();
    note[QStringLiteral("Ultima")].setValue(d);
    if (!found || !keepLink)
        note[QStringLiteral("ID_VELKORA")].setValue(link);
    note[QStringLiteral("ID_MODELLO")].setValue(model);
    note[QStringLiteral("ID_NUM")].setValue(unit);
    note[QStringLiteral("ID_OPERATORE")].setValue(ID_OPERATORE->text());
    if (servicing)
        note[QStringLiteral("Tipo_Nota")].setValue(QStringLiteral("Manutenzione"));
    note.update();
}

// The notes window reads the model, unit and date from its own boxes. While it is not
// built there is nothing to hand them to, and nothing is shown.
void Form7::handNoteOver(int model, int unit)
{
    if (!ui::Registry::isBuilt(kForm3))
        return;
    const QString d = ado::dateText(DTPicker2->value());
    ui::Registry::setControlText(kForm3, QStringLiteral("Txt_ID_MODELLO"), QString::number(model));
    ui::Registry::setControlText(kForm3, QStringLiteral("Txt_DATA"), d);
    ui::Registry::setControlText(kForm3, QStringLiteral("Txt_ID_NUM"), QString::number(unit));
    ui::Registry::setControlText(kForm3, QStringLiteral("DTPicker2"), d);
    app_shell::ShowInWorkArea(kForm3);
}

} // namespace servicing_schedule
