/*
 * Tests the work plan rules in two layers. The PlanRules tests feed hand-made weeks, dates and
 * totals to the rule functions and compare the returned Verdict: a pass, a pass with a notice, or
 * a refusal with its text, caption and follow-up action. The PlanDataTest cases store rows first
 * and check the loaders that supply such input, such as loadWeek, restDaysUsed and
 * annualLeaveBalance, often passing the loaded value on to a rule. Most expectations sit in tables
 * whose neighbouring rows differ by one condition, so a changed boundary shows up as one labelled
 * case.
 */
#include "database/procs/attendance/PlanRules.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace insa::attendance::plan;
using insa::Decimal;

namespace {

// One weekly period 2025-01-06 (Monday) .. 2025-01-12 with its work limit W, rest limit E and
// least rest days d.
PlanWeek week(const QStringList &others, int W = 5, int E = 2, int d = 2, const QString &own = {})
{
    insa::procs::attendance::WeeklyPeriod p;
    p.number = "1";
    p.fromDate = "2025-01-06";
    p.toDate = "2025-01-12";
    p.maxWorkDays = W;
    p.maxRestDays = E;
    p.minRestDays = d;
    // The others are the kinds of the remaining days of the week; the day being changed is kept
    // apart as own, and its new kind goes to the rule as a separate argument.
    return PlanWeek { p, others, own };
}

QStringList times(int n, const QString &kind)
{
    return QStringList(n, kind);
}

Decimal dec(const char *text)
{
    // The parse result is dereferenced unchecked, so the text must be a valid decimal number.
    return *Decimal::parse(QString::fromLatin1(text));
}

// "" for a pass, the text of a refusal, "notice: " + the text of a notice.
QString outcome(const Verdict &v)
{
    if (v.refused())
        return v.text;
    // A verdict can pass and still carry text; that text is a notice, and the prefix keeps it from
    // being mistaken for a refusal.
    return v.text.isEmpty() ? QString() : QStringLiteral("notice: ") + v.text;
}

TEST(PlanRules, WeeklyRestRulesOnBothPaths)
{
    // Kind 22 counts as half a rest day and 21 as a whole one, so this week holds 0.5 + 1 = 1.5.
    // Cut to 1, it falls short of the two rest days required, and one more work day is refused.
    const QStringList fourWorkHalfRest = times(4, "01") + QStringList { "22", "21" };
    struct Case
    {
        const char *what;
        PlanWeek week;
        const char *kind;
        bool hr;
        // Expected texts for the same week on the two paths, empty for a pass. They are kept apart
        // because the wording differs, and so does the result in places: after six work days kind
        // 41 is refused on edit but passes on the menu, as does a week over both limits.
        const char *onEdit, *onMenu;
    } cases[] = {
        { "six days without a rest day", week(times(6, "01")), "01", false, "주1회 휴무는 필수입니다.",
            "주1회는 휴무입니다." },
        { "six days without a rest day, HR", week(times(6, "01")), "01", true, "", "" },
        { "the seventh day as a rest day", week(times(6, "01")), "21", false, "", "" },
        { "five work days and a sixth", week(times(5, "01")), "01", false, "주2회는 필수 휴무입니다.",
            "주2회는 필수 휴무입니다" },
        { "five work days and a sixth, HR", week(times(5, "01")), "01", true, "", "" },
        { "five work days and a half day", week(times(5, "01")), "22", false, "주2회는 필수 휴무입니다.",
            "주2회는 필수 휴무입니다" },
        { "five work days and annual leave", week(times(5, "01")), "32", false, "", "" },
        { "a rest value of 1.5 is cut to 1", week(fourWorkHalfRest), "01", false, "주2회는 필수 휴무입니다.",
            "주2회는 필수 휴무입니다" },
        { "over both limits", week(fourWorkHalfRest, 5, 1), "01", false, "주2회는 필수 휴무입니다.", "" },
        { "a kind the menu rules leave alone", week(times(6, "01")), "41", false, "주1회 휴무는 필수입니다.", "" },
        { "a one-character kind", week(times(6, "01")), "1", false, "", "" },
        { "a day outside every week", PlanWeek { std::nullopt, times(6, "01"), {} }, "01", false, "", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Verdict edit = weeklyRestOnEdit(c.week, QString::fromLatin1(c.kind), c.hr);
        EXPECT_EQ(outcome(edit), QString::fromUtf8(c.onEdit));
        const Verdict menu = weeklyRestOnMenu(c.week, QString::fromLatin1(c.kind), c.hr);
        EXPECT_EQ(outcome(menu), QString::fromUtf8(c.onMenu));
        // The follow-up differs by path: a refused edit blocks saving, while a refused menu choice
        // puts the former value back. It is checked for refusals alone, so these cases fix no
        // follow-up for a pass.
        if (edit.refused()) {
            EXPECT_EQ(edit.after, After::BlockSave);
        }
        if (menu.refused()) {
            EXPECT_EQ(menu.after, After::Restore);
            EXPECT_EQ(menu.caption, "입력오류");
        }
    }
}

// The balance is the month's rest days less those used and less the value of the new kind: 1 for
// 21, and 0.5 for 22 and 23. Thus 10 - 7 - 0.5 leaves 2.5, and 10 - 9.5 - 1 gives -0.5, which is
// refused unless HR enters it. Exactly 0 still passes. Work kind 01 takes no rest, so it passes
// without a notice even when more days are used than the month has.
TEST(PlanRules, MonthlyRestBalance)
{
    struct Case
    {
        const char *kind, *restDays, *used;
        bool hr;
        const char *outcome;
    } cases[] = {
        { "21", "10", "9", false, "notice: 당월 잔여 휴무: 0" },
        { "23", "10", "7", false, "notice: 당월 잔여 휴무: 2.5" },
        { "21", "10", "9.5", false, "당월 발생  휴무를 모두 사용했습니다.\r인사팀에  문의하세요." },
        { "21", "10", "9.5", true, "notice: 당월 잔여 휴무: -0.5" },
        { "22", "10", "9.5", false, "notice: 당월 잔여 휴무: 0" },
        { "01", "0", "3", false, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.used);
        const Verdict v = monthlyRestBalance(c.kind, dec(c.restDays), dec(c.used), c.hr);
        EXPECT_EQ(outcome(v), QString::fromUtf8(c.outcome));
        // Three captions are possible: none for a silent pass, one for a refusal and one for the
        // notice of remaining days.
        EXPECT_EQ(v.caption, QString::fromUtf8(!*c.outcome ? "" : v.refused() ? "입력 제한" : "당월 잔여휴무"));
        if (v.refused()) {
            EXPECT_EQ(v.after, After::ClearAndRefocus);
        }
    }
}

TEST(PlanRules, DeadlinesLocksAndKinds)
{
    // Rules 1 and 2 refuse with the same text, so both compare against this one string.
    const QString deadline = "계획일자 : 2025-01-10\r\r입력 마감 시간이 지났습니다.\r(인사팀에 문의 하세요)";
    const QString limit = "년차 입력 및 수정 기한  : 2025-12-20\r시간이 지났습니다.\r(인사팀에 문의 하세요)";
    // The week ends on 2025-01-12, which puts the rule 1 deadline nine days earlier, at 2025-01-03
    // 18:00. That minute itself is still in time.
    const auto w = week({}).period;
    struct Case
    {
        const char *what;
        // The rules run while the table is being built, before the loop starts, so the trace label
        // covers the comparison of the text and not the call itself. In rule 4 the flags after the
        // kind are carried over, HR and deleting. The HR flag lifts rule 10 for a substitute day
        // of kind 41, but not for a rest day that carries a moved date.
        Verdict verdict;
        QString outcome;
    } cases[] = {
        { "rule 1 at 18:00 nine days before the end", weeklyDeadline("2025-01-10", w, "2025-01-03 18:00", false), "" },
        { "rule 1 a minute later", weeklyDeadline("2025-01-10", w, "2025-01-03 18:01", false), deadline },
        { "rule 1 for HR", weeklyDeadline("2025-01-10", w, "2025-01-09 09:00", true), "" },
        { "rule 1 outside every week", weeklyDeadline("2025-01-10", std::nullopt, "2025-01-09 09:00", false), "" },
        { "rule 2 before the month", kind51Deadline("2025-01-10", "51", "2024-12-31", false), "" },
        { "rule 2 on its first day", kind51Deadline("2025-01-10", "51", "2025-01-01", false), deadline },
        { "rule 2 another kind", kind51Deadline("2025-01-10", "01", "2025-01-05", false), "" },
        { "rule 2 for HR", kind51Deadline("2025-01-10", "51", "2025-01-05", true), "" },
        { "rule 3 on the limit date", annualLeaveLimit("32", "2025-12-20", "2025-12-20", false), "" },
        { "rule 3 the day after", annualLeaveLimit("32", "2025-12-21", "2025-12-20", false), limit },
        { "rule 3 for HR", annualLeaveLimit("32", "2025-12-21", "2025-12-20", true), "" },
        { "rule 3 another kind", annualLeaveLimit("21", "2025-12-21", "2025-12-20", false), "" },
        { "rule 4 changing", carriedOverLeave("32", true, false, false),
            "이월 년차는 수정 불가합니다.\r(인사팀에 문의 하세요)" },
        { "rule 4 deleting", carriedOverLeave("32", true, false, true),
            "이월 년차는 삭제 불가합니다.\r(인사팀에 문의 하세요)" },
        { "rule 4 not carried over", carriedOverLeave("32", false, false, false), "" },
        { "rule 4 for HR", carriedOverLeave("32", true, true, true), "" },
        { "rule 5", approvalLock(true, false), "결재가 완료되어 수정할 수 없습니다." },
        { "rule 5 for HR", approvalLock(true, true), "" },
        { "rule 6 a man", menstrualLeave("34", "M"), "남자는 [생휴]를 선택 할수 없습니다." },
        { "rule 6 a woman", menstrualLeave("34", "F"), "" },
        { "rule 8 a third day", regularLeave("33", 2, Decimal::fromInt64(3), After::Nothing), "" },
        { "rule 8 a fourth day", regularLeave("33", 3, Decimal::fromInt64(3), After::Nothing),
            "정기휴가 사용일이 초과되었습니다." },
        { "rule 10 a substitute day", substituteLock("41", "", false), "대체휴일은 변경 할수 없습니다." },
        { "rule 10 a moved rest day", substituteLock("21", "2025-01-20", true),
            "대체휴일은 변경 할수 없습니다.\r삭제를 사용하여 변경하시기 바랍니다." },
        { "rule 10 a substitute day for HR", substituteLock("41", "", true), "" },
        { "rule 10 a plain rest day", substituteLock("21", "", false), "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(outcome(c.verdict), c.outcome);
    }
    // The table compares texts alone, so caption and box kind are checked here on two sample
    // refusals.
    EXPECT_EQ(weeklyDeadline("2025-01-10", w, "2025-01-09 09:00", false).caption, "입력마감");
    EXPECT_EQ(approvalLock(true, false).box, BoxKind::Information);
    EXPECT_EQ(approvalLock(true, false).caption, "불가");
}

TEST(PlanRules, CanChangePlan)
{
    struct Case
    {
        // The gate holds the plan month, the current month, the closed flag, an exemption flag,
        // the plan date and whether daily attendance exists. The first two rows show the reach of
        // the exemption: it lifts the past-month and attendance checks, but a closed month refuses
        // the change regardless.
        ChangeGate gate;
        const char *action, *outcome;
    } cases[] = {
        { { "202501", "202501", true, true, "2025-01-06", false }, "저장",
            "[2025-01] 월근태 마감이 완료되었으므로, 근무계획 자료를 저장 할수 없습니다." },
        { { "202412", "202501", false, true, "2024-12-06", true }, "수정", "" },
        { { "202412", "202501", false, false, "2024-12-06", false }, "수정",
            "[2024-12] 계획년월이 현재년월 이전이므로, 근무계획 자료를 수정 할수 없습니다." },
        { { "202501", "202501", false, false, "2025-01-06", true }, "삭제",
            "[2025-01-06] 계획일의 일근태 자료가 존재합니다." },
        { { "202502", "202501", false, false, "2025-01-20", false }, "계획생성", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.outcome);
        const Verdict v = canChangePlan(c.gate, QString::fromUtf8(c.action));
        EXPECT_EQ(outcome(v), QString::fromUtf8(c.outcome));
        if (v.refused()) {
            // The caption is built from the action word, so the caller's wording reaches both the
            // text and the title.
            EXPECT_EQ(v.caption, QString::fromUtf8(c.action) + "불가");
        }
    }
}

// Kinds 91 and 92 form a pair on neighbouring days, 91 first. Saving 91 at index 1 asks for 92 at
// index 2, and saving 92 at index 1 asks for 91 at index 0. No step is returned when the neighbour
// already has the matching kind, when it would lie beyond either end of the list, or when the
// saved kind is not one of the pair.
TEST(PlanRules, PairPartner)
{
    struct Case
    {
        QStringList kinds;
        int saved;
        int index;
        const char *kind; // empty: no partner
    } cases[] = {
        { { "01", "91", "01" }, 1, 2, "92" },
        { { "01", "91", "92" }, 1, -1, "" },
        { { "01", "01", "91" }, 2, -1, "" },
        { { "01", "92", "01" }, 1, 0, "91" },
        { { "92", "01" }, 0, -1, "" },
        { { "91", "92" }, 1, -1, "" },
        { { "01", "21" }, 1, -1, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kinds.join(',').toStdString());
        const auto step = pairPartner(c.kinds, c.saved);
        // An empty expected kind means no partner, and the index of -1 in those rows is then not
        // compared.
        ASSERT_EQ(step.has_value(), *c.kind != 0);
        if (step) {
            EXPECT_EQ(step->index, c.index);
            EXPECT_EQ(step->kind, QLatin1String(c.kind));
        }
    }
}

// Plan data of employee 10000001 (pay day 16).
class PlanDataTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('2300', '식음팀')");
        exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE) VALUES ('10000001', '직원1', '2300')");
        // The same week and limits as the week() helper builds by hand, here as a stored row for
        // loadWeek to find.
        exec("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, MIN_HOLI_CNT) "
             "VALUES ('1', '2025-01-06', '2025-01-12', 5, 2, 2)");
    }
    void plan(const QString &day, const QString &kind, const QString &table = "QB020MS")
    {
        // PLAN_MONT is taken from the calendar month of the day, so 2024-12-16 is stored under
        // 202412 although pay day 16 places it in plan month 202501. The tests below that count
        // across such days depend on selection by date.
        exec(QStringLiteral(
            "INSERT INTO %1 (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES ('%2', '10000001', '%3', '%4')")
                 .arg(table, day.left(4) + day.mid(5, 2), day, kind));
    }
};

