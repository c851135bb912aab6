#pragma once

#include "platform/db/Decimal.h"
#include "platform/db/Engine.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace insa::db {
class Connection;
}

// The monthly rest-day and leave balances (QB100MS) that PR_QBI100_01 writes, without widgets.
// Every call runs on the caller's connection inside its transaction and is all or nothing.
namespace insa::procs::attendance {

// Refusals, raised as "ORA-20nnn: text".
enum LeaveRefusal {
    kLeaveBadMonth = 20101, // the month is not a real one
    kLeaveClosedMonth = 20102, // the month's attendance is closed
    kLeaveTooEarly = 20103, // the previous pay period has not ended yet
    kLeaveNotEligible = 20104, // an executive, an unknown or a non-serving employee
    kLeaveBadFlags = 20105, // pDEL_YN other than 'N', pRE_CALC_YN other than 'Y' or 'N'
    kLeaveNoPayDay = 20108, // QJ010MS has no pay day
};

// One call of PR_QBI100_01.
struct LeaveRequest
{
    QString workMonth; // 'YYYYMM'
    QString empNo; // one employee, or empty for every employee of the month
    QString delYn; // 'N' (empty reads as 'N'); the balance screen deletes rows itself
    QString reCalcYn; // 'N' (empty reads as 'N') adds missing rows, 'Y' recalculates existing rows
    QString userEmpNo;
    QString userIp;
};

// Runs the request; returns the number of rows inserted or changed.
int runLeaveBalances(db::Connection &connection, const LeaveRequest &request);

// After an HR-level approval or withdrawal of daily attendance: recalculates the month's
// existing rows of the given employees (and their later rows), without the period gates.
void recalculateAfterApproval(db::Connection &connection, const QString &workMonth, const QStringList &empNos,
    const QString &userEmpNo, const QString &userIp);

// The regular-leave days given at the start of a leave year: QJ050MS INFO_CODE '03'
// ("정기휴가 일수"); 3 when the row is missing.
Decimal regularLeaveDays(db::Connection &connection);

// The annual leave of the opening row of leave year `year` (work months year01..year12) for an
// employee whose service began in work month `startMonth`: none in the year of the start, in
// the following year 15 days in proportion to the days served in the year before (rounded up),
// then 15 days and one more for every two further years, at most 25.
Decimal annualLeave(int year, const QString &startMonth, int daysServedBefore, int daysOfYearBefore);

// The rest days of every employee's balance row of a month, as a table expression over an SQL
// expression of the month (columns EMP_NO, R_ACCU_HOLI, WEEK_HOLI, SAT_HOLI, PAY_HOLI, N_REST_HOLI):
// the monthly rest totals add them up on every team. The balances' other figures (annual, monthly
// and menstrual leave) are not every user's: on PostgreSQL the server's insa_rest_balances gives
// the rest days alone, to a user whose rights hold those totals; SQLite, which has no roles, reads
// the table.
QString restBalancesSql(db::Engine engine, const QString &month);

} // namespace insa::procs::attendance
