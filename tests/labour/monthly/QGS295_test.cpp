#include "labour/monthly/QGP125.h"
#include "labour/monthly/QGS295.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/labour/monthly/MonthlyFixture.h"

#include <QGroupBox>

using namespace insa;

namespace {

class QGS295Test : public MonthlyFixture
{
protected:
    // Signs in, searches 202509 and sets the range to the 10th and 11th of September.
    TfrmQGS295 *searchAt(const char *emp = "10240001")
    {
        SessionEmpNo = QLatin1String(emp);
        f = open<TfrmQGS295>();
        f->medSearchPLAN_MONT->setText(QStringLiteral("202509"));
        driver->press(Qt::Key_F3);
        if (f->cdsDept->isActive())
            f->cdsDept->locate("DEPT_CODE", { QStringLiteral("5100") });
        f->medSearchWORK_BGN_DATE_From->setText(QStringLiteral("20250910"));
        f->medSearchWORK_END_DATE_From->setText(QStringLiteral("20250911"));
        dialogs.clear();
        return f;
    }
    QString flags(const char *lab, const QString &date = D)
    {
        db::Query q(db(),
            "SELECT TEAM_APPR_YN || BON_APPR_YN || AFF_APPR_YN || FINA_APPR_YN FROM QG115MS WHERE LAB_NO = :pNO AND "
            "PLAN_DATE = :pDAY");
        q.bind("pNO", QString::fromLatin1(lab)).bind("pDAY", date).exec();
        return q.next() ? q.str(0) : QStringLiteral("none");
    }
    // The marks of a day on the four rows below the labourers.
    QString marks(const QString &mmdd)
    {
        QStringList out;
        for (const char *row : { "팀    장", "본 부 장", "인    사", "최    종" })
            if (f->cdsDef->locate("LAB_NO", { QString::fromUtf8(row) }))
                out << f->cdsDef->fieldByName(QStringLiteral("WORK_KIND_NAME_") + mmdd).asString();
        return out.join(u',');
    }
    TfrmQGS295 *f = nullptr;
};

TEST_F(QGS295Test, RangeRuleAndTheButtonsOfAnEmptyList)
{
    f = open<TfrmQGS295>();
    driver->type("medSearchWORK_BGN_DATE_From", "20250113");
    driver->focus("medSearchPLAN_MONT");
    EXPECT_EQ(f->medSearchWORK_END_DATE_From->text(), "20250120");

    // No department is valid in 2010: a personnel user sees neither approval button.
    f->medSearchPLAN_MONT->setText(QStringLiteral("201001"));
    driver->press(Qt::Key_F3);
    EXPECT_FALSE(f->cdsDept->isActive());
    EXPECT_FALSE(f->bbtApproveComplete->isVisible());
    EXPECT_FALSE(f->bbtApproveCancel->isVisible());
    EXPECT_TRUE(f->bbtTEAMApproveComplete->isVisible());

    // The division head sees them, without the personnel box.
    searchAt("10000014");
    EXPECT_TRUE(f->bbtApproveComplete->isVisible());
    EXPECT_FALSE(f->grpAppr->isVisible());
}

TEST_F(QGS295Test, TeamThenDivisionOverTheSubtree)
{
    flagRows("QG115MS", D);
    searchAt();
    ASSERT_EQ(f->cdsDept->fieldByName("DEPT_CODE").asString(), "5100");
    // Labourers of 5100 by their wage rows, then the four marks rows.
    EXPECT_EQ(f->cdsDef->recordCount(), 3 + 4);
    EXPECT_EQ(f->cdsDef->fieldByName("WORK_KIND_NAME_0910").asString(), "출근");
    EXPECT_EQ(marks("0910"), "Ｘ,Ｘ,Ｘ,Ｘ");
    EXPECT_EQ(marks("0911"), ",,,");

    dialogs.answer(QMessageBox::Yes);
    f->bbtTEAMApproveComplete->click();
    EXPECT_EQ(said(),
        "계획근태결재:결재부서 : 운영1팀\r계획근태  결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)|"
        "계획근태 결재완료:[20250910 ~ 20250911] 계획근태  결재가 완료 되었습니다.");
    EXPECT_EQ(dialogs.waitTexts(), QStringList { "[20250910 ~ 20250911]결재 처리중 입니다." });
    EXPECT_EQ(approved("QG115MS", "TEAM_APPR_YN", D), "16260001 16260002 16260007");
    EXPECT_EQ(marks("0910"), "Ｏ,Ｘ,Ｘ,Ｘ");

    // The division level leaves a day without the team level and still reports completion.
    run("UPDATE QG115MS SET TEAM_APPR_YN = 'N' WHERE LAB_NO = '16260002'");
    dialogs.clear();
    f->bbtApproveComplete->click();
    EXPECT_EQ(said(), "계획근태 결재완료:[20250910 ~ 20250911] 계획근태  결재가 완료 되었습니다.");
    EXPECT_EQ(approved("QG115MS", "BON_APPR_YN", D), "16260001 16260007");

    // Withdrawing the team level under the division level is refused.
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    f->bbtTeamApproveCancel->click();
    EXPECT_EQ(dialogs.shown().last().caption, "결재취소불가");
    EXPECT_EQ(flags("16260001"), "YYNN");

    // Personnel with the box: every department's rows with the division level.
    f->chkAppr->setChecked(true);
    dialogs.clear();
    f->bbtApproveComplete->click();
    EXPECT_EQ(approved("QG115MS", "AFF_APPR_YN", D), "16260001 16260007");
    ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { QStringLiteral("5100") }));
    savePng(f, "QGS295");
}

