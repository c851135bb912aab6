#pragma once

#include <QString>

class TfrmZQI020;
class TPopupBtn;
namespace insa::forms {
class Builder;
}
namespace insa::widgets {
class Edit;
class Label;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

namespace insa::payroll {

// The conditions of one regular pay run on the search panel of the run's lists (statements,
// bank transfers): "급상여년월" with the run look-up (which fills month, pay code and pay name),
// "급상여구분" with the Q047 look-up and the pay name.
struct PayRunSearch
{
    widgets::MaskEdit *medSearchPAY_YM = nullptr;
    TPopupBtn *ppwSearchPAY_YM = nullptr;
    widgets::Edit *edtSearchPAY_CODE = nullptr;
    TPopupBtn *ppwSearchPAY_CODE = nullptr;
    widgets::Label *wlbSearchPAY_NAME = nullptr;

    // Adds the controls to the search row of `form`.
    void build(TfrmZQI020 *form, forms::Builder &search);
    // Both look-ups limited to the regular pay codes (below '70').
    void setPopups() const;
    // 'YYYYMM' and 'YYYY-MM' of the month edit; the trimmed pay code.
    QString month() const;
    QString shownMonth() const;
    QString payCode() const;
    // The month and the pay code must be given: otherwise "급상여년월을 제대로 입력하세요." or
    // "급상여구분을 제대로 입력하세요." (caption "조건오류"), the focus goes to the field, the
    // screen returns to idle and the result is false.
    bool check(TfrmZQI020 *form) const;
};

// The "사원구분" radio group of the run lists, "전체" first, and the EmpKindFilter bits of its
// checked button.
widgets::RadioGroup *addEmpKindGroup(forms::Builder &search, bool withOfficersAndRegular);
int empKindBits(const widgets::RadioGroup *group);

} // namespace insa::payroll
