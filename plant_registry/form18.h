#pragma once

#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/window.h>

namespace plant_registry {

// The servicing staff window: lists and searches the staff, shows a member's age, years
// of service and last job, and adds, changes and deletes staff members.
class Form18 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form18";
    Form18();

    ui::Label *Label1;
    ui::DataGrid *DataGrid1;
    ui::Frame *Frame4;
    ui::Frame *Frame1;
    ui::TextBox *Text1;
    ui::Frame *Frame2;
    ui::TextBox *Text2;
    ui::TextBox *TxtID_OPERATORE; // hidden: key of the member shown
    ui::TextBox *Txt_Posizione; // hidden: key of the member of the last row choice
    ui::Label *Label2;
    ui::TextBox *txtOperatore;
    ui::Label *Label6;
    ui::TextBox *Txt_Qualifica;
    ui::Label *Label3;
    ui::ComboBox *Combo1;
    ui::Label *Label8;
    ui::DatePicker *DTPicker2;
    ui::Label *Label4;
    ui::TextBox *Txt_Eta;
    ui::Label *Label7;
    ui::DatePicker *DTPicker1;
    ui::Label *Label12;
    ui::DatePicker *DTPicker4;
    ui::CommandButton *Cmd_Dimissioni;
    ui::Label *Txt_Durata;
    ui::TextBox *Txt_Rapporto;
    ui::Frame *Frame3;
    ui::Label *Label5;
    ui::DatePicker *DTPicker3;
    ui::Label *Label9;
    ui::TextBox *Txt_Modello;
    ui::Label *Label11;
    ui::TextBox *Txt_Numero;
    ui::Label *Label10;
    ui::TextBox *Txt_Manutenzione;
    ui::CommandButton *Cmd_Add;
    ui::CommandButton *Cmd_Edit;
    ui::CommandButton *Cmd_Delete;
    ui::CommandButton *Cmd_Vis_All;
    ui::CommandButton *Cmd_Info;
    ui::CommandButton *Cmd_Print;
    ui::DataControl *Adodc2;
    ui::PictureBox *Image1;

protected:
    void Form_Load() override;

private:
    void LoadStaffGrid();
    void SetupStaffGrid();
    void ClearStaffFields();
    void searchStaff(const QString &field, const QString &text);
    void WriteDateFormatHelp();

    void DataGrid1_RowColChange();
    void DataGrid1_Click();
    void Text1_KeyUp(int keyCode);
    void Text2_KeyUp(int keyCode);
    void Text1_Click();
    void Text2_Click();
    void Cmd_Dimissioni_Click();
    void Cmd_Vis_All_Click();
    void Cmd_Info_Click();
    void Cmd_Print_Click();

    // Saving and deleting (form18_save.cpp).
    void Cmd_Add_Click();
    void Cmd_Edit_Click();
    void Cmd_Delete_Click();
    // Unloads the window and shows it again a little shorter; selects the member with
    // that key again, when there is one.
    static void reloadSelecting(const QString &key);
    void selectMember(const QString &key);

    // The date pickers refuse, with 380, a date they cannot hold and a typed text that is
    // no date.
    static void setPickerDate(ui::DatePicker *picker, const QDate &date);
    static QDate pickerDate(const ui::DatePicker *picker);
};

} // namespace plant_registry
