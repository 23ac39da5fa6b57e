/*
 * Builds the part categories window, fills its list from Tbl_Ricambi and keeps the name field, the
 * unit combo, the hidden key box Text1 and the buttons in step as the user picks, searches or
 * starts an insert. Each list entry carries its row's ID_Ricambi as item data, and a click looks
 * the row up by that key, so Text1 holds a key only while that row's name and unit stand in the
 * fields. Cmd_Edit's caption holds the mode: kSalva after Cmd_Add, kModifica after a reload. A
 * successful LoadCategoryList resets the fields, the mode and the unit combo.
 */
#include "form15.h"
#include "catalogue_p.h"

#include <ado/error.h>
#include <ado/recordset.h>
#include <database/database.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>

#include <QEvent>
#include <QLineEdit>
#include <functional>

namespace spare_parts_catalogue {

Form15::Form15()
    : ui::Window(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("INSERISCI RICAMBI"));
    ui::setFont(this, QStringLiteral("Verdana"), 8);
    // Placed at the origin with its size here; Form_Load centres it on the screen keeping that
    // size.
    move(0, 0, 7080, 7800);

    // Frames first, so the controls they surround are drawn over them.
    Frame1 = new ui::Frame(
        this, QStringLiteral("Frame1"), QStringLiteral("CERCA"), 840, 6120, 5895, 1215);
    Frame2 = new ui::Frame(
        this, QStringLiteral("Frame2"), QStringLiteral("Per Ricambio"), 960, 6360, 2775, 795);
    Frame3 = new ui::Frame(this, QStringLiteral("Frame3"), QStringLiteral("Per Unità di Misura"),
        3840, 6360, 2775, 795);

    Image3 = new ui::PictureBox(this, QStringLiteral("Image3"), 120, 120, 615, 615);
    Label1 = new ui::Label(
        this, QStringLiteral("Label1"), QStringLiteral("RICAMBI PRESENTI"), 840, 120, 2295, 255);
    Label2
        = new ui::Label(this, QStringLiteral("Label2"), QStringLiteral("0"), 3120, 120, 735, 255);
    List1 = new ui::ListBox(this, QStringLiteral("List1"), 840, 360, 5895, 3960, 0);
    Label7 = new ui::Label(
        this, QStringLiteral("Label7"), QStringLiteral("RICAMBIO"), 840, 4395, 2295, 255);
    TextRICAMBI = new ui::TextBox(this, QStringLiteral("TextRICAMBI"), 840, 4635, 3615, 315);
    TextRICAMBI->setMaxLength(50);
    Label5 = new ui::Label(
        this, QStringLiteral("Label5"), QStringLiteral("UNITA' DI MISURA"), 4560, 4395, 2175, 255);
    DataCombo1 = new ui::DataCombo(this, QStringLiteral("DataCombo1"), 4560, 4635, 2175, 315);
    Cmd_Add = new ui::CommandButton(
        this, QStringLiteral("Cmd_Add"), QStringLiteral("INSERISCI"), 840, 5040, 2955, 495);
    Cmd_Edit
        = new ui::CommandButton(this, QStringLiteral("Cmd_Edit"), kModifica, 3780, 5040, 2955, 495);
    // Cmd_Edit waits for a click into the name field or the unit combo, Cmd_Delete for a category
    // chosen in the list.
    Cmd_Edit->setEnabled(false);
    Cmd_Delete = new ui::CommandButton(
        this, QStringLiteral("Cmd_Delete"), QStringLiteral("ELIMINA"), 840, 5520, 2955, 495);
    Cmd_Delete->setEnabled(false);
    Command1 = new ui::CommandButton(this, QStringLiteral("Command1"),
        QStringLiteral("VISUALIZZA TUTTO"), 3780, 5520, 2955, 495);
    Txt_Search = new ui::TextBox(this, QStringLiteral("Txt_Search"), 1080, 6660, 2535, 315);
    Txt_Search_UN_MIS
        = new ui::TextBox(this, QStringLiteral("Txt_Search_UN_MIS"), 3960, 6660, 2535, 315);
    // Kept at zero size and hidden: it only stores the chosen category's key as text.
    Text1 = new ui::TextBox(this, QStringLiteral("Text1"), 0, 0, 0, 0);
    Text1->setVisible(false);
    Adodc1 = new ui::DataControl(this, QStringLiteral("Adodc1"));

    for (QWidget *field :
        std::initializer_list<QWidget *> {TextRICAMBI, DataCombo1, Txt_Search, Txt_Search_UN_MIS})
        ui::HighlightOnFocus(field);

