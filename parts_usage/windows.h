#pragma once

namespace parts_usage {

// Makes the windows of the parts used on machines reachable by name.
void registerWindows();

// "Statistiche": shows the statistics window in the work area; a window already open keeps
// its filters and grids. Failures are passed over.
void showStatistics();

} // namespace parts_usage
