#pragma once

namespace parts_usage {

// Makes the windows of the parts used on machines reachable by name.
void registerWindows();

} // namespace parts_usage
