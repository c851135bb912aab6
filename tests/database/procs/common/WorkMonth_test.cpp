/*
 * Checks how a pay day turns days into pay months and periods, and how the working record and the
 * closing flags are read from the database. The date functions are tested alone; the other tests
 * first insert settings rows and then load through LoadWorkVar, GetPayDay or the closing checks.
 * The pay day decides the previous, current and next period of the record, so without one nothing
 * is loaded. Staff and labour closings come from separate tables, and the closing of single pay
 * codes from a third one matched with the code list.
 */
#include "database/procs/common/WorkMonth.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class WorkMonthTest : public insa::test::DbTest
{
protected:
    // LoadWorkVar and PayMonthOf depend on this row unless they are given a pay day, so it has to
    // be inserted before they are called.
    void setPayDay(const char *day) { exec(QStringLiteral("INSERT INTO QJ010MS (PAY_DATE) VALUES ('%1')").arg(day)); }

    // Q047 is the group from which LoadPayClose takes its codes; the code doubles as its name.
    void payCode(const char *code)
    {
        exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q047', '%1', '%1')").arg(code));
    }

    // "month from..to" of each period of the working record.
    static QString periods(const TQWorkVarFields &v)
    {
        // Empty fields leave just the blank and the dots, so a period that was not worked out can
        // be told from a wrong one.
        return QStringList(
            { v.PrevMonth + " " + v.PrevFromDate + ".." + v.PrevToDate, v.Month + " " + v.FromDate + ".." + v.ToDate,
                v.NextMonth + " " + v.NextFromDate + ".." + v.NextToDate })
            .join(" / ");
    }
};

TEST(WorkMonth, DateFunctions)
{
    // Kind 0 goes back one month and clips to its last day: 2024-03-31 gives 2024-02-29. Kind 1
    // goes back one day. Dashes, slashes or no separator are accepted, but an impossible day or
    // one-digit parts give an empty text.
    const struct
    {
        const char *date;
        int kind;
        const char *expected;
    } prev[] = {
        { "2024-03-31", 0, "2024-02-29" },
        { "2023-03-31", 0, "2023-02-28" },
        { "20240229", 0, "2024-01-29" },
        { "2024/03/01", 1, "2024-02-29" },
        { "2024-02-29", 1, "2024-02-28" },
        { "2025-01-01", 1, "2024-12-31" },
        { "2024-02-30", 0, "" },
        { "2024-3-1", 1, "" },
    };
    for (const auto &c : prev)
        EXPECT_EQ(PrevDate(c.date, c.kind), c.expected) << c.date << " " << c.kind;

    // A day on or after the pay day counts for the next month, and the offset then shifts the
    // result: 2026-12-24 with pay day 25 is 202612, and -1 makes it 202611. The pay day is not
    // clipped here: 2024-04-30 with pay day 31 stays in 202404, whereas payMonthOf would put it in
    // May.
    const struct
    {
        const char *date, *payDay;
        int offset;
        const char *expected;
    } months[] = {
        { "2024-03-20", "21", 0, "202403" },
        { "2024-03-21", "21", 0, "202404" },
        { "2024-12-21", "21", 0, "202501" },
        { "2024-12-20", "21", 1, "202501" },
        { "2024-01-01", "01", 0, "202402" },
        { "2024-12-31", "01", 0, "202501" },
        { "2024-04-30", "31", 0, "202404" },
        { "2024-05-01", "31", -1, "202404" },
        { "2024-02-30", "21", 0, "" },
        { "2024-03-20", "32", 0, "" },
        { "2024-03-20", "", 0, "" },
        // the pay days of the payroll: the day before, on and after the pay day
        { "2026-03-15", "16", 0, "202603" },
        { "2026-03-16", "16", 0, "202604" },
        { "2026-03-17", "16", 0, "202604" },
        { "2026-03-24", "25", 0, "202603" },
        { "2026-03-25", "25", 0, "202604" },
        { "2026-12-25", "25", 0, "202701" },
        { "2026-12-24", "25", -1, "202611" },
    };
    for (const auto &c : months)
        EXPECT_EQ(PayMonthOfDay(c.date, c.payDay, c.offset), c.expected) << c.date << " " << c.payDay;

    // The month may be written with or without a dash; 0 marks a month that does not exist.
    EXPECT_EQ(DaysInMonth("202402"), 29);
    EXPECT_EQ(DaysInMonth("2023-02"), 28);
    EXPECT_EQ(DaysInMonth("202413"), 0);
}

