/*
 * Checks the attendance rule queries against a test database: which row of shift hours, which
 * exception, which closing state and which weekly period applies to a day or month, and which days
 * of a pay period are rest days. Each test adds its own rows to the department and employee
 * inserted by SetUp, then walks a table of cases placed on both sides of a boundary. Malformed
 * dates and months go through raisedCode, which turns the error into a number that can be compared
 * with kInvalidDate.
 */
#include "database/procs/attendance/AttendanceRules.h"
#include "database/procs/common/Calendar.h"
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

using namespace insa::procs::attendance;
using namespace insa::procs;

namespace {

class AttendanceRulesTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('2300', '식음팀')");
        exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE) VALUES ('10240001', '홍길동', '2300')");
    }

    // Gives 0 when f ends without a DbError, so comparing with an expected code also fails the
    // test if nothing was raised. Any other exception type passes through to the test.
    int raisedCode(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const insa::db::DbError &e) {
            return e.nativeCode();
        }
        return 0;
    }
};

TEST_F(AttendanceRulesTest, ShiftHoursComeFromTheLatestRowOnOrBeforeTheDay)
{
    // This row has no overtime and is expected to read as "0", not as an empty value.
    exec("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, WORK_O_TIME, WORK_N_TIME, "
         "USE_YN) "
         "VALUES ('2024-01-01', '2300', '01', '0900', '1800', NULL, '0', 'Y')");
    // The newer row is marked as not in use, yet it still wins from 2024-03-01 on. The lookup
    // reports the state through inUse and does not fall back to the older row.
    exec("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, WORK_O_TIME, WORK_N_TIME, "
         "USE_YN) "
         "VALUES ('2024-03-01', '2300', '01', '0830', '1730', '1.5', '0.5', 'N')");
    // Another shift dated between the two rows of shift 01. For 2024-02-29 it would be the latest
    // row of the department, so the lookup has to narrow by shift before it takes the latest.
    exec("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, USE_YN) "
         "VALUES ('2024-02-01', '2300', 'NT1', '2200', '0700', 'Y')");

    const struct
    {
        const char *day;
        const char *from;
        const char *start;
        const char *overtime;
        bool inUse;
    } cases[] = {
        { "2023-12-31", "", "", "", false },
        { "2024-01-01", "2024-01-01", "0900", "0", true },
        { "2024-02-29", "2024-01-01", "0900", "0", true },
        { "2024-03-01", "2024-03-01", "0830", "1.5", false },
        { "2025-12-31", "2024-03-01", "0830", "1.5", false },
    };
    for (const auto &c : cases) {
        const auto h = shiftHoursOn(db(), "2300", "01", QString::fromLatin1(c.day));
        // An empty `from` means that no row is expected, as for 2023-12-31, the day before the
        // first row. That case passes here and skips the field checks below.
        ASSERT_EQ(h.has_value(), *c.from != 0) << c.day;
        if (!h)
            continue;
        EXPECT_EQ(h->workDate, QLatin1String(c.from)) << c.day;
        EXPECT_EQ(h->startTime, QLatin1String(c.start)) << c.day;
        EXPECT_EQ(h->fixedOvertime.toString(), QLatin1String(c.overtime)) << c.day;
        EXPECT_EQ(h->inUse, c.inUse) << c.day;
    }
    const auto second = shiftHoursOn(db(), "2300", "01", "2024-03-01");
    EXPECT_EQ(second->endTime, "1730");
    EXPECT_EQ(second->nightHours.toString(), "0.5");
    EXPECT_FALSE(shiftHoursOn(db(), "2300", "02", "2024-03-01"));
    EXPECT_FALSE(shiftHoursOn(db(), "1100", "01", "2024-03-01"));
    // 30 February sorts after 2024-01-01 as text, so a plain text comparison would find a row. The
    // day has to be checked as a date first.
    EXPECT_EQ(raisedCode([&] { shiftHoursOn(db(), "2300", "01", "2024-02-30"); }), kInvalidDate);
}

