#pragma once

#include <ado/recordset.h>
#include <ui/controls.h>
#include <ui/menu.h>
#include <ui/window.h>

namespace spare_parts_catalogue {

// The picture viewer: the pictures of one part description, one at a time, with the
// steps back and forth through them, and adding, replacing and deleting the shown one.
// Opened modal by the descriptions window, which it hands the new picture back to.
class Form1 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form1";
    // The menu bar's height: the window's outer height is its inner area's and this.
    static constexpr double kMenuHeight = 330;
    Form1();

    ui::MenuBar *MenuBar;
    ui::Menu *Return;
    ui::Menu *Menu_Image;
    ui::Menu *UP_images;
    ui::Menu *Delete_Images;
    ui::Menu *Image_Previous;
    ui::Menu *Image_Next;

    // The inner area below the menu bar, which holds the controls.
    QWidget *Client;
    ui::TextBox *Txt_Images;
    ui::Label *Label1;
    ui::PictureBox *Image1;

    // Hidden boxes: the shown picture's path and id, the item, the count and position.
    ui::TextBox *Txt_Percorso;
    ui::TextBox *TextID_DESCR_RIC;
    ui::TextBox *TextID_IMAGES_DC;
    ui::TextBox *Txt_Conta;
    ui::TextBox *Txt_Posizione_Record;

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void UP_images_Click();
    void Delete_Images_Click();
    void Image_Previous_Click();
    void Image_Next_Click();
    void Return_Click();

    void FitPicture();
    void showPicture();
    void applyDeleteRule();
    void rewriteCaption(int count);
    int itemId() const;
    ado::Recordset itemPictures() const;
    void takeRow(const ado::Recordset &rs);
};

} // namespace spare_parts_catalogue