TEST_F(WorkMonthTest, PayPeriodDays)
{
    // If the previous month lacks the pay day, the period starts on the first of its own month,
    // not on the last day before it as in payPeriod: 202303 with 30 runs from 2023-03-01 to
    // 2023-03-29, 29 days.
    const struct
    {
        const char *month, *payDay;
        int count;
        const char *first, *last;
    } cases[] = {
        { "202403", "21", 29, "2024-02-21", "2024-03-20" },
        { "202403", "01", 29, "2024-02-01", "2024-02-29" },
        { "202501", "21", 31, "2024-12-21", "2025-01-20" },
        { "202404", "31", 31, "2024-03-31", "2024-04-30" }, // a day the month lacks: clipped
        { "202403", "31", 30, "2024-03-01", "2024-03-30" },
        { "202303", "30", 29, "2023-03-01", "2023-03-29" },
        { "202603", "16", 28, "2026-02-16", "2026-03-15" },
        { "202603", "25", 28, "2026-02-25", "2026-03-24" },
        { "202601", "25", 31, "2025-12-25", "2026-01-24" },
    };
    for (const auto &c : cases) {
        // Splitting an empty text still yields one empty element, so first() and last() have
        // something to return and a wrongly empty result shows up as a failed comparison.
        const QStringList days = PayPeriodDays(c.month, c.payDay).split(',');
        EXPECT_EQ(days.size(), c.count) << c.month << " " << c.payDay;
        EXPECT_EQ(days.first(), c.first);
        EXPECT_EQ(days.last(), c.last);
        // The SQL list must hold the same days as the text list. Count, first and last day are
        // joined into one value because scalar returns a single one.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) || '|' || min(FDATE) || '|' || max(FDATE) from %1 T")
                             .arg(DateListSQL(c.month, c.payDay))),
            QStringLiteral("%1|%2|%3").arg(c.count).arg(c.first, c.last));
    }
    EXPECT_EQ(PayPeriodDays("202413", "21"), "");
    // A malformed month must still give SQL that runs, with no rows in it.
    EXPECT_EQ(scalar("select count(*) from " + DateListSQL("2024", "21") + " T"), "0");
}

TEST_F(WorkMonthTest, WorkingRecordAcrossAYearEnd)
{
    setPayDay("21");
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('01', '09:30:00')");
    // PAYM_CLOS is left out of the row and is expected back as N, which gives the YNN below.
    exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS) VALUES ('202501', '1', '0')");
    TQWorkVar v;
    ASSERT_TRUE(LoadWorkVar(db(), v, ""));
    EXPECT_EQ(v.PayDay, "21");
    EXPECT_EQ(v.Today, db().serverDate());
    EXPECT_EQ(v.NowTime.size(), 8);
    // The expected month is worked out from the day the record itself holds, so the check holds on
    // whatever day the test runs.
    EXPECT_EQ(v.CurMonth, PayMonthOfDay(v.Today, "21", 0));
    EXPECT_EQ(PayMonthOf(db(), "", ""), v.CurMonth);
    EXPECT_EQ(v.CloseTime, "09:30:00");
    EXPECT_TRUE(v.DateRestrict);

    // The same record is loaded again and again, so each load must replace the periods and flags
    // of the one before.
    ASSERT_TRUE(LoadWorkVar(db(), v, "202501"));
    EXPECT_EQ(
        periods(v), "202412 2024-11-21..2024-12-20 / 202501 2024-12-21..2025-01-20 / 202502 2025-01-21..2025-02-20");
    EXPECT_EQ(v.WorkClosYN + v.OtClosYN + v.PayClosYN, "YNN");
    EXPECT_TRUE(v.WorkClosed);
    EXPECT_FALSE(v.OtClosed || v.PayClosed);

    // A month without a closing row reads as open, with empty flags.
    ASSERT_TRUE(LoadWorkVar(db(), v, "202502"));
    // Empty flags differ from N: here there is no row at all, while N comes from a row whose flag
    // is not set.
    EXPECT_EQ(v.WorkClosYN + v.OtClosYN + v.PayClosYN, "");
    EXPECT_FALSE(v.WorkClosed || v.OtClosed || v.PayClosed);
    EXPECT_FALSE(IsWorkClosed(db(), "202502", 0));

    // Pay day 01: the period of a month is the whole previous calendar month.
    v.PayDay = "01";
    // A pay day already in the record wins over the table, which still says 21.
    ASSERT_TRUE(LoadWorkVar(db(), v, "202501"));
    EXPECT_EQ(
        periods(v), "202412 2024-11-01..2024-11-30 / 202501 2024-12-01..2024-12-31 / 202502 2025-01-01..2025-01-31");

    // A bad month still loads and is kept as given, but the periods of the previous load must be
    // emptied.
    ASSERT_TRUE(LoadWorkVar(db(), v, "2025-13"));
    EXPECT_EQ(periods(v), " .. / 2025-13 .. /  ..");
}

