/*
 * Builds the statements and runs the approval steps of a month screen for labourers' overtime,
 * over either the results or the applications. One flag in the variant, set by the two small forms
 * at the end, picks the table, the captions, the date limit and the department rule. The statement
 * builders return text with named parameters, and the open and approval steps work on the period
 * held in WorkVar and on the selected department. An approval click first checks the user's right
 * and the open department list, then that the month is open, then the personnel state read afresh
 * from the table; a withdrawal also checks the higher level before approve() runs.
 */
#include "labour/overtime/QGI280.h"

#include "database/procs/attendance/ApprovalFlag.h"
#include "database/procs/attendance/ProcSupport.h"
#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/overtime/LabourOvertime.h"
#include "database/procs/overtime/OtApproval.h"
#include "database/procs/overtime/OtMonth.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Handlers.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace insa;
using forms::Builder;
using widgets::GridColumn;
using widgets::MemColumn;

namespace {

// Departments are looked up as they stood on the period's last day, so a statement built with this
// needs :pEND_DATE bound even where its rows are read to an earlier day.
const SqlArg kEnd { SqlExpr(QStringLiteral(":pEND_DATE")) };

// A free function that takes the variant as a parameter, because it runs while the base class is
// being constructed and m_variant does not hold a value yet.
TfrmOtMonth::Layout layoutOf(const TfrmLabourOtMonth::Variant &v)
{
    const bool app = v.applications;
    TfrmOtMonth::Layout l;
    l.objectName = v.objectName;
    l.caption = v.caption;
    // The field names must match the column aliases of departmentListSQL. The same two flags carry
    // different titles: SECT_APPR_OX is headed 팀장 on the applications and 부서장 on the results,
    // where 팀장 heads PART_APPR_OX instead.
    l.deptColumns = { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 190 },
        { QStringLiteral("LAB_CNT"), QStringLiteral("인원"), 40 },
        { QStringLiteral("SECT_APPR_OX"), app ? QStringLiteral("팀장") : QStringLiteral("부서장"), 45 },
        { QStringLiteral("PART_APPR_OX"), app ? QStringLiteral("파트장") : QStringLiteral("팀장"), 45 } };
    // These names must match the aliases of rowListSQL. LAB_NO and CONT_NAME keep their fields in
    // both variants and change only their titles.
    l.listColumns = { { QStringLiteral("LAB_DATE"), QStringLiteral("근태일자"), 80 },
        { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 35 },
        { QStringLiteral("LAB_NO"), app ? QStringLiteral("사원번호") : QStringLiteral("노무번호"), 70 },
        { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 60 },
        { QStringLiteral("CONT_NAME"), app ? QStringLiteral("직위") : QStringLiteral("계약종류"), 60 },
        { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 60 },
        { QStringLiteral("BGN_TIME"), QStringLiteral("시작시간"), 60 },
        { QStringLiteral("END_TIME"), QStringLiteral("종료시간"), 60 },
        { QStringLiteral("DAY_E_OT"), QStringLiteral("연장"), 40 },
        { QStringLiteral("DAY_N_OT"), QStringLiteral("심야"), 40 },
        { QStringLiteral("OT_REAS"), QStringLiteral("사유"), 120 },
        { QStringLiteral("SECT_APPR_OX"), app ? QStringLiteral("팀장") : QStringLiteral("부서장"), 45 },
        { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사"), 40 } };
    l.rightsFlags = app ? 1 : 519;
    l.rightsDuties = app ? QString() : QStringLiteral("04");
    l.employeeKinds = false;
    l.matrixFixed
        = { MemColumn(QString(), 20), MemColumn(QStringLiteral("사원"), 72), MemColumn(QStringLiteral("성명"), 35) };
    l.excelFixed = { MemColumn(QString(), 20), MemColumn(QStringLiteral("부서"), 60),
        MemColumn(QStringLiteral("사원"), 60), MemColumn(QStringLiteral("구분"), 30) };
    l.dayWidth = app ? 27 : 30;
    // Only the applications set these grid names and the hours format; the results keep whatever
    // values a fresh Layout starts with.
    if (app) {
        l.deptGridName = QStringLiteral("rdgQG200Dept");
        l.matrixGridName = QStringLiteral("rdgQG200");
        l.listGridName = QStringLiteral("rdgQG200DT");
        l.listHoursFormat = QStringLiteral("#,##0.0");
    }
    MemColumn total(QStringLiteral("합계"), app ? 35 : 37);
    total.alignment = Qt::AlignRight | Qt::AlignVCenter;
    l.closing = { total };
    l.matrix.kindLetters = l.excel.kindLetters = 1;
    l.excel.departmentColumn = l.excel.accountDepartment = true;
    return l;
}

// The attendance kind's name on the month screens (NULL for a kind they do not name).
QString kindNameSql(const QString &expr, bool applications)
{
    // The position in the array is the kind's code, so the entries cannot be reordered: code 3
    // reads 무급 on the results and 병가(무급) on the applications. Codes 5 to 7 have a name on the
    // results only.
    static const char *const results[] = { "근무", "휴무", "유급", "무급", "반일근무", "지각", "공가", "조퇴" };
    static const char *const applied[] = { "근무", "휴무", "공가(유급)", "병가(무급)", "반일근무 " };
    QString sql = QStringLiteral("CASE ") + expr;
    // These counts must equal the lengths of the two arrays. A larger number would read past the
    // end, a smaller one would leave the last kinds without a name.
    const int n = applications ? 5 : 8;
    for (int i = 0; i < n; ++i)
        sql += QStringLiteral(" WHEN '%1' THEN '%2'")
                   .arg(i)
                   .arg(QString::fromUtf8(applications ? applied[i] : results[i]));
    return sql + QStringLiteral(" END");
}

} // namespace

// The layout is made from the parameter because the base is initialised before m_variant. Code
// that depends on m_variant can run only from the constructor body onwards.
TfrmLabourOtMonth::TfrmLabourOtMonth(const Variant &variant, QWidget *parent)
    : TfrmOtMonthApproval(layoutOf(variant), parent)
    , m_variant(variant)
{
    if (!variant.applications)
        chkAllView->hide();
    // The applications export the matrix alone: the Excel kinds stay as they are.
    ExcelKindsFollowAllData = !variant.applications;
}

// Has to switch on the same flag as table(), so that the state checks read the same table that the
// approvals are meant for.
procs::attendance::ApprovalTable TfrmLabourOtMonth::approvalTable() const
{
    return m_variant.applications ? procs::attendance::ApprovalTable::LabourOvertime
                                  : procs::attendance::ApprovalTable::LabourOtResult;
}

void TfrmLabourOtMonth::reloadAfterApproval()
{
    if (m_variant.applications)
        DoSearch();
    else
        reloadKeepingDepartment();
}

QString TfrmLabourOtMonth::table() const
{
    return m_variant.applications ? QStringLiteral("QG105MS") : QStringLiteral("QG106MS");
}

// The dates are compared as text, which orders them correctly only while both have the same
// fixed-width, year-first form. With a period from the 1st to the 31st and today the 15th, the
// applications end on the 15th and the results on the 31st. If today lies before the period, the
// range is empty and the queries bound to it find no row. An empty Today leaves the period's own
// end.
QString TfrmLabourOtMonth::rowsEndDate() const
{
    // The applications are approved up to today; the day columns still show the whole period.
    if (m_variant.applications && !WorkVar.Today.isEmpty() && WorkVar.Today < WorkVar.ToDate)
        return WorkVar.Today;
    return WorkVar.ToDate;
}

// The applications use the department on the labourer's master row, the results the one he had at
// the period's end. The results' expression contains :pEND_DATE, so the statement around it must
// bind that parameter.
QString TfrmLabourOtMonth::labourerDept(const QString &alias, bool applications)
{
    if (applications)
        return alias + QStringLiteral(".WORK_AREA");
    return labour::LabDeptAtSql(alias, QStringLiteral(":pEND_DATE"));
}

// Gives three answers: empty when no row is found, 'Y' when personnel has approved, and 'N' when
// rows exist without that approval.
QString TfrmLabourOtMonth::readMonthApproval()
{
    // The results' indicator stands on their own rows of the period. The applications' is read
    // from the staff overtime table: empty while it has no row of the period, whatever the
    // applications hold.
    const QString rowsOf = m_variant.applications ? QStringLiteral("QB060MS WHERE WORK_DATE")
                                                  : table() + QStringLiteral(" WHERE LAB_DATE");
    db::Query q(dbsDB(),
        QStringLiteral("SELECT 1 FROM ") + rowsOf + QStringLiteral(" BETWEEN :pBGN_DATE AND :pEND_DATE LIMIT 1"));
    q.bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate).bind(QStringLiteral("pEND_DATE"), rowsEndDate()).exec();
    // An empty answer must stay distinct from 'N', which would say that there is something waiting
    // for approval.
    if (!q.next())
        return {};
    return periodHrApproved() ? QStringLiteral("Y") : QStringLiteral("N");
}

