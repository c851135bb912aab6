/*
 * Drives the overtime approval screen against a seeded database and checks both what the user is
 * told and which approval flags change in QB060MS. A typical test adjusts rows with exec, signs a
 * user in, opens the screen on one day, department and employee, presses approve or withdraw, and
 * then compares the dialogs with the flags. The user's HR status, duty and ticked boxes together
 * decide the level at which a press works. Sign-in comes before the screen is opened, and the
 * dialog record is emptied before a press so that it holds only that press's messages.
 */
#include "tests/attendance/screens/ScreenFixture.h"

#include "overtime/QBI075.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "workforce/QBP060.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Pay day 01: the month 2025-02 runs through January 2025. On 2025-01-08 식음팀 (2300) has
// 김철수 (regular), 이영희 (kind '06') and 박민수 (regular, under a work exception since
// 2025-01-01); 객실팀 (2400) has 최지우. Every one of them applied for overtime that day.
class QBI075Test : public ScreenFixture
{
protected:
    // Builds the shared starting point: one pay day, four employees in two departments, and one
    // overtime row each on 2025-01-08 with every approval level at 'N'. Tests change these rows
    // before opening the screen, so a new employee here would lengthen every string that flags()
    // is compared with.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('01')");
        exec("UPDATE QA160MS_DATE SET DEPT_TYPE = '3'");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('Q043', '01', '주간', '0900'), "
             "('Q045', '01', '정상', NULL)");
        // The hours are kept as text because they are pasted unquoted into the SQL below, where
        // they become number literals.
        const struct
        {
            const char *no, *name, *kind, *dept;
            const char *ext, *night;
        } staff[] = { { "10250001", "김철수", "02", "2300", "2", "1" },
            { "10250002", "이영희", "06", "2300", "1.5", "0" }, { "10250003", "박민수", "02", "2300", "3", "0.5" },
            { "10250011", "최지우", "02", "2400", "2.5", "0" } };
        for (const auto &e : staff) {
            exec(
                QStringLiteral(
                    "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_POS_CODE, EMP_AFF_DEPT_CODE, "
                    "EMP_ENT_DATE) VALUES ('%1', '%2', '%3', '15', '%4', '2020-01-01')")
                    .arg(QLatin1String(e.no), QString::fromUtf8(e.name), QLatin1String(e.kind), QLatin1String(e.dept)));
            // The department is written twice, in the master row and in a personnel order dated
            // 2020-01-01. The order history is what lets a test move someone to another department
            // from a later date on.
            exec(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('%1', '1', "
                                "'2020-01-01', '01')")
                     .arg(QLatin1String(e.no)));
            exec(QStringLiteral(
                "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_KIND_CODE, ANN_POS_CODE, "
                "ANN_AFF_DEPT_CODE) VALUES ('%1', '1', '2020-01-01', '01', '%2', '15', '%3')")
                     .arg(QLatin1String(e.no), QLatin1String(e.kind), QLatin1String(e.dept)));
            exec(QStringLiteral(
                "INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, BIGO, "
                "SECT_APPR_YN, PART_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('2025-01-08', "
                "'%1', '0900', '2100', %2, %3, '행사', '본관', 'N', 'N', 'N', 'N', 'N')")
                     .arg(QLatin1String(e.no), QLatin1String(e.ext), QLatin1String(e.night)));
        }
        // The exception has no end date, so it still covers 2025-01-08 although it began a week
        // earlier. 박민수's flag therefore stays 'N' through the approvals below, even though he has
        // an overtime row.
        exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN) "
             "VALUES ('10250003', '2025-01-01', NULL, 'Y')");
    }

    // The signed-in user: HR or not, with a manager duty (or none), in a department.
    void signIn(bool hr, const char *duty = "", const char *dept = "1100")
    {
        setUser(hr);
        exec(QStringLiteral(
            "UPDATE QA010MS SET EMP_DUTY_CODE = '%1', EMP_AFF_DEPT_CODE = '%2' WHERE EMP_NO = '10240001'")
                 .arg(QLatin1String(duty), QLatin1String(dept)));
    }

    // Opens the screen, searches 2025-02 and selects 2025-01-08, the department and the employee.
    void openOn(const char *dept = "2300", const char *empNo = "10250001")
    {
        // Removes the screen left by a previous pass, so loops can call this once per case and get
        // a screen opened for the user just signed in. On the first call there is normally nothing
        // to delete, which is harmless.
        delete m_form.data();
        f = open<TfrmQBI075>();
        f->medSearchWORK_MONT->setText("202502");
        driver->press(Qt::Key_F3);
        // Day, department and employee are selected in this order because each list depends on the
        // selection before it. A failed ASSERT returns from this helper only, so the calling test
        // carries on after it.
        ASSERT_TRUE(f->cdsDate->locate("FDATE", { "2025-01-08" }));
        ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { QLatin1String(dept) }));
        ASSERT_TRUE(f->cdsDef->locate("EMP_NO", { QLatin1String(empNo) }));
        dialogs.clear();
    }

    // Queues the answer before the click, because the question is asked while click() is still
    // running. The record is cleared first and kept afterwards, so texts() and caption() describe
    // this press alone.
    void press(QAbstractButton *button, QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        dialogs.clear();
        dialogs.answer(answer);
        button->click();
    }

    // Joins one column of all overtime rows in employee number order, giving one letter each for
    // 김철수, 이영희, 박민수 and 최지우. "YYNY" thus means that everyone but 박민수 is approved. The levels
    // tested are SECT (team), BON (division), AFF (HR) and FINA (final).
    QString flags(const char *column)
    {
        return rows(QStringLiteral("SELECT %1 FROM QB060MS ORDER BY EMP_NO").arg(QLatin1String(column)))
            .join(QString());
    }

    // Reads the first dialog, not the last: after a press that asks and then reports, this is the
    // caption of the question.
    QString caption() const { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().first().caption; }

    // Points to the screen opened last. It is stale from the moment the old form is deleted until
    // open() returns the next one.
    TfrmQBI075 *f = nullptr;
};

