#pragma once

#include <QEvent>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace ui {

// Hands a written file to the desktop, which opens it with its associated program.
// Nothing is reported when that fails. Tests record the files instead of opening them.
void OpenFile(const QString &path);
void setFileOpener(std::function<void(const QString &)> opener); // null restores the desktop

// Selects the whole text of a field and gives it the focus.
void seltxt(QWidget *field);

// Paints a field orange with its whole text selected while it is its window's active
// control (see activecontrol.h), white when it ceases to be; a search box also empties its
// text after turning white.
void HighlightOnFocus(
    QWidget *field, bool emptyOnLeave = false, QColor rest = QColor(255, 255, 255));

// Lets only digits and Backspace through a field's key presses.
void DigitsOnlyFilter(QWidget *field);

// Runs the action at every event of that type the object receives (a mouse press or
// release on a combo's text, say), which then goes on as before.
void RunOnEvent(QObject *watched, QEvent::Type type, std::function<void()> action);

// Writes a text file in code page 1252, every line (the last included) ended by CR LF,
// replacing an earlier copy. Returns false when the file cannot be written.
bool writeTextFile(const QString &path, const QStringList &lines);
QByteArray toCodePage1252(const QString &text);

// The toolkit's own dialogs (printing, choosing a file) speak Italian, as the program
// does: Qt's Italian translation is loaded from Qt's translations folder. False when the
// machine lacks it; the dialogs then keep their English.
bool installItalianTranslation();

// Verdana and Arial are not on every machine: the program maps them to fonts it ships
// with, so every machine lays out alike.
void installFontSubstitutions();

} // namespace ui
