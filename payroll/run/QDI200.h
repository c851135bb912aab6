#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"
#include "payroll/RunSearch.h"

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

// "급상여 마감": closes a calculated pay run and reopens it (months are closed in order and
// reopened from the latest backwards), shows the run's totals per department and employee kind,
// and makes the confirmed copy of the run's ledger ("대장 확정"). Reserved to the HR department.
class TfrmQDI200 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQDI200(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    void bbtCloseCompleteClick();
    void bbtCloseCancelClick();
    void bbtFixAmtClick();

    insa::widgets::MaskEdit *medSearchPAY_YM = nullptr;
    TPopupBtn *ppwSearchPAY_YM = nullptr;
    insa::widgets::Edit *edtSearchPAY_CODE = nullptr;
    TPopupBtn *ppwSearchPAY_CODE = nullptr;
    insa::widgets::Label *wlbSearchPAY_NAME = nullptr;
    insa::widgets::Edit *edtPAY_CLOSE_OX = nullptr;
    insa::widgets::Edit *edtPAY_FIX_OX = nullptr;
    insa::widgets::Button *bbtCloseComplete = nullptr;
    insa::widgets::Button *bbtCloseCancel = nullptr;
    insa::widgets::Button *bbtFixAmt = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

    TQWorkVar WorkVar;
    TQPayCloseArray PayCloseArray;

private:
    // The working month and the month's closing flags, with "마감여부".
    void LoadCloseFlags();
    // Excel and the closing buttons by the month's closing flags.
    void ListStateSet() override;
    // False, with the refusal shown, when the month has no header of the code.
    bool SetRunClosed(const QString &flag);
    bool hasRegularResults(const QString &month) const;
    QString closeFlag() const;
    QString month() const; // 'YYYYMM'
    QString payCode() const;
    QString payName() const;

    insa::payroll::RunSearch m_search;
    QString m_openedOn; // the server's date when the screen was opened
};
