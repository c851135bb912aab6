/*
 * Covers the advertising mail to members: the naming of event pictures, the checks of the QMM222
 * screen and its complete run. The fixture starts a local FTP and a local mail server, fixes the
 * screen's clock and draws three small pictures. A run asks for confirmation, clears old pictures
 * from the server folder, uploads the new ones and mails the members in batches. The tests judge
 * it by the files left in that folder and by the recipients in the mail server's log.
 */
#include "database/procs/messaging/MemberMail.h"
#include "messaging/QMM222.h"
#include "tests/framework/settings/SettingsFixture.h"
#include "tests/messaging/ScreenPicture.h"
#include "tests/platform/mail/MailTestSupport.h"

#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QProgressBar>
#include <QTemporaryDir>

using namespace insa;

namespace {

TEST(MemberMail, PictureNamesAndWhichAreOld)
{
    // The name is built from year, month, day, hour and minute with two digits each, so the 59
    // seconds leave no trace. Of the path just the last suffix is used, in its own case:
    // b.body.PNG gives .PNG, and a path without a suffix gives a name without a dot.
    const QDateTime at(QDate(2026, 12, 14), QTime(15, 30, 59));
    const struct
    {
        messaging::EventPicture picture;
        const char *path, *name;
    } names[] = { { messaging::EventPicture::Top, "/tmp/상단.jpg", "2612141530_Top.jpg" },
        { messaging::EventPicture::Body, "C:/a/b.body.PNG", "2612141530_Body.PNG" },
        { messaging::EventPicture::Bottom, "/tmp/noext", "2612141530_Bottom" } };
    for (const auto &n : names)
        EXPECT_EQ(messaging::eventPictureName(at, n.picture, QString::fromUtf8(n.path)), QLatin1String(n.name));

    // Old means a two-digit year below the given 26; 26 itself and 27 are not old. The name must
    // also have the full form of ten digits, a known picture word and a suffix, so nine digits,
    // Side or a missing suffix protect a file from removal.
    const struct
    {
        const char *name;
        bool old;
    } files[] = { { "2512241530_Top.jpg", true }, { "0912241530_Bottom.png", true }, { "2612141530_Body.jpg", false },
        { "2701011200_Top.jpg", false }, { "readme.txt", false }, { "251224153_Top.jpg", false },
        { "2512241530_Side.jpg", false }, { "2512241530_Top", false }, { "x512241530_Top.jpg", false } };
    for (const auto &f : files)
        EXPECT_EQ(messaging::isOldEventPicture(QLatin1String(f.name), 26), f.old) << f.name;
}

class QMM222Test : public test::SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        m_root = m_dir.filePath(QStringLiteral("root"));
        ASSERT_TRUE(QDir().mkpath(m_root + QStringLiteral("/event")));
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("smtp"))));
        m_ftpPort = m_ftp.start({ QStringLiteral("ftp"), m_root });
        m_smtpPort = m_smtp.start({ QStringLiteral("smtp"), m_dir.filePath(QStringLiteral("smtp")) });
        ASSERT_GT(m_ftpPort, 0);
        ASSERT_GT(m_smtpPort, 0);
        for (const char *p : { "top.jpg", "body.png", "bottom.jpg" }) {
            QImage image(70, 15, QImage::Format_RGB32);
            image.fill(Qt::blue);
            ASSERT_TRUE(image.save(m_dir.filePath(QLatin1String(p))));
        }
        m_screen = open<TfrmQMM222>();
        m_screen->MailSettings = {};
        m_screen->MailSettings.host = QStringLiteral("127.0.0.1");
        m_screen->MailSettings.port = m_smtpPort;
        m_screen->MailSettings.security = mail::TlsMode::None;
        m_screen->MailSettings.from = QStringLiteral("insa@harin.example");
        m_screen->MailSettings.timeoutMs = 5000;
        m_screen->FtpSettings = {};
        m_screen->FtpSettings.host = QStringLiteral("127.0.0.1");
        m_screen->FtpSettings.port = m_ftpPort;
        m_screen->FtpSettings.security = mail::TlsMode::None;
        m_screen->FtpSettings.folder = QStringLiteral("event");
        m_screen->FtpSettings.timeoutMs = 5000;
        m_screen->SettingsError.clear();
        // The fixed time makes the uploaded names predictable, 2612141530 and the picture word,
        // and sets 26 as the year against which old pictures are judged.
        m_screen->Clock = [] { return QDateTime(QDate(2026, 12, 14), QTime(15, 30)); };
    }

    // `count` members numbered from `first`, with an address unless `withAddress` is false.
    void members(int first, int count, bool withAddress = true)
    {
        // One transaction and one query serve all rows, and just the parameters are bound again;
        // the batch test inserts 4500 this way. members(1, 3) creates M0000001 to M0000003 with
        // the addresses m1 to m3.
        db::Transaction tx(db());
        db::Query q(db(),
            QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, MEMBER_GROUP_CODE, E_MAIL) VALUES (:pNO,"
                           " '회원', '01', FN_ZA010MS_03(:pMAIL))"));
        for (int i = first; i < first + count; ++i) {
            q.bind(QStringLiteral("pNO"), QStringLiteral("M%1").arg(i, 7, 10, QLatin1Char('0')));
            q.bind(QStringLiteral("pMAIL"), withAddress ? QStringLiteral("m%1@member.example").arg(i) : QString());
            q.exec();
        }
        tx.commit();
    }
    void pictures()
    {
        m_screen->ed_topimage->setText(m_dir.filePath(QStringLiteral("top.jpg")));
        m_screen->ed_bodyimage->setText(m_dir.filePath(QStringLiteral("body.png")));
        m_screen->ed_bottomimage->setText(m_dir.filePath(QStringLiteral("bottom.jpg")));
    }
    void serverFile(const char *name)
    {
        // The content does not matter, as the tests look at names alone. The file is closed when
        // the function returns, so it is complete before a run starts.
        QFile f(m_root + QStringLiteral("/event/") + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QStringList serverFiles() const
    {
        return QDir(m_root + QStringLiteral("/event")).entryList(QDir::Files, QDir::Name);
    }
    void send(QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        dialogs.clear();
        dialogs.answer(answer);
        driver->click(QStringLiteral("SpeedButton6"));
    }
    // The recipients of each message in order.
    QList<int> batches() const
    {
        // Each piece after a MAIL FROM holds the RCPT TO commands of one message. mid(1) drops
        // what precedes the first one, such as the greeting; without a log the result is empty,
        // which the tests read as nothing sent.
        const QString log = QString::fromLatin1(test::readAll(m_dir.filePath(QStringLiteral("smtp/commands.log"))));
        QList<int> out;
        for (const QString &session : log.split(QStringLiteral("MAIL FROM:"), Qt::SkipEmptyParts).mid(1))
            out << int(session.count(QStringLiteral("RCPT TO:")));
        return out;
    }

    QTemporaryDir m_dir;
    QString m_root;
    test::PythonServer m_ftp, m_smtp;
    int m_ftpPort = 0, m_smtpPort = 0;
    TfrmQMM222 *m_screen = nullptr;
};

TEST_F(QMM222Test, PicturesRequiredAndPreview)
{
    TfrmQMM222 *f = m_screen;
    test::screenPicture(f, QStringLiteral("QMM222"));
    const struct
    {
        bool top, body, bottom;
        const char *message;
    } missing[] = { { false, false, false, "topimage / bodyimage / bottomimage 를 선택해주세요" },
        { true, false, false, "bodyimage / bottomimage 를 선택해주세요" },
        { true, true, false, "bottomimage 를 선택해주세요" }, { false, true, true, "topimage 를 선택해주세요" },
        { true, false, true, "bodyimage 를 선택해주세요" } };
    for (const auto &m : missing) {
        // Fills in all three paths again, so each case lacks exactly the ones it clears and
        // nothing carries over from the case before.
        pictures();
        if (!m.top)
            f->ed_topimage->clear();
        if (!m.body)
            f->ed_bodyimage->clear();
        if (!m.bottom)
            f->ed_bottomimage->clear();
        send();
        ASSERT_EQ(dialogs.shown().size(), 1) << m.message;
        EXPECT_EQ(dialogs.shown().first().text, QString::fromUtf8(m.message));
    }
    EXPECT_TRUE(batches().isEmpty());

    // The preview with the top path only: the top picture, then the body's message.
    f->ed_topimage->setText(m_dir.filePath(QStringLiteral("top.jpg")));
    f->ed_bodyimage->clear();
    dialogs.clear();
    f->ckb_imgload->click();
    EXPECT_FALSE(f->img_top->pixmap().isNull());
    EXPECT_TRUE(f->img_body->pixmap().isNull());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "Body 이미지를 로드해주세요!");
    // The second click unchecks the box, which has to take the picture away again.
    f->ckb_imgload->click();
    EXPECT_TRUE(f->img_top->pixmap().isNull());
}

