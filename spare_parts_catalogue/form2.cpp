/*
 * Builds the part descriptions window and runs its browsing side. The constructor lays out and
 * wires every control, and Form_Load centres the window, binds the unit combo and fills the
 * category list. Choosing a category in List1 lists its descriptions in List2. Choosing a
 * description loads its row, joined with its category, into the edit boxes and the hidden id
 * boxes. The hidden boxes are shared state: a change of TextID_DESCR_RIC enables the picture and
 * edit buttons, and a change of Txt_Images shows the thumbnail from the path already in
 * Txt_Percorso.
 */
#include "form2.h"
#include "catalogue_p.h"
#include "form1.h"

#include <ado/error.h>
#include <ado/recordset.h>
#include <database/database.h>
#include <ui/geometry.h>
#include <ui/msgbox.h>
#include <ui/picturefit.h>
#include <ui/procedures.h>

#include <QEvent>
#include <QLineEdit>

namespace spare_parts_catalogue {

namespace {

// A stored value goes into its box as text; a Null leaves what the emptying put there.
void fill(QWidget *box, const ado::Field &field)
{
    if (field.isNull())
        return;
    // Other widget kinds are left untouched, so the unit combo is always set with setText directly
    // instead of through this helper.
    if (auto *text = qobject_cast<ui::TextBox *>(box))
        text->setText(field.text());
    else if (auto *lines = qobject_cast<ui::MultiLineTextBox *>(box))
        lines->setText(field.text());
}

} // namespace

Form2::Form2()
    : ui::Window(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("DESCRIZIONE RICAMBI"));
    ui::setFont(this, QStringLiteral("Verdana"), 8.25);
    // The window starts at the origin. Form_Load later recentres it using this width and height.
    move(0, 0, 11835, 7695);

    // Frames first, so the search boxes they surround are drawn over them.
    Frame1 = new ui::Frame(
        this, QStringLiteral("Frame1"), QStringLiteral("CERCA NEI RICAMBI"), 1080, 0, 3495, 735);
    Frame2 = new ui::Frame(this, QStringLiteral("Frame2"),
        QStringLiteral("CERCA NELLE UNITà DI MISURA"), 4550, 0, 3495, 735);
    Frame3 = new ui::Frame(this, QStringLiteral("Frame3"),
        QStringLiteral("CERCA NELLE DESCRIZIONI"), 8010, 0, 3495, 735);
    Txt_Search = new ui::TextBox(this, QStringLiteral("Txt_Search"), 1200, 300, 3255, 315);
    Txt_Search_UN_MIS
        = new ui::TextBox(this, QStringLiteral("Txt_Search_UN_MIS"), 4670, 300, 3255, 315);
    Txt_Search_Desc
        = new ui::TextBox(this, QStringLiteral("Txt_Search_Desc"), 8130, 300, 3255, 315);

    Cmd_Add = new ui::CommandButton(
        this, QStringLiteral("Cmd_Add"), QStringLiteral("INSERISCI"), 1080, 720, 1095, 495);
    Cmd_Edit
        = new ui::CommandButton(this, QStringLiteral("Cmd_Edit"), kModifica, 2160, 720, 1095, 495);
    // Stays disabled until a saved description is chosen, a price, unit or notes click runs
    // EnableSave, or Cmd_Add switches to inserting.
    Cmd_Edit->setEnabled(false);
    Cmd_Delete = new ui::CommandButton(
        this, QStringLiteral("Cmd_Delete"), QStringLiteral("ELIMINA"), 3240, 720, 1095, 495);
    Command1 = new ui::CommandButton(
        this, QStringLiteral("Command1"), QStringLiteral("VISUALIZZA TUTTO"), 4320, 720, 1335, 495);
    Cmd_Presence = new ui::CommandButton(this, QStringLiteral("Cmd_Presence"),
        QStringLiteral("PRESENZA MACCHINE"), 5640, 720, 1215, 495);
    Cmd_Save_txt = new ui::CommandButton(this, QStringLiteral("Cmd_Save_txt"),
        QStringLiteral("SALVA IN FILE Txt"), 6840, 720, 1095, 495);
    Cmd_Print_Group = new ui::CommandButton(this, QStringLiteral("Cmd_Print_Group"),
        QStringLiteral("STAMPA IN ORDINE ALFABETICO"), 7920, 720, 2055, 495);
    Cmd_print_A = new ui::CommandButton(this, QStringLiteral("Cmd_print_A"),
        QStringLiteral("STAMPA TUTTI I RICAMBI"), 9960, 720, 1575, 495);

