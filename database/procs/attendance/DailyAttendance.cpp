#include "database/procs/attendance/DailyAttendance.h"

#include "database/procs/attendance/ApprovalFlag.h"
#include "database/procs/attendance/AttendanceRules.h"
#include "database/procs/attendance/LeaveBalances.h"
#include "database/procs/attendance/ProcSupport.h"
#include "database/procs/common/Batch.h"
#include "database/procs/common/Calendar.h"
#include "database/procs/common/Rights.h"
#include "platform/db/BulkStatement.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QStringList>
#include <algorithm>

namespace insa::procs::attendance {

using db::DbError;
using db::Query;

namespace {

// The approval levels of a day's row, lowest first.
const QStringList kDailyLevels { QStringLiteral("TEAM_APPR_YN"), QStringLiteral("BON_APPR_YN"),
    QStringLiteral("AFF_APPR_YN"), QStringLiteral("FINA_APPR_YN") };

bool isWeekend(const QString &day)
{
    const int dow = QDate::fromString(day, Qt::ISODate).dayOfWeek();
    return dow == Qt::Saturday || dow == Qt::Sunday;
}

// The states of one employee on :pDAY, as columns: accumulated exception, the smallest order
// code '11'/'20' in force, maternity leave. Work exceptions are tested by the callers.
const QString kStateColumns = QStringLiteral(
    "CASE WHEN EXISTS (SELECT 1 FROM QB030MS X WHERE X.EMP_NO = E.EMP_NO AND X.WKEX_BGN_DATE <= :pDAY "
    "AND COALESCE(X.WKEX_END_DATE, '2100-01-01') >= :pDAY AND X.WKEX_ACCU_EXCP_YN = 'Y') THEN 'Y' ELSE 'N' END, "
    "(SELECT MIN(H.ANN_CODE) FROM QA140HS H WHERE H.EMP_NO = E.EMP_NO AND H.ANN_CODE IN ('11', '20') "
    "AND H.ANN_DATE <= :pDAY AND COALESCE(H.ANN_END_DATE, '2100-01-01') >= :pDAY), "
    "CASE WHEN EXISTS (SELECT 1 FROM QB130MS M WHERE M.EMP_NO = E.EMP_NO AND M.DELI_S_DATE <= :pDAY "
    "AND M.DELI_E_DATE >= :pDAY) THEN 'Y' ELSE 'N' END");

const QString kWorkException
    = QStringLiteral("EXISTS (SELECT 1 FROM QB030MS W WHERE W.EMP_NO = E.EMP_NO AND W.WKEX_BGN_DATE <= :pDAY "
                     "AND COALESCE(W.WKEX_END_DATE, '2100-01-01') >= :pDAY AND W.WKEX_WORK_EXCP_YN = 'Y')");

// The smallest state of the three state columns starting at `first`.
QString stateOf(const Query &q, int first)
{
    if (q.str(first) == u"Y")
        return QStringLiteral("01");
    if (!q.str(first + 1).isEmpty())
        return q.str(first + 1);
    if (q.str(first + 2) == u"Y")
        return QStringLiteral("99");
    return {};
}

struct Checked
{
    bool hrUser = false;
    QString deptDate;
    QString action; // the verb of the closing message
};

[[noreturn]] void refuse(int code, const QString &text)
{
    DbError::raise(code, text);
}

// The refusals that every use shares, in their order.
Checked checkRequest(db::Connection &c, const DailyRequest &r)
{
    const QString &kind = r.apprKind;
    const QString &yn = r.apprYn;
    const bool generation = yn == u"X" && (kind == u"X" || kind == u"T");
    const bool approval = (yn == u"Y" || yn == u"N") && (kind == u"T" || kind == u"B" || kind == u"A" || kind == u"F");
    if (!generation && !approval)
        refuse(kBadApprovalKind, QStringLiteral("결재구분을 확인하세요. [%1][%2]").arg(kind, yn));
    if (!isRealMonth(r.workMonth) || !isRealDay(r.workDate) || (!r.deptDate.isEmpty() && !isRealDay(r.deptDate)))
        refuse(kBadDay, QStringLiteral("근태년월/일자를 확인하세요. [%1][%2]").arg(r.workMonth, r.workDate));
    const int payDay = storedPayDay(c);
    if (payDay == 0)
        refuse(kNoPayDay, QStringLiteral("급여기준일이 확정된후 작업하여 주시기 바랍니다."));
    const Period period = payPeriod(r.workMonth, payDay);
    if (r.workDate < period.fromDate || r.workDate > period.toDate)
        refuse(kOutsidePeriod,
            QStringLiteral("[%1] 근태일자가 [%2] 급여기간(%3 ~ %4)에 속하지 않습니다.")
                .arg(r.workDate, shownMonth(r.workMonth), period.fromDate, period.toDate));

    Checked out;
    out.action = generation ? QStringLiteral("근태생성")
        : yn == u"Y"        ? QStringLiteral("결재")
                            : QStringLiteral("결재취소");
    if (r.workDate > c.serverDate())
        refuse(kFutureDay, QStringLiteral("[%1] 미래 일자의 근태는 %2 할수 없습니다.").arg(r.workDate, out.action));
    if (isMonthClosed(c, r.workMonth, ClosingKind::Work))
        refuse(kClosedMonth,
            QStringLiteral("[%1] 월근태 마감이 완료되었으므로, 일근태 자료를 %2 할수 없습니다.")
                .arg(shownMonth(r.workMonth), out.action));
    out.hrUser = isHrUser(c, r.userEmpNo);
    // The HR and final levels always cover the whole day.
    const bool wholeDay = r.deptPath.isEmpty() || kind == u"A" || kind == u"F";
    if (wholeDay && !out.hrUser)
        refuse(kNoScope, QStringLiteral("근태부서를 확인하세요. (전체 부서는 인사부서만 처리할수 있습니다)"));
    out.deptDate = r.deptDate.isEmpty() ? r.workDate : r.deptDate;
    return out;
}

// Whether a row of the day with `condition` exists among the scope's employees.
bool dayHas(
    db::Connection &c, const DailyRequest &r, const QString &deptDate, const QString &prefix, const QString &condition)
{
    Query q(c,
        QStringLiteral("SELECT 1 FROM QB040MS WHERE WORK_DATE = :pDAY AND %1%2 LIMIT 1")
            .arg(condition, scopeCondition(QStringLiteral("EMP_NO"), prefix)));
    q.bind(QStringLiteral("pDAY"), r.workDate);
    bindScope(q, deptDate, prefix);
    q.exec();
    const bool found = q.next();
    q.close();
    return found;
}

int generate(db::Connection &c, const DailyRequest &r, const Checked &checked)
{
    if (dayHas(c, r, checked.deptDate, QString(), QStringLiteral("AFF_APPR_YN = 'Y'")))
        refuse(kHrApprovedDay, QStringLiteral("[%1] 이미 인사부서 결재가 완료 되었습니다.").arg(r.workDate));
    if (!checked.hrUser && dayHas(c, r, checked.deptDate, r.deptPath, QStringLiteral("TEAM_APPR_YN = 'Y'")))
        refuse(kTeamApprovedDay, QStringLiteral("[%1] 이미 팀장 결재가 완료 되었습니다.").arg(r.workDate));

    // The candidates: not executives, in service on the day, in the scope, without a row and
    // without a work exception; with their states, the day's plan and whether overtime is applied.
    // The plan month of each employee's day (the work month's plan, else the latest) comes from
    // one grouped pass over the day's plans rather than two look-ups per employee.
    Query candidates(c,
        QStringLiteral(
            "SELECT E.EMP_NO, %1, P.WORK_KIND, P.WORK_PART, "
            "CASE WHEN EXISTS (SELECT 1 FROM QB060MS T WHERE T.WORK_DATE = :pDAY AND T.EMP_NO = E.EMP_NO) "
            "THEN 'Y' ELSE 'N' END "
            "FROM QA010MS E LEFT JOIN (SELECT X.EMP_NO, COALESCE(MAX(CASE WHEN X.PLAN_MONT = :pWORK_MONT "
            "THEN X.PLAN_MONT END), MAX(X.PLAN_MONT)) AS PLAN_MONT FROM QB020MS X WHERE X.PLAN_DATE = :pDAY "
            "GROUP BY X.EMP_NO) PM ON PM.EMP_NO = E.EMP_NO "
            "LEFT JOIN QB020MS P ON P.EMP_NO = E.EMP_NO AND P.PLAN_DATE = :pDAY AND P.PLAN_MONT = PM.PLAN_MONT "
            "WHERE (E.EMP_KIND_CODE IS NULL OR E.EMP_KIND_CODE <> '01') "
            "AND E.EMP_ENT_DATE <= :pDAY AND COALESCE(E.EMP_RET_DATE, '%2') >= :pDAY "
            "AND NOT EXISTS (SELECT 1 FROM QB040MS A WHERE A.WORK_DATE = :pDAY AND A.EMP_NO = E.EMP_NO) "
            "AND NOT %3%4 ORDER BY E.EMP_NO")
            .arg(kStateColumns, kOpenEndDate, kWorkException, scopeCondition(QStringLiteral("E.EMP_NO"), r.deptPath)));
    candidates.bind(QStringLiteral("pDAY"), r.workDate).bind(QStringLiteral("pWORK_MONT"), r.workMonth);
    bindScope(candidates, checked.deptDate, r.deptPath);
    candidates.exec();

    struct Row
    {
        QString empNo;
        GeneratedDay day;
    };
    QList<Row> rows;
    while (candidates.next()) {
        DayFacts facts { r.workDate, stateOf(candidates, 1), candidates.str(4), candidates.str(5),
            candidates.str(6) == u"Y" };
        rows.append({ candidates.str(0), generatedDay(facts) });
    }
    candidates.close();

    // Another workstation may insert the same rows meanwhile: its rows stay, ours are skipped.
    if (rows.isEmpty())
        return 0;
    const QString now = auditNow(c);
    const QString into = QStringLiteral(
        "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, "
        "FINA_APPR_YN, INPUT_DATE, INPUT_EMP_NO, U_EMP_NO, U_DATE, U_IP) ");
    const QString skip = QStringLiteral(" ON CONFLICT (WORK_DATE, EMP_NO) DO NOTHING");
    if (c.isPostgres()) {
        // One statement over arrays of the rows: parsed and planned once, where the rows as the
        // parameters of multi-row inserts were parsed and bound block by block. Its foreign key
        // is checked for each row on the generic plan; planned for each row's value, as the
        // connection plans its statements, the checks cost more than the blocks together.
        QStringList empNos, kinds, parts;
        for (const Row &row : std::as_const(rows)) {
            empNos << row.empNo;
            kinds << row.day.workKind;
            parts << row.day.workPart;
        }
        db::GenericPlans generic(c);
        Query insert(c,
            into
                + QStringLiteral("SELECT :pDAY, R.EMP_NO, R.WORK_KIND, R.WORK_PART, 'N', 'N', 'N', 'N', :pNOW, "
                                 ":pU_EMP_NO, :pU_EMP_NO, :pNOW, :pU_IP FROM unnest(CAST(:pEMP_NOS AS text[]), "
                                 "CAST(:pWORK_KINDS AS text[]), CAST(:pWORK_PARTS AS text[])) "
                                 "AS R (EMP_NO, WORK_KIND, WORK_PART)")
                + skip);
        insert.bind(QStringLiteral("pDAY"), r.workDate)
            .bind(QStringLiteral("pEMP_NOS"), textArray(empNos))
            .bind(QStringLiteral("pWORK_KINDS"), textArray(kinds))
            .bind(QStringLiteral("pWORK_PARTS"), textArray(parts))
            .bind(QStringLiteral("pNOW"), now)
            .bind(QStringLiteral("pU_EMP_NO"), r.userEmpNo)
            .bind(QStringLiteral("pU_IP"), r.userIp);
        insert.exec();
        return static_cast<int>(insert.rowsAffected());
    }
    // SQLite runs each row at once on a statement prepared once.
    db::BulkStatement insert(c,
        into
            + QStringLiteral("VALUES (:pDAY, :pEMP_NO, :pWORK_KIND, :pWORK_PART, 'N', 'N', 'N', 'N', :pNOW, "
                             ":pU_EMP_NO, :pU_EMP_NO, :pNOW, :pU_IP)")
            + skip);
    for (const Row &row : std::as_const(rows)) {
        insert.row()
            .bind(QStringLiteral("pDAY"), r.workDate)
            .bind(QStringLiteral("pEMP_NO"), row.empNo)
            .bind(QStringLiteral("pWORK_KIND"), row.day.workKind)
            .bind(QStringLiteral("pWORK_PART"), row.day.workPart)
            .bind(QStringLiteral("pNOW"), now)
            .bind(QStringLiteral("pU_EMP_NO"), r.userEmpNo)
            .bind(QStringLiteral("pU_IP"), r.userIp);
        insert.add(row.empNo);
    }
    insert.finish();
    return static_cast<int>(insert.rowsAffected());
}

struct Level
{
    QString column;
    QString prerequisite; // what approving needs on the row
    QStringList higher; // the levels above, which block a withdrawal
};

Level levelOf(const QString &kind)
{
    if (kind == u"T")
        return { QStringLiteral("TEAM_APPR_YN"), {}, levelsAbove(QStringLiteral("TEAM_APPR_YN")) };
    if (kind == u"B")
        return { QStringLiteral("BON_APPR_YN"), QStringLiteral("TEAM_APPR_YN"),
            levelsAbove(QStringLiteral("BON_APPR_YN")) };
    // HR may withdraw its approval while the final one stands (only HR reaches 'A').
    if (kind == u"A")
        return { QStringLiteral("AFF_APPR_YN"), {}, {} };
    return { QStringLiteral("FINA_APPR_YN"), QStringLiteral("AFF_APPR_YN"), {} };
}

int approve(db::Connection &c, const DailyRequest &r, const Checked &checked)
{
    const Level level = levelOf(r.apprKind);
    const bool wholeDay = r.apprKind == u"A" || r.apprKind == u"F";
    const QString prefix = wholeDay ? QString() : r.deptPath;
    const bool withdraw = r.apprYn == u"N";
    if (withdraw && !level.higher.isEmpty()
        && anyApproved(c, level.higher, r.workDate, r.workDate, prefix, checked.deptDate))
        refuse(kHigherApproval,
            QStringLiteral("[%1] 상위 결재가 완료되었으므로, 결재취소 할수 없습니다.").arg(r.workDate));
    ApprovalChange change;
    change.table = ApprovalTable::DailyAttendance;
    change.column = level.column;
    change.prerequisite = level.prerequisite;
    change.fromDate = r.workDate;
    change.toDate = r.workDate;
    change.deptPath = prefix;
    change.orderDate = checked.deptDate;
    change.approve = !withdraw;
    change.blockers = level.higher;
    // The days of a work exception are not listed on any attendance screen: their rows stay as
    // they are.
    change.skipWorkExceptions = true;
    change.userEmpNo = r.userEmpNo;
    change.userIp = r.userIp;
    const QList<ApprovedRow> changed = SetApprovalFlag(c, change);

    // The HR level changes what the monthly leave balances count as used.
    if (r.apprKind == u"A" && !changed.isEmpty()) {
        QStringList employees;
        for (const ApprovedRow &row : changed)
            employees << row.empNo;
        recalculateAfterApproval(c, r.workMonth, employees, r.userEmpNo, r.userIp);
    }
    return static_cast<int>(changed.size());
}

} // namespace

QStringList levelsAbove(const QString &column)
{
    const qsizetype at = kDailyLevels.indexOf(column);
    return at < 0 ? QStringList() : kDailyLevels.mid(at + 1);
}

bool anyApproved(db::Connection &connection, const QStringList &columns, const QString &fromDate, const QString &toDate,
    const QString &deptPath, const QString &orderDate, const QString &treeDate)
{
    QStringList terms;
    for (const QString &column : columns) {
        // Column names go into the statement text: only the approval levels.
        if (!kDailyLevels.contains(column))
            refuse(kBadApprovalKind, QStringLiteral("결재구분을 확인하세요. [%1]").arg(column));
        terms << QStringLiteral("A.%1 = 'Y'").arg(column);
    }
    if (terms.isEmpty())
        return false;
    Query q(connection,
        QStringLiteral(
            "SELECT 1 FROM QB040MS A WHERE A.WORK_DATE BETWEEN :pFROM AND :pTO AND (%1)%2 "
            "AND NOT EXISTS (SELECT 1 FROM QB030MS W WHERE W.EMP_NO = A.EMP_NO AND W.WKEX_BGN_DATE <= A.WORK_DATE "
            "AND COALESCE(W.WKEX_END_DATE, '%3') >= A.WORK_DATE AND W.WKEX_WORK_EXCP_YN = 'Y') LIMIT 1")
            .arg(terms.join(QStringLiteral(" OR ")), scopeCondition(QStringLiteral("A.EMP_NO"), deptPath),
                kOpenEndDate));
    q.bind(QStringLiteral("pFROM"), fromDate).bind(QStringLiteral("pTO"), toDate);
    bindScope(q, orderDate, deptPath, treeDate);
    q.exec();
    const bool found = q.next();
    q.close();
    return found;
}

std::optional<QString> DailyState(db::Connection &connection, const QString &empNo, const QString &day)
{
    parseDay(day);
    Query q(connection,
        QStringLiteral("SELECT CASE WHEN %1 THEN 'Y' ELSE 'N' END, %2 FROM QA010MS E WHERE E.EMP_NO = :pEMP_NO")
            .arg(kWorkException, kStateColumns));
    q.bind(QStringLiteral("pDAY"), day).bind(QStringLiteral("pEMP_NO"), empNo);
    q.exec();
    if (!q.next())
        return std::nullopt;
    if (q.str(0) == u"Y")
        return QStringLiteral("00");
    const QString state = stateOf(q, 1);
    return state.isEmpty() ? std::nullopt : std::optional<QString>(state);
}

QString stateKind(const QString &state, const QString &day)
{
    if (state == u"01")
        return isWeekend(day) ? QStringLiteral("21") : QStringLiteral("01");
    if (state == u"11")
        return QStringLiteral("11");
    if (state == u"20")
        return QStringLiteral("12");
    if (state == u"99")
        return QStringLiteral("35");
    return {};
}

GeneratedDay generatedDay(const DayFacts &facts)
{
    const QString work = QStringLiteral("01");
    if (!facts.state.isEmpty())
        return { stateKind(facts.state, facts.day), work };
    GeneratedDay out;
    QString part;
    if (facts.planKind.isEmpty()) {
        out.workKind = isWeekend(facts.day) ? QStringLiteral("21") : work;
    } else {
        out.workKind = facts.planKind == u"91" || facts.planKind == u"92" ? work : facts.planKind;
        if (facts.planPart != u"99")
            part = facts.planPart;
    }
    // Only work and half days may stand beside applied overtime.
    if (facts.overtimeApplied && out.workKind != u"01" && out.workKind != u"22" && out.workKind != u"23")
        out.workKind = work;
    out.workPart = part.isEmpty() ? work : part;
    return out;
}

int runDailyAttendance(db::Connection &connection, const DailyRequest &request)
{
    BatchScope batch(connection);
    db::Transaction tx(connection);
    if (isRealMonth(request.workMonth))
        lockMonth(connection, request.workMonth);
    const Checked checked = checkRequest(connection, request);
    const int count
        = request.apprYn == u"X" ? generate(connection, request, checked) : approve(connection, request, checked);
    tx.commit();
    return count;
}

} // namespace insa::procs::attendance
