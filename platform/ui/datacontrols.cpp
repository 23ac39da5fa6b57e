#include "datacontrols.h"

#include "activecontrol.h"
#include "controls.h"
#include "msgbox.h"

#include <ado/error.h>
#include <ado/values.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace ui {

namespace {

// A refused save is told as number and description, OK only; never while a transaction
// is open, but as soon as it has closed and the program waits for the user again.
void tellRefusedSave(const ado::Error &error)
{
    const QString text = error.text();
    if (!ado::transactionOpen()) {
        MsgBox(text, vbOKOnly);
        return;
    }
    QTimer::singleShot(0, qApp, [text] { MsgBox(text, vbOKOnly); });
}

// Saves an edit of the recordset's rows not yet saved; a refused save is told and the edit
// stays pending. True when no edit is left.
bool savePendingEdit(ado::Recordset recordset)
{
    if (!recordset.isOpen() || !recordset.editing())
        return true;
    try {
        recordset.saveEdit();
    } catch (const ado::Error &error) {
        tellRefusedSave(error);
        return false;
    }
    return true;
}

// Runs an action before the application hands on the next press or key, wherever it goes.
class InputWatch : public QObject
{
public:
    InputWatch(QObject *parent, std::function<void()> action)
        : QObject(parent)
        , m_action(std::move(action))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            m_action();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

// Hands the presses on a widget to an action first; the widget gets those the action leaves.
class PressWatch : public QObject
{
public:
    PressWatch(QWidget *watched, std::function<bool(const QMouseEvent *)> action)
        : QObject(watched)
        , m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::MouseButtonPress
            && m_action(static_cast<const QMouseEvent *>(event));
    }

private:
    std::function<bool(const QMouseEvent *)> m_action;
};

} // namespace

// ---------------------------------------------------------------------------------------------

QVariant RefusedEdit::cell(const QString &name) const
{
    for (int i = 0; i < fields.size() && i < cells.size(); ++i)
        if (!fields.at(i).compare(name, Qt::CaseInsensitive))
            return cells.at(i);
    return {};
}

// ---------------------------------------------------------------------------------------------

DataControl::DataControl(QObject *parent, const QString &name, ado::Db db)
    : QObject(parent)
    , m_db(db)
{
    setObjectName(name);
}

void DataControl::setRecordSource(const QString &sql, const QVariantList &params)
{
    m_source = sql;
    m_params = params;
}

bool DataControl::saveEdit()
{
    emit Committing();
    return savePendingEdit(m_recordset);
}

bool DataControl::refresh()
{
    // Replaced by the new rows, an edit not saved would be lost without a word.
    if (!saveEdit())
        return false;
    ado::Recordset fresh;
    fresh.open(m_source, m_params, m_db, m_reading);
    m_recordset = fresh;
    emit Rebound();
    return true;
}

bool DataControl::setRecordset(const ado::Recordset &recordset)
{
    if (!recordset.sameAs(m_recordset) && !saveEdit())
        return false;
    m_recordset = recordset;
    m_source = recordset.source();
    emit Rebound();
    return true;
}

// ---------------------------------------------------------------------------------------------

class RecordsetModel : public QAbstractTableModel
{
public:
    RecordsetModel(DataGrid *grid)
        : QAbstractTableModel(grid)
        , m_grid(grid)
    { }

    void setRecordset(const ado::Recordset &rs)
    {
        beginResetModel();
        m_rs = rs;
        endResetModel();
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    void rowChanged(int row)
    {
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    // The captions come from the grid's columns, which may outnumber the bound fields for a
    // moment (or be none at all): only sections the model has are announced.
    void captionsChanged(int columns)
    {
        const int last = qMin(columns, columnCount()) - 1;
        if (last >= 0)
            emit headerDataChanged(Qt::Horizontal, 0, last);
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() || !m_rs.isOpen() ? 0 : m_rs.recordCount();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() || !m_rs.isOpen() ? 0 : m_rs.fieldCount();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return ado::displayText(m_rs.valueAt(index.row(), index.column()));
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Vertical)
            return QString();
        return section < m_grid->columnCount() ? m_grid->column(section).caption : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (m_grid->allowUpdate() && index.column() < m_grid->columnCount()
            && !m_grid->column(index.column()).locked)
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !m_rs.isOpen() || !(flags(index) & Qt::ItemIsEditable))
            return false;
        try {
            if (m_rs.currentIndex() != index.row())
                m_rs.setAbsolutePosition(index.row() + 1);
            m_rs.field(index.column()).setValue(value);
        } catch (const ado::Error &error) {
            // Nothing was stored, so the cell shows the stored value again.
            emit dataChanged(index, index);
            m_grid->reportRefusedEdit(index.row(), index.column(), value.toString(), error);
            return false;
        }
        emit dataChanged(index, index);
        return true;
    }

private:
    DataGrid *m_grid;
    ado::Recordset m_rs;
};

