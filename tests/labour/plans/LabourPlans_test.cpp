/*
 * Checks the labour plan rules on two levels: functions that judge only the values passed in, and
 * functions that read or write the plan tables through the database fixture. A rule answers with a
 * Verdict that is passed or refused and carries the caption and text for the user, which the tests
 * compare in full or by a fragment. The database tests insert rows directly, past the rules, and
 * then ask a rule or run an import on what they stored. The deadline, month and meal rules get the
 * current day or time as an argument, so their results do not depend on the clock.
 */
#include "database/procs/labour/plans/LabourPlans.h"
#include "tests/payroll/screens/Worksheets.h"
#include "tests/support/LabourFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace insa::procs::labour::plans;

namespace {

const QString kFri = QStringLiteral("2025-09-05");

TEST(LabourPlanRules, TheDeadlineRefusesTodayAndEarlierForNonPersonnelUsers)
{
    // The arguments are the plan day, today and whether the user is from personnel. The limit is
    // strict: with today at 09-05, the plan days 09-04 and 09-05 are refused and 09-06 is the
    // first one open.
    const Verdict today = inputDeadline(kFri, kFri, false);
    ASSERT_TRUE(today.refused());
    EXPECT_EQ(today.caption, QStringLiteral("입력마감"));
    EXPECT_TRUE(today.text.contains(QStringLiteral("입력 마감 시간이 지났습니다.")));
    EXPECT_TRUE(inputDeadline(QStringLiteral("2025-09-04"), kFri, false).refused());
    EXPECT_TRUE(inputDeadline(QStringLiteral("2025-09-06"), kFri, false).passed);
    // Personnel users are outside the deadline, so even a day four days past goes through.
    EXPECT_TRUE(inputDeadline(QStringLiteral("2025-09-01"), kFri, true).passed);
}

TEST(LabourPlanRules, TheEditableCheckClosesTheMonthForEverybody)
{
    // The current month is 202509 in each case. A closed month refuses even a personnel user. In
    // an open month personnel may still change 202508, while others are refused 202508, and also
    // 202509 once its attendance flag is set; 202510 without that flag passes.
    struct Case
    {
        bool closed, hr;
        const char *month;
        bool attendance, passes;
    } cases[] = {
        { true, true, "202509", false, false },
        { false, true, "202508", true, true },
        { false, false, "202508", false, false },
        { false, false, "202509", true, false },
        { false, false, "202510", false, true },
    };
    for (const Case &c : cases) {
        const Verdict v = validWork(QString::fromLatin1(c.month), QStringLiteral("202509"), c.closed, c.hr, kFri,
            c.attendance, QStringLiteral("수정"));
        EXPECT_EQ(v.passed, c.passes) << c.month << c.closed << c.hr << c.attendance;
        if (!v.passed) {
            EXPECT_EQ(v.caption, QStringLiteral("수정불가"));
        }
    }
    // The last argument is the action's word and is built into the refusal text, so one rule
    // serves edit, paste and other actions. The month is shown as 2025-09 although it is passed as
    // 202509.
    EXPECT_TRUE(validWork(
        QStringLiteral("202509"), QStringLiteral("202509"), true, true, kFri, false, QStringLiteral("붙여넣기"))
                    .text.contains(QStringLiteral(
                        "[2025-09] 월근태 마감이 완료되었으므로, 근무계획 자료를 붙여넣기 할수 없습니다.")));
}

TEST(LabourPlanRules, TheMealIsOfferedUntilNoonTwoDaysBefore)
{
    const QString day = QStringLiteral("2025-09-07");
    // The term is the distance in days, plus one up to noon. From 09-05 to 09-07 are two days, so
    // 11:59 gives 3 and 12:01 gives 2.
    const int at1159 = mealTerm(day, QDateTime(QDate(2025, 9, 5), QTime(11, 59)));
    const int at1201 = mealTerm(day, QDateTime(QDate(2025, 9, 5), QTime(12, 1)));
    EXPECT_EQ(at1159, 3);
    EXPECT_EQ(at1201, 2);
    // Noon itself still counts as the morning; the term drops only after 12:00.
    EXPECT_EQ(mealTerm(day, QDateTime(QDate(2025, 9, 5), QTime(12, 0))), 3);
    // The arguments are the kind, the shift's start time, the term and the personnel flag. A shift
    // starting at 18:00 passes with term 3 and is refused with term 2, so the last chance is noon
    // two days before.
    EXPECT_TRUE(mealRule(QStringLiteral("0"), QStringLiteral("1800"), at1159, false).passed);
    const Verdict late = mealRule(QStringLiteral("0"), QStringLiteral("1800"), at1201, false);
    ASSERT_TRUE(late.refused());
    EXPECT_EQ(late.text, QStringLiteral("간편식 선택 불가"));
    // A rest day skips the shift test; a day shift is refused; personnel users always pass.
    EXPECT_TRUE(mealRule(QStringLiteral("1"), QStringLiteral("0900"), 5, false).passed);
    EXPECT_TRUE(mealRule(QStringLiteral("0"), QStringLiteral("0900"), 5, false).refused());
    // A start time of 0000 is not treated as a day shift, unlike 0900 with the same kind and term.
    EXPECT_TRUE(mealRule(QStringLiteral("0"), QStringLiteral("0000"), 5, false).passed);
    EXPECT_TRUE(mealRule(QStringLiteral("0"), QStringLiteral("0900"), 0, true).passed);
}

TEST(LabourPlanRules, KindNamesAndTheUnplannedDay)
{
    EXPECT_EQ(kindName(QStringLiteral("4")), QStringLiteral("반일근무"));
    EXPECT_EQ(kindName(QStringLiteral("9")), QStringLiteral("휴업"));
    // An unknown code gives an empty name instead of an error, so callers can recognise it by
    // isEmpty().
    EXPECT_TRUE(kindName(QStringLiteral("A")).isEmpty());
    EXPECT_EQ(kindMenuCodes().size(), 8);
    EXPECT_EQ(unplannedDay(kFri).text, QStringLiteral("[2025-09-05] 근태구분이 등록되지 않은 계획일입니다."));
    // With the first argument true the text also says that another user has already registered the
    // day.
    EXPECT_TRUE(duplicateDay(true, QStringLiteral("16250001"), QStringLiteral("강회차"), kFri)
                    .text.contains(QStringLiteral("(다른 사용자가 해당 자료를 이미 등록하였습니다)")));
    EXPECT_TRUE(accountingOvertimeRefusal(true).refused());
    EXPECT_TRUE(accountingOvertimeRefusal(false).passed);
}

// Labourer 16250001 in the planning weeks 2025-09-08..2025-09-14 and the nine-day week
// 2025-09-15..2025-09-23 (across the plan months 202509 and 202510 with pay day 16).
class LabourPlanDbTest : public insa::test::LabourFixture
{
protected:
    const QString kLab = QStringLiteral("16250001");

