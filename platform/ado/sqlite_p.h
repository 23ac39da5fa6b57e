#pragma once

// Only the data-access layer includes the SQLCipher API.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>

#include "error.h"

#include <QString>

namespace ado::detail {

// Registers the collation VELKORA_CI and the functions like, VAL, YEAR, MONTH.
void registerFunctions(sqlite3 *db);

// The layer error that matches an SQLite failure.
Error sqliteError(sqlite3 *db, int rc, const QString &context = QString());
// Raises it, once the open transaction has been told of the failure.
[[noreturn]] void throwSqlite(sqlite3 *db, int rc, const QString &context = QString());

// Told of every statement that failed on a handle: when the engine has ended the open
// transaction by itself (a trigger's RAISE(ROLLBACK), a full disk, an I/O error), the
// transaction is taken as failed with that statement's error.
void noteFailure(sqlite3 *db, const Error &error);

} // namespace ado::detail
