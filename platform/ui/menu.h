#pragma once

#include <QMenuBar>
#include <QObject>
#include <QString>

class QAction;
class QMenu;

namespace ui {

class Menu;

// A window's menu bar, across the top of the window above its controls. Its items are
// commands on the bar itself and drop-downs that hold commands.
class MenuBar : public QMenuBar
{
    Q_OBJECT
public:
    // Placed at the window's top left, as wide as the window, height in twips.
    MenuBar(QWidget *window, double height);

    Menu *addCommand(const QString &name, const QString &caption);
    Menu *addDropDown(const QString &name, const QString &caption);
};

// One menu control: a command (on the bar or in a drop-down) or a drop-down, reached by
// its name among the window's children.
class Menu : public QObject
{
    Q_OBJECT
public:
    QString caption() const;
    void setCaption(const QString &caption);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    QAction *action() const { return m_action; }

    // A command of this drop-down.
    Menu *addCommand(const QString &name, const QString &caption);

    // Chooses the command as the user does: only an enabled one fires its Click.
    void click();

signals:
    void Click();

private:
    friend class MenuBar;
    Menu(QObject *parent, const QString &name, QAction *action, QMenu *dropDown = nullptr);

    QAction *m_action;
    QMenu *m_dropDown;
};

} // namespace ui
