/*
 * Shows a month's applied overtime from QB060MS by department, with expected pay, and records or
 * cancels its approval at the team and HR levels. The base form drives the lists; the SQL methods
 * here supply its statements, and openMatrix fills the employee matrix before addExpectedPay works
 * out the amounts. The four button methods follow one path: month open, right held, no conflicting
 * approval, then approve(). HR works with an empty scope on its main buttons, others with the team
 * path of the selected department. The period in WorkVar bounds the statements and checks alike.
 */
#include "overtime/QBI070.h"

#include "database/procs/overtime/OtApproval.h"
#include "database/procs/overtime/OtMonth.h"
#include "database/procs/overtime/OtPay.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/InfoValues.h"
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
using overtime::OtDeptAtEndSQL;
using overtime::OtEligibleSQL;
using widgets::MemColumn;

namespace {

// Positions whose holders get overtime: the department counts and the matrix; the full export
// leaves '23' out.
const QString kMatrixPositions = QStringLiteral("'16', '17', '18', '19', '51', '23'");
const QString kSummaryPositions = QStringLiteral("'16', '17', '18', '19', '51'");

TfrmOtMonth::Layout approvalLayout()
{
    TfrmOtMonth::Layout l;
    l.objectName = QStringLiteral("frmQBI070");
    l.caption = QStringLiteral("OT 결재");
    l.deptColumns = { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 140 },
        { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 },
        { QStringLiteral("PART_APPR_OX"), QStringLiteral("파트장"), 45 },
        { QStringLiteral("SECT_APPR_OX"), QStringLiteral("부서장"), 45 } };
    l.listTeamTitle = QStringLiteral("부서장");
    l.matrixFixed
        = { MemColumn(QString(), 20), MemColumn(QStringLiteral("사원"), 60), MemColumn(QStringLiteral("성명"), 30) };
    // The export has one fixed column more than the matrix, the department, and must agree with
    // departmentColumn being set on l.excel below.
    l.excelFixed = { MemColumn(QString(), 20), MemColumn(QStringLiteral("부서"), 60),
        MemColumn(QStringLiteral("사원"), 60), MemColumn(QStringLiteral("구분"), 30) };
    MemColumn total(QStringLiteral("합계"), 35), pay(QStringLiteral("예상금액"), 85);
    total.alignment = pay.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Two closing columns, total and amount, belong to Closing::Pay; changing one without the
    // other would put titles over the wrong figures.
    l.closing = { total, pay };
    l.matrix.closing = l.excel.closing = overtime::OtMatrixLayout::Closing::Pay;
    l.excel.departmentColumn = true;
    return l;
}

} // namespace

TfrmQBI070::TfrmQBI070(QWidget *parent)
    : TfrmOtMonthApproval(approvalLayout(), parent)
{
}

QString TfrmQBI070::readMonthApproval()
{
    return overtime::OtMonthHrApproval(
        dbsDB(), QStringLiteral("QB060MS"), QStringLiteral("QB060MS"), WorkVar.FromDate, WorkVar.ToDate);
}

// Uses the same kind flags and positions as the one-department matrix, so both agree on who is
// eligible. The count can still exceed the matrix rows, since openMatrix drops employees without
// hours.
QString TfrmQBI070::departmentListSQL(const QString &rightsFilter) const
{
    // A team's marks: 'Y' only when every overtime row of the period of its employees is.
    return overtime::OtDepartmentListSQL(
        QStringLiteral("QB060MS"), overtime::OtTeamMark::Every, kindFlags(), kMatrixPositions, rightsFilter);
}

QString TfrmQBI070::rowListSQL() const
{
    return overtime::OtRowListSQL(QStringLiteral("QB060MS"), false, kindFlags(),
        QStringLiteral("A.WORK_DATE, C.EMP_ACC_DEPT_CODE DESC, C.EMP_POS_CODE, C.EMP_CLS_CODE, C.EMP_K_NAME"));
}