TEST_F(PlanDataTest, TheWeekHoldsTheOtherStoredDays)
{
    // The first and last days of the week are included, and the days just outside it, January 5
    // and 13, must be left out. With January 9 itself held apart as ownKind, four other kinds
    // remain.
    for (const char *day : { "2025-01-05", "2025-01-06", "2025-01-07", "2025-01-08", "2025-01-12", "2025-01-13" })
        plan(QString::fromLatin1(day), "01");
    plan("2025-01-09", "22");
    PlanWeek w = loadWeek(db(), PlanTable::Monthly, "10000001", "2025-01-09");
    ASSERT_TRUE(w.period);
    EXPECT_EQ(w.period->maxWorkDays, 5);
    EXPECT_EQ(w.otherKinds, (QStringList { "01", "01", "01", "01" }));
    EXPECT_EQ(w.ownKind, "22");
    // The other plan table is read only when named.
    EXPECT_TRUE(loadWeek(db(), PlanTable::PlanMonths, "10000001", "2025-01-09").otherKinds.isEmpty());
    // A day outside every week passes the weekly rules and the deadline.
    w = loadWeek(db(), PlanTable::Monthly, "10000001", "2025-01-13");
    // Without a period there is nothing to measure against, so even a time at the end of the year
    // passes the deadline.
    EXPECT_FALSE(w.period);
    EXPECT_TRUE(weeklyRestOnEdit(w, "01", false).passed);
    EXPECT_TRUE(weeklyRestOnMenu(w, "01", false).passed);
    EXPECT_TRUE(weeklyDeadline("2025-01-13", w.period, "2025-12-31 23:59", false).passed);
}

