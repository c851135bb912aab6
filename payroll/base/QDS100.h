#pragma once

#include "framework/forms/ListForm.h"

#include <QList>

class QCheckBox;
class TPopupBtn;
class TDeptBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Edit;
class Grid;
class Label;
} // namespace insa::widgets

// "급여기본 조회": the pay bases of many employees, filtered by employee data, bank, insurance
// grades and the flags and family counts of the pay base; a double click opens the pay base
// screen on the row's employee. Reads only; reserved to the HR department.
class TfrmQDS100 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQDS100(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    void rgrDefDblClick();

    insa::widgets::Edit *edtSearchEMP_NO = nullptr, *edtSearchPAY_BANK_CODE = nullptr,
                        *edtSearchEMP_AFF_DEPT_CODE = nullptr, *edtSearchEMP_ACC_DEPT_CODE = nullptr,
                        *edtSearchEMP_STAY_CODE = nullptr, *edtSearchEMP_KIND_CODE = nullptr,
                        *edtSearchEMP_CLS_CODE = nullptr, *edtSearchEMP_SAL_CLS_CODE = nullptr,
                        *edtSearchPAY_NPNS_GRADE = nullptr, *edtSearchPAY_HINS_GRADE = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr, *ppwSearchPAY_BANK_CODE = nullptr, *ppwSearchEMP_STAY_CODE = nullptr,
              *ppwSearchEMP_KIND_CODE = nullptr, *ppwSearchEMP_CLS_CODE = nullptr, *ppwSearchEMP_SAL_CLS_CODE = nullptr;
    TDeptBtn *ppdSearchEMP_AFF_DEPT_CODE = nullptr, *ppdSearchEMP_ACC_DEPT_CODE = nullptr;
    // Three-state flag boxes (checked 'Y', cleared 'N', undecided any non-empty value) and count
    // boxes (checked more than 0, cleared 0, undecided no condition).
    QCheckBox *chkSearchPAY_SPEC_PRT_YN = nullptr, *chkSearchPAY_CEXP_DEDU_YN = nullptr,
              *chkSearchPAY_RET_CALC_YN = nullptr, *chkSearchEMP_LUNI_YN = nullptr,
              *chkSearchPAY_HMND_MATE_YN = nullptr, *chkSearchPAY_HMND_WOMN_YN = nullptr,
              *chkSearchPAY_EINS_YN = nullptr;
    QCheckBox *chkSearchPAY_HMND_PRNT_CNT = nullptr, *chkSearchPAY_HMND_BRTH_CNT = nullptr,
              *chkSearchPAY_HMND_CHLD_CNT = nullptr, *chkSearchPAY_HMND_OLD_CNT = nullptr,
              *chkSearchPAY_HMND_OBS_CNT = nullptr, *chkSearchPAY_HMND_REAR_CNT = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;
};
