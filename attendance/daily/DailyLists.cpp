/*
 * Builds the SQL texts, the department grid and the report calls that the daily attendance screens
 * share. The SQL functions run nothing: they return text with named parameters, and the caller
 * binds :pWORK_DATE and, for a single employee, :pEMP_NO. The text of dailyEmployeeConditions is
 * meant to go into dailyDeptsSql and into the caller's own employee statement, so that head counts
 * and rows follow the same rules. Both expect the employee table under the alias C.
 */
#include "attendance/daily/DailyLists.h"

#include "attendance/daily/QBP040.h"
#include "attendance/daily/QBP050.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "platform/widgets/Grid.h"

#include <QRadioButton>

namespace insa::attendance {

QString kindCode(const QRadioButton *regular, const QRadioButton *contract)
{
    return regular->isChecked() ? QStringLiteral("02") : contract->isChecked() ? QStringLiteral("06") : QString();
}

void refillMonth(TQWorkVar &workVar, const QString &month, QWidget *form)
{
    // InitWorkVar refills the whole record, so a copy is taken first and the four values that do
    // not depend on the month are put back from it.
    const TQWorkVar start = workVar;
    InitWorkVar(workVar, month, form);
    workVar.Today = start.Today;
    workVar.NowTime = start.NowTime;
    workVar.CloseTime = start.CloseTime;
    workVar.DateRestrict = start.DateRestrict;
}

widgets::Grid *addDeptGrid(forms::Builder &row, data::DataSet *depts)
{
    widgets::Grid *grid = row.grid(QStringLiteral("rgrDept"), depts,
        { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 120 },
            { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 },
            { QStringLiteral("TEAM_APPR_OX"), QStringLiteral("팀장"), 35 },
            { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장"), 45 }, hiddenGridColumn("DEPT_CODE") });
    // As wide as its columns (the path grown to its rows), so that the marks beside it show.
    return grid;
}

QString deptOfDaySql(const QString &empColumn)
{
    return AnnAsOfSQL(SqlExpr(empColumn), SqlExpr(":pWORK_DATE"), QStringLiteral("ANN_AFF_DEPT_CODE"));
}

QString dailyEmployeeConditions(const QString &kindCode, bool oneEmployee)
{
    // The text is placed right behind another condition, as in "WHERE 1 = 1 %2", so its parts have
    // to begin with their own AND.
    QString sql = InServiceSQL(SqlExpr(":pWORK_DATE"), {}, {}, QStringLiteral("C"))
        + QStringLiteral(" AND C.EMP_KIND_CODE <> '01' ");
    // Any other code, the empty one included, adds no condition and leaves the kinds other than
    // '01' in.
    if (kindCode == QLatin1String("02"))
        sql += QStringLiteral(" AND C.EMP_KIND_CODE = '02' ");
    else if (kindCode == QLatin1String("06"))
        sql += QStringLiteral(" AND C.EMP_KIND_CODE = '06' ");
    sql += WorkExceptionFilter(
        SqlExpr("C.EMP_NO"), SqlExpr(":pWORK_DATE"), SqlExpr(":pWORK_DATE"), WorkExcpWork, {}, true);
    if (oneEmployee)
        sql += QStringLiteral(" AND C.EMP_NO = :pEMP_NO ");
    return sql;
}

// Departments of the day with head count, row count and both approval marks, in one statement.
QString dailyDeptsSql(const QString &employeeConditions, const QString &rights, bool noDays)
{
    // EMPS fixes each employee's department on the day once, and both counts read it. EXIST_YN
    // compares them: 5 of 5 gives 'Y', 4 of 5 'N', and a department without employees 'Y', since 0
    // equals 0. One approved row is enough to mark its whole team or section, because the marks
    // test for existence on the shortened path. The seven texts go in with one arg() call, so a
    // percent sign inside one of them is not taken for a placeholder.
    return QStringLiteral(
        "WITH EMPS AS (SELECT C.EMP_NO, %1 AS DEPT_CODE FROM QA010MS C WHERE 1 = 1 %2), "
        "APPR AS (SELECT SUBSTR(P.R_CODE, 1, 20) AS TEAM, SUBSTR(P.R_CODE, 1, 16) AS SECT, "
        "W.TEAM_APPR_YN, W.BON_APPR_YN FROM QB040MS W, %3 P WHERE W.WORK_DATE = :pWORK_DATE "
        "AND (W.TEAM_APPR_YN = 'Y' OR W.BON_APPR_YN = 'Y') AND P.DEPT_CODE = %4) "
        "SELECT B.*, CASE WHEN B.EMP_CNT = B.WORK_CNT THEN 'Y' ELSE 'N' END AS EXIST_YN, "
        "CASE WHEN B.TEAM_APPR_YN = 'Y' THEN 'Ｏ' ELSE 'Ｘ' END AS TEAM_APPR_OX, "
        "CASE WHEN B.BON_APPR_YN = 'Y' THEN 'Ｏ' ELSE 'Ｘ' END AS BON_APPR_OX FROM ("
        "SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_CODE, A.R_NAME, A.R_TEAM_CODE, A.R_SECT_CODE AS AA, "
        "(SELECT COUNT(*) FROM EMPS E WHERE E.DEPT_CODE = A.DEPT_CODE) AS EMP_CNT, "
        "(SELECT COUNT(*) FROM EMPS E, QB040MS W WHERE E.DEPT_CODE = A.DEPT_CODE "
        "AND W.EMP_NO = E.EMP_NO AND W.WORK_DATE = :pWORK_DATE) AS WORK_CNT, "
        "CASE WHEN EXISTS (SELECT 1 FROM APPR X WHERE X.TEAM = A.R_TEAM_CODE AND X.TEAM_APPR_YN = 'Y') "
        "THEN 'Y' ELSE 'N' END AS TEAM_APPR_YN, "
        "CASE WHEN EXISTS (SELECT 1 FROM APPR X WHERE X.SECT = A.R_SECT_CODE AND X.BON_APPR_YN = 'Y') "
        "THEN 'Y' ELSE 'N' END AS BON_APPR_YN "
        "FROM %5 A WHERE A.DEPT_TYPE <> '0' %6 %7) B ORDER BY B.SORT_ORD, B.DEPT_CODE")
        .arg(deptOfDaySql(QStringLiteral("C.EMP_NO")), employeeConditions, DeptAsOfSQL(SqlExpr(":pWORK_DATE"), true),
            deptOfDaySql(QStringLiteral("W.EMP_NO")), DeptAsOfSQL(SqlExpr(":pWORK_DATE"), false, true),
            rights.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + rights,
            noDays ? QStringLiteral(" and 1 = 2 ") : QString());
}

void showDeptClockReport(const QString &day, const QString &rCode, const QString &deptName)
{
    showClockViewer<TfrmQBP050>(day, rCode, deptName);
}

void showEmployeeClockReport(const QString &day, const QString &rCode, const QString &empNo)
{
    showClockViewer<TfrmQBP040>(day, rCode, empNo);
}

} // namespace insa::attendance
