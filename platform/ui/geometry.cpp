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
// A window's design client area, given instead of its outer width or height.
const char *const kClientWidth = "twClientWidth";
const char *const kClientHeight = "twClientHeight";
// The frame a window was placed with, and the inner rectangle that placement asked for.
const char *const kFrame = "twFrame";
const char *const kInner = "twInner";
const char *const kWatched = "twWatched";

// The last frame the window manager drew around a window of the program.
QMargins g_seenFrame;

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
    const QMargins frame = handle->frameMargins();
    if (!frame.isNull())
        g_seenFrame = frame;
    return frame;
}

bool hasClientSize(const QWidget *w)
{
    return w->property(kClientWidth).isValid() || w->property(kClientHeight).isValid();
}

// The frame a window has on screen. A window given its client area that is not framed yet
// counts the frame the window manager put around the program's windows before it, so that
// its outer size, which its centring reads in its load step, is known before it is shown.
QMargins frameFor(const QWidget *w)
{
    QMargins frame = frameOf(w);
    if (frame.isNull() && w->isWindow() && hasClientSize(w)
        && QGuiApplication::platformName() != QLatin1String("offscreen"))
        frame = g_seenFrame;
    return frame;
}

// The outer width or height a widget was given, in twips: the one set, or the client area
// given with the frame around it; none when it was never placed.
std::optional<double> given(const QWidget *w, const char *outer, const char *client, int frame)
{
    if (const QVariant v = w->property(client); v.isValid())
        return v.toDouble() + toTwips(frame);
    if (const QVariant v = w->property(outer); v.isValid())
        return v.toDouble();
    return std::nullopt;
}

std::optional<double> givenWidth(const QWidget *w, const QMargins &frame)
{
    return given(w, kWidth, kClientWidth, frame.left() + frame.right());
}

std::optional<double> givenHeight(const QWidget *w, const QMargins &frame)
{
    return given(w, kHeight, kClientHeight, frame.top() + frame.bottom());
}

void applyPlace(QWidget *widget);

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
        applyPlace(m_window);
    }

    QWidget *m_window;
    QPointer<QWindow> m_handle;
};

// Sets the widget where its twips say: a window's frame where its position and outer size
// say, and its inside the client area it was given.
void applyPlace(QWidget *widget)
{
    const QMargins frame = frameFor(widget);
    const QRect outer(toPixels(widget->property(kLeft).toDouble()),
        toPixels(widget->property(kTop).toDouble()),
        toPixels(givenWidth(widget, frame).value_or(0)),
        toPixels(givenHeight(widget, frame).value_or(0)));
    if (!widget->isWindow()) {
        widget->setGeometry(outer);
        return;
    }
    const QRect inner = outer.marginsRemoved(frame);
    widget->setProperty(kFrame, QVariant::fromValue(frame));
    widget->setProperty(kInner, inner);
    widget->setGeometry(inner);
}

void watch(QWidget *widget)
{
    if (widget->isWindow() && !widget->property(kWatched).toBool()) {
        widget->setProperty(kWatched, true);
        auto *watcher = new FrameWatcher(widget);
        widget->installEventFilter(watcher);
        watcher->watchHandle();
    }
}

double stored(const QWidget *w, const char *name, int pixels)
{
    const QVariant v = w->property(name);
    // A widget Qt moved or resized since reports what it has now.
    if (v.isValid() && toPixels(v.toDouble()) == pixels)
        return v.toDouble();
    return toTwips(pixels);
}

double storedSize(const std::optional<double> &given, int pixels)
{
    if (given && toPixels(*given) == pixels)
        return *given;
    return toTwips(pixels);
}

// Before one side of a widget changes, the others are taken as they stand: a side Qt or
// the user changed since it was given keeps what it has now, as an outer size.
void keepCurrent(QWidget *widget)
{
    const TwipRect r = geometry(widget);
    const QMargins frame = frameFor(widget);
    widget->setProperty(kLeft, r.left);
    widget->setProperty(kTop, r.top);
    if (givenWidth(widget, frame) != r.width) {
        widget->setProperty(kWidth, r.width);
        widget->setProperty(kClientWidth, QVariant());
    }
    if (givenHeight(widget, frame) != r.height) {
        widget->setProperty(kHeight, r.height);
        widget->setProperty(kClientHeight, QVariant());
    }
}

// Changes some of a widget's twips, the others taken as they stand, and places it anew.
template<typename Change>
void replace(QWidget *widget, Change change)
{
    keepCurrent(widget);
    change();
    watch(widget);
    applyPlace(widget);
}

void setSide(QWidget *widget, const char *name, double value, const char *cleared)
{
    replace(widget, [&] {
        widget->setProperty(name, value);
        if (cleared)
            widget->setProperty(cleared, QVariant());
    });
}

std::optional<QSizeF> g_screen;

} // namespace

void place(QWidget *widget, double left, double top, double width, double height)
{
    widget->setProperty(kLeft, left);
    widget->setProperty(kTop, top);
    widget->setProperty(kWidth, width);
    widget->setProperty(kHeight, height);
    widget->setProperty(kClientWidth, QVariant());
    widget->setProperty(kClientHeight, QVariant());
    watch(widget);
    applyPlace(widget);
}

void setClientSize(QWidget *window, double width, double height)
{
    replace(window, [&] {
        window->setProperty(kClientWidth, width);
        window->setProperty(kClientHeight, height);
    });
}

void moveTo(QWidget *widget, double left, double top)
{
    replace(widget, [&] {
        widget->setProperty(kLeft, left);
        widget->setProperty(kTop, top);
    });
}

void placeAgain(QWidget *window, const TwipRect &had)
{
    if (!window->property(kLeft).isValid()) {
        place(window, had.left, had.top, had.width, had.height);
        return;
    }
    watch(window);
    applyPlace(window);
}

// A window's twips are those of its frame, as the user sees the window on screen.
TwipRect geometry(const QWidget *widget)
{
    const QMargins frame = frameFor(widget);
    const QRect g = widget->geometry().marginsAdded(frame);
    return {stored(widget, kLeft, g.x()), stored(widget, kTop, g.y()),
        storedSize(givenWidth(widget, frame), g.width()),
        storedSize(givenHeight(widget, frame), g.height())};
}

double clientWidth(const QWidget *widget)
{
    const QMargins frame = frameFor(widget);
    return geometry(widget).width - toTwips(frame.left() + frame.right());
}

double clientHeight(const QWidget *widget)
{
    const QMargins frame = frameFor(widget);
    return geometry(widget).height - toTwips(frame.top() + frame.bottom());
}

void setLeft(QWidget *widget, double left)
{
    setSide(widget, kLeft, left, nullptr);
}

void setTop(QWidget *widget, double top)
{
    setSide(widget, kTop, top, nullptr);
}

void setWidth(QWidget *widget, double width)
{
    setSide(widget, kWidth, width, kClientWidth);
}

void setHeight(QWidget *widget, double height)
{
    setSide(widget, kHeight, height, kClientHeight);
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
