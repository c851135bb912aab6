/*
 * Checks strict day and month texts, Korean weekday names, pay periods and lengths of service,
 * mostly through tables of cases at month ends, year ends and leap days. Pay periods are tested in
 * both directions: a month and a pay day give a period, and the days at its edges must lead back
 * to the right month. Service ends are computed once in C++ and once by an SQL expression run on
 * the test database, and both must give the same day. The input that parsing, weekdays and pay
 * periods refuse is expected as a DbError carrying kInvalidDate.
 */
#include "database/procs/common/Calendar.h"
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace insa::procs;

namespace {

TEST(Calendar, RealDaysAndMonths)
{
    // 2024 is a leap year, so its 29 February is a real day; the same day of 2025 is refused
    // below.
    for (const char *day : { "2024-02-29", "2025-12-31", "2025-01-01" })
        EXPECT_TRUE(isRealDay(QString::fromLatin1(day))) << day;
    // A text must name an existing day and also have the exact form yyyy-MM-dd: a one-digit month,
    // missing dashes or a leading blank is refused even where the day exists.
    for (const char *day : { "2025-02-29", "2025-04-31", "2025-13-01", "2025-1-01", "20250101", " 2025-01-01", "" })
        EXPECT_FALSE(isRealDay(QString::fromLatin1(day))) << day;
    for (const char *month : { "202402", "202512" })
        EXPECT_TRUE(isRealMonth(QString::fromLatin1(month))) << month;
    for (const char *month : { "202413", "202400", "20241", "2024-01", "2024011", "" })
        EXPECT_FALSE(isRealMonth(QString::fromLatin1(month))) << month;
    EXPECT_EQ(parseMonth("202402"), QDate(2024, 2, 1));
    EXPECT_EQ(shownMonth("202402"), "2024-02");
    // ADD_FAILURE is reached only when parseMonth returns normally, so a missing exception fails
    // the test as surely as a wrong code.
    try {
        parseMonth("202413");
        ADD_FAILURE() << "202413 was accepted";
    } catch (const insa::db::DbError &e) {
        EXPECT_EQ(e.nativeCode(), kInvalidDate);
    }
}

TEST(Calendar, KoreanWeekdaysAcrossAYearEnd)
{
    const struct
    {
        const char *day;
        const char *weekday;
    } cases[] = {
        { "2024-12-28", "토" },
        { "2024-12-29", "일" },
        { "2024-12-30", "월" },
        { "2024-12-31", "화" },
        { "2025-01-01", "수" },
        { "2025-01-02", "목" },
        { "2025-01-03", "금" },
        { "2024-02-29", "목" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(koreanWeekday(QString::fromLatin1(c.day)), QString::fromUtf8(c.weekday)) << c.day;
    for (const char *bad : { "2025-02-29", "20250101", "2025-1-01", "" }) {
        try {
            koreanWeekday(QString::fromLatin1(bad));
            ADD_FAILURE() << bad << " was accepted";
        } catch (const insa::db::DbError &e) {
            EXPECT_EQ(e.nativeCode(), kInvalidDate) << bad;
        }
    }
}

TEST(Calendar, PayPeriodsFollowEachOther)
{
    // A period starts on the pay day of the month before and ends the day before the pay day of
    // its own month. A pay day the month lacks becomes its last day: for 202402 with 31 the pay
    // day falls on 29 February, so the period is 2024-01-31 to 2024-02-28.
    const struct
    {
        const char *month;
        int payDay;
        const char *from;
        const char *to;
    } cases[] = {
        { "202501", 16, "2024-12-16", "2025-01-15" },
        { "202501", 1, "2024-12-01", "2024-12-31" },
        { "202403", 31, "2024-02-29", "2024-03-30" },
        { "202402", 31, "2024-01-31", "2024-02-28" },
        { "202503", 30, "2025-02-28", "2025-03-29" },
        { "202505", 31, "2025-04-30", "2025-05-30" },
    };
    for (const auto &c : cases) {
        const Period p = payPeriod(QString::fromLatin1(c.month), c.payDay);
        EXPECT_EQ(p.fromDate, QLatin1String(c.from)) << c.month << "/" << c.payDay;
        EXPECT_EQ(p.toDate, QLatin1String(c.to)) << c.month << "/" << c.payDay;
        // The pay month of a day is the month whose period holds it, at both ends.
        EXPECT_EQ(payMonthOf(parseDay(p.fromDate), c.payDay), QLatin1String(c.month)) << c.month << "/" << c.payDay;
        EXPECT_EQ(payMonthOf(parseDay(p.toDate), c.payDay), QLatin1String(c.month)) << c.month << "/" << c.payDay;
        // The day before a period must belong to the previous month, so periods leave no gap and
        // share no day. For 202501 with pay day 16, 2024-12-15 gives 202412.
        EXPECT_EQ(payMonthOf(parseDay(p.fromDate).addDays(-1), c.payDay),
            parseMonth(QLatin1String(c.month)).addMonths(-1).toString(u"yyyyMM"))
            << c.month << "/" << c.payDay;
    }
    EXPECT_EQ(periodDays("2024-12-30", "2025-01-02"),
        QStringList({ "2024-12-30", "2024-12-31", "2025-01-01", "2025-01-02" }));
    // A range whose end lies before its start gives an empty list, not an error.
    EXPECT_TRUE(periodDays("2025-01-02", "2025-01-01").isEmpty());
    // The pay day is checked as well as the month: 0 and 32 lie just outside the range 1 to 31.
    for (const auto &[month, payDay] : { std::pair { "202413", 16 }, { "202501", 0 }, { "202501", 32 } }) {
        try {
            payPeriod(QString::fromLatin1(month), payDay);
            ADD_FAILURE() << month << "/" << payDay << " was accepted";
        } catch (const insa::db::DbError &e) {
            EXPECT_EQ(e.nativeCode(), kInvalidDate);
        }
    }
}

// Service counted as the Civil Act counts periods (art. 160): a year from the first day ends the
// day before the corresponding day, or on the month's last day when it has none. The SQL form
// gives the same last days on both engines.
class ServiceCount : public insa::test::DbTest
{
};

// 2024-01-31 plus 1 month has no 31 February, so the end is that month's last day, 2024-02-29.
// 2024-03-31 plus 2 months does find 31 May, so the end is the day before, 2024-05-30. With 0
// months the end lies one day before the first day.
TEST_F(ServiceCount, APeriodEndsBeforeItsCorrespondingDayOrOnTheLastDayOfAMonthWithout)
{
    const struct
    {
        const char *first;
        int months;
        const char *end;
    } cases[] = {
        { "2024-02-29", 12, "2025-02-28" }, // 2025 has no 29 February
        { "2024-02-29", 48, "2028-02-28" }, // 2028 has one
        { "2024-03-01", 12, "2025-02-28" },
        { "2023-03-01", 12, "2024-02-29" },
        { "2024-07-01", 12, "2025-06-30" },
        { "2018-03-01", 88, "2025-06-30" },
        { "2024-01-31", 1, "2024-02-29" },
        { "2023-01-30", 1, "2023-02-28" },
        { "2024-03-31", 1, "2024-04-30" },
        { "2024-03-31", 2, "2024-05-30" },
        { "2024-12-31", 2, "2025-02-28" },
        { "2024-07-15", 0, "2024-07-14" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " + " + std::to_string(c.months));
        EXPECT_EQ(dayText(serviceEnd(parseDay(QLatin1String(c.first)), c.months)), QLatin1String(c.end));
        // serviceEndSql takes an SQL expression, so the day is passed as a literal with its
        // quotes.
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1").arg(serviceEndSql(QStringLiteral("'%1'").arg(c.first), c.months))),
            QLatin1String(c.end));
    }
}

// First and last day both count, so a single day gives 0 months and 1 day. From 2024-02-29 to
// 2025-02-27, 11 months end on 2025-01-28; 3 days of January and 27 of February remain, which
// makes 30.
TEST(Calendar, ServiceSpansCountWholeMonthsThenDays)
{
    const struct
    {
        const char *first;
        const char *last;
        int months, days;
    } cases[] = {
        { "2024-02-29", "2025-02-28", 12, 0 },
        { "2024-02-29", "2025-02-27", 11, 30 },
        { "2024-02-29", "2025-03-01", 12, 1 },
        { "2024-03-01", "2025-02-28", 12, 0 },
        { "2023-03-01", "2024-02-28", 11, 28 },
        { "2018-03-01", "2025-06-30", 88, 0 },
        { "2024-07-02", "2025-06-30", 11, 29 },
        { "2024-01-31", "2024-02-29", 1, 0 },
        { "2025-06-30", "2025-06-30", 0, 1 },
        { "2025-06-30", "2025-06-29", 0, 0 },
    };
    for (const auto &c : cases) {
        const ServiceSpan span = serviceSpan(parseDay(QLatin1String(c.first)), parseDay(QLatin1String(c.last)));
        EXPECT_EQ(
            QStringLiteral("%1 %2").arg(span.months).arg(span.days), QStringLiteral("%1 %2").arg(c.months).arg(c.days))
            << c.first << ".." << c.last;
    }
}

} // namespace
