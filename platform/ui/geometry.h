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
// Gives a window the client area it was designed for: its inside, the frame the window
// manager draws going around it. Its twips read back still include the frame, as for any
// window; a width or height set later is an outer one again.
void setClientSize(QWidget *window, double width, double height);
// Moves a widget; its size stays as it was given, outer or as a client area.
void moveTo(QWidget *widget, double left, double top);
// Places a window again as it was given, after a change of its kind (a new owner) that may
// have lost where it stood; one never placed takes the rectangle it had.
void placeAgain(QWidget *window, const TwipRect &had);
void setLeft(QWidget *widget, double left);
void setTop(QWidget *widget, double top);
void setWidth(QWidget *widget, double width);
void setHeight(QWidget *widget, double height);
TwipRect geometry(const QWidget *widget);
// The inside of a window in twips, its frame left out; a control's own size.
double clientWidth(const QWidget *widget);
double clientHeight(const QWidget *widget);

namespace screen {
// The screen in twips; tests set it (the offscreen platform reports 800 x 800 pixels).
double width();
double height();
void setSize(double widthTwips, double heightTwips);
void reset();
} // namespace screen

} // namespace ui
