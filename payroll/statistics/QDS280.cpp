/*
 * Opens the report year_pay.mrd for one employee number and one month. FormCreate fills in the
 * current work month and sets up the employee look-up before it checks the user's right to the
 * screen. DoSearch lets the employee number pass a check first and then hands month and number to
 * the report as text.
 */
#include "payroll/statistics/QDS280.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;
using forms::Builder;

TfrmQDS280::TfrmQDS280(QWidget *parent)
    : TfrmPayReportQuery(QStringLiteral("frmQDS280"), QStringLiteral("개인별 급여조회"),
        { { QString(), QStringLiteral("year_pay.mrd") } }, parent)
{
    Builder s(panSearch);
    medSearchWORK_BGN_MONT = s.maskEdit(
        QStringLiteral("medSearchWORK_BGN_MONT"), QStringLiteral("조회년월"), QStringLiteral("9999-99;0;_"), 70);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
    s.layout()->addStretch(1);
}

void TfrmQDS280::FormCreate()
{
    TfrmPayReportQuery::FormCreate();
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_BGN_MONT->setText(WorkVar.CurMonth);
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    if (!CheckHrScreen(this))
        return;
    SetButtonState();
}

void TfrmQDS280::DoSearch()
{
    // The number is typed text that goes straight into the parameter string below, so it is
    // checked before the string is built.
    if (!payroll::reportValuesAllowed({ edtSearchEMP_NO })) {
        SetButtonState();
        return;
    }
    // Month first, then number, told apart by position alone: "2024-03" and "12345678" give "/rp
    // [202403][12345678]".
    OpenQueryReport(QString(),
        QStringLiteral("/rp [") + medSearchWORK_BGN_MONT->text().remove(u'-') + QStringLiteral("][")
            + edtSearchEMP_NO->text() + QStringLiteral("]"));
    SetButtonState();
}

// The conditions' code edits get their names on leaving.
void TfrmQDS280::ControlExit(QWidget *control)
{
    TfrmPayReportQuery::ControlExit(control);
    binding::controlExit(this, control);
}
