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

} // namespace uisupport
