/*
 * Gives tests a private X display: start forks an Xvfb server, reads its display number over a
 * pipe, opens a connection, requires XTEST, and can start openbox and wait until it announces
 * itself. Any failure leaves a reason in m_whyNot and no open display, which ok and useForQt
 * check. The other methods read the stacking order, frames, titles and window-manager properties,
 * or inject clicks and keys through XTEST. Each ends in XSync so the server has acted before the
 * method returns. The destructor closes the connection, then stops the window manager and then the
 * server.
 */
#include "xdisplay.h"

#include <QElapsedTimer>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace xdisplay {

namespace {

// Turns the untyped handle back into the Xlib Display pointer.
Display *dpy(void *display)
{
    return static_cast<Display *>(display);
}

// A window of another program may go between the moment it is listed and the moment it is
// asked about: the question then simply finds nothing, instead of ending the test.
int passOverErrors(Display *, XErrorEvent *)
{
    return 0;
}

// The items of a window's property of 32-bit values (windows, atoms, cardinals).
QList<unsigned long> longsOf(Display *d, Window w, const char *property, Atom type)
{
    // Asks for up to 4096 items. Anything other than a 32-bit property of the requested type gives
    // an empty list, and the data is freed on every path.
    QList<unsigned long> values;
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 4096, False, type, &actual,
            &format, &items, &after, &data)
            == Success
        && data && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto *longs = reinterpret_cast<const unsigned long *>(data);
        for (unsigned long i = 0; i < items; ++i)
            values << longs[i];
    }
    if (data)
        XFree(data);
    return values;
}

void stop(pid_t &pid)
{
    // A pid of zero or less means never started or already stopped. Resetting it to 0 makes a
    // second stop do nothing, and waitpid reaps the child after SIGTERM.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = 0;
}

// Starts a program with nothing of this process but the one descriptor it is to write on.
pid_t run(const char *program, char *const argv[], const QByteArray &display, int keepFd)
{
    // In the child, a failed exec ends with _exit(127), so none of the parent's exit handlers run
    // there. A fork failure returns -1, which stop ignores.
    const pid_t pid = fork();
    if (pid == 0) {
        if (!display.isEmpty())
            setenv("DISPLAY", display.constData(), 1);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        // Descriptors 3 to 1023 are closed except keepFd, so the child keeps only the pipe's write
        // end; -1 closes them all.
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != keepFd)
                close(fd);
        execvp(program, argv);
        _exit(127);
    }
    return pid;
}

} // namespace

OwnDisplay::OwnDisplay(int width, int height, bool windowManager)
{
    start(width, height, windowManager);
}

OwnDisplay::~OwnDisplay()
{
    if (m_display)
        XCloseDisplay(dpy(m_display));
    stop(m_windowManager);
    stop(m_server);
}

void OwnDisplay::useForQt() const
{
    if (!ok())
        return;
    qputenv("DISPLAY", m_name);
    qputenv("QT_QPA_PLATFORM", "xcb");
}

