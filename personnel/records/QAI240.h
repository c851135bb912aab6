/*
 * Declares the form for the check-up institutions: edits bound to one record, and the overrides
 * that supply the base form with SQL and with the checks before saving and deleting.
 */
#pragma once

#include "personnel/OneTopicForm.h"

// 건강검진기관: the check-up institutions (QA190MS) that the health-check results refer to.
class TfrmQAI240 : public TfrmOneTopic
{
    Q_OBJECT
public:
    explicit TfrmQAI240(QWidget *parent = nullptr);
    void FormCreate() override;

    insa::widgets::DBEdit *dedHOSP_CODE;
    insa::widgets::DBEdit *dedHOSP_NAME;
    insa::widgets::DBEdit *dedHOSP_PERSON;
    insa::widgets::DBEdit *dedHOSP_TEL;
    insa::widgets::DBEdit *dedHOSP_AREA;

protected:
    QString SearchSQL() override;
    bool CheckSave() override;
    QString InsertSQL() override;
    QString UpdateSQL() override;
    bool CheckDelete() override;
    QString DeleteText() override;
    QString DeleteSQL() override;

private:
    // Reads the edits, so it names the record they show at the moment of the call.
    QString identification() const;
};