TEST_F(QBI075Test, AnHrApprovalCoversTheWholeDayWhateverTheKindButNotWorkExceptions)
{
    signIn(true);
    f = open<TfrmQBI075>();
    f->medSearchWORK_MONT->setText("202502");
    // Only the lists are narrowed to kind '02'. The approval further down must still reach 이영희,
    // whose kind is '06'.
    f->rbtSearchEMP_KIND_CODE_02->setChecked(true);
    driver->press(Qt::Key_F3);
    // The pay period of 2025-02 with pay day 01 is all of January.
    EXPECT_EQ(f->cdsDate->recordCount(), 31);
    ASSERT_TRUE(f->cdsDate->locate("FDATE", { "2025-01-08" }));
    // The kind narrows the lists: 이영희 and 박민수 (work exception) are not counted.
    ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { "2300" }));
    // 2300 has three applicants: the kind filter drops 이영희 and the work exception drops 박민수, which
    // leaves 1.
    EXPECT_EQ(f->cdsDept->fieldByName("EMP_CNT").asString(), "1");
    EXPECT_EQ(f->cdsDept->fieldByName("TEAM_APPR_OX").asString(), "Ｘ");
    f->cdsDept->locate("DEPT_CODE", { "2400" });
    ASSERT_TRUE(f->cdsDef->locate("EMP_NO", { "10250011" }));
    EXPECT_TRUE(f->grpAppr->isVisible());
    EXPECT_TRUE(f->grpAppr_Bon->isVisible());
    // Ticking this box makes the press act at the HR level, for the whole day and not just for the
    // selected department 2400.
    f->chkAppr->setChecked(true);

    press(f->bbtApproveComplete);
    EXPECT_EQ(dialogs.texts(),
        (QStringList { "작업년월일 : 2025-01-08\r\rOT 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)",
            "[2025-01-08] OT 결재가 완료 되었습니다." }));
    EXPECT_EQ(dialogs.shown().last().caption, "OT결재완료");
    EXPECT_EQ(dialogs.waitTexts(), QStringList { "[2025-01-08] OT 결재 처리중 입니다." });
    // 이영희 is approved although the filter hid her, and so is 2300 although 2400 was selected. Only
    // the work exception keeps its 'N'.
    EXPECT_EQ(flags("AFF_APPR_YN"), "YYNY");
    // DISTINCT folds the three approved rows into one, which proves that all of them carry the
    // same user and address.
    EXPECT_EQ(rows("SELECT DISTINCT U_EMP_NO, U_IP FROM QB060MS WHERE AFF_APPR_YN = 'Y'"),
        QStringList { "10240001|10.1.2.3" });
    // Back on the same day, department and employee, with the day's HR mark.
    EXPECT_EQ(f->cdsDate->fieldByName("FDATE").asString(), "2025-01-08");
    EXPECT_EQ(f->cdsDate->fieldByName("AFF_APPR_OX").asString(), "Ｏ");
    EXPECT_EQ(f->cdsDept->fieldByName("DEPT_CODE").asString(), "2400");
    EXPECT_EQ(f->cdsDef->fieldByName("EMP_NO").asString(), "10250011");
    EXPECT_EQ(f->cdsDef->fieldByName("AFF_APPR_OX").asString(), "Ｏ");
}