    Label1 = new ui::Label(
        this, QStringLiteral("Label1"), QStringLiteral("RICAMBI PRESENTI"), 1080, 1320, 2295, 255);
    Label2
        = new ui::Label(this, QStringLiteral("Label2"), QStringLiteral("0"), 3360, 1320, 735, 255);
    List1 = new ui::ListBox(this, QStringLiteral("List1"), 1080, 1560, 4335, 2565, 0);
    Label12 = new ui::Label(
        this, QStringLiteral("Label12"), QStringLiteral("DESCRIZIONE"), 1080, 4200, 2295, 255);
    List2 = new ui::ListBox(this, QStringLiteral("List2"), 1080, 4440, 4335, 3150, 0);

    Label7 = new ui::Label(
        this, QStringLiteral("Label7"), QStringLiteral("RICAMBIO"), 6000, 1680, 1455, 255);
    TextRICAMBI = new ui::TextBox(this, QStringLiteral("TextRICAMBI"), 7560, 1680, 3855, 435);
    TextRICAMBI->setMaxLength(50);
    // The category name cannot be typed. It comes only from a List1 choice or from the category
    // row joined in List2_Click.
    TextRICAMBI->setEnabled(false);
    Label9 = new ui::Label(
        this, QStringLiteral("Label9"), QStringLiteral("DESCRIZIONE"), 6000, 2160, 1455, 255);
    Txt_Descrizione
        = new ui::TextBox(this, QStringLiteral("Txt_Descrizione"), 7560, 2160, 3855, 555);
    Txt_Descrizione->setMaxLength(50);
    Label5 = new ui::Label(
        this, QStringLiteral("Label5"), QStringLiteral("UNITA' DI MISURA"), 6000, 2760, 1455, 255);
    DataCombo1 = new ui::DataCombo(this, QStringLiteral("DataCombo1"), 7560, 2760, 1575, 330);
    Label3 = new ui::Label(
        this, QStringLiteral("Label3"), QStringLiteral("PREZZO €"), 9180, 2760, 855, 255);
    TextCosto = new ui::TextBox(
        this, QStringLiteral("TextCosto"), 10080, 2760, 1335, 315, QStringLiteral("0"));
    TextCosto->setMaxLength(50);
    Label10 = new ui::Label(
        this, QStringLiteral("Label10"), QStringLiteral("CODICE"), 6000, 3240, 1455, 255);
    Txt_Codice = new ui::TextBox(this, QStringLiteral("Txt_Codice"), 7560, 3240, 3855, 315);
    Txt_Codice->setMaxLength(50);
    Label4 = new ui::Label(
        this, QStringLiteral("Label4"), QStringLiteral("NOTE"), 6000, 3600, 1455, 255);
    TextNOTE = new ui::MultiLineTextBox(this, QStringLiteral("TextNOTE"), 7560, 3600, 3855, 1215);
    TextNOTE->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Label8 = new ui::Label(
        this, QStringLiteral("Label8"), QStringLiteral("SCORTA MINIMA"), 6000, 4920, 1455, 255);
    Txt_Scorta = new ui::TextBox(
        this, QStringLiteral("Txt_Scorta"), 7560, 4920, 1455, 315, QStringLiteral("0"));
    Txt_Scorta->setMaxLength(5);
    Label6 = new ui::Label(
        this, QStringLiteral("Label6"), QStringLiteral("GIACENZA"), 9060, 4920, 975, 255);
    Txt_Giacenza = new ui::TextBox(
        this, QStringLiteral("Txt_Giacenza"), 10080, 4920, 1335, 315, QStringLiteral("0"));
    Txt_Giacenza->setMaxLength(5);
    Label11 = new ui::Label(
        this, QStringLiteral("Label11"), QStringLiteral("IMMAGINE"), 6000, 5400, 1455, 255);
    // The button and Image4 share one rectangle; Txt_Images_Change shows exactly one of the two.
    Cmd_Photo = new ui::CommandButton(this, QStringLiteral("Cmd_Photo"),
        QStringLiteral("INSERISCI IMMAGINE"), 7560, 5280, 2295, 1935);
    // Enabled only by TextID_DESCR_RIC_Change, once a stored description is chosen.
    Cmd_Photo->setEnabled(false);
    Image4 = new ui::PictureBox(this, QStringLiteral("Image4"), 7560, 5280, 2295, 1935);
    Image4->setVisible(false);
    Image4->setCursor(Qt::PointingHandCursor);
    Image2 = new ui::PictureBox(this, QStringLiteral("Image2"), 120, 840, 615, 615);
    Image3 = new ui::PictureBox(this, QStringLiteral("Image3"), 120, 120, 615, 615);
    Adodc1 = new ui::DataControl(this, QStringLiteral("Adodc1"));

