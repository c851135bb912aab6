#pragma once

#include "platform/db/Decimal.h"

#include <QList>
#include <QString>
#include <optional>

namespace insa::db {
class Connection;
}

// The attendance rules that every screen of work plans, attendance and overtime reads: shift
// hours, exceptions, monthly closing, weekly periods and rest days. Days and months as in Calendar:
// one that is not real raises kInvalidDate; the queries run on the caller's connection and
// transaction.
namespace insa::procs::attendance {

// The hours of a department's shift on a day: the QB010MS row of the department and shift with
// the latest WORK_DATE on or before the day, whether in use or not. No row: std::nullopt.
struct ShiftHours
{
    QString workDate; // the row's effective date
    QString deptCode;
    QString workPart;
    QString startTime; // WORK_S_TIME 'HHMM'
    QString endTime; // WORK_E_TIME 'HHMM'
    Decimal fixedOvertime; // WORK_O_TIME, empty read as 0
    Decimal nightHours; // WORK_N_TIME, empty read as 0
    bool inUse = false; // USE_YN = 'Y'
};
std::optional<ShiftHours> shiftHoursOn(
    db::Connection &connection, const QString &deptCode, const QString &workPart, const QString &day);

// An attendance exception (QB030MS) of an employee covering a day: begun on or before the day and
// ending on or after it; an empty end date is open. `kind` restricts it to exceptions with the
// work flag (WKEX_WORK_EXCP_YN) or the rest-day flag (WKEX_HOLI_EXCP_YN) set. Of several, the one
// that began last.
enum class ExceptionKind { Any, Work, RestDays };
struct WorkException
{
    QString empNo;
    QString beginDate;
    QString endDate; // empty: open-ended
    bool workExcluded = false; // WKEX_WORK_EXCP_YN = 'Y'
    bool restDaysExcluded = false; // WKEX_HOLI_EXCP_YN = 'Y'
    bool accumulated = false; // WKEX_ACCU_EXCP_YN = 'Y'
    QString remark;
};
std::optional<WorkException> exceptionCovering(
    db::Connection &connection, const QString &empNo, const QString &day, ExceptionKind kind = ExceptionKind::Any);

// Whether a month is closed in QB080MS: its flag is '1'. A month without a row is open.
enum class ClosingKind { Work = 0, Overtime = 1, Pay = 2 }; // WORK_CLOS, OT_CLOS, PAYM_CLOS
bool isMonthClosed(db::Connection &connection, const QString &yearMonth, ClosingKind kind);

// The weekly planning period (QB023MS) whose dates enclose a day. Where periods overlap, the one
// that starts last (then the highest number). No period: std::nullopt.
struct WeeklyPeriod
{
    QString number; // WORK_CAHSU
    QString fromDate;
    QString toDate;
    int maxWorkDays = 0; // WEEK_DAY_CNT
    int maxRestDays = 0; // WEEK_END_CNT
    int minRestDays = 2; // MIN_HOLI_CNT, empty read as 2
    std::optional<Decimal> maxOvertimeHours; // MAX_HOUR_CNT, the weekly cap of extended hours
};
std::optional<WeeklyPeriod> weeklyPeriodOf(db::Connection &connection, const QString &day);

// The rest days of a range, in date order: every Sunday and Saturday, and every other day that is
// a holiday of the calendar (ZX020MS with a HOLIDAY_NAME) or a public holiday of head Z0013.
// A day counts once, whichever tables name it; a holiday on a Saturday or Sunday keeps the
// weekend class. `name` is the holiday's name (the calendar's before Z0013's), empty otherwise.
enum class RestDayClass { Sunday, Saturday, WeekdayHoliday };
struct RestDay
{
    QString day;
    RestDayClass restClass = RestDayClass::Sunday;
    QString name;
};
QList<RestDay> restDays(db::Connection &connection, const QString &fromDate, const QString &toDate);

struct RestDayCount
{
    int sundays = 0;
    int saturdays = 0;
    int weekdayHolidays = 0;
    int total() const { return sundays + saturdays + weekdayHolidays; }
};
RestDayCount countRestDays(const QList<RestDay> &days);

} // namespace insa::procs::attendance
