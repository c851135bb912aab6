#pragma once

#include "database/procs/attendance/PlanRules.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace insa::db {
class Connection;
}

// Moving a rest day of the personal work plan to a substitute date, without widgets: who may start
// from which day, the verdict on a date chosen in the calendar, and the save that turns the rest day
// into a work day and stores the substitute rest day ('41') under the plan month of its date.
namespace insa::attendance::plan {

// Who may start the move from a day. `hrRules`: users with HR rights may start from '21' or '41'
// and skip the week's rest count; without it everyone is held to the rules of users without HR
// rights (a '21' day in a week holding at least two '21' days).
struct SubstituteStart
{
    QString kind; // the day's kind
    bool hr = false;
    bool hrRules = true;
    int restDaysInWeek = 0; // the employee's '21' days of the day's weekly period, all plan months
};
Verdict substituteStart(const SubstituteStart &start);

// The verdict on a substitute date: its code ('90', '41', '21', '01', '97', '91' or empty) and the
// text shown. Only "대체가능" (no code) allows the save.
struct SubstituteVerdict
{
    QString code;
    QString text;
    bool savable() const { return code.isEmpty(); }
};
// `restDay` is the day being moved, `date` the chosen date (both 'YYYY-MM-DD'); `storedKinds` the
// employee's kinds stored on the date (any plan month). Later findings replace earlier ones: more
// than three months after the rest day, then a stored '41', '21', '01', then Sunday and Saturday.
// `substituteText` is the text of a stored '41' ("대휴", or "대체휴일" on the older form).
SubstituteVerdict judgeSubstituteDate(const QString &restDay, const QString &date, const QStringList &storedKinds,
    const QString &substituteText = QStringLiteral("대휴"));

// The employee's '21' days in the weekly period of a day (0 without a period).
int restDaysInWeek(db::Connection &db, PlanTable table, const QString &empNo, const QString &day);
// The employee's kinds stored on a day, any plan month.
QStringList storedKindsOn(db::Connection &db, PlanTable table, const QString &empNo, const QString &day);
// The plan month (QB024MS) of a day: a day after the 15th belongs to the month that runs from the
// 16th of its month, an earlier day to the month that ends on the 15th of its month.
std::optional<QString> planMonthOf(db::Connection &db, const QString &day);

struct SubstituteSave
{
    PlanTable table = PlanTable::PlanMonths;
    QString planMonth; // the rest day's stored plan month
    QString empNo;
    QString restDay; // 'YYYY-MM-DD'
    QString date; // the substitute date
    QString workPart; // the rest day's shift, kept on both days
    QString workRem; // the rest day's remark
    QString replKind; // the rest day's WORK_REPL_KIND, carried to the substitute day
    bool remarksCarryDates = false; // the older form writes each day's partner date into the remark too
    QString userEmpNo; // audit columns
    QString userIp;
};
// The rest day becomes '01' with the substitute date, and the date is inserted as '41' pointing back
// to the rest day, in one transaction (a savepoint inside the caller's). A date whose plan month is
// not registered is refused and nothing is written.
Verdict saveSubstituteHoliday(db::Connection &db, const SubstituteSave &save);

} // namespace insa::attendance::plan
