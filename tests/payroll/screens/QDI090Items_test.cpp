/*
 * Drives the allowance and deduction tabs by keyboard against rows inserted with SQL, then reads
 * back the grids, the messages and the tables. Both tabs hold items with a start and an optional
 * end, allowances by day and deductions by month. From these rows the screen derives a list of
 * reference dates, and the chosen date decides which items are shown. Rows must be in the database
 * before searched() runs; a later change through SQL needs Cancel and a new search to appear.
 */
#include "PayBaseFixture.h"

#include "payroll/base/QDI090.h"
#include "platform/widgets/RadioGroup.h"

#include <QMessageBox>
#include <QRadioButton>
#include <QTabWidget>

using namespace insa;

namespace {

// The "지급항목" and "공제항목" tabs of the pay base screen.
class QDI090ItemsTest : public test::PayBaseTest
{
protected:
    void SetUp() override
    {
        PayBaseTest::SetUp();
        // The order of these codes is the order of the radio buttons that payCode() clicks by
        // index: 1 is "상여" and 2 is "소급".
        for (const auto &c : { std::array<const char *, 3> { "Q047", "01", "급여" }, { "Q047", "02", "상여" },
                 { "Q047", "03", "소급" } })
            code(c[0], c[1], c[2], c[1]);
        exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_SORT_ORD) VALUES ('A001', '기본급', 1), ('A002', "
             "'시간외수당', 2),"
             " ('B001', '직책수당', 3), ('B002', '교통보조', 4), ('B003', '개발수당', 5), ('B011', '가족수당', 6),"
             " ('Z012', '기타소득', 90)");
        exec("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME, DEDU_SORT_ORD) VALUES ('C001', '조합비', 1), ('C002', "
             "'상조회비', 2)");
    }
    TfrmQDI090 *searched()
    {
        auto *f = open<TfrmQDI090>();
        f->edtSearchEMP_NO->setText(QStringLiteral("10190001"));
        driver->press(Qt::Key_F3);
        return f;
    }
    // Inserts one allowance row for the employee that searched() loads. A null end is bound as
    // empty text and means a row without an end; the pay code is the regular pay unless a test
    // passes another.
    void allowance(const char *code, const char *bgn, const char *end, qint64 amount, const char *pay = "01")
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_END_DATE,"
                           " PALW_AMT) VALUES ('10190001', :pPAY, :pCODE, :pBGN, :pEND, :pAMT)"));
        q.bindAll(
            { { "pPAY", pay }, { "pCODE", code }, { "pBGN", bgn }, { "pEND", end ? end : "" }, { "pAMT", amount } });
        q.exec();
    }
    // The deduction counterpart, fixed to the regular pay. Its limits are months written as six
    // digits, such as 202401, not days.
    void deduction(const char *code, const char *bgn, const char *end, qint64 amount)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QD042DT (EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_END_YM,"
                           " PDED_AMT) VALUES ('10190001', '01', :pCODE, :pBGN, :pEND, :pAMT)"));
        q.bindAll({ { "pCODE", code }, { "pBGN", bgn }, { "pEND", end ? end : "" }, { "pAMT", amount } });
        q.exec();
    }
    QStringList dates(TfrmQDI090 *f, bool allw = true) { return column(allw ? f->rgrAllwDate : f->rgrDeduDate, 0); }
    // Makes a reference date current, so that the item grid shows the rows in force on it. The
    // date must be written as the data set holds it. ASSERT_TRUE leaves only this helper, so after
    // a failure the calling test still runs on.
    void choose(TfrmQDI090 *f, const QString &day, bool allw = true)
    {
        data::DataSet *ds = allw ? f->cdsAllwDate : f->cdsDeduDate;
        ASSERT_TRUE(ds->locate(allw ? QStringLiteral("PALW_DATE") : QStringLiteral("PDED_YM"), { day }))
            << day.toStdString();
        QCoreApplication::processEvents();
    }
    void payCode(widgets::RadioGroup *g, int index)
    {
        g->button(index)->click();
        QCoreApplication::processEvents();
    }
    // The four figures in a fixed order: basic pay, overtime, other allowances, total.
    QStringList summary(TfrmQDI090 *f)
    {
        return { f->wlbAllwBASIC_AMT->text(), f->wlbAllwOT_AMT->text(), f->wlbAllwETC_AMT->text(),
            f->wlbAllwTOT_AMT->text() };
    }
};

