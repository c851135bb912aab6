#pragma once

#include "framework/forms/ListForm.h"

class QGroupBox;
class QRadioButton;
class TPopupBtn;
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

// The list of the retirement settlements (QES020) or the interim settlements (QES050) whose date
// lies in a range, read-only, reserved to the HR department. Calculated settlements print as
// statements and withholding receipts of the print kind chosen; the receipt viewer shows the
// report server's receipt; a double-click opens the settlement screen on the row's employee (and,
// for an interim settlement, its date).
class TfrmSettlementQuery : public TfrmListForm
{
    Q_OBJECT
public:
    void FormCreate() override;
    void DoSearch() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void ControlEnter(QWidget *control) override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;
    void rgrDefDblClick();
    void BitBtn1Click();

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::MaskEdit *medSearchRCAL_RET_DATE_From = nullptr;
    insa::widgets::MaskEdit *medSearchRCAL_RET_DATE_To = nullptr;
    QRadioButton *rbtSearchRCAL_CALC_YN_All = nullptr, *rbtSearchRCAL_CALC_YN_Y = nullptr,
                 *rbtSearchRCAL_CALC_YN_N = nullptr;
    QGroupBox *grpPrintKind = nullptr;
    QRadioButton *rbtPrintCalc = nullptr, *rbtPrintReceiptTake = nullptr, *rbtPrintReceiptGive = nullptr;
    // "영수증(보고)" of the interim list (none on the retirement list).
    QRadioButton *rbtPrintReceiptRpt = nullptr;
    insa::widgets::Button *BitBtn1 = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

protected:
    // `interim`: the interim settlements (QES050), else the retirements (QES020).
    TfrmSettlementQuery(bool interim, QWidget *parent);

    // The dates handed to the report viewer: the edits' texts when they are dates, else the open
    // bounds.
    QString fromDateParam() const;
    QString toDateParam() const;
    // Print, Preview and Excel by the result and the search's calculation choice.
    void ListStateSet() override;

    const bool m_interim;

private:
    QString dateKind() const;
};
