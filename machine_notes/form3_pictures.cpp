// The notes window's picture: the thumbnail in the picture button's place, the large view
// while the mouse rests on it, and choosing and storing a note's picture.
#include "form3.h"

#include <ado/error.h>
#include <ado/values.h>
#include <app_shell/recordpicture.h>
#include <ui/msgbox.h>
#include <ui/picturefile.h>

#include <QMouseEvent>

namespace machine_notes {

void Form3::Txt_ID_Change()
{
    Cmd_Photo->setEnabled(!Txt_ID->text().isEmpty());
}

// Runs when either picture box is written; the one written last finds the other set. A
// path whose folder is not on this machine (gone, or a Windows path an older database
// holds) is reported; any other picture that cannot be read shows nothing, silently.
void Form3::showNotePicture()
{
    if (Txt_Images->text().isEmpty()) {
        Image4->setVisible(false);
        Frame4->setVisible(false);
        Cmd_Photo->setVisible(true);
        return;
    }
    Image4->setVisible(true);
    Cmd_Photo->setVisible(false);
    const QString path = Txt_Percorso->text();
    if (!path.isEmpty() && !ui::pictureFolderExists(path)) {
        Image4->clearPicture();
        Image2->clearPicture();
        ui::MsgBox(QStringLiteral("Impossibile caricare l'immagine [") + Txt_Images->text()
                + QStringLiteral("] ... Controlla che il seguente percorso dell'Immagine [") + path
                + QStringLiteral("]  sia valido!"),
            ui::vbOKOnly, QStringLiteral("PERCORSO IMMAGINE NONVALIDO"));
        return;
    }
    Image4->loadPicture(path);
    Image2->loadPicture(path);
    CONTROLLO_IMMAGINE();
}

// The thumbnail stays at the picture button's corner; the large view is centred across
// its frame at its own top.
void Form3::CONTROLLO_IMMAGINE()
{
    app_shell::fitRecordPictures(Image4, Cmd_Photo, Image2, Frame4);
}

// Chooses a picture file, shows it and, once confirmed, makes it the note's picture.
// The window closes whatever the answers, unless the dialog is cancelled or the store
// fails; once it is unloaded none of its controls is touched again.
void Form3::InsertRecordPicture()
{
    const std::optional<ui::PickedFile> chosen = ui::PickPictureFile(Txt_Percorso->text());
    if (!chosen)
        return;
    const QString title = chosen->title;
    Txt_Percorso->setText(chosen->path);

    // The preview, in the middle of the window's width.
    Image4->loadPicture(Txt_Percorso->text());
    Image2->loadPicture(Txt_Percorso->text());
    CONTROLLO_IMMAGINE();
    ui::setLeft(Image4, (width() - ui::geometry(Image4).width - 150) / 2);

    if (!app_shell::storeRecordPicture(
            QStringLiteral("Tbl_Velkora_Note"), Txt_ID->text(), title, Txt_Percorso->text()))
        return;
    ui::Registry::unload(QString::fromLatin1(Name));
}

// Only a move over the window's own surface closes the large view; moves over its
// controls do not.
void Form3::mouseMoveEvent(QMouseEvent *event)
{
    if (!childAt(event->position().toPoint()))
        Frame4->setVisible(false);
    ui::Window::mouseMoveEvent(event);
}

} // namespace machine_notes
