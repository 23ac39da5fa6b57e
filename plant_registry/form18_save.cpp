// Adding, changing and deleting staff members in the servicing staff window.
#include "form18.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/recordset.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <ui/msgbox.h>

namespace plant_registry {

namespace {

const QString kSave = QStringLiteral("SALVA");

// The dates of the member as the pickers hold them, read before anything is written so
// that a date the picker refuses stops the save untouched.
struct MemberDates
{
    QDate birth;
    QDate start;
    QVariant end; // the date, or 0 when the member has not left
};

} // namespace

void Form18::Cmd_Add_Click()
{
    try {
        ado::passOver({ado::err::InvalidUseOfNull}, [this] { ClearStaffFields(); });
    } catch (const ado::Error &e) {
        if (e.number() == ado::err::InvalidPropertyValue)
            WriteDateFormatHelp();
        else
            ui::MsgBox(e.text());
        return;
    }
    Cmd_Edit->setCaption(kSave);
    Cmd_Edit->setEnabled(true);
    Cmd_Delete->setEnabled(false);
    Cmd_Add->setEnabled(false);
}

void Form18::Cmd_Edit_Click()
{
    if (txtOperatore->text().isEmpty() || Txt_Qualifica->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Inserisci i dati Richiesti!"), ui::vbExclamation,
            QStringLiteral("MANCANZA DATI!!"));
        return;
    }
    // The pickers are read right before the row is written, so a date they refuse stops
    // the save with nothing written.
    MemberDates dates;
    const auto readDates = [&] {
        try {
            dates.birth = pickerDate(DTPicker2);
            dates.start = pickerDate(DTPicker1);
            dates.end = DTPicker4->isHidden() ? QVariant(0) : QVariant(pickerDate(DTPicker4));
            return true;
        } catch (const ado::Error &) {
            WriteDateFormatHelp();
            return false;
        }
    };
    const auto write = [&](ado::Recordset &rs) {
        rs.field(QStringLiteral("Operatore")) = txtOperatore->text();
        rs.field(QStringLiteral("Qualifica")) = Txt_Qualifica->text();
        rs.field(QStringLiteral("Data_Nascita")) = dates.birth;
        rs.field(QStringLiteral("Inizio_Rapp")) = dates.start;
        rs.field(QStringLiteral("Fine_Rapp")) = dates.end;
        rs.field(QStringLiteral("Tipo")) = Combo1->text();
        rs.updateBatch();
    };

    try {
        if (Cmd_Edit->caption() == kSave) {
            if (!readDates())
                return;
            // Opened for adding only: the new row needs none of the others.
            ado::Recordset rs
                = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Operatore WHERE 0"));
            rs.addNew();
            TxtID_OPERATORE->setText(
                QString::number(database::toKey(rs.field(QStringLiteral("ID_OPERATORE")).value())));
            write(rs);
        } else {
            // A change acts on the member shown, and only when one is.
            if (TxtID_OPERATORE->text().isEmpty()) {
                ui::MsgBox(QStringLiteral("Non è stato selezionato nessun dato!"),
                    ui::vbExclamation, QStringLiteral("NESSUNA OPERATORE SELEZIONATA"));
                return;
            }
            const QString storedName = DataGrid1->text(1);
            const bool changed = DataGrid1->text(4) != Combo1->text()
                || storedName != txtOperatore->text()
                || DataGrid1->text(2) != Txt_Qualifica->text();
            const QString question = changed
                ? QStringLiteral("L'Operatore [") + storedName
                    + QStringLiteral("] Sta per essere modificato, Vuoi Procedere??")
                : QStringLiteral("Stai per modificare i dati dell' Operatore [") + storedName
                    + QStringLiteral("] Vuoi Procedere??");
            if (ui::MsgBox(question, ui::vbYesNo + ui::vbQuestion,
                    QStringLiteral("Modifica Operatore **") + storedName + QStringLiteral("**"))
                != ui::vbYes)
                return;
            if (!readDates())
                return;
            ado::Recordset rs = ado::Recordset::query(
                QStringLiteral("SELECT * FROM Tbl_Operatore WHERE ID_OPERATORE = ?"),
                {database::toKey(TxtID_OPERATORE->text())});
            write(rs);
        }
    } catch (const ado::Error &e) {
        // Nothing was saved: the window stays as it is, without reloading.
        ui::MsgBox(e.text(), ui::vbExclamation);
        return;
    }
    reloadSelecting(Txt_Posizione->text());
}

void Form18::Cmd_Delete_Click()
{
    if (TxtID_OPERATORE->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Non è stato selezionato nessun dato!"), ui::vbExclamation,
            QStringLiteral("NESSUNA OPERATORE SELEZIONATA"));
        return;
    }
    const QString name = txtOperatore->text().toUpper();
    if (ui::MsgBox(
            QStringLiteral("Vuoi Veramente eliminare l'Operatore ") + name + QStringLiteral("?"),
            ui::vbYesNo + ui::vbQuestion,
            QStringLiteral("Eliminazione Operatore **") + name + QStringLiteral("**"))
        != ui::vbYes)
        return;
    try {
        // Only the staff row goes: the schedule keeps the member's key and name.
        ado::Connection().execute(
            QStringLiteral("DELETE FROM Tbl_Operatore WHERE ID_OPERATORE = ?"),
            {database::toKey(TxtID_OPERATORE->text())});
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbExclamation);
        return;
    }
    reloadSelecting(QString());
}

void Form18::reloadSelecting(const QString &key)
{
    // After its own reload the window ends at the top of the bottom band.
    try {
        app_shell::ReloadInWorkArea(QString::fromLatin1(Name), false);
    } catch (const ado::Error &) {
        return;
    }
    if (key.isEmpty())
        return;
    if (Form18 *w = qobject_cast<Form18 *>(ui::Registry::loaded(QString::fromLatin1(Name))))
        w->selectMember(key);
}

void Form18::selectMember(const QString &key)
{
    app_shell::selectRowWhere(
        Adodc2->recordset(), 0, [&](const QVariant &id) { return ado::displayText(id) == key; });
}

} // namespace plant_registry