void OwnDisplay::start(int width, int height, bool windowManager)
{
    int fds[2];
    if (pipe(fds) != 0) {
        m_whyNot = QStringLiteral("no pipe for the X server's display number");
        return;
    }
    const QByteArray fd = QByteArray::number(fds[1]);
    // The screen spec is width x height x depth 24; for example, 1024 by 768 gives "1024x768x24".
    const QByteArray screen = QByteArray::number(width) + 'x' + QByteArray::number(height) + "x24";
    char *const argv[] = {const_cast<char *>("Xvfb"), const_cast<char *>("-displayfd"),
        const_cast<char *>(fd.constData()), const_cast<char *>("-screen"), const_cast<char *>("0"),
        const_cast<char *>(screen.constData()), const_cast<char *>("-nolisten"),
        const_cast<char *>("tcp"), nullptr};
    m_server = run("Xvfb", argv, QByteArray(), fds[1]);
    // With the parent's write end closed, only the server holds it, so if the server dies the read
    // sees end of file and the loop stops.
    close(fds[1]);
    // The server writes its display number once it accepts connections.
    QByteArray number;
    pollfd p {fds[0], POLLIN, 0};
    QElapsedTimer clock;
    clock.start();
    // Waits up to 20 seconds, polling every 200 ms and reading one byte at a time until a newline.
    // For example, "1\n" becomes the display name ":1".
    while (clock.elapsed() < 20000 && !number.endsWith('\n')) {
        if (poll(&p, 1, 200) <= 0)
            continue;
        char c = 0;
        if (read(fds[0], &c, 1) != 1)
            break;
        number += c;
    }
    close(fds[0]);
    if (!number.endsWith('\n')) {
        m_whyNot = QStringLiteral("Xvfb could not start (is it installed?)");
        stop(m_server);
        return;
    }
    m_name = ':' + number.trimmed();
    // The handler is installed for the whole process, so failed queries on vanished windows return
    // 0 instead of ending the test.
    XSetErrorHandler(passOverErrors);
    Display *display = XOpenDisplay(m_name.constData());
    if (!display) {
        m_whyNot = QStringLiteral("the X server on %1 cannot be reached")
                       .arg(QString::fromLatin1(m_name));
        stop(m_server);
        return;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // click and key depend on XTEST, so a server without it is refused.
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        m_whyNot = QStringLiteral("the X server has no XTEST extension");
        XCloseDisplay(display);
        stop(m_server);
        return;
    }
    if (!windowManager) {
        m_display = display;
        return;
    }
    char *const wmArgv[] = {const_cast<char *>("openbox"), nullptr};
    m_windowManager = run("openbox", wmArgv, m_name, -1);
    // The window manager is ready once it has announced itself on the root window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    clock.restart();
    // Polls every 50 ms for up to 20 seconds for a single window in _NET_SUPPORTING_WM_CHECK on
    // the root. If openbox has already exited, the wait stops early, and its pid is zeroed so stop
    // leaves it alone.
    while (clock.elapsed() < 20000) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1,
                               False, XA_WINDOW, &type, &format, &items, &after, &data)
                == Success
            && items == 1;
        if (data)
            XFree(data);
        if (found) {
            m_display = display;
            m_hasWindowManager = true;
            return;
        }
        if (waitpid(m_windowManager, nullptr, WNOHANG) == m_windowManager) {
            m_windowManager = 0;
            break;
        }
        QThread::msleep(50);
    }
    m_whyNot = QStringLiteral("openbox could not start (is it installed?)");
    XCloseDisplay(display);
    stop(m_windowManager);
    stop(m_server);
}

void OwnDisplay::click(const QPoint &at) const
{
    Display *d = dpy(m_display);
    // Screen -1 moves the pointer on the current screen, in root coordinates. A press and release
    // of button 1 follow.
    XTestFakeMotionEvent(d, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
}

// Without a window manager, the server round trip alone is enough.
void OwnDisplay::settle() const
{
    Display *d = dpy(m_display);
    XSync(d, False);
    if (!m_hasWindowManager)
        return;
    // The window manager handles its events in order: once it has answered a request for
    // the frame of a window it does not manage yet, it has handled what came before.
    const Window root = DefaultRootWindow(d);
    // A 1 by 1 window at -100,-100 stays off the visible area and is never mapped, so the window
    // manager only answers for it.
    const Window probe = XCreateSimpleWindow(d, root, -100, -100, 1, 1, 0, 0, 0);
    const Atom request = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.window = probe;
    e.xclient.message_type = request;
    e.xclient.format = 32;
    XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d, False);
    QElapsedTimer clock;
    clock.start();
    // Waits up to 5 seconds, polling every 5 ms, for the four frame extents. It returns quietly
    // even without an answer.
    while (clock.elapsed() < 5000) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        const bool answered = XGetWindowProperty(d, probe, extents, 0, 4, False, XA_CARDINAL, &type,
                                  &format, &items, &after, &data)
                == Success
            && items == 4;
        if (data)
            XFree(data);
        if (answered)
            break;
        QThread::msleep(5);
    }
    XDestroyWindow(d, probe);
    XSync(d, False);
}

QList<XWindow> OwnDisplay::stacking() const
{
    Display *d = dpy(m_display);
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    QList<XWindow> order;
    XSync(d, False);
    // XQueryTree lists the root's children bottom to top, so a higher index means higher in the
    // stack. Only viewable windows are kept, and with a window manager they are its frames.
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(d, children[i], &attributes)
                && attributes.map_state == IsViewable)
                order << children[i];
        }
        if (children)
            XFree(children);
    }
    return order;
}

