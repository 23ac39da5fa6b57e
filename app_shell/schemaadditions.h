#pragma once

#include <QString>
#include <QVariant>

namespace app_shell {

// Brings an older Velkora.mdb up to date at every start: the picture and note-type
// columns and the procedure-sheet table, then a sheet for every servicing assignment
// while the sheet table has no row. Whatever fails is skipped; nothing is reported.
void addMissingSchema();

// The sheet code of an assignment: model id, "_", type id, then the first three
// characters of machine, model and servicing type, each after a "_" (12_3Pre_P20_Set).
QString sheetCode(const QVariant &idModello, const QVariant &idVelkTipo, const QVariant &macchina,
    const QVariant &modello, const QVariant &manutenzioneTipo);

} // namespace app_shell
