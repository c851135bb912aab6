#pragma once

#include "personnel/OneTopicForm.h"

// 건강검진 기본사항: per employee (QA180MS) when the health check falls due, whether the employee
// is a target, the job category and how far the check has been carried out.
class TfrmQAI220 : public TfrmOneTopic
{
    Q_OBJECT
public:
    explicit TfrmQAI220(QWidget *parent = nullptr);
    void FormCreate() override;

    insa::widgets::MaskEdit *medSearchMEXA_DATE_From;
    insa::widgets::MaskEdit *medSearchMEXA_DATE_To;
    insa::widgets::MaskEdit *medMEXA_DATE;
    insa::widgets::ComboBox *cmbMEXA_YN;
    insa::widgets::ComboBox *cmbMEXA_JOB_TYPE;
    insa::widgets::ComboBox *cmbMEXA_RESULT;

protected:
    bool CheckSearch() override;
    QString SearchSQL() override;
    void BindSearch(insa::db::Query &query) override;
    bool CheckSave() override;
    QString InsertSQL() override;
    QString UpdateSQL() override;
    void CompleteRow() override;
    QString DeleteSQL() override;
};
