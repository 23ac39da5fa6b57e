#pragma once

namespace app_shell {

// "Info.txt": written into the program folder, announced with its folder (OK only)
// and opened after the OK. Any error shows its description and opens nothing.
void ShowInfoFile();

// "Errore_Formato_Data.txt": written and opened without a message, after a date the
// date picker rejected. Any error shows its description and opens nothing.
void ShowDateFormatErrorFile();

} // namespace app_shell
