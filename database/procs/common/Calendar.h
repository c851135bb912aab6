#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace insa::db {
class Connection;
}

// Days, months and pay periods as the stored code of every subsystem reads them. Days are
// 'YYYY-MM-DD' texts, months 'YYYYMM'. The parsing functions raise ORA-20300 (kInvalidDate) for a
// day or month that is not a real one.
namespace insa::procs {

constexpr int kInvalidDate = 20300;

// An open end date.
inline const QString kOpenEndDate = QStringLiteral("2100-01-01");

// Whether the text is a real month 'YYYYMM' / a real day 'YYYY-MM-DD'.
bool isRealMonth(const QString &month);
bool isRealDay(const QString &day);

// A day as users type it, 'YYYYMMDD' with or without "-", "/", "_" or blanks between its parts, as
// 'YYYY-MM-DD'; empty when the text is not a real day.
QString normalizedDay(const QString &text);

// The day of a 'YYYY-MM-DD' text; raises kInvalidDate when it is not a real day.
QDate parseDay(const QString &day);
QString dayText(const QDate &day);

// The first day of a month 'YYYYMM'; raises kInvalidDate when it is not a real month.
QDate parseMonth(const QString &yearMonth);

// 'YYYYMM' as messages show a month: 'YYYY-MM'.
QString shownMonth(const QString &yearMonth);

// The Korean short weekday of a day: "월", "화", "수", "목", "금", "토", "일". Computed here and never
// by the database, whose weekday names depend on its language settings.
QString koreanWeekday(const QDate &day);
QString koreanWeekday(const QString &day);

// The pay period of a month: from the pay day of the previous month to the day before the pay
// day of the month (pay day 16, "202501": 2024-12-16 .. 2025-01-15; pay day 1, "202501":
// 2024-12-01 .. 2024-12-31). A pay day beyond a month's end counts as its last day, so that the
// periods of consecutive months follow each other without gap. Pay days outside 1..31 and months
// that are not 'YYYYMM' raise kInvalidDate.
struct Period
{
    QString fromDate;
    QString toDate;
};
Period payPeriod(const QString &yearMonth, int payDay);
// The month 'YYYYMM' whose pay period holds the day, by the same rule: the day's own month while
// it is before that month's pay day (the last day for a pay day the month lacks), else the next.
QString payMonthOf(const QDate &day, int payDay);

// Every day from `fromDate` to `toDate`, in order (none when `fromDate` is after `toDate`).
QStringList periodDays(const QString &fromDate, const QString &toDate);

// Periods of service counted in months (a year being twelve), as the Civil Act counts them
// (art. 160): a period of n months from its first day ends on the day before the day of the n-th
// month that corresponds to the first day, or on that month's last day when the month has no
// such day. One year from 2024-03-01 ends on 2025-02-28, from 2023-03-01 on 2024-02-29, and from
// 2024-02-29 on 2025-02-28 (2025 has no 29 February); n = 0 ends the day before the first day.
QDate serviceEnd(const QDate &firstDay, int months);
// The same as SQL over 'YYYY-MM-DD' expressions, for conditions over many rows: ADD_MONTHS keeps a
// month's last day the last day, which gives serviceEnd from the day before the first day.
QString serviceEndSql(const QString &firstDayExpr, int months);

// Whole months of service from `firstDay` through `lastDay` (both days of service) and the days
// of service after them: the largest n whose period ends on or before `lastDay`. Nothing (0, 0)
// when `lastDay` is before `firstDay`. 2024-02-29 through 2025-02-28 is 12 months and 0 days,
// through 2025-02-27 11 months and 30 days.
struct ServiceSpan
{
    int months = 0;
    int days = 0;
};
ServiceSpan serviceSpan(const QDate &firstDay, const QDate &lastDay);

// The pay day of QJ010MS (1..31); 0 when it is missing or not a day of the month.
int storedPayDay(db::Connection &connection);

// The server's time as the audit columns hold it, 'YYYY-MM-DD HH:MM:SS'.
QString auditNow(db::Connection &connection);

} // namespace insa::procs
