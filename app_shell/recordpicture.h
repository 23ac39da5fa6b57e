#pragma once

#include <QString>

class QWidget;

namespace ui {
class PictureBox;
}

namespace app_shell {

// The thumbnail stays at its picture button's corner, fitted to the button's box; the large
// view is fitted to its frame less 200 and centred across it at its own top.
void fitRecordPictures(
    ui::PictureBox *thumbnail, const QWidget *button, ui::PictureBox *large, const QWidget *frame);

// Asks whether to save the chosen picture and whether to add or replace it, then, on Yes,
// stores its title and path on the row `idText` names in `table` (a table of the program,
// with the columns Images and Percorso). Either answer to the second question stores the
// same: a row holds one picture. False when the store failed; its message has been shown.
bool storeRecordPicture(
    const QString &table, const QString &idText, const QString &title, const QString &path);

} // namespace app_shell
