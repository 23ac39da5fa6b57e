#pragma once

#include <QString>
#include <QVariant>

namespace spare_parts_catalogue {

// The captions of Cmd_Edit, which are the mode of both catalogue windows.
inline const QString kModifica = QStringLiteral("MODIFICA");
inline const QString kSalva = QStringLiteral("SALVA");

// Asks whether to delete the part named in the title, then runs the delete by its key.
// A refused delete is shown as "number description"; true only when the row went.
bool deleteAsked(const QString &name, const QString &sql, int key);

} // namespace spare_parts_catalogue