TEST_F(QBI075Test, TheRowsEndWithTheirTotalWhicheverRowWasSelected)
{
    signIn(true);
    // Selects the row in the middle of the list, so a total that was inserted at the cursor or
    // summed from the cursor on would show up here.
    openOn("2300", "10250002");
    EXPECT_EQ(f->cdsDef->recordCount(), 3); // 김철수, 이영희 and the total
    EXPECT_EQ(f->RecordCount, 3);
    ASSERT_TRUE(f->cdsDef->locate("EMP_NO", { "합계" }));
    // 2 hours of 김철수 and 1.5 of 이영희 make 3.5, and the night hours are 1 + 0. 박민수's 3 and 0.5 are
    // left out with his row.
    EXPECT_EQ(f->cdsDef->fieldByName("DAY_E_OT").asString().toDouble(), 3.5);
    EXPECT_EQ(f->cdsDef->fieldByName("DAY_N_OT").asString().toDouble(), 1);
    EXPECT_EQ(f->cdsDef->fieldByName("EMP_POS_CODE").asString(), "99");
    snapshot(f, "QBI075");
}

TEST_F(QBI075Test, AfterAnHrApprovalOnlyHrWithTheHrBoxCancels)
{
    // Puts the team and HR levels on everyone except 박민수, so each case below meets a day that HR
    // has already closed.
    exec("UPDATE QB060MS SET SECT_APPR_YN = 'Y', AFF_APPR_YN = 'Y' WHERE EMP_NO <> '10250003'");
    const QString hrDone = QStringLiteral("[2025-01-08] 이미 인사부서 OT 결재가 완료 되었습니다.");
    const struct
    {
        bool hr;
        const char *duty;
        bool hrBox;
        bool approve;
        QString text, caption;
    } cases[] = {
        { true, "", false, true, hrDone, "OT결재불가" },
        { true, "", true, true, hrDone, "OT결재불가" },
        { false, "14", false, true, hrDone, "OT결재불가" },
        { true, "", false, false, hrDone + QStringLiteral("\r(팀장 OT 결재취소를 할수 없습니다)"), "OT결재취소불가" },
        { false, "04", false, false, hrDone + QStringLiteral("\r(팀장 OT 결재취소를 할수 없습니다)"),
            "OT결재취소불가" },
    };
    for (const auto &c : cases) {
        // HR users stay in their own department 1100, while the managers are placed in 2300, the
        // department that openOn selects.
        signIn(c.hr, c.duty, c.hr ? "1100" : "2300");
        openOn();
        f->chkAppr->setChecked(c.hrBox);
        press(c.approve ? f->bbtApproveComplete : f->bbtApproveCancel);
        // Exactly one text is expected, so the refusal has to come before any question and the
        // queued Yes cannot let the change through.
        EXPECT_EQ(dialogs.texts(), QStringList { c.text }) << c.duty << c.approve;
        EXPECT_EQ(caption(), c.caption);
    }
    EXPECT_EQ(flags("AFF_APPR_YN"), "YYNY");
    // HR with "인사" withdraws the day's HR level for the whole company.
    signIn(true);
    openOn();
    f->chkAppr->setChecked(true);
    press(f->bbtApproveCancel);
    EXPECT_EQ(dialogs.texts(),
        (QStringList {
            "작업년월일 : 2025-01-08\r\rOT 결재취소 하시겠습니까?\r(사원구분에 상관없이 전체 결재취소 됩니다)",
            "[2025-01-08] OT 결재취소가 완료 되었습니다." }));
    EXPECT_EQ(dialogs.waitTexts(), QStringList { "[202502] OT 결재취소 처리중 입니다." });
    EXPECT_EQ(flags("AFF_APPR_YN"), "NNNN");
    // A withdrawal clears its own level only: the HR flags are gone while the team flags below
    // them remain.
    EXPECT_EQ(flags("SECT_APPR_YN"), "YYNY");
}

