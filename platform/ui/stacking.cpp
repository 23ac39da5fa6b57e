#include "controls.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScopedValueRollback>

// The order in which the controls of a container are drawn, and found under the mouse:
// windowless controls under the windowed ones.

namespace ui {

namespace {

const char *const kWindowless = "windowless";
// Set while the controls are put in order: the changes of order that makes are its own.
bool g_restacking = false;

bool isWindowless(const QWidget *w)
{
    return w->property(kWindowless).toBool();
}

// Moves the windowless controls that lie over a windowed one under the lowest windowed
// control, in the order they had: both kinds keep their own order.
void restack(QWidget *container)
{
    if (g_restacking)
        return;
    const QScopedValueRollback restacking(g_restacking, true);
    QWidget *lowestWindowed = nullptr;
    QList<QWidget *> over;
    for (QObject *child : container->children()) {
        if (!child->isWidgetType())
            continue;
        auto *w = static_cast<QWidget *>(child);
        if (w->isWindow())
            continue;
        if (!isWindowless(w)) {
            if (!lowestWindowed)
                lowestWindowed = w;
        } else if (lowestWindowed) {
            over << w;
        }
    }
    for (QWidget *w : over)
        w->stackUnder(lowestWindowed);
}

// Whatever changes the order of a container's controls (a control raised, lowered, or
// moved into it) ends with the windowless ones put back under the windowed ones. A
// control just made lies on top of its container: the stacking given to it puts it back.
class StackingKeeper : public QObject
{
public:
    explicit StackingKeeper(QObject *parent)
        : QObject(parent)
    { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ZOrderChange && event->type() != QEvent::ParentChange)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (QWidget *container = w->parentWidget(); container && !w->isWindow())
            restack(container);
        return false;
    }
};

void keepStacking()
{
    static QPointer<StackingKeeper> keeper;
    if (keeper || !qApp)
        return;
    keeper = new StackingKeeper(qApp);
    qApp->installEventFilter(keeper);
}

} // namespace

void setStacking(QWidget *control, Stacking stacking)
{
    control->setProperty(kWindowless, stacking == Stacking::Windowless);
    if (stacking != Stacking::Windowless)
        return;
    keepStacking();
    if (QWidget *container = control->parentWidget(); container && !control->isWindow())
        restack(container);
}

} // namespace ui
