#pragma once

#include <ui/controls.h>
#include <ui/window.h>

namespace servicing_schedule {

// The schedule search dialog: every key released in one of its three boxes searches the
// schedule again, by machine, by servicing type or by exact unit number, and shows the
// rows in the schedule window's list behind it.
class Form8 : public ui::Window
{
    Q_OBJECT

public:
    static constexpr const char *Name = "Form8";
    Form8();

    ui::Frame *Frame1;
    ui::TextBox *Text1; // machine
    ui::Frame *Frame2;
    ui::TextBox *Text2; // servicing type
    ui::Frame *Frame3;
    ui::TextBox *Text3; // unit number

protected:
    void Form_Load() override;
    void showEvent(QShowEvent *event) override;

private:
    void Text1_KeyUp();
    void Text2_KeyUp();
    void Text3_KeyUp();
    void searchByText(const QString &command, const QString &text);
    void FormatScheduleGrid();
};

} // namespace servicing_schedule
