/*
 * Drives the overtime application screen against a seeded database, using the keys and fields a
 * user would use, and checks the resulting dialogs, datasets and rows. SetUp writes the base data,
 * a test adds the applications, approvals or closings it needs, and openOn then opens the form,
 * searches and selects one day, department and employee. The tests share the form pointer f and
 * the recorded dialogs, which they clear before a step so that only that step's messages are
 * compared. Rows that the search itself must see have to be inserted before openOn; later ones
 * test what a button reads at the moment it is pressed.
 */
#include "tests/attendance/screens/ScreenFixture.h"

#include "framework/lookup/PopupBtn.h"
#include "overtime/QBI065.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

#include <gtest/gtest.h>

namespace {

// Pay day 01, so the month 2025-02 runs through January 2025; the week 2025-01-06 .. 01-12 has the
// cap 12. Department 2300 has 김철수 (day shift 09:00-17:00) and 이영희 (night shift 22:00-06:00
// with 2 fixed overtime and 6 night hours) on 2025-01-08; 이영희 already applied 9 hours on 01-06.
class QBI065Test : public ScreenFixture
{
protected:
    // The base fixture runs first because the inserts and updates below build on it. The plan rows
    // at the end of the loop cover 2025-01-08 alone, so that is the one day on which the two
    // employees have a planned work part.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('01')");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('Q043', '01', '주간', '0900'), "
             "('Q043', 'NT', '야간', '2200'), ('Q045', '01', '정상', NULL)");
        exec(
            "INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, WORK_O_TIME, WORK_N_TIME, "
            "USE_YN) VALUES ('2024-01-01', '2300', '01', '0900', '1700', '0', '0', 'Y'), "
            "('2024-01-01', '2300', 'NT', '2200', '0600', '2', '6', 'Y')");
        exec("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, MAX_HOUR_CNT) VALUES "
             "('1', '2025-01-06', '2025-01-12', 12)");
        const struct
        {
            const char *no, *name, *part;
        } staff[] = { { "10250001", "김철수", "01" }, { "10250002", "이영희", "NT" } };
        for (const auto &e : staff) {
            exec(QStringLiteral(
                "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_POS_CODE, EMP_AFF_DEPT_CODE, "
                "EMP_ENT_DATE) VALUES ('%1', '%2', '02', '15', '2300', '2020-01-01')")
                     .arg(QLatin1String(e.no), QString::fromUtf8(e.name)));
            exec(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('%1', '1', "
                                "'2020-01-01', '01')")
                     .arg(QLatin1String(e.no)));
            exec(QStringLiteral(
                "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_KIND_CODE, ANN_POS_CODE, "
                "ANN_AFF_DEPT_CODE) VALUES ('%1', '1', '2020-01-01', '01', '02', '15', '2300')")
                     .arg(QLatin1String(e.no)));
            exec(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES "
                                "('202502', '%1', '2025-01-08', '01', '%2')")
                     .arg(QLatin1String(e.no), QLatin1String(e.part)));
        }
        // These 9 hours leave 이영희 3 hours below the week's cap of 12. The generation test relies
        // on that: her 2 fixed hours still fit.
        applied("2025-01-06", "10250002", "9");
    }

    // The hours go into the SQL without quotes, so they must be numeric text. Each row carries
    // SECT_APPR_YN 'Y', which is why the delete test is asked about an approval already given;
    // hrApproved sets AFF_APPR_YN, the mark that locks the day.
    void applied(const char *day, const char *empNo, const char *hours, const char *hrApproved = "N")
    {
        exec(QStringLiteral(
            "INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, BIGO, "
            "SECT_APPR_YN, PART_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '0900', "
            "'2100', %3, 0, '행사', '본관', 'Y', 'N', 'N', '%4', 'N')")
                 .arg(QLatin1String(day), QLatin1String(empNo), QLatin1String(hours), QLatin1String(hrApproved)));
    }

    // Opens the screen as an HR user or not, searches 2025-02 and selects 2025-01-08, 2300 and
    // the employee.
    void openOn(bool hr, const char *empNo, const QString &searchEmpNo = {})
    {
        // The user is set before the form opens, so the form starts with the rights under test.
        setUser(hr);
        // 10240001 is the signed-in employee, the one that saved rows name in U_EMP_NO. Moving the
        // number to 2300 makes the seeded department the user's own, which a user outside HR needs
        // in order to find it.
        exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '2300' WHERE EMP_NO = '10240001'");
        f = open<TfrmQBI065>();
        f->WorkVar.Today = QStringLiteral("2025-01-01"); // the whole week lies ahead: applied overtime counts
        f->medSearchWORK_MONT->setText("202502");
        f->edtSearchEMP_NO->setText(searchEmpNo);
        driver->press(Qt::Key_F3);
        // The order follows the dependence of the lists: the day determines the departments, and
        // the department the employees. A failed ASSERT ends this helper only, not the calling
        // test.
        ASSERT_TRUE(f->cdsDate->locate("FDATE", { "2025-01-08" }));
        ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { "2300" }));
        ASSERT_TRUE(f->cdsDef->locate("EMP_NO", { QLatin1String(empNo) }));
    }

    // Edit, the times typed (leaving the end time computes the hours), reason and place, Save.
    void apply(const QString &start, const QString &end)
    {
        driver->press(Qt::Key_F5);
        // The start goes in first, because leaving the end time computes the hours from both.
        driver->type("dedBGN_TIME", start);
        driver->type("dedEND_TIME", end);
        driver->type("dedOT_REAS", "행사 준비");
        driver->type("dedBIGO", "본관");
        // Clearing here leaves only the messages of Save for the test to compare.
        dialogs.clear();
        driver->press(Qt::Key_F2);
    }

    // Gives the caption of the first dialog since the last clear, or an empty string if none
    // appeared, so a test can expect "" for a silent success.
    QString shownCaption() const { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().first().caption; }

    TfrmQBI065 *f = nullptr;
};

