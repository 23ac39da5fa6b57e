#pragma once

#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/shownlists.h>
#include <ui/walkpainting.h>
#include <ui/window.h>

namespace servicing_schedule {

namespace plan {
struct Unit;
}

// The schedule window: the due servicing of every numbered unit, listed by next date and
// optionally only what falls due within a number of days, with the entry fields of one
// schedule row above the list. It is also the hand-over store: its hidden boxes hold the
// model, type, unit and next date chosen, which other windows read.
class Form7 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form7";
    Form7();

    // Top area: the entry fields.
    ui::PictureBox *Image1;
    ui::CommandButton *Command1; // "<<"
    ui::CommandButton *Command2; // ">>"
    ui::Label *Label3;
    ui::DatePicker *DTPicker1; // last done (Ultima)
    ui::MaskEdBox *MaskEdBox1;
    ui::Label *Label2;
    ui::DataCombo *DataCombo3; // machine
    ui::Label *Label4;
    ui::DataCombo *DataCombo2; // model
    ui::Label *Label8;
    ui::DatePicker *DTPicker2; // next due (Prossima)
    ui::MaskEdBox *MaskEdBox2;
    ui::Label *Label10;
    ui::DataCombo *DataCombo4; // servicing type
    ui::Label *Label11;
    ui::TextBox *Txt_Tot_Minuti;
    ui::Label *Label12;
    ui::TextBox *Txt_Search; // due within n days
    ui::Label *Label5;
    ui::TextBox *txtFrequenza;
    ui::Label *Label9;
    ui::DataCombo *DataCombo1; // unit number
    ui::Label *Label6;
    ui::DataCombo *DataCombo5; // staff member
    ui::Label *Label7;
    ui::TextBox *Txt_Qualifica;

    // Button row.
    ui::CommandButton *Cmd_Edit;
    ui::CommandButton *Cmd_Search;
    ui::CommandButton *Cmd_Add;
    ui::CommandButton *Cmd_Delete;
    ui::CommandButton *Cmd_Eseguita;
    ui::CommandButton *Cmd_Vis_All;
    ui::CommandButton *Cmd_Print_Week;
    ui::CommandButton *Print_Plan;
    ui::CommandButton *Cmd_Vis_Procedura;
    ui::CommandButton *Cmd_Info;

    // Left column.
    ui::CommandButton *Cmd_Stop;
    ui::DatePicker *DTPicker3;
    ui::DatePicker *DTPicker5;
    ui::CommandButton *Cmd_Senza_Manutenzione;
    ui::CommandButton *Command3;
    ui::CommandButton *Cmd_Add_Note;

    // List area.
    ui::Label *Label1; // count of the list
    ui::Shape *Shape1;
    ui::Label *Lbl_ProgressBar;
    ui::DataGrid *DataGrid1; // the schedule
    ui::ProgressBar *ProgressBar1;

    // Panels over the list.
    ui::Frame *Frame1; // notes of the unit
    ui::DataGrid *DataGrid2;
    ui::Frame *Frame2; // stop panel
    ui::Label *Label16;
    ui::Label *Label13;
    ui::DatePicker *DTPicker6;
    ui::Label *Label14;
    ui::TextBox *Txt_Day_Stop;
    ui::Label *Label15;
    ui::TextBox *Txt_Numero_Stop;
    ui::CommandButton *Cmd_Avviamento;
    ui::DatePicker *DTPicker4;
    ui::CommandButton *Cmd_Confirm;
    ui::CommandButton *Cmd_Chiudi;
    ui::Frame *Frame3; // list panel
    ui::DataGrid *DataGrid3;
    ui::Label *Lbl_CHIUDI;

    // Hidden boxes: the hand-over store and the window's own keys.
    ui::TextBox *txtID;
    ui::TextBox *ID_MOD;
    ui::TextBox *ID_VELK;
    ui::TextBox *ID_NUM;
    ui::TextBox *ID_OPERATORE;
    ui::TextBox *Txt_Man_Tip;
    ui::TextBox *TXT;
    ui::TextBox *Txt_Db;
    ui::TextBox *Txt_Week;