    void SetUp() override
    {
        // The base class prepares the database, so it has to run before the inserts below. The two
        // weeks join without a gap, and 2025-09-24 and later belong to no planning week.
        LabourFixture::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        exec("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, MAX_HOUR_CNT) "
             "VALUES ('1', '2025-09-08', '2025-09-14', 5, 2, 12)");
        exec("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, MAX_HOUR_CNT) "
             "VALUES ('2', '2025-09-15', '2025-09-23', 7, 2, 12)");
    }

    void plan(const QString &month, const QString &day, const QString &kind, const QString &lab = {})
    {
        // Writes the row without asking a rule, so a test can store states that a rule would
        // refuse. An empty lab stands for kLab, because a default argument cannot name a
        // non-static member. The caller must pass the plan month that fits the day: with pay day
        // 16, 2025-09-15 is in 202509 and 2025-09-16 in 202510.
        run(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND) VALUES (:pM, :pL, :pD, :pK)"),
            { { "pM", month }, { "pL", lab.isEmpty() ? kLab : lab }, { "pD", day }, { "pK", kind } });
    }

    bool weekly(const char *day, const char *kind, bool hr = false)
    {
        // The week is loaded again on each call, so a row added by plan() between two calls is
        // taken into account.
        return weeklyRule(loadWeek(db(), kLab, QString::fromLatin1(day)), QString::fromLatin1(kind), hr).passed;
    }

    int count(const char *sql) { return insa::db::Query::scalar(db(), QString::fromLatin1(sql)).toInt(); }
};

