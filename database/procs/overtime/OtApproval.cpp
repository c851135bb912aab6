/*
 * Turns an approval request into one ApprovalChange for the attendance procedures and decides
 * which level an approver acts on. SelectOtDayLevel gives the column and scope for the approval by
 * date, or a refusal. A withdrawal has to be put to HigherOtLevelApproved first, since
 * ApplyOtApproval passes no blockers of its own. Both build their change through otChange, so the
 * question and the update cover the same scope and period.
 */
#include "database/procs/overtime/OtApproval.h"

#include "database/procs/attendance/ProcSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace insa::overtime {

using procs::attendance::ApprovalChange;
using procs::attendance::ApprovalTable;
using procs::attendance::ApprovedRow;

namespace {

// The level that approving a column needs.
QString prerequisiteOf(const QString &column)
{
    if (column == kOtDivisionColumn)
        return kOtTeamColumn;
    if (column == kOtFinalColumn)
        return kOtHrColumn;
    // The team and HR levels need nothing before them, so HR can approve a day that no team or
    // division has approved.
    return {};
}

// The levels that forbid withdrawing a column while one of them is 'Y'.
QStringList higherLevelsOf(const QString &column)
{
    // All the higher levels are listed, not just the next one: HR can stand at 'Y' while the
    // division is still 'N'.
    if (column == kOtTeamColumn)
        return { kOtDivisionColumn, kOtHrColumn, kOtFinalColumn };
    if (column == kOtDivisionColumn)
        return { kOtHrColumn, kOtFinalColumn };
    return {};
}

} // namespace

namespace {

// The update of a request, without the work-exception rule and the blockers.
ApprovalChange otChange(const OtApprovalRequest &request)
{
    ApprovalChange change;
    change.table = request.table;
    // For staff rows deptSource keeps the default of ApprovalChange, and labourerDept has no
    // effect.
    if (request.table != ApprovalTable::Overtime)
        change.deptSource = request.labourerDept;
    change.column = request.column;
    change.prerequisite = request.approve ? prerequisiteOf(request.column) : QString();
    change.fromDate = request.fromDate;
    change.toDate = request.toDate;
    change.deptPath = request.scope;
    change.orderDate = request.orderDate;
    change.treeDate = request.treeDate;
    change.approve = request.approve;
    change.userEmpNo = request.userEmpNo;
    change.userIp = request.userIp;
    return change;
}

} // namespace

QList<ApprovedRow> ApplyOtApproval(db::Connection &connection, const OtApprovalRequest &request)
{
    ApprovalChange change = otChange(request);
    change.skipWorkExceptions = request.table == ApprovalTable::Overtime;
    connection.beginIfNone();
    QList<ApprovedRow> changed = procs::attendance::SetApprovalFlag(connection, change);
    // This also ends a transaction the caller had already open, together with whatever else was
    // done in it.
    connection.commit();
    return changed;
}

bool HigherOtLevelApproved(db::Connection &connection, const OtApprovalRequest &request)
{
    ApprovalChange change = otChange(request);
    change.blockers = higherLevelsOf(request.column);
    return procs::attendance::HigherLevelStands(connection, change);
}

QString higherLevelRefusal(const QString &period)
{
    return QStringLiteral("[") + period
        + QStringLiteral("] 상위 OT 결재가 완료되었으므로, OT 결재취소를 할수 없습니다.");
}

OtDayLevel SelectOtDayLevel(const OtDayApprover &who, const OtDayTarget &target, bool approving)
{
    // Scopes are path prefixes and an empty one means every department, so teamPath must be filled
    // in for the team and division levels.
    const QString division = target.teamPath.left(16);
    OtDayLevel level;
    if (who.hr) {
        if (who.hrTicked) {
            level.column = who.finalDuty ? kOtFinalColumn : kOtHrColumn;
            level.scope.clear();
        } else {
            level.column = who.divisionDuty ? kOtDivisionColumn : kOtTeamColumn;
            level.scope = division;
        }
        // Overrides the choice above even when hrTicked is set; the approver's own team duty
        // counts only without either tick.
        if (who.hrDivisionTicked) {
            level.column = kOtDivisionColumn;
            level.scope = division;
        } else if (who.teamDuty && !who.hrTicked) {
            level.column = kOtTeamColumn;
            level.scope = target.teamPath;
        }
        return level;
    }
    const QString refused = approving ? QStringLiteral("OT결재불가") : QStringLiteral("OT결재취소불가");
    if (who.teamDuty) {
        // Tested for a withdrawal too, unlike the HR test below, which applies to approving only.
        if (target.divisionApproved)
            return { {}, {},
                QStringLiteral("[") + target.day + QStringLiteral("] 이미 본부장 OT 결재가 완료 되었습니다."),
                refused };
        return { kOtTeamColumn, target.teamPath, {}, {} };
    }
    if (who.finalDuty || who.divisionDuty || who.otherDivisionDuty) {
        if (approving && target.dayHrApproved)
            return { {}, {},
                QStringLiteral("[") + target.day + QStringLiteral("] 이미 인사팀 OT 결재가 완료 되었습니다."),
                refused };
        return { kOtDivisionColumn, division, {}, {} };
    }
    // Nobody else has a level: running the update without a column would be meaningless.
    return { {}, {}, QStringLiteral("결재구분을 확인하세요."), refused };
}

} // namespace insa::overtime
