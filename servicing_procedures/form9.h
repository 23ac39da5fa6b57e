#pragma once

#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/window.h>

namespace servicing_procedures {

// The general-procedures window: the models registered for general procedures, the
// numbered procedures of the model chosen, the pickers of a machine and a model, the
// searches, and a header with the plant's weekly workload that the main window mirrors.
class Form9 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form9";
    Form9();

    ui::PictureBox *Image6;
    ui::Label *Label4;
    ui::DataCombo *DataCombo2; // machine
    ui::Label *Label7;
    ui::DataCombo *DataCombo3; // model
    ui::Label *Label2; // header: models listed and the plant's weekly workload
    ui::DataGrid *DataGrid2; // registered models
    ui::Label *Label8;
    ui::TextBox *Txt_Titolo;
    ui::Label *Label10;
    ui::TextBox *Txt_Num_Procedura;
    ui::Label *Label3;
    ui::MultiLineTextBox *Txt_Procedura;
    ui::Label *Label1; // procedure count
    ui::DataGrid *DataGrid1; // procedures
    ui::Frame *Frame1;
    ui::Frame *Frame2;
    ui::TextBox *Txt_Search_Macc;
    ui::Frame *Frame3;
    ui::TextBox *Txt_Search_Modello;

    ui::CommandButton *Cmd_Edit;
    ui::CommandButton *Cmd_Delete;
    ui::CommandButton *Cmd_Add;
    ui::CommandButton *Cmd_Aggiorna;
    ui::CommandButton *Cmd_Vis_All;
    ui::CommandButton *Cmd_Print;
    ui::CommandButton *Cmd_Paste;
    ui::CommandButton *Cmd_Edit2;
    ui::CommandButton *Cmd_Delete2;
    ui::CommandButton *Cmd_Add2;
    ui::CommandButton *Cmd_Copy;

    // Hidden boxes.
    ui::TextBox *Txt_ID; // key of the registration of the current model row
    ui::TextBox *ID_MOD; // the model being registered or changed
    ui::TextBox *ID_MOD_OLD; // the model of the current model row as it was chosen
    ui::TextBox *Txt_ID_MODELLO; // the list filter: a copy of Form7's ID_MOD
    ui::TextBox *Txt_Posizione; // the model row of the last row choice
    ui::TextBox *Txt_ID_PROCEDURA; // key of the procedure loaded from the list
    ui::TextBox *Txt_Copy_Titolo;
    ui::MultiLineTextBox *Txt_Copy_Procedura;

    ui::DataControl *Adodc1; // procedures
    ui::DataControl *Adodc2; // machine names
    ui::DataControl *Adodc3; // model names
    ui::DataControl *Adodc5; // registered models

protected:
    void Form_Load() override;

private:
    // Lists and grids (form9.cpp).
    void LoadRegisteredModels();
    void LoadModelProcedures();
    void SetupProcedureGrid();
    void SetupModelGrid();
    void ClearModelFields();
    void ClearProcedureFields();

    // Row choices and pickers (form9_browse.cpp).
    void DataGrid2_RowColChange();
    void DataGrid2_Click();
    void DataGrid1_RowColChange();
    void DataGrid1_Click();
    void DataCombo2_Change();
    void DataCombo3_Change();
    void LookUpModel();

    // Searches, reloads and the header mirror (form9_browse.cpp).
    void Txt_Search_Macc_KeyUp();
    void Txt_Search_Modello_KeyUp();
    void Txt_Search_Macc_Click();
    void Txt_Search_Modello_Click();
    void Search(const QString &procedures, const QString &models, const QString &text);
    void Cmd_Aggiorna_Click();
    void Cmd_Vis_All_Click();
    void Label2_Change();

    // Binds the procedure grid to the procedures of one model.
    void ListProceduresOf(int model);

    // Registering, changing and deleting models (form9_edit.cpp).
    void Cmd_Add_Click();
    void Cmd_Edit_Click();
    void Cmd_Delete_Click();
    void addRegistration();
    void changeRegistration();
    // Shows the window again in the work area and, given a registration's key, chooses
    // that registration's row as a user would.
    static void reloadAndSelect(int registration = -1);
    // The registration of the last model-row choice, or -1 without one.
    int chosenRegistration() const;

    // Writing, copying and printing procedures (form9_procedures.cpp).
    void Cmd_Add2_Click();
    void Cmd_Edit2_Click();
    void Cmd_Delete2_Click();
    void Cmd_Copy_Click();
    void Cmd_Paste_Click();
    void Cmd_Print_Click();
    void addProcedure();
    void changeProcedure();
};

} // namespace servicing_procedures
