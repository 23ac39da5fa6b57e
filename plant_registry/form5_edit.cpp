// The machine models window: saving, changing and deleting a model, and its two prints.
#include "datareport8.h"
#include "form5.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <report/report.h>
#include <servicing_procedures/datareport6.h>
#include <ui/msgbox.h>

namespace plant_registry {

namespace {

// Caption that puts Cmd_Edit in add mode; Cmd_Edit_Click compares the caption with it to choose
// between saving a new model and changing the chosen one.
const QString kSalva = QStringLiteral("SALVA");

// Tables that carry copies of a model's machine and model names.
const char *const kNameCopies[]
    = {"Tbl_Velkora", "Tbl_Proc_General_Macc", "Tbl_Assegna_M", "Tbl_Planned", "Tbl_Ricerca"};

// Tables whose rows of a model go with it; its units, procedures, sheets, stops, notes and
// parts records stay.
const char *const kDeletedWithModel[]
    = {"Tbl_Macchina", "Tbl_Proc_General_Macc", "Tbl_Assegna_M", "Tbl_Velkora", "Tbl_Planned"};

// Shows the database error's own text; every catch in saving, changing and deleting goes through
// it, and then returns without reloading, so the entered fields stay as typed.
void reportFailure(const ado::Error &e)
{
    ui::MsgBox(e.text(), ui::vbExclamation);
}

// Returns true, after warning, only for an empty key; changeModel also calls it with an empty
// string just to show the same warning.
bool nothingSelected(const QString &key)
{
    if (!key.isEmpty())
        return false;
    ui::MsgBox(QStringLiteral("Non è stato selezionato nessun dato!"), ui::vbExclamation,
        QStringLiteral("NESSUNA MACCHINA SELEZIONATA"));
    return true;
}

} // namespace

// Clears the entry fields and turns Cmd_Edit into the save button; Delete and Add are switched
// off, so the cleared entry can only be saved.
void Form5::Cmd_Add_Click()
{
    ClearMachineFields();
    Cmd_Edit->setCaption(kSalva);
    Cmd_Edit->setEnabled(true);
    Cmd_Delete->setEnabled(false);
    Cmd_Add->setEnabled(false);
}

// A department name that matches no department leaves no key: such a model is refused
// like one without a department, instead of being saved without its department's key.
bool Form5::requiredFieldsMissing()
{
    // TxtID_REPARTO is the hidden department key; all five fields must be non-empty, and maker and
    // year may be left empty.
    if (!txtMacchina->text().isEmpty() && !Txt_Modello->text().isEmpty()
        && !DataCombo3->text().isEmpty() && !DataCombo4->text().isEmpty()
        && !TxtID_REPARTO->text().isEmpty())
        return false;
    ui::MsgBox(QStringLiteral("Inserisci i dati Richiesti!"), ui::vbExclamation,
        QStringLiteral("MANCANZA DATI!!"));
    return true;
}

void Form5::Cmd_Edit_Click()
{
    if (requiredFieldsMissing())
        return;
    // The caption set by Cmd_Add_Click decides: SALVA adds a row, any other caption changes the
    // chosen model.
    if (Cmd_Edit->caption() == kSalva)
        saveModel();
    else
        changeModel();
}

void Form5::writeModelFields(ado::Recordset &rs)
{
    rs.field(QStringLiteral("Macchina")) = txtMacchina->text();
    rs.field(QStringLiteral("Modello")) = Txt_Modello->text();
    rs.field(QStringLiteral("Stato")) = DataCombo4->text();
    // The department is stored both as its key, converted by database::toKey, and as its shown
    // name on the next line.
    rs.field(QStringLiteral("ID_REPARTO")) = database::toKey(TxtID_REPARTO->text());
    rs.field(QStringLiteral("REPARTO")) = DataCombo3->text();
    rs.field(QStringLiteral("Costruttore")) = DataCombo2->text();
    rs.field(QStringLiteral("Anno")) = txtAnno->text();
}

void Form5::saveModel()
{
    try {
        // Opened for adding only: the new row needs none of the others.
        ado::Recordset rs
            = ado::Recordset::query(QStringLiteral("Select * from Tbl_Macchina WHERE 0"));
        // The new row's ID_MODELLO is read into the hidden key field right after addNew, before
        // the fields are written and the row is saved.
        rs.addNew();
        txtID_MODELLO->setText(rs.field(QStringLiteral("ID_MODELLO")).text());
        writeModelFields(rs);
        rs.updateBatch();
    } catch (const ado::Error &e) {
        reportFailure(e);
        return;
    }
    // Reloads and chooses again the model of the last row choice, not the row just added; with
    // m_chosenKey at -1 it only reloads.
    reloadAndSelect(m_chosenKey);
}

void Form5::changeModel()
{
    if (nothingSelected(txtID_MODELLO->text()))
        return;
    QString oldMachine, oldModel;
    try {
        // Grid columns 1 and 2 hold the current row's machine and model; with no current row the
        // grid raises, and that is reported as nothing selected.
        oldMachine = DataGrid1->text(1);
        oldModel = DataGrid1->text(2);
    } catch (const ado::Error &) {
        nothingSelected(QString());
        return;
    }
    // Only a change of machine or model name gets the rename question; other changes get the plain
    // one.
    const bool renamed = txtMacchina->text() != oldMachine || Txt_Modello->text() != oldModel;
    const QString question = renamed ? QStringLiteral("La Macchina [") + oldMachine
            + QStringLiteral("] Sta per essere modificata, Vuoi Procedere??")
                                     : QStringLiteral("Stai per modificare i dati della Macchina [")
            + oldMachine + QStringLiteral("] Vuoi Procedere??");
    if (ui::MsgBox(question, ui::vbYesNo + ui::vbQuestion,
            QStringLiteral("Modifica Macchina **") + oldMachine + QStringLiteral("**"))
        != ui::vbYes)
        return;

    // The windows that show these names read them again when next loaded.
    ui::Registry::unload(QStringLiteral("Form7"));
    ui::Registry::unload(QStringLiteral("Form9"));
    try {
        const int key = database::toKey(txtID_MODELLO->text());
        // The model's row and its name copies are committed together at the end; if any step
        // raises, commit is skipped.
        ado::Transaction transaction;
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("Select * from Tbl_Macchina where ID_MODELLO = ?"), {key});
        // The model may have been deleted since it was chosen; raising here sends that case
        // through the same failure message.
        if (rs.eof())
            throw ado::Error(ado::err::NoCurrentRow,
                QStringLiteral("La Macchina selezionata non è più presente."));
        writeModelFields(rs);
        rs.updateBatch();
        ado::Connection connection;
        // Each table in kNameCopies gets the new names on every row with this model's key, inside
        // the same transaction.
        for (const char *table : kNameCopies)
            connection.execute(
                QStringLiteral("UPDATE %1 SET Macchina = ?, Modello = ? WHERE ID_MODELLO = ?")
                    .arg(QString::fromLatin1(table)),
                {txtMacchina->text(), Txt_Modello->text(), key});
        transaction.commit();
    } catch (const ado::Error &e) {
        reportFailure(e);
        return;
    }
    // Form4 is unloaded only once the change is committed.
    ui::Registry::unload(QStringLiteral("Form4"));
    reloadAndSelect(m_chosenKey);
}

