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

// The issued family facility passes (QIS090), HR users only: by employee, issue dates, pass
// number and whether a pass was printed more than once; Excel of the list.
class TfrmQIS090 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQIS090(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void SetButtonState() override;

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::MaskEdit *medSearchISSU_DATE_From = nullptr;
    insa::widgets::MaskEdit *medSearchISSU_DATE_To = nullptr;
    insa::widgets::Edit *edtSearchISSU_NO = nullptr;
    QRadioButton *rbtAll = nullptr;
    QRadioButton *rbtReissued = nullptr;
    QRadioButton *rbtNotReissued = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;
};
