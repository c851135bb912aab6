#pragma once

#include "database/procs/attendance/AttendanceRules.h"
#include "database/procs/common/Calendar.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace insa::db {
class Connection;
}

// The rules a plan day must pass before it is written, without widgets: the screens of the
// personal work plans gather the inputs (the day, its kinds, the week's stored days, the balances,
// the user's HR right, where the change came from), ask the rule, and act on the verdict: a
// refusal names its message box and what the screen restores, clears or refocuses; a pass may
// carry a notice to show before the save goes on. The data loaders run on the caller's connection
// and transaction and read the plan table they are given (QB020MS or QB021MS).
namespace insa::attendance::plan {

using procs::attendance::WeeklyPeriod;

// The plan tables that share these rules; the name is never taken from a user.
enum class PlanTable { Monthly, PlanMonths, Labourers }; // QB020MS, QB021MS, QG115MS
QString tableName(PlanTable table);
// The column of the person a plan row belongs to: EMP_NO, or LAB_NO for the labourers' plans.
QString personColumn(PlanTable table);

// What the screen does with the work kind after a refusal.
enum class After {
    Nothing, // message only
    Restore, // the day's previous kind and name come back
    Clear, // the kind and its name are emptied
    Refocus, // the focus returns to the kind
    ClearAndRefocus, // both
    BlockSave, // Save disabled, the kind edit cleared, the focus on Cancel
};

enum class BoxKind { Error, Information };

// A rule's verdict. `passed` with a text is a notice shown before the save goes on.
struct Verdict
{
    bool passed = true;
    QString text;
    QString caption;
    BoxKind box = BoxKind::Error;
    After after = After::Nothing;

