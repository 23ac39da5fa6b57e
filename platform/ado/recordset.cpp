// Opening a recordset and fetching its rows: the one table it can write back to, the
// columns with their types, every row read at once; closing and reading it anew, grouped
// sources and the recordset's listeners.
#include "recordset.h"

#include "error.h"
#include "recordset_p.h"

#include <QRegularExpression>
#include <numeric>

namespace ado {

namespace {

// True when every parenthesis opened in a select list closes there, quoted texts aside: a
// FROM after an unclosed one belongs to a subquery, not to the select itself.
bool closesItsParentheses(QStringView list)
{
    // Counts nesting depth and tracks one open quote at a time. For example, in "SELECT a, (SELECT
    // b FROM c) FROM t" the lazy list stops at the inner FROM, giving "a, (SELECT b", which ends
    // at depth 1 and so returns false. A doubled quote inside a text closes the quote and opens it
    // again, so its characters still count as quoted.
    int depth = 0;
    QChar quote;
    for (QChar c : list) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            // A bracket is closed by ']', while the other two quote marks are closed by
            // themselves; parentheses inside any quote are not counted.
            quote = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        }
    }
    // Also false for a list that closes more parentheses than it opens, or that ends inside a
    // quote.
    return depth == 0 && quote.isNull();
}

// The one table a plain "SELECT … FROM t [WHERE …] [ORDER BY …]" reads, if that is its shape.
std::optional<SingleTable> singleTableIn(const QString &sql)
{
    // The select list is taken lazily up to the first FROM. The table must be a bare identifier or
    // a name in "" or [], followed by the end, a final ';', WHERE or ORDER BY, so an alias or a
    // second table after it fails the match. For example, "SELECT a, b FROM t WHERE x = 1" gives
    // list "a, b" and table t. DISTINCT and ALL are refused.
    static const QRegularExpression shapeRe(
        QStringLiteral(
            R"(^\s*SELECT\s+(?!DISTINCT\b|ALL\b)(.+?)\s+FROM\s+("[^"]+"|\[[^\]]+\]|[A-Za-z_][A-Za-z0-9_]*)\s*(?:;\s*$|$|WHERE\b|ORDER\s+BY\b))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Searched over the whole statement, subqueries and quoted texts included, so any of these
    // words anywhere turns the single-table shape off.
    static const QRegularExpression blocking(
        QStringLiteral(R"(\b(JOIN|GROUP\s+BY|HAVING|UNION|INTERSECT|EXCEPT|LIMIT)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = shapeRe.match(sql);
    if (!m.hasMatch() || blocking.match(sql).hasMatch() || !closesItsParentheses(m.capturedView(1)))
        return std::nullopt;
    SingleTable t;
    t.written = m.captured(2);
    t.name = t.written;
    // name loses the outer quotes for lookups ("[My Table]" gives My Table), while written keeps
    // them for rebuilding SQL.
    if (t.name.startsWith(QLatin1Char('"')) || t.name.startsWith(QLatin1Char('[')))
        t.name = t.name.mid(1, t.name.size() - 2);
    // list is a view into sql, so it is valid only while the caller's string lives unchanged;
    // listEnd is where the rest of the statement (" FROM …") starts.
    t.list = QStringView(sql).mid(m.capturedStart(1), m.capturedLength(1));
    t.listEnd = m.capturedEnd(1);
    return t;
}

// Keeps one row's cells as the statement gives them: dates by the column's type, text and
// blobs in the store's arena.
void readCells(sqlite3_stmt *raw, int firstColumn, const QVector<ColumnType> &types,
    CellStore &rows, Cell *cell)
{
    // cell walks the row's cells in step with the columns from firstColumn on. A NULL column
    // leaves its cell as the store handed it.
    for (int i = 0; i < types.size(); ++i, ++cell) {
        const int column = i + firstColumn;
        switch (sqlite3_column_type(raw, column)) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
            cell->kind = Cell::Integer;
            cell->integer = sqlite3_column_int64(raw, column);
            break;
        case SQLITE_FLOAT:
            cell->kind = Cell::Real;
            cell->real = sqlite3_column_double(raw, column);
            break;
        case SQLITE_BLOB:
            rows.storeSlice(*cell, static_cast<const char *>(sqlite3_column_blob(raw, column)),
                sqlite3_column_bytes(raw, column), Cell::Blob);
            break;
        // Covers text. It is tried as a date by the column's declared type, and dates are kept as
        // a Julian day plus milliseconds since midnight (12:00 gives 43200000). Anything else is
        // kept as text.
        default: {
            // The byte count is asked after the text, so it measures the UTF-8 form just returned.
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(raw, column));
            const int size = sqlite3_column_bytes(raw, column);
            const QVariant date = detail::dateFromText(text, size, types[i]);
            if (date.typeId() == QMetaType::QDate) {
                cell->kind = Cell::Date;
                cell->moment = {static_cast<qint32>(date.toDate().toJulianDay()), 0};
            } else if (date.typeId() == QMetaType::QDateTime) {
                const QDateTime moment = date.toDateTime();
                cell->kind = Cell::DateTime;
                cell->moment = {static_cast<qint32>(moment.date().toJulianDay()),
                    moment.time().msecsSinceStartOfDay()};
            } else {
                rows.storeSlice(*cell, text, size, Cell::Text);
            }
        }
        }
    }
}

