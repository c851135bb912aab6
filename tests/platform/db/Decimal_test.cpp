#include "platform/db/Decimal.h"

#include <gtest/gtest.h>

using insa::Decimal;

namespace {

Decimal dec(const char *s)
{
    return Decimal::parse(QString::fromLatin1(s)).value();
}

TEST(Decimal, ParsesAndPrintsCanonically)
{
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
        { "0", "0" },
        { "-0", "0" },
        { "0.0450", "0.045" },
        { "+3", "3" },
        { ".5", "0.5" },
        { "5.", "5" },
        { " 12.300 ", "12.3" },
        { "-1.5", "-1.5" },
        { "123456789012345", "123456789012345" },
        { "0.00000000004", "0" },
        { "0.00000000005", "0.0000000001" },
        { "-0.00000000005", "-0.0000000001" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(dec(c.in).toString(), QString::fromLatin1(c.out)) << c.in;
}

TEST(Decimal, RejectsWhatIsNotAPlainNumber)
{
    for (const char *bad : { "", " ", "1e3", "1.2.3", "12a", "-", ".", "1,000" })
        EXPECT_FALSE(Decimal::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Decimal, RoundsHalfAwayFromZeroAndTruncatesTowardZero)
{
    EXPECT_EQ(dec("2.345").rounded(2).toString(), "2.35");
    EXPECT_EQ(dec("-2.345").rounded(2).toString(), "-2.35");
    EXPECT_EQ(dec("2.344").rounded(2).toString(), "2.34");
    EXPECT_EQ(dec("1234").rounded(-1).toString(), "1230");
    EXPECT_EQ(dec("1235").rounded(-1).toString(), "1240");
    EXPECT_EQ(dec("1239").truncated(-1).toString(), "1230");
    EXPECT_EQ(dec("-7.9").truncated(0).toString(), "-7");
    EXPECT_EQ(dec("-7.9").toInt64(), -7);
}

TEST(Decimal, ArithmeticIsExact)
{
    EXPECT_EQ((dec("0.1") + dec("0.2")).toString(), "0.3");
    EXPECT_EQ((dec("3000000") * dec("0.045")).toString(), "135000");
    EXPECT_EQ((dec("1") / dec("3")).toString(), "0.3333333333");
    EXPECT_EQ((dec("2") / dec("3")).toString(), "0.6666666667");
    EXPECT_EQ((dec("-10") - dec("2.5")).toString(), "-12.5");
    EXPECT_THROW(dec("1") / dec("0"), std::domain_error);
    EXPECT_LT(dec("-1"), dec("0.5"));
    EXPECT_EQ(Decimal::fromDouble(0.045).toString(), "0.045");
    EXPECT_EQ(Decimal::fromInt64(-42).toString(), "-42");
}

} // namespace