TEST_F(PlanDataTest, RestDaysOfTheMonthAndTheirUse)
{
    // 2025-06-16 .. 2025-07-15: 8 weekend days; 07-06 is a Sunday. 2025-11-16 .. 12-15: 9 weekend
    // days and the foundation day 12-01 (Monday).
    EXPECT_EQ(monthRestDays(db(), "2025-06-16", "2025-07-15"), 8);
    // The foundation day counts here although the test has not yet put it into the calendar table.
    EXPECT_EQ(monthRestDays(db(), "2025-11-16", "2025-12-15"), 10);
    exec("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE, HOLIDAY_NAME) VALUES ('20251201', '2', '창립기념일'), "
         "('20251203', '4', '임시공휴일')");
    // December 1 is now in the calendar as well but must not count twice, so only December 3
    // raises the total from 10 to 11.
    EXPECT_EQ(monthRestDays(db(), "2025-11-16", "2025-12-15"), 11);

    plan("2025-01-06", "21");
    plan("2025-01-07", "41");
    plan("2025-01-08", "22");
    plan("2025-01-09", "42");
    plan("2025-01-10", "01");
    plan("2025-01-16", "21");
    // Kinds 21 and 41 count 1 each, 22 and 42 count 0.5 each and 01 counts nothing: 1 + 1 + 0.5 +
    // 0.5 = 3. The rest day on January 16 falls after the end of the range.
    EXPECT_EQ(restDaysUsed(db(), PlanTable::Monthly, "10000001", "2024-12-16", "2025-01-15").toString(), "3");
}

