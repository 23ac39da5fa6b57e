#pragma once

#include <ui/controls.h>
#include <ui/window.h>

#include <QList>
#include <QPixmap>
#include <functional>

namespace app_shell {

// The main window: the banner across the top, the menu panel on the left, the bottom
// band, and between them the work area in which one task window at a time stands. Its
// load step does the start-up work; closing it writes the run register and ends the
// program.
class frmMain : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "frmMain";
    frmMain();

    ui::PictureBox *PicMenu;
    ui::Label *LblManutenzioni;
    ui::Label *lblAss_Manut;
    ui::Label *lblWrite_Manut;
    ui::Label *lblMacc;
    ui::Label *lblNum_Macc;
    ui::Label *lblReparto;
    ui::Label *lblNoteBooks;
    ui::Label *lblRicambi;
    ui::Label *lblDescRicambi;
    ui::Label *lblInterventi;
    ui::Label *lblFornitori;
    ui::Label *lblOperatore;
    ui::Label *lblExit;
    ui::PictureBox *Img_Indicatore;
    ui::PictureBox *Image1;
    ui::PictureBox *Image6;
    ui::Label *Label3;

    ui::PictureBox *Image4;
    ui::Label *Label2;
    ui::Label *Label4;
    ui::Label *Label5;
    ui::Label *Label6;
    ui::Label *Label7;
    ui::Label *Label8;
    ui::Label *Label9;
    ui::PictureBox *Image2;
    ui::Label *Label1;
    ui::Label *Lbl_Time;
    ui::Label *Lbl_Procedure;

    ui::TextBox *Txt_Apertura;
    ui::TextBox *Txt_Form7;

    ui::Timer *Timer1;
    ui::Timer *Timer2;
    ui::Timer *Timer3;
    ui::Timer *Timer4;

    // The thirteen menu entries, top to bottom.
    QList<ui::Label *> menuEntries() const;

    // The routine that writes the plant's workload line at start-up. The servicing windows
    // set it when they are registered: the shell does not know them.
    static void setWorkloadLine(std::function<void()> routine);

    // Clears the underline of every menu entry (the mouse has left them).
    void MouseMove();

    // The week, date and time line; runs every second.
    void Timer1_Timer();
    // Blinks the interventions window's minimum box while its stock is at or near the
    // minimum; runs every second.
    void Timer2_Timer();
    // Blinks the assignment window's minutes frame while a procedure lacks its minutes;
    // runs every second.
    void Timer3_Timer();
    // Unloads the schedule window once, half a second after start-up.
    void Timer4_Timer();

    // Menu entries.
    void LblManutenzioni_Click();
    void lblAss_Manut_Click();
    void lblWrite_Manut_Click();
    void lblMacc_Click();
    void lblNum_Macc_Click();
    void lblReparto_Click();
    void lblNoteBooks_Click();
    void lblRicambi_Click();
    void lblDescRicambi_Click();
    void lblInterventi_Click();
    void lblFornitori_Click();
    void lblOperatore_Click();
    void lblExit_Click();
    void Lbl_Procedure_Click();
    // The logo: brings the about window back over the work area.
    void Image6_Click();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Start-up steps: the about window is shown (its start-up warnings answered inside the
    // showing), then placed; the workload line comes after the start time.
    virtual void ShowAboutWindow();
    virtual void PlaceAboutWindow();
    virtual void ShowWorkloadLine();

private:
    void fitToScreen();
    void stackMenu();
    void noteStartTime();

    // A menu entry: closes the task windows, opens its own in the work area and marks
    // the entry in the caption and with the indicator. An entry's own steps run before
    // the window is shown and between showing and placing it.
    void openFromMenu(ui::Label *entry, const QString &window,
        const std::function<void()> &beforeShow = {}, const std::function<void()> &afterShow = {});

    void menuEntry_MouseMove(ui::Label *entry);
    void PicMenu_MouseMove();
    void Lbl_Procedure_MouseMove();

    QPixmap m_banner;
};

} // namespace app_shell
