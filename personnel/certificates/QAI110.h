#pragma once

#include "personnel/OneTopicForm.h"

// 재증명 신청: an employee's certificate requests (QA130MS): the kind, what it is for, where it
// goes, the copies and the address to print. At most ten requests per employee and day; an issued
// request is final.
class TfrmQAI110 : public TfrmOneTopic
{
    Q_OBJECT
public:
    explicit TfrmQAI110(QWidget *parent = nullptr);
    void FormCreate() override;

    void DoAdd() override;
    void DoEdit() override;
    void TopicAfterInsert() override;
    void cdsDefAfterScroll() override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::widgets::MaskEdit *medSearchCERT_APPL_DATE_From;
    insa::widgets::MaskEdit *medSearchCERT_APPL_DATE_To;
    insa::data::DataSet *cdsCert;
    insa::widgets::Grid *rgrCert;
    insa::widgets::DBEdit *dedCERT_APPL_DATE;
    insa::widgets::DBEdit *dedCERT_CODE;
    TPopupBtn *ppwCERT_CODE;
    insa::widgets::DBEdit *dedCERT_NAME;
    insa::widgets::DBEdit *dedCERT_USE;
    insa::widgets::DBEdit *dedCERT_SUBM_NAME;
    insa::widgets::DBEdit *dedCERT_APPL_CNT;
    insa::widgets::DBEdit *dedCERT_PUBL_NO;
    insa::widgets::DBEdit *dedCERT_PUBL_DATE;
    insa::widgets::DBEdit *dedCERT_PUBL_EMP_NO;
    insa::widgets::DBEdit *dedCERT_PUBL_EMP_K_NAME;
    insa::widgets::DBEdit *dedEMP_CERT_ADDR;

protected:
    bool CheckSearch() override;
    QString SearchSQL() override;
    void BindSearch(insa::db::Query &query) override;
    void SearchOpened() override;
    bool CheckSave() override;
    QString InsertSQL() override;
    QString UpdateSQL() override;
    void BindSave(insa::db::Query &query) override;
    bool CheckDelete() override;
    QString DeleteText() override;
    QString DeleteSQL() override;
    void InputStateSet(int kind) override;
};
