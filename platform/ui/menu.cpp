/*
 * Wraps the window's menu bar as named Menu objects, one per QAction: MenuBar creates each entry
 * and parents it to the bar, and a drop-down's commands are parented to the drop-down's Menu. Only
 * commands forward their action's triggered signal as Click. A drop-down keeps its QMenu so that
 * addCommand can add actions to it, and click() lets code choose a command under the same enabled
 * rules as the user.
 */
#include "menu.h"

#include "geometry.h"

#include <QAction>
#include <QMenu>

namespace ui {

MenuBar::MenuBar(QWidget *window, double height)
    : QMenuBar(window)
{
    setObjectName(QStringLiteral("MenuBar"));
    // The bar stays inside its window on every desktop, never in a global menu.
    setNativeMenuBar(false);
    place(this, 0, 0, ui::geometry(window).width, height);
}

Menu *MenuBar::addCommand(const QString &name, const QString &caption)
{
    return new Menu(this, name, addAction(caption));
}

Menu *MenuBar::addDropDown(const QString &name, const QString &caption)
{
    QMenu *dropDown = addMenu(caption);
    return new Menu(this, name, dropDown->menuAction(), dropDown);
}

Menu::Menu(QObject *parent, const QString &name, QAction *action, QMenu *dropDown)
    : QObject(parent)
    , m_action(action)
    , m_dropDown(dropDown)
{
    setObjectName(name);
    if (!dropDown)
        connect(action, &QAction::triggered, this, &Menu::Click);
}

QString Menu::caption() const
{
    return m_action->text();
}

void Menu::setCaption(const QString &caption)
{
    m_action->setText(caption);
}

bool Menu::isEnabled() const
{
    return m_action->isEnabled();
}

void Menu::setEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

Menu *Menu::addCommand(const QString &name, const QString &caption)
{
    Q_ASSERT(m_dropDown);
    return new Menu(this, name, m_dropDown->addAction(caption));
}

void Menu::click()
{
    // A drop-down has no Click of its own, so choosing one from code does nothing.
    if (m_dropDown || !isEnabled())
        return;
    // A command inside a drop-down that is switched off cannot be reached either.
    if (auto *owner = qobject_cast<Menu *>(parent()); owner && !owner->isEnabled())
        return;
    emit Click();
}

} // namespace ui
