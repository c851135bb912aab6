#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"

class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class Edit;
class Grid;
class Label;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// "퇴직자 급여 정산": the employees who left within a date range, whether their retirement
// settlement is pending and whether their last pay is settled; "정산" settles the last regular pay
// of one leaver (PR_QDI140_01 for him alone), "급여대장적치반영" marks his settlement as having taken
// the accumulated days off into the pay ledger. Reserved to the HR department.
class TfrmQDI210 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQDI210(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlExit(QWidget *control) override;
    void bbtCalcPayClick();
    void bbtC003CompleteClick();

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::MaskEdit *medSearchRCAL_RET_DATE_From = nullptr, *medSearchRCAL_RET_DATE_To = nullptr;
    insa::widgets::RadioGroup *rdgSearchRCAL_TARG = nullptr, *rdgSearchCALC_PAY = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;
    insa::widgets::Button *bbtCalcPay = nullptr, *bbtC003Complete = nullptr;

    TQWorkVar WorkVar;

protected:
    void ListStateSet() override;

private:
    void search(bool byUser);
    QString field(const char *name) const;

    QString m_empNo; // the leaver the list returns to
};
