#pragma once

#include "document.h"
#include "layout.h"

#include <ado/recordset.h>

#include <functional>
#include <memory>

class QPrinter;

namespace report {

class Pass;

// The layout pass: runs the report's sections over its source and breaks them into
// pages of positioned items, so the page count is known before any page is painted.
// A grouped layout runs over the parent rows and the chapter "Dati" of each; a flat one
// over the rows. A source that is not open prints as an empty one. The source's cursor
// is put back where it stood.
//
// Pages break as a printed report's do: a section goes on the next page when it does not
// fit below what the page holds; a group header never ends a page (it goes on with its
// group's first detail line) and a group footer never starts one alone (its group's last
// detail line goes with it), unless the two together are taller than a page.

// Every page at once: what tests and short reports read as a whole.
Document layOut(const Layout &layout, ado::Recordset source);

// A report laid out one page at a time. Made, it has run a first pass that counts the
// pages and remembers where each begins in the source (the page count prints on every
// page, "Pagina %p di %P"); a page is then laid out again when it is asked for, so a
// preview, a printer or a PDF file holds one page at a time whatever the report's
// length. It keeps its own copy of the layout and shares the source's rows, moving the
// source's cursor only while it lays a page out.
class Pagination
{
public:
    Pagination(const Layout &layout, ado::Recordset source);
    ~Pagination();
    Pagination(const Pagination &) = delete;
    Pagination &operator=(const Pagination &) = delete;

    // The sheet, the styles and the pictures the pages are painted with; it holds no page.
    const Document &sheet() const;
    int pageCount() const;

    // One page (0-based), laid out anew.
    Page page(int index) const;
    // The pages first to last (0-based) in order, each handed over before the next is
    // laid out.
    void eachPage(int first, int last, const std::function<void(int, const Page &)> &take) const;
    // Every page at once.
    Document document() const;

    // As Document's, a page at a time.
    void writePdf(const QString &path) const;
    void print(QPrinter &printer) const;

private:
    std::unique_ptr<Pass> m_pass;
};

} // namespace report