TEST_F(QBI075Test, TheDivisionLevelTakesOnlyTeamApprovedRowsAndTheFinalOnlyHrApprovedOnes)
{
    // One team-approved row in each department, with 이영희 left waiting, so the division approval
    // can be seen to respect both the team level and the department.
    exec("UPDATE QB060MS SET SECT_APPR_YN = 'Y' WHERE EMP_NO IN ('10250001', '10250011')");
    // HR with "인사_본부": the division level of 식음팀's division.
    signIn(true);
    openOn();
    f->chkAppr_Bon->setChecked(true);
    press(f->bbtApproveComplete);
    EXPECT_EQ(dialogs.texts().value(0),
        "작업년월일 : 2025-01-08\r결재부서 : 식음팀\r\rOT 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)");
    // 이영희 is in the department but lacks the team approval, and 최지우 has the approval but belongs
    // to 2400. Only 김철수 meets both conditions.
    EXPECT_EQ(flags("BON_APPR_YN"), "YNNN");
    // Both marks show Ｏ although 이영희's row is still 'N' at either level, so a single approved row
    // is enough for a department's mark here.
    EXPECT_EQ(f->cdsDept->fieldByName("BON_APPR_OX").asString(), "Ｏ");
    EXPECT_EQ(f->cdsDept->fieldByName("TEAM_APPR_OX").asString(), "Ｏ");

    // HR with duty '14' and "인사": the final level, on HR-approved rows only.
    exec("UPDATE QB060MS SET AFF_APPR_YN = 'Y' WHERE EMP_NO IN ('10250002', '10250011')");
    // The same box now stands for another level: with duty '14' it gives the final approval
    // instead of the HR one, and the division box is hidden.
    signIn(true, "14");
    openOn();
    EXPECT_FALSE(f->grpAppr_Bon->isVisible());
    f->chkAppr->setChecked(true);
    press(f->bbtApproveComplete);
    EXPECT_EQ(dialogs.texts().value(1), "[2025-01-08] OT 결재가 완료 되었습니다.");
    // The final level crosses departments, taking 이영희 in 2300 and 최지우 in 2400. 김철수 has the team
    // and division approvals but no HR approval, so he is passed over.
    EXPECT_EQ(flags("FINA_APPR_YN"), "NYNY");
    EXPECT_EQ(f->cdsDate->fieldByName("FINA_APPR_OX").asString(), "Ｏ");
}

// The day's approval takes the employees its list shows in the department, placed on the day: 최지우,
// moved to 식음팀 later in the period, stays 객실팀's on 2025-01-08.
TEST_F(QBI075Test, TheApprovalTakesTheEmployeesOfTheDepartmentOnTheDay)
{
    // The second order takes effect on 2025-01-20, twelve days after the day being approved. Both
    // the header and the detail row are needed to place 최지우 in 2300 from then on.
    exec("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('10250011', '2', '2025-01-20', '03')");
    exec("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_KIND_CODE, ANN_POS_CODE, ANN_AFF_DEPT_CODE)"
         " VALUES ('10250011', '2', '2025-01-20', '03', '02', '15', '2300')");
    signIn(false, "04", "2300");
    openOn();
    EXPECT_FALSE(f->cdsDef->locate("EMP_NO", { "10250011" }));
    press(f->bbtApproveComplete);
    // Had the approval used the latest department, 최지우 would be 'Y' too. 박민수 belongs to the
    // department but is under a work exception.
    EXPECT_EQ(flags("SECT_APPR_YN"), "YYNN");
    press(f->bbtApproveCancel);
    EXPECT_EQ(flags("SECT_APPR_YN"), "NNNN");
}

