/*
 * Fits a record's thumbnail and large picture to their boxes, and stores a chosen picture's title
 * and path on one table row after asking the user, reporting a failed store through its return
 * value.
 */
#include "recordpicture.h"

#include <ado/error.h>
#include <ado/recordset.h>
#include <database/database.h>
#include <ui/controls.h>
#include <ui/msgbox.h>
#include <ui/picturefit.h>

namespace app_shell {

void fitRecordPictures(
    ui::PictureBox *thumbnail, const QWidget *button, ui::PictureBox *large, const QWidget *frame)
{
    const ui::TwipRect box = ui::geometry(button);
    const ui::TwipRect view = ui::geometry(frame);
    ui::fitPicture(thumbnail, box.width, box.height);
    ui::fitPicture(large, view.width - 200, view.height - 200);
    // The large view is centred only when a picture was loaded: a frame 6000 wide and a picture
    // fitted to 4000 give a left of 1000.
    if (large->hasPicture())
        ui::setLeft(large, (view.width - ui::geometry(large).width) / 2);
}

bool storeRecordPicture(
    const QString &table, const QString &idText, const QString &title, const QString &path)
{
    const QString quoted = QStringLiteral("'") + title + QStringLiteral("'");
    // Any answer but Yes stores nothing and still counts as success.
    if (ui::MsgBox(QStringLiteral("Vuoi salvare l'Immagine ") + quoted + QStringLiteral(" ?"),
            ui::vbYesNo | ui::vbQuestion, QStringLiteral("SALVA IMMAGINE") + quoted)
        != ui::vbYes)
        return true;
    int id = 0;
    // An empty or mismatched id text leaves id at 0, so only a row with ID 0 could be updated.
    ado::passOver({ado::err::TypeMismatch}, [&] {
        if (!idText.isEmpty())
            id = database::toKey(idText);
    });
    ui::MsgBox(QStringLiteral("SI per Aggiungere l'Immagine, NO per sostituire quella esistente")
            + quoted + QStringLiteral(" ?"),
        ui::vbYesNo | ui::vbQuestion,
        QStringLiteral("VUOI INSERIRE O SOSTITUIRE L'IMMAGINE?") + quoted);
    try {
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("Select * from ") + table + QStringLiteral(" WHERE ID= ?"), {id});
        // No matching row stores nothing yet returns true.
        if (!rs.eof()) {
            rs.field(QStringLiteral("Images")) = title;
            rs.field(QStringLiteral("Percorso")) = path;
            rs.updateBatch();
        }
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbOKOnly);
        return false;
    }
    return true;
}

} // namespace app_shell
