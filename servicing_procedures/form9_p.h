#pragma once

// What the files of the general-procedures window share.
#include <QString>
#include <functional>

namespace ado {
class Error;
}

namespace servicing_procedures {

// The model list's and the procedure list's columns, up to their conditions.
extern const QString kRegisteredModels;
extern const QString kProcedures;

// Runs a step of a routine that goes on past every failure of its steps.
void goOn(const std::function<void()> &step);

// The messages the editing commands share.
void reportFailure(const ado::Error &e);
bool requiredDataMissing(bool missing);

} // namespace servicing_procedures
