/*
 * Holds back the refreshing of data controls, and one fill action, until the window is shown.
 * While the window is hidden, refresh queues each control once, in order. A Rebound signal removes
 * a control from the queue. The window's Show event runs the queue and then the fill. While the
 * window is visible, both run at once.
 */
#include "shownlists.h"

#include <QEvent>
#include <algorithm>
#include <utility>

namespace ui {

ShownLists::ShownLists(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

void ShownLists::refresh(DataControl *control)
{
    if (!control)
        return;
    if (m_window->isVisible()) {
        // Dropping first keeps a queued entry for this control from refreshing it again at the
        // next show.
        drop(control);
        control->refresh();
        return;
    }
    const bool already = std::any_of(m_waiting.begin(), m_waiting.end(),
        [control](const Waiting &w) { return w.control == control; });
    if (already)
        return;
    Waiting w;
    w.control = control;
    w.rebound = connect(control, &DataControl::Rebound, this, [this, control] { drop(control); });
    m_waiting.push_back(w);
}

void ShownLists::drop(DataControl *control)
{
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        // Entries with a null control are cleared here as well.
        if (it->control == control || !it->control) {
            disconnect(it->rebound);
            it = m_waiting.erase(it);
        } else {
            ++it;
        }
    }
}

void ShownLists::fillWhenShown(std::function<void()> fill)
{
    if (m_window->isVisible()) {
        // Clears any fill stored earlier, so it cannot run at a later show on top of this one.
        m_fill = nullptr;
        fill();
        return;
    }
    // Only the latest fill is kept; an earlier one stored while hidden is replaced.
    m_fill = std::move(fill);
}

bool ShownLists::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Show) {
        if (!m_waiting.empty())
            runWaiting();
        if (m_fill)
            std::exchange(m_fill, nullptr)();
    }
    return QObject::eventFilter(watched, event);
}

// In the order the load asked for them, each refresh before the next one is taken.
void ShownLists::runWaiting()
{
    while (!m_waiting.empty()) {
        // Each entry is taken off the queue before its refresh, so a refresh that queues or drops
        // controls changes the queue safely.
        Waiting w = m_waiting.front();
        m_waiting.erase(m_waiting.begin());
        disconnect(w.rebound);
        if (!w.control)
            continue;
        try {
            // A failing refresh does not stop the controls after it.
            w.control->refresh();
        } catch (const ado::Error &) {
            // The list stays empty, as a failing load step leaves it.
        }
    }
}

} // namespace ui