    for (QWidget *field : std::initializer_list<QWidget *> {TextRICAMBI, Txt_Descrizione,
             DataCombo1, TextCosto, Txt_Codice, TextNOTE, Txt_Scorta, Txt_Giacenza})
        ui::setFont(field, QStringLiteral("Verdana"), 9, true);
    for (QWidget *button : std::initializer_list<QWidget *> {Cmd_Add, Cmd_Edit, Cmd_Delete,
             Command1, Cmd_Presence, Cmd_Save_txt, Cmd_Print_Group, Cmd_print_A, Cmd_Photo})
        ui::setFont(button, QStringLiteral("Verdana"), 8.25, true);

    // Zero-sized and hidden, these boxes hold the current choice. Text1 keeps the category key,
    // the others the description and picture ids, and their Change signals drive the buttons and
    // thumbnail.
    Text1 = new ui::TextBox(this, QStringLiteral("Text1"), 0, 0, 0, 0);
    TextID_DESCR_RIC = new ui::TextBox(this, QStringLiteral("TextID_DESCR_RIC"), 0, 0, 0, 0);
    Txt_ID_IMAGES_DC = new ui::TextBox(this, QStringLiteral("Txt_ID_IMAGES_DC"), 0, 0, 0, 0);
    Txt_Percorso = new ui::TextBox(this, QStringLiteral("Txt_Percorso"), 0, 0, 0, 0);
    Txt_Images = new ui::TextBox(this, QStringLiteral("Txt_Images"), 0, 0, 0, 0);
    for (QWidget *hidden : std::initializer_list<QWidget *> {
             Text1, TextID_DESCR_RIC, Txt_ID_IMAGES_DC, Txt_Percorso, Txt_Images})
        hidden->setVisible(false);

    for (QWidget *field : std::initializer_list<QWidget *> {
             DataCombo1, TextCosto, TextNOTE, Txt_Descrizione, Txt_Giacenza, Txt_Scorta})
        ui::HighlightOnFocus(field);
    for (QWidget *box :
        std::initializer_list<QWidget *> {Txt_Search, Txt_Search_UN_MIS, Txt_Search_Desc})
        ui::HighlightOnFocus(box);
    // Only the stock figures are filtered here. The price is free text and is checked as a number
    // when saving.
    ui::DigitsOnlyFilter(Txt_Giacenza);
    ui::DigitsOnlyFilter(Txt_Scorta);

