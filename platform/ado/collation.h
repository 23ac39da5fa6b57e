#pragma once

#include <QString>
#include <QVariant>

namespace ado {

// The program's text comparison: case-insensitive, accent-sensitive, with accented
// letters sorted right after their base letter (È = è, e ≠ è, e < è < f).
int compareText(QStringView a, QStringView b);

// LIKE with % and _ wildcards under the same comparison (case ignored, accents kept).
bool likeMatch(QStringView pattern, QStringView text, QChar escape = QChar());

// Val(): the leading number of a text, blanks skipped; 0 when there is none.
double val(const QString &text);

} // namespace ado
