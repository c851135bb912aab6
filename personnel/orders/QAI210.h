#pragma once

#include "personnel/orders/ContractScreen.h"

class TPopupBtn;
class TDeptBtn;

// New-hire orders and contracts ("신규채용명령"): the hiring terms of a person who has no
// employee number yet, keyed by the resident number and the effective date (QA220MS), printed
// as the hiring form (TfrmQAP210). Reserved to the HR department.
class TfrmQAI210 : public TfrmContractScreen
{
    Q_OBJECT
public:
    explicit TfrmQAI210(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    // The terms every new record starts with, and the text the memo shows before any search.
    static QString defaultTerms();
    static QString openingTerms();

    insa::widgets::MaskEdit *medSearchEMP_DATE;
    insa::widgets::Edit *edtSearchEMP_K_NAME;
    insa::widgets::MaskEdit *medEMP_SOC_ID;
    insa::widgets::DBEdit *dedEMP_K_NAME;
    insa::widgets::DBEdit *dedEMP_AFF_DEPT_CODE;
    TDeptBtn *ppdEMP_AFF_DEPT_CODE;
    insa::widgets::DBEdit *dedEMP_AFF_DEPT_NAME;
    insa::widgets::DBEdit *dedEMP_DUTY_CODE;
    TPopupBtn *ppwEMP_DUTY_CODE;
    insa::widgets::DBEdit *dedEMP_DUTY_NAME;
    insa::widgets::RadioGroup *rdgEMP_SEX_TYPE;
    insa::widgets::RadioGroup *rdgEMP_MARRY_TYPE;
    insa::widgets::RadioGroup *rdgEMP_RLF_CODE;
    insa::widgets::RadioGroup *rdgEMP_OBS_CODE;
    insa::widgets::DBEdit *dedEMP_ZIP;
    TPopupBtn *ppwEMP_ZIP;
    insa::widgets::DBEdit *dedEMP_ADDR1;
    insa::widgets::DBEdit *dedEMP_ADDR2;
    insa::widgets::DBEdit *dedEMP_CLS_CODE;
    TPopupBtn *ppwEMP_CLS_CODE;
    insa::widgets::DBEdit *dedEMP_CLS_NAME;
    insa::widgets::DBEdit *dedEMP_SAL_CLS_CODE;
    TPopupBtn *ppwEMP_SAL_CLS_CODE;
    insa::widgets::DBEdit *dedEMP_SAL_CLS_NAME;

protected:
    void showRecord() override;
    std::unique_ptr<TfrmQAP170> reportForm() const override;

private:
    void dedEMP_DUTY_CODEChange(QObject *sender);
    void ppwEMP_DUTY_CODEClick(QObject *sender);
    void ppwEMP_DUTY_CODEMouseUp(QObject *sender);
    void setDeptDate();

    QString m_oldSocId;
    QString m_oldDate;
};
