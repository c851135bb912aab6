/*
 * Calls the coupon procedures and the number functions without a screen and reads the stored rows
 * back. For PR_QII152MS_01, status 3 reverses a coupon when just its number is sent and removes a
 * line when the line's values come with it; the other statuses store lines. PR_QII152MS_03 keeps
 * the nights of a stay, which belong to one connection. Refusals are checked by their code and by
 * the table staying as it was. Many queries read QI152MS without a filter, so each test counts on
 * starting with an empty table.
 */
#include "database/procs/facilities/PointCoupons.h"
#include "tests/facilities/coupons/CouponFixture.h"

#include <QSet>
#include <mutex>
#include <thread>

using namespace insa;

namespace {

class CouponProcsTest : public test::CouponFixture
{
protected:
    // In SQL a sum over no rows is null, so "0" here means lines that offset each other and not a
    // coupon that is absent.
    QString sum(const char *couponNo)
    {
        return scalar(QStringLiteral("SELECT CAST(SUM(USE_AMT) AS INTEGER) FROM QI152MS WHERE COUPON_NO = '%1'")
                          .arg(QLatin1String(couponNo)));
    }
};

TEST_F(CouponProcsTest, TheLinesOfOneCouponAreNumberedAndAQuantityOfZeroIsNotStored)
{
    line("2024F 0001", "5038", "2", "36000");
    // This line lies between two stored ones to show that it uses up no number: the outlet after
    // it gets 2, not 3.
    line("2024F 0001", "4001", "0", "0");
    line("2024F 0001", "5073", "1", "10000");
    EXPECT_EQ(rows("SELECT SEQ_NO, UPJANG_CODE, CAST(USE_QTY AS INTEGER), CAST(USE_AMT AS INTEGER) FROM QI152MS "
                   "WHERE COUPON_NO = '2024F 0001' ORDER BY SEQ_NO"),
        (QStringList { "1|5038|2|36000", "2|5073|1|10000" }));
    EXPECT_EQ(scalar("SELECT U_EMP_NO FROM QI152MS WHERE SEQ_NO = 1"), QStringLiteral("10000001"));
}

TEST_F(CouponProcsTest, ACancellationNegatesEveryLineOnceAndASecondOneIsRefused)
{
    line("2024H 0001", "1001", "1", "30000");
    line("2024H 0001", "1001", "2", "12000");
    // The number and the status are enough to cancel. Both lines get a negative twin under the
    // next numbers, so 30000 + 12000 - 30000 - 12000 gives 0 and the issue stays readable.
    call("PR_QII152MS_01", { { "aCOUPON_NO", "2024H 0001" }, { "AEDITSTATUS", "3" } });
    EXPECT_EQ(sum("2024H 0001"), QStringLiteral("0"));
    EXPECT_EQ(rows("SELECT SEQ_NO, CAST(USE_QTY AS INTEGER), CAST(USE_AMT AS INTEGER) FROM QI152MS ORDER BY SEQ_NO"),
        (QStringList { "1|1|30000", "2|2|12000", "3|-1|-30000", "4|-2|-12000" }));
    EXPECT_EQ(raised([&] {
        call("PR_QII152MS_01", { { "aCOUPON_NO", "2024H 0001" }, { "AEDITSTATUS", "3" } });
    }),
        20953);
    // A number that was never issued is refused with the same code as a coupon already cancelled.
    // The count of 4 below shows that neither refused call added a line.
    EXPECT_EQ(raised([&] {
        call("PR_QII152MS_01", { { "aCOUPON_NO", "2024H 0099" }, { "AEDITSTATUS", "3" } });
    }),
        20953);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI152MS"), QStringLiteral("4"));
}

TEST_F(CouponProcsTest, ALineBeyondTheBalanceIsRefusedAndNothingOfTheSaveStays)
{
    db().startTransaction();
    line("2024F 0002", "5038", "1", "30000");
    // The first line leaves 50000 - 30000 = 20000, so 20001 is one point too many. The first line
    // was accepted by itself, and it takes the caller's rollback to remove it.
    EXPECT_EQ(raised([&] { line("2024F 0002", "4001", "1", "20001"); }), 20952);
    db().rollback();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI152MS"), QStringLiteral("0"));
    // Exactly the balance is allowed.
    line("2024F 0003", "5038", "1", "50000");
    EXPECT_EQ(sum("2024F 0003"), QStringLiteral("50000"));
}

// A negative use is a cancellation's alone: a new line and a use dialog's changed line of a negative
// quantity or amount are refused and change nothing.
TEST_F(CouponProcsTest, ANegativeUseIsRefusedOutsideTheCancellation)
{
    line("2024F 0004", "5038", "1", "30000");
    // Sends no coupon number and no ACHK_YN, unlike line().
    const auto dialogLine = [&](const char *qty, const char *amount) {
        call("PR_QII152MS_01",
            { { "AEMP_NO", "10000011" }, { "AISSUE_DATE", "20240201" }, { "AUSE_DATE", "20240201" },
                { "AUPJANG_CODE", "5038" }, { "AMENU_CODE", "M" }, { "AUSE_QTY", qty }, { "ADANGA_AMT", "1" },
                { "AUSE_AMT", amount }, { "AEDITSTATUS", "2" } });
    };
    // Both values negative, then the amount alone, then the quantity alone, since one negative
    // value is enough for a refusal.
    const std::pair<const char *, const char *> uses[] = { { "-1", "-30000" }, { "1", "-30000" }, { "-1", "0" } };
    for (const auto &use : uses) {
        EXPECT_EQ(raised([&] { line("2024F 0005", "5038", use.first, use.second); }), 20957) << use.first;
        EXPECT_EQ(raised([&] { dialogLine(use.first, use.second); }), 20957) << use.first;
    }
    EXPECT_EQ(rows("SELECT COUPON_NO, CAST(USE_QTY AS INTEGER), CAST(USE_AMT AS INTEGER) FROM QI152MS"),
        QStringList { "2024F 0004|1|30000" });
}

TEST_F(CouponProcsTest, AUseDialogLineIsUpdatedInPlaceAndDeletedByItsValues)
{
    const auto useLine = [&](const char *status, const char *qty, const char *amount) {
        call("PR_QII152MS_01",
            { { "aCOUPON_NO", "2024S 0001" }, { "AEMP_NO", "10000011" }, { "AISSUE_DATE", "20240201" },
                { "AUSE_DATE", "20240203" }, { "AUPJANG_CODE", "3001" }, { "AMENU_CODE", "00000000" },
                { "AUSE_QTY", qty }, { "ADANGA_AMT", "5000" }, { "AUSE_AMT", amount }, { "AEDITSTATUS", status } });
    };
    useLine("2", "2", "10000");
    // Replaces the 10000 of the line above by 15000 under the same number 1, so there is still one
    // row.
    useLine("1", "3", "15000");
    EXPECT_EQ(
        rows("SELECT COUPON_NO, SEQ_NO, CAST(USE_AMT AS INTEGER) FROM QI152MS"), QStringList { "2024S 0001|1|15000" });
    // The values repeat the line as it now stands, 3 and 15000, because the deletion finds it by
    // them.
    useLine("3", "3", "15000");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI152MS"), QStringLiteral("0"));
}

TEST_F(CouponProcsTest, TheStagedStayIsUpsertedByItsNumberAndClearedAndBelongsToItsConnection)
{
    const auto night = [&](const char *seq, const char *date, const char *amount) {
        call("PR_QII152MS_03",
            { { "AUPJANG_CODE", "1001" }, { "AUSE_DATE", date }, { "ASEASON_CODE", "1" }, { "AROOM_CODE", "02" },
                { "AROOM_CNT", "1" }, { "ADANGA_AMT", amount }, { "ASUM_AMT", amount }, { "ASEQ_NUM", seq },
                { "AEDITSTATUS", "1" } });
    };
    night("1", "20240301", "100000");
    night("2", "20240302", "150000");
    // Number 1 is sent again with a lower amount, so its row turns from 100000 to 90000 and no
    // third row appears.
    night("1", "20240301", "90000");
    EXPECT_EQ(rows("SELECT SEQ_NUM, USE_DATE, CAST(SUM_AMT AS INTEGER) FROM QI152VE ORDER BY SEQ_NUM"),
        (QStringList { "1|20240301|90000", "2|20240302|150000" }));
    if (onPostgres()) {
        auto other = test::openSecondConnection(db());
        // The staging table has to be set up on the second connection before it can be read there;
        // it then shows none of the two nights staged on the first.
        facilities::ensureStagedStay(*other);
        EXPECT_EQ(db::Query::scalar(*other, QStringLiteral("SELECT COUNT(*) FROM QI152VE")), QStringLiteral("0"));
    }
    // With a number just that night goes; without one, as in the next call, the whole stay is
    // cleared.
    call("PR_QII152MS_03", { { "ASEQ_NUM", "2" }, { "AEDITSTATUS", "3" } });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI152VE"), QStringLiteral("1"));
    call("PR_QII152MS_03", { { "AEDITSTATUS", "3" } });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI152VE"), QStringLiteral("0"));
}

TEST_F(CouponProcsTest, CouponNumbersContinueAcrossYearsPerLetterUpTo9999)
{
    EXPECT_EQ(facilities::couponNumber(QStringLiteral("2024"), u'H', 1), QStringLiteral("2024H 0001"));
    EXPECT_EQ(facilities::nextCouponNumber(db(), u'H', {}), year() + QStringLiteral("H 0001"));
    // No coupon was stored between the two draws, so the step to 2 comes from the counter and not
    // from the coupon table.
    EXPECT_EQ(facilities::nextCouponNumber(db(), u'H', {}), year() + QStringLiteral("H 0002"));
    // A letter without a counter starts after its greatest number of any year; other letters and
    // other forms of numbers do not count.
    exec("INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, USE_AMT) VALUES ('2023F 0157', 1, '10000011', 0), "
         "('2023S 0400', 1, '10000011', 0), ('C-1', 1, '10000011', 0)");
    EXPECT_EQ(facilities::nextCouponNumber(db(), u'F', {}), year() + QStringLiteral("F 0158"));
    exec("INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, USE_AMT) VALUES ('2023E 9999', 1, '10000011', 0)");
    // The numbers run on across years, so a 9999 from 2023 also ends the letter for the current
    // year. The next draw then raises 20954 and does not start again at 1.
    EXPECT_TRUE(facilities::couponNumbersUsedUp(db(), u'E'));
    EXPECT_FALSE(facilities::couponNumbersUsedUp(db(), u'F'));
    EXPECT_EQ(raised([&] { facilities::nextCouponNumber(db(), u'E', {}); }), 20954);
}

TEST_F(CouponProcsTest, TwoConnectionsIssuingAtOnceGetTwoNumbers)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's writer lock serialises the savers";
    QSet<QString> seen;
    int duplicates = 0;
    std::mutex lock;
    QString failure;
    // Each draw is a transaction of its own. The mutex is taken after the commit and protects just
    // the shared set and counter; held around the draw, it would serialise the two connections and
    // the test would prove nothing.
    auto draw = [&](db::Connection &c) {
        for (int i = 0; i < 20; ++i) {
            c.startTransaction();
            const QString n = facilities::nextCouponNumber(c, u'H', {});
            c.commit();
            std::lock_guard guard(lock);
            duplicates += seen.contains(n) ? 1 : 0;
            seen.insert(n);
        }
    };
    std::thread other([&] {
        // An exception that leaves a thread's function ends the whole process, so the error is
        // kept as text and checked after the join.
        try {
            auto second = test::openSecondConnection(db());
            draw(*second);
        } catch (const db::DbError &e) {
            std::lock_guard guard(lock);
            failure = e.message();
        }
    });
    draw(db());
    // The results are read without the lock below, which is sound because the other thread has
    // ended by then.
    other.join();
    EXPECT_EQ(failure, QString());
    EXPECT_EQ(duplicates, 0);
    // Two connections with 20 draws each make 40 different numbers.
    EXPECT_EQ(seen.size(), 40);
}

} // namespace
