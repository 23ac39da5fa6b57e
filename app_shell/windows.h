#pragma once

namespace app_shell {

// Makes the shell's windows reachable by name.
void registerWindows();

} // namespace app_shell
