#include "form1.h"

#include "form2.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <database/database.h>
#include <ui/geometry.h>
#include <ui/msgbox.h>
#include <ui/picturefile.h>
#include <ui/picturefit.h>

namespace spare_parts_catalogue {

namespace {

const QString kCaption = QStringLiteral("IMMAGINE DESCRIZIONE RICAMBIO");

QString textOrEmpty(const ado::Field &field)
{
    return field.isNull() ? QString() : field.text();
}

} // namespace

Form1::Form1()
    : ui::Window(QString::fromLatin1(Name))
{
    setCaption(kCaption);
    ui::setFont(this, QStringLiteral("Verdana"), 8.25);
    // The inner area lies below the menu bar, which is part of the window's inside.
    setClientSize(7365, 6390 + kMenuHeight);

    MenuBar = new ui::MenuBar(this, kMenuHeight);
    Return = MenuBar->addCommand(QStringLiteral("Return"), QStringLiteral("<<Torna Indietro"));
    Menu_Image = MenuBar->addDropDown(QStringLiteral("Menu_Image"), QStringLiteral("Immagine"));
    UP_images = Menu_Image->addCommand(QStringLiteral("UP_images"), QStringLiteral("Carica"));
    Delete_Images
        = Menu_Image->addCommand(QStringLiteral("Delete_Images"), QStringLiteral("Elimina"));
    Image_Previous
        = MenuBar->addCommand(QStringLiteral("Image_Previous"), QStringLiteral("<<Precedente"));
    Image_Next = MenuBar->addCommand(QStringLiteral("Image_Next"), QStringLiteral("Successiva>>"));

    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("Client"));
    ui::place(Client, 0, kMenuHeight, 7365, 6390);
    Txt_Images = new ui::TextBox(Client, QStringLiteral("Txt_Images"), 0, 0, 7345, 375);
    Txt_Images->setEnabled(false);
    Label1 = new ui::Label(Client, QStringLiteral("Label1"), QString(), 120, 360, 7095, 375);
    Image1 = new ui::PictureBox(Client, QStringLiteral("Image1"), 0, 720, 7365, 5625, true);

    Txt_Percorso = new ui::TextBox(Client, QStringLiteral("Txt_Percorso"), 0, 0, 0, 0);
    TextID_DESCR_RIC = new ui::TextBox(Client, QStringLiteral("TextID_DESCR_RIC"), 0, 0, 0, 0);
    TextID_IMAGES_DC = new ui::TextBox(Client, QStringLiteral("TextID_IMAGES_DC"), 0, 0, 0, 0);
    Txt_Conta
        = new ui::TextBox(Client, QStringLiteral("Txt_Conta"), 0, 0, 0, 0, QStringLiteral("0"));
    Txt_Posizione_Record = new ui::TextBox(
        Client, QStringLiteral("Txt_Posizione_Record"), 0, 0, 0, 0, QStringLiteral("0"));
    for (QWidget *hidden : std::initializer_list<QWidget *> {
             Txt_Percorso, TextID_DESCR_RIC, TextID_IMAGES_DC, Txt_Conta, Txt_Posizione_Record})
        hidden->setVisible(false);

    connect(Return, &ui::Menu::Click, this, [this] { Return_Click(); });
    connect(UP_images, &ui::Menu::Click, this, [this] { UP_images_Click(); });
    connect(Delete_Images, &ui::Menu::Click, this, [this] { Delete_Images_Click(); });
    connect(Image_Previous, &ui::Menu::Click, this, [this] { Image_Previous_Click(); });
    connect(Image_Next, &ui::Menu::Click, this, [this] { Image_Next_Click(); });
}

void Form1::Form_Load()
{
    Delete_Images->setEnabled(false);
    Image_Previous->setEnabled(false);
    Image_Next->setEnabled(false);
    move((ui::screen::width() - width()) / 2, (ui::screen::height() - height()) / 2);
    Form2 &descriptions = ui::form<Form2>();
    Label1->setCaption(QStringLiteral("DESCRIZIONE: [") + descriptions.TextRICAMBI->text()
        + QStringLiteral("] [") + descriptions.Txt_Descrizione->text() + QStringLiteral("]"));
    if (TextID_DESCR_RIC->text().isEmpty())
        TextID_DESCR_RIC->setText(descriptions.TextID_DESCR_RIC->text());
    // The viewer acts on the picture it shows, the item's first: an id the descriptions
    // window still holds may name a picture deleted since, or none.
    TextID_IMAGES_DC->setText(QStringLiteral("0"));

    try {
        if (itemId() == 0)
            return;
        ado::Recordset rs = itemPictures();
        if (rs.eof())
            return;
        const int count = rs.recordCount();
        Txt_Conta->setText(QString::number(count));
        if (count > 1) {
            Image_Next->setEnabled(true);
            Txt_Posizione_Record->setText(QStringLiteral("1"));
            rewriteCaption(count);
        }
        Txt_Percorso->setText(textOrEmpty(rs.field(QStringLiteral("Percorso"))));
        TextID_IMAGES_DC->setText(
            QString::number(database::toKey(rs.field(QStringLiteral("ID_IMAGES_DC")))));
        // A file that cannot be shown is told, and the load goes on without its picture, so
        // that its row can still be deleted.
        if (const std::optional<ado::Error> error = ui::pictureFileError(Txt_Percorso->text()))
            ui::MsgBox(error->text(), ui::vbOKOnly);
        showPicture();
        applyDeleteRule();
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbOKOnly);
    }
}

