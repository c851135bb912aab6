/*
 * Checks how WeekExtendedHours adds up one employee's overtime for the planning week around a day
 * being saved. Days before today count from the actual records in QB070MS, today and later days
 * from the applications in QB060MS, and the saved day is left out of both. The fixture gives the
 * two tables different hours for the same days, so a day read from the wrong one changes the sum.
 */
#include "database/procs/common/Calendar.h"
#include "database/procs/overtime/OtHours.h"
#include "tests/attendance/procs/ProcFixture.h"

using namespace insa::overtime;

namespace {

class WeekExtendedHoursTest : public insa::test::ProcFixture
{
protected:
    void SetUp() override
    {
        ProcFixture::SetUp();
        employee("10000011", "1100");
        employee("10000012", "1100");
        exec("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, "
             "MAX_HOUR_CNT) VALUES ('1', '2025-01-06', '2025-01-12', 5, 2, 12)");
        // Actual overtime: two days before the saved day, the saved day, a day of the next week.
        for (const char *r : { "2025-01-06:2", "2025-01-07:1.5", "2025-01-08:3", "2025-01-13:5" })
            insert("QB070MS", r);
        // Applied overtime: the previous week, the week's days, and another employee's day.
        for (const char *r : { "2025-01-05:7", "2025-01-06:9", "2025-01-08:4", "2025-01-10:2.5", "2025-01-12:1" })
            insert("QB060MS", r);
        exec("INSERT INTO QB060MS (WORK_DATE, EMP_NO, DAY_E_OT) VALUES ('2025-01-11', '10000012', 6)");
        // Only DAY_N_OT is filled here, on a day inside the week; the expected sums leave these 8
        // hours out.
        exec("INSERT INTO QB060MS (WORK_DATE, EMP_NO, DAY_N_OT) VALUES ('2025-01-11', '10000011', 8)");
    }

    void insert(const char *table, const char *dayAndHours)
    {
        const QStringList p = QString::fromLatin1(dayAndHours).split(':');
        // Each row also carries one DAY_N_OT hour as a trap: counting it would turn the first
        // case's 2 + 1.5 = 3.5 into 5.5.
        exec(QStringLiteral("INSERT INTO %1 (WORK_DATE, EMP_NO, DAY_E_OT, DAY_N_OT) VALUES ('%2', '10000011', %3, 1)")
                 .arg(QLatin1String(table), p[0], p[1]));
    }
};

TEST_F(WeekExtendedHoursTest, PastDaysCountActualOvertimeAndComingDaysAppliedOvertime)
{
    // With today on the 9th and the 8th saved, actual 2 + 1.5 and applied 2.5 + 1 give 7. With
    // today on the 6th, that day counts its applied 9, not its actual 2, so 9 + 4 + 2.5 = 15.5.
    const struct
    {
        const char *what, *day, *today, *hours;
    } cases[] = {
        { "a past week: actual only", "2025-01-08", "2025-02-01", "3.5" },
        { "a week after today: applied only", "2025-01-08", "2025-01-01", "12.5" },
        { "today inside the week", "2025-01-08", "2025-01-09", "7" },
        { "the saved day never counts", "2025-01-10", "2025-01-09", "7.5" },
        { "the week's first day is today", "2025-01-12", "2025-01-06", "15.5" },
    };
    for (const auto &c : cases) {
        const OtWeek w = WeekExtendedHours(db(), "10000011", c.day, c.today);
        EXPECT_EQ(w.extendedHours.toString(), QLatin1String(c.hours)) << c.what;
        EXPECT_EQ(w.planFromDate, "2025-01-06") << c.what;
        EXPECT_EQ(w.planToDate, "2025-01-12") << c.what;
        // The cap is reported, not enforced: the sums 12.5 and 15.5 exceed 12 and still come back.
        EXPECT_EQ(w.maxHourCnt.toString(), "12") << c.what;
    }
}

TEST_F(WeekExtendedHoursTest, NoWeekGivesNothingAndACapOfZero)
{
    // The only stored week ends on 2025-01-12, so the 20th falls in none.
    const OtWeek w = WeekExtendedHours(db(), "10000011", "2025-01-20", "2025-01-01");
    EXPECT_EQ(w.planFromDate, "");
    EXPECT_EQ(w.planToDate, "");
    EXPECT_EQ(w.maxHourCnt.toString(), "0");
    EXPECT_EQ(w.extendedHours.toString(), "0");
    // The saved day is valid here, so the error comes from today's impossible month.
    EXPECT_EQ(
        raised([&] { WeekExtendedHours(db(), "10000011", "2025-01-08", "2025-13-01"); }), insa::procs::kInvalidDate);
}

} // namespace
