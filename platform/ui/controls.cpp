#include "controls.h"

#include "pictureimage.h"
#include "activecontrol.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QValidator>
#include <algorithm>
#include <utility>

namespace ui {

namespace {

const char *const kBackColor = "backColor";
const char *const kForeColor = "foreColor";

QPalette::ColorRole backRole(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractItemView *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QComboBox *>(w))
        return QPalette::Base;
    if (qobject_cast<const QAbstractButton *>(w))
        return QPalette::Button;
    return QPalette::Window;
}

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
bool endsClick(const QMouseEvent *event, const QWidget *control, bool &doubleClick)
{
    if (std::exchange(doubleClick, false))
        return false;
    return event->button() == Qt::LeftButton
        && control->rect().contains(event->position().toPoint());
}

} // namespace

int keyAscii(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace)
        return 8;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return 13;
    if (event->key() == Qt::Key_Escape)
        return 27;
    const QString t = event->text();
    if (t.size() == 1 && !t.at(0).isNull() && t.at(0).unicode() >= 32)
        return t.at(0).unicode();
    return 0;
}

bool relayComboKeys(QEvent *event, const std::function<void(int &)> &keyPress,
    const std::function<void(int)> &keyUp)
{
    if (event->type() == QEvent::KeyPress) {
        int code = keyAscii(static_cast<QKeyEvent *>(event));
        if (code != 0) {
            keyPress(code);
            return code == 0;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!key->isAutoRepeat())
            keyUp(key->key());
    }
    return false;
}

namespace {

// Sends the cursor of a combo's text back to the start after a change that came from the
// program; keys and clicks in the box are the user's and keep it where they put it.
class ComboTextStart : public QObject
{
public:
    ComboTextStart(QComboBox *combo, QLineEdit *edit)
        : QObject(edit)
        , m_edit(edit)
    {
        // Keys sent to the combo reach its text without passing the text's own filters.
        edit->installEventFilter(this);
        combo->installEventFilter(this);
        connect(edit, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
            // A selection made by the program stands as it was made.
            if (now != 0 && !m_byUser && !m_edit->hasFocus() && !m_edit->hasSelectedText())
                m_edit->setCursorPosition(0);
        });
        // A choice from the list comes selected whole: the selection runs back to the start.
        connect(combo, &QComboBox::activated, this, [this] {
            const int length = static_cast<int>(m_edit->text().size());
            if (m_edit->selectedText().size() == length)
                m_edit->setSelection(length, -length);
            else
                m_edit->setCursorPosition(0);
        });
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            // Whatever the event changes, it changes while it is being handled.
            m_byUser = true;
            QTimer::singleShot(0, this, [this] { m_byUser = false; });
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit *m_edit;
    bool m_byUser = false;
};

} // namespace

void showComboTextStart(QComboBox *combo)
{
    if (QLineEdit *edit = combo->lineEdit())
        new ComboTextStart(combo, edit);
}

void setBackColor(QWidget *control, const QColor &color)
{
    control->setProperty(kBackColor, color);
    QPalette p = control->palette();
    p.setColor(backRole(control), color);
    const auto *label = qobject_cast<const Label *>(control);
    if (backRole(control) == QPalette::Window && (!label || label->backStyle() == Label::Opaque))
        control->setAutoFillBackground(true);
    control->setPalette(p);
}

QColor backColor(const QWidget *control)
{
    const QVariant v = control->property(kBackColor);
    if (v.isValid())
        return v.value<QColor>();
    return control->palette().color(backRole(control));
}

void setForeColor(QWidget *control, const QColor &color)
{
    control->setProperty(kForeColor, color);
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::ButtonText, color);
    control->setPalette(p);
}

QColor foreColor(const QWidget *control)
{
    const QVariant v = control->property(kForeColor);
    if (v.isValid())
        return v.value<QColor>();
    return control->palette().color(QPalette::WindowText);
}

void setFont(QWidget *control, const QString &family, double points, bool bold, bool italic)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    control->setFont(f);
}

// ---------------------------------------------------------------------------------------------

Label::Label(QWidget *parent, const QString &name, const QString &caption, double left, double top,
    double width, double height)
    : QLabel(caption, parent)
{
    setObjectName(name);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(this, left, top, width, height);
}

void Label::setCaption(const QString &caption)
{
    if (caption == text())
        return;
    setText(caption);
    emit Change();
}

void Label::setBackStyle(int style)
{
    m_backStyle = style == Transparent ? Transparent : Opaque;
    setAutoFillBackground(m_backStyle == Opaque);
}

void Label::mousePressEvent(QMouseEvent *event)
{
    m_doubleClick = false;
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    if (endsClick(event, this, m_doubleClick))
        emit Click();
    QLabel::mouseReleaseEvent(event);
}

void Label::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class hands the event on as a press, which clears the flag: set it after.
    QLabel::mouseDoubleClickEvent(event);
    m_doubleClick = true;
    emit DblClick();
}

