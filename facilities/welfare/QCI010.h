#pragma once

#include "framework/forms/RecordForm.h"

namespace insa::widgets {
class DBEdit;
}

// 경조금 지급기준: the standard amounts and days off per congratulatory event kind (Q057), for
// regular staff and for contract staff (QC030MS). Every kind is listed; a kind without a rule
// is registered by editing and saving its row, and deleting a rule keeps the kind listed.
class TfrmQCI010 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQCI010(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::widgets::DBEdit *dedCEXP_NAME;
    insa::widgets::DBEdit *dedCEXP_1_OWNER_AMT;
    insa::widgets::DBEdit *dedCEXP_1_EMP_AMT;
    insa::widgets::DBEdit *dedCEXP_1_HOLI;
    insa::widgets::DBEdit *dedCEXP_2_OWNER_AMT;
    insa::widgets::DBEdit *dedCEXP_2_EMP_AMT;
    insa::widgets::DBEdit *dedCEXP_2_HOLI;
    insa::widgets::DBEdit *dedCEXP_DOC;
    insa::widgets::DBEdit *dedCEXP_REM;

protected:
    void InputStateSet(int state) override;

private:
};
