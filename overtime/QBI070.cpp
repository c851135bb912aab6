#include "overtime/QBI070.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "overtime/OtApproval.h"
#include "overtime/OtMonth.h"
#include "overtime/OtPay.h"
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
    l.excelFixed = { MemColumn(QString(), 20), MemColumn(QStringLiteral("부서"), 60),
        MemColumn(QStringLiteral("사원"), 60), MemColumn(QStringLiteral("구분"), 30) };
    MemColumn total(QStringLiteral("합계"), 35), pay(QStringLiteral("예상금액"), 85);
    total.alignment = pay.alignment = Qt::AlignRight | Qt::AlignVCenter;
    l.closing = { total, pay };
    l.matrix.closing = l.excel.closing = overtime::OtMatrixLayout::Closing::Pay;
    l.excel.departmentColumn = true;
    l.addButtons = [](Builder &buttons) {
        buttons.button(QStringLiteral("bbtApproveComplete"), QStringLiteral("결재"));
        buttons.button(QStringLiteral("bbtApproveCancel"), QStringLiteral("결재취소"));
        buttons.button(QStringLiteral("bbtTEAMApproveComplete"), QStringLiteral("팀장결재"))->hide();
        buttons.button(QStringLiteral("bbtTeamApproveCancel"), QStringLiteral("팀장결재취소"))->hide();
    };
    return l;
}

} // namespace

TfrmQBI070::TfrmQBI070(QWidget *parent)
    : TfrmOtMonth(approvalLayout(), parent)
{
    bbtApproveComplete = findChild<widgets::Button *>(QStringLiteral("bbtApproveComplete"));
    bbtApproveCancel = findChild<widgets::Button *>(QStringLiteral("bbtApproveCancel"));
    bbtTEAMApproveComplete = findChild<widgets::Button *>(QStringLiteral("bbtTEAMApproveComplete"));
    bbtTeamApproveCancel = findChild<widgets::Button *>(QStringLiteral("bbtTeamApproveCancel"));
    // Hooks of the controls
    connect(bbtApproveComplete, &QAbstractButton::clicked, this,
        widgets::handler(this, &TfrmQBI070::bbtApproveCompleteClick));
    connect(
        bbtApproveCancel, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI070::bbtApproveCancelClick));
    connect(bbtTEAMApproveComplete, &QAbstractButton::clicked, this,
        widgets::handler(this, &TfrmQBI070::bbtTeamApproveCompleteClick));
    connect(bbtTeamApproveCancel, &QAbstractButton::clicked, this,
        widgets::handler(this, &TfrmQBI070::bbtTeamApproveCancelClick));
}

bool TfrmQBI070::isHr() const
{
    return HasDeptRight(RightAffiliation, {});
}

QString TfrmQBI070::readMonthApproval()
{
    return overtime::OtMonthHrApproval(
        dbsDB(), QStringLiteral("QB060MS"), QStringLiteral("QB060MS"), WorkVar.FromDate, WorkVar.ToDate);
}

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

void TfrmQBI070::openMatrix(data::DataSet *target, const QString &deptCode)
{
    const bool one = !deptCode.isEmpty();
    // Per employee over the daily rows of the period, with his applied overtime.
    const QString days = overtime::OtEmployeeDaysSQL(monthGrid(), QStringLiteral("QB060MS"), one);
    QString sql = QStringLiteral("SELECT COALESCE(P.BASE_AMT, 0) BASE_AMT, 0 E_OT_AMT, 0 N_OT_AMT, ");
    if (!one)
        sql += QStringLiteral("C.SORT_ORD, C.DEPT_CODE, C.DEPT_NAME, ");
    sql += EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), WorkVar.ToDate, true)
        + QStringLiteral("OT.* FROM QA010MS B ") + (one ? QStringLiteral("JOIN ") : QStringLiteral("LEFT JOIN ")) + days
        + QStringLiteral(" OT ON OT.OT_EMP_NO = B.EMP_NO LEFT JOIN ") + overtime::OtPayBaseSQL()
        + QStringLiteral(" P ON P.EMP_NO = B.EMP_NO ");
    if (one) {
        sql += QStringLiteral("WHERE (OT.DAY_E_OT_TOT <> 0 OR OT.DAY_N_OT_TOT <> 0)")
            + OtEligibleSQL(QStringLiteral("B."), kindFlags(), kMatrixPositions) + QStringLiteral(" AND ")
            + OtDeptAtEndSQL(QStringLiteral("B.EMP_NO"))
            + QStringLiteral(
                " = :pDEPT_CODE ORDER BY B.EMP_ACC_DEPT_CODE DESC, B.EMP_POS_CODE, B.EMP_CLS_CODE, B.EMP_K_NAME");
    } else {
        sql += QStringLiteral("JOIN ") + DeptAsOfSQL(SqlExpr(QStringLiteral(":pEND_DATE")))
            + QStringLiteral(" C ON C.DEPT_CODE = ") + OtDeptAtEndSQL(QStringLiteral("B.EMP_NO"))
            + QStringLiteral(" WHERE 1 = 1") + OtEligibleSQL(QStringLiteral("B."), kindFlags(), kSummaryPositions);
    }
    openOn(target, sql, deptCode);
    if (!one)
        target->setIndexFieldNames(QStringLiteral("SORT_ORD;DEPT_CODE;EMP_POS_CODE;EMP_K_NAME"));
    addExpectedPay(target);
}

