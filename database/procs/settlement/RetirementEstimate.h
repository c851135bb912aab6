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

// The condition "twelve months of service by the date": the year of service from the first working
// day (`workBgnColumn`) ends on or before the date (`dateParam`, a bound parameter or a literal),
// counted as serviceEnd counts it (database/procs/common/Calendar.h).
QString twelveMonthsServedSql(const QString &dateParam, const QString &workBgnColumn);

// PR_QEI010_01. Runs in the caller's transaction (the stored-procedure component opens one when
// none is open); refusals write nothing.
void runRetirementEstimate(db::Connection &connection, const EstimateRequest &request);

} // namespace insa::procs::settlement
