// Saving, renumbering and deleting the units of the unit numbering window.
#include "form10.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/recordset.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <ui/msgbox.h>

namespace plant_registry {

namespace {

void nothingSelected()
{
    ui::MsgBox(QStringLiteral("Non è stato selezionato nessun dato!"), ui::vbExclamation,
        QStringLiteral("NESSUNA DATO SELEZIONATO"));
}

bool askYes(const QString &text, const QString &title)
{
    return ui::MsgBox(text, ui::vbYesNo + ui::vbQuestion, title) == ui::vbYes;
}

} // namespace

bool Form10::numberExists(int modelKey) const
{
    // Any unit whose number holds the typed text counts: with 10 stored, 1 is refused.
    const ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT * FROM Tbl_Numerazione WHERE Numerazione LIKE ? AND ID_MODELLO = ?"),
        {QStringLiteral("%") + Txt_Num->text() + QStringLiteral("%"), modelKey});
    if (rs.eof())
        return false;
    ui::MsgBox(QStringLiteral("Esiste già la Numerazione [") + Txt_Num->text()
            + QStringLiteral("] per la Macchina [") + Txt_Modello->text() + QStringLiteral("] !!!"),
        ui::vbExclamation, QStringLiteral("NUMERAZIONE GIA' ESISTENTE"));
    return true;
}

void Form10::Cmd_Edit_Click()
{
    // A hidden key box that holds no number reads as no model.
    int modelKey = 0;
    ado::passOver({ado::err::TypeMismatch}, [&] { modelKey = database::toKey(Text1->text()); });
    if (Txt_Modello->text().isEmpty() || Text1->text().isEmpty() || Txt_Num->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Macchina o Numerazione Mancante!"), ui::vbCritical,
            QStringLiteral("MANCANZA DATI"));
        return;
    }
    try {
        if (Cmd_Edit->caption() == QLatin1String("SALVA"))
            insertUnit(modelKey);
        else
            renumberUnit(modelKey);
    } catch (const ado::Error &e) {
        // Nothing was written; the window stays as it was.
        ui::MsgBox(e.text(), ui::vbExclamation);
    }
}

void Form10::insertUnit(int modelKey)
{
    if (numberExists(modelKey))
        return;
    // Opened for adding only: the new row needs none of the others.
    ado::Recordset rs
        = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Numerazione WHERE 0"));
    rs.addNew();
    rs.field(QStringLiteral("Numerazione")) = Txt_Num->text();
    rs.field(QStringLiteral("ID_MODELLO")) = Text1->text();
    rs.updateBatch();

    setBrowseMode();
    ListMachineNames();
}

void Form10::renumberUnit(int modelKey)
{
    // Only a unit chosen in List3 under the model shown can be renumbered.
    if (Txt_ID_NUM->text().isEmpty()) {
        nothingSelected();
        return;
    }
    const QString listed = List2->text();
    const QString question = listed != Txt_Modello->text()
        ? QStringLiteral("La Numerazione della Macchina [") + listed
            + QStringLiteral("] Sta per essere modificata con [") + Txt_Num->text()
            + QStringLiteral("] Vuoi Procedere??")
        : QStringLiteral("Stai per modificare la Numerazione della Macchina [") + listed
            + QStringLiteral("] Vuoi Procedere??");
    if (!askYes(question,
            QStringLiteral("Modifica Numerazione Macchina **") + listed + QStringLiteral("**")))
        return;
    if (numberExists(modelKey))
        return;

    const int unitKey = database::toKey(Txt_ID_NUM->text());
    {
        // The unit and its copies in the schedule change together or not at all.
        ado::Transaction transaction;
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Numerazione WHERE ID_NUM = ?"), {unitKey});
        rs.field(QStringLiteral("Numerazione")) = Txt_Num->text();
        rs.updateBatch();
        ado::Connection().execute(
            QStringLiteral("UPDATE Tbl_Velkora SET Numerazione = ? WHERE Tbl_Velkora.ID_NUM = ?"),
            {Txt_Num->text(), unitKey});
    }
    ListMachineNames();
    setBrowseMode();
}

void Form10::Cmd_Delete_Click()
{
    if (Txt_ID_NUM->text().isEmpty()) {
        nothingSelected();
        return;
    }
    // Every question is answered before anything is deleted.
    if (!askYes(QStringLiteral("Vuoi Veramente eliminare il Dato Selezionato?"),
            QStringLiteral("ELIMINAZIONE DATI")))
        return;
    const bool fromSchedule
        = askYes(QStringLiteral(
                     "Vuoi eliminare la numerazione di questa macchina anche dalle Manutenzioni?"),
            QStringLiteral("ELIMINA NUMERAZIONE DALLE MANUTENZIONI"));
    const bool fromPlan = askYes(
        QStringLiteral(
            "Vuoi eliminare la numerazione di questa macchina anche dal Plannned Manutenzioni?"),
        QStringLiteral("ELIMINA NUMERAZIONE DAL PLANNED MANUTENZIONI"));
    try {
        const int unitKey = database::toKey(Txt_ID_NUM->text());
        ado::Transaction transaction;
        ado::Connection db;
        db.execute(QStringLiteral("DELETE FROM Tbl_Numerazione WHERE ID_NUM = ?"), {unitKey});
        if (fromSchedule)
            db.execute(QStringLiteral("DELETE FROM Tbl_Velkora WHERE ID_NUM = ?"), {unitKey});
        if (fromPlan)
            db.execute(QStringLiteral("DELETE FROM Tbl_Planned WHERE ID_NUM = ?"), {unitKey});
    } catch (const ado::Error &e) {
        // Nothing was deleted: the window stays as it is.
        ui::MsgBox(e.text(), ui::vbExclamation);
        return;
    }
    try {
        app_shell::ReloadInWorkArea(QString::fromLatin1(Name));
    } catch (const ado::Error &) {
        // The deletion stands; a failed reopening only leaves the window closed.
    }
}

} // namespace plant_registry
