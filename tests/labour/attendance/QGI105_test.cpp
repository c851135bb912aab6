#include "framework/forms/ReportViewerForm.h"
#include "framework/lib/DataModule.h"
#include "labour/attendance/QGI105.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "tests/labour/attendance/LabourApprovalFixture.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QPointer>

using namespace insa;

namespace {

// The approval screen on the labourer company of LabourApprovalFixture, on day 2025-09-10 of
// month 202509. Users: 10240001 personnel (1100); 10000004 team leader of 5100 (duty '04');
// 10000014 division head (duty '14'); 10000001 a clerk without a duty; 10000008 personnel with
// duty '08'; 10472915 the approver limited to departments 0386 and 0221. The date restriction
// is off so that users outside personnel may act on past days.
class QGI105Test : public LabourApprovalFixture
{
protected:
    void SetUp() override
    {
        LabourApprovalFixture::SetUp();
        run("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('02', 'N')");
        user("10000004", "5100", "04");
        user("10000014", "5000", "14");
        user("10000001", "5100", "");
        user("10472915", "5100", "04");
        user("10000008", "1100", "08", true);
    }

    void user(const char *emp, const char *dept, const char *duty, bool hr = false)
    {
        run("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_AFF_YN, EMP_DUTY_CODE, EMP_ENT_DATE) "
            "VALUES (:pNO, :pNAME, :pDEPT, :pAFF, :pDUTY, '2010-01-01')",
            { { "pNO", QString::fromLatin1(emp) },
                { "pNAME", QStringLiteral("직원") + QString::fromLatin1(emp).right(2) },
                { "pDEPT", QString::fromLatin1(dept) }, { "pAFF", hr ? QStringLiteral("Y") : QStringLiteral("N") },
                { "pDUTY", QString::fromLatin1(duty) } });
    }

    // Signs in, opens the screen, searches the month and chooses the day, department and labourer.
    void openAt(const QString &emp, const QString &dept = QStringLiteral("5100"),
        const QString &day = QStringLiteral("2025-09-10"), const QString &month = QStringLiteral("202509"))
    {
        SessionEmpNo = emp;
        f = open<TfrmQGI105>();
        f->medSearchWORK_MONT->setText(month);
        driver->press(Qt::Key_F3);
        ASSERT_TRUE(f->cdsDate->locate("FDATE", { day })) << day.toStdString();
        ASSERT_TRUE(f->cdsDept->locate("AFF_CODE", { dept })) << dept.toStdString();
        dialogs.clear();
    }
    QString said() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            out << s.caption + u':' + s.text;
        return out.join(u'|');
    }
    QString field(data::DataSet *ds, const char *name) const { return ds->fieldByName(QLatin1String(name)).asString(); }
    QString flags(const QString &lab)
    {
        db::Query q(db(),
            "SELECT COALESCE(TEAM_APPR_YN, '-') || COALESCE(BON_APPR_YN, '-') || COALESCE(AFF_APPR_YN, '-') || "
            "COALESCE(FINA_APPR_YN, '-') FROM QG100MS WHERE LAB_NO = :pNO AND LAB_DATE = :pDAY");
        q.bind("pNO", lab).bind("pDAY", D).exec();
        return q.next() ? q.str(0) : QStringLiteral("none");
    }

    // The rows of the day: labourer, kind, shift and times.
    TfrmQGI105 *f = nullptr;

    QStringList dayRows()
    {
        db::Query q(db(),
            "SELECT LAB_NO, WORK_KIND, WORK_PART, ATTE_TIME, LEAV_TIME FROM QG100MS WHERE LAB_DATE = :pDAY ORDER BY "
            "LAB_NO");
        q.bind("pDAY", D).exec();
        QStringList out;
        while (q.next())
            out << QStringList { q.str(0), q.str(1), q.str(2), q.str(3), q.str(4) }.join(u'|');
        return out;
    }
};

