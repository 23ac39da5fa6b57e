#pragma once

#include "geometry.h"

#include <ado/error.h>
#include <ado/recordset.h>

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDateEdit>
#include <QPointer>
#include <QTableView>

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
    // Opens the record source anew; bound controls show the new rows and fire no event.
    void refresh();
    ado::Recordset recordset() const { return m_recordset; }
    // Binds an already open recordset (a named search's result).
    void setRecordset(const ado::Recordset &recordset);

signals:
    void Rebound();

private:
    QString m_source;
    QVariantList m_params;
    ado::Db m_db;
    ado::Recordset m_recordset;
};

class RecordsetModel;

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

signals:
    void Click();
    void DblClick();
    void RowColChange();
    void GotFocus();
    void LostFocus();
    // A press anywhere on the grid: the button (1 left, 2 right, 4 middle), the shift keys
    // (1 Shift, 2 Ctrl, 4 Alt) and the pointer's place inside the grid in twips.
    void MouseDown(int button, int shift, float x, float y);
    // A value typed into a cell that the recordset refused: the row among all the grid's
    // rows (0 = the first, wherever the grid is scrolled), the column position, the text
    // as typed and the error. The cell shows the stored value again. A window that does
    // not connect to it gets the error shown as "number description", OK only.
    void EditRefused(int row, int column, const QString &text, const ado::Error &error);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class RecordsetModel;
    void bind(const ado::Recordset &recordset);
    void reportRefusedEdit(int row, int column, const QString &text, const ado::Error &error);
    void onRecordsetEvent(ado::RecordsetEvent event);
    void moveTo(int row, int column);
    void fireRowColChange();
    void syncView();

    ado::Recordset m_recordset;
    int m_subscription = 0;
    QPointer<DataControl> m_control;
    QMetaObject::Connection m_rebound;
    RecordsetModel *m_model;
    QVector<Column> m_columns;
    int m_col = 0;
    bool m_inRowColChange = false;
    // Whether a row has been chosen since the rows were bound: until then the cursor
    // stands on the first row but nothing is highlighted.
    bool m_rowChosen = false;
    bool m_syncing = false;
    bool m_userMove = false;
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
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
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

// The date picker: a date shown dd/MM/yyyy with a calendar to pick from.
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
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace ui
