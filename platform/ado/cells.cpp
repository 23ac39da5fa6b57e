/*
 * Backs CellStore's memory: row blocks and text arena blocks come from one process-wide pool of 64
 * KiB blocks. Each row takes width+1 cells: a head holding the rowid and the new flag, then its
 * cells. A block of rows appended unread stays null until slot() first touches it, and until then
 * only m_unreadRowids holds those rows' rowids. Text and blobs are copied into arena blocks that a
 * copied store can share, and any block of the usual size goes back to the pool when its last
 * owner drops it.
 */
#include "cells_p.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>

namespace ado {

namespace {

// Only blocks of exactly this size are pooled; larger ones are always allocated and freed.
constexpr size_t kBlockBytes = 64 * 1024;
// Enough for a few lists of a whole plant's schedule open at once; blocks past it go
// back to the system.
constexpr size_t kPooledBlocks = 1024;

// Function-local statics are built on first use and shared by every store; the lock guards the
// pool against stores on other threads.
std::mutex &poolLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<char *> &pool()
{
    static std::vector<char *> blocks;
    return blocks;
}

// A pooled block keeps whatever its last user wrote; appendRow and placeUnreadBlock fill each slot
// before use.
Block takeBlock(size_t size)
{
    if (size == kBlockBytes) {
        std::lock_guard<std::mutex> guard(poolLock());
        if (!pool().empty()) {
            char *block = pool().back();
            pool().pop_back();
            return Block(block, BlockReturn {size});
        }
    }
    return Block(new char[size], BlockReturn {size});
}

} // namespace

void BlockReturn::operator()(char *block) const
{
    if (size == kBlockBytes) {
        std::lock_guard<std::mutex> guard(poolLock());
        // At most kPooledBlocks are kept; a block returned when the pool is full is freed.
        if (pool().size() < kPooledBlocks) {
            pool().push_back(block);
            return;
        }
    }
    delete[] block;
}

void CellStore::reset(int width)
{
    m_width = width;
    m_rows = 0;
    // With 16-byte cells and width 9 a row takes 160 bytes, so 65536/160 gives 409 rows a block;
    // from width 4096 the quotient is 0 and the floor of 1 row applies.
    m_rowsPerBlock = std::max(1, static_cast<int>(kBlockBytes / (sizeof(Cell) * (width + 1))));
    m_blocks.clear();
    m_arena.clear();
    m_kept.clear();
    m_unreadRowids.clear();
    m_reader = nullptr;
}

size_t CellStore::blockBytes() const
{
    // For width 5000 one row needs 16*5001 = 80016 bytes, so the block grows past 64 KiB and is
    // not pooled.
    return std::max(kBlockBytes, sizeof(Cell) * m_rowsPerBlock * (m_width + 1));
}

int CellStore::appendRow()
{
    // A new block is needed once the rows fill every block, e.g. row 409 with 409 rows a block.
    if (m_rows == static_cast<int>(m_blocks.size()) * m_rowsPerBlock)
        m_blocks.push_back(takeBlock(blockBytes()));
    // Head and cells start as Null; a head size of 0 means the row is not new.
    std::fill_n(slot(m_rows), m_width + 1, Cell());
    // Once any row is unread, m_unreadRowids is indexed by row, so a placeholder keeps it aligned;
    // this row's rowid lives in its head.
    if (!m_unreadRowids.empty())
        m_unreadRowids.push_back(0);
    return m_rows++;
}

void CellStore::appendUnreadRow(qint64 rowid)
{
    // A store reads the keys of its rows before anything else: the rows before this one
    // are unread too, each with its rowid kept.
    Q_ASSERT(m_unreadRowids.size() == static_cast<size_t>(m_rows));
    // The block is left null and takes memory only when slot() places it.
    if (m_rows == static_cast<int>(m_blocks.size()) * m_rowsPerBlock)
        m_blocks.emplace_back(nullptr, BlockReturn {blockBytes()});
    m_unreadRowids.push_back(rowid);
    ++m_rows;
}

void CellStore::placeUnreadBlock(size_t index)
{
    m_blocks[index] = takeBlock(blockBytes());
    const int first = static_cast<int>(index) * m_rowsPerBlock;
    const int end = std::min(first + m_rowsPerBlock, m_rows);
    // Every slot of the block is filled, even past the last row, so the block holds no stale pool
    // contents; only existing rows get the Unread mark and their rowid.
    for (int r = first; r < first + m_rowsPerBlock; ++r) {
        Cell *head = slot(r);
        std::fill_n(head, m_width + 1, Cell());
        if (r < end) {
            head->kind = Cell::Unread;
            head->integer = m_unreadRowids[r];
        }
    }
}

void CellStore::removeRow(int row)
{
    // Every block from the row's on is given its memory here; the rowids kept for the
    // blocks before it keep their places.
    for (int r = row; r + 1 < m_rows; ++r)
        std::copy_n(slot(r + 1), m_width + 1, slot(r));
    if (!m_unreadRowids.empty())
        m_unreadRowids.erase(m_unreadRowids.begin() + row);
    --m_rows;
    // Drops the last block once it holds no row, e.g. 409 rows a block, two blocks, rows down to
    // 409.
    if (m_rows <= (static_cast<int>(m_blocks.size()) - 1) * m_rowsPerBlock)
        m_blocks.pop_back();
}

void CellStore::copyKeysOf(const CellStore &other)
{
    m_unreadRowids.reserve(static_cast<size_t>(other.m_rows));
    for (int r = 0; r < other.m_rows; ++r)
        appendUnreadRow(other.rowid(r));
    m_reader = other.m_reader;
}

void CellStore::storeSlice(Cell &cell, const char *data, int size, Cell::Kind kind)
{
    const auto bytes = static_cast<size_t>(size);
    // A block that another store shares (a chapter's rows) is read only.
    if (m_arena.empty() || m_arena.back().capacity - m_arena.back().used < bytes
        || m_arena.back().data.use_count() > 1) {
        // A slice over 64 KiB gets a block of its own size, which is freed rather than pooled.
        const size_t capacity = std::max(kBlockBytes, bytes);
        Block block = takeBlock(capacity);
        // The shared block keeps the same BlockReturn, so it reaches the pool when its last sharer
        // drops it.
        m_arena.push_back(
            {std::shared_ptr<char[]>(block.release(), BlockReturn {capacity}), 0, capacity});
    }
    ArenaBlock &block = m_arena.back();
    cell.kind = kind;
    cell.size = static_cast<quint32>(size);
    cell.slice = {static_cast<quint32>(m_arena.size() - 1), static_cast<quint32>(block.used)};
    std::memcpy(block.data.get() + block.used, data, bytes);
    block.used += bytes;
}

QVariant CellStore::value(int row, int column) const
{
    const Cell &cell = this->row(row)[column];
    switch (cell.kind) {
    case Cell::Null:
        return {};
    case Cell::Integer:
        // Integers that fit in int come back as int, others as qlonglong.
        if (cell.integer >= std::numeric_limits<int>::min()
            && cell.integer <= std::numeric_limits<int>::max())
            return static_cast<int>(cell.integer);
        return QVariant::fromValue<qlonglong>(cell.integer);
    case Cell::Real:
        return cell.real;
    case Cell::Text:
        return QString::fromUtf8(m_arena[cell.slice.block].data.get() + cell.slice.offset,
            static_cast<qsizetype>(cell.size));
    case Cell::Blob:
        return QByteArray(m_arena[cell.slice.block].data.get() + cell.slice.offset,
            static_cast<qsizetype>(cell.size));
    case Cell::Date:
        return QDate::fromJulianDay(cell.moment.julianDay);
    case Cell::DateTime:
        // The time part is stored as milliseconds since midnight.
        return QDateTime(QDate::fromJulianDay(cell.moment.julianDay),
            QTime::fromMSecsSinceStartOfDay(cell.moment.msecs));
    case Cell::Boxed:
        return m_kept[cell.boxed];
    }
    return {};
}

void CellStore::assign(int row, int column, const QVariant &value, bool reuseSlot)
{
    Cell &cell = this->row(row)[column];
    // Reusing the slot keeps repeated edits from growing m_kept; otherwise each assignment
    // appends, and an invalid value leaves a Null cell.
    if (reuseSlot && cell.kind == Cell::Boxed) {
        m_kept[cell.boxed] = value;
        return;
    }
    cell = Cell();
    if (!value.isValid())
        return;
    cell.kind = Cell::Boxed;
    cell.boxed = static_cast<quint32>(m_kept.size());
    m_kept.push_back(value);
}

void CellStore::copyRowsOf(const CellStore &other, const QVector<int> &rows)
{
    // Copying the shared_ptrs shares the arena blocks, and m_kept is copied whole, so slice and
    // kept indices in the copied cells stay valid.
    m_arena = other.m_arena;
    m_kept = other.m_kept;
    m_reader = other.m_reader;
    for (int r : rows) {
        const int to = appendRow();
        // The head is copied too, carrying each row's rowid and new flag.
        std::copy_n(other.slot(r), m_width + 1, slot(to));
    }
}

} // namespace ado
