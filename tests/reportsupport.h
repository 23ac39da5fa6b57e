#pragma once

// Reading a laid-out report back as its reader sees it: one record (a row, a card) at a
// time, with the page it printed on.
#include <report/document.h>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace reportsupport {

// One printed record: its page (-2 where a page break split it) and its items by control.
struct PrintedRecord
{
    int page = -1;
    QHash<QString, report::PageItem> items;
};

// The records a report printed, in order: each starts at its `first` control (an empty
// control prints nothing, so the first one printed must be one that always prints) and
// holds the items of the given controls up to the next record.
inline QList<PrintedRecord> printedRecords(
    const report::Document &doc, const QSet<QString> &controls, const QString &first)
{
    QList<PrintedRecord> records;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const report::PageItem &item : doc.pages[p].items) {
            if (!controls.contains(item.control))
                continue;
            if (item.control == first || records.isEmpty())
                records.append(PrintedRecord {p, {}});
            if (records.last().page != p)
                records.last().page = -2;
            records.last().items.insert(item.control, item);
        }
    return records;
}

// A printed text without the spaces and line breaks its wrapping may have moved.
inline QString squeezed(QString text)
{
    return text.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
}

} // namespace reportsupport
