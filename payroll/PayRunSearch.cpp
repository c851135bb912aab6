/*
 * Puts the month and pay code of a pay run on a form's search row and turns them into values for
 * its query. PayRunSearch::build must run first, because the other methods use the control
 * pointers it sets; setPopups then configures the look-ups, and check tells whether month and
 * payCode are fit for use. The two functions for the employee kind group work without the struct.
 */
#include "payroll/PayRunSearch.h"

#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/EmpSql.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

namespace insa::payroll {

void PayRunSearch::build(TfrmZQI020 *form, forms::Builder &s)
{
    medSearchPAY_YM = s.maskEdit(
        QStringLiteral("medSearchPAY_YM"), QStringLiteral("급상여년월"), QStringLiteral("9999-99;0;_"), 70);
    ppwSearchPAY_YM = s.add<TPopupBtn>(QStringLiteral("ppwSearchPAY_YM"));
    edtSearchPAY_CODE = s.edit(QStringLiteral("edtSearchPAY_CODE"), QStringLiteral("급상여구분"), 30, 2);
    ppwSearchPAY_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchPAY_CODE"));
    wlbSearchPAY_NAME = s.label(QStringLiteral("wlbSearchPAY_NAME"), QString());
    wlbSearchPAY_NAME->setMinimumWidth(100);
    // The handler keeps both pointers, so this struct must stay at its address for as long as the
    // button can be clicked; a copy would not be the one the handler uses.
    OnClick(ppwSearchPAY_YM) = [form, this](QObject *sender) {
        LookupCodeNameDB(form, sender, edtSearchPAY_CODE, wlbSearchPAY_NAME, medSearchPAY_YM);
    };
}

void PayRunSearch::setPopups() const
{
    // PAY_CODE is compared as text: '69' is offered, '70' is not.
    SetCodePopup(ppwSearchPAY_YM, 11, QString(), SqlExpr(" and PAY_CODE < '70' "), 2);
    SetCodePopup(ppwSearchPAY_CODE, 0, QStringLiteral("Q047"), SqlExpr(" and DETAIL < '70' "), 2);
}

QString PayRunSearch::month() const
{
    return medSearchPAY_YM->text().remove(u'-').trimmed();
}

QString PayRunSearch::shownMonth() const
{
    const QString m = month();
    return m.left(4) + u'-' + m.mid(4);
}

QString PayRunSearch::payCode() const
{
    return edtSearchPAY_CODE->text().trimmed();
}

bool PayRunSearch::check(TfrmZQI020 *form) const
{
    auto refuse = [form](QWidget *control, const QString &text) {
        settings::refuseInput(control, text, QStringLiteral("조건오류"));
        form->Mode = 0;
        form->SetButtonState();
        return false;
    };
    // The length is tested first, so shownMonth splits six characters: 202402 becomes 2024-02 and
    // is tested as 2024-02-01, while 202413 fails as a date.
    if (month().size() != 6 || !IsValidDate(shownMonth() + QStringLiteral("-01"), false))
        return refuse(medSearchPAY_YM, QStringLiteral("급상여년월을 제대로 입력하세요."));
    if (payCode().size() != 2)
        return refuse(edtSearchPAY_CODE, QStringLiteral("급상여구분을 제대로 입력하세요."));
    return true;
}

widgets::RadioGroup *addEmpKindGroup(forms::Builder &s, bool withOfficersAndRegular)
{
    QStringList items { QStringLiteral("전체"), QStringLiteral("임원"), QStringLiteral("정규직"), QStringLiteral("계약직") };
    if (withOfficersAndRegular)
        items << QStringLiteral("임원+정규");
    auto *group = s.radioGroup(QStringLiteral("grpSearchEMP_KIND_CODE"), QStringLiteral("사원구분"), items, int(items.size()));
    group->setItemIndex(0);
    return group;
}

int empKindBits(const widgets::RadioGroup *group)
{
    static constexpr int kBits[] = { EmpKindAll, EmpKindRegular, EmpKindContract, EmpKindOther,
        EmpKindRegular | EmpKindContract };
    // An index outside the table, such as -1 for no checked button, counts as EmpKindAll.
    const int i = group->itemIndex();
    return i >= 0 && i < int(std::size(kBits)) ? kBits[i] : EmpKindAll;
}

} // namespace insa::payroll
