/*
 * Checks composeMessage, which turns a MailMessage and a set of stamps into the bytes of a mail or
 * into an error. The tests start from certificateMail, change what they are about, and compose
 * with fixedStamps so that the same input gives the same bytes. Results are compared with a golden
 * file or read back through headerValue and decodeWords. A table of single changes covers the
 * refusals, and the last tests look at the date format and at fresh stamps.
 */
#include "MailTestSupport.h"
#include "platform/mail/MimeMessage.h"

#include <gtest/gtest.h>

using namespace insa::mail;
using insa::test::decodeWords;
using insa::test::headerValue;
using insa::test::readAll;

namespace {

// The two blanks in a row show whether encoding and folding keep white space exactly.
const QString kSubject = QStringLiteral("하린서하산리조트  재직증명서");
const QString kAttachmentName = QStringLiteral("재직증명서_홍길동(2024년 3월 발급분).pdf");

// Date, id and boundary would otherwise differ from run to run, and the golden file could not
// match. The offset is in seconds: 9 * 3600 = 32400, written as +0900.
MimeStamps fixedStamps()
{
    MimeStamps s;
    s.date = QDateTime(QDate(2024, 3, 5), QTime(14, 3, 9), Qt::OffsetFromUTC, 9 * 3600);
    // Ends up left of the @ in the Message-ID; the part to the right is the domain of the sender's
    // address.
    s.uniqueId = "lt8k2q.0001";
    s.boundary = "=_insa_0123456789abcdef";
    return s;
}

// A certificate mail as the screens send it, with an attachment and every kind of recipient.
MailMessage certificateMail()
{
    MailMessage m;
    m.from = { QStringLiteral("insa@harin-resort.example"), QStringLiteral("하린리조트") };
    m.to = { { QStringLiteral("hong@example.com"), QStringLiteral("홍길동") } };
    // The comma and the quotes force the name into a quoted string with escaped quotes. Left bare,
    // the comma would separate two addresses.
    m.cc = { { QStringLiteral("kim@example.com"), QStringLiteral("Kim, \"Minsu\"") } };
    m.bcc = { { QStringLiteral("hr-archive@example.com"), {} } };
    m.subject = kSubject;
    m.html
        = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=euc-kr\"></head>"
                         "<body><b>재 직 증 명 서</b><br>성명: 홍길동</body></html>\r\n");
    m.attachments = { { kAttachmentName, QByteArray("%PDF-1.4\n% test\n"), QStringLiteral("application/pdf") } };
    return m;
}

TEST(MimeMessage, CertificateMailMatchesTheGoldenFile)
{
    const ComposedMessage out = composeMessage(certificateMail(), fixedStamps());
    ASSERT_TRUE(out.ok()) << out.error.toStdString();
    // readAll gives empty bytes for a file it cannot open, so a missing golden file shows up as a
    // mismatch here.
    EXPECT_EQ(out.bytes.toStdString(), readAll(QStringLiteral(INSA_MAIL_GOLDEN "/certificate.eml")).toStdString());
}

TEST(MimeMessage, KoreanSubjectNamesAndBodyReadBackUnchanged)
{
    const MailMessage m = certificateMail();
    const ComposedMessage out = composeMessage(m, fixedStamps());
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(decodeWords(headerValue(out.bytes, "Subject")), kSubject); // both blanks kept
    EXPECT_EQ(decodeWords(headerValue(out.bytes, "From")), QStringLiteral("하린리조트 <insa@harin-resort.example>"));
    EXPECT_EQ(decodeWords(headerValue(out.bytes, "To")), QStringLiteral("홍길동 <hong@example.com>"));
    EXPECT_EQ(headerValue(out.bytes, "Cc"), QByteArray("\"Kim, \\\"Minsu\\\"\" <kim@example.com>"));
    EXPECT_EQ(headerValue(out.bytes, "Date"), QByteArray("Tue, 05 Mar 2024 14:03:09 +0900"));
    EXPECT_EQ(headerValue(out.bytes, "Message-ID"), QByteArray("<lt8k2q.0001@harin-resort.example>"));
    EXPECT_FALSE(out.bytes.contains("hr-archive")) << "Bcc recipients are not written";
    // headerValue reads just the header block at the start of its input, and this header belongs
    // to the attachment's part. The message is therefore cut so that it begins there.
    const qsizetype disposition = out.bytes.indexOf("Content-Disposition:");
    const QByteArray filename = headerValue(out.bytes.mid(disposition), "Content-Disposition");
    EXPECT_EQ(decodeWords(filename), QStringLiteral("attachment; filename=\"") + kAttachmentName + QLatin1Char('"'));
    EXPECT_EQ(insa::text::fromCp949(out.htmlBytes).text, m.html);
    for (const QByteArray &line : out.bytes.split('\n'))
        EXPECT_LE(line.size(), 79) << line.toStdString(); // 78 characters and the CR
}

