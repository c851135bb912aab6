#pragma once

#include "database/procs/personnel/rules/OrderRules.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/RecordForm.h"

class TPopupBtn;
class TDeptBtn;

// Personnel orders and their confirmation ("발령처리"): the orders of one batch (order number)
// are entered, checked against the employee's other orders (OrderRules.h) and confirmed one by
// one or as a whole batch through PR_QAI150_01. Reserved to the HR department.
class TfrmQAI150 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQAI150(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    // The current order still exists unconfirmed; otherwise the refusal with caption action + "불가".
    bool CheckEditable(const QString &action);
    // The order-code edit holds one of the comma-separated codes ("13, 32").
    bool AnnCodeIn(const QString &list) const;

    insa::widgets::Edit *edtSearchANN_NO;
    TPopupBtn *ppwSearchANN_NO;
    insa::widgets::Label *wlbSearchANN_NO_NAME;
    insa::widgets::Button *bbtFixOne;
    insa::widgets::Button *bbtFixAll;
    insa::data::DataSet *cdsList;
    insa::widgets::Grid *rgrList;
    insa::widgets::Panel *panListInput;
    insa::widgets::DBEdit *dedEMP_NO;
    TPopupBtn *ppwEMP_NO;
    insa::widgets::DBEdit *dedEMP_K_NAME;
    insa::widgets::MaskEdit *medANN_DATE;
    insa::widgets::DBEdit *dedANN_CODE;
    TPopupBtn *ppwANN_CODE;
    insa::widgets::DBEdit *dedANN_NAME;
    insa::widgets::DBEdit *dedANN_REAS_CODE;
    TPopupBtn *ppwANN_REAS_CODE;
    insa::widgets::DBEdit *dedANN_REAS_NAME;
    insa::widgets::DBEdit *dedANN_POS_CODE;
    TPopupBtn *ppwANN_POS_CODE;
    insa::widgets::DBEdit *dedANN_POS_NAME;
    insa::widgets::DBEdit *dedANN_CLS_CODE;
    TPopupBtn *ppwANN_CLS_CODE;
    insa::widgets::DBEdit *dedANN_CLS_NAME;
    insa::widgets::DBEdit *dedANN_DUTY_CODE;
    TPopupBtn *ppwANN_DUTY_CODE;
    insa::widgets::DBEdit *dedANN_DUTY_NAME;
    insa::widgets::DBEdit *dedANN_WORK_CODE;
    TPopupBtn *ppwANN_WORK_CODE;
    insa::widgets::DBEdit *dedANN_WORK_NAME;
    insa::widgets::DBEdit *dedANN_AFF_DEPT_CODE;
    TDeptBtn *ppdANN_AFF_DEPT_CODE;
    insa::widgets::DBEdit *dedANN_AFF_DEPT_NAME;
    insa::widgets::DBEdit *dedANN_ACC_DEPT_CODE;
    TDeptBtn *ppdANN_ACC_DEPT_CODE;
    insa::widgets::DBEdit *dedANN_ACC_DEPT_NAME;
    insa::widgets::DBEdit *dedANN_FIX_DATE;
    insa::widgets::MaskEdit *medANN_REIN_DATE;
    insa::widgets::DBEdit *dedANN_REM;
    insa::widgets::DBCheckBox *dckANN_INTER_YN;

public Q_SLOTS:
    void bbtFixOneClick();
    void bbtFixAllClick();

private:
    void dedEMP_NOChange(QObject *sender);
    void ppwEMP_NOClick(QObject *sender);
    void ppwEMP_NOMouseUp(QObject *sender);
    void cdsListAfterInsert(QObject *sender);
    // The fields that the order code opens; the others are locked (and emptied while editing).
    void SetAnnCodeInput();
    insa::personnel::OrderValues currentOrder() const;
    QString field(const QString &name) const;
    // Shows a refusal of the rules and focuses the control of its field.
    void refuse(const insa::personnel::OrderRefusal &refusal);
    void setDeptDate(TDeptBtn *button);

protected:
    // The fields the order code opens, the Allow flags and the confirmation buttons.
    void InputStateSet(int state) override;
};

namespace insa::personnel {

// The columns of an order list over QA140MS A (with the employee C), from ANN_SEQ_NO on: the
// order's codes with their names, ANN_NO and ANN_FIX_DATE. Shared by the order screens.
QString orderCodeColumnsSQL();
// Paints the empty confirmation-date cells (unconfirmed orders) of an order grid.
void markUnconfirmed(widgets::Grid *grid);

} // namespace insa::personnel
