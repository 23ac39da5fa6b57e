#include "geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <optional>

namespace ui {

namespace {

const char *const kLeft = "twLeft";
const char *const kTop = "twTop";
const char *const kWidth = "twWidth";
const char *const kHeight = "twHeight";
// The frame a window was placed with, and the inner rectangle that placement asked for.
const char *const kFrame = "twFrame";
const char *const kInner = "twInner";
const char *const kWatched = "twWatched";

// What the window manager draws around a window: its title bar and borders. None for a
// control, nor for a window not yet on screen or on a desktop without a window manager,
// nor on the headless platform of the tests, whose frame is a pretence.
QMargins frameOf(const QWidget *w)
{
    if (!w->isWindow() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return {};
    const QWindow *handle = w->windowHandle();
    if (!handle || !handle->handle())
        return {};
    return handle->frameMargins();
}

// The rectangle of a window, its frame included; a control's own rectangle.
QRect outerPixels(const QWidget *w)
{
    return w->geometry().marginsAdded(frameOf(w));
}

void applyPlace(QWidget *widget, double left, double top, double width, double height);

// The frame is known only once the window manager has framed the window on screen, after
// it was placed: the window is then placed again, so that its frame, not its inside,
// stands where its twips say. A window moved or sized since (by the user) is left alone.
class FrameWatcher : public QObject
{
public:
    explicit FrameWatcher(QWidget *window)
        : QObject(window)
        , m_window(window)
    { }

    void watchHandle()
    {
        if (QWindow *handle = m_window->windowHandle(); handle && handle != m_handle) {
            m_handle = handle;
            handle->installEventFilter(this);
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize:
            if (watched == m_window)
                watchHandle();
            refit();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void refit()
    {
        const QVariant used = m_window->property(kFrame);
        const QVariant inner = m_window->property(kInner);
        if (!used.isValid() || !inner.isValid() || m_window->windowState() != Qt::WindowNoState)
            return;
        const QMargins now = frameOf(m_window);
        if (now == used.value<QMargins>() || m_window->geometry() != inner.toRect())
            return;
        applyPlace(m_window, m_window->property(kLeft).toDouble(),
            m_window->property(kTop).toDouble(), m_window->property(kWidth).toDouble(),
            m_window->property(kHeight).toDouble());
    }

    QWidget *m_window;
    QPointer<QWindow> m_handle;
};

void applyPlace(QWidget *widget, double left, double top, double width, double height)
{
    const QRect outer(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
    if (!widget->isWindow()) {
        widget->setGeometry(outer);
        return;
    }
    const QMargins frame = frameOf(widget);
    const QRect inner = outer.marginsRemoved(frame);
    widget->setProperty(kFrame, QVariant::fromValue(frame));
    widget->setProperty(kInner, inner);
    widget->setGeometry(inner);
}

double stored(const QWidget *w, const char *name, int pixels)
{
    const QVariant v = w->property(name);
    // A widget Qt moved or resized since reports what it has now.
    if (v.isValid() && toPixels(v.toDouble()) == pixels)
        return v.toDouble();
    return toTwips(pixels);
}

std::optional<QSizeF> g_screen;

} // namespace

void place(QWidget *widget, double left, double top, double width, double height)
{
    widget->setProperty(kLeft, left);
    widget->setProperty(kTop, top);
    widget->setProperty(kWidth, width);
    widget->setProperty(kHeight, height);
    if (widget->isWindow() && !widget->property(kWatched).toBool()) {
        widget->setProperty(kWatched, true);
        auto *watcher = new FrameWatcher(widget);
        widget->installEventFilter(watcher);
        watcher->watchHandle();
    }
    applyPlace(widget, left, top, width, height);
}

// A window's twips are those of its frame, as the user sees the window on screen.
TwipRect geometry(const QWidget *widget)
{
    const QRect g = outerPixels(widget);
    return {stored(widget, kLeft, g.x()), stored(widget, kTop, g.y()),
        stored(widget, kWidth, g.width()), stored(widget, kHeight, g.height())};
}

void setLeft(QWidget *widget, double left)
{
    const TwipRect r = geometry(widget);
    place(widget, left, r.top, r.width, r.height);
}

void setTop(QWidget *widget, double top)
{
    const TwipRect r = geometry(widget);
    place(widget, r.left, top, r.width, r.height);
}

void setWidth(QWidget *widget, double width)
{
    const TwipRect r = geometry(widget);
    place(widget, r.left, r.top, width, r.height);
}

void setHeight(QWidget *widget, double height)
{
    const TwipRect r = geometry(widget);
    place(widget, r.left, r.top, r.width, height);
}

namespace screen {

double width()
{
    if (g_screen)
        return g_screen->width();
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? toTwips(s->size().width()) : 12000.0;
}

double height()
{
    if (g_screen)
        return g_screen->height();
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? toTwips(s->size().height()) : 9000.0;
}

void setSize(double widthTwips, double heightTwips)
{
    g_screen = QSizeF(widthTwips, heightTwips);
}

void reset()
{
    g_screen.reset();
}

} // namespace screen

} // namespace ui
