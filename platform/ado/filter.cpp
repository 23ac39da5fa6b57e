/*
 * Turns a recordset filter text into a tree of nodes by recursive descent, then tests one row at a
 * time against that tree. The row is reached through a callback that gives a field's value by its
 * name. In the grammar, OR binds more loosely than AND, and parentheses group. Every malformed
 * text that the parser itself finds raises error 3001, which names the whole filter. A
 * FilterExpression with no root matches every row.
 */
#include "filter_p.h"

#include "collation.h"
#include "error.h"
#include "values.h"

namespace ado {

// And and Or use only left and right; Compare uses field, op and literal, where a null QVariant
// literal stands for Null.
struct FilterExpression::Node
{
    enum Kind { And, Or, Compare } kind = Compare;
    std::shared_ptr<Node> left, right;
    QString field;
    QString op; // = <> < > <= >= LIKE
    QVariant literal;
};

namespace {

Error badFilter(const QString &text)
{
    return Error(3001,
        QStringLiteral("Argomenti di tipo non corretto, non compresi "
                       "nell'intervallo consentito o in conflitto: filtro '%1'.")
            .arg(text));
}

class Parser
{
public:
    explicit Parser(const QString &text)
        : m_text(text)
    { }

    // Text left over after a whole expression is refused, so "a = 1 b" fails here rather than
    // being read as "a = 1".
    std::shared_ptr<FilterExpression::Node> parse()
    {
        auto node = parseOr();
        skipBlanks();
        if (m_pos != m_text.size())
            throw badFilter(m_text);
        return node;
    }

private:
    using NodePtr = std::shared_ptr<FilterExpression::Node>;

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    // Matches without regard to case, but only as a whole word: in "ORDER = 1", "OR" is not taken
    // because a letter follows it. On a miss, only the blanks before the word have been consumed.
    bool keyword(const char *word)
    {
        skipBlanks();
        const QString w = QString::fromLatin1(word);
        if (m_text.mid(m_pos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const int end = m_pos + w.size();
        if (end < m_text.size()
            && (m_text[end].isLetterOrNumber() || m_text[end] == QLatin1Char('_')))
            return false;
        m_pos = end;
        return true;
    }

    // Each side is read by parseAnd, so AND binds tighter and chains group to the left: "a=1 OR
    // b=2 AND c=3" gives Or(a=1, And(b=2, c=3)).
    NodePtr parseOr()
    {
        NodePtr left = parseAnd();
        while (keyword("OR")) {
            auto node = std::make_shared<FilterExpression::Node>();
            node->kind = FilterExpression::Node::Or;
            node->left = left;
            node->right = parseAnd();
            left = node;
        }
        return left;
    }

    NodePtr parseAnd()
    {
        NodePtr left = parsePrimary();
        while (keyword("AND")) {
            auto node = std::make_shared<FilterExpression::Node>();
            node->kind = FilterExpression::Node::And;
            node->left = left;
            node->right = parsePrimary();
            left = node;
        }
        return left;
    }

    // An opening parenthesis starts a full OR expression again; anything else must be a single
    // comparison of field, operator and literal.
    NodePtr parsePrimary()
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('(')) {
            ++m_pos;
            NodePtr inner = parseOr();
            skipBlanks();
            if (m_pos >= m_text.size() || m_text[m_pos] != QLatin1Char(')'))
                throw badFilter(m_text);
            ++m_pos;
            return inner;
        }
        auto node = std::make_shared<FilterExpression::Node>();
        node->field = parseField();
        node->op = parseOperator();
        node->literal = parseLiteral();
        return node;
    }

    // A bracketed name is taken verbatim up to the first ']', so it may hold blanks or dots; a
    // bare name may hold letters, digits, underscores and dots.
    QString parseField()
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('[')) {
            const int end = m_text.indexOf(QLatin1Char(']'), m_pos);
            if (end < 0)
                throw badFilter(m_text);
            const QString name = m_text.mid(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
            return name;
        }
        const int start = m_pos;
        while (m_pos < m_text.size()
            && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == QLatin1Char('_')
                || m_text[m_pos] == QLatin1Char('.')))
            ++m_pos;
        if (start == m_pos)
            throw badFilter(m_text);
        QString name = m_text.mid(start, m_pos - start);
        // A qualified name "Table.Field" filters on the field.
        return name.section(QLatin1Char('.'), -1);
    }

    // LIKE is tried first, as a keyword. The two-character operators come before "<", ">" and "=",
    // so that "<=" is not split into "<" and a literal beginning with "=".
    QString parseOperator()
    {
        skipBlanks();
        if (keyword("LIKE"))
            return QStringLiteral("LIKE");
        for (const char *op : {"<=", ">=", "<>", "=", "<", ">"}) {
            const QString o = QString::fromLatin1(op);
            if (m_text.mid(m_pos, o.size()) == o) {
                m_pos += o.size();
                return o;
            }
        }
        throw badFilter(m_text);
    }

