#pragma once

#include "database/procs/attendance/ApprovalFlag.h"

#include <QList>
#include <QString>

namespace insa::db {
class Connection;
}

// The approval of applied overtime (QB060MS), without widgets: the update of one approval column
// for a department branch over one day or a pay period, the refusal of a withdrawal under a higher
// level, and the choice of the column and branch on the approval by date.
namespace insa::overtime {

// The four levels of the applied overtime, lowest first.
inline const QString kOtTeamColumn = QStringLiteral("SECT_APPR_YN");
inline const QString kOtDivisionColumn = QStringLiteral("BON_APPR_YN");
inline const QString kOtHrColumn = QStringLiteral("AFF_APPR_YN");
inline const QString kOtFinalColumn = QStringLiteral("FINA_APPR_YN");
// How the lists show a level: approved or open.
inline const QString kOtMark = QStringLiteral("Ｏ");
inline const QString kOtNoMark = QStringLiteral("Ｘ");

struct OtApprovalRequest
{
    QString column; // one of the four level columns
    bool approve = true; // true: 'N' becomes 'Y'; false: 'Y' becomes 'N'
    QString scope; // department path prefix; empty: every department
    QString fromDate; // the work date, or the pay period ('YYYY-MM-DD', both ends included)
    QString toDate;
    // The employee's department is that of his latest order on or before orderDate, placed in the
    // department tree valid at treeDate: both the work date on the approval by date, the period's
    // end on the approval by month (where each screen's list shows him).
    QString orderDate;
    QString treeDate;
    QString userEmpNo; // audit columns
    QString userIp;
    // The staff's applications by default; the labourers' applications (QG105MS) and results
    // (QG106MS) place a labourer by his work area (QG010MS.WORK_AREA), or where labourerDept says.
    procs::attendance::ApprovalTable table = procs::attendance::ApprovalTable::Overtime;
    procs::attendance::DeptSource labourerDept = procs::attendance::DeptSource::WorkArea;
};

// Sets or clears the column on the rows of the scope and period; days of an employee's work
// exception (staff only) are left alone. Approving the division level takes only rows with the team level,
// approving the final level only rows with the HR level. Runs in the connection's transaction (one
// is started when none is active) and commits; returns the rows changed.
QList<procs::attendance::ApprovedRow> ApplyOtApproval(db::Connection &connection, const OtApprovalRequest &request);

// Whether a row of the request's scope and period carries a level above the request's column
// ('Y'). A withdrawal is refused then; the HR level may be withdrawn under a final approval, so
// it and the final level have nothing above them here.
bool HigherOtLevelApproved(db::Connection &connection, const OtApprovalRequest &request);

// The refusal of such a withdrawal; `period` is the day or the month as the screen shows it.
QString higherLevelRefusal(const QString &period);

// Who approves on the approval by date.
struct OtDayApprover
{
    bool hr = false; // the own post's HR right
    bool hrTicked = false; // "인사"
    bool hrDivisionTicked = false; // "인사_본부"
    bool teamDuty = false; // a manager post with duty '04' or '90', or one of the team-like approvers
    bool divisionDuty = false; // duty '08'
    bool finalDuty = false; // duty '14'
    bool otherDivisionDuty = false; // duty '17'
};

// The selected department and day as the lists last showed them.
struct OtDayTarget
{
    QString day; // 'YYYY-MM-DD'
    QString teamPath; // R_TEAM_CODE of the department row
    bool divisionApproved = false; // the department row's BON_APPR_YN
    bool dayHrApproved = false; // the date row's AFF_APPR_YN
};

// The column and scope of an approval or withdrawal by date, or a refusal (text and caption).
struct OtDayLevel
{
    QString column;
    QString scope;
    QString refusal;
    QString caption;
};

OtDayLevel SelectOtDayLevel(const OtDayApprover &who, const OtDayTarget &target, bool approving);

} // namespace insa::overtime
