// The grid's fitting of its rows into the part of it that its window shows.
#include "datacontrols.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <utility>

namespace ui {

void DataGrid::showCurrentRow()
{
    if (!m_showPending)
        return;
    m_showPending = false;
    const QModelIndex cell = shownCellOfCurrentRow();
    if (!cell.isValid())
        return;
    scrollTo(cell);
    if (!isVisible()) {
        // Where the window will cut the grid off is known once it is shown.
        m_showPending = true;
        return;
    }
    fitIntoShownPart(cell);
    m_keepInPart = true;
    watchWhatCutsTheGridOff();
}

// A hidden column has no place on screen, and the view does not scroll to one: the row is
// brought into view on the column shown at the left edge, so that the rows come to it
// without the grid moving sideways.
QModelIndex DataGrid::shownCellOfCurrentRow() const
{
    const int index = m_recordset.isOpen() ? m_recordset.currentIndex() : -1;
    if (index < 0)
        return {};
    const int column = qMax(0, m_col);
    const int shown = isColumnHidden(column) ? columnAt(0) : column;
    return shown < 0 ? QModelIndex() : model()->index(index, shown);
}

// The row goes to the edge of the part its window shows that it lies beyond.
void DataGrid::fitIntoShownPart(const QModelIndex &cell)
{
    const QRect part = shownPart();
    const QRect rect = visualRect(cell);
    if (part.height() < rect.height()
        || (rect.top() >= part.top() && rect.bottom() <= part.bottom()))
        return;
    int by = rect.top() < part.top() ? rect.top() - part.top() : rect.bottom() - part.bottom();
    if (verticalScrollMode() == QAbstractItemView::ScrollPerItem) {
        const int height = qMax(1, rect.height());
        by = by > 0 ? (by + height - 1) / height : -((height - 1 - by) / height);
    }
    verticalScrollBar()->setValue(verticalScrollBar()->value() + by);
}

// The part of the viewport that its window shows: a window shorter than its design, on a
// small screen, cuts its grids off at its bottom edge.
QRect DataGrid::shownPart() const
{
    QRect part = viewport()->rect();
    for (QWidget *w = viewport()->parentWidget(); w; w = w->parentWidget()) {
        part &= QRect(viewport()->mapFrom(w, QPoint(0, 0)), w->size());
        if (w->isWindow())
            break;
    }
    return part;
}

// A window shorter than its design cuts the grid off at the window's bottom edge; the grid's
// viewport ends there, so that the scroll range brings the last rows into the part the window
// shows (for the program's moves and the user's scrolling alike) instead of below its edge.
void DataGrid::updateGeometries()
{
    if (m_layingOut)
        return;
    m_layingOut = true;
    // The table lays the viewport out whole, which cuts the scroll range short of the rows
    // the shorter viewport scrolls to: the rows shown are put back once it ends at the edge.
    const int scrolled = verticalScrollBar()->value();
    // Ending the viewport at the edge can show the scroll bar, which narrows the viewport
    // the table has just laid the headings out for: they are laid out once more for it.
    for (int pass = 0; pass < 2; ++pass) {
        QTableView::updateGeometries();
        const int cut = cutOffBelowItsWindow();
        if (cut <= 0)
            break;
        const int width = viewport()->width();
        // The scroll area shows or hides the scroll bar by the range it finds as the margin
        // lays the viewport out: the range is the shorter viewport's already, or the bar the
        // table hid for the whole one would come and go with every layout, without end.
        fitScrollRangeToViewport(cut);
        const QMargins margins = viewportMargins();
        setViewportMargins(margins.left(), margins.top(), margins.right(), cut);
        QHeaderView *rows = verticalHeader();
        const QRect shown = viewport()->geometry();
        rows->setGeometry(rows->x(), shown.top(), rows->width(), shown.height());
        fitScrollRangeToViewport(0);
        verticalScrollBar()->setValue(scrolled);
        if (viewport()->width() == width)
            break;
    }
    m_layingOut = false;
}

// How far the viewport, laid out whole, runs past the bottom edge of what holds it: 0 when
// it is shown whole or not at all.
int DataGrid::cutOffBelowItsWindow() const
{
    const int height = viewport()->height();
    int bottom = height;
    for (QWidget *w = viewport()->parentWidget(); w; w = w->parentWidget()) {
        bottom = qMin(bottom, viewport()->mapFrom(w, QPoint(0, w->height())).y());
        if (w->isWindow())
            break;
    }
    return bottom > 0 ? height - bottom : 0;
}

// The vertical scroll range follows the viewport as it ends once `cut` more is cut off its
// bottom, as the table sets it for a whole one.
void DataGrid::fitScrollRangeToViewport(int cut)
{
    QHeaderView *rows = verticalHeader();
    const int most = maximumViewportSize().height() - cut;
    const int height = rows->length() <= most ? most : viewport()->height() - cut;
    int rowsInView = 0;
    for (int used = 0, visual = rows->count() - 1; visual >= 0; --visual) {
        const int logical = rows->logicalIndex(visual);
        if (rows->isSectionHidden(logical))
            continue;
        used += rows->sectionSize(logical);
        if (used > height)
            break;
        ++rowsInView;
    }
    rowsInView = qMax(rowsInView, 1);
    QScrollBar *bar = verticalScrollBar();
    if (verticalScrollMode() == QAbstractItemView::ScrollPerItem) {
        const int visibleRows = rows->count() - rows->hiddenSectionCount();
        bar->setRange(0, qMax(0, visibleRows - rowsInView));
        bar->setPageStep(rowsInView);
    } else {
        bar->setPageStep(height);
        bar->setRange(0, qMax(0, rows->length() - height));
    }
}

// The grid lays its viewport out again when what holds it changes size, or place inside its
// window.
void DataGrid::watchWhatCutsTheGridOff()
{
    QList<QPointer<QWidget>> holders;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        holders.append(w);
        if (w->isWindow())
            break;
    }
    if (holders == m_watchedAncestors)
        return;
    for (const QPointer<QWidget> &w : std::as_const(m_watchedAncestors)) {
        if (w)
            w->removeEventFilter(this);
    }
    m_watchedAncestors = holders;
    for (const QPointer<QWidget> &w : std::as_const(m_watchedAncestors))
        w->installEventFilter(this);
}

void DataGrid::moveEvent(QMoveEvent *event)
{
    QTableView::moveEvent(event);
    updateGeometries();
}

void DataGrid::showEvent(QShowEvent *event)
{
    watchWhatCutsTheGridOff();
    QTableView::showEvent(event);
    if (m_showPending)
        QMetaObject::invokeMethod(this, &DataGrid::showCurrentRow, Qt::QueuedConnection);
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *holder = watched != this && watched->isWidgetType()
            && m_watchedAncestors.contains(static_cast<QWidget *>(watched))
        ? static_cast<QWidget *>(watched)
        : nullptr;
    if (holder
        && (event->type() == QEvent::Resize
            || (event->type() == QEvent::Move && !holder->isWindow()))) {
        updateGeometries();
        if (m_keepInPart && isVisible()) {
            if (const QModelIndex cell = shownCellOfCurrentRow(); cell.isValid())
                fitIntoShownPart(cell);
        }
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace ui
