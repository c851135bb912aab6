/*
 * Drives the item forms through key presses and checks the messages, focus, mode and table rows
 * they leave behind. Apart from the access check, a test opens a form and fills its grid with F3;
 * F4 starts a new item, F5 edits, F2 saves and F9 deletes. The dialogs object records what a form
 * shows, so it is cleared before a step whose message must stand by itself. Mode is 3 while a new
 * item is entered and 1 after a save.
 */
#include "PayrollFixture.h"

#include "payroll/base/QDI010.h"
#include "payroll/base/QDI020.h"
#include "payroll/base/QDI030.h"

#include <QRadioButton>

using namespace insa;

namespace {

// The seeded rows are chosen to separate the checks: B099 has NULL in ALLW_CHECK_YN, and B011
// alone is tax-free. Tests that click a grid row rely on the order A001, B011, B099.
class CatalogueTest : public test::PayrollScreenTest
{
protected:
    void SetUp() override
    {
        // The base setup comes first because the UPDATE below moves employees that must already
        // exist; it has no WHERE, so all of them land in department 0000.
        PayrollScreenTest::SetUp();
        exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('0000', '회사')");
        exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '0000'");
        exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_SORT_ORD, ALLW_CHECK_YN, ALLW_FTAX_YN) VALUES"
             " ('A001', '기본급', 1, 'Y', 'N'), ('B011', '식    대', 20, 'N', 'Y'), ('B099', '옛수당', 30, NULL, 'N')");
        exec("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME, DEDU_SORT_ORD) VALUES"
             " ('A011', '소득세', 1), ('D051', '미용실', 50), ('Z000', '추가소득', 90)");
    }
};

// A user outside the HR department is sent away by all three screens.
TEST_F(CatalogueTest, OnlyTheHrDepartmentMayOpenThem)
{
    exec("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '10000001'");
    const std::function<QWidget *()> screens[] = {
        [] { return forms::createForm<TfrmQDI010>(); },
        [] { return forms::createForm<TfrmQDI020>(); },
        [] { return forms::createForm<TfrmQDI030>(); },
    };
    for (const auto &create : screens) {
        dialogs.clear();
        QPointer<QWidget> f = create();
        // Deferred deletes wait for an event loop, and none runs here, so they are sent by hand.
        // Otherwise a form that called deleteLater() would still be alive when the QPointer is
        // tested for null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f.isNull());
        expectMessage("인사부서에서만 사용이 가능한 화면입니다.", "사용불가");
    }
}

