#include "geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <optional>

namespace ui {

namespace {

const char *const kLeft = "twLeft";
const char *const kTop = "twTop";
const char *const kWidth = "twWidth";
const char *const kHeight = "twHeight";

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
    widget->setGeometry(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

TwipRect geometry(const QWidget *widget)
{
    const QRect g = widget->geometry();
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