TEST_F(QBI075Test, AWithdrawalUnderAHigherLevelIsRefused)
{
    // Leaves 2300 with a division approval above its team level and 2400 with the team level
    // alone, so the same press is refused in one and accepted in the other.
    exec("UPDATE QB060MS SET SECT_APPR_YN = 'Y', BON_APPR_YN = 'Y' WHERE EMP_NO = '10250001'");
    exec("UPDATE QB060MS SET SECT_APPR_YN = 'Y' WHERE EMP_NO = '10250011'");
    const struct
    {
        bool hr;
        const char *duty, *dept, *text, *caption;
    } cases[] = {
        // The team manager of a division-approved department: refused by the department's mark.
        { false, "04", "2300", "[2025-01-08] 이미 본부장 OT 결재가 완료 되었습니다.", "OT결재취소불가" },
        // HR without a box withdraws the team level of the division: a division approval is above it.
        { true, "", "2300", "[2025-01-08] 상위 OT 결재가 완료되었으므로, OT 결재취소를 할수 없습니다.",
            "OT결재취소불가" },
        // Nothing above the team level in 객실팀: withdrawn.
        { true, "", "2400", "[2025-01-08] OT 결재취소가 완료 되었습니다.", "OT결재취소" },
    };
    for (const auto &c : cases) {
        signIn(c.hr, c.duty, c.hr ? "1100" : c.dept);
        // The employee has to belong to the chosen department, or openOn would not find the row.
        openOn(c.dept, c.dept == QLatin1String("2300") ? "10250001" : "10250011");
        press(f->bbtApproveCancel);
        // The last text is the outcome whether or not a question came before it, while caption()
        // reads the first dialog of the press.
        EXPECT_EQ(dialogs.texts().last(), QString::fromUtf8(c.text)) << c.dept;
        EXPECT_EQ(caption(), QString::fromUtf8(c.caption));
    }
    // Only 최지우's team flag was withdrawn. 김철수 keeps his through both refused attempts, and his
    // division flag is untouched.
    EXPECT_EQ(flags("SECT_APPR_YN"), "YNNN");
    EXPECT_EQ(flags("BON_APPR_YN"), "YNNN");
}

TEST_F(QBI075Test, TheConfiguredApproversAreHeldToTheirDepartmentsAndLevels)
{
    const struct
    {
        const char *restrictedDepts, *teamLike, *text, *caption;
    } cases[] = {
        // The restricted approver outside his departments (by default 0517 and 0742).
        { "", "", "결재부서를 확인하세요.", "결재불가" },
        // In his departments but without a duty: no level to approve at.
        { "2300", "", "결재구분을 확인하세요.", "OT결재불가" },
        // Also a team-like approver: the team level of 식음팀.
        { "2300", "10240001",
            "작업년월일 : 2025-01-08\r결재부서 : 식음팀\r\rOT 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 "
            "됩니다)",
            "OT결재" },
    };
    for (const auto &c : cases) {
        // Starts every case from an empty table, so the rows of the previous case cannot add to
        // this one.
        exec("DELETE FROM QJ050MS");
        // Code '07' names the restricted approver, '08' his departments and '09' the team-like
        // approvers. The user gets no duty, so whatever he may do comes from these rows.
        exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('07', '10240001')");
        exec(QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('08', '%1'), ('09', '%2')")
                 .arg(QLatin1String(c.restrictedDepts), QLatin1String(c.teamLike)));
        signIn(false, "", "2300");
        openOn();
        EXPECT_TRUE(f->bbtApproveComplete->isEnabled());
        EXPECT_FALSE(f->grpAppr->isVisible());
        // Answering No lets the third case reach its question without writing anything. The first
        // case has neither a valid department nor a level, yet hears about the department, so that
        // check comes first.
        press(f->bbtApproveComplete, QMessageBox::No);
        EXPECT_EQ(dialogs.texts().value(0), QString::fromUtf8(c.text));
        EXPECT_EQ(caption(), QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(flags("SECT_APPR_YN"), "NNNN");
    // Anyone else without a duty cannot press the buttons.
    exec("DELETE FROM QJ050MS");
    // Same user and department as in the loop, so the configuration rows alone account for the
    // buttons having been enabled.
    signIn(false, "", "2300");
    openOn();
    EXPECT_FALSE(f->bbtApproveComplete->isEnabled());
    EXPECT_FALSE(f->bbtApproveCancel->isEnabled());
}

TEST_F(QBI075Test, TheDaysStopAtTodayAndAClosedMonthRefuses)
{
    signIn(true);
    f = open<TfrmQBI075>();
    // Today has to be set before the search, which uses it to cut the list of days: 2025-01-01 to
    // 2025-01-10 gives 10.
    f->WorkVar.Today = QStringLiteral("2025-01-10");
    f->medSearchWORK_MONT->setText("202502");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f->cdsDate->recordCount(), 10);
    EXPECT_EQ(f->cdsDate->fieldByName("FDATE").asString(), "2025-01-10"); // a search starts at today
    // The month is closed after the search, so the refusal shows that the closing is looked up
    // when the button is pressed. The key is the pay month 202502, although the day itself lies in
    // January.
    exec("INSERT INTO QB080MS (CLOS_MONT, OT_CLOS) VALUES ('202502', '1')");
    f->cdsDate->locate("FDATE", { "2025-01-08" });
    press(f->bbtApproveComplete);
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-02] 월OT 마감이 완료되었으므로, OT 자료를 결재 할수 없습니다." });
    EXPECT_EQ(caption(), "결재불가");
    EXPECT_EQ(flags("AFF_APPR_YN"), "NNNN");

    // A month without overtime: the days are listed, the other lists stay empty.
    dialogs.clear();
    driver->press(Qt::Key_F8);
    // Moves today past the period so that it no longer shortens the list. Pay month 2025-03 runs
    // through February, hence the 28 days.
    f->WorkVar.Today = QStringLiteral("2025-12-31");
    f->medSearchWORK_MONT->setText("202503");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f->cdsDate->recordCount(), 28);
    EXPECT_FALSE(f->cdsDept->isActive());
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_FALSE(f->grpAppr->isVisible());

    dialogs.clear();
    f->medSearchWORK_MONT->setText("2025-13");
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(), QStringList { "작업년월을 제대로 입력하세요." });
    // Month 13 is refused before a search starts, so the screen stays in mode 0.
    EXPECT_EQ(f->Mode, 0);
}