TEST_F(CatalogueTest, AllowancesByUseAndTheirCap)
{
    auto *f = open<TfrmQDI020>();
    EXPECT_TRUE(f->rbtSearchALLW_TYPE_All->isChecked());
    driver->press(Qt::Key_F3);
    EXPECT_EQ(column(f->rgrDef, 0), (QStringList { "A001", "B011", "B099" }));
    // The buttons filter on ALLW_CHECK_YN, not on the tax flag: A001 has 'Y' and B011 has 'N'
    // there, whereas ALLW_FTAX_YN 'N' would bring A001 and B099 together.
    const struct
    {
        QRadioButton *button;
        QStringList codes;
    } uses[] = {
        { f->rbtSearchALLW_TYPE_1, { "A001" } },
        // An empty flag is listed under "전체" only.
        { f->rbtSearchALLW_TYPE_2, { "B011" } },
    };
    for (const auto &u : uses) {
        driver->press(Qt::Key_F8);
        u.button->setChecked(true);
        driver->press(Qt::Key_F3);
        EXPECT_EQ(column(f->rgrDef, 0), u.codes);
    }

    // A tax-free meal allowance with its monthly cap; the flags of a new item start "N".
    driver->press(Qt::Key_F4);
    driver->type(QStringLiteral("dedALLW_CODE"), QStringLiteral("B015"));
    driver->type(QStringLiteral("dedALLW_NAME"), QStringLiteral("차량보조"));
    f->dckALLW_FTAX_YN->click();
    driver->type(QStringLiteral("dedALLW_FTAX_LIMIT"), QStringLiteral("200000"));
    driver->type(QStringLiteral("dedALLW_SORT_ORD"), QStringLiteral("0"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(rows("SELECT ALLW_NAME, ALLW_YN, ALLW_FTAX_YN, ALLW_CHECK_YN, ALLW_FTAX_LIMIT, ALLW_SORT_ORD FROM QD020MS"
                   " WHERE ALLW_CODE = 'B015'"),
        QStringList { "차량보조|N|Y|N|200000|0" });
    expectAudited(QStringLiteral("QD020MS"), QStringLiteral("ALLW_CODE = 'B015'"));

    // Editing keeps the code; an empty cap is allowed, a cap that is not digits is not.
    driver->press(Qt::Key_F5);
    EXPECT_FALSE(f->dedALLW_CODE->isEnabled());
    // Set directly, since typed keys pass a filter that could hold the comma back. The refused
    // save leaves the form in editing, so the later F2 stores the same item without another F5.
    f->dedALLW_FTAX_LIMIT->setText(QStringLiteral("2,000"));
    driver->press(Qt::Key_F2);
    expectMessage("비과세한도를 제대로 입력하세요.", "입력오류");
    driver->focus(QStringLiteral("dedALLW_FTAX_LIMIT"));
    f->dedALLW_FTAX_LIMIT->selectAll();
    driver->press(Qt::Key_Backspace);
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows("SELECT ALLW_CODE, ALLW_FTAX_LIMIT FROM QD020MS WHERE ALLW_CODE = 'B015'"), QStringList { "B015|" });
    screenshot(f, QStringLiteral("QDI020"));
}

// One F4 serves all the cases, since a refused save leaves the form in Mode 3. Each case carries a
// single fault, so its message points to one check: B01 has three characters instead of four, the
// name is one blank, and B011 is well formed but already in the table.
TEST_F(CatalogueTest, AllowanceChecks)
{
    auto *f = open<TfrmQDI020>();
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F4);
    const struct
    {
        const char *code, *name, *sort, *message, *caption, *focus;
    } cases[] = {
        { "B01", "수당", "1", "지급코드(4자리)를 제대로 입력하세요.", "입력오류", "dedALLW_CODE" },
        { "B016", " ", "1", "지급명을 입력하세요.", "입력오류", "dedALLW_NAME" },
        { "B016", "수당", "", "정렬순서를 제대로 입력하세요.", "입력오류", "dedALLW_SORT_ORD" },
        { "B016", "수당", "1,0", "정렬순서를 제대로 입력하세요.", "입력오류", "dedALLW_SORT_ORD" },
        { "B011", "수당", "1", "지급코드 : B011\r\r같은 자료가 이미 존재합니다.", "중복", "dedALLW_CODE" },
    };
    for (const auto &c : cases) {
        dialogs.clear();
        driver->type(QStringLiteral("dedALLW_CODE"), QString::fromUtf8(c.code));
        driver->type(QStringLiteral("dedALLW_NAME"), QString::fromUtf8(c.name));
        f->dedALLW_SORT_ORD->setText(QString::fromUtf8(c.sort)); // pasted: the key filter stays out
        driver->press(Qt::Key_F2);
        expectMessage(c.message, c.caption);
        EXPECT_EQ(driver->focused(), QString::fromUtf8(c.focus)) << c.message;
        EXPECT_EQ(f->Mode, 3);
    }
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD020MS"), QStringList { "3" });
}

