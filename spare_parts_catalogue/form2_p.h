#pragma once

#include <QString>

namespace spare_parts_catalogue::form2 {

// The captions of Cmd_Edit, which are the window's mode.
inline const QString kModifica = QStringLiteral("MODIFICA");
inline const QString kSalva = QStringLiteral("SALVA");

} // namespace spare_parts_catalogue::form2
