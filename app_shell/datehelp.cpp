#include "datehelp.h"

namespace app_shell {

// Filled in with the shell: the texts of both files.
void ShowInfoFile() { }
void ShowDateFormatErrorFile() { }

} // namespace app_shell