TEST_F(QBI065Test, TheListsShowThePeriodAndASearchedNumberNarrowsOnlyTheCounts)
{
    openOn(true, "10250001", "10250001");
    EXPECT_EQ(f->cdsDate->recordCount(), 31);
    f->cdsDate->locate("FDATE", { "2025-01-11" });
    EXPECT_EQ(f->cdsDate->fieldByName("DAY_OF_WEEK").asString(), "토");
    f->cdsDate->locate("FDATE", { "2025-01-08" });
    ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { "2300" }));
    // The search number 10250001 reduces the department's count to 1, while the employee list
    // below still holds both.
    EXPECT_EQ(f->cdsDept->fieldByName("EMP_CNT").asString(), "1");
    EXPECT_EQ(f->cdsDef->recordCount(), 2);
    // Moving to another day comes back to the same department and employee.
    f->cdsDef->locate("EMP_NO", { "10250002" });
    f->cdsDate->locate("FDATE", { "2025-01-09" });
    f->cdsDate->locate("FDATE", { "2025-01-08" });
    EXPECT_EQ(f->cdsDept->fieldByName("DEPT_CODE").asString(), "2300");
    EXPECT_EQ(f->cdsDef->fieldByName("EMP_NO").asString(), "10250002");
    // The 6 night hours come from work part NT in QB010MS, reached through her plan for the day.
    EXPECT_EQ(f->cdsDef->fieldByName("WORK_N_TIME").asString(), "6");
    snapshot(f, "QBI065");
}

