#include "payroll/RunSearch.h"

#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ZQI020.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/Months.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

namespace insa::payroll {

RunSearch RunSearch::build(forms::Builder &line, widgets::MaskEdit *&month, TPopupBtn **runLookup, widgets::Edit *&code,
    TPopupBtn *&codeLookup, widgets::Label *&name)
{
    RunSearch s;
    s.month = month = line.maskEdit(
        QStringLiteral("medSearchPAY_YM"), QStringLiteral("급상여년월"), QStringLiteral("9999-99;0;_"), 70);
    if (runLookup)
        s.runLookup = *runLookup = line.add<TPopupBtn>(QStringLiteral("ppwSearchPAY_YM"));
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

bool RunSearch::check(TfrmZQI020 *form) const
{
    QWidget *wrong = nullptr;
    QString text;
    if (!validMonth(monthText())) {
        wrong = month;
        text = QStringLiteral("급상여년월을 제대로 입력하세요.");
    } else if (codeText().size() != 2) {
        wrong = code;
        text = QStringLiteral("급상여구분을 제대로 입력하세요.");
    }
    if (!wrong)
        return true;
    settings::refuseInput(wrong, text, QStringLiteral("조건오류"));
    form->Mode = 0;
    form->SetButtonState();
    return false;
}

void RunSearch::offerRegularRuns(QWidget *form) const
{
    if (runLookup) {
        OnClick(runLookup) = [form, c = code, n = name, m = month](QObject *sender) {
            LookupCodeNameDB(form, sender, c, n, m);
        };
        SetCodePopup(runLookup, 11, QString(), SqlExpr(" and PAY_CODE < '70' "), 2);
    }
    SetCodePopup(codeLookup, 0, QStringLiteral("Q047"), SqlExpr(" and DETAIL < '70' "), 2);
}

} // namespace insa::payroll
