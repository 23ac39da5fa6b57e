#include "activecontrol.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

// An object being destroyed has already lost the classes derived from the one whose
// destructor runs: a control or window in that state raises nothing any more, since the
// handlers would reach what is gone.
bool whole(const QObject *object, const QMetaObject *asClass)
{
    return object->metaObject()->inherits(asClass);
}

bool isPopup(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

class ControlHook;
class WindowMemory;

// Follows the toolkit's focus and turns its changes into changes of each window's active
// control. The focus the toolkit reports moves with the window's activation too; the active
// control does not.
class ActiveControls : public QObject
{
public:
    static ActiveControls &instance();
    static ActiveControls *existing() { return s_instance; }

    QHash<const QWidget *, ControlHook *> hooks;
    QHash<const QWidget *, WindowMemory *> windows;

    // Makes `control` (a tracked control, another widget, or null for none) the active
    // control of `window`, telling the control that ceases to be it and the one that
    // becomes it.
    void change(QWidget *window, QWidget *control);

private:
    using QObject::QObject;
    void focusChanged(QWidget *old, QWidget *now);
    // The tracked control the focus widget lies in (a combo's text, a grid's cell editor),
    // or the focus widget itself.
    QWidget *controlOf(QWidget *focus) const;
    void tell(QWidget *control, bool entered);

    static inline QPointer<ActiveControls> s_instance;
};

class ControlHook : public QObject
{
public:
    ControlHook(QWidget *control, std::function<void(bool)> changed)
        : QObject(control)
        , changed(std::move(changed))
        , m_control(control)
        , m_class(control->metaObject())
    {
        ActiveControls::instance().hooks.insert(control, this);
    }
    ~ControlHook() override
    {
        if (ActiveControls *controls = ActiveControls::existing())
            controls->hooks.remove(m_control);
    }
    bool whole() const { return ui::whole(m_control, m_class); }

    std::function<void(bool)> changed;

private:
    const QWidget *m_control;
    const QMetaObject *m_class;
};

// A window's active control, kept while the window loses and regains its activation.
class WindowMemory : public QObject
{
public:
    explicit WindowMemory(QWidget *window)
        : QObject(window)
        , m_window(window)
        , m_class(window->metaObject())
    {
        ActiveControls::instance().windows.insert(window, this);
        window->installEventFilter(this);
    }
    ~WindowMemory() override
    {
        if (ActiveControls *controls = ActiveControls::existing())
            controls->windows.remove(m_window);
    }
    bool whole() const { return ui::whole(m_window, m_class); }

    QPointer<QWidget> active;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A window hidden by the program (not minimised) has no active control: shown
        // again, it enters the control that takes its first focus anew.
        if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous())
            ActiveControls::instance().change(m_window, nullptr);
        return false;
    }

private:
    QWidget *m_window;
    const QMetaObject *m_class;
};

ActiveControls &ActiveControls::instance()
{
    if (!s_instance) {
        s_instance = new ActiveControls(QCoreApplication::instance());
        connect(qApp, &QApplication::focusChanged, s_instance.data(),
            [](QWidget *old, QWidget *now) { s_instance->focusChanged(old, now); });
    }
    return *s_instance;
}

void ActiveControls::focusChanged(QWidget *old, QWidget *now)
{
    if (now) {
        // A popup takes the focus for a moment and gives it back where it was.
        if (!isPopup(now->window()))
            change(now->window(), controlOf(now));
        return;
    }
    // The focus went nowhere. A window that lost its activation keeps its control; in the
    // active window the control let the focus go (hidden or disabled, with no other control
    // to take it over).
    if (old && old->window() == QApplication::activeWindow() && !isPopup(old->window()))
        change(old->window(), nullptr);
}

QWidget *ActiveControls::controlOf(QWidget *focus) const
{
    for (QWidget *w = focus; w && !w->isWindow(); w = w->parentWidget())
        if (hooks.contains(w))
            return w;
    return focus;
}

void ActiveControls::change(QWidget *window, QWidget *control)
{
    WindowMemory *memory = windows.value(window);
    if (!memory) {
        if (!control)
            return;
        memory = new WindowMemory(window);
    }
    if (memory->active == control || !memory->whole())
        return;
    const QPointer<WindowMemory> kept(memory);
    const QPointer<QWidget> left = memory->active;
    memory->active = nullptr;
    if (left)
        tell(left, false);
    // A LostFocus handler that moved the focus on has made that change itself.
    if (!kept || kept->active)
        return;
    kept->active = control;
    if (control)
        tell(control, true);
}

void ActiveControls::tell(QWidget *control, bool entered)
{
    const QPointer<ControlHook> hook = hooks.value(control);
    if (!hook || !hook->whole())
        return;
    ActiveControlEvent event(entered);
    QCoreApplication::sendEvent(control, &event);
    if (hook && hook->changed)
        hook->changed(entered);
}

} // namespace

ActiveControlEvent::ActiveControlEvent(bool entered)
    : QEvent(eventType())
    , m_entered(entered)
{ }

QEvent::Type ActiveControlEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void trackActiveControl(QWidget *control, std::function<void(bool entered)> changed)
{
    if (ControlHook *hook = ActiveControls::instance().hooks.value(control)) {
        if (changed)
            hook->changed = std::move(changed);
        return;
    }
    new ControlHook(control, std::move(changed));
}

} // namespace ui