// Looks at all departments together, since personnel approves the month as a whole. A single row
// with 'Y' up to rowsEndDate() makes the period count as approved, even if the other rows still
// hold 'N'.
bool TfrmLabourOtMonth::periodHrApproved() const
{
    db::Query q(dbsDB(),
        QStringLiteral("SELECT 1 FROM ") + table()
            + QStringLiteral(" WHERE LAB_DATE BETWEEN :pBGN_DATE AND :pEND_DATE AND AFF_APPR_YN = 'Y' LIMIT 1"));
    q.bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate).bind(QStringLiteral("pEND_DATE"), rowsEndDate()).exec();
    return q.next();
}

// Joins three parts: the departments the user may see (A), their labourer counts (B) and the
// gathered approval flags (C). The left joins keep a department that has no labourers, with a
// count of 0, or no overtime rows. :pBGN_DATE, :pEND_DATE and :pROWS_END must be bound.
QString TfrmLabourOtMonth::departmentListSQL(const QString &rightsFilter) const
{
    const bool app = m_variant.applications;
    // A department's state gathers the rows (read up to :pROWS_END) of the labourers whose
    // department's first 16 path characters equal its 20-character team path: the largest flag on
    // the results, the smallest on the applications, whose labourers count when under contract on
    // the last day read.
    const QString agg = app ? QStringLiteral("MIN") : QStringLiteral("MAX");
    QString labourers = QStringLiteral("QG010MS L");
    if (app)
        labourers += QStringLiteral(" WHERE ")
            + procs::labour::countedForPeriodSql(
                QStringLiteral("L"), QStringLiteral(":pROWS_END"), QStringLiteral(":pROWS_END"));
    // A missing flag is read as 'N' before the rows are grouped, otherwise MIN and MAX would skip
    // it. As 'N' sorts before 'Y', the flags Y, N, Y give 'Y' with MAX and 'N' with MIN: one
    // approved row marks the results, while the applications need all rows approved.
    const QString states = QStringLiteral("(SELECT X.R_KEY, ") + agg + QStringLiteral("(X.PART_APPR_YN) PART_APPR_YN, ")
        + agg
        + QStringLiteral(
            "(X.SECT_APPR_YN) SECT_APPR_YN FROM (SELECT SUBSTR(T.R_CODE, 1, 16) R_KEY, COALESCE(Q.PART_APPR_YN, 'N') "
            "PART_APPR_YN, COALESCE(Q.SECT_APPR_YN, 'N') SECT_APPR_YN FROM ")
        + table() + QStringLiteral(" Q JOIN (SELECT L.LAB_NO, ") + labourerDept(QStringLiteral("L"), app)
        + QStringLiteral(" DEPT_CODE FROM ") + labourers + QStringLiteral(") P ON P.LAB_NO = Q.LAB_NO JOIN ")
        + DeptAsOfSQL(kEnd)
        + QStringLiteral(
            " T ON T.DEPT_CODE = P.DEPT_CODE WHERE Q.LAB_DATE BETWEEN :pBGN_DATE AND :pROWS_END) X GROUP BY X.R_KEY)");
    // The head count covers the full period up to :pEND_DATE, even when the flags above are read
    // only to an earlier :pROWS_END.
    const QString counts = QStringLiteral("(SELECT X.DEPT_CODE, COUNT(*) LAB_CNT FROM (SELECT ")
        + labourerDept(QStringLiteral("L"), app) + QStringLiteral(" DEPT_CODE FROM QG010MS L WHERE ")
        + procs::labour::countedForPeriodSql(
            QStringLiteral("L"), QStringLiteral(":pBGN_DATE"), QStringLiteral(":pEND_DATE"))
        + QStringLiteral(") X GROUP BY X.DEPT_CODE)");
    // Used when a department has no gathered rows and its flag is NULL: the applications show a
    // blank, the results the same mark as for 'N'.
    const QString none = app ? QStringLiteral("''") : QStringLiteral("'") + overtime::kOtNoMark + u'\'';
    // Turns a flag name into two columns, so "PART_APPR" yields PART_APPR_YN with the raw flag and
    // PART_APPR_OX with the mark shown in the grid. The four arguments go in through one call, so
    // text already inserted is not searched for place markers again.
    auto mark = [&](const char *flag) {
        return QStringLiteral(
            "C.%1_YN, CASE WHEN C.%1_YN = 'Y' THEN '%2' WHEN C.%1_YN = 'N' THEN '%3' ELSE %4 END %1_OX")
            .arg(QLatin1String(flag), overtime::kOtMark, overtime::kOtNoMark, none);
    };
    // The rights filter must be a complete condition, because it stands directly between WHERE and
    // AND. R_SECT_CODE, the first 16 characters of the path, is what the click methods later pass
    // to approve() as the section. A department without a type is dropped too, since NOT IN is not
    // true for NULL.
    return QStringLiteral(
               "SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_CODE, A.R_NAME, SUBSTR(A.R_CODE, 1, 16) R_SECT_CODE, "
               "SUBSTR(A.R_CODE, 1, 20) R_TEAM_CODE, COALESCE(B.LAB_CNT, 0) LAB_CNT, ")
        + mark("PART_APPR") + QStringLiteral(", ") + mark("SECT_APPR") + QStringLiteral(" FROM ")
        + DeptAsOfSQL(kEnd, false, true) + QStringLiteral(" A LEFT JOIN ") + counts
        + QStringLiteral(" B ON B.DEPT_CODE = A.DEPT_CODE LEFT JOIN ") + states
        + QStringLiteral(" C ON C.R_KEY = SUBSTR(A.R_CODE, 1, 20) WHERE ") + rightsFilter
        + QStringLiteral(" AND A.DEPT_TYPE NOT IN ('0', '1') ORDER BY A.SORT_ORD, A.DEPT_CODE");
}

