#pragma once

#include "framework/forms/ListForm.h"

class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Edit;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "4대보험 개인내역 조회": for one employee, month by month over two years side by side ("전년"
// and "금년"), the taxable pay and the insurance and tax deductions of the regular pay and bonus
// runs (pay codes below '70') next to the contributions the agencies noticed, with a total row.
// Reserved to the HR department; reads only.
class TfrmQDS130 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQDS130(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    // The years shown for a leaving date ('YYYY-MM-DD' or empty) and a search year: the current
    // year is the leaving year, or the year after it for a leaving date from 16 December on, or
    // the search year for a serving employee; the previous year comes before it.
    static std::pair<QString, QString> shownYears(const QString &leavingDate, const QString &searchYear);

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::MaskEdit *medSearchYCAL_YEAR = nullptr;

    insa::widgets::Label *lblEMP_STAY_NAME = nullptr, *lblEMP_POS_NAME = nullptr, *lblEMP_AFF_DEPT_NAME = nullptr,
                         *lblEMP_SOC_ID = nullptr, *lblEMP_WORK_BGN_DATE = nullptr, *lblEMP_RET_DATE = nullptr,
                         *lblEMP_ZIP = nullptr, *lblEMP_ADDR = nullptr;

    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

protected:
    void ListStateSet() override;
    void BrowsingEnded() override;

private:
    void showEmployee(const QString &empNo);
};
