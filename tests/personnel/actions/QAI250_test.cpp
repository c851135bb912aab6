/*
 * Drives the accounting-department screen with its function keys and compares the dataset it
 * shows, the dialogs it raises and the rows in the database. One test edits with the fixture's own
 * session, the other switches SessionEmpNo before the screen opens and finds a restricted screen.
 * The list is read by walking the screen's own dataset, which moves its cursor, so a row must be
 * located again before it is edited.
 */
#include "personnel/orders/QAI250.h"

#include "ActionFixture.h"
#include "framework/lib/EmpInfo.h"

namespace {

// Serving employees in 영업팀 (1000) and 관리팀 (2000), one retired; 10250001 has a confirmed
// order with its accounting department.
class AccountingDeptTest : public insa::test::ActionFixture
{
protected:
    void SetUp() override
    {
        ActionFixture::SetUp();
        employee("10250002", "01", "05", "2000", "2024-01-02");
        employee("10250003", "01", "05", "1000", "2024-01-02");
        employee("10250004", "01", "05", "1000", "2020-01-02");
        exec("UPDATE QA010MS SET EMP_STAY_CODE = '02', EMP_RET_DATE = '2024-12-31' WHERE EMP_NO = '10250004'");
    }

    QString listed()
    {
        QStringList rows;
        // An unopened dataset yields an empty string; otherwise rows are joined in dataset order,
        // so a comparison checks the sorting too.
        if (f->cdsList->isActive())
            for (f->cdsList->first(); !f->cdsList->eof(); f->cdsList->next())
                rows << f->cdsList->fieldByName("EMP_NO").asString();
        return rows.join(' ');
    }

    TfrmQAI250 *f = nullptr;
};

TEST_F(AccountingDeptTest, HrChangesTheAccountingDepartmentWithoutAnOrder)
{
    f = open<TfrmQAI250>();
    EXPECT_EQ(f->edtSearchEMP_NO->text(), "");
    EXPECT_FALSE(f->bbtAdd->isVisible());
    // 10250002 belongs to 2000 and therefore follows 10250003 of 1000 despite its lower number.
    driver->press(Qt::Key_F3);
    // Serving employees by personnel department; the retired one never appears.
    EXPECT_EQ(listed(), "10200001 10250001 10250003 10250002");
    ASSERT_TRUE(f->cdsList->locate("EMP_NO", { "10250001" }));
    EXPECT_EQ(f->cdsList->fieldByName("EMP_ACC_DEPT_NAME").asString(), "영업팀");

    // Refusals first: nothing is written.
    for (const char *dept : { "", "9999" }) {
        SCOPED_TRACE(dept);
        dialogs.clear();
        driver->press(Qt::Key_F5);
        driver->focus("dedEMP_ACC_DEPT_CODE");
        // Clears the old code first, so the empty case really tries to save an empty field.
        f->dedEMP_ACC_DEPT_CODE->selectAll();
        driver->press(Qt::Key_Delete);
        if (*dept)
            driver->type("dedEMP_ACC_DEPT_CODE", QString::fromLatin1(dept));
        driver->press(Qt::Key_F2);
        // value() gives an empty string for a missing entry, so a save without a dialog fails here
        // instead of reading out of range.
        EXPECT_EQ(dialogs.texts().value(dialogs.texts().size() - 1), "회계부서를 제대로 입력하세요.");
        EXPECT_EQ(f->Mode, 2);
        EXPECT_EQ(scalar("SELECT EMP_ACC_DEPT_CODE FROM QA010MS WHERE EMP_NO = '10250001'"), "1000");
        // The refusal left the edit open; Cancel closes it so that the next F5 starts afresh.
        driver->press(Qt::Key_F8);
    }

    dialogs.clear();
    driver->press(Qt::Key_F5);
    driver->type("dedEMP_ACC_DEPT_CODE", "3000");
    driver->press(Qt::Key_F2);
    // Leaving the code looked its name up.
    EXPECT_EQ(f->cdsList->fieldByName("EMP_ACC_DEPT_NAME").asString(), "시설팀");
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(f->Mode, 1);
    // Only the accounting department moves to 3000; the personnel department stays 1000.
    EXPECT_EQ(row("QA010MS", "EMP_ACC_DEPT_CODE, EMP_AFF_DEPT_CODE, U_EMP_NO, U_IP", "EMP_NO = '10250001'"),
        "3000|1000|10200001|10.0.0.9");
    // The orders keep the earlier accounting department.
    EXPECT_EQ(scalar("SELECT ANN_ACC_DEPT_CODE FROM QA140HS WHERE EMP_NO = '10250001'"), "1000");
    EXPECT_EQ(scalar("SELECT ANN_ACC_DEPT_CODE FROM QA140MS WHERE EMP_NO = '10250001'"), "1000");
}

TEST_F(AccountingDeptTest, OtherUsersSeeOnlyThemselvesAndChangeNothing)
{
    SessionEmpNo = QStringLiteral("10250003");
    f = open<TfrmQAI250>();
    EXPECT_EQ(f->edtSearchEMP_NO->text(), "10250003");
    EXPECT_EQ(f->wlbSearchEMP_K_NAME->text(), "직원");

    f->edtSearchEMP_NO->setText(QStringLiteral("1025"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(), QStringList { "사원번호(8자리)를 제대로 입력하세요." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "조건오류");
    EXPECT_EQ(f->Mode, 0);

    f->edtSearchEMP_NO->setText(QStringLiteral("10250003"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(listed(), "10250003");
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtExcel->isEnabled());
}

} // namespace
