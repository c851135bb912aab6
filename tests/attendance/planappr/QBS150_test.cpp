/*
 * Drives the monthly plan approval screen through its buttons, checkboxes and keys, and compares
 * the recorded dialogs, the datasets and the QB020MS rows with fixed expectations. SetUp writes
 * the plan rows; searchAt opens the form, searches 202503 and leaves the form in f, which days and
 * the tests then read. days shows what the screen displays and flags what is stored, so a test can
 * check either side of an action. The approval steps depend on their order, because team, division
 * and HR each look at flags set by the other levels.
 */
#include "attendance/plans/QBP150.h"
#include "attendance/plans/QBS150.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "tests/attendance/screens/ScreenFixture.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// Plan month 202503 (2025-02-16 .. 2025-03-15). 객실팀 (2400): 10000001, 10000002; 식음팀 (2300):
// 10000003. Each plans 03-10 '01', 03-11 '21', 03-12 '22'; nobody plans 03-13; 10000001 plans
// 03-14 '01'. The approval period is 2025/03/10 ~ 2025/03/11.
class QBS150Test : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Pay day 16 is what makes plan month 202503 run from 02-16 to 03-15; the report test
        // checks that range.
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        exec("UPDATE QA160MS_DATE SET DEPT_TYPE = '3'");
        for (const char *code : { "01:정상근무", "21:주휴", "22:오전반차" }) {
            const QStringList c = QString::fromUtf8(code).split(':');
            // The SELECT needs a row in QJ010MS to produce anything, so the pay date has to be
            // inserted first. NOT EXISTS keeps a code that is already there, with its own name,
            // instead of adding it twice.
            exec(
                QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) SELECT 'Q045', '%1', '%2' FROM QJ010MS "
                               "WHERE NOT EXISTS (SELECT 1 FROM ZX010MS WHERE HEAD = 'Q045' AND DETAIL = '%1')")
                    .arg(c[0], c[1]));
        }
        employee("10000001", "2400");
        employee("10000002", "2400");
        employee("10000003", "2300");
        for (const char *e : { "10000001", "10000002", "10000003" })
            for (const char *day : { "2025-03-10:01", "2025-03-11:21", "2025-03-12:22" })
                plan(e, day);
        // Planned by 10000001 alone, so in the 03-14 column one employee of 2400 has a kind and
        // the other has none.
        plan("10000001", "2025-03-14:01");
    }

    void employee(const char *emp, const char *dept)
    {
        // The last digit of the number tells the names apart: 10000002 becomes 직원2.
        exec(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE) "
                            "VALUES ('%1', '직원%2', '02', '%3', '2020-01-01')")
                 .arg(QLatin1String(emp), QLatin1String(emp).right(1), QLatin1String(dept)));
        // Both appointment tables get the same row, with the department that QA010MS also names.
        for (const char *table : { "QA140MS", "QA140HS" })
            exec(QStringLiteral("INSERT INTO %3 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) "
                                "VALUES ('%1', '2020010101', '2020-01-01', '01', '%2')")
                     .arg(QLatin1String(emp), QLatin1String(dept), QLatin1String(table)));
    }
    void plan(const char *emp, const char *dayKind)
    {
        // The argument joins date and kind with a colon, which an ISO date does not contain:
        // "2025-03-11:21" gives the date 2025-03-11 and the kind 21.
        const QStringList p = QString::fromLatin1(dayKind).split(':');
        // BON_APPR_YN is left out and stays null until the division approves; flags prints that
        // null as '-'.
        exec(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, AFF_APPR_YN, "
                            "FINA_APPR_YN) VALUES ('202503', '%1', '%2', '%3', 'N', 'N', 'N')")
                 .arg(QLatin1String(emp), p[0], p[1]));
    }
    void duty(const char *code)
    {
        exec(QStringLiteral("UPDATE QA010MS SET EMP_DUTY_CODE = '%1' WHERE EMP_NO = '10240001'")
                 .arg(QLatin1String(code)));
    }

    // Searches 202503 with the approval period and chooses the department.
    TfrmQBS150 *searchAt(const char *dept = "2400")
    {
        f = open<TfrmQBS150>();
        f->medSearchPLAN_MONT->setText("202503");
        f->medSearchWORK_BGN_DATE_From->setText("20250310");
        f->medSearchWORK_END_DATE_From->setText("20250311");
        driver->press(Qt::Key_F3);
        f->cdsDept->locate("DEPT_CODE", { QString::fromLatin1(dept) });
        // Drops whatever opening and searching recorded, so that a test can compare the complete
        // list of its own messages.
        dialogs.clear();
        return f;
    }

    // One employee's (or marks row's) day cells 03-10 .. 03-14.
    QString days(const char *empNo)
    {
        // locate moves the current row, and the field reads below depend on it. The marks rows
        // carry their label in EMP_NO, so they are found by that text, inner spaces included; "-"
        // means that no such row is listed.
        if (!f->cdsDef->locate("EMP_NO", { QString::fromUtf8(empNo) }))
            return "-";
        QStringList out;
        // Five cells give four commas whatever is blank: ",주휴,오전,," has text on 03-11 and 03-12
        // only.
        for (const char *d : { "0310", "0311", "0312", "0313", "0314" })
            out << f->cdsDef->fieldByName(QStringLiteral("WORK_KIND_NAME_") + d).asString();
        return out.join(u',');
    }

    QStringList flags()
    {
        // COALESCE keeps a null division flag distinct from an 'N'. The dates are those of the
        // approval period, so 03-12 and 03-14 do not appear here.
        return rows("SELECT EMP_NO, PLAN_DATE, TEAM_APPR_YN, COALESCE(BON_APPR_YN, '-'), AFF_APPR_YN, FINA_APPR_YN "
                    "FROM QB020MS "
                    "WHERE PLAN_DATE IN ('2025-03-10', '2025-03-11') ORDER BY EMP_NO, PLAN_DATE");
    }

    // Set by searchAt, or directly by a test; days reads it and therefore needs an open form.
    TfrmQBS150 *f = nullptr;
};

