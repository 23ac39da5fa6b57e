// Bands placed on pages: where a page breaks, what a section keeps with it, and a band
// taller than a page carried over the pages that follow.
#include "layoutpass_p.h"

#include <algorithm>
#include <limits>

namespace report {

void Pass::put(const Band &band, double top)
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

void Pass::putItem(const Item &item, const QRectF &rect, const QString &text)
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
double Pass::firstLineBottom(const Band &band) const
{
    double bottom = std::numeric_limits<double>::max();
    for (int g : band.growers) {
        const Item &item = band.items[g];
        bottom = std::min(
            bottom, item.control->rect.top() + band.shift[g] + m_metrics[item.style].lineSpacing());
    }
    return bottom == std::numeric_limits<double>::max() ? 0 : bottom;
}

bool Pass::taller(const Band &band, double height) const
{
    return !band.growers.empty() && height > m_room;
}

// How much of what follows a band must go on its page with it, as far as a page
// holds the two: a group header keeps its group's first detail line (and the footer,
// when that line is the group's only one; the footer alone in a group without lines),
// a group's last line keeps the footer. A footer that prints nothing keeps nothing.
double Pass::keptAfter(Keep keep, double height)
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
void Pass::placeAcrossPages(const Band &band, int firstPiece, double start, double tail)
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
        if (c.canGrow && c.kind == ControlKind::Line)
            continue; // drawn page by page below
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
    // A rule that follows the band is drawn on each page over the part of the band that
    // page holds, down to the band's end there (end, on the page).
    auto rules = [&](double end) {
        if (m_counting)
            return;
        for (int r : band.rules) {
            const Control &c = *band.items[r].control;
            const double top = c.rect.top() + band.shift[r];
            const double bottom = top + c.rect.height() + band.growth[r];
            const double from = pageTop + std::max(top, start) - start;
            const double to = std::min(pageTop + bottom - start, end);
            if (to > from)
                putItem(band.items[r], QRectF(c.rect.left() + left, from, 0, to - from), QString());
        }
    };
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
            rules(bandEnd);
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
    rules(m_y);
}

// Headers and footers print where the page puts them.
double Pass::placeFixed(Band &band, double top)
{
    if (!band.section)
        return 0;
    const double height = measure(band, !m_counting);
    put(band, top);
    return height;
}

// A section of the body goes on the current page, or on the next one when it does not
// fit below what the page already holds, together with what it keeps.
void Pass::placeBody(Band &band, Keep keep)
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

void Pass::startPage(int index)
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

void Pass::finishPage()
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
bool Pass::newPage()
{
    finishPage();
    if (m_stop)
        return false;
    startPage(m_page + 1);
    return true;
}

} // namespace report