TEST_F(QDI090ItemsTest, ReferenceDatesAreTheDaysTheRowsInForceChange)
{
    allowance("A001", "2024-01-01", "2024-03-31", 2000000);
    allowance("B011", "2024-02-01", nullptr, 100000);
    // Extra income never shows nor makes a date.
    allowance("Z012", "2024-05-01", nullptr, 70000);
    allowance("Z012", "2023-05-01", "2023-05-31", 70000);
    auto *f = searched();
    f->pgcMain->setCurrentWidget(f->tshAllw);
    // A001 and B011 start on 2024-01-01 and 2024-02-01. A001 ends on 03-31, and because B011 goes
    // on, the day after, 2024-04-01, is a date of its own.
    EXPECT_EQ(dates(f), (QStringList { "2024-04-01", "2024-02-01", "2024-01-01" }));
    // After the search the newest date is current, and on 2024-04-01 only B011 is left.
    EXPECT_EQ(column(f->rgrAllw, 0), QStringList { "가족수당" });
    choose(f, QStringLiteral("2024-02-01"));
    EXPECT_EQ(column(f->rgrAllw, 0), (QStringList { "기본급", "가족수당" }));
    EXPECT_EQ(column(f->rgrAllw, 3), (QStringList { "2,000,000", "100,000" }));
    choose(f, QStringLiteral("2024-04-01"));
    EXPECT_EQ(column(f->rgrAllw, 0), QStringList { "가족수당" });
    EXPECT_EQ(f->lblAllwRecordCount->text(), "RecordCount : 1");
    screenshot(f, QStringLiteral("QDI090_allowances"));

    // A gap: nothing is in force on the day after the first row's end.
    exec("UPDATE QD041DT SET PALW_BGN_DATE = '2024-06-01' WHERE ALLW_CODE = 'B011'");
    driver->click(QStringLiteral("bbtCancel"));
    driver->press(Qt::Key_F3);
    // With B011 starting in June, no row covers 2024-04-01, so that date disappears. The two dates
    // left are both starts of rows.
    EXPECT_EQ(dates(f), (QStringList { "2024-06-01", "2024-01-01" }));
    // Another pay code has its own rows.
    payCode(f->rdgAllwPAY_CODE, 1);
    EXPECT_TRUE(dates(f).isEmpty());
    // Without a reference date the item set is closed, not merely empty.
    EXPECT_FALSE(f->cdsAllw->isActive());
}

TEST_F(QDI090ItemsTest, TheSummaryFillsInBasicPayAndOvertime)
{
    // Class 11 and step 01 at the day: basic 1,700,000 in the step table in force.
    exec("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('10190001', '2020010101', '2020-01-01', "
         "'01')");
    exec("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_CLS_CODE) VALUES"
         " ('10190001', '2020010101', '2020-01-01', '01', '11')");
    exec("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ('10190001', '2020-01-01', '01')");
    // Two step tables hold an amount for class 11 and step 01. The one from 2024 applies on the
    // reference date 2024-01-01, so 1,500,000 must not appear.
    exec("INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT) VALUES"
         " ('2023-01-01', '11', '01', 1500000), ('2024-01-01', '11', '01', 1700000)");
    // Basic pay and overtime are stored as 0 here, so the figures expected for them can only come
    // from the calculation.
    allowance("A001", "2024-01-01", nullptr, 0);
    allowance("A002", "2024-01-01", nullptr, 0);
    allowance("B001", "2024-01-01", nullptr, 200000);
    allowance("B002", "2024-01-01", nullptr, 50000);
    allowance("B003", "2024-01-01", nullptr, 50000);
    allowance("B011", "2024-01-01", nullptr, 100000);
    allowance("Z012", "2024-01-01", nullptr, 999999);
    // Bonus rows never count.
    allowance("B011", "2024-01-01", nullptr, 500000, "02");
    auto *f = searched();
    f->pgcMain->setCurrentWidget(f->tshAllw);
    // TRUNC(2,000,000 / 209 x 4.5, -1) = 43,060.
    const QStringList regular { "1,700,000", "43,060", "400,000", "2,143,060" };
    EXPECT_EQ(summary(f), regular);

    // Chosen "소급", the figures stay; "상여" recomputes them (always from the regular pay).
    exec("UPDATE QD041DT SET PALW_AMT = 300000 WHERE ALLW_CODE = 'B011' AND PAY_CODE = '01'");
    payCode(f->rdgAllwPAY_CODE, 2);
    EXPECT_EQ(summary(f), regular);
    payCode(f->rdgAllwPAY_CODE, 1);
    // The bonus row of 500,000 stays out although "상여" is the chosen code; 600,000 is the sum of
    // the regular rows after the update.
    EXPECT_EQ(summary(f), (QStringList { "1,700,000", "43,060", "600,000", "2,343,060" }));
}

