#pragma once

#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

namespace ado {

// One stored value in 16 bytes without a heap block of its own: numbers and dates in
// place, text and blobs as a slice of the store's arena (UTF-8, turned into a QString only
// when read), and a value the program assigned kept whole beside the cells.
struct Cell
{
    enum Kind : quint8 { Null, Integer, Real, Text, Blob, Date, DateTime, Boxed };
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
class CellStore
{
public:
    void reset(int width);
    int width() const { return m_width; }
    int rowCount() const { return m_rows; }

    // Adds a row of Null cells; returns its index.
    int appendRow();
    // Removes a row; the rows after it move up by one.
    void removeRow(int row);

    Cell *row(int row) { return slot(row) + 1; }
    const Cell *row(int row) const { return slot(row) + 1; }
    qint64 rowid(int row) const { return slot(row)->integer; }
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

private:
    // The row's place: its head (rowid, new or not), then its cells.
    Cell *slot(int row) const
    {
        return reinterpret_cast<Cell *>(m_blocks[row / m_rowsPerBlock].get())
            + (row % m_rowsPerBlock) * (m_width + 1);
    }

    int m_width = 0;
    int m_rows = 0;
    int m_rowsPerBlock = 1;
    std::vector<Block> m_blocks;
    std::vector<ArenaBlock> m_arena;
    std::vector<QVariant> m_kept;
};

} // namespace ado
