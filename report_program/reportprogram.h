#pragma once

#include <QStringList>

namespace report_program {

// velkora-report <file> <report> [--pdf <output>]: opens the database file without a key,
// shows the report over it in a print preview in front of every other window and returns
// when the preview is closed; with --pdf it writes the preview's pages to that file and
// returns without showing anything. Returns the exit code (reportoutcome.h).
int run(const QStringList &arguments);

} // namespace report_program
