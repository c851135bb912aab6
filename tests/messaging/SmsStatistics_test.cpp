/*
 * Checks the SMS statistics and the two SMS reports against messages that the fixture puts into
 * the database and also remembers in memory. SetUp fills the staff tables and runs 65 messages
 * through the gateway simulator; put() records each in `sent`, from which the window test works
 * out its expected figures. Searches are built by part() and user(), and statistics() adds the
 * window and the fixed today before it calls the code under test. Expected numbers elsewhere
 * follow by hand from the turn formula in SetUp, so a change to that formula changes them too.
 */
#include "database/procs/messaging/SmsStatistics.h"
#include "messaging/reports/MessagingReports.h"
#include "tests/messaging/MessagingFixture.h"
#include "tests/settlement/ReportSession.h"
#include "tests/support/SmsGatewaySimulator.h"

#include <algorithm>

using namespace insa;
using messaging::SmsPeriod;
using messaging::SmsSearch;

namespace {

// Today of these tests: the senders' messages run from 2026-03-01 to the first second after
// midnight of 2026-03-11, with a few older ones.
const QDate kToday(2026, 3, 10);
// The day of kToday in the text form the searches take. Change both together, or the windows and
// the staff would be taken for different days.
const QString kTodayText = QStringLiteral("2026-03-10");

// Senders: two of 영업1파트, one of 영업2파트, one who left 영업1파트, a number of nobody, and the
// non-HR user 이담당 of 영업팀.
const QString A1 = QStringLiteral("20000001"), A2 = QStringLiteral("20000002"), B1 = QStringLiteral("20000003"),
              LEFT = QStringLiteral("20000004"), NOBODY = QStringLiteral("29999999"), U2 = QStringLiteral("10000002");

struct Sent
{
    QString sender, time;
    int state; // TR_SENDSTAT
    int code; // TR_RSLTSTAT of a done message, -1 before
};

class SmsStatisticsTest : public test::MessagingFixture
{
protected:
    void SetUp() override
    {
        MessagingFixture::SetUp();
        employee({ "20000001", "김일", "1100", "05", "010-2000-0001" });
        employee({ "20000002", "박이", "1100", "07" });
        employee({ "20000003", "최삼", "1200", "01" });
        // The last field, "02", makes this one a leaver: he keeps part 1100 and duty 05, yet the
        // tests expect him in no part's figures.
        employee({ "20000004", "정사", "1100", "05", "", "", "02" });
        // The name differs from the employee's 김일 and ends in blanks, so the userName check shows
        // which table was read and that the blanks are cut off.
        exec("INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES ('20000001', '김일사용자  ')");

        // Ten days of messages of every sender, moved through every state by the gateway: per day
        // and sender the state turns over waiting, sent, done 6, done 7, done 12.
        test::SmsGatewaySimulator gateway(db());
        // The index in this list is also the minute of the message and the offset of its state, so
        // the order is part of the expected data: on the last day A1 has turn 9 % 5 = 4 and A2 has
        // 10 % 5 = 0.
        const QStringList senders { A1, A2, B1, LEFT, NOBODY, U2 };
        for (int day = 0; day < 10; ++day)
            for (int s = 0; s < senders.size(); ++s) {
                const QString time = kToday.addDays(day - 9).toString(QStringLiteral("yyyy-MM-dd"))
                    + QStringLiteral(" 09:%1:00").arg(s, 2, 10, QLatin1Char('0'));
                // Ten days hold two rounds of the five turns, so each sender meets each turn
                // twice. Turns 2, 3 and 4 all become state 2 and differ by code alone: B1 on day 0
                // has turn 2, hence state 2 with code 6.
                const int turn = (day + s) % 5;
                static const int kCodes[] = { -1, -1, 6, 7, 12 };
                put(gateway, senders[s], time, qMin(turn, 2), kCodes[turn]);
            }
        // These five sit at the edges of the windows. The first still counts because the upper
        // bound is inclusive; the second is a second too late. 37 days back is beyond one month
        // but within three, 160 days is within six alone, and 282 days is outside them all.
        put(gateway, A1, QStringLiteral("2026-03-11 00:00:00"), 2, 6); // the upper bound of today
        put(gateway, A1, QStringLiteral("2026-03-11 00:00:01"), 2, 6); // just after it
        put(gateway, A1, QStringLiteral("2026-02-01 10:00:00"), 2, 6); // 37 days back
        put(gateway, A1, QStringLiteral("2025-10-01 10:00:00"), 2, 6); // 160 days back
        put(gateway, A1, QStringLiteral("2025-06-01 10:00:00"), 2, 6); // 282 days back
    }

