#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"
#include "payroll/RunSearch.h"
#include "platform/report/ReportViewer.h"

namespace insa::data {
class DataSet;
}
class TPopupBtn;
namespace insa::widgets {
class Button;
class Edit;
class Label;
class MaskEdit;
class Grid;
class RadioGroup;
} // namespace insa::widgets

// "급상여 은행이체 대장": for one regular pay run, the amount each employee gets deposited with his
// bank and readable account number, ordered by bank; exported to Excel, printed as the report
// PAY_BANK.mrd in a viewer window of its own (TfrmQDP165, "출  력"). Reads only; reserved to the
// HR department.
class TfrmQDS160 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQDS160(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void ControlEnter(QWidget *control) override;

    // Opens a new report viewer with the month and pay code as typed and the date of the last
    // search; returns it (it frees itself when closed).
    QWidget *BitBtn1Click();

    insa::widgets::MaskEdit *medSearchPAY_YM = nullptr;
    TPopupBtn *ppwSearchPAY_YM = nullptr;
    insa::widgets::Edit *edtSearchPAY_CODE = nullptr;
    TPopupBtn *ppwSearchPAY_CODE = nullptr;
    insa::widgets::Label *wlbSearchPAY_NAME = nullptr;
    insa::widgets::RadioGroup *grpSearchEMP_KIND_CODE = nullptr;
    insa::widgets::Button *BitBtn1 = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;
    TQWorkVar WorkVar;
    // The report server of the viewers; the installation's setting unless a caller sets another.
    insa::report::ReportServer Server;
    // The as-of date of the last search, 'YYYY-MM-DD'; empty before the first.
    QString AsOfDate;

private:
    insa::payroll::RunSearch m_search;
};