TEST_F(QMM222Test, OldPicturesGoOnlyAfterYes)
{
    for (const char *n : { "2512241530_Top.jpg", "2501011200_Bottom.png", "2611301000_Body.jpg", "readme.txt" })
        serverFile(n);
    members(1, 3);
    members(10, 1, false); // no address: skipped
    pictures();
    send(QMessageBox::No);
    EXPECT_EQ(dialogs.shown().first().text,
        "Top Image: top.jpg\rBody Image: body.png\rBottom Image: bottom.jpg\r\r발송대상: 회원전체 3 명\r하린리조트 "
        "홍보메일 발송");
    // The count also shows that nothing was uploaded: answering No leaves the folder as it was.
    EXPECT_EQ(serverFiles().size(), 4); // No removes nothing
    EXPECT_TRUE(batches().isEmpty());

    send();
    // Of the four files the two from 2025 are gone. The one of November 2026 stays because the
    // year decides, and readme.txt because it is no picture name. The three new files keep the
    // suffixes of their sources.
    EXPECT_EQ(serverFiles(),
        (QStringList { "2611301000_Body.jpg", "2612141530_Body.png", "2612141530_Bottom.jpg", "2612141530_Top.jpg",
            "readme.txt" }));
    // One message carries all three recipients; the member without an address is in neither this
    // number nor the 3 of the confirmation.
    EXPECT_EQ(batches(), QList<int> { 3 });
    EXPECT_EQ(m_screen->Label12->text(), "3 건 메일발송 되었습니다");
    const QByteArray m = test::readAll(m_dir.filePath(QStringLiteral("smtp/message-1.eml")));
    EXPECT_EQ(test::decodeWords(test::headerValue(m, "Subject")), "하린리조트 홍보용 메일");
    EXPECT_EQ(test::headerValue(m, "To"), "undisclosed-recipients:;");
    const QString html = text::fromCp949(QByteArray::fromBase64(m.mid(m.indexOf("\r\n\r\n") + 4))).text;
    EXPECT_TRUE(html.contains(QStringLiteral("/img/event/2612141530_Top.jpg")));
    EXPECT_TRUE(html.contains(QStringLiteral("/img/event/2612141530_Body.png")));
    EXPECT_TRUE(html.contains(QStringLiteral("안녕하세요. 고객님 본 메일은 홍보용 메일입니다.")));
    // The width is not that of the uploaded files, which SetUp draws 70 pixels wide.
    EXPECT_TRUE(html.contains(QStringLiteral("width=\"700\"")));
    EXPECT_TRUE(m_screen->mm_status->toPlainText().contains(QStringLiteral("메일주소 없는 회원 1명 제외")));
}