TEST_F(QBS150Test, DayCellsAndTheMarksRows)
{
    searchAt();
    ASSERT_EQ(f->RecordCount, 6); // two employees and the four marks rows
    EXPECT_EQ(days("10000001"), ",주휴,오전,,"); // '01' days blank
    EXPECT_EQ(days("팀    장"), "Ｘ,Ｘ,Ｘ,,Ｘ"); // no plan rows on 03-13
    // Written behind the open form. 03-11 is approved for both employees of 2400, and 03-14 for
    // the one who plans it.
    exec("UPDATE QB020MS SET TEAM_APPR_YN = 'Y' WHERE PLAN_DATE IN ('2025-03-11', '2025-03-14') AND EMP_NO <> "
         "'10000003'");
    // Ticking the box also reads the data again: the Ｏ marks below come from the update above,
    // without a new search.
    f->chkAllWork->setChecked(true);
    EXPECT_EQ(days("10000001"), "정상,주휴,오전,,정상");
    EXPECT_EQ(days("팀    장"), "Ｘ,Ｏ,Ｘ,,Ｏ");
    // The final level keeps its Ｘ, because the update set the team flag alone.
    EXPECT_EQ(days("최    종"), "Ｘ,Ｘ,Ｘ,,Ｘ");
    // 10000003 belongs to 2300 and is not listed under 2400.
    EXPECT_EQ(days("10000003"), "-");
    snapshot(f, "QBS150");
}