TEST_F(QBI075Test, ThePrintButtonsPassTheirParameters)
{
    // The division (characters 13-16 of the team path) names the report: 식음팀 is a division of
    // its own, 객실팀 a team in it.
    exec("UPDATE QA160MS_DATE SET R_CODE = '0000100099992300' WHERE DEPT_CODE = '2300'");
    // Characters 13 to 16 are 2300 in both paths. In the longer one 2400 follows as characters 17
    // to 20, which makes 객실팀 a team inside 식음팀's division.
    exec("UPDATE QA160MS_DATE SET R_CODE = '00001000999923002400' WHERE DEPT_CODE = '2400'");
    signIn(true);
    const struct
    {
        const char *dept;
        bool summary;
        int button;
        const char *params, *kind;
    } cases[] = {
        { "2300", true, 0, "/rp [2025-01-08][2025-01-01]", "2" },
        { "2300", false, 0, "/rp [2025-01-08][2025-01-01][2300] [식음팀]", "1" },
        { "2400", false, 0, "/rp [2025-01-08][2025-01-01][2400] [식음팀 객실팀]", "1" },
        { "2300", true, 1, "/rp [2025-01-08][2025-01-01]", "12" },
        { "2300", false, 1, "/rp [2025-01-08][2025-01-01][2300] [식음팀 식음팀]", "11" },
        { "2400", true, 2, "/rp [2025-01-08][2400]", "3" },
    };
    for (const auto &c : cases) {
        openOn(c.dept, c.dept == QLatin1String("2300") ? "10250001" : "10250011");
        f->chkBu->setChecked(c.summary);
        QAbstractButton *buttons[] = { f->bbtOTPrint, f->BitBtn1, f->bbtOTREPrint };
        buttons[c.button]->click();
        TfrmQBP060 *viewer = nullptr;
        // The screen hands out no pointer to the viewer it opens, so it is looked up among the
        // top-level windows.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<TfrmQBP060 *>(w))
                viewer = v;
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->ReportParams, QString::fromUtf8(c.params));
        EXPECT_EQ(viewer->ReportKind, QString::fromLatin1(c.kind));
        // Closes the viewer before the next case, whose search could otherwise pick up this one
        // with its old parameters.
        delete viewer;
    }
}

} // namespace
