#pragma once

#include "geometry.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>

class QKeyEvent;

namespace ui {

// Colours the windows share.
namespace colors {
inline const QColor FocusOrange(255, 153, 0);
inline const QColor WarningRed(231, 29, 33);
inline const QColor White(255, 255, 255);
inline const QColor ButtonFace(236, 233, 216);
} // namespace colors

inline QColor RGB(int r, int g, int b)
{
    return QColor(r, g, b);
}

// Background and text colours of any control, read back as they were set.
void setBackColor(QWidget *control, const QColor &color);
QColor backColor(const QWidget *control);
void setForeColor(QWidget *control, const QColor &color);
QColor foreColor(const QWidget *control);

// The character code a key press carries, as KeyPress sees it: 8 Backspace, 13 Enter,
// 27 Escape, the typed character, 0 for keys that type nothing.
int keyAscii(const QKeyEvent *event);

// Relays the key events of a combo's text to its KeyPress and KeyUp; true when a KeyPress
// handler dropped the key.
bool relayComboKeys(QEvent *event, const std::function<void(int &)> &keyPress,
    const std::function<void(int)> &keyUp);

// An editable combo whose text is longer than the combo shows the text's start, not its
// end, whenever the program or a choice from its list puts a text there; typing in it
// shows the typing as usual.
void showComboTextStart(QComboBox *combo);

// Font as the windows give it: family, points, bold, italic.
void setFont(
    QWidget *control, const QString &family, double points, bool bold = false, bool italic = false);

// How a control lies among the others of its container. A windowless control (a label, a
// shape, a line, an image) is drawn under every windowed one (a box, combo, picker, grid,
// button, frame, list, a picture box that holds controls), whatever order they were made
// in, and stays there when the program raises it or moves it to another container; each
// kind keeps its own order among itself. The kind is given when the control is made.
enum class Stacking { Windowed, Windowless };
void setStacking(QWidget *control, Stacking stacking);

class Label : public QLabel
{
    Q_OBJECT
public:
    Label(QWidget *parent, const QString &name, const QString &caption, double left, double top,
        double width, double height);
    QString caption() const { return text(); }
    // A caption set to another text fires Change.
    void setCaption(const QString &caption);

    // Whether the label paints its back colour (Opaque) or lets the window show through
    // it (Transparent); a back colour set while transparent is kept but not shown.
    enum BackStyle { Transparent = 0, Opaque = 1 };
    int backStyle() const { return m_backStyle; }
    void setBackStyle(int style);

signals:
    void Change();
    void Click();
    void DblClick();
    void MouseMove();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool m_doubleClick = false;
    int m_backStyle = Opaque;
};

// Key events as the windows see them: KeyPress carries the character code and a
// handler may change it or set it to 0 to drop the key; KeyUp carries the key code.
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    TextBox(QWidget *parent, const QString &name, double left, double top, double width,
        double height, const QString &text = QString());

    int selStart() const;
    int selLength() const;
    void setSelStart(int start);
    void setSelLength(int length);
    bool locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

    // The most characters the user may type. A text the program puts in the box is never
    // cut: it shows and reads back whole, and while it stands the user may type up to its
    // length. No limit set, or a limit of 0, takes any length.
    int maxLength() const;
    void setMaxLength(int length);
    // Emptied by the program, the box takes again only as much as its limit.
    void clear() { setText(QString()); }
    // A text the program puts in a box the user is not in shows from its start, whatever
    // its length; in the box the user finds the caret where the toolkit or the window's
    // Change puts it.
    void setText(const QString &text);

signals:
    void Change();
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyPress(int &keyAscii);
    void KeyUp(int keyCode);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    friend class TypingLimit;
    bool m_doubleClick = false;
    int m_limit = 0; // 0: no limit of the box's own
    int m_programLength = 0; // the length of the text the program last put in
    int m_length = 0; // the length of the text before the edit being checked
};

// A masked box for a date: two digits, "/", two digits, "/", four digits, every empty
// place showing the prompt "_". Its text is what it shows, prompts included, so an empty
// box reads "__/__/____". The mask takes any digits: "31/02/2016" is a valid text.
class MaskEdBox : public TextBox
{
    Q_OBJECT
public:
    MaskEdBox(
        QWidget *parent, const QString &name, double left, double top, double width, double height);
    static const QString Empty;
    QString text() const { return displayText(); }
    void setText(const QString &text);
};

// A progress bar between Min and Max; no text of its own.
class ProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    ProgressBar(
        QWidget *parent, const QString &name, double left, double top, double width, double height);
    int min() const { return minimum(); }
    int max() const { return maximum(); }
    void setMin(int value) { setMinimum(value); }
    void setMax(int value) { setMaximum(value); }
};

// A straight rule across its rectangle: horizontal when it is wider than high, else
// vertical. Windowless.
class Line : public QFrame
{
    Q_OBJECT
public:
    Line(
        QWidget *parent, const QString &name, double left, double top, double width, double height);
};

