#pragma once

#include <ui/controls.h>
#include <ui/window.h>

#include <QStringList>

namespace app_shell {

// The data-transfer checklist tool, reached through the about window's hidden picture.
// A typed access code unlocks the button that writes the checklist "Velkora.txt" into
// the program folder and opens it. It reads and writes no table.
class Form20 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form20";
    Form20();

    ui::PictureBox *Image1;
    ui::PictureBox *Image2;
    ui::TextBox *Txt_Pass;
    ui::CommandButton *Cmd_Pass;
    ui::CommandButton *Cmd_Procedura;
    ui::PictureBox *Image5;
    ui::PictureBox *Image6;

    void Cmd_Pass_Click();
    void Cmd_Procedura_Click();
    void Image5_MouseMove();
    void Image1_MouseMove();
    void Image2_MouseMove();
    void Image6_Click();

protected:
    void Form_Load() override;
};

// The lines of the checklist, the date line first.
QStringList transferChecklistLines();

} // namespace app_shell
