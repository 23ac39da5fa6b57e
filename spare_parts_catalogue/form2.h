#pragma once

#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/window.h>

namespace spare_parts_catalogue {

// The part descriptions window: the stock items of each part category with their code,
// price, stock figures, notes and first picture; inserts, changes and deletes them, and
// finds categories by name or unit and descriptions by their words.
class Form2 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form2";
    Form2();

    ui::Frame *Frame1;
    ui::Frame *Frame2;
    ui::Frame *Frame3;
    ui::TextBox *Txt_Search;
    ui::TextBox *Txt_Search_UN_MIS;
    ui::TextBox *Txt_Search_Desc;
    ui::CommandButton *Cmd_Add;
    ui::CommandButton *Cmd_Edit;
    ui::CommandButton *Cmd_Delete;
    ui::CommandButton *Command1;
    ui::CommandButton *Cmd_Presence;
    ui::CommandButton *Cmd_Save_txt;
    ui::CommandButton *Cmd_Print_Group;
    ui::CommandButton *Cmd_print_A;
    ui::Label *Label1;
    ui::Label *Label2;
    ui::ListBox *List1;
    ui::Label *Label12;
    ui::ListBox *List2;
    ui::Label *Label7;
    ui::TextBox *TextRICAMBI;
    ui::Label *Label9;
    ui::TextBox *Txt_Descrizione;
    ui::Label *Label5;
    ui::DataCombo *DataCombo1;
    ui::Label *Label3;
    ui::TextBox *TextCosto;
    ui::Label *Label10;
    ui::TextBox *Txt_Codice;
    ui::Label *Label4;
    ui::MultiLineTextBox *TextNOTE;
    ui::Label *Label8;
    ui::TextBox *Txt_Scorta;
    ui::Label *Label6;
    ui::TextBox *Txt_Giacenza;
    ui::Label *Label11;
    ui::CommandButton *Cmd_Photo;
    ui::PictureBox *Image4;
    ui::PictureBox *Image2;
    ui::PictureBox *Image3;
    ui::DataControl *Adodc1; // the stored units, listed by DataCombo1

    // Hidden boxes holding the choice; the picture viewer reads the ids and writes the
    // picture boxes.
    ui::TextBox *Text1;
    ui::TextBox *TextID_DESCR_RIC;
    ui::TextBox *Txt_ID_IMAGES_DC;
    ui::TextBox *Txt_Percorso;
    ui::TextBox *Txt_Images;

    // Fits the thumbnail into the picture button's box, at the button's top-left corner.
    void CONTROLLO_IMMAGINE();

protected:
    void Form_Load() override;

private:
    void List1_Click();
    void List2_Click();
    void Txt_Images_Change();
    void Cmd_Photo_Click();
    void Image4_Click();
    void Cmd_print_A_Click();
    void Cmd_Print_Group_Click();
    void Cmd_Presence_Click();
    void Cmd_Save_txt_Click();
    void TextID_DESCR_RIC_Change();
    void TextCosto_Change();
    void Cmd_Add_Click();
    void Cmd_Edit_Click();
    void Cmd_Delete_Click();
    void Command1_Click();
    void EnableSave();

    void LoadCategoryList();
    void ClearPartFields();

    bool SaveNewDescription();
    bool ChangeDescription();

    enum class SearchBox { Name, Unit, Description };
    void SearchGotFocus(SearchBox box);
    void Search(SearchBox box);
};

} // namespace spare_parts_catalogue
