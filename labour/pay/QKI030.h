#pragma once

#include "framework/forms/ListForm.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// "파트타임정산": the contract periods paid on one pay date with their day totals and their
// settlement; "정산" settles the month and pay date (PR_QKI030_01), "정산취소" removes the
// settlement of every part-timer of it, "마감" and "마감취소" close and reopen it.
class TfrmQKI030 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQKI030(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void bbtCalcPayClick();
    void bbtDeleteClick() override;
    void bbtCloseCompleteClick();
    void bbtCloseCancelClick();
    void SetCloseFlag(const QString &flag);

    insa::widgets::MaskEdit *medSearch_YM = nullptr;
    insa::widgets::MaskEdit *medOptPAYDATE = nullptr;
    insa::widgets::MaskEdit *medOptBgnDate = nullptr;
    insa::widgets::MaskEdit *medOptEndDate = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;
    insa::widgets::Button *bbtCalcPay = nullptr;
    insa::widgets::Button *bbtCanclePay = nullptr;
    insa::widgets::Button *bbtCloseComplete = nullptr;
    insa::widgets::Button *bbtCloseCancel = nullptr;

private:
    bool monthChecked();
    bool exists(bool closedOnly);
    void closeList();
    void refreshState();
    QString month() const;
};