// The Bcc recipient stays, so the mail still has someone to go to although To and Cc are empty.
TEST(MimeMessage, MessageWithoutAttachmentIsOneHtmlPartAndNamesNoOneInTo)
{
    MailMessage m = certificateMail();
    m.attachments.clear();
    m.to.clear();
    m.cc.clear();
    m.charset = QStringLiteral("UTF-8");
    const ComposedMessage out = composeMessage(m, fixedStamps());
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(headerValue(out.bytes, "To"), QByteArray("undisclosed-recipients:;"));
    EXPECT_EQ(headerValue(out.bytes, "Content-Type"), QByteArray("text/html; charset=\"UTF-8\""));
    EXPECT_EQ(decodeWords(headerValue(out.bytes, "Subject")), kSubject);
    // The 4 skips the CR LF CR LF that ends the headers. fromBase64 ignores the line breaks inside
    // the body.
    const QByteArray body = out.bytes.mid(out.bytes.indexOf("\r\n\r\n") + 4);
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(body)), m.html);
    EXPECT_FALSE(out.bytes.contains("multipart"));
}

TEST(MimeMessage, PlainAsciiSubjectStaysReadableAndFolds)
{
    MailMessage m = certificateMail();
    m.subject = QStringLiteral("Pay statement for March 2024 of the regular staff of the resort, sent by the HR team");
    const ComposedMessage out = composeMessage(m, fixedStamps());
    ASSERT_TRUE(out.ok());
    // The first line up to "sent" is exactly 78 characters long; " by" would make it 81, so the
    // fold comes before that blank. The blank starts the next line and is part of the text, which
    // is why joining the lines gives the subject back unchanged.
    EXPECT_TRUE(
        out.bytes.contains("Subject: Pay statement for March 2024 of the regular staff of the resort, sent\r\n by"));
    EXPECT_EQ(headerValue(out.bytes, "Subject"), m.subject.toLatin1());
}

struct RefusalCase
{
    const char *name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*change)(MailMessage &);
    const char *errorPart;
};

class MimeRefusal : public ::testing::TestWithParam<RefusalCase>
{
};

// Every case starts from the mail that the tests above compose successfully, so the refusal is due
// to the one change made here. A refusal must leave no partial bytes behind.
TEST_P(MimeRefusal, MessageIsNotWritten)
{
    MailMessage m = certificateMail();
    GetParam().change(m);
    const ComposedMessage out = composeMessage(m, fixedStamps());
    EXPECT_FALSE(out.ok());
    EXPECT_TRUE(out.bytes.isEmpty());
    EXPECT_TRUE(out.error.contains(QString::fromUtf8(GetParam().errorPart))) << out.error.toStdString();
    // Holds even when the refused value has line breaks itself: AddressWithLineBreak expects them
    // spelled out as the visible text \x0d\x0a.
    EXPECT_FALSE(out.error.contains(QLatin1Char('\n')));
}

