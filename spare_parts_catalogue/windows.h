#pragma once

namespace spare_parts_catalogue {

// Makes the spare-parts catalogue's windows reachable by name.
void registerWindows();

} // namespace spare_parts_catalogue
