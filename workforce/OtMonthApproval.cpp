/*
 * Approves or cancels a month's overtime for a department scope, and decides which approval
 * buttons the signed-in user may press. The constructor has the base form build four buttons and
 * then looks them up by name to connect them. A cancel can first be checked with
 * higherLevelStands; approve then asks, writes and reloads. Both build their request through
 * periodRequest, so the check and the update cover the same table, scope and dates.
 */
#include "workforce/OtMonthApproval.h"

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
#include "workforce/OtEntry.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

namespace {

// Has to be applied in the constructor's initialiser, because the base form takes the finished
// layout. An addButtons callback already in the layout is replaced.
TfrmOtMonth::Layout withApprovalButtons(TfrmOtMonth::Layout layout)
{
    layout.addButtons = [](Builder &buttons) {
        buttons.button(QStringLiteral("bbtApproveComplete"), QStringLiteral("결재"));
        buttons.button(QStringLiteral("bbtApproveCancel"), QStringLiteral("결재취소"));
        // The two team buttons start hidden; refreshMonthButtons shows them once a personnel user
        // has an open month listed.
        buttons.button(QStringLiteral("bbtTEAMApproveComplete"), QStringLiteral("팀장결재"))->hide();
        buttons.button(QStringLiteral("bbtTeamApproveCancel"), QStringLiteral("팀장결재취소"))->hide();
    };
    return layout;
}

} // namespace

TfrmOtMonthApproval::TfrmOtMonthApproval(Layout layout, QWidget *parent)
    : TfrmOtMonth(withApprovalButtons(std::move(layout)), parent)
{
    // The names must match those in withApprovalButtons: findChild returns null for an unknown
    // name, and the pointers are later used without a test.
    bbtApproveComplete = findChild<widgets::Button *>(QStringLiteral("bbtApproveComplete"));
    bbtApproveCancel = findChild<widgets::Button *>(QStringLiteral("bbtApproveCancel"));
    bbtTEAMApproveComplete = findChild<widgets::Button *>(QStringLiteral("bbtTEAMApproveComplete"));
    bbtTeamApproveCancel = findChild<widgets::Button *>(QStringLiteral("bbtTeamApproveCancel"));
    // Hooks of the controls
    connect(bbtApproveComplete, &QAbstractButton::clicked, this,
        widgets::handler(this, &TfrmOtMonthApproval::bbtApproveCompleteClick));
    connect(bbtApproveCancel, &QAbstractButton::clicked, this,
        widgets::handler(this, &TfrmOtMonthApproval::bbtApproveCancelClick));
    connect(bbtTEAMApproveComplete, &QAbstractButton::clicked, this,
        widgets::handler(this, &TfrmOtMonthApproval::bbtTeamApproveCompleteClick));
    connect(bbtTeamApproveCancel, &QAbstractButton::clicked, this,
        widgets::handler(this, &TfrmOtMonthApproval::bbtTeamApproveCancelClick));
}

bool TfrmOtMonthApproval::isHr() const
{
    return HasDeptRight(RightAffiliation, {});
}

bool TfrmOtMonthApproval::CheckOtOpen(const QString &action)
{
    // The leading :: is needed because this member hides the global function of the same name.
    return ::CheckOtOpen(WorkVar, action);
}

void TfrmOtMonthApproval::refreshMonthButtons(bool mayApprove)
{
    AllowExcel = 0;
    bool approve = false, cancel = false, teamApprove = false, teamCancel = false;
    const bool listed = Mode != 0 && cdsDept->isActive();
    if (listed) {
        AllowExcel = 1;
        // A closed month leaves all four buttons disabled, while Excel stays allowed.
        if (!WorkVar.OtClosed) {
            const QString sect = deptField("SECT_APPR_YN");
            if (isHr()) {
                // The two levels are judged separately for personnel: with MonthAffApproval N and
                // SECT_APPR_YN Y, approve and team cancel are enabled. An empty SECT_APPR_YN
                // counts as not approved here.
                approve = MonthAffApproval == u"N";
                cancel = MonthAffApproval == u"Y";
                teamApprove = sect != u"Y";
                teamCancel = sect == u"Y";
                bbtTEAMApproveComplete->show();
                bbtTeamApproveCancel->show();
            } else if (MonthAffApproval == u"N") {
                // Outside personnel the department's own approval can change only while
                // MonthAffApproval is N. An empty SECT_APPR_YN enables neither button, unlike the
                // personnel branch.
                approve = sect == u"N";
                cancel = sect == u"Y";
            }
        }
    }
    // Set on every call, so buttons enabled for an earlier department go off again when nothing is
    // listed or mayApprove is false.
    bbtApproveComplete->setEnabled(mayApprove && approve);
    bbtApproveCancel->setEnabled(mayApprove && cancel);
    bbtTEAMApproveComplete->setEnabled(mayApprove && teamApprove);
    bbtTeamApproveCancel->setEnabled(mayApprove && teamCancel);
}

