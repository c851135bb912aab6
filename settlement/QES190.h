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

// "연말정산 등록여부": for a settlement year, the employees serving at its end in an affiliated
// department, whether each has registered his year-end base row, whether he has confirmed his
// income-deduction declaration (and when) and whether the settlement is calculated. HR staff list
// everybody and export the list to Excel; any other user sees only his own row of his year. A
// hidden start-up form: the constructor reads nothing.
class TfrmQES190 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQES190(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void rgrHPayColumnTitleClick(int column);

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::MaskEdit *medSearchYCAL_YEAR = nullptr;
    insa::data::DataSet *cdsHPay = nullptr;
    insa::widgets::Grid *rgrHPay = nullptr;

protected:
    void ListStateSet() override;

private:
    // A user without the HR right: his own number and the year of the server's date less 365 days.
    void holdSelfService();
    void setLookup();
    bool m_hr = false;
};