// Serves two uses. With a department code it lists that department's employees who have extended
// or night hours in the period. With an empty code it lists all departments for the export, where
// the left join also keeps eligible employees without overtime. The department is the one held at
// the end of the period, so someone who moved during the month appears once, under the later
// department.
void TfrmQBI070::openMatrix(data::DataSet *target, const QString &deptCode)
{
    const bool one = !deptCode.isEmpty();
    // Per employee over the daily rows of the period, with his applied overtime.
    const QString days = overtime::OtEmployeeDaysSQL(monthGrid(), QStringLiteral("QB060MS"), one);
    // The two zero amounts are placeholders: they give the dataset the fields that addExpectedPay
    // fills. A missing pay base becomes 0 instead of null.
    QString sql = QStringLiteral("SELECT COALESCE(P.BASE_AMT, 0) BASE_AMT, 0 E_OT_AMT, 0 N_OT_AMT, ");
    if (!one)
        sql += QStringLiteral("C.SORT_ORD, C.DEPT_CODE, C.DEPT_NAME, ");
    sql += EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), WorkVar.ToDate, true)
        + QStringLiteral("OT.* FROM QA010MS B ") + (one ? QStringLiteral("JOIN ") : QStringLiteral("LEFT JOIN ")) + days
        + QStringLiteral(" OT ON OT.OT_EMP_NO = B.EMP_NO LEFT JOIN ") + overtime::OtPayBaseSQL(dbsDB().engine())
        + QStringLiteral(" P ON P.EMP_NO = B.EMP_NO ");
    if (one) {
        // A total of 0 extended and 2 night hours keeps the employee; 0 and 0 drops the row.
        sql += QStringLiteral("WHERE (OT.DAY_E_OT_TOT <> 0 OR OT.DAY_N_OT_TOT <> 0)")
            + OtEligibleSQL(QStringLiteral("B."), kindFlags(), kMatrixPositions) + QStringLiteral(" AND ")
            + OtDeptAtEndSQL(QStringLiteral("B.EMP_NO"))
            + QStringLiteral(" = :pDEPT_CODE ORDER BY B.EMP_ACC_DEPT_CODE DESC, B.EMP_POS_CODE, B.EMP_CLS_CODE, "
                             "B.EMP_K_NAME, B.EMP_NO");
    } else {
        // The inner join supplies the department's name and sort order, and leaves out employees
        // whose department is not in the list valid at the period's end.
        sql += QStringLiteral("JOIN ") + DeptAsOfSQL(SqlExpr(QStringLiteral(":pEND_DATE")))
            + QStringLiteral(" C ON C.DEPT_CODE = ") + OtDeptAtEndSQL(QStringLiteral("B.EMP_NO"))
            + QStringLiteral(" WHERE 1 = 1") + OtEligibleSQL(QStringLiteral("B."), kindFlags(), kSummaryPositions);
    }
    openOn(target, sql, deptCode);
    // The export is sorted in the dataset, as its statement has no ORDER BY. The amounts are not
    // part of this index, so filling them afterwards does not move rows during the walk.
    if (!one)
        target->setIndexFieldNames(QStringLiteral("SORT_ORD;DEPT_CODE;EMP_POS_CODE;EMP_K_NAME;EMP_NO"));
    addExpectedPay(target);
}