DataGrid::DataGrid(
    QWidget *parent, const QString &name, double left, double top, double width, double height)
    : QTableView(parent)
    , m_model(new RecordsetModel(this))
{
    setObjectName(name);
    place(this, left, top, width, height);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(toPixels(255));
    verticalHeader()->setFixedWidth(toPixels(270));
    horizontalHeader()->setHighlightSections(false);
    // A heading wider than its column shows its start, cut at the column's edge.
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    // Tab and Shift+Tab go on to the next and previous control; the arrows move in the grid.
    setTabKeyNavigation(false);
    raiseFocusEvents(this);
    // The user scrolling the grid away from its row is left where it is.
    connect(
        verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_keepInPart = false; });
    // The row header would choose the row pressed on without a click.
    new PressWatch(verticalHeader()->viewport(),
        [this](const QMouseEvent *event) { return pressOnRecordSelector(event); });
}

DataGrid::~DataGrid()
{
    if (m_subscription)
        m_recordset.unsubscribe(m_subscription);
}

void DataGrid::setDataSource(DataControl *control)
{
    if (m_rebound)
        disconnect(m_rebound);
    if (m_committing)
        disconnect(m_committing);
    m_control = control;
    if (control) {
        m_rebound = connect(
            control, &DataControl::Rebound, this, [this] { bind(m_control->recordset()); });
        m_committing = connect(control, &DataControl::Committing, this, &DataGrid::commitEdit);
    }
    bind(control ? control->recordset() : ado::Recordset());
}

void DataGrid::setDataSource(const ado::Recordset &recordset)
{
    if (m_rebound)
        disconnect(m_rebound);
    if (m_committing)
        disconnect(m_committing);
    m_control = nullptr;
    bind(recordset);
}

void DataGrid::bind(const ado::Recordset &recordset)
{
    // The rows the editor was opened on are about to go from the grid.
    commitEdit();
    if (m_subscription)
        m_recordset.unsubscribe(m_subscription);
    m_subscription = 0;
    m_recordset = recordset;
    m_columns.clear();
    if (recordset.isOpen()) {
        for (int i = 0; i < recordset.fieldCount(); ++i)
            m_columns.append({recordset.fieldName(i), 1500, true, true, recordset.fieldName(i)});
    }
    m_subscription = m_recordset.subscribe([this](ado::RecordsetEvent e) { onRecordsetEvent(e); });
    m_model->setRecordset(m_recordset);
    m_col = 0;
    m_rowChosen = false;
    applyColumns();
    syncView();
}

void DataGrid::onRecordsetEvent(ado::RecordsetEvent event)
{
    switch (event) {
    case ado::RecordsetEvent::RowsChanged:
    case ado::RecordsetEvent::Closed:
        // A refresh or a new filter shows the new rows without a row change, none chosen.
        m_rowChosen = false;
        m_model->reset();
        applyColumns();
        syncView();
        break;
    case ado::RecordsetEvent::ValuesChanged:
        m_model->rowChanged(m_recordset.currentIndex());
        break;
    case ado::RecordsetEvent::Moved:
        m_rowChosen = true;
        syncView();
        fireRowColChange();
        break;
    }
}

DataGrid::Column &DataGrid::column(int index)
{
    if (index < 0 || index >= m_columns.size())
        throw ado::Error(
            ado::err::SubscriptOutOfRange, QStringLiteral("Indice non compreso nell'intervallo"));
    return m_columns[index];
}

void DataGrid::setColumnCaption(int index, const QString &caption)
{
    column(index).caption = caption;
    applyColumns();
}

void DataGrid::setColumnWidth(int index, double twips)
{
    column(index).width = twips;
    applyColumns();
}

void DataGrid::setColumnVisible(int index, bool visible)
{
    column(index).visible = visible;
    applyColumns();
}

