/*
 * Drives the monthly work plan screen through typed kinds, menus and keys, and checks its
 * messages, its fields and the rows left in QB020MS. A test first inserts the plans, attendance,
 * overtime or closing rows it needs and sets the user's role where that matters, then calls openAt
 * to open the screen, search and select a day. After acting it compares dialogs.texts() with the
 * complete list of expected messages. stored() reads the table itself, so a change that shows only
 * on the screen doesn't pass.
 */
#include "../PlanScreenFixture.h"

#include "attendance/plans/QBI020.h"
#include "platform/data/DataSet.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Plan month 202501 (pay day 16: 2024-12-16 to 2025-01-15). Team 2400 (객실팀): 10000001 (a man)
// and 10000002 (a woman); shift F10 starts at 09:00, shift N1 at 22:00. The screen's today is
// 2025-01-02 and its current pay month 202501.
class QBI020Test : public PlanScreenFixture<TfrmQBI020>
{
protected:
    void SetUp() override
    {
        PlanScreenFixture::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('Q045', '01', '근무', NULL), "
             "('Q045', '21', '휴무', NULL), ('Q045', '22', '오전', NULL), ('Q045', '32', '년차', '12-20'), "
             "('Q045', '33', '정휴', NULL), ('Q045', '36', '경조', NULL), ('Q045', '91', '계획휴무', NULL), ('Q045', "
             "'92', '계획근무', NULL), "
             "('Q043', 'F10', '주간', NULL), ('Q043', 'N1', '야간', NULL)");
        exec("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, USE_YN) VALUES "
             "('2024-01-01', '2400', 'F10', '0900', '1800', 'Y'), ('2024-01-01', '2400', 'N1', '2200', '0700', 'Y')");
        employee("10000001", "M");
        employee("10000002", "F");
    }

    void employee(const char *emp, const char *sex) { addEmployee(emp, sex, "2020-01-01", ""); }

    // Opens the screen, searches the month and chooses the employee and the day.
    void openAt(const QString &day, const QString &month = "202501", const QString &emp = "10000001")
    {
        // A failed ASSERT leaves just the function it stands in: after a failure here openAt
        // returns early, but the test body still runs on.
        ASSERT_NO_FATAL_FAILURE(openNew("202501"));
        // Both times are overwritten between opening and searching, so results don't depend on the
        // day of the run. The meal distance and the weekly deadline tested below count on them.
        f->WorkVar.Today = "2025-01-02";
        f->NowForRules = "2025-01-02 09:00";
        ASSERT_NO_FATAL_FAILURE(searchEmployee(month, emp));
        choose(day);
    }
    // Writes a plan row straight into the table, past the rules of the screen, and is called
    // before openAt so that the search finds it. The flags stand in the order team, BON, AFF,
    // FINA, so "YNNN" sets TEAM_APPR_YN alone. The month is fixed, so the day has to lie between
    // 2024-12-16 and 2025-01-15.
    void plan(const QString &day, const QString &kind, const QString &flags = "NNNN", const QString &part = "F10")
    {
        exec(QStringLiteral(
            "INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN, BON_APPR_YN, "
            "AFF_APPR_YN, FINA_APPR_YN) VALUES ('202501', '10000001', '%1', '%2', '%3', '%4', '%5', '%6', '%7')")
                 .arg(day, kind, part, flags.mid(0, 1), flags.mid(1, 1), flags.mid(2, 1), flags.mid(3, 1)));
    }
    // Gives one string for a planned day, its columns joined by bars: a rest day with one meal and
    // no approval reads 2025-01-08|21|1|NNNN. A null meal becomes an empty part, hence two bars in
    // a row.
    QStringList stored()
    {
        return rows("SELECT PLAN_DATE, WORK_KIND, COALESCE(MEAL, ''), TEAM_APPR_YN || BON_APPR_YN || AFF_APPR_YN || "
                    "FINA_APPR_YN "
                    "FROM QB020MS WHERE EMP_NO = '10000001' ORDER BY PLAN_DATE");
    }
    // Finds a grid column by its heading, so the tests don't depend on the column order; an
    // unknown heading gives -1.
    int column(const QString &title)
    {
        for (int c = 0; c < f->rgrDef->columnCount(); ++c)
            if (f->rgrDef->column(c).title == title)
                return c;
        return -1;
    }
};

