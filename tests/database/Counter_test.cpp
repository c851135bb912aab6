/*
 * Tests the drawing of serial numbers by prefix, where a counter row in ZX950MS holds the last
 * number given. The first draw for a prefix starts from the greatest number found by a seed query,
 * and later draws count on from the counter row. The tests cover the limit, a rollback and two
 * connections drawing at once.
 */
#include "database/Counter.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QSet>
#include <atomic>
#include <mutex>
#include <thread>

using namespace insa::db;
using insa::database::CounterKey;
using insa::database::CounterSeed;
using insa::database::nextCounterValue;

namespace {

class CounterTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("CREATE TABLE T_NUMBERS (NO VARCHAR(8) PRIMARY KEY)");
    }

    // The greatest serial of the prefix in T_NUMBERS: the last four digits.
    static CounterSeed seed()
    {
        // Characters 1 to 4 are the prefix and 5 to 8 the serial, so '16250041' gives 41 for
        // prefix 1625 and the first draw is 42. With no matching row MAX gives null, and counting
        // starts at 1.
        return { QStringLiteral("SELECT MAX(CAST(SUBSTR(NO, 5, 4) AS INTEGER)) FROM T_NUMBERS "
                                "WHERE SUBSTR(NO, 1, 4) = :pPREFIX") };
    }

    std::optional<qint64> next(Connection &c, const QString &prefix, qint64 max = 9999)
    {
        return nextCounterValue(c, { QStringLiteral("T"), prefix }, seed(), max, { QStringLiteral("10000001"), {} });
    }
};

TEST_F(CounterTest, StartsAfterTheGreatestNumberOfItsPrefixAndCountsOn)
{
    exec("INSERT INTO T_NUMBERS VALUES ('16250041')");
    exec("INSERT INTO T_NUMBERS VALUES ('16240977')");
    EXPECT_EQ(next(db(), "1625"), 42);
    // The draws add nothing to T_NUMBERS, whose maximum is still 41, so 43 can only come from the
    // counter row.
    EXPECT_EQ(next(db(), "1625"), 43);
    // Another prefix keeps its own count; an empty table starts at 1.
    EXPECT_EQ(next(db(), "1624"), 978);
    EXPECT_EQ(next(db(), "1626"), 1);
    EXPECT_EQ(scalar("SELECT U_EMP_NO FROM ZX950MS WHERE SEQ_PREFIX = '1626'"), "10000001");
}

TEST_F(CounterTest, AFullCounterGivesNothingAndWritesNothing)
{
    exec("INSERT INTO T_NUMBERS VALUES ('16259998')");
    EXPECT_EQ(next(db(), "1625"), 9999);
    EXPECT_EQ(next(db(), "1625"), std::nullopt);
    EXPECT_EQ(scalar("SELECT LAST_NO FROM ZX950MS WHERE SEQ_PREFIX = '1625'"), "9999");

    // Seeded at the limit already: no counter row is made.
    exec("INSERT INTO T_NUMBERS VALUES ('16279999')");
    EXPECT_EQ(next(db(), "1627"), std::nullopt);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZX950MS WHERE SEQ_PREFIX = '1627'"), "0");
}

TEST_F(CounterTest, ARolledBackDrawGivesItsNumberBack)
{
    db().startTransaction();
    EXPECT_EQ(next(db(), "1625"), 1);
    EXPECT_EQ(next(db(), "1625"), 2);
    db().rollback();
    // The rollback also undid the counter row made by the first draw, so this draw is seeded
    // afresh.
    EXPECT_EQ(next(db(), "1625"), 1);
}

TEST_F(CounterTest, TwoConnectionsNeverShareANumber)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's writer lock serialises the drawers";
    QSet<qint64> seen;
    std::atomic_int duplicates = 0;
    QString failure;
    std::mutex lock;
    auto draw = [&](Connection &c) {
        for (int i = 0; i < 50; ++i) {
            c.startTransaction();
            const auto value = next(c, "1625");
            c.commit();
            // The mutex guards just the shared set and is taken after the commit; held around the
            // draw, it would serialise the threads and hide a clash.
            std::lock_guard guard(lock);
            if (!value || seen.contains(*value))
                ++duplicates;
            else
                seen.insert(*value);
        }
    };
    std::thread t([&] {
        try {
            // A Qt connection belongs to the thread that opens it.
            auto other = insa::test::openSecondConnection(db());
            draw(*other);
        } catch (const DbError &e) {
            // An exception leaving the thread function would end the program, so its text is kept
            // and checked after the join.
            std::lock_guard guard(lock);
            failure = e.message();
        }
    });
    draw(db());
    t.join();
    EXPECT_EQ(failure.toStdString(), "");
    EXPECT_EQ(duplicates, 0);
    EXPECT_EQ(seen.size(), 100);
    EXPECT_EQ(scalar("SELECT LAST_NO FROM ZX950MS WHERE SEQ_PREFIX = '1625'"), "100");
}

} // namespace
