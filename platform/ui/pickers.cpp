#include "datacontrols.h"

#include "activecontrol.h"
#include "controls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

// The controls a value is picked with: the combo bound to a table and the date picker.

namespace ui {

DataCombo::DataCombo(
    QWidget *parent, const QString &name, double left, double top, double width, double height)
    : QComboBox(parent)
{
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
    place(this, left, top, width, height);
    raiseFocusEvents(this);
    showComboTextStart(this);
    lineEdit()->installEventFilter(this);
    connect(this, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (m_filling || text == m_last)
            return;
        m_last = text;
        emit Change();
    });
    connect(this, &QComboBox::activated, this, [this] {
        if (!m_filling)
            emit Click();
    });
}

DataCombo::~DataCombo()
{
    if (m_subscription)
        m_recordset.unsubscribe(m_subscription);
}

void DataCombo::setRowSource(DataControl *control, const QString &listField)
{
    if (m_rebound)
        disconnect(m_rebound);
    m_control = control;
    m_listField = listField;
    if (control)
        m_rebound = connect(control, &DataControl::Rebound, this, [this] {
            if (m_subscription)
                m_recordset.unsubscribe(m_subscription);
            m_recordset = m_control->recordset();
            m_subscription = m_recordset.subscribe([this](ado::RecordsetEvent e) {
                if (e == ado::RecordsetEvent::RowsChanged || e == ado::RecordsetEvent::Closed)
                    fill();
            });
            fill();
        });
    if (m_subscription)
        m_recordset.unsubscribe(m_subscription);
    m_recordset = control ? control->recordset() : ado::Recordset();
    m_subscription = m_recordset.subscribe([this](ado::RecordsetEvent e) {
        if (e == ado::RecordsetEvent::RowsChanged || e == ado::RecordsetEvent::Closed)
            fill();
    });
    fill();
}

void DataCombo::setRowSource(const ado::Recordset &recordset, const QString &listField)
{
    if (m_rebound)
        disconnect(m_rebound);
    m_control = nullptr;
    m_listField = listField;
    if (m_subscription)
        m_recordset.unsubscribe(m_subscription);
    m_recordset = recordset;
    m_subscription = m_recordset.subscribe([this](ado::RecordsetEvent e) {
        if (e == ado::RecordsetEvent::RowsChanged || e == ado::RecordsetEvent::Closed)
            fill();
    });
    fill();
}

void DataCombo::fill()
{
    // Filling the list keeps the typed text and fires nothing.
    m_filling = true;
    const QString kept = currentText();
    clear();
    if (m_recordset.isOpen()) {
        const int field = m_recordset.fieldIndex(m_listField);
        if (field >= 0) {
            // One insertion for the whole list: a list of thousands of entries is added
            // item by item many times slower.
            QStringList items;
            items.reserve(m_recordset.recordCount());
            for (int r = 0; r < m_recordset.recordCount(); ++r)
                items << ado::displayText(m_recordset.valueAt(r, field));
            addItems(items);
        }
    }
    setCurrentIndex(-1);
    setEditText(kept);
    m_filling = false;
}

void DataCombo::setText(const QString &text)
{
    setEditText(text);
}

void DataCombo::setLocked(bool locked)
{
    m_locked = locked;
    lineEdit()->setReadOnly(locked);
}

int DataCombo::matchedRow() const
{
    return findText(currentText(), Qt::MatchFixedString);
}

bool DataCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit()) {
        if (m_locked && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() != Qt::Key_Tab)
            return true;
        if (relayComboKeys(
                event, [this](int &code) { emit KeyPress(code); },
                [this](int code) { emit KeyUp(code); }))
            return true;
    }
    return QComboBox::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------

DatePicker::DatePicker(
    QWidget *parent, const QString &name, double left, double top, double width, double height)
    : QDateEdit(parent)
{
    setObjectName(name);
    // The calendar names months and days in Italian whatever the machine's language; the
    // date itself keeps the program's fixed format.
    setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setDate(ado::clock::today());
    place(this, left, top, width, height);
    raiseFocusEvents(this);
    connect(this, &QDateEdit::dateChanged, this, &DatePicker::Change);
    lineEdit()->installEventFilter(this);
}

bool DatePicker::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the day, the month or the year chooses that part, as Tab and the arrows
    // do, so that the digits typed next replace it: the toolkit only puts the caret there,
    // and refuses a digit put beside the digits of a full part.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
        && !lineEdit()->hasSelectedText())
        setSelectedSection(currentSection());
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::setValue(const QDate &date)
{
    setDate(date);
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key != Qt::Key_Left && key != Qt::Key_Right)
        || (event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier))) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    // The arrows choose the whole part, as typing then replaces it; they stop at the ends
    // rather than leave the picker.
    const int step = key == Qt::Key_Right ? 1 : -1;
    const int section = std::clamp(currentSectionIndex() + step, 0, sectionCount() - 1);
    setCurrentSectionIndex(section);
    setSelectedSection(sectionAt(section));
    event->accept();
}

bool DatePicker::focusNextPrevChild(bool next)
{
    // The toolkit's picker steps through its parts before letting Tab leave.
    return QWidget::focusNextPrevChild(next);
}

} // namespace ui
