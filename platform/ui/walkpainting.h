#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

namespace ui {

// Keeps the screen up with a window's controls while the program walks through many rows
// without returning to the event loop (inside a transaction, where no event-loop pass may
// run). The controls take their state at every step, but the screen follows them only at
// the first step of a walk, then at most once an interval, and once more when the walk
// ends: a paint at every step would write to the screen thousands of times. Each paint is
// synchronous and covers only what changed since the last one, so a step that changed
// nothing paints nothing.
class WalkPainting
{
public:
    explicit WalkPainting(QWidget *window, int intervalMs = 100);

    // A step of the walk has set the controls: painted when it is the walk's first, or when
    // the interval has passed since the last paint.
    void stepDone();
    // The walk is over: what changed since the last paint is painted now, and the next step
    // starts a new walk. Nothing is painted when no step was done.
    void walkDone();

private:
    void paint();

    QPointer<QWidget> m_window;
    int m_intervalMs;
    QElapsedTimer m_sincePaint; // not valid between walks
};

} // namespace ui
