/*
 * Checks how a birth date is read from a resident number, and how that date and the child credit's
 * age decide whether the child box is enabled. The first part works on text alone; the second
 * needs rows in QH027MS, from which childCreditAge takes the age for the settlement year.
 */
#include "database/procs/settlement/DependantRules.h"
#include "platform/db/DbError.h"
#include "tests/settlement/YearEndFixture.h"

using namespace insa::procs::settlement;

namespace {

TEST(DependantRulesTest, BirthDateTakesTheCenturyFromTheSeventhDigit)
{
    // Here the digits 1 and 6 give 19xx, 3 gives 20xx as does 4, and 9 gives 18xx. A hyphen is
    // passed over; month 13 or a text that is too short gives an empty date.
    const struct
    {
        const char *number, *year, *birth;
    } cases[] = {
        { "0501011234567", "2025", "1905-01-01" },
        { "0501013234567", "2025", "2005-01-01" },
        { "171231-4234567", "2025", "2017-12-31" },
        { "9912316234567", "2025", "1999-12-31" },
        { "0101019234567", "2025", "1801-01-01" },
        // Six digits alone: the century that does not pass the settlement year.
        { "300101", "2025", "1930-01-01" },
        { "250101", "2025", "2025-01-01" },
        { "0513011234567", "2025", "" },
        { "05", "2025", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(birthDateOfResidentNumber(QLatin1String(c.number), QLatin1String(c.year)), QLatin1String(c.birth))
            << c.number;
}

class ChildWindowTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, BASE_AMT) VALUES "
             "('2020-01-01', 'CHILD', 1, 7, 150000), ('2023-01-01', 'CHILD', 1, 8, 150000)");
    }
};

// The child box's window follows the year and the child credit's age in force.
TEST_F(ChildWindowTest, BornFromTwentyYearsBackToTheCreditsAge)
{
    // The window covers whole birth years, from year - 20 to year - age: 2005 to 2017 for 2025
    // with age 8, 2001 to 2014 for 2021 with age 7. The cases stand on its first and last day and
    // on the days just outside.
    const struct
    {
        const char *year, *number;
        bool enabled;
    } cases[] = {
        { "2025", "0501013234567", true },
        { "2025", "1712314234567", true },
        { "2025", "0412313234567", false },
        { "2025", "1801014234567", false },
        { "2021", "0101013234567", true },
        { "2021", "1412314234567", true },
        { "2021", "1501013234567", false },
        { "2021", "0012314234567", false },
        { "2025", "", false },
    };
    for (const auto &c : cases) {
        const QString year = QLatin1String(c.year);
        const QString birth = birthDateOfResidentNumber(QLatin1String(c.number), year);
        EXPECT_EQ(childBoxEnabled(year, childCreditAge(db(), year), birth), c.enabled) << c.year << " " << c.number;
    }
    // 2019 lies before the earliest row, so no age is in force.
    EXPECT_THROW(childCreditAge(db(), QStringLiteral("2019")), insa::db::DbError);
}

} // namespace
