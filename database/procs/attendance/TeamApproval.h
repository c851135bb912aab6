#pragma once

#include "database/procs/attendance/ApprovalFlag.h"

#include <QList>
#include <QString>

namespace insa::db {
class Connection;
}

// The team leader's approval of a whole month of daily attendance (QB040MS.TEAM_APPR_YN), as the
// monthly approval screen gives it: one set-based update of the month's pay period through
// SetApprovalFlag.
namespace insa::attendance {

struct TeamApprovalRequest
{
    QString workMonth; // 'YYYYMM': its pay period is approved
    QString teamPath; // department path prefix; empty: every department (HR users only)
    bool approve = true; // true: 'N' or empty becomes 'Y'; false: 'Y' becomes 'N'
    QString userEmpNo; // audit columns
    QString userIp;
};

// Approves or withdraws TEAM_APPR_YN on the pay period's rows of the employees whose department
// as of the period's last day lies under the team path in the department tree valid on that day.
// Days under an employee's work exception are left alone; rows already at the target value are
// not touched. Runs in the caller's transaction, all or nothing, and returns the changed rows.
// Refusals (ORA-20nnn, as the daily procedure raises them): 20502 not a month, 20508 no pay day,
// 20503 the month's attendance closed, 20507 the whole company asked by a user outside HR, 20510
// a withdrawal while a higher level (division, HR or final) is approved on a row of the scope.
QList<procs::attendance::ApprovedRow> ApplyTeamApproval(db::Connection &connection, const TeamApprovalRequest &request);

} // namespace insa::attendance
