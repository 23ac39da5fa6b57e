#pragma once

#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/shownlists.h>
#include <ui/window.h>

namespace servicing_procedures {

// The assignment window: the servicing types assigned to machine models, the procedures of
// each assignment with their minutes, the general procedures of its model to take them
// from, and the assignment's weekly workload. Opened from the menu it lists every
// assignment; opened from the schedule window, the one of the schedule's model and type.
class Form13 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form13";
    Form13();

    ui::PictureBox *Image5;
    ui::Frame *Frame5;
    ui::DataCombo *DataCombo2; // machine
    ui::Frame *Frame6;
    ui::DataCombo *DataCombo3; // model
    ui::Frame *Frame7;
    ui::DataCombo *DataCombo4; // servicing type
    ui::Frame *Frame9;
    ui::TextBox *Txt_Tot_Min; // minutes of one servicing of the assignment chosen
    ui::Label *Label2; // count line of the assignment list

    ui::CommandButton *Cmd_Edit;
    ui::CommandButton *Cmd_Delete;
    ui::CommandButton *Cmd_Add;
    ui::CommandButton *Cmd_Vis_All;
    ui::DataGrid *DataGrid2; // assignments

    ui::Frame *Frame1; // general procedures of the model
    ui::DataGrid *DataGrid3;
    ui::Frame *Frame3;
    ui::TextBox *Txt_Titolo;
    ui::Frame *Frame4;
    ui::MultiLineTextBox *Txt_Procedura;
    ui::Frame *Frame8;
    ui::TextBox *Txt_Num;
    ui::Frame *Frame10; // the minutes group, blinked red while minutes are missing
    ui::TextBox *Txt_Min;
    ui::CommandButton *Cmd_Inserisci;

    ui::Frame *Frame2; // procedures of the assignment
    ui::DataGrid *DataGrid1;
    ui::CommandButton *Cmd_Aggiorna;
    ui::CommandButton *Cmd_Delete2;
    ui::CommandButton *Cmd_Print_Rapporto;
    ui::CommandButton *Cmd_Print;

    // Hidden boxes. The list filter, handed over by the schedule window:
    ui::TextBox *Txt_ID_MODELLO;
    ui::TextBox *Txt_ID_VELK_TIPO;
    // The assignment being edited, and as it was chosen:
    ui::TextBox *ID_MOD;
    ui::TextBox *ID_VELK;
    ui::TextBox *ID_MOD_OLD;
    ui::TextBox *ID_VELK_OLD;
    ui::TextBox *Txt_ID; // key of the assignment chosen
    ui::TextBox *Txt_ID_PROCEDURA; // key of the procedure of the assignment chosen
    ui::TextBox *Txt_ID_PROCEDURA_General; // key of the general procedure chosen
    ui::TextBox *Txt_Grid_Modello;
    ui::TextBox *Txt_Grid_Manutenzione;
    ui::TextBox *Txt_Control_Min; // "1" while an insert waits for its minutes

    ui::DataControl *Adodc1; // procedures of the assignment
    ui::DataControl *Adodc2; // machines with general procedures
    ui::DataControl *Adodc3; // models with general procedures
    ui::DataControl *Adodc4; // servicing types
    ui::DataControl *Adodc5; // assignments
    ui::DataControl *Adodc6; // general procedures of the model

protected:
    void Form_Load() override;

private:
    // Lists and grids (form13.cpp).
    void RewriteHoursTexts();
    void CopyScheduleSelection();
    void LoadAssignments();
    void fillAssignments();
    // The pickers' lists and the assignment list, filled when the window is shown.
    ui::ShownLists *shownLists;
    void LoadTypeProcedures();
    void ListTypeProcedures(int model, int type);
    void ListGeneralProcedures(int model);
    void SetupAssignmentGrid();
    void SetupTypeProcedureGrid();
    void SetupGeneralProcedureGrid();
    void ClearProcedureFields();
    void ClearAssignmentFields();

    // Row choices, pickers, the new-assignment mode, show all, the minutes
    // (form13_select.cpp).
    void DataGrid2_RowColChange();
    void DataGrid2_Click();
    void DataGrid1_RowColChange();
    void DataGrid1_Click();
    void DataGrid3_RowColChange();
    void DataCombo2_Change();
    void DataCombo3_Change();
    void DataCombo4_Change();
    void LookUpModel();
    void Cmd_Add_Click();
    void Cmd_Vis_All_Click();
    void Txt_Min_Change();
    void DataGrid1_EditRefused(const ui::RefusedEdit &edit);
    void storeAssignmentFigures(int model, int type);

    // Saving, changing and deleting assignments, and the reload (form13_edit.cpp).
    void Cmd_Edit_Click();
    void addAssignment();
    void changeAssignment();
    void Cmd_Delete_Click();
    void Cmd_Aggiorna_Click();

    // The procedures of the assignment and its two sheets (form13_procedures.cpp).
    void Cmd_Inserisci_Click();
    void Cmd_Delete2_Click();
    void Cmd_Print_Click();
    void Cmd_Print_Rapporto_Click();
    void listProceduresOfChosenRow();
};

} // namespace servicing_procedures
