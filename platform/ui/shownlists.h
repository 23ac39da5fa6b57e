#pragma once

#include "datacontrols.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

namespace ui {

// The picker lists of a window that is loaded hidden wait until the window is first shown.
// Such a window is loaded to lend or take a hand-over box (the main window's timers load
// some every second while they are not loaded), and nothing reads its lists before it is
// seen: filling them at every such load only costs time.
class ShownLists : public QObject
{
    Q_OBJECT
public:
    explicit ShownLists(QWidget *window);

    // Refreshes the data control at once when the window is visible, else when it is
    // shown. A refresh made meanwhile by anything else (a picker's handler that sets the
    // control's rows) stands, and the waiting one is dropped. A failing refresh is passed
    // over, as the load steps of the windows that use this pass theirs.
    void refresh(DataControl *control);

    // Runs the window's fill of its main list at once when the window is visible, else
    // when it is shown, after the waiting refreshes. A later call while one waits takes
    // its place.
    void fillWhenShown(std::function<void()> fill);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void drop(DataControl *control);
    void runWaiting();

    QWidget *m_window;
    struct Waiting
    {
        QPointer<DataControl> control;
        QMetaObject::Connection rebound;
    };
    std::vector<Waiting> m_waiting;
    std::function<void()> m_fill;
};

} // namespace ui