TEST_F(QBI020Test, AClosedMonthLocksEveryChange)
{
    exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS) VALUES ('202501', '1', '0')");
    for (bool hr : { true, false }) {
        SCOPED_TRACE(hr ? "HR" : "team");
        // The role is set before openAt so that the screen opens under it. Both roles must meet
        // the same lock, as a closed month makes no exception for HR.
        asUser(hr);
        openAt("2025-01-06");
        EXPECT_FALSE(f->bbtEdit->isEnabled());
        EXPECT_FALSE(f->bbtDelete->isEnabled());
        EXPECT_FALSE(f->bbtCreatePlan->isEnabled());
        choose(f->popWork, "pmi21");
        EXPECT_EQ(dialogs.texts(),
            QStringList { "[2025-01] 월근태 마감이 완료되었으므로, 근무계획 자료를 저장 할수 없습니다." });
        EXPECT_TRUE(stored().isEmpty());
        EXPECT_EQ(field("REG_YN"), "N");
    }
}

TEST_F(QBI020Test, UsersOutsideHrAreRefusedPastMonthsAttendanceAndApprovals)
{
    asUser(false);
    plan("2025-01-07", "01", "YNNN");
    exec("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES ('2025-01-06', '10000001', '01')");
    openAt("2025-01-08");
    // Moving the current month on makes 202501 a past month without touching the data. It is put
    // back below, or the past month would refuse the next F5 as well.
    f->WorkVar.CurMonth = "202502";
    dialogs.clear();
    driver->press(Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(),
        QStringList { "[2025-01] 계획년월이 현재년월 이전이므로, 근무계획 자료를 수정 할수 없습니다." });
    EXPECT_EQ(f->Mode, 1);
    f->WorkVar.CurMonth = "202501";
    choose("2025-01-06");
    dialogs.clear();
    driver->press(Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-01-06] 계획일의 일근태 자료가 존재합니다." });
    choose("2025-01-07");
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    choose(f->popWork, "pmi21");
    EXPECT_EQ(dialogs.texts(), QStringList { "결재가 완료되어 수정할 수 없습니다." });
    EXPECT_EQ(dialogs.shown().value(0).icon, QMessageBox::Information);
    // A shift from the menu passes the approval lock and saves without the rest balance.
    choose(f->popPart, "pmiN1");
    EXPECT_EQ(dialogs.texts(), QStringList {});
    EXPECT_EQ(rows("SELECT WORK_PART FROM QB020MS WHERE PLAN_DATE = '2025-01-07'"), QStringList { "N1" });
    EXPECT_EQ(stored(), QStringList { "2025-01-07|01||YNNN" });
}

TEST_F(QBI020Test, DeleteKeepsTheDayAndANewSaveInsertsUnapproved)
{
    // Two approvals don't stop the delete here, while one was enough to lock the day for the user
    // outside HR. The flags go with the row, so the later save starts again at NNNN.
    plan("2025-01-06", "01", "YYNN");
    openAt("2025-01-06");
    EXPECT_TRUE(f->bbtDelete->isEnabled());
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(
        dialogs.texts(), QStringList { "사원번호 : [10000001] 직원1\r계획일자 : 2025-01-06\r\r삭제 하시겠습니까?" });
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(field("FDATE"), "2025-01-06");
    EXPECT_EQ(field("REG_YN"), "N");
    EXPECT_EQ(field("WORK_KIND"), "");
    // The grid keeps a record for each day from 2024-12-16 to 2025-01-15, 16 + 15 = 31: a delete
    // empties the day's record but doesn't remove it.
    EXPECT_EQ(f->cdsDef->recordCount(), 31);
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    enter("21");
    // 8 rest days in the month (its weekend days; no holiday in the calendar here), none used.
    EXPECT_EQ(dialogs.texts(), QStringList { "당월 잔여 휴무: 7" });
    EXPECT_EQ(stored(), QStringList { "2025-01-06|21||NNNN" });
    EXPECT_EQ(field("REG_YN"), "Y");
    EXPECT_EQ(field("TEAM_APPR_OX"), "Ｘ");
    EXPECT_EQ(f->Mode, 1);
}

TEST_F(QBI020Test, ASavedPairedDayTurnsTheNextDayIntoItsPartner)
{
    // The next day already has a plan of kind 01, which shows that the partner kind 92 replaces an
    // existing plan and doesn't merely fill an empty day.
    plan("2025-01-07", "01");
    openAt("2025-01-06");
    enter("91");
    EXPECT_EQ(stored(), (QStringList { "2025-01-06|91||NNNN", "2025-01-07|92||NNNN" }));
    EXPECT_EQ(field("FDATE"), "2025-01-06");
    EXPECT_EQ(field("WORK_KIND_NAME"), "계획휴무");
    f->cdsDef->locate("FDATE", { "2025-01-07" });
    EXPECT_EQ(field("WORK_KIND_NAME"), "계획근무");
}

