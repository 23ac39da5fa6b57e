#pragma once

#include "layer.h"
#include "values.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

namespace ado {

class RecordsetData;
class Recordset;

// One field of the current row, reached by name (case ignored) or by ordinal.
class Field
{
public:
    QString name() const;
    ColumnType type() const;
    QVariant value() const;
    bool isNull() const { return value().isNull(); }
    // The value as the user sees it: dates dd/MM/yyyy, numbers with a decimal comma.
    QString text() const { return displayText(value()); }

    // Converts as the engine did; a value that cannot be converted raises 13 and
    // leaves the field as it was.
    void setValue(const QVariant &value);
    Field &operator=(const QVariant &value)
    {
        setValue(value);
        return *this;
    }
    operator QVariant() const { return value(); }

private:
    friend class Recordset;
    Field(std::shared_ptr<RecordsetData> data, int ordinal);
    std::shared_ptr<RecordsetData> m_data;
    int m_ordinal;
};

enum class RecordsetEvent { Moved, RowsChanged, ValuesChanged, Closed };

// When a recordset reads its rows' cells: all of them as it opens, or, for a plain select of
// one table's columns, only the rows' keys then (their order and number) and each row's cells
// the first time they are wanted, a run of rows at a time. The second suits a list too long
// to read whole of which a grid shows a few rows; a row another program changes after the
// open shows what it holds when first read, and one it deletes shows Null.
enum class RowReading { AtOpen, WhenWanted };

// A keyset recordset: every row is fetched when it opens (or its key, see RowReading), so
// RecordCount is exact at once. A recordset over one table can be edited: rows are written
// back by their hidden rowid, so tables without a key can be changed too. Copies share one
// cursor, as object references do.
class Recordset
{
public:
    Recordset();

    static Recordset query(const QString &sql, const QVariantList &params = {}, Db db = Db::Main);
    void open(const QString &sql, const QVariantList &params = {}, Db db = Db::Main,
        RowReading reading = RowReading::AtOpen);
    // Both raise 3219 while an edit is not saved, and keep it: a move saves it, these
    // would lose it.
    void requery();
    void close();
    bool isOpen() const;
    bool isUpdatable() const;
    // A second recordset over the rows this one holds, in its order and under its filter,
    // with a cursor of its own on the first row: a list shown twice is read once. Rows read
    // when wanted are handed over by their keys and read again when the clone wants them;
    // rows read at the open are handed over as they are. Raises 3219 while an edit is not
    // saved.
    Recordset clone() const;
    QString source() const;
    Db database() const;

    bool eof() const;
    bool bof() const;
    int recordCount() const;

    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    void move(int rows);

    // 1-based; -1 unknown (no rows), -2 before the first row, -3 after the last.
    int absolutePosition() const;
    void setAbsolutePosition(int position);
    QVariant bookmark() const;
    void setBookmark(const QVariant &bookmark);

    // A filter expression such as "Reparto like 'Pre%'" or "ID = 3 AND Stato <> 'x'";
    // an empty text removes the filter. The cursor goes to the first visible row.
    void setFilter(const QString &expression);
    QString filter() const;

    int fieldCount() const;
    QString fieldName(int ordinal) const;
    int fieldIndex(const QString &name) const; // -1 when the recordset has no such field
    Field field(const QString &name) const;
    Field field(int ordinal) const;
    Field operator[](const QString &name) const { return field(name); }
    Field operator[](int ordinal) const { return field(ordinal); }

    // A cell of a visible row (0-based), read without moving the cursor: what a grid
    // shows on screen. Null for a row that cannot be read now (see RowReading).
    QVariant valueAt(int row, int ordinal) const;
    // The visible row the cursor stands on (0-based), -1 at BOF or EOF.
    int currentIndex() const;
    // The first visible row (0-based) whose fields hold the values, -1 when none does; the
    // cursor stays. A number equals a number of the same value; any other pair, a value of
    // one type against a cell of another among them, equals when the texts a grid shows for
    // the two are equal in the program's collation: the number 7 finds the text "7" and the
    // text "7,5" the number 7.5, but the text "5.0" or "05" does not find the number 5 (it
    // shows "5"); the text "05/01/2026" finds the date it shows and "2026-01-05" does not; a
    // yes/no finds "Vero" or "Falso"; a blob shows the text its bytes spell. Null equals only
    // Null. Rows still to be read (see RowReading) are found alike, by their keys, which the
    // table is asked for: a row far down a long list is found without reading the rows
    // before it, and they stay unread; a row deleted since the open holds Null.
    int findRow(const QStringList &fields, const QVariantList &values) const;

    // Starts a new row: the counter key is reserved at once and every field reads its
    // default; the row is inserted only when it is saved.
    void addNew();
    void update();
    void updateBatch() { update(); }
    // Saves the row being edited as update() does, except that a save the database refuses
    // leaves the edit pending as it was, to be tried again or cancelled; the error leaves
    // as it came.
    void saveEdit();
    void cancelUpdate();
    bool editing() const;
    void deleteCurrent();

    // The chapter of the current row (a grouped source's "Dati").
    bool hasChapter(const QString &name) const;
    Recordset chapter(const QString &name = QStringLiteral("Dati")) const;

    using Listener = std::function<void(RecordsetEvent)>;
    int subscribe(Listener listener) const;
    void unsubscribe(int id) const;

    bool sameAs(const Recordset &other) const { return m_data == other.m_data; }

private:
    friend class Command;
    friend Recordset shape(const QString &, const QString &, const QList<QPair<QString, QString>> &,
        Db, const QVariantList &, const QVariantList &);
    explicit Recordset(std::shared_ptr<RecordsetData> data);
    RecordsetData &data() const;
    std::shared_ptr<RecordsetData> m_data;
};

// A grouped source: the parent rows, each carrying the chapter "Dati" of the child rows
// whose columns equal its own on every relating pair (text compared as the collation
// does, Null relating to Null).
Recordset shape(const QString &parentSql, const QString &childSql,
    const QList<QPair<QString, QString>> &relate, Db db = Db::Main,
    const QVariantList &parentParams = {}, const QVariantList &childParams = {});

} // namespace ado
