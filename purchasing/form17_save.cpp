// Adding, changing and deleting suppliers in the supplier window.
#include "form17.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/recordset.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <ui/msgbox.h>

namespace purchasing {

namespace {

// The caption that marks insert mode. Cmd_Add_Click sets the same text, and Cmd_Edit_Click
// compares against it.
const QString kSave = QStringLiteral("SALVA");

} // namespace

void Form17::Cmd_Edit_Click()
{
    const QString missingTitle = QStringLiteral("MANCANZA DATI");
    // Both checks come before either mode, so inserting and changing both need a supplier name and
    // a company name.
    if (txtFornitore->text().isEmpty()) {
        ui::MsgBox(
            QStringLiteral("Devi Inserire il Nome Fornitore"), ui::vbExclamation, missingTitle);
        return;
    }
    if (txtNome_Soceta->text().isEmpty()) {
        ui::MsgBox(
            QStringLiteral("Devi Inserire il Nome Società"), ui::vbExclamation, missingTitle);
        return;
    }

    // Every box as typed; an empty box stores the empty text.
    const auto write = [this](ado::Recordset &rs) {
        rs.field(QStringLiteral("Fornitore")) = txtFornitore->text();
        rs.field(QStringLiteral("Nome_Soceta")) = txtNome_Soceta->text();
        rs.field(QStringLiteral("Part_IVA/Cod_Fisc")) = txtIVA_COD->text();
        rs.field(QStringLiteral("Citta/Paese")) = txtCitta->text();
        rs.field(QStringLiteral("CAP")) = txtCAP->text();
        rs.field(QStringLiteral("Provincia")) = txtProv->text();
        rs.field(QStringLiteral("Via")) = txtVia->text();
        rs.field(QStringLiteral("Tel")) = txtTel->text();
        rs.field(QStringLiteral("Fax")) = txtFax->text();
        rs.field(QStringLiteral("Email")) = txtEmail->text();
        rs.field(QStringLiteral("Url")) = txtUrl->text();
        // The lambda ends by writing the batch. In insert mode that row is the one from addNew; in
        // change mode it is the queried row.
        rs.updateBatch();
    };

    if (Cmd_Edit->caption() == kSave) {
        try {
            ado::Recordset rs
                = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Fornitori WHERE 0"));
            rs.addNew();
            write(rs);
        } catch (const ado::Error &e) {
            // Nothing was saved: the window stays as it is, without reloading.
            ui::MsgBox(e.text());
            return;
        }
        // The captions and buttons are restored only after a successful insert. On failure the
        // window stays in SALVA mode with Add and Delete disabled.
        Cmd_Edit->setCaption(QStringLiteral("MODIFICA"));
        Cmd_Delete->setEnabled(true);
        Cmd_Add->setEnabled(true);
        // An empty key reloads without choosing a row, since the new row's key is not read back.
        reloadSelecting(QString());
        return;
    }

    // A change acts on the supplier shown, and only when one is.
    const auto nothingChosen = [] {
        ui::MsgBox(QStringLiteral("Non è stato selezionato nessun Dato!"), ui::vbCritical,
            QStringLiteral("DATI MANCANTI!"));
    };
    // txtID_FORNITORE is filled only by a row change that found its supplier, and Cmd_Add_Click
    // clears it.
    if (txtID_FORNITORE->text().isEmpty()) {
        nothingChosen();
        return;
    }
    QString oldName;
    try {
        // The old name is the grid's column 1 (FORNITORE) of the current row, which the boxes may
        // already have changed.
        oldName = DataGrid1->text(1);
    } catch (const ado::Error &e) {
        if (e.number() == ado::err::GridNoCurrentRow)
            nothingChosen();
        else
            ui::MsgBox(e.text());
        return;
    }
    const QString newName = txtFornitore->text();
    // A renamed supplier is shown with both its old and new names; otherwise only its name is
    // shown.
    const QString question = oldName != newName
        ? QStringLiteral("Il Fornitore [") + oldName
            + QStringLiteral("] Sta per essere modificato con [") + newName
            + QStringLiteral("] Vuoi Procedere??")
        : QStringLiteral("Stai per modificare i dati del Fornitore [") + oldName
            + QStringLiteral("] Vuoi Procedere??");
    if (ui::MsgBox(question, ui::vbYesNo + ui::vbQuestion,
            QStringLiteral("Modifica Fornitore **") + oldName + QStringLiteral("**"))
        != ui::vbYes)
        return;

    // Declared outside the try, so the reload after it can still select by this key.
    int key = 0;
    try {
        key = database::toKey(txtID_FORNITORE->text());
        // The supplier and the name copied into the order lines, received ones included,
        // change together or not at all.
        ado::Transaction transaction;
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Fornitori WHERE ID_FORNITORE = ?"), {key});
        write(rs);
        ado::Connection connection;
        // The order tables carry their own copy of the name, matched by the supplier's key and not
        // by the old name.
        connection.execute(
            QStringLiteral("UPDATE Tbl_Historian_Orders SET Fornitore = ? WHERE ID_FORNITORE = ?"),
            {newName, key});
        connection.execute(
            QStringLiteral("UPDATE Tbl_Order SET Fornitore = ? WHERE ID_FORNITORE = ?"),
            {newName, key});
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text());
        return;
    }
    // The reload chooses the changed supplier again by its key, for example "12".
    reloadSelecting(QString::number(key));
}

void Form17::Cmd_Delete_Click()
{
    // Deleting needs a supplier loaded by a row change, just as changing does.
    if (txtID_FORNITORE->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Non è stato selezionato nessun dato!"), ui::vbExclamation,
            QStringLiteral("NESSUN Fornitore SELEZIONATO"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Vuoi Veramente eliminare il Fornitore selezionato?"),
            ui::vbYesNo + ui::vbQuestion,
            QStringLiteral("Eliminazione Fornitore **") + txtFornitore->text()
                + QStringLiteral("**"))
        != ui::vbYes)
        return;
    try {
        // Only the supplier goes: order lines keep its key and their copy of its name.
        ado::Connection().execute(
            QStringLiteral("DELETE FROM Tbl_Fornitori WHERE ID_FORNITORE  = ?"),
            {database::toKey(txtID_FORNITORE->text())});
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text());
        return;
    }
    // After deleting there is no row to choose again, so the window is only reloaded.
    reloadSelecting(QString());
}

void Form17::reloadSelecting(const QString &key)
{
    // Static, so nothing after the reload depends on this window. The window to select in is
    // looked up again by Name.
    app_shell::ReloadInWorkArea(QString::fromLatin1(Name));
    if (key.isEmpty())
        return;
    if (auto *w = qobject_cast<Form17 *>(ui::Registry::loaded(QString::fromLatin1(Name))))
        w->selectSupplier(key);
}

void Form17::selectSupplier(const QString &key)
{
    // Column 0 of Adodc1's rows is ID_FORNITORE; the row whose display text equals the key (12
    // against "12") is chosen.
    app_shell::selectRowWhere(
        Adodc1->recordset(), 0, [&](const QVariant &id) { return ado::displayText(id) == key; });
}

} // namespace purchasing
