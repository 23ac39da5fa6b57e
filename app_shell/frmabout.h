#pragma once

#include <ui/controls.h>
#include <ui/window.h>

namespace app_shell {

// The about window: it stands in the work area at start-up and whenever the logo of the
// main window is clicked, fades in, and fades out and closes by its close picture. At
// start-up only it warns of the servicing due today, tomorrow or overdue and then opens
// the schedule window. A hidden picture opens the data-transfer tool.
class frmAbout : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "frmAbout";
    frmAbout();

    ui::PictureBox *Image4;
    ui::PictureBox *Image3;
    ui::PictureBox *Image1;
    ui::PictureBox *Image2;
    ui::PictureBox *Image5;
    ui::PictureBox *Image6;
    ui::Label *Label1;
    ui::Label *Label5;
    ui::Label *Label6;
    ui::Label *Label7;
    ui::Label *lblVersion;
    ui::Shape *Line1;
    ui::Shape *Line2;
    ui::Shape *Line3;
    ui::Shape *Line4;
    ui::Timer *timeInc;
    ui::Timer *timeDec;

    // The opacity counter belongs to the window object, not to the loaded window: it keeps
    // its value when the window is unloaded and shown again. A run starts it from 0.
    static int opacity();
    static void resetOpacity();

    void SetWindowAlpha(int alpha);
    void StartFadeOut();

    void timeInc_Timer();
    void timeDec_Timer();
    void Image6_Click();
    void Image2_Click();
    void Image5_MouseMove();
    void Image4_MouseMove();
    void Image1_MouseMove();

protected:
    void Form_Load() override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void showStartUpWarnings();
};

} // namespace app_shell
