#pragma once

#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace ado {

// One stored value in 16 bytes without a heap block of its own: numbers and dates in
// place, text and blobs as a slice of the store's arena (UTF-8, turned into a QString only
// when read), and a value the program assigned kept whole beside the cells.
struct Cell
{
    // Unread marks, in a row's head, a row whose cells are still to be read.
    enum Kind : quint8 { Null, Integer, Real, Text, Blob, Date, DateTime, Boxed, Unread };
    Kind kind = Null;
    quint32 size = 0; // of a slice
    union {
        qint64 integer = 0;
        double real;
        struct
        {
            quint32 block;
            quint32 offset;
        } slice;
        struct
        {
            qint32 julianDay;
            qint32 msecs;
        } moment;
        quint32 boxed;
    };
};
static_assert(sizeof(Cell) == 16);

// A block of memory for cells or text. Blocks of the usual size go back to a pool when
// their store closes, for the next open to take again: memory handed back to the system
// and asked for anew costs a page fault a page, at every open of a long list.
struct BlockReturn
{
    size_t size;
    void operator()(char *block) const;
};
using Block = std::unique_ptr<char[], BlockReturn>;

struct ArenaBlock
{
    std::shared_ptr<char[]> data;
    size_t used = 0;
    size_t capacity = 0;
};

// The rows of a recordset: their cells, their hidden rowids and whether each is a new row
// not saved yet, in blocks of cells and blocks of text.
// A row may be known by its rowid alone: the store's reader reads its cells, with those of
// rows near it, the first time any of them is wanted. Until one of its rows is wanted, a
// block of such rows takes no memory but their rowids.
class CellStore
{
public:
    void reset(int width);
    int width() const { return m_width; }
    int rowCount() const { return m_rows; }

    // Adds a row of Null cells; returns its index.
    int appendRow();
    // Adds a row known by its rowid, whose cells the reader reads when they are wanted.
    void appendUnreadRow(qint64 rowid);
    // Removes a row; the rows after it move up by one.
    void removeRow(int row);

    // Reads the cells of unread rows, the given one among them; raises what the reading
    // raises, leaving the rows it did not read unread.
    using Reader = std::function<void(CellStore &store, int row)>;
    void setReader(Reader reader) { m_reader = std::move(reader); }
    bool isUnread(int row) const
    {
        return !m_blocks[row / m_rowsPerBlock] || slot(row)->kind == Cell::Unread;
    }
    // For the reader: the row's cells are read (or the row is gone, and they stay Null).
    void markRead(int row) { slot(row)->kind = Cell::Null; }

    Cell *row(int row)
    {
        readIfUnread(row);
        return slot(row) + 1;
    }
    const Cell *row(int row) const
    {
        readIfUnread(row);
        return slot(row) + 1;
    }
    qint64 rowid(int row) const
    {
        return m_blocks[row / m_rowsPerBlock] ? slot(row)->integer : m_unreadRowids[row];
    }
    void setRowid(int row, qint64 rowid) { slot(row)->integer = rowid; }
    bool isNew(int row) const { return slot(row)->size != 0; }
    void setNew(int row, bool isNew) { slot(row)->size = isNew ? 1 : 0; }

    // Copies text or blob bytes into the arena and makes the cell a slice of them.
    void storeSlice(Cell &cell, const char *data, int size, Cell::Kind kind);
    QVariant value(int row, int column) const;
    // Keeps a value whole. A cell that holds a kept value of its own (one assigned again
    // in the same edit) may take the new value in its place.
    void assign(int row, int column, const QVariant &value, bool reuseSlot);

    // Only for an empty store of the same width: the rows of another, which share its
    // arena and kept values.
    void copyRowsOf(const CellStore &other, const QVector<int> &rows);
    // Only for an empty store of the same width: every row of another that reads its rows
    // when wanted, as a row of this one read when wanted, by the same reader.
    void copyKeysOf(const CellStore &other);
    bool readsWhenWanted() const { return static_cast<bool>(m_reader); }

private:
    // The row's place: its head (rowid, new or not), then its cells.
    Cell *slot(int row) const
    {
        const size_t index = row / m_rowsPerBlock;
        if (!m_blocks[index])
            const_cast<CellStore *>(this)->placeUnreadBlock(index);
        return reinterpret_cast<Cell *>(m_blocks[index].get())
            + (row % m_rowsPerBlock) * (m_width + 1);
    }
    // Gives a block of unread rows its memory, each row's head holding its rowid.
    void placeUnreadBlock(size_t index);
    // Reading a row's cells fills them in, even through a call that only reads: to the
    // caller the cells were there all along.
    void readIfUnread(int row) const
    {
        if (slot(row)->kind == Cell::Unread && m_reader)
            m_reader(const_cast<CellStore &>(*this), row);
    }
    size_t blockBytes() const;

    int m_width = 0;
    int m_rows = 0;
    int m_rowsPerBlock = 1;
    std::vector<Block> m_blocks;
    std::vector<ArenaBlock> m_arena;
    std::vector<QVariant> m_kept;
    std::vector<qint64> m_unreadRowids; // by row, for rows appended unread
    Reader m_reader;
};

} // namespace ado
