#pragma once

namespace plant_registry {

// Makes the plant registry's windows reachable by name.
void registerWindows();

} // namespace plant_registry
