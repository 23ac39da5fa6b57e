#pragma once

#include <QString>

namespace machine_notes {

// A note's date is the text dd/mm/yyyy: ordered as text, 31/01/2016 would come before
// 05/02/2016. Newest first therefore goes by year, then month, then the whole text (the
// day, once year and month are equal).
inline QString newestFirst(const QString &column)
{
    return QStringLiteral("substr(%1, 7, 4) DESC, substr(%1, 4, 2) DESC, %1 DESC").arg(column);
}

} // namespace machine_notes