void DataGrid::setColumnLocked(int index, bool locked)
{
    column(index).locked = locked;
}

void DataGrid::applyColumns()
{
    for (int i = 0; i < m_columns.size() && i < m_model->columnCount(); ++i) {
        QTableView::setColumnWidth(i, toPixels(m_columns[i].width));
        setColumnHidden(i, !columnShown(i));
    }
    m_model->captionsChanged(static_cast<int>(m_columns.size()));
}

int DataGrid::row() const
{
    // Counted from the first row shown once the row has been brought into view.
    const_cast<DataGrid *>(this)->showCurrentRow();
    const int index = m_recordset.isOpen() ? m_recordset.currentIndex() : -1;
    if (index < 0)
        return -1;
    const int top = rowAt(0);
    return index - (top < 0 ? 0 : top);
}

int DataGrid::rowCount() const
{
    return m_recordset.isOpen() ? m_recordset.recordCount() : 0;
}

QVariant DataGrid::value(int column) const
{
    if (!m_recordset.isOpen() || m_recordset.currentIndex() < 0)
        throw ado::Error(ado::err::GridNoCurrentRow, QStringLiteral("Nessuna riga corrente."));
    if (column < 0 || column >= m_recordset.fieldCount())
        throw ado::Error(
            ado::err::SubscriptOutOfRange, QStringLiteral("Indice non compreso nell'intervallo"));
    return m_recordset.valueAt(m_recordset.currentIndex(), column);
}

QVariant DataGrid::value(const QString &field) const
{
    const int i = m_recordset.isOpen() ? m_recordset.fieldIndex(field) : -1;
    if (i < 0 && m_recordset.isOpen() && m_recordset.currentIndex() >= 0)
        throw ado::Error(
            ado::err::SubscriptOutOfRange, QStringLiteral("Indice non compreso nell'intervallo"));
    return value(i);
}

QString DataGrid::text(int column) const
{
    return ado::displayText(value(column));
}

QString DataGrid::text(const QString &field) const
{
    return ado::displayText(value(field));
}

void DataGrid::clickCell(int row, int column)
{
    showCurrentRow();
    const QModelIndex index = m_model->index(row, column);
    const QPoint centre = viewport()->mapTo(this, visualRect(index).center());
    emit MouseDown(1, 0, float(toTwips(centre.x())), float(toTwips(centre.y())));
    emit Click();
    moveTo(row, column);
}

void DataGrid::keyToCell(int row, int column)
{
    moveTo(row, column);
}

void DataGrid::commitEdit()
{
    if (m_committingEdit)
        return;
    QWidget *editor
        = state() == QAbstractItemView::EditingState ? indexWidget(currentIndex()) : nullptr;
    if (editor) {
        m_committingEdit = true;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        m_committingEdit = false;
    }
    // With the editor closed, a message box cannot take its focus and have the same text
    // committed again: the refusal is told now, before the caller goes on to save, replace
    // or unload the rows it was typed into.
    tellRefusedEdits();
}

void DataGrid::moveTo(int row, int column)
{
    if (!m_recordset.isOpen() || row < 0 || row >= m_recordset.recordCount())
        return;
    const bool sameRow = m_recordset.currentIndex() == row;
    const bool sameCell = sameRow && m_col == column;
    m_col = column;
    if (sameCell && m_rowChosen)
        return;
    if (sameRow) {
        // The cursor already stands here; choosing the row, the first one included, is
        // still a choice.
        m_rowChosen = true;
        syncView();
        fireRowColChange();
        return;
    }
    // The recordset's move tells the grid, which then fires the row change. The move saves
    // an edit of the row left; a refused save is told and the cursor stays.
    try {
        m_recordset.setAbsolutePosition(row + 1);
    } catch (const ado::Error &error) {
        syncView();
        tellRefusedSave(error);
    }
}

// A column of width 0 is as hidden as one made invisible: nobody sees what it holds.
bool DataGrid::columnShown(int column) const
{
    return column >= 0 && column < m_columns.size() && m_columns[column].visible
        && m_columns[column].width > 0;
}

bool DataGrid::inHiddenColumn() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() && isColumnHidden(current.column());
}

void DataGrid::fireRowColChange()
{
    if (m_inRowColChange)
        return;
    m_inRowColChange = true;
    try {
        emit RowColChange();
    } catch (...) {
        m_inRowColChange = false;
        throw;
    }
    m_inRowColChange = false;
}

