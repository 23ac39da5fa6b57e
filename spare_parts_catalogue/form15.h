#pragma once

#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/window.h>

namespace spare_parts_catalogue {

// The part categories window: lists the categories of spare parts with their unit of
// measure, adds, renames and deletes them, and finds them by name or by unit. A new name
// reaches the copies held by the part descriptions and the interventions.
class Form15 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form15";
    Form15();

    ui::PictureBox *Image3;
    ui::Label *Label1;
    ui::Label *Label2;
    ui::ListBox *List1;
    ui::Label *Label7;
    ui::TextBox *TextRICAMBI;
    ui::Label *Label5;
    ui::DataCombo *DataCombo1;
    ui::CommandButton *Cmd_Add;
    ui::CommandButton *Cmd_Edit;
    ui::CommandButton *Cmd_Delete;
    ui::CommandButton *Command1;
    ui::Frame *Frame1;
    ui::Frame *Frame2;
    ui::TextBox *Txt_Search;
    ui::Frame *Frame3;
    ui::TextBox *Txt_Search_UN_MIS;
    ui::TextBox *Text1; // hidden: key of the chosen category
    ui::DataControl *Adodc1; // the stored units, listed by DataCombo1

protected:
    void Form_Load() override;

private:
    void List1_Click();
    void Cmd_Add_Click();
    void Cmd_Edit_Click();
    void Cmd_Delete_Click();
    void Command1_Click();
    void TextRICAMBI_Click();
    void DataCombo1_Click();
    void Txt_Search_Click();
    void Txt_Search_UN_MIS_Click();
    void Txt_Search_KeyUp();
    void Txt_Search_UN_MIS_KeyUp();

    void LoadCategoryList();
    void ClearCategoryFields();
    void ForgetChosenCategory();
    void RefreshUnitList();

    // Each returns false when the save ends without refreshing the unit list: a refusal
    // of the question, or a failure already told.
    bool SaveNewCategory(const QString &name, const QString &unit);
    bool ChangeCategory(const QString &name, const QString &unit);

    void SearchCategories(
        const QString &field, const QString &typed, const QString &title, const QString &notFound);
};

} // namespace spare_parts_catalogue
