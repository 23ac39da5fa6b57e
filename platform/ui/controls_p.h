#pragma once

// What the controls of the layer share: how a key reaches a KeyPress handler and what a
// click is.

#include "controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

namespace ui {

// Runs the KeyPress of a control: returns false when the key is dropped, and replaces
// the event's text when the handler changed the character.
template<typename Emit>
bool filterKeyPress(QKeyEvent *event, Emit emitKeyPress, QKeyEvent **replacement)
{
    int code = keyAscii(event);
    if (code == 0)
        return true;
    const int original = code;
    emitKeyPress(code);
    if (code == 0)
        return false;
    if (code != original && code >= 32)
        *replacement = new QKeyEvent(event->type(), 0, event->modifiers(), QString(QChar(code)));
    return true;
}

// Whether a mouse release completes a click: the left button let go over the control,
// and not the release that ends a double click, whose first half has clicked already.
inline bool endsClick(const QMouseEvent *event, const QWidget *control, bool &doubleClick)
{
    if (std::exchange(doubleClick, false))
        return false;
    return event->button() == Qt::LeftButton
        && control->rect().contains(event->position().toPoint());
}

} // namespace ui