QString TfrmLabourOtMonth::MatrixSQL(const attendance::MonthGrid &grid, bool app, bool one)
{
    const QString cont = labour::ContNameSql(QStringLiteral("L.CONT_TYPE"));
    // Per labourer over his attendance rows of the period, with the overtime of each day.
    const QString table = app ? QStringLiteral("QG105MS") : QStringLiteral("QG106MS");
    // Starts from the attendance rows, so a day without overtime still shows its kind. DAY_S_OT is
    // a constant 0 because only the other two hour columns are read from the table. For one
    // department the labourers are narrowed here as well, before the grouping, so that the other
    // departments' rows are not gathered for nothing.
    const QString days = QStringLiteral("(SELECT D.LAB_NO OT_LAB_NO, ")
        + overtime::OtDayColumnsSQL(
            grid, QStringLiteral("A"), QStringLiteral("D.LAB_DATE"), kindNameSql(QStringLiteral("D.WORK_KIND"), app))
        + QStringLiteral(" FROM QG100MS D LEFT JOIN (SELECT LAB_DATE, LAB_NO, DAY_E_OT, DAY_N_OT, 0 DAY_S_OT FROM ")
        + table
        + QStringLiteral(
            ") A ON A.LAB_DATE = D.LAB_DATE AND A.LAB_NO = D.LAB_NO WHERE D.LAB_DATE BETWEEN :pBGN_DATE AND :pEND_DATE")
        + (one ? QStringLiteral(" AND D.LAB_NO IN (SELECT M.LAB_NO FROM QG010MS M WHERE ")
                    + labourerDept(QStringLiteral("M"), app) + QStringLiteral(" = :pDEPT_CODE)")
               : QString())
        + QStringLiteral(" GROUP BY D.LAB_NO)");
    // The matrix shows the labourer's number, name and contract kind on its three lines.
    QString sql
        = QStringLiteral("SELECT L.LAB_NO, L.LAB_NO EMP_NO, L.LAB_K_NAME, L.LAB_K_NAME EMP_K_NAME, L.CONT_TYPE, ")
        + cont + QStringLiteral(" CONT_NAME, ") + cont + QStringLiteral(" ANN_POS_NAME, ");
    // For one department the inner join leaves out labourers without attendance in the period. The
    // all-departments statement below uses a left join and keeps them with empty day columns.
    if (one) {
        sql += QStringLiteral("OT.* FROM QG010MS L JOIN ") + days
            + QStringLiteral(" OT ON OT.OT_LAB_NO = L.LAB_NO WHERE ") + labourerDept(QStringLiteral("L"), app)
            + QStringLiteral(" = :pDEPT_CODE");
        // The results list only labourers with some overtime in the period; totals that are zero
        // or NULL fail this test. The applications keep the labourers without any.
        if (!app)
            sql += QStringLiteral(" AND (OT.DAY_E_OT_TOT <> 0 OR OT.DAY_N_OT_TOT <> 0)");
        return sql + QStringLiteral(" ORDER BY L.LAB_NO, L.CONT_TYPE, L.LAB_K_NAME");
    }
    // Every labourer still under contract at the period's start, in every department.
    return sql
        + QStringLiteral("C.SORT_ORD, C.DEPT_CODE, C.DEPT_NAME, W.ACCT_DEPT, AD.AFF_DEPT_NAME ANN_ACC_DEPT_NAME, OT.* "
                         "FROM QG010MS L LEFT JOIN ")
        + days + QStringLiteral(" OT ON OT.OT_LAB_NO = L.LAB_NO JOIN ") + DeptAsOfSQL(kEnd)
        + QStringLiteral(" C ON C.DEPT_CODE = ") + labourerDept(QStringLiteral("L"), app)
        + labour::LabWageAsOfSQL(QStringLiteral("L.LAB_NO"), QStringLiteral(":pEND_DATE"))
        + QStringLiteral("LEFT JOIN QA160MS AD ON AD.AFF_DEPT_CODE = W.ACCT_DEPT "
                         "WHERE (L.LAB_END_DATE IS NULL OR L.LAB_END_DATE = '' OR L.LAB_END_DATE >= :pBGN_DATE) "
                         "ORDER BY C.SORT_ORD, C.DEPT_CODE, W.ACCT_DEPT, L.CONT_TYPE, L.LAB_K_NAME, L.LAB_NO");
}

