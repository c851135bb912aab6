/*
 * Builds the SQL text and the parameter list of a labourers' month grid without running it. An
 * inner query makes one row per labourer, pivoting his days into columns and counting the kinds;
 * the outer one joins the department valid at the period's end for its name and order. The choice
 * between attendance and plans changes the table, the date column, the kind names and one extra
 * condition, while the remaining text is shared. Each optional piece of SQL must be matched by its
 * parameters at the end.
 */
#include "database/procs/labour/attendance/WorkResults.h"

#include "database/procs/attendance/MonthGrid.h"
#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/attendance/WorkKinds.h"
#include "framework/lib/CodeSql.h"

namespace insa::procs::labour {

ReportStatement labourMonthGridStatement(
    MonthGridSource source, const ::insa::attendance::MonthGrid &grid, const QString &prefix, const QString &deptCode)
{
    const bool plans = source == MonthGridSource::Plans;
    const QString date = plans ? QStringLiteral("R.PLAN_DATE") : QStringLiteral("R.LAB_DATE");
    // Two characters fit a day column: '3' becomes "무급" from "무급휴무", and '0' reads "출근" in both
    // views used here.
    const QString kind2
        = QStringLiteral("SUBSTR(%1, 1, 2)")
              .arg(workKindNameSql(QStringLiteral("R.WORK_KIND"), plans ? KindView::ApprovalGrid : KindView::Overview));
    // The ELSE 0 makes a labourer without any day row show zeros instead of NULL. The arguments
    // are pasted into the SQL as they are, so they have to be literals of this code.
    auto count = [](const char *kinds, const char *weight, const char *name) {
        return QStringLiteral(", SUM(CASE WHEN R.WORK_KIND IN (%1) THEN %2 ELSE 0 END) %3")
            .arg(QLatin1String(kinds), QLatin1String(weight), QLatin1String(name));
    };
    ReportStatement s;
    s.sql = QStringLiteral("SELECT D.DEPT_NAME, D.SORT_ORD, X.* FROM (SELECT %1 DEPT_CODE, L.LAB_NO, L.LAB_K_NAME, %2"
                           " CONT_NAME")
                .arg(insa::labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pTO_DATE")),
                    insa::labour::ContNameSql(QStringLiteral("L.CONT_TYPE")));
    // A grid without days adds neither the comma nor the columns, which keeps the select list
    // valid.
    if (grid.dayCount())
        s.sql += QStringLiteral(", ") + grid.select(prefix, date, kind2);
    s.sql += count("'0', '5', '7'", "1", "WORK_CNT") + count("'1'", "1", "REST_CNT") + count("'2'", "1", "PAID_CNT")
        + count("'3'", "1", "UNPAID_CNT") + count("'4'", "0.5", "HALF_CNT")
        + QStringLiteral(", SUM(CASE WHEN R.WORK_KIND IN ('0', '5', '7') THEN 1 WHEN R.WORK_KIND = '4' THEN 0.5"
                         " ELSE 0 END) TOT_CNT");
    // The date limits stand in the ON clause, so a labourer whose contract meets the period stays
    // in the grid even with no rows; in the WHERE clause they would drop him. With a period up to
    // 2024-04-15 and a contract ending 2024-03-20, rows after the 20th are ignored, and an empty
    // end falls back to the period's end. The department filter sits outside because DEPT_CODE is
    // a computed column of X. The inner join to D also removes labourers whose department is not
    // in that day's set.
    s.sql += QStringLiteral(" FROM QG010MS L LEFT JOIN %1 R ON R.LAB_NO = L.LAB_NO AND %2 >= :pFROM_DATE"
                            " AND %2 <= :pTO_DATE AND %2 <= COALESCE(NULLIF(L.LAB_END_DATE, ''), :pTO_DATE)"
                            " WHERE COALESCE(L.LAB_BGN_DATE, '') <> '' AND L.LAB_BGN_DATE <= :pTO_DATE"
                            " AND (COALESCE(L.LAB_END_DATE, '') = '' OR L.LAB_END_DATE >= :pFROM_DATE)%3"
                            " GROUP BY L.LAB_NO, L.LAB_K_NAME, L.CONT_TYPE, L.WORK_AREA) X JOIN %4 D"
                            " ON D.DEPT_CODE = X.DEPT_CODE%5 ORDER BY D.SORT_ORD, X.DEPT_CODE, X.LAB_K_NAME, X.LAB_NO")
                 .arg(plans ? QStringLiteral("QG115MS") : QStringLiteral("QG100MS"), date,
                     plans ? QStringLiteral(" AND COALESCE(L.DEPT_CODE, '') > '0'") : QString(),
                     DeptAsOfSQL(SqlExpr(":pTO_DATE"), false, true),
                     deptCode.isEmpty() ? QString() : QStringLiteral(" WHERE X.DEPT_CODE = :pDEPT_CODE"));
    s.params << qMakePair(QStringLiteral("pFROM_DATE"), QVariant(grid.fromDate()))
             << qMakePair(QStringLiteral("pTO_DATE"), QVariant(grid.toDate()));
    // Added under the same condition as the filter text above, so the parameter is present exactly
    // when the statement names it.
    if (!deptCode.isEmpty())
        s.params << qMakePair(QStringLiteral("pDEPT_CODE"), QVariant(deptCode));
    for (const ::insa::attendance::GridDay &d : grid.days())
        s.params << qMakePair(::insa::attendance::MonthGrid::dayParam(d), QVariant(d.date));
    return s;
}

} // namespace insa::procs::labour
