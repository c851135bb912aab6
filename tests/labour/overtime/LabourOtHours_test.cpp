/*
 * Checks the overtime calculation under the four labourer rule sets, mostly through a shared table
 * of days, and the check on typed half hours.
 */
#include "database/procs/overtime/OtHours.h"
#include "tests/overtime/OtHoursCases.h"

#include <gtest/gtest.h>

using namespace insa::overtime;

namespace {

using insa::test::otDecimal;

constexpr auto Q270 = OtRuleSet::LabourByDept;
constexpr auto Q271 = OtRuleSet::LabourApplication;
constexpr auto Q272 = OtRuleSet::LabourResults;
constexpr auto Q273 = OtRuleSet::LabourAccounting;

TEST(LabourOtHours, TableOfDays)
{
    insa::test::expectOtHours(insa::test::kLabourOtHoursCases);
}

TEST(LabourOtHours, OnlyExactTimesAreComputed)
{
    for (OtRuleSet rules : { Q270, Q271, Q272, Q273 }) {
        // An empty time, hour 24, minute 60 and a time with a colon each give no result at all,
        // rather than zero hours.
        for (const char *t : { "", "2400", "1260", "9:00" }) {
            OtDay day { QStringLiteral("0900"), QString::fromLatin1(t), otDecimal("9"), otDecimal("0"), true };
            EXPECT_FALSE(CalcOtHours(rules, day).has_value()) << t;
        }
    }
}

TEST(LabourOtHours, NightHoursTakeWholeOrHalfHours)
{
    EXPECT_TRUE(IsHalfHourStep(QStringLiteral("2.5"), false, true));
    EXPECT_TRUE(IsHalfHourStep(QStringLiteral("3"), false, true));
    EXPECT_FALSE(IsHalfHourStep(QStringLiteral("2.3"), false, true));
    // A multiple of a half hour is not enough: negative hours are refused too.
    EXPECT_FALSE(IsHalfHourStep(QStringLiteral("-1.5"), false, true));
}

} // namespace
