// The layout pass run over the report's source: from the report's start, or from where a
// page begins, until the last page wanted ends; and the two ways the program asks for pages.
#include "layoutpass.h"

#include "layoutpass_p.h"

#include <algorithm>
#include <climits>

namespace report {

// Works out the page geometry first, then compiles each section into a band; compile gives every
// Function control the next accumulator slot, so slot indexes follow the order of these calls.
Pass::Pass(const Layout &layout, ado::Recordset source)
    : m_layout(layout)
    , m_source(std::move(source))
{
    installFontSubstitutes();
    m_doc.title = m_layout.caption;
    m_doc.paperSize = QSizeF(kPaperWidth, kPaperHeight);
    m_doc.printedArea = QRectF(m_layout.leftMargin, m_layout.topMargin, m_layout.width,
        kPaperHeight - m_layout.topMargin - m_layout.bottomMargin);
    const Section *pageFooter = m_layout.section(SectionKind::PageFooter);
    // The body ends above the bottom margin and the page footer; with a bottom margin of 1440 and
    // a footer of 500, it ends 1940 above the paper's foot.
    m_bodyBottom = kPaperHeight - m_layout.bottomMargin - (pageFooter ? pageFooter->height : 0);
    const Section *pageHeader = m_layout.section(SectionKind::PageHeader);
    // The height between the page header's foot and the body's bottom, which is the body of a page
    // after the first.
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

// The first pass: where each page begins, and how many there are. Only what decides a
// section's height is worked out; nothing is placed.
void Pass::count()
{
    m_counting = true;
    m_marks.clear();
    m_marks.emplace_back(); // the first page begins with the report
    // A null take hands out no page while counting.
    run(0, INT_MAX, nullptr);
    m_counting = false;
    // m_lastPage is the 0-based index of the last page reached, so pages 0 to 4 give a count of 5.
    m_pageCount = m_lastPage + 1;
}

void Pass::pages(int first, int last, const std::function<void(int, const Page &)> &take)
{
    // Clamps the range to the counted pages: -3 to 10 over 5 pages becomes 0 to 4. Before count(),
    // m_pageCount is -1, so last becomes -2 and nothing runs.
    first = std::max(first, 0);
    last = std::min(last, m_pageCount - 1);
    if (first > last)
        return;
    // run hands out a mutable Page, and take receives it as const.
    run(first, last, [&](int index, Page &page) { take(index, page); });
}

// Every page in one pass; the page count is written into the pages at the end.
Document Pass::all()
{
    Document doc = m_doc;
    // With the count unknown, measure leaves "%p" and "%P" in page-numbered labels, and each one
    // is listed in m_pending to be filled in below.
    m_pageCount = -1;
    m_pending.clear();
    run(0, INT_MAX, [&](int, Page &page) { doc.pages.push_back(std::move(page)); });
    const QString count = QString::number(doc.pageCount());
    // Each pending label is written again with the final count and its own 1-based number: index 2
    // of 7 pages gets 3 and 7. The text is then rewrapped, and its line count is not used.
    for (const PendingPageText &p : m_pending) {
        QString caption = p.source->control->caption;
        caption.replace(kPageCount, count).replace(kPageNumber, QString::number(p.page + 1));
        int lines = 1;
        doc.pages[p.page].items[p.item].text = wrap(caption, *p.source, &lines);
    }
    m_pending.clear();
    // After this, pageCount() is the number of pages just laid out.
    m_pageCount = doc.pageCount();
    return doc;
}

// Lays out pages first to last, handing each finished one to take (none while counting).
void Pass::run(int first, int last, const std::function<void(int, Page &)> &take)
{
    m_take = take;
    m_lastWanted = last;
    m_stop = false;
    m_resumePiece = -1;
    // The cursor's position is kept so that restore can put it back after the run. With no rows
    // there is nothing to keep.
    const bool hasRows = m_source.isOpen() && m_source.recordCount() > 0;
    const int position = hasRows ? m_source.absolutePosition() : 0;
    // Dropped so that no chapter left over from an earlier run is read before a group header
    // fetches its own.
    m_chapter = ado::Recordset();

    if (first == 0) {
        // A run from the first page starts the totals at zero. Later pages take the totals stored
        // in their marks instead.
        std::fill(m_accumulators.begin(), m_accumulators.end(), Accumulator());
        m_row = 0;
        m_child = 0;
        if (hasRows)
            m_source.moveFirst();
        // With no rows the report goes straight to its footer; otherwise a grouped report opens a
        // group and a flat one prints its first row.
        m_step = !hasRows ? Step::ReportFooter : m_grouped ? Step::GroupHeader : Step::Detail;
        startPage(0);
        go(false);
    } else {
        // go(true) tells the loop that the section the mark stands on is already in the mark's
        // totals, so it must not be added again.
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
void Pass::resume(const Mark &mark, bool hasRows)
{
    m_accumulators = mark.totals;
    m_step = mark.step;
    m_row = mark.row;
    m_child = mark.child;
    m_resumePiece = mark.piece;
    m_resumeStart = mark.start;
    // The cursor is moved past the last row, so value() sees eof and totals or fields print empty.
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
    // Absolute positions are 1-based and m_row is 0-based, so row 3 is position 4.
    m_source.setAbsolutePosition(m_row + 1);
    // A group header fetches its own chapter in go, so only a detail or a footer needs it here.
    if (!m_grouped || m_step == Step::GroupHeader)
        return;
    m_chapter = m_source.chapter(kChapter);
    // If the stored child is still inside the chapter, the chapter is positioned on it. Otherwise
    // the group is closed: with 4 child rows and child 4, the group footer prints with the chapter
    // past its end.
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
void Pass::go(bool resumed)
{
    while (!m_stop && m_step != Step::End) {
        // Only the first step after a resume skips adding to the totals.
        const bool counted = resumed;
        resumed = false;
        switch (m_step) {
        case Step::GroupHeader:
            // The group's totals restart for each group. Parent-row totals take this row's value
            // once per group, both for the group and for the report.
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
            // A group with an empty chapter goes straight to its footer.
            m_step = m_chapter.eof() ? Step::GroupFooter : Step::Detail;
            break;
        case Step::Detail:
            if (!counted) {
                // In a grouped report each chapter row feeds the chapter totals; in a flat one
                // each row feeds the report's row totals.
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
            // When stopped, the cursor is not advanced, so the step and row still describe the
            // section that did not print.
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
            // Closes the last page after the report footer, and End then ends the loop.
            finishPage();
            m_step = Step::End;
            break;
        case Step::End:
            break;
        }
    }
}

void Pass::restore(int position)
{
    // A positive position is restored directly. -3 puts the cursor past the last row and -2 before
    // the first row; any other value leaves it where the run left it.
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

Document layOut(const Layout &layout, ado::Recordset source)
{
    // All pages are laid out in one pass with a temporary Pass.
    return Pass(layout, std::move(source)).all();
}

Pagination::Pagination(const Layout &layout, ado::Recordset source)
    : m_pass(std::make_unique<Pass>(layout, std::move(source)))
{
    // The counting pass runs here, so pageCount() is valid as soon as the object is made.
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
    // An index out of range never reaches take, and the page returned is then a default Page.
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
    // Every page is laid out again and all of them are held at once.
    eachPage(0, pageCount() - 1, [&](int, const Page &page) { doc.pages.push_back(page); });
    return doc;
}

void Pagination::writePdf(const QString &path) const
{
    // The sheet pulls pages through this callback one range at a time, so only the pages being
    // written are held.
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
