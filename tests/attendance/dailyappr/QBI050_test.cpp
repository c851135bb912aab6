#include "ApprovalFixture.h"

#include "attendance/daily/QBI050.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QGroupBox>
#include <gtest/gtest.h>

namespace {

class QBI050Test : public ApprovalFixture
{
protected:
    // Signs in, opens the screen, searches the month and chooses the day and the department.
    void openAt(
        const QString &user, const QString &day = kDay, const QString &dept = "3100", const QString &month = "202501")
    {
        signIn(user);
        f = open<TfrmQBI050>();
        ASSERT_TRUE(driver);
        f->medSearchWORK_MONT->setText(month);
        driver->press(Qt::Key_F3);
        ASSERT_TRUE(f->cdsDate->locate("FDATE", { day })) << day.toStdString();
        ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { dept })) << dept.toStdString();
        EXPECT_TRUE(dialogs.dialogs().isEmpty()) << dialogs.dialogs().join(u' ').toStdString();
        // Outside HR the time limits apply only where a test sets them.
        f->WorkVar.DateRestrict = false;
        dialogs.clear();
    }
    void close()
    {
        delete f;
        f = nullptr;
    }
    QString said() const { return dialogs.texts().join("|"); }

    TfrmQBI050 *f = nullptr;
};

TEST_F(QBI050Test, TheListsShowTheDayTheDepartmentsAndThePlanRemark)
{
    dayRows(kDay);
    exec("UPDATE QB040MS SET TEAM_APPR_YN = 'Y', INPUT_EMP_NO = '10000010', INPUT_DATE = '2025-01-06 09:12:33' "
         "WHERE EMP_NO = '10000011'");
    exec("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_REM) VALUES "
         "('202501', '10000011', '2025-01-06', '01', '교육 참석'), ('202412', '10000011', '2025-01-06', '01', '교육 "
         "참석')");
    openAt("10240001");
    EXPECT_EQ(f->cdsDate->fieldByName("FDATE").asString(), kDay);
    EXPECT_EQ(f->cdsDept->fieldByName("TEAM_APPR_OX").asString(), "Ｏ");
    EXPECT_EQ(f->cdsDept->fieldByName("AA").asString(), "0000100020003000");
    EXPECT_EQ(f->cdsDept->fieldByName("EMP_CNT").asString(), "4");
    ASSERT_TRUE(f->cdsDef->locate("EMP_NO", { "10000011" }));
    EXPECT_EQ(f->cdsDef->fieldByName("WORK_REM").asString(), "교육 참석");
    EXPECT_EQ(f->cdsDef->fieldByName("INPUT_DATE").asString(), "2025-01-06 09:12");
    EXPECT_EQ(f->cdsDef->fieldByName("INPUT_EMP_K_NAME").asString(), "직원10");
    // Two plan months holding the day still give one line per employee.
    EXPECT_EQ(f->cdsDef->recordCount(), 4);
    snapshot(f, "QBI050");
}

TEST_F(QBI050Test, TheButtonsFollowTheUser)
{
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('09', '10000013')");
    const struct
    {
        const char *user;
        bool buttons, hrBoxes;
    } cases[] = {
        { "10240001", true, true }, // HR
        { "10000010", true, false }, // manager with duty '04'
        { "10000009", true, false }, // manager with duty '14'
        { "10000013", true, false }, // approves like a manager with duty '90' (setting 09)
        { "10000012", false, false }, // nobody in particular
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        openAt(c.user);
        EXPECT_EQ(f->bbtApproveComplete->isEnabled(), c.buttons);
        EXPECT_EQ(f->bbtApproveCancel->isEnabled(), c.buttons);
        EXPECT_EQ(f->grpAppr->isVisible(), c.hrBoxes);
        EXPECT_EQ(f->grpAppr_Bon->isVisible(), c.hrBoxes);
        close();
    }
}

