#pragma once

// Only the data-access layer includes the SQLCipher API.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>

#include <QString>

namespace ado::detail {

// Registers the collation VELKORA_CI and the functions like, VAL, YEAR, MONTH.
void registerFunctions(sqlite3 *db);

// Raises the layer error that matches an SQLite failure.
[[noreturn]] void throwSqlite(sqlite3 *db, int rc, const QString &context = QString());

} // namespace ado::detail