TEST_F(AttendanceRulesTest, ExceptionsCoverTheirDaysAndAnOpenEndCoversEveryLaterDay)
{
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN, WKEX_HOLI_EXCP_YN, WKEX_REM) "
         "VALUES ('10240001', '2024-01-10', '2024-01-20', 'Y', 'N', '교육')");
    // The NULL end leaves this exception open, which is why 2099-12-31 is still covered by the row
    // that begins on 2024-05-01.
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN, WKEX_HOLI_EXCP_YN, "
         "WKEX_ACCU_EXCP_YN) "
         "VALUES ('10240001', '2024-05-01', NULL, 'N', 'Y', 'Y')");

    // Both ends belong to the exception: 2024-01-10 and 2024-01-20 are covered, 2024-01-09 and
    // 2024-01-21 are not. The kind narrows the match further, so on 2024-01-20 Work finds the
    // first row and RestDays finds nothing.
    const struct
    {
        const char *day;
        ExceptionKind kind;
        const char *begin;
    } cases[] = {
        { "2024-01-09", ExceptionKind::Any, "" },
        { "2024-01-10", ExceptionKind::Any, "2024-01-10" },
        { "2024-01-20", ExceptionKind::Work, "2024-01-10" },
        { "2024-01-20", ExceptionKind::RestDays, "" },
        { "2024-01-21", ExceptionKind::Any, "" },
        { "2024-04-30", ExceptionKind::Any, "" },
        { "2024-05-01", ExceptionKind::RestDays, "2024-05-01" },
        { "2024-05-01", ExceptionKind::Work, "" },
        { "2099-12-31", ExceptionKind::Any, "2024-05-01" },
    };
    for (const auto &c : cases) {
        const auto e = exceptionCovering(db(), "10240001", QString::fromLatin1(c.day), c.kind);
        // A null QString equals an empty one, so an empty `begin` in the table stands for a day
        // without an exception.
        EXPECT_EQ(e ? e->beginDate : QString(), QLatin1String(c.begin)) << c.day << " kind " << int(c.kind);
    }
    const auto bounded = exceptionCovering(db(), "10240001", "2024-01-15");
    EXPECT_TRUE(bounded->workExcluded);
    EXPECT_FALSE(bounded->restDaysExcluded);
    EXPECT_EQ(bounded->remark, "교육");
    const auto open = exceptionCovering(db(), "10240001", "2030-01-01");
    // The NULL end date reaches the caller as an empty string.
    EXPECT_TRUE(open->endDate.isEmpty());
    EXPECT_TRUE(open->accumulated);
    EXPECT_FALSE(exceptionCovering(db(), "10249999", "2024-01-15"));
}

TEST_F(AttendanceRulesTest, AMonthWithoutAClosingRowIsOpen)
{
    // Only one of the three flags is set for 202501, so a query that read the wrong column for a
    // kind would show up here. 202412 gets no row and has to count as open for all three kinds.
    exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202501', '1', '0', '0')");
    exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202502', '1', '1', '1')");
    const struct
    {
        const char *month;
        bool work, overtime, pay;
    } cases[] = {
        { "202412", false, false, false },
        { "202501", true, false, false },
        { "202502", true, true, true },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isMonthClosed(db(), c.month, ClosingKind::Work), c.work) << c.month;
        EXPECT_EQ(isMonthClosed(db(), c.month, ClosingKind::Overtime), c.overtime) << c.month;
        EXPECT_EQ(isMonthClosed(db(), c.month, ClosingKind::Pay), c.pay) << c.month;
    }
    // The month must be six digits with a real month number. A bad one raises an error instead of
    // passing for an open month, which is what a lookup without a matching row would give.
    for (const char *bad : { "202413", "2025-01", "", "20250" })
        EXPECT_EQ(raisedCode([&] { isMonthClosed(db(), bad, ClosingKind::Work); }), kInvalidDate) << bad;
}

