#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"
#include "payroll/RunSearch.h"
#include "platform/mail/MailSettings.h"

class TPopupBtn;
struct CompanyIdentity;
class TfrmQDP170;
namespace insa::data {
class DataSet;
}
namespace insa::db {
class Connection;
}
namespace insa::messaging {
class StatementMailer;
}
namespace insa::widgets {
class Edit;
class Grid;
class Label;
class MaskEdit;
class Memo;
} // namespace insa::widgets

// "기간별 급상여 명세서": one employee's pay results over a range of pay months, one row per month
// and pay code. Prints the rows on the statement stationery (TfrmQDP170: header fields and totals),
// exports the list to Excel and mails the HTML pay statement of every row ("급여메일발송") to the
// employee's registered address, one message per row. Reads only; reserved to the HR department,
// checked again wherever pay is read.
class TfrmQDS300 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQDS300(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void ControlEnter(QWidget *control) override;

    // The print form over the listed rows with the title and the remark; the caller runs and
    // frees it.
    TfrmQDP170 *CreateStatements();
    // 급여메일발송.
    void SpeedButton2Click();

    insa::widgets::MaskEdit *medSearchPAY_YM = nullptr;
    TPopupBtn *ppwSearchPAY_YM = nullptr;
    insa::widgets::MaskEdit *medSearch2PAY_YM = nullptr;
    TPopupBtn *ppwSearch2PAY_YM = nullptr;
    insa::widgets::Edit *edtSearchPAY_CODE = nullptr;
    TPopupBtn *ppwSearchPAY_CODE = nullptr;
    insa::widgets::Label *wlbSearchPAY_NAME = nullptr;
    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    // "수신주소:": the recipient, proposed from the employee's registered address after a search.
    insa::widgets::Edit *Edit1 = nullptr;
    insa::widgets::Button *SpeedButton2 = nullptr;
    // The failures of the last mail run, the latest first ("ERROR: " and the reason); not shown.
    insa::widgets::Memo *mm_status = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;
    TQWorkVar WorkVar;
    // The statement remark of the first month's run of the typed pay code (QD100MS.PAY_CONT).
    QString StatementRemark;
    // The mail server ([Mail] of insa.ini) and why it cannot be used (empty when it can).
    insa::mail::SmtpSettings MailSettings;
    QString MailSettingsError;

private:
    insa::payroll::RunSearch m_search;
    // False, with the message of the screen's gate, for a user outside the HR department.
    bool payVisible();
    // The employee's registered mail address, readable; empty when there is none.
    QString registeredAddress(const QString &empNo);
    // Mails the statement of the current row; false after a failure recorded in mm_status.
    bool mailRow(insa::messaging::StatementMailer &mailer, insa::db::Connection &statements,
        const CompanyIdentity &company, const QString &address);
};