// The inner area is the window's inside below the menu bar; the fit and the centring read
// the outer size.
void Form1::Form_Resize()
{
    const double innerWidth = clientWidth();
    const double innerHeight = clientHeight() - kMenuHeight;
    ui::setWidth(MenuBar, innerWidth);
    ui::place(Client, 0, kMenuHeight, innerWidth, innerHeight);
    ui::setHeight(Image1, innerHeight);
    ui::setWidth(Image1, innerWidth);
    ui::setWidth(Txt_Images, innerWidth);
    ui::setWidth(Label1, innerWidth);
    FitPicture();
    ui::setLeft(Image1, (width() - ui::geometry(Image1).width - 150) / 2);
}

// The box is the window's outer width, and its outer height less the two lines above the
// picture and a margin.
void Form1::FitPicture()
{
    const double boxHeight
        = height() - (ui::geometry(Label1).height + ui::geometry(Txt_Images).height + 1300);
    ui::fitPicture(Image1, width(), boxHeight);
}

// Loads the picture named by the path box, fits it and centres it across the window; its
// top stays where it is. A file that cannot be read shows no picture; its callers tell why
// where they must.
void Form1::showPicture()
{
    Image1->loadPicture(Txt_Percorso->text());
    FitPicture();
    ui::setLeft(Image1, (width() - ui::geometry(Image1).width - 150) / 2);
}

// "Elimina" is there for a shown picture with its row, and not without either; with one
// of them only it stays as it was.
void Form1::applyDeleteRule()
{
    const bool path = !Txt_Percorso->text().isEmpty();
    const bool id = !TextID_IMAGES_DC->text().isEmpty();
    if (path == id)
        Delete_Images->setEnabled(path);
}

void Form1::rewriteCaption(int count)
{
    Form2 &descriptions = ui::form<Form2>();
    setCaption(QStringLiteral("IMMAGINE [") + descriptions.TextRICAMBI->text()
        + QStringLiteral("] [") + descriptions.Txt_Descrizione->text() + QStringLiteral("] ")
        + Txt_Posizione_Record->text() + QStringLiteral(" di ") + QString::number(count));
}

int Form1::itemId() const
{
    const QString text = TextID_DESCR_RIC->text();
    return text.isEmpty() ? 0 : database::toKey(text);
}

// Positions are indexes into this order, the same on every read.
ado::Recordset Form1::itemPictures() const
{
    return ado::Recordset::query(QStringLiteral("Select * from Tbl_Images_Desc_Ricambi WHERE "
                                                "ID_DESCRIZIONE_RICAMBI = ? ORDER BY ID_IMAGES_DC"),
        {itemId()});
}

void Form1::takeRow(const ado::Recordset &rs)
{
    Txt_Percorso->setText(textOrEmpty(rs.field(QStringLiteral("Percorso"))));
    Txt_Images->setText(textOrEmpty(rs.field(QStringLiteral("Images"))));
    TextID_IMAGES_DC->setText(
        QString::number(database::toKey(rs.field(QStringLiteral("ID_IMAGES_DC")))));
}

// Every error of a step is passed over; the picture and "Elimina" follow the row reached.
void Form1::Image_Previous_Click()
{
    int position = 0;
    const int shown = Txt_Posizione_Record->text().toInt();
    if (shown > 1) {
        position = shown - 1;
        Txt_Posizione_Record->setText(QString::number(position));
        Image_Previous->setEnabled(true);
    }
    if (Txt_Conta->text().toInt() > position)
        Image_Next->setEnabled(true);
    if (position == 1)
        Image_Previous->setEnabled(false);
    bool item = false;
    ado::passOver(ado::err::Any, [&] {
        item = itemId() != 0;
        if (!item)
            return;
        ado::Recordset rs = itemPictures();
        if (rs.eof() || position < 1)
            return;
        rs.move(position - 1);
        takeRow(rs);
        Image_Next->setEnabled(true);
        rewriteCaption(rs.recordCount());
    });
    if (!item)
        return;
    showPicture();
    applyDeleteRule();
}

