// The assignment window: saving a new assignment with its procedure sheet, changing an
// assignment with what belongs to it, deleting it, and the reload.
#include "form13.h"
#include "form13_p.h"
#include "form9_p.h"
#include "workload.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/values.h>
#include <app_shell/schemaadditions.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <ui/msgbox.h>

namespace servicing_procedures {

namespace {

struct Pair
{
    int model = 0;
    int type = 0;
};

// The pair an assignment row stores, read by its key: what a change moves and a delete
// takes with it, whatever the pickers now name.
Pair storedPairOf(int assignment)
{
    ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT ID_MODELLO, ID_VELK_TIPO FROM Tbl_Assegna_M WHERE ID = ?"),
        {assignment});
    if (rs.eof())
        throw ado::Error(ado::err::NoCurrentRow,
            QStringLiteral("La Manutenzione selezionata non è più presente."));
    return {database::toKey(rs.field(QStringLiteral("ID_MODELLO")).value()),
        database::toKey(rs.field(QStringLiteral("ID_VELK_TIPO")).value())};
}

bool isAssignedToMachine(const QString &machine, const QString &model, int type)
{
    return !ado::Recordset::query(QStringLiteral("Select ID from Tbl_Assegna_M where Modello = ? "
                                                 "AND ID_VELK_TIPO = ? AND Macchina = ?"),
        {model, type, machine})
                .eof();
}

void showDuplicate()
{
    ui::MsgBox(QStringLiteral("Questa manutenzione è già stata assegnata a questa Macchina!!"),
        ui::vbCritical, QStringLiteral("DUPPLICATO DI MANUTENZIONE"));
}

// The window is built again from the database, with every task window closed, so none
// shows the assignment as it was.
void reshowAfterChange()
{
    ui::Registry::unload(QString::fromLatin1(Form13::Name));
    app_shell::UnloadChildWindows();
    app_shell::ShowInWorkArea(QString::fromLatin1(Form13::Name));
    ShowWeeklyWorkload();
}

} // namespace

// Pickers whose texts name no model or no type leave their ids empty: such an assignment
// is refused like one with an empty picker.
void Form13::Cmd_Edit_Click()
{
    if (requiredDataMissing(DataCombo2->text().isEmpty() || DataCombo3->text().isEmpty()
            || DataCombo4->text().isEmpty() || ID_MOD->text().isEmpty()
            || ID_VELK->text().isEmpty()))
        return;
    if (Cmd_Edit->caption() == kSalva)
        addAssignment();
    else
        changeAssignment();
}

// The new assignment and its sheet stand or fall together; its workload figures wait for
// its first procedure.
void Form13::addAssignment()
{
    try {
        const int model = database::toKey(ID_MOD->text());
        const int type = database::toKey(ID_VELK->text());
        const QString machine = DataCombo2->text();
        const QString modelName = DataCombo3->text();
        const QString typeName = DataCombo4->text();
        if (isAssignedToMachine(machine, modelName, type)) {
            showDuplicate();
            return;
        }
        const QDate today = ado::clock::today();
        ado::Transaction transaction;
        ado::Recordset rs
            = ado::Recordset::query(QStringLiteral("Select * from Tbl_Assegna_M WHERE 0"));
        rs.addNew();
        const QVariant id = rs.field(QStringLiteral("ID")).value();
        rs.field(QStringLiteral("ID_MODELLO")) = model;
        rs.field(QStringLiteral("ID_VELK_TIPO")) = type;
        rs.field(QStringLiteral("Macchina")) = machine;
        rs.field(QStringLiteral("Modello")) = modelName;
        rs.field(QStringLiteral("Manutenzione_Tipo")) = typeName;
        rs.updateBatch();
        ado::Recordset sheet = ado::Recordset::query(
            QStringLiteral("Select * FROM Tbl_Certif_Proced_Manut WHERE 0"));
        sheet.addNew();
        sheet.field(QStringLiteral("ID_Assegna_M")) = id;
        sheet.field(QStringLiteral("Scheda"))
            = app_shell::sheetCode(model, type, machine, modelName, typeName);
        sheet.field(QStringLiteral("Data_Scheda")) = today;
        sheet.field(QStringLiteral("Rev")) = 0;
        sheet.field(QStringLiteral("Data_Rev")) = today;
        sheet.updateBatch();
        transaction.commit();
    } catch (const ado::Error &e) {
        reportFailure(e);
        return;
    }
    app_shell::ReloadInWorkArea(QString::fromLatin1(Name));
    ShowWeeklyWorkload();
}

