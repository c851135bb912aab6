#pragma once

#include "framework/forms/ZZI000.h"
#include "platform/mail/MailSettings.h"
#include "platform/mail/MimeMessage.h"
#include "platform/widgets/Controls.h"

#include <QDateTime>
#include <functional>

class QProgressBar;

// "홍보를 위한 회원용 메일발송 프로그램" (QMM222): one promotional HTML mail to the resort's
// members. The user chooses a top, a body and a bottom picture; the send removes the earlier years'
// pictures of this mail from the web server's event folder, uploads the three under the clock's
// names, and mails the page that shows them to every member with an address, in blind-copy batches
// of 2,000.
class TfrmQMM222 : public TfrmZZI000
{
    Q_OBJECT
public:
    explicit TfrmQMM222(QWidget *parent = nullptr);

    void FormCreate() override;

    // Handlers.
    void SpeedButton1Click(); // top picture
    void SpeedButton2Click(); // body picture
    void SpeedButton3Click(); // bottom picture
    void ckb_imgloadClick(); // preview on or off
    void SpeedButton6Click(); // the send
    void Button2Click(); // stop

    insa::widgets::Label *lb_smtp = nullptr;
    insa::widgets::Label *Label13 = nullptr; // the sender
    insa::widgets::Edit *ed_topimage = nullptr;
    insa::widgets::Edit *ed_bodyimage = nullptr;
    insa::widgets::Edit *ed_bottomimage = nullptr;
    insa::widgets::Button *SpeedButton1 = nullptr;
    insa::widgets::Button *SpeedButton2 = nullptr;
    insa::widgets::Button *SpeedButton3 = nullptr;
    insa::widgets::Button *SpeedButton6 = nullptr;
    insa::widgets::Button *Button2 = nullptr;
    insa::widgets::Label *Label12 = nullptr; // progress text
    QProgressBar *ProgressBar1 = nullptr;
    insa::widgets::Memo *mm_status = nullptr;
    insa::widgets::CheckBox *ckb_imgload = nullptr;
    insa::widgets::Label *img_top = nullptr;
    insa::widgets::Label *img_body = nullptr;
    insa::widgets::Label *img_bottom = nullptr;

    // [Mail] and [Ftp] of insa.ini and why they cannot be used (empty when they can).
    insa::mail::SmtpSettings MailSettings;
    insa::mail::FtpSettings FtpSettings;
    QString SettingsError;
    bool StopFlag = false;
    // Member rows handled by the current send.
    int Counter = 0;
    // The clock of the picture names; tests fix it.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };
    // Called after each member row, in the pause where window messages are processed.
    std::function<void()> AfterRow;
    std::function<insa::mail::MimeStamps()> StampSource;

private:
    void choosePicture(insa::widgets::Edit *edit);
    void addStatus(const QString &line);
    // Removes the earlier years' pictures of this mail from the event folder.
    void removeOldPictures();
    // Sends one message to the collected recipients and empties the list.
    void sendBatch(QList<insa::mail::Mailbox> &recipients, const QString &html);
    bool m_running = false;
};