TEST_F(QBS150Test, TheApprovalSequenceOfTheLevels)
{
    searchAt();
    // The answer is queued before the click that opens the question.
    dialogs.answer(QMessageBox::Yes);
    f->bbtTEAMApproveComplete->click();
    // last() skips the question, which is recorded before the completion message.
    EXPECT_EQ(dialogs.texts().last(), "[20250310 ~ 20250311] 계획근태  결재가 완료 되었습니다.");
    EXPECT_EQ(f->cdsDept->fieldByName("DEPT_CODE").asString(), "2400"); // back on the same department
    f->bbtApproveComplete->click(); // HR without "인사": the division of 객실팀
    f->chkAppr->setChecked(true);
    f->bbtApproveComplete->click(); // HR: every department where the division approved
    // The three clicks set TEAM_APPR_YN, BON_APPR_YN and AFF_APPR_YN in turn. 10000003 had no
    // division approval, so the HR click over the departments passes it by and its division flag
    // is still null.
    EXPECT_EQ(flags(),
        QStringList({ "10000001|2025-03-10|Y|Y|Y|N", "10000001|2025-03-11|Y|Y|Y|N", "10000002|2025-03-10|Y|Y|Y|N",
            "10000002|2025-03-11|Y|Y|Y|N", "10000003|2025-03-10|N|-|N|N", "10000003|2025-03-11|N|-|N|N" }));
    // One distinct row means that the HR-approved rows carry the same user and address stamp.
    EXPECT_EQ(rows("SELECT DISTINCT U_EMP_NO, U_IP FROM QB020MS WHERE AFF_APPR_YN = 'Y'"),
        QStringList({ "10240001|10.1.2.3" }));

    // The team level is closed after HR; the division's withdrawal is refused under HR's approval.
    dialogs.clear();
    f->bbtTEAMApproveComplete->click();
    // A single text shows that the refusal comes without a question before it.
    EXPECT_EQ(dialogs.texts(), QStringList({ "[2025-03] 이미 인사팀 계획근태  결재가 완료 되었습니다." }));
    f->chkAppr->setChecked(false);
    dialogs.clear();
    f->bbtApproveCancel->click();
    EXPECT_EQ(dialogs.texts(),
        QStringList({ "[20250310 ~ 20250311] 상위 결재가 완료되었으므로, 계획근태 결재취소를 할수 없습니다." }));
    f->chkAppr->setChecked(true);
    // Approvals are withdrawn from the top down. While AFF_APPR_YN is 'Y' the division is refused,
    // and while BON_APPR_YN is 'Y' the team is refused, so HR has to go first.
    f->bbtApproveCancel->click(); // HR withdraws its own
    f->chkAppr->setChecked(false);
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    f->bbtTeamApproveCancel->click(); // the division's approval still stands
    EXPECT_EQ(
        dialogs.texts().last(), "[20250310 ~ 20250311] 상위 결재가 완료되었으므로, 계획근태 결재취소를 할수 없습니다.");
    // With HR's approval gone the division may withdraw, and after it the team; the count of zero
    // covers the three levels.
    f->bbtApproveCancel->click();
    dialogs.answer(QMessageBox::Yes);
    f->bbtTeamApproveCancel->click();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB020MS WHERE TEAM_APPR_YN = 'Y' OR BON_APPR_YN = 'Y' OR AFF_APPR_YN = 'Y'"),
        QStringList({ "0" }));
}

TEST_F(QBS150Test, ClosedOvertimeStopsTheTeamButtonsOnly)
{
    // Approved at the three levels, so that the HR withdrawal further down has something to take
    // back.
    exec("UPDATE QB020MS SET TEAM_APPR_YN = 'Y', BON_APPR_YN = 'Y', AFF_APPR_YN = 'Y'");
    // OT_CLOS alone is '1', so the refusals can come from the overtime closing and not from the
    // other two.
    exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202503', '0', '1', '0')");
    searchAt();
    f->bbtTEAMApproveComplete->click();
    f->bbtTeamApproveCancel->click();
    EXPECT_EQ(dialogs.texts(),
        QStringList({ "[2025-03] 월OT 마감이 완료되었으므로, OT 자료를 결재 할수 없습니다.",
            "[2025-03] 월OT 마감이 완료되었으므로, OT 자료를 결재취소 할수 없습니다." }));
    EXPECT_EQ(dialogs.shown().last().caption, "결재취소불가");
    f->chkAppr->setChecked(true);
    f->bbtApproveCancel->click();
    // The count is limited to the approval period because the update above also approved days
    // outside it.
    EXPECT_EQ(
        rows("SELECT COUNT(*) FROM QB020MS WHERE AFF_APPR_YN = 'Y' AND PLAN_DATE IN ('2025-03-10', '2025-03-11')"),
        QStringList({ "0" }));
}

TEST_F(QBS150Test, PeriodChecksAndButtonsBeforeASearch)
{
    f = open<TfrmQBS150>();
    EXPECT_FALSE(f->bbtTEAMApproveComplete->isEnabled());
    // Typed through the driver, since leaving the field is what fills the end date: 03-10 plus
    // seven days is 03-17.
    driver->type("medSearchWORK_BGN_DATE_From", "20250310");
    driver->focus("medSearchPLAN_MONT");
    EXPECT_EQ(f->medSearchWORK_END_DATE_From->text(), "20250317");
    // The driver is let go before the form is deleted; opening the next form in searchAt supplies
    // a new one.
    driver.reset();
    delete f;

    searchAt();
    EXPECT_TRUE(f->bbtTEAMApproveComplete->isEnabled());
    // Two ways to be invalid: 02-30 is no calendar date, and 03-09 lies before the start on 03-10.
    // The team button and the upper-level button both check the period.
    f->medSearchWORK_END_DATE_From->setText("20250230");
    f->bbtTEAMApproveComplete->click();
    f->medSearchWORK_END_DATE_From->setText("20250309");
    f->bbtApproveComplete->click();
    EXPECT_EQ(dialogs.texts(),
        QStringList({ "결재기간을 제대로 입력하세요. [20250310 ~ 20250230]",
            "결재기간을 제대로 입력하세요. [20250310 ~ 20250309]" }));
    // plan leaves U_EMP_NO null, so a zero count shows that neither click updated a row.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB020MS WHERE U_EMP_NO IS NOT NULL"), QStringList({ "0" }));
}