    connect(List1, &ui::ListBox::Click, this, [this] { List1_Click(); });
    connect(List2, &ui::ListBox::Click, this, [this] { List2_Click(); });
    // Fires whenever the picture title changes, including the clearing in ClearPartFields, which
    // hides the thumbnail again.
    connect(Txt_Images, &ui::TextBox::Change, this, [this] { Txt_Images_Change(); });
    connect(TextID_DESCR_RIC, &ui::TextBox::Change, this, [this] { TextID_DESCR_RIC_Change(); });
    connect(TextCosto, &ui::TextBox::Change, this, [this] { TextCosto_Change(); });
    connect(Cmd_Add, &ui::CommandButton::Click, this, [this] { Cmd_Add_Click(); });
    connect(Cmd_Edit, &ui::CommandButton::Click, this, [this] { Cmd_Edit_Click(); });
    connect(Cmd_Delete, &ui::CommandButton::Click, this, [this] { Cmd_Delete_Click(); });
    connect(Command1, &ui::CommandButton::Click, this, [this] { Command1_Click(); });
    connect(Cmd_Photo, &ui::CommandButton::Click, this, [this] { Cmd_Photo_Click(); });
    connect(Image4, &ui::PictureBox::Click, this, [this] { Image4_Click(); });
    connect(Cmd_print_A, &ui::CommandButton::Click, this, [this] { Cmd_print_A_Click(); });
    connect(Cmd_Print_Group, &ui::CommandButton::Click, this, [this] { Cmd_Print_Group_Click(); });
    connect(Cmd_Presence, &ui::CommandButton::Click, this, [this] { Cmd_Presence_Click(); });
    connect(Cmd_Save_txt, &ui::CommandButton::Click, this, [this] { Cmd_Save_txt_Click(); });
    // These clicks enable the button even with nothing chosen. ChangeDescription then refuses
    // because TextID_DESCR_RIC is empty.
    connect(TextCosto, &ui::TextBox::Click, this, [this] { EnableSave(); });
    connect(DataCombo1, &ui::DataCombo::Click, this, [this] { EnableSave(); });
    // A click anywhere on the unit combo or in the notes, their text included, is theirs.
    ui::RunOnEvent(DataCombo1->lineEdit(), QEvent::MouseButtonPress, [this] { EnableSave(); });
    ui::RunOnEvent(DataCombo1, QEvent::MouseButtonPress, [this] { EnableSave(); });
    ui::RunOnEvent(TextNOTE->viewport(), QEvent::MouseButtonPress, [this] { EnableSave(); });
    // Entering one search box empties the other two, so only one search's words are ever typed at
    // a time.
    connect(Txt_Search, &ui::TextBox::GotFocus, this, [this] { SearchGotFocus(SearchBox::Name); });
    connect(Txt_Search_UN_MIS, &ui::TextBox::GotFocus, this,
        [this] { SearchGotFocus(SearchBox::Unit); });
    connect(Txt_Search_Desc, &ui::TextBox::GotFocus, this,
        [this] { SearchGotFocus(SearchBox::Description); });
    // The search runs again on every key release, so the lists follow the text as it is typed.
    connect(Txt_Search, &ui::TextBox::KeyUp, this, [this] { Search(SearchBox::Name); });
    connect(Txt_Search_UN_MIS, &ui::TextBox::KeyUp, this, [this] { Search(SearchBox::Unit); });
    connect(Txt_Search_Desc, &ui::TextBox::KeyUp, this, [this] { Search(SearchBox::Description); });
}

void Form2::Form_Load()
{
    // Centres the window on the screen with the size given in the constructor.
    move((ui::screen::width() - width()) / 2, (ui::screen::height() - height()) / 2, width(),
        height());
    // Each stored unit once; read at the load only, so a unit saved here is offered from
    // the next opening on.
    Adodc1->setRecordSource(QStringLiteral(
        "Select Unita_Misura From Tbl_Ricambi Group by Unita_Misura Order by Unita_Misura asc"));
    // Binds the combo's list to the distinct units read by Adodc1.
    DataCombo1->setRowSource(Adodc1, QStringLiteral("Unita_Misura"));
    LoadCategoryList();
}

// A missing table lists nothing and goes on; any other error leaves the rest undone.
void Form2::LoadCategoryList()
{
    // Both lists are emptied before the query, so any failure leaves them empty rather than stale.
    List1->clear();
    List2->clear();
    int count = 0;
    try {
        ado::passOver({ado::err::NoSuchTable}, [&] {
            ado::Recordset rs = ado::Recordset::query(
                QStringLiteral("Select * from Tbl_Ricambi order by Ricambi"));
            for (; !rs.eof(); rs.moveNext()) {
                // The row's ID_Ricambi rides along as item data; List1_Click looks the category up
                // by it, not by the shown name.
                List1->addItem(rs.field(QStringLiteral("Ricambi")).text(),
                    rs.field(QStringLiteral("ID_Ricambi")).value());
                ++count;
            }
        });
    } catch (const ado::Error &) {
        // On an error the count, fields and buttons keep whatever state they had.
        return;
    }
    // Success puts the window back in browse mode: fields reset, insert and delete enabled, the
    // edit button labelled for changing.
    Label2->setCaption(QString::number(count));
    ClearPartFields();
    Cmd_Delete->setEnabled(true);
    Cmd_Add->setEnabled(true);
    Cmd_Edit->setCaption(kModifica);
}

void Form2::ClearPartFields()
{
    // Price and stock figures go back to "0" rather than empty. Clearing TextID_DESCR_RIC and
    // Txt_Images runs their change handlers, disabling the picture and edit buttons and hiding the
    // thumbnail. Text1, the category key, is kept here; Cmd_Add_Click clears it itself.
    TextRICAMBI->clear();
    TextCosto->setText(QStringLiteral("0"));
    TextNOTE->setText(QString());
    Txt_Giacenza->setText(QStringLiteral("0"));
    Txt_Scorta->setText(QStringLiteral("0"));
    Txt_Descrizione->clear();
    Txt_Codice->clear();
    Txt_Images->clear();
    Txt_ID_IMAGES_DC->clear();
    TextID_DESCR_RIC->clear();
    Txt_Percorso->clear();
}

