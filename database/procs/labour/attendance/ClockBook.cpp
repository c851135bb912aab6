/*
 * Builds the SQL and parameters of two attendance lists without running them. Both take their
 * columns from bookColumns, which opens a derived table X that each statement completes with its
 * own joins and conditions. The day list starts from the labourers and left-joins their day rows,
 * while the single-labourer list contains only days that have a row.
 */
#include "database/procs/labour/attendance/ClockBook.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/attendance/LabourDaily.h"
#include "database/procs/labour/attendance/WorkKinds.h"
#include "framework/lib/CodeSql.h"

namespace insa::procs::labour {

namespace {

// The missing row is recognised by G.LAB_NO and shows nothing; an existing row whose flag is not
// 'Y', NULL included, shows 'Ｘ'.
QString mark(const char *flag)
{
    return QStringLiteral("CASE WHEN G.%1 = 'Y' THEN 'Ｏ' WHEN G.LAB_NO IS NULL THEN NULL ELSE 'Ｘ' END")
        .arg(QLatin1String(flag));
}

// '0830' becomes '08:30'. A value of any other length gives NULL, as the CASE has no ELSE.
QString time(const char *column)
{
    return QStringLiteral("CASE WHEN LENGTH(G.%1) = 4 THEN SUBSTR(G.%1, 1, 2) || ':' || SUBSTR(G.%1, 3, 2) END")
        .arg(QLatin1String(column));
}

// The columns of a labourer `L` (QG010MS) and his row `G` (QG100MS); `deptDay` is the day his
// department is taken at; the department tree `D` is joined by the caller.
QString bookColumns(const QString &deptDay)
{
    // The text ends inside the bracket opened at "(SELECT", so the caller must add FROM and WHERE
    // and close it with ") X". One arg() call fills all eight places, so their order must follow
    // the numbering.
    return QStringLiteral(
        "X.* FROM (SELECT %1 DEPT_CODE, L.LAB_NO, L.LAB_K_NAME, %2 CONT_NAME, G.LAB_DATE, %3 WORK_NAME,"
        " %4 WORK_PART_NAME, %5 ATTE_TIME, %6 LEAV_TIME, G.OT_TIME, G.NI_TIME, G.WORK_REM,"
        " %7 TEAM_APPR_OX, %8 AFF_APPR_OX")
        .arg(insa::labour::LabDeptAtSql(QStringLiteral("L"), deptDay),
            insa::labour::ContNameSql(QStringLiteral("L.CONT_TYPE")),
            workKindNameSql(QStringLiteral("G.WORK_KIND"), KindView::DailyGrid),
            CodeNameSQL(QStringLiteral("Q043"), SqlExpr("G.WORK_PART")), time("ATTE_TIME"), time("LEAV_TIME"),
            mark("TEAM_APPR_YN"), mark("AFF_APPR_YN"));
}

} // namespace

ReportStatement clockBookStatement(const QString &day, const QString &rCode, bool workingOnly)
{
    ReportStatement s;
    // The department is computed inside X, so the tree can only be joined outside it; a labourer
    // whose department is not in the tree that day drops out. `workingOnly` also removes labourers
    // without a row, whose WORK_KIND is NULL.
    s.sql = QStringLiteral("SELECT D.DEPT_NAME, ") + bookColumns(QStringLiteral(":pDAY"))
        + QStringLiteral(" FROM QG010MS L LEFT JOIN QG100MS G ON G.LAB_NO = L.LAB_NO AND G.LAB_DATE = :pDAY WHERE ")
        + underContractSql(QStringLiteral("L"), QStringLiteral(":pDAY"))
        + (workingOnly ? QStringLiteral(" AND G.WORK_KIND IN ('0', '4', '5', '6', '7')") : QString())
        + QStringLiteral(") X JOIN %1 D ON D.DEPT_CODE = X.DEPT_CODE WHERE D.R_CODE LIKE COALESCE(CAST(:pR_CODE AS "
                         "VARCHAR(40)), '') || '%'"
                         " ORDER BY D.SORT_ORD, X.DEPT_CODE, X.LAB_NO")
              .arg(DeptAsOfSQL(SqlExpr(":pDAY"), true));
    s.params << qMakePair(QStringLiteral("pDAY"), QVariant(day))
             << qMakePair(QStringLiteral("pR_CODE"), QVariant(rCode));
    return s;
}

ReportStatement labourerClockBookStatement(const QString &labNo, const QString &fromDay, const QString &toDay)
{
    ReportStatement s;
    // A subquery instead of a join keeps a day whose department code has no name, and MAX yields
    // one name should the code occur more than once.
    s.sql = QStringLiteral("SELECT (SELECT MAX(Z.AFF_DEPT_NAME) FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = X.DEPT_CODE)"
                           " DEPT_NAME, ")
        + bookColumns(QStringLiteral("G.LAB_DATE"))
        + QStringLiteral(" FROM QG010MS L JOIN QG100MS G ON G.LAB_NO = L.LAB_NO WHERE L.LAB_NO = :pLAB_NO"
                         " AND G.LAB_DATE >= :pFROM_DATE AND G.LAB_DATE <= :pTO_DATE) X ORDER BY X.LAB_DATE");
    s.params << qMakePair(QStringLiteral("pLAB_NO"), QVariant(labNo))
             << qMakePair(QStringLiteral("pFROM_DATE"), QVariant(fromDay))
             << qMakePair(QStringLiteral("pTO_DATE"), QVariant(toDay));
    return s;
}

} // namespace insa::procs::labour