TEST_F(QBI065Test, TheWeeklyCapHoldsUsersOutsideHrOnly)
{
    // With 9 hours already applied on 01-10, the 3.5 hours typed below make 12.5 for the week,
    // just over the cap of 12.
    applied("2025-01-10", "10250001", "9");
    const struct
    {
        bool hr;
        const char *caption, *text;
    } cases[] = { { false, "입력불가", "1주일 연장시간:12시간을 초과할수 없습니다." }, { true, "", "" } };
    // The refused case has to run first: it expects no row on 01-08, and the HR case leaves one
    // behind for the final check.
    for (const auto &c : cases) {
        openOn(c.hr, "10250001");
        apply("0900", "2100");
        EXPECT_EQ(f->cdsDef->fieldByName("DAY_E_OT").asString().toDouble(), 3.5);
        EXPECT_EQ(shownCaption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(dialogs.texts().join(u'|'), QString::fromUtf8(c.text));
        // Mode 2 is editing and 1 is browsing: a refused Save keeps the user's input open, a
        // successful one returns to the list.
        EXPECT_EQ(f->Mode, c.hr ? 1 : 2);
        EXPECT_EQ(
            rows("SELECT END_TIME, DAY_E_OT + 0, DAY_N_OT + 0, OT_REAS FROM QB060MS WHERE WORK_DATE = '2025-01-08'")
                .size(),
            c.hr ? 1 : 0);
        // The form is removed so that the next round opens a new one under the other user's
        // rights.
        delete m_form.data();
    }
    EXPECT_EQ(rows("SELECT BGN_TIME, END_TIME, OT_REAS, BIGO, AFF_APPR_YN, U_EMP_NO FROM QB060MS WHERE WORK_DATE = "
                   "'2025-01-08'"),
        QStringList { "0900|2100|행사 준비|본관|N|10240001" });
}

// The employee look-up follows every right of the user: a user outside HR sees the employees of
// the own department, not an empty list.
TEST_F(QBI065Test, TheEmployeeLookUpListsTheOwnDepartmentForAUserOutsideHr)
{
    openOn(false, "10250001");
    // Blank parameters keep values from the search fields from narrowing the list, so what remains
    // is the effect of the user's rights.
    for (int i = 0; i < f->ppwSearchEMP_NO->Params.count(); ++i)
        f->ppwSearchEMP_NO->Params.setValue(i, QString());
    QStringList listed;
    // The answer is registered before the click, since the look-up is read while it is open.
    // Returning mrCancel closes it without choosing an employee.
    dialogs.answerDialog([&](QDialog &d) {
        auto &w = static_cast<TfrmPopupWnd &>(d);
        for (w.cdsPopup->first(); !w.cdsPopup->eof(); w.cdsPopup->next())
            listed << w.cdsPopup->fieldByName("EMP_NO").asString();
        return int(mrCancel);
    });
    f->ppwSearchEMP_NO->Click();
    // Sorting makes the comparison independent of the look-up's own order.
    listed.sort();
    EXPECT_EQ(listed, (QStringList { "10240001", "10250001", "10250002" }));
}

TEST_F(QBI065Test, NightHoursOffTheHalfHourStopTheSave)
{
    openOn(true, "10250001");
    // The time from 22:00 to 23:15 is 1.25 night hours, which is not a multiple of 0.5. The HR
    // user keeps the weekly cap out of this case.
    apply("0900", "2315");
    EXPECT_EQ(f->cdsDef->fieldByName("DAY_N_OT").asString().toDouble(), 1.25);
    EXPECT_EQ(dialogs.texts(),
        QStringList { "심야근무를 제대로 입력하세요.\r(소숫점 이하는 .0 또는 .5 단위로만 입력이 가능합니다)" });
    EXPECT_EQ(shownCaption(), "입력오류");
}

TEST_F(QBI065Test, AnHrApprovalOfTheDayLocksEditAndGenerationForEveryEmployee)
{
    exec(
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_POS_CODE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE) VALUES "
        "('10990001', '타부서', '02', '15', '2400', '2020-01-01')");
    // The approved row belongs to an employee of department 2400, yet it locks the day for
    // department 2300 as well.
    applied("2025-01-08", "10990001", "1", "Y");
    openOn(false, "10250001");
    driver->press(Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-01-08] 이미 인사팀 결재가 완료 되었습니다." });
    EXPECT_EQ(shownCaption(), "OT입력불가");
    EXPECT_EQ(f->Mode, 1); // back in browse mode: Save cannot write
    EXPECT_FALSE(f->bbtSave->isEnabled());
    f->cdsDef->locate("EMP_NO", { "10250002" });
    dialogs.clear();
    // Calling the handler directly tests its own refusal, whatever state the button is in.
    f->bbtCreatePlanClick();
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-01-08] 이미 인사팀 결재가 완료 되었습니다." });
}