TEST_F(LabourPlanDbTest, SixOtherWorkDaysWithoutARestAreRefused)
{
    for (const char *d : { "2025-09-08", "2025-09-09", "2025-09-10", "2025-09-11", "2025-09-12", "2025-09-13" })
        plan(QStringLiteral("202509"), QString::fromLatin1(d), QStringLiteral("4"));
    // A row of another labourer inside the same week. It must not enter the week of 16250001.
    plan(QStringLiteral("202509"), QStringLiteral("2025-09-14"), QStringLiteral("0"), QStringLiteral("16250002"));
    // The six stored days are half days, yet the seventh is refused: for the weekly rest a half
    // day is a work day like a full one.
    const Verdict v = weeklyRule(loadWeek(db(), kLab, QStringLiteral("2025-09-14")), QStringLiteral("4"), false);
    ASSERT_TRUE(v.refused());
    EXPECT_EQ(v.text, QStringLiteral("주1회 휴무는 필수입니다."));
    EXPECT_EQ(v.caption, QStringLiteral("입력오류"));
    // The kinds 1 and 2 both count as the weekly rest, so either may fill the last free day.
    EXPECT_TRUE(weekly("2025-09-14", "1"));
    EXPECT_TRUE(weekly("2025-09-14", "2"));
    EXPECT_TRUE(weekly("2025-09-14", "0", true));
    // No planning week holds 09-30, so there is nothing to weigh and the kind passes.
    EXPECT_TRUE(weekly("2025-09-30", "0"));
}

TEST_F(LabourPlanDbTest, ALongWeekOverTwoPlanMonthsIsJudgedWhole)
{
    // W = 5.5 with a rest day, half of it in the next plan month.
    plan(QStringLiteral("202509"), QStringLiteral("2025-09-15"), QStringLiteral("0"));
    // From here on the rows carry the next plan month. If only one month were loaded, the full day
    // on 09-15 would be lost and the sum would be 4.5 instead of 5.5.
    plan(QStringLiteral("202510"), QStringLiteral("2025-09-16"), QStringLiteral("0"));
    plan(QStringLiteral("202510"), QStringLiteral("2025-09-17"), QStringLiteral("0"));
    plan(QStringLiteral("202510"), QStringLiteral("2025-09-18"), QStringLiteral("0"));
    plan(QStringLiteral("202510"), QStringLiteral("2025-09-19"), QStringLiteral("0"));
    plan(QStringLiteral("202510"), QStringLiteral("2025-09-20"), QStringLiteral("4"));
    plan(QStringLiteral("202510"), QStringLiteral("2025-09-21"), QStringLiteral("1"));
    // A half day brings the sum to 5.5 + 0.5 = 6, which passes; a full day brings it to 6.5, which
    // is refused.
    EXPECT_TRUE(weekly("2025-09-22", "4"));
    EXPECT_FALSE(weekly("2025-09-22", "0"));
    // The day's own row does not count against it.
    plan(QStringLiteral("202510"), QStringLiteral("2025-09-22"), QStringLiteral("0"));
    // Were the stored full day counted as well, the sum would be 6.5 + 0.5 = 7 and the change to a
    // half day would be refused.
    EXPECT_TRUE(weekly("2025-09-22", "4"));
}

TEST_F(LabourPlanDbTest, TheOvertimeLockRefusesAnApprovedApplication)
{
    run(QStringLiteral("INSERT INTO QG105MS (LAB_DATE, LAB_NO, AFF_APPR_YN) VALUES ('2025-09-10', :pL, 'N')"),
        { { "pL", kLab } });
    EXPECT_TRUE(hasOvertimeApplications(db(), kLab, QStringLiteral("2025-09-10")));
    // An application that is not approved does not lock the day; only AFF_APPR_YN = 'Y' does, as
    // the next step shows.
    EXPECT_TRUE(overtimeLock(db(), QStringLiteral("202509"), kLab, QStringLiteral("2025-09-10"), QStringLiteral("변경"))
                    .passed);
    exec("UPDATE QG105MS SET AFF_APPR_YN = 'Y'");
    const Verdict v
        = overtimeLock(db(), QStringLiteral("202509"), kLab, QStringLiteral("2025-09-10"), QStringLiteral("변경"));
    ASSERT_TRUE(v.refused());
    EXPECT_EQ(v.text, QStringLiteral("[2025-09-10] 결재된 연장근로 자료가 존재하므로, 근무계획을 변경 할수 없습니다."));
    // The delete does not look at the approval: this row is approved and still goes. A caller that
    // must keep approved applications has to ask overtimeLock first.
    deleteOvertimeApplications(db(), kLab, QStringLiteral("2025-09-10"));
    EXPECT_FALSE(hasOvertimeApplications(db(), kLab, QStringLiteral("2025-09-10")));
}

