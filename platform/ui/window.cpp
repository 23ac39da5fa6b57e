#include "window.h"

#include "controls.h"
#include "datacontrols.h"
#include "msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QWindow>
#include <algorithm>
#include <map>

namespace ui {

namespace {

struct RegistryState
{
    QHash<QString, Registry::Factory> factories;
    std::map<QString, QPointer<Window>> loaded;
    // Windows whose load step runs inside their own showing, and the windows shown with one
    // of them as owner meanwhile, in the order they were shown.
    QSet<QString> loadingToShow;
    QList<QPointer<Window>> waitingForOwner;
};

RegistryState &state()
{
    static RegistryState s;
    return s;
}

// The buttons of the title bar stay those of a plain window.
constexpr Qt::WindowFlags kOwnedWindow = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

void bringToFront(QWidget &w)
{
    // The headless platform of the tests cannot raise windows and says so at every call.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    w.raise();
    w.activateWindow();
    // Owned windows stay above their owner. Window managers keep them there; a desktop
    // without one would bury a window shown during its owner's load step under the owner.
    for (QObject *child : w.children())
        if (auto *owned = qobject_cast<QWidget *>(child);
            owned && owned->isWindow() && owned->isVisible())
            owned->raise();
}

// A window manager keeps a window above its owner only when the owner was on screen before
// the window came: a window shown while its owner still waits hidden in its load step (the
// about window and the schedule window at start-up) is never taken for the owner's, and
// goes under it at the first click on the owner, or at once. Such a window comes on screen
// right after its owner, in the order it was shown in.
bool ownerStillLoading(const QWidget *owner)
{
    const auto *window = qobject_cast<const Window *>(owner);
    return window && !window->isVisible() && state().loadingToShow.contains(window->name())
        && Registry::loaded(window->name()) == window;
}

void showWaitingFor(Window &owner)
{
    QList<QPointer<Window>> waiting;
    auto &all = state().waitingForOwner;
    for (auto it = all.begin(); it != all.end();) {
        if (*it && (*it)->parentWidget() != &owner) {
            ++it;
            continue;
        }
        if (*it)
            waiting << *it;
        it = all.erase(it);
    }
    for (const QPointer<Window> &w : waiting) {
        // One unloaded meanwhile is not shown.
        if (!w || Registry::loaded(w->name()) != w || w->parentWidget() != &owner)
            continue;
        w->createWinId();
        owner.createWinId();
        if (QWindow *handle = w->windowHandle())
            handle->setTransientParent(owner.windowHandle());
        w->show();
    }
}

// A control the user tabs to: one that takes the focus from Tab itself, not a part of such
// a control (a combo's text or a picker's, which hand their focus to it).
bool isTabStop(const QWidget *control, const QWidget *window)
{
    if (control->focusProxy() || !(control->focusPolicy() & Qt::TabFocus))
        return false;
    for (const QWidget *w = control->parentWidget(); w && w != window; w = w->parentWidget())
        if (w->focusPolicy() & Qt::TabFocus)
            return false;
    return true;
}

QString canonical(const QString &name)
{
    for (const QString &known : Registry::names())
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            return known;
    return name;
}

} // namespace

Window::Window(const QString &name, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCaption(QString());
}

Window::~Window() = default;

void Window::setCaption(const QString &caption)
{
    m_caption = caption;
    // The toolkit names a window without a title after the program: a window designed
    // without a caption shows a blank one instead.
    setWindowTitle(caption.isEmpty() ? QStringLiteral(" ") : caption);
}

void Window::setTabOrder(std::initializer_list<QWidget *> controls)
{
    // The toolkit gives the first focus to the first control of its chain after the window,
    // which is the first control made. Chaining the whole order (the controls named, then
    // every other tab stop as the chain has it) leaves the first control named where it
    // stood and puts every other one after it: before it in the chain stays only what
    // takes no focus.
    QList<QWidget *> order(controls);
    for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (isTabStop(w, this) && !order.contains(w))
            order << w;
    // The toolkit takes a control that comes round past the window to the next one as
    // already followed by it: a stop put last for the while keeps the chain from coming
    // round.
    QWidget end(this);
    end.setFocusPolicy(Qt::TabFocus);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void Window::setAlpha(int alpha)
{
    m_alpha = std::clamp(alpha, 0, 255);
    // The headless platform of the tests has no opacity and says so at every call.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    setWindowOpacity(m_alpha / 255.0);
}

QWidget *Window::control(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    const auto children = findChildren<QWidget *>();
    for (QWidget *w : children)
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

void Window::closeEvent(QCloseEvent *event)
{
    // Closing a window with its close box unloads it.
    event->accept();
    if (!m_unloading && Registry::loaded(name()) == this)
        Registry::unload(name());
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// ---------------------------------------------------------------------------------------------

const QStringList &Registry::names()
{
    static const QStringList names = {QStringLiteral("frmMain"), QStringLiteral("frmAbout"),
        QStringLiteral("Form1"), QStringLiteral("Form2"), QStringLiteral("Form3"),
        QStringLiteral("Form4"), QStringLiteral("Form5"), QStringLiteral("Form7"),
        QStringLiteral("Form8"), QStringLiteral("Form9"), QStringLiteral("Form10"),
        QStringLiteral("Form11"), QStringLiteral("Form13"), QStringLiteral("Form14"),
        QStringLiteral("Form15"), QStringLiteral("Form17"), QStringLiteral("Form18"),
        QStringLiteral("Form19"), QStringLiteral("Form20")};
    return names;
}

void Registry::registerWindow(const QString &name, Factory factory)
{
    state().factories.insert(canonical(name), std::move(factory));
}

bool Registry::isBuilt(const QString &name)
{
    return state().factories.contains(canonical(name));
}

bool Registry::isLoaded(const QString &name)
{
    return loaded(name) != nullptr;
}

Window *Registry::loaded(const QString &name)
{
    auto &map = state().loaded;
    const auto it = map.find(canonical(name));
    if (it == map.end())
        return nullptr;
    if (!it->second) {
        map.erase(it);
        return nullptr;
    }
    return it->second.data();
}

Window &Registry::get(const QString &name)
{
    const QString key = canonical(name);
    if (Window *w = loaded(key))
        return *w;
    assertNoTransaction("A window load");
    const auto factory = state().factories.value(key);
    Window *w = factory ? factory() : new Window(key);
    w->m_standIn = !factory;
    w->setObjectName(key);
    // Registered before its load step runs, so the step can reach its own window.
    state().loaded[key] = w;
    w->Form_Load();
    return *w;
}

void Registry::show(const QString &name, ShowMode mode, QWidget *owner)
{
    const QString key = canonical(name);
    if (!loaded(key)) {
        state().loadingToShow.insert(key);
        const auto loadEnded = qScopeGuard([key] { state().loadingToShow.remove(key); });
        try {
            get(key);
        } catch (...) {
            // A load step that fails leaves the windows it showed as they would have been.
            if (Window *failed = loaded(key))
                showWaitingFor(*failed);
            throw;
        }
    }
    Window &w = get(key);
    // A modal window shown without an owner stays above the window it was opened from, so
    // that nothing the user clicks can cover it while it waits. It is kept apart from that
    // window all the same: unloading one never discards the other.
    if (!owner && mode == ShowMode::Modal && !w.parentWidget())
        keepAboveOpener(w);
    if (owner && w.parentWidget() != owner) {
        const TwipRect g = ui::geometry(&w);
        // A dialog for the window manager: it stays above its owner, whatever is clicked.
        w.setParent(owner, kOwnedWindow);
        placeAgain(&w, g);
    }
    auto &waiting = state().waitingForOwner;
    if (mode == ShowMode::Modeless && ownerStillLoading(owner)) {
        if (!waiting.contains(&w))
            waiting << &w;
        return;
    }
    waiting.removeAll(&w);
    if (mode == ShowMode::Modal) {
        assertNoTransaction("A modal window");
        QPointer<Window> guard(&w);
        w.setWindowModality(Qt::ApplicationModal);
        w.show();
        showWaitingFor(w);
        bringToFront(w);
        QEventLoop loop;
        QObject::connect(&w, &QObject::destroyed, &loop, &QEventLoop::quit);
        // The modal show ends when the window is hidden or unloaded.
        struct HideWatcher : QObject
        {
            QEventLoop *loop;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Hide)
                    loop->quit();
                return false;
            }
        } watcher;
        watcher.loop = &loop;
        w.installEventFilter(&watcher);
        if (w.isVisible())
            loop.exec();
        if (guard) {
            guard->removeEventFilter(&watcher);
            guard->setWindowModality(Qt::NonModal);
        }
        return;
    }
    w.show();
    showWaitingFor(w);
    bringToFront(w);
}

void Registry::unload(const QString &name)
{
    const QString key = canonical(name);
    Window *w = loaded(key);
    if (!w || w->m_unloading)
        return;
    // The flag only keeps the step from running twice while it runs: a step that fails
    // leaves the window loaded, and it can be unloaded again later.
    w->m_unloading = true;
    const auto clearFlag = qScopeGuard([w] { w->m_unloading = false; });
    // A typed grid edit goes with the window only after it was saved, or told as refused.
    saveEditsBeforeUnload(w);
    w->Form_Unload();
    state().loaded.erase(key);
    w->hide();
    // Discarded once control returns to the event loop: the caller may be one of its
    // own handlers. Its timers stop now.
    for (Timer *timer : w->findChildren<Timer *>())
        timer->setEnabled(false);
    w->deleteLater();
}

void Registry::unloadAll()
{
    QStringList keys;
    for (const auto &[key, w] : state().loaded)
        keys << key;
    for (const QString &key : keys)
        unload(key);
}

void Registry::saveAllEdits()
{
    // A window owned by another is among its owner's children, saved with it.
    const auto ownedByALoadedWindow = [](const QWidget *w) {
        for (const QWidget *owner = w->parentWidget(); owner; owner = owner->parentWidget())
            if (const auto *window = qobject_cast<const Window *>(owner))
                if (loaded(window->name()) == window)
                    return true;
        return false;
    };
    for (const QString &name : names())
        if (Window *w = loaded(name); w && !ownedByALoadedWindow(w))
            saveEditsBeforeUnload(w);
}

QString Registry::controlText(const QString &window, const QString &control)
{
    Window &w = get(window);
    return textOf(w.control(control));
}

void Registry::setControlText(const QString &window, const QString &control, const QString &text)
{
    Window &w = get(window);
    setTextOf(w.control(control), text);
}

void Registry::reset()
{
    for (auto &[key, w] : state().loaded)
        if (w)
            delete w.data();
    state().loaded.clear();
    state().factories.clear();
    state().loadingToShow.clear();
    state().waitingForOwner.clear();
}

void keepAboveOpener(QWidget &window)
{
    QWidget *opener = QApplication::activeWindow();
    if (!opener || opener == &window) {
        QWidget *main = Registry::loaded(QStringLiteral("frmMain"));
        opener = main && main != &window && main->isVisible() ? main : nullptr;
    }
    if (!opener)
        return;
    // For the window manager the window becomes a dialog of the other one, which keeps it
    // above that one.
    if (!window.isVisible() && window.windowType() != Qt::Dialog) {
        const TwipRect g = ui::geometry(&window);
        window.setWindowFlags(kOwnedWindow);
        placeAgain(&window, g);
    }
    window.createWinId();
    opener->createWinId();
    if (QWindow *handle = window.windowHandle())
        handle->setTransientParent(opener->windowHandle());
}

QString textOf(const QWidget *control)
{
    if (!control)
        return {};
    if (auto *m = qobject_cast<const MaskEdBox *>(control))
        return m->text();
    if (auto *e = qobject_cast<const QLineEdit *>(control))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(control))
        return c->currentText();
    if (auto *l = qobject_cast<const QLabel *>(control))
        return l->text();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(control))
        return p->toPlainText();
    if (auto *d = qobject_cast<const QDateEdit *>(control))
        return d->date().toString(QStringLiteral("dd/MM/yyyy"));
    if (auto *b = qobject_cast<const QAbstractButton *>(control))
        return b->text();
    return control->property("text").toString();
}

void setTextOf(QWidget *control, const QString &text)
{
    if (!control)
        return;
    if (auto *m = qobject_cast<MaskEdBox *>(control))
        m->setText(text);
    else if (auto *e = qobject_cast<QLineEdit *>(control))
        e->setText(text);
    else if (auto *c = qobject_cast<QComboBox *>(control)) {
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
    } else if (auto *l = qobject_cast<Label *>(control))
        l->setCaption(text);
    else if (auto *l = qobject_cast<QLabel *>(control))
        l->setText(text);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(control))
        p->setPlainText(text);
    else if (auto *d = qobject_cast<QDateEdit *>(control))
        d->setDate(QDate::fromString(text, QStringLiteral("dd/MM/yyyy")));
    else if (auto *b = qobject_cast<QAbstractButton *>(control))
        b->setText(text);
    else
        control->setProperty("text", text);
}

} // namespace ui
