/*
 * Drives the step pay screen by keyboard and checks both its grids and the QD010MS rows it leaves
 * behind. F3 searches, F4 starts a new step, F5 edits, F2 saves and F9 deletes. The form's Mode
 * tells where a test stands: 1 after a completed save, 3 while a new entry is open, also after a
 * refused save. A row is identified by date, class and step, but saving one step also writes the
 * shared allowances to the other steps of its date and class. Most expectations therefore read
 * back a whole class through steps.
 */
#include "PayrollFixture.h"

#include "payroll/base/QDI010.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;

namespace {

// Adds the pay rows and the typing helpers to the shared screen fixture, which supplies the class
// and step codes.
class QDI010Test : public test::PayrollScreenTest
{
protected:
    // Five rows in all, a number the tests below count on. The NULLs matter: step 03 lacks its
    // basic pay, and step 02 has one but no overtime amount.
    void SetUp() override
    {
        PayrollScreenTest::SetUp();
        // Class 11 of 2025: two complete steps and one without a basic pay; class 91 with its own
        // overtime amount.
        exec("INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT, SCLS_OT_AMT,"
             " SCLS_CLS_AMT, SCLS_TRA_AMT, SCLS_DEV_AMT, SCLS_BUSI_AMT, SCLS_ADJ_AMT) VALUES"
             " ('2025-01-01', '11', '01', 1000000, 7, 100000, 60000, 40000, 1, 2),"
             " ('2025-01-01', '11', '02', 1100000, NULL, 90000, 50000, 30000, 3, 4),"
             " ('2025-01-01', '11', '03', NULL, NULL, 80000, 40000, 20000, 5, 6),"
             " ('2025-01-01', '91', '01', 3000000, 5000, 1, 1, 1, 1, 1),"
             " ('2024-01-01', '11', '01', 900000, NULL, 1, 1, 1, 1, 1)");
    }
    // After the search the newest date, its first class and that class's first step are current,
    // which is where the tests start from.
    TfrmQDI010 *searched()
    {
        auto *f = open<TfrmQDI010>();
        driver->press(Qt::Key_F3);
        return f;
    }
    // Gives one text per step, its columns joined by '|' in the order selected. A NULL shows as
    // nothing between two bars, so it can be told from a stored 0.
    QStringList steps(const char *date, const char *cls)
    {
        return rows(QStringLiteral("SELECT SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT, SCLS_OT_AMT, SCLS_CLS_AMT, SCLS_TRA_AMT,"
                                   " SCLS_DEV_AMT, SCLS_BUSI_AMT, SCLS_ADJ_AMT FROM QD010MS WHERE SCLS_BGN_DATE = '%1'"
                                   " AND SCLS_EMP_CLS_CODE = '%2' ORDER BY SCLS_SAL_CLS_CODE")
                        .arg(QLatin1String(date), QLatin1String(cls)));
    }
    // Fills the five amounts that the steps of a class share. An empty argument clears its field.
    // The screen has to be in edit or entry mode already.
    void amounts(const char *cls, const char *tra, const char *dev, const char *busi, const char *adj)
    {
        put(QStringLiteral("dbeSCLS_CLS_AMT"), QString::fromUtf8(cls));
        put(QStringLiteral("dbeSCLS_TRA_AMT"), QString::fromUtf8(tra));
        put(QStringLiteral("dbeSCLS_DEV_AMT"), QString::fromUtf8(dev));
        put(QStringLiteral("dbeSCLS_BUSI_AMT"), QString::fromUtf8(busi));
        put(QStringLiteral("dbeSCLS_ADJ_AMT"), QString::fromUtf8(adj));
    }
};

TEST_F(QDI010Test, ListsDatesClassesAndStepsWithTheDerivedPay)
{
    auto *f = searched();
    // The newest date comes first.
    EXPECT_EQ(column(f->rgrDate, 0), (QStringList { "2025-01-01", "2024-01-01" }));
    // Classes from "11" on, "98" left out.
    EXPECT_EQ(column(f->rgrCls, 0), (QStringList { "1직급", "2직급", "임원직" }));
    EXPECT_EQ(column(f->rgrDef, 0), (QStringList { "1호봉", "2호봉", "3호봉" }));
    // Step 01: total 1,200,007; bonus (1,000,000 + 40,000 + 100,000) x 7; monthly the total and
    // the bonus over 14; yearly 12 totals and the bonus. A step missing an amount shows none.
    const struct
    {
        // The total adds the seven amounts of step 01: 1,000,000 + 7 + 100,000 + 60,000 + 40,000 +
        // 1 + 2 = 1,200,010. The bonus is 1,140,000 x 7 = 7,980,000, a fourteenth of it is
        // 570,000, so the month comes to 1,770,010. The year is 12 x 1,200,010 + 7,980,000 =
        // 22,380,120.
        int column;
        const char *first, *third;
    } cases[] = {
        { 8, "1,200,010", "" },
        { 9, "7,980,000", "" },
        { 10, "1,770,010", "" },
        { 11, "22,380,120", "" },
        { 1, "1,000,000", "" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(f->rgrDef->cellText(0, c.column), c.first) << c.column;
        // Row 2 is step 03. Its missing basic pay leaves the derived columns empty instead of
        // showing a sum of the remaining amounts.
        EXPECT_EQ(f->rgrDef->cellText(2, c.column), c.third) << c.column;
    }
    EXPECT_EQ(f->medSCLS_BGN_DATE->text(), "2025-01-01");
    EXPECT_EQ(f->wlbSCLS_EMP_CLS_NAME->text(), "1직급");
    screenshot(f, QStringLiteral("QDI010"));
}

TEST_F(QDI010Test, SavingAStepRewritesTheClassOnEveryStep)
{
    auto *f = searched();
    driver->press(Qt::Key_F5);
    // Step and date are part of the row's key, so an edit keeps them locked.
    EXPECT_FALSE(f->dedSCLS_SAL_CLS_CODE->isEnabled());
    EXPECT_FALSE(f->medSCLS_BGN_DATE->isEnabled());
    // Typed with separators, stored as 1050000.
    driver->type(QStringLiteral("dedSCLS_BASIC_AMT"), QStringLiteral("1,050,000"));
    amounts("110000", "70000", "45000", "", "25000");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    // Every step takes the five amounts (an empty business allowance empties it everywhere); the
    // overtime allowance is 0 where basic, position and development allowances are present.
    EXPECT_EQ(steps("2025-01-01", "11"),
        (QStringList { "01|1050000|0|110000|70000|45000||25000", "02|1100000|0|110000|70000|45000||25000",
            "03|||110000|70000|45000||25000" }));
    expectAudited(QStringLiteral("QD010MS"),
        QStringLiteral("SCLS_BGN_DATE = '2025-01-01' AND SCLS_SAL_CLS_CODE = '01' AND SCLS_EMP_CLS_CODE = '11'"));
    // The other date and class keep theirs.
    EXPECT_EQ(steps("2024-01-01", "11"), QStringList { "01|900000||1|1|1|1|1" });
    // Class 91 shares the date with the saved step, and so shows that the rewrite is bound to the
    // class as well.
    EXPECT_EQ(steps("2025-01-01", "91"), QStringList { "01|3000000|5000|1|1|1|1|1" });
    EXPECT_EQ(f->rgrDef->cellText(0, 1), "1,050,000");

    // Class 91 keeps its overtime allowance.
    clickRow(f->rgrCls, 2);
    // Confirms that the click has moved the input panel to the other class before anything is
    // typed into it.
    EXPECT_EQ(f->wlbSCLS_EMP_CLS_NAME->text(), "임원직");
    driver->press(Qt::Key_F5);
    amounts("10", "20", "30", "40", "50");
    driver->press(Qt::Key_F2);
    // Basic, position and development amounts are present here too, yet the 5000 stays: the
    // zeroing of the overtime amount does not reach this class.
    EXPECT_EQ(steps("2025-01-01", "91"), QStringList { "01|3000000|5000|10|20|30|40|50" });
}

TEST_F(QDI010Test, ANewStepUnderANewDateReloadsTheDates)
{
    auto *f = searched();
    // Pressed while class 11 is current, so the preset amounts are those of that class.
    driver->press(Qt::Key_F4);
    // The class's position, transport and development allowances come preset.
    EXPECT_EQ(f->dbeSCLS_CLS_AMT->text(), "100000");
    EXPECT_EQ(f->dbeSCLS_DEV_AMT->text(), "40000");
    // The business allowance is not preset and has to be typed.
    EXPECT_EQ(f->dbeSCLS_BUSI_AMT->text(), "");
    driver->type(QStringLiteral("medSCLS_BGN_DATE"), QStringLiteral("20260101"));
    driver->type(QStringLiteral("dbeSCLS_BUSI_AMT"), QStringLiteral("5"));
    // Zero is a valid basic pay, unlike an empty field. It also counts as present, so the overtime
    // amount is stored as 0 in the row below.
    driver->type(QStringLiteral("dedSCLS_BASIC_AMT"), QStringLiteral("0"));
    driver->type(QStringLiteral("dedSCLS_SAL_CLS_CODE"), QStringLiteral("01"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(steps("2026-01-01", "11"), QStringList { "01|0|0|100000|60000|40000|5|" });
    EXPECT_EQ(column(f->rgrDate, 0), (QStringList { "2026-01-01", "2025-01-01", "2024-01-01" }));
    // The dates were read anew and the new one, now on top, is the current record.
    EXPECT_EQ(f->cdsDate->recNo(), 1);
    EXPECT_EQ(column(f->rgrDef, 0), QStringList { "1호봉" });

    // The same step again is a duplicate.
    driver->press(Qt::Key_F4);
    driver->type(QStringLiteral("medSCLS_BGN_DATE"), QStringLiteral("20260101"));
    driver->type(QStringLiteral("dedSCLS_BASIC_AMT"), QStringLiteral("1"));
    driver->type(QStringLiteral("dedSCLS_SAL_CLS_CODE"), QStringLiteral("01"));
    driver->press(Qt::Key_F2);
    // Guards the calls of last() below, which need at least one dialog.
    ASSERT_FALSE(dialogs.shown().isEmpty());
    // The start and the end of the message are compared separately, leaving out the text shown for
    // the step itself.
    EXPECT_TRUE(
        dialogs.shown().last().text.startsWith(QStringLiteral("기준일자 : 2026-01-01\r직　　급 : 1직급\r호　　봉 : ")));
    EXPECT_TRUE(dialogs.shown().last().text.endsWith(QStringLiteral("\r\r같은 자료가 이미 존재합니다.")));
    EXPECT_EQ(dialogs.shown().last().caption, "중복");
    // The refused entry stays open, so the user can correct the key and save again.
    EXPECT_EQ(f->Mode, 3);
}

TEST_F(QDI010Test, ChecksBeforeTheSave)
{
    auto *f = searched();
    const struct
    {
        // Each case spoils one field and names the field that has to get the focus. Date cases use
        // a thirteenth month and an empty text, step cases one and three characters. The last case
        // reuses step 03, which exists already, so the missing basic pay must be reported ahead of
        // a duplicate.
        const char *date, *step, *basic, *message, *focus;
    } cases[] = {
        { "20251301", "02", "1", "기준일자를 제대로 입력하세요.", "medSCLS_BGN_DATE" },
        { "", "02", "1", "기준일자를 제대로 입력하세요.", "medSCLS_BGN_DATE" },
        { "20250101", "1", "1", "호봉을 입력하세요.", "dedSCLS_SAL_CLS_CODE" },
        { "20250101", "123", "1", "호봉을 입력하세요.", "dedSCLS_SAL_CLS_CODE" },
        { "20250101", "03", "", "기본급을 제대로 입력하세요.", "dedSCLS_BASIC_AMT" },
    };
    // One new entry serves the whole loop, because a refused save leaves it open. That is why put
    // is used here: it clears what the case before has typed.
    driver->press(Qt::Key_F4);
    for (const auto &c : cases) {
        dialogs.clear();
        put(QStringLiteral("medSCLS_BGN_DATE"), QString::fromUtf8(c.date));
        put(QStringLiteral("dedSCLS_BASIC_AMT"), QString::fromUtf8(c.basic));
        put(QStringLiteral("dedSCLS_SAL_CLS_CODE"), QString::fromUtf8(c.step));
        driver->press(Qt::Key_F2);
        expectMessage(c.message, "입력오류");
        EXPECT_EQ(driver->focused(), QString::fromUtf8(c.focus)) << c.message;
        EXPECT_EQ(f->Mode, 3);
    }
    // The five rows of SetUp, so none of the refused saves has written anything.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD010MS"), QStringList { "5" });
}

TEST_F(QDI010Test, DeleteAsksFirst)
{
    auto *f = searched();
    // Row 1 is step 02, counted from zero.
    clickRow(f->rgrDef, 1);
    // The answer is set before the key is pressed, since the question comes up while F9 is being
    // handled.
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F9);
    expectMessage("기준일자 : 2025-01-01\r직　　급 : 1직급\r호　　봉 : 2호봉\r\r삭제 하시겠습니까?", "삭제");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD010MS"), QStringList { "5" });
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    // Steps 01 and 03 remain, so the delete took the single step and not the class.
    EXPECT_EQ(steps("2025-01-01", "11").size(), 2);
    EXPECT_EQ(column(f->rgrDef, 0), (QStringList { "1호봉", "3호봉" }));
}

TEST_F(QDI010Test, AnEmptyTableStillListsTheClasses)
{
    exec("DELETE FROM QD010MS");
    auto *f = searched();
    // With no date to list, the date data set stays closed; code that reads it has to allow for
    // that.
    EXPECT_FALSE(f->cdsDate->isActive());
    // The classes come from the code table, not from the pay rows, which is what makes a first
    // entry possible.
    EXPECT_EQ(column(f->rgrCls, 0), (QStringList { "1직급", "2직급", "임원직" }));
    ASSERT_TRUE(f->bbtAdd->isEnabled());
    driver->press(Qt::Key_F4);
    // No date is current, so none is proposed.
    EXPECT_TRUE(f->medSCLS_BGN_DATE->isBlank());
    driver->type(QStringLiteral("medSCLS_BGN_DATE"), QStringLiteral("20250301"));
    driver->type(QStringLiteral("dedSCLS_BASIC_AMT"), QStringLiteral("2000000"));
    driver->type(QStringLiteral("dedSCLS_SAL_CLS_CODE"), QStringLiteral("02"));
    driver->press(Qt::Key_F2);
    // The overtime amount stays NULL here. Position and development allowances are missing, so the
    // rule that sets it to 0 does not apply.
    EXPECT_EQ(steps("2025-03-01", "11"), QStringList { "02|2000000||||||" });
    EXPECT_EQ(column(f->rgrDate, 0), QStringList { "2025-03-01" });
}

} // namespace
