/*
 * Turns a month's approval request into one ApprovalChange for SetApprovalFlag. The month and the
 * pay day are checked before the transaction opens. The closing, scope and higher-level checks run
 * after lockMonth, and a refusal leaves by raise before the commit is reached.
 */
#include "database/procs/attendance/TeamApproval.h"

#include "database/procs/attendance/AttendanceRules.h"
#include "database/procs/attendance/DailyAttendance.h"
#include "database/procs/attendance/ProcSupport.h"
#include "database/procs/common/Batch.h"
#include "database/procs/common/Calendar.h"
#include "database/procs/common/Rights.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace insa::attendance {

using namespace procs::attendance;
using namespace procs;

QList<ApprovedRow> ApplyTeamApproval(db::Connection &connection, const TeamApprovalRequest &request)
{
    const QString action = request.approve ? QStringLiteral("결재") : QStringLiteral("결재취소");
    if (!isRealMonth(request.workMonth))
        db::DbError::raise(kBadDay, QStringLiteral("작업년월을 확인하세요. [%1]").arg(request.workMonth));
    const int payDay = storedPayDay(connection);
    if (payDay == 0)
        db::DbError::raise(kNoPayDay, QStringLiteral("급여기준일이 확정된후 작업하여 주시기 바랍니다."));
    const QString month = shownMonth(request.workMonth);
    // The batch scope is declared before the transaction, so on leaving the transaction guard is
    // destroyed first and the batch mode is put back last.
    BatchScope batch(connection);
    db::Transaction tx(connection);
    lockMonth(connection, request.workMonth);
    if (isMonthClosed(connection, request.workMonth, ClosingKind::Work))
        db::DbError::raise(kClosedMonth,
            QStringLiteral("[%1] 월근태 마감이 완료되었으므로, 근태 자료를 %2 할수 없습니다.").arg(month, action));
    if (request.teamPath.isEmpty() && !isHrUser(connection, request.userEmpNo))
        db::DbError::raise(
            kNoScope, QStringLiteral("근태부서를 확인하세요. (전체 부서는 인사부서만 처리할수 있습니다)"));
    // Both arguments have passed their checks above, so payPeriod does not raise kInvalidDate
    // here.
    const Period period = payPeriod(request.workMonth, payDay);

    // Only a withdrawal is refused for a higher approval. With pay day 16, "202501" looks at rows
    // of 2024-12-16 to 2025-01-15 and takes both the employees' orders and the department tree as
    // of 2025-01-15, the same scope that the change below uses.
    if (!request.approve
        && anyApproved(connection, levelsAbove(QStringLiteral("TEAM_APPR_YN")), period.fromDate, period.toDate,
            request.teamPath, period.toDate, period.toDate))
        db::DbError::raise(kHigherApproval,
            QStringLiteral("[%1] 상위 결재가 완료되었으므로, 일근태 결재취소를 할수 없습니다.").arg(month));
    ApprovalChange change;
    change.table = ApprovalTable::DailyAttendance;
    change.column = QStringLiteral("TEAM_APPR_YN");
    change.fromDate = period.fromDate;
    change.toDate = period.toDate;
    change.deptPath = request.teamPath;
    change.orderDate = period.toDate;
    change.treeDate = period.toDate;
    change.approve = request.approve;
    change.blockers = levelsAbove(QStringLiteral("TEAM_APPR_YN"));
    change.skipWorkExceptions = true;
    change.userEmpNo = request.userEmpNo;
    change.userIp = request.userIp;
    const QList<ApprovedRow> changed = SetApprovalFlag(connection, change);
    // The commit comes after SetApprovalFlag has returned, so an error raised in it leaves nothing
    // committed by this call.
    tx.commit();
    return changed;
}

} // namespace insa::attendance
