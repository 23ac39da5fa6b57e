#pragma once

// What the files of the statistics window share.
#include <ado/error.h>

#include <QString>
#include <functional>

namespace parts_usage::form11 {

// Every statement of the window counts only interventions whose cause is in the table.
extern const QString kJoin;

// Runs one step of a handler whose failures are passed over, without a message: the
// handler goes on with its next step, the failed step's effect simply missing.
void goOn(const std::function<void()> &step);

} // namespace parts_usage::form11