// Rows read when first wanted come a run at a time, by their rowids, so that a grid's page
// or a walk through the rows costs one statement a run.
constexpr int kRunOfRows = 128;

// Reads the unread rows of the run that holds `row`. A row that is no longer in the table
// keeps its cells Null.
void readRun(CellStore &rows, int row, Db db, const QString &sql, const QVector<ColumnType> &types)
{
    // The run is aligned to kRunOfRows: row 300 reads rows 256 to 383, or fewer when the store
    // ends first.
    const int first = row - row % kRunOfRows;
    const int last = std::min(first + kRunOfRows, rows.rowCount());
    QVariantList rowids;
    QHash<qint64, int> rowOf;
    for (int r = first; r < last; ++r) {
        if (rows.isUnread(r)) {
            rowids << rows.rowid(r);
            rowOf.insert(rows.rowid(r), r);
        }
    }
    // Null padding keeps the parameter count at exactly the kRunOfRows placeholders of the run
    // statement; "IN (NULL)" matches no row.
    while (rowids.size() < kRunOfRows)
        rowids << QVariant();
    detail::Statement stmt(detail::handle(db), sql, rowids);
    sqlite3_stmt *raw = stmt.get();
    while (stmt.next()) {
        // take removes each rowid found, so what is left in rowOf are rows the table no longer
        // holds.
        const int r = rowOf.take(sqlite3_column_int64(raw, 0));
        rows.markRead(r);
        readCells(raw, 1, types, rows, rows.row(r));
    }
    // Marked read without cells, so they stay Null and are not asked for again.
    for (const int r : std::as_const(rowOf))
        rows.markRead(r);
}

} // namespace

// Each of these builds a new Error, with its code and the message shown to the user, for the
// caller to throw.
Error noCurrentRow()
{
    return Error(err::NoCurrentRow,
        QStringLiteral("BOF o EOF è True oppure il record corrente è stato eliminato. "
                       "L'operazione richiesta richiede un record corrente."));
}

Error notUpdatable()
{
    return Error(err::NotSupported,
        QStringLiteral("L'operazione richiesta non è supportata dal Recordset corrente."));
}

Error fieldNotUpdatable()
{
    return Error(err::FieldNotUpdatable, QStringLiteral("Impossibile aggiornare il campo."));
}

// Requery and Close would lose an edit not yet saved: the caller saves or cancels it first.
Error pendingEdit()
{
    return Error(err::IllegalOperation,
        QStringLiteral("Operazione non consentita in questo contesto: salvare o annullare "
                       "prima la modifica in corso."));
}

Error closedRecordset()
{
    return Error(
        err::NotSupported, QStringLiteral("Operazione non consentita se l'oggetto è chiuso."));
}

// Embedded quotes are doubled: my"t becomes "my""t".
QString quoteIdentifier(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\""))
        + QLatin1Char('"');
}

// Notification goes through a copy of the listeners. The count check skips any listener removed by
// an earlier one during the same notification, and a listener added meanwhile is not told this
// event.
void RecordsetData::notify(RecordsetEvent event)
{
    if (listeners.empty())
        return;
    // Listeners may unsubscribe while being told.
    const auto copy = listeners;
    for (const auto &[id, listener] : copy)
        if (listener && listeners.count(id))
            listener(event);
}