    void put(test::SmsGatewaySimulator &gateway, const QString &sender, const QString &time, int state, int code)
    {
        // The number of messages so far gives each its own phone and recipient, such as
        // 01012340007 and 수신자7 for the eighth.
        const qint64 n
            = gateway.queue(sender, time, QStringLiteral("0101234%1").arg(sent.size(), 4, 10, QLatin1Char('0')),
                QStringLiteral("수신자%1").arg(sent.size()));
        if (state >= 1)
            gateway.send(n);
        if (state == 2)
            gateway.finish(n, code);
        sent << Sent { sender, time, state, code };
    }

    // Takes the search by value, so the caller's object stays as it was and can be used again.
    // Both connections are the one test database, which holds staff and messages alike.
    messaging::SmsStatistics statistics(SmsSearch search, const messaging::SmsWindow &window)
    {
        search.window = window;
        search.today = kTodayText;
        return messaging::smsStatistics(db(), db(), search);
    }

    static SmsSearch part(const QString &code)
    {
        SmsSearch s;
        s.scope = SmsSearch::Scope::Part;
        s.partCode = code;
        return s;
    }
    static SmsSearch user(const QString &code, const QString &empNo)
    {
        SmsSearch s = part(code);
        s.scope = SmsSearch::Scope::User;
        s.empNo = empNo;
        return s;
    }

    // "sender|time" of the listed messages, sorted.
    static QStringList listed(const messaging::SmsStatistics &st)
    {
        QStringList out;
        for (const auto &m : st.messages)
            out << m.sender + u'|' + m.sendTime;
        out.sort();
        return out;
    }