// Rule 9 on the national holidays the schema gives.
TEST_F(PlanDataTest, NoFamilyEventLeaveOnTheNationalHolidays)
{
    const QStringList holidays = nationalHolidays(db());
    const QString refused = "국경일에는 경조휴가가 적용되지 않습니다.";
    const struct
    {
        // October 8 shows that the day before a holiday is free, and the row with kind 32 that the
        // rule concerns family event leave alone.
        const char *day, *kind;
        QString outcome;
    } cases[] = {
        { "2025-03-01", "36", refused },
        { "2025-08-15", "36", refused },
        { "2025-10-03", "36", refused },
        { "2025-10-09", "36", refused },
        { "2025-10-08", "36", "" },
        { "2025-08-15", "32", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(nationalHoliday(holidays, c.day, c.kind, After::Restore).text, c.outcome);
    }
}

TEST_F(PlanDataTest, TheLeaveYearRunsFromDecemberSixteenthToDecemberFifteenth)
{
    const auto year = leaveYear("2025", 16);
    EXPECT_EQ(year.fromDate, "2024-12-16");
    EXPECT_EQ(year.toDate, "2025-12-15");
    // These two days lie one day outside either end of the leave year, so the count must still be
    // 0. The three stored afterwards include both its first and its last day.
    plan("2024-12-15", "33");
    plan("2025-12-16", "33");
    EXPECT_EQ(kindDaysInLeaveYear(db(), PlanTable::Monthly, "10000001", "33", "2025", 16), 0);
    plan("2024-12-16", "33");
    plan("2025-06-02", "33");
    plan("2025-12-15", "33");
    const int taken = kindDaysInLeaveYear(db(), PlanTable::Monthly, "10000001", "33", "2025", 16);
    EXPECT_EQ(taken, 3);
    EXPECT_EQ(regularLeaveLimit(db()).toString(), "3");
    // A fourth day is refused for everyone (the rule has no HR exception).
    EXPECT_EQ(regularLeave("33", taken, regularLeaveLimit(db()), After::ClearAndRefocus).text,
        "정기휴가 사용일이 초과되었습니다.");
    // Information code 03 overrides the limit of 3; with 4 allowed, the same three days taken
    // leave room for another.
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('03', '4')");
    EXPECT_TRUE(regularLeave("33", taken, regularLeaveLimit(db()), After::Nothing).passed);
}

TEST_F(PlanDataTest, AnnualLeaveBalanceAndThePaidOutLines)
{
    // Each row gives 7.5 + 1 + 1 = 9.5 days before any deduction, so the two months of 2025 make
    // 19. P_MONT_HOLI is not subtracted for 2025.
    for (const char *month : { "202501", "202502", "202601" })
        exec(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, YEAR_HOLI, MONT_HOLI, T_YEAR_HOLI, P_MONT_HOLI) "
                            "VALUES ('%1', '10000001', 7.5, 1, 1, 1)")
                 .arg(QLatin1String(month)));
    plan("2024-12-20", "32");
    plan("2025-03-04", "32");
    // This day precedes 2024-12-16, the start of the leave year, so two used days remain and the
    // balance is 19 - 2 = 17.
    plan("2024-12-13", "32");
    // 2025: the paid-out first-year leave is the C002 lines of pay month 202502 (none yet).
    AnnualLeaveBalance b = annualLeaveBalance(db(), PlanTable::Monthly, "10000001", "202503", 16);
    EXPECT_EQ(b.total.toString(), "19");
    EXPECT_EQ(b.used.toString(), "2");
    EXPECT_EQ(annualLeaveText(b), "잔여 년차: 17");
    exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('C002', '연차수당'), ('C003', '기타')");
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE) VALUES ('202502', '01')");
    exec("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO) VALUES ('202502', '01', '10000001')");
    // The paid-out days are read from ALLW_REM. The C002 line lowers 19 to 16.5, while the 9 on
    // the C003 line must have no effect.
    exec("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_REM) VALUES ('202502', '01', '10000001', "
         "'C002', '2.5'), "
         "('202502', '01', '10000001', 'C003', '9')");
    EXPECT_EQ(annualLeaveBalance(db(), PlanTable::Monthly, "10000001", "202503", 16).total.toString(), "16.5");
    // Other years subtract P_MONT_HOLI.
    EXPECT_EQ(annualLeaveBalance(db(), PlanTable::Monthly, "10000001", "202601", 16).total.toString(), "8.5");
    // The setting moves the replacement to another year.
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('41', '2026,202502,C002')");
    // With the setting on 2026 the two years swap methods: 2025 now subtracts P_MONT_HOLI twice,
    // 19 - 2 = 17, and 2026 subtracts the paid-out 2.5 instead, 9.5 - 2.5 = 7.
    EXPECT_EQ(annualLeaveBalance(db(), PlanTable::Monthly, "10000001", "202503", 16).total.toString(), "17");
    EXPECT_EQ(annualLeaveBalance(db(), PlanTable::Monthly, "10000001", "202601", 16).total.toString(), "7");
}

