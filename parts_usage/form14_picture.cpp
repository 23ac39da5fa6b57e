// The picture of an intervention: the thumbnail in the picture button's place, the large
// view while the mouse rests on it, and choosing and storing the record's picture.
#include "form14.h"

#include <app_shell/recordpicture.h>
#include <ui/picturefile.h>

#include <QMouseEvent>

namespace parts_usage {

void Form14::connectPicture()
{
    // The window hears moves over its own surface and over the thumbnail without a button.
    setMouseTracking(true);
    Image4->setMouseTracking(true);
    connect(Cmd_Photo, &ui::CommandButton::Click, this, [this] { InsertRecordPicture(); });
    connect(Image4, &ui::PictureBox::Click, this, [this] { InsertRecordPicture(); });
    connect(Image1, &ui::PictureBox::Click, this, [this] { InsertRecordPicture(); });
    connect(Txt_Images, &ui::TextBox::Change, this, [this] { Txt_Images_Change(); });
    connect(Image4, &ui::PictureBox::MouseMove, this, [this] { Image4_MouseMove(); });
}

// The loader writes the path before the title, so the path read here is the same
// record's. A file that is missing or is no picture shows an empty thumbnail: never the
// picture of the record shown before.
void Form14::Txt_Images_Change()
{
    if (Txt_Images->text().isEmpty()) {
        Image4->hide();
        Frame11->hide();
        Cmd_Photo->show();
        return;
    }
    Image4->show();
    Cmd_Photo->hide();
    Image4->loadPicture(Txt_Percorso->text());
    Image1->loadPicture(Txt_Percorso->text());
    CONTROLLO_IMMAGINE();
}

// The large view opens near the window's top left corner, whatever its designed place.
void Form14::Image4_MouseMove()
{
    ui::setLeft(Frame11, ui::screen::width() / 25);
    ui::setTop(Frame11, ui::screen::height() / 25);
    Frame11->show();
    Frame11->raise();
}

// Only a move over the window's own surface closes the large view; moves over its
// controls do not.
void Form14::mouseMoveEvent(QMouseEvent *event)
{
    if (!childAt(event->position().toPoint()))
        Frame11->hide();
    ui::Window::mouseMoveEvent(event);
}

// The thumbnail stays at the picture button's corner; the large view is centred across
// its frame at its own top.
void Form14::CONTROLLO_IMMAGINE()
{
    app_shell::fitRecordPictures(Image4, Cmd_Photo, Image1, Frame11);
}

// Chooses a picture file, previews it and, once confirmed, makes it the record's picture.
// The window closes whatever the answers, unless the dialog is cancelled or the store
// fails; once it is unloaded none of its controls is touched again. Without a chosen
// record nothing is found to store on.
void Form14::InsertRecordPicture()
{
    const std::optional<ui::PickedFile> chosen = ui::PickPictureFile(Txt_Percorso->text());
    if (!chosen)
        return;
    const QString title = chosen->title;
    Txt_Percorso->setText(chosen->path);

    // The preview, in the middle of the window's width.
    Image4->loadPicture(Txt_Percorso->text());
    Image1->loadPicture(Txt_Percorso->text());
    CONTROLLO_IMMAGINE();
    ui::setLeft(Image4, (width() - ui::geometry(Image4).width - 150) / 2);

    if (!app_shell::storeRecordPicture(
            QStringLiteral("Tbl_Ricerca"), TXT_ID_IMG->text(), title, Txt_Percorso->text()))
        return;
    ui::Registry::unload(QString::fromLatin1(Name));
}

} // namespace parts_usage
