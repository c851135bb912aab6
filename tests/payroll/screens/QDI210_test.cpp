/*
 * Settles the pay of leavers on the TfrmQDI210 screen and checks its messages, the fields of its
 * list and the rows written to the pay tables. SetUp adds two leavers to the pay run's example
 * company, one on each side of the pay day, so that one settles in April and the other in May. A
 * test first searches, then places the list on a leaver with select() and presses the button with
 * settle(), which acts on the current row.
 */
#include "PayrollFixture.h"

#include "payroll/run/QDI210.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/payroll/payrun/PayRunExample.h"

#include <QMessageBox>

using namespace insa;

namespace {

// The pay run's example company (pay day 16) with two leavers: 10000050 left 2026-04-03 (April,
// retirement settlement pending) and 10000051 left 2026-04-20 (May, no retirement settlement).
class QDI210Test : public test::PayrollScreenTest
{
protected:
    void SetUp() override
    {
        PayrollScreenTest::SetUp();
        // Day 16 decides the month: leaving on 3 April comes before it and settles in 202604,
        // leaving on 20 April comes after it and settles in 202605.
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        test::insertPayRunExample([this](const QString &sql) { exec(sql); });
        exec("INSERT INTO QH026MS (FROM_DATE, TAX_FAM_FROM, TAX_FAM_TO, TAX_FAM_1) VALUES ('2026-03-01', 2290000, "
             "2300000, 28840)");
        // Each entry is number and leaving date, split at the colon into f[0] and f[1].
        for (const char *emp : { "10000050:2026-04-03", "10000051:2026-04-20" }) {
            const QStringList f = QString::fromLatin1(emp).split(u':');
            // '%1' stands twice and both places are filled, so the name of 10000050 becomes
            // 퇴직10000050, which the question box is later expected to show.
            exec(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_ENT_DATE, EMP_RET_DATE) "
                                "VALUES ('%1', '퇴직%1', '02', '2024-09-02', '%2')")
                     .arg(f[0], f[1]));
            exec(QStringLiteral(
                "INSERT INTO QD040MS (EMP_NO, PAY_HINS_YN, PAY_HINS_AMT, PAY_HINS_OLD_AMT, PAY_NPNS_AMT, "
                "PAY_EINS_YN) VALUES ('%1', 'Y', 134810, 17710, 178120, 'Y')")
                     .arg(f[0]));
            exec(QStringLiteral("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES "
                                "('%1', '01', 'A001', '2024-09-02', 3750000), ('%1', '01', 'B011', '2024-09-02', "
                                "200000)")
                     .arg(f[0]));
        }
        // Each leaver has balances in the month of the settlement, not of leaving: 10000051 left
        // in April but needs the row of 202605.
        exec("INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_MONT_HOLI, R_YEAR_HOLI, TR_YEAR_HOLI, R_ACCU_HOLI) VALUES "
             "('202604', '10000050', 0, 3, 1, 2), ('202605', '10000051', 0, 0, 0, 0)");
        exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN) VALUES ('10000050', '2026-04-03', "
             "'1', 'N')");
    }

    // Opens the screen once and searches again on later calls. A screen left in another mode is
    // cancelled first, and the messages are cleared after that, so what remains comes from this
    // search alone.
    TfrmQDI210 *searched()
    {
        auto *f = m_screen ? m_screen : (m_screen = open<TfrmQDI210>());
        if (f->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        f->bbtSearch->setFocus();
        dialogs.clear();
        driver->press(Qt::Key_F3);
        return f;
    }
    void select(TfrmQDI210 *f, const char *emp)
    {
        // The ASSERT leaves only this helper; the calling test goes on with the row that was
        // current before.
        ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("EMP_NO"), { QString::fromLatin1(emp) }));
    }
    QString value(TfrmQDI210 *f, const char *field) { return f->cdsDef->fieldByName(QLatin1String(field)).asString(); }
    // Joins the rows with a blank; the columns within a row are already separated by '|'.
    QString one(const char *sql) { return rows(QString::fromUtf8(sql)).join(u' '); }
    void settle(QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        dialogs.clear();
        dialogs.answer(answer);
        driver->click(QStringLiteral("bbtCalcPay"));
    }

    // Kept for the whole test, so a filter set on the screen also applies to the following
    // searches.
    TfrmQDI210 *m_screen = nullptr;
};

