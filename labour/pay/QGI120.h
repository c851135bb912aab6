#pragma once

#include "database/procs/labour/pay/LabourPayRun.h"
#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// 노무자 급여정산: settles a labourer pay month through the stored code PR_QGI120_01, cancels
// the settlement, closes and reopens the month, and shows the month's results by department and
// labourer (docs/labour-pay.md). Every test and write reads the month in the edit when the button
// is pressed; the months before and after are the calendar months around it.
class TfrmQGI120 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQGI120(QWidget *parent = nullptr);
    void FormCreate() override;

    void DoSearch() override;

    void bbtCalcPayClick();
    // "정산취소" (the name the settlement screen gives its cancel).
    void bbtDeleteClick() override;
    void bbtCloseCompleteClick();
    void bbtCloseCancelClick();
    void cdsQG120DeptAfterScroll();
    // The buttons by the month's rows: closed, only "마감취소"; otherwise the other three.
    void ApplyCloseButtons();

    insa::widgets::MaskEdit *medSearch_YM = nullptr;
    insa::widgets::MaskEdit *medPAY_DATE = nullptr;
    insa::data::DataSet *cdsQG120Dept = nullptr;
    insa::widgets::Grid *rdgQG120Dept = nullptr;
    insa::data::DataSet *cdsQG120 = nullptr;
    insa::widgets::Grid *rdgQG120 = nullptr;
    insa::widgets::Button *bbtCalcPay = nullptr;
    insa::widgets::Button *bbtCanclePay = nullptr;
    insa::widgets::Button *bbtCloseComplete = nullptr;
    insa::widgets::Button *bbtCloseCancel = nullptr;

    TQWorkVar WorkVar;

private:
    // The month in the edit as 'YYYYMM'; empty (with the refusal shown) when it is no month.
    QString checkedMonth();
    // Closes or reopens the month; false when a test refused it.
    bool UpdatePayClose(bool close);
    // "마감" and "마감취소": the refusals, the question, UpdatePayClose and a new search under the
    // wait window, then, failed or not, the buttons from the data, and the completion.
    void payClose(bool close);
    void setCloseButtons(bool closed);
    // The refusal of a close or reopen (labPayCloseRefusal) with its message.
    void showCloseRefusal(insa::labour::pay::CloseRefusal refusal, const QString &month);
    QString shown() const; // the edit's month 'YYYY-MM'
    // The search again after a settlement or its cancel, back on the department shown.
    void refreshAfterRun();
    // The department tree shows its whole names and its head count: the name column as wide as
    // its widest name, the tree's side of the splitter as wide as its columns (at most half).
    void fitDeptTree();

    bool m_loading = false; // the department list is being opened
};
