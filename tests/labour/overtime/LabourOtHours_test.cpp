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

using Case = insa::test::OtHoursCase;

// Shift 09:00-18:00 (B_WORK 9) unless a case says otherwise.
const Case kCases[] = {
    // The worked examples on the entry by department (box ticked) and the application by date.
    { "0900-2300 by department", Q270, "0900", "2300", "9", "0", true, "4.5", "1", true },
    { "0900-2300 by date", Q271, "0900", "2300", "9", "0", true, "4.5", "1", true },
    { "0900-2000 by department", Q270, "0900", "2000", "9", "0", true, "1.5", "0", true },
    { "0900-2000 by date unticks the box", Q271, "0900", "2000", "9", "0", true, "2", "0", false },
    { "0900-0500 by department", Q270, "0900", "0500", "9", "0", true, "10.5", "7", true },
    { "0900-0500 by date", Q271, "0900", "0500", "9", "0", true, "10", "7", true },
    { "0530-1800 by department", Q270, "0530", "1800", "9", "0", true, "3", "0.5", true },
    { "0530-1800 by date unticks the box", Q271, "0530", "1800", "9", "0", true, "3.5", "0.5", false },

    // A late start: the application and results screens open the night at the start.
    { "2300-0800 by department: 22-06", Q270, "2300", "0800", "9", "0", true, "0", "8", true },
    { "2300-0800 by date: 23-06", Q271, "2300", "0800", "9", "0", true, "0", "7", false },
    { "2300-0800 results: 23-06", Q272, "2300", "0800", "9", "0", true, "0", "7", false },
    { "2300-0800 by accounting department: 22-06", Q273, "2300", "0800", "9", "0", true, "0", "8", false },

    // The early start: at 06:00 itself only on the screens whose bound is inclusive.
    { "0600-0800 results: the morning 06-06", Q272, "0600", "0800", "9", "0", true, "0", "0", false },
    { "0600-0800 by date: 22-06", Q271, "0600", "0800", "9", "0", true, "0", "8", false },
    { "0600-2300 by department: 06-06", Q270, "0600", "2300", "9", "0", false, "8", "0", false },
    { "0600-2300 by accounting department: 22-23", Q273, "0600", "2300", "9", "0", true, "7", "1", true },
    { "0500-2300 results: the day ends after 22:00, 22-23", Q272, "0500", "2300", "9", "0", true, "8", "1", true },
    { "0500-2100 results: 05-06", Q272, "0500", "2100", "9", "0", true, "6.5", "1", true },

    // The break table of the three screens that have it, on top of the shift's own overtime.
    { "g 7.75 keeps every minute", Q271, "0900", "0145", "9", "1", true, "8.75", "3.75", true },
    { "g 7.5 loses half an hour", Q272, "0900", "0130", "9", "1", true, "8", "3.5", true },
    { "g 8 loses an hour", Q273, "0900", "0200", "9", "1", true, "8", "4", true },
    { "an early leave stays at the shift's overtime", Q273, "0900", "1700", "9", "1", true, "1", "0", false },

    // Equal times are 24 hours; a 24-hour shift never gives negative night hours.
    { "equal times, box unticked", Q270, "0900", "0900", "9", "0", false, "15", "8", false },
    { "equal times, box ticked", Q270, "0900", "0900", "9", "0", true, "14.5", "8", true },
    { "a 24-hour shift on 0900-1700", Q271, "0900", "1700", "0", "0", true, "0", "0", false },
    { "a 24-hour shift on 0900-1700 by department", Q270, "0900", "1700", "0", "0", true, "-16", "0", true },

    // The entry by department has no floor: an early leave gives negative overtime.
    { "0900-1700 by department, box ticked", Q270, "0900", "1700", "9", "0", true, "-1", "0", true },
};

TEST(LabourOtHours, TableOfDays)
{
    insa::test::expectOtHours(kCases);
}

TEST(LabourOtHours, OnlyExactTimesAreComputed)
{
    for (OtRuleSet rules : { Q270, Q271, Q272, Q273 }) {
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
    EXPECT_FALSE(IsHalfHourStep(QStringLiteral("-1.5"), false, true));
}

} // namespace
