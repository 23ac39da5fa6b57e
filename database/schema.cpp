/*
 * Reads the schema resource once into named blocks. Each block is headed by a "-- @table", "--
 * @data" or "-- @view" line and split into statements. A table block holds its CREATE TABLE first
 * and its indexes after it. Name lookups, the statements for a new main or report database and the
 * renamed definitions for work tables are all cut from these blocks. A table declared "like"
 * another is given the other's definition under its own name.
 */
#include "schema.h"

#include <QFile>
#include <QRegularExpression>

namespace database {

namespace {

// Splits a block's text into statements at a semicolon that ends a line.
QStringList splitStatements(const QString &text)
{
    QStringList out;
    QString current;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        // Comment lines are dropped wherever they stand, blank lines only between statements; a
        // blank line inside a statement stays in its text.
        if (trimmed.startsWith(QLatin1String("--")) || (trimmed.isEmpty() && current.isEmpty()))
            continue;
        current += line + QLatin1Char('\n');
        // A statement ends only where a trimmed line ends in a semicolon, so a semicolon in
        // mid-line does not split it.
        if (trimmed.endsWith(QLatin1Char(';'))) {
            out << current.trimmed();
            current.clear();
        }
    }
    // Text after the last semicolon still counts as one statement.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

} // namespace

const Schema &Schema::instance()
{
    // Built on first use and shared after that; a missing resource stops the program at this first
    // use.
    static const Schema schema;
    return schema;
}

Schema::Schema()
{
    QFile file(QStringLiteral(":/database/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The schema resource is missing from the build");
    const QString text = QString::fromUtf8(file.readAll());
    // "-- @table Copy like Original" declares a table with no text of its own: it is made
    // from the original's definition under its own name, so the two cannot drift apart.
    static const QRegularExpression header(
        QStringLiteral(R"(^-- @(table|data|view) (\S+)(?: like (\S+))?\s*$)"),
        QRegularExpression::MultilineOption);
    auto it = header.globalMatch(text);
    QList<QRegularExpressionMatch> matches;
    while (it.hasNext())
        matches << it.next();
    for (int i = 0; i < matches.size(); ++i) {
        const int start = matches[i].capturedEnd();
        // A block's text runs from the end of its header to the start of the next header, or to
        // the end of the file for the last block.
        const int end = i + 1 < matches.size() ? matches[i + 1].capturedStart() : text.size();
        m_blocks.append({matches[i].captured(1), matches[i].captured(2),
            splitStatements(text.mid(start, end - start))});
    }
    // A second pass, after every block exists, so a "like" may name an original declared further
    // down the file.
    for (int i = 0; i < matches.size(); ++i) {
        const QString original = matches[i].captured(3);
        if (original.isEmpty())
            continue;
        const QString definition = createTable(original, m_blocks[i].name);
        if (definition.isEmpty())
            qFatal("The schema defines %s like %s, which it does not define",
                qPrintable(m_blocks[i].name), qPrintable(original));
        // The copy holds just the definition: the original's indexes are not carried over, and any
        // text under the copy's own header is replaced.
        m_blocks[i].statements = {definition};
    }
}

const Schema::Block *Schema::find(const QString &kind, const QString &name) const
{
    // Kinds must match exactly and names regardless of case; when a name repeats, the first block
    // wins.
    for (const Block &b : m_blocks)
        if (b.kind == kind && b.name.compare(name, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

QStringList Schema::tableNames() const
{
    QStringList names;
    for (const Block &b : m_blocks)
        if (b.kind == QLatin1String("table"))
            names << b.name;
    return names;
}

QStringList Schema::viewNames() const
{
    QStringList names;
    for (const Block &b : m_blocks)
        if (b.kind == QLatin1String("view"))
            names << b.name;
    return names;
}

QString Schema::createTable(const QString &table, const QString &as) const
{
    const Block *b = find(QStringLiteral("table"), table);
    if (!b || b->statements.isEmpty())
        return {};
    QString statement = b->statements.first();
    if (!as.isEmpty()) {
        static const QRegularExpression name(QStringLiteral(R"(^(CREATE\s+TABLE\s+)(\S+))"),
            QRegularExpression::CaseInsensitiveOption);
        // Only the name after CREATE TABLE is swapped: "CREATE TABLE Tbl_Planned (" with as
        // "rpt.Tbl_Planned" becomes "CREATE TABLE rpt.Tbl_Planned (".
        statement.replace(name, QStringLiteral("\\1") + as);
    }
    return statement;
}

QStringList Schema::tableIndexes(const QString &table) const
{
    const Block *b = find(QStringLiteral("table"), table);
    // Every statement after the definition counts as an index.
    return b ? b->statements.mid(1) : QStringList();
}

QStringList Schema::mainDatabaseStatements() const
{
    QStringList out;
    // Every table comes first, then the delivered rows, then the views, each kind in file order,
    // so rows are inserted and views made only once every table exists.
    for (const char *kind : {"table", "data", "view"})
        for (const Block &b : m_blocks)
            if (b.kind == QLatin1String(kind))
                out << b.statements;
    return out;
}

QStringList Schema::reportDatabaseStatements() const
{
    // Only the definition, without Tbl_Planned's index statements.
    return {createTable(QStringLiteral("Tbl_Planned"))};
}

} // namespace database