TEST_F(QGI105Test, TheListsShowTheMarksOfEachLevel)
{
    flagRows("QG100MS", D);
    run("UPDATE QG100MS SET INPUT_EMP_NO = '16260003', INPUT_DATE = '2025-09-10 08:12:33', WORK_KIND = '1' "
        "WHERE LAB_NO = '16260001'");
    run("UPDATE QG100MS SET TEAM_APPR_YN = 'Y', BON_APPR_YN = 'Y' WHERE LAB_NO = '16260002'");
    // 16260006 has no wage row: his team approval marks no department.
    run("UPDATE QG100MS SET TEAM_APPR_YN = 'Y' WHERE LAB_NO = '16260006'");
    run("UPDATE QG100MS SET AFF_APPR_YN = 'Y', FINA_APPR_YN = 'Y' WHERE LAB_NO = '16260004'");
    openAt("10240001");
    EXPECT_EQ(field(f->cdsDate, "AFF_APPR_OX"), "Ｏ");
    EXPECT_EQ(field(f->cdsDate, "FINA_APPR_OX"), "Ｏ");
    EXPECT_EQ(field(f->cdsDept, "R_TEAM_CODE"), "00001000200050005100");
    EXPECT_EQ(field(f->cdsDept, "R_SECT_CODE"), "0000100020005000");
    EXPECT_EQ(field(f->cdsDept, "TEAM_APPR_OX") + field(f->cdsDept, "BON_APPR_OX"), "ＯＯ");
    ASSERT_TRUE(f->cdsDept->locate("AFF_CODE", { "5200" }));
    // Same division, another team: the division mark only.
    EXPECT_EQ(field(f->cdsDept, "TEAM_APPR_OX") + field(f->cdsDept, "BON_APPR_OX"), "ＸＯ");
    EXPECT_EQ(field(f->cdsDept, "EMP_CNT"), "2");
    ASSERT_TRUE(f->cdsDept->locate("AFF_CODE", { "5100" }));
    // 16260007 works in 6100 but his wage row lists him in 5100.
    EXPECT_EQ(f->cdsDef->recordCount(), 3);
    ASSERT_TRUE(f->cdsDef->locate("LAB_NO", { "16260001" }));
    EXPECT_EQ(field(f->cdsDef, "WORK_NAME"), "휴무");
    EXPECT_EQ(field(f->cdsDef, "INPUT_DATE"), "2025-09-10 08:12");
    EXPECT_EQ(field(f->cdsDef, "INPUT_EMP_K_NAME"), "노무3");
    EXPECT_EQ(field(f->cdsDef, "ACCT_DEPT_NAME"), "운영1팀");
    EXPECT_EQ(
        field(f->cdsDef, "TEAM_APPR_OX") + field(f->cdsDef, "BON_APPR_OX") + field(f->cdsDef, "AFF_APPR_OX"), "ＸＸＸ");
    // The personnel boxes for personnel users only.
    EXPECT_TRUE(f->grpAppr->isVisibleTo(f));
    delete f;
    openAt("10000004");
    EXPECT_FALSE(f->grpAppr->isVisibleTo(f));
}

