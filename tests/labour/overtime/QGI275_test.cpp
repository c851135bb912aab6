#include "framework/binding/ControlEvents.h"
#include "labour/overtime/QGI275.h"
#include "labour/overtime/QGP275.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/labour/attendance/LabourApprovalFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QMessageBox>

using namespace insa;

namespace {

// The overtime approval by day on the labourer company of LabourApprovalFixture: applications
// (QG105MS) of every labourer on D. Users: 10240001 personnel; 10240014 personnel with duty 14
// (the final level); 10000004 team leader of 5100 (duty '04'); 10000014 division head of 5000
// (duty '14'); 10000001 a clerk without a duty; 10472915 the approver limited to 0386 and 0221.
class QGI275Test : public LabourApprovalFixture
{
protected:
    void SetUp() override
    {
        LabourApprovalFixture::SetUp();
        user("10000004", "5100", "04");
        user("10000014", "5000", "14");
        user("10000001", "5100", "");
        user("10472915", "5100", "04");
        user("10240014", "1100", "14", true);
        flagRows("QG105MS", D);
        run("UPDATE QG105MS SET BGN_TIME = '1800', END_TIME = '2000', DAY_E_OT = 2, DAY_N_OT = 0.5");
    }

    void user(const char *emp, const char *dept, const char *duty, bool hr = false)
    {
        run("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_AFF_YN, EMP_DUTY_CODE, EMP_ENT_DATE) "
            "VALUES (:pNO, '직원', :pDEPT, :pAFF, :pDUTY, '2010-01-01')",
            { { "pNO", QString::fromLatin1(emp) }, { "pDEPT", QString::fromLatin1(dept) },
                { "pAFF", hr ? QStringLiteral("Y") : QStringLiteral("N") }, { "pDUTY", QString::fromLatin1(duty) } });
    }

    void openAt(const QString &emp, const QString &dept = QStringLiteral("5100"))
    {
        SessionEmpNo = emp;
        f = open<TfrmQGI275>();
        f->medSearchWORK_MONT->setText(QStringLiteral("202509"));
        driver->press(Qt::Key_F3);
        ASSERT_TRUE(f->cdsDate->locate("FDATE", { D }));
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
    QString column(data::DataSet *ds, const char *a, const char *b) const
    {
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r)
            out << ds->textAt(r, ds->fieldByName(QLatin1String(a)).index()) + u'|'
                    + ds->textAt(r, ds->fieldByName(QLatin1String(b)).index());
        return out.join(u' ');
    }
    int count(const char *table)
    {
        return db::Query::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }

