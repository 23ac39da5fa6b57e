#include "walkpainting.h"

#include <QCoreApplication>
#include <QEvent>

namespace ui {

WalkPainting::WalkPainting(QWidget *window, int intervalMs)
    : m_window(window)
    , m_intervalMs(intervalMs)
{ }

void WalkPainting::stepDone()
{
    if (m_sincePaint.isValid() && m_sincePaint.elapsed() < m_intervalMs)
        return;
    paint();
    m_sincePaint.start();
}

void WalkPainting::walkDone()
{
    if (!m_sincePaint.isValid())
        return;
    paint();
    m_sincePaint.invalidate();
}

// The update request the toolkit would post for the window, sent at once instead: it paints
// the parts that changed since the last paint and puts them on the screen, with no event
// loop run. The request already posted finds nothing left to paint.
void WalkPainting::paint()
{
    if (!m_window)
        return;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(m_window->window(), &request);
}

} // namespace ui
