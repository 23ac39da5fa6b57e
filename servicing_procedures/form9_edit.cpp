// The general-procedures window: registering models, changing a registration with what
// belongs to its model, and deleting a registration with its model's procedures.
#include "form9.h"
#include "form9_p.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <ui/msgbox.h>

namespace servicing_procedures {

namespace {

// The model a registration stores, read by the registration's key: what a change moves
// and a delete takes with it, whatever the pickers now name.
int storedModelOf(ado::Recordset &registration)
{
    if (registration.eof())
        throw ado::Error(ado::err::NoCurrentRow,
            QStringLiteral("La Manutenzione selezionata non è più presente."));
    return database::toKey(registration.field(QStringLiteral("ID_MODELLO")).value());
}

} // namespace

const QString kSalva = QStringLiteral("SALVA");
const QString kModifica = QStringLiteral("MODIFICA");
const QString kNoServicingChosen = QStringLiteral("NESSUNA MANUTENZIONE SELEZIONATA");
const QString kNoProcedureChosen = QStringLiteral("NESSUNA PROCEDURA SELEZIONATA");

void reportFailure(const ado::Error &e)
{
    ui::MsgBox(e.text(), ui::vbExclamation);
}

bool requiredDataMissing(bool missing)
{
    if (missing)
        ui::MsgBox(QStringLiteral("Inserisci i dati Richiesti!"), ui::vbExclamation,
            QStringLiteral("MANCANZA DATI!!"));
    return missing;
}

bool nothingSelected(const QString &key, const QString &title)
{
    if (!key.isEmpty())
        return false;
    ui::MsgBox(QStringLiteral("Non è stato selezionato nessun dato!"), ui::vbExclamation, title);
    return true;
}

bool chosenKey(const QString &text, const QString &title, int &key)
{
    if (nothingSelected(text, title))
        return false;
    try {
        key = database::toKey(text);
    } catch (const ado::Error &e) {
        reportFailure(e);
        return false;
    }
    return true;
}

bool confirmed(const QString &prompt, const QString &title)
{
    return ui::MsgBox(prompt, ui::vbYesNo + ui::vbQuestion, title) == ui::vbYes;
}

bool changeConfirmed()
{
    return confirmed(QStringLiteral("Stai per eseguire una Modifica, Vuoi Procedere??"),
        QStringLiteral("Modifica Dati"));
}

bool deleteWithProceduresConfirmed()
{
    return confirmed(QStringLiteral("Vuoi Veramente eliminare la Manutenzione selezionata con "
                                    "tutte le sue procedure?"),
        QStringLiteral("Eliminazione Manutenzione e Procedure"));
}

bool procedureDeleteConfirmed()
{
    return confirmed(QStringLiteral("Vuoi Veramente eliminare la Procedura selezionata?"),
        QStringLiteral("Eliminazione Procedura"));
}

void nothingToPrint()
{
    ui::MsgBox(QStringLiteral("Non hai selezionato nessun dato!"), ui::vbExclamation,
        QStringLiteral("MANCANZA DATI"));
}

void startAdding(ui::CommandButton *save, ui::CommandButton *remove, ui::CommandButton *add)
{
    save->setCaption(kSalva);
    save->setEnabled(true);
    remove->setEnabled(false);
    add->setEnabled(false);
}

void startChanging(ui::CommandButton *save, ui::CommandButton *remove, ui::CommandButton *add)
{
    save->setCaption(kModifica);
    save->setEnabled(true);
    remove->setEnabled(true);
    add->setEnabled(true);
}

void Form9::Cmd_Add_Click()
{
    ClearModelFields();
    startAdding(Cmd_Edit, Cmd_Delete, Cmd_Add);
}

// Machine and model texts that name no model leave no model id: such a registration is
// refused like one with an empty picker, instead of storing the id held before.
void Form9::Cmd_Edit_Click()
{
    if (requiredDataMissing(DataCombo2->text().isEmpty() || DataCombo3->text().isEmpty()
            || ID_MOD->text().isEmpty()))
        return;
    if (Cmd_Edit->caption() == kSalva)
        addRegistration();
    else
        changeRegistration();
}

// The same model may be registered any number of times.
void Form9::addRegistration()
{
    try {
        const int model = database::toKey(ID_MOD->text());
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("Select * from Tbl_Proc_General_Macc WHERE ID = 0"));
        rs.addNew();
        rs.field(QStringLiteral("ID_MODELLO")) = model;
        rs.field(QStringLiteral("Macchina")) = DataCombo2->text();
        rs.field(QStringLiteral("Modello")) = DataCombo3->text();
        rs.updateBatch();
    } catch (const ado::Error &e) {
        reportFailure(e);
        return;
    }
    reloadAndSelect();
}