void Form1::Image_Next_Click()
{
    int position = Txt_Posizione_Record->text().toInt();
    int count = 0;
    bool item = false;
    ado::passOver(ado::err::Any, [&] {
        item = itemId() != 0;
        if (!item)
            return;
        ado::Recordset rs = itemPictures();
        count = rs.recordCount();
        if (rs.eof())
            return;
        rs.move(position);
        takeRow(rs);
        Image_Previous->setEnabled(true);
    });
    if (!item)
        return;
    const int shown = Txt_Posizione_Record->text().toInt();
    if (shown < Txt_Conta->text().toInt()) {
        position = shown + 1;
        Txt_Posizione_Record->setText(QString::number(position));
        Image_Next->setEnabled(true);
        rewriteCaption(count);
    }
    if (Txt_Conta->text().toInt() == position)
        Image_Next->setEnabled(false);
    showPicture();
    applyDeleteRule();
}

// Chooses a file, shows it and, once confirmed, stores it as a new picture of the item or
// in place of the shown one. The descriptions window shows it only once its row is
// stored; a store that fails is told, leaves the viewer open on the picture it showed.
void Form1::UP_images_Click()
{
    const std::optional<ui::PickedFile> chosen = ui::PickPictureFile(Txt_Percorso->text());
    if (!chosen)
        return;
    const QString shownPath = Txt_Percorso->text();
    const QString title = chosen->title;
    Txt_Percorso->setText(chosen->path);
    // A file that is no picture, whatever its name, is told at the preview and ends the
    // choice with nothing stored; the viewer keeps the picture it showed.
    if (const std::optional<ado::Error> error = ui::pictureFileError(chosen->path)) {
        ui::MsgBox(error->text(), ui::vbOKOnly);
        return;
    }
    showPicture();

    const QString quoted = QStringLiteral("'") + title + QStringLiteral("'");
    if (ui::MsgBox(QStringLiteral("Vuoi salvare l'Immagine ") + quoted + QStringLiteral(" ?"),
            ui::vbYesNo | ui::vbQuestion, QStringLiteral("SALVA IMMAGINE") + quoted)
        != ui::vbYes) {
        ui::Registry::unload(QString::fromLatin1(Name));
        return;
    }
    const bool add = ui::MsgBox(QStringLiteral("SI per Aggiungere l'Immagine, NO per sostituire "
                                               "quella esistente")
                             + quoted + QStringLiteral(" ?"),
                         ui::vbYesNo | ui::vbQuestion,
                         QStringLiteral("VUOI INSERIRE O SOSTITUIRE L'IMMAGINE?") + quoted)
        == ui::vbYes;
    try {
        const QString shownId = TextID_IMAGES_DC->text();
        const int id = shownId.isEmpty() ? 0 : database::toKey(shownId);
        // Without a shown picture there is nothing to replace: the item gets its first.
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("Select * from Tbl_Images_Desc_Ricambi WHERE ID_IMAGES_DC = ?"),
            {add ? 0 : id});
        if (add || rs.eof())
            rs.addNew();
        rs.field(QStringLiteral("Images")) = title;
        rs.field(QStringLiteral("Percorso")) = Txt_Percorso->text();
        rs.field(QStringLiteral("ID_DESCRIZIONE_RICAMBI")) = itemId();
        const int stored = database::toKey(rs.field(QStringLiteral("ID_IMAGES_DC")));
        rs.updateBatch();
        TextID_IMAGES_DC->setText(QString::number(stored));
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbOKOnly);
        Txt_Percorso->setText(shownPath);
        showPicture();
        return;
    }

    Form2 &descriptions = ui::form<Form2>();
    descriptions.Txt_Percorso->setText(Txt_Percorso->text());
    // The title's change shows the thumbnail in place of the picture button.
    descriptions.Txt_Images->setText(title);
    descriptions.Image4->loadPicture(Txt_Percorso->text());
    descriptions.CONTROLLO_IMMAGINE();
    ui::Registry::unload(QString::fromLatin1(Name));
}

// Deletes the shown picture's row, the file stays. The descriptions window then shows
// no picture until the item is chosen again, even when others remain.
void Form1::Delete_Images_Click()
{
    try {
        const QString shownId = TextID_IMAGES_DC->text();
        const int id = shownId.isEmpty() ? 0 : database::toKey(shownId);
        if (id == 0)
            return;
        if (ui::MsgBox(QStringLiteral("Vuoi veramente Eliminare l'Immagine selezionata?"),
                ui::vbYesNo | ui::vbExclamation, QStringLiteral("ELIMINA QUESTA IMMAGINE"))
            != ui::vbYes)
            return;
        ado::Connection().execute(
            QStringLiteral("Delete from Tbl_Images_Desc_Ricambi WHERE ID_IMAGES_DC = ?"), {id});
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbOKOnly);
        return;
    }
    Form2 &descriptions = ui::form<Form2>();
    descriptions.Txt_Images->clear();
    descriptions.Image4->setVisible(false);
    descriptions.Txt_Percorso->clear();
    descriptions.Txt_ID_IMAGES_DC->clear();
    descriptions.CONTROLLO_IMMAGINE();
    ui::Registry::unload(QString::fromLatin1(Name));
}

void Form1::Return_Click()
{
    ui::Registry::unload(QString::fromLatin1(Name));
}

} // namespace spare_parts_catalogue
