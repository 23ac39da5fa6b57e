#pragma once

namespace servicing_schedule {

// Makes the schedule's windows reachable by name.
void registerWindows();

} // namespace servicing_schedule
