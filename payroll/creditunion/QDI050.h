#pragma once

#include "payroll/creditunion/KfccForm.h"

class QRadioButton;
class TPopupBtn;
namespace insa::widgets {
class DBEdit;
class DBMemo;
class Edit;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "새마을금고 관리": the employees' credit-union contracts (QD080MS), at most 99 per employee,
// numbered within the employee. Values are kept as typed. A contract with payments (QD080DT) is
// not deleted. A double-click hands the contract over to the payment screen (QDI060). Open to
// every user with the menu entry.
class TfrmQDI050 : public TfrmKfccForm
{
    Q_OBJECT
public:
    explicit TfrmQDI050(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::Edit *edtSearchKFCC_CODE = nullptr;
    TPopupBtn *ppwSearchKFCC_CODE = nullptr;
    insa::widgets::Label *wlbSearchKFCC_NAME = nullptr;
    insa::widgets::Edit *edtSearchKFCC_ACCT_NO = nullptr;
    insa::widgets::Edit *edtSearchKFCC_TERM_MON_From = nullptr, *edtSearchKFCC_TERM_MON_To = nullptr;
    insa::widgets::MaskEdit *medSearchKFCC_BGN_DATE_From = nullptr, *medSearchKFCC_BGN_DATE_To = nullptr,
                            *medSearchKFCC_END_DATE_From = nullptr, *medSearchKFCC_END_DATE_To = nullptr,
                            *medSearchKFCC_ABAN_DATE_From = nullptr, *medSearchKFCC_ABAN_DATE_To = nullptr;
    QRadioButton *rbtSearchKFCC_ABAN_DATE_All = nullptr, *rbtSearchKFCC_ABAN_DATE_Y = nullptr,
                 *rbtSearchKFCC_ABAN_DATE_N = nullptr;

    insa::widgets::DBEdit *dedEMP_NO = nullptr, *dedEMP_K_NAME = nullptr;
    TPopupBtn *ppwEMP_NO = nullptr;
    insa::widgets::DBEdit *dedKFCC_CODE = nullptr, *dedKFCC_NAME = nullptr;
    TPopupBtn *ppwKFCC_CODE = nullptr;
    insa::widgets::DBEdit *dedKFCC_ACCT_NO = nullptr;
    insa::widgets::MaskEdit *medKFCC_BGN_DATE = nullptr, *medKFCC_END_DATE = nullptr, *medKFCC_ABAN_DATE = nullptr;
    insa::widgets::DBEdit *dedKFCC_TERM_MON = nullptr, *dedKFCC_CONT_AMT = nullptr, *dedKFCC_PAYM_AMT = nullptr,
                          *dedKFCC_RATE = nullptr;
    insa::widgets::DBMemo *dmmKFCC_REM = nullptr;

private:
    void InputStateSet(int state) override;
    void cdsDefAfterInsert();
    void rgrDefDblClick();
    // The termination range counts only with "해지".
    void abandonClicked();
    QString field(const char *name) const;
};
