#include "database/procs/labour/attendance/LeavingSettlement.h"

#include <gtest/gtest.h>

using namespace insa;

// The settlement's day counts in halves: whole kinds count two halves, the half-day kind '4' one
// half worked and one half off, the unpaid and closure kinds nothing.
TEST(LeavingSettlement, CountsTheDaysOfEachKindInHalves)
{
    const struct
    {
        const char *name;
        QList<QPair<QString, qint64>> days;
        qint64 worked;
        qint64 off;
    } cases[] = {
        { "no days", {}, 0, 0 },
        { "worked kinds", { { "0", 3 }, { "5", 1 }, { "6", 1 }, { "7", 2 } }, 14, 0 },
        { "paid days off", { { "1", 2 }, { "2", 1 } }, 0, 6 },
        { "one half day", { { "4", 1 } }, 1, 1 },
        { "odd half days stay halves", { { "4", 3 } }, 3, 3 },
        { "unpaid, training and closure count nothing", { { "3", 4 }, { "8", 2 }, { "9", 5 } }, 0, 0 },
        { "unknown or empty kinds count nothing", { { "", 2 }, { "X", 1 }, { "00", 1 } }, 0, 0 },
        { "mixed month", { { "0", 20 }, { "4", 1 }, { "1", 4 }, { "2", 1 }, { "3", 1 }, { "5", 1 } }, 43, 11 },
        // Many half days add up without drift: 100,001 halves each.
        { "many half days", { { "4", 100001 } }, 100001, 100001 },
    };
    for (const auto &c : cases) {
        const labour::HalfDays h = labour::countHalfDays(c.days);
        EXPECT_EQ(h.worked, c.worked) << c.name;
        EXPECT_EQ(h.off, c.off) << c.name;
    }
}
