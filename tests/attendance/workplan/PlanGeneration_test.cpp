/*
 * Checks generatePlan against a test database by storing a few rows, generating plan days for a
 * date range, then comparing the returned count with the rows read back. The count covers newly
 * written days, so days already stored must survive and a repeated run must give 0. Weekends
 * become kind 21 and other days kind 01, unless the month already holds a paired day. The fixture
 * seeds the employee, department and holiday first, and clampedPeriod cuts a requested range to
 * the plan month before generation.
 */
#include "database/procs/attendance/PlanGeneration.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace insa::attendance::plan;

namespace {

// Employee 10000001, plan month 202501 (2024-12-16 .. 2025-01-15 with pay day 16); 2025-01-01 is a
// public holiday on a Wednesday.
class PlanGenerationTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('2300', '식음팀')");
        exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE) VALUES ('10000001', '직원1', '2300')");
        exec("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE, HOLIDAY_NAME) VALUES ('20250101', '4', '신정')");
    }
    int generate(const QString &from, const QString &to, PlanTable table = PlanTable::Monthly)
    {
        // The last two values come back as U_EMP_NO and U_IP, which is how generated rows are told
        // from rows a test inserted itself.
        return generatePlan(db(), { table, "202501", "10000001", from, to, "10240001", "10.1.2.3" });
    }
    QStringList stored(const QString &table = "QB020MS")
    {
        // Joins the three approval flags into one field, so a generated row reads NNN and columns
        // left unset read as empty text.
        insa::db::Query q(db(),
            QStringLiteral("SELECT PLAN_DATE, WORK_KIND, WORK_PART, WORK_REM, TEAM_APPR_YN || AFF_APPR_YN || "
                           "FINA_APPR_YN, U_EMP_NO, U_IP FROM %1 ORDER BY PLAN_DATE")
                .arg(table));
        q.exec();
        QStringList out;
        while (q.next())
            out << QStringList { q.str(0), q.str(1), q.str(2), q.str(3), q.str(4), q.str(5), q.str(6) }.join('|');
        return out;
    }
};

TEST_F(PlanGenerationTest, OnlyMissingDaysWeekendsRestHolidaysWork)
{
    exec(
        "INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, WORK_REM, TEAM_APPR_YN, AFF_APPR_YN, "
        "FINA_APPR_YN) VALUES ('202501', '10000001', '2024-12-31', '32', '01', '휴가', 'Y', 'Y', 'N')");
    EXPECT_EQ(generate("2024-12-28", "2025-01-02"), 5);
    EXPECT_EQ(stored(),
        (QStringList { "2024-12-28|21|F10||NNN|10240001|10.1.2.3", "2024-12-29|21|F10||NNN|10240001|10.1.2.3",
            "2024-12-30|01|F10||NNN|10240001|10.1.2.3", "2024-12-31|32|01|휴가|YYN||",
            "2025-01-01|01|F10||NNN|10240001|10.1.2.3", "2025-01-02|01|F10||NNN|10240001|10.1.2.3" }));
    // The month has 31 days and six are stored by now (five generated, one inserted), which leaves
    // 25; the next run finds nothing to add.
    EXPECT_EQ(generate("2024-12-16", "2025-01-15"), 25);
    EXPECT_EQ(stored().size(), 31);
    EXPECT_EQ(generate("2024-12-16", "2025-01-15"), 0);
}

TEST_F(PlanGenerationTest, AMonthHoldingAPairedDayGetsWorkEveryDay)
{
    exec("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES ('202501', '10000001', '2025-01-10', "
         "'92')");
    // January 11 and 12 are a weekend, yet the stored 92 turns them into work days.
    EXPECT_EQ(generate("2025-01-10", "2025-01-13"), 3);
    EXPECT_EQ(stored(),
        (QStringList { "2025-01-10|92|||||", "2025-01-11|01|F10||NNN|10240001|10.1.2.3",
            "2025-01-12|01|F10||NNN|10240001|10.1.2.3", "2025-01-13|01|F10||NNN|10240001|10.1.2.3" }));
}

TEST_F(PlanGenerationTest, PeriodsAreClampedAndAnInvertedOneGivesNothing)
{
    struct Case
    {
        // A start before the month is raised and an end after it is lowered, nothing else. A
        // request starting 2025-02-01 therefore keeps its start, gets the end 2025-01-15 and
        // yields 0 days.
        const char *from, *to, *clampedFrom, *clampedTo;
        int days;
    } cases[] = {
        { "2024-12-01", "2025-02-28", "2024-12-16", "2025-01-15", 31 },
        { "2025-01-10", "2025-01-31", "2025-01-10", "2025-01-15", 6 },
        { "2025-01-10", "2025-01-09", "2025-01-10", "2025-01-09", 0 },
        { "2025-02-01", "2025-02-10", "2025-02-01", "2025-01-15", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        // Days left from the previous case would count as present and lower the result.
        exec("DELETE FROM QB020MS");
        const auto p = clampedPeriod(c.from, c.to, "2024-12-16", "2025-01-15");
        EXPECT_EQ(p.fromDate, QLatin1String(c.clampedFrom));
        EXPECT_EQ(p.toDate, QLatin1String(c.clampedTo));
        EXPECT_EQ(generate(p.fromDate, p.toDate), c.days);
    }
}

TEST_F(PlanGenerationTest, ThePlanOnPlanMonthsIsWrittenWithItsOwnColumns)
{
    EXPECT_EQ(generate("2025-01-11", "2025-01-12", PlanTable::PlanMonths), 2);
    EXPECT_EQ(stored("QB021MS"),
        (QStringList { "2025-01-11|21|F10||NNN|10240001|10.1.2.3", "2025-01-12|21|F10||NNN|10240001|10.1.2.3" }));
    // QB020MS must stay empty: the table choice redirects the write and does not duplicate it.
    EXPECT_TRUE(stored().isEmpty());
}

} // namespace
