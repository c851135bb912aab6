/*
 * Checks the appraisal and refund rules as plain functions of their arguments, with no screen or
 * database involved. Today's date is an argument of the period rule, so the results do not depend
 * on the day of the run. The period state Y or N is in turn an input to the scope and change
 * rules.
 */
#include "database/procs/personnel/rules/TopicRules.h"

#include <gtest/gtest.h>

using namespace insa::topics;

namespace {

TEST(TopicRules, RefundNeedsADateAndAnAmountTogether)
{
    // A blank date mask counts as no date, and with no amount either there is no fault. A zero
    // amount or one with a fraction is faulted like a missing one, and 30 February is no date.
    const struct
    {
        const char *date, *amount;
        RefundFault fault;
    } cases[] = {
        { "    -  -  ", "", RefundFault::None },
        { "2010-04-01", "3,000", RefundFault::None },
        { "    -  -  ", "3000", RefundFault::Date },
        { "2010-02-30", "3000", RefundFault::Date },
        { "2010-04-01", "", RefundFault::Amount },
        { "2010-04-01", "000", RefundFault::Amount },
        { "2010-04-01", "3.5", RefundFault::Amount },
    };
    for (const auto &c : cases)
        EXPECT_EQ(refundFault(QString::fromLatin1(c.date), QString::fromLatin1(c.amount)), c.fault)
            << c.date << " / " << c.amount;
}

TEST(TopicRules, APeriodIsOpenWhileItsInputPeriodCoversToday)
{
    // Both ends belong to the period; a missing start closes it even when today precedes the end.
    EXPECT_EQ(periodState("2025-03-01", "2025-03-31", "2025-03-01"), "Y");
    EXPECT_EQ(periodState("2025-03-01", "2025-03-31", "2025-03-31"), "Y");
    EXPECT_EQ(periodState("2025-03-01", "2025-03-31", "2025-04-01"), "N");
    EXPECT_EQ(periodState("2025-03-01", "2025-03-31", "2025-02-28"), "N");
    EXPECT_EQ(periodState("", "2025-03-31", "2025-03-10"), "N");
}

TEST(TopicRules, TheScopeFollowsTheStandingAndThePeriod)
{
    // In an open period an evaluator keeps the work code scope even with the HR standing.
    const struct
    {
        bool evaluator;
        const char *state;
        bool hr;
        AppraisalScope scope;
        bool mayChange; // with the affiliation right as the HR standing
    } cases[] = {
        { true, "Y", false, AppraisalScope::WorkCode, true },
        { true, "Y", true, AppraisalScope::WorkCode, true },
        { true, "N", false, AppraisalScope::Self, false },
        { false, "N", false, AppraisalScope::Self, false },
        { false, "Y", false, AppraisalScope::Self, false },
        { false, "N", true, AppraisalScope::All, true },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(appraisalScope(c.evaluator, QLatin1String(c.state), c.hr), c.scope) << c.evaluator << c.state << c.hr;
        EXPECT_EQ(mayChangeScores(c.evaluator, QLatin1String(c.state), c.hr), c.mayChange) << c.evaluator << c.state;
    }
    EXPECT_TRUE(isEvaluator("1"));
    EXPECT_FALSE(isEvaluator("0"));
    EXPECT_FALSE(isEvaluator("2"));
}

TEST(TopicRules, ScoresRunFromZeroToAHundred)
{
    // Blank text passes the range check, and at most two decimals do: 99.25 passes, 85.555 fails.
    for (const char *ok : { "", "0", "100", "85.5", "99.25", " 70 " })
        EXPECT_TRUE(scoreInRange(QString::fromLatin1(ok))) << ok;
    for (const char *bad : { "100.01", "101", "-1", "abc", "85.555", "1e2" })
        EXPECT_FALSE(scoreInRange(QString::fromLatin1(bad))) << bad;
}

} // namespace
