#include "layoutpass.h"

#include <ado/layer.h>
#include <ado/values.h>

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace report {

namespace {

const QString kChapter = QStringLiteral("Dati");
const QString kPageNumber = QStringLiteral("%p");
const QString kPageCount = QStringLiteral("%P");

// Texts up to this length keep their broken lines for the next row that prints them: codes,
// dates, names and figures repeat down a column.
constexpr int kRememberedLength = 64;
constexpr int kRememberedTexts = 16384;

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

struct Broken
{
    QString text;
    int lines = 1;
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
    QHash<QString, Broken> broken; // short texts already broken into lines
    std::vector<int> framed; // a stretching shape: the items inside it
    double framedBottom = 0; // the lowest bottom of those items in the design
};

struct Band
{
    const Section *section = nullptr;
    std::vector<Item> items;
    std::vector<int> byTop; // item indexes from the highest control down
    std::vector<int> growers;
    std::vector<int> stretchers;

    // What the band's last measuring found, item by item: the text that prints, its
    // lines, how far the item moves down and how much taller it grows.
    std::vector<QString> text;
    std::vector<int> lines;
    std::vector<double> shift;
    std::vector<double> growth;

    bool absent() const { return !section || (section->height <= 0 && section->controls.empty()); }
    // A section without controls only makes room: on a page of its own nobody sees it.
    bool blank() const { return !section || section->controls.empty(); }
};

// Where the report stands: the section it is about to print and the rows it prints from.
enum class Step : quint8 { GroupHeader, Detail, GroupFooter, ReportFooter, End };

// What must share the page with a section.
enum class Keep : quint8 { Nothing, GroupStart, GroupFooter };

// Where a page begins, so it can be laid out again on its own: the section it begins with,
// the parent row and chapter row it prints, the first piece of a section begun on the
// page before (a section taller than a page) and the totals as they stood.
struct Mark
{
    Step step = Step::End;
    int row = 0;
    int child = 0;
    int piece = -1;
    double start = 0;
    std::vector<Accumulator> totals;
};

struct PendingPageText
{
    int page;
    size_t item;
    const Item *source;
};

} // namespace

class Pass
{
public:
    Pass(const Layout &layout, ado::Recordset source)
        : m_layout(layout)
        , m_source(std::move(source))
    {
        installFontSubstitutes();
        m_doc.title = m_layout.caption;
        m_doc.paperSize = QSizeF(kPaperWidth, kPaperHeight);
        m_doc.printedArea = QRectF(m_layout.leftMargin, m_layout.topMargin, m_layout.width,
            kPaperHeight - m_layout.topMargin - m_layout.bottomMargin);
        const Section *pageFooter = m_layout.section(SectionKind::PageFooter);
        m_bodyBottom = kPaperHeight - m_layout.bottomMargin - (pageFooter ? pageFooter->height : 0);
        const Section *pageHeader = m_layout.section(SectionKind::PageHeader);
        m_room = m_bodyBottom - m_layout.topMargin - (pageHeader ? pageHeader->height : 0);
        m_grouped = m_layout.grouped();
        m_reportHeader = compile(m_layout.section(SectionKind::ReportHeader));
        m_pageHeader = compile(pageHeader);
        m_groupHeader = compile(m_layout.section(SectionKind::GroupHeader));
        m_detail = compile(m_layout.section(SectionKind::Detail));
        m_groupFooter = compile(m_layout.section(SectionKind::GroupFooter));
        m_pageFooter = compile(pageFooter);
        m_reportFooter = compile(m_layout.section(SectionKind::ReportFooter));
    }

    const Document &sheet() const { return m_doc; }
    int pageCount() const { return m_pageCount; }

    // The first pass: where each page begins, and how many there are. Only what decides a
    // section's height is worked out; nothing is placed.
    void count()
    {
        m_counting = true;
        m_marks.clear();
        m_marks.emplace_back(); // the first page begins with the report
        run(0, INT_MAX, nullptr);
        m_counting = false;
        m_pageCount = m_lastPage + 1;
    }

    void pages(int first, int last, const std::function<void(int, const Page &)> &take)
    {
        first = std::max(first, 0);
        last = std::min(last, m_pageCount - 1);
        if (first > last)
            return;
        run(first, last, [&](int index, Page &page) { take(index, page); });
    }

    // Every page in one pass; the page count is written into the pages at the end.
    Document all()
    {
        Document doc = m_doc;
        m_pageCount = -1;
        m_pending.clear();
        run(0, INT_MAX, [&](int, Page &page) { doc.pages.push_back(std::move(page)); });
        const QString count = QString::number(doc.pageCount());
        for (const PendingPageText &p : m_pending) {
            QString caption = p.source->control->caption;
            caption.replace(kPageCount, count).replace(kPageNumber, QString::number(p.page + 1));
            int lines = 1;
            doc.pages[p.page].items[p.item].text = wrap(caption, *p.source, &lines);
        }
        m_pending.clear();
        m_pageCount = doc.pageCount();
        return doc;
    }

private:
    // Lays out pages first to last, handing each finished one to take (none while counting).
    void run(int first, int last, const std::function<void(int, Page &)> &take)
    {
        m_take = take;
        m_lastWanted = last;
        m_stop = false;
        m_resumePiece = -1;
        const bool hasRows = m_source.isOpen() && m_source.recordCount() > 0;
        const int position = hasRows ? m_source.absolutePosition() : 0;
        m_chapter = ado::Recordset();

        if (first == 0) {
            std::fill(m_accumulators.begin(), m_accumulators.end(), Accumulator());
            m_row = 0;
            m_child = 0;
            if (hasRows)
                m_source.moveFirst();
            m_step = !hasRows ? Step::ReportFooter : m_grouped ? Step::GroupHeader : Step::Detail;
            startPage(0);
            go(false);
        } else {
            resume(m_marks.at(first), hasRows);
            startPage(first);
            go(true);
        }

        m_chapter = ado::Recordset();
        m_take = nullptr;
        if (hasRows)
            restore(position);
    }

    // Puts the source and the totals back where they stood when the page began.
    void resume(const Mark &mark, bool hasRows)
    {
        m_accumulators = mark.totals;
        m_step = mark.step;
        m_row = mark.row;
        m_child = mark.child;
        m_resumePiece = mark.piece;
        m_resumeStart = mark.start;
        if (!hasRows || m_step == Step::ReportFooter) {
            m_step = Step::ReportFooter;
            if (hasRows) {
                m_source.moveLast();
                m_source.moveNext();
            }
            return;
        }
        // Rows gone since the pages were counted end the report where the rows end.
        if (m_row >= m_source.recordCount()) {
            m_step = Step::ReportFooter;
            m_resumePiece = -1;
            m_source.moveLast();
            m_source.moveNext();
            return;
        }
        m_source.setAbsolutePosition(m_row + 1);
        if (!m_grouped || m_step == Step::GroupHeader)
            return;
        m_chapter = m_source.chapter(kChapter);
        if (m_step == Step::Detail && m_child < m_chapter.recordCount()) {
            m_chapter.setAbsolutePosition(m_child + 1);
        } else {
            m_step = Step::GroupFooter;
            if (m_chapter.recordCount() > 0) {
                m_chapter.moveLast();
                m_chapter.moveNext();
            }
        }
    }

    // Runs the sections from where the report stands until the last page wanted ends.
    // The section it stands on was already counted into the totals when it resumes.
    void go(bool resumed)
    {
        while (!m_stop && m_step != Step::End) {
            const bool counted = resumed;
            resumed = false;
            switch (m_step) {
            case Step::GroupHeader:
                if (!counted) {
                    for (Item *item : m_groupRowTotals)
                        m_accumulators[item->accumulator] = {};
                    for (Item *item : m_groupChapterTotals)
                        m_accumulators[item->accumulator] = {};
                    for (Item *item : m_groupRowTotals)
                        m_accumulators[item->accumulator].add(value(*item));
                    for (Item *item : m_reportRowTotals)
                        m_accumulators[item->accumulator].add(value(*item));
                }
                m_chapter = m_source.chapter(kChapter);
                m_child = 0;
                placeBody(m_groupHeader, Keep::GroupStart);
                if (m_stop)
                    break;
                m_step = m_chapter.eof() ? Step::GroupFooter : Step::Detail;
                break;
            case Step::Detail:
                if (!counted) {
                    if (m_grouped) {
                        for (Item *item : m_groupChapterTotals)
                            m_accumulators[item->accumulator].add(value(*item));
                        for (Item *item : m_reportChapterTotals)
                            m_accumulators[item->accumulator].add(value(*item));
                    } else {
                        for (Item *item : m_reportRowTotals)
                            m_accumulators[item->accumulator].add(value(*item));
                    }
                }
                // The group's first line already came with its header, as far as a page
                // holds them.
                placeBody(m_detail,
                    m_grouped && m_child > 0 && m_child == m_chapter.recordCount() - 1
                        ? Keep::GroupFooter
                        : Keep::Nothing);
                if (m_stop)
                    break;
                if (m_grouped) {
                    m_chapter.moveNext();
                    ++m_child;
                    if (m_chapter.eof())
                        m_step = Step::GroupFooter;
                } else {
                    m_source.moveNext();
                    ++m_row;
                    if (m_source.eof())
                        m_step = Step::ReportFooter;
                }
                break;
            case Step::GroupFooter:
                placeBody(m_groupFooter, Keep::Nothing);
                if (m_stop)
                    break;
                m_source.moveNext();
                ++m_row;
                m_step = m_source.eof() ? Step::ReportFooter : Step::GroupHeader;
                break;
            case Step::ReportFooter:
                placeBody(m_reportFooter, Keep::Nothing);
                if (m_stop)
                    break;
                finishPage();
                m_step = Step::End;
                break;
            case Step::End:
                break;
            }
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
            const Control &c = *band.items[i].control;
            if (c.canGrow)
                (c.kind == ControlKind::Shape ? band.stretchers : band.growers).push_back(int(i));
        }
        std::stable_sort(band.byTop.begin(), band.byTop.end(), [&](int a, int b) {
            return band.items[a].control->rect.top() < band.items[b].control->rect.top();
        });
        for (int s : band.stretchers) {
            Item &shape = band.items[s];
            const QRectF frame = shape.control->rect.adjusted(-0.5, -0.5, 0.5, 0.5);
            shape.framedBottom = std::numeric_limits<double>::lowest();
            for (size_t i = 0; i < band.items.size(); ++i) {
                const QRectF &r = band.items[i].control->rect;
                if (int(i) == s || !frame.contains(r))
                    continue;
                shape.framed.push_back(int(i));
                shape.framedBottom = std::max(shape.framedBottom, r.bottom());
            }
        }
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

    // As wrap, remembering short texts, which repeat down a column.
    QString brokenText(const QString &raw, Item &item, int *lineCount) const
    {
        if (raw.size() > kRememberedLength)
            return wrap(raw, item, lineCount);
        const auto found = item.broken.constFind(raw);
        if (found != item.broken.constEnd()) {
            *lineCount = found->lines;
            return found->text;
        }
        if (item.broken.size() >= kRememberedTexts)
            item.broken.clear();
        Broken b;
        b.text = wrap(raw, item, &b.lines);
        item.broken.insert(raw, b);
        *lineCount = b.lines;
        return b.text;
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

    // Works out one printing of a band: the texts (all of them to place it, only those of
    // its growing boxes to know its height) and how far each item moves and grows;
    // returns the band's height.
    double measure(Band &band, bool texts)
    {
        const size_t n = band.items.size();
        band.text.resize(n);
        band.lines.assign(n, 1);
        band.shift.assign(n, 0.0);
        for (size_t i = 0; i < n; ++i) {
            Item &item = band.items[i];
            const Control &c = *item.control;
            if (!texts && !c.canGrow)
                continue;
            switch (c.kind) {
            case ControlKind::Label:
                if (item.pageTokens) {
                    QString caption = c.caption;
                    // Numbered here once the count is known, else when the last page is.
                    if (m_pageCount >= 0)
                        caption.replace(kPageCount, QString::number(m_pageCount))
                            .replace(kPageNumber, QString::number(m_page + 1));
                    band.text[i] = wrap(caption, item, &band.lines[i]);
                } else {
                    if (!item.hasCachedText) {
                        item.cachedText = wrap(c.caption, item, &item.cachedLines);
                        item.hasCachedText = true;
                    }
                    band.text[i] = item.cachedText;
                    band.lines[i] = item.cachedLines;
                }
                break;
            case ControlKind::TextBox:
                band.text[i] = brokenText(text(value(item), item), item, &band.lines[i]);
                break;
            case ControlKind::Function:
                band.text[i]
                    = brokenText(text(m_accumulators[item.accumulator].result(c.aggregate), item),
                        item, &band.lines[i]);
                break;
            default:
                band.text[i].clear();
                break;
            }
        }
        const double height = band.section->height;
        if (band.growers.empty()) {
            band.growth.clear();
            return height;
        }

        // A growing box pushes down what lies wholly below it, and the section's bottom
        // with it; what stands beside it keeps its place.
        band.growth.assign(n, 0.0);
        for (int g : band.growers) {
            const Item &item = band.items[g];
            const double needed = band.lines[g] * m_metrics[item.style].lineSpacing();
            band.growth[g] = std::max(0.0, needed - item.control->rect.height());
        }
        for (int i : band.byTop) {
            const QRectF &r = band.items[i].control->rect;
            double shift = 0;
            for (int g : band.growers) {
                const QRectF &gr = band.items[g].control->rect;
                if (g != i && gr.bottom() <= r.top())
                    shift = std::max(shift, band.shift[g] + band.growth[g]);
            }
            band.shift[i] = shift;
        }
        // A stretching shape keeps the room it left under the lowest item it frames.
        for (int s : band.stretchers) {
            const Item &shape = band.items[s];
            double bottom = shape.control->rect.bottom() + band.shift[s];
            for (int i : shape.framed)
                bottom = std::max(bottom,
                    band.items[i].control->rect.bottom() + band.shift[i] + band.growth[i]
                        + shape.control->rect.bottom() - shape.framedBottom);
            band.growth[s] = bottom - shape.control->rect.bottom() - band.shift[s];
        }
        double bottom = height;
        for (int g : band.growers) {
            const QRectF &gr = band.items[g].control->rect;
            bottom = std::max(bottom, height + band.shift[g] + band.growth[g]);
            bottom = std::max(bottom, gr.bottom() + band.shift[g] + band.growth[g]);
        }
        return bottom;
    }

    void put(const Band &band, double top)
    {
        const double left = m_layout.leftMargin;
        for (size_t i = 0; i < band.items.size(); ++i) {
            const Control &c = *band.items[i].control;
            QRectF rect = c.rect.translated(left, top + band.shift[i]);
            if (!band.growth.empty())
                rect.setHeight(rect.height() + band.growth[i]);
            putItem(band.items[i], rect, band.text[i]);
        }
    }

    void putItem(const Item &item, const QRectF &rect, const QString &text)
    {
        if (m_counting)
            return;
        Page &page = m_current;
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
            if (item.pageTokens && m_pageCount < 0)
                m_pending.push_back({m_page, page.items.size(), &item});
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
                item.control->rect.top() + band.shift[g] + m_metrics[item.style].lineSpacing());
        }
        return bottom == std::numeric_limits<double>::max() ? 0 : bottom;
    }

    bool taller(const Band &band, double height) const
    {
        return !band.growers.empty() && height > m_room;
    }

    // How much of what follows a band must go on its page with it, as far as a page
    // holds the two: a group header keeps its group's first detail line (and the footer,
    // when that line is the group's only one; the footer alone in a group without lines),
    // a group's last line keeps the footer. A footer that prints nothing keeps nothing.
    double keptAfter(Keep keep, double height)
    {
        if (keep == Keep::Nothing)
            return 0;
        auto footer = [&] { return m_groupFooter.blank() ? 0.0 : measure(m_groupFooter, false); };
        double kept = 0;
        if (keep == Keep::GroupFooter || m_chapter.eof()) {
            kept = footer();
        } else if (!m_detail.absent()) {
            const double line = measure(m_detail, false);
            if (taller(m_detail, line)) {
                kept = firstLineBottom(m_detail);
            } else {
                kept = line;
                if (m_chapter.recordCount() == 1) {
                    const double end = footer();
                    if (height + line + end <= m_room)
                        kept += end;
                }
            }
        }
        return height + kept <= m_room ? kept : 0;
    }

    // A band taller than a whole page (a very long text in a growing box): its growing
    // boxes go on printing their lines on the following pages, and what lies below them
    // follows on the page where they end, so no line is lost under the page footer. The
    // band's last piece keeps room below it for what must share its page (tail).
    void placeAcrossPages(const Band &band, int firstPiece, double start, double tail)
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
            const double top = c.rect.top() + band.shift[i];
            if (c.canGrow && c.kind != ControlKind::Shape && item.style >= 0
                && !band.text[i].isEmpty()) {
                lines[i] = band.text[i].split(QLatin1Char('\n'));
                const double spacing = m_metrics[item.style].lineSpacing();
                for (int l = 0; l < lines[i].size(); ++l)
                    pieces.push_back({i, top + l * spacing, spacing, l, 1});
            } else {
                pieces.push_back({i, top, c.rect.height(), 0, 0});
            }
        }
        std::stable_sort(
            pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) { return a.y < b.y; });
        if (tail > m_room)
            tail = 0;

        double pageTop = m_y; // the band's y "start" stands at the top of this page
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
        for (int p = std::max(firstPiece, 0); p < int(pieces.size()); ++p) {
            const Piece &piece = pieces[p];
            const bool lineOfBox = piece.lineCount > 0;
            const double after = p == int(pieces.size()) - 1 ? tail : 0;
            const bool pastBottom = lineOfBox
                ? pageTop + piece.y - start + piece.height + after > m_bodyBottom
                : pageTop + piece.y - start + after >= m_bodyBottom;
            if (pastBottom && piece.y > start) {
                flush();
                if (!newPage())
                    return;
                start = piece.y;
                if (m_counting) {
                    m_marks.back().piece = p;
                    m_marks.back().start = start;
                }
                pageTop = m_y;
                bandEnd = 0;
            }
            const double y = pageTop + piece.y - start;
            bandEnd = std::max(bandEnd, y + piece.height);
            if (m_counting)
                continue;
            if (!lineOfBox) {
                flush();
                const Item &item = band.items[piece.item];
                const Control &c = *item.control;
                double height = c.rect.height();
                if (!band.growth.empty())
                    height += band.growth[piece.item];
                putItem(item, QRectF(c.rect.left() + left, y, c.rect.width(), height),
                    band.text[piece.item]);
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
        // The section's own bottom, carried over the pages like its controls.
        const double sectionBottom = pageTop + band.section->height - start;
        m_y = std::max({bandEnd, sectionBottom, m_y});
    }

    // Headers and footers print where the page puts them.
    double placeFixed(Band &band, double top)
    {
        if (!band.section)
            return 0;
        const double height = measure(band, !m_counting);
        put(band, top);
        return height;
    }

    // A section of the body goes on the current page, or on the next one when it does not
    // fit below what the page already holds, together with what it keeps.
    void placeBody(Band &band, Keep keep)
    {
        if (band.absent())
            return;
        const double height = measure(band, !m_counting);
        // A band taller than any page starts where the page stands, as long as its first
        // line fits there, instead of leaving the rest of the page empty.
        if (m_resumePiece >= 0 || taller(band, height)) {
            const double tail = keep == Keep::GroupFooter ? keptAfter(keep, 0) : 0;
            if (m_resumePiece >= 0) {
                // The rest of a section begun on the page before.
                const int piece = m_resumePiece;
                m_resumePiece = -1;
                placeAcrossPages(band, piece, m_resumeStart, tail);
            } else {
                if (m_pageHasBody && m_y + firstLineBottom(band) > m_bodyBottom && !newPage())
                    return;
                placeAcrossPages(band, 0, 0, tail);
            }
            m_pageHasBody = true;
            return;
        }
        const double kept = keptAfter(keep, height);
        if (m_pageHasBody && m_y + height + kept > m_bodyBottom && !newPage())
            return;
        put(band, m_y);
        m_y += height;
        m_pageHasBody = true;
    }

    void startPage(int index)
    {
        m_page = index;
        m_y = m_layout.topMargin;
        m_pageHasBody = false;
        // After the report header the first page already holds something: a section that
        // does not fit below it moves on to the next page like any other.
        if (index == 0 && m_reportHeader.section) {
            m_y += placeFixed(m_reportHeader, m_y);
            m_pageHasBody = true;
        }
        m_y += placeFixed(m_pageHeader, m_y);
        if (m_counting && index > 0)
            m_marks.push_back({m_step, m_row, m_child, -1, 0, m_accumulators});
    }

    void finishPage()
    {
        if (!m_counting)
            placeFixed(m_pageFooter, m_bodyBottom);
        m_lastPage = m_page;
        if (m_take)
            m_take(m_page, m_current);
        m_current.items.clear();
        if (m_page >= m_lastWanted)
            m_stop = true;
    }

    // Ends the page and begins the next; false when the page ended was the last wanted.
    bool newPage()
    {
        finishPage();
        if (m_stop)
            return false;
        startPage(m_page + 1);
        return true;
    }

    const Layout m_layout;
    ado::Recordset m_source;
    ado::Recordset m_chapter;
    Document m_doc; // the sheet, styles and pictures; no pages
    bool m_grouped = false;
    std::vector<QFontMetricsF> m_metrics;
    QHash<QString, int> m_styleIndex;
    std::vector<Accumulator> m_accumulators;
    std::vector<Item *> m_groupRowTotals, m_groupChapterTotals;
    std::vector<Item *> m_reportRowTotals, m_reportChapterTotals;
    Band m_reportHeader, m_pageHeader, m_groupHeader, m_detail, m_groupFooter, m_pageFooter,
        m_reportFooter;

    double m_bodyBottom = 0;
    double m_room = 0; // the body of a page after the first
    int m_pageCount = -1; // -1 until counted
    std::vector<Mark> m_marks; // where each page begins
    std::vector<PendingPageText> m_pending;

    // Where the pass stands.
    Step m_step = Step::End;
    int m_row = 0;
    int m_child = 0;
    int m_page = 0;
    int m_lastPage = 0;
    int m_lastWanted = 0;
    double m_y = 0;
    bool m_pageHasBody = false;
    bool m_counting = false;
    bool m_stop = false;
    int m_resumePiece = -1;
    double m_resumeStart = 0;
    Page m_current;
    std::function<void(int, Page &)> m_take;
};

