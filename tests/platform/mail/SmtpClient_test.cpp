/*
 * Sends mails through SmtpClient and compares the SendResult with what a local Python server
 * recorded. The server writes received messages and the command log into the fixture's temporary
 * folder, where received() and commands() read them. A fixture test calls startServer first, then
 * adjusts m_settings, and then sends through client(), which uses the settings as they are at that
 * moment. The last two tests need no server, as they cover a refused connection and input that is
 * rejected before connecting.
 */
#include "MailTestSupport.h"
#include "platform/mail/SmtpClient.h"

#include <QDir>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace insa::mail;
using insa::test::decodeWords;
using insa::test::headerValue;
using insa::test::PythonServer;
using insa::test::readAll;

namespace {

class SmtpSend : public ::testing::Test
{
protected:
    // Starts the test server with its options; the settings point at it, plain SMTP without login.
    void startServer(const QStringList &options = {})
    {
        ASSERT_TRUE(m_dir.isValid());
        const int port = m_server.start(QStringList { QStringLiteral("smtp"), m_dir.path() } + options);
        ASSERT_GT(port, 0) << "the Python SMTP server did not start";
        m_settings.host = QStringLiteral("127.0.0.1");
        m_settings.port = port;
        m_settings.security = TlsMode::None;
        m_settings.from = QStringLiteral("insa@harin-resort.example");
        m_settings.timeoutMs = 5000;
    }

    SmtpClient client() const
    {
        SmtpClient c(m_settings);
        // A fixed date makes the Date header predictable for the comparison in the tests.
        c.setStampSource([] {
            MimeStamps s;
            s.date = QDateTime(QDate(2024, 3, 5), QTime(14, 3, 9), Qt::OffsetFromUTC, 9 * 3600);
            s.uniqueId = "test.1";
            s.boundary = "=_insa_test";
            return s;
        });
        return c;
    }

    // Both recipients are Bcc, so a mail that fails as a whole counts 2 failures. No sender is set
    // here; the From header then shows the address from the settings.
    static MailMessage statementMail()
    {
        MailMessage m;
        m.bcc = { { QStringLiteral("hong@example.com"), QStringLiteral("홍길동") },
            { QStringLiteral("gone@example.com"), {} } };
        m.subject = QStringLiteral("하린서하산리조트 2006년 03월급여 메일");
        m.html = QStringLiteral("<html><body>지급총액 2,500,000원</body></html>\r\n");
        m.bodyFileName = QStringLiteral("Regular.htm");
        return m;
    }

    // Numbers start at 1. A message that never arrived reads as empty bytes, which the tests use
    // as proof that nothing was sent.
    QByteArray received(int n) const { return readAll(m_dir.filePath(QStringLiteral("message-%1.eml").arg(n))); }
    QByteArray commands() const { return readAll(m_dir.filePath(QStringLiteral("commands.log"))); }

