/*
 * Implements the date, padding and number functions that SQL statements can call on SQLite. The
 * rules sit in sqlfn as plain C++ on Qt types; thin callbacks read the SQLite arguments, call them
 * and hand back the result. A null QString or an empty optional from sqlfn becomes SQL NULL, so
 * the difference between a null and an empty string matters throughout. The callbacks are kept in
 * one process-wide list guarded by a mutex. addSqliteFunction() extends that list and
 * registerSqliteFunctions() installs it on one connection, so an addition reaches only connections
 * registered after it.
 */
#include "platform/db/SqlFunctions.h"

#include "platform/db/LunarCalendar.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"

#include <QList>
#include <cstdlib>
#include <mutex>
#include <sqlite3.h>

namespace insa::db {

namespace sqlfn {

// Checks the fixed positions by hand and leaves the calendar to QDate. "2024-02-29 10:00" gives 29
// February 2024, "2023-02-29" gives nothing because that day does not exist, and "2024-2-29" fails
// on its dashes.
std::optional<QDate> parseDate(QStringView text)
{
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    // QChar::isDigit() also accepts digits of other scripts, such as full-width ones; the limit of
    // 127 keeps only ASCII.
    for (int i : { 0, 1, 2, 3, 5, 6, 8, 9 })
        if (!text[i].isDigit() || text[i].unicode() > 127)
            return std::nullopt;
    const int y = text.mid(0, 4).toInt();
    const int m = text.mid(5, 2).toInt();
    const int d = text.mid(8, 2).toInt();
    if (y < 1)
        return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString formatDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Repeats `fill` past the wanted length and cuts the surplus: 5 characters of "ab" grow to
// "ababab" and end as "ababa". `fill` must not be empty, or the loop would never finish; lpad()
// and rpad() return before calling in that case.
static QString padding(qsizetype count, const QString &fill)
{
    QString out;
    out.reserve(count);
    while (out.size() < count)
        out += fill;
    out.truncate(count);
    return out;
}

// lpad("7", 3, "0") gives "007". A text that is too long keeps its left part here as well:
// lpad("12345", 3) gives "123". Lengths count UTF-16 units. For a length of 0 or less the null
// string returned reaches SQL as NULL.
QString lpad(const QString &s, qint64 length, const QString &fill)
{
    if (length <= 0)
        return QString();
    if (s.size() >= length)
        return s.left(length);
    if (fill.isEmpty())
        return s;
    return padding(length - s.size(), fill) + s;
}

QString rpad(const QString &s, qint64 length, const QString &fill)
{
    if (length <= 0)
        return QString();
    if (s.size() >= length)
        return s.left(length);
    if (fill.isEmpty())
        return s;
    return s + padding(length - s.size(), fill);
}

QString addDays(const QString &date, qint64 days)
{
    const auto d = parseDate(date);
    return d ? formatDate(d->addDays(days)) : QString();
}

QString addMonths(const QString &date, qint64 months)
{
    const auto d = parseDate(date);
    if (!d)
        return QString();
    // The move is made from the first of the month, so that QDate has no day to shorten and the
    // day can be chosen afterwards.
    const QDate first(d->year(), d->month(), 1);
    const QDate target = first.addMonths(static_cast<int>(months));
    // From 2024-02-29 one month on is 2024-03-31, since the last day stays last. From 2023-01-30
    // it is 2023-02-28, as February has no 30th, while 2024-01-30 plus two months keeps its day:
    // 2024-03-30.
    if (d->day() == d->daysInMonth() || d->day() > target.daysInMonth())
        return formatDate(QDate(target.year(), target.month(), target.daysInMonth()));
    return formatDate(QDate(target.year(), target.month(), d->day()));
}

QString lastDay(const QString &date)
{
    const auto d = parseDate(date);
    return d ? formatDate(QDate(d->year(), d->month(), d->daysInMonth())) : QString();
}

std::optional<Decimal> monthsBetween(const QString &a, const QString &b)
{
    const auto x = parseDate(a);
    const auto y = parseDate(b);
    if (!x || !y)
        return std::nullopt;
    const qint64 months = (x->year() - y->year()) * 12LL + (x->month() - y->month());
    // Without this case 2024-02-29 against 2024-01-31 would be a month less 2/31 instead of
    // exactly 1.
    const bool bothLast = x->day() == x->daysInMonth() && y->day() == y->daysInMonth();
    if (x->day() == y->day() || bothLast)
        return Decimal::fromInt64(months);
    // The day difference may be negative. 2024-03-15 against 2024-01-10 is 2 + 5/31 =
    // 2.1612903226; with the days exchanged it is 2 - 5/31 = 1.8387096774.
    return (Decimal::fromInt64(months) + Decimal::fromInt64(x->day() - y->day()) / Decimal::fromInt64(31)).rounded(10);
}

QString dayOfWeek(const QString &date)
{
    static const char16_t *names[] = { u"월", u"화", u"수", u"목", u"금", u"토", u"일" };
    const auto d = parseDate(date);
    // QDate counts Monday as 1 and Sunday as 7, hence the minus one for the array.
    return d ? QString::fromUtf16(names[d->dayOfWeek() - 1]) : QString();
}

// An empty result has two meanings that only `ok` tells apart: true for a blank text, false for
// one that is not a number. `ok` is written unconditionally, so it must not be null.
std::optional<Decimal> toNum(const QString &text, bool *ok)
{
    *ok = true;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const auto d = Decimal::parse(t);
    if (!d)
        *ok = false;
    return d;
}

} // namespace sqlfn

QString sqliteText(sqlite3_value *v)
{
    // The text is fetched before its byte count, because the fetch may convert the value and so
    // change its length.
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    if (!p)
        return QString();
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

bool sqliteIsNull(sqlite3_value *v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

// Only a null QString becomes SQL NULL; an empty one that is not null stays ''.
void sqliteResultText(sqlite3_context *ctx, const QString &text)
{
    if (text.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, as utf8 is gone when this function returns.
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void sqliteResultDecimal(sqlite3_context *ctx, const Decimal &d)
{
    // Whole values go back as INTEGER and others as REAL, so MONTHS_BETWEEN gives 2 rather than
    // 2.0 for two full months.
    if (d.truncated(0) == d)
        sqlite3_result_int64(ctx, d.toInt64());
    else
        sqlite3_result_double(ctx, d.toDouble());
}

void sqliteResultError(sqlite3_context *ctx, int nativeCode, const QString &text)
{
    const QByteArray msg = DbError::oraMessage(nativeCode, text).toUtf8();
    sqlite3_result_error(ctx, msg.constData(), static_cast<int>(msg.size()));
}

namespace {

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqliteIsNull(argv[i]))
            return true;
    return false;
}

// Numbers given as arguments: integer part of the value (fractions truncated like Oracle).
qint64 intArg(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v);
    case SQLITE_FLOAT:
        return Decimal::fromDouble(sqlite3_value_double(v)).toInt64();
    default: {
        // A text that is not a number counts as 0 here, so ADD_DAYS then returns the date unmoved;
        // TO_NUM raises an error for the same text.
        const auto d = Decimal::parse(sqliteText(v));
        return d ? d->toInt64() : 0;
    }
    }
}

// Shared by LPAD and RPAD. A NULL in any argument, the fill included, makes the result NULL.
void fnPad(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool left)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = sqliteText(argv[0]);
    const qint64 n = intArg(argv[1]);
    const QString fill = argc > 2 ? sqliteText(argv[2]) : QStringLiteral(" ");
    sqliteResultText(ctx, left ? sqlfn::lpad(s, n, fill) : sqlfn::rpad(s, n, fill));
}

void fnLpad(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    fnPad(ctx, argc, argv, true);
}
void fnRpad(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    fnPad(ctx, argc, argv, false);
}

void fnAddDays(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // A date that cannot be read also ends as NULL, through the null string that addDays()
    // returns; the other date callbacks returning text work the same way.
    sqliteResultText(ctx, sqlfn::addDays(sqliteText(argv[0]), intArg(argv[1])));
}

void fnAddMonths(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    sqliteResultText(ctx, sqlfn::addMonths(sqliteText(argv[0]), intArg(argv[1])));
}

void fnLastDay(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    sqliteResultText(ctx, sqlfn::lastDay(sqliteText(argv[0])));
}

void fnMonthsBetween(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto d = sqlfn::monthsBetween(sqliteText(argv[0]), sqliteText(argv[1]));
    if (!d)
        return sqlite3_result_null(ctx);
    sqliteResultDecimal(ctx, *d);
}

void fnDayOfWeek(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    sqliteResultText(ctx, sqlfn::dayOfWeek(sqliteText(argv[0])));
}

// Numbers pass through with their type unchanged; only other values are parsed. ' 12 ' gives 12, a
// blank text NULL, and 'abc' fails the statement.
void fnToNum(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        return sqlite3_result_null(ctx);
    case SQLITE_INTEGER:
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    case SQLITE_FLOAT:
        return sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
    default:
        break;
    }
    bool ok = true;
    const auto d = sqlfn::toNum(sqliteText(argv[0]), &ok);
    if (!ok)
        return sqliteResultError(ctx, native::InvalidNumber, QStringLiteral("invalid number"));
    if (!d)
        return sqlite3_result_null(ctx);
    sqliteResultDecimal(ctx, *d);
}

// IS_NUM(x): 1 when TO_NUM reads x as a number (a number, or a text holding a plain decimal
// number), 0 for anything else, NULL and blank texts included.
void fnIsNum(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        return sqlite3_result_int(ctx, 0);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_result_int(ctx, 1);
    default:
        break;
    }
    bool ok = true;
    const auto d = sqlfn::toNum(sqliteText(argv[0]), &ok);
    // `ok` alone would count a blank text as a number, so a value must be present too.
    sqlite3_result_int(ctx, ok && d ? 1 : 0);
}