// Bcc addresses are checked too, although they are not written into the message. The emoji takes
// two UTF-16 units in a QString, yet the error must name it as one character, U+1F600.
INSTANTIATE_TEST_SUITE_P(Cases, MimeRefusal,
    ::testing::Values(
        RefusalCase { "SubjectWithLineBreak",
            [](MailMessage &m) { m.subject = QStringLiteral("급여\r\nBcc: victim@example.com"); }, "subject" },
        RefusalCase { "AddressWithLineBreak",
            [](MailMessage &m) { m.to[0].address = QStringLiteral("a@example.com\r\nBcc: b@example.com"); },
            "\\x0d\\x0a" },
        RefusalCase { "AddressWithAngleBracket",
            [](MailMessage &m) { m.bcc[0].address = QStringLiteral("a@example.com>,<b@example.com"); }, "Bcc" },
        RefusalCase { "BlankAddress", [](MailMessage &m) { m.to[0].address = QStringLiteral("   "); }, "To address" },
        RefusalCase {
            "NameWithLineBreak", [](MailMessage &m) { m.cc[0].name = QStringLiteral("Kim\nX-Evil: 1"); }, "name" },
        RefusalCase { "AttachmentNameWithLineBreak",
            [](MailMessage &m) { m.attachments[0].fileName = QStringLiteral("a.pdf\r\nX: y"); }, "attachment" },
        RefusalCase { "BadSender", [](MailMessage &m) { m.from.address = QStringLiteral("insa"); }, "sender" },
        RefusalCase { "UnknownCharset", [](MailMessage &m) { m.charset = QStringLiteral("ISO-2022-KR"); }, "charset" },
        RefusalCase { "BodyCharacterCp949Lacks", [](MailMessage &m) { m.html = QStringLiteral("<p>축하합니다 😀</p>"); },
            "'😀' (U+1F600)" },
        RefusalCase { "SubjectCharacterCp949Lacks",
            [](MailMessage &m) { m.subject = QStringLiteral("Zoë의 증명서 ∰"); }, "'∰' (U+2230)" },
        RefusalCase { "AttachmentNameCp949Lacks",
            [](MailMessage &m) { m.attachments[0].fileName = QStringLiteral("ẞ.pdf"); }, "U+1E9E" },
        RefusalCase { "ContentTypeWithParameters",
            [](MailMessage &m) { m.attachments[0].contentType = QStringLiteral("text/plain; x=\"\r\n\""); },
            "content type" }),
    [](const auto &info) { return std::string(info.param.name); });

struct DateCase
{
    QDateTime date;
    const char *expected;
};

// The negative offset is -(10800 + 1800) = -12600 seconds, which must give -0330: the sign covers
// hours and minutes together. 2 January checks that the day is padded to two digits.
TEST(MimeMessage, DatesAreWrittenInRfc5322FormWithTheirOffset)
{
    const DateCase cases[] = {
        { QDateTime(QDate(2024, 12, 29), QTime(0, 0, 5), Qt::OffsetFromUTC, 0), "Sun, 29 Dec 2024 00:00:05 +0000" },
        { QDateTime(QDate(2006, 1, 2), QTime(23, 59, 59), Qt::OffsetFromUTC, -(3 * 3600 + 1800)),
            "Mon, 02 Jan 2006 23:59:59 -0330" },
        { QDateTime(QDate(2009, 12, 24), QTime(15, 30, 0), Qt::OffsetFromUTC, 9 * 3600),
            "Thu, 24 Dec 2009 15:30:00 +0900" },
    };
    for (const DateCase &c : cases)
        EXPECT_EQ(rfc5322Date(c.date), QByteArray(c.expected));
}

// The two calls follow each other directly, so values taken from a coarse clock alone would be
// equal.
TEST(MimeMessage, FreshStampsDiffer)
{
    const MimeStamps a = MimeStamps::fresh();
    const MimeStamps b = MimeStamps::fresh();
    EXPECT_NE(a.uniqueId, b.uniqueId);
    EXPECT_NE(a.boundary, b.boundary);
    EXPECT_TRUE(a.boundary.startsWith("=_")); // "=_" never occurs in base64 parts
}

} // namespace