// The kinds the look-up leaves out and are only typed stay when typed; outside HR the half
// substitute rest '42', which neither the menu nor that user's look-up offers, does not.
TEST_F(QBI020Test, ATypedKindStaysOnlyWhenTheLookUpLeavesItToTyping)
{
    // Both kinds get a code row, so the refusal of '42' below can't be put down to a missing code.
    exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q045', '42', '반대체휴무'), ('Q045', '37', "
         "'영업휴가')");
    asUser(false);
    openAt("2025-01-06");
    enter("42");
    EXPECT_EQ(dialogs.texts(), QStringList { "근태구분을 입력하세요." });
    EXPECT_TRUE(stored().isEmpty());
    driver->press(Qt::Key_F8);
    enter("37");
    EXPECT_EQ(stored(), QStringList { "2025-01-06|37||NNNN" });
    asUser(true);
    openAt("2025-01-08");
    enter("42");
    EXPECT_EQ(stored(), (QStringList { "2025-01-06|37||NNNN", "2025-01-08|42||NNNN" }));
}

TEST_F(QBI020Test, MealsNeedALateShiftOrARestDayAheadOutsideHr)
{
    asUser(false);
    plan("2025-01-06", "01");
    plan("2025-01-08", "21");
    plan("2025-01-03", "21");
    openAt("2025-01-06");
    const int meal = column("간편식수량");
    dialogs.clear();
    // The 6th is a working day on F10, which starts at 09:00, so neither ground for a meal holds
    // and the grid falls back to the menu of kinds.
    f->rgrDefMouseDown(meal);
    EXPECT_EQ(dialogs.texts(), QStringList { "간편식 선택 불가" });
    EXPECT_EQ(f->GridMenu, f->popWork);
    // A rest day six days ahead: TERM 7.
    choose("2025-01-08");
    dialogs.clear();
    f->rgrDefMouseDown(meal);
    EXPECT_EQ(dialogs.texts(), QStringList {});
    EXPECT_EQ(f->GridMenu, f->popMeal);
    choose(f->popMeal, "pmiMeal1");
    EXPECT_EQ(dialogs.texts(), QStringList {});
    EXPECT_EQ(field("MEAL_CNT"), "1개");
    // A rest day tomorrow: TERM 2.
    choose("2025-01-03");
    dialogs.clear();
    f->rgrDefMouseDown(column("근태구분"));
    f->rgrDefMouseDown(meal);
    EXPECT_EQ(dialogs.texts(), QStringList { "간편식 선택 불가" });
    EXPECT_EQ(stored(), (QStringList { "2025-01-03|21||NNNN", "2025-01-06|01||NNNN", "2025-01-08|21|1|NNNN" }));
}

TEST_F(QBI020Test, TheDaysOvertimeGoesWithTheChangeUnlessApproved)
{
    plan("2025-01-06", "01");
    plan("2025-01-07", "01");
    // The two rows differ in the day and in AFF_APPR_YN: the unapproved overtime of the 6th is
    // deleted along with the plan change, while the approved one of the 7th blocks it.
    exec("INSERT INTO QB060MS (WORK_DATE, EMP_NO, AFF_APPR_YN) VALUES ('2025-01-06', '10000001', 'N'), "
         "('2025-01-07', '10000001', 'Y')");
    openAt("2025-01-06");
    choose(f->popWork, "pmi22");
    // Kind 22 costs half a day: 8 - 0.5 = 7.5, and 8 - 0.5 - 0.5 = 7 for the second day. That
    // second balance appears before the overtime check refuses the save, so the message alone
    // doesn't prove that a plan was stored.
    EXPECT_EQ(dialogs.texts(), QStringList { "당월 잔여 휴무: 7.5" });
    EXPECT_EQ(rows("SELECT WORK_DATE FROM QB060MS"), QStringList { "2025-01-07" });
    choose("2025-01-07");
    choose(f->popWork, "pmi22");
    EXPECT_EQ(dialogs.texts(),
        (QStringList {
            "당월 잔여 휴무: 7", "[2025-01-07] 결재된 연장근로 자료가 존재하므로, 근무계획을 저장 할수 없습니다." }));
    EXPECT_EQ(stored(), (QStringList { "2025-01-06|22||NNNN", "2025-01-07|01||NNNN" }));
    EXPECT_EQ(field("WORK_KIND"), "01");
    EXPECT_EQ(rows("SELECT WORK_DATE FROM QB060MS"), QStringList { "2025-01-07" });
    // Deleting the day is refused as well.
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(
        dialogs.texts().value(1), "[2025-01-07] 결재된 연장근로 자료가 존재하므로, 근무계획을 삭제 할수 없습니다.");
    EXPECT_EQ(stored().size(), 2);
}

