#pragma once

#include "framework/forms/FormBuilder.h"
#include "framework/forms/RecordForm.h"

// 고과점수 관리: for a chosen appraisal period the departments with their appraisable employees,
// then the employees of a chosen department with their scores (CEO, division head, team leader,
// colleagues, total, grade, remark). Who is listed follows the user's standing in the period: an
// evaluator of an open period sees the employees of his work code above position '15', a user
// with the HR standing the departments of his rights, anybody else only himself.
class TfrmQAI205 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQAI205(QWidget *parent = nullptr);
    void FormCreate() override;
    void SetButtonState() override;

    void DoSearch() override;
    void DoAdd() override { }
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    // The current period changes: its state, the user's standing and the department list.
    void rdgQA200MSRowChange();
    // The current department changes: the employee list.
    void rdgRGrdiRowChange();

    insa::data::DataSet *cdsQA200MS, *cdsQA200Dept, *cdsQA200DT;
    insa::widgets::Grid *rdgQA200MS, *rdgQA200Dept, *rdgQA200DT;
    insa::widgets::DBEdit *dedR_Name, *dedEMP_NO, *dedEMP_K_NAME, *dedANN_POS_NAME, *dedSEX_TYPE, *dedSOC_ID;
    insa::widgets::DBEdit *dbeCEO_EVAL_POIN, *dbeBON_EVAL_POIN, *dbeTEAM_EVAL_POIN, *dbe_MEM_EVAL_POIN;
    insa::widgets::DBEdit *dbeEval_Poin, *dbeEVAL_GRADE, *dbeEVAL_REM;

    // The period state ('Y' open, 'N' closed) and the user's standing from the last period change.
    QString PeriodState;
    bool Evaluator = false;
    QString EvaluatorWorkCode;

protected:
    // The scores open only while edited; Edit and Delete only for whom may change scores.
    void InputStateSet(int state) override;

private:
    QString evalDate() const;
    QString latestOrderJoin() const;
    QString scopeCondition(bool fromOrders) const;
    void bindScope(insa::db::Query &query) const;
    void setScoresEditable(bool editable);
    bool mayChangeScores() const;

    bool m_loadingDepts = false;
};