    connect(List1, &ui::ListBox::Click, this, [this] { List1_Click(); });
    connect(Cmd_Add, &ui::CommandButton::Click, this, [this] { Cmd_Add_Click(); });
    connect(Cmd_Edit, &ui::CommandButton::Click, this, [this] { Cmd_Edit_Click(); });
    connect(Cmd_Delete, &ui::CommandButton::Click, this, [this] { Cmd_Delete_Click(); });
    connect(Command1, &ui::CommandButton::Click, this, [this] { Command1_Click(); });
    connect(TextRICAMBI, &ui::TextBox::Click, this, [this] { TextRICAMBI_Click(); });
    connect(DataCombo1, &ui::DataCombo::Click, this, [this] { DataCombo1_Click(); });
    // A click anywhere on the unit combo, its text included, is a click of the combo.
    ui::RunOnEvent(
        DataCombo1->lineEdit(), QEvent::MouseButtonPress, [this] { DataCombo1_Click(); });
    ui::RunOnEvent(DataCombo1, QEvent::MouseButtonPress, [this] { DataCombo1_Click(); });
    connect(Txt_Search, &ui::TextBox::Click, this, [this] { Txt_Search_Click(); });
    connect(Txt_Search_UN_MIS, &ui::TextBox::Click, this, [this] { Txt_Search_UN_MIS_Click(); });
    // Each key release reruns the search on the whole text typed so far.
    connect(Txt_Search, &ui::TextBox::KeyUp, this, [this] { Txt_Search_KeyUp(); });
    connect(Txt_Search_UN_MIS, &ui::TextBox::KeyUp, this, [this] { Txt_Search_UN_MIS_KeyUp(); });
}

void Form15::Form_Load()
{
    // Centres the window: on a 1920-wide screen a 700-wide window goes to x = 610.
    move((ui::screen::width() - width()) / 2, (ui::screen::height() - height()) / 2, width(),
        height());
    // Each stored unit once, so the combo offers what other categories use; a typed one is
    // taken as it is.
    Adodc1->setRecordSource(QStringLiteral(
        "Select Unita_Misura From Tbl_Ricambi group by Unita_Misura Order by Unita_Misura asc"));
    DataCombo1->setRowSource(Adodc1, QStringLiteral("Unita_Misura"));
    // LoadCategoryList ends by refreshing Adodc1, which reads the record source just set and fills
    // the combo.
    LoadCategoryList();
}

// A missing table lists nothing and goes on; any other error leaves the rest undone.
void Form15::LoadCategoryList()
{
    // The list is emptied before the query, so on a failure it stays empty.
    List1->clear();
    int count = 0;
    try {
        ado::Recordset rs
            = ado::Recordset::query(QStringLiteral("Select * from Tbl_Ricambi order by Ricambi"));
        for (; !rs.eof(); rs.moveNext()) {
            List1->addItem(rs.field(QStringLiteral("Ricambi")).text(),
                rs.field(QStringLiteral("ID_Ricambi")).value());
            ++count;
        }
    } catch (const ado::Error &e) {
        // Any other error returns with the count label, the fields and the mode left as they were.
        if (e.number() != ado::err::NoSuchTable)
            return;
    }
    Label2->setCaption(QString::number(count));
    TextRICAMBI->clear();
    DataCombo1->setText(QString());
    // Back to browse mode: nothing chosen, Cmd_Add usable, Cmd_Edit saving a change, not a new
    // row.
    ForgetChosenCategory();
    Cmd_Add->setEnabled(true);
    Cmd_Edit->setCaption(kModifica);
    try {
        // Rereads the distinct units, so a unit just saved shows up in the combo.
        Adodc1->refresh();
    } catch (const ado::Error &e) {
        if (e.number() != ado::err::NoSuchTable)
            return;
    }
}

// Text1 is left as it is; Cmd_Delete_Click follows this with LoadCategoryList, which forgets the
// choice.
void Form15::ClearCategoryFields()
{
    TextRICAMBI->clear();
    DataCombo1->setText(QString());
    Txt_Search->clear();
    Txt_Search_UN_MIS->clear();
}

// With the name and unit gone from the fields nothing is chosen any more: a change or a
// delete must not act on a category the user no longer sees.
void Form15::ForgetChosenCategory()
{
    Text1->clear();
    Cmd_Delete->setEnabled(false);
}

// Unlike the refresh in LoadCategoryList, every error here is shown to the user.
void Form15::RefreshUnitList()
{
    try {
        Adodc1->refresh();
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbOKOnly);
    }
}

void Form15::List1_Click()
{
    const int index = List1->listIndex();
    const QString entry = List1->list(index);
    const QVariant key = List1->itemData(index);
    // With no entry selected the fields are emptied and the method returns, leaving Text1 and
    // Cmd_Delete as they were.
    TextRICAMBI->clear();
    DataCombo1->setText(QString());
    if (index < 0)
        return;

    // The entry's own key finds its row: names repeat and may hold wildcards.
    ado::Recordset rs;
    try {
        rs = ado::Recordset::query(QStringLiteral("SELECT * from Tbl_Ricambi WHERE ID_Ricambi = ?"),
            {database::toKey(key)});
    } catch (const ado::Error &e) {
        ForgetChosenCategory();
        ui::MsgBox(e.text(), ui::vbOKOnly);
        return;
    }
    // The row can be gone when it was deleted after the list was filled.
    if (rs.eof()) {
        ForgetChosenCategory();
        ui::MsgBox(QStringLiteral("Non ci sono ") + entry + QStringLiteral(" nel DataBase"),
            ui::vbInformation, QStringLiteral("RICAMBIO NON PRESENTE"));
        return;
    }
    // The mode stays: a category chosen while inserting is a model for a new one.
    Text1->setText(QString::number(database::toKey(rs.field(QStringLiteral("ID_Ricambi")))));
    Cmd_Delete->setEnabled(true);
    TextRICAMBI->setText(rs.field(QStringLiteral("Ricambi")).text());
    DataCombo1->setText(rs.field(QStringLiteral("Unita_Misura")).text());
}

