#pragma once

// Window tests: a stand-in main window with the work-area geometry, and helpers to
// answer message boxes and wait for the deferred deletes of unloaded windows.
#include <ui/controls.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>
#include <ui/window.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStringList>
#include <QTest>

namespace uisupport {

// frmMain as the work area needs it: PicMenu 2655 wide, Image2 at 9959.04, 15360 wide.
class StandInMain : public ui::Window
{
public:
    static constexpr const char *Name = "frmMain";
    StandInMain()
        : ui::Window(QString::fromLatin1(Name))
    {
        move(0, 0, 15360, 11520);
        PicMenu = new QWidget(this);
        PicMenu->setObjectName(QStringLiteral("PicMenu"));
        ui::place(PicMenu, 0, 2200, 2655, 7759.04);
        Image2 = new QWidget(this);
        Image2->setObjectName(QStringLiteral("Image2"));
        ui::place(Image2, 0, 9959.04, 15360, 1000);
    }
    QWidget *PicMenu;
    QWidget *Image2;
};

inline void registerStandInMain()
{
    ui::Registry::registerWindow(QStringLiteral("frmMain"), [] { return new StandInMain; });
}

inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Makes a shown window the active one, as a click on it does; false when it did not become
// active.
inline bool activate(QWidget *window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// A window of another program, as far as the window system goes: while it is active, none
// of the program's windows is.
class OtherProgram
{
public:
    OtherProgram()
    {
        m_window.setWindowTitle(QStringLiteral("Altro programma"));
        m_window.resize(300, 120);
        new QLineEdit(&m_window);
        m_window.show();
    }
    bool takeActivation() { return activate(&m_window); }

private:
    QWidget m_window;
};

// Another program takes the activation from the window, which then gets it back, as a user
// switching away and back does.
inline bool activationAwayAndBack(QWidget *window)
{
    OtherProgram other;
    return other.takeActivation() && activate(window);
}

// Records files handed to the desktop instead of opening them.
class OpenedFiles
{
public:
    OpenedFiles()
    {
        ui::setFileOpener([this](const QString &path) { m_paths << path; });
    }
    ~OpenedFiles() { ui::setFileOpener(nullptr); }
    const QStringList &paths() const { return m_paths; }

private:
    QStringList m_paths;
};

// A frame's title line as shown: its top rows, as high as its font's line.
inline QImage frameTitleLine(ui::Frame *frame)
{
    return frame->grab(QRect(0, 0, frame->width(), frame->fontMetrics().height())).toImage();
}

// What the title line shows of a title that fits its frame: the title as a frame wide enough
// for it shows it, moved so that the gap it stands on starts `gapLeft` pixels into the frame.
// The wide twin is made beside the frame, so that it takes the same font and colours.
inline QImage titleLineMovedTo(ui::Frame *frame, int gapLeft)
{
    const int height = frame->fontMetrics().height();
    const int room = frame->fontMetrics().horizontalAdvance(frame->title()) + 4;
    ui::Frame wide(frame->parentWidget(), QStringLiteral("Wide"), frame->title(), 0, 0, 0, 0);
    wide.setFont(frame->font());
    wide.resize(room + 40, frame->height());
    // A wide frame puts the gap at 8, its text 2 pixels further.
    const QImage whole = wide.grab(QRect(0, 0, wide.width(), height)).toImage();
    QImage line = frameTitleLine(frame);
    for (int x = gapLeft; x < frame->width() && x < gapLeft + room; ++x)
        for (int y = 0; y < height; ++y)
            line.setPixel(x, y, whole.pixel(8 + x - gapLeft, y));
    return line;
}

// What the title line shows of a title wider than its frame: the text drawn from 2 pixels in,
// on the frame's background, cut at the frame's right edge.
inline QImage titleLineCutAtTheRight(ui::Frame *frame)
{
    QImage line = frameTitleLine(frame);
    line.fill(frame->palette().color(frame->backgroundRole()));
    QPainter painter(&line);
    painter.setFont(frame->font());
    painter.setPen(frame->palette().color(QPalette::WindowText));
    painter.drawText(QRect(2, 0, line.width() - 2, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
        frame->title());
    return line;
}

} // namespace uisupport