// An empty department code selects the statement for all departments, which has no :pDEPT_CODE in
// it.
void TfrmLabourOtMonth::openMatrix(data::DataSet *target, const QString &deptCode)
{
    openOn(target, MatrixSQL(monthGrid(), m_variant.applications, !deptCode.isEmpty()), deptCode);
}

// An overtime row appears only if the labourer also has an attendance row on the same day, because
// the joins are inner. An empty reason is turned into NULL first, so that COALESCE moves on to the
// application's. That lookup relies on at most one application per labourer and day, as a second
// one would make the subquery fail.
QString TfrmLabourOtMonth::rowListSQL() const
{
    const bool app = m_variant.applications;
    // A result without a reason shows the application's of the same day.
    const QString reason = app
        ? QStringLiteral("A.OT_REAS")
        : QStringLiteral("COALESCE(NULLIF(A.OT_REAS, ''), (SELECT R.OT_REAS FROM QG105MS R WHERE "
                         "R.LAB_DATE = A.LAB_DATE AND R.LAB_NO = A.LAB_NO)) OT_REAS");
    return QStringLiteral(
               "SELECT A.LAB_DATE, DAY_OF_WEEK(A.LAB_DATE) DAY_OF_WEEK, A.LAB_NO, L.LAB_K_NAME, L.CONT_TYPE, ")
        + labour::ContNameSql(QStringLiteral("L.CONT_TYPE")) + QStringLiteral(" CONT_NAME, B.WORK_KIND, ")
        + kindNameSql(QStringLiteral("B.WORK_KIND"), app)
        + QStringLiteral(
            " WORK_KIND_NAME, B.ATTE_TIME, B.LEAV_TIME, A.BGN_TIME, A.END_TIME, A.DAY_E_OT, 0 DAY_S_OT, A.DAY_N_OT, ")
        + reason + QStringLiteral(", ") + overtime::OtMarkSQL(QStringLiteral("A"), QStringLiteral("SECT_APPR"))
        + QStringLiteral(", ") + overtime::OtMarkSQL(QStringLiteral("A"), QStringLiteral("AFF_APPR"))
        + QStringLiteral(" FROM ") + table()
        + QStringLiteral(" A JOIN QG100MS B ON B.LAB_DATE = A.LAB_DATE AND B.LAB_NO = A.LAB_NO JOIN QG010MS L ON "
                         "L.LAB_NO = A.LAB_NO "
                         "WHERE A.LAB_DATE BETWEEN :pBGN_DATE AND :pEND_DATE AND L.WORK_AREA = :pDEPT_CODE "
                         "ORDER BY A.LAB_DATE, L.CONT_TYPE, L.LAB_K_NAME, A.LAB_NO");
}