    QVariant parseLiteral()
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            throw badFilter(m_text);
        const QChar c = m_text[m_pos];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString out;
            ++m_pos;
            while (m_pos < m_text.size()) {
                if (m_text[m_pos] == c) {
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == c) {
                        out += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    return out;
                }
                out += m_text[m_pos++];
            }
            throw badFilter(m_text);
        }
        if (c == QLatin1Char('#')) {
            const int end = m_text.indexOf(QLatin1Char('#'), m_pos + 1);
            if (end < 0)
                throw badFilter(m_text);
            const auto date = parseDateTime(m_text.mid(m_pos + 1, end - m_pos - 1));
            if (!date)
                throw badFilter(m_text);
            m_pos = end + 1;
            return *date;
        }
        if (keyword("NULL"))
            return QVariant();
        const int start = m_pos;
        while (m_pos < m_text.size()
            && (m_text[m_pos].isDigit() || m_text[m_pos] == QLatin1Char('.')
                || m_text[m_pos] == QLatin1Char('-') || m_text[m_pos] == QLatin1Char('+')))
            ++m_pos;
        bool ok = false;
        const double number = m_text.mid(start, m_pos - start).toDouble(&ok);
        if (!ok)
            throw badFilter(m_text);
        return number;
    }

    QString m_text;
    int m_pos = 0;
};

bool isNumber(const QVariant &v)
{
    const int t = v.typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double
        || t == QMetaType::UInt || t == QMetaType::ULongLong || t == QMetaType::Float;
}

// The literal's type decides how to compare, and the result is only the sign: -1, 0 or 1. For a
// number literal, a numeric value or a text that parses as a number is compared numerically; any
// other value falls back to comparing display texts.
int compareValues(const QVariant &value, const QVariant &literal)
{
    if (isNumber(literal)) {
        double v = 0;
        if (isNumber(value)) {
            v = value.toDouble();
        } else if (auto parsed = parseNumber(value.toString())) {
            v = *parsed;
        } else {
            return compareText(displayText(value), displayText(literal));
        }
        const double l = literal.toDouble();
        return v < l ? -1 : (v > l ? 1 : 0);
    }
    // A QDate value counts as midnight of that day, so #2020-01-05# equals a stored date
    // 2020-01-05.
    if (literal.typeId() == QMetaType::QDateTime) {
        QDateTime v;
        if (value.typeId() == QMetaType::QDate)
            v = QDateTime(value.toDate(), QTime(0, 0));
        else if (value.typeId() == QMetaType::QDateTime)
            v = value.toDateTime();
        else if (auto parsed = parseDateTime(value.toString()))
            v = *parsed;
        else
            return compareText(displayText(value), displayText(literal));
        const QDateTime l = literal.toDateTime();
        return v < l ? -1 : (v > l ? 1 : 0);
    }
    return compareText(displayText(value), literal.toString());
}

// AND and OR short-circuit, so the right side's fields are not looked up once the left side
// decides the result.
bool evaluate(
    const FilterExpression::Node &node, const std::function<QVariant(const QString &)> &valueOf)
{
    switch (node.kind) {
    case FilterExpression::Node::And:
        return evaluate(*node.left, valueOf) && evaluate(*node.right, valueOf);
    case FilterExpression::Node::Or:
        return evaluate(*node.left, valueOf) || evaluate(*node.right, valueOf);
    case FilterExpression::Node::Compare:
        break;
    }
    const QVariant value = valueOf(node.field);
    // With a Null literal only = and <> mean anything, acting as is-null and is-not-null; "x <
    // Null" is always false.
    if (node.literal.isNull()) {
        if (node.op == QLatin1String("="))
            return value.isNull();
        if (node.op == QLatin1String("<>"))
            return !value.isNull();
        return false;
    }
    // A Null value fails every comparison with a non-null literal, <> included.
    if (value.isNull())
        return false;
    if (node.op == QLatin1String("LIKE")) {
        // A filter knows only * and % as wildcards: an underscore is itself.
        QString pattern = node.literal.toString();
        // Backslashes are doubled before the underscores are escaped; in the other order, the
        // backslash added before each underscore would be doubled too. 'A_B*' ends as 'A\_B%'.
        pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        pattern.replace(QLatin1Char('_'), QStringLiteral("\\_"));
        pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
        return likeMatch(pattern, displayText(value), QLatin1Char('\\'));
    }
    const int c = compareValues(value, node.literal);
    if (node.op == QLatin1String("="))
        return c == 0;
    if (node.op == QLatin1String("<>"))
        return c != 0;
    if (node.op == QLatin1String("<"))
        return c < 0;
    if (node.op == QLatin1String(">"))
        return c > 0;
    if (node.op == QLatin1String("<="))
        return c <= 0;
    // Only ">=" is left here, since parseOperator yields no other text.
    return c >= 0;
}

} // namespace

FilterExpression FilterExpression::parse(const QString &text)
{
    FilterExpression e;
    e.m_root = Parser(text).parse();
    return e;
}

bool FilterExpression::matches(const std::function<QVariant(const QString &)> &valueOf) const
{
    // The callback is called once for each comparison node the evaluation reaches.
    return !m_root || evaluate(*m_root, valueOf);
}

} // namespace ado
