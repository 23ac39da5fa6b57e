#pragma once

#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/window.h>

#include <ado/recordset.h>

namespace plant_registry {

// The departments window: lists, adds, renames, deletes and searches the departments, and
// shows the machines and units of the department chosen in the list.
class Form4 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form4";
    Form4();

    ui::Label *Label1;
    ui::Label *Label2;
    ui::ListBox *List1;
    ui::Label *Label7;
    ui::TextBox *TextREPARTO;
    ui::Label *Label3;
    ui::TextBox *Txt_Num_Macc;
    ui::Label *Label4;
    ui::TextBox *Txt_Num_Mod;
    ui::CommandButton *Cmd_Add;
    ui::CommandButton *Cmd_Edit;
    ui::CommandButton *Cmd_Delete;
    ui::CommandButton *Command1;
    ui::Frame *Frame1;
    ui::TextBox *Txt_Search;
    ui::Frame *Frame2;
    ui::DataGrid *DataGrid1;
    ui::Frame *Frame3;
    ui::DataGrid *DataGrid2;
    ui::TextBox *Text1; // hidden: key of the chosen department
    ui::PictureBox *Image3;
    ui::DataControl *Adodc1;
    ui::DataControl *Adodc2;

protected:
    void Form_Load() override;

private:
    void List1_Click();
    void DataGrid1_RowColChange();
    void Cmd_Add_Click();
    void Cmd_Edit_Click();
    void Cmd_Delete_Click();
    void Command1_Click();
    void Txt_Search_KeyUp();
    void TextREPARTO_Click();

    void LoadDepartmentList();
    void addDepartmentItem(const ado::Recordset &rs);
    void ShowDepartmentUnits(const QString &department);
    void ShowDepartmentMachines(const QString &department);
    void SetupUnitGrid();

    void SaveNewDepartment(const QString &name);
    void RenameDepartment(const QString &newName);
};

} // namespace plant_registry