    static Verdict pass() { return {}; }
    static Verdict notice(const QString &text, const QString &caption) { return { true, text, caption }; }
    static Verdict refuse(
        const QString &text, const QString &caption, After after = After::Nothing, BoxKind box = BoxKind::Error)
    {
        return { false, text, caption, box, after };
    }
    bool refused() const { return !passed; }
};

// Where the latest change of the day came from: nothing yet, a shift or meal from the grid menu
// ('1'), a work kind typed or chosen from the menu ('2').
enum class ChangeSource { None, ShiftOrMeal, WorkKind };

// The caption of the deadline rules.
inline constexpr const char *kDeadlineCaption = "입력마감";

// Rule 1. Users without HR rights: the day's weekly period exists and `now` ('YYYY-MM-DD HH:MM',
// the server's time) is later than 18:00 nine days before the period's last day.
Verdict weeklyDeadline(const QString &day, const std::optional<WeeklyPeriod> &week, const QString &now, bool hr);
// Rule 2. Users without HR rights: a day of kind '51' once `today` reached the first of its month.
Verdict kind51Deadline(const QString &day, const QString &currentKind, const QString &today, bool hr);
// Rule 3. Users without HR rights: kind '32' after the annual-leave limit date.
Verdict annualLeaveLimit(const QString &kind, const QString &today, const QString &limitDate, bool hr);
// Rule 4. Users without HR rights: a carried-over annual leave day (remark with "이월").
Verdict carriedOverLeave(const QString &kind, bool carriedOver, bool hr, bool deleting);
// Rule 5. Users without HR rights: a day with any approval.
Verdict approvalLock(bool approved, bool hr);
// Rule 6. Everyone: kind '34' for a man.
Verdict menstrualLeave(const QString &kind, const QString &sexType);
// Rule 7. The monthly rest balance: `restDays` of the month minus `used` (the employee's use in
// the month, the saved day with its stored kind); kinds '21' (1), '22' and '23' (0.5).
Verdict monthlyRestBalance(const QString &kind, Decimal restDays, Decimal used, bool hr);
// Rule 8. Everyone: a new '33' when `taken` regular-leave days of the leave year reach `limit`.
Verdict regularLeave(const QString &kind, int taken, Decimal limit, After after);
// Rule 9. Everyone: kind '36' on a national holiday (`holidays`, 'MM-DD': nationalHolidays).
Verdict nationalHoliday(const QStringList &holidays, const QString &day, const QString &kind, After after);
// Rule 10. A work kind chosen from the menu over a substitute rest day.
Verdict substituteLock(const QString &currentKind, const QString &replDate, bool hr);

// The employee's stored days of the weekly period around a plan day.
struct PlanWeek
{
    std::optional<WeeklyPeriod> period; // none: W, E and d read as 0 and the weekly rules pass
    QStringList otherKinds; // the kinds of the period's other days
    QString ownKind; // the day's own stored kind, empty when not stored
};
// Rule 11, leaving the work-kind edit: one '21' a week, and the least rest days.
Verdict weeklyRestOnEdit(const PlanWeek &week, const QString &newKind, bool hr);
// Rule 12, a work kind chosen from the menu: the week's work and rest limits.
Verdict weeklyRestOnMenu(const PlanWeek &week, const QString &newKind, bool hr);

// The gate of every change (`action` "수정", "저장", "삭제" or "계획생성"): a closed month for
// everyone; for users without HR rights a plan month before the current pay month or a day that
// has daily attendance.
struct ChangeGate
{
    QString planMonth; // 'YYYYMM'
    QString curMonth; // the current pay month
    bool workClosed = false;
    bool hr = false;
    QString day; // empty for the whole month (generation)
    bool hasAttendance = false;
};
Verdict canChangePlan(const ChangeGate &gate, const QString &action);

// A change that deletes the day's overtime application is refused while a row of it is approved by
// HR or the month's overtime is closed.
Verdict overtimeLock(
    db::Connection &db, const QString &planMonth, const QString &empNo, const QString &day, const QString &action);

// The partner that a saved '91' or '92' day asks for: '91' on a day that is not the last wants
// '92' on the next day; '92' on a day that is not the first wants '91' on the day before. None when
// the partner already has its kind. `kinds` are the listed days' kinds in day order.
struct PairStep
{
    int index; // the partner's position in `kinds`
    QString kind;
};
std::optional<PairStep> pairPartner(const QStringList &kinds, int savedIndex);

// --- Data -------------------------------------------------------------------------------------

// The employee's stored days of the day's weekly period.
PlanWeek loadWeek(db::Connection &db, PlanTable table, const QString &empNo, const QString &day);

// The month's rest days: Saturdays, Sundays, holidays of the calendar and of Z0013, and the
// foundation days 07-06 and 12-01 falling on a weekday.
int monthRestDays(db::Connection &db, const QString &fromDate, const QString &toDate);
// The employee's use of rest days in the period: '21', '41' count 1, '22', '23', '42' count 0.5.
Decimal restDaysUsed(
    db::Connection &db, PlanTable table, const QString &empNo, const QString &fromDate, const QString &toDate);

// The leave year of a plan year: the pay periods of its work months 01 to 12.
procs::Period leaveYear(const QString &planYear, int payDay);
// The employee's plan days of a kind within the leave year.
int kindDaysInLeaveYear(db::Connection &db, PlanTable table, const QString &empNo, const QString &kind,
    const QString &planYear, int payDay);
// The regular-leave days of a year (information value '03'; 3 when not set).
Decimal regularLeaveLimit(db::Connection &db);

// The replacement of the paid-out first-year leave by pay lines for one plan year (information
// value '41' as "year,pay month,allowance code"; "2025,202502,C002" when not set; any other form
// turns the replacement off).
struct PaidLeaveOverride
{
    QString year;
    QString payMonth;
    QString allowanceCode;
};
std::optional<PaidLeaveOverride> paidLeaveOverride(db::Connection &db);

// The annual-leave figures shown after a saved '32'.
struct AnnualLeaveBalance
{
    Decimal total; // generated (YEAR + MONT + T_YEAR) of the year's balance rows less paid out
    Decimal used; // '32' plan days of the leave year
    Decimal balance() const { return total - used; }
};
// Of the plan month ('YYYYMM'), whose year's figures they are.
AnnualLeaveBalance annualLeaveBalance(
    db::Connection &db, PlanTable table, const QString &empNo, const QString &planMonth, int payDay);
// "잔여 년차: " + the balance.
QString annualLeaveText(const AnnualLeaveBalance &b);

// The national holidays ('MM-DD') of rule 9, as the view NATIONAL_HOLIDAYS gives them.
QStringList nationalHolidays(db::Connection &db);

// Whether the employee has daily attendance on the day.
bool hasDailyAttendance(db::Connection &db, const QString &empNo, const QString &day);

} // namespace insa::attendance::plan
