/*
 * Shows the pay of a span of months as one of three reports. The index of the checked button in
 * grpGubun is also the key of the report, which ties the constructor's report list to the order of
 * the radio buttons. FormCreate sets both months and the first button; DoSearch checks the pay
 * code and passes months and code to the chosen report.
 */
#include "payroll/statistics/QDS330.h"

#include "database/procs/payroll/PaidMonth.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QRadioButton>

using namespace insa;
using forms::Builder;

// The keys "0", "1" and "2" are the button indexes that DoSearch turns into text. A new layout
// needs an entry here and a button at the same position.
TfrmQDS330::TfrmQDS330(QWidget *parent)
    : TfrmPayReportQuery(QStringLiteral("frmQDS330"), QStringLiteral("기간별 급여조회"),
        { { QStringLiteral("0"), QStringLiteral("PAY_CLS.mrd") },
            { QStringLiteral("1"), QStringLiteral("PAY_ANN_ACC_GUBUN.mrd") },
            { QStringLiteral("2"), QStringLiteral("PAY_ANN_GUBUN.mrd") } },
        parent)
{
    Builder s(panSearch);
    medSearchPAY_YM = s.maskEdit(
        QStringLiteral("medSearchPAY_YM"), QStringLiteral("급상여년월"), QStringLiteral("9999-99;0;_"), 70);
    ppwSearchPAY_YM = s.add<TPopupBtn>(QStringLiteral("ppwSearchPAY_YM"));
    wlbSearchPAY_YM_NAME = s.label(QStringLiteral("wlbSearchPAY_YM_NAME"), QString());
    ppwSearchPAY_YM->hide();
    wlbSearchPAY_YM_NAME->hide();
    medSearch2PAY_YM
        = s.maskEdit(QStringLiteral("medSearch2PAY_YM"), QStringLiteral("~"), QStringLiteral("9999-99;0;_"), 70);
    edtSearchPAY_CODE = s.edit(QStringLiteral("edtSearchPAY_CODE"), QStringLiteral("급상여구분"), 30, 2);
    ppwSearchPAY_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchPAY_CODE"));
    wlbSearchPAY_NAME = s.label(QStringLiteral("wlbSearchPAY_NAME"), QString());
    wlbSearchPAY_NAME->setMinimumWidth(80);
    grpGubun = s.radioGroup(QStringLiteral("grpGubun"), QStringLiteral("조회구분"),
        { QStringLiteral("직급별"), QStringLiteral("인사회계부서별"), QStringLiteral("인사부서별") }, 3);
    // The buttons belong to the group; these pointers and names only give direct access to them,
    // in the order of the captions above.
    rbtCls = grpGubun->button(0);
    rbtAFFACC = grpGubun->button(1);
    rbtAFFDEPT = grpGubun->button(2);
    rbtCls->setObjectName(QStringLiteral("rbtCls"));
    rbtAFFACC->setObjectName(QStringLiteral("rbtAFFACC"));
    rbtAFFDEPT->setObjectName(QStringLiteral("rbtAFFDEPT"));
    ChkUN_AMT = s.check(QStringLiteral("ChkUN_AMT"), QStringLiteral("노조비"));
    s.layout()->addStretch(1);
    // The look-up is handed the pay code edit, its name label and the from-month edit. Its button
    // is hidden above, so a user cannot click it.
    OnClick(ppwSearchPAY_YM) = [this](QObject *sender) {
        LookupCodeNameDB(this, sender, edtSearchPAY_CODE, wlbSearchPAY_NAME, medSearchPAY_YM);
    };
}

void TfrmQDS330::FormCreate()
{
    TfrmPayReportQuery::FormCreate();
    InitFormControls(this, edtSearchPAY_CODE, ppwSearchPAY_CODE);
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    // The latest month paid up to today's pay month.
    const QString month = procs::payroll::openingPayMonth(dbsDB(), WorkVar);
    // Both ends start on the same month, which makes the first span one month long.
    medSearchPAY_YM->setText(month);
    medSearch2PAY_YM->setText(month);
    grpGubun->setItemIndex(0);
    SetCodePopup(ppwSearchPAY_YM, 11, QString(), {}, 2);
    SetCodePopup(ppwSearchPAY_CODE, 0, QStringLiteral("Q047"), {}, 2);
    Viewer->PrepareViewer(120);
    SetButtonState();
}

void TfrmQDS330::DoSearch()
{
    // The pay code is typed text that becomes part of the parameter string, so it is checked
    // before the string is built.
    if (!payroll::reportValuesAllowed({ edtSearchPAY_CODE }))
        return;
    // One of the three buttons is always checked: "직급별" from the start.
    OpenQueryReport(QString::number(qMax(grpGubun->itemIndex(), 0)),
        QStringLiteral("/rp [") + medSearchPAY_YM->text().remove(u'-') + QStringLiteral("] [")
            + medSearch2PAY_YM->text().remove(u'-') + QStringLiteral("] [") + edtSearchPAY_CODE->text()
            + QStringLiteral("]"));
}

// Code edits get their names on leaving, all but the month.
void TfrmQDS330::ControlExit(QWidget *control)
{
    TfrmPayReportQuery::ControlExit(control);
    // The month is checked by the search; its run look-up fills it only when picked.
    if (control == medSearchPAY_YM)
        return;
    binding::controlExit(this, control);
}