TEST_F(AttendanceRulesTest, TheWeeklyPeriodOfADayEnclosesIt)
{
    exec("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, MIN_HOLI_CNT, "
         "MAX_HOUR_CNT) "
         "VALUES ('9', '2024-01-01', '2024-01-07', 4, 3, 2, 12)");
    exec("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, MIN_HOLI_CNT, "
         "MAX_HOUR_CNT) "
         "VALUES ('10', '2024-01-08', '2024-01-14', 5, 2, NULL, 10.5)");
    // Overlaps period 10 from 2024-01-11 to 2024-01-14. On those days the later period is
    // expected, so 2024-01-10 gives 10 and 2024-01-11 gives 11.
    exec("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT) "
         "VALUES ('11', '2024-01-11', '2024-01-17', 5, 2)");
    const struct
    {
        const char *day;
        const char *number;
    } cases[] = {
        { "2023-12-31", "" },
        { "2024-01-01", "9" },
        { "2024-01-07", "9" },
        { "2024-01-08", "10" },
        { "2024-01-10", "10" },
        { "2024-01-11", "11" },
        { "2024-01-17", "11" },
        { "2024-01-18", "" },
    };
    for (const auto &c : cases) {
        const auto p = weeklyPeriodOf(db(), QString::fromLatin1(c.day));
        EXPECT_EQ(p ? p->number : QString(), QLatin1String(c.number)) << c.day;
    }
    const auto first = weeklyPeriodOf(db(), "2024-01-03");
    EXPECT_EQ(first->fromDate, "2024-01-01");
    EXPECT_EQ(first->toDate, "2024-01-07");
    EXPECT_EQ(first->maxWorkDays, 4);
    EXPECT_EQ(first->maxRestDays, 3);
    const auto second = weeklyPeriodOf(db(), "2024-01-09");
    // MIN_HOLI_CNT is NULL in this row and is expected to come out as 2.
    EXPECT_EQ(second->minRestDays, 2);
    EXPECT_EQ(second->maxOvertimeHours->toString(), "10.5");
    // Both periods cover this day. Period 10 has a limit of 10.5 hours and period 11 has none, so
    // the missing value also shows which row was taken.
    EXPECT_FALSE(weeklyPeriodOf(db(), "2024-01-12")->maxOvertimeHours.has_value());
}

TEST_F(AttendanceRulesTest, RestDaysOfAPayPeriodWithTheirClass)
{
    // A calendar row without a holiday name does not make its day a rest day: 2024-12-24 is
    // missing from the expected list.
    exec("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE, HOLIDAY_NAME) VALUES ('20241224', '3', NULL)");
    exec("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE, HOLIDAY_NAME) VALUES ('20241225', '4', '성탄절')");
    exec("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE, HOLIDAY_NAME) VALUES ('20250116', '5', '창립기념일')");
    // The detail of this row is blank rather than a date, so it must not produce a rest day.
    exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0013', ' ', '공휴일')");
    exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0013', '20241225', '크리스마스')");
    exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0013', '20250101', '신정')");
    exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0013', '20250104', '토요휴일')");
    exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0013', '20241215', '기간밖')");

    // Pay day 16 puts 2024-12-15 before this period and 2025-01-16 after it, so the holidays
    // entered for those two days must not appear.
    const Period period = payPeriod("202501", 16);
    const QList<RestDay> days = restDays(db(), period.fromDate, period.toDate);
    const RestDayCount count = countRestDays(days);
    EXPECT_EQ(count.sundays, 4);
    EXPECT_EQ(count.saturdays, 4);
    EXPECT_EQ(count.weekdayHolidays, 2);
    EXPECT_EQ(count.total(), 10);

    // Christmas stands in both tables, counts once and takes its name from ZX020MS. 2025-01-04 is
    // a named holiday on a Saturday: it keeps the name but stays in the Saturday class, so the
    // total is 4 + 4 + 2 = 10 without counting a day twice.
    const struct
    {
        const char *day;
        RestDayClass restClass;
        const char *name;
    } expected[] = {
        { "2024-12-21", RestDayClass::Saturday, "" },
        { "2024-12-22", RestDayClass::Sunday, "" },
        { "2024-12-25", RestDayClass::WeekdayHoliday, "성탄절" },
        { "2024-12-28", RestDayClass::Saturday, "" },
        { "2024-12-29", RestDayClass::Sunday, "" },
        { "2025-01-01", RestDayClass::WeekdayHoliday, "신정" },
        { "2025-01-04", RestDayClass::Saturday, "토요휴일" },
        { "2025-01-05", RestDayClass::Sunday, "" },
        { "2025-01-11", RestDayClass::Saturday, "" },
        { "2025-01-12", RestDayClass::Sunday, "" },
    };
    // The loop indexes `expected` by the position in `days`, so a different size has to stop the
    // test here.
    ASSERT_EQ(days.size(), std::size(expected));
    for (qsizetype i = 0; i < days.size(); ++i) {
        EXPECT_EQ(days[i].day, QLatin1String(expected[i].day));
        EXPECT_EQ(days[i].restClass, expected[i].restClass) << expected[i].day;
        EXPECT_EQ(days[i].name, QString::fromUtf8(expected[i].name)) << expected[i].day;
    }
    // A range that ends before it begins gives an empty list, not an error. The next check has
    // both ends on one day, which is included.
    EXPECT_TRUE(restDays(db(), "2025-01-16", "2025-01-15").isEmpty());
    EXPECT_EQ(countRestDays(restDays(db(), "2025-01-16", "2025-01-16")).weekdayHolidays, 1);
}

} // namespace
