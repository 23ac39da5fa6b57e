#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace ado {

// A recordset filter: comparisons of a field with a literal ('text', a number, #date#,
// Null), joined by AND / OR and grouped by parentheses. LIKE takes % or * as wildcard.
class FilterExpression
{
public:
    static FilterExpression parse(const QString &text);
    bool matches(const std::function<QVariant(const QString &)> &valueOf) const;

    struct Node;

private:
    std::shared_ptr<Node> m_root;
};

} // namespace ado
