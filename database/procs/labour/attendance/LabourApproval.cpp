/*
 * Turns a press of the approval or withdrawal button into flag changes on one day of QG100MS.
 * SelectDayLevel maps the user's rights to a flag column and a department prefix, while
 * divisionTeamsApproved and dayHasFlag only read the flags as they stand. runDayApproval does the
 * writing: it takes the month lock, refuses a closed month, and then either withdraws or first
 * completes the day's rows and sets the flag on them. Refusals leave as a DbError, so the caller
 * must roll its transaction back or handle them.
 */
#include "database/procs/labour/attendance/LabourApproval.h"

#include "database/procs/attendance/ProcSupport.h"
#include "database/procs/common/Calendar.h"
#include "database/procs/common/LabourSql.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

namespace insa::procs::labour {

using db::Query;

namespace {

enum DayApprovalRefusal {
    kDayClosed = 20611, // the month's attendance is closed
    kDayHigherLevel = 20612, // a withdrawal under a higher level
};

bool has(const DayApprover &who, std::initializer_list<const char *> duties)
{
    for (const char *d : duties)
        if (who.duties.contains(QLatin1String(d)))
            return true;
    return false;
}

} // namespace

DayLevel SelectDayLevel(const DayApprover &who, const QString &teamKey, bool approving)
{
    const QString division = teamKey.left(16);
    // The personnel right is tested before the duty codes, and a tick outranks a duty. With "인사"
    // ticked, duty "14" gives the final level and any other user the personnel level. With no
    // tick, duty "08" gives the division level on approving, but a withdrawal by the same user
    // falls through to the team level.
    if (who.hr) {
        if (who.hrTicked)
            return has(who, { "14" }) ? DayLevel { kDayFinal, {}, false, true } : DayLevel { kDayHr, {}, false, false };
        if (who.hrDivisionTicked)
            return { kDayDivision, division, false, true };
        if (approving && has(who, { "08" }))
            return { kDayDivision, division, true, true };
        return { kDayTeam, teamKey, false, true };
    }
    // The first match decides: a user holding both "04" and "14" acts at the team level.
    if (has(who, { "04", "90" }) || who.teamLike)
        return { kDayTeam, teamKey, false, true };
    // The team check follows the direction of the press, since a withdrawal does not depend on the
    // teams' approvals.
    if (has(who, { "14", "17", "08" }))
        return { kDayDivision, division, approving, true };
    return {};
}

QString LabourOtDeptSql(const QString &alias)
{
    return alias + QStringLiteral(".WORK_AREA");
}

bool divisionTeamsApproved(
    db::Connection &connection, const QString &day, const QString &divisionKey, const QString &treeDate, TeamRows rows)
{
    if (divisionKey.isEmpty())
        return false;
    const bool overtime = rows == TeamRows::Overtime;
    // 'N' sorts before 'Y', so MIN gives 'Y' only when every row has it: 'Y', 'Y' and an empty
    // flag give 'N'. Without rows MIN is NULL, which does not compare equal to "Y" below.
    Query q(connection,
        QStringLiteral("SELECT MIN(COALESCE(G.%2, 'N')) FROM %3 G JOIN QG010MS L ON L.LAB_NO = G.LAB_NO "
                       "JOIN QA160MS_DATE T ON T.DEPT_CODE = %1 AND T.DEPT_AFF_YN = 'Y' AND T.BGN_DATE <= :pTREE "
                       "AND T.END_DATE >= :pTREE WHERE G.LAB_DATE = :pDAY AND T.DEPT_TYPE IN ('2', '3') "
                       "AND SUBSTR(T.R_CODE, 1, 16) = :pSECT AND EXISTS (SELECT 1 FROM QG060MS W "
                       "WHERE W.LAB_NO = G.LAB_NO AND W.STAN_DATE <= :pDAY)")
            .arg(overtime ? LabourOtDeptSql(QStringLiteral("L"))
                          : insa::labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pDAY")),
                overtime ? QStringLiteral("SECT_APPR_YN") : QStringLiteral("TEAM_APPR_YN"),
                overtime ? QStringLiteral("QG105MS") : QStringLiteral("QG100MS")));
    q.bind(QStringLiteral("pDAY"), day)
        .bind(QStringLiteral("pTREE"), treeDate)
        .bind(QStringLiteral("pSECT"), divisionKey);
    q.exec();
    const bool approved = q.next() && q.str(0) == u"Y";
    q.close();
    return approved;
}

bool dayHasFlag(db::Connection &connection, const QString &day, const QString &column)
{
    // The asked column is named as its own blocker, so the test made for withdrawals answers
    // whether that flag is set. No department path is given, and nothing is updated.
    attendance::ApprovalChange probe;
    probe.table = attendance::ApprovalTable::LabourDaily;
    probe.deptSource = attendance::DeptSource::WorkArea;
    probe.column = column;
    probe.fromDate = probe.toDate = day;
    probe.blockers = { column };
    return attendance::HigherLevelStands(connection, probe);
}

attendance::ApprovalChange dayApprovalChange(const DayApproval &r)
{
    attendance::ApprovalChange change;
    change.table = attendance::ApprovalTable::LabourDaily;
    change.deptSource = attendance::DeptSource::WorkArea;
    change.column = r.column;
    // The personnel level gets an empty prerequisite like the team level, so it does not wait for
    // the division. On a withdrawal the blockers are the levels above: taking back BON_APPR_YN is
    // stopped by AFF_APPR_YN or FINA_APPR_YN.
    if (r.approve)
        change.prerequisite = r.column == kDayDivision ? kDayTeam : r.column == kDayFinal ? kDayHr : QString();
    else if (r.column == kDayTeam)
        change.blockers = { kDayDivision, kDayHr, kDayFinal };
    else if (r.column == kDayDivision)
        change.blockers = { kDayHr, kDayFinal };
    change.fromDate = change.toDate = r.day;
    change.deptPath = r.prefix;
    change.orderDate = change.treeDate = r.day;
    change.approve = r.approve;
    change.userEmpNo = r.writer.empNo;
    change.userIp = r.writer.ip;
    return change;
}

QString higherLevelRefusal(const QString &day)
{
    return QStringLiteral("[") + day + QStringLiteral("] 상위 결재가 완료되었으므로, 결재취소 할수 없습니다.");
}

int runDayApproval(db::Connection &connection, const DayApproval &r)
{
    // The lock comes before the closing check; in the other order, a closing under the same lock
    // could slip in between the check and the writes.
    attendance::lockMonth(connection, r.month);
    if (Query::scalar(connection,
            QStringLiteral("SELECT COUNT(*) FROM QG110MS WHERE CLOS_MONT = :pMONTH AND WORK_CLOS = '1'"),
            { { QStringLiteral("pMONTH"), r.month } })
        != u"0")
        db::DbError::raise(kDayClosed,
            QStringLiteral("[") + procs::shownMonth(r.month)
                + QStringLiteral("] 월근태 마감이 완료되었으므로, 일근태 자료를 ")
                + (r.approve ? QStringLiteral("결재") : QStringLiteral("결재취소"))
                + QStringLiteral(" 할수 없습니다."));
    const attendance::ApprovalChange change = dayApprovalChange(r);
    // The check and the update share one change object, so both look at the same day, departments
    // and column. This branch returns before any row is generated.
    if (!r.approve) {
        if (attendance::HigherLevelStands(connection, change))
            db::DbError::raise(kDayHigherLevel, higherLevelRefusal(r.day));
        return int(attendance::SetApprovalFlag(connection, change).size());
    }
    // The rows written on the way are those of the departments the level approves: at the team and
    // division levels (whose approvers' database rights cover their departments) the prefix's, at
    // the personnel and final levels every department's.
    generateAtApproval(connection, r.day, r.prefix, r.writer);
    // Must follow the generation, because the carry-over only updates rows that exist. Both must
    // precede the flag update, or the new rows would stay unapproved. Their row counts are
    // dropped; only flag changes are returned.
    carryOverNightShift(connection, r.day, r.writer, r.prefix);
    if (!r.unified)
        return int(attendance::SetApprovalFlag(connection, change).size());
    // The unified approval goes past `change`, so neither a prefix nor a prerequisite applies. The
    // WHERE clause skips rows that already have both flags, which keeps their audit fields and
    // leaves them out of the count: 'Y' with an empty division flag is updated, 'Y' with 'Y' is
    // not.
    Query q(connection,
        QStringLiteral(
            "UPDATE QG100MS SET TEAM_APPR_YN = 'Y', BON_APPR_YN = 'Y', U_EMP_NO = :pU_EMP_NO, U_DATE = :pNOW, "
            "U_IP = :pU_IP WHERE LAB_DATE = :pDAY AND (COALESCE(TEAM_APPR_YN, 'N') = 'N' "
            "OR COALESCE(BON_APPR_YN, 'N') = 'N')"));
    q.bind(QStringLiteral("pU_EMP_NO"), r.writer.empNo)
        .bind(QStringLiteral("pNOW"), procs::auditNow(connection))
        .bind(QStringLiteral("pU_IP"), r.writer.ip)
        .bind(QStringLiteral("pDAY"), r.day);
    q.exec();
    return q.rowsAffected();
}

} // namespace insa::procs::labour