// The refusals of "결재" in their order; nothing is written.
TEST_F(QGI105Test, ApprovingIsRefusedInOrder)
{
    const QDate today = QDate::fromString(db().serverDate(), Qt::ISODate);
    const QString todayMonth = (today.day() >= 16 ? today.addMonths(1) : today).toString(QStringLiteral("yyyyMM"));
    const struct
    {
        const char *setup, *user, *dept;
        bool today;
        const char *expected;
    } cases[] = {
        { "INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS) VALUES ('202509', '1')", "10240001", "5100", false,
            "결재불가:[2025-09] 월근태 마감이 완료되었으므로, 일근태 자료를 결재 할수 없습니다." },
        { "", "10472915", "5100", false, "결재불가:결재부서를 확인하세요." },
        { "", "10240001", "5100", true, "결재불가:당일 결재는 불가합니다. 결재 일자를 확인하세요." },
        { "UPDATE QG100MS SET AFF_APPR_YN = 'Y', FINA_APPR_YN = 'Y' WHERE LAB_NO = '16260004'", "10240001", "5100",
            false, "결재불가:[2025-09-10] 이미 인사부서 결재가 완료 되었습니다." },
        { "UPDATE QG100MS SET FINA_APPR_YN = 'Y' WHERE LAB_NO = '16260004'", "10240001", "5100", false,
            "결재불가:[2025-09-10] 이미 최종인사 결재가 완료 되었습니다." },
        { "", "10000001", "5100", false, "결재불가:결재구분을 확인하세요." },
        // The division head: a team of the division without its approval, or a division without rows.
        { "", "10000014", "5100", false, "팀장결재 확인:팀장 결재가 이루어지지 않은 팀이 있습니다." },
        { "UPDATE QG100MS SET TEAM_APPR_YN = 'Y' WHERE LAB_NO IN ('16260001', '16260002', '16260003', '16260007')",
            "10000014", "5200", false, "" },
        { "DELETE FROM QG100MS WHERE LAB_NO IN ('16260004', '16260005', '16260007')", "10000008", "6100", false,
            "팀장결재 확인:팀장 결재가 이루어지지 않은 팀이 있습니다." },
    };
    for (const auto &c : cases) {
        run("DELETE FROM QG100MS");
        run("DELETE FROM QG110MS");
        flagRows("QG100MS", D);
        if (*c.setup)
            run(QString::fromUtf8(c.setup));
        if (c.today)
            openAt(QLatin1String(c.user), QLatin1String(c.dept), today.toString(Qt::ISODate), todayMonth);
        else
            openAt(QLatin1String(c.user), QLatin1String(c.dept));
        const QString before = flags("16260001") + flags("16260003");
        dialogs.answer(QMessageBox::No);
        driver->click("bbtApproveComplete");
        if (*c.expected) {
            EXPECT_EQ(said(), QString::fromUtf8(c.expected)) << c.user << ' ' << c.setup;
        } else {
            // Every team approved: the division head reaches the question.
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown().first().caption, "결재");
            EXPECT_EQ(dialogs.shown().first().text,
                "근태일자 : 2025-09-10\r결재부서 : 운영본부\r\r결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 "
                "됩니다)");
        }
        EXPECT_EQ(flags("16260001") + flags("16260003"), before) << c.user;
        delete f;
    }
}

// The team leader's first approval of a day: the planned labourers of his team without a row get
// theirs (a day off on shift '99' without a clock row), the flags are set in the team, the lists
// return to the day, department and labourer.
TEST_F(QGI105Test, TheTeamApprovalCompletesTheDayAndReturnsToTheRows)
{
    plansWithOneClockIn({ "16260001", "16260002", "16260003" });
    run("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, USE_YN) VALUES "
        "('2025-01-01', '5100', '01', '0800', '1700', 'Y')");
    openAt("10000004");
    ASSERT_TRUE(f->cdsDef->locate("LAB_NO", { "16260002" }));
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtApproveComplete");
    EXPECT_EQ(said(),
        "결재:근태일자 : 2025-09-10\r결재부서 : 운영1팀\r\r결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)|"
        "결재완료:[2025-09-10] 결재가 완료 되었습니다.");
    EXPECT_EQ(dialogs.waitTexts(), QStringList({ "[2025-09-10] 결재 처리중 입니다." }));
    // The generated rows leave the division and final levels empty.
    EXPECT_EQ(flags("16260001") + ' ' + flags("16260002") + ' ' + flags("16260003"), "Y-N- Y-N- none");
    EXPECT_EQ(dayRows(), QStringList({ "16260001|0|01|0800|1700", "16260002|1|99||" }));
    EXPECT_EQ(field(f->cdsDate, "FDATE"), D);
    EXPECT_EQ(field(f->cdsDept, "AFF_CODE"), "5100");
    EXPECT_EQ(field(f->cdsDept, "TEAM_APPR_OX"), "Ｏ");
    EXPECT_EQ(field(f->cdsDef, "LAB_NO"), "16260002");
    EXPECT_EQ(field(f->cdsDef, "TEAM_APPR_OX"), "Ｏ");
}