void TfrmQBI070::addExpectedPay(data::DataSet *target)
{
    if (target->isEmpty())
        return;
    const qint64 divisor
        = overtime::OtPayDivisor(lib::infoValue(dbsDB(), overtime::kOtPayDivisorCode, overtime::kOtPayDefaultDivisor));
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

void TfrmQBI070::RefreshApprovalControls()
{
    ShowRecordCount(RecordCount, cdsDef, this, nullptr, true);
    AllowExcel = 0;
    bool approve = false, cancel = false, teamApprove = false, teamCancel = false;
    const bool hr = isHr();
    const bool listed = Mode != 0 && cdsDept->isActive();
    if (listed) {
        AllowExcel = 1;
        if (!WorkVar.OtClosed) {
            const QString sect = deptField("SECT_APPR_YN");
            if (hr) {
                approve = MonthAffApproval == u"N";
                cancel = MonthAffApproval == u"Y";
                teamApprove = sect != u"Y";
                teamCancel = sect == u"Y";
                bbtTEAMApproveComplete->show();
                bbtTeamApproveCancel->show();
            } else if (MonthAffApproval == u"N") {
                approve = sect == u"N";
                cancel = sect == u"Y";
            }
        }
    }
    const bool mayApprove = hr || HasDeptRight(RightAffiliation | RightManager, {});
    bbtApproveComplete->setEnabled(mayApprove && approve);
    bbtApproveCancel->setEnabled(mayApprove && cancel);
    bbtTEAMApproveComplete->setEnabled(mayApprove && teamApprove);
    bbtTeamApproveCancel->setEnabled(mayApprove && teamCancel);
    SetButtonState();
    if (!listed)
        chkExcelAllData->setEnabled(false);
    rbtExcelKindSum->setEnabled(chkExcelAllData->isEnabled());
    rbtExcelKindList->setEnabled(chkExcelAllData->isEnabled());
}

bool TfrmQBI070::CheckOtOpen(const QString &action)
{
    return ::CheckOtOpen(WorkVar, action);
}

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
    if (!section.isEmpty())
        q.bind(QStringLiteral("pSECTION"), section);
    q.exec();
    return q.next() && q.int64(0) > 0;
}

QString TfrmQBI070::scopeName(const QString &scope) const
{
    if (scope.isEmpty())
        return {};
    return db::Query::scalar(dbsDB(),
        QStringLiteral("SELECT ")
            + DeptPathSQL(SqlExpr(QStringLiteral(":pDEPT")), WorkVar.ToDate, QStringLiteral("DEPT_NAME"), true),
        { { QStringLiteral("pDEPT"), scope.right(4) } });
}

bool TfrmQBI070::refuse(const QString &text, const QString &caption)
{
    MsgBox(text, caption, MsgError);
    return false;
}

void TfrmQBI070::approve(const QString &column, const QString &scope, bool value, bool withDeptLine)
{
    const QString month = shownMonth();
    QString text = QStringLiteral("작업년월 : ") + month + u'\r';
    if (value && withDeptLine)
        text += QStringLiteral("결재부서 : ") + scopeName(scope) + u'\r';
    text += value ? QStringLiteral("\rOT 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)")
                  : QStringLiteral("\rOT 결재취소 하시겠습니까?\r(사원구분에 상관없이 전체 결재취소 됩니다)");
    if (MsgBox(text, value ? QStringLiteral("OT결재") : QStringLiteral("OT결재취소"), MsgQuestion) != MsgYes)
        return;
    {
        widgets::WaitWindowGuard wait(value
                ? QStringLiteral("[") + month + QStringLiteral("] OT 결재 처리중 입니다.")
                : QStringLiteral("[") + WorkVar.Month + QStringLiteral("] OT 결재취소 처리중 입니다."));
        overtime::OtApprovalRequest request;
        request.column = column;
        request.approve = value;
        request.scope = scope;
        request.fromDate = WorkVar.FromDate;
        request.toDate = request.orderDate = request.treeDate = WorkVar.ToDate;
        request.userEmpNo = SessionEmpNo;
        request.userIp = LocalIP;
        overtime::ApplyOtApproval(dbsDB(), request);
        reloadKeepingDepartment();
    }
    if (value)
        MsgBox(QStringLiteral("[") + month + QStringLiteral("] OT 결재가 완료 되었습니다."),
            QStringLiteral("OT결재완료"), MsgInformation);
    else
        MsgBox(QStringLiteral("[") + WorkVar.Month + QStringLiteral("] OT 결재취소가 완료 되었습니다."),
            QStringLiteral("OT결재취소완료"), MsgInformation);
}

