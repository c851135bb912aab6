/*
 * Composes the text of one department-list statement and runs nothing. The caller binds :pFROM and
 * :pTO, while the rights condition is built from the date values passed in, so both must describe
 * the same period.
 */
#include "database/procs/labour/overtime/DeptList.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/overtime/LabourOvertime.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/SqlArg.h"

namespace insa::procs::labour {

QString OtDeptListSql(const DeptRightsContext &rights, const QString &fromDate, const QString &toDate)
{
    // May come back blank. The AND is therefore added together with the condition below, since a
    // bare AND before ORDER BY would be a syntax error.
    const QString seen = DeptRightsFilter(rights, RightAll, 2, {}, true, QStringLiteral("A"), {}, {}, fromDate, toDate);
    // Each labourer's department is worked out once, then counted per department.
    return QStringLiteral(
        "WITH LABS AS (SELECT %1 AS DEPT FROM QG010MS L WHERE %2) "
        "SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_SECT_CODE, A.R_NAME, COALESCE(C.LAB_CNT, 0) AS LAB_CNT "
        "FROM %3 A LEFT JOIN (SELECT X.DEPT, COUNT(*) AS LAB_CNT FROM LABS X GROUP BY X.DEPT) C "
        "ON C.DEPT = A.DEPT_CODE WHERE A.DEPT_TYPE NOT IN ('0', '1') %4 ORDER BY A.SORT_ORD, A.DEPT_CODE")
        .arg(insa::labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pTO")),
            countedForPeriodSql(QStringLiteral("L"), QStringLiteral(":pFROM"), QStringLiteral(":pTO")),
            DeptAsOfSQL(SqlExpr(QStringLiteral(":pTO"))),
            seen.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + seen);
}

} // namespace insa::procs::labour
