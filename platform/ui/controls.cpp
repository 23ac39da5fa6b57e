#include "controls.h"

#include "activecontrol.h"
#include "controls_p.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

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
    setStacking(this, Stacking::Windowless);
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
    // A frame is a panel of its own: it hides what lies under it with its container's
    // colour, or with the back colour its window gives it.
    setAutoFillBackground(true);
}

// The line runs through the middle of the title, the title on a gap of the background: a
// frame placed a title's height below the top of another one stands under that one's line,
// and the inside is the background itself, with no shading of the style's.
void Frame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QRect box = rect().adjusted(0, title().isEmpty() ? 0 : metrics.height() / 2, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(box.adjusted(1, 1, 0, 0));
    if (title().isEmpty())
        return;
    // A title too long for its place moves left, down to the frame's edge; one wider than the
    // frame keeps its start there and is cut at the right, where a count or a name the program
    // wrote at its start would otherwise be lost.
    const int room = metrics.horizontalAdvance(title()) + 4;
    if (room > width()) {
        const QRect caption(0, 0, width(), metrics.height());
        painter.fillRect(caption, palette().brush(backgroundRole()));
        style()->drawItemText(&painter, caption.adjusted(2, 0, 0, 0),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
            title(), QPalette::WindowText);
        return;
    }
    const int left = std::clamp(width() - room - 2, 0, 8);
    const QRect caption(left, 0, room, metrics.height());
    painter.fillRect(caption, palette().brush(backgroundRole()));
    style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
        isEnabled(), title(), QPalette::WindowText);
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

Line::Line(
    QWidget *parent, const QString &name, double left, double top, double width, double height)
    : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(width >= height ? QFrame::HLine : QFrame::VLine);
    place(this, left, top, width, height);
    setStacking(this, Stacking::Windowless);
}

Shape::Shape(QWidget *parent, const QString &name, double left, double top, double width,
    double height, const QColor &fillColor)
    : QWidget(parent)
    , m_fill(fillColor)
{
    setObjectName(name);
    place(this, left, top, width, height);
    setStacking(this, Stacking::Windowless);
}

void Shape::setFillColor(const QColor &color)
{
    if (color == m_fill)
        return;
    m_fill = color;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_fill);
}

} // namespace ui