// candidateTable only switches the origin check on; origins are compared with the member table,
// which openSql has already set. One column that does not trace back to a column of that table
// makes the whole recordset read-only.
void RecordsetData::describe(
    detail::Statement &stmt, int firstColumn, const QString &candidateTable)
{
    const int count = sqlite3_column_count(stmt.get());
    columns.clear();
    rows.reset(0);
    bool sameTable = !candidateTable.isEmpty();
    // With firstColumn 1, column 0 is the hidden rowid and is not a field.
    for (int i = firstColumn; i < count; ++i) {
        RecordsetColumn c;
        c.name = QString::fromUtf8(sqlite3_column_name(stmt.get(), i));
        c.type
            = columnTypeFromDeclaration(QString::fromUtf8(sqlite3_column_decltype(stmt.get(), i)));
        if (sameTable) {
            const char *origin = sqlite3_column_table_name(stmt.get(), i);
            const char *originColumn = sqlite3_column_origin_name(stmt.get(), i);
            if (!origin || QString::fromUtf8(origin).compare(table.name, Qt::CaseInsensitive) != 0
                || !originColumn) {
                sameTable = false;
            } else {
                c.tableColumn = table.indexOf(QString::fromUtf8(originColumn));
                if (c.tableColumn < 0)
                    sameTable = false;
                else
                    c.type = table.columns[c.tableColumn].type;
            }
        }
        columns.append(c);
    }
    // Links are cleared for every column when any one failed, so a partly traced list never writes
    // back.
    updatable = sameTable;
    if (!updatable)
        for (auto &c : columns)
            c.tableColumn = -1;
    // The store is emptied first and sized to the final column count only after all columns are
    // known.
    rows.reset(columns.size());
}

QVector<ColumnType> RecordsetData::columnTypes() const
{
    QVector<ColumnType> types;
    types.reserve(columns.size());
    for (const RecordsetColumn &c : columns)
        types.append(c.type);
    return types;
}

// Reads every row now; when firstColumn is 1, the leading rowid becomes the row's key for writing
// back.
void RecordsetData::fetch(detail::Statement &stmt, int firstColumn, const QString &candidateTable)
{
    describe(stmt, firstColumn, candidateTable);
    const QVector<ColumnType> types = columnTypes();
    sqlite3_stmt *raw = stmt.get();
    while (stmt.next()) {
        const int r = rows.appendRow();
        if (firstColumn > 0)
            rows.setRowid(r, sqlite3_column_int64(raw, 0));
        readCells(raw, firstColumn, types, rows, rows.row(r));
    }
    opened();
}

// Resets the cursor, filter and edit state for freshly read rows, with every row visible in its
// read order.
void RecordsetData::opened()
{
    visible.resize(rows.rowCount());
    for (int i = 0; i < visible.size(); ++i)
        visible[i] = i;
    position = 0;
    deletedCurrent = false;
    filter.clear();
    editRow = -1;
    original.clear();
    dirty.clear();
    open = true;
}

// When the statement is a single-table select of a table the handle describes, the rowid is
// prepended. For example, "SELECT a FROM t" becomes "SELECT _rowid_, a FROM t".
void RecordsetData::openSql()
{
    detail::Handle &h = detail::handle(db);
    const std::optional<SingleTable> single = singleTableIn(sql);
    const detail::TableInfo *info = single ? h.tableInfo(single->name) : nullptr;
    QString text = sql;
    int firstColumn = 0;
    if (info) {
        table = *info;
        static const QRegularExpression select(
            QStringLiteral(R"(^\s*SELECT\s+)"), QRegularExpression::CaseInsensitiveOption);
        const auto m = select.match(sql);
        text = QStringLiteral("SELECT _rowid_, ") + sql.mid(m.capturedEnd());
        firstColumn = 1;
    } else {
        table = {};
    }
    try {
        detail::Statement stmt(h, text, params);
        // Rows are read whole unless reading is WhenWanted, the table is known and readKeys
        // accepts the statement.
        if (!(reading == RowReading::WhenWanted && info && readKeys(h, stmt, *single)))
            fetch(stmt, firstColumn, info ? table.name : QString());
    } catch (...) {
        // A failed open leaves the recordset closed and passes the error on.
        open = false;
        throw;
    }
}

