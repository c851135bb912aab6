#pragma once

// One day of the hour rules as a table row, and the check of a table: the overtime hours tests of
// the staff and the labourer screens share them.

#include "database/procs/overtime/OtHours.h"

#include <gtest/gtest.h>

namespace insa::test {

struct OtHoursCase
{
    const char *what;
    overtime::OtRuleSet rules;
    const char *start;
    const char *end;
    const char *shiftHours; // B_WORK
    const char *fixedOtHours; // WORK_O_TIME
    bool boxIn;
    const char *extended;
    const char *night;
    bool boxOut;
};

inline Decimal otDecimal(const char *s)
{
    return Decimal::parse(QString::fromLatin1(s)).value();
}

namespace cases {
constexpr auto App = overtime::OtRuleSet::Application;
constexpr auto Act = overtime::OtRuleSet::Actual;
constexpr auto Emp = overtime::OtRuleSet::ByEmployee;
constexpr auto Q270 = overtime::OtRuleSet::LabourByDept;
constexpr auto Q271 = overtime::OtRuleSet::LabourApplication;
constexpr auto Q272 = overtime::OtRuleSet::LabourResults;
constexpr auto Q273 = overtime::OtRuleSet::LabourAccounting;
} // namespace cases

// The days of the staff's rule sets.
// Shift hours: 8 a day shift, -16 the night shift 22:00-06:00, 0 a 24-hour shift 09:00-09:00.
inline const OtHoursCase kStaffOtHoursCases[] = {
    // Extended hours and the break of the application and actual-overtime rules.
    { "4 extended hours lose half an hour", cases::App, "0900", "2100", "8", "0", true, "3.5", "0", true },
    { "8 extended hours lose an hour; night 22-01", cases::App, "0900", "0100", "8", "0", true, "7", "3", true },
    { "3.5 extended hours are kept, box unticked", cases::App, "0900", "2030", "8", "0", true, "3.5", "0", false },
    { "7.5 extended hours lose half an hour", cases::App, "0900", "0030", "8", "0", true, "7", "2.5", true },
    { "7.75 extended hours are kept", cases::App, "0900", "0045", "8", "0", true, "7.75", "2.75", false },
    { "a span shorter than the shift gives 0", cases::App, "0900", "1500", "8", "0", true, "0", "0", false },
    { "the fixed overtime is added", cases::App, "0900", "2100", "8", "1.5", true, "5", "0", true },
    { "the fixed overtime stands alone when nothing is extended", cases::Act, "0900", "1700", "8", "2", true, "2", "0",
        false },
    { "the break rule ticks the box when it deducts", cases::Act, "0900", "2100", "8", "0", false, "3.5", "0", true },
    { "a 24-hour shift from 09:00 to 09:00: only the fixed overtime", cases::App, "0900", "0900", "0", "2", true, "2",
        "6", false },
    { "a 24-hour shift that ends at 23:00 has no night left", cases::App, "0900", "2300", "0", "0", true, "0", "0",
        false },
    { "the night shift 22-06 keeps its 8 night hours", cases::App, "2200", "0600", "-16", "0", true, "0", "8", false },
    { "the night shift in the employee rules", cases::Emp, "2200", "0600", "-16", "0", false, "0", "8", false },
    { "quarter-hour night hours are computed as they are", cases::App, "0900", "2315", "8", "0", true, "5.75", "1.25",
        true },
    { "a fractional shift of 8.5 hours", cases::App, "0830", "2100", "8.5", "0", true, "3.5", "0", true },
    { "an end between 18:00 and 22:00 has no night", cases::App, "0900", "2000", "0", "0", true, "0", "0", false },

    // Night windows of the three rule sets.
    { "early start: 05-06 in the application rules", cases::App, "0500", "2300", "8", "0", true, "9", "1", true },
    { "early start: 22-23 in the actual rules", cases::Act, "0500", "2300", "8", "0", true, "9", "1", true },
    { "early start: 05-06 in the employee rules", cases::Emp, "0500", "2300", "8", "0", false, "10", "1", false },
    { "early start, end 21:00: 05-06 in the application rules", cases::App, "0500", "2100", "8", "0", true, "7", "1",
        true },
    { "early start, end 21:00: 05-06 in the actual rules", cases::Act, "0500", "2100", "8", "0", true, "7", "1", true },
    { "early start past midnight: 22-04 in the actual rules", cases::Act, "0500", "0400", "8", "0", true, "14", "6",
        true },
    { "a start after 22:00 opens the window at the start", cases::App, "2230", "0700", "8", "0", true, "0.5", "7.5",
        false },
    { "the employee rules open the window at 22:00", cases::Emp, "2230", "0700", "8", "0", false, "0.5", "8", false },
    { "start and end after 22:00", cases::App, "2215", "2345", "8", "0", true, "0", "1.5", false },
    { "start and end after 22:00 in the employee rules", cases::Emp, "2215", "2345", "8", "0", true, "-6.5", "1.75",
        true },
    { "a start of 05:30 gives half an hour of night", cases::App, "0530", "2300", "8", "0", true, "8.5", "0.5", true },
    { "an end of 22:30 gives half an hour of night", cases::App, "0500", "2230", "8", "0", true, "8.5", "0.5", true },
    { "an end of 22:30 in the actual rules", cases::Act, "0900", "2230", "8", "0", true, "5", "0.5", true },
    { "half an hour of night in a 24-hour shift goes to rest", cases::App, "0530", "0530", "0", "0", true, "0", "0",
        false },

    // The break box of the employee rules.
    { "box ticked: 0.25 extended hours become -0.25", cases::Emp, "0900", "1715", "8", "0", true, "-0.25", "0", true },
    { "box unticked: 0.25 extended hours stay", cases::Emp, "0900", "1715", "8", "0", false, "0.25", "0", false },
    { "box ticked: the fixed overtime absorbs the break", cases::Emp, "0900", "1715", "8", "2", true, "1.75", "0",
        true },
    { "box ticked: only half an hour from 8 extended hours", cases::Emp, "0900", "0100", "8", "0", true, "7.5", "3",
        true },
    { "box ticked: nothing off a span shorter than the shift", cases::Emp, "0900", "1500", "8", "0", true, "-2", "0",
        true },

    // The 20-hour test cuts the shift hours toward zero.
    { "a shift of 19.5 hours keeps its night", cases::App, "0900", "0600", "19.5", "0", true, "1.5", "8", false },
    { "a shift of 20 hours loses 2 night hours", cases::App, "0900", "0600", "20", "0", true, "1", "6", false },
    { "a shift under one hour counts as 0", cases::App, "0900", "0600", "0.5", "0", true, "19.5", "6", true },
    { "minutes off the quarter hour", cases::App, "0900", "2110", "8", "0", true, "3.6666666667", "0", true },
    { "a third of an hour", cases::Emp, "0900", "1720", "8", "0", false, "0.3333333333", "0", false },
};

// The days of the labourers' rule sets. // Shift 09:00-18:00 (B_WORK 9) unless a case says otherwise.
inline const OtHoursCase kLabourOtHoursCases[] = {
    // The worked examples on the entry by department (box ticked) and the application by date.
    { "0900-2300 by department", cases::Q270, "0900", "2300", "9", "0", true, "4.5", "1", true },
    { "0900-2300 by date", cases::Q271, "0900", "2300", "9", "0", true, "4.5", "1", true },
    { "0900-2000 by department", cases::Q270, "0900", "2000", "9", "0", true, "1.5", "0", true },
    { "0900-2000 by date unticks the box", cases::Q271, "0900", "2000", "9", "0", true, "2", "0", false },
    { "0900-0500 by department", cases::Q270, "0900", "0500", "9", "0", true, "10.5", "7", true },
    { "0900-0500 by date", cases::Q271, "0900", "0500", "9", "0", true, "10", "7", true },
    { "0530-1800 by department", cases::Q270, "0530", "1800", "9", "0", true, "3", "0.5", true },
    { "0530-1800 by date unticks the box", cases::Q271, "0530", "1800", "9", "0", true, "3.5", "0.5", false },

    // A late start: the application and results screens open the night at the start.
    { "2300-0800 by department: 22-06", cases::Q270, "2300", "0800", "9", "0", true, "0", "8", true },
    { "2300-0800 by date: 23-06", cases::Q271, "2300", "0800", "9", "0", true, "0", "7", false },
    { "2300-0800 results: 23-06", cases::Q272, "2300", "0800", "9", "0", true, "0", "7", false },
    { "2300-0800 by accounting department: 22-06", cases::Q273, "2300", "0800", "9", "0", true, "0", "8", false },

    // The early start: at 06:00 itself only on the screens whose bound is inclusive.
    { "0600-0800 results: the morning 06-06", cases::Q272, "0600", "0800", "9", "0", true, "0", "0", false },
    { "0600-0800 by date: 22-06", cases::Q271, "0600", "0800", "9", "0", true, "0", "8", false },
    { "0600-2300 by department: 06-06", cases::Q270, "0600", "2300", "9", "0", false, "8", "0", false },
    { "0600-2300 by accounting department: 22-23", cases::Q273, "0600", "2300", "9", "0", true, "7", "1", true },
    { "0500-2300 results: the day ends after 22:00, 22-23", cases::Q272, "0500", "2300", "9", "0", true, "8", "1",
        true },
    { "0500-2100 results: 05-06", cases::Q272, "0500", "2100", "9", "0", true, "6.5", "1", true },

    // The break table of the three screens that have it, on top of the shift's own overtime.
    { "g 7.75 keeps every minute", cases::Q271, "0900", "0145", "9", "1", true, "8.75", "3.75", true },
    { "g 7.5 loses half an hour", cases::Q272, "0900", "0130", "9", "1", true, "8", "3.5", true },
    { "g 8 loses an hour", cases::Q273, "0900", "0200", "9", "1", true, "8", "4", true },
    { "an early leave stays at the shift's overtime", cases::Q273, "0900", "1700", "9", "1", true, "1", "0", false },

    // Equal times are 24 hours; a 24-hour shift never gives negative night hours.
    { "equal times, box unticked", cases::Q270, "0900", "0900", "9", "0", false, "15", "8", false },
    { "equal times, box ticked", cases::Q270, "0900", "0900", "9", "0", true, "14.5", "8", true },
    { "a 24-hour shift on 0900-1700", cases::Q271, "0900", "1700", "0", "0", true, "0", "0", false },
    { "a 24-hour shift on 0900-1700 by department", cases::Q270, "0900", "1700", "0", "0", true, "-16", "0", true },

    // The entry by department has no floor: an early leave gives negative overtime.
    { "0900-1700 by department, box ticked", cases::Q270, "0900", "1700", "9", "0", true, "-1", "0", true },
};

template <std::size_t N> void expectOtHours(const OtHoursCase (&cases)[N])
{
    for (const OtHoursCase &c : cases) {
        overtime::OtDay day { QString::fromLatin1(c.start), QString::fromLatin1(c.end), otDecimal(c.shiftHours),
            otDecimal(c.fixedOtHours), c.boxIn };
        const std::optional<overtime::OtHours> hours = overtime::CalcOtHours(c.rules, day);
        ASSERT_TRUE(hours.has_value()) << c.what;
        EXPECT_EQ(hours->extended.toStdString(), c.extended) << c.what;
        EXPECT_EQ(hours->night.toStdString(), c.night) << c.what;
        EXPECT_EQ(day.restTime, c.boxOut) << c.what;
    }
}

} // namespace insa::test
