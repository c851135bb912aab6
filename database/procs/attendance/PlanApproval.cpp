#include "database/procs/attendance/PlanApproval.h"

#include "database/procs/attendance/ProcSupport.h"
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
    return {};
}

// The levels whose approval blocks withdrawing `column`.
QStringList higherThan(const QString &column)
{
    if (column == u"AFF_APPR_YN" || column == u"FINA_APPR_YN")
        return {};
    return kLevels.mid(kLevels.indexOf(column) + 1);
}

} // namespace

bool PlanHigherApproved(db::Connection &c, const PlanApprovalRequest &r)
{
    const QStringList higher = higherThan(r.column);
    if (r.value != u"N" || higher.isEmpty())
        return false;
    QStringList any;
    for (const QString &column : higher)
        any << QStringLiteral("A.%1 = 'Y'").arg(column);
    db::Query q(c,
        QStringLiteral("SELECT 1 FROM QB020MS A WHERE A.PLAN_DATE BETWEEN :pFROM AND :pTO AND (%1)%2 LIMIT 1")
            .arg(any.join(QStringLiteral(" OR ")), scopeCondition(QStringLiteral("A.EMP_NO"), r.deptPath)));
    q.bind(QStringLiteral("pFROM"), r.fromDate).bind(QStringLiteral("pTO"), r.toDate);
    bindScope(q, r.orderDate.isEmpty() ? r.toDate : r.orderDate, r.deptPath, r.toDate);
    q.exec();
    const bool found = q.next();
    q.close();
    return found;
}

QList<ApprovedRow> SetPlanApproval(db::Connection &c, const PlanApprovalRequest &r)
{
    const QString period = QStringLiteral("[%1 ~ %2]").arg(r.fromDate, r.toDate);
    if (!isRealDay(r.fromDate) || !isRealDay(r.toDate) || r.toDate < r.fromDate
        || (!r.orderDate.isEmpty() && !isRealDay(r.orderDate)))
        db::DbError::raise(kPlanBadPeriod, QStringLiteral("결재기간을 제대로 입력하세요. %1").arg(period));
    if (!kLevels.contains(r.column) || (r.value != u"Y" && r.value != u"N"))
        db::DbError::raise(kPlanBadPeriod, QStringLiteral("결재구분을 확인하세요. [%1][%2]").arg(r.column, r.value));
    if (r.deptPath.isEmpty() && !isHrUser(c, r.userEmpNo))
        db::DbError::raise(kPlanNoScope, QStringLiteral("결재부서를 확인하세요. (전체 부서는 인사부서만 처리할수 있습니다)"));

    if (PlanHigherApproved(c, r))
        db::DbError::raise(kPlanHigherApproval,
            QStringLiteral("[%1 ~ %2] 상위 결재가 완료되었으므로, 계획근태 결재취소를 할수 없습니다.").arg(r.fromDate, r.toDate));

    const QString orderDate = r.orderDate.isEmpty() ? r.toDate : r.orderDate;
    const bool withdraw = r.value == u"N";
    ApprovalChange change;
    change.table = ApprovalTable::WorkPlan;
    change.column = r.column;
    change.prerequisite = prerequisiteOf(r.column);
    change.fromDate = r.fromDate;
    change.toDate = r.toDate;
    change.deptPath = r.deptPath;
    change.orderDate = orderDate;
    change.treeDate = r.toDate;
    change.approve = !withdraw;
    change.blockers = higherThan(r.column);
    change.userEmpNo = r.userEmpNo;
    change.userIp = r.userIp;
    return SetApprovalFlag(c, change);
}

} // namespace insa::procs::attendance
