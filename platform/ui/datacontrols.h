#pragma once

#include "geometry.h"

#include <ado/error.h>
#include <ado/recordset.h>

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDateEdit>
#include <QPointer>
#include <QTableView>
#include <functional>

namespace ui {

// The data control: an SQL text (its record source) and the recordset it opens on the
// Main database. Grids and combos bound to it follow its recordset.
class DataControl : public QObject
{
    Q_OBJECT
public:
    DataControl(QObject *parent, const QString &name, ado::Db db = ado::Db::Main);

    QString recordSource() const { return m_source; }
    void setRecordSource(const QString &sql, const QVariantList &params = {});
    // How refresh() reads the rows: all at once (the default), or their keys then and each
    // row's cells when a bound grid shows it or the program reads it.
    void setRowReading(ado::RowReading reading) { m_reading = reading; }
    // Opens the record source anew; bound controls show the new rows and fire no event.
    // An edit of the rows not yet saved is saved first, as a move to another row saves it:
    // when that save is refused, the user is told, the rows stay as they are with the edit
    // pending, and false comes back.
    bool refresh();
    ado::Recordset recordset() const { return m_recordset; }
    // Binds an already open recordset (a named search's result), saving an edit of the rows
    // it replaces as refresh() does.
    bool setRecordset(const ado::Recordset &recordset);
    // Saves an edit of the rows not yet saved, a value still being typed into a bound grid's
    // cell included; a refused save is told and the edit stays pending. True when no edit
    // is left.
    bool saveEdit();

signals:
    void Rebound();
    // Before the rows are saved or replaced: bound grids hand over what is being typed.
    void Committing();

private:
    QString m_source;
    QVariantList m_params;
    ado::Db m_db;
    ado::RowReading m_reading = ado::RowReading::AtOpen;
    ado::Recordset m_recordset;
};

class RecordsetModel;

// A value typed into a grid's cell that its recordset refused, with the row it was typed
// into as that row stood when the cell's editor closed. The grid may hold other rows by the
// time it is told (a rebind, a message box or an unload may come between): whatever acts on
// it finds its row by these cells, its key among them, never by its place in the grid.
struct RefusedEdit
{
    int row = -1; // among the grid's rows then (0 = the first, wherever it was scrolled)
    int column = -1; // the column's position
    QString field; // the column's field name
    QString text; // the value as typed
    ado::Error error {0, QString()};
    QStringList fields; // the row's field names and cells, by position
    QVariantList cells;

    // A cell of the row typed into, by field name in any letter case; Null for a field the
    // rows lacked.
    QVariant cell(const QString &name) const;
};

// A data-bound grid. Columns are set by position after binding: caption, width in twips,
// visibility and whether the column can be edited. The current row of the grid is the
// cursor of the bound recordset.
class DataGrid : public QTableView
{
    Q_OBJECT
public:
    DataGrid(
        QWidget *parent, const QString &name, double left, double top, double width, double height);
    ~DataGrid() override;

    void setDataSource(DataControl *control);
    void setDataSource(const ado::Recordset &recordset);
    ado::Recordset recordset() const { return m_recordset; }

    struct Column
    {
        QString caption;
        double width = 1500; // twips
        bool visible = true;
        bool locked = true;
        QString field;
    };
    int columnCount() const { return m_columns.size(); }
    // A column that does not exist raises error 9.
    Column &column(int index);
    void setColumnCaption(int index, const QString &caption);
    void setColumnWidth(int index, double twips);
    void setColumnVisible(int index, bool visible);
    void setColumnLocked(int index, bool locked);
    void applyColumns();

    // Whether a cell can be typed over at all: a grid that takes no edit keeps every cell
    // read-only whatever the locks of its columns.
    bool allowUpdate() const { return m_allowUpdate; }
    void setAllowUpdate(bool allow) { m_allowUpdate = allow; }

    // The current row among the rows on screen (0 = the first row shown), -1 without one.
    int row() const;
    int col() const { return m_col; }
    int rowCount() const;
    // Whether a row has been chosen (by the user or a move) since the rows were last bound.
    bool rowChosen() const { return m_rowChosen; }
    // Cells of the current row, by column position or field name; 6160 without a row.
    QVariant value(int column) const;
    QVariant value(const QString &field) const;
    QString text(int column) const;
    QString text(const QString &field) const;

    // A user's choice of a row (and cell) with the mouse: Click, then RowColChange.
    void clickCell(int row, int column);
    // A user's choice with the keyboard: RowColChange.
    void keyToCell(int row, int column);