// The assignment takes the pickers' model, type and names; its sheet is revised; its
// procedures (found by the pair's ids alone, never by names another machine's model may
// share) and the schedule rows of its old pair follow it to the new pair. A pair that
// another assignment already has is refused, or the plant's total would count it twice.
void Form13::changeAssignment()
{
    if (nothingSelected(Txt_ID->text(), kNoServicingChosen))
        return;
    if (!changeConfirmed()) {
        ShowWeeklyWorkload();
        return;
    }
    if (Txt_Grid_Modello->text().isEmpty() && Txt_Grid_Manutenzione->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Devi prima selezionare una delle procedure già assegnate per "
                                  "questa Macchina"),
            ui::vbInformation,
            QStringLiteral("SELEZIONA PROCEDURE MANUTENZIONE '")
                + currentText(DataGrid2, QStringLiteral("Manutenzione")).toUpper()
                + QLatin1Char('\''));
        ShowWeeklyWorkload();
        return;
    }
    try {
        const int id = database::toKey(Txt_ID->text());
        const int model = database::toKey(ID_MOD->text());
        const int type = database::toKey(ID_VELK->text());
        const QString machine = DataCombo2->text();
        const QString modelName = DataCombo3->text();
        const QString typeName = DataCombo4->text();
        if (!ado::Recordset::query(QStringLiteral("SELECT ID FROM Tbl_Assegna_M WHERE ID_MODELLO "
                                                  "= ? AND ID_VELK_TIPO = ? AND ID <> ?"),
                {model, type, id})
                 .eof()) {
            showDuplicate();
            return;
        }
        ado::Transaction transaction;
        const Pair old = storedPairOf(id);
        ado::Connection connection;
        connection.execute(QStringLiteral("UPDATE Tbl_Assegna_M SET ID_MODELLO = ?, ID_VELK_TIPO "
                                          "= ?, Macchina = ?, Modello = ?, Manutenzione_Tipo = ? "
                                          "WHERE ID = ?"),
            {model, type, machine, modelName, typeName, id});
        // A sheet keeps its issue date; an assignment without a sheet gets none here.
        connection.execute(QStringLiteral("UPDATE Tbl_Certif_Proced_Manut SET Scheda = ?, Rev = "
                                          "Rev + 1, Data_Rev = ? WHERE ID_Assegna_M = ?"),
            {app_shell::sheetCode(model, type, machine, modelName, typeName), ado::clock::today(),
                id});
        connection.execute(QStringLiteral("UPDATE Tbl_ProcedureM SET ID_VELK_TIPO = ?, ID_MODELLO "
                                          "= ? WHERE ID_MODELLO = ? AND ID_VELK_TIPO = ?"),
            {type, model, old.model, old.type});
        if (const std::optional<double> minutes = StoreAssignmentWorkload(model, type)) {
            QVariant name;
            QVariant interval;
            ado::Recordset rs = ado::Recordset::query(
                QStringLiteral("SELECT * From Tbl_Velk_Tipo WHERE ID_VELK_TIPO = ?"), {type});
            if (!rs.eof()) {
                name = rs.field(QStringLiteral("Velk_Tipo")).value();
                interval = rs.field(QStringLiteral("Frequenza_Sett")).value();
            }
            // The units keep their model and their dates: they belong to the old model.
            connection.execute(
                QStringLiteral("UPDATE Tbl_Velkora SET Tempo_Minuti = ?, ID_VELK_TIPO = ?, "
                               "Manutenzione_Tipo = ?, Frequenza_Sett = ? WHERE ID_MODELLO = ? "
                               "AND ID_VELK_TIPO = ?"),
                {*minutes, type, name, interval, old.model, old.type});
        }
        transaction.commit();
    } catch (const ado::Error &e) {
        reportFailure(e);
        return;
    }
    reshowAfterChange();
}

// What goes is the assignment's own pair, whatever the pickers hold; the units' weekly
// plan and stops stay.
void Form13::Cmd_Delete_Click()
{
    int id = 0;
    if (!chosenKey(Txt_ID->text(), kNoServicingChosen, id) || !deleteWithProceduresConfirmed())
        return;
    try {
        ado::Transaction transaction;
        const Pair pair = storedPairOf(id);
        ado::Connection connection;
        connection.execute(QStringLiteral("DELETE FROM Tbl_Assegna_M WHERE ID = ?"), {id});
        connection.execute(
            QStringLiteral("DELETE FROM Tbl_Certif_Proced_Manut WHERE ID_Assegna_M = ?"), {id});
        connection.execute(
            QStringLiteral("DELETE FROM Tbl_Velkora WHERE ID_MODELLO = ? AND ID_VELK_TIPO = ?"),
            {pair.model, pair.type});
        connection.execute(
            QStringLiteral("DELETE FROM Tbl_ProcedureM WHERE ID_MODELLO = ? AND ID_VELK_TIPO = ?"),
            {pair.model, pair.type});
        transaction.commit();
    } catch (const ado::Error &e) {
        reportFailure(e);
        return;
    }
    reshowAfterChange();
}

// Placed down to the bottom band, without the extra 300 twips of a window opened from the
// menu.
void Form13::Cmd_Aggiorna_Click()
{
    ui::Registry::unload(QString::fromLatin1(Name));
    // This window is being discarded: from here on only the registry is used.
    goOn([] { app_shell::ShowInWorkArea(QString::fromLatin1(Name), false); });
    ShowWeeklyWorkload();
}

} // namespace servicing_procedures
