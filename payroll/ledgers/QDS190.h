#pragma once

#include "database/procs/payroll/LedgerSql.h"
#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"
#include "payroll/RunSearch.h"

class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Edit;
class Grid;
class Label;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// "급상여 지급/공제 조회": pay results with one column for every item of the allowance and
// deduction catalogues (built when the screen opens, in the catalogues' order) and a totals row;
// one run, or one employee's results. Reserved to the HR department; exports to Excel, no print.
class TfrmQDS190 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQDS190(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void ControlEnter(QWidget *control) override;
    // The item columns after the sixteen fixed ones, and ItemColumnsSQL.
    void BuildItemColumns();

    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::widgets::MaskEdit *medSearchPAY_YM;
    TPopupBtn *ppwSearchPAY_YM;
    insa::widgets::Edit *edtSearchPAY_CODE;
    TPopupBtn *ppwSearchPAY_CODE;
    insa::widgets::Label *wlbSearchPAY_NAME;
    insa::widgets::RadioGroup *grpSearchEMP_KIND_CODE;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;

    TQWorkVar WorkVar;

private:
    QList<insa::payroll::LedgerItem> m_allowances, m_deductions;
    insa::payroll::RunSearch m_search;
};