TEST_F(QMM222Test, BatchesOfTwoThousandAndAStop)
{
    members(1, 4500);
    pictures();
    m_screen->AfterRow = [] {};
    send();
    // A message goes out when 2000 addresses are collected, and the rest follow at the end: 4500 =
    // 2000 + 2000 + 500.
    EXPECT_EQ(batches(), (QList<int> { 2000, 2000, 500 }));
    EXPECT_EQ(m_screen->Label12->text(), "4500 건 메일발송 되었습니다");
    EXPECT_EQ(m_screen->ProgressBar1->value(), 4500);

    // A stop after 2,500 rows: a full batch, then the 500 collected.
    QFile::remove(m_dir.filePath(QStringLiteral("smtp/commands.log")));
    // Runs after a row has been counted, so the stop at 2500 includes that row. By then 2000 are
    // sent and 500 are waiting; the stop ends the reading, but those 500 are still mailed. The log
    // was removed above so that batches() sees this run alone.
    m_screen->AfterRow = [this] {
        if (m_screen->Counter == 2500)
            driver->click(QStringLiteral("Button2"));
    };
    send();
    EXPECT_EQ(batches(), (QList<int> { 2000, 500 }));
    EXPECT_EQ(m_screen->Label12->text(), "2500 건 메일발송 되었습니다");
}

} // namespace