Document layOut(const Layout &layout, ado::Recordset source)
{
    return Pass(layout, std::move(source)).all();
}

Pagination::Pagination(const Layout &layout, ado::Recordset source)
    : m_pass(std::make_unique<Pass>(layout, std::move(source)))
{
    m_pass->count();
}

Pagination::~Pagination() = default;

const Document &Pagination::sheet() const
{
    return m_pass->sheet();
}

int Pagination::pageCount() const
{
    return m_pass->pageCount();
}

Page Pagination::page(int index) const
{
    Page out;
    m_pass->pages(index, index, [&](int, const Page &page) { out = page; });
    return out;
}

void Pagination::eachPage(
    int first, int last, const std::function<void(int, const Page &)> &take) const
{
    m_pass->pages(first, last, take);
}

Document Pagination::document() const
{
    Document doc = sheet();
    eachPage(0, pageCount() - 1, [&](int, const Page &page) { doc.pages.push_back(page); });
    return doc;
}

void Pagination::writePdf(const QString &path) const
{
    sheet().writePdf(path, pageCount(),
        [this](int first, int last, const std::function<void(int, const Page &)> &take) {
            eachPage(first, last, take);
        });
}

void Pagination::print(QPrinter &printer) const
{
    sheet().print(printer, pageCount(),
        [this](int first, int last, const std::function<void(int, const Page &)> &take) {
            eachPage(first, last, take);
        });
}

} // namespace report
