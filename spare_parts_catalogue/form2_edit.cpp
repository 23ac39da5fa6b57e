// Inserting, changing and deleting part descriptions, and the three search boxes.
#include "catalogue_p.h"
#include "form2.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/recordset.h>
#include <ado/values.h>
#include <database/database.h>
#include <ui/msgbox.h>

namespace spare_parts_catalogue {

namespace {

void tellNothingChosen()
{
    ui::MsgBox(QStringLiteral("Non è stato selezionato nessun dato!"), ui::vbExclamation,
        QStringLiteral("NESSUN Ricambio SELEZIONATO"));
}

void tellPriceNotNumber()
{
    ui::MsgBox(QStringLiteral("Il Prezzo può contenere solo dati Numerici!!!"), ui::vbExclamation,
        QStringLiteral("DATI ERRARI !!!"));
}

// A failed write: a value that does not fit its number field is the price, the only one
// the user types freely; anything else is told by its number and description.
void tellSaveFailed(const ado::Error &e)
{
    if (e.number() == ado::err::TypeMismatch)
        tellPriceNotNumber();
    else
        ui::MsgBox(e.text(), ui::vbOKOnly);
}

} // namespace

void Form2::Cmd_Add_Click()
{
    Cmd_Edit->setCaption(kSalva);
    Cmd_Delete->setEnabled(false);
    Cmd_Add->setEnabled(false);
    Cmd_Edit->setEnabled(true);
    ClearPartFields();
    Text1->clear();
}

void Form2::Command1_Click()
{
    Cmd_Edit->setCaption(kModifica);
    Cmd_Delete->setEnabled(true);
    Cmd_Add->setEnabled(true);
    Txt_Search->clear();
    Txt_Search_UN_MIS->clear();
    LoadCategoryList();
}

void Form2::Cmd_Edit_Click()
{
    const std::optional<double> price = ado::parseNumber(TextCosto->text());
    if (!price) {
        tellPriceNotNumber();
        return;
    }
    if (*price < 0)
        return;
    if (TextRICAMBI->text().isEmpty() || DataCombo1->text().isEmpty()
        || Txt_Descrizione->text().isEmpty() || Text1->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Non sono stati compilati tutti i dati richiesti o non è stato "
                                  "selezionato nessun Ricambi"),
            ui::vbCritical, QStringLiteral("MANCANZA DATI"));
        return;
    }
    const bool saved = Cmd_Edit->caption() == kSalva ? SaveNewDescription() : ChangeDescription();
    if (saved)
        LoadCategoryList();
}

bool Form2::SaveNewDescription()
{
    try {
        // The same description under any category whose name contains the typed one is a
        // duplicate; the name goes in as a bound pattern, so a typed % or _ stays a wildcard.
        ado::Recordset similar = ado::Recordset::query(
            QStringLiteral("SELECT Tbl_Ricambi.Ricambi, Tbl_Descrizione_Ricambi.Descrizione FROM "
                           "Tbl_Ricambi INNER JOIN Tbl_Descrizione_Ricambi ON "
                           "Tbl_Ricambi.ID_RICAMBI = Tbl_Descrizione_Ricambi.ID_Ricambi "
                           "WHERE Tbl_Ricambi.Ricambi like '%' || ? || '%' AND "
                           "Tbl_Descrizione_Ricambi.Descrizione = ? "
                           "GROUP BY Tbl_Ricambi.Ricambi, Tbl_Descrizione_Ricambi.Descrizione;"),
            {TextRICAMBI->text(), Txt_Descrizione->text()});
        if (!similar.eof()) {
            ui::MsgBox(QStringLiteral("Un Ricambio simile a questo, è gia presente !!!"),
                ui::vbExclamation, QStringLiteral("RICAMBIO GIA ESISTENTE"));
            return false;
        }
        similar.close();

        // The unit belongs to the category and is not stored with a new description.
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("Select * from Tbl_Descrizione_Ricambi WHERE 0"));
        rs.addNew();
        rs.field(QStringLiteral("Ricambi")) = TextRICAMBI->text();
        rs.field(QStringLiteral("Costo")) = TextCosto->text();
        rs.field(QStringLiteral("Note")) = TextNOTE->text();
        rs.field(QStringLiteral("Giacenza")) = Txt_Giacenza->text();
        rs.field(QStringLiteral("Scorta")) = Txt_Scorta->text();
        rs.field(QStringLiteral("Descrizione")) = Txt_Descrizione->text();
        rs.field(QStringLiteral("ID_Ricambi")) = database::toKey(Text1->text());
        rs.field(QStringLiteral("Codice")) = Txt_Codice->text();
        rs.updateBatch();
    } catch (const ado::Error &e) {
        tellSaveFailed(e);
        return false;
    }
    Cmd_Edit->setCaption(kModifica);
    Cmd_Delete->setEnabled(true);
    Cmd_Add->setEnabled(true);
    return true;
}

