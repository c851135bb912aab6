/*
 * Checks two screens that calculate retirement pay: TfrmQES060 for one employee and TfrmQES070 for
 * the whole staff. Both tests of a screen and its rules start from the employees and monthly pay
 * that SetUp() inserts. A test fills in the retirement date, calls search() and then reads the
 * last dialog, the dataset and the displayed fields. The calculation runs in the database, so some
 * checks also look at the table it fills.
 */
#include "settlement/QES060.h"
#include "settlement/QES070.h"

#include "framework/lib/Programs.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/framework/settings/SettingsFixture.h"
#include "tests/settlement/RetirementFixture.h"
#include "tests/support/QtPrinters.h"

using namespace insa;

namespace {

// The expected retirement pay and the staff's estimate on pay day 16: 20250001 and 20250002 paid
// 3,000,000 a month up to 202506, serving since 2022-07-01; 20250003 an executive.
class EstimateScreensTest : public test::SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The shared helpers are free functions, so they get the fixture's exec() wrapped in a
        // callable.
        const test::ExecSql sql = [this](const QString &text) { exec(text); };
        test::insertRetirementTables(sql);
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        for (const char *empNo : { "20250001", "20250002" }) {
            test::insertServingEmployee(sql, QLatin1String(empNo), QStringLiteral("2022-07-01"));
            test::insertMonthlyPay(sql, QLatin1String(empNo));
        }
        // This employee gets no monthly pay and must not appear in the staff estimate.
        test::insertServingEmployee(
            sql, QStringLiteral("20250003"), QStringLiteral("2015-01-01"), {}, QStringLiteral("01"));
        exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '0000' WHERE EMP_NO = '10000001'");
        // The staff list orders by name; the later number has the earlier name.
        exec("UPDATE QA010MS SET EMP_K_NAME = '나사원' WHERE EMP_NO = '20250001'");
        exec("UPDATE QA010MS SET EMP_K_NAME = '가사원' WHERE EMP_NO = '20250002'");
    }

    // Looks at the last dialog only, so earlier ones do not matter. The ASSERT leaves just this
    // helper; the calling test goes on after a failure.
    void expectMessage(const char *text, const char *caption)
    {
        ASSERT_FALSE(dialogs.shown().isEmpty()) << text;
        EXPECT_EQ(dialogs.shown().last().text, QString::fromUtf8(text));
        EXPECT_EQ(dialogs.shown().last().caption, QString::fromUtf8(caption));
    }

    // The focus moves first and the dialogs are cleared after it, so what remains comes from F3
    // alone and not from leaving another field.
    void search()
    {
        driver->focus(QStringLiteral("medSearchRCAL_RET_DATE"));
        dialogs.clear();
        driver->press(Qt::Key_F3);
    }
};

TEST_F(EstimateScreensTest, ExpectedRetirementPayOfOneEmployee)
{
    auto *f = open<TfrmQES060>();
    f->medSearchRCAL_RET_DATE->setText(QStringLiteral("2025-06-30"));
    // Seven digits, one short: the search must stop with a message and leave the dataset closed.
    f->edtSearchEMP_NO->setText(QStringLiteral("2025000"));
    search();
    expectMessage("사원번호(8자리)를 제대로 입력하세요.", "조건오류");
    EXPECT_FALSE(f->cdsDef->isActive());

    f->edtSearchEMP_NO->setText(QStringLiteral("20250001"));
    search();
    ASSERT_TRUE(f->cdsDef->isActive());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The amounts fit together: 2022-07-01 through 2025-06-30 is 1096 days with the leap day, and
    // 3,444,976 x 1096 / 365 is 10,344,366 without its fraction.
    EXPECT_EQ(f->ded(QStringLiteral("RCAL_SAL_1_YM"))->text() + " " + f->ded(QStringLiteral("RCAL_SAL_1_AMT"))->text()
            + " " + f->ded(QStringLiteral("RCAL_PAY_AVG_AMT"))->text() + " "
            + f->ded(QStringLiteral("RCAL_RET_AMT"))->text(),
        "202507 1,500,000 3,444,976 10,344,366");
    screenshot(f, QStringLiteral("QES060"));

    // Cancel empties the display.
    driver->click(QStringLiteral("bbtCancel"));
    EXPECT_FALSE(f->cdsDef->isActive());
    EXPECT_EQ(f->ded(QStringLiteral("RCAL_RET_AMT"))->text(), "");
}

TEST_F(EstimateScreensTest, AUserWithoutTheHrRightSeesOnlyHisOwn)
{
    exec("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '20250002'");
    // Set before the opening, because the screen fills in and locks the number as it opens.
    SessionEmpNo = QStringLiteral("20250002");
    auto *f = open<TfrmQES060>();
    EXPECT_EQ(f->edtSearchEMP_NO->text(), "20250002");
    EXPECT_TRUE(f->edtSearchEMP_NO->isReadOnly());
    // Another number put into the edit still gives his own result.
    f->edtSearchEMP_NO->setText(QStringLiteral("20250001"));
    f->medSearchRCAL_RET_DATE->setText(QStringLiteral("2025-06-30"));
    search();
    ASSERT_TRUE(f->cdsDef->isActive());
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString(), "20250002");
    // The work table holds his row alone, so the calculation itself was limited to him and not
    // just the display.
    EXPECT_EQ(rows(QStringLiteral("SELECT EMP_NO FROM QE010TM")), QStringList { "20250002" });
}

TEST_F(EstimateScreensTest, TheStaffEstimateListsWhoQualifies)
{
    auto *f = open<TfrmQES070>();
    // A date that does not exist, to be refused before any calculation.
    f->medSearchRCAL_RET_DATE->setText(QStringLiteral("2025-02-30"));
    search();
    expectMessage("퇴직일자를 제대로 입력하세요.", "조건오류");

    // Nobody has served twelve months by 2023-06-29.
    f->medSearchRCAL_RET_DATE->setText(QStringLiteral("2023-06-29"));
    // The two hired on 2022-07-01 are one day short of a year here. The executive has served since
    // 2015, so the empty result also shows that he is left out.
    search();
    expectMessage("퇴직 추계액 계산이 제대로 처리되지 않았습니다.", "계산오류");
    EXPECT_FALSE(f->cdsDef->isActive());
    EXPECT_FALSE(f->bbtExcel->isEnabled());

    f->medSearchRCAL_RET_DATE->setText(QStringLiteral("2025-06-30"));
    search();
    expectMessage("퇴직 추계액 계산이 완료 되었습니다.", "계산완료");
    ASSERT_TRUE(f->cdsDef->isActive());
    EXPECT_EQ(column(f->rgrDef, 0), (QStringList { "20250002", "20250001" }));
    // The first row agrees with the single-employee screen, since both employees have the same pay
    // and service.
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("RCAL_RET_AMT")).asString(), "10344366");
    EXPECT_TRUE(f->bbtExcel->isEnabled());

    // Two people alike in department, position and name come in number order.
    exec("UPDATE QA010MS SET EMP_K_NAME = '사원' WHERE EMP_NO IN ('20250001', '20250002')");
    driver->click(QStringLiteral("bbtCancel"));
    search();
    expectMessage("퇴직 추계액 계산이 완료 되었습니다.", "계산완료");
    EXPECT_EQ(column(f->rgrDef, 0), (QStringList { "20250001", "20250002" }));
    screenshot(f, QStringLiteral("QES070"));
}

} // namespace
