#pragma once

#include <QList>
#include <QString>

#include "database/procs/attendance/ApprovalFlag.h"

namespace insa::db {
class Connection;
}

// The approval of the work plans (QB020MS) by period and department branch, level by level:
// team leader (TEAM_APPR_YN), division head (BON_APPR_YN), HR (AFF_APPR_YN), final (FINA_APPR_YN).
namespace insa::procs::attendance {

enum PlanApprovalRefusal {
    kPlanBadPeriod = 20521, // a period edit that is not a real day, or an end before the start
    kPlanNoScope = 20522, // every department (empty path) asked by a user outside HR
    kPlanHigherApproval = 20523, // a withdrawal while a higher level is approved in the scope
};

struct PlanApprovalRequest
{
    QString value; // 'Y' approve, 'N' withdraw
    QString fromDate; // the period, 'YYYY-MM-DD'
    QString toDate;
    QString deptPath; // department path prefix; empty: every department (HR users only)
    QString column; // TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN or FINA_APPR_YN
    QString orderDate; // the plan month's last day: the employees' departments by their orders then
    QString userEmpNo;
    QString userIp;
    // The labourers' plans (QG115MS) instead of the employees': a labourer's department is his
    // wage row's AFF_DEPT at the period's end; a labourer without one is approved by no level,
    // not even over every department.
    bool labourers = false;
};

// Whether withdrawing the request's level meets a higher level (T < B < A < F) approved on a
// row of its scope; always false for approvals and for the HR and final levels.
bool PlanHigherApproved(db::Connection &connection, const PlanApprovalRequest &request);

// Sets or withdraws the level on the plan rows of the period in the caller's transaction.
// Approving follows the chain (BON_APPR_YN needs TEAM_APPR_YN, AFF_APPR_YN and FINA_APPR_YN need
// BON_APPR_YN); withdrawing a level is refused while a higher one (T < B < A < F) stands on a row
// of the scope, except the HR level, which HR withdraws under a final approval. The departments
// are those of the tree valid on the period's last day. Returns the changed rows.
QList<ApprovedRow> SetPlanApproval(db::Connection &connection, const PlanApprovalRequest &request);

} // namespace insa::procs::attendance
