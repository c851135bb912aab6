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

using Case = insa::test::OtHoursCase;

// Shift hours: 8 a day shift, -16 the night shift 22:00-06:00, 0 a 24-hour shift 09:00-09:00.
const Case kCases[] = {
    // Extended hours and the break of the application and actual-overtime rules.
    { "4 extended hours lose half an hour", App, "0900", "2100", "8", "0", true, "3.5", "0", true },
    { "8 extended hours lose an hour; night 22-01", App, "0900", "0100", "8", "0", true, "7", "3", true },
    { "3.5 extended hours are kept, box unticked", App, "0900", "2030", "8", "0", true, "3.5", "0", false },
    { "7.5 extended hours lose half an hour", App, "0900", "0030", "8", "0", true, "7", "2.5", true },
    { "7.75 extended hours are kept", App, "0900", "0045", "8", "0", true, "7.75", "2.75", false },
    { "a span shorter than the shift gives 0", App, "0900", "1500", "8", "0", true, "0", "0", false },
    { "the fixed overtime is added", App, "0900", "2100", "8", "1.5", true, "5", "0", true },
    { "the fixed overtime stands alone when nothing is extended", Act, "0900", "1700", "8", "2", true, "2", "0",
        false },
    { "the break rule ticks the box when it deducts", Act, "0900", "2100", "8", "0", false, "3.5", "0", true },
    { "a 24-hour shift from 09:00 to 09:00: only the fixed overtime", App, "0900", "0900", "0", "2", true, "2", "6",
        false },
    { "a 24-hour shift that ends at 23:00 has no night left", App, "0900", "2300", "0", "0", true, "0", "0", false },
    { "the night shift 22-06 keeps its 8 night hours", App, "2200", "0600", "-16", "0", true, "0", "8", false },
    { "the night shift in the employee rules", Emp, "2200", "0600", "-16", "0", false, "0", "8", false },
    { "quarter-hour night hours are computed as they are", App, "0900", "2315", "8", "0", true, "5.75", "1.25", true },
    { "a fractional shift of 8.5 hours", App, "0830", "2100", "8.5", "0", true, "3.5", "0", true },
    { "an end between 18:00 and 22:00 has no night", App, "0900", "2000", "0", "0", true, "0", "0", false },

    // Night windows of the three rule sets.
    { "early start: 05-06 in the application rules", App, "0500", "2300", "8", "0", true, "9", "1", true },
    { "early start: 22-23 in the actual rules", Act, "0500", "2300", "8", "0", true, "9", "1", true },
    { "early start: 05-06 in the employee rules", Emp, "0500", "2300", "8", "0", false, "10", "1", false },
    { "early start, end 21:00: 05-06 in the application rules", App, "0500", "2100", "8", "0", true, "7", "1", true },
    { "early start, end 21:00: 05-06 in the actual rules", Act, "0500", "2100", "8", "0", true, "7", "1", true },
    { "early start past midnight: 22-04 in the actual rules", Act, "0500", "0400", "8", "0", true, "14", "6", true },
    { "a start after 22:00 opens the window at the start", App, "2230", "0700", "8", "0", true, "0.5", "7.5", false },
    { "the employee rules open the window at 22:00", Emp, "2230", "0700", "8", "0", false, "0.5", "8", false },
    { "start and end after 22:00", App, "2215", "2345", "8", "0", true, "0", "1.5", false },
    { "start and end after 22:00 in the employee rules", Emp, "2215", "2345", "8", "0", true, "-6.5", "1.75", true },
    { "a start of 05:30 gives half an hour of night", App, "0530", "2300", "8", "0", true, "8.5", "0.5", true },
    { "an end of 22:30 gives half an hour of night", App, "0500", "2230", "8", "0", true, "8.5", "0.5", true },
    { "an end of 22:30 in the actual rules", Act, "0900", "2230", "8", "0", true, "5", "0.5", true },
    { "half an hour of night in a 24-hour shift goes to rest", App, "0530", "0530", "0", "0", true, "0", "0", false },

    // The break box of the employee rules.
    { "box ticked: 0.25 extended hours become -0.25", Emp, "0900", "1715", "8", "0", true, "-0.25", "0", true },
    { "box unticked: 0.25 extended hours stay", Emp, "0900", "1715", "8", "0", false, "0.25", "0", false },
    { "box ticked: the fixed overtime absorbs the break", Emp, "0900", "1715", "8", "2", true, "1.75", "0", true },
    { "box ticked: only half an hour from 8 extended hours", Emp, "0900", "0100", "8", "0", true, "7.5", "3", true },
    { "box ticked: nothing off a span shorter than the shift", Emp, "0900", "1500", "8", "0", true, "-2", "0", true },

    // The 20-hour test cuts the shift hours toward zero.
    { "a shift of 19.5 hours keeps its night", App, "0900", "0600", "19.5", "0", true, "1.5", "8", false },
    { "a shift of 20 hours loses 2 night hours", App, "0900", "0600", "20", "0", true, "1", "6", false },
    { "a shift under one hour counts as 0", App, "0900", "0600", "0.5", "0", true, "19.5", "6", true },
    { "minutes off the quarter hour", App, "0900", "2110", "8", "0", true, "3.6666666667", "0", true },
    { "a third of an hour", Emp, "0900", "1720", "8", "0", false, "0.3333333333", "0", false },
};

TEST(CalcOtHours, TableOfDays)
{
    insa::test::expectOtHours(kCases);
}

TEST(CalcOtHours, NothingForTimesThatAreNotTimesOfDay)
{
    const char *bad[] = { "", "900", "09:00", "2400", "0960", "09 0", "abcd", "09000" };
    for (const char *t : bad) {
        for (OtRuleSet rules : { App, Act, Emp }) {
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
    EXPECT_FALSE(checkWeeklyCap(dec("3.5"), dec("8.5"), dec("12")));
    EXPECT_FALSE(checkWeeklyCap(dec("0"), dec("0"), dec("0")));
    const OtCapRefusal over { QStringLiteral("입력불가"),
        QStringLiteral("1주일 연장시간:12시간을 초과할수 없습니다.") };
    EXPECT_EQ(checkWeeklyCap(dec("3.5"), dec("9"), dec("12")), over);
    // No week covers the day: the cap is 0 and any extended hour is refused.
    EXPECT_EQ(checkWeeklyCap(dec("0.5"), dec("0"), dec("0"))->message,
        QStringLiteral("1주일 연장시간:0시간을 초과할수 없습니다."));
    EXPECT_EQ(checkWeeklyCap(dec("1"), dec("10"), dec("10.5"))->message,
        QStringLiteral("1주일 연장시간:10.5시간을 초과할수 없습니다."));
    // A negative day (employee rules) lowers the week's sum.
    EXPECT_FALSE(checkWeeklyCap(dec("-0.5"), dec("12.5"), dec("12")));
}

TEST(WeeklyCaps, GenerationCapIsTwelveHours)
{
    EXPECT_FALSE(checkGenerationCap(dec("4"), dec("8")));
    EXPECT_FALSE(checkGenerationCap(dec("0"), dec("0")));
    const OtCapRefusal over { QStringLiteral("입력불가"),
        QStringLiteral(" 1주일에 연장시간은 12시간을 초과할수 없습니다.") };
    EXPECT_EQ(checkGenerationCap(dec("4"), dec("8.5")), over);
    EXPECT_EQ(checkGenerationCap(dec("12.5"), dec("0")), over);
}

} // namespace