void Label::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove();
    QLabel::mouseMoveEvent(event);
}

// ---------------------------------------------------------------------------------------------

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

CommandButton::CommandButton(QWidget *parent, const QString &name, const QString &caption,
    double left, double top, double width, double height)
    : QPushButton(caption, parent)
{
    setObjectName(name);
    setAutoDefault(false);
    place(this, left, top, width, height);
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

void CommandButton::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove();
    QPushButton::mouseMoveEvent(event);
}

void CommandButton::paintEvent(QPaintEvent *event)
{
    // A caption wider than its button wraps onto further lines instead of being cut off.
    const QRect room = rect().adjusted(4, 2, -4, -2);
    if (text().isEmpty() || fontMetrics().horizontalAdvance(text()) <= room.width()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setPen(option.palette.color(
        isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, text());
}

Frame::Frame(QWidget *parent, const QString &name, const QString &caption, double left, double top,
    double width, double height)
    : QGroupBox(caption, parent)
{
    setObjectName(name);
    place(this, left, top, width, height);
}

CheckBox::CheckBox(QWidget *parent, const QString &name, const QString &caption, double left,
    double top, double width, double height)
    : QCheckBox(caption, parent)
{
    setObjectName(name);
    place(this, left, top, width, height);
    // A change of the value from code clicks too, as the user's does: unticking a box from
    // code runs the handler that disables what the tick enabled.
    connect(this, &QCheckBox::toggled, this, &CheckBox::Click);
}

// ---------------------------------------------------------------------------------------------

ListBox::ListBox(QWidget *parent, const QString &name, double left, double top, double width,
    double height, int arrayIndex)
    : QListWidget(parent)
    , m_index(arrayIndex)
{
    setObjectName(name);
    place(this, left, top, width, height);
    connect(this, &QListWidget::itemClicked, this, [this] { emit Click(m_index); });
    // A choice by keyboard or from code is a click too; a mouse press clicks on release.
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_mousePress && !m_focusing && row >= 0)
            emit Click(m_index);
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(m_index); });
}

void ListBox::focusInEvent(QFocusEvent *event)
{
    // Qt makes the first entry current when a list without one takes the focus; the
    // user has chosen nothing, so the list stays without a choice and nothing fires.
    const bool hadChoice = currentRow() >= 0;
    m_focusing = true;
    QListWidget::focusInEvent(event);
    if (!hadChoice && currentRow() >= 0)
        setCurrentRow(-1);
    m_focusing = false;
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
    m_mousePress = true;
    QListWidget::mousePressEvent(event);
    m_mousePress = false;
}

void ListBox::setListIndex(int index)
{
    setCurrentRow(index);
}

QString ListBox::list(int index) const
{
    const QListWidgetItem *it = item(index);
    return it ? it->text() : QString();
}

QString ListBox::text() const
{
    return list(currentRow());
}

void ListBox::addItem(const QString &text, const QVariant &itemData)
{
    auto *entry = new QListWidgetItem(text);
    entry->setData(Qt::UserRole, itemData);
    QListWidget::addItem(entry);
}

QVariant ListBox::itemData(int index) const
{
    const QListWidgetItem *it = item(index);
    return it ? it->data(Qt::UserRole) : QVariant();
}

// ---------------------------------------------------------------------------------------------

ComboBox::ComboBox(QWidget *parent, const QString &name, double left, double top, double width,
    double height, bool editable)
    : QComboBox(parent)
{
    setObjectName(name);
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    place(this, left, top, width, height);
    raiseFocusEvents(this);
    if (editable) {
        showComboTextStart(this);
        lineEdit()->installEventFilter(this);
        connect(this, &QComboBox::editTextChanged, this, [this](const QString &text) {
            if (text != m_last) {
                m_last = text;
                emit Change();
            }
        });
    }
    connect(this, &QComboBox::activated, this, [this] {
        if (!m_programChange)
            emit Click();
    });
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!isEditable() && currentText() != m_last) {
            m_last = currentText();
            emit Change();
        }
    });
}

void ComboBox::setText(const QString &text)
{
    m_programChange = true;
    if (isEditable()) {
        setEditText(text);
    } else {
        setCurrentIndex(findText(text, Qt::MatchFixedString));
    }
    m_programChange = false;
}

int ComboBox::listIndex() const
{
    const int i = currentIndex();
    return (isEditable() && i >= 0 && itemText(i) != currentText()) ? -1 : i;
}

void ComboBox::setListIndex(int index)
{
    setCurrentIndex(index);
    if (isEditable())
        setEditText(index >= 0 ? itemText(index) : QString());
}

bool ComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (isEditable() && watched == lineEdit()
        && relayComboKeys(
            event, [this](int &code) { emit KeyPress(code); },
            [this](int code) { emit KeyUp(code); }))
        return true;
    return QComboBox::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------

