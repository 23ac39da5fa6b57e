#pragma once

namespace purchasing {

// Makes the purchasing windows reachable by name.
void registerWindows();

} // namespace purchasing
