// The general-procedures window: writing, changing, deleting, copying and pasting the
// procedures of a model, and printing them.
#include "datareport6.h"
#include "form9.h"
#include "form9_p.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <database/database.h>
#include <report/report.h>
#include <ui/msgbox.h>

namespace servicing_procedures {

namespace {

// The procedures as the list shows them; an unbound list counts none.
int listedProcedures(const ui::DataControl *list)
{
    const ado::Recordset rs = list->recordset();
    return rs.isOpen() ? rs.recordCount() : 0;
}

} // namespace

// The number proposed follows the procedures listed, whichever models they belong to.
void Form9::Cmd_Add2_Click()
{
    ClearProcedureFields();
    if (ID_MOD->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Non hai selezionato nessuna Manutenzione"), ui::vbExclamation,
            QStringLiteral("SELEZIONA MANUTENZIONE"));
        return;
    }
    Txt_Num_Procedura->setText(QString::number(listedProcedures(Adodc1) + 1));
    startAdding(Cmd_Edit2, Cmd_Delete2, Cmd_Add2);
}

// A new procedure belongs to the model chosen: pickers that name no model leave none, and
// a procedure of no model would be listed nowhere.
void Form9::Cmd_Edit2_Click()
{
    const bool adding = Cmd_Edit2->caption() == kSalva;
    if (requiredDataMissing(Txt_Titolo->text().isEmpty() || Txt_Procedura->text().isEmpty()
            || Txt_Num_Procedura->text().isEmpty() || (adding && ID_MOD->text().isEmpty())))
        return;
    if (adding)
        addProcedure();
    else
        changeProcedure();
}

// A number the model already uses is saved as typed.
void Form9::addProcedure()
{
    const int registration = chosenRegistration();
    try {
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("Select * from Tbl_Proc_General WHERE ID_Procedura = 0"));
        rs.addNew();
        rs.field(QStringLiteral("ID_MODELLO")) = ID_MOD->text();
        rs.field(QStringLiteral("Num")) = Txt_Num_Procedura->text();
        rs.field(QStringLiteral("Titolo")) = Txt_Titolo->text();
        rs.field(QStringLiteral("Procedura")) = Txt_Procedura->text();
        rs.updateBatch();
    } catch (const ado::Error &e) {
        reportFailure(e);
        return;
    }
    reloadAndSelect(registration);
}

// The copies the assignments took of the procedure are those of its own model under the
// title it had, both as stored before the change; they take the new title and text and
// keep their number, minutes and servicing type.
void Form9::changeProcedure()
{
    if (nothingSelected(Txt_ID_PROCEDURA->text(), kNoProcedureChosen) || !changeConfirmed())
        return;
    const int registration = chosenRegistration();
    try {
        const int key = database::toKey(Txt_ID_PROCEDURA->text());
        const QString title = Txt_Titolo->text();
        const QString text = Txt_Procedura->text();
        ado::Transaction transaction;
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("Select * from Tbl_Proc_General where ID_Procedura = ?"), {key});
        if (rs.eof())
            throw ado::Error(ado::err::NoCurrentRow,
                QStringLiteral("La Procedura selezionata non è più presente."));
        const QVariant model = rs.field(QStringLiteral("ID_MODELLO")).value();
        const QVariant oldTitle = rs.field(QStringLiteral("Titolo")).value();
        rs.field(QStringLiteral("Num")) = Txt_Num_Procedura->text();
        rs.field(QStringLiteral("Titolo")) = title;
        rs.field(QStringLiteral("Procedura")) = text;
        rs.updateBatch();
        ado::Connection().execute(QStringLiteral("UPDATE Tbl_ProcedureM SET Titolo = ?, "
                                                 "Procedura = ? WHERE ID_MODELLO = ? AND "
                                                 "Titolo = ?"),
            {title, text, model, oldTitle});
        transaction.commit();
    } catch (const ado::Error &e) {
        reportFailure(e);
        return;
    }
    reloadAndSelect(registration);
}

// The copies of a deleted procedure stay with the assignments, with their minutes.
void Form9::Cmd_Delete2_Click()
{
    int key = 0;
    if (!chosenKey(Txt_ID_PROCEDURA->text(), kNoProcedureChosen, key))
        return;
    if (!procedureDeleteConfirmed()) {
        ClearProcedureFields();
        return;
    }
    try {
        ado::Connection().execute(
            QStringLiteral("DELETE FROM Tbl_Proc_General WHERE ID_PROCEDURA = ?"), {key});
    } catch (const ado::Error &e) {
        reportFailure(e);
        return;
    }
    reloadAndSelect();
}

// The boxes as they stand, changes not yet saved included.
void Form9::Cmd_Copy_Click()
{
    Txt_Copy_Titolo->setText(Txt_Titolo->text());
    Txt_Copy_Procedura->setText(Txt_Procedura->text());
    Cmd_Copy->setEnabled(false);
}

// The copy joins the model chosen, numbered after the procedures listed; the window is
// not reloaded. No model chosen, or a row the database refuses, leaves the copy waiting.
void Form9::Cmd_Paste_Click()
{
    if (requiredDataMissing(ID_MOD->text().isEmpty()))
        return;
    try {
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("Select * from Tbl_Proc_General WHERE ID_Procedura = 0"));
        rs.addNew();
        rs.field(QStringLiteral("ID_MODELLO")) = ID_MOD->text();
        rs.field(QStringLiteral("Num")) = listedProcedures(Adodc1) + 1;
        rs.field(QStringLiteral("Titolo")) = Txt_Copy_Titolo->text();
        rs.field(QStringLiteral("Procedura")) = Txt_Copy_Procedura->text();
        rs.updateBatch();
    } catch (const ado::Error &e) {
        reportFailure(e);
        return;
    }
    try {
        Adodc1->refresh();
        SetupProcedureGrid();
    } catch (const ado::Error &e) {
        reportFailure(e);
    }
    Txt_Copy_Titolo->clear();
    Txt_Copy_Procedura->setText(QString());
    Cmd_Paste->setEnabled(false);
}

// A model without procedures still shows its empty preview.
void Form9::Cmd_Print_Click()
{
    try {
        report::unload(QStringLiteral("DataReport6"));
        if (ID_MOD->text().isEmpty()) {
            nothingToPrint();
            return;
        }
        showGeneralProceduresReport(database::toKey(ID_MOD->text()), 100);
    } catch (const ado::Error &) {
        // The print has no message of its own: a failure shows nothing.
    }
}

} // namespace servicing_procedures
