/*
 * Checks the program's overtime rules as plain functions, with no database. Day windows go through
 * CalcOtHours, first over the shared table of staff days and then with malformed times that must
 * give no result. Typed numbers go through IsHalfHourStep. The two weekly caps return nothing when
 * the hours fit and a caption with a message when they don't, and the Korean texts are compared
 * character for character.
 */
#include "database/procs/overtime/OtHours.h"
#include "tests/overtime/OtHoursCases.h"

#include <gtest/gtest.h>

using insa::Decimal;
using namespace insa::overtime;

namespace {

Decimal dec(const char *s)
{
    return insa::test::otDecimal(s);
}

constexpr auto App = OtRuleSet::Application;
constexpr auto Act = OtRuleSet::Actual;
constexpr auto Emp = OtRuleSet::ByEmployee;

TEST(CalcOtHours, TableOfDays)
{
    insa::test::expectOtHours(insa::test::kStaffOtHoursCases);
}

TEST(CalcOtHours, NothingForTimesThatAreNotTimesOfDay)
{
    // Each text breaks the four-digit time form or its range: "2400" is past the last hour, "0960"
    // past the last minute, and "09000" has five digits.
    const char *bad[] = { "", "900", "09:00", "2400", "0960", "09 0", "abcd", "09000" };
    for (const char *t : bad) {
        for (OtRuleSet rules : { App, Act, Emp }) {
            // The days are not const because CalcOtHours may change restTime. The box starts true,
            // so a refused day that had cleared it would show below.
            OtDay startBad { QString::fromLatin1(t), QStringLiteral("1800"), dec("8"), dec("0"), true };
            OtDay endBad { QStringLiteral("0900"), QString::fromLatin1(t), dec("8"), dec("0"), true };
            EXPECT_FALSE(CalcOtHours(rules, startBad).has_value()) << t;
            EXPECT_FALSE(CalcOtHours(rules, endBad).has_value()) << t;
            EXPECT_TRUE(startBad.restTime) << "the box stays as it was";
        }
    }
}

TEST(IsHalfHourStep, WholeAndHalfNumbersPass)
{
    // The signs differ by design of the table: "-2" passes as a whole number, while "-0.5" and
    // "-2.5" fail even with halves allowed. "12.50" passes, so a trailing zero does not count as a
    // finer step than a half.
    const struct
    {
        const char *text;
        bool allowOne;
        bool allowHalf;
        bool pass;
    } cases[] = {
        { "2", false, true, true },
        { "2.5", false, true, true },
        { "0", false, true, true },
        { "0.5", false, true, true },
        { "-2", false, true, true },
        { "12.50", false, true, true },
        { "2.3", false, true, false },
        { "2.25", false, true, false },
        { "-0.5", false, true, false },
        { "-2.5", false, true, false },
        { "2.5", false, false, false },
        { "1", true, false, true },
        { "", false, true, false },
        { "abc", false, true, false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsHalfHourStep(QString::fromLatin1(c.text), c.allowOne, c.allowHalf), c.pass)
            << c.text << " allowOne " << c.allowOne << " allowHalf " << c.allowHalf;
}

TEST(WeeklyCaps, SaveCapAllowsUpToTheWeeksMaximum)
{
    // The cap itself is still allowed: 3.5 + 8.5 is exactly 12. With 9 hours already in the week
    // the sum is 12.5 and the day is refused.
    EXPECT_FALSE(checkWeeklyCap(dec("3.5"), dec("8.5"), dec("12")));
    EXPECT_FALSE(checkWeeklyCap(dec("0"), dec("0"), dec("0")));
    const OtCapRefusal over { QStringLiteral("입력불가"),
        QStringLiteral("1주일 연장시간:12시간을 초과할수 없습니다.") };
    EXPECT_EQ(checkWeeklyCap(dec("3.5"), dec("9"), dec("12")), over);
    // No week covers the day: the cap is 0 and any extended hour is refused.
    EXPECT_EQ(checkWeeklyCap(dec("0.5"), dec("0"), dec("0"))->message,
        QStringLiteral("1주일 연장시간:0시간을 초과할수 없습니다."));
    // 1 + 10 = 11 exceeds 10.5, and the message prints the cap with its fraction.
    EXPECT_EQ(checkWeeklyCap(dec("1"), dec("10"), dec("10.5"))->message,
        QStringLiteral("1주일 연장시간:10.5시간을 초과할수 없습니다."));
    // A negative day (employee rules) lowers the week's sum.
    EXPECT_FALSE(checkWeeklyCap(dec("-0.5"), dec("12.5"), dec("12")));
}

TEST(WeeklyCaps, GenerationCapIsTwelveHours)
{
    EXPECT_FALSE(checkGenerationCap(dec("4"), dec("8")));
    EXPECT_FALSE(checkGenerationCap(dec("0"), dec("0")));
    // The leading space belongs to the expected message, since the whole refusal is compared.
    const OtCapRefusal over { QStringLiteral("입력불가"),
        QStringLiteral(" 1주일에 연장시간은 12시간을 초과할수 없습니다.") };
    EXPECT_EQ(checkGenerationCap(dec("4"), dec("8.5")), over);
    EXPECT_EQ(checkGenerationCap(dec("12.5"), dec("0")), over);
}

} // namespace
