#pragma once

#include "framework/forms/RecordForm.h"

class TPopupBtn;
namespace insa::widgets {
class DBEdit;
class Edit;
class Label;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// 경조금 지급내역: the congratulatory and condolence payments to employees (QC040MS), at most
// nine per employee and day, preset from the rules of their event kind (QC030MS), and their
// petty-cash vouchers.
class TfrmQCI020 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQCI020(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoSave() override;
    void DoDelete() override;
    void DoPrint() override;
    void DoPreview() override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    // The list's statement with the search values bound (`insertMode` matches nobody).
    void LoadList(bool insertMode);
    // The payments with the employee's names as of the event date and the entering user; binds
    // :pEMP_NO, :pCODE and :pCONT (LIKE patterns), :pFROM, :pTO (dates), :pKIND (0 all, 1
    // executives, 2 executives and regular, 3 regular, 4 contract) and :pSLIP (0 all, 1 with a
    // voucher number, 2 without).
    static QString ListSQL();

    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::widgets::Edit *edtSearchCEXP_CODE;
    TPopupBtn *ppwSearchCEXP_CODE;
    insa::widgets::Label *wlbSearchCEXP_NAME;
    insa::widgets::MaskEdit *medSearchCEXP_DATE_From;
    insa::widgets::MaskEdit *medSearchCEXP_DATE_To;
    insa::widgets::Edit *edtSearchCEXP_CONT;
    insa::widgets::RadioGroup *rgpSearchEMP_KIND;
    insa::widgets::RadioGroup *rgpSearchSLIP;

    insa::widgets::DBEdit *dedEMP_NO;
    TPopupBtn *ppwEMP_NO;
    insa::widgets::DBEdit *dedEMP_K_NAME;
    insa::widgets::MaskEdit *medCEXP_DATE;
    insa::widgets::DBEdit *dedCEXP_CODE;
    TPopupBtn *ppwCEXP_CODE;
    insa::widgets::DBEdit *dedCEXP_NAME;
    insa::widgets::DBEdit *dedCEXP_CONT;
    insa::widgets::DBEdit *dedCEXP_OWNER_AMT;
    insa::widgets::DBEdit *dedCEXP_EMP_AMT;
    insa::widgets::DBEdit *dedCEXP_AID_AMT;
    insa::widgets::DBEdit *dedCEXP_HOLI;
    insa::widgets::DBEdit *dedCEXP_SLIP_NO;
    insa::widgets::DBEdit *dedCEXP_REM;

protected:
    void InputStateSet(int state) override;

private:
    void cdsDefAfterInsert();
    // The amounts and days of the event kind's rule into the row (the contract staff's set for kind '03').
    void PresetFromRule(const QString &kind);
    // Inserts the new payment with the next running number of the employee's day; false when the
    // day already holds nine.
    bool InsertPayment();
    void BindValues(insa::db::Query &q);
};
