#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Engine.h"

class QSqlError;
struct pg_result;
struct sqlite3;

namespace insa::db {

// Native numbers of the error texts (the numbering of the original database).
namespace native {
constexpr int UniqueKey = 1;
constexpr int TooManySessions = 18;
constexpr int Busy = 54;
constexpr int Deadlock = 60;
constexpr int TableMissing = 942;
constexpr int ColumnMissing = 904;
constexpr int NotAllBound = 1008;
constexpr int LoginDenied = 1017;
constexpr int NotNull = 1400;
constexpr int ValueTooLarge = 12899;
constexpr int NumericOverflow = 1438;
constexpr int DivisionByZero = 1476;
constexpr int InvalidNumber = 1722;
constexpr int MissingParent = 2291;
constexpr int ChildRowsExist = 2292;
constexpr int ConnectionLost = 3113;
constexpr int NoListener = 12541;
constexpr int Timeout = 12170;
constexpr int Generic = 600;
} // namespace native

// Maps an engine error to the native numbering. `sql` is the failing statement (it tells a
// missing parent from existing child rows on SQLite).
DbError mapSqlError(Engine engine, const QSqlError &error, const QString &sql);

// Maps the last error of a SQLite handle.
DbError mapSqliteHandle(sqlite3 *handle, const QString &sql);

// Maps a failed libpq result (SQLSTATE and the server's message).
DbError mapPostgresResult(const pg_result *result, const QString &sql);
// Maps an error of a libpq connection that has no result (failed connect, lost connection).
DbError mapPostgresText(const QString &text, const QString &sql);

// Building blocks, exposed for tests.
int mapSqliteError(int primaryCode, const QString &message, const QString &sql);
int mapPostgresError(const QString &sqlState, const QString &message);
// The native number of an "ORA-nnnnn:" text inside `message`, or 0.
int oraNumberIn(const QString &message, QString *oraText = nullptr);

} // namespace insa::db