    ui::DataControl *Adodc1; // machines
    ui::DataControl *Adodc2; // models
    ui::DataControl *Adodc3; // schedule
    ui::DataControl *Adodc4; // unit numbers
    ui::DataControl *Adodc5; // servicing types
    ui::DataControl *Adodc6; // staff
    ui::DataControl *Adodc7; // notes
    ui::DataControl *Adodc8; // list panel

    // Empties the entry fields and hides the panels.
    void ClearScheduleFields();
    // Binds the schedule list with the due-within filter.
    void LoadSchedule();
    // Moves the next dates of stopped units by the days they stood.
    void ShiftStoppedDueDates();

    // Whether this window has been unloaded, by one of its own handlers or from outside:
    // a handler that gave the window up touches none of its controls afterwards.
    bool isUnloaded() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The list and the buttons (form7.cpp).
    void fillSchedule();
    // The pickers' lists and the schedule list, filled when the window is shown.
    ui::ShownLists *shownLists;
    void Txt_Search_Change();
    void Cmd_Vis_All_Click();
    void Cmd_Vis_Procedura_Click();

    // The entry fields (form7_fields.cpp).
    void DataCombo3_Change();
    void DataCombo2_Change();
    void DataCombo1_Change();
    void DataCombo4_Change();
    void DataCombo5_Change();
    void ID_VELK_Change();
    void ID_NUM_Change();
    void DTPicker1_Change();
    void Command1_Click();
    void Command2_Click();
    void Cmd_Info_Click();
    void moveLastDone(int days, QWidget *focusOnEmpty);
    void listModelTypes(int model);
    void lookUpMinutes();

    // The choice of a schedule row (form7_select.cpp).
    void DataGrid1_RowColChange();
    void selectScheduleRow(int key);
    void DataGrid1_MouseDown(int button, int shift, float x, float y);
    void DataGrid2_Click();
    void DataGrid2_EditRefused(int row, int column, const QString &text, const ado::Error &error);
    void Form_MouseMove();
    void showStopState();
    void flagNextDate();
    void showUnitNotes();

    // Stops and restarts of a unit (form7_stops.cpp).
    void Cmd_Stop_Click();
    void Cmd_Avviamento_Click();
    void Cmd_Chiudi_Click();
    void Cmd_Confirm_Click();
    void DTPicker3_Change();
    void DTPicker6_Change();

    // Servicing done and the unit's note (form7_done.cpp).
    void Cmd_Eseguita_Click();
    void Cmd_Add_Note_Click();
    void writeNote(int model, int unit, const QVariant &link, bool keepLink, bool servicing);
    void handNoteOver(int model, int unit);

    // The weekly report and the plan print (form7_print.cpp).
    void Cmd_Print_Week_Click();
    void Print_Plan_Click();

    // The weekly plan and the progress display (form7_plan.cpp).
    void MarkPlanWeeks();
    void ClearPlanWeeks();
    void showProgress(const QColor &fill);
    void hideProgress();
    void setProgressShown(bool shown);
    void advanceProgress(double by, const QString &stage);
    void setProgressCaption(const QString &stage);
    // The value ProgressBar1 stands for, in tenths and hundredths as the captions show it.
    double progressValue = 0;
    // The screen following the progress display through a walk.
    ui::WalkPainting progressPainting {this};

    // Adding, changing and deleting schedule rows (form7_edit.cpp).
    void Cmd_Add_Click();
    void Cmd_Edit_Click();
    void Cmd_Delete_Click();
    void enterInsertMode();
    void saveNewRow();
    void changeSelectedRow();
    void writeScheduleFields(ado::Recordset &row, bool newRow);
    plan::Unit enteredUnit() const;

    // The list panel and the search dialog's button (form7_lacking.cpp).
    void Cmd_Search_Click();
    void Cmd_Senza_Manutenzione_Click();
    void Command3_Click();
    void LoadMissingServicing();
    void LoadStoppedMachines();
    void DataGrid3_RowColChange();
    void showStopOfListedUnit(int unit);
    void Lbl_CHIUDI_Click();
    void Lbl_CHIUDI_MouseMove();
    void Frame3_MouseMove();
    void watchPanelPointer();
};

} // namespace servicing_schedule