// 16260006 works in 5200 without a wage row: no level approves his plans, so the marks of his
// department leave him out.
TEST_F(QGS295Test, ALabourerWithoutAWageRowCountsInNoMark)
{
    flagRows("QG115MS", D, { "16260003", "16260006" });
    searchAt();
    ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { QStringLiteral("5200") }));
    dialogs.answer(QMessageBox::Yes);
    f->bbtTEAMApproveComplete->click();
    run("UPDATE QG115MS SET BON_APPR_YN = 'Y' WHERE LAB_NO = '16260006'");
    f->chkAppr->setChecked(true);
    f->bbtApproveComplete->click();
    EXPECT_EQ(flags("16260003"), "YNNN");
    EXPECT_EQ(flags("16260006"), "NYNN");
    ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { QStringLiteral("5200") }));
    EXPECT_EQ(marks("0910"), "Ｏ,Ｘ,Ｘ,Ｘ");
}

TEST_F(QGS295Test, Refusals)
{
    flagRows("QG115MS", D);
    run("UPDATE QG115MS SET TEAM_APPR_YN = 'Y', BON_APPR_YN = 'Y', AFF_APPR_YN = 'Y', FINA_APPR_YN = 'Y' WHERE LAB_NO "
        "= '16260004'");
    searchAt();
    f->bbtTEAMApproveComplete->click();
    f->bbtTeamApproveCancel->click();
    f->bbtApproveComplete->click();
    EXPECT_EQ(said(),
        "계획근태 결재불가:[2025-09] 이미 계획근태  결재가 완료 되었습니다.|"
        "계획근태 결재불가:최종결재가 완료되어 결재 취소가 되지 않았습니다.|"
        "결재불가:이미 인사부서 결재가 완료 되었습니다.");
    // A personnel user without duty '14' is not held by the personnel approval; the division head is.
    dialogs.clear();
    searchAt("10000014");
    f->bbtApproveCancel->click();
    EXPECT_EQ(said(), "결재취소불가:이미 인사부서 최종 결재가 되었습니다..");
    // A bad range is refused first.
    dialogs.clear();
    f->medSearchWORK_END_DATE_From->setText(QStringLiteral("20250230"));
    f->bbtApproveCancel->click();
    EXPECT_EQ(said(), "조건오류:결재기간을 제대로 입력하세요. [20250910 ~ 20250230]");
    EXPECT_EQ(flags("16260001"), "NNNN");
}

TEST_F(QGS295Test, PlanSchedule)
{
    searchAt();
    f->BitBtn1->click();
    auto *v = viewer<TfrmQGP125>();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "근무결과표");
    EXPECT_EQ(v->DefinitionFile(), "AB_plan_schedule.mrd");
    EXPECT_EQ(v->ReportParams, "/rp [20250910][20250911][5100][운영1팀]");
    EXPECT_EQ(v->ZoomRatio(), 90);
    v->close();
}

} // namespace
