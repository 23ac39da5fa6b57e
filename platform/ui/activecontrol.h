#pragma once

#include <QEvent>
#include <functional>

class QWidget;

namespace ui {

// Each window has an active control: the control the user works in, which GotFocus and
// LostFocus report. It changes when the focus moves from one control of the window to
// another (a click, Tab or Shift+Tab, a shortcut, the program's SetFocus, the control hidden
// or disabled so that the focus moves on), when the window is shown (the control that takes
// its first focus) and when it is hidden (none). A window that loses its activation and gets
// it back on the same control keeps it, whatever took the activation; a window given back on
// another control (set by the program meanwhile, or clicked) changes it then. A popup (a
// combo's list, a context menu, a calendar) or a grid's own cell editor takes the focus
// without changing it.
//
// A control becoming or ceasing to be the active control is sent this event; filters on the
// control (the focus colours) see it before the control raises its own GotFocus or LostFocus.
class ActiveControlEvent : public QEvent
{
public:
    explicit ActiveControlEvent(bool entered);
    static QEvent::Type eventType();
    // True when the control became the active control, false when it ceased to be.
    bool entered() const { return m_entered; }

private:
    bool m_entered;
};

// Makes a widget one of the controls a window's active control can be: the focus anywhere
// inside it (a combo's text, a grid's cell editor) is the focus on it. `changed` runs with
// true when it becomes its window's active control, with false when it ceases to be.
void trackActiveControl(QWidget *control, std::function<void(bool entered)> changed = {});

// A control's GotFocus and LostFocus, raised as its window's active control changes.
template<typename Control>
void raiseFocusEvents(Control *control)
{
    trackActiveControl(control, [control](bool entered) {
        if (entered)
            emit control->GotFocus();
        else
            emit control->LostFocus();
    });
}

} // namespace ui