TEST_F(PlanDataTest, OvertimeOfTheDayLocksTheChangeWhenApprovedOrClosed)
{
    exec("INSERT INTO QB060MS (WORK_DATE, EMP_NO, AFF_APPR_YN) VALUES ('2025-01-06', '10000001', 'N'), "
         "('2025-01-07', '10000001', 'Y')");
    const QString refused = "[2025-01-07] 결재된 연장근로 자료가 존재하므로, 근무계획을 삭제 할수 없습니다.";
    // Overtime that is not approved, like a day with no overtime at all, leaves the plan open to
    // change.
    EXPECT_TRUE(overtimeLock(db(), "202501", "10000001", "2025-01-06", "삭제").passed);
    EXPECT_TRUE(overtimeLock(db(), "202501", "10000001", "2025-01-08", "삭제").passed);
    const Verdict v = overtimeLock(db(), "202501", "10000001", "2025-01-07", "삭제");
    EXPECT_EQ(v.text, refused);
    EXPECT_EQ(v.caption, "삭제불가");
    // Closing overtime alone, with WORK_CLOS still 0, is enough to lock the unapproved day, yet
    // January 8 stays free because it has no overtime row to protect.
    exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS) VALUES ('202501', '0', '1')");
    EXPECT_TRUE(overtimeLock(db(), "202501", "10000001", "2025-01-06", "저장").refused());
    EXPECT_TRUE(overtimeLock(db(), "202501", "10000001", "2025-01-08", "저장").passed);
}

} // namespace