    QList<Sent> sent;
};

TEST_F(SmsStatisticsTest, EveryOperationCountsAndListsTheSameWindow)
{
    // The lower bounds go back 30, 90 and 180 days, not calendar months: 30 days before 2026-03-10
    // is 2026-02-08. The upper bound is the midnight after the last day, so an end of 03-05
    // becomes 03-06 00:00:00.
    const struct
    {
        SmsPeriod period;
        QDate from, to;
        const char *lower, *upper;
    } windows[] = {
        { SmsPeriod::Today, {}, {}, "2026-03-10 00:00:00", "2026-03-11 00:00:00" },
        { SmsPeriod::Between, QDate(2026, 3, 3), QDate(2026, 3, 5), "2026-03-03 00:00:00", "2026-03-06 00:00:00" },
        { SmsPeriod::OneMonth, {}, {}, "2026-02-08 00:00:00", "2026-03-11 00:00:00" },
        { SmsPeriod::ThreeMonths, {}, {}, "2025-12-10 00:00:00", "2026-03-11 00:00:00" },
        { SmsPeriod::SixMonths, {}, {}, "2025-09-11 00:00:00", "2026-03-11 00:00:00" },
    };
    // A part stands for its serving staff, so LEFT is not expected under 1100; a search without a
    // part takes in every sender, even the number of nobody.
    const struct
    {
        const char *name;
        SmsSearch search;
        QStringList senders;
    } operations[] = {
        { "part", part(QStringLiteral("1100")), { A1, A2 } },
        { "user", user(QStringLiteral("1100"), A1), { A1 } },
        { "all staff", SmsSearch {}, { A1, A2, B1, LEFT, NOBODY, U2 } },
    };
    for (const auto &w : windows) {
        const messaging::SmsWindow window = messaging::smsWindow(w.period, kToday, w.from, w.to);
        EXPECT_EQ(window.from, QLatin1String(w.lower));
        EXPECT_EQ(window.to, QLatin1String(w.upper));
        for (const auto &op : operations) {
            SCOPED_TRACE(std::string(op.name) + " from " + w.lower);
            QStringList expected;
            qint64 waiting = 0, sending = 0, done = 0;
            // The same selection made in memory. Times are compared as text, which works because
            // the zero-padded form sorts as time does, and both ends are included. For A1 from
            // 03-03 to 03-06 it finds the messages of turns 2, 3 and 4: total 3, done 3, waiting
            // and sent 0.
            for (const Sent &s : std::as_const(sent))
                if (op.senders.contains(s.sender) && s.time >= QLatin1String(w.lower)
                    && s.time <= QLatin1String(w.upper)) {
                    expected << s.sender + u'|' + s.time;
                    (s.state == 0 ? waiting : s.state == 1 ? sending : done) += 1;
                }
            expected.sort();
            const messaging::SmsStatistics st = statistics(op.search, window);
            EXPECT_EQ(listed(st), expected);
            EXPECT_EQ(st.counts.total, expected.size());
            EXPECT_EQ(st.counts.waiting, waiting);
            EXPECT_EQ(st.counts.sent, sending);
            EXPECT_EQ(st.counts.done, done);
        }
    }
}

TEST_F(SmsStatisticsTest, TheCostCountsDeliveredMessagesOnly)
{
    // A done message costs the price if its code is 6 and nothing otherwise. These searches leave
    // the price at its default, which is 17 as the single delivered message of 영업1파트 shows. All
    // staff together have two, 김일's at midnight and the leaver's: 2 * 17 = 34.
    const messaging::SmsWindow today = messaging::smsWindow(SmsPeriod::Today, kToday);
    // Today: 김일 done 12 and, at the upper bound, done 6; 박이 waiting; 최삼 sent; the one who left
    // done 6; nobody's number done 7; 이담당 done 12.
    const struct
    {
        const char *name;
        SmsSearch search;
        qint64 waiting, sent, done, total, cost;
    } cases[] = {
        { "영업1파트", part(QStringLiteral("1100")), 1, 0, 2, 3, 17 },
        { "영업2파트", part(QStringLiteral("1200")), 0, 1, 0, 1, 0 },
        { "관리파트 without messages", part(QStringLiteral("2100")), 0, 0, 0, 0, 0 },
        { "no part chosen", part(QString()), 0, 0, 0, 0, 0 },
        { "all staff: codes 7 and 12 cost nothing", SmsSearch {}, 1, 1, 5, 7, 34 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const messaging::SmsCounts n = statistics(c.search, today).counts;
        EXPECT_EQ(n.waiting, c.waiting);
        EXPECT_EQ(n.sent, c.sent);
        EXPECT_EQ(n.done, c.done);
        EXPECT_EQ(n.total, c.total);
        EXPECT_EQ(n.cost, c.cost);
    }
    SmsSearch priced = part(QStringLiteral("1100"));
    priced.price = 20;
    EXPECT_EQ(
        statistics(priced, messaging::smsWindow(SmsPeriod::Between, kToday, QDate(2026, 3, 1), kToday)).counts.cost,
        20 * 5); // 김일's code 6 on the 3rd, the 8th and at the upper bound, 박이's on the 2nd and 7th
}

TEST_F(SmsStatisticsTest, TheListNamesServingSendersAndTheResult)
{
    const messaging::SmsStatistics st = statistics(SmsSearch {}, messaging::smsWindow(SmsPeriod::Today, kToday));
    // An empty result has two causes here: a message not yet done, such as 박이's, and a done one
    // whose code 12 has no text, such as 김일's of 09:00. A sender who is not serving loses his
    // names but keeps his row.
    QStringList rows;
    for (const auto &m : st.messages)
        rows << QStringList { m.sender, m.senderName, m.partName, m.dutyName, m.sendTime, m.result }.join(u'|');
    rows.sort();
    EXPECT_EQ(rows,
        (QStringList { "10000002|이담당|영업팀|파트장|2026-03-10 09:05:00|",
            "20000001|김일|영업1파트|파트장|2026-03-10 09:00:00|",
            "20000001|김일|영업1파트|파트장|2026-03-11 00:00:00|전송성공",
            "20000002|박이|영업1파트||2026-03-10 09:01:00|", "20000003|최삼|영업2파트|팀장|2026-03-10 09:02:00|",
            "20000004||||2026-03-10 09:03:00|전송성공", "29999999||||2026-03-10 09:04:00|비가입자/결번/서비스정지" }));
    EXPECT_EQ(st.messages.value(0).recipientPhone.left(7), "0101234");
    EXPECT_TRUE(st.messages.value(0).recipientName.startsWith(QStringLiteral("수신자")));
}

TEST_F(SmsStatisticsTest, ResultCodesBecomeTheirTexts)
{
    // Different codes may share a text, as 11 and 14 do. A code without a text, an empty one and
    // one that is no number all give an empty string, not the code itself.
    const struct
    {
        const char *code, *text;
    } cases[] = { { "6", "전송성공" }, { "7", "비가입자/결번/서비스정지" },
        { "11", "(타임아웃등 11: 이통사, 14: 무선망)" }, { "14", "(타임아웃등 11: 이통사, 14: 무선망)" },
        { "85", "전송실패(기타에러)" }, { "0", "수신대기" }, { "12", "" }, { "", "" }, { "x", "" } };
    for (const auto &c : cases)
        EXPECT_EQ(messaging::smsResultText(QLatin1String(c.code)), QString::fromUtf8(c.text)) << c.code;
}

TEST_F(SmsStatisticsTest, PartsEmployeesAndUserNamesComeFromTheChartInForce)
{
    // The rows are not sorted here, so the order of the parts, by code, is checked as well.
    QStringList parts;
    for (const auto &p : messaging::currentParts(db(), kTodayText))
        parts << p.code + u':' + p.name;
    EXPECT_EQ(parts, (QStringList { "1100:영업1파트", "1200:영업2파트", "2100:관리파트" }));
    EXPECT_EQ(messaging::partCode(db(), QStringLiteral("영업2파트"), kTodayText), "1200");
    EXPECT_EQ(messaging::partCode(db(), QStringLiteral("영업팀"), kTodayText), ""); // a team, no part
    EXPECT_EQ(messaging::partEmployees(db(), QStringLiteral("1100"), kTodayText), (QStringList { A1, A2 }));
    EXPECT_EQ(messaging::userName(db(), A1), "김일사용자");
    EXPECT_EQ(messaging::userName(db(), NOBODY), "");
}

TEST_F(SmsStatisticsTest, TheUserListFollowsTheSenderWhateverThePart)
{
    // The two halves of a user search differ: the counts want the employee within the part, the
    // list wants the sender alone. His message of 00:00:01 on the 11th is past the window, which
    // leaves two rows.
    const messaging::SmsWindow today = messaging::smsWindow(SmsPeriod::Today, kToday);
    // 김일 searched under 영업2파트: he is no employee of it, so nothing is counted, but his
    // messages are listed.
    const messaging::SmsStatistics st = statistics(user(QStringLiteral("1200"), A1), today);
    EXPECT_EQ(st.counts.total, 0);
    EXPECT_EQ(listed(st), (QStringList { "20000001|2026-03-10 09:00:00", "20000001|2026-03-11 00:00:00" }));
    // The one who left is no serving employee: neither counted nor listed.
    const messaging::SmsStatistics left = statistics(user(QStringLiteral("1100"), LEFT), today);
    EXPECT_EQ(left.counts.total, 0);
    EXPECT_TRUE(left.messages.isEmpty());
}

TEST_F(SmsStatisticsTest, OthersThanHrListOnlyTheirOwnMessages)
{
    const messaging::SmsWindow window = messaging::smsWindow(SmsPeriod::Between, kToday, QDate(2026, 3, 1), kToday);
    // Ten days of six senders and the message at the upper bound make 61 rows. 김일 has 10 + 1 = 11,
    // and 박이's ten bring the part to 21. 이담당 does not belong to 1100, so nothing is both his own
    // and that part's.
    const struct
    {
        const char *name;
        SmsSearch search;
        QString viewer;
        int listedRows;
    } cases[] = {
        { "HR, all staff", SmsSearch {}, QString(), 61 },
        { "이담당, all staff", SmsSearch {}, U2, 10 },
        { "이담당, 영업1파트", part(QStringLiteral("1100")), U2, 0 },
        { "김일, 영업1파트", part(QStringLiteral("1100")), A1, 11 },
        { "HR, 영업1파트", part(QStringLiteral("1100")), QString(), 21 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SmsSearch search = c.search;
        search.viewer = c.viewer;
        const messaging::SmsStatistics st = statistics(search, window);
        // The viewer narrows the list but not the counts, so the same search without a viewer must
        // give the same total.
        SmsSearch everyone = c.search;
        EXPECT_EQ(st.counts.total, statistics(everyone, window).counts.total);
        EXPECT_EQ(st.messages.size(), c.listedRows);
        if (!c.viewer.isEmpty()) {
            for (const auto &m : st.messages)
                EXPECT_EQ(m.sender, c.viewer);
        }
    }
}

// The SMS reports over the same messages: the team summary counts each part as the statistics of
// the part do, the result report lists what the statistics list; a user outside HR sees his own
// messages only.
TEST_F(SmsStatisticsTest, TheReportsCountAndListAsTheStatistics)
{
    // The reports get their SMS connection through this pointer and not from makeReport(). It is
    // set back to nullptr at the end of the test so that later tests do not find it set.
    messaging::setReportSmsConnection(&db());
    const messaging::SmsWindow window
        = messaging::smsWindow(SmsPeriod::Between, kToday, QDate(2026, 3, 1), QDate(2026, 3, 10));
    {
        // Bound to this block: the HR session ends with it, before the session of the user outside
        // HR is opened.
        const test::ReportSession hr(QStringLiteral("10000001"), true);
        report::BuiltInResult team = test::makeReport(
            messaging::messagingReports(), db(), "VELDRA_SMS_ACC_TEAM.mrd", QStringLiteral("/rp [20260301][20260310]"));
        ASSERT_TRUE(team.report) << team.refusal.toStdString();
        // Each team and part of the chart in force with messages, counted as the statistics of the
        // department count its own staff.
        QStringList expected;
        qint64 total = 0;
        // A department without messages has no row in the report, hence the skip. For 1100 the
        // expected row is |1100|21|85: 21 messages, five of them delivered at 17.
        for (const char *code : { "1000", "1100", "1200", "2000", "2100" }) {
            const messaging::SmsCounts n = statistics(part(QLatin1String(code)), window).counts;
            if (n.total == 0)
                continue;
            expected << QStringLiteral("|%1|%2|%3").arg(QLatin1String(code)).arg(n.total).arg(n.cost);
            total += n.total;
        }
        ASSERT_FALSE(expected.isEmpty());
        const QStringList rows = test::reportRows(team, { "PART_CODE", "TOTAL", "COST" });
        // The last row is the grand total and is compared apart. Field 0 of a row is a marker,
        // empty on department rows, so TOTAL is field 2.
        EXPECT_EQ(rows.mid(0, rows.size() - 1), expected);
        EXPECT_EQ(qint64(rows.last().section(u'|', 2, 2).toDouble()), total);
        EXPECT_TRUE(test::reportFirstPage(team, "VELDRA_SMS_ACC_TEAM.mrd").contains(QStringLiteral("SMS 팀별 집계")));
        // A chart of teams without parts (the demo's) counts the same staff by team.
        exec("UPDATE QA160MS SET DEPT_TYPE = '2' WHERE DEPT_TYPE = '3'");
        report::BuiltInResult teams = test::makeReport(
            messaging::messagingReports(), db(), "VELDRA_SMS_ACC_TEAM.mrd", QStringLiteral("/rp [20260301][20260310]"));
        EXPECT_EQ(test::reportRows(teams, { "PART_CODE", "TOTAL", "COST" }), rows);
        // The parts are named by code because, after the update above, their former type no longer
        // selects them.
        exec("UPDATE QA160MS SET DEPT_TYPE = '3' WHERE AFF_DEPT_CODE IN ('1100', '1200', '2100')");

        report::BuiltInResult result = test::makeReport(messaging::messagingReports(), db(), "VELDRA_SMS_RESULT.mrd",
            QStringLiteral("/rp [2026-03-01][2026-03-10][영업1파트][]"));
        ASSERT_TRUE(result.report) << result.refusal.toStdString();
        QStringList reported = test::reportRows(result, { "SENDER", "SEND_TIME" });
        // Brings the rows into the form of listed(): the total row goes first, then the leading
        // separator of each row, which leaves sender|time.
        reported.removeLast();
        for (QString &r : reported)
            r = r.mid(1);
        reported.sort();
        EXPECT_EQ(reported, listed(statistics(part(QStringLiteral("1100")), window)));
        const QString page = test::reportFirstPage(result, "VELDRA_SMS_RESULT.mrd");
        EXPECT_TRUE(page.contains(QStringLiteral("SMS 문자 발송현황"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("김일"))) << page.toStdString();

        EXPECT_EQ(test::makeReport(messaging::messagingReports(), db(), "VELDRA_SMS_RESULT.mrd",
                      QStringLiteral("/rp [2026-03-01][2026-03-10][없는파트][]"))
                      .refusal,
            "없는파트 팀이 조직도에 없습니다.");
    }
    const test::ReportSession employee(U2, false);
    report::BuiltInResult own = test::makeReport(messaging::messagingReports(), db(), "VELDRA_SMS_RESULT.mrd",
        QStringLiteral("/rp [2026-03-01][2026-03-10][][]"));
    ASSERT_TRUE(own.report);
    QStringList senders;
    for (const QString &row : test::reportRows(own, { "SENDER" }))
        if (!row.startsWith(u'T'))
            senders << row.mid(1);
    // Taken before removeDuplicates() shrinks the list to one entry, since the totals below need
    // the number of messages. Comparing with exactly one sender also fails if nothing was listed.
    const qsizetype ownMessages = senders.size();
    senders.removeDuplicates();
    EXPECT_EQ(senders, QStringList { U2 });
    // The counters count the messages he sees, not the company's.
    const QString ownPage = test::reportFirstPage(own, "VELDRA_SMS_RESULT_own.mrd");
    // The blank after the number ends it, so a count of 10 would not match a printed 100.
    EXPECT_TRUE(ownPage.contains(QStringLiteral("총 건수: %1 ").arg(ownMessages))) << ownPage.toStdString();
    EXPECT_EQ(test::reportRows(own, { "SENDER_NAME" }).last(), QStringLiteral("T|%1건").arg(ownMessages));
    messaging::setReportSmsConnection(nullptr);
}

} // namespace
