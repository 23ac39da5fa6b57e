#pragma once

// What the files of the schedule window share.
#include <QColor>
#include <functional>

namespace servicing_schedule {

// The window's own background, the system window colour.
extern const QColor kWindowColor;

// Runs one step of a handler whose failures are passed over: the handler goes on with
// its next step, the failed step's effect simply missing.
void goOn(const std::function<void()> &step);

} // namespace servicing_schedule