TEST_F(QBI065Test, TheGenerationIsCappedAtTwelveHoursForEveryUserAndRefusedInAClosedMonth)
{
    openOn(true, "10250002");
    f->bbtCreatePlanClick(); // 2 fixed + 9 applied = 11
    EXPECT_EQ(dialogs.texts(), QStringList { "[이영희] 연장근로 생성이 완료 되었습니다." });
    EXPECT_EQ(
        rows("SELECT BGN_TIME, END_TIME, DAY_E_OT + 0, DAY_N_OT + 0, OT_REAS, BIGO FROM QB060MS WHERE WORK_DATE = "
             "'2025-01-08'"),
        QStringList { "2200|0600|2|6|근무NT(야간외)|" });
    EXPECT_EQ(f->cdsDef->fieldByName("EMP_NO").asString(), "10250002");

    // Removing the generated row leaves only the application of 01-06 in the week, so the next sum
    // is exactly 2 + 10.5 = 12.5.
    exec("DELETE FROM QB060MS WHERE WORK_DATE = '2025-01-08'");
    exec("UPDATE QB060MS SET DAY_E_OT = 10.5 WHERE WORK_DATE = '2025-01-06'");
    dialogs.clear();
    f->bbtCreatePlanClick(); // 2 + 10.5 > 12
    EXPECT_EQ(dialogs.texts(), QStringList { " 1주일에 연장시간은 12시간을 초과할수 없습니다." });
    EXPECT_EQ(shownCaption(), "입력불가");

    // The month is closed while the form stays open, so the handler must look up the closing on
    // each click. The week is still over the cap, which shows that the closing is tested first.
    exec("INSERT INTO QB080MS (CLOS_MONT, OT_CLOS) VALUES ('202502', '1')");
    dialogs.clear();
    f->bbtCreatePlanClick();
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-02] 월OT 마감이 완료되었으므로, OT 자료를 생성 할수 없습니다." });
    EXPECT_EQ(shownCaption(), "생성불가");
    EXPECT_TRUE(rows("SELECT EMP_NO FROM QB060MS WHERE WORK_DATE = '2025-01-08'").isEmpty());
}

TEST_F(QBI065Test, HrDeletesAnApprovedRowButNotAnUnregisteredOneNorInAClosedMonth)
{
    applied("2025-01-08", "10250002", "2");
    // 10250001 has no application on that day, so the first F9 meets an unregistered employee
    // although a colleague's row exists.
    openOn(true, "10250001");
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts(), QStringList { "미 등록된 자료입니다." });
    EXPECT_EQ(shownCaption(), "삭제불가");

    f->cdsDef->locate("EMP_NO", { "10250002" });
    dialogs.clear();
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts(),
        QStringList { "사원번호 : [10250002] 이영희\r근태일자 : 2025-01-08\r\r이미 부서장 결재가 완료 되었습니다.\r"
                      "정말 삭제 하시겠습니까?" });
    EXPECT_EQ(rows("SELECT EMP_NO FROM QB060MS WHERE WORK_DATE = '2025-01-08'").size(), 1);

    exec("INSERT INTO QB080MS (CLOS_MONT, OT_CLOS) VALUES ('202502', '1')");
    dialogs.clear();
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-02] 월OT 마감이 완료되었으므로, OT 자료를 삭제 할수 없습니다." });
    EXPECT_EQ(shownCaption(), "삭제불가");

    // The form keeps the closing in WorkVar as well, so both the table and the flag are reset
    // before deletion is tried again.
    exec("DELETE FROM QB080MS");
    f->WorkVar.OtClosed = false;
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_TRUE(rows("SELECT EMP_NO FROM QB060MS WHERE WORK_DATE = '2025-01-08'").isEmpty());
    // The employee stays in the list after the delete, as unregistered and with the approval mark
    // back to Ｘ.
    EXPECT_EQ(f->cdsDef->fieldByName("REG_YN").asString(), "N");
    EXPECT_EQ(f->cdsDef->fieldByName("SECT_APPR_OX").asString(), "Ｘ");
}

} // namespace
