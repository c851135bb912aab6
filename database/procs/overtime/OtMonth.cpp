/*
 * Assembles the SQL text of the month screens from fragments that build on one another, and itself
 * runs just the query for the HR mark. The department at the period's end feeds the head counts,
 * the team marks, the one-department filter and the row list, so an employee who moved during the
 * period is placed by one rule throughout. The fragments carry bind names as plain text: whoever
 * runs a statement must bind the period, the department where the text names it, and the grid's
 * days where day columns are included. Formatting of the row list comes after it has been opened,
 * since it works on the fields.
 */
#include "database/procs/overtime/OtMonth.h"

#include "database/procs/attendance/MonthGrid.h"
#include "database/procs/overtime/OtApproval.h"
#include "database/procs/overtime/OtMatrix.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"

namespace insa::overtime {

namespace {

// The placeholders are wrapped as SQL expressions, so the helpers write the bind names into the
// text and one bound pair of dates serves every place where they appear.
const SqlArg kFrom { SqlExpr(QStringLiteral(":pBGN_DATE")) };
const SqlArg kTo { SqlExpr(QStringLiteral(":pEND_DATE")) };

// The departments valid at the period's end and in use, with the section path (12 characters)
// and the team path (16 characters for a team-level department or a deeper one, else 12).
QString periodDepartmentsSQL()
{
    // A 16-character R_CODE keeps all 16 as team path when DEPT_TYPE is '2' and is cut to 12
    // otherwise; one of 20 characters is cut to 16 whatever its type. OtDepartmentListSQL groups
    // and joins the marks on this path.
    return QStringLiteral(
               "(SELECT D.DEPT_CODE, D.DEPT_NAME, D.DEPT_TYPE, D.SORT_ORD, D.R_CODE, D.R_NAME, "
               "SUBSTR(D.R_CODE, 1, 12) R_SECT_CODE, CASE WHEN (LENGTH(D.R_CODE) >= 16 AND D.DEPT_TYPE = '2') "
               "OR LENGTH(D.R_CODE) > 16 THEN SUBSTR(D.R_CODE, 1, 16) ELSE SUBSTR(D.R_CODE, 1, 12) END R_TEAM_CODE "
               "FROM ")
        + DeptAsOfSQL(kTo, false, true) + QStringLiteral(" D)");
}

} // namespace

QString OtDeptAtEndSQL(const QString &empColumn)
{
    return AnnAsOfSQL(SqlExpr(empColumn), kTo, QStringLiteral("ANN_AFF_DEPT_CODE"));
}

QString OtEligibleSQL(const QString &e, int kinds, const QString &positions)
{
    const SqlExpr emp(e + QStringLiteral("EMP_NO"));
    // The alternatives need their own brackets: AND binds tighter than OR, so without them a
    // matching position at the period's end would let an employee through regardless of service
    // and kind. The position is tested at both ends so that a change during the period does not
    // exclude him. The list goes into the text as it is and must already be quoted.
    return InServiceSQL(kFrom, kTo, {}, e) + EmpKindFilter(kinds, e)
        + WorkExceptionFilter(emp, kTo, kFrom, WorkExcpWork, {}, true) + QStringLiteral(" AND (") + e
        + QStringLiteral("EMP_KIND_CODE = '03' OR ") + AnnAsOfSQL(emp, kFrom, QStringLiteral("ANN_POS_CODE"))
        + QStringLiteral(" IN (") + positions + QStringLiteral(") OR ")
        + AnnAsOfSQL(emp, kTo, QStringLiteral("ANN_POS_CODE")) + QStringLiteral(" IN (") + positions
        + QStringLiteral("))");
}

QString OtMarkSQL(const QString &alias, const QString &flag)
{
    // For alias C and flag PART_APPR this gives C.PART_APPR_YN and a PART_APPR_OX column. A null
    // flag, as after an outer join without a match, falls to ELSE and shows the "no" mark, while
    // the _YN column stays null.
    return QStringLiteral("%1.%2_YN, CASE WHEN %1.%2_YN = 'Y' THEN '%3' ELSE '%4' END %2_OX")
        .arg(alias, flag, kOtMark, kOtNoMark);
}

QString OtDepartmentListSQL(
    const QString &otTable, OtTeamMark sectMark, int kinds, const QString &positions, const QString &rightsFilter)
{
    // Head count per department. The "1 = 1" is there because the eligibility conditions start
    // with " AND ".
    const QString counts = QStringLiteral("(SELECT X.DEPT_CODE, COUNT(*) EMP_CNT FROM (SELECT ")
        + OtDeptAtEndSQL(QStringLiteral("E.EMP_NO")) + QStringLiteral(" DEPT_CODE FROM QA010MS E WHERE 1 = 1")
        + OtEligibleSQL(QStringLiteral("E."), kinds, positions) + QStringLiteral(") X GROUP BY X.DEPT_CODE)");
    // 'N' sorts before 'Y', so for rows Y, Y, N the minimum is 'N' (not every row) and the maximum
    // 'Y' (at least one). PART_APPR below takes the minimum in either mode. The COALESCE is needed
    // because aggregates skip nulls, which would hide an open row.
    const QString sect = sectMark == OtTeamMark::Every ? QStringLiteral("MIN") : QStringLiteral("MAX");
    const QString marks = QStringLiteral("(SELECT T.R_TEAM_CODE, MIN(COALESCE(Q.PART_APPR_YN, 'N')) PART_APPR_YN, ")
        + sect + QStringLiteral("(COALESCE(Q.SECT_APPR_YN, 'N')) SECT_APPR_YN FROM ") + otTable
        + QStringLiteral(" Q JOIN ") + periodDepartmentsSQL() + QStringLiteral(" T ON T.DEPT_CODE = ")
        + OtDeptAtEndSQL(QStringLiteral("Q.EMP_NO"))
        + QStringLiteral(" WHERE Q.WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE GROUP BY T.R_TEAM_CODE)");
    // The outer joins keep departments without eligible employees (count 0) or without overtime
    // rows (null marks). Marks are joined by team path, so departments of one team show the same
    // ones. The rights filter follows WHERE directly and is followed by AND: it may not be empty,
    // and an OR at its top level needs brackets.
    return QStringLiteral(
               "SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_CODE, A.R_NAME, A.R_SECT_CODE, A.R_TEAM_CODE, "
               "COALESCE(B.EMP_CNT, 0) EMP_CNT, ")
        + OtMarkSQL(QStringLiteral("C"), QStringLiteral("PART_APPR")) + QStringLiteral(", ")
        + OtMarkSQL(QStringLiteral("C"), QStringLiteral("SECT_APPR")) + QStringLiteral(" FROM ")
        + periodDepartmentsSQL() + QStringLiteral(" A LEFT JOIN ") + counts
        + QStringLiteral(" B ON B.DEPT_CODE = A.DEPT_CODE LEFT JOIN ") + marks
        + QStringLiteral(" C ON C.R_TEAM_CODE = A.R_TEAM_CODE WHERE ") + rightsFilter
        + QStringLiteral(" AND A.DEPT_TYPE NOT IN ('0', '1') ORDER BY A.SORT_ORD, A.DEPT_CODE");
}

QString OtEmployeeDaysSQL(const attendance::MonthGrid &grid, const QString &otTable, bool oneDept)
{
    // Starting from the daily rows keeps employees without overtime in the result. The exception
    // filter gets the row's own day as both bounds, so it judges day by day and not over the
    // period.
    QString days = QStringLiteral("(SELECT D.EMP_NO OT_EMP_NO, ")
        + OtDayColumnsSQL(grid, QStringLiteral("A"), QStringLiteral("D.WORK_DATE"), QStringLiteral("K.DETAIL_NAME"))
        + QStringLiteral(" FROM QB040MS D LEFT JOIN ") + otTable
        + QStringLiteral(" A ON A.WORK_DATE = D.WORK_DATE AND A.EMP_NO = D.EMP_NO "
                         "LEFT JOIN ZX010MS K ON K.HEAD = 'Q045' AND K.DETAIL = D.WORK_KIND "
                         "WHERE D.WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE")
        + WorkExceptionFilter(SqlExpr(QStringLiteral("D.EMP_NO")), SqlExpr(QStringLiteral("D.WORK_DATE")),
            SqlExpr(QStringLiteral("D.WORK_DATE")), WorkExcpWork, {}, true);
    // The text names :pDEPT_CODE just in this case, so the caller binds it only when oneDept is
    // set.
    if (oneDept)
        days += QStringLiteral(" AND D.EMP_NO IN (SELECT E.EMP_NO FROM QA010MS E WHERE ")
            + OtDeptAtEndSQL(QStringLiteral("E.EMP_NO")) + QStringLiteral(" = :pDEPT_CODE)");
    return days + QStringLiteral(" GROUP BY D.EMP_NO)");
}

QString OtMonthHrApproval(db::Connection &connection, const QString &approvalTable, const QString &presenceTable,
    const QString &fromDate, const QString &toDate)
{
    const QString period = QStringLiteral(" WHERE WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE");
    db::Query q(connection,
        QStringLiteral("SELECT (SELECT COUNT(*) FROM ") + presenceTable + period
            + QStringLiteral("), (SELECT COUNT(*) FROM ") + approvalTable + period
            + QStringLiteral(" AND AFF_APPR_YN = 'Y')"));
    q.bind(QStringLiteral("pBGN_DATE"), fromDate).bind(QStringLiteral("pEND_DATE"), toDate).exec();
    // An empty result tells a month without rows from one that is merely not approved, which gives
    // "N".
    if (!q.next() || q.int64(0) == 0)
        return {};
    return q.int64(1) > 0 ? QStringLiteral("Y") : QStringLiteral("N");
}

QString OtRowListSQL(const QString &otTable, bool appliedReason, int kinds, const QString &orderBy)
{
    const SqlArg rowDay(SqlExpr(QStringLiteral("A.WORK_DATE")));
    // NULLIF turns an empty reason into null so that COALESCE moves on to the applied row; a
    // reason of the row's own takes precedence.
    const QString reason = appliedReason
        ? QStringLiteral(
            "COALESCE(NULLIF(A.OT_REAS, ''), (SELECT R.OT_REAS FROM QB060MS R WHERE R.WORK_DATE = A.WORK_DATE "
            "AND R.EMP_NO = A.EMP_NO)) OT_REAS")
        : QStringLiteral("A.OT_REAS");
    // The list from EmpColumnsSQL has to end with its own comma, as B.WORK_KIND follows it
    // directly. Likewise `orderBy` may not be empty, because ", C.EMP_NO" is appended to it.
    return QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), rowDay, true, rowDay)
        + QStringLiteral("B.WORK_KIND, ") + CodeNameSQL(QStringLiteral("Q045"), SqlExpr(QStringLiteral("B.WORK_KIND")))
        + QStringLiteral(
            " WORK_KIND_NAME, B.ATTE_TIME, B.LEAV_TIME, A.WORK_DATE, DAY_OF_WEEK(A.WORK_DATE) DAY_OF_WEEK, A.BGN_TIME, "
            "A.END_TIME, A.DAY_E_OT, A.DAY_S_OT, A.DAY_N_OT, ")
        + reason + QStringLiteral(", ") + OtMarkSQL(QStringLiteral("A"), QStringLiteral("SECT_APPR"))
        + QStringLiteral(", ") + OtMarkSQL(QStringLiteral("A"), QStringLiteral("AFF_APPR")) + QStringLiteral(" FROM ")
        + otTable
        + QStringLiteral(" A JOIN QB040MS B ON B.WORK_DATE = A.WORK_DATE AND B.EMP_NO = A.EMP_NO "
                         "JOIN QA010MS C ON C.EMP_NO = A.EMP_NO WHERE A.WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE")
        + InServiceSQL(kFrom, kTo, {}, QStringLiteral("C.")) + EmpKindFilter(kinds, QStringLiteral("C."))
        + WorkExceptionFilter(SqlExpr(QStringLiteral("C.EMP_NO")), rowDay, rowDay, WorkExcpWork, {}, true)
        + QStringLiteral(" AND ") + OtDeptAtEndSQL(QStringLiteral("C.EMP_NO"))
        + QStringLiteral(" = :pDEPT_CODE ORDER BY ") + orderBy + QStringLiteral(", C.EMP_NO");
}

void FormatOtRowList(data::DataSet &list, const QString &hoursFormat)
{
    // The 0 in the mask keeps the colon out of the stored text: '0930' is shown as 09:30.
    for (const char *time : { "ATTE_TIME", "LEAV_TIME", "BGN_TIME", "END_TIME" })
        list.fieldByName(QLatin1String(time)).setEditMask(QStringLiteral("99:99;0;"));
    for (const char *hours : { "DAY_E_OT", "DAY_S_OT", "DAY_N_OT" })
        list.fieldByName(QLatin1String(hours)).setDisplayFormat(hoursFormat);
    // Closing comes last, after the fields have been set up; callers must expect an inactive list
    // when nothing was found.
    if (list.isEmpty())
        list.close();
}

} // namespace insa::overtime
