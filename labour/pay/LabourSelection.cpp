/*
 * Puts the labourer selection on a search panel and reads it back as the conditions of a listing.
 * build fills the pointers and must run first, since the other methods use them unchecked, except
 * the optional birth date. A search takes conditions first and hands the result to checkDates,
 * which judges the texts already read, not the controls.
 */
#include "labour/pay/LabourSelection.h"

#include "framework/forms/ZQI020.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QDate>

using namespace insa;

LabourSelection LabourSelection::build(forms::Builder &s, bool birthDay)
{
    LabourSelection out;
    out.medOptBgnDate = s.dateEdit(QStringLiteral("medOptBgnDate"), QStringLiteral("조건일자"));
    s.label(QStringLiteral("lblOptTilde"), QStringLiteral("~"));
    out.medOptEndDate = s.dateEdit(QStringLiteral("medOptEndDate"));
    out.chbDate_Stan = s.check(QStringLiteral("chbDate_Stan"), QStringLiteral("기준일자"));
    out.rgpSelectData = s.radioGroup(QStringLiteral("rgpSelectData"), QString(),
        { QStringLiteral("접수일자기준"), QStringLiteral("계약일자기준") }, 1);
    out.edtS_Name = s.edit(QStringLiteral("edtS_Name"), QStringLiteral("이름"), birthDay ? 80 : 90);
    out.edtS_Name->setAttribute(Qt::WA_InputMethodEnabled, true);
    // Without birthDay the pointer stays null, which conditions tests before reading it.
    if (birthDay)
        out.edtBirth_Day = s.edit(QStringLiteral("edtBirth_Day"), QStringLiteral("생년월일"), 70, 13);
    return out;
}

void LabourSelection::reset() const
{
    const QDate today = QDate::currentDate();
    medOptEndDate->setText(today.toString(Qt::ISODate));
    // addMonths clamps to the end of a shorter month: 2023-07-31 gives 2023-02-28.
    medOptBgnDate->setText(today.addMonths(-5).toString(Qt::ISODate));
    chbDate_Stan->setChecked(false);
    rgpSelectData->setItemIndex(0);
}

void LabourSelection::stanClicked() const
{
    const bool stan = chbDate_Stan->isChecked();
    medOptBgnDate->setEnabled(!stan);
    rgpSelectData->setEnabled(!stan);
}

labour::ListConditions LabourSelection::conditions(TfrmZQI020 &form) const
{
    labour::ListConditions c;
    form.GetDateText(medOptBgnDate, c.bgnDate);
    form.GetDateText(medOptEndDate, c.endDate);
    c.stan = chbDate_Stan->isChecked();
    // An index other than 1, including no selection, counts as basis 0.
    c.basis = rgpSelectData->itemIndex() == 1 ? 1 : 0;
    c.contract = labour::kContractStarted;
    c.name = edtS_Name->text().trimmed();
    c.namePrefix = true;
    if (edtBirth_Day)
        c.birthPrefix = edtBirth_Day->text().trimmed();
    return c;
}

bool LabourSelection::checkDates(TfrmZQI020 &form, const labour::ListConditions &c) const
{
    // The start date is required even while stanClicked has it disabled; disabling leaves its text
    // in place.
    if (!c.bgnDate.isEmpty() && !c.endDate.isEmpty())
        return true;
    TfrmZQI020::Refuse(medOptBgnDate, QStringLiteral("조회 조건일자는 반드시 입력하세요"), QStringLiteral("입력오류"));
    form.Mode = 0;
    form.SetButtonState();
    return false;
}