TEST_F(QDI090ItemsTest, AllowanceEndsNoEarlierThanItsStart)
{
    // This row has no end and so is still in force after the new row ends, which is why the day
    // after that end is listed further down.
    allowance("B011", "2024-01-01", nullptr, 100000);
    auto *f = searched();
    f->pgcMain->setCurrentWidget(f->tshAllw);
    driver->press(Qt::Key_F4);
    ASSERT_EQ(f->Mode, 3);
    put(QStringLiteral("dedAllwALLW_CODE"), QStringLiteral("B001"));
    driver->press(Qt::Key_Tab);
    // A negative amount with a thousands separator is accepted and ends up in the table as -1000.
    put(QStringLiteral("dedAllwPALW_AMT"), QStringLiteral("-1,000"));
    put(QStringLiteral("medAllwPALW_BGN_DATE"), QStringLiteral("20240501"));
    put(QStringLiteral("medAllwPALW_END_DATE"), QStringLiteral("20240430"));
    driver->press(Qt::Key_F2);
    expectMessage("지급종료일(2024-04-30)을 지급시작일(2024-05-01) 이후로 입력하세요.", "입력오류");
    // A refused save keeps the screen in insert mode with the input in place, so only the end date
    // is typed again.
    EXPECT_EQ(f->Mode, 3);
    // An end equal to the start is the earliest one allowed and gives a row of a single day.
    put(QStringLiteral("medAllwPALW_END_DATE"), QStringLiteral("20240501"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(rows("SELECT ALLW_CODE, PALW_BGN_DATE, PALW_END_DATE, PALW_AMT FROM QD041DT WHERE ALLW_CODE = 'B001'"),
        QStringList { "B001|2024-05-01|2024-05-01|-1000" });
    expectAudited(QStringLiteral("QD041DT"), QStringLiteral("ALLW_CODE = 'B001'"));
    // The new dates show: the row's start and the day after its end.
    EXPECT_EQ(dates(f), (QStringList { "2024-05-02", "2024-05-01", "2024-01-01" }));

    // The same item and start again is a duplicate.
    driver->press(Qt::Key_F4);
    put(QStringLiteral("dedAllwALLW_CODE"), QStringLiteral("B001"));
    driver->press(Qt::Key_Tab);
    put(QStringLiteral("dedAllwPALW_AMT"), QStringLiteral("5"));
    // The end date is left empty this time and the save is still refused: the end plays no part in
    // the duplicate check.
    put(QStringLiteral("medAllwPALW_BGN_DATE"), QStringLiteral("20240501"));
    driver->press(Qt::Key_F2);
    expectMessage(
        "구분 : 급여\r항목 : 직책수당\r일자 : 2024-05-01\r\r해당 지급항목/지급시작일이 이미 존재합니다.", "중복");
}

TEST_F(QDI090ItemsTest, DeductionMonthsAreChecked)
{
    deduction("C001", "202401", "202402", 10000);
    deduction("C001", "202403", nullptr, 12000);
    auto *f = searched();
    f->pgcMain->setCurrentWidget(f->tshDedu);
    // 2024-03 is both the month after the first row's end and the start of the second row, yet it
    // is listed once.
    EXPECT_EQ(dates(f, false), (QStringList { "2024-03", "2024-01" }));
    // The edit below works on the current row, so the test stops here unless that is the row
    // starting in 2024-03.
    ASSERT_EQ(column(f->rgrDedu, 1), QStringList { "2024-03" });
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f->Mode, 2);
    // Six digits are not enough; month 13 is refused.
    put(QStringLiteral("dedDeduPDED_END_YM"), QStringLiteral("202413"));
    driver->press(Qt::Key_F2);
    expectMessage("공제종료년월을 제대로 입력하세요.", "입력오류");
    put(QStringLiteral("dedDeduPDED_END_YM"), QString());
    // 202401 is the start of the other C001 row, so moving this row there would give the item two
    // rows with one start.
    put(QStringLiteral("dedDeduPDED_BGN_YM"), QStringLiteral("202401"));
    driver->press(Qt::Key_F2);
    expectMessage("구분 : 급여\r항목 : 조합비\r년월 : 202401\r\r해당 공제항목/공제시작년월이 이미 존재합니다.", "중복");
    EXPECT_EQ(f->Mode, 2);
    // Keeping code and start changes the rest without a duplicate check.
    put(QStringLiteral("dedDeduPDED_BGN_YM"), QStringLiteral("202403"));
    put(QStringLiteral("dedDeduPDED_AMT"), QStringLiteral("15000"));
    put(QStringLiteral("dedDeduPDED_END_YM"), QStringLiteral("202406"));
    // Drops the two messages provoked above, so that a failure below prints only what this last
    // save showed.
    dialogs.clear();
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(rows("SELECT PDED_BGN_YM, PDED_END_YM, PDED_AMT FROM QD042DT ORDER BY PDED_BGN_YM"),
        (QStringList { "202401|202402|10000", "202403|202406|15000" }));
    // Nothing is in force in the month after the new end: no new reference month.
    EXPECT_EQ(dates(f, false), (QStringList { "2024-03", "2024-01" }));
}

TEST_F(QDI090ItemsTest, DeletingTheOnlyRowBehindADateRebuildsTheList)
{
    allowance("A001", "2024-01-01", nullptr, 2000000);
    allowance("B011", "2024-03-01", nullptr, 100000);
    auto *f = searched();
    f->pgcMain->setCurrentWidget(f->tshAllw);
    ASSERT_EQ(dates(f), (QStringList { "2024-03-01", "2024-01-01" }));
    // Both items are in force on 2024-03-01, so the row to delete has to be picked first.
    ASSERT_TRUE(f->cdsAllw->locate(QStringLiteral("ALLW_CODE"), { QStringLiteral("B011") }));
    // The answer is prepared before F9, because the question comes up while the key press is being
    // handled.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.shown().first().text, "구분 : 급여\r항목 : 가족수당\r일자 : 2024-03-01\r\r삭제 하시겠습니까?");
    // B011 was the only row starting on 2024-03-01. With it gone the date goes too, and the list
    // falls back to 2024-01-01 with A001.
    EXPECT_EQ(dates(f), QStringList { "2024-01-01" });
    EXPECT_EQ(column(f->rgrAllw, 0), QStringList { "기본급" });
    // Deleting a row whose dates remain keeps the list.
    allowance("B011", "2024-01-01", nullptr, 100000);
    driver->click(QStringLiteral("bbtCancel"));
    driver->press(Qt::Key_F3);
    ASSERT_TRUE(f->cdsAllw->locate(QStringLiteral("ALLW_CODE"), { QStringLiteral("B011") }));
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    // This time A001 starts on the same day as the deleted row, so the date still has a row behind
    // it.
    EXPECT_EQ(dates(f), QStringList { "2024-01-01" });
    EXPECT_EQ(column(f->rgrAllw, 0), QStringList { "기본급" });
    EXPECT_EQ(one("SELECT COUNT(*) FROM QD041DT"), "1");
}

} // namespace