// "결재" refuses the server's today for every user; "최종결재" and "결재취소" ask their question.
TEST_F(QBI050Test, TodayIsRefusedOnlyForApproval)
{
    const QString today = db().serverDate();
    const QDate t = QDate::fromString(today, Qt::ISODate);
    const QString month = (t.day() >= 16 ? t.addMonths(1) : t).toString("yyyyMM");
    for (const char *user : { "10240001", "10000010" }) {
        SCOPED_TRACE(user);
        openAt(user, today, "3100", month);
        f->WorkVar.NowTime = "00:00:00";
        f->WorkVar.CloseTime = "23:59:59";
        f->bbtApproveCompleteClick();
        EXPECT_EQ(said(), "당일 결재는 불가합니다. 결재 일자를 확인하세요.");
        dialogs.clear();
        f->bbtApproveCancelClick();
        EXPECT_TRUE(said().startsWith("근태일자 : " + today + "\r")) << said().toStdString();
        dialogs.clear();
        f->bbtApproveComplete22Click();
        // HR asks for the final approval; anyone else has no level for it.
        EXPECT_EQ(said().startsWith("근태일자 : " + today), QString(user) == "10240001") << said().toStdString();
        close();
    }
}

TEST_F(QBI050Test, UsersOutsideHrAreHeldByPastDaysAndTheCloseTime)
{
    const struct
    {
        const char *user;
        bool today, restrict;
        const char *now, *close;
        const char *message; // the first text shown
    } cases[] = {
        { "10000010", false, true, "09:00:00", "10:00:00", "[2025-01-06] 지난 일근태 자료는 결재 할수 없습니다." },
        { "10240001", false, true, "09:00:00", "10:00:00",
            "근태일자 : 2025-01-06\r결재부서 : 영업부\r\r결재 하시겠습니까?\r"
            "(사원구분에 상관없이 전체 결재 됩니다)" },
        { "10000010", true, false, "12:00:00", "10:00:00",
            "[12:00:00] 마감시각(10:00:00)이 경과 하였으므로, 결재 할수 없습니다." },
        { "10000010", false, false, "12:00:00", "10:00:00",
            "근태일자 : 2025-01-06\r결재부서 : 영업부\r\r결재 하시겠습니까?\r"
            "(사원구분에 상관없이 전체 결재 됩니다)" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        openAt(c.user);
        if (c.today)
            f->WorkVar.Today = kDay;
        f->WorkVar.DateRestrict = c.restrict;
        f->WorkVar.NowTime = c.now;
        f->WorkVar.CloseTime = c.close;
        f->bbtApproveCompleteClick();
        EXPECT_EQ(dialogs.texts().value(0), QString::fromUtf8(c.message));
        close();
    }
}

// The division head approves his section once every team row of it is team-approved; rows whose
// division flag is empty are approved too.
TEST_F(QBI050Test, TheSectionWaitsForItsTeams)
{
    openAt("10000009");
    f->bbtApproveCompleteClick();
    EXPECT_EQ(said(), "팀장 결재가 이루어지지 않은 팀이 있습니다."); // the section has no row yet
    close();

    dayRows(kDay);
    exec("UPDATE QB040MS SET TEAM_APPR_YN = 'Y', BON_APPR_YN = NULL WHERE EMP_NO IN ('10000011', '10000012')");
    openAt("10000009");
    f->bbtApproveCompleteClick();
    EXPECT_EQ(said(), "팀장 결재가 이루어지지 않은 팀이 있습니다."); // 객실2팀 has not approved
    EXPECT_EQ(flags(kDay), "10000011|Y|-|N|N 10000012|Y|-|N|N 10000021|N|N|N|N 10000031|N|N|N|N");
    close();

    exec("UPDATE QB040MS SET TEAM_APPR_YN = 'Y' WHERE EMP_NO = '10000021'");
    openAt("10000009");
    dialogs.answer(QMessageBox::Yes);
    f->bbtApproveCompleteClick();
    EXPECT_EQ(said(),
        "근태일자 : 2025-01-06\r결재부서 : 영업부\r\r결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)|"
        "[2025-01-06] 결재가 완료 되었습니다.");
    EXPECT_EQ(flags(kDay), "10000011|Y|Y|N|N 10000012|Y|Y|N|N 10000021|Y|Y|N|N 10000031|N|N|N|N");
    // The repeated search keeps the day and the department and shows the marks.
    EXPECT_EQ(f->cdsDate->fieldByName("FDATE").asString(), kDay);
    EXPECT_EQ(f->cdsDept->fieldByName("DEPT_CODE").asString(), "3100");
    EXPECT_EQ(f->cdsDept->fieldByName("BON_APPR_OX").asString(), "Ｏ");
}

// A team-approved row of the team without a work kind holds the approval up outside HR.
TEST_F(QBI050Test, ARowWithoutAKindHoldsTheTeamUp)
{
    dayRows(kDay);
    exec("UPDATE QB040MS SET TEAM_APPR_YN = 'Y', WORK_KIND = NULL WHERE EMP_NO = '10000012'");
    openAt("10000010");
    f->bbtApproveCompleteClick();
    EXPECT_EQ(said(), "[2025-01-06]  미입력 근태가 있습니다.");
    close();
    openAt("10240001");
    dialogs.answer(QMessageBox::Yes);
    f->bbtApproveCompleteClick();
    EXPECT_EQ(flags(kDay), "10000011|Y|N|N|N 10000012|Y|N|N|N 10000021|N|N|N|N 10000031|N|N|N|N");
}

TEST_F(QBI050Test, ADayWithHrAndFinalApprovalRefusesEveryApproval)
{
    dayRows(kDay);
    exec("UPDATE QB040MS SET AFF_APPR_YN = 'Y', FINA_APPR_YN = 'Y' WHERE EMP_NO = '10000031'");
    for (const char *user : { "10240001", "10000010" }) {
        SCOPED_TRACE(user);
        openAt(user);
        f->bbtApproveCompleteClick();
        f->bbtApproveComplete22Click();
        EXPECT_EQ(said(),
            "[2025-01-06] 이미 인사부서 결재가 완료 되었습니다.|[2025-01-06] 이미 인사부서 결재가 완료 되었습니다.");
        close();
    }
    EXPECT_EQ(flags(kDay), "10000011|N|N|N|N 10000012|N|N|N|N 10000021|N|N|N|N 10000031|N|N|Y|Y");
}

// Once HR approved, only HR with "인사" ticked withdraws (its own level).
TEST_F(QBI050Test, AfterHrApprovalOnlyHrWithTheBoxWithdraws)
{
    dayRows(kDay);
    exec("UPDATE QB040MS SET TEAM_APPR_YN = 'Y', AFF_APPR_YN = 'Y'");
    const QString refused = "[2025-01-06] 이미 인사부서 결재가 완료 되었습니다.\r(팀장 결재취소를 할수 없습니다)";
    openAt("10000010");
    f->bbtApproveCancelClick();
    EXPECT_EQ(said(), refused);
    close();
    openAt("10240001");
    f->bbtApproveCancelClick();
    EXPECT_EQ(said(), refused);
    dialogs.clear();
    f->chkAppr->setChecked(true);
    dialogs.answer(QMessageBox::Yes);
    f->bbtApproveCancelClick();
    EXPECT_EQ(said(),
        "근태일자 : 2025-01-06\r\r결재취소 하시겠습니까?\r(사원구분에 상관없이 전체 결재취소 됩니다)|"
        "[2025-01-06] 결재취소가 완료 되었습니다.");
    EXPECT_EQ(flags(kDay), "10000011|Y|N|N|N 10000012|Y|N|N|N 10000021|Y|N|N|N 10000031|Y|N|N|N");
    // Nothing left at HR level: HR's withdrawal is refused.
    dialogs.clear();
    f->bbtApproveCancelClick();
    EXPECT_EQ(said(), "[2025-01-06] 인사부서 결재가 되어있지 않습니다.");
}

TEST_F(QBI050Test, ATeamWithdrawalUnderADivisionApprovalIsRefused)
{
    dayRows(kDay);
    exec("UPDATE QB040MS SET TEAM_APPR_YN = 'Y' WHERE EMP_NO IN ('10000011', '10000012')");
    exec("UPDATE QB040MS SET BON_APPR_YN = 'Y' WHERE EMP_NO = '10000012'");
    openAt("10000010");
    f->bbtApproveCancelClick();
    EXPECT_EQ(said(), "[2025-01-06] 상위 결재가 완료되었으므로, 결재취소 할수 없습니다.");
    close();
    // Without it the team leader withdraws his team.
    exec("UPDATE QB040MS SET BON_APPR_YN = 'N'");
    openAt("10000010");
    dialogs.answer(QMessageBox::Yes);
    f->bbtApproveCancelClick();
    EXPECT_EQ(flags(kDay), "10000011|N|N|N|N 10000012|N|N|N|N 10000021|N|N|N|N 10000031|N|N|N|N");
    EXPECT_EQ(rows("SELECT DISTINCT U_EMP_NO, U_IP FROM QB040MS WHERE EMP_NO = '10000011'"),
        QStringList { "10000010|10.1.2.3" });
}

// The approver limited to a few departments, as the information values configure him.
TEST_F(QBI050Test, TheRestrictedApproverStaysInHisDepartments)
{
    dayRows(kDay);
    exec("UPDATE QB040MS SET TEAM_APPR_YN = 'Y'");
    openAt("10472915");
    f->bbtApproveCompleteClick();
    f->bbtApproveCancelClick();
    EXPECT_EQ(said(), "결재부서를 확인하세요.|결재부서를 확인하세요.");
    close();

    // His departments now include 3100: he approves its team path at division level.
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('08', '0517,0742,3100')");
    openAt("10472915");
    dialogs.answer(QMessageBox::Yes);
    f->bbtApproveCompleteClick();
    EXPECT_EQ(flags(kDay), "10000011|Y|Y|N|N 10000012|Y|Y|N|N 10000021|Y|N|N|N 10000031|Y|N|N|N");
    close();

    // Another number configured: 10472915 is an ordinary user again, without a level.
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('07', '10000013')");
    openAt("10472915");
    f->bbtApproveCompleteClick();
    EXPECT_EQ(said(), "결재구분을 확인하세요.");
}

TEST_F(QBI050Test, WithoutALevelNothingRuns)
{
    dayRows(kDay);
    openAt("10000012");
    f->bbtApproveCompleteClick();
    f->bbtApproveCancelClick();
    f->bbtApproveComplete22Click();
    EXPECT_EQ(said(), "결재구분을 확인하세요.|결재구분을 확인하세요.|결재구분을 확인하세요.");
    // A manager's post must cover the chosen department: the team leader of 3100, concurrently
    // posted to 4100 without a duty, sees 4100 but has no level there.
    close();
    for (const char *table : { "QA140MS", "QA140HS" })
        exec(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) VALUES "
                            "('10000010', '2021010101', '2021-01-01', '16', '4100')")
                 .arg(QLatin1String(table)));
    openAt("10000010", kDay, "4100");
    f->bbtApproveCompleteClick();
    EXPECT_EQ(said(), "결재구분을 확인하세요.");
    EXPECT_EQ(flags(kDay), "10000011|N|N|N|N 10000012|N|N|N|N 10000021|N|N|N|N 10000031|N|N|N|N");
}

