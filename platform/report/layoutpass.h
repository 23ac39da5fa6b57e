#pragma once

#include "document.h"
#include "layout.h"

#include <ado/recordset.h>

namespace report {

// The layout pass: runs the report's sections over its source and breaks them into
// pages of positioned items, so the page count is known before any page is painted.
// A grouped layout runs over the parent rows and the chapter "Dati" of each; a flat one
// over the rows. A source that is not open prints as an empty one. The source's cursor
// is put back where it stood.
Document layOut(const Layout &layout, ado::Recordset source);

} // namespace report