// Fixed items and pay results keep their item, also a result of an old month; the refusal comes
// before the question.
TEST_F(CatalogueTest, UsedItemsAreNotDeleted)
{
    // The inserts lead from run to employee to item. B099 is used by this result of January 2019
    // and by nothing else here, so the old row alone must block its deletion.
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE) VALUES ('201901', '01', '2019-01-25')");
    exec("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO) VALUES ('201901', '01', '10000001')");
    exec("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('201901', '01', '10000001', "
         "'B099', 1)");
    exec("INSERT INTO QD042DT (EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_END_YM, PDED_AMT, PDED_REM) VALUES"
         " ('10000001', '01', 'D051', '202601', '202601', 15000, '미용실이용금액')");

    auto *allowances = open<TfrmQDI020>();
    driver->press(Qt::Key_F3);
    // Rows count from 0: 2 is B099, and 1 further down is B011.
    clickRow(allowances->rgrDef, 2);
    driver->press(Qt::Key_F9);
    // Exactly one dialog proves that the refusal stood alone; with the question before it there
    // would be two.
    ASSERT_EQ(dialogs.shown().size(), 1);
    expectMessage(
        "지급코드 : [B099] 옛수당\r\r해당 지급항목을 다른곳에서 사용하고 있으므로, 삭제 할수 없습니다.", "삭제불가");
    clickRow(allowances->rgrDef, 1);
    dialogs.clear();
    // The answer is set before F9, because the question opens and has to be answered within that
    // key press.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    expectMessage("지급코드 : [B011] 식    대\r\r삭제 하시겠습니까?", "삭제");
    EXPECT_EQ(rows("SELECT ALLW_CODE FROM QD020MS ORDER BY ALLW_CODE"), (QStringList { "A001", "B099" }));

    delete m_form.data();
    dialogs.clear();
    auto *deductions = open<TfrmQDI030>();
    driver->press(Qt::Key_F3);
    EXPECT_EQ(column(deductions->rgrDef, 0), (QStringList { "A011", "D051", "Z000" }));
    clickRow(deductions->rgrDef, 1);
    driver->press(Qt::Key_F9);
    ASSERT_EQ(dialogs.shown().size(), 1);
    expectMessage(
        "공제코드 : [D051] 미용실\r\r해당 공제항목을 다른곳에서 사용하고 있으므로, 삭제 할수 없습니다.", "삭제불가");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD030MS"), QStringList { "3" });
}

// Takes one deduction from a refused entry through insert to rename. The refused save keeps what
// was typed, so only the sort order and the remark are filled in before the second F2 stores all
// four values.
TEST_F(CatalogueTest, DeductionsAddEditAndChecks)
{
    auto *f = open<TfrmQDI030>();
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F4);
    driver->type(QStringLiteral("dedDEDU_CODE"), QStringLiteral("B013"));
    driver->type(QStringLiteral("dedDEDU_NAME"), QStringLiteral("장기요양보험"));
    f->dedDEDU_SORT_ORD->setText(QString());
    driver->press(Qt::Key_F2);
    expectMessage("정렬순서를 제대로 입력하세요.", "입력오류");
    driver->type(QStringLiteral("dedDEDU_SORT_ORD"), QStringLiteral("12"));
    driver->type(QStringLiteral("dedDEDU_REM"), QStringLiteral("건강보험의 부가"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(rows("SELECT DEDU_CODE, DEDU_NAME, DEDU_SORT_ORD, DEDU_REM FROM QD030MS WHERE DEDU_CODE = 'B013'"),
        QStringList { "B013|장기요양보험|12|건강보험의 부가" });
    expectAudited(QStringLiteral("QD030MS"), QStringLiteral("DEDU_CODE = 'B013'"));
    driver->press(Qt::Key_F5);
    EXPECT_FALSE(f->dedDEDU_CODE->isEnabled());
    driver->type(QStringLiteral("dedDEDU_NAME"), QStringLiteral("노인장기요양보험"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows("SELECT DEDU_NAME FROM QD030MS WHERE DEDU_CODE = 'B013'"), QStringList { "노인장기요양보험" });
    screenshot(f, QStringLiteral("QDI030"));
}

} // namespace
