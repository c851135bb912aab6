#pragma once

#include "personnel/OneTopicForm.h"

#include <QHash>

// 건강검진상세: the detailed result of each health check of an employee (QA180DT, one row per
// employee and first check-up date): dates, institution, results, measurements and the
// judgement, with filters by department, age decade, disease and judgement, and an export of
// every column.
class TfrmQAI230 : public TfrmOneTopic
{
    Q_OBJECT
public:
    explicit TfrmQAI230(QWidget *parent = nullptr);
    void FormCreate() override;
    void ControlExit(QWidget *control) override;
    void DoExcel() override;

    insa::widgets::MaskEdit *medSearchMEXA_DATE_From;
    insa::widgets::MaskEdit *medSearchMEXA_DATE_To;
    insa::widgets::ComboBox *cmbsearch_part;
    insa::widgets::ComboBox *cmdserch_age;
    insa::widgets::ComboBox *cmbserch_disease;
    insa::widgets::ComboBox *cmbsearch_jud;
    insa::data::DataSet *cdsExcel;
    insa::widgets::Grid *rgrExcel;
    insa::widgets::MaskEdit *medMEXA_1_DATE;
    insa::widgets::MaskEdit *medMEXA_2_DATE;
    insa::widgets::DBEdit *dedMEXA_HOSP_CODE;
    TPopupBtn *ppwMEXA_HOSP_CODE;
    insa::widgets::DBEdit *dedMEXA_HOSP_NAME;
    // The data-aware edits ("dbe" + column) and code combo boxes ("cmb" + column) by column.
    QHash<QString, QWidget *> Inputs;

protected:
    QString SearchSQL() override;
    void BindSearch(insa::db::Query &query) override;
    bool CheckSave() override;
    QString InsertSQL() override;
    QString UpdateSQL() override;
    void CompleteRow() override;
    QString DeleteSQL() override;

private:
    QString selectSQL(bool allData) const;
    void setSecondCheckEditable(bool editable);
};
