/*
 * Checks that nextRetirementMngNo and nextYearEndMngNo give yearly numbers made of the four-digit
 * year and a four-digit count. The first draw of a year continues from the greatest number in the
 * kind's own table, and ZX950MS then keeps the count by kind and year, so later draws move on
 * although the tests never store the numbers drawn. The last test draws from two connections at
 * once.
 */
#include "database/procs/settlement/ManagementNo.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QSet>
#include <mutex>
#include <thread>

using namespace insa::db;
using namespace insa::procs::settlement;

namespace {

class ManagementNoTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('0000', '회사')");
        exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE) VALUES ('10200001', '홍길동', '0000')");
        exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE) VALUES ('10200002', '김철수', '0000')");
    }
    const insa::database::CounterUser user { QStringLiteral("10200001"), QStringLiteral("10.0.0.1") };
};

TEST_F(ManagementNoTest, NumbersFollowTheGreatestOfTheYearInTheirOwnTable)
{
    // Retirement numbers look only at QE010MS, year-end numbers only at QE020MS, each by its year.
    exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_MNG_NO) VALUES ('10200001', '2025-03-31', "
         "'1', '20250012')");
    exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_MNG_NO) VALUES ('10200002', '2024-12-31', "
         "'2', '20240950')");
    exec("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_MNG_NO) VALUES ('2025', '10200001', '20250300')");
    // The order of the cases matters, because each draw moves a counter. Retirement 2025 starts
    // from 0012 and gives 0013, then 0014. The year-end draw for 2024 gives 0001 although QE010MS
    // holds 20240950, and it leaves the 2025 count alone, which goes from 0301 to 0302.
    const struct
    {
        bool retirement;
        const char *year;
        const char *expected;
    } cases[] = {
        { true, "2025", "20250013" },
        { true, "2025", "20250014" },
        { true, "2024", "20240951" },
        { true, "2026", "20260001" },
        { false, "2025", "20250301" },
        { false, "2024", "20240001" },
        { false, "2025", "20250302" },
    };
    for (const auto &c : cases) {
        const auto no = c.retirement ? nextRetirementMngNo(db(), c.year, user) : nextYearEndMngNo(db(), c.year, user);
        EXPECT_EQ(no.value_or(QStringLiteral("none")), c.expected) << (c.retirement ? "RCAL " : "YCAL ") << c.year;
    }
    EXPECT_EQ(scalar("SELECT LAST_NO FROM ZX950MS WHERE SEQ_KIND = 'RCAL' AND SEQ_PREFIX = '2025'"), "14");
    EXPECT_EQ(scalar("SELECT U_IP FROM ZX950MS WHERE SEQ_KIND = 'YCAL' AND SEQ_PREFIX = '2024'"), "10.0.0.1");
}

TEST_F(ManagementNoTest, TheFirstNumberOfAnEmptyYearIsOne)
{
    EXPECT_EQ(nextRetirementMngNo(db(), "2025", user).value_or("none"), "20250001");
    EXPECT_EQ(nextYearEndMngNo(db(), "2025", user).value_or("none"), "20250001");
}

TEST_F(ManagementNoTest, AWrongYearOrAFullYearGivesNoNumber)
{
    // "2O25" has a letter O and "-025" a sign: both are four characters long, so a check of the
    // length alone would let them through.
    for (const char *year : { "", "25", "20251", "2O25", "-025" })
        EXPECT_EQ(nextRetirementMngNo(db(), year, user), std::nullopt) << year;
    // 9999 is the last count that fits four digits; one more would make the number nine characters
    // long.
    exec("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_MNG_NO) VALUES ('2025', '10200001', '20259999')");
    EXPECT_EQ(nextYearEndMngNo(db(), "2025", user), std::nullopt);
    // A refused draw must leave no counter row behind, neither for a wrong year nor for a full
    // one.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZX950MS"), "0");
}

TEST_F(ManagementNoTest, TwoConnectionsDrawingInOneBatchEachNeverShareANumber)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's in-memory test database has one connection";
    QSet<QString> seen;
    int duplicates = 0;
    QString failure;
    std::mutex lock;
    // Each workstation draws its hundred numbers in one transaction, as a batch run does.
    auto draw = [&](Connection &c) {
        c.startTransaction();
        QStringList drawn;
        for (int i = 0; i < 100; ++i)
            drawn << nextRetirementMngNo(c, QStringLiteral("2025"), user).value_or(QString());
        c.commit();
        // Taken only after the commit: held during the draws, the mutex would make the two
        // connections run one after the other and the test would prove nothing.
        std::lock_guard guard(lock);
        for (const QString &no : drawn) {
            // A draw without a number arrives as an empty string and counts as a duplicate, so it
            // fails the test too.
            if (no.isEmpty() || seen.contains(no))
                ++duplicates;
            seen.insert(no);
        }
    };
    std::thread t([&] {
        // An exception leaving the thread's function would end the whole program, so the message
        // is kept and checked after the join.
        try {
            auto other = insa::test::openSecondConnection(db());
            draw(*other);
        } catch (const DbError &e) {
            std::lock_guard guard(lock);
            failure = e.message();
        }
    });
    // Caught here so that join() is still reached; destroying a joinable std::thread ends the
    // program.
    try {
        draw(db());
    } catch (const DbError &e) {
        std::lock_guard guard(lock);
        failure = e.message();
    }
    t.join();
    EXPECT_EQ(failure.toStdString(), "");
    EXPECT_EQ(duplicates, 0);
    EXPECT_EQ(seen.size(), 200);
    // Two batches of 100 end at exactly 200, so no number was skipped either.
    EXPECT_EQ(scalar("SELECT LAST_NO FROM ZX950MS WHERE SEQ_KIND = 'RCAL' AND SEQ_PREFIX = '2025'"), "200");
}

} // namespace