// Needs BASE_AMT and the two period totals from openMatrix's statement. Extended and night pay are
// calculated separately from the same base and divisor.
void TfrmQBI070::addExpectedPay(data::DataSet *target)
{
    if (target->isEmpty())
        return;
    // Read once before the loop so that the whole list is calculated with one divisor; the default
    // is handed along for when no value is stored.
    const qint64 divisor
        = overtime::OtPayDivisor(lib::infoValue(dbsDB(), overtime::kOtPayDivisorCode, overtime::kOtPayDefaultDivisor));
    // Bound controls are held still while the cursor walks the rows. The cursor must be back on
    // the first row before they are enabled again.
    target->disableControls();
    for (target->first(); !target->eof(); target->next()) {
        const qint64 base = target->fieldByName(QStringLiteral("BASE_AMT")).asInteger();
        target->edit();
        target->fieldByName(QStringLiteral("E_OT_AMT"))
            .setAsInteger(overtime::ExtendedOtPay(
                base, target->fieldByName(QStringLiteral("DAY_E_OT_TOT")).asDecimal(), divisor));
        target->fieldByName(QStringLiteral("N_OT_AMT"))
            .setAsInteger(
                overtime::NightOtPay(base, target->fieldByName(QStringLiteral("DAY_N_OT_TOT")).asDecimal(), divisor));
        target->post();
    }
    target->first();
    target->enableControls();
}

// The approver is built from the session's employee on first use and kept, because ListStateSet
// asks again as the lists change. A column other than the HR one is judged as the team level.
bool TfrmQBI070::holdsLevel(const QString &column, const QString &scope)
{
    if (!m_approver)
        m_approver = procs::attendance::Approver { SessionEmpInfo };
    return m_approver->holds(
        column == overtime::kOtHrColumn ? procs::attendance::ApprovalLevel::Hr : procs::attendance::ApprovalLevel::Team,
        scope);
}

// `action` goes into both the message and its caption: "결재취소" gives the caption "OT결재취소불가".
// Callers can simply return on false, since the user has been told.
bool TfrmQBI070::checkLevelHeld(const QString &column, const QString &scope, const QString &action)
{
    if (holdsLevel(column, scope))
        return true;
    Refuse(nullptr,
        QStringLiteral("[") + shownMonth() + QStringLiteral("] 선택한 부서의 OT ") + action
            + QStringLiteral(" 권한이 없습니다."),
        QStringLiteral("OT") + action + QStringLiteral("불가"));
    return false;
}

// HR is tested first, so its rights are not looked up. The list must be active before deptField
// reads the selected row.
void TfrmQBI070::ListStateSet()
{
    // HR writes its own level and the team level of every section; anyone else the team level of
    // the selected department's team.
    refreshMonthButtons(
        isHr() || (cdsDept->isActive() && holdsLevel(overtime::kOtTeamColumn, deptField("R_TEAM_CODE"))));
}

// Tells whether at least one overtime row of the period, both end days included, meets
// `condition`. The condition is pasted into the statement, so it must be fixed SQL text using the
// alias Q, never user input. An empty `section` widens the question to all departments.
bool TfrmQBI070::periodHas(const QString &condition, const QString &section) const
{
    QString sql
        = QStringLiteral("SELECT COUNT(*) FROM QB060MS Q WHERE Q.WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE AND ")
        + condition;
    if (!section.isEmpty())
        sql += QStringLiteral(" AND ")
            + DeptPathSQL(SqlExpr(OtDeptAtEndSQL(QStringLiteral("Q.EMP_NO"))), SqlExpr(QStringLiteral(":pEND_DATE")),
                QStringLiteral("R_SECT_CODE"), true)
            + QStringLiteral(" = :pSECTION");
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate).bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    // Bound under the same test that added the clause, as the statement has no such parameter
    // otherwise.
    if (!section.isEmpty())
        q.bind(QStringLiteral("pSECTION"), section);
    q.exec();
    return q.next() && q.int64(0) > 0;
}

