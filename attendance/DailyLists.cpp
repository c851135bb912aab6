/*
 * Builds the grids, SQL texts, colours, menus and report calls that a daily screen puts together
 * for one month, day and department. The SQL functions return text and run nothing: the caller
 * binds the day or the date range and, for a single employee, :pEMP_NO. The text of
 * dailyEmployeeConditions goes into dailyDeptsSql, where it decides which employees are counted.
 * drawDailyCell finds the EXIST_YN and mark columns of those statements by name, so a renamed
 * column has to change in both places.
 */
#include "attendance/DailyLists.h"

#include "attendance/QBP040.h"
#include "attendance/QBP050.h"
#include "attendance/StaffSearch.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

#include "platform/db/Query.h"

#include <QAction>
#include <QColor>
#include <QMenu>
#include <QRadioButton>

namespace insa::attendance {

widgets::MaskEdit *addMonthEdit(forms::Builder &search)
{
    return search.maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
}

QString kindCode(const QRadioButton *regular, const QRadioButton *contract)
{
    return regular->isChecked() ? QStringLiteral("02") : contract->isChecked() ? QStringLiteral("06") : QString();
}

bool checkSearchMonth(widgets::MaskEdit *month)
{
    // A month is tested through its first day: 2024-02 as 2024-02-01, while 2024-13 fails as
    // 2024-13-01.
    if (IsValidDate(month->editText() + QStringLiteral("-01"), false))
        return true;
    MsgBox(QStringLiteral("작업년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
    month->setFocus();
    return false;
}

void refillMonth(TQWorkVar &workVar, const QString &month, QWidget *form)
{
    // InitWorkVar writes over the record, so the start values are copied first and the four that
    // must not follow the searched month are put back after it.
    const TQWorkVar start = workVar;
    InitWorkVar(workVar, month, form);
    workVar.Today = start.Today;
    workVar.NowTime = start.NowTime;
    workVar.CloseTime = start.CloseTime;
    workVar.DateRestrict = start.DateRestrict;
}

namespace {

widgets::GridColumn hiddenColumn(const char *field)
{
    widgets::GridColumn c(QLatin1String(field), QString(), 0);
    c.visible = false;
    return c;
}

} // namespace

widgets::Grid *addDayGrid(forms::Builder &row, data::DataSet *days)
{
    widgets::Grid *grid = row.grid(QStringLiteral("rgrDate"), days,
        { { QStringLiteral("FDATE"), QStringLiteral("근태일자"), 80 },
            { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 35 },
            { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사"), 35 }, hiddenColumn("AFF_APPR_YN") });
    grid->setMaximumWidth(180);
    return grid;
}

widgets::Grid *addDeptGrid(forms::Builder &row, data::DataSet *depts)
{
    widgets::Grid *grid = row.grid(QStringLiteral("rgrDept"), depts,
        { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 120 },
            { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 },
            { QStringLiteral("TEAM_APPR_OX"), QStringLiteral("팀장"), 35 },
            { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장"), 45 }, hiddenColumn("DEPT_CODE") });
    grid->setMaximumWidth(270);
    return grid;
}

QString deptOfDaySql(const QString &empColumn)
{
    return AnnAsOfSQL(SqlExpr(empColumn), SqlExpr(":pWORK_DATE"), QStringLiteral("ANN_AFF_DEPT_CODE"));
}

QString dailyEmployeeConditions(const QString &kindCode, bool oneEmployee)
{
    // This text goes in right after the WHERE 1 = 1 of dailyDeptsSql, and the parts added below
    // start with AND. A kind other than '02' or '06' adds no condition.
    QString sql = InServiceSQL(SqlExpr(":pWORK_DATE"), {}, {}, QStringLiteral("C"))
        + QStringLiteral(" AND C.EMP_KIND_CODE <> '01' ");
    if (kindCode == QLatin1String("02"))
        sql += QStringLiteral(" AND C.EMP_KIND_CODE = '02' ");
    else if (kindCode == QLatin1String("06"))
        sql += QStringLiteral(" AND C.EMP_KIND_CODE = '06' ");
    // The same day is given for both ends of the period, so exceptions are tested against that one
    // day.
    sql += WorkExceptionFilter(
        SqlExpr("C.EMP_NO"), SqlExpr(":pWORK_DATE"), SqlExpr(":pWORK_DATE"), WorkExcpWork, {}, true);
    // :pEMP_NO is in the text in this case alone; a caller has to bind it under the same
    // condition.
    if (oneEmployee)
        sql += QStringLiteral(" AND C.EMP_NO = :pEMP_NO ");
    return sql;
}

QString dailyDaysSql(const QString &month, const QString &payDay, const QString &extra, const DailyRowsTable &rows)
{
    // Makes one column from a flag of the day's rows; a single row with 'Y' is enough. The %2 text
    // carries its own ELSE, so with `mark` the end reads THEN 'Ｏ' ELSE 'Ｘ' END, and without it
    // THEN 'Y' ELSE 'N' END.
    const auto dayFlag = [&rows](const char *flag, bool mark) {
        return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM %3 W WHERE W.%4 = A.FDATE AND W.%1 = 'Y') "
                              "THEN %2 END")
            .arg(QLatin1String(flag), mark ? QStringLiteral("'Ｏ' ELSE 'Ｘ'") : QStringLiteral("'Y' ELSE 'N'"),
                rows.table, rows.dayColumn);
    };
    // `extra` lands straight after the date condition, so a text that isn't empty has to start
    // with AND.
    return QStringLiteral("SELECT A.FDATE, DAY_OF_WEEK(A.FDATE) AS DAY_OF_WEEK, %1 AS AFF_APPR_YN, %2 AS AFF_APPR_OX, "
                          "%3 AS FINA_APPR_YN, %4 AS FINA_APPR_OX FROM ")
               .arg(dayFlag("AFF_APPR_YN", false), dayFlag("AFF_APPR_YN", true), dayFlag("FINA_APPR_YN", false),
                   dayFlag("FINA_APPR_YN", true))
        + DateListSQL(month, payDay) + QStringLiteral(" A WHERE A.FDATE >= :pBGN_DATE AND A.FDATE <= :pEND_DATE ")
        + extra + QStringLiteral(" ORDER BY A.FDATE");
}

bool askDayApproval(const QString &day, bool namesDept, const QString &deptName, const QString &verb)
{
    QString question = QStringLiteral("근태일자 : ") + day + QStringLiteral("\r");
    if (namesDept)
        question += QStringLiteral("결재부서 : ") + deptName + QStringLiteral("\r");
    question += QStringLiteral("\r") + verb + QStringLiteral(" 하시겠습니까?\r(사원구분에 상관없이 전체 ") + verb
        + QStringLiteral(" 됩니다)");
    return MsgBox(question, verb, MsgQuestion) == MsgYes;
}

// Departments of the day with head count, row count and both approval marks, in one statement.
QString dailyDeptsSql(const QString &employeeConditions, const QString &rights, bool noDays)
{
    // APPR cuts the path of the day's approved rows to 20 and 16 characters, so one approved row
    // marks the departments that share that team or section. EXIST_YN compares head count and row
    // count: 5 employees with 4 rows give 'N', while a department without employees has 0 = 0 and
    // gives 'Y'. The seven texts go in by one arg call, so a place marker inside an inserted text
    // is not filled again. With `noDays`, 1 = 2 keeps the columns but returns no row.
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

void drawDailyCell(
    widgets::Grid *grid, int row, int column, widgets::CellStyle &style, bool deptGrid, const QColor &markBackground)
{
    data::DataSet *ds = grid->dataSet();
    const QString field = grid->column(column).field;
    const int index = ds->fieldNames().indexOf(field);
    const QString text = index >= 0 ? ds->textAt(row, index).trimmed() : QString();
    if (field == QLatin1String("DAY_OF_WEEK"))
        weekdayCellStyle(text, style);
    if (deptGrid) {
        // The test runs for each cell on its own and looks at the row, not the column, so the
        // whole line of the department turns blue.
        const int exist = ds->fieldNames().indexOf(QStringLiteral("EXIST_YN"));
        if (exist >= 0 && ds->textAt(row, exist) == QLatin1String("N"))
            style.foreground = QColor(0, 0, 255);
    }
    // The division's mark, BON_APPR_OX, is not tested here and keeps its normal background.
    if ((field == QLatin1String("TEAM_APPR_OX") || field == QLatin1String("AFF_APPR_OX")) && text == kMarkX)
        style.background = markBackground;
}

void fillShiftMenu(QMenu *menu, const QString &deptCode)
{
    menu->clear();
    // UNION drops equal lines, so the '99' line comes once even when QJ010MS has many rows. ORDER
    // BY 4, 1, 3 means sort key, code, hours, and the key is compared as text: '10' comes before
    // '9'.
    db::Query q(frmZZD000->dbsDB(),
        QStringLiteral("SELECT DISTINCT H.WORK_PART AS DETAIL, %1 AS DETAIL_NAME, "
                       "SUBSTR(H.WORK_S_TIME, 1, 2) || ':' || SUBSTR(H.WORK_S_TIME, 3, 2) || ' ~ ' || "
                       "SUBSTR(H.WORK_E_TIME, 1, 2) || ':' || SUBSTR(H.WORK_E_TIME, 3, 2) AS WORK_TIME, "
                       "COALESCE(%2, '') AS SORT_KEY FROM QB010MS H WHERE H.DEPT_CODE = :pDEPT_CODE AND H.USE_YN = 'Y' "
                       "UNION SELECT '99', '없음', '             ', '99' FROM QJ010MS ORDER BY 4, 1, 3")
            .arg(CodeNameSQL(QStringLiteral("Q043"), SqlExpr("H.WORK_PART")),
                CodeNameSQL(QStringLiteral("Q043"), SqlExpr("H.WORK_PART"), {}, QStringLiteral("ITEM15"))));
    // An empty department is replaced by ----, so the query looks for that text and not for an
    // empty code.
    q.bind(QStringLiteral("pDEPT_CODE"), deptCode.isEmpty() ? QStringLiteral("----") : deptCode);
    q.exec();
    // Every effective date of a shift gives its own line: the hours differ, the code applied is the same.
    while (q.next()) {
        const QString code = q.str(0);
        QAction *item = menu->addAction(QStringLiteral("[") + q.str(1) + QStringLiteral("] ") + q.str(2));
        // Lines of one shift with different hours share this name, so the name does not identify a
        // single item.
        item->setObjectName(QStringLiteral("pmi") + code);
        item->setToolTip(code);
        item->setData(code);
        item->setProperty("name", q.str(1));
    }
}

QString clockReportParams(const QString &day, const QString &rCode, const QString &last)
{
    return forms::ReportParamString({ day, rCode }, forms::ParamJoin::Adjacent) + QStringLiteral(" [") + last
        + QStringLiteral("]");
}

void showDeptClockReport(const QString &day, const QString &rCode, const QString &deptName)
{
    // The returned viewer is not kept: it deletes itself on closing, so nothing here has to free
    // it.
    showClockViewer<TfrmQBP050>(day, rCode, deptName);
}

void showEmployeeClockReport(const QString &day, const QString &rCode, const QString &empNo)
{
    showClockViewer<TfrmQBP040>(day, rCode, empNo);
}

} // namespace insa::attendance
