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