    // Declared before the server, so it is destroyed after it: the process is stopped before the
    // folder it writes to is removed.
    QTemporaryDir m_dir;
    PythonServer m_server;
    SmtpSettings m_settings;
};

TEST_F(SmtpSend, ServerReceivesTheHtmlBodyInItsCharsetAndARefusedRecipientIsAFailure)
{
    startServer({ QStringLiteral("--refuse"), QStringLiteral("gone@example.com") });
    const SendResult result = client().send(statementMail());

    // Failure describes the sending as a whole, and None does not mean that everyone got the mail.
    // One refused recipient leaves it at None, while failures() is 1 and ok() is false.
    EXPECT_EQ(result.failure, SendResult::Failure::None) << result.error.toStdString();
    ASSERT_EQ(result.recipients.size(), 2);
    EXPECT_TRUE(result.recipients.at(0).delivered);
    EXPECT_FALSE(result.recipients.at(1).delivered);
    EXPECT_EQ(result.recipients.at(1).answer, QStringLiteral("550 5.1.1 <gone@example.com>: mailbox unavailable"));
    EXPECT_EQ(result.failures(), 1);
    EXPECT_FALSE(result.ok());
    // The text is the address, a colon and the server's answer.
    EXPECT_EQ(
        result.failureText(), QStringLiteral("gone@example.com: 550 5.1.1 <gone@example.com>: mailbox unavailable"));

    const QByteArray message = received(1);
    ASSERT_FALSE(message.isEmpty());
    EXPECT_EQ(decodeWords(headerValue(message, "Subject")), QStringLiteral("하린서하산리조트 2006년 03월급여 메일"));
    // The mail sets no charset, so this is the default one; its bytes decode as CP949 below.
    EXPECT_EQ(headerValue(message, "Content-Type"), QByteArray("text/html; charset=\"KS_C_5601-1987\""));
    EXPECT_EQ(headerValue(message, "From"), QByteArray("insa@harin-resort.example"));
    EXPECT_EQ(headerValue(message, "Date"), QByteArray("Tue, 05 Mar 2024 14:03:09 +0900"));
    EXPECT_FALSE(message.contains("hong@example.com")) << "blind copies stay out of the headers";
    const QByteArray body = QByteArray::fromBase64(message.mid(message.indexOf("\r\n\r\n") + 4));
    EXPECT_EQ(insa::text::fromCp949(body).text, statementMail().html);
    // The blind copy is addressed in the SMTP envelope alone, so the address shows up in the
    // command log but not in the message.
    EXPECT_TRUE(commands().contains("RCPT TO:<hong@example.com>"));
    EXPECT_TRUE(result.bodyFile.isEmpty()) << "no body folder set: the body stays in memory";
}

TEST_F(SmtpSend, BodyIsWrittenOwnerOnlyIntoTheBodyFolder)
{
    startServer();
    // Neither bodies nor mail exists yet, so sending has to create both levels.
    m_settings.bodyFolder = m_dir.filePath(QStringLiteral("bodies/mail"));
    const SendResult result = client().send(statementMail());
    ASSERT_TRUE(result.ok()) << result.failureText().toStdString();
    EXPECT_EQ(result.bodyFile, m_dir.filePath(QStringLiteral("bodies/mail/Regular.htm")));
    EXPECT_EQ(insa::text::fromCp949(readAll(result.bodyFile)).text, statementMail().html);
    const auto others = QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther;
    // Masks out the owner's bits and requires that none of the read or write bits for group and
    // others remain.
    EXPECT_EQ(QFile::permissions(result.bodyFile) & others, 0);
    EXPECT_EQ(QFile::permissions(m_settings.bodyFolder) & others, 0);
}

TEST_F(SmtpSend, BodyFileThatCannotBeWrittenSendsNothing)
{
    startServer();
    m_settings.bodyFolder = m_dir.filePath(QStringLiteral("not-a-folder"));
    // Opening creates an ordinary file at the folder's path, so no folder can be made there.
    QFile file(m_settings.bodyFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const SendResult result = client().send(statementMail());
    EXPECT_EQ(result.failure, SendResult::Failure::BodyFile);
    EXPECT_EQ(result.failures(), 2);
    EXPECT_TRUE(received(1).isEmpty());
    // An empty log shows that the body file is written before the first SMTP command goes out.
    EXPECT_TRUE(commands().isEmpty());
}

TEST_F(SmtpSend, InvalidRecipientIsAFailureAndTheOthersStillGetTheMail)
{
    startServer();
    MailMessage m = statementMail();
    // Four recipients in total, two To and two Bcc. To comes first in the result, so the invalid
    // address is at index 0.
    m.to = { { QStringLiteral("x@example.com\r\nBcc: victim@example.com"), {} },
        { QStringLiteral("lee@example.com"), {} } };
    const SendResult result = client().send(m);
    EXPECT_EQ(result.failure, SendResult::Failure::None);
    EXPECT_EQ(result.failures(), 1);
    EXPECT_EQ(result.recipients.at(0).answer, QStringLiteral("not a valid address"));
    EXPECT_FALSE(commands().contains("victim"));
    EXPECT_FALSE(received(1).contains("victim"));
    EXPECT_EQ(headerValue(received(1), "To"), QByteArray("lee@example.com"));
}

// The client must not fall back to plain SMTP when encryption was asked for: neither AUTH nor MAIL
// FROM may reach the log, and both recipients count as failed.
TEST_F(SmtpSend, StartTlsThatTheServerDoesNotOfferFailsBeforeAnyLogin)
{
    startServer({ QStringLiteral("--auth") });
    m_settings.security = TlsMode::Explicit;
    m_settings.user = QStringLiteral("insa");
    m_settings.password = QStringLiteral("s3cret-Pass");
    const SendResult result = client().send(statementMail());
    EXPECT_EQ(result.failure, SendResult::Failure::Transfer);
    EXPECT_EQ(result.failures(), 2);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(result.error.contains(QLatin1String("s3cret")));
    EXPECT_FALSE(commands().contains("AUTH"));
    EXPECT_FALSE(commands().contains("MAIL FROM"));
}

TEST(SmtpClient, ConnectionRefusedGivesAClearError)
{
    // A port that was free a moment ago: nothing listens on it.
    QTcpServer probe;
    // Listening without a port number lets the system choose a free one; close() gives it up again
    // so that the connection is refused.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const int port = probe.serverPort();
    probe.close();

    SmtpSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = port;
    settings.security = TlsMode::None;
    settings.from = QStringLiteral("insa@harin-resort.example");
    MailMessage m;
    m.bcc = { { QStringLiteral("hong@example.com"), {} } };
    m.subject = QStringLiteral("test");
    const SendResult result = SmtpClient(settings).send(m);
    EXPECT_EQ(result.failure, SendResult::Failure::Transfer);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("SMTP 127.0.0.1:%1: ").arg(port))) << result.error.toStdString();
    // Without its first letter the word matches both "Connect" and "connect".
    EXPECT_TRUE(result.error.contains(QLatin1String("onnect"))) << result.error.toStdString();
    ASSERT_EQ(result.recipients.size(), 1);
    // When the transfer fails as a whole, the recipient's answer repeats the general error.
    EXPECT_EQ(result.recipients.at(0).answer, result.error);
}

// One settings object and one message are changed step by step. An attempt to connect would end as
// Failure::Transfer, so Message and Settings show that the check came first.
TEST(SmtpClient, UnusableSettingsOrMessageAreReportedWithoutConnecting)
{
    SmtpSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = 9; // never reached
    settings.security = TlsMode::None;
    settings.from = QStringLiteral("insa@harin-resort.example");
    MailMessage m;
    m.bcc = { { QStringLiteral("hong@example.com"), {} } };
    // The emoji has no place in the default charset, so composing fails.
    m.subject = QStringLiteral("축하 😀");
    EXPECT_EQ(SmtpClient(settings).send(m).failure, SendResult::Failure::Message);
    m.subject.clear();
    m.bcc = { { QStringLiteral("   "), {} } };
    const SendResult noRecipient = SmtpClient(settings).send(m);
    EXPECT_EQ(noRecipient.failure, SendResult::Failure::Message);
    EXPECT_EQ(noRecipient.failures(), 1);
    // The recipient is valid again; what is wrong now is a user name combined with TlsMode::None.
    settings.user = QStringLiteral("insa");
    m.bcc = { { QStringLiteral("hong@example.com"), {} } };
    EXPECT_EQ(SmtpClient(settings).send(m).failure, SendResult::Failure::Settings);
}

} // namespace
