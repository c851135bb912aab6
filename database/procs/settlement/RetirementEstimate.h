#pragma once

#include <QString>

namespace insa::db {
class Connection;
}

// Expected retirement pay and the estimate of the whole staff (PR_QEI010_01): retirement pay as if
// the employees retired on a date, computed from payroll into the work table QE010TM; nothing of
// QE010MS changes. docs/settlement.md gives the rules.
namespace insa::procs::settlement {

struct EstimateRequest
{
    QString type; // "3" one employee (QE010TM row '1'), "4" everybody serving (rows '2')
    QString retDate;
    QString empNo;
    QString userEmpNo;
    QString userIp;
};

// The condition "twelve months of service by the date": MONTHS_BETWEEN from the day before the
// first working day (`workBgnColumn`) to the date (`dateParam`, a bound parameter) is at least 12,
// with the month-end rule of MONTHS_BETWEEN.
QString twelveMonthsServedSql(const QString &dateParam, const QString &workBgnColumn);

// PR_QEI010_01. Runs in the caller's transaction (the stored-procedure component opens one when
// none is open); refusals write nothing.
void runRetirementEstimate(db::Connection &connection, const EstimateRequest &request);

} // namespace insa::procs::settlement
