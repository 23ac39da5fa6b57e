#pragma once

// What the files of the general-procedures window share.
#include <QString>
#include <functional>

namespace servicing_procedures {

// The model list's and the procedure list's columns, up to their conditions.
extern const QString kRegisteredModels;
extern const QString kProcedures;

// Runs a step of a routine that goes on past every failure of its steps.
void goOn(const std::function<void()> &step);

} // namespace servicing_procedures
