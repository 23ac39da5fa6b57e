#pragma once

#include <ui/controls.h>

#include <QListWidgetItem>
#include <QVariant>

namespace plant_registry {

// Each list item keeps the key of the row it shows, and a choice loads the row by that key:
// searching for the shown text would find another row, since names repeat, differ only in
// case, change length in upper case and hold wildcards.
inline void addKeyedItem(ui::ListBox *list, const QString &text, const QVariant &key)
{
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, key);
    list->QListWidget::addItem(item);
}

// The key of the chosen item; an invalid value when nothing is chosen.
inline QVariant chosenKey(const ui::ListBox *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item ? item->data(Qt::UserRole) : QVariant();
}

} // namespace plant_registry