void Form5::Cmd_Delete_Click()
{
    if (nothingSelected(txtID_MODELLO->text()))
        return;
    if (ui::MsgBox(
            QStringLiteral("Vuoi Veramente eliminare la Macchina selezionata e tutti i suoi Dati?"),
            ui::vbYesNo + ui::vbQuestion,
            QStringLiteral("Eliminazione Macchina **") + Txt_Modello->text()
                + QStringLiteral("** e Corrispettivi Dati"))
        != ui::vbYes)
        return;
    try {
        const int key = database::toKey(txtID_MODELLO->text());
        ado::Transaction transaction;
        ado::Connection connection;
        // Rows with this key go from each table in kDeletedWithModel within one transaction.
        for (const char *table : kDeletedWithModel)
            connection.execute(QStringLiteral("DELETE FROM %1 WHERE ID_MODELLO = ?")
                                   .arg(QString::fromLatin1(table)),
                {key});
        transaction.commit();
    } catch (const ado::Error &e) {
        reportFailure(e);
        return;
    }
    // The model is gone, so the window is only reloaded, with nothing chosen again.
    reloadWindow();
}

// Reloads first, then looks for the key in the reloaded window's Adodc2 recordset; a negative key
// means nothing to choose again.
void Form5::reloadAndSelect(int key)
{
    reloadWindow();
    if (key < 0)
        return;
    app_shell::selectRowWhere(ui::form<Form5>().Adodc2->recordset(), QStringLiteral("ID_MODELLO"),
        [key](const QVariant &id) { return id.toInt() == key; });
}

void Form5::Cmd_Print_Click()
{
    showMachineList();
}

void Form5::Cmd_Vis_Manut_Click()
{
    try {
        // The maintenance report is unloaded before the checks, so it is closed even when the
        // checks stop here.
        report::unload(QStringLiteral("DataReport6"));
        if (txtID_MODELLO->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Non hai selezionato nessun dato!"), ui::vbExclamation,
                QStringLiteral("MANCANZA DATI"));
            return;
        }
        const int key = database::toKey(txtID_MODELLO->text());
        // A key that converts to 0 is taken as a model with no maintenance procedure.
        if (key == 0) {
            ui::MsgBox(QStringLiteral("Non c'è nessuna Procedura di Manutenzione!"),
                ui::vbInformation, QStringLiteral("MANCANZA DATI!"));
            return;
        }
        servicing_procedures::showGeneralProceduresReport(key, 0);
    } catch (const ado::Error &) {
        // The print has no message of its own: a failure shows nothing.
    }
}

} // namespace plant_registry
