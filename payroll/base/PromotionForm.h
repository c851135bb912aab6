#pragma once

#include "framework/forms/ListForm.h"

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

// The common part of the salary-step promotion screens: the search panel of the staff eligible for
// a promotion, the promotion panel ("승호단계", "승호일자", "승호") and the list. A screen builds its
// grid `rgrDef` over `cdsDef` and runs its own search. Reserved to the HR department.
class PromotionForm : public TfrmListForm
{
    Q_OBJECT
public:
    explicit PromotionForm(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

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

protected:
    // The conditions of the search panel; false (after the message, in mode 0) when a date is not
    // valid.
    bool conditions(insa::payroll::PromotionConditions &c);
    // Opens the list from a statement with its parameters and refreshes the controls.
    void openList(const QString &sql, const QList<QPair<QString, QString>> &params);
    // The record count, the toolbar and the promotion controls (usable in browse mode with rows).
    void ListStateSet() override;
};
