#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"
#include "payroll/statistics/LineStats.h"

class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Edit;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "기간별 급여조회": the pay results of a range of pay months, one row per month and pay code
// (codes below '10'), with head count, fixed pay, bonus and the counted items, and a total row.
// Narrowed by employee number, pay code (prefixes) and employee kind. Reads only; reserved to the
// HR department.
class TfrmQDS310 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQDS310(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::MaskEdit *medSearchPAY_YM = nullptr;
    insa::widgets::MaskEdit *medSearch2PAY_YM = nullptr;
    TPopupBtn *ppwSearchPAY_YM = nullptr;
    insa::widgets::Edit *edtSearchPAY_CODE = nullptr;
    TPopupBtn *ppwSearchPAY_CODE = nullptr;
    insa::widgets::Label *wlbSearchPAY_NAME = nullptr;
    insa::payroll::KindRadios kinds;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrdef = nullptr;

    TQWorkVar WorkVar;
};
