#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"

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

// "개인별급여조회": an employee's own pay results behind his pay password, the confirmation of
// each statement ("급여확정") and the signed statement (TfrmQDP360); the HR department sees
// anyone's pay without a password and opens the dorm bill (TfrmQDP370) of marked employees.
// A user outside the HR department reads and confirms exactly the rows of the employee whose
// password he gave, and sees a pay only from its opening day (ITEM1 days of the pay code before
// the pay date, by the server's date).
class TfrmQDI350 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQDI350(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    void bbtCheckClick();
    void BitBtn1Click();
    void btn_YouthClick();

    // The pay list's statement; `hr` false adds the opening-day condition and binds the employee
    // exactly (:pEMP_NO) instead of as a prefix.
    static QString PayListSQL(bool hr, const QString &payCode);
    // The statement viewer's parameters for the current row, with its pay month's working period.
    QString CurrentStatementParams();
    // The statement parameters of the current row of `rows` with the given working period.
    static QString StatementParams(const insa::data::DataSet &rows, const QString &fromDate, const QString &toDate);
    // The dorm bill parameters: the first two marked employees, the month and code of the last row.
    static QString DormBillParams(insa::data::DataSet &rows);

    TQWorkVar WorkVar;
    insa::widgets::MaskEdit *medSearchPAY_YM = nullptr;
    insa::widgets::Edit *edtSearchPAY_CODE = nullptr;
    TPopupBtn *ppwSearchPAY_CODE = nullptr;
    insa::widgets::Label *wlbSearchPAY_NAME = nullptr;
    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::Edit *edit_pass = nullptr;
    insa::data::DataSet *cdsHPay = nullptr, *cdsHPayAllw = nullptr, *cdsHPayDedu = nullptr;
    insa::widgets::Grid *rgrHPay = nullptr, *rgrHPayAllw = nullptr, *rgrHPayDedu = nullptr;
    insa::widgets::Button *bbtCheck = nullptr, *BitBtn1 = nullptr, *btn_Youth = nullptr;

private:
    void configureEmpPopup();
    void refreshButtons();
    void rowChanged();
    void openDetails();
    QString field(const char *name) const;

    // The employee whose rows a user outside the HR department may read and confirm: the one
    // whose pay password he gave at the last search.
    QString m_verifiedEmpNo;
};
