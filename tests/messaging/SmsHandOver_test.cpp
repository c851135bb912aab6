/*
 * Checks the path of a text message from its wording to the gateway, and the templates it can
 * start from. The plain tests cover byte counting and placeholder replacement and need no
 * database. The fixture tests run the stored procedure PR_QMI010_01 through call() and errorOf(),
 * which reaches whichever gateway is selected at that moment: the test double, the SC_TRAN queue
 * or none. The selection is held by SmsGateway and not by the test object, so a gateway has to be
 * selected before the first call that should succeed.
 */
#include "database/procs/messaging/SmsGateway.h"
#include "database/procs/messaging/SmsSend.h"
#include "database/procs/messaging/SmsTemplates.h"
#include "database/procs/messaging/SmsText.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "tests/messaging/MessagingFixture.h"

using namespace insa;

namespace {

// The limit counts bytes, not characters: 89 bytes is still short and 90 is long. A Hangul
// syllable counts two and so does a line break, so 44 syllables and one break make 44 * 2 + 2 =
// 90, "L".
TEST(SmsText, BytesDecideShortOrLong)
{
    const struct
    {
        QString text;
        int bytes;
        const char *kind;
    } cases[] = {
        { QString(45, u'a'), 45, "S" },
        { QString(89, u'a'), 89, "S" },
        { QString(90, u'a'), 90, "L" },
        { QStringLiteral("가"), 2, "S" },
        { QStringLiteral("a\nb"), 4, "S" },
        { QString(44, u'가') + u'\n', 90, "L" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(messaging::smsByteCount(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(messaging::shortOrLongKind(c.text), QLatin1String(c.kind)) << c.text.toStdString();
    }
}

// The value of @a itself contains "@n", which must survive: a second pass over the result would
// turn it into the number. The unknown @x and the lone @ at the end stay as written.
TEST(SmsText, PlaceholdersAreReplacedInOnePass)
{
    const QHash<QChar, QString> values { { u'a', QStringLiteral("@n씨님") }, { u'n', QStringLiteral("10000003") } };
    EXPECT_EQ(
        messaging::replacePlaceholders(QStringLiteral("@a @n @x@"), values), QStringLiteral("@n씨님 10000003 @x@"));
}

// A template that writes the suffix after the placeholder gets it once; other text after it, or
// a replacement without the suffix, stays as it is.
TEST(SmsText, ASuffixTheTemplateWritesIsNotDoubled)
{
    const QHash<QChar, QString> values { { u'a', QStringLiteral("홍지유님") }, { u'b', QStringLiteral("45번째") },
        { u'r', QStringLiteral("3차수") }, { u's', QStringLiteral("3") }, { u'm', QStringLiteral("김님님") } };
    // One written suffix at most is absorbed, and only directly behind its placeholder. "@a님님"
    // therefore keeps one extra 님, and in "@a@a님" only the second placeholder absorbs it. With @s
    // the value is a bare "3", so the template's 차수 has to stay.
    const struct
    {
        const char *text, *expected;
    } cases[] = {
        { "@a님 안녕하세요", "홍지유님 안녕하세요" },
        { "@a 안녕하세요", "홍지유님 안녕하세요" },
        { "@a님께", "홍지유님께" },
        { "@a님님", "홍지유님님" },
        { "@b번째 생일", "45번째 생일" },
        { "@r차수 면접", "3차수 면접" },
        { "@s차수 면접", "3차수 면접" },
        { "@m님", "김님님" },
        { "@a@a님", "홍지유님홍지유님" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(messaging::replacePlaceholders(QString::fromUtf8(c.text), values), QString::fromUtf8(c.expected))
            << c.text;
}

class SmsHandOverTest : public test::MessagingFixture
{
protected:
    // The recipient goes into vSend_num and the callback number into vReci_num; the queue test
    // reads them back as TR_PHONE and TR_CALLBACK. Swapping them by their names would send to the
    // callback number.
    void call(const QString &phone, const QString &message, const QString &kind, const QString &sender = "10000001")
    {
        db::StoredProc proc(db(), QStringLiteral("PR_QMI010_01"));
        proc.setParam(QStringLiteral("vSend_num"), phone);
        proc.setParam(QStringLiteral("vReci_num"), QStringLiteral("0333301000"));
        proc.setParam(QStringLiteral("vMsg"), message);
        proc.setParam(QStringLiteral("vGubun"), kind);
        proc.setParam(QStringLiteral("vEmp_no"), sender);
        proc.execProc();
    }
    // Gives the native code of the DbError the procedure raises, or 0 when it succeeds. Any other
    // exception leaves the function and fails the test.
    int errorOf(const QString &phone, const QString &message, const QString &kind, const QString &sender = "10000001")
    {
        try {
            call(phone, message, kind, sender);
        } catch (const db::DbError &e) {
            return e.nativeCode();
        }
        return 0;
    }
};

TEST_F(SmsHandOverTest, ChecksEveryValueBeforeTheGatewaySeesIt)
{
    // Without a selected gateway the two valid rows would end in 20984 instead of 0.
    ASSERT_TRUE(messaging::SmsGateway::select(QStringLiteral("test")));
    // Each refused row breaks one value only, so its code names the check: 20981 the phone, 20982
    // a blank message, 20983 the kind, 20985 the sender. Ten and eleven digits pass, nine, twelve
    // or hyphens do not. "L" is accepted for a short text, so the kind isn't compared with the
    // length.
    const struct
    {
        const char *phone, *message, *kind, *sender;
        int error;
    } cases[] = {
        { "01012345678", "안녕", "S", "10000001", 0 },
        { "0212345678", "안녕", "L", "10000001", 0 },
        { "010123456", "안녕", "S", "10000001", 20981 },
        { "010123456789", "안녕", "S", "10000001", 20981 },
        { "010-1234-5678", "안녕", "S", "10000001", 20981 },
        { "01012345678", "  ", "S", "10000001", 20982 },
        { "01012345678", "안녕", "X", "10000001", 20983 },
        { "01012345678", "안녕", "SL", "10000001", 20983 },
        { "01012345678", "안녕", "S", "99999999", 20985 },
        { "01012345678", "안녕", "S", "", 20985 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorOf(QLatin1String(c.phone), QString::fromUtf8(c.message), QLatin1String(c.kind),
                      QLatin1String(c.sender)),
            c.error)
            << c.phone << " " << c.kind << " " << c.sender;
    // Only the two rows expecting 0 got as far as the double.
    EXPECT_EQ(gateway.handed.size(), 2);

    // Two messages are already handed over, so the next one is the third and fails.
    gateway.failAt = 3;
    EXPECT_EQ(errorOf(QStringLiteral("01012345678"), QStringLiteral("안녕"), QStringLiteral("S")), 20984);
    // Having no gateway gives the same code as a failing one.
    messaging::SmsGateway::deselect();
    EXPECT_EQ(errorOf(QStringLiteral("01012345678"), QStringLiteral("안녕"), QStringLiteral("S")), 20984);
    EXPECT_EQ(gateway.handed.size(), 2);
}

TEST_F(SmsHandOverTest, TheQueueWritesOneWaitingRowWithTheOwnersName)
{
    employee({ "10000003", "김하나", "1100", "05", "010-2222-3333" });
    employee({ "10000004", "박둘", "1100", "05", "01044445555" });
    // Same number as the employee before, written with hyphens, so the second message below finds
    // two owners and TR_ETC2 stays empty.
    employee({ "10000005", "최셋", "1200", "05", "010-4444-5555" });
    // The factory captures this fixture, so the kind must be unregistered before the test ends; a
    // later select would otherwise use a destroyed object. Registering has to come before
    // select().
    messaging::SmsGateway::registerKind(
        QStringLiteral("queue"), [this] { return std::make_unique<messaging::QueueSmsGateway>(db()); });
    ASSERT_TRUE(messaging::SmsGateway::select(QStringLiteral("queue")));
    call(QStringLiteral("01022223333"), QStringLiteral("첫째"), QStringLiteral("S"));
    call(QStringLiteral("01044445555"), QStringLiteral("둘째"), QStringLiteral("L"), QStringLiteral("10000002"));
    call(QStringLiteral("01099990000"), QStringLiteral("셋째"), QStringLiteral("K"));
    messaging::SmsGateway::deselect();
    messaging::SmsGateway::unregisterKind(QStringLiteral("queue"));
    // Kind S is stored as message type 0, L and K as 5. The send time differs on every run, so
    // only its length is compared.
    EXPECT_EQ(rows("SELECT TR_ID, TR_SENDSTAT, TR_PHONE, TR_CALLBACK, TR_MSG, TR_MSGTYPE, TR_ETC2, "
                   "LENGTH(TR_SENDDATE) FROM SC_TRAN ORDER BY TR_NUM"),
        (QStringList { QStringLiteral("10000001|0|01022223333|0333301000|첫째|0|김하나|19"),
            QStringLiteral("10000002|0|01044445555|0333301000|둘째|5||19"),
            QStringLiteral("10000001|0|01099990000|0333301000|셋째|5||19") }));
}

// The owner of a number is the one employee, labourer or part-timer who has it, however its stored
// text writes it; a number of two people names nobody.
TEST_F(SmsHandOverTest, TheOwnerIsTheOnePersonWithTheNumberInAnyOfTheThreeRecords)
{
    employee({ "10000003", "김하나", "1100", "05", "010-2222-3333" });
    employee({ "10000004", "박둘", "1100", "05", "01044445555" });
    // The second labourer shares a number with an employee, so a duplicate must be noticed across
    // tables and not just within one. The blank numbers here and in QK010MS are there for the
    // empty search below, which must not match them.
    exec("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, LAB_MOBI) VALUES ('16250001', '이노무', FN_ZA010MS_03('010 5555 "
         "6666')),"
         " ('16250002', '정겹침', FN_ZA010MS_03('010-4444-5555')), ('16250003', '빈번호', FN_ZA010MS_03(' '))");
    exec("INSERT INTO QK010MS (PART_NO, PART_K_NAME, PART_MOBI) VALUES ('K0000001', '한단기',"
         " FN_ZA010MS_03('011-777-8888')), ('K0000002', '빈칸', FN_ZA010MS_03(' '))");
    const struct
    {
        const char *digits, *owner;
    } cases[] = {
        { "01022223333", "김하나" },
        { "01055556666", "이노무" },
        { "0117778888", "한단기" },
        { "01044445555", "" },
        { "01099990000", "" },
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(messaging::mobileOwnerName(db(), QLatin1String(c.digits)), QString::fromUtf8(c.owner)) << c.digits;
}

// Numbers run on across titles: the first Q02 template gets 3, not 1.
TEST_F(SmsHandOverTest, TemplatesNumberFromOneAndOnlyTheirAuthorOrHrDeletesThem)
{
    EXPECT_EQ(messaging::saveTemplate(db(), "Q01", "첫 템플릿", "10000002", "10.1.2.3"), 1);
    EXPECT_EQ(messaging::saveTemplate(db(), "Q01", "둘째", "10000002", "10.1.2.3"), 2);
    EXPECT_EQ(messaging::saveTemplate(db(), "Q02", "셋째", "10000001", "10.1.2.3"), 3);
    // The refused delete targets template 3, whose author is 10000001, and that row must still be
    // there at the end. Template 2 was written by 10000002 and goes through the HR right of
    // 10000001 alone.
    EXPECT_FALSE(messaging::deleteTemplate(db(), 3, "10000002"));
    EXPECT_TRUE(messaging::deleteTemplate(db(), 1, "10000002"));
    EXPECT_TRUE(messaging::deleteTemplate(db(), 2, "10000001"));
    EXPECT_EQ(rows("SELECT SEQNO, MSG_TITLE, U_EMP_NO, U_IP FROM QM010MS"), QStringList { "3|Q02|10000001|10.1.2.3" });
}

} // namespace