XWindow OwnDisplay::topLevelOf(XWindow client) const
{
    Display *d = dpy(m_display);
    Window w = client;
    // Climbs parents until the parent is the root, giving the frame of a managed client or the
    // client itself. A failed query gives 0.
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return w;
        w = parent;
    }
}

bool OwnDisplay::isAbove(XWindow upper, XWindow lower) const
{
    const QList<XWindow> order = stacking();
    const qsizetype u = order.indexOf(topLevelOf(upper));
    const qsizetype l = order.indexOf(topLevelOf(lower));
    // Both windows must be listed. For example, in [A, B] B is above A, since 1 > 0.
    return u >= 0 && l >= 0 && u > l;
}

QRect OwnDisplay::outerRect(XWindow client) const
{
    Display *d = dpy(m_display);
    const Window top = topLevelOf(client);
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned int w = 0;
    unsigned int h = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (!top || !XGetGeometry(d, top, &root, &x, &y, &w, &h, &border, &depth))
        return {};
    // The geometry is relative to the top-level's parent, the root. The border counts on both
    // sides, so width 100 with border 1 gives 102.
    return QRect(x, y, int(w + 2 * border), int(h + 2 * border));
}

QSize OwnDisplay::clientSize(XWindow client) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy(m_display), client, &attributes))
        return {};
    // Only the client's own area, without any frame.
    return QSize(attributes.width, attributes.height);
}

QList<XWindow> OwnDisplay::clientStacking() const
{
    Display *d = dpy(m_display);
    XSync(d, False);
    QList<XWindow> order;
    // The window manager's list of client windows from bottom to top, empty when the root has no
    // such property.
    for (unsigned long w : longsOf(d, DefaultRootWindow(d), "_NET_CLIENT_LIST_STACKING", XA_WINDOW))
        order << w;
    return order;
}

qint64 OwnDisplay::processOf(XWindow client) const
{
    const QList<unsigned long> pid = longsOf(dpy(m_display), client, "_NET_WM_PID", XA_CARDINAL);
    // 0 when the window names no process.
    return pid.isEmpty() ? 0 : qint64(pid.first());
}

QString OwnDisplay::titleOf(XWindow client) const
{
    Display *d = dpy(m_display);
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    QString title;
    // Only a UTF8_STRING property in 8-bit format is read, up to 1024 32-bit units; anything else
    // gives an empty title.
    if (XGetWindowProperty(d, client, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
            XInternAtom(d, "UTF8_STRING", False), &actual, &format, &items, &after, &data)
            == Success
        && data && format == 8)
        title = QString::fromUtf8(reinterpret_cast<const char *>(data), int(items));
    if (data)
        XFree(data);
    return title;
}

bool OwnDisplay::isDialog(XWindow client) const
{
    Display *d = dpy(m_display);
    // The first type a window names is the one it means.
    const QList<unsigned long> types = longsOf(d, client, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    return !types.isEmpty() && types.first() == XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
}

XWindow OwnDisplay::transientFor(XWindow client) const
{
    Window owner = 0;
    // 0 when the window has no transient-for hint.
    return XGetTransientForHint(dpy(m_display), client, &owner) ? owner : 0;
}

XWindow OwnDisplay::activeWindow() const
{
    Display *d = dpy(m_display);
    const QList<unsigned long> active
        = longsOf(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    // 0 when the root names no active window.
    return active.isEmpty() ? 0 : active.first();
}

QPoint OwnDisplay::clientOrigin(XWindow client) const
{
    Display *d = dpy(m_display);
    int x = 0;
    int y = 0;
    Window child = 0;
    // The client's own origin, inside any frame, in root coordinates.
    XTranslateCoordinates(d, client, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return QPoint(x, y);
}

void OwnDisplay::key(const char *name) const
{
    Display *d = dpy(m_display);
    // The name is a keysym name turned into this server's keycode. A press and release follow.
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(name));
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XSync(d, False);
}

} // namespace xdisplay
