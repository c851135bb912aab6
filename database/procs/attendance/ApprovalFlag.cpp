/*
 * Sets or withdraws one approval level on the rows of an attendance or labour table, and decides
 * whether a person may act at a level. SetApprovalFlag and HigherLevelStands both pass the change
 * through checkedNames before building any SQL, since table and column names go into the text
 * while dates and user values are bound. Both limit their rows by the same date range and
 * department scope, so the second can tell whether the first would leave rows standing because of
 * a higher level. Approver::holds works on the approver's posts alone and is not called by either:
 * checking the right is up to the caller.
 */
#include "database/procs/attendance/ApprovalFlag.h"

#include "database/procs/attendance/ProcSupport.h"
#include "database/procs/common/Calendar.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <algorithm>

namespace insa::procs::attendance {

namespace {

// Column names go into the statement text, so only these are accepted.
const QStringList kFlagColumns
    = { QStringLiteral("TEAM_APPR_YN"), QStringLiteral("SECT_APPR_YN"), QStringLiteral("PART_APPR_YN"),
          QStringLiteral("BON_APPR_YN"), QStringLiteral("AFF_APPR_YN"), QStringLiteral("FINA_APPR_YN") };

[[noreturn]] void invalid(const QString &text)
{
    throw db::DbError(db::native::Generic, db::DbError::oraMessage(db::native::Generic, text));
}

// An empty name passes only where the column is optional, as for a level with no prerequisite; the
// caller then leaves the condition out.
QString checkedColumn(const QString &column, bool optional)
{
    if (optional && column.isEmpty())
        return {};
    if (!kFlagColumns.contains(column))
        invalid(QStringLiteral("invalid approval column: %1").arg(column));
    return column;
}

struct TableNames
{
    QString table;
    QString dateColumn;
    QString keyColumn = QStringLiteral("EMP_NO");
    // Approving takes 'N' only, never an empty flag: the labourers' overtime rows entered by
    // department leave the division and final levels empty, and those rows never take them.
    bool emptyStays = false;
};

// Staff tables keep the default key EMP_NO, labourer tables name LAB_NO. checkedNames tells the
// two groups apart by that key, so a new table needs the right one here.
TableNames namesOf(ApprovalTable table)
{
    switch (table) {
    case ApprovalTable::DailyAttendance:
        return { QStringLiteral("QB040MS"), QStringLiteral("WORK_DATE") };
    case ApprovalTable::WorkPlan:
        return { QStringLiteral("QB020MS"), QStringLiteral("PLAN_DATE") };
    case ApprovalTable::PlanMonthPlan:
        return { QStringLiteral("QB021MS"), QStringLiteral("PLAN_DATE") };
    case ApprovalTable::Overtime:
        return { QStringLiteral("QB060MS"), QStringLiteral("WORK_DATE") };
    case ApprovalTable::LabourDaily:
        return { QStringLiteral("QG100MS"), QStringLiteral("LAB_DATE"), QStringLiteral("LAB_NO") };
    case ApprovalTable::LabourOvertime:
        return { QStringLiteral("QG105MS"), QStringLiteral("LAB_DATE"), QStringLiteral("LAB_NO"), true };
    case ApprovalTable::LabourOtResult:
        return { QStringLiteral("QG106MS"), QStringLiteral("LAB_DATE"), QStringLiteral("LAB_NO"), true };
    case ApprovalTable::LabourPlan:
        return { QStringLiteral("QG115MS"), QStringLiteral("PLAN_DATE"), QStringLiteral("LAB_NO") };
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new table is not handled.
    invalid(QStringLiteral("invalid approval table"));
}

// The table's names and the checked scope dates; raises DbError for a column outside the list,
// a date that is not a real day or a department source that does not fit the table.
TableNames checkedNames(const ApprovalChange &change, QString &orderDate)
{
    checkedColumn(change.column, false);
    checkedColumn(change.prerequisite, true);
    for (const QString &blocker : change.blockers)
        checkedColumn(blocker, false);
    for (const QString *day : { &change.fromDate, &change.toDate })
        if (!isRealDay(*day))
            invalid(QStringLiteral("invalid approval date: %1").arg(*day));
    // Without a date of its own, the department scope is read as of the last day of the range. The
    // department dates are checked only when there is a scope to apply.
    orderDate = change.orderDate.isEmpty() ? change.toDate : change.orderDate;
    if (hasScope(change.deptPath, change.deptSource)
        && (!isRealDay(orderDate) || (!change.treeDate.isEmpty() && !isRealDay(change.treeDate))))
        invalid(QStringLiteral("invalid department date: %1").arg(orderDate));
    const TableNames names = namesOf(change.table);
    const bool labourer = names.keyColumn == u"LAB_NO";
    // Refuses both mismatches: a labourer table with the StaffOrder source, and a staff table with
    // any other source. This holds even when no department limits the change.
    if (labourer == (change.deptSource == DeptSource::StaffOrder))
        invalid(QStringLiteral("invalid department source for %1").arg(names.table));
    return names;
}

} // namespace

QList<ApprovedRow> SetApprovalFlag(db::Connection &connection, const ApprovalChange &change)
{
    QString orderDate;
    const TableNames names = checkedNames(change, orderDate);
    const QString column = change.column;
    const QString prerequisite = change.prerequisite;
    // Approving takes what is not yet approved ('N' or empty) and has the level below; withdrawing
    // takes what is approved.
    QString match = !change.approve ? QStringLiteral("A.%1 = 'Y'").arg(column)
        : names.emptyStays          ? QStringLiteral("A.%1 = 'N'").arg(column)
                                    : QStringLiteral("COALESCE(A.%1, 'N') = 'N'").arg(column);
    // The prerequisite counts for approving only. With SECT_APPR_YN as the column and TEAM_APPR_YN
    // as its prerequisite, a row whose team flag is 'N' or empty is passed over without an error.
    if (change.approve && !prerequisite.isEmpty())
        match += QStringLiteral(" AND A.%1 = 'Y'").arg(prerequisite);
    // A withdrawal leaves a row alone while a blocking level is 'Y'. The COALESCE matters: NULL <>
    // 'Y' is not true, so without it an empty higher level would block the withdrawal too.
    if (!change.approve)
        for (const QString &blocker : change.blockers)
            match += QStringLiteral(" AND COALESCE(A.%1, 'N') <> 'Y'").arg(blocker);
    QString sql
        = QStringLiteral("UPDATE %1 AS A SET %2 = :pVALUE, U_EMP_NO = :pU_EMP_NO, U_DATE = :pNOW, U_IP = :pU_IP "
                         "WHERE A.%3 BETWEEN :pFROM AND :pTO AND %4%5")
              .arg(names.table, column, names.dateColumn, match,
                  scopeCondition(QStringLiteral("A.") + names.keyColumn, change.deptPath, change.deptSource));
    // Leaves out days that fall in a QB030MS period marked 'Y'; a period without an end runs to
    // kOpenEndDate. This clause names EMP_NO directly, not the table's key column.
    if (change.skipWorkExceptions)
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM QB030MS W WHERE W.EMP_NO = A.EMP_NO "
                              "AND W.WKEX_BGN_DATE <= A.%1 AND COALESCE(W.WKEX_END_DATE, '%2') >= A.%1 "
                              "AND W.WKEX_WORK_EXCP_YN = 'Y')")
                   .arg(names.dateColumn, kOpenEndDate);
    // The returned rows are exactly those this call changed, so rows that already had the wanted
    // value are not reported.
    sql += QStringLiteral(" RETURNING %1, %2").arg(names.keyColumn, names.dateColumn);

