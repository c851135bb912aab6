#pragma once

#include "framework/forms/ListForm.h"

class QRadioButton;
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

// "새마을금고 공제내역 조회": the credit-union payments (QD080DT) of every contract and employee,
// filtered by employee, kind of contract, payment date and origin (pay run or by hand). Read-only;
// open to every user with the menu entry.
class TfrmQDS070 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQDS070(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::Edit *edtSearchKFCC_CODE = nullptr;
    TPopupBtn *ppwSearchKFCC_CODE = nullptr;
    insa::widgets::Label *wlbSearchKFCC_NAME = nullptr;
    insa::widgets::MaskEdit *medSearchKFCC_DEDU_DATE_From = nullptr, *medSearchKFCC_DEDU_DATE_To = nullptr;
    QRadioButton *rbtSearchKFCC_PAY_DEDU_YN_All = nullptr, *rbtSearchKFCC_PAY_DEDU_YN_Y = nullptr,
                 *rbtSearchKFCC_PAY_DEDU_YN_N = nullptr;

    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;
};
