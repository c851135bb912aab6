#pragma once

#include "personnel/certificates/QAI120.h"
#include "platform/mail/MailSettings.h"

namespace insa::widgets {
class Memo;
}

// 재증명 발급 with e-mail: the issue screen, and the employment and career certificates of the
// listed unissued requests sent as HTML mail to each employee's registered address. A mailed
// certificate shows the next issue number of the year without taking it: the request stays
// unissued until it is printed.
class TfrmQAI260 : public TfrmQAI120
{
    Q_OBJECT
public:
    explicit TfrmQAI260(QWidget *parent = nullptr);
    void FormCreate() override;

    // 메일발송.
    void SpeedButton2Click();

    insa::widgets::Button *SpeedButton2;
    // The failures of the last sending, the latest first ("ERROR: " and the reason).
    insa::widgets::Memo *mm_status;
    // The mail server ([Mail] of insa.ini) and why it cannot be used (empty when it can).
    insa::mail::SmtpSettings MailSettings;
    QString MailSettingsError;

protected:
    QString ListColumnsSQL() const override;

private:
    // Sends the current request's certificate; false after a failure recorded in mm_status.
    bool sendCertificateMail(const QString &number);
};

namespace insa::personnel {

// The values of a mailed certificate.
struct MailCertificate
{
    QString number; // YYYYNNNN
    QString title; // "재 직 증 명 서" or "경 력 증 명 서"
    QString name, posName, socId, address, deptName, use, submitTo, entDate, retDate;
    QString date; // the workstation's date YYYY-MM-DD
    bool career = false;
    QString stampUrl; // the seal's image; no image row when empty
};

// The HTML document of a mailed certificate: the values escaped, the fonts of the printed form.
QString CertificateMailHtml(const MailCertificate &values);

} // namespace insa::personnel
