#pragma once

#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/window.h>

#include <ado/recordset.h>

namespace plant_registry {

// The machine models window: lists and searches the models of Tbl_Macchina and loads the
// model chosen in the grid into its entry fields.
class Form5 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form5";
    Form5();

    ui::Label *Label2;
    ui::TextBox *txtMacchina;
    ui::Label *Label6;
    ui::TextBox *Txt_Modello;
    ui::Label *Label5;
    ui::DataCombo *DataCombo2; // maker
    ui::Label *Label3;
    ui::DataCombo *DataCombo4; // state
    ui::Label *Label4;
    ui::DataCombo *DataCombo3; // department
    ui::Label *Label7;
    ui::TextBox *txtAnno;
    ui::CommandButton *Cmd_Edit;
    ui::CommandButton *Cmd_Add;
    ui::CommandButton *Cmd_Delete;
    ui::CommandButton *Cmd_Vis_All;
    ui::CommandButton *Cmd_Print;
    ui::CommandButton *Cmd_Vis_Manut;
    ui::CommandButton *Cmd_Info;
    ui::Label *Label1;
    ui::DataGrid *DataGrid1;
    ui::Frame *Frame4;
    ui::Frame *Frame1;
    ui::TextBox *Text1; // search by machine
    ui::Frame *Frame2;
    ui::TextBox *Text2; // search by model
    ui::Frame *Frame3;
    ui::DataCombo *DataCombo1; // search by state
    ui::DataControl *Adodc1;
    ui::DataControl *Adodc2;
    ui::DataControl *Adodc3;
    ui::DataControl *Adodc4;
    ui::TextBox *txtID_MODELLO; // hidden: the chosen model's key
    ui::TextBox *TxtID_REPARTO; // hidden: key of the department named in DataCombo3
    ui::TextBox *Txt_Posizione; // hidden: the grid row of the last row choice
    ui::PictureBox *Image4;

    // Unloads the window and shows it again in the work area, down to the bottom band.
    static void reloadWindow();
    // The same, then chooses again the model with that key, when it is still listed.
    static void reloadAndSelect(int key);

protected:
    void Form_Load() override;

private:
    void LoadMachineGrid();
    void ClearMachineFields();
    void Search(const QString &text, const QString &command);

    void Text1_KeyUp();
    void Text2_KeyUp();
    void DataCombo1_Change();
    void Text1_Click();
    void Text2_Click();
    void DataCombo1_Click();
    void DataGrid1_RowColChange();
    void DataGrid1_Click();
    void DataCombo3_Change();
    void Cmd_Vis_All_Click();
    void Cmd_Info_Click();

    // Editing and prints (form5_edit.cpp).
    void Cmd_Add_Click();
    void Cmd_Edit_Click();
    void Cmd_Delete_Click();
    void Cmd_Print_Click();
    void Cmd_Vis_Manut_Click();
    bool requiredFieldsMissing();
    void saveModel();
    void changeModel();
    void writeModelFields(ado::Recordset &rs);

    void rememberRowDepartment(const QVariant &key);

    // The model of the last row choice, chosen again after a save or a change.
    int m_chosenKey = -1;
    // The department of the last row choice (key as text, empty when none) and its stored
    // name: the combo keeps that key while its text names that department.
    QString m_rowDepartmentKey;
    QString m_rowDepartmentName;
};

} // namespace plant_registry
