#pragma once

#include "framework/forms/ListForm.h"

#include <memory>

class TPopupBtn;
class TfrmQEP160;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class Edit;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// The collection and refund list of a settlement year: every employee's tax already paid, the tax
// determined, and the difference split per tax into an amount to collect (positive) or to refund
// (negative), with the departments and kind as of the year's 15 December and the pay account. HR
// staff list and print everybody; any other employee sees only himself, of the year of the date
// 365 days back, only while the year's result period is open, and opens his receipt in the viewer.
class TfrmQES160 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQES160(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void BitBtn1Click();

    // The print form filled with a clone of the list and the year's title.
    std::unique_ptr<TfrmQEP160> PrintForm();

    insa::widgets::MaskEdit *medSearch_Y = nullptr;
    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::Button *BitBtn1 = nullptr;
    insa::data::DataSet *cdsQE160PRT = nullptr;
    insa::widgets::Grid *rdgQE160PRT = nullptr;

protected:
    void ListStateSet() override;

private:
    // Holds a user without the HR right to himself and to his year.
    void holdSelfService();
    // False (and the screen closed) when a user without the HR right is outside the year's
    // result period.
    bool RefreshButtons();
    void setLookup();
    bool m_hr = false;
    bool m_closing = false;
};
