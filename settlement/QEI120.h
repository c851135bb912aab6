#pragma once

#include "framework/forms/RecordForm.h"

#include <QString>

namespace insa::settlement {
class YearEndSearch;
}
namespace insa::widgets {
class CheckBox;
class DBEdit;
class Label;
} // namespace insa::widgets

// The monthly pay of the settlement year (QE021DT) of the employees with a year-end row: the
// twelve months and their total "합계". HR staff correct or add months until the employee's
// settlement is complete; other users see their own months read-only, inside the input period.
class TfrmQEI120 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQEI120(QWidget *parent = nullptr);
    ~TfrmQEI120() override;

    void FormCreate() override;
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void DoExcel() override;
    void DoPrint() override { }
    void DoPreview() override { }
    void chkAllViewClick();

    std::unique_ptr<insa::settlement::YearEndSearch> search;
    insa::widgets::CheckBox *chkAllView;
    insa::data::DataSet *cdsEmp;
    insa::widgets::Grid *rgrEmp;
    insa::widgets::DBEdit *dedPAY_YM;
    insa::widgets::DBEdit *dedYCAL_TOT_AMT;
    insa::widgets::Label *lblYCAL_TOT_AMT;

protected:
    void InputStateSet(int state) override;
    void RecordShown() override;

private:
    void cdsEmpAfterScroll();
    void loadMonths();
    bool onTotal() const;
    QString empValue(const char *field) const;
    QString monthText() const;
    QString m_payYm; // the selected month, kept when the employee changes
    QString m_year; // the year of the listed employees
    bool m_loading = false;
    bool m_closing = false;
};