// Personnel: "인사_통합" sets team and division levels of the whole day; "인사" the personnel
// level; withdrawing without "인사" is refused once the personnel level stands, with it allowed.
TEST_F(QGI105Test, PersonnelApprovesAndWithdrawsWithTheBoxes)
{
    flagRows("QG100MS", D);
    openAt("10240001");
    f->chkAppr_Bon->setChecked(true);
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtApproveComplete");
    EXPECT_EQ(flags("16260001") + ' ' + flags("16260004"), "YYNN YYNN");
    f->chkAppr_Bon->setChecked(false);
    f->chkAppr->setChecked(true);
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtApproveComplete");
    EXPECT_TRUE(said().startsWith("결재:근태일자 : 2025-09-10\r\r결재 하시겠습니까?")) << said().toStdString();
    EXPECT_EQ(flags("16260001") + ' ' + flags("16260004"), "YYYN YYYN");

    f->chkAppr->setChecked(false);
    dialogs.clear();
    driver->click("bbtApproveCancel");
    EXPECT_EQ(
        said(), "결재취소불가:[2025-09-10] 이미 인사부서 결재가 완료 되었습니다.\r(팀장 결재취소를 할수 없습니다)");
    f->chkAppr->setChecked(true);
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtApproveCancel");
    EXPECT_EQ(said(),
        "결재취소:근태일자 : 2025-09-10\r\r결재취소 하시겠습니까?\r(사원구분에 상관없이 전체 결재취소 됩니다)|"
        "결재취소완료:[2025-09-10] 결재취소가 완료 되었습니다.");
    EXPECT_EQ(flags("16260001") + ' ' + flags("16260004"), "YYNN YYNN");
    // The team level under the division level stays.
    f->chkAppr->setChecked(false);
    dialogs.clear();
    driver->click("bbtApproveCancel");
    EXPECT_EQ(said(), "결재취소불가:[2025-09-10] 상위 결재가 완료되었으므로, 결재취소 할수 없습니다.");
    EXPECT_EQ(flags("16260001"), "YYNN");
}

TEST_F(QGI105Test, TheListsOfMissingAndUnapprovedLabourers)
{
    // The company's other labourers under contract on the day have their rows.
    flagRows("QG100MS", D, { "16250001", "16250002", "16250004", "16250005" });
    flagRows("QG100MS", D, { "16260001", "16260002", "16260003", "16260004", "16260005", "16260006" });
    openAt("10240001");
    driver->click("BitBtn4");
    EXPECT_TRUE(f->panResult->isVisibleTo(f));
    EXPECT_EQ(f->cdsNon->recordCount(), 1);
    EXPECT_EQ(field(f->cdsNon, "LAB_NO"), "16260007");
    driver->click("bbt_Cal_Cancel");
    EXPECT_FALSE(f->panResult->isVisibleTo(f));
    driver->click("BitBtn5");
    EXPECT_EQ(f->cdsNon->recordCount(), 11);
    driver->click("bbt_Cal_Cancel");

    flagRows("QG100MS", D, { "16260007" });
    run("UPDATE QG100MS SET TEAM_APPR_YN = 'Y'");
    driver->click("BitBtn4");
    driver->click("BitBtn5");
    EXPECT_EQ(said(), "입력완료:미입력 자료가 없습니다.|입력완료:미결재 자료가 없습니다.");
    EXPECT_FALSE(f->panResult->isVisibleTo(f));
    if (const QString dir = qEnvironmentVariable("INSA_FORM_PNG_DIR"); !dir.isEmpty()) {
        f->resize(1024, 600);
        f->grab().save(dir + QStringLiteral("/QGI105.png"));
    }
}

} // namespace
