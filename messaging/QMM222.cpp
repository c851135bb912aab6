/*
 * Uploads three advertising pictures by FTP and mails a page that shows them to the members who
 * have a mail address. SpeedButton6Click() drives the run in a fixed order: inputs, member list,
 * confirmation, settings, removal of old pictures, upload, page, then sending in batches. The page
 * needs the uploaded names, so nothing is mailed until all three uploads have succeeded. Between
 * recipients the form processes events, which lets Button2Click() set StopFlag. The preview only
 * reads the path edits and has no part in sending.
 */
#include "messaging/QMM222.h"

#include "database/procs/messaging/MemberMail.h"
#include "database/procs/messaging/StatementMail.h"
#include "framework/lib/CompanyIdentity.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "messaging/SmsScreen.h"
#include "platform/mail/FtpUploader.h"
#include "platform/mail/SmtpClient.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Handlers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace insa;
using namespace insa::widgets;
using messaging::make;

namespace {

const QString kMemberMailCaption = QStringLiteral("홍보메일");

} // namespace

TfrmQMM222::TfrmQMM222(QWidget *parent)
    : TfrmZZI000(parent)
{
    setObjectName(QStringLiteral("frmQMM222"));
    setWindowTitle(QStringLiteral("홍보를 위한 회원용 메일발송 프로그램"));
    auto *main = new QHBoxLayout(panMain);
    main->setContentsMargins(6, 6, 6, 6);
    auto *left = new QVBoxLayout;
    main->addLayout(left, 1);

    auto *title
        = make<Label>(panMain, QStringLiteral("Label1"), QStringLiteral("홍보를 위한 회원용 메일발송 프로그램"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    left->addWidget(title);

    auto *server = new QGroupBox(panMain);
    server->setObjectName(QStringLiteral("GroupBox1"));
    auto *s = new QGridLayout(server);
    s->addWidget(make<Label>(server, QStringLiteral("Label2"), QStringLiteral("하린리조트 Mail Server")), 0, 0);
    lb_smtp = make<Label>(server, QStringLiteral("lb_smtp"));
    s->addWidget(lb_smtp, 0, 1);
    s->addWidget(make<Label>(server, QStringLiteral("Label3"), QStringLiteral("발신자 E-Mail")), 1, 0);
    Label13 = make<Label>(server, QStringLiteral("Label13"));
    s->addWidget(Label13, 1, 1);
    s->setColumnStretch(1, 1);
    left->addWidget(server);

    auto *files = new QGroupBox(panMain);
    files->setObjectName(QStringLiteral("GroupBox2"));
    auto *f = new QGridLayout(files);
    f->addWidget(make<Label>(files, QStringLiteral("Label4"), QStringLiteral("※ 홍보용 파일 업로드 ")), 0, 0, 1, 2);
    f->addWidget(make<Label>(files, QStringLiteral("Label5"), QStringLiteral("gif 파일 사용금지")), 0, 2);
    f->addWidget(
        make<Label>(files, QStringLiteral("Label6"), QStringLiteral("상/중/하 로 구분하여 지정해주세요")), 1, 0, 1, 3);
    f->addWidget(make<Label>(files, QStringLiteral("Label7"), QStringLiteral("사이즈")), 2, 0);
    f->addWidget(make<Label>(files, QStringLiteral("Label8"), QStringLiteral("파일경로/이름")), 2, 1);
    // The row number also names the size label, so row 3 gives Label_3. The size is text for the
    // user only; no code here compares it with the chosen picture.
    const auto pictureRow = [&](int row, const char *size, const char *edit, const char *button, const char *caption,
                                Edit **e, Button **b) {
        f->addWidget(make<Label>(files, QStringLiteral("Label_%1").arg(row), QLatin1String(size)), row, 0);
        *e = make<Edit>(files, QLatin1String(edit));
        f->addWidget(*e, row, 1);
        *b = make<Button>(files, QLatin1String(button), QString::fromUtf8(caption));
        f->addWidget(*b, row, 2);
    };
    pictureRow(3, "700 x 150", "ed_topimage", "SpeedButton1", "상", &ed_topimage, &SpeedButton1);
    pictureRow(4, "700 x ???", "ed_bodyimage", "SpeedButton2", "중", &ed_bodyimage, &SpeedButton2);
    pictureRow(5, "700 x 75", "ed_bottomimage", "SpeedButton3", "하", &ed_bottomimage, &SpeedButton3);
    f->setColumnStretch(1, 1);
    left->addWidget(files);

    auto *buttons = new QHBoxLayout;
    SpeedButton6 = make<Button>(panMain, QStringLiteral("SpeedButton6"), QStringLiteral("메일발송"));
    Button2 = make<Button>(panMain, QStringLiteral("Button2"), QStringLiteral("발송 종료"));
    buttons->addWidget(SpeedButton6);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    left->addLayout(buttons);
    auto *progress = new QHBoxLayout;
    progress->addWidget(make<Label>(panMain, QStringLiteral("Label9"), QStringLiteral("진행상태")));
    Label12 = make<Label>(panMain, QStringLiteral("Label12"));
    progress->addWidget(Label12, 1);
    left->addLayout(progress);
    ProgressBar1 = make<QProgressBar>(panMain, QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    left->addWidget(ProgressBar1);
    mm_status = make<Memo>(panMain, QStringLiteral("mm_status"));
    mm_status->setReadOnly(true);
    mm_status->setPlainText(QStringLiteral("status"));
    left->addWidget(mm_status, 1);

    // The preview.
    auto *right = new QVBoxLayout;
    main->addLayout(right, 1);
    ckb_imgload = make<CheckBox>(panMain, QStringLiteral("ckb_imgload"), QStringLiteral("발송될 메일화면 보기"));
    right->addWidget(ckb_imgload);
    // The list holds the addresses of the label members, so that the loop can create each label
    // and store it in the form.
    for (auto [label, name] : { std::pair { &img_top, "img_top" }, std::pair { &img_body, "img_body" },
             std::pair { &img_bottom, "img_bottom" } }) {
        *label = make<Label>(panMain, QLatin1String(name));
        (*label)->setScaledContents(true);
        (*label)->setMinimumHeight(60);
        // Comparing through string_view compares the characters, not the pointers. The body
        // picture gets 3 of the 5 stretch parts, the other two get 1 each.
        right->addWidget(*label, name == std::string_view("img_body") ? 3 : 1);
    }

    connect(SpeedButton1, &QPushButton::clicked, this, handler(this, &TfrmQMM222::SpeedButton1Click));
    connect(SpeedButton2, &QPushButton::clicked, this, handler(this, &TfrmQMM222::SpeedButton2Click));
    connect(SpeedButton3, &QPushButton::clicked, this, handler(this, &TfrmQMM222::SpeedButton3Click));
    connect(ckb_imgload, &QCheckBox::clicked, this, handler(this, &TfrmQMM222::ckb_imgloadClick));
    connect(SpeedButton6, &QPushButton::clicked, this, handler(this, &TfrmQMM222::SpeedButton6Click));
    connect(Button2, &QPushButton::clicked, this, handler(this, &TfrmQMM222::Button2Click));
}

void TfrmQMM222::FormCreate()
{
    TfrmZZI000::FormCreate();
    QString mailError, ftpError;
    MailSettings = mail::SmtpSettings::installed(&mailError);
    FtpSettings = mail::FtpSettings::installed(&ftpError);
    // Keeps one message: the mail error wins, and the FTP error is used only when the mail
    // settings gave none. It is not shown until a send is tried.
    SettingsError = !mailError.isEmpty() ? mailError : ftpError;
    lb_smtp->setText(MailSettings.host);
    Label13->setText(MailSettings.from);
}

// Cancelling returns an empty path, which leaves the earlier choice in the edit.
void TfrmQMM222::choosePicture(Edit *edit)
{
    const QString path = Dialogs::instance().openFileName(this, QStringLiteral("이미지 선택"), QString(),
        QStringLiteral("이미지 (*.jpg *.jpeg *.png *.bmp);;모든 파일 (*)"));
    if (!path.isEmpty())
        edit->setText(path);
}

void TfrmQMM222::SpeedButton1Click()
{
    choosePicture(ed_topimage);
}

void TfrmQMM222::SpeedButton2Click()
{
    choosePicture(ed_bodyimage);
}

void TfrmQMM222::SpeedButton3Click()
{
    choosePicture(ed_bottomimage);
}

// Loads the pictures at the moment of the click. A path changed later does not update the preview
// until the box is unchecked and checked again.
void TfrmQMM222::ckb_imgloadClick()
{
    const struct
    {
        Edit *path;
        Label *image;
        const char *missing;
    } pictures[] = { { ed_topimage, img_top, "Top 이미지를 로드해주세요!" },
        { ed_bodyimage, img_body, "Body 이미지를 로드해주세요!" },
        { ed_bottomimage, img_bottom, "Bottom 이미지를 로드해주세요!" } };
    if (!ckb_imgload->isChecked()) {
        for (const auto &p : pictures)
            p.image->clear();
        return;
    }
    // In order; the first missing path stops, the pictures shown stay.
    for (const auto &p : pictures) {
        if (p.path->text().trimmed().isEmpty()) {
            MsgBox(QString::fromUtf8(p.missing), QString(), -1);
            return;
        }
        // A file that Qt cannot read gives a null pixmap, so the label stays blank without a
        // message.
        p.image->setPixmap(QPixmap(p.path->text().trimmed()));
    }
}

// Takes effect between two recipients of the sending loop. Addresses already gathered in the
// current batch are still mailed after the loop ends.
void TfrmQMM222::Button2Click()
{
    StopFlag = true;
}

void TfrmQMM222::addStatus(const QString &line)
{
    mm_status->setPlainText(messaging::withFirstLine(mm_status->toPlainText(), line));
}

// Deletes the pictures on the server that isOldEventPicture() picks out. Nothing is returned:
// errors go to the memo, and the caller goes on with the upload either way. The first failed
// removal ends the clean-up and leaves the remaining names in place.
void TfrmQMM222::removeOldPictures()
{
    const mail::FtpUploader ftp(FtpSettings);
    const mail::ListResult listed = ftp.list();
    if (!listed.ok()) {
        addStatus(QStringLiteral("ERROR: ") + listed.error);
        return;
    }
    // The year is passed as its last two digits: 2024 gives 24 and 2006 gives 6.
    const int year = Clock().date().year() % 100;
    for (const QString &name : listed.names) {
        if (!messaging::isOldEventPicture(name, year))
            continue;
        const mail::UploadResult removed = ftp.remove(name);
        if (!removed.ok()) {
            addStatus(QStringLiteral("ERROR: ") + removed.error);
            MsgBox(QStringLiteral("파일삭제중 Error"), QString(), -1);
            return;
        }
    }
}

// Sends one message for the whole batch, with the addresses as blind copies so that members do not
// see each other. The list is emptied after success and failure alike; the caller relies on that
// to start its next batch.
void TfrmQMM222::sendBatch(QList<mail::Mailbox> &recipients, const QString &html)
{
    mail::MailMessage message;
    message.bcc = recipients;
    message.subject = QStringLiteral("하린리조트 홍보용 메일");
    message.html = html;
    message.bodyFileName = QStringLiteral("Event.htm");
    mail::SmtpClient client(MailSettings);
    if (StampSource)
        client.setStampSource(StampSource);
    const mail::SendResult result = client.send(message);
    // The batch is not sent again; its error stays in the memo.
    if (!result.ok())
        addStatus(QStringLiteral("ERROR: ") + result.failureText());
    else
        addStatus(QStringLiteral("Status: %1명 발송").arg(recipients.size()));
    recipients.clear();
}

// Every check and the question come before m_running is set, so leaving early up to there changes
// nothing on the server and sends nothing.
void TfrmQMM222::SpeedButton6Click()
{
    // The sending loop processes events, so this handler could be entered again during a run; the
    // flag turns such a call away.
    if (m_running)
        return;
    // All three pictures, named in the user's words when missing.
    QStringList missing;
    for (const auto &[edit, name] : { std::pair { ed_topimage, "topimage" }, std::pair { ed_bodyimage, "bodyimage" },
             std::pair { ed_bottomimage, "bottomimage" } })
        if (edit->text().trimmed().isEmpty())
            missing << QLatin1String(name);
    if (!missing.isEmpty()) {
        MsgBox(missing.join(QStringLiteral(" / ")) + QStringLiteral(" 를 선택해주세요"), QString(), -1);
        return;
    }
    // Members without an address are dropped here. The difference between the two lists is
    // reported later: 1000 members with 950 addresses give a status line for 50.
    const QList<messaging::Member> members = messaging::readMembers(SmsScreen::readDb());
    QList<mail::Mailbox> addressed;
    for (const messaging::Member &m : members)
        if (!m.email.isEmpty())
            addressed << mail::Mailbox { m.email, QStringLiteral("하린리조트") };
    ProgressBar1->setMaximum(int(addressed.size()));
    ProgressBar1->setValue(0);
    const auto fileName = [](Edit *e) { return QFileInfo(e->text().trimmed()).fileName(); };
    if (Dialogs::instance().messageBox(this, QMessageBox::Information, kMemberMailCaption,
            QStringLiteral("Top Image: ") + fileName(ed_topimage) + QStringLiteral("\rBody Image: ")
                + fileName(ed_bodyimage) + QStringLiteral("\rBottom Image: ") + fileName(ed_bottomimage)
                + QStringLiteral("\r\r발송대상: 회원전체 %1 명\r하린리조트 홍보메일 발송").arg(addressed.size()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The FTP settings are checked only when loading left no error, so the user sees the earliest
    // problem first.
    const QString unusable
        = messaging::unusableMailSettings(MailSettings, !SettingsError.isEmpty() ? SettingsError : FtpSettings.check());
    if (!unusable.isEmpty()) {
        MsgBox(unusable, kMemberMailCaption, MsgError);
        return;
    }
    m_running = true;
    SpeedButton6->setEnabled(false);
    // Clears the flag and enables the button again on every return, including the one after a
    // failed upload.
    struct Done
    {
        TfrmQMM222 *form;
        ~Done()
        {
            form->m_running = false;
            form->SpeedButton6->setEnabled(true);
        }
    } done { this };

    // Runs before the uploads, so this run's own pictures are not yet in the listing that is
    // searched for old ones.
    removeOldPictures();

    // The pictures under the clock's names.
    const mail::FtpUploader ftp(FtpSettings);
    const CompanyIdentity company = CompanyIdentity::installed();
    QStringList urls;
    // The order top, body, bottom has to match urls.at(0) to urls.at(2) below. A failed upload
    // ends the run before any mail goes out; pictures uploaded before it stay on the server.
    for (const auto &[edit, picture] : { std::pair { ed_topimage, messaging::EventPicture::Top },
             std::pair { ed_bodyimage, messaging::EventPicture::Body },
             std::pair { ed_bottomimage, messaging::EventPicture::Bottom } }) {
        const QString name = messaging::eventPictureName(Clock(), picture, edit->text().trimmed());
        const mail::UploadResult uploaded = ftp.uploadFile(edit->text().trimmed(), name);
        if (!uploaded.ok()) {
            addStatus(QStringLiteral("ERROR: ") + uploaded.error);
            MsgBox(QStringLiteral("파일전송중 Error 발생"), QString(), -1);
            return;
        }
        urls << QStringLiteral("http://%1/img/event/%2").arg(company.imageServer, name);
    }
    Label12->setText(QStringLiteral("파일이 전송되었습니다"));

    // Built once, and the same page goes into every batch.
    const QString html
        = messaging::eventPage(lib::infoValue(SmsScreen::readDb(), QStringLiteral("M4"), QStringLiteral("고객")),
            urls.at(0), urls.at(1), urls.at(2), company.homePage, company.contactPhone);
    if (members.size() > addressed.size())
        addStatus(QStringLiteral("Status: 메일주소 없는 회원 %1명 제외").arg(members.size() - addressed.size()));

    // Button2 can be pressed at any time, so a click made before sending starts is discarded here.
    StopFlag = false;
    Counter = 0;
    QList<mail::Mailbox> batch;
    for (const mail::Mailbox &recipient : std::as_const(addressed)) {
        if (StopFlag)
            break;
        batch << recipient;
        // sendBatch() empties the list, so the size starts from 0 again. If the batch size were
        // 100, 250 addresses would go as 100 and 100 here and the last 50 after the loop.
        if (batch.size() == messaging::kMemberBatchSize)
            sendBatch(batch, html);
        // Counts addresses taken up, not delivered: this one may still be waiting in an unfinished
        // batch.
        ProgressBar1->setValue(++Counter);
        QElapsedTimer pause;
        pause.start();
        // Processes events at least once for each recipient, which is when a click on Button2 is
        // seen.
        do
            QCoreApplication::processEvents();
        while (pause.elapsed() < 1);
        if (AfterRow)
            AfterRow();
    }
    // Sends the last, partly filled batch, also after a stop. If the last full batch went out in
    // the loop, the list is empty and no message without recipients is made.
    if (!batch.isEmpty())
        sendBatch(batch, html);
    Label12->setText(QStringLiteral("%1 건 메일발송 되었습니다").arg(Counter));
}