bool Form2::ChangeDescription()
{
    // A click in the price, notes or unit enables the button with no description chosen:
    // there is then nothing to change, and the category is left alone too.
    if (TextID_DESCR_RIC->text().isEmpty()) {
        tellNothingChosen();
        return false;
    }
    const QString oldName = List1->listIndex() >= 0 ? List1->list(List1->listIndex()) : QString();
    const QString name = TextRICAMBI->text();
    const QString question = oldName != name
        ? QStringLiteral("Il Ricambio [") + oldName
            + QStringLiteral("] Sta per essere modificato con [") + name
            + QStringLiteral("] Vuoi Procedere??")
        : QStringLiteral("Stai per modificare i dati del Ricambio [") + oldName
            + QStringLiteral("] Vuoi Procedere??");
    if (ui::MsgBox(question, ui::vbYesNo + ui::vbQuestion,
            QStringLiteral("Modifica Ricambio **") + oldName + QStringLiteral("**"))
        != ui::vbYes)
        return false;

    try {
        // The category row, the description and its copies in the interventions change
        // together or not at all. The description keeps its category.
        const int category = database::toKey(Text1->text());
        const int key = database::toKey(TextID_DESCR_RIC->text());
        ado::Transaction transaction;
        ado::Recordset categoryRow = ado::Recordset::query(
            QStringLiteral("Select * from Tbl_Ricambi where ID_Ricambi =?"), {category});
        categoryRow.field(QStringLiteral("Ricambi")) = name;
        categoryRow.field(QStringLiteral("Unita_Misura")) = DataCombo1->text();
        categoryRow.updateBatch();

        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("Select * from Tbl_Descrizione_Ricambi where ID_DESCRIZIONE_RICAMBI =?"),
            {key});
        if (!rs.eof()) {
            rs.field(QStringLiteral("Ricambi")) = name;
            rs.field(QStringLiteral("Costo")) = TextCosto->text();
            rs.field(QStringLiteral("Descrizione")) = Txt_Descrizione->text();
            rs.field(QStringLiteral("Note")) = TextNOTE->text();
            rs.field(QStringLiteral("Giacenza")) = Txt_Giacenza->text();
            rs.field(QStringLiteral("Scorta")) = Txt_Scorta->text();
            rs.field(QStringLiteral("Codice")) = Txt_Codice->text();
            rs.updateBatch();
        }
        ado::Connection().execute(QStringLiteral("UPDATE Tbl_Ricerca SET Descrizione = ? "
                                                 "Where ID_DESCRIZIONE_RICAMBI =?"),
            {Txt_Descrizione->text(), key});
    } catch (const ado::Error &e) {
        tellSaveFailed(e);
        return false;
    }
    return true;
}

void Form2::Cmd_Delete_Click()
{
    if (TextID_DESCR_RIC->text().isEmpty()) {
        tellNothingChosen();
        return;
    }
    // The description's pictures and interventions keep its key.
    if (!deleteAsked(TextRICAMBI->text(),
            QStringLiteral("Delete from Tbl_Descrizione_Ricambi WHERE ID_DESCRIZIONE_RICAMBI  = ?"),
            database::toKey(TextID_DESCR_RIC->text())))
        return;
    LoadCategoryList();
}

