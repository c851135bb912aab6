#pragma once

#include "framework/forms/ZQI020.h"

class QSpinBox;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::payroll {
struct PromotionConditions;
}
namespace insa::widgets {
class Button;
class Edit;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// "승호처리": the staff eligible for a salary-step promotion, selected by conditions, with their
// previous and current steps; "승호" raises the step of every listed employee by the chosen number
// of steps from the chosen date (the master's current step and a salary-step history row). Reserved
// to the HR department.
class TfrmQDI110 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQDI110(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoCancel() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    void bbtPromoteClick();

    insa::widgets::Edit *edtSearchEMP_NO = nullptr, *edtSearchEMP_CLS_CODE = nullptr,
                        *edtSearchEMP_SAL_CLS_CODE = nullptr, *edtSearchEMP_POS_CODE = nullptr,
                        *edtSearchEMP_STAY_CODE = nullptr, *edtSearchEMP_DUTY_CODE = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr, *ppwSearchEMP_CLS_CODE = nullptr, *ppwSearchEMP_SAL_CLS_CODE = nullptr,
              *ppwSearchEMP_POS_CODE = nullptr, *ppwSearchEMP_STAY_CODE = nullptr, *ppwSearchEMP_DUTY_CODE = nullptr;
    insa::widgets::MaskEdit *medSearchWORK_FROM_DATE = nullptr, *medSearchWORK_TO_DATE = nullptr,
                            *medSearchENT_FROM_DATE = nullptr, *medSearchENT_TO_DATE = nullptr;
    QSpinBox *speSTEP_CNT = nullptr;
    insa::widgets::MaskEdit *medPROMOTE_DATE = nullptr;
    insa::widgets::Button *bbtPromote = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

private:
    // The conditions of the search panel; false (after the message) when a date is not valid.
    bool conditions(insa::payroll::PromotionConditions &c);
    void refreshControls();
};
