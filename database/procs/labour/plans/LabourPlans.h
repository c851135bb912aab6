#pragma once

#include "database/procs/attendance/PlanRules.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace insa::db {
class Connection;
}

// The rules a labourer's plan day (QG115MS) must pass before it is written, without widgets. The
// planned-attendance screens gather the inputs, ask the rule and show the verdict; the server's
// time is always an input. The verdict and the week loader are the staff plans' own.
namespace insa::procs::labour::plans {

using insa::attendance::plan::Verdict;

inline constexpr const char *kInputErrorCaption = "입력오류";

// The names of the kinds in the plan screens ('0' "근무" ... '9' "휴업"); empty for any other code.
QString kindName(const QString &kind);
// The kind menu: codes '0' to '7' captioned "[0] 근무" ...
QStringList kindMenuCodes();

// The editable check of a day ("수정", "붙여넣기"; "삭제" for a delete): the month's staff plan
// closing for everybody; personnel users pass from there; a plan month before the current one; a
// day with daily attendance. `hasAttendance` is the day list's mark or a fresh look-up.
Verdict validWork(const QString &planMonth, const QString &curMonth, bool workClosed, bool hr, const QString &day,
    bool hasAttendance, const QString &action);

// Users other than personnel users may not change or delete a day on or before the server's date.
Verdict inputDeadline(const QString &day, const QString &serverToday, bool hr);

// A new day that another user registered meanwhile.
Verdict duplicateDay(bool exists, const QString &labNo, const QString &name, const QString &day);

// The labourer's other plan rows of the day's planning week, whatever their plan month.
using insa::attendance::plan::PlanWeek;
PlanWeek loadWeek(db::Connection &db, const QString &labNo, const QString &day);
// A kind change to '0' (weight 1) or '4' (0.5) by a user other than a personnel user: the week's
// other work weight plus the new one above 6, or more than five other days without a rest day,
// is refused. Other kinds and days outside every week pass.
Verdict weeklyRule(const PlanWeek &week, const QString &newKind, bool hr);

// The accounting screen refuses a kind change or a delete of a day with overtime applications.
Verdict accountingOvertimeRefusal(bool hasApplications);
bool hasOvertimeApplications(db::Connection &db, const QString &labNo, const QString &day);
// The general screen deletes the day's applications with the plan write; it refuses while one is
// personnel-approved or the month's staff overtime closing is set.
Verdict overtimeLock(
    db::Connection &db, const QString &planMonth, const QString &labNo, const QString &day, const QString &action);
void deleteOvertimeApplications(db::Connection &db, const QString &labNo, const QString &day);

// The meal rule's TERM: ROUND(day - (loaded - 1 day)) in days, taken when the day list loads.
int mealTerm(const QString &day, const QDateTime &loaded);
// The meal menu: personnel users always; others on a "휴무" day or a shift starting "00" or "15" to
// "23" ('HHMM' start, empty without a shift), with a TERM of at least 3.
Verdict mealRule(const QString &kind, const QString &shiftStart, int term, bool hr);

// A shift or meal chosen on a day without a plan row.
Verdict unplannedDay(const QString &day);

// The worksheet import: row 1 holds the days from column 3 on; each labourer takes two rows, the
// plan month and labourer number in columns 1 and 2 and the kinds under the days, then the shifts.
// The general screen skips an empty day column; the accounting screen stops at the first one.
enum class ColumnRule { SkipEmpty, StopAtEmpty };
struct ImportResult
{
    bool ok = true;
    int inserted = 0;
    QString message;
};
// Every row is checked before it is written (the labourer exists, the day is a real date of the
// plan month's pay period, the month's plan closing is open, the kind is '0' to '9', the shift a
// Q043 code or empty); one transaction, the first failure rolls back everything.
ImportResult importRows(db::Connection &db, const QList<QStringList> &rows, ColumnRule rule, const QString &userEmpNo,
    const QString &userIp);
ImportResult importWorkbook(
    db::Connection &db, const QString &file, ColumnRule rule, const QString &userEmpNo, const QString &userIp);

} // namespace insa::procs::labour::plans
