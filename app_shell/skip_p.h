#pragma once

#include <exception>

namespace app_shell {

// Runs a step whose failure is passed over: the caller goes on with its next step.
template<typename Step>
void skipOnFailure(Step step)
{
    try {
        step();
    } catch (const std::exception &) { }
}

} // namespace app_shell