PictureBox::PictureBox(QWidget *parent, const QString &name, double left, double top, double width,
    double height, bool stretch)
    : QLabel(parent)
    , m_stretch(stretch)
{
    setObjectName(name);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(this, left, top, width, height);
}

bool PictureBox::loadPicture(const QString &path)
{
    m_picture = QPixmap();
    m_path = path;
    m_natural = pictureFileSize(path);
    m_shown = QPixmap();
    m_shownFor = QSize();
    refresh();
    return hasPicture();
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_path.clear();
    m_picture = picture;
    m_natural = picture.size();
    m_shown = QPixmap();
    m_shownFor = QSize();
    refresh();
}

void PictureBox::clearPicture()
{
    m_path.clear();
    m_picture = QPixmap();
    m_natural = QSize();
    m_shown = QPixmap();
    m_shownFor = QSize();
    refresh();
}

void PictureBox::setStretch(bool stretch)
{
    m_stretch = stretch;
    refresh();
}

// A file's picture is painted by paintEvent; a picture given whole is the label's own.
void PictureBox::refresh()
{
    if (m_picture.isNull()) {
        QLabel::clear();
        update();
        return;
    }
    setPixmap(m_stretch ? m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        : m_picture);
}

// The box in pixels the picture is shown in: device pixels when stretched to it.
QSize PictureBox::shownBox() const
{
    return m_stretch ? (QSizeF(size()) * devicePixelRatioF()).toSize() : size();
}

bool PictureBox::shownIsCurrent() const
{
    return shownBox() == m_shownFor && m_stretch == m_shownStretched;
}

void PictureBox::takeShown(const QImage &image)
{
    m_shownFor = shownBox();
    m_shownStretched = m_stretch;
    m_shown = QPixmap::fromImage(image);
    if (m_stretch)
        m_shown.setDevicePixelRatio(devicePixelRatioF());
}

// Decoded again only when the box or the stretching changed since the last paint; a file
// that fails to decode is not tried again until then. A picture that must be decoded whole
// is decoded once for every box of the window that shows the same file and has not been
// decoded for its size: the thumbnail's decode serves the large view as well.
const QPixmap &PictureBox::shownPicture()
{
    if (shownIsCurrent())
        return m_shown;
    m_shown = QPixmap(); // let the old one go before the new one is decoded
    const QSize box = shownBox();
    if (box.isEmpty()) {
        takeShown(QImage());
        return m_shown;
    }
    QList<PictureBox *> others;
    QList<PictureView> views {{box, m_stretch}};
    const QList<PictureBox *> boxes = window()->findChildren<PictureBox *>();
    for (PictureBox *other : boxes) {
        if (other == this || other->m_path != m_path || other->m_natural != m_natural
            || other->shownIsCurrent() || other->shownBox().isEmpty())
            continue;
        others.append(other);
        views.append({other->shownBox(), other->m_stretch});
    }
    const QList<QImage> shown = readShownPictures(m_path, m_natural, views);
    takeShown(shown.value(0));
    for (int i = 1; i < shown.size(); ++i)
        others.at(i - 1)->takeShown(shown.at(i));
    return m_shown;
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (m_path.isEmpty() || m_natural.isEmpty())
        return;
    const QPixmap &shown = shownPicture();
    if (shown.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, shown);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    m_doubleClick = false;
    QLabel::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (endsClick(event, this, m_doubleClick))
        emit Click();
    QLabel::mouseReleaseEvent(event);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class hands the event on as a press, which clears the flag: set it after.
    QLabel::mouseDoubleClickEvent(event);
    m_doubleClick = true;
    emit DblClick();
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove();
    QLabel::mouseMoveEvent(event);
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (m_stretch)
        refresh();
}

// ---------------------------------------------------------------------------------------------

Timer::Timer(QObject *parent, const QString &name, int interval, bool enabled)
    : QObject(parent)
{
    setObjectName(name);
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &Timer::Tick);
    setEnabled(enabled);
}

void Timer::setInterval(int ms)
{
    m_timer.setInterval(ms);
    if (m_enabled && ms > 0)
        m_timer.start();
    else
        m_timer.stop();
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled && m_timer.interval() > 0)
        m_timer.start();
    else
        m_timer.stop();
}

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

ProgressBar::ProgressBar(
    QWidget *parent, const QString &name, double left, double top, double width, double height)
    : QProgressBar(parent)
{
    setObjectName(name);
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
    place(this, left, top, width, height);
}

Shape::Shape(QWidget *parent, const QString &name, double left, double top, double width,
    double height, const QColor &fillColor)
    : QWidget(parent)
    , m_fill(fillColor)
{
    setObjectName(name);
    place(this, left, top, width, height);
}

void Shape::setFillColor(const QColor &color)
{
    m_fill = color;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_fill);
}

} // namespace ui
