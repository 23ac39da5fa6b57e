#pragma once

#include <ui/controls.h>
#include <ui/window.h>

#include <ado/recordset.h>

namespace plant_registry {

// The unit numbering window: choose a machine, one of its models and one of the model's
// numbered units; add a unit number, renumber a unit or delete it.
class Form10 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form10";
    Form10();

    ui::Frame *Frame3;
    ui::ListBox *List1;
    ui::Label *Label2;
    ui::Frame *Frame1;
    ui::ListBox *List2;
    ui::Frame *Frame2;
    ui::ListBox *List3;
    ui::Frame *Frame4;
    ui::Frame *Frame5;
    ui::TextBox *Txt_Modello;
    ui::Frame *Frame6;
    ui::TextBox *Txt_Num;
    ui::CommandButton *Cmd_Add;
    ui::CommandButton *Cmd_Edit;
    ui::CommandButton *Cmd_Delete;
    ui::CommandButton *Cmd_Aggiorna;
    ui::TextBox *Text1; // hidden: key of the chosen model
    ui::TextBox *Txt_ID_NUM; // hidden: key of the unit chosen in List3
    ui::TextBox *ID_MODELLO; // hidden: the model handed over by the schedule window
    ui::PictureBox *Image3;

protected:
    void Form_Load() override;

private:
    void ListMachineNames();
    void ListMachineOfModel();
    void fillMachineList(ado::Recordset &rs);
    void setBrowseMode();

    void List1_Click(int index);
    void List2_Click(int index);
    void List3_Click(int index);
    void Cmd_Add_Click();
    void Cmd_Aggiorna_Click();

    // Saving and deleting (form10_save.cpp).
    void Cmd_Edit_Click();
    void Cmd_Delete_Click();
    void insertUnit(int modelKey);
    void renumberUnit(int modelKey);
    bool numberExists(int modelKey) const;
};

} // namespace plant_registry