// The rows' order and number come from the same statement selecting their rowids alone;
// their cells are read by rowid when wanted. Only a plain select of one table's own
// columns reads so: a parameter or a name given in the select list, which the rest of the
// statement could use, has the rows read whole at once.
bool RecordsetData::readKeys(detail::Handle &h, detail::Statement &stmt, const SingleTable &single)
{
    // Parameters bind by position and an alias may be used after FROM, so the keys statement,
    // which drops the list, could bind wrongly or name what is gone.
    static const QRegularExpression named(
        QStringLiteral(R"(\bAS\b|\?)"), QRegularExpression::CaseInsensitiveOption);
    if (named.match(single.list).hasMatch())
        return false;
    // The column description comes from the full statement, even though its rows are not stepped.
    describe(stmt, 1, table.name);
    try {
        // For example, "SELECT a, b FROM t WHERE x = ? ORDER BY b" gives "SELECT _rowid_ FROM t
        // WHERE x = ? ORDER BY b" with the same parameters, so the keys come in the rows' order.
        detail::Statement keys(
            h, QStringLiteral("SELECT _rowid_") + sql.mid(single.listEnd), params);
        while (keys.next())
            rows.appendUnreadRow(sqlite3_column_int64(keys.get(), 0));
    } catch (const Error &) {
        // An order by the position of a selected column, for one, means nothing here.
        return false;
    }
    // Reads one run: the same list and table, with the rows picked by up to kRunOfRows rowids.
    QString runSql = QStringLiteral("SELECT _rowid_, ") + single.list.toString()
        + QStringLiteral(" FROM ") + single.written + QStringLiteral(" WHERE _rowid_ IN (?");
    for (int i = 1; i < kRunOfRows; ++i)
        runSql += QStringLiteral(", ?");
    runSql += QLatin1Char(')');
    // Rows kept past a restart of the layer are not read from another program folder.
    rows.setReader([db = db, runSql, types = columnTypes(), generation = layerGeneration()](
                       CellStore &store, int row) {
        if (layerGeneration() != generation)
            throw closedRecordset();
        readRun(store, row, db, runSql, types);
    });
    opened();
    return true;
}

Recordset::Recordset()
    : m_data(std::make_shared<RecordsetData>())
{ }

Recordset::Recordset(std::shared_ptr<RecordsetData> data)
    : m_data(std::move(data))
{ }

RecordsetData &Recordset::data() const
{
    return *m_data;
}

// Opens with rows read at the open.
Recordset Recordset::query(const QString &sql, const QVariantList &params, Db db)
{
    Recordset rs;
    rs.open(sql, params, db);
    return rs;
}

void Recordset::open(const QString &sql, const QVariantList &params, Db db, RowReading reading)
{
    RecordsetData &d = data();
    // Closing first can throw pendingEdit, in which case nothing here has changed.
    if (d.open)
        close();
    d.db = db;
    d.sql = sql;
    d.params = params;
    d.reading = reading;
    d.chapters.clear();
    d.openSql();
    d.notify(RecordsetEvent::RowsChanged);
}

void Recordset::requery()
{
    RecordsetData &d = data();
    // A recordset closed after an open keeps its sql and can be reopened here; one never opened
    // cannot.
    if (!d.open && d.sql.isEmpty())
        throw closedRecordset();
    if (d.editRow >= 0)
        throw pendingEdit();
    // openSql runs opened(), which also returns the cursor to the first row and drops the filter.
    d.deletedCurrent = false;
    // The chapters were related to the rows read before: a grouped source is built anew.
    d.chapters.clear();
    d.openSql();
    d.notify(RecordsetEvent::RowsChanged);
}

void Recordset::close()
{
    RecordsetData &d = data();
    // Closing twice does nothing; a pending edit throws before any state is touched.
    if (!d.open)
        return;
    if (d.editRow >= 0)
        throw pendingEdit();
    d.open = false;
    d.rows.reset(0);
    d.visible.clear();
    d.columns.clear();
    d.chapters.clear();
    d.position = 0;
    d.deletedCurrent = false;
    d.notify(RecordsetEvent::Closed);
}

Recordset Recordset::clone() const
{
    const RecordsetData &d = data();
    if (!d.open)
        throw closedRecordset();
    if (d.editRow >= 0)
        throw pendingEdit();
    auto out = std::make_shared<RecordsetData>();
    out->db = d.db;
    out->sql = d.sql;
    out->params = d.params;
    out->reading = d.reading;
    out->columns = d.columns;
    out->updatable = d.updatable;
    out->table = d.table;
    out->rows.reset(d.columns.size());
    // Rows still to be read are handed over as keys; otherwise every row index 0 to n-1 is copied.
    if (d.rows.readsWhenWanted()) {
        out->rows.copyKeysOf(d.rows);
    } else {
        QVector<int> every(d.rows.rowCount());
        std::iota(every.begin(), every.end(), 0);
        out->rows.copyRowsOf(d.rows, every);
    }
    out->chapters = d.chapters;
    // visible and filter are copied so the clone keeps this order and filter, but not the edit
    // state or the cursor.
    out->visible = d.visible;
    out->filter = d.filter;
    out->open = true;
    return Recordset(out);
}

