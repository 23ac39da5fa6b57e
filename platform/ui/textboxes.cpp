#include "controls.h"

#include "activecontrol.h"
#include "controls_p.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>
#include <algorithm>

namespace ui {

// The box's limit, applied to the user's edits only. A line edit's own maximum length
// would cut every text set into it, the program's included.
class TypingLimit : public QValidator
{
public:
    explicit TypingLimit(TextBox *box)
        : QValidator(box)
        , m_box(box)
    { }

    State validate(QString &input, int &pos) const override
    {
        // Setting a text clears the box's undo history before the text is checked, and so
        // does undoing every edit of the user's: a text with nothing to undo is the
        // program's, and is kept whole.
        if (!m_box->isUndoAvailable()) {
            m_box->m_programLength = static_cast<int>(input.size());
            return Acceptable;
        }
        if (m_box->m_limit <= 0)
            return Acceptable;
        // The box held no more than this before the edit, so what is too much was just
        // put in, and it ends at the caret: what fits of it is kept. Into a full box
        // nothing goes, and the edit is undone whole.
        const int room = std::max(m_box->m_limit, m_box->m_programLength);
        const int excess = static_cast<int>(input.size()) - room;
        if (excess <= 0)
            return Acceptable;
        if (m_box->m_length >= room || pos < excess)
            return Invalid;
        input.remove(pos - excess, excess);
        pos -= excess;
        return Acceptable;
    }

private:
    TextBox *m_box;
};

TextBox::TextBox(QWidget *parent, const QString &name, double left, double top, double width,
    double height, const QString &text)
    : QLineEdit(text, parent)
    , m_length(static_cast<int>(text.size()))
{
    setObjectName(name);
    place(this, left, top, width, height);
    setCursorPosition(0);
    raiseFocusEvents(this);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_length = static_cast<int>(text.size());
        // Set before Change runs, so that a caret the window's Change places stands. A text
        // with nothing to undo is the program's, not the user's.
        if (!hasFocus() && !isUndoAvailable())
            setCursorPosition(0);
        emit Change();
    });
}

void TextBox::setText(const QString &text)
{
    const bool same = text == QLineEdit::text();
    QLineEdit::setText(text);
    // The toolkit moves the caret to the end even when the text stays as it was.
    if (same && !hasFocus())
        setCursorPosition(0);
}

int TextBox::maxLength() const
{
    return m_limit > 0 ? m_limit : QLineEdit::maxLength();
}

void TextBox::setMaxLength(int length)
{
    m_limit = std::max(length, 0);
    if (!validator())
        setValidator(new TypingLimit(this));
}

int TextBox::selStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int TextBox::selLength() const
{
    return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
}

void TextBox::setSelStart(int start)
{
    setCursorPosition(qBound(0, start, static_cast<int>(text().size())));
}

void TextBox::setSelLength(int length)
{
    const int start = cursorPosition();
    if (length <= 0)
        deselect();
    else
        setSelection(start, qMin(length, static_cast<int>(text().size()) - start));
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    QKeyEvent *replacement = nullptr;
    if (!filterKeyPress(
            event, [this](int &code) { emit KeyPress(code); }, &replacement))
        return;
    QLineEdit::keyPressEvent(replacement ? replacement : event);
    delete replacement;
}

void TextBox::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit KeyUp(event->key());
}

void TextBox::mousePressEvent(QMouseEvent *event)
{
    m_doubleClick = false;
    QLineEdit::mousePressEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (!std::exchange(m_doubleClick, false) && event->button() == Qt::LeftButton)
        emit Click();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    m_doubleClick = true;
}

// ---------------------------------------------------------------------------------------------

MultiLineTextBox::MultiLineTextBox(
    QWidget *parent, const QString &name, double left, double top, double width, double height)
    : QPlainTextEdit(parent)
{
    setObjectName(name);
    place(this, left, top, width, height);
    // Tab and Shift+Tab move the focus, as in a one-line box; they type no tab character.
    setTabChangesFocus(true);
    raiseFocusEvents(this);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (toPlainText() != m_last) {
            m_last = toPlainText();
            emit Change();
        }
    });
}

void MultiLineTextBox::setText(const QString &text)
{
    setPlainText(text);
}

void MultiLineTextBox::selectAll()
{
    QPlainTextEdit::selectAll();
}

void MultiLineTextBox::keyPressEvent(QKeyEvent *event)
{
    QKeyEvent *replacement = nullptr;
    if (!filterKeyPress(
            event, [this](int &code) { emit KeyPress(code); }, &replacement))
        return;
    QPlainTextEdit::keyPressEvent(replacement ? replacement : event);
    delete replacement;
}

void MultiLineTextBox::keyReleaseEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit KeyUp(event->key());
}

void MultiLineTextBox::mousePressEvent(QMouseEvent *event)
{
    m_doubleClick = false;
    QPlainTextEdit::mousePressEvent(event);
}

// After the base class, so that a handler reads the caret where the click left it.
void MultiLineTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    if (!std::exchange(m_doubleClick, false) && event->button() == Qt::LeftButton)
        emit Click();
}

void MultiLineTextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    m_doubleClick = true;
}

// ---------------------------------------------------------------------------------------------

const QString MaskEdBox::Empty = QStringLiteral("__/__/____");

MaskEdBox::MaskEdBox(
    QWidget *parent, const QString &name, double left, double top, double width, double height)
    : TextBox(parent, name, left, top, width, height)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
}

// A text that does not fit the mask keeps the digits that do, in their places; the
// empty text, or the prompts alone, give the empty box.
void MaskEdBox::setText(const QString &text)
{
    TextBox::setText(QString(text).replace(QLatin1Char('_'), QLatin1Char(' ')));
}

} // namespace ui