void Form15::Cmd_Add_Click()
{
    // The kSalva caption makes Cmd_Edit insert; Cmd_Add stays off until a reload restores browse
    // mode.
    Cmd_Edit->setCaption(kSalva);
    Cmd_Add->setEnabled(false);
    DataCombo1->setText(QString());
    TextRICAMBI->clear();
    ForgetChosenCategory();
}

// The show-all button drops both searches and any insert in progress, and lists every category
// again.
void Form15::Command1_Click()
{
    Cmd_Edit->setCaption(kModifica);
    Cmd_Delete->setEnabled(false);
    Cmd_Add->setEnabled(true);
    Cmd_Edit->setEnabled(false);
    Txt_Search->clear();
    Txt_Search_UN_MIS->clear();
    LoadCategoryList();
}

void Form15::TextRICAMBI_Click()
{
    // Only a mouse click enables saving; reaching the field by keyboard does not.
    Cmd_Edit->setEnabled(true);
}

void Form15::DataCombo1_Click()
{
    Cmd_Edit->setEnabled(true);
}

void Form15::Txt_Search_Click()
{
    // Clicking one search box empties the other and the fields, so two searches never combine and
    // no chosen category outlives the search.
    Txt_Search_UN_MIS->clear();
    TextRICAMBI->clear();
    DataCombo1->setText(QString());
    ForgetChosenCategory();
}

void Form15::Txt_Search_UN_MIS_Click()
{
    TextRICAMBI->clear();
    DataCombo1->setText(QString());
    Txt_Search->clear();
    ForgetChosenCategory();
}

// Names are long and many begin alike: the name search waits for ten characters.
void Form15::Txt_Search_KeyUp()
{
    const QString typed = Txt_Search->text();
    // "FILTRO ARIA" has eleven characters and searches; "FILTRO AR", with nine, does not.
    if (typed.size() <= 9)
        return;
    SearchCategories(QStringLiteral("Ricambi"), typed, QStringLiteral("RICAMBIO NON TROVATO !!"),
        QStringLiteral("Non è stata trovata nessun Ricambio con le seguenti parole chiave < ")
            + typed + QStringLiteral(" > !!!"));
}

void Form15::Txt_Search_UN_MIS_KeyUp()
{
    const QString typed = Txt_Search_UN_MIS->text();
    // Units are short, so the unit search starts from the first character.
    if (typed.isEmpty())
        return;
    SearchCategories(QStringLiteral("Unita_Misura"), typed,
        QStringLiteral("Definizione non trovata !!"),
        QStringLiteral("Non è stata trovata nessuna Definizione con le seguenti parole chiave < ")
            + typed + QStringLiteral(" > !!!"));
}

// The first word begins the field; every further word stands anywhere in it. The words go
// in as bound patterns, so a typed % or _ is still a wildcard.
void Form15::SearchCategories(
    const QString &field, const QString &typed, const QString &title, const QString &notFound)
{
    // Split on single spaces: "FILTRO  OLIO" with two spaces yields an empty middle word, whose
    // '%' || '' || '%' pattern matches any value.
    const QStringList words = typed.split(QLatin1Char(' '));
    QString sql = QStringLiteral("Select * from Tbl_Ricambi WHERE ") + field
        + QStringLiteral(" like ? || '%'");
    // Split always yields at least one word. For "FILTRO OLIO" on Ricambi this builds "WHERE
    // Ricambi like ? || '%' and Ricambi like '%' || ? || '%' ORDER by Ricambi" with FILTRO and
    // OLIO bound in order.
    QVariantList params {words.first()};
    for (qsizetype i = 1; i < words.size(); ++i) {
        sql += QStringLiteral(" and ") + field + QStringLiteral(" like '%' || ? || '%'");
        params << words.at(i);
    }
    // Results are ordered by name even when the search is by unit.
    sql += QStringLiteral(" ORDER by Ricambi");

    List1->clear();
    try {
        ado::Recordset rs = ado::Recordset::query(sql, params);
        // No match empties the list and sets the count to zero after telling the user.
        if (rs.eof()) {
            ui::MsgBox(notFound, ui::vbExclamation, title);
            List1->clear();
            Label2->setCaption(QStringLiteral("0"));
            return;
        }
        int count = 0;
        for (; !rs.eof(); rs.moveNext()) {
            List1->addItem(rs.field(QStringLiteral("Ricambi")).text(),
                rs.field(QStringLiteral("ID_Ricambi")).value());
            ++count;
        }
        // The count label shows only the matches, not the whole table.
        Label2->setCaption(QString::number(count));
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbOKOnly);
    }
}

} // namespace spare_parts_catalogue