bool TfrmLabourOtMonth::mayApprove() const
{
    return isHr() || HasDeptRight(RightManager, {});
}

void TfrmLabourOtMonth::ListStateSet()
{
    const bool hr = isHr();
    chkExcelAllData->setVisible(hr);
    // The results leave their buttons to refreshMonthButtons, so the rest of this method concerns
    // the applications alone.
    if (!m_variant.applications)
        return refreshMonthButtons(mayApprove());
    // The buttons stay as they are whatever the month's state (each action checks it); only a
    // user who may approve nothing finds them disabled, and the team buttons are personnel's
    // while the month's overtime is open.
    AllowExcel = Mode != 0 && cdsDept->isActive() ? 1 : 0;
    for (widgets::Button *b : { bbtApproveComplete, bbtApproveCancel, bbtTEAMApproveComplete, bbtTeamApproveCancel })
        b->setEnabled(mayApprove());
    bbtTEAMApproveComplete->setVisible(hr && !WorkVar.OtClosed);
    bbtTeamApproveCancel->setVisible(hr && !WorkVar.OtClosed);
}

void TfrmLabourOtMonth::DoExcel()
{
    if (m_variant.applications) {
        // The applications export the matrix on screen, titled with its month.
        ExportGridToExcel(rgrDef, shownMonth());
        return;
    }
    // Only the all-data matrix needs this. The day columns are rebuilt for the current month and
    // the dataset is closed before the base export runs, since an open one could still hold the
    // rows of a month read earlier.
    if (chkExcelAllData->isChecked() && rbtExcelKindSum->isChecked()) {
        BuildDayColumns(rgrExcel);
        cdsExcel->close();
    }
    TfrmOtMonth::DoExcel();
}

