#pragma once

namespace servicing_procedures {

// Makes the servicing windows reachable by name and hands the shell the routine of its
// start-up workload line.
void registerWindows();

} // namespace servicing_procedures