void Form2::SearchGotFocus(SearchBox box)
{
    if (box != SearchBox::Name)
        Txt_Search->clear();
    if (box != SearchBox::Unit)
        Txt_Search_UN_MIS->clear();
    if (box != SearchBox::Description)
        Txt_Search_Desc->clear();
}

// Every blank-separated word is a term of its own that the field must contain, anywhere
// and in any order. The words go in as bound patterns, so a typed % or _ stays a wildcard.
void Form2::Search(SearchBox box)
{
    ui::TextBox *const own = box == SearchBox::Name ? Txt_Search
        : box == SearchBox::Unit                    ? Txt_Search_UN_MIS
                                                    : Txt_Search_Desc;
    List2->clear();
    for (ui::TextBox *other : {Txt_Search, Txt_Search_UN_MIS, Txt_Search_Desc})
        if (other != own)
            other->clear();
    TextRICAMBI->clear();
    TextCosto->clear();
    TextNOTE->setText(QString());
    Txt_Giacenza->clear();
    Txt_Scorta->clear();
    Txt_Descrizione->clear();
    const QString typed = own->text();
    if (typed.isEmpty())
        return;

    const QString field = box == SearchBox::Name ? QStringLiteral("Ricambi")
        : box == SearchBox::Unit                 ? QStringLiteral("Unita_Misura")
                                                 : QStringLiteral("Descrizione");
    QStringList terms;
    QVariantList params;
    for (const QString &word : typed.split(QLatin1Char(' '))) {
        terms << field + QStringLiteral(" like '%' || ? || '%'");
        params << word;
    }
    const QString where = terms.join(QStringLiteral(" and "));
    // A description stored under two category names is listed once for each; its entry
    // keeps the lowest key of its rows.
    const QString sql = box == SearchBox::Description
        ? QStringLiteral("SELECT Ricambi, Descrizione, min(ID_DESCRIZIONE_RICAMBI) AS "
                         "ID_DESCRIZIONE_RICAMBI From Tbl_Descrizione_Ricambi WHERE ")
            + where + QStringLiteral(" GROUP BY Ricambi, Descrizione ORDER BY Ricambi")
        : QStringLiteral("Select * from Tbl_Ricambi WHERE ") + where
            + QStringLiteral(" ORDER by Ricambi");
    ui::ListBox *const list = box == SearchBox::Description ? List2 : List1;
    const QString shown
        = box == SearchBox::Description ? QStringLiteral("Descrizione") : QStringLiteral("Ricambi");
    const QString key = box == SearchBox::Description ? QStringLiteral("ID_DESCRIZIONE_RICAMBI")
                                                      : QStringLiteral("ID_Ricambi");

    List1->clear();
    try {
        ado::Recordset rs = ado::Recordset::query(sql, params);
        if (rs.eof()) {
            const bool unit = box == SearchBox::Unit;
            ui::MsgBox((unit ? QStringLiteral("Non è stata trovata nessuna Definizione con le "
                                              "seguenti parole chiave < ")
                             : QStringLiteral("Non è stata trovata nessun Ricambio con le "
                                              "seguenti parole chiave < "))
                    + typed + QStringLiteral(" > !!!"),
                ui::vbExclamation,
                unit ? QStringLiteral("Definizione non trovata !!")
                     : QStringLiteral("RICAMBIO NON TROVATO !!"));
            List1->clear();
            Label2->setCaption(QStringLiteral("0"));
            return;
        }
        int count = 0;
        for (; !rs.eof(); rs.moveNext()) {
            list->addItem(rs.field(shown).text(), rs.field(key).value());
            ++count;
        }
        Label2->setCaption(QString::number(count));
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbOKOnly);
    }
}

} // namespace spare_parts_catalogue
