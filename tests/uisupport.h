#pragma once

// Window tests: a stand-in main window with the work-area geometry, and helpers to
// answer message boxes and wait for the deferred deletes of unloaded windows.
#include <ui/controls.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>
#include <ui/window.h>

#include <QCoreApplication>
#include <QStringList>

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
