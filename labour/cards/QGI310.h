#pragma once

#include "framework/forms/FormBuilder.h"
#include "framework/forms/RecordForm.h"

class TDeptBtn;
class TPopupBtn;

// 출퇴근카드 등록 (assignment): gives the registered cards that the lift-gate system knows to their
// holders, with departments, use period, pass rights and daily use window; records each holder
// in the card history and passes the use flag to the lift-access row. Shows the card's last
// passage at a gate. New and Delete are not offered here.
class TfrmQGI310 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQGI310(QWidget *parent = nullptr);
    void FormCreate() override;

    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoCancel() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    void dbeUSE_PARTChange();
    void chkSKI_ALL_YNClick();

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;

    insa::data::DataSet *cds310DT = nullptr;
    insa::widgets::Grid *rgr310DT = nullptr;

    insa::widgets::DBEdit *dbeACCEPT_NO = nullptr;
    insa::widgets::DBEdit *dbeRF_NUMBER = nullptr;
    insa::widgets::DBEdit *dedEMP_NO = nullptr;
    TPopupBtn *ppwEMP_NO = nullptr;
    insa::widgets::DBEdit *dedEMP_K_NAME = nullptr;
    insa::widgets::DBEdit *dbeMPCM_DEPT = nullptr;
    TDeptBtn *ppwMPCM_DEPT_CODE = nullptr;
    insa::widgets::DBEdit *dbeDEPT_NAME = nullptr;
    insa::widgets::DBEdit *dbeACC_DEPT_CODE = nullptr;
    TDeptBtn *ppwACC_DEPT_CODE = nullptr;
    insa::widgets::DBEdit *dbeACC_DEPT_NAME = nullptr;
    insa::widgets::DBEdit *dbeCard_bgn_date = nullptr;
    insa::widgets::DBEdit *dbeCard_end_date = nullptr;
    insa::widgets::DBEdit *dbeWork_Name = nullptr;
    insa::widgets::DBEdit *DBEdit3 = nullptr;
    insa::widgets::DBEdit *DBEdit4 = nullptr;
    insa::widgets::CheckBox *chkUse_YN = nullptr;
    insa::widgets::DBEdit *dbeSKI_USE_YN = nullptr;
    insa::widgets::CheckBox *chkBusiness_YN = nullptr;
    insa::widgets::CheckBox *chkLIFT_YN = nullptr;
    insa::widgets::CheckBox *chkSKI_ALL_YN = nullptr;
    insa::widgets::CheckBox *chkJoo_YN = nullptr;
    insa::widgets::CheckBox *chkHoo_YN = nullptr;
    insa::widgets::ComboBox *dbeUSE_PART = nullptr;
    insa::widgets::DBEdit *dbeFROM_TIME = nullptr;
    insa::widgets::DBEdit *dbeTO_TIME = nullptr;
    insa::widgets::DBEdit *dbeWORK_KIND = nullptr;
    insa::widgets::DBEdit *dbeWork_Rem = nullptr;
    insa::widgets::DBComboBox *dbeCARD_SATUS = nullptr;

protected:
    // The panel is read only outside Edit; without a row the card's switches are empty.
    void InputStateSet(int state) override;
    // The card's switches, time slot and history (not while it is edited).
    void RecordShown() override;

private:
    void showCard();
    void loadHistory();
    void searchHolderChosen();
    void holderChosen();
    void deptChosen(TDeptBtn *button, const QString &codeField, const QString &nameField);
    void drawCell(int row, int column, insa::widgets::CellStyle &style);
};
