/*
 * Builds and serves the search line for one pay run. build() creates the controls and returns them
 * as a RunSearch value, which the screen keeps to fill the line, attach the look-ups and check the
 * input before a search. The optional controls stay null when the screen does not ask for them.
 */
#include "payroll/RunSearch.h"

#include "database/procs/payroll/Months.h"
#include "database/procs/payroll/PaidMonth.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ZQI020.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

#include <utility>

namespace insa::payroll {

RunSearch RunSearch::build(forms::Builder &line, widgets::MaskEdit *&month, TPopupBtn **runLookup, widgets::Edit *&code,
    TPopupBtn *&codeLookup, widgets::Label *&name, widgets::MaskEdit **toMonth, TPopupBtn **toRunLookup)
{
    const QString mask = QStringLiteral("9999-99;0;_");
    RunSearch s;
    s.month = month = line.maskEdit(QStringLiteral("medSearchPAY_YM"), QStringLiteral("급상여년월"), mask, 70);
    if (runLookup)
        s.runLookup = *runLookup = line.add<TPopupBtn>(QStringLiteral("ppwSearchPAY_YM"));
    // The second run look-up is considered only inside this branch, so asking for it without a
    // second month has no effect.
    if (toMonth) {
        s.toMonth = *toMonth = line.maskEdit(QStringLiteral("medSearch2PAY_YM"), QStringLiteral("~"), mask, 70);
        if (toRunLookup)
            s.toRunLookup = *toRunLookup = line.add<TPopupBtn>(QStringLiteral("ppwSearch2PAY_YM"));
    }
    s.code = code = line.edit(QStringLiteral("edtSearchPAY_CODE"), QStringLiteral("급상여구분"), 30, 2);
    s.codeLookup = codeLookup = line.add<TPopupBtn>(QStringLiteral("ppwSearchPAY_CODE"));
    s.name = name = line.label(QStringLiteral("wlbSearchPAY_NAME"), QString());
    name->setMinimumWidth(100);
    return s;
}

QString RunSearch::monthText() const
{
    return month->text().remove(u'-').trimmed();
}

QString RunSearch::codeText() const
{
    return code->text().trimmed();
}

bool refuseSearch(TfrmZQI020 *form, QWidget *wrong, const QString &text)
{
    form->Refuse(wrong, text, QStringLiteral("조건오류"));
    // Mode is reset before the buttons are set, so that they are set for Mode 0.
    form->Mode = 0;
    form->SetButtonState();
    return false;
}

bool refuseMonth(TfrmZQI020 *form, QWidget *month)
{
    return refuseSearch(form, month, QStringLiteral("급상여년월을 제대로 입력하세요."));
}

bool RunSearch::check(TfrmZQI020 *form) const
{
    if (!validMonth(monthText()))
        return refuseMonth(form, month);
    // The length alone is tested: '01' passes, '1' and an empty code are refused.
    if (codeText().size() != 2)
        return refuseSearch(form, code, QStringLiteral("급상여구분을 제대로 입력하세요."));
    return true;
}

void RunSearch::offerRegularRuns(QWidget *form) const
{
    // Pairs each run look-up with the month it fills; a look-up that was not built is null and
    // skipped.
    for (auto [lookup, filled] : { std::pair { runLookup, month }, { toRunLookup, toMonth } }) {
        if (!lookup)
            continue;
        // The handler copies the control pointers instead of capturing this, so it does not depend
        // on how long this RunSearch value lives.
        OnClick(lookup)
            = [form, c = code, n = name, m = filled](QObject *sender) { LookupCodeNameDB(form, sender, c, n, m); };
        // The codes are compared as text: '69' is offered, '70' is not.
        SetCodePopup(lookup, 11, QString(), SqlExpr(" and PAY_CODE < '70' "), 2);
    }
    SetCodePopup(codeLookup, 0, QStringLiteral("Q047"), SqlExpr(" and DETAIL < '70' "), 2);
}

void RunSearch::openOnRegularPay(QWidget *form, const TQWorkVarFields &work) const
{
    month->setText(procs::payroll::openingPayMonth(TfrmZZI000::dbsDB(), work));
    code->setText(procs::payroll::kRegularPay);
    // Comes after the code is set, because the name is looked up from it.
    LookupCodeName(form, code);
}

} // namespace insa::payroll