void TfrmLabourOtMonth::bbtApproveCompleteClick()
{
    if (!mayApprove() || !cdsDept->isActive() || !CheckOtOpen(QStringLiteral("결재")))
        return;
    // A standing personnel approval stops both levels: personnel has nothing left to approve, and
    // a team leader may not change rows beneath it.
    if (periodHrApproved()) {
        Refuse(nullptr,
            QStringLiteral("[") + shownMonth() + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다."),
            QStringLiteral("OT결재불가"));
        return;
    }
    // Personnel passes an empty scope, meaning the whole month, while a manager is held to the
    // section of the selected department. A department with a 20-character path is thus approved
    // together with the others that share its first 16 characters.
    if (isHr())
        approve(overtime::kOtHrColumn, {}, true, false);
    else
        approve(overtime::kOtTeamColumn, deptField("R_SECT_CODE"), true, true);
}

void TfrmLabourOtMonth::bbtApproveCancelClick()
{
    if (!mayApprove() || !cdsDept->isActive() || !CheckOtOpen(QStringLiteral("결재취소")))
        return;
    const bool hr = isHr();
    const QString refused = QStringLiteral("OT결재취소불가");
    // Read once, so that both refusals below judge the same state. Personnel can go on only if its
    // approval stands, a manager only if it does not.
    const bool hrDone = periodHrApproved();
    if (hr && !hrDone) {
        Refuse(nullptr, QStringLiteral("[") + shownMonth() + QStringLiteral("] 인사부서 OT 결재가 되어있지 않습니다."),
            refused);
        return;
    }
    if (!hr && hrDone) {
        Refuse(nullptr,
            QStringLiteral("[") + shownMonth()
                + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다.\r(팀장 OT 결재취소를 할수 없습니다)"),
            refused);
        return;
    }
    // The column and scope are fixed once and used for both the check and the withdrawal, so the
    // rows tested are the rows changed.
    const QString column = hr ? overtime::kOtHrColumn : overtime::kOtTeamColumn;
    const QString scope = hr ? QString() : deptField("R_SECT_CODE");
    if (higherLevelStands(column, scope))
        return;
    approve(column, scope, false, false);
}

