/*
 * Mails certificates from the screen to a local SMTP server and checks both what the server
 * received and what the screen reports. The first test prepares addresses and requests, replaces
 * the screen's mail settings after it has opened, then searches and sends, and finally decodes the
 * stored message. The second test calls the HTML builder directly, without a screen or server, to
 * compare the career and employment wording, escaping and the optional seal image.
 */
#include "personnel/certificates/QAI260.h"
#include "platform/widgets/Controls.h"
#include "tests/personnel/certscreens/CertScreenFixture.h"
#include "tests/platform/mail/MailTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace insa;

namespace {

class QAI260Test : public test::CertScreenFixture
{
protected:
    // The address is written through the database function FN_ZA010MS_03, the one the fixture uses
    // for resident numbers, and not as plain text.
    void email(const char *empNo, const char *address)
    {
        db::Query q(db(), "UPDATE QA010MS SET EMP_EMAIL = FN_ZA010MS_03(:pMAIL) WHERE EMP_NO = :pEMP_NO");
        q.bindAll({ { "pMAIL", address }, { "pEMP_NO", empNo } });
        q.exec();
    }
};

TEST_F(QAI260Test, CertificatesGoToTheRegisteredAddressesAndFailuresAreCounted)
{
    QTemporaryDir dir;
    test::PythonServer server;
    // The server stores accepted messages in the temporary folder and refuses this one recipient,
    // which gives a failure on the server's side.
    const int port = server.start({ "smtp", dir.path(), "--refuse", "kim@refused.example" });
    ASSERT_GT(port, 0);
    email("10000002", "hong@harin.example");
    email("10000003", "kim@refused.example");
    request("10000002", today, 1, "01");
    request("10000003", today, 1, "02");
    request("10000005", today, 1, "01"); // no registered address
    // Its number 0005 also makes 0006 the next one, which the mailed certificate shows below.
    request("10000002", today, 2, "01", year + "0005"); // issued: not mailed
    request("10000002", today, 3, "03"); // a receipt: not mailed
    auto *f = open<TfrmQAI260>();
    // Set after opening, so that these values replace whatever the screen's creation left there.
    f->MailSettings = {};
    f->MailSettings.host = "127.0.0.1";
    f->MailSettings.port = port;
    f->MailSettings.security = mail::TlsMode::None;
    f->MailSettings.from = "insa@harin.example";
    f->MailSettings.timeoutMs = 5000;
    f->MailSettings.bodyFolder = dir.filePath("bodies");
    f->MailSettingsError.clear();
    search();
    ASSERT_EQ(f->cdsCert->recordCount(), 5);

    dialogs.answer(QMessageBox::Yes);
    driver->click("SpeedButton2");
    EXPECT_EQ(dialogs.waitTexts(), QStringList { "메일 발송중입니다." });
    EXPECT_EQ(lastCaption(), "메일발송");
    // Five requests are listed but three are candidates: the issued one and the receipt do not
    // count. Of the three, one has no address and one is refused, so two fail.
    EXPECT_EQ(lastText(), "메일 발송이 완료 되었습니다.\r(전체 3건 중 2건 발송 실패)");
    const QStringList status = f->mm_status->toPlainText().split('\n');
    // A message that was sent leaves no line here, so the status holds the two failures alone.
    ASSERT_EQ(status.size(), 2);
    EXPECT_TRUE(status[0].startsWith("ERROR: [10000005] 이사원: ")) << status[0].toStdString();
    EXPECT_TRUE(status[1].startsWith("ERROR: [10000003] 김영희: ")) << status[1].toStdString();
    // 550 is the SMTP reply for a rejected mailbox, so the server's own answer reaches the user.
    EXPECT_TRUE(status[1].contains("550")) << status[1].toStdString();

    // One message reached the server: the employment certificate of 10000002.
    const QByteArray message = test::readAll(dir.filePath("message-1.eml"));
    ASSERT_FALSE(message.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("message-2.eml")));
    EXPECT_EQ(test::decodeWords(test::headerValue(message, "Subject")), "하린서하산리조트  재직증명서");
    EXPECT_TRUE(test::headerValue(message, "To").contains("hong@harin.example"));
    EXPECT_EQ(test::headerValue(message, "Content-Type"), "text/html; charset=\"KS_C_5601-1987\"");
    // Headers end at the first blank line; the 4 skips its two line breaks. What follows is Base64
    // of CP949 text.
    const QByteArray body = message.mid(message.indexOf("\r\n\r\n") + 4);
    const QString html = text::fromCp949(QByteArray::fromBase64(body)).text;
    // The body file holds the last message's body (the refused career certificate).
    EXPECT_TRUE(text::fromCp949(test::readAll(dir.filePath("bodies/Regular.htm"))).text.contains("경 력 증 명 서"));
    EXPECT_TRUE(html.contains("charset=euc-kr"));
    EXPECT_TRUE(html.contains("재 직 증 명 서"));
    EXPECT_TRUE(html.contains("제 " + year + "-0006 호")) << html.toStdString();
    EXPECT_TRUE(html.contains("위와 같이 재직하고 있음을 증명합니다."));
    // The resident number shows its first seven digits only.
    const QString soc = socId(QDate::currentDate().year() - 35);
    // A number such as 900101112345 must read 900101-1*****: six digits, the hyphen, the seventh
    // digit and a star for each remaining one.
    EXPECT_TRUE(html.contains(soc.left(6) + "-" + soc.mid(6, 1) + QString(soc.size() - 7, '*'))) << html.toStdString();
    EXPECT_FALSE(html.contains(soc.mid(7)));
    // Mailing issues nothing.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA130MS WHERE CERT_PUBL_YN = 'Y'"), "1");
    snapshot("QAI260");
}

TEST_F(QAI260Test, TheCareerCertificateMailCarriesTheLeavingDate)
{
    personnel::MailCertificate v;
    v.number = "20250007";
    v.title = "경 력 증 명 서";
    v.name = "박<퇴사>";
    // The leaving date is filled in for both cases, so its absence from the second mail comes from
    // the career flag and not from an empty value.
    v.retDate = "2020-06-30";
    v.date = "2025-06-02";
    const struct
    {
        bool career;
        bool leaving;
        const char *statement;
        const char *stampUrl;
    } cases[] = { { true, true, "위와 같이 재직 하였음을 증명합니다.", "https://www.example.com/seal.png?a=1&b=2" },
        { false, false, "위와 같이 재직하고 있음을 증명합니다.", "" } };
    for (const auto &c : cases) {
        v.career = c.career;
        v.stampUrl = c.stampUrl;
        const QString html = personnel::CertificateMailHtml(v);
        EXPECT_EQ(html.contains("2020-06-30"), c.leaving);
        EXPECT_TRUE(html.contains(QString::fromUtf8(c.statement)));
        EXPECT_TRUE(html.contains("제 2025-0007 호"));
        // The stored 2025-06-02 is written with dots and blanks.
        EXPECT_TRUE(html.contains("2025. 06. 02."));
        EXPECT_TRUE(html.contains("박&lt;퇴사&gt;")); // values are escaped
        // The seal's image only where its address is configured.
        EXPECT_EQ(html.contains("<img src=\"https://www.example.com/seal.png?a=1&amp;b=2\" width=\"80%\">"),
            *c.stampUrl != 0);
        // Catches an image tag of any form, so that no broken picture appears when no address is
        // set.
        EXPECT_EQ(html.contains("<img"), *c.stampUrl != 0);
    }
}

} // namespace