    db::Query update(connection, sql);
    update.bind(QStringLiteral("pVALUE"), change.approve ? QStringLiteral("Y") : QStringLiteral("N"))
        .bind(QStringLiteral("pU_EMP_NO"), change.userEmpNo)
        .bind(QStringLiteral("pNOW"), auditNow(connection))
        .bind(QStringLiteral("pU_IP"), change.userIp)
        .bind(QStringLiteral("pFROM"), change.fromDate)
        .bind(QStringLiteral("pTO"), change.toDate);
    // Path and source must be the ones given to scopeCondition above, so that the bound parameters
    // fit the text.
    bindScope(update, orderDate, change.deptPath, change.treeDate, change.deptSource);
    update.exec();
    QList<ApprovedRow> changed;
    while (update.next())
        changed.append({ update.str(0), update.str(1) });
    update.close();
    // RETURNING promises no order, so the rows are sorted by date, then by number. For labourer
    // tables empNo holds the LAB_NO.
    std::sort(changed.begin(), changed.end(), [](const ApprovedRow &a, const ApprovedRow &b) {
        return a.date != b.date ? a.date < b.date : a.empNo < b.empNo;
    });
    return changed;
}

// Looks for a single row in the range and scope with any blocker at 'Y'. It reads neither
// change.approve nor the current value of change.column.
bool HigherLevelStands(db::Connection &connection, const ApprovalChange &change)
{
    QString orderDate;
    // Runs before the blockers are looked at, so an invalid change raises an error even when the
    // answer would be false.
    const TableNames names = checkedNames(change, orderDate);
    if (change.blockers.isEmpty())
        return false;
    QStringList any;
    for (const QString &blocker : change.blockers)
        any << QStringLiteral("A.%1 = 'Y'").arg(blocker);
    db::Query q(connection,
        QStringLiteral("SELECT 1 FROM %1 A WHERE A.%2 BETWEEN :pFROM AND :pTO AND (%3)%4 LIMIT 1")
            .arg(names.table, names.dateColumn, any.join(QStringLiteral(" OR ")),
                scopeCondition(QStringLiteral("A.") + names.keyColumn, change.deptPath, change.deptSource)));
    q.bind(QStringLiteral("pFROM"), change.fromDate).bind(QStringLiteral("pTO"), change.toDate);
    bindScope(q, orderDate, change.deptPath, change.treeDate, change.deptSource);
    q.exec();
    const bool found = q.next();
    q.close();
    return found;
}

bool Approver::holds(ApprovalLevel level, const QString &path) const
{
    // Only the first post's AffYN counts, and it grants every level on every path. value(0) yields
    // a default post when the list is empty, where indexing would be out of range.
    if (posts.value(0).AffYN)
        return true;
    // The Hr level can thus be held through AffYN alone, never through a duty code.
    if (level == ApprovalLevel::Hr || path.isEmpty())
        return false;
    const auto duty = [](const TQEmpInfo &post, std::initializer_list<const char *> duties) {
        return std::any_of(
            duties.begin(), duties.end(), [&](const char *d) { return post.DutyCode == QLatin1String(d); });
    };
    return std::any_of(posts.begin(), posts.end(), [&](const TQEmpInfo &post) {
        // Every path starts with an empty string, so a post without an RCode would otherwise cover
        // all departments.
        if (post.RCode.isEmpty())
            return false;
        if (level == ApprovalLevel::Team)
            return duty(post, { "04", "90" }) && path.startsWith(post.RCode);
        // The levels other than Team compare just the first 16 characters of RCode, so a post with
        // a longer code also covers departments that share that beginning. A shorter code is
        // compared whole.
        return duty(post, { "14", "17", "08" }) && path.startsWith(post.RCode.left(16));
    });
}

} // namespace insa::procs::attendance
