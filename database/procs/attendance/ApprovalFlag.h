#pragma once

#include "database/procs/attendance/ProcSupport.h"
#include "framework/lib/EmpInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace insa::db {
class Connection;
}

// The one approval update of the daily attendance, the work plans and the overtime, of employees
// and of labourers: one flag column of the rows of a period, for the persons of a department
// branch, in one set-based statement with bound values. Daily approvals (PR_QBI050_01), the team
// leader's monthly approval, the plan approvals, the overtime approvals and the labourers'
// approvals all go through it.
namespace insa::procs::attendance {

// The tables whose rows carry approval flags, with the date column of each.
enum class ApprovalTable {
    DailyAttendance, // QB040MS, WORK_DATE
    WorkPlan, // QB020MS, PLAN_DATE
    PlanMonthPlan, // QB021MS, PLAN_DATE
    Overtime, // QB060MS, WORK_DATE
    // Labourers' rows, keyed by LAB_NO
    LabourDaily, // QG100MS, LAB_DATE
    LabourOvertime, // QG105MS, LAB_DATE
    LabourOtResult, // QG106MS, LAB_DATE
    LabourPlan, // QG115MS, PLAN_DATE
};

struct ApprovalChange
{
    ApprovalTable table = ApprovalTable::DailyAttendance;
    // The flag set or cleared, and the lower level that approving needs at 'Y' (empty: none). Both
    // come from a fixed list: TEAM_APPR_YN, SECT_APPR_YN, PART_APPR_YN, BON_APPR_YN, AFF_APPR_YN,
    // FINA_APPR_YN; any other name is refused before SQL is built.
    QString column;
    QString prerequisite;
    QString fromDate; // 'YYYY-MM-DD', both ends included
    QString toDate;
    // The persons: those whose department (by deptSource, at orderDate) has a path in the
    // department tree valid at treeDate (orderDate when empty) that begins with deptPath. An empty
    // path takes everyone; the caller decides who may ask for that. Employees' tables take the
    // staff order, labourers' tables the work area or the wage row.
    QString deptPath;
    DeptSource deptSource = DeptSource::StaffOrder;
    QString orderDate;
    QString treeDate;
    // true: 'N' or empty becomes 'Y' ('N' only on the labourers' overtime rows, QG105MS and
    // QG106MS, whose empty flags stay empty); false: 'Y' becomes 'N'
    bool approve = true;
    // Withdrawing: the levels above (same list) whose approval keeps a row approved. Part of the
    // update's condition, so that an approval committed meanwhile by another workstation is never
    // left standing above a withdrawn level.
    QStringList blockers;
    bool skipWorkExceptions = false; // leave the days an employee's work exception covers alone
    QString userEmpNo; // audit columns
    QString userIp;
};

// A row whose flag changed.
struct ApprovedRow
{
    QString empNo;
    QString date;
    bool operator==(const ApprovedRow &) const = default;
};

// Sets or clears the flag in the caller's transaction and returns the rows it changed, ordered by
// date and employee. The audit columns of the changed rows get the user, the server time and the
// address. Raises DbError for a column outside the list or a date that is not a real day.
QList<ApprovedRow> SetApprovalFlag(db::Connection &connection, const ApprovalChange &change);

// Whether a row of the change's table, period and scope carries 'Y' in one of its blockers: a
// withdrawal is refused then with a message before anything is written.
bool HigherLevelStands(db::Connection &connection, const ApprovalChange &change);

// The levels of the approval flags and who holds them over a department path by his posts, as the
// month's approval screens choose their approvers (the day approvals also treat the users of
// information values 07 to 09 and 92 to 94 apart, insa::lib::ApprovalUsers):
//   Team      (TEAM_APPR_YN, SECT_APPR_YN) a post of duty '04' or '90', over the departments under
//             the post;
//   Division  (BON_APPR_YN, PART_APPR_YN) a post of duty '14', '17' or '08', over the section of
//             the post (its first 16 path characters);
//   Hr        (AFF_APPR_YN, FINA_APPR_YN) the HR flag of the own post alone.
// The HR flag holds every level over every department. PostgreSQL's row guard decides the same
// for the signed-in user's role, so a screen offers and writes no level the server would refuse.
enum class ApprovalLevel { Team, Division, Hr };

struct Approver
{
    QList<TQEmpInfo> posts; // the own post first, then the concurrent and acting ones

    // Whether every row of the department path (a prefix: the rows of the departments under it)
    // is his to approve at the level. An empty path is every department: HR's alone.
    bool holds(ApprovalLevel level, const QString &path) const;
};

} // namespace insa::procs::attendance