// The worked example from the screen: the list, the settlement, the list searched again on the
// same leaver, the ledger mark.
TEST_F(QDI210Test, SettlesALeaver)
{
    TfrmQDI210 *f = searched();
    ASSERT_EQ(f->cdsDef->recordCount(), 2);
    EXPECT_EQ(value(f, "EMP_NO"), "10000051"); // latest leaving date first
    select(f, "10000050");
    // Before the settlement the leaver shows a pending retirement settlement (Ｏ) and no settled
    // pay (Ｘ); the second mark turns to Ｏ below.
    EXPECT_EQ(value(f, "RCAL_TARG_OX") + value(f, "CALC_PAY_OX") + value(f, "RCAL_ACC_YN"), "ＯＸN");
    settle();
    // The question and the completion message make two. This has to stop the test, as first() is
    // not valid on an empty list.
    ASSERT_GE(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().first().text,
        QStringLiteral("사원번호 : [10000050] 퇴직10000050\r\r해당 사원의 급여를 정산 하시겠습니까?"));
    expectMessage("정산이 완료 되었습니다. 연말정산을 꼭 확인해주세요.", "정산완료");
    // PAY_DATE is the day of leaving, not the pay date of the month's header.
    EXPECT_EQ(one("SELECT PAY_YM, PAY_RCAL_YN, PAY_YEAR_YN, PAY_ALLW_TOT_AMT, PAY_REAL_AMT, PAY_DATE FROM QD110MS"),
        "202604|Y|N|3425751|3042711|2026-04-03");
    // A plain refresh would stand on 10000051, the first row, so this shows that the list returned
    // to the settled leaver.
    EXPECT_EQ(value(f, "EMP_NO"), "10000050");
    EXPECT_EQ(value(f, "CALC_PAY_OX") + value(f, "PAY_YM"), "Ｏ202604");

    dialogs.clear();
    driver->click(QStringLiteral("bbtC003Complete"));
    expectMessage("급여대장 적치휴무 반영이 완료되었습니다.", "처리완료");
    EXPECT_EQ(one("SELECT PAY_C003_YN FROM QD110MS"), "Y");
    EXPECT_FALSE(f->bbtC003Complete->isEnabled());
    // Without a settlement row the mark refuses.
    searched();
    select(f, "10000051");
    dialogs.clear();
    driver->click(QStringLiteral("bbtC003Complete"));
    expectMessage("급여정산 자료가 존재하지 않습니다.", "처리불가");

    // The filters.
    f->rdgSearchCALC_PAY->setItemIndex(2);
    // 10000050 has just been settled, so item 2 leaves the one who has not.
    searched();
    EXPECT_EQ(value(f, "EMP_NO"), "10000051");
    EXPECT_EQ(f->cdsDef->recordCount(), 1);
    // The first filter is reset so that the second is tried alone.
    f->rdgSearchCALC_PAY->setItemIndex(0);
    f->rdgSearchRCAL_TARG->setItemIndex(1);
    searched();
    EXPECT_EQ(f->cdsDef->recordCount(), 1);
    screenshot(f, QStringLiteral("QDI210"));
}

// Leaving on the pay day or later settles the next month; a month without a header gets one dated
// the 25th in the settlement's transaction, none when the answer is No.
TEST_F(QDI210Test, NextMonthAndNewHeader)
{
    TfrmQDI210 *f = searched();
    select(f, "10000051");
    settle(QMessageBox::No);
    // After No not even the header of the new month may remain.
    EXPECT_EQ(one("SELECT COUNT(*) FROM QD100MS WHERE PAY_YM = '202605'"), "0");
    select(f, "10000051");
    settle();
    expectMessage("정산이 완료 되었습니다. 연말정산을 꼭 확인해주세요.", "정산완료");
    EXPECT_EQ(
        one("SELECT PAY_DATE, PAY_MONT_HOLI_YN, PAY_CLOSE_YN FROM QD100MS WHERE PAY_YM = '202605'"), "2026-05-25|N|N");
    EXPECT_EQ(one("SELECT PAY_YM, PAY_YEAR_YN FROM QD110MS"), "202605|Y");
}

// The refusals: a calculated retirement settlement, missing balances (not for an executive), a
// closed month, a malformed date.
TEST_F(QDI210Test, Refusals)
{
    // A second record with an earlier date than the one from SetUp, which stays at 'N'. One
    // calculated record is enough to refuse the pay.
    exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN) VALUES ('10000050', '2026-03-31', "
         "'1', 'Y')");
    TfrmQDI210 *f = searched();
    select(f, "10000050");
    settle();
    expectMessage("퇴직 정산이 완료되었으므로, 급여를 정산 할수 없습니다.", "정산불가");

    exec("DELETE FROM QB100MS WHERE EMP_NO = '10000051'");
    select(f, "10000051");
    settle();
    expectMessage("[2026-05] 휴무/휴가 자료가 존재하지 않으므로, 급여를 정산 할수 없습니다.", "정산불가");
    exec("UPDATE QA010MS SET EMP_KIND_CODE = '01' WHERE EMP_NO = '10000051'");
    // Pressed again without a search: the changed kind is read at the press, and the missing
    // balances no longer matter.
    settle();
    expectMessage("정산이 완료 되었습니다. 연말정산을 꼭 확인해주세요.", "정산완료");

    // Resets both records of 10000050, otherwise the retirement refusal could hide the one for the
    // closed month.
    exec("UPDATE QE010MS SET RCAL_CALC_YN = 'N'");
    exec("UPDATE QD100MS SET PAY_CLOSE_YN = 'Y' WHERE PAY_YM = '202604'");
    searched();
    select(f, "10000050");
    settle();
    expectMessage("[2026-04] 의 [급여] 마감이 완료되었으므로, 정산 할수 없습니다.", "정산불가");
    EXPECT_EQ(one("SELECT COUNT(*) FROM QD110MS WHERE EMP_NO = '10000050'"), "0");

    // Month 13 fits the pattern of the edit but is no date, so the search itself has to refuse it.
    f->medSearchRCAL_RET_DATE_From->setText(QStringLiteral("2026-13-01"));
    searched();
    expectMessage("퇴직일자(From)를 제대로 입력하세요.", "조건오류");
}

} // namespace
