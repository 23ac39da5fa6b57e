#pragma once

// Tests that need a real X server: one of the test's own, started on a free display
// (Xvfb -displayfd), so that tests running side by side never share one, optionally with
// the window manager users run (openbox). The test then runs on Qt's X11 platform instead
// of the headless one, and where no server can start it says why and skips. The X calls
// stay in xdisplay.cpp: Xlib's macros clash with Qt's names.
#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <sys/types.h>

namespace xdisplay {

using XWindow = unsigned long;

class OwnDisplay
{
public:
    // A screen of the given size in pixels; with the window manager when asked.
    OwnDisplay(int width, int height, bool windowManager);
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay &) = delete;
    OwnDisplay &operator=(const OwnDisplay &) = delete;

    bool ok() const { return m_display != nullptr; }
    // Why there is no display, for the skip message.
    QString whyNot() const { return m_whyNot; }
    // ":N", for DISPLAY.
    QByteArray name() const { return m_name; }

    // Makes the test run on this display: call before the application is made.
    void useForQt() const;

    // A click of the left button at a point of the screen, through the X server, so that
    // the window manager sees it as it sees a user's.
    void click(const QPoint &at) const;

    // Returns once the window manager has acted on everything sent to the X server so far
    // (a click, say): it is asked a question and its answer awaited.
    void settle() const;

    // The top-level windows on screen from the bottom to the top: the frames the window
    // manager put around client windows, or the client windows themselves.
    QList<XWindow> stacking() const;
    // The top-level window (a frame, or the window itself) that holds a client window.
    XWindow topLevelOf(XWindow client) const;
    // Whether the first client window is drawn above the second one.
    bool isAbove(XWindow upper, XWindow lower) const;
    // A window on screen as the user sees it, its frame included.
    QRect outerRect(XWindow client) const;
    // The inside of a client window, its frame left out.
    QSize clientSize(XWindow client) const;

    // What the window manager and the programs say of the windows it keeps, for a test
    // that watches another program: the client windows from the bottom to the top, the
    // process a window belongs to (0 when it does not say), its title, whether it is a
    // dialog, the window it is kept above (0 when none), and the window that has the keys.
    QList<XWindow> clientStacking() const;
    qint64 processOf(XWindow client) const;
    QString titleOf(XWindow client) const;
    bool isDialog(XWindow client) const;
    XWindow transientFor(XWindow client) const;
    XWindow activeWindow() const;
    // Where the inside of a client window starts on the screen.
    QPoint clientOrigin(XWindow client) const;
    // A key pressed and released through the X server, by its X name ("Return").
    void key(const char *name) const;

private:
    void start(int width, int height, bool windowManager);

    bool m_hasWindowManager = false;
    pid_t m_server = 0;
    pid_t m_windowManager = 0;
    QByteArray m_name;
    void *m_display = nullptr;
    QString m_whyNot;
};

} // namespace xdisplay
