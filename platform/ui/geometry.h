#pragma once

#include <QRect>
#include <QWidget>

namespace ui {

// Positions and sizes are twips, 15 to the pixel. Widgets keep the unrounded twip
// values they were given, so a window's own arithmetic works on the numbers it set.
constexpr double kTwipsPerPixel = 15.0;

inline int toPixels(double twips)
{
    return qRound(twips / kTwipsPerPixel);
}
inline double toTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

struct TwipRect
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Places a widget: a control inside its parent, or a top-level window on screen, where the
// twips give the window as the user sees it, its title bar and borders included.
void place(QWidget *widget, double left, double top, double width, double height);
void setLeft(QWidget *widget, double left);
void setTop(QWidget *widget, double top);
void setWidth(QWidget *widget, double width);
void setHeight(QWidget *widget, double height);
TwipRect geometry(const QWidget *widget);

namespace screen {
// The screen in twips; tests set it (the offscreen platform reports 800 x 800 pixels).
double width();
double height();
void setSize(double widthTwips, double heightTwips);
void reset();
} // namespace screen

} // namespace ui
