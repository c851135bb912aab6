#include "workforce/OtEntry.h"

#include <gtest/gtest.h>

using namespace insa::overtime;

namespace {

// The hours a save accepts, by the signs the screen allows: the labourers' screens take a
// correction typed as negative hours (night hours still whole or half), the staff screens as
// before.
TEST(TypedHours, TheSaveCheckTakesTheSignsItsScreenAllows)
{
    using F = OtFieldRefusal;
    const struct
    {
        const char *extended, *night;
        OtSigns signs;
        F::Field refused;
    } cases[] = {
        { "-2", "0", OtSigns::BothNegative, F::None },
        { "-1.25", "-2", OtSigns::BothNegative, F::None },
        { "2.3", "2.5", OtSigns::BothNegative, F::None },
        { "0", "-1.5", OtSigns::BothNegative, F::Night },
        { "0", "2.3", OtSigns::BothNegative, F::Night },
        { "1.2.3", "0", OtSigns::BothNegative, F::Extended },
        { "", "0", OtSigns::BothNegative, F::Extended },
        { "0", "--1", OtSigns::BothNegative, F::Night },
        { "-2", "0", OtSigns::ExtendedNegative, F::None },
        { "0", "-2", OtSigns::ExtendedNegative, F::Night },
        { "-2", "0", OtSigns::NoneNegative, F::Extended },
        { "2", "-2", OtSigns::NoneNegative, F::Night },
    };
    for (const auto &c : cases) {
        const OtRowValues row { QStringLiteral("0900"), QStringLiteral("1800"), QLatin1String(c.extended),
            QLatin1String(c.night), QStringLiteral("보정"), QString() };
        EXPECT_EQ(checkOtFields(row, false, c.signs).field, c.refused)
            << c.extended << " / " << c.night << " / " << int(c.signs);
    }
}

} // namespace