void DataGrid::syncView()
{
    m_syncing = true;
    // Setting the current cell scrolls nothing here: the row is brought into view once, by
    // showCurrentRow, after the last of the moves the program makes in a row.
    const bool autoScrolls = hasAutoScroll();
    setAutoScroll(false);
    const int index = m_recordset.isOpen() ? m_recordset.currentIndex() : -1;
    if (index >= 0) {
        const QModelIndex target = m_model->index(index, qMax(0, m_col));
        if (m_rowChosen) {
            selectionModel()->setCurrentIndex(
                target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        } else {
            // The keyboard starts from the cursor's row, but nothing is shown chosen.
            selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
            selectionModel()->clearSelection();
        }
        if (!m_showPending) {
            m_showPending = true;
            QMetaObject::invokeMethod(this, &DataGrid::showCurrentRow, Qt::QueuedConnection);
        }
    } else {
        selectionModel()->clearSelection();
    }
    setAutoScroll(autoScrolls);
    m_syncing = false;
}

void DataGrid::mousePressEvent(QMouseEvent *event)
{
    // The press comes in the viewport's pixels; the grid tells it from its own corner.
    raisePress(event, QPointF(viewport()->mapTo(this, QPoint(0, 0))) + event->position(),
        indexAt(event->position().toPoint()));
}

// A press on a row's record selector is a press on that row, its cell in the current column.
// A press on the edge between two selectors is left to the row header, which resizes the row.
bool DataGrid::pressOnRecordSelector(const QMouseEvent *event)
{
    QHeaderView *selectors = verticalHeader();
    const int y = event->position().toPoint().y();
    const int row = selectors->logicalIndexAt(y);
    if (row >= 0) {
        const int grip
            = selectors->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, selectors);
        const int top = selectors->sectionViewportPosition(row);
        const int visual = selectors->visualIndex(row);
        const int edge = y < top + grip && visual > 0      ? selectors->logicalIndex(visual - 1)
            : y > top + selectors->sectionSize(row) - grip ? row
                                                           : -1;
        if (edge >= 0 && selectors->sectionResizeMode(edge) == QHeaderView::Interactive)
            return false;
    }
    const QPointF at
        = QPointF(selectors->viewport()->mapTo(this, QPoint(0, 0))) + event->position();
    raisePress(event, at, row < 0 ? QModelIndex() : m_model->index(row, qMax(0, m_col)));
    return true;
}

// MouseDown for any press on the grid, at `at` from the grid's corner; a press on a row then
// clicks and chooses its cell.
void DataGrid::raisePress(const QMouseEvent *event, const QPointF &at, const QModelIndex &cell)
{
    setFocus(Qt::MouseFocusReason);
    const int button = event->button() == Qt::RightButton ? 2
        : event->button() == Qt::MiddleButton             ? 4
                                                          : 1;
    const Qt::KeyboardModifiers keys = event->modifiers();
    const int shift = (keys & Qt::ShiftModifier ? 1 : 0) | (keys & Qt::ControlModifier ? 2 : 0)
        | (keys & Qt::AltModifier ? 4 : 0);
    emit MouseDown(button, shift, float(at.x() * kTwipsPerPixel), float(at.y() * kTwipsPerPixel));
    if (!cell.isValid())
        return;
    emit Click();
    moveTo(cell.row(), cell.column());
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first press of a double click has clicked and chosen the cell already; the
    // second one is only the double click.
    if (indexAt(event->position().toPoint()).isValid())
        emit DblClick();
}

void DataGrid::reportRefusedEdit(int row, int column, const QString &text, const ado::Error &error)
{
    RefusedEdit edit;
    edit.row = row;
    edit.column = column;
    edit.text = text;
    edit.error = error;
    if (m_recordset.isOpen()) {
        if (column >= 0 && column < m_recordset.fieldCount())
            edit.field = m_recordset.fieldName(column);
        for (int i = 0; i < m_recordset.fieldCount(); ++i) {
            edit.fields << m_recordset.fieldName(i);
            edit.cells << m_recordset.valueAt(row, i);
        }
    }
    m_refusals << edit;
    if (m_committingEdit)
        return;
    // Told once the editor has closed: a message box opened while the editor still
    // commits would take its focus and have the same text committed, and refused, again.
    // It is told before anything else the user does is handled: a click that took the
    // focus from the editor could otherwise replace the rows before the value is written.
    if (!m_inputWatch)
        m_inputWatch = new InputWatch(this, [this] { tellRefusedEdits(); });
    QMetaObject::invokeMethod(this, &DataGrid::tellRefusedEdits, Qt::QueuedConnection);
}