void TfrmQBI070::bbtApproveCompleteClick()
{
    if (!cdsDept->isActive() || !CheckOtOpen(QStringLiteral("결재")))
        return;
    const bool hr = isHr();
    const QString refused = QStringLiteral("OT결재불가");
    // The section path of the row (12 characters) is compared with the employees' 16-character
    // one, so only employees of departments with a path of at most 12 characters can match.
    if (!hr && periodHas(QStringLiteral("Q.SECT_APPR_YN = 'Y'"), deptField("R_SECT_CODE")))
        return (void)refuse(
            QStringLiteral("[") + shownMonth() + QStringLiteral("] 이미 팀장 OT 결재가 완료 되었습니다."), refused);
    if (periodHas(QStringLiteral("Q.AFF_APPR_YN = 'Y'")))
        return (void)refuse(
            QStringLiteral("[") + shownMonth() + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다."), refused);
    if (hr)
        approve(overtime::kOtHrColumn, {}, true, false);
    else
        approve(overtime::kOtTeamColumn, deptField("R_TEAM_CODE"), true, true);
}

void TfrmQBI070::bbtApproveCancelClick()
{
    if (!cdsDept->isActive() || !CheckOtOpen(QStringLiteral("결재취소")))
        return;
    const bool hr = isHr();
    const QString refused = QStringLiteral("OT결재취소불가");
    const bool hrDone = periodHas(QStringLiteral("Q.AFF_APPR_YN = 'Y'"));
    if (hr && !hrDone)
        return (void)refuse(
            QStringLiteral("[") + shownMonth() + QStringLiteral("] 인사부서 OT 결재가 되어있지 않습니다."), refused);
    if (!hr && hrDone)
        return (void)refuse(QStringLiteral("[") + shownMonth()
                + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다.\r(팀장 OT 결재취소를 할수 없습니다)"),
            refused);
    const QString column = hr ? overtime::kOtHrColumn : overtime::kOtTeamColumn;
    const QString scope = hr ? QString() : deptField("R_TEAM_CODE");
    overtime::OtApprovalRequest request;
    request.column = column;
    request.scope = scope;
    request.fromDate = WorkVar.FromDate;
    request.toDate = request.orderDate = request.treeDate = WorkVar.ToDate;
    if (overtime::HigherOtLevelApproved(dbsDB(), request))
        return (void)refuse(overtime::higherLevelRefusal(shownMonth()), refused);
    approve(column, scope, false, false);
}

void TfrmQBI070::bbtTeamApproveCompleteClick()
{
    if (!cdsDept->isActive() || !CheckOtOpen(QStringLiteral("결재")))
        return;
    if (periodHas(QStringLiteral("Q.AFF_APPR_YN = 'Y'")))
        return (void)refuse(
            QStringLiteral("[") + shownMonth() + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다."),
            QStringLiteral("OT결재불가"));
    approve(overtime::kOtTeamColumn, deptField("R_SECT_CODE"), true, !isHr());
}

void TfrmQBI070::bbtTeamApproveCancelClick()
{
    if (!cdsDept->isActive() || !CheckOtOpen(QStringLiteral("결재취소")))
        return;
    overtime::OtApprovalRequest request;
    request.column = overtime::kOtTeamColumn;
    request.scope = deptField("R_SECT_CODE");
    request.fromDate = WorkVar.FromDate;
    request.toDate = request.orderDate = request.treeDate = WorkVar.ToDate;
    if (overtime::HigherOtLevelApproved(dbsDB(), request))
        return (void)refuse(overtime::higherLevelRefusal(shownMonth()), QStringLiteral("OT결재취소불가"));
    approve(request.column, request.scope, false, false);
}