namespace {

// With no rows the deduction set is closed, and adding must work from that state. Saving then has
// to open the list and show the new row and its month.
TEST_F(QDI090ItemsTest, TheFirstDeductionOfAnEmployeeWithoutRows)
{
    auto *f = searched();
    f->pgcMain->setCurrentWidget(f->tshDedu);
    EXPECT_FALSE(f->cdsDedu->isActive());
    driver->press(Qt::Key_F4);
    ASSERT_EQ(f->Mode, 3);
    put(QStringLiteral("dedDeduDEDU_CODE"), QStringLiteral("C002"));
    // Leaving the code field is what fetches the item's name.
    driver->press(Qt::Key_Tab);
    EXPECT_EQ(f->dedDeduDEDU_NAME->text(), "상조회비");
    put(QStringLiteral("dedDeduPDED_AMT"), QStringLiteral("3000"));
    put(QStringLiteral("dedDeduPDED_BGN_YM"), QStringLiteral("202405"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    // The test picks no pay code, and the row is stored under 01. The "-" stands for NULL: an end
    // month left empty is not stored as text.
    EXPECT_EQ(rows("SELECT PAY_CODE, DEDU_CODE, PDED_BGN_YM, COALESCE(PDED_END_YM, '-'), PDED_AMT FROM QD042DT"),
        QStringList { "01|C002|202405|-|3000" });
    EXPECT_EQ(dates(f, false), QStringList { "2024-05" });
    EXPECT_EQ(column(f->rgrDedu, 0), QStringList { "상조회비" });
}

} // namespace
