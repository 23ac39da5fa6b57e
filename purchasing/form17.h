#pragma once

#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/window.h>

#include <array>

namespace purchasing {

// The supplier window: lists the suppliers, shows the chosen one in eleven boxes, adds,
// changes and deletes suppliers, writes the supplier cards and prints the supplier report.
class Form17 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form17";
    Form17();

    ui::Frame *Frame1;
    // The field labels, one per box, in the order of the boxes.
    std::array<ui::Label *, 11> lblFieldLabel;
    ui::TextBox *txtFornitore;
    ui::TextBox *txtNome_Soceta;
    ui::TextBox *txtIVA_COD;
    ui::TextBox *txtCitta;
    ui::TextBox *txtVia;
    ui::TextBox *txtCAP;
    ui::TextBox *txtProv;
    ui::TextBox *txtTel;
    ui::TextBox *txtFax;
    ui::TextBox *txtEmail;
    ui::TextBox *txtUrl;
    ui::CommandButton *Cmd_Edit;
    ui::CommandButton *Cmd_Add;
    ui::CommandButton *Cmd_Delete;
    ui::CommandButton *Command1;
    ui::CommandButton *Cmd_Save;
    ui::CommandButton *Cmd_Print;
    ui::Label *Label1;
    ui::DataControl *Adodc1;
    ui::DataGrid *DataGrid1;
    ui::TextBox *txtID_FORNITORE; // hidden: key of the supplier shown
    ui::TextBox *Txt_Posizione; // hidden: key of the supplier of the last row choice
    ui::PictureBox *Image6;

protected:
    void Form_Load() override;

private:
    void LoadSupplierGrid();
    void ClearSupplierFields();

    void DataGrid1_RowColChange();
    void Cmd_Add_Click();
    void Command1_Click();

    // Saving, changing and deleting (form17_save.cpp).
    void Cmd_Edit_Click();
    void Cmd_Delete_Click();
    // Unloads the window and shows it again in the work area; chooses the supplier with
    // that key again, when there is one.
    static void reloadSelecting(const QString &key);
    void selectSupplier(const QString &key);

    // The card file and the report (form17_output.cpp).
    void Cmd_Save_Click();
    void Cmd_Print_Click();
};

} // namespace purchasing
