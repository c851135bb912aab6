#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"
#include "payroll/RunSearch.h"

class TfrmQDP170;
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

// "급상여 명세서": for one pay run, every employee whose pay base asks for a printed statement, with
// the pay totals; prints one statement per employee on the statement stationery (TfrmQDP170) and
// exports the list to Excel. Reads only; reserved to the HR department.
class TfrmQDS170 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQDS170(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void ControlEnter(QWidget *control) override;

    // The print form over the listed statements with the title and the remark; the caller runs
    // and frees it.
    TfrmQDP170 *CreateStatements();

    insa::widgets::MaskEdit *medSearchPAY_YM = nullptr;
    TPopupBtn *ppwSearchPAY_YM = nullptr;
    insa::widgets::Edit *edtSearchPAY_CODE = nullptr;
    TPopupBtn *ppwSearchPAY_CODE = nullptr;
    insa::widgets::Label *wlbSearchPAY_NAME = nullptr;
    insa::widgets::RadioGroup *grpSearchEMP_KIND_CODE = nullptr;
    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;
    TQWorkVar WorkVar;
    // The statement remark of the searched run (QD100MS.PAY_CONT).
    QString StatementRemark;

private:
    insa::payroll::RunSearch m_search;
};