bool Recordset::isOpen() const
{
    return data().open;
}

bool Recordset::isUpdatable() const
{
    return data().open && data().updatable;
}

QString Recordset::source() const
{
    return data().sql;
}

Db Recordset::database() const
{
    return data().db;
}

// Names are matched case-insensitively, by a linear scan.
bool Recordset::hasChapter(const QString &name) const
{
    for (auto it = data().chapters.cbegin(); it != data().chapters.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Recordset Recordset::chapter(const QString &name) const
{
    const RecordsetData &d = data();
    // The chapter's rows are those related to the current parent row.
    const int r = d.currentRow();
    for (auto it = d.chapters.cbegin(); it != d.chapters.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const RecordsetData &child = *it->child;
        auto out = std::make_shared<RecordsetData>();
        out->db = child.db;
        out->sql = child.sql;
        out->columns = child.columns;
        for (auto &c : out->columns)
            c.tableColumn = -1;
        out->rows.reset(out->columns.size());
        out->rows.copyRowsOf(child.rows, it->rowsOfParent[r]);
        out->visible.resize(out->rows.rowCount());
        for (int i = 0; i < out->visible.size(); ++i)
            out->visible[i] = i;
        out->open = true;
        return Recordset(out);
    }
    throw Error(err::ItemNotFound,
        QStringLiteral("Impossibile trovare l'elemento '%1' nell'insieme.").arg(name));
}

int Recordset::subscribe(Listener listener) const
{
    RecordsetData &d = *m_data;
    const int id = d.nextListener++;
    d.listeners.emplace(id, std::move(listener));
    return id;
}

void Recordset::unsubscribe(int id) const
{
    m_data->listeners.erase(id);
}

// ---------------------------------------------------------------------------------------------

Recordset shape(const QString &parentSql, const QString &childSql,
    const QList<QPair<QString, QString>> &relate, Db db, const QVariantList &parentParams,
    const QVariantList &childParams)
{
    // Both sides are opened with every row read at the open, so the relating below sees all cells.
    Recordset parent;
    parent.open(parentSql, parentParams, db);
    Recordset child;
    child.open(childSql, childParams, db);
    RecordsetData &p = *parent.m_data;
    RecordsetData &c = *child.m_data;
    QVector<QPair<int, int>> pairs;
    for (const auto &[parentColumn, childColumn] : relate)
        pairs.append({p.requireColumn(parentColumn), c.requireColumn(childColumn)});

    // Related values are matched through a key that is equal exactly when the
    // collation calls two values equal; Null relates only to Null.
    auto keyOf = [](const RecordsetData &d, int row, const QVector<int> &ordinals) {
        QString key;
        for (int o : ordinals) {
            const QVariant v = d.value(row, o);
            key += v.isNull()
                ? QStringLiteral("\x01")
                : displayText(v).normalized(QString::NormalizationForm_C).toCaseFolded();
            key += QChar(0x1f);
        }
        return key;
    };
    QVector<int> parentOrdinals, childOrdinals;
    for (const auto &[pi, ci] : pairs) {
        parentOrdinals.append(pi);
        childOrdinals.append(ci);
    }
    // Child rows are grouped by key, keeping their read order within each group.
    QHash<QString, QVector<int>> childrenByKey;
    for (int cr = 0; cr < c.rows.rowCount(); ++cr)
        childrenByKey[keyOf(c, cr, childOrdinals)].append(cr);
    ChapterSource chapter;
    chapter.child = child.m_data;
    chapter.rowsOfParent.resize(p.rows.rowCount());
    // A parent row with no related child gets an empty list.
    for (int pr = 0; pr < p.rows.rowCount(); ++pr)
        chapter.rowsOfParent[pr] = childrenByKey.value(keyOf(p, pr, parentOrdinals));
    // The parent becomes read-only once it carries a chapter.
    p.chapters.insert(QStringLiteral("Dati"), chapter);
    p.updatable = false;
    return parent;
}

} // namespace ado