using Rows = QList<QStringList>;

Rows twoLabourers(const QString &second = QStringLiteral("16250002"), const QString &kind = QStringLiteral("0"))
{
    // The first row holds the days, in columns 2 and 4, with column 3 left empty on purpose. Below
    // it a labourer takes two rows: month, number and kinds in the first, shifts in the second.
    // Two labourers with two days give four plans, and the first one's 09-03 has a kind but no
    // shift.
    return { { "", "", "2025-09-01", "", "2025-09-03" }, { "202509", "16250001", "0", "", "1" },
        { "", "", "01", "", "" }, { "202509", second, kind, "", "0" }, { "", "", "", "", "01" } };
}

TEST_F(LabourPlanDbTest, TheImportWritesBothFormatsAndSkipsOrStopsAtAnEmptyColumn)
{
    QTemporaryDir dir;
    for (const char *ext : { "xlsx", "xls" }) {
        // The table is emptied for the second format, because the same days would otherwise be
        // refused as duplicates.
        exec("DELETE FROM QG115MS");
        const QString file
            = insa::test::writeWorkbook(dir, QStringLiteral("plans"), QString::fromLatin1(ext), twoLabourers());
        const ImportResult r
            = importWorkbook(db(), file, ColumnRule::SkipEmpty, QStringLiteral("1001"), QStringLiteral("10.0.0.1"));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.inserted, 4) << ext;
        EXPECT_EQ(
            count("SELECT COUNT(*) FROM QG115MS WHERE TEAM_APPR_YN = 'N' AND BON_APPR_YN = 'N' AND AFF_APPR_YN = 'N' "
                  "AND FINA_APPR_YN = 'N'"),
            4);
        // The shift must arrive as text: read as a number it would lose its leading zero.
        EXPECT_EQ(insa::db::Query::scalar(db(),
                      QStringLiteral("SELECT WORK_PART FROM QG115MS WHERE LAB_NO = '16250002' AND "
                                     "PLAN_DATE = '2025-09-03'")),
            QStringLiteral("01"));
    }
    exec("DELETE FROM QG115MS");
    // Stopping at the empty column 3 leaves only 09-01 for both labourers, so two rows are written
    // and the result still counts as a success.
    const ImportResult stop = importRows(db(), twoLabourers(), ColumnRule::StopAtEmpty, {}, {});
    ASSERT_TRUE(stop.ok);
    EXPECT_EQ(stop.inserted, 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QG115MS WHERE PLAN_DATE = '2025-09-03'"), 0);
}

TEST_F(LabourPlanDbTest, AFaultyRowRollsBackTheWholeSheetNamingTheLabourer)
{
    // This row makes the second labourer's 09-03 a duplicate in the first case. It is also the one
    // row that must be left after each failed import.
    plan(QStringLiteral("202509"), QStringLiteral("2025-09-03"), QStringLiteral("1"), QStringLiteral("16250002"));
    struct Case
    {
        Rows rows;
        const char *named;
    } cases[] = {
        { twoLabourers(), "16250002" },
        { twoLabourers(QStringLiteral("16259999")), "16259999" },
        { twoLabourers(QStringLiteral("16250002"), QStringLiteral("X")), "16250002" },
    };
    // The fault sits with the second labourer in all three cases: a day already planned, a number
    // that is refused, an invalid kind. The rows of 16250001 come first in the sheet, so a count
    // of 1 proves that they were rolled back too.
    for (const Case &c : cases) {
        const ImportResult r = importRows(db(), c.rows, ColumnRule::SkipEmpty, {}, {});
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(
            r.message.startsWith(QStringLiteral("작업이 취소되었습니다. Data확인요망-") + QString::fromLatin1(c.named)))
            << r.message.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM QG115MS"), 1);
    }
    exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS) VALUES ('202509', '1')");
    // Without this delete the import would fail on the duplicate day anyway, and the refusal would
    // say nothing about the closed month.
    exec("DELETE FROM QG115MS");
    EXPECT_FALSE(importRows(db(), twoLabourers(), ColumnRule::SkipEmpty, {}, {}).ok);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QG115MS"), 0);
}

} // namespace