TEST_F(QBI020Test, TheMonthsRestDaysAreThoseOfTheBalanceRow)
{
    // 2025-01-01 is a Wednesday holiday of the calendar, 2025-03-01 a Saturday holiday of Z0013.
    exec("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE, HOLIDAY_NAME) VALUES ('20250101', '4', '신정')");
    exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0013', '20250301', '삼일절')");
    for (const char *month : { "202501", "202502", "202503" }) {
        SCOPED_TRACE(month);
        // The procedure has to run first, since the query below reads the QB100MS row it writes.
        insa::db::StoredProc proc(db(), "PR_QBI100_01");
        proc.setParam("pWORK_MONT", month);
        proc.setParam("pEMP_NO", "10000001");
        proc.setParam("pDEL_YN", "N");
        proc.setParam("pRE_CALC_YN", "N");
        proc.setParam("pU_EMP_NO", "10240001");
        proc.setParam("pU_IP", "10.1.2.3");
        proc.execProc();
        const QString balance
            = rows(QStringLiteral("SELECT WEEK_HOLI + SAT_HOLI + PAY_HOLI FROM QB100MS WHERE WORK_MONT = '%1'")
                       .arg(QLatin1String(month)))
                  .value(0);
        openAt(month == QLatin1String("202501")    ? "2025-01-06"
                : month == QLatin1String("202502") ? "2025-02-03"
                                                   : "2025-03-03",
            month);
        EXPECT_EQ(f->wlbRestDays->text(), balance + "개");
    }
    // The loop ends on 202503, which runs from 2025-02-16 to 2025-03-15 and has eight weekend
    // days: February 16, 22, 23 and March 1, 2, 8, 9, 15. The holiday on Saturday March 1 adds no
    // ninth. The fixed figure also catches an error that the label and the balance row share.
    EXPECT_EQ(f->wlbRestDays->text(), "8개");
}

TEST_F(QBI020Test, GenerationFillsTheTypedPeriodWithinTheMonth)
{
    // This day already has leave, and generation must pass over it: it fills days without a plan
    // and leaves existing ones as they are.
    plan("2025-01-13", "32");
    openAt("2025-01-13");
    EXPECT_TRUE(f->bbtCreatePlan->isEnabled());
    driver->click("Chk_Create_date");
    EXPECT_TRUE(f->medSearchWORK_BGN_DATE_From->isEnabled());
    f->medSearchWORK_BGN_DATE_From->setText("2025-01-10");
    // The end lies past the plan month and is cut to its last day, 2025-01-15. Of the six days
    // left, the 10th, 14th and 15th get 01, the weekend of the 11th and 12th gets 21, and the 13th
    // keeps its 32.
    f->medSearchWORK_END_DATE_From->setText("2025-02-20");
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtCreatePlan");
    EXPECT_EQ(dialogs.texts(),
        QStringList { "계획년월 : 2025-01\r사원번호 : [10000001] 직원1\r\r미입력된 계획 자료를 생성 하시겠습니까?" });
    EXPECT_EQ(stored(),
        (QStringList { "2025-01-10|01||NNNN", "2025-01-11|21||NNNN", "2025-01-12|21||NNNN", "2025-01-13|32||NNNN",
            "2025-01-14|01||NNNN", "2025-01-15|01||NNNN" }));
    EXPECT_EQ(field("FDATE"), "2025-01-13");
    EXPECT_EQ(f->cdsDef->locate("FDATE", { "2025-01-11" }) ? field("WORK_PART_NAME") : QString(), "주간");
    snapshot(f, "QBI020");
    // A period that is not a date is refused before anything is written.
    f->medSearchWORK_END_DATE_From->setText("2025-13-01");
    dialogs.clear();
    driver->click("bbtCreatePlan");
    EXPECT_EQ(dialogs.texts(), QStringList { "계획생성기간을 제대로 입력하세요." });
    driver->press(Qt::Key_F8);
    EXPECT_FALSE(f->Chk_Create_date->isChecked());
    EXPECT_TRUE(f->medSearchWORK_BGN_DATE_From->isBlank());
}