// The registration takes the model and names in the pickers; everything that belonged to
// its old model (procedures, assignments with their per-type procedures, other
// registrations) moves to the new one. The schedule, units, plan, notes and parts records
// keep the old model.
void Form9::changeRegistration()
{
    if (nothingSelected(Txt_ID->text(), kNoServicingChosen) || !changeConfirmed())
        return;
    int key = -1;
    try {
        key = database::toKey(Txt_ID->text());
        const int newModel = database::toKey(ID_MOD->text());
        const QString machine = DataCombo2->text();
        const QString model = DataCombo3->text();
        ado::Transaction transaction;
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("Select * from Tbl_Proc_General_Macc where ID = ?"), {key});
        const int oldModel = storedModelOf(rs);
        rs.field(QStringLiteral("ID_MODELLO")) = newModel;
        rs.field(QStringLiteral("Macchina")) = machine;
        rs.field(QStringLiteral("Modello")) = model;
        rs.updateBatch();
        ado::Connection connection;
        connection.execute(
            QStringLiteral("UPDATE Tbl_Proc_General SET ID_MODELLO = ? WHERE ID_MODELLO = ?"),
            {newModel, oldModel});
        connection.execute(QStringLiteral("UPDATE Tbl_Assegna_M SET ID_MODELLO = ?, Macchina = ?, "
                                          "Modello = ? WHERE ID_MODELLO = ?"),
            {newModel, machine, model, oldModel});
        connection.execute(QStringLiteral("UPDATE Tbl_Proc_General_Macc SET ID_MODELLO = ?, "
                                          "Macchina = ?, Modello = ? WHERE ID_MODELLO = ?"),
            {newModel, machine, model, oldModel});
        connection.execute(
            QStringLiteral("UPDATE Tbl_ProcedureM SET ID_MODELLO = ? WHERE ID_MODELLO = ?"),
            {newModel, oldModel});
        transaction.commit();
    } catch (const ado::Error &e) {
        reportFailure(e);
        return;
    }
    reloadAndSelect(key);
}

// The procedures that go are those of the registration's own model; other registrations
// of that model stay, without procedures, and so do its assignments and their copies.
void Form9::Cmd_Delete_Click()
{
    int key = 0;
    if (!chosenKey(Txt_ID->text(), kNoServicingChosen, key) || !deleteWithProceduresConfirmed())
        return;
    try {
        ado::Transaction transaction;
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT ID_MODELLO FROM Tbl_Proc_General_Macc WHERE ID = ?"), {key});
        const int model = storedModelOf(rs);
        ado::Connection connection;
        connection.execute(QStringLiteral("DELETE FROM Tbl_Proc_General_Macc WHERE ID = ?"), {key});
        connection.execute(
            QStringLiteral("DELETE FROM Tbl_Proc_General WHERE ID_MODELLO = ?"), {model});
        transaction.commit();
    } catch (const ado::Error &e) {
        reportFailure(e);
        return;
    }
    reloadAndSelect();
}

int Form9::chosenRegistration() const
{
    try {
        return Txt_ID->text().isEmpty() ? -1 : database::toKey(Txt_ID->text());
    } catch (const ado::Error &) {
        return -1;
    }
}

// The row is found by its key, wherever the change moved it in the list (or not at all,
// when the schedule window's model no longer has it).
void Form9::reloadAndSelect(int registration)
{
    app_shell::ReloadInWorkArea(QString::fromLatin1(Name));
    if (registration < 0)
        return;
    app_shell::selectRowWhere(ui::form<Form9>().Adodc5->recordset(), QStringLiteral("ID"),
        [registration](const QVariant &id) { return id.toInt() == registration; });
}

} // namespace servicing_procedures
