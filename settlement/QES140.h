#pragma once

#include "database/procs/settlement/YearEndStatements.h"
#include "framework/forms/ListForm.h"

#include <memory>

class QGroupBox;
class TfrmReceiptForm;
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

// "연말정산 조회": the HR department's read-only view of one settlement year: every employee's
// year-end row with the income of the current and previous employers and every deduction and tax
// figure. Prints the withholding ledger (TfrmQEP141), the receipt in the earner's or the issuer's
// copy (TfrmQEP142) and the combined sheet (TfrmQEP143); opens the receipt report in the viewer,
// exports the grid, and opens the base-data screen QEI110 on a double-clicked row.
class TfrmQES140 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQES140(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    // The print form of the chosen print kind filled with its rows (the ledger read on its first
    // print after a search); none for "영수증(보고용)".
    std::unique_ptr<TfrmReceiptForm> PrintForm();

    void rgrDefDblClick();
    void rbtPrintTotalClick();
    void BitBtn1Click();

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::MaskEdit *medSearchYCAL_YEAR = nullptr;
    QRadioButton *rbtSearchYCAL_TYPE_All = nullptr;
    QRadioButton *rbtSearchYCAL_TYPE_1 = nullptr;
    QRadioButton *rbtSearchYCAL_TYPE_2 = nullptr;
    QRadioButton *rbtSearchYCAL_CALC_YN_All = nullptr;
    QRadioButton *rbtSearchYCAL_CALC_YN_Y = nullptr;
    QRadioButton *rbtSearchYCAL_CALC_YN_N = nullptr;
    QGroupBox *grpPrintKind = nullptr;
    QRadioButton *rbtPrintBook = nullptr;
    QRadioButton *rbtPrintReceiptTake = nullptr;
    QRadioButton *rbtPrintReceiptGive = nullptr;
    QRadioButton *rbtPrintTotal = nullptr;
    QRadioButton *rbtPrintReceiptRpt = nullptr;
    QGroupBox *grbPaperSize = nullptr;
    QRadioButton *rbtPrintNormal = nullptr;
    QRadioButton *rbtPrintA3 = nullptr;
    insa::widgets::Button *BitBtn1 = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::data::DataSet *cdsBook = nullptr;
    insa::data::DataSet *cdsPrt143 = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

    // The conditions of the latest search (or combined print).
    insa::procs::settlement::YearEndConditions SearchWhere;

protected:
    void ListStateSet() override;

private:
    void BuildSearchWhere();
    // The settlement type chosen: "1" 연말, "2" 중도, empty for 전체.
    QString typeCode() const;
    void setLookup();
    // The numeric display formats and edit masks of a year-end result.
    static void setFieldFormats(insa::data::DataSet *rows);
    // Opens a dataset over a statement with the conditions' parameters.
    void openRows(insa::data::DataSet *rows, const QString &sql);
};