TEST_F(WorkMonthTest, WithoutAPayDayNothingLoads)
{
    TQWorkVar v;
    // The marker shows that a failed load leaves the field as it was.
    v.Today = "kept";
    EXPECT_FALSE(LoadWorkVar(db(), v, ""));
    EXPECT_EQ(v.PayDay, "");
    EXPECT_EQ(v.Today, "kept");
    EXPECT_EQ(PayMonthOf(db(), "2024-03-20", ""), "");

    setPayDay("0"); // not a day of the month
    EXPECT_EQ(GetPayDay(db()), "");
    exec("UPDATE QJ010MS SET PAY_DATE = '5'");
    // A one-digit pay day is padded to two digits. 2024-03-05 is then the pay day itself and so
    // counts for 202404.
    EXPECT_EQ(GetPayDay(db()), "05");
    EXPECT_EQ(PayMonthOf(db(), "2024-03-05", ""), "202404");
}

TEST_F(WorkMonthTest, ClosingChecks)
{
    // The staff and labour rows carry opposite flags for the same month, so a check that reads the
    // wrong table gives the wrong answer in all three places.
    exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202403', '1', '0', '1')");
    exec("INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202403', '0', '1', '0')");
    // The last argument picks the flag: 0 for WORK_CLOS, 1 for OT_CLOS, 2 for PAYM_CLOS.
    const bool staff[]
        = { IsWorkClosed(db(), "202403", 0), IsWorkClosed(db(), "202403", 1), IsWorkClosed(db(), "202403", 2) };
    const bool labour[] = { IsLabWorkClosed(db(), "202403", 0), IsLabWorkClosed(db(), "202403", 1),
        IsLabWorkClosed(db(), "202403", 2) };
    EXPECT_EQ(QList<bool>(std::begin(staff), std::end(staff)), QList<bool>({ true, false, true }));
    EXPECT_EQ(QList<bool>(std::begin(labour), std::end(labour)), QList<bool>({ false, true, false }));
    // 202403 is closed, but the month must be compared as one value; pasted into the SQL, this
    // text would change the condition and match the closed row.
    EXPECT_FALSE(IsWorkClosed(db(), "202403' or '1'='1", 0));
    // An unknown kind throws, because returning false would read as an open month.
    EXPECT_THROW(IsWorkClosed(db(), "202403", 3), std::invalid_argument);

    TQLabWorkVar lab;
    // This test inserts no pay day row, so the record has to bring its own.
    lab.PayDay = "21";
    lab.CloseTime = "untouched";
    ASSERT_TRUE(LoadWorkVar(db(), lab, "202403"));
    // The type of the record selects the labour table; the staff row of the same month would give
    // YNY.
    EXPECT_EQ(lab.WorkClosYN + lab.OtClosYN + lab.PayClosYN, "NYN");
    EXPECT_EQ(lab.CloseTime, "untouched");

    payCode("P1");
    payCode("P2");
    exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q048', 'P3', 'P3')"); // another group
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('202403', 'P1', 'Y')");
    // The row for P2 belongs to another month, so P2 has no pay run at all in 202403.
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('202404', 'P2', 'N')");
    EXPECT_TRUE(IsPayClosed(db(), "202403", "P1"));
    EXPECT_FALSE(IsPayClosed(db(), "202403", "P2"));
    EXPECT_FALSE(IsPayClosed(db(), "202404", "P2"));

    TQPayCloseArray list;
    LoadPayClose(db(), list, "202403");
    // The list is built from the codes, not from the pay runs: P2 appears with an empty flag, and
    // P3 of the other group stays out.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].PayCode + list[0].PayCloseYN + "|" + list[1].PayCode + list[1].PayCloseYN, "P1Y|P2");
    EXPECT_EQ(FindPayClose(list, "P1"), "Y");
    EXPECT_EQ(FindPayClose(list, "P2"), "");
    // X means the code is not in the list, which callers must be able to tell from the empty flag
    // of an open code.
    EXPECT_EQ(FindPayClose(list, "P9"), "X");
    LoadPayClose(db(), list, "202405"); // no pay runs: every code open
    EXPECT_EQ(list[0].PayCloseYN + list[1].PayCloseYN, "");
    exec("DELETE FROM ZX010MS WHERE HEAD = 'Q047'");
    LoadPayClose(db(), list, "202403");
    // Without any codes the list holds one blank entry instead of none.
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].PayCode, "");
}

} // namespace
