#include "controls.h"

#include "activecontrol.h"
#include "controls_p.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace ui {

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

} // namespace ui
