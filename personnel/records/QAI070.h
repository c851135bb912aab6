#pragma once

#include "personnel/OneTopicForm.h"

// 건강검진 관리: the short health-check records of an employee (QA100MS): per check-up date the
// overall judgement, the institution, the findings and the action taken.
class TfrmQAI070 : public TfrmOneTopic
{
    Q_OBJECT
public:
    explicit TfrmQAI070(QWidget *parent = nullptr);
    void FormCreate() override;

    insa::widgets::MaskEdit *medSearchMEXA_DATE_From;
    insa::widgets::MaskEdit *medSearchMEXA_DATE_To;
    insa::data::DataSet *cdsMexa;
    insa::widgets::Grid *rgrMexa;
    insa::widgets::MaskEdit *medMEXA_DATE;
    insa::widgets::DBEdit *dedMEXA_JUDG;
    insa::widgets::DBEdit *dedMEXA_HOSP_NAME;
    insa::widgets::DBMemo *dmmMEXA_OPIN;
    insa::widgets::DBMemo *dmmMEXA_RESULT;

protected:
    bool CheckSearch() override;
    QString SearchSQL() override;
    void BindSearch(insa::db::Query &query) override;
    bool CheckSave() override;
    QString InsertSQL() override;
    QString UpdateSQL() override;
    void CompleteRow() override;
    QString DeleteText() override;
    QString DeleteSQL() override;
};
