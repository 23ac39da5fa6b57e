#pragma once

// Reading a laid-out report back as its reader sees it: one record (a row, a card) at a
// time, with the page it printed on.
#include <report/document.h>

#include <QHash>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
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

// A word of a PDF file as its reader finds it: its page (from 0) and its box in points from
// the page's top left corner.
struct PdfWord
{
    int page = -1;
    QString text;
    QRectF box;
};

// The words of a PDF file, page by page, through pdftotext's word boxes (poppler-utils);
// none when the file cannot be read.
inline QList<PdfWord> pdfWords(const QString &path)
{
    QProcess process;
    process.start(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> out;
    int page = -1;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(5).isNull() && m.captured(1).isNull()) {
            ++page;
            continue;
        }
        out.append({page, m.captured(5),
            QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return out;
}

} // namespace reportsupport
