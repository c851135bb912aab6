#pragma once

#include "framework/lib/WorkPeriod.h"

#include <QString>

class QGroupBox;
class QRadioButton;
class QWidget;
class TPopupBtn;
namespace insa::forms {
class Builder;
}
namespace insa::widgets {
struct CellStyle;
}

// Search controls and cell colours that the staff attendance screens of a pay month share.
namespace insa::attendance {

// The group "사원구분" of the search panel: "전체", "정규직" and "계약직"
// (rbtSearchEMP_KIND_CODE_All, _02, _03).
struct EmpKindRadios
{
    QGroupBox *group = nullptr;
    QRadioButton *all = nullptr;
    QRadioButton *regular = nullptr;
    QRadioButton *contract = nullptr;
};
EmpKindRadios addEmpKindRadios(forms::Builder &search);

// The employee look-up of a month: employees other than kind '01' in service from the pay day of
// the month before to the day before the pay day (the current pay month when `monthEditText`,
// 'YYYY-MM', is not a month), seen with the rights `flags`; its parameters are then filled.
void SetMonthEmpPopup(TPopupBtn *button, QWidget *form, const QString &monthEditText, const TQWorkVar &var, int flags);

} // namespace insa::attendance