// The plan remark is saved by any user, also in a closed month.
TEST_F(QBI050Test, ThePlanRemarkIsSavedByAnyUser)
{
    exec("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES ('202501', '10000011', '2025-01-06', "
         "'01')");
    exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202501', '1', '1', '0')");
    openAt("10000012");
    ASSERT_TRUE(f->cdsDef->locate("EMP_NO", { "10000011" }));
    EXPECT_FALSE(f->dmmWORK_REM->isEnabled());
    driver->click("bbtNotice");
    EXPECT_TRUE(f->dmmWORK_REM->isEnabled());
    f->dmmWORK_REM->setPlainText("외부 교육");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(said(), "");
    EXPECT_EQ(rows("SELECT WORK_REM, U_EMP_NO, U_IP FROM QB020MS"), QStringList { "외부 교육|10000012|10.1.2.3" });
    EXPECT_EQ(f->cdsDef->fieldByName("WORK_REM").asString(), "외부 교육");
    EXPECT_TRUE(f->bbtSave_1->isEnabled());

    // Without a plan row of the day the remark has no place: refused, nothing written.
    ASSERT_TRUE(f->cdsDef->locate("EMP_NO", { "10000013" }));
    driver->click("bbtNotice");
    f->dmmWORK_REM->setPlainText("조퇴 예정");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(said(), "[2025-01-06] 근무계획이 없으므로, 비고를 저장할수 없습니다.");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB020MS"), QStringList { "1" });
    EXPECT_EQ(f->cdsDef->fieldByName("WORK_REM").asString(), "");
}

} // namespace
