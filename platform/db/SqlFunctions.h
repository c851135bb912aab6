#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace insa::db {

// The SQL function library: functions that every statement may call on both engines.
// On SQLite they are the C++ functions registered here on every connection; on PostgreSQL they
// are created by the migrator from database/functions/*.sql. Both follow the rules below.
//
// Dates are 'YYYY-MM-DD' texts (anything after the tenth character is ignored); an invalid or
// NULL date gives NULL.
namespace sqlfn {

std::optional<QDate> parseDate(QStringView text);
QString formatDate(const QDate &date);

// LPAD/RPAD: pad on the left/right with `fill` (default one blank) to `length` characters,
// or cut to `length` when longer; a length of 0 or less gives ''.
QString lpad(const QString &s, qint64 length, const QString &fill = QStringLiteral(" "));
QString rpad(const QString &s, qint64 length, const QString &fill = QStringLiteral(" "));
// ADD_DAYS: the date moved by n days (fractions truncated).
QString addDays(const QString &date, qint64 days);
// ADD_MONTHS: the date moved by n months; the last day of a month stays the last day, a day
// that the target month lacks becomes its last day.
QString addMonths(const QString &date, qint64 months);
// LAST_DAY: the last day of the date's month.
QString lastDay(const QString &date);
// MONTHS_BETWEEN(a, b): whole months when both dates fall on the same day of the month or both
// on the last day of their months; otherwise months plus the difference of the days over 31.
// Rounded to ten fraction digits.
std::optional<Decimal> monthsBetween(const QString &a, const QString &b);
// DAY_OF_WEEK: the Korean short weekday "월".."일".
QString dayOfWeek(const QString &date);
// TO_NUM: the number a text holds (blanks around it ignored); NULL for an empty text.
// A text that is not a plain decimal number is an error (ORA-01722).
std::optional<Decimal> toNum(const QString &text, bool *ok);

} // namespace sqlfn

// A C++ function to be registered on every SQLite connection.
using SqliteFunctionImpl = void (*)(sqlite3_context *, int, sqlite3_value **);
struct SqliteFunctionDef
{
    const char *name;
    int argCount; // -1: any number
    SqliteFunctionImpl impl;
    bool deterministic = true;
};

// Adds a function to the library (call before connections are opened, from the start-up code
// that owns the function: a static object in a library would be left out by the linker).
void addSqliteFunction(const SqliteFunctionDef &def);

// Registers the whole library on a SQLite connection. Throws DbError on failure.
void registerSqliteFunctions(sqlite3 *db);

// Helpers for implementations.
QString sqliteText(sqlite3_value *v);
bool sqliteIsNull(sqlite3_value *v);
void sqliteResultText(sqlite3_context *ctx, const QString &text);
void sqliteResultDecimal(sqlite3_context *ctx, const Decimal &d);
void sqliteResultError(sqlite3_context *ctx, int nativeCode, const QString &text);

} // namespace insa::db