// A filled rectangle whose fill colour, width and visibility the program sets: a
// progress bar drawn by its width. Windowless.
class Shape : public QWidget
{
    Q_OBJECT
public:
    Shape(QWidget *parent, const QString &name, double left, double top, double width,
        double height, const QColor &fillColor);
    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
};

// A text box of several lines (procedures, notes).
class MultiLineTextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    MultiLineTextBox(
        QWidget *parent, const QString &name, double left, double top, double width, double height);
    QString text() const { return toPlainText(); }
    void setText(const QString &text);
    bool locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
    void selectAll();

signals:
    void Change();
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyPress(int &keyAscii);
    void KeyUp(int keyCode);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_last;
    bool m_doubleClick = false;
};

class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    CommandButton(QWidget *parent, const QString &name, const QString &caption, double left,
        double top, double width, double height);
    QString caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }

signals:
    void Click();
    void MouseMove();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// A group box; it paints its background, its container's colour unless its back colour is set,
// and its line through the middle of its title.
class Frame : public QGroupBox
{
    Q_OBJECT
public:
    Frame(QWidget *parent, const QString &name, const QString &caption, double left, double top,
        double width, double height);
    QString caption() const { return title(); }
    void setCaption(const QString &caption) { setTitle(caption); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A check box; its Click runs whenever its value changes, by the user or by the code.
class CheckBox : public QCheckBox
{
    Q_OBJECT
public:
    CheckBox(QWidget *parent, const QString &name, const QString &caption, double left, double top,
        double width, double height);
    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int value) { setChecked(value != 0); }

signals:
    void Click();
};

// A list; a list that stands as element `index` of a control array carries that index
// in its Click.
class ListBox : public QListWidget
{
    Q_OBJECT
public:
    ListBox(QWidget *parent, const QString &name, double left, double top, double width,
        double height, int arrayIndex = -1);
    void addItem(const QString &text) { QListWidget::addItem(text); }
    // An entry that keeps the key of the row it shows (its ItemData), so that a choice
    // finds that row again whatever the entry's text.
    void addItem(const QString &text, const QVariant &itemData);
    // The key kept by an entry; an invalid value for an entry without one or no entry.
    QVariant itemData(int index) const;
    int listCount() const { return count(); }
    int listIndex() const { return currentRow(); }
    void setListIndex(int index);
    QString list(int index) const;
    QString text() const;
    int arrayIndex() const { return m_index; }

signals:
    void Click(int arrayIndex);
    void DblClick(int arrayIndex);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    int m_index;
    bool m_mousePress = false;
    bool m_focusing = false;
};

// A combo: editable (a text box with a list) or a plain drop-down list.
class ComboBox : public QComboBox
{
    Q_OBJECT
public:
    ComboBox(QWidget *parent, const QString &name, double left, double top, double width,
        double height, bool editable = true);
    QString text() const { return currentText(); }
    void setText(const QString &text);
    void addItem(const QString &text) { QComboBox::addItem(text); }
    int listCount() const { return count(); }
    int listIndex() const;
    void setListIndex(int index);
    QString list(int index) const { return itemText(index); }

signals:
    void Change();
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyPress(int &keyAscii);
    void KeyUp(int keyCode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_programChange = false;
    QString m_last;
};

// A picture or image. A file named by a path is read only as an image, in any format Qt's
// image reader knows; one it cannot read shows no picture and raises nothing. A file's
// picture is decoded when it is painted, at the size it is shown, and only that is kept:
// a camera photo of any size shows. An image is windowless; a picture box that holds other
// controls is made windowed.
class PictureBox : public QLabel
{
    Q_OBJECT
public:
    PictureBox(QWidget *parent, const QString &name, double left, double top, double width,
        double height, bool stretch = false, Stacking stacking = Stacking::Windowless);
    // Reads only the file's header: its natural size. False when it is no picture.
    bool loadPicture(const QString &path);
    void setPicture(const QPixmap &picture);
    void clearPicture();
    bool hasPicture() const { return !m_natural.isEmpty(); }
    // The natural size in pixels, that the fit rule works from.
    QSize pictureSize() const { return m_natural; }
    // The pixels kept of a file's picture: none until it is painted, then those shown.
    QSize decodedSize() const { return m_shown.size(); }
    QString picturePath() const { return m_path; }
    bool stretch() const { return m_stretch; }
    void setStretch(bool stretch);

signals:
    void Click();
    void DblClick();
    void MouseMove();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    const QPixmap &shownPicture();
    QSize shownBox() const;
    bool shownIsCurrent() const;
    void takeShown(const QImage &image);
    bool m_doubleClick = false;
    QPixmap m_picture; // a picture given whole (setPicture)
    QString m_path; // a file's picture, decoded as shown
    QSize m_natural;
    QPixmap m_shown;
    QSize m_shownFor; // the box and stretching m_shown was decoded for
    bool m_shownStretched = false;
    bool m_stretch;
};

class Timer : public QObject
{
    Q_OBJECT
public:
    Timer(QObject *parent, const QString &name, int interval, bool enabled = true);
    int interval() const { return m_timer.interval(); }
    void setInterval(int ms);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

signals:
    void Tick();

private:
    QTimer m_timer;
    bool m_enabled = false;
};

} // namespace ui
