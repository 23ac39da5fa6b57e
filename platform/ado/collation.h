#pragma once

#include <QString>
#include <QVariant>

namespace ado {

// The program's text comparison, the same as VELKORA_CI in the database: case-insensitive,
// accent-sensitive, with accented letters sorted right after their base letter
// (È = è, e ≠ è, e < è < f); blanks and punctuation sort before digits, digits before letters.
int compareText(QStringView a, QStringView b);

// The version of the text order VELKORA_CI follows, as the system's ICU gives it: another
// version may order some texts otherwise, which leaves an index built under the old order out
// of order under the new one. Never 0.
qint32 collationVersion();

// LIKE with % and _ wildcards, case ignored and accents kept as in the comparison; _ stands
// for one character, whatever its length in code units.
bool likeMatch(QStringView pattern, QStringView text, QChar escape = QChar());

// Val(): the leading number of a text, blanks skipped; 0 when there is none.
double val(const QString &text);

} // namespace ado
