#pragma once

#include "framework/forms/RecordForm.h"

class TDeptBtn;
namespace insa::widgets {
class DBEdit;
class DBMemo;
class MaskEdit;
} // namespace insa::widgets

// Contractor companies (QI080MS): contract period, contracted daily headcount, the employee and
// department in charge. A company with headcount rows (QI090MS) is not deleted.
class TfrmQII070 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQII070(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::widgets::DBEdit *dedMPCM_CODE;
    insa::widgets::DBEdit *dedMPCM_NAME;
    insa::widgets::MaskEdit *medMPCM_BGN_DATE;
    insa::widgets::MaskEdit *medMPCM_END_DATE;
    insa::widgets::DBEdit *dedMPCM_PERS_CNT;
    insa::widgets::DBEdit *dedMPCM_MANAGER;
    insa::widgets::DBEdit *dbeMPCM_DEPT;
    TDeptBtn *ppwMPCM_DEPT_CODE;
    insa::widgets::DBEdit *dbeDEPT_NAME;
    insa::widgets::DBMemo *dmmMPCM_REM;
    insa::widgets::DBEdit *dedSort_ord;

private:
};