    // Hands a value still being typed into a cell to the recordset, as leaving the cell
    // would, and closes the cell's editor. A refused value is reported at once, after any
    // refusal still waiting to be told.
    void commitEdit();

signals:
    void Click();
    void DblClick();
    void RowColChange();
    void GotFocus();
    void LostFocus();
    // A press anywhere on the grid: the button (1 left, 2 right, 4 middle), the shift keys
    // (1 Shift, 2 Ctrl, 4 Alt) and the pointer's place inside the grid in twips.
    void MouseDown(int button, int shift, float x, float y);
    // A value typed into a cell that the recordset refused. The cell shows the stored value
    // again. It is told once the cell's editor has closed, before the next press or key is
    // handled, the press that took the focus from the editor included, and at the latest
    // before the grid's rows are saved or replaced or its window unloads. A window that
    // does not connect to it gets the error shown as "number description", OK only.
    void EditRefused(const ui::RefusedEdit &edit);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyboardSearch(const QString &search) override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex &index, const QEvent *event = nullptr) const override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void updateGeometries() override;

private:
    friend class RecordsetModel;
    void bind(const ado::Recordset &recordset);
    void reportRefusedEdit(int row, int column, const QString &text, const ado::Error &error);
    void tellRefusedEdits();
    void onRecordsetEvent(ado::RecordsetEvent event);
    bool pressOnRecordSelector(const QMouseEvent *event);
    void raisePress(const QMouseEvent *event, const QPointF &at, const QModelIndex &cell);
    void moveTo(int row, int column);
    bool columnShown(int column) const;
    bool inHiddenColumn() const;
    void fireRowColChange();
    void syncView();
    void showCurrentRow();
    QModelIndex shownCellOfCurrentRow() const;
    QRect shownPart() const;
    void fitIntoShownPart(const QModelIndex &cell);
    void watchWhatCutsTheGridOff();
    int cutOffBelowItsWindow() const;
    void fitScrollRangeToViewport(int cut);

    ado::Recordset m_recordset;
    int m_subscription = 0;
    QPointer<DataControl> m_control;
    QMetaObject::Connection m_rebound;
    QMetaObject::Connection m_committing;
    RecordsetModel *m_model;
    QVector<Column> m_columns;
    int m_col = 0;
    bool m_inRowColChange = false;
    // Whether a row has been chosen since the rows were bound: until then the cursor
    // stands on the first row but nothing is highlighted.
    bool m_rowChosen = false;
    bool m_syncing = false;
    // A move of the cursor brings its row into view once the moves that the program makes
    // in a row are over (or as soon as something asks where the row is on screen): a walk
    // through the rows scrolls the grid once, not once a row.
    bool m_showPending = false;
    // A window manager may change the size the program gave the window after the row was
    // brought into view: the row is kept inside the part the window shows as the window's
    // size settles, until the user scrolls the grid.
    bool m_keepInPart = false;
    // The widgets the grid lies in, up to its window: a change of their size or place can
    // move the edge that cuts the grid off.
    QList<QPointer<QWidget>> m_watchedAncestors;
    // The viewport ends at the edge its window cuts the grid off at, so that every row can
    // be scrolled into the part the window shows; laying it out resizes the viewport, which
    // lays it out again.
    bool m_layingOut = false;
    bool m_userMove = false;
    bool m_allowUpdate = true;
    bool m_committingEdit = false;
    // Refused values waiting to be told once the editor has closed, and the watch on the
    // application's input that tells them before the next press or key.
    QList<RefusedEdit> m_refusals;
    QPointer<QObject> m_inputWatch;
};

// A data-bound combo: its list is the list field of its row source's rows.
class DataCombo : public QComboBox
{
    Q_OBJECT
public:
    DataCombo(
        QWidget *parent, const QString &name, double left, double top, double width, double height);
    ~DataCombo() override;

    void setRowSource(DataControl *control, const QString &listField);
    void setRowSource(const ado::Recordset &recordset, const QString &listField);
    QString listField() const { return m_listField; }
    QString text() const { return currentText(); }
    void setText(const QString &text);
    bool locked() const { return m_locked; }
    void setLocked(bool locked);
    int matchedRow() const; // the row of the list whose field equals the text, or -1

signals:
    void Change();
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyUp(int keyCode);
    void KeyPress(int &keyAscii);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();
    ado::Recordset m_recordset;
    int m_subscription = 0;
    QPointer<DataControl> m_control;
    QMetaObject::Connection m_rebound;
    QString m_listField;
    QString m_last;
    bool m_filling = false;
    bool m_locked = false;
};

// Before a window unloads: what is being typed into its grids is handed over, and every
// edit of their rows not yet saved is saved as a move to another row saves it. A refused
// save is told, and the unload goes on.
void saveEditsBeforeUnload(QWidget *window);

// The date picker: a date shown dd/MM/yyyy with a calendar to pick from. It is one Tab
// stop: Tab and Shift+Tab leave it, Left and Right move among day, month and year, Up and
// Down change the part the caret is in; a click on a part chooses it for the digits typed.
class DatePicker : public QDateEdit
{
    Q_OBJECT
public:
    DatePicker(
        QWidget *parent, const QString &name, double left, double top, double width, double height);
    QDate value() const { return date(); }
    void setValue(const QDate &date);

signals:
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
};

} // namespace ui