    TfrmQGI275 *f = nullptr;
};

TEST_F(QGI275Test, TheListsCountLabourersAndEndWithTheTotal)
{
    run("DELETE FROM QG105MS WHERE LAB_NO IN ('16260003', '16260004')");
    run("UPDATE QG105MS SET SECT_APPR_YN = 'Y' WHERE LAB_NO = '16260002'");
    run("UPDATE QG105MS SET DAY_E_OT = 1.5 WHERE LAB_NO = '16260001'");
    run("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES ('202509', '16260001', :pDAY, "
        "'1', '01')",
        { { "pDAY", D } });
    openAt("10240001");
    // 16260007 works in 6100 and is listed there, whatever department his wage row names;
    // 16260006 has no wage row.
    EXPECT_EQ(column(f->cdsDef, "LAB_NO", "WORK_KIND_NAME"), "16260001|휴무 16260002| 99999999|");
    EXPECT_EQ(column(f->cdsDef, "LAB_K_NAME", "DAY_E_OT").section(u' ', -1), "합계|3.5");
    EXPECT_EQ(field(f->cdsDept, "EMP_CNT") + field(f->cdsDept, "EXIST_YN"), "2Y");
    EXPECT_EQ(field(f->cdsDept, "TEAM_APPR_OX") + field(f->cdsDept, "BU_NAME") + field(f->cdsDept, "R_TEAM_CODE"),
        "Ｏ운영본부0000100020005000");
    // 5200 without overtime: blue, no total row.
    ASSERT_TRUE(f->cdsDept->locate("AFF_CODE", { "5200" }));
    EXPECT_EQ(field(f->cdsDept, "EXIST_YN") + field(f->cdsDept, "TEAM_APPR_OX"), "NＯ");
    EXPECT_EQ(f->cdsDef->recordCount(), 0);
    widgets::CellStyle style;
    ASSERT_TRUE(bool(OnDrawCell(f->rgrDept)));
    OnDrawCell(f->rgrDept)(f->rgrDept, f->cdsDept->recNo() - 1, 0, style);
    EXPECT_EQ(style.foreground, QColor(0, 0, 255));
    // The personnel user gets "인사", "인사_본부" and "삭제".
    EXPECT_FALSE(f->grpAppr->isHidden());
    EXPECT_FALSE(f->grpAppr_Bon->isHidden());
    EXPECT_FALSE(f->bbtDelete->isHidden());
}

// The refusals of "결재" in their order; nothing is written.
TEST_F(QGI275Test, ApprovingIsRefusedInOrder)
{
    const struct
    {
        const char *setup, *user, *dept;
        bool hrBox;
        const char *expected;
    } cases[] = {
        { "INSERT INTO QB080MS (CLOS_MONT, OT_CLOS) VALUES ('202509', '1')", "10240001", "5100", false,
            "결재불가:[2025-09] 월OT 마감이 완료되었으므로, OT 자료를 결재 할수 없습니다." },
        { "", "10472915", "5100", false, "결재불가:결재부서를 확인하세요." },
        { "UPDATE QG105MS SET AFF_APPR_YN = 'Y' WHERE LAB_NO = '16260004'", "10240001", "5100", false,
            "OT결재불가:[2025-09] 이미 인사부서 OT 결재가 완료 되었습니다." },
        { "UPDATE QG105MS SET AFF_APPR_YN = 'Y', FINA_APPR_YN = 'Y' WHERE LAB_NO = '16260004'", "10240014", "5100",
            true, "결재불가:[2025-09-10] 이미 최종인사 결재가 완료 되었습니다." },
        { "", "10000001", "5100", false, "결재불가:결재구분을 확인하세요." },
        // The division head: a team of the section without its approval, or a section without rows.
        { "UPDATE QG105MS SET SECT_APPR_YN = 'Y' WHERE LAB_NO IN ('16260001', '16260002', '16260007')", "10000014",
            "5100", false, "팀장결재 확인:팀장 결재가 이루어지지 않은 팀이 있습니다." },
        { "UPDATE QG105MS SET SECT_APPR_YN = 'Y' WHERE LAB_NO IN ('16260001', '16260002', '16260003', '16260007')",
            "10000014", "5200", false, "" },
    };
    for (const auto &c : cases) {
        run("DELETE FROM QG105MS");
        run("DELETE FROM QB080MS");
        flagRows("QG105MS", D);
        if (*c.setup)
            run(QString::fromUtf8(c.setup));
        openAt(QLatin1String(c.user), QLatin1String(c.dept));
        f->chkAppr->setChecked(c.hrBox);
        const QString before = approved("QG105MS", "SECT_APPR_YN", D) + approved("QG105MS", "BON_APPR_YN", D);
        dialogs.answer(QMessageBox::No);
        driver->click("bbtApproveComplete");
        if (*c.expected) {
            EXPECT_EQ(said(), QString::fromUtf8(c.expected)) << c.user << ' ' << c.setup;
        } else {
            ASSERT_EQ(dialogs.shown().size(), 1) << said().toStdString();
            EXPECT_EQ(dialogs.shown().first().caption, "OT결재");
            EXPECT_EQ(dialogs.shown().first().text,
                "작업년월 : 2025-09-10\r결재부서 : 운영본부\rOT 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 "
                "됩니다)");
        }
        EXPECT_EQ(approved("QG105MS", "SECT_APPR_YN", D) + approved("QG105MS", "BON_APPR_YN", D), before) << c.user;
        delete f;
    }
}

TEST_F(QGI275Test, TheTeamCheckRefusesASectionWithoutOvertime)
{
    run("DELETE FROM QG105MS WHERE LAB_NO IN ('16260001', '16260002', '16260003', '16260007')");
    // 5100 still lists its labourers; the section 5000 has no application left.
    openAt("10000014", "5100");
    driver->click("bbtApproveComplete");
    EXPECT_EQ(said(), "팀장결재 확인:팀장 결재가 이루어지지 않은 팀이 있습니다.");
}

// The team leader approves his team, the division head then his section (only rows with the team
// level), personnel the day and the final level after it; the lists come back to the same rows.
TEST_F(QGI275Test, TheLevelsFollowEachOtherAndTheListsReturn)
{
    openAt("10000004");
    ASSERT_TRUE(f->cdsDef->locate("LAB_NO", { "16260002" }));
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtApproveComplete");
    EXPECT_EQ(said(),
        "OT결재:작업년월 : 2025-09-10\r결재부서 : 운영1팀\rOT 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 "
        "됩니다)|"
        "OT결재완료:[2025-09-10] OT 결재가 완료 되었습니다.");
    EXPECT_EQ(dialogs.waitTexts(), QStringList({ "[2025-09-10] OT 결재 처리중 입니다." }));
    EXPECT_EQ(approved("QG105MS", "SECT_APPR_YN", D), "16260001 16260002");
    EXPECT_EQ(
        field(f->cdsDate, "FDATE") + field(f->cdsDept, "AFF_CODE") + field(f->cdsDef, "LAB_NO"), D + "510016260002");
    EXPECT_EQ(field(f->cdsDef, "SECT_APPR_OX"), "Ｏ");
    // The refreshed list still ends with the sum of its two labourers.
    EXPECT_EQ(column(f->cdsDef, "LAB_NO", "DAY_E_OT").section(u' ', -1), "99999999|4");
    delete f;

    // Personnel approves the division level of 5000 over every department with its box: 16260003
    // of 5200 has no team level and is skipped.
    run("UPDATE QG105MS SET SECT_APPR_YN = 'Y' WHERE LAB_NO = '16260004'");
    openAt("10240001");
    f->chkAppr_Bon->setChecked(true);
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtApproveComplete");
    EXPECT_EQ(approved("QG105MS", "BON_APPR_YN", D), "16260001 16260002 16260004");
    f->chkAppr_Bon->setChecked(false);
    f->chkAppr->setChecked(true);
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtApproveComplete");
    EXPECT_EQ(dialogs.shown().value(0).text,
        "작업년월 : 2025-09-10\r\rOT 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)");
    EXPECT_EQ(approved("QG105MS", "AFF_APPR_YN", D), "16260001 16260002 16260003 16260004 16260005 16260006 16260007");
    delete f;

    // The final level is reached after the personnel level; the personnel-approved rows change.
    run("UPDATE QG105MS SET AFF_APPR_YN = 'N' WHERE LAB_NO = '16260003'");
    openAt("10240014");
    EXPECT_TRUE(f->grpAppr_Bon->isHidden());
    f->chkAppr->setChecked(true);
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtApproveComplete");
    EXPECT_EQ(dialogs.shown().value(1).caption, "OT결재완료") << said().toStdString();
    EXPECT_EQ(approved("QG105MS", "FINA_APPR_YN", D), "16260001 16260002 16260004 16260005 16260006 16260007");
}

// A labourer moved to another work area, his wage row left as it was, is listed, counted and
// approved by the new area's team leader, and no longer by the old one's.
TEST_F(QGI275Test, ALabourerMovedToAnotherAreaIsApprovedThere)
{
    run("UPDATE QG010MS SET WORK_AREA = '6100' WHERE LAB_NO = '16260002'");
    user("10000006", "6100", "04");
    openAt("10000004");
    EXPECT_EQ(column(f->cdsDef, "LAB_NO", "LAB_K_NAME"), "16260001|노무1 99999999|합계");
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtApproveComplete");
    EXPECT_EQ(approved("QG105MS", "SECT_APPR_YN", D), "16260001");
    delete f;
    openAt("10000006", QStringLiteral("6100"));
    EXPECT_EQ(column(f->cdsDef, "LAB_NO", "LAB_K_NAME"), "16260002|노무2 16260004|노무4 16260007|노무7 99999999|합계");
    EXPECT_EQ(field(f->cdsDept, "EMP_CNT"), "3");
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtApproveComplete");
    EXPECT_EQ(approved("QG105MS", "SECT_APPR_YN", D), "16260001 16260002 16260004 16260007");
    // The old area's leader can no longer withdraw him.
    delete f;
    openAt("10000004");
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtApproveCancel");
    EXPECT_EQ(approved("QG105MS", "SECT_APPR_YN", D), "16260002 16260004 16260007");
}

TEST_F(QGI275Test, WithdrawingFollowsThePersonnelLevel)
{
    run("UPDATE QG105MS SET SECT_APPR_YN = 'Y'");
    run("UPDATE QG105MS SET AFF_APPR_YN = 'Y' WHERE LAB_NO = '16260004'");
    // Any row of the day with the personnel level stops the team leader and personnel without the box.
    for (const char *emp : { "10000004", "10240001" }) {
        openAt(QLatin1String(emp));
        driver->click("bbtApproveCancel");
        EXPECT_EQ(
            said(), "결재취소불가:[2025-09-10] 이미 인사부서 결재가 완료 되었습니다.\r(팀장 결재취소를 할수 없습니다)");
        delete f;
    }
    // Personnel with duty 14 and the box: the final level is not given.
    openAt("10240014");
    f->chkAppr->setChecked(true);
    driver->click("bbtApproveCancel");
    EXPECT_EQ(said(), "결재취소불가:[2025-09-10] 인사최종 결재가 되어있지 않습니다.");
    delete f;
    // Personnel withdraws its level, then the team leader his team (first 20 characters).
    openAt("10240001");
    f->chkAppr->setChecked(true);
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtApproveCancel");
    EXPECT_EQ(said(),
        "OT결재취소:작업년월일 : 2025-09-10\r\rOT 결재 취소하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)");
    EXPECT_EQ(approved("QG105MS", "AFF_APPR_YN", D), "");
    delete f;
    openAt("10000004");
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtApproveCancel");
    EXPECT_EQ(approved("QG105MS", "SECT_APPR_YN", D), "16260003 16260004 16260005 16260006 16260007");
}

TEST_F(QGI275Test, DeleteRemovesTheApplicationAndTheResult)
{
    run("INSERT INTO QG106MS (LAB_DATE, LAB_NO, DAY_E_OT) VALUES (:pDAY, '16260002', 2), (:pDAY, '16260001', 2)",
        { { "pDAY", D } });
    run("UPDATE QG105MS SET SECT_APPR_YN = 'Y' WHERE LAB_NO = '16260002'");
    openAt("10240001");
    ASSERT_TRUE(f->cdsDef->locate("LAB_NO", { "16260002" }));
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtDelete");
    EXPECT_EQ(said(),
        "삭제:사원번호 : [16260002] 노무2\r근태일자 : 2025-09-10\r\r이미 부문장 결재가 완료 되었습니다.\r정말 삭제 "
        "하시겠습니까?");
    EXPECT_EQ(count("QG105MS"), 6);
    EXPECT_EQ(count("QG106MS"), 1);
    EXPECT_EQ(column(f->cdsDef, "LAB_NO", "LAB_K_NAME"), "16260001|노무1 99999999|합계");
    EXPECT_EQ(field(f->cdsDept, "AFF_CODE"), "5100");
    delete f;
    // Refused in a closed month.
    run("INSERT INTO QB080MS (CLOS_MONT, OT_CLOS) VALUES ('202509', '1')");
    openAt("10240001");
    driver->click("bbtDelete");
    EXPECT_EQ(said(), "삭제불가:[2025-09] 월OT 마감이 완료되었으므로, OT 자료를 삭제 할수 없습니다.");
    EXPECT_EQ(count("QG105MS"), 6);
    delete f;
    // Users outside personnel get no delete button.
    openAt("10000004");
    EXPECT_TRUE(f->bbtDelete->isHidden());
}

TEST_F(QGI275Test, ThePrintButtonsPassTheirParameters)
{
    const struct
    {
        bool summary;
        int button;
        const char *params, *kind;
    } cases[] = {
        { true, 0, "/rp [2025-09-10][2025-08-16]", "2" },
        { false, 0, "/rp [2025-09-10][2025-08-16][5100] [운영본부 운영1팀]", "1" },
        { true, 1, "/rp [2025-09-10][5100]", "3" },
        { false, 1, "/rp [2025-09-10][5100]", "3" },
        { true, 2, "/rp [2025-09-10][2025-08-16]", "12" },
        { false, 2, "/rp [2025-09-10][2025-08-16][5100] [운영본부 운영1팀]", "11" },
    };
    openAt("10240001");
    for (const auto &c : cases) {
        f->chkBu->setChecked(c.summary);
        QAbstractButton *buttons[] = { f->bbtOTPrint, f->bbtOTREPrint, f->bbtOTOLDPrint };
        buttons[c.button]->click();
        TfrmQGP275 *viewer = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<TfrmQGP275 *>(w))
                viewer = v;
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->ReportParams, QString::fromUtf8(c.params));
        EXPECT_EQ(viewer->ReportKind, QString::fromLatin1(c.kind));
        delete viewer;
    }
}

} // namespace