// SYS_DATE(): the date of the database server's clock as 'YYYY-MM-DD'. On SQLite the server is
// this process, so its local date.
void fnSysDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqliteResultText(ctx, sqlfn::formatDate(QDate::currentDate()));
}

// SF_LUNAR_TO_SOLAR('YYYYMMDD' lunar): platform/db/LunarCalendar.h.
void fnLunarToSolar(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqliteIsNull(argv[0]))
        return sqliteResultText(ctx, QString());
    sqliteResultText(ctx, sqlfn::lunarToSolar(sqliteText(argv[0])));
}

// RAISE_APPLICATION_ERROR(-20nnn, text): fails the statement with "ORA-20nnn: text", the refusal
// the stored code of the other engine raises, from a trigger here. Not deterministic, so that it
// runs only where the trigger reaches it.
void fnRaiseApplicationError(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The sign is dropped because the message is built from the positive code: -20958 is reported
    // as 20958.
    sqliteResultError(ctx, static_cast<int>(std::abs(intArg(argv[0]))), sqliteText(argv[1]));
}

std::mutex &libraryMutex()
{
    static std::mutex m;
    return m;
}

// Callers hold libraryMutex() for as long as they use the reference. LPAD and RPAD appear twice
// because SQLite tells functions apart by name and argument count. SYS_DATE is marked not
// deterministic since its answer changes with the clock.
QList<SqliteFunctionDef> &library()
{
    static QList<SqliteFunctionDef> defs {
        { "LPAD", 2, fnLpad },
        { "LPAD", 3, fnLpad },
        { "RPAD", 2, fnRpad },
        { "RPAD", 3, fnRpad },
        { "ADD_DAYS", 2, fnAddDays },
        { "ADD_MONTHS", 2, fnAddMonths },
        { "LAST_DAY", 1, fnLastDay },
        { "MONTHS_BETWEEN", 2, fnMonthsBetween },
        { "DAY_OF_WEEK", 1, fnDayOfWeek },
        { "TO_NUM", 1, fnToNum },
        { "IS_NUM", 1, fnIsNum },
        { "SYS_DATE", 0, fnSysDate, false },
        { "SF_LUNAR_TO_SOLAR", 1, fnLunarToSolar },
        { "RAISE_APPLICATION_ERROR", 2, fnRaiseApplicationError, false },
    };
    return defs;
}

} // namespace

// Only the pointer to the name is copied, so the name must live as long as the process, as a
// string literal does.
void addSqliteFunction(const SqliteFunctionDef &def)
{
    std::lock_guard lock(libraryMutex());
    library().append(def);
}

void registerSqliteFunctions(sqlite3 *db)
{
    std::lock_guard lock(libraryMutex());
    for (const SqliteFunctionDef &f : library()) {
        // SQLITE_DETERMINISTIC lets SQLite compute a call with constant arguments once and allows
        // the function in indexes, so it must be set only where equal arguments give equal
        // results.
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc
            = sqlite3_create_function_v2(db, f.name, f.argCount, flags, nullptr, f.impl, nullptr, nullptr, nullptr);
        // The first failure ends the registration; functions installed before it stay on the
        // connection.
        if (rc != SQLITE_OK)
            throw DbError(native::Generic,
                DbError::oraMessage(
                    native::Generic, QStringLiteral("cannot register SQL function %1").arg(QLatin1String(f.name))));
    }
}

} // namespace insa::db