TEST_F(QBI020Test, SavedAnnualLeaveShowsTheBalanceAndHrSeesTheLaterDays)
{
    // One day of leave is granted, and after the menu choice three are planned, the 6th, 9th and
    // 10th: 1 - 3 = -2. The save goes through in spite of the negative balance, and the panel
    // lists the two days after the 6th.
    exec("INSERT INTO QB100MS (WORK_MONT, EMP_NO, YEAR_HOLI, MONT_HOLI, T_YEAR_HOLI, P_MONT_HOLI) VALUES ('202501', "
         "'10000001', 1, 0, 0, 0)");
    plan("2025-01-09", "32");
    plan("2025-01-10", "32");
    openAt("2025-01-06");
    choose(f->popWork, "pmi32");
    EXPECT_EQ(dialogs.texts(), QStringList { "잔여 년차: -2" });
    EXPECT_TRUE(f->panYear->isVisible());
    EXPECT_EQ(f->cdsYear->recordCount(), 2);
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    f->cdsYear->locate("PLAN_DATE", { "2025-01-10" });
    f->rgrYearDblClick();
    EXPECT_EQ(dialogs.texts(),
        QStringList { "사원번호 : [10000001] 직원1\r근태일자 : 2025-01-10\r년차를\r\r삭제 하시겠습니까?" });
    EXPECT_FALSE(f->panYear->isVisible());
    EXPECT_EQ(stored(), (QStringList { "2025-01-06|32||NNNN", "2025-01-09|32||NNNN" }));
}

TEST_F(QBI020Test, TheWeeklyRestRulesOnTheEditAndTheMenu)
{
    asUser(false);
    exec("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, MIN_HOLI_CNT) "
         "VALUES ('1', '2025-01-06', '2025-01-12', 5, 2, 2)");
    for (const char *day : { "2025-01-06", "2025-01-07", "2025-01-08", "2025-01-09", "2025-01-10", "2025-01-11" })
        plan(QString::fromLatin1(day), "01");
    openAt("2025-01-12");
    enter("01");
    // The edit answers twice: the weekly rule rejects 01, then the save finds the kind empty. The
    // menu below checks the same rule with a single message.
    EXPECT_EQ(dialogs.texts(), (QStringList { "주1회 휴무는 필수입니다.", "근태구분을 입력하세요." }));
    EXPECT_EQ(stored().size(), 6);
    driver->press(Qt::Key_F8);
    EXPECT_EQ(f->Mode, 1);
    choose(f->popWork, "pmi01");
    EXPECT_EQ(dialogs.texts(), QStringList { "주1회는 휴무입니다." });
    EXPECT_EQ(field("WORK_KIND"), "");
    EXPECT_EQ(stored().size(), 6);
    choose(f->popWork, "pmi21");
    EXPECT_EQ(dialogs.texts(), QStringList { "당월 잔여 휴무: 7" });
    EXPECT_EQ(stored().value(6), "2025-01-12|21||NNNN");
    // After the deadline of the week (18:00 nine days before its end) the menu is closed.
    f->NowForRules = "2025-01-03 18:01";
    choose(f->popWork, "pmi22");
    EXPECT_EQ(dialogs.texts(),
        QStringList { "계획일자 : 2025-01-12\r\r입력 마감 시간이 지났습니다.\r(인사팀에 문의 하세요)" });
    EXPECT_EQ(stored().value(6), "2025-01-12|21||NNNN");
}

TEST_F(QBI020Test, CondolenceLeaveStaysOffTheNationalHolidays)
{
    openAt("2025-03-01", "202503");
    enter("36");
    // QStringList(2, text) is a list with the same text twice: the edit shows the refusal two
    // times, the menu below once.
    EXPECT_EQ(dialogs.texts(), QStringList(2, "국경일에는 경조휴가가 적용되지 않습니다."));
    EXPECT_TRUE(stored().isEmpty());
    driver->press(Qt::Key_F8);
    choose(f->popWork, "pmi36");
    EXPECT_EQ(dialogs.texts(), QStringList { "국경일에는 경조휴가가 적용되지 않습니다." });
    EXPECT_EQ(field("WORK_KIND"), "");
    choose("2025-03-03");
    choose(f->popWork, "pmi36");
    EXPECT_EQ(dialogs.texts(), QStringList {});
    // The row goes under 202503 because 2025-03-03 lies in that month's period, and it shows that
    // the refusal hung on the day, not on kind 36.
    EXPECT_EQ(rows("SELECT PLAN_MONT, PLAN_DATE, WORK_KIND FROM QB020MS"), QStringList { "202503|2025-03-03|36" });
}

} // namespace