// The entry's own key finds the category: names repeat and may hold wildcards. Every
// error is passed over; one that stops the lookup leaves the category unchosen.
void Form2::List1_Click()
{
    const int index = List1->listIndex();
    const QString entry = List1->list(index);
    // The fields are reset even when no entry is selected, before the index is checked.
    ClearPartFields();
    if (index < 0)
        return;
    ado::Recordset category;
    // Any error leaves the recordset closed, which the next check turns into a silent return.
    ado::passOver(ado::err::Any, [&] {
        category = ado::Recordset::query(
            QStringLiteral("SELECT * from Tbl_Ricambi WHERE ID_Ricambi = ?"),
            {database::toKey(List1->itemData(index))});
    });
    if (!category.isOpen())
        return;
    // The row can be gone since the list was filled. The descriptions list is then emptied and the
    // user told.
    if (category.eof()) {
        List2->clear();
        ui::MsgBox(QStringLiteral("Non ci sono ") + entry + QStringLiteral(" nel DataBase"),
            ui::vbInformation, QStringLiteral("RICAMBIO NON PRESENTE"));
        return;
    }
    // The mode stays: a category chosen while inserting is the new description's.
    const int key = database::toKey(category.field(QStringLiteral("ID_Ricambi")));
    // Text1 carries the category key to SaveNewDescription, as the new row's ID_Ricambi, and to
    // ChangeDescription, to find the category row.
    Text1->setText(QString::number(key));
    TextRICAMBI->setText(entry);
    DataCombo1->setText(category.field(QStringLiteral("Unita_Misura")).text());
    const ado::Field name = category.field(QStringLiteral("Ricambi"));
    // A Null stored name stops here, before any descriptions are listed.
    if (name.isNull())
        return;
    // An empty stored name clears the title again, so the save check later finds it missing.
    if (name.text().isEmpty()) {
        TextRICAMBI->clear();
        return;
    }

    ado::Recordset rs;
    ado::passOver(ado::err::Any, [&] {
        rs = ado::Recordset::query(QStringLiteral("Select * from Tbl_Descrizione_Ricambi "
                                                  "WHERE ID_RICAMBI = ? ORDER by Descrizione"),
            {key});
    });
    // Emptied before the open check, so a failed description query leaves List2 empty.
    List2->clear();
    if (!rs.isOpen())
        return;
    if (rs.eof()) {
        // While inserting the category is only being chosen for the new description.
        if (Cmd_Add->isEnabled())
            ui::MsgBox(QStringLiteral("Non è stata trovato nessun Ricambio [") + entry
                    + QStringLiteral("]!!!"),
                ui::vbExclamation,
                QStringLiteral("RICAMBIO [") + entry + QStringLiteral("] MANCANTE!!"));
        return;
    }
    // Each entry carries ID_DESCRIZIONE_RICAMBI, which List2_Click uses to load the row.
    for (; !rs.eof(); rs.moveNext())
        List2->addItem(rs.field(QStringLiteral("Descrizione")).text(),
            rs.field(QStringLiteral("ID_DESCRIZIONE_RICAMBI")).value());
}

