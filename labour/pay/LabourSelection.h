#pragma once

#include "database/procs/labour/records/ListConditions.h"
#include "framework/forms/FormBuilder.h"

class TfrmZQI020;

// The labourer selection of the search panel that the wage master and the monthly entry screens
// share: the condition dates ("조건일자"), "기준일자", the reception or contract basis, the name
// (names that begin with it) and, on the entry screens, the birth date.
struct LabourSelection
{
    insa::widgets::MaskEdit *medOptBgnDate = nullptr;
    insa::widgets::MaskEdit *medOptEndDate = nullptr;
    insa::widgets::CheckBox *chbDate_Stan = nullptr;
    insa::widgets::RadioGroup *rgpSelectData = nullptr;
    insa::widgets::Edit *edtS_Name = nullptr;
    insa::widgets::Edit *edtBirth_Day = nullptr;

    // The controls on the search panel; `birthDay` adds "생년월일".
    static LabourSelection build(insa::forms::Builder &search, bool birthDay);
    // The start: five months before the workstation's date to that date, by reception date.
    void reset() const;
    // "기준일자" ticked disables the start date and the basis.
    void stanClicked() const;
    // The conditions with a contract start required; the dates empty when they are no dates.
    insa::labour::ListConditions conditions(TfrmZQI020 &form) const;
    // Both dates must be dates: otherwise "조회 조건일자는 반드시 입력하세요" and the form back to
    // idle. True when the search may run.
    bool checkDates(TfrmZQI020 &form, const insa::labour::ListConditions &c) const;
};