// Sets the team level for the selected department's section whoever presses it, whereas
// bbtApproveCompleteClick sets the personnel level for a personnel user.
void TfrmLabourOtMonth::bbtTeamApproveCompleteClick()
{
    if (!mayApprove() || !cdsDept->isActive() || !CheckOtOpen(QStringLiteral("결재")))
        return;
    if (periodHrApproved()) {
        Refuse(nullptr,
            QStringLiteral("[") + shownMonth()
                + (m_variant.applications ? QStringLiteral("] 이미 인사팀 OT 결재가 완료 되었습니다.")
                                          : QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다.")),
            QStringLiteral("OT결재불가"));
        return;
    }
    approve(overtime::kOtTeamColumn, deptField("R_SECT_CODE"), true, !isHr());
}

void TfrmLabourOtMonth::bbtTeamApproveCancelClick()
{
    if (!mayApprove() || !cdsDept->isActive() || !CheckOtOpen(QStringLiteral("결재취소")))
        return;
    // Here the personnel approval also stops personnel users: they must withdraw their own level
    // for the month before they can withdraw a section's team level.
    if (periodHrApproved()) {
        Refuse(nullptr,
            QStringLiteral("[") + shownMonth()
                + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다.\r(팀장 OT 결재취소를 할수 없습니다)"),
            QStringLiteral("OT결재취소불가"));
        return;
    }
    if (higherLevelStands(overtime::kOtTeamColumn, deptField("R_SECT_CODE")))
        return;
    approve(overtime::kOtTeamColumn, deptField("R_SECT_CODE"), false, false);
}

// The values fill Variant in the order of its members, so changing that order would break both
// forms. The closing false selects the results in QG106MS.
TfrmQGI280::TfrmQGI280(QWidget *parent)
    : TfrmLabourOtMonth({ QStringLiteral("frmQGI280"), QStringLiteral("임시직 OT월결재"), false }, parent)
{
}

// The closing true selects the applications in QG105MS, and with them the date limit of
// rowsEndDate().
TfrmQGS200::TfrmQGS200(QWidget *parent)
    : TfrmLabourOtMonth({ QStringLiteral("frmQGS200"), QStringLiteral("임시직 OT신청 월결재"), true }, parent)
{
}