// HR approves its own level for everyone, hence the empty scope; others approve the team level
// within their team path. The right is checked before the approvals, so a user without it learns
// nothing about their state. An HR approval already standing in the period, in whichever
// department, refuses both.
void TfrmQBI070::bbtApproveCompleteClick()
{
    if (!cdsDept->isActive() || !CheckOtOpen(QStringLiteral("결재")))
        return;
    const bool hr = isHr();
    if (!checkLevelHeld(hr ? overtime::kOtHrColumn : overtime::kOtTeamColumn, hr ? QString() : deptField("R_TEAM_CODE"),
            QStringLiteral("결재")))
        return;
    const QString refused = QStringLiteral("OT결재불가");
    // The section path of the row (12 characters) is compared with the employees' 16-character
    // one, so only employees of departments with a path of at most 12 characters can match.
    if (!hr && periodHas(QStringLiteral("Q.SECT_APPR_YN = 'Y'"), deptField("R_SECT_CODE")))
        return (void)Refuse(nullptr,
            QStringLiteral("[") + shownMonth() + QStringLiteral("] 이미 팀장 OT 결재가 완료 되었습니다."), refused);
    if (periodHas(QStringLiteral("Q.AFF_APPR_YN = 'Y'")))
        return (void)Refuse(nullptr,
            QStringLiteral("[") + shownMonth() + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다."), refused);
    if (hr)
        approve(overtime::kOtHrColumn, {}, true, false);
    else
        approve(overtime::kOtTeamColumn, deptField("R_TEAM_CODE"), true, true);
}

// The level to cancel follows from the user, as in approving. higherLevelStands runs last, after
// the plainer refusals have given their own messages.
void TfrmQBI070::bbtApproveCancelClick()
{
    if (!cdsDept->isActive() || !CheckOtOpen(QStringLiteral("결재취소")))
        return;
    const bool hr = isHr();
    const QString column = hr ? overtime::kOtHrColumn : overtime::kOtTeamColumn;
    const QString scope = hr ? QString() : deptField("R_TEAM_CODE");
    if (!checkLevelHeld(column, scope, QStringLiteral("결재취소")))
        return;
    const QString refused = QStringLiteral("OT결재취소불가");
    // One answer serves both sides with opposite meaning: HR needs an HR approval to cancel, while
    // a team manager may cancel only as long as there is none.
    const bool hrDone = periodHas(QStringLiteral("Q.AFF_APPR_YN = 'Y'"));
    if (hr && !hrDone)
        return (void)Refuse(nullptr,
            QStringLiteral("[") + shownMonth() + QStringLiteral("] 인사부서 OT 결재가 되어있지 않습니다."), refused);
    if (!hr && hrDone)
        return (void)Refuse(nullptr,
            QStringLiteral("[") + shownMonth()
                + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다.\r(팀장 OT 결재취소를 할수 없습니다)"),
            refused);
    if (higherLevelStands(column, scope))
        return;
    approve(column, scope, false, false);
}

// Unlike the main button, this writes the team level over the section path of the selected
// department, for HR as well, so the right is asked for that path.
void TfrmQBI070::bbtTeamApproveCompleteClick()
{
    if (!cdsDept->isActive() || !CheckOtOpen(QStringLiteral("결재"))
        || !checkLevelHeld(overtime::kOtTeamColumn, deptField("R_SECT_CODE"), QStringLiteral("결재")))
        return;
    if (periodHas(QStringLiteral("Q.AFF_APPR_YN = 'Y'")))
        return (void)Refuse(nullptr,
            QStringLiteral("[") + shownMonth() + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다."),
            QStringLiteral("OT결재불가"));
    // The last argument is true for users outside HR, as in the main approval, and false for HR.
    approve(overtime::kOtTeamColumn, deptField("R_SECT_CODE"), true, !isHr());
}

// Has no query of its own for the HR approval; higherLevelStands has to stop the cancel when a
// level above the team's is set.
void TfrmQBI070::bbtTeamApproveCancelClick()
{
    if (!cdsDept->isActive() || !CheckOtOpen(QStringLiteral("결재취소"))
        || !checkLevelHeld(overtime::kOtTeamColumn, deptField("R_SECT_CODE"), QStringLiteral("결재취소")))
        return;
    if (higherLevelStands(overtime::kOtTeamColumn, deptField("R_SECT_CODE")))
        return;
    approve(overtime::kOtTeamColumn, deptField("R_SECT_CODE"), false, false);
}
