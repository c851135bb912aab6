#pragma once

#include "framework/forms/RecordForm.h"
#include "framework/lib/WorkPeriod.h"
#include "payroll/RunSearch.h"

class QGroupBox;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class DBCheckBox;
class DBEdit;
class DBMemo;
class Edit;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "급상여 발생": the header of one pay or bonus run per pay month and pay code (QD100MS), the counts
// of the employees it concerns, the run of the pay calculation (PR_QDI140_01) and the removal of a
// run with everything it produced. Reserved to the HR department; a closed run refuses every
// change.
class TfrmQDI140 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQDI140(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;
    void bbtCalcPayClick();

    insa::widgets::MaskEdit *medSearchPAY_YM;
    TPopupBtn *ppwSearchPAY_YM;
    insa::widgets::Edit *edtSearchPAY_CODE;
    TPopupBtn *ppwSearchPAY_CODE;
    insa::widgets::Label *wlbSearchPAY_NAME;

    QGroupBox *grpCount;
    insa::widgets::MaskEdit *medPAY_DATE;
    insa::widgets::DBCheckBox *dckPAY_ACCU_HOLI_YN;
    insa::widgets::DBCheckBox *dckPAY_MONT_HOLI_YN;
    insa::widgets::DBEdit *dedPAY_OTH;
    insa::widgets::MaskEdit *medPAY_RETR_BGN_DATE;
    insa::widgets::MaskEdit *medPAY_RETR_END_DATE;
    insa::widgets::MaskEdit *medPAY_TAX_DATE;
    QGroupBox *gpbContPay;
    insa::widgets::DBCheckBox *dckCONT_PAY_YN;
    insa::widgets::DBEdit *dedCONT_PAY_RATE;
    insa::widgets::DBMemo *dmmPAY_REM;
    insa::widgets::DBMemo *dmmPAY_CONT;
    insa::widgets::Button *bbtCalcPay;

    TQWorkVar WorkVar;
    TQPayCloseArray PayCloseArray;

private:
    // The header values as they were when editing began.
    struct TPay
    {
        QString PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, PAY_RETR_BGN_DATE, PAY_RETR_END_DATE;
    };

    // The input panel stays locked until a run is edited; a closed run offers neither Edit nor Delete.
    void InputStateSet(int state) override;
    // The closed-month lock, re-read from the database when the loaded flag is not 'Y'.
    bool CheckRunOpen(const QString &action);
    // Everything a run produced, and for codes other than '01' the header too.
    void DeleteRunResults(bool withHeader);
    QString month() const; // 'YYYYMM'
    QString shownMonth() const; // 'YYYY-MM'
    QString payCode() const;
    QString payName() const;
    QString field(const char *name) const;
    TPay current() const;

    TPay m_pay;
    insa::payroll::RunSearch m_search;
};