// The entry's key loads its own row, whichever list put it there; the category's name
// and unit come from the category row itself, so a later change writes that category.
void Form2::List2_Click()
{
    const int index = List2->listIndex();
    // Clearing first means fields missing or Null in the row show the reset values, such as "0"
    // for the price.
    ClearPartFields();
    if (index < 0)
        return;
    try {
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT Tbl_Descrizione_Ricambi.*, Tbl_Ricambi.Unita_Misura, "
                           "Tbl_Ricambi.Ricambi AS Nome_Ricambio FROM Tbl_Descrizione_Ricambi "
                           "INNER JOIN Tbl_Ricambi ON Tbl_Descrizione_Ricambi.ID_Ricambi = "
                           "Tbl_Ricambi.ID_RICAMBI WHERE ID_DESCRIZIONE_RICAMBI = ?"),
            {database::toKey(List2->itemData(index))});
        // The category key is taken from the description's own row, so a description found by the
        // description search still sets the right category.
        Text1->setText(QString::number(database::toKey(rs.field(QStringLiteral("ID_Ricambi")))));
        // Filling the id runs TextID_DESCR_RIC_Change, which enables the picture and edit buttons.
        fill(TextID_DESCR_RIC, rs.field(QStringLiteral("ID_DESCRIZIONE_RICAMBI")));
        fill(TextNOTE, rs.field(QStringLiteral("Note")));
        fill(TextCosto, rs.field(QStringLiteral("Costo")));
        fill(TextRICAMBI, rs.field(QStringLiteral("Nome_Ricambio")));
        fill(Txt_Giacenza, rs.field(QStringLiteral("Giacenza")));
        fill(Txt_Scorta, rs.field(QStringLiteral("Scorta")));
        fill(Txt_Descrizione, rs.field(QStringLiteral("Descrizione")));
        fill(Txt_Codice, rs.field(QStringLiteral("Codice")));
        // The unit is the joined category's, and the combo is set directly because fill skips it.
        DataCombo1->setText(rs.field(QStringLiteral("Unita_Misura")).text());
        // Choosing a description ends any insert in progress: the buttons return to browse mode.
        Cmd_Edit->setCaption(kModifica);
        Cmd_Delete->setEnabled(true);
        Cmd_Add->setEnabled(true);

        // The first picture, as the viewer steps through them, is the thumbnail.
        ado::Recordset pictures = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Images_Desc_Ricambi WHERE ID_DESCRIZIONE_RICAMBI "
                           "= ? ORDER BY ID_IMAGES_DC LIMIT 1"),
            {database::toKey(TextID_DESCR_RIC->text())});
        // With no picture the image boxes stay cleared, so the thumbnail stays hidden and the
        // picture button shows.
        if (!pictures.eof()) {
            fill(Txt_ID_IMAGES_DC, pictures.field(QStringLiteral("ID_IMAGES_DC")));
            // The path first: the title's change shows the picture from it.
            fill(Txt_Percorso, pictures.field(QStringLiteral("Percorso")));
            fill(Txt_Images, pictures.field(QStringLiteral("Images")));
        }
    } catch (const ado::Error &e) {
        // The error is shown, and the fields filled before it stay as they are.
        ui::MsgBox(e.description(), ui::vbOKOnly);
    }
}

void Form2::Txt_Images_Change()
{
    // A non-empty title shows the thumbnail in place of the button; an empty one does the reverse
    // and loads nothing.
    const bool shown = !Txt_Images->text().isEmpty();
    Image4->setVisible(shown);
    Cmd_Photo->setVisible(!shown);
    if (!shown)
        return;
    // The picture is read from the path box, which List2_Click fills before the title for this
    // reason.
    Image4->loadPicture(Txt_Percorso->text());
    // Each load is refitted, because pictures differ in size.
    CONTROLLO_IMMAGINE();
}

// Both hand the viewer the item only: it finds the item's pictures itself and shows the
// first, whatever this window still holds of an earlier one. They return once it closes.
void Form2::Cmd_Photo_Click()
{
    // The id goes through the viewer's own hidden box before it is shown, because the viewer reads
    // the id from there.
    ui::form<Form1>().TextID_DESCR_RIC->setText(TextID_DESCR_RIC->text());
    ui::Registry::show(QString::fromLatin1(Form1::Name), ui::ShowMode::Modal);
}

void Form2::Image4_Click()
{
    // Clicking the thumbnail opens the viewer exactly as the button does.
    Cmd_Photo_Click();
}

void Form2::CONTROLLO_IMMAGINE()
{
    // The bounds come from Cmd_Photo, which shares Image4's place (2295 by 1935 as built) and is
    // never resized here, so each fit starts from the same box.
    const ui::TwipRect box = ui::geometry(Cmd_Photo);
    ui::fitPicture(Image4, box.width, box.height);
}

// A picture can be added, and a description changed, only once one is saved and chosen.
void Form2::TextID_DESCR_RIC_Change()
{
    // An empty id, as after ClearPartFields, disables both buttons. EnableSave can still re-enable
    // the edit button alone.
    const bool chosen = !TextID_DESCR_RIC->text().isEmpty();
    Cmd_Photo->setEnabled(chosen);
    Cmd_Edit->setEnabled(chosen);
}

void Form2::TextCosto_Change()
{
    // Setting "0" fires this handler again, but the text is then non-empty, so it returns at once
    // instead of looping.
    if (!TextCosto->text().isEmpty())
        return;
    TextCosto->setText(QStringLiteral("0"));
    // The caret goes after the zero: emptying the box and typing 5 gives "05".
    TextCosto->setSelStart(1);
}

void Form2::EnableSave()
{
    // Only enables the button; the caption is untouched, so in browse mode the click leads to
    // ChangeDescription.
    Cmd_Edit->setEnabled(true);
}

} // namespace spare_parts_catalogue
