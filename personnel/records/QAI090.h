#pragma once

#include "personnel/OneTopicForm.h"

class QRadioButton;

// 어학 관리: the employees' language test results (QA060MS): per test date the language, the
// total, reading and listening scores, the rank, the testing body and whether the test was taken
// before or after joining.
class TfrmQAI090 : public TfrmOneTopic
{
    Q_OBJECT
public:
    explicit TfrmQAI090(QWidget *parent = nullptr);
    void FormCreate() override;

    insa::widgets::Edit *edtSearchLANG_CODE;
    TPopupBtn *ppwSearchLANG_CODE;
    insa::widgets::Label *wlbSearchLANG_NAME;
    insa::widgets::MaskEdit *medSearchLANG_DATE_From;
    insa::widgets::MaskEdit *medSearchLANG_DATE_To;
    insa::widgets::RadioGroup *rdgSearchLANG_COMP_BA_TYPE;
    QRadioButton *rbtSearchLANG_COMP_BA_TYPE_All, *rbtSearchLANG_COMP_BA_TYPE_1, *rbtSearchLANG_COMP_BA_TYPE_2;
    insa::data::DataSet *cdsLang;
    insa::widgets::Grid *rgrLang;
    insa::widgets::MaskEdit *medLANG_DATE;
    insa::widgets::DBEdit *dedLANG_CODE;
    TPopupBtn *ppwLANG_CODE;
    insa::widgets::DBEdit *dedLANG_NAME;
    insa::widgets::DBEdit *dedLANG_READ_PNT, *dedLANG_HEAR_PNT, *dedLANG_TOT_PNT, *dedLANG_RANK;
    insa::widgets::DBEdit *dedLANG_ORGN_NAME;
    insa::widgets::ComboBox *cmbLANG_COMP_BA_TYPE;
    insa::widgets::DBEdit *dedLANG_REMARKS;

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
    void InputStateSet(int kind) override;
};
