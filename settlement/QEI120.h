#pragma once

#include "settlement/YearEndForm.h"

#include <QString>

namespace insa::widgets {
class CheckBox;
class DBEdit;
class Label;
} // namespace insa::widgets

// The monthly pay of the settlement year (QE021DT) of the employees with a year-end row: the
// twelve months and their total "합계". HR staff correct or add months until the employee's
// settlement is complete; other users see their own months read-only, inside the input period.
class TfrmQEI120 : public TfrmYearEndForm
{
    Q_OBJECT
public:
    explicit TfrmQEI120(QWidget *parent = nullptr);

    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void DoExcel() override;
    void chkAllViewClick();

    insa::widgets::CheckBox *chkAllView;
    insa::widgets::DBEdit *dedPAY_YM;
    insa::widgets::DBEdit *dedYCAL_TOT_AMT;
    insa::widgets::Label *lblYCAL_TOT_AMT;

protected:
    void InputStateSet(int state) override;
    void RecordShown() override;
    void EmployeeShown() override { loadMonths(); }

private:
    void loadMonths();
    bool onTotal() const;
    QString monthText() const;
    QString m_payYm; // the selected month, kept when the employee changes
    bool m_loading = false;
    bool m_closing = false;
};
