#pragma once

#include "payroll/creditunion/KfccForm.h"

class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBCheckBox;
class DBEdit;
class Edit;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "새마을금고 공제내역 관리": one employee's credit-union contracts and the payments of the chosen
// one (QD080DT). The pay run writes its deductions with the flag "Y"; those rows are neither
// changed nor deleted here. Hand payments get the flag "N" and pay code "01"; a terminated
// contract takes none. Opened by the contract screen with the employee (HandOverParam1) and the
// contract number (HandOverParam2). Open to every user with the menu entry.
class TfrmQDI060 : public TfrmKfccForm
{
    Q_OBJECT
public:
    explicit TfrmQDI060(QWidget *parent = nullptr);

    void FormCreate() override;
    // Takes the handed-over employee and contract and searches.
    Q_INVOKABLE void FormShow();
    void DoSearch() override;
    void DoSave() override;
    void DoDelete() override;
    void DoExcel() override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;

    insa::data::DataSet *cdsKFCC = nullptr;
    insa::widgets::Grid *rgrKFCC = nullptr;

    insa::widgets::MaskEdit *medKFCC_DEDU_DATE = nullptr;
    insa::widgets::DBCheckBox *dckKFCC_PAY_DEDU_YN = nullptr;
    insa::widgets::DBEdit *dedKFCC_PAYM_CNT = nullptr, *dedKFCC_PAYM_AMT = nullptr, *dedKFCC_I_AMT = nullptr,
                          *dedKFCC_REM = nullptr;

private:
    void InputStateSet(int state) override;
    void cdsKFCCAfterScroll();
    void cdsDefAfterInsert();
    QString contract(const char *name) const;
    QString payment(const char *name) const;
    QString searchedEmpNo() const;
};
