#pragma once

#include "framework/forms/FormBuilder.h"
#include "framework/forms/RecordForm.h"

class TPopupBtn;
class TDeptBtn;

// The accounting department change ("회계부서 변경"): the accounting department of serving
// employees (EMP_ACC_DEPT_CODE of QA010MS) is changed directly, without a personnel order. Users
// without the HR flag or the section attendance duty see only themselves and change nothing.
class TfrmQAI250 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQAI250(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoSave() override;
    void ControlEnter(QWidget *control) override;

    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::data::DataSet *cdsList;
    insa::widgets::Grid *rgrList;
    insa::widgets::Panel *panListInput;
    insa::widgets::DBEdit *dedEMP_NO;
    insa::widgets::DBEdit *dedEMP_K_NAME;
    insa::widgets::DBEdit *dedEMP_POS_NAME;
    insa::widgets::DBEdit *dedEMP_CLS_NAME;
    insa::widgets::DBEdit *dedEMP_AFF_DEPT_NAME;
    insa::widgets::DBEdit *dedEMP_ACC_DEPT_CODE;
    TDeptBtn *ppdEMP_ACC_DEPT_CODE;
    insa::widgets::DBEdit *dedEMP_ACC_DEPT_NAME;

protected:
    // Users who may not change anything get no toolbar rights.
    void InputStateSet(int state) override;

private:
    // The HR flag or the section attendance duty of the user's own post.
    bool mayChange() const;
};
