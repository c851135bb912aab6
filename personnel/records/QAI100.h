/*
 * Declares the screen on which the employees' training courses are searched, listed and edited.
 * The base form TfrmOneTopic drives the work, and the protected overrides hand it the checks, the
 * SQL text and the bound values that search, save and delete need. The public pointers are the
 * controls for the search conditions, the course list and the inputs of one course.
 */
#pragma once

#include "personnel/OneTopicForm.h"

class QRadioButton;

// 교육/훈련: the employees' education and training courses (QA090MS): per start date the period,
// the kind, the course, the institution, the score, the result, internal or external, the cost,
// the refund received and whether the course was completed.
class TfrmQAI100 : public TfrmOneTopic
{
    Q_OBJECT
public:
    explicit TfrmQAI100(QWidget *parent = nullptr);
    void FormCreate() override;
    // The typed character comes by reference, so a change made to it here reaches the caller.
    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::widgets::RadioGroup *rdgSearchEDUC_TYPE;
    insa::widgets::RadioGroup *rdgSearchDateType;
    insa::widgets::MaskEdit *medSearchDateFrom;
    insa::widgets::Label *lblSearchDateTilde;
    insa::widgets::MaskEdit *medSearchDateTo;
    insa::widgets::RadioGroup *rdgSearchRetnType;
    insa::widgets::Label *lblSearchEDUC_RETN_DATE;
    insa::widgets::MaskEdit *medSearchEDUC_RETN_DATE_From;
    insa::widgets::Label *lblSearchEDUC_RETN_DATE_Tilde;
    insa::widgets::MaskEdit *medSearchEDUC_RETN_DATE_To;
    insa::data::DataSet *cdsEduc;
    insa::widgets::Grid *rgrEduc;
    insa::widgets::MaskEdit *medEDUC_BGN_DATE, *medEDUC_END_DATE;
    insa::widgets::ComboBox *cmbEDUC_TYPE;
    insa::widgets::DBEdit *dedEDUC_COUR_CODE;
    TPopupBtn *ppwEDUC_COUR_CODE;
    insa::widgets::DBEdit *dedEDUC_COUR_NAME;
    insa::widgets::DBEdit *dedEDUC_ORGN_NAME, *dedEDUC_PNT, *dedEDUC_RANK;
    insa::widgets::DBEdit *dedEDUC_RSLT_CODE;
    TPopupBtn *ppwEDUC_RSLT_CODE;
    insa::widgets::DBEdit *dedEDUC_RSLT_NAME;
    insa::widgets::ComboBox *cmbEDUC_IO_TYPE;
    insa::widgets::DBEdit *dedEDUC_EXP;
    insa::widgets::MaskEdit *medEDUC_RETN_DATE;
    insa::widgets::DBEdit *dedEDUC_RETN_AMT;
    insa::widgets::ComboBox *cmbEDUC_FINI_YN;
    insa::widgets::DBEdit *dedEDUC_REM;

    void rbtSearchDateTypeClick();
    void rbtSearchRetnTypeClick();

protected:
    bool CheckSearch() override;
    QString SearchSQL() override;
    void BindSearch(insa::db::Query &query) override;
    void SearchOpened() override;
    bool CheckSave() override;
    QString InsertSQL() override;
    QString UpdateSQL() override;
    // One binder serves both statements: InsertSQL and UpdateSQL each give their own text, so a
    // parameter added to either needs its value from here.
    void BindSave(insa::db::Query &query) override;
    void CompleteRow() override;
    QString DeleteText() override;
    QString DeleteSQL() override;
    void InputStateSet(int kind) override;
};
