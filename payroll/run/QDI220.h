#pragma once

#include "framework/forms/RecordForm.h"
#include "payroll/RunSearch.h"

class TDeptBtn;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBEdit;
class Edit;
class Grid;
class Label;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// The accounting department of the pay results of one run (QD110MS.PAY_ACC_DEPT_CODE), which the
// cost reports by accounting department group by: the run's results with a department valid on
// the 15th of the pay month, and the change of one employee's department. Leavers' settlements are
// not listed; the closing of the run does not stop the change (the confirmed copy keeps its own).
class TfrmQDI220 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQDI220(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    insa::widgets::MaskEdit *medSearchPAY_YM = nullptr;
    insa::widgets::Edit *edtSearchPAY_CODE = nullptr;
    TPopupBtn *ppwSearchPAY_CODE = nullptr;
    insa::widgets::Label *wlbSearchPAY_NAME = nullptr;
    insa::widgets::RadioGroup *rdgSearchEMP_KIND = nullptr;
    insa::data::DataSet *cdsQD220 = nullptr;
    insa::widgets::Grid *rdgQD220 = nullptr;
    insa::widgets::DBEdit *dbeDept_Code = nullptr;
    TDeptBtn *ppdACC_DEPT_CODE = nullptr;
    insa::widgets::DBEdit *dbeR_Name = nullptr;

private:
    QString month() const; // 'YYYYMM'
    QString payCode() const;
    QString referenceDate() const; // the 15th of the pay month
    insa::payroll::RunSearch m_search;
    QString m_searchedMonth, m_searchedCode;
};