TEST_F(QBS150Test, RestDayCheck)
{
    searchAt();
    f->medSearchWORK_END_DATE_From->setText("20250312");
    f->BitBtn3->click();
    EXPECT_TRUE(f->panResult->isVisibleTo(f));
    // For 03-10 to 03-12 a '01' counts 0, a '21' counts 1 and a '22' counts 0.5. The three
    // employees include 10000003, so the check is not limited to the chosen department.
    EXPECT_EQ(f->cdsNon->recordCount(), 3); // 1.5 rest days each
    EXPECT_EQ(f->cdsNon->fieldByName("WEEK_CNT").asString(), "1.5");
    exec("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES ('202503', '10000003', '2025-03-09', "
         "'21')");
    // Starting on 03-09 brings in the added '21': 10000003 now has 2.5 rest days and drops out,
    // while the other two stay at 1.5.
    f->medSearchWORK_BGN_DATE_From->setText("20250309");
    f->BitBtn3->click();
    EXPECT_EQ(f->cdsNon->recordCount(), 2);
    // Nobody has a plan row on 03-13, so the list is empty; a message appears and the result panel
    // is hidden again.
    f->medSearchWORK_BGN_DATE_From->setText("20250313");
    f->medSearchWORK_END_DATE_From->setText("20250313");
    dialogs.clear();
    f->BitBtn3->click();
    EXPECT_EQ(dialogs.texts(), QStringList({ "주2일 이하 휴무자가 없습니다." }));
    EXPECT_FALSE(f->panResult->isVisibleTo(f));
}

TEST_F(QBS150Test, ScheduleReportsAndTheAllDepartmentsExport)
{
    searchAt();
    // The same parameters serve the five reports: approval period, department code and name, plan
    // month, the month before it, and the plan month's dates in short and long form.
    const QString params
        = "/rp [20250310][20250311][2400][객실팀][202503][202502][(02/16~03/15)][(2025-02-16~2025-03-15)]";
    // The boxes have a precedence: team wins over OT, and chk_All wins over both. hr selects the
    // second button instead of a box.
    const struct
    {
        bool ot, team, all, hr;
        const char *file;
    } cases[] = {
        { false, false, false, false, "plan_schedule_week.mrd" },
        { true, false, false, false, "plan_schedule_OT.mrd" },
        { true, true, false, false, "plan_schedule_week_team.mrd" },
        { true, true, true, false, "plan_schedule_week_All.mrd" },
        { false, false, false, true, "plan_schedule_week_si.mrd" },
    };
    for (const auto &c : cases) {
        // The three boxes are set in each pass, so nothing carries over from the case before.
        f->chkOT->setChecked(c.ot);
        f->chkTeam->setChecked(c.team);
        f->chk_All->setChecked(c.all);
        (c.hr ? f->BitBtn2 : f->BitBtn1)->click();
        // The viewer is a top-level window of its own, so it is looked up in the application; the
        // visibility test skips viewers that an earlier pass has closed.
        TfrmQBP150 *viewer = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<TfrmQBP150 *>(w); v && v->isVisible())
                viewer = v;
        ASSERT_TRUE(viewer) << c.file;
        EXPECT_EQ(viewer->ReportParams, params);
        EXPECT_EQ(viewer->DefinitionFile(), QString::fromLatin1(c.file));
        viewer->close();
        QApplication::processEvents();
    }

    f->chkExcelAllData->setChecked(true);
    dialogs.answerFile(QDir::temp().filePath("insa_qbs150_test.xls"));
    f->DoExcel();
    // Three employees, although the chosen department has two: the ticked box extends the export
    // to the other departments.
    ASSERT_EQ(f->cdsExcel->recordCount(), 3);
    ASSERT_TRUE(f->cdsExcel->locate("EMP_NO", { QStringLiteral("10000003") }));
    EXPECT_EQ(f->cdsExcel->fieldByName("DEPT_NAME").asString(), "식음팀");
    EXPECT_EQ(f->cdsExcel->fieldByName("WORK_KIND_NAME_0311").asString(), "주휴");
}

} // namespace
