#pragma once

#include "framework/forms/FormBuilder.h"
#include "framework/forms/ZQI020.h"

class TPopupBtn;
class TDeptBtn;

// New-hire orders and contracts ("신규채용명령"): the hiring terms of a person who has no
// employee number yet, keyed by the resident number and the effective date (QA220MS), printed
// as the hiring form (TfrmQAP210). Reserved to the HR department.
class TfrmQAI210 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQAI210(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoCancel() override;
    void DoDelete() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    // 0 cleared, 1 browse, 2 new (cleared), 3 edit: the input panel, the record count, the toolbar.
    void SetInputState(int state);

    // The terms every new record starts with, and the text the memo shows before any search.
    static QString defaultTerms();
    static QString openingTerms();

    insa::widgets::MaskEdit *medSearchEMP_DATE;
    insa::widgets::Edit *edtSearchEMP_K_NAME;
    insa::data::DataSet *cdsList;
    insa::widgets::Grid *rgrList;
    insa::widgets::Panel *panListInput;
    insa::widgets::MaskEdit *medEMP_SOC_ID;
    insa::widgets::MaskEdit *medEMP_DATE;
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
    insa::widgets::DBEdit *dedEMP_A001_PAY;
    insa::widgets::DBEdit *dedEMP_B001_PAY;
    insa::widgets::DBEdit *dedEMP_B002_PAY;
    insa::widgets::DBEdit *dedEMP_A002_PAY;
    insa::widgets::DBEdit *dedEMP_B009_PAY;
    insa::widgets::DBEdit *dedEMP_B018_PAY;
    insa::widgets::DBEdit *dedEMP_B025_PAY;
    insa::widgets::DBEdit *dedEMP_C004_PAY;
    insa::widgets::ComboBox *cmbEMP_ANN_CODE;
    insa::widgets::DBMemo *dmmEMP_REM;
    insa::widgets::DBMemo *dmmEMP_OTH;

private:
    void dedEMP_DUTY_CODEChange(QObject *sender);
    void ppwEMP_DUTY_CODEClick(QObject *sender);
    void ppwEMP_DUTY_CODEMouseUp(QObject *sender);
    void cdsListAfterInsert(QObject *sender);
    void cdsListAfterScroll(QObject *sender);
    QString field(const QString &name) const;
    void refuse(const QString &message, QWidget *control);
    void setDeptDate();
    void print();

    int m_inputState = 0;
    QString m_oldSocId;
    QString m_oldDate;
};
