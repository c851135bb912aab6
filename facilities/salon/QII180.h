#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"

class QGroupBox;
class QRadioButton;
namespace insa::data {
class DataSet;
}
namespace insa::facilities {
enum class SalonPayee;
}
namespace insa::widgets {
class Edit;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// 미용실 급여반영: the salon visits of a pay month's period, and their transfer into pay
// deductions: "상시직적용" for regular employees (QD042DT), "AB적용" for A/B labourers (QG124DT).
// Reserved to the HR department. A transfer is one transaction that takes only the visits not yet
// deducted, adds them to the month's deduction rows and marks them; a closed month is refused.
class TfrmQII180 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQII180(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void SetButtonState() override;

    void bbtCompleteClick();
    void bbtComplete_ABClick();

    // The visits of :pFROM..:pTO: employees' and labourers' visits as the kind chooses ("전체"
    // every amount, "상시" employees and "A/B" labourers with an amount other than 0).
    static QString VisitListSql(bool employees, bool labourers);

    TQWorkVar WorkVar;
    TQPayCloseArray PayClose;

    insa::widgets::MaskEdit *medSearchPAY_YM;
    QGroupBox *grpSearchEMP_KIND_CODE;
    QRadioButton *rbtSearchEMP_KIND_CODE_All;
    QRadioButton *rbtSearchEMP_KIND_CODE_01;
    QRadioButton *rbtSearchEMP_KIND_CODE_02;
    insa::widgets::Edit *edtPAY_CLOSE_OX;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
    insa::widgets::Button *bbtComplete;
    insa::widgets::Button *bbtComplete_AB;

protected:
    // The closing mark goes with the list.
    void BrowsingEnded() override;

private:
    // The typed month ('YYYYMM') with its period in WorkVar; empty after the refusal of a bad one.
    QString checkedMonth();
    void transfer(insa::facilities::SalonPayee payee);
};
