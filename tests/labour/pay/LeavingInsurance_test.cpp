#include "database/procs/labour/pay/LeavingInsurance.h"

#include <gtest/gtest.h>

using namespace insa;
using insa::labour::pay::LeavingInsurance;

namespace {

Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// X1 of docs/labour-pay.md: Y 2025, health 0.03545 both years, employment 0.009, care 12.9506.
LeavingInsurance::Input x1()
{
    LeavingInsurance::Input in;
    in.year = 2025;
    in.startDate = QStringLiteral("2024-03-05");
    in.leavingDate = QStringLiteral("2025-06-10");
    in.last = { 9'000'000, 250'000, 70'000, 0 };
    in.current = { 6'000'000, 200'000, 50'000, 0 };
    in.lastHealthRate = dec("0.03545");
    in.yearHealthRate = dec("0.03545");
    in.employmentRate = dec("0.009");
    in.careShare = dec("12.9506");
    return in;
}

TEST(LeavingInsurance, SettlesTheHealthAndEmploymentInsuranceOfTwoYears)
{
    const LeavingInsurance::Result r = LeavingInsurance::compute(x1());
    EXPECT_EQ(r.lastCalMonths, 9);
    EXPECT_EQ(r.yearCalMonths, 6);
    EXPECT_EQ(r.lastPayMonths, 9);
    EXPECT_EQ(r.yearPayMonths, 6);
    EXPECT_EQ(r.lastCareMonths, 0);
    EXPECT_EQ(r.yearCareMonths, 6);
    EXPECT_EQ(r.lastMonthly, 35'450);
    EXPECT_EQ(r.yearMonthly, 35'450);
    EXPECT_EQ(r.lastDue, 319'050);
    EXPECT_EQ(r.yearDue, 240'240);
    EXPECT_EQ(r.lastHealthBack, 69'050);
    EXPECT_EQ(r.yearHealthBack, 40'240);
    EXPECT_EQ(r.healthBackTotal, 109'290);
    EXPECT_EQ(r.lastEmploymentBack, 11'000);
    EXPECT_EQ(r.yearEmploymentBack, 4'000);
    EXPECT_EQ(r.employmentBackTotal, 15'000);
}

TEST(LeavingInsurance, CountsTheMonthsByStartAndLeavingDate)
{
    struct Case
    {
        const char *start, *leaving;
        int lastCal, yearCal, lastPay, yearPay, yearCare;
        qint64 yearDue;
    } cases[] = {
        // X2: a start in Y on the 1st, and on another day (one month fewer to pay).
        { "2025-02-01", "2025-06-10", 0, 5, 0, 5, 5, 200'200 },
        { "2025-02-10", "2025-06-10", 0, 5, 0, 4, 5, 164'750 },
        // A start on the 1st of a month of Y-1 pays one month fewer than on another day.
        { "2024-03-01", "2025-06-10", 9, 6, 8, 6, 6, 240'240 },
        // A start late in Y-1 counts January to the leaving month this year, never a negative count.
        { "2024-10-05", "2025-03-10", 2, 3, 2, 3, 3, 0 },
        // A start before Y-1: no last-year figures.
        { "2020-07-20", "2025-06-10", 0, 6, 0, 6, 6, 240'240 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        LeavingInsurance::Input in = x1();
        in.startDate = QLatin1String(c.start);
        in.leavingDate = QLatin1String(c.leaving);
        in.current = { 5'000'000, 150'000, 40'000, 0 };
        if (c.yearCal == 6)
            in.current = { 6'000'000, 200'000, 50'000, 0 };
        if (c.yearCal == 3)
            in.current = { 0, 0, 0, 0 };
        const LeavingInsurance::Result r = LeavingInsurance::compute(in);
        EXPECT_EQ(r.lastCalMonths, c.lastCal);
        EXPECT_EQ(r.yearCalMonths, c.yearCal);
        EXPECT_EQ(r.lastPayMonths, c.lastPay);
        EXPECT_EQ(r.yearPayMonths, c.yearPay);
        EXPECT_EQ(r.yearCareMonths, c.yearCare);
        EXPECT_EQ(r.yearDue, c.yearDue);
        if (c.lastCal == 0) {
            // No last-year health figures, while the last-year employment back pay still stands.
            EXPECT_EQ(r.lastMonthly, 0);
            EXPECT_EQ(r.lastDue, 0);
            EXPECT_EQ(r.lastHealthBack, 0);
            EXPECT_EQ(r.lastEmploymentBack, 81'000 - 70'000);
        }
    }
    // X2's back pay.
    LeavingInsurance::Input in = x1();
    in.startDate = QStringLiteral("2025-02-01");
    in.last = {};
    in.current = { 5'000'000, 150'000, 40'000, 0 };
    const LeavingInsurance::Result r = LeavingInsurance::compute(in);
    EXPECT_EQ(r.yearHealthBack, 50'200);
    EXPECT_EQ(r.yearEmploymentBack, 5'000);
    EXPECT_EQ(r.healthBackTotal, 50'200);
}

TEST(LeavingInsurance, TruncatesToTensTowardZero)
{
    const struct
    {
        qint64 in, out;
    } cases[] = { { 1'234, 1'230 }, { -1'234, -1'230 }, { -9, 0 }, { 10, 10 }, { 0, 0 } };
    for (const auto &c : cases)
        EXPECT_EQ(LeavingInsurance::trunc10(c.in), c.out) << c.in;
}

TEST(LeavingInsurance, RatesAndBackPayEdgeCases)
{
    // Both years' employment back pay take this year's rate; more withheld than due is negative.
    LeavingInsurance::Input in = x1();
    in.last.employment = 90'000;
    in.employmentRate = dec("0.009");
    LeavingInsurance::Result r = LeavingInsurance::compute(in);
    EXPECT_EQ(r.lastEmploymentBack, 81'000 - 90'000);
    EXPECT_EQ(r.employmentBackTotal, -9'000 + 4'000);

    // An empty health box leaves that year's health lines empty.
    in = x1();
    in.lastHealthRate.reset();
    r = LeavingInsurance::compute(in);
    EXPECT_FALSE(r.lastMonthly.has_value());
    EXPECT_FALSE(r.lastDue.has_value());
    EXPECT_FALSE(r.lastHealthBack.has_value());
    EXPECT_EQ(r.healthBackTotal, 40'240);
    in.yearHealthRate.reset();
    r = LeavingInsurance::compute(in);
    EXPECT_FALSE(r.yearDue.has_value());
    EXPECT_FALSE(r.healthBackTotal.has_value());

    // A care share that begins in July of Y (the first year of the insurance) covers July on only.
    in = x1();
    in.leavingDate = QStringLiteral("2025-09-10");
    in.careFromMonth = 7;
    r = LeavingInsurance::compute(in);
    EXPECT_EQ(r.yearCareMonths, 3);
    // Without a share no care premium is due.
    in.careShare.reset();
    r = LeavingInsurance::compute(in);
    EXPECT_EQ(r.yearCareMonths, 0);
    EXPECT_EQ(r.yearDue, 23'630 * 9);
}

} // namespace