QString TfrmOtMonthApproval::scopeName(const QString &scope) const
{
    if (scope.isEmpty())
        return {};
    // The last four characters of the scope are the department looked up, so a scope ending in
    // 0304 asks for 0304; a shorter scope is used whole.
    return db::Query::scalar(dbsDB(),
        QStringLiteral("SELECT ")
            + DeptPathSQL(SqlExpr(QStringLiteral(":pDEPT")), WorkVar.ToDate, QStringLiteral("DEPT_NAME"), true),
        { { QStringLiteral("pDEPT"), scope.right(4) } });
}

overtime::OtApprovalRequest TfrmOtMonthApproval::periodRequest(const QString &column, const QString &scope) const
{
    overtime::OtApprovalRequest request;
    request.table = approvalTable();
    request.column = column;
    request.scope = scope;
    request.fromDate = WorkVar.FromDate;
    // The rows and the order date end at rowsEndDate(), while the department tree is taken at the
    // end of the searched period; the two dates may differ. The direction and the user are left
    // for approve to fill in.
    request.toDate = request.orderDate = rowsEndDate();
    request.treeDate = WorkVar.ToDate;
    return request;
}

// True means the cancel must stop, and the user has then already been told why.
bool TfrmOtMonthApproval::higherLevelStands(const QString &column, const QString &scope)
{
    if (!overtime::HigherOtLevelApproved(dbsDB(), periodRequest(column, scope)))
        return false;
    Refuse(nullptr, overtime::higherLevelRefusal(shownMonth()), QStringLiteral("OT결재취소불가"));
    return true;
}

void TfrmOtMonthApproval::approve(const QString &column, const QString &scope, bool value, bool withDeptLine)
{
    const QString month = shownMonth();
    QString text = QStringLiteral("작업년월 : ") + month + u'\r';
    // The name is queried only for an approval that asks for it; a cancel shows just the month.
    if (value && withDeptLine)
        text += QStringLiteral("결재부서 : ") + scopeName(scope) + u'\r';
    text += value ? QStringLiteral("\rOT 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)")
                  : QStringLiteral("\rOT 결재취소 하시겠습니까?\r(사원구분에 상관없이 전체 결재취소 됩니다)");
    if (MsgBox(text, value ? QStringLiteral("OT결재") : QStringLiteral("OT결재취소"), MsgQuestion) != MsgYes)
        return;
    {
        // The inner block ends the wait window before the completion message appears, and also
        // when the update throws. In that case the reload and the message are both skipped.
        widgets::WaitWindowGuard wait(value
                ? QStringLiteral("[") + month + QStringLiteral("] OT 결재 처리중 입니다.")
                : QStringLiteral("[") + cancelMonth() + QStringLiteral("] OT 결재취소 처리중 입니다."));
        overtime::OtApprovalRequest request = periodRequest(column, scope);
        request.approve = value;
        request.userEmpNo = SessionEmpNo;
        request.userIp = LocalIP;
        overtime::ApplyOtApproval(dbsDB(), request);
        reloadAfterApproval();
    }
    if (value)
        MsgBox(QStringLiteral("[") + month + QStringLiteral("] OT 결재가 완료 되었습니다."),
            QStringLiteral("OT결재완료"), MsgInformation);
    else
        MsgBox(QStringLiteral("[") + cancelMonth() + QStringLiteral("] OT 결재취소가 완료 되었습니다."),
            QStringLiteral("OT결재취소완료"), MsgInformation);
}