void DataGrid::tellRefusedEdits()
{
    if (m_refusals.isEmpty())
        return;
    // Never while a transaction is open: the queued call tells them once it has closed.
    if (ado::transactionOpen()) {
        QMetaObject::invokeMethod(this, &DataGrid::tellRefusedEdits, Qt::QueuedConnection);
        return;
    }
    if (m_inputWatch) {
        qApp->removeEventFilter(m_inputWatch);
        // It may be the one telling them now.
        m_inputWatch->deleteLater();
        m_inputWatch = nullptr;
    }
    const bool handled = isSignalConnected(QMetaMethod::fromSignal(&DataGrid::EditRefused));
    while (!m_refusals.isEmpty()) {
        const RefusedEdit edit = m_refusals.takeFirst();
        if (handled)
            emit EditRefused(edit);
        else
            MsgBox(edit.error.text(), vbOKOnly);
    }
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid())
        return;
    moveTo(current.row(), current.column());
}

// A hidden column has no place on screen: the table steps no row from it and counts a page
// from the top of the view. The keys move the row from the column shown at the left edge
// instead, as they would from a cell the user sees, and the cell ends there.
QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const int shown = current.isValid() && isColumnHidden(current.column()) ? columnAt(0) : -1;
    if (shown < 0)
        return QTableView::moveCursor(action, modifiers);
    const int last = model()->rowCount() - 1;
    const QRect cell = visualRect(model()->index(current.row(), shown));
    int row = current.row();
    switch (action) {
    case MoveUp:
        row = qMax(0, row - 1);
        break;
    case MoveDown:
        row = qMin(last, row + 1);
        break;
    case MovePageUp:
        row = rowAt(cell.bottom() - viewport()->height());
        row = row < 0 ? 0 : row;
        break;
    case MovePageDown:
        row = rowAt(cell.top() + viewport()->height());
        row = row < 0 ? last : row;
        break;
    default:
        return QTableView::moveCursor(action, modifiers);
    }
    return model()->index(row, shown);
}

// The grid never writes a value the user cannot see: no key, F2 or call opens an editor in
// a hidden column, whatever its lock.
bool DataGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (index.isValid() && isColumnHidden(index.column()))
        return false;
    return QTableView::edit(index, trigger, event);
}

// A character typed while the current cell is hidden does nothing: it would otherwise start a
// search on the hidden values and move the row to a key the user never saw.
void DataGrid::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (inHiddenColumn() && !event->text().isEmpty() && event->text().front().isPrint()
        && !(event->modifiers() & commands)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::keyboardSearch(const QString &search)
{
    if (!inHiddenColumn())
        QTableView::keyboardSearch(search);
}

// The chosen row stays highlighted whatever key reaches it: with Ctrl held, the table would
// take the highlight from a row already chosen.
QItemSelectionModel::SelectionFlags DataGrid::selectionCommand(
    const QModelIndex &index, const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
    if (command & QItemSelectionModel::Deselect)
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

// Tab in a cell being typed in writes the cell and leaves the grid, as Tab elsewhere does.
void DataGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    const bool previous = hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, next || previous ? QAbstractItemDelegate::NoHint : hint);
    if (next || previous)
        focusNextPrevChild(next);
}

// ---------------------------------------------------------------------------------------------

void saveEditsBeforeUnload(QWidget *window)
{
    const auto grids = window->findChildren<DataGrid *>();
    for (DataGrid *grid : grids)
        grid->commitEdit();
    QList<ado::Recordset> saved;
    const auto save = [&saved](const ado::Recordset &recordset) {
        for (const ado::Recordset &done : std::as_const(saved))
            if (done.sameAs(recordset))
                return;
        saved << recordset;
        savePendingEdit(recordset);
    };
    for (DataControl *control : window->findChildren<DataControl *>())
        save(control->recordset());
    for (DataGrid *grid : grids)
        save(grid->recordset());
}

} // namespace ui
