/*
 * Calls the card rules directly and compares their results with worked values. The numbering rules
 * and the assignment list read the tables, so their tests put rows in through the fixture first;
 * the holder, lift-use and time-slot rules work on their arguments alone. A drawn member number
 * belongs to the caller's transaction, which is why the tests commit or roll back around the
 * draws. The two-workstation test needs two connections to one database and is skipped without
 * PostgreSQL.
 */
#include "database/procs/labour/cards/CardRules.h"
#include "tests/labour/cards/CardFixture.h"

#include <QSet>
#include <mutex>
#include <thread>

using namespace insa;
namespace cards = insa::labour::cards;

namespace {

class CardRulesTest : public test::CardFixture
{
protected:
    const database::CounterUser user { QStringLiteral("10000001"), QStringLiteral("10.0.0.9") };
};

TEST_F(CardRulesTest, NextNumbers)
{
    EXPECT_EQ(cards::nextAcceptNo(db()), "0001");
    EXPECT_EQ(cards::nextMemberNo(db()), "9020140001");
    // The rows go in out of order: the next number follows the highest one, not the last one
    // written. So 0099 gives 0100 although 0012 came later, and 9020140031 gives 9020140032.
    card("0099", "9020140007", "AAA");
    card("0012", "9020140031", "BBB");
    EXPECT_EQ(cards::nextAcceptNo(db()), "0100");
    EXPECT_EQ(cards::nextMemberNo(db()), "9020140032");
    card("9999", "9020140040", "CCC");
    // Four digits are a minimum width, not a limit: past 9999 the number grows to five digits
    // instead of wrapping.
    EXPECT_EQ(cards::nextAcceptNo(db()), "10000");
}

TEST_F(CardRulesTest, MemberNumbersComeFromTheCounterSeededByTheTable)
{
    db().startTransaction();
    EXPECT_EQ(cards::drawMemberNo(db(), user), "9020140001");
    // The rollback takes the first draw back with it, so the next draw starts from the table
    // again: the highest stored number is 9020140007, and 9020140008 follows.
    db().rollback();
    card("0001", "9020140005", "AAA");
    card("0002", "9020140007", "BBB");
    db().startTransaction();
    EXPECT_EQ(cards::drawMemberNo(db(), user), "9020140008");
    db().commit();
    // A number written past the counter is passed over.
    card("0003", "9020140009", "CCC");
    EXPECT_EQ(cards::drawMemberNo(db(), user), "9020140010");
}

TEST_F(CardRulesTest, HolderNumber)
{
    // Surrounding blanks are dropped, an eight-digit number gets "00" appended and a ten-digit one
    // is kept. Other lengths, here 0, 9 and 11, give no value.
    const struct
    {
        const char *typed;
        const char *stored; // nullptr: refused
    } cases[] = { { "16250001", "1625000100" }, { "1625000100", "1625000100" }, { " 10000001 ", "1000000100" },
        { "162500010", nullptr }, { "", nullptr }, { "16250001000", nullptr } };
    for (const auto &c : cases) {
        const auto stored = cards::holderNumber(QString::fromUtf8(c.typed));
        EXPECT_EQ(stored.has_value(), c.stored != nullptr) << c.typed;
        // EXPECT_EQ does not stop the test, so the value is read only when both sides have one.
        if (stored && c.stored) {
            EXPECT_EQ(*stored, QLatin1String(c.stored)) << c.typed;
        }
    }
    // The short form is widened before comparing, so 16250001 equals 1625000100. The single blank
    // of an unassigned card matches no holder here.
    EXPECT_TRUE(cards::sameHolder(QStringLiteral("16250001"), QStringLiteral("1625000100")));
    EXPECT_FALSE(cards::sameHolder(QStringLiteral("16250002"), QStringLiteral("1625000100")));
    EXPECT_FALSE(cards::sameHolder(QStringLiteral("16250001"), QStringLiteral(" ")));
}

TEST_F(CardRulesTest, LiftUse)
{
    // One "Y" among the four flags, or a start time alone, is enough for "Y"; with none of them
    // the result is an empty string, not "N".
    const struct
    {
        const char *ski, *joo, *hoo, *lift, *from, *expected;
    } cases[] = {
        { "N", "N", "N", "N", "", "" },
        { "N", "N", "N", "N", "0600", "Y" }, // education sets its window
        { "Y", "N", "N", "N", "", "Y" },
        { "N", "Y", "N", "N", "", "Y" },
        { "N", "N", "Y", "N", "", "Y" },
        { "N", "N", "N", "Y", "", "Y" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(cards::skiUseYn(QLatin1String(c.ski), QLatin1String(c.joo), QLatin1String(c.hoo),
                      QLatin1String(c.lift), QLatin1String(c.from)),
            QLatin1String(c.expected))
            << c.ski << c.joo << c.hoo << c.lift << c.from;
}

TEST_F(CardRulesTest, TimeSlots)
{
    const QStringList starts { "0930", "1000", "1030", "1200", "1300", "1430" };
    const QStringList ends { "1530", "1600", "1630", "1930", "2030", "2200" };
    // The loop reads entries 1 to 6, so a shorter list has to end the test here.
    ASSERT_EQ(cards::timeSlots().size(), 7);
    // Entry 0 is kept for "no slot", so slots count from 1: with i = 1, "1000" is slot 2, ends at
    // "1600" and has a caption starting with B.
    for (int i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(cards::timeSlotOf(starts.at(i)), i + 1);
        EXPECT_EQ(cards::timeSlots().at(i + 1).to, ends.at(i));
        EXPECT_TRUE(cards::timeSlots().at(i + 1).caption.startsWith(QChar(u'A' + i)));
    }
    EXPECT_EQ(cards::timeSlotOf(QStringLiteral("0600")), 0);
    EXPECT_EQ(cards::timeSlotOf(QString()), 0);
}

TEST_F(CardRulesTest, TwoWorkstationsRegisteringGetDistinctMemberNumbers)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite test databases are private to their connection";
    QSet<QString> numbers;
    QString failure;
    std::mutex guard;
    // Runs in both threads, each with its own connection. Draw and insert share one transaction,
    // and the lock is taken only after the commit, so the mutex does not serialise the database
    // work being tested.
    auto register20 = [&](db::Connection &c, int first) {
        for (int i = 0; i < 20; ++i) {
            c.startTransaction();
            const QString memberNo = cards::drawMemberNo(c, user);
            cards::insertCard(c, QString::number(first + i), memberNo, QString(), user);
            c.commit();
            std::lock_guard lock(guard);
            numbers.insert(memberNo);
        }
    };
    std::thread other([&] {
        // An exception leaving a thread function would end the whole program, so it is carried
        // over as text and checked after the join.
        try {
            auto second = test::openSecondConnection(db());
            register20(*second, 2000);
        } catch (const std::exception &e) {
            std::lock_guard lock(guard);
            failure = QString::fromUtf8(e.what());
        }
    });
    // Management numbers run from 1000 and from 2000, so the two threads can only collide on
    // member numbers.
    register20(db(), 1000);
    other.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(numbers.size(), 40);
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(DISTINCT MEMBER_NO) FROM QG310MS")), "40");
}

TEST_F(CardRulesTest, AssignmentListShowsCardsKnownToTheGate)
{
    card("0001", "9020140001", "RF00000001", QStringLiteral("1625000100"), QStringLiteral("강회차"));
    card("0002", "9020140002", "RF00000002");
    card("0003", "9020140003", "RF00000003"); // no access row: not listed
    card("0004", "8020140004", "RF00000004"); // not a "9020" member
    access("9020140001", 1, "RF00000001");
    access("9020140002", 1, "RFOLD00002");
    access("9020140002", 2, "RF00000002");
    access("8020140004", 1, "RF00000004");
    access("9020140003", 1, "RFOLD00003");
    access("9020140003", 2, "RF00000003");
    // The access row with the highest SEQ_NO decides. Card 0002 is listed because its row 2 names
    // its own serial number; card 0003 drops out because row 3 names RFNEW00003, although row 2
    // matched.
    access("9020140003", 3, "RFNEW00003"); // the current row names another card
    passage("RF00000001", "2025-01-05 09:00:00");
    passage("RF00000001", "2025-02-01 08:30:00");
    db::Query q(db(), cards::assignmentListSql(false, db().engine()));
    q.exec();
    QStringList rows;
    while (q.next())
        rows << q.str(QStringLiteral("ACCEPT_NO")) + u'|' + q.str(QStringLiteral("PASSTIME")) + u'|'
                + q.str(QStringLiteral("LAB_BGN_DATE2")) + u'|' + q.str(QStringLiteral("SEQ_NO"));
    // Card 0001 shows the later of its two passages. Its LAB_BGN_DATE2 is not the 20141201 stored
    // on the card, and SEQ_NO is 0 while QG310DT has no row for the card, whatever the number of
    // its access row.
    EXPECT_EQ(rows, QStringList({ "0001|2025-02-01 08:30:00|2025-06-01|0", "0002|||0" }));
}

} // namespace
