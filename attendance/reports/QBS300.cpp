/*
 * Checks that the user may look up the typed employee, then opens the photograph report for that
 * employee and period. DoSearch asks MayView first and reaches OpenDefinition only when the number
 * passes or is empty; ReportParams then builds the parameter string from the same fields. The
 * popup and MayView work from one pair of rights constants, which ties what can be picked to what
 * can be opened.
 */
#include "attendance/reports/QBS300.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;
using forms::Builder;

namespace {

// The look-up's rights: the affiliation right over every department, in filter mode 2.
constexpr int kRightsFlags = RightAffiliation;
// Both constants go to SetEmpPopup and to DeptRightsFilter. Change them here and not in one of the
// calls, or the popup could offer employees whom DoSearch then refuses.
constexpr int kFilterMode = 2;

} // namespace

TfrmQBS300::TfrmQBS300(QWidget *parent)
    : TfrmReportLauncher(parent)
{
    setObjectName(QStringLiteral("frmQBS300"));
    setWindowTitle(QStringLiteral("개인별 출퇴근 사진 조회"));
    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
    medSearchWORK_FROM_DATE = s.maskEdit(
        QStringLiteral("medSearchWORK_FROM_DATE"), QStringLiteral("조회일자"), QStringLiteral("9999-99-99;1;_"), 80);
    medSearchWORK_TO_DATE = s.maskEdit(
        QStringLiteral("medSearchWORK_TO_DATE"), QStringLiteral("~"), QStringLiteral("9999-99-99;1;_"), 80);
}

void TfrmQBS300::FormCreate()
{
    TfrmReportLauncher::FormCreate();
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    const QString today = GetToday(true);
    medSearchWORK_FROM_DATE->setText(today);
    medSearchWORK_TO_DATE->setText(today);
    SetEmpPopup(ppwSearchEMP_NO, {}, kRightsFlags, kFilterMode, {}, false, {}, {}, {}, 2);
    SetButtonState();
}

QString TfrmQBS300::ReportParams() const
{
    // The order is fixed: employee, start, end. Number 12345678 with 2024-03-01 and 2024-03-31
    // gives "/rp [12345678][2024-03-01][2024-03-31]".
    return report::parameterString(
        { edtSearchEMP_NO->text(), medSearchWORK_FROM_DATE->text(), medSearchWORK_TO_DATE->text() });
}

bool TfrmQBS300::MayView(const QString &empNo) const
{
    // Counts the employee's rows that remain under the rights filter. The filter text has to open
    // the condition itself, because the part added after it starts with AND. The number is bound
    // and not pasted in, so a quote in it stays part of the value.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT COUNT(*) FROM QA010MS A ")
            + DeptRightsFilter(kRightsFlags, kFilterMode, {}, false, {}, QStringLiteral("A"))
            + QStringLiteral(" AND A.EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    // COUNT(*) gives a row even when nothing matches, so the value decides: 0 means no right or no
    // such employee, and the two cases are not told apart.
    return q.next() && q.int64(0) > 0;
}

void TfrmQBS300::DoSearch()
{
    const QString empNo = edtSearchEMP_NO->text();
    if (!empNo.isEmpty() && !MayView(empNo)) {
        Refuse(edtSearchEMP_NO, QStringLiteral("조회 권한이 없는 사원입니다."), QStringLiteral("조회불가"));
        SetButtonState();
        return;
    }
    OpenDefinition(QStringLiteral("EMP_NO_WORK_IMG.mrd"), ReportParams());
    SetButtonState();
}

// The search number gets its name (the binding's exit).
void TfrmQBS300::ControlExit(QWidget *control)
{
    TfrmReportLauncher::ControlExit(control);
    binding::controlExit(this, control);
}

void TfrmQBS300::ControlEnter(QWidget *control)
{
    TfrmReportLauncher::ControlEnter(control);
    EnterControl(this, control);
}
