#include "layoutpass.h"

#include <ado/layer.h>
#include <ado/values.h>

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace report {

namespace {

const QString kChapter = QStringLiteral("Dati");
const QString kPageNumber = QStringLiteral("%p");
const QString kPageCount = QStringLiteral("%P");

struct Accumulator
{
    double sum = 0;
    qlonglong count = 0;

    void add(const QVariant &value)
    {
        if (!value.isValid() || value.isNull())
            return;
        ++count;
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            sum += value.toDouble();
            break;
        case QMetaType::QString:
            // Totals over figures a query already formatted as text ("1.234,50").
            if (const auto n = ado::parseNumber(value.toString()))
                sum += *n;
            break;
        default:
            break;
        }
    }

    QVariant result(Aggregate aggregate) const
    {
        if (aggregate == Aggregate::Count)
            return QVariant::fromValue(count);
        return sum;
    }
};

// A control of the layout made ready to print: its style resolved, its format in the
// data layer's notation, its field found in the source on first use.
struct Item
{
    const Control *control = nullptr;
    int style = -1;
    int picture = -1;
    int accumulator = -1;
    int field = -2; // -2 not looked up yet, -1 not in the source
    bool chapter = false;
    bool pageTokens = false;
    bool hasCachedText = false;
    QString pattern;
    QString cachedText;
    int cachedLines = 1;
};

struct Band
{
    const Section *section = nullptr;
    std::vector<Item> items;
    std::vector<int> byTop; // item indexes from the highest control down
    std::vector<int> growers;
};

struct PendingPageText
{
    int page;
    size_t item;
    const Item *source;
};

class Pass
{
public:
    Pass(const Layout &layout, ado::Recordset source)
        : m_layout(layout)
        , m_source(std::move(source))
    {
        installFontSubstitutes();
        m_doc.title = layout.caption;
        m_doc.paperSize = QSizeF(kPaperWidth, kPaperHeight);
        m_doc.printedArea = QRectF(layout.leftMargin, layout.topMargin, layout.width,
            kPaperHeight - layout.topMargin - layout.bottomMargin);
        const Section *pageFooter = layout.section(SectionKind::PageFooter);
        m_bodyBottom = kPaperHeight - layout.bottomMargin - (pageFooter ? pageFooter->height : 0);
        m_reportHeader = compile(layout.section(SectionKind::ReportHeader));
        m_pageHeader = compile(layout.section(SectionKind::PageHeader));
        m_groupHeader = compile(layout.section(SectionKind::GroupHeader));
        m_detail = compile(layout.section(SectionKind::Detail));
        m_groupFooter = compile(layout.section(SectionKind::GroupFooter));
        m_pageFooter = compile(layout.section(SectionKind::PageFooter));
        m_reportFooter = compile(layout.section(SectionKind::ReportFooter));
    }

    Document run()
    {
        const bool hasRows = m_source.isOpen() && m_source.recordCount() > 0;
        int position = 0;
        if (hasRows) {
            position = m_source.absolutePosition();
            m_source.moveFirst();
        }
        startPage();
        if (hasRows) {
            if (m_layout.grouped())
                runGroups();
            else
                runRows();
        }
        placeBody(m_reportFooter);
        finishPage();
        resolvePageNumbers();
        if (hasRows)
            restore(position);
        return std::move(m_doc);
    }

private:
    void runGroups()
    {
        while (!m_source.eof()) {
            for (Item *item : m_groupRowTotals)
                m_accumulators[item->accumulator] = {};
            for (Item *item : m_groupChapterTotals)
                m_accumulators[item->accumulator] = {};
            for (Item *item : m_groupRowTotals)
                m_accumulators[item->accumulator].add(value(*item));
            for (Item *item : m_reportRowTotals)
                m_accumulators[item->accumulator].add(value(*item));
            placeBody(m_groupHeader);

            m_chapter = m_source.chapter(kChapter);
            while (!m_chapter.eof()) {
                for (Item *item : m_groupChapterTotals)
                    m_accumulators[item->accumulator].add(value(*item));
                for (Item *item : m_reportChapterTotals)
                    m_accumulators[item->accumulator].add(value(*item));
                placeBody(m_detail);
                m_chapter.moveNext();
            }
            placeBody(m_groupFooter);
            m_source.moveNext();
        }
        m_chapter = ado::Recordset();
    }

    void runRows()
    {
        while (!m_source.eof()) {
            for (Item *item : m_reportRowTotals)
                m_accumulators[item->accumulator].add(value(*item));
            placeBody(m_detail);
            m_source.moveNext();
        }
    }

    void restore(int position)
    {
        if (position > 0) {
            m_source.setAbsolutePosition(position);
        } else if (position == -3) {
            m_source.moveLast();
            m_source.moveNext();
        } else if (position == -2) {
            m_source.moveFirst();
            m_source.movePrevious();
        }
    }

    Band compile(const Section *section)
    {
        Band band;
        band.section = section;
        if (!section)
            return band;
        band.items.reserve(section->controls.size());
        for (const Control &c : section->controls) {
            Item item;
            item.control = &c;
            item.chapter = !c.dataMember.isEmpty();
            switch (c.kind) {
            case ControlKind::Label:
                item.style = styleFor(c);
                item.pageTokens = c.caption.contains(kPageNumber) || c.caption.contains(kPageCount);
                break;
            case ControlKind::TextBox:
            case ControlKind::Function:
                item.style = styleFor(c);
                item.pattern = formatPattern(c.format);
                break;
            case ControlKind::Line:
            case ControlKind::Shape:
                item.style = styleFor(c);
                break;
            case ControlKind::Image:
                item.picture = pictureFor(c.picture);
                break;
            }
            if (c.kind == ControlKind::Function) {
                item.accumulator = int(m_accumulators.size());
                m_accumulators.emplace_back();
            }
            band.items.push_back(std::move(item));
        }
        for (size_t i = 0; i < band.items.size(); ++i) {
            band.byTop.push_back(int(i));
            if (band.items[i].control->canGrow)
                band.growers.push_back(int(i));
        }
        std::stable_sort(band.byTop.begin(), band.byTop.end(), [&](int a, int b) {
            return band.items[a].control->rect.top() < band.items[b].control->rect.top();
        });
        // Totals of a group footer run over its group; those of the report footer over
        // the whole report.
        for (Item &item : band.items) {
            if (item.accumulator < 0)
                continue;
            const bool groupTotal = section->kind == SectionKind::GroupFooter;
            if (item.chapter)
                (groupTotal ? m_groupChapterTotals : m_reportChapterTotals).push_back(&item);
            else
                (groupTotal ? m_groupRowTotals : m_reportRowTotals).push_back(&item);
        }
        return band;
    }

    int styleFor(const Control &c)
    {
        const QString family = c.font.family.isEmpty() ? m_layout.font.family : c.font.family;
        const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                                .arg(family)
                                .arg(c.font.size)
                                .arg(int(c.font.bold) + 2 * int(c.font.italic))
                                .arg(c.color.rgba())
                                .arg(int(c.alignment));
        const auto found = m_styleIndex.constFind(key);
        if (found != m_styleIndex.constEnd())
            return *found;
        TextStyle style;
        style.font = QFont(family);
        style.font.setPixelSize(std::max(1, int(std::lround(c.font.size * kTwipsPerPoint))));
        style.font.setBold(c.font.bold);
        style.font.setItalic(c.font.italic);
        // Unhinted advances keep line breaks the same at every resolution.
        style.font.setHintingPreference(QFont::PreferNoHinting);
        style.color = c.color;
        style.alignment = c.alignment;
        m_doc.styles.push_back(style);
        m_metrics.emplace_back(style.font);
        const int index = int(m_doc.styles.size()) - 1;
        m_styleIndex.insert(key, index);
        return index;
    }

    int pictureFor(const QString &path)
    {
        if (path.isEmpty())
            return -1;
        QString file = path;
        if (!path.startsWith(QLatin1Char(':')) && QFileInfo(path).isRelative()
            && !ado::programFolder().isEmpty())
            file = QDir(ado::programFolder()).filePath(path);
        // A picture that cannot be read prints nothing.
        const QImage image(file);
        if (image.isNull())
            return -1;
        m_doc.pictures.push_back(image);
        return int(m_doc.pictures.size()) - 1;
    }

    QVariant value(Item &item)
    {
        ado::Recordset &rs = item.chapter ? m_chapter : m_source;
        if (item.field == -2)
            item.field = rs.fieldIndex(item.control->dataField);
        // A field the source lacks prints empty.
        if (item.field < 0 || rs.eof())
            return {};
        return rs.field(item.field).value();
    }

    QString text(const QVariant &v, const Item &item) const
    {
        return item.pattern.isEmpty() ? ado::displayText(v) : ado::format(v, item.pattern);
    }

    // Breaks a text into the lines that print in a box of the control's width: at word
    // boundaries, inside a word only when it is wider than the box. A box that does not
    // grow keeps the lines its height holds, at least one.
    QString wrap(const QString &raw, const Item &item, int *lineCount) const
    {
        const Control &c = *item.control;
        const QFontMetricsF &fm = m_metrics[item.style];
        *lineCount = 1;
        if (raw.isEmpty())
            return raw;
        const bool breaks = raw.contains(QLatin1Char('\n')) || raw.contains(QLatin1Char('\r'));
        if (!breaks && fm.horizontalAdvance(raw) <= c.rect.width())
            return raw;

        QString text = raw;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        const int maxLines = c.canGrow
            ? std::numeric_limits<int>::max()
            : std::max(1, int(std::floor((c.rect.height() + 0.5) / fm.lineSpacing())));

        QTextLayout layout(text, m_doc.styles[item.style].font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(c.rect.width());
            if (lines.size() < maxLines) {
                QString part = text.mid(line.textStart(), line.textLength());
                while (!part.isEmpty()
                    && (part.back().isSpace() || part.back() == QChar::LineSeparator))
                    part.chop(1);
                lines.append(part);
            }
        }
        layout.endLayout();
        *lineCount = std::max<int>(1, lines.size());
        return lines.join(QLatin1Char('\n'));
    }

    // Fills the texts and the downward shifts of one printing of a band; returns its height.
    double measure(Band &band)
    {
        const size_t n = band.items.size();
        m_text.resize(n);
        m_lines.assign(n, 1);
        m_shift.assign(n, 0.0);
        for (size_t i = 0; i < n; ++i) {
            Item &item = band.items[i];
            const Control &c = *item.control;
            switch (c.kind) {
            case ControlKind::Label:
                if (item.pageTokens) {
                    m_text[i] = c.caption; // numbered once the page count is known
                } else {
                    if (!item.hasCachedText) {
                        item.cachedText = wrap(c.caption, item, &item.cachedLines);
                        item.hasCachedText = true;
                    }
                    m_text[i] = item.cachedText;
                    m_lines[i] = item.cachedLines;
                }
                break;
            case ControlKind::TextBox:
                m_text[i] = wrap(text(value(item), item), item, &m_lines[i]);
                break;
            case ControlKind::Function:
                m_text[i] = wrap(text(m_accumulators[item.accumulator].result(c.aggregate), item),
                    item, &m_lines[i]);
                break;
            default:
                m_text[i].clear();
                break;
            }
        }
        const double height = band.section->height;
        if (band.growers.empty())
            return height;

        // A growing box pushes down what lies wholly below it, and the section's bottom
        // with it; what stands beside it keeps its place.
        m_growth.assign(n, 0.0);
        for (int g : band.growers) {
            const Item &item = band.items[g];
            const double needed = m_lines[g] * m_metrics[item.style].lineSpacing();
            m_growth[g] = std::max(0.0, needed - item.control->rect.height());
        }
        double bottom = height;
        for (int i : band.byTop) {
            const QRectF &r = band.items[i].control->rect;
            double shift = 0;
            for (int g : band.growers) {
                const QRectF &gr = band.items[g].control->rect;
                if (g != i && gr.bottom() <= r.top())
                    shift = std::max(shift, m_shift[g] + m_growth[g]);
            }
            m_shift[i] = shift;
        }
        for (int g : band.growers) {
            const QRectF &gr = band.items[g].control->rect;
            bottom = std::max(bottom, height + m_shift[g] + m_growth[g]);
            bottom = std::max(bottom, gr.bottom() + m_shift[g] + m_growth[g]);
        }
        return bottom;
    }

    void put(const Band &band, double top)
    {
        const double left = m_layout.leftMargin;
        for (size_t i = 0; i < band.items.size(); ++i) {
            const Control &c = *band.items[i].control;
            QRectF rect = c.rect.translated(left, top + m_shift[i]);
            if (c.canGrow && !m_growth.empty())
                rect.setHeight(rect.height() + m_growth[i]);
            putItem(band.items[i], rect, m_text[i]);
        }
        m_growth.clear();
    }

    void putItem(const Item &item, const QRectF &rect, const QString &text)
    {
        Page &page = m_doc.pages.back();
        const Control &c = *item.control;
        PageItem out;
        out.style = item.style;
        out.control = c.name;
        switch (c.kind) {
        case ControlKind::Label:
        case ControlKind::TextBox:
        case ControlKind::Function:
            if (text.isEmpty() && !c.border)
                return;
            out.kind = PageItem::Kind::Text;
            out.framed = c.border;
            out.text = text;
            if (item.pageTokens)
                m_pageTexts.push_back({int(m_doc.pages.size()) - 1, page.items.size(), &item});
            break;
        case ControlKind::Line:
            out.kind = PageItem::Kind::Line;
            break;
        case ControlKind::Shape:
            out.kind = PageItem::Kind::Box;
            break;
        case ControlKind::Image:
            if (item.picture < 0)
                return;
            out.kind = PageItem::Kind::Picture;
            out.picture = item.picture;
            break;
        }
        out.rect = rect;
        page.items.push_back(std::move(out));
    }

    // Where the first line of the band's first growing box ends, from the band's top.
    double firstLineBottom(const Band &band) const
    {
        double bottom = std::numeric_limits<double>::max();
        for (int g : band.growers) {
            const Item &item = band.items[g];
            bottom = std::min(bottom,
                item.control->rect.top() + m_shift[g] + m_metrics[item.style].lineSpacing());
        }
        return bottom == std::numeric_limits<double>::max() ? 0 : bottom;
    }

    // A band taller than a whole page (a very long text in a growing box): its growing
    // boxes go on printing their lines on the following pages, and what lies below them
    // follows on the page where they end, so no line is lost under the page footer.
    void placeAcrossPages(const Band &band)
    {
        struct Piece
        {
            size_t item;
            double y; // from the band's top, shifts applied
            double height;
            int firstLine = 0;
            int lineCount = 0; // 0: the whole control
        };
        std::vector<Piece> pieces;
        std::vector<QStringList> lines(band.items.size());
        for (size_t i = 0; i < band.items.size(); ++i) {
            const Item &item = band.items[i];
            const Control &c = *item.control;
            const double top = c.rect.top() + m_shift[i];
            if (c.canGrow && item.style >= 0 && !m_text[i].isEmpty()) {
                lines[i] = m_text[i].split(QLatin1Char('\n'));
                const double spacing = m_metrics[item.style].lineSpacing();
                for (int l = 0; l < lines[i].size(); ++l)
                    pieces.push_back({i, top + l * spacing, spacing, l, 1});
            } else {
                pieces.push_back({i, top, c.rect.height(), 0, 0});
            }
        }
        std::stable_sort(
            pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) { return a.y < b.y; });

        double start = 0; // the band's y at the top of the current page
        double pageTop = m_y;
        double bandEnd = 0;
        const double left = m_layout.leftMargin;
        // Consecutive lines of one box on one page print as one text.
        struct Run
        {
            size_t item = 0;
            double y = 0;
            double height = 0;
            QStringList text;
            bool open = false;
        } run;
        auto flush = [&] {
            if (!run.open)
                return;
            const Control &c = *band.items[run.item].control;
            putItem(band.items[run.item],
                QRectF(c.rect.left() + left, run.y, c.rect.width(), run.height),
                run.text.join(QLatin1Char('\n')));
            run.open = false;
        };
        for (const Piece &piece : pieces) {
            const bool lineOfBox = piece.lineCount > 0;
            const bool pastBottom = lineOfBox
                ? pageTop + piece.y - start + piece.height > m_bodyBottom
                : pageTop + piece.y - start >= m_bodyBottom;
            if (pastBottom && piece.y > start) {
                flush();
                finishPage();
                startPage();
                start = piece.y;
                pageTop = m_y;
                bandEnd = 0;
            }
            const double y = pageTop + piece.y - start;
            bandEnd = std::max(bandEnd, y + piece.height);
            if (!lineOfBox) {
                flush();
                const Item &item = band.items[piece.item];
                const Control &c = *item.control;
                putItem(item, QRectF(c.rect.left() + left, y, c.rect.width(), c.rect.height()),
                    m_text[piece.item]);
                continue;
            }
            if (run.open && run.item != piece.item)
                flush();
            if (!run.open)
                run = {piece.item, y, 0, {}, true};
            run.text << lines[piece.item].at(piece.firstLine);
            run.height = y + piece.height - run.y;
        }
        flush();
        m_growth.clear();
        // The section's own bottom, carried over the pages like its controls.
        const double sectionBottom = pageTop + band.section->height - start;
        m_y = std::max({bandEnd, sectionBottom, m_y});
    }

    // Headers and footers print where the page puts them.
    double placeFixed(Band &band, double top)
    {
        if (!band.section)
            return 0;
        const double height = measure(band);
        put(band, top);
        return height;
    }

    // A section of the body goes on the current page, or on the next one when it does not
    // fit below what the page already holds.
    void placeBody(Band &band)
    {
        if (!band.section || (band.section->height <= 0 && band.section->controls.empty()))
            return;
        double height = measure(band);
        // A band taller than any page starts where the page stands, as long as its first
        // line fits there, instead of leaving the rest of the page empty.
        const double freshTop
            = m_layout.topMargin + (m_pageHeader.section ? m_pageHeader.section->height : 0);
        if (!band.growers.empty() && height > m_bodyBottom - freshTop) {
            if (m_pageHasBody && m_y + firstLineBottom(band) > m_bodyBottom) {
                finishPage();
                startPage();
                measure(band);
            }
            placeAcrossPages(band);
            m_pageHasBody = true;
            return;
        }
        if (m_pageHasBody && m_y + height > m_bodyBottom) {
            finishPage();
            startPage();
            height = measure(band);
        }
        put(band, m_y);
        m_y += height;
        m_pageHasBody = true;
    }

    void startPage()
    {
        m_doc.pages.emplace_back();
        m_y = m_layout.topMargin;
        m_pageHasBody = false;
        // After the report header the first page already holds something: a section that
        // does not fit below it moves on to the next page like any other.
        if (m_doc.pages.size() == 1 && m_reportHeader.section) {
            m_y += placeFixed(m_reportHeader, m_y);
            m_pageHasBody = true;
        }
        m_y += placeFixed(m_pageHeader, m_y);
    }

    void finishPage() { placeFixed(m_pageFooter, m_bodyBottom); }

    void resolvePageNumbers()
    {
        const QString count = QString::number(m_doc.pageCount());
        for (const PendingPageText &p : m_pageTexts) {
            QString caption = p.source->control->caption;
            caption.replace(kPageCount, count).replace(kPageNumber, QString::number(p.page + 1));
            int lines = 1;
            m_doc.pages[p.page].items[p.item].text = wrap(caption, *p.source, &lines);
        }
    }

    const Layout &m_layout;
    ado::Recordset m_source;
    ado::Recordset m_chapter;
    Document m_doc;
    std::vector<QFontMetricsF> m_metrics;
    QHash<QString, int> m_styleIndex;
    std::vector<Accumulator> m_accumulators;
    std::vector<Item *> m_groupRowTotals, m_groupChapterTotals;
    std::vector<Item *> m_reportRowTotals, m_reportChapterTotals;
    Band m_reportHeader, m_pageHeader, m_groupHeader, m_detail, m_groupFooter, m_pageFooter,
        m_reportFooter;
    std::vector<PendingPageText> m_pageTexts;

    double m_bodyBottom = 0;
    double m_y = 0;
    bool m_pageHasBody = false;

    // Scratch of one printing of a band.
    std::vector<QString> m_text;
    std::vector<int> m_lines;
    std::vector<double> m_shift;
    std::vector<double> m_growth;
};

} // namespace

Document layOut(const Layout &layout, ado::Recordset source)
{
    return Pass(layout, std::move(source)).run();
}

} // namespace report
