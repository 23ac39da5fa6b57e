#pragma once

namespace machine_notes {

// Makes the notes window reachable by name.
void registerWindows();

} // namespace machine_notes
