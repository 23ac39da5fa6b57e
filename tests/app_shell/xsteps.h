#pragma once

// What the tests on an X server of their own share: a widget's X window, and steps run from
// the event loop while the test function waits in a modal window or box.

#include "xdisplay.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace xsteps {

inline xdisplay::XWindow xid(const QWidget *w)
{
    return xdisplay::XWindow(w->winId());
}

// Runs steps from the event loop one after another; a step is tried again until it says it
// is done. Used while a modal window or box waits: the test function is blocked in it.
class Steps : public QObject
{
public:
    explicit Steps(QList<std::function<bool()>> steps)
        : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_next < m_steps.size() && m_steps[m_next]())
                ++m_next;
            if (m_next == m_steps.size() || ++m_ticks > 600)
                m_timer.stop();
        });
        m_timer.start(20);
    }
    bool finished() const { return m_next == m_steps.size(); }

private:
    QList<std::function<bool()>> m_steps;
    QTimer m_timer;
    qsizetype m_next = 0;
    int m_ticks = 0;
};

} // namespace xsteps
