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

// Every day from `fromDate` to `toDate`, in order (none when `fromDate` is after `toDate`).
QStringList periodDays(const QString &fromDate, const QString &toDate);

// The pay day of QJ010MS (1..31); 0 when it is missing or not a day of the month.
int storedPayDay(db::Connection &connection);

// The server's time as the audit columns hold it, 'YYYY-MM-DD HH:MM:SS'.
QString auditNow(db::Connection &connection);

} // namespace insa::procs
