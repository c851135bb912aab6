/*
 * Checks the weekly overtime limit at save time directly against the database, without a screen.
 * SetUp stores a week that already holds 9 hours for the labourer, and each test asks through
 * save() whether a further amount on a day still fits. An empty return means the save is allowed;
 * otherwise it carries the caption and message.
 */
#include "database/procs/overtime/OtHours.h"
#include "tests/support/LabourFixture.h"

#include <gtest/gtest.h>

using insa::Decimal;
using namespace insa::overtime;

namespace {

// The planning week Monday 2025-09-01 to Sunday 2025-09-07 with a limit of 12 hours; today is
// Thursday 2025-09-04. Results of Monday to Wednesday 2 hours each, an application of Friday for
// 3 hours; another labourer's hours never count.
class LabourOtWeekTest : public insa::test::LabourFixture
{
protected:
    const QString kLab = QStringLiteral("16250001");
    // A fixed day instead of the clock, because today decides which days count by results and
    // which by applications.
    const QString kToday = QStringLiteral("2025-09-04");

    void SetUp() override
    {
        LabourFixture::SetUp();
        exec("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, MAX_HOUR_CNT) "
             "VALUES ('1', '2025-09-01', '2025-09-07', 5, 2, 12)");
        // A second week, wholly in the future, for the test that counts applications only.
        exec("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, MAX_HOUR_CNT) "
             "VALUES ('2', '2025-09-08', '2025-09-14', 5, 2, 12)");
        for (const char *d : { "2025-09-01", "2025-09-02", "2025-09-03" })
            hours("QG106MS", kLab, d, "2");
        hours("QG105MS", kLab, "2025-09-05", "3");
        hours("QG105MS", QStringLiteral("16250002"), "2025-09-05", "9");
        hours("QG106MS", QStringLiteral("16250002"), "2025-09-02", "9");
    }

    void hours(const char *table, const QString &lab, const char *day, const char *extended)
    {
        run(QStringLiteral("INSERT INTO %1 (LAB_DATE, LAB_NO, DAY_E_OT) VALUES (:pDAY, :pNO, :pE)")
                .arg(QLatin1String(table)),
            { { "pDAY", QString::fromLatin1(day) }, { "pNO", lab }, { "pE", QString::fromLatin1(extended) } });
    }

    std::optional<OtCapRefusal> save(const char *day, const char *extended, bool personnel = false)
    {
        return checkWeekOnSave(db(), kLab, QString::fromLatin1(day), kToday,
            Decimal::parse(QString::fromLatin1(extended)).value(), personnel, labourOtTables());
    }
};

// The limit itself is allowed: 6 hours of results and 3 applied for make 9, so 3 more reach 12 and
// pass, while 3.5 make 12.5 and are refused.
TEST_F(LabourOtWeekTest, TheWeeksResultsAndApplicationsMayReachTheLimit)
{
    EXPECT_FALSE(save("2025-09-04", "3"));
    const auto refused = save("2025-09-04", "3.5");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->caption, QStringLiteral("입력불가"));
    EXPECT_EQ(refused->message, QStringLiteral("1주일 연장시간:12시간을 초과할수 없습니다."));
    EXPECT_EQ(WeekExtendedHours(db(), kLab, "2025-09-04", kToday, labourOtTables()).extendedHours.toString(), "9");
}

TEST_F(LabourOtWeekTest, TheSavedDayCountsOnce)
{
    // The old 4 hours of the saved day are left out, otherwise 9 + 4 + 3 would pass the limit.
    hours("QG105MS", kLab, "2025-09-04", "4");
    EXPECT_FALSE(save("2025-09-04", "3"));
    // Re-saving Friday leaves its old 3 hours out: 6 + 4 + 2 is the limit.
    EXPECT_FALSE(save("2025-09-05", "2"));
    EXPECT_TRUE(save("2025-09-05", "2.5"));
}

// The 5 hours of results on 09-08 are ignored, so 4 + 8 reach 12 and 8.5 go over.
TEST_F(LabourOtWeekTest, AFutureWeekCountsOnlyApplications)
{
    hours("QG106MS", kLab, "2025-09-08", "5");
    hours("QG105MS", kLab, "2025-09-09", "4");
    const OtWeek week = WeekExtendedHours(db(), kLab, "2025-09-10", kToday, labourOtTables());
    EXPECT_EQ(week.planFromDate, "2025-09-08");
    EXPECT_EQ(week.extendedHours.toString(), "4");
    EXPECT_FALSE(save("2025-09-10", "8"));
    EXPECT_TRUE(save("2025-09-10", "8.5"));
}

TEST_F(LabourOtWeekTest, PersonnelUsersSaveAnyAmountAndADayWithoutAWeekTakesNoOvertime)
{
    EXPECT_FALSE(save("2025-09-04", "30", true));
    // Without a planning week the limit is 0, which an entry of 0 hours still meets.
    EXPECT_FALSE(save("2025-10-01", "0"));
    ASSERT_TRUE(save("2025-10-01", "0.5"));
    EXPECT_EQ(save("2025-10-01", "0.5")->message, QStringLiteral("1주일 연장시간:0시간을 초과할수 없습니다."));
}

} // namespace
