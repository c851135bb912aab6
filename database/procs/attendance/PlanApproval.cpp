/*
 * Checks a plan approval request, turns it into one ApprovalChange and hands that to the shared
 * approval code. planChange derives the table, the prerequisite level and the blocking levels from
 * the request. The check for a higher approval and the update both use its result, so they look at
 * the same scope. Refusals are raised before the update starts.
 */
#include "database/procs/attendance/PlanApproval.h"

#include "database/procs/attendance/ProcSupport.h"
#include "database/procs/common/Calendar.h"
#include "database/procs/common/Rights.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace insa::procs::attendance {

namespace {

const QStringList kLevels = { QStringLiteral("TEAM_APPR_YN"), QStringLiteral("BON_APPR_YN"),
    QStringLiteral("AFF_APPR_YN"), QStringLiteral("FINA_APPR_YN") };

QString prerequisiteOf(const QString &column)
{
    if (column == u"BON_APPR_YN")
        return QStringLiteral("TEAM_APPR_YN");
    if (column == u"AFF_APPR_YN" || column == u"FINA_APPR_YN")
        return QStringLiteral("BON_APPR_YN");
    // Empty for TEAM_APPR_YN, the first level of the chain.
    return {};
}

// The levels whose approval blocks withdrawing `column`.
QStringList higherThan(const QString &column)
{
    // Neither of these two blocks the other, so the list order of kLevels must not decide here.
    if (column == u"AFF_APPR_YN" || column == u"FINA_APPR_YN")
        return {};
    // TEAM_APPR_YN gives the three later levels, BON_APPR_YN the last two; the order of kLevels
    // carries this rule.
    return kLevels.mid(kLevels.indexOf(column) + 1);
}

// The update of the request: the chain when approving, the higher levels as blockers.
ApprovalChange planChange(const PlanApprovalRequest &r)
{
    ApprovalChange change;
    change.table = r.labourers ? ApprovalTable::LabourPlan : ApprovalTable::WorkPlan;
    change.deptSource = r.labourers ? DeptSource::WageRow : DeptSource::StaffOrder;
    change.column = r.column;
    change.prerequisite = prerequisiteOf(r.column);
    change.fromDate = r.fromDate;
    change.toDate = r.toDate;
    change.deptPath = r.deptPath;
    change.orderDate = r.orderDate.isEmpty() || r.labourers ? r.toDate : r.orderDate;
    change.treeDate = r.toDate;
    // Anything but 'N' approves, so SetPlanApproval must first have refused values other than 'Y'
    // and 'N'.
    change.approve = r.value != u"N";
    change.blockers = higherThan(r.column);
    change.userEmpNo = r.userEmpNo;
    change.userIp = r.userIp;
    return change;
}

} // namespace

bool PlanHigherApproved(db::Connection &c, const PlanApprovalRequest &r)
{
    return r.value == u"N" && HigherLevelStands(c, planChange(r));
}

QList<ApprovedRow> SetPlanApproval(db::Connection &c, const PlanApprovalRequest &r)
{
    const QString period = QStringLiteral("[%1 ~ %2]").arg(r.fromDate, r.toDate);
    // The text comparison orders the dates correctly because both were first found to be real
    // 'YYYY-MM-DD' days.
    if (!isRealDay(r.fromDate) || !isRealDay(r.toDate) || r.toDate < r.fromDate
        || (!r.orderDate.isEmpty() && !isRealDay(r.orderDate)))
        db::DbError::raise(kPlanBadPeriod, QStringLiteral("결재기간을 제대로 입력하세요. %1").arg(period));
    if (!kLevels.contains(r.column) || (r.value != u"Y" && r.value != u"N"))
        db::DbError::raise(kPlanBadPeriod, QStringLiteral("결재구분을 확인하세요. [%1][%2]").arg(r.column, r.value));
    if (r.deptPath.isEmpty() && !isHrUser(c, r.userEmpNo))
        db::DbError::raise(
            kPlanNoScope, QStringLiteral("결재부서를 확인하세요. (전체 부서는 인사부서만 처리할수 있습니다)"));

    if (PlanHigherApproved(c, r))
        db::DbError::raise(kPlanHigherApproval,
            QStringLiteral("[%1 ~ %2] 상위 결재가 완료되었으므로, 계획근태 결재취소를 할수 없습니다.")
                .arg(r.fromDate, r.toDate));

    return SetApprovalFlag(c, planChange(r));
}

} // namespace insa::procs::attendance
