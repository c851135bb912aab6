/*
 * Checks the rules that decide whether year-end work is allowed: open periods, filed and settled
 * rows, the leaver window, and whose data a user gets. The database rules are tested by writing
 * small sets of rows and asking the rule function, the others by plain calls with values on both
 * sides of a limit. Period dates are computed from the server's date, so those cases hold on
 * whatever day the tests run, while the leaver window uses fixed dates around 2025.
 */
#include "database/procs/settlement/YearEndRules.h"
#include "platform/db/Query.h"
#include "tests/settlement/YearEndFixture.h"

#include <QDate>

using namespace insa::procs::settlement;

namespace {

class YearEndRulesTest : public insa::test::YearEndFixture
{
protected:
    // A server date shifted by days, 'YYYY-MM-DD'.
    QString serverDay(int days)
    {
        return QDate::fromString(db().serverDate(), Qt::ISODate).addDays(days).toString(Qt::ISODate);
    }
};

TEST_F(YearEndRulesTest, APeriodIsOpenFromItsFirstToItsLastDayByTheServersDate)
{
    const QString none;
    // Both ends of a period count as open, and a missing end closes it. Opening spans the gap
    // between the two periods: with input from day -60 to -30 and result from day 20 to 30, today
    // lies in neither, yet Opening is expected to be open.
    const struct
    {
        const char *what;
        YearEndPeriod period;
        QString inBgn, inEnd, reBgn, reEnd;
        bool open;
    } cases[] = {
        { "input, today its first day", YearEndPeriod::Input, serverDay(0), serverDay(30), none, none, true },
        { "input, today its last day", YearEndPeriod::Input, serverDay(-30), serverDay(0), none, none, true },
        { "input, starting tomorrow", YearEndPeriod::Input, serverDay(1), serverDay(30), none, none, false },
        { "input, ended yesterday", YearEndPeriod::Input, serverDay(-30), serverDay(-1), none, none, false },
        { "input, empty first day", YearEndPeriod::Input, none, serverDay(30), none, none, false },
        { "input, empty last day", YearEndPeriod::Input, serverDay(-30), none, none, none, false },
        // A workstation clock a year behind would see this period as open; only the server's counts.
        { "input, around the day a year ago", YearEndPeriod::Input, serverDay(-370), serverDay(-360), none, none,
            false },
        { "result, today in it", YearEndPeriod::Result, none, none, serverDay(0), serverDay(0), true },
        { "result, only the input open", YearEndPeriod::Result, serverDay(-1), serverDay(1), none, none, false },
        { "opening, between input start and result end", YearEndPeriod::Opening, serverDay(-60), serverDay(-30),
            serverDay(20), serverDay(30), true },
        { "opening, result ended", YearEndPeriod::Opening, serverDay(-60), serverDay(-30), serverDay(-20),
            serverDay(-10), false },
    };
    for (const auto &c : cases) {
        // Each case starts from an empty table, so the row of the case before cannot answer for
        // it.
        exec("DELETE FROM QE050MS");
        insa::db::Query q(db(),
            "INSERT INTO QE050MS (YCAL_YEAR, IN_BGN_DATE, IN_END_DATE, RE_BGN_DATE, RE_END_DATE) VALUES ('2025', "
            ":pIN_BGN, :pIN_END, :pRE_BGN, :pRE_END)");
        q.bind("pIN_BGN", c.inBgn).bind("pIN_END", c.inEnd).bind("pRE_BGN", c.reBgn).bind("pRE_END", c.reEnd);
        q.exec();
        EXPECT_EQ(yearEndPeriodOpen(db(), "2025", c.period), c.open) << c.what;
        // The year is a key and need not match the dates: 2024 has no row and stays closed even
        // when the 2025 row is open today.
        EXPECT_FALSE(yearEndPeriodOpen(db(), "2024", c.period)) << c.what << ": a year without a row";
    }
}

TEST_F(YearEndRulesTest, OneFiledRowRefusesChangesOfEveryRowOfItsYear)
{
    employee("10200001", "홍길동", "2010-01-01");
    employee("10200002", "김철수", "2010-01-01");
    // This is the single closed row. The 2025 row of the other employee is open, and the 2024 row
    // is calculated but not closed, so a true answer for 2025 can come from this row alone.
    baseRow("10200001", "2025", "1", "Y", "Y");
    baseRow("10200002", "2025", "1", "N", "N");
    baseRow("10200002", "2024", "1", "Y", "N");
    EXPECT_TRUE(yearEndFileCreated(db(), "2025"));
    EXPECT_FALSE(yearEndFileCreated(db(), "2024"));
    // A year without rows counts as not filed.
    EXPECT_FALSE(yearEndFileCreated(db(), "2026"));
    const struct
    {
        const char *work, *text, *caption;
    } works[] = {
        { "수정", "파일생성이 완료되었으므로, 수정 할수 없습니다.", "수정불가" },
        { "저장", "파일생성이 완료되었으므로, 저장 할수 없습니다.", "저장불가" },
        { "삭제", "파일생성이 완료되었으므로, 삭제 할수 없습니다.", "삭제불가" },
    };
    // The work word goes into both texts: "수정" gives the caption "수정불가" and stands before "할수
    // 없습니다" in the message.
    for (const auto &w : works) {
        EXPECT_EQ(fileCreatedRefusal(w.work), QString::fromUtf8(w.text));
        EXPECT_EQ(refusalCaption(w.work), QString::fromUtf8(w.caption));
    }
    EXPECT_EQ(settledRefusal("수정"), QStringLiteral("연말(중도)정산이 완료되었으므로, 수정 할수 없습니다."));
}

TEST_F(YearEndRulesTest, AnEmployeeIsSettledWhenHisRowIsCalculatedAndFiled)
{
    const struct
    {
        const char *calc, *close;
        bool settled;
    } cases[] = { { "Y", "Y", true }, { "Y", "N", false }, { "N", "Y", false }, { "N", "N", false } };
    employee("10200001", "홍길동", "2010-01-01");
    employee("10200002", "김철수", "2010-01-01");
    // A colleague who is settled throughout: if the rule looked at the year without the employee,
    // the three false cases would fail.
    baseRow("10200002", "2025", "1", "Y", "Y");
    for (const auto &c : cases) {
        // The row is replaced for each combination; in the first pass there is nothing to delete.
        exec("DELETE FROM QE020MS WHERE EMP_NO = '10200001'");
        baseRow("10200001", "2025", "1", c.calc, c.close);
        EXPECT_EQ(yearEndSettled(db(), "2025", "10200001"), c.settled) << c.calc << c.close;
        EXPECT_FALSE(yearEndSettled(db(), "2024", "10200001"));
    }
}

TEST_F(YearEndRulesTest, TheLeaverWindowRunsFromTheSixteenthOfDecemberBefore)
{
    // For 2025 the window is 2024-12-16 to 2025-12-15, both days included. Someone who left on
    // 2024-12-15 is out, as is someone who enters on 2025-12-16; an empty leaving date is stored
    // as NULL and keeps the employee in.
    const struct
    {
        const char *empNo, *entDate, *retDate;
        bool listed;
    } cases[] = {
        { "10200001", "2010-01-01", "2024-12-16", true },
        { "10200002", "2010-01-01", "2024-12-15", false },
        { "10200003", "2025-12-16", "", false },
        { "10200004", "2010-01-01", "", true },
        { "10200005", "2010-01-01", "2025-12-15", true },
        { "10200006", "2025-12-15", "", true },
    };
    for (const auto &c : cases)
        employee(c.empNo, "사원", c.entDate, c.retDate);
    // The fragment is appended to a WHERE that already holds a condition, and its argument is the
    // table alias used in the query. Its parameters are filled by bindLeaverWindow, which
    // therefore has to run before exec.
    insa::db::Query q(db(), "SELECT A.EMP_NO FROM QA010MS A WHERE 1 = 1" + leaverWindowSql("A") + " ORDER BY A.EMP_NO");
    bindLeaverWindow(q, "2025");
    q.exec();
    QStringList listed;
    while (q.next())
        listed << q.str(0);
    for (const auto &c : cases)
        EXPECT_EQ(listed.contains(c.empNo), c.listed) << c.empNo << " left " << c.retDate;
}

TEST_F(YearEndRulesTest, AMidYearSettlementIsForALeaverOfTheWindowOnly)
{
    // Unlike the list above, an empty leaving date is refused here, and so is a date after the
    // window. The year "20x5" is refused although the date beside it would suit 2025.
    const struct
    {
        const char *year, *retDate;
        bool allowed;
    } cases[] = {
        { "2025", "2024-12-16", true },
        { "2025", "2025-12-15", true },
        { "2025", "2024-12-15", false },
        { "2025", "2025-12-16", false },
        { "2025", "", false },
        { "20x5", "2025-06-30", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(midYearSettlementAllowed(c.year, c.retDate), c.allowed) << c.year << " " << c.retDate;
    // The message shows the window itself: 16 December of the year before to 15 December of the
    // year.
    EXPECT_EQ(midYearRefusal("2025"),
        QStringLiteral("\"2024-12-16\" ~ \"2025-12-15\" 퇴직자만 정산구분 [중도] 선택이 가능합니다."));
    // Wrong lengths fail, "2O25" fails for its letter O, and "0001" fails although it has four
    // digits.
    for (const char *year : { "", "202", "20251", "2O25", "0001" })
        EXPECT_FALSE(isSettlementYear(year)) << year;
    EXPECT_TRUE(isSettlementYear("2025"));
}

TEST_F(YearEndRulesTest, AUserWithoutTheHrRightGetsHimselfAndLastYear)
{
    // The expected year comes from going back 365 days, not from subtracting one from the year.
    // The two differ on 31 December of a leap year: from 2024-12-31 the result is 2024-01-01,
    // still 2024.
    const QString lastYear = QString::number(QDate::fromString(db().serverDate(), Qt::ISODate).addDays(-365).year());
    // Without the right, the requested year 2019 and employee 10200002 are both replaced; with it,
    // the same request passes unchanged.
    const YearEndScope self = yearEndScope(db(), false, "10200001", "2019", "10200002");
    EXPECT_EQ(self.empNo, "10200001");
    EXPECT_EQ(self.year, lastYear);
    EXPECT_TRUE(self.selfService);
    const YearEndScope hr = yearEndScope(db(), true, "10200001", "2019", "10200002");
    EXPECT_EQ(hr.empNo, "10200002");
    EXPECT_EQ(hr.year, "2019");
    EXPECT_FALSE(hr.selfService);
}

} // namespace
