// Saving, renaming and deleting a part category.
#include "catalogue_p.h"
#include "form15.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/recordset.h>
#include <database/database.h>
#include <ui/msgbox.h>

namespace spare_parts_catalogue {

namespace {

// Told by both the change and the delete when Text1 holds no key.
void tellNothingChosen()
{
    ui::MsgBox(QStringLiteral("Non è stato selezionato nessun dato!"), ui::vbExclamation,
        QStringLiteral("NESSUN Ricambio SELEZIONATO"));
}

} // namespace

void Form15::Cmd_Edit_Click()
{
    const QString name = TextRICAMBI->text();
    const QString unit = DataCombo1->text();
    // A missing field is told and the method still falls through to the unit refresh below.
    if (unit.isEmpty() || name.isEmpty()) {
        ui::MsgBox(QStringLiteral("Non sono stati compilati tutti i dati richiesti o non è stato "
                                  "selezionato nessun Ricambi"),
            ui::vbCritical, QStringLiteral("MANCANZA DATI"));
    } else if (Cmd_Edit->caption() == kSalva) {
        // The caption decides the mode: kSalva inserts a new category, anything else changes the
        // chosen one.
        if (!SaveNewCategory(name, unit))
            return;
    } else if (!ChangeCategory(name, unit)) {
        return;
    }
    // Reached after a save, a change or a missing-field message; a refused question or a failure
    // returns earlier.
    RefreshUnitList();
}

bool Form15::SaveNewCategory(const QString &name, const QString &unit)
{
    try {
        // A name contained in the name of a category that has descriptions is refused;
        // categories without descriptions are not looked at, so a name may repeat.
        ado::Recordset similar = ado::Recordset::query(
            QStringLiteral("SELECT Tbl_Ricambi.Ricambi, Tbl_Descrizione_Ricambi.Descrizione FROM "
                           "Tbl_Ricambi INNER JOIN Tbl_Descrizione_Ricambi ON "
                           "Tbl_Ricambi.ID_RICAMBI = Tbl_Descrizione_Ricambi.ID_Ricambi "
                           "WHERE Tbl_Ricambi.Ricambi like '%' || ? || '%' "
                           "GROUP BY Tbl_Ricambi.Ricambi, Tbl_Descrizione_Ricambi.Descrizione;"),
            {name});
        // For example, with "FILTRO OLIO MOTORE" having descriptions, the name "OLIO" is refused;
        // true is returned, so the units refresh though nothing was saved.
        if (!similar.eof()) {
            ui::MsgBox(QStringLiteral("Un Ricambio simile a questo, è gia presente !!!"),
                ui::vbExclamation, QStringLiteral("RICAMBIO GIA ESISTENTE"));
            return true;
        }
        similar.close();

        ado::Recordset rs = ado::Recordset::query(QStringLiteral("Select * from Tbl_Ricambi"));
        rs.addNew();
        // The new row's ID_Ricambi is read before updateBatch; the LoadCategoryList after the save
        // clears Text1 again.
        Text1->setText(rs.field(QStringLiteral("ID_Ricambi")).text());
        rs.field(QStringLiteral("Ricambi")) = name;
        rs.field(QStringLiteral("Unita_Misura")) = unit;
        rs.updateBatch();
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbOKOnly);
        return false;
    }
    // The reload puts the window back in browse mode with the new category in the list.
    LoadCategoryList();
    return true;
}

bool Form15::ChangeCategory(const QString &name, const QString &unit)
{
    // A change needs a chosen category's key; the name and unit alone are not enough.
    if (Text1->text().isEmpty()) {
        tellNothingChosen();
        return false;
    }
    // The question names the category as stored: a search may have emptied the list's
    // choice while the name and unit still stand in the fields.
    int key = 0;
    QString oldName;
    try {
        key = database::toKey(Text1->text());
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT Ricambi FROM Tbl_Ricambi WHERE ID_Ricambi = ?"), {key});
        oldName = rs.field(QStringLiteral("Ricambi")).text();
    } catch (const ado::Error &e) {
        // A Text1 that toKey cannot read as a key raises TypeMismatch and gets the check-your-data
        // message.
        if (e.number() == ado::err::TypeMismatch)
            ui::MsgBox(QStringLiteral("Controlla i dati inseriti!!"), ui::vbExclamation,
                QStringLiteral("DATI ERRARI !!!"));
        else
            ui::MsgBox(e.text(), ui::vbOKOnly);
        return false;
    }
    // An unchanged name means only the unit is being changed, so the question names the category
    // once.
    const QString question = oldName != name
        ? QStringLiteral("Il Ricambio [") + oldName
            + QStringLiteral("] Sta per essere modificato con [") + name
            + QStringLiteral("] Vuoi Procedere??")
        : QStringLiteral("Stai per modificare i dati del Ricambio [") + oldName
            + QStringLiteral("] Vuoi Procedere??");
    // Any answer but Yes cancels without touching the database or the unit list.
    if (ui::MsgBox(question, ui::vbYesNo + ui::vbQuestion,
            QStringLiteral("Modifica Ricambio **") + oldName + QStringLiteral("**"))
        != ui::vbYes)
        return false;

    try {
        // The category and the copies of its name in the descriptions and the interventions
        // change together or not at all; the unit lives in the category alone.
        ado::Transaction transaction;
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("Select * from Tbl_Ricambi where ID_Ricambi =?"), {key});
        rs.field(QStringLiteral("Ricambi")) = name;
        rs.field(QStringLiteral("Unita_Misura")) = unit;
        rs.updateBatch();
        ado::Connection connection;
        // Both updates match on ID_Ricambi, so every description and intervention of this category
        // takes the new name, whatever name it held.
        connection.execute(QStringLiteral("UPDATE Tbl_Descrizione_Ricambi SET Ricambi = ? "
                                          "Where ID_Ricambi =?"),
            {name, key});
        connection.execute(
            QStringLiteral("UPDATE Tbl_Ricerca SET Ricambi = ? Where ID_Ricambi =?"), {name, key});
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbOKOnly);
        return false;
    }
    LoadCategoryList();
    return true;
}

void Form15::Cmd_Delete_Click()
{
    if (Text1->text().isEmpty()) {
        tellNothingChosen();
        return;
    }
    // The category's descriptions and interventions keep its key and name.
    if (!deleteAsked(TextRICAMBI->text(),
            QStringLiteral("Delete from Tbl_Ricambi WHERE ID_Ricambi  = ?"),
            database::toKey(Text1->text())))
        return;
    // Emptying the fields and the searches, then reloading, also forgets the deleted key through
    // LoadCategoryList.
    ClearCategoryFields();
    LoadCategoryList();
}

// Asks with the given name in the title, binds the key to the single placeholder in sql, and
// returns true only when the statement ran without error.
bool deleteAsked(const QString &name, const QString &sql, int key)
{
    if (ui::MsgBox(QStringLiteral("Vuoi Veramente eliminare il Ricambio selezionato?"),
            ui::vbYesNo + ui::vbQuestion,
            QStringLiteral("Eliminazione Ricambio **") + name + QStringLiteral("**"))
        != ui::vbYes)
        return false;
    try {
        ado::Connection().execute(sql, {key});
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbOKOnly);
        return false;
    }
    return true;
}

} // namespace spare_parts_catalogue
