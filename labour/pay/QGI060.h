#pragma once

#include "framework/forms/FormBuilder.h"
#include "framework/forms/RecordForm.h"
#include "labour/pay/LabourSelection.h"

class TDeptBtn;
class TPopupBtn;
namespace insa::labour {
struct ListConditions;
}

// 노무자 임금관리: the labourers of the search by HR department, and each labourer's dated wage
// rows (day and hour wage, insurance grades, bank account, departments, pay switches) with new,
// edit, save and delete. A save or delete moves the labourer's departments in the master to
// those of his latest wage row. The wage rows are the record list; it stays open when empty, so
// that the labourer's first row can be added, and a new row keeps the switches of the row shown.
class TfrmQGI060 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQGI060(QWidget *parent = nullptr);
    void FormCreate() override;

    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;
    // The wage row's start date and switches (not while lists load or a row is entered).
    void cdsDefAfterScroll() override;

    void chbDate_StanClick();
    void rdgQG060DeptRowChange();
    void rdgQG060RowChange();
    void rdgQG060MSRowChange();
    void rdgQG060ColumnTitleClick(int column);
    void ppwBank_CodeClick();

    // Search panel.
    insa::widgets::MaskEdit *medOptBgnDate = nullptr;
    insa::widgets::MaskEdit *medOptEndDate = nullptr;
    insa::widgets::CheckBox *chbDate_Stan = nullptr;
    insa::widgets::RadioGroup *rgpSelectData = nullptr;
    insa::widgets::Edit *edtS_Name = nullptr;

    // Display panel.
    insa::data::DataSet *cdsQG060Dept = nullptr;
    insa::widgets::Grid *rdgQG060Dept = nullptr;
    insa::data::DataSet *cdsQG060 = nullptr;
    insa::widgets::Grid *rdgQG060 = nullptr;
    insa::data::DataSet *cdsQG060MS = nullptr;
    insa::widgets::Grid *rdgQG060MS = nullptr;

    // Input panel.
    insa::widgets::MaskEdit *medStan_Date = nullptr;
    insa::widgets::DBEdit *dbeDay_Cost = nullptr;
    insa::widgets::DBEdit *dbeTime_Cost = nullptr;
    insa::widgets::DBEdit *dbeBank_Code = nullptr;
    TPopupBtn *ppwBank_Code = nullptr;
    insa::widgets::DBEdit *dbeBank_Name = nullptr;
    insa::widgets::DBEdit *dbeBank_Acct_No = nullptr;
    insa::widgets::DBEdit *dbeAnnu_Grad = nullptr;
    insa::widgets::DBEdit *dbeMedi_Grad = nullptr;
    insa::widgets::DBEdit *dbeAcct_Dept = nullptr;
    TDeptBtn *dptAcct_Dept = nullptr;
    insa::widgets::DBEdit *dbeACCT_Name = nullptr;
    insa::widgets::DBEdit *dbeAff_dept = nullptr;
    TDeptBtn *dptAff_Dept = nullptr;
    insa::widgets::DBEdit *debAFF_NAME = nullptr;
    insa::widgets::CheckBox *chbADD_AMOU_Yn = nullptr;
    insa::widgets::CheckBox *chbACCU_HOLI_Yn = nullptr;
    insa::widgets::CheckBox *chbYEAR_HOLI_Yn = nullptr;
    insa::widgets::CheckBox *chbMedi_Tayn = nullptr;

private:
    insa::labour::ListConditions conditions();
    QString labourer(const char *field) const;
    QString wage(const char *field) const;
    void setWage(const char *field, const QString &value);
    void deptChosen(TDeptBtn *button, const char *codeField, const char *nameField);
    void dayCostExit();
    LabourSelection m_selection;
    bool m_loading = false;
    // The start date the edited row had.
    QString m_oldStanDate;
};
