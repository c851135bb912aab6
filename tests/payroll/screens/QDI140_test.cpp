#include "PayrollFixture.h"

#include "database/procs/common/Calendar.h"
#include "payroll/run/QDI140.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/payroll/payrun/PayRunExample.h"

#include <QDate>
#include <QMessageBox>

using namespace insa;

namespace {

// The worked example of the pay run (April 2026, pay day 16) behind the pay run screen.
class QDI140Test : public test::PayrollScreenTest
{
protected:
    void SetUp() override
    {
        PayrollScreenTest::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        test::insertPayRunExample([this](const QString &sql) { exec(sql); });
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q047', '02', '상여')");
    }

    TfrmQDI140 *searched(const char *month = "202604", const char *code = "01", const char *name = "급여")
    {
        auto *f = m_screen ? m_screen : (m_screen = open<TfrmQDI140>());
        searchRun(f, month, code, name);
        return f;
    }
    QString value(TfrmQDI140 *f, const char *field) { return f->cdsDef->fieldByName(QLatin1String(field)).asString(); }
    QString one(const char *sql)
    {
        const QStringList r = rows(QString::fromUtf8(sql));
        return r.join(u' ');
    }
    void runPay()
    {
        dialogs.answer(QMessageBox::Yes);
        driver->click(QStringLiteral("bbtCalcPay"));
    }

    TfrmQDI140 *m_screen = nullptr;
};

// A run from the screen, its counts and message; deleting a '01' run takes back what it produced
// (results, credit-union repayment, welfare figures, paid days off) and keeps its header and the
// leavers' settlements.
TEST_F(QDI140Test, RunsAndDeletesTheRegularPay)
{
    TfrmQDI140 *f = searched();
    EXPECT_EQ(value(f, "REG_YN"), "Y");
    EXPECT_EQ(value(f, "EMP_ALL_T_CNT") + value(f, "EMP_TARG_B_CNT") + value(f, "EMP_CALC_T_CNT"), "110");
    runPay();
    expectMessage("[2026-04] 의 [급여] 정산이 완료 되었습니다.\r\r최저임금 미달 : 0명", "정산완료");
    EXPECT_EQ(value(f, "EMP_CALC_T_CNT"), "1");
    EXPECT_EQ(one("SELECT PAY_ALLW_TOT_AMT, PAY_REAL_AMT FROM QD110MS"), "3710620|3126070");
    expectAudited(QStringLiteral("QD110MS"), QStringLiteral("EMP_NO = '10000031'"));

    employee("10000040", "퇴직자", "N", "2026-04-10");
    exec("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN) VALUES ('202604', '01', '10000040', 'Y')");
    // The run kept the month's congratulatory-fund figures; the delete takes them.
    EXPECT_EQ(one("SELECT CEXP_DEDU_PERS_CNT, CEXP_REMD_AMT FROM QC050MS WHERE CEXP_YM = '202604'"), "0|0");
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtDelete"));
    ASSERT_GE(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().first().text,
        QStringLiteral(
            "급상여년월 : 2026-04\r급상여구분 : 급여\r\r급상여지급 내역이 존재합니다. 정말 삭제 하시겠습니까?"));
    expectMessage("[2026-04] 의 [급여] 자료가 삭제 되었습니다.", "삭제완료");
    EXPECT_EQ(one("SELECT EMP_NO FROM QD110MS"), "10000040");
    EXPECT_EQ(one("SELECT COUNT(*) FROM QD100MS WHERE PAY_YM = '202604'"), "1");
    EXPECT_EQ(one("SELECT COUNT(*) FROM QC050MS"), "0");
    EXPECT_EQ(one("SELECT R_MONT_HOLI, P_MONT_HOLI, R_ACCU_HOLI, P_ACCU_HOLI FROM QB100MS"), "1|0|1|0");
    EXPECT_EQ(one("SELECT KFCC_PAYM_CNT FROM QD080DT"), "12");
    screenshot(f, QStringLiteral("QDI140"));
}

// A month without a header: nothing to delete, the header is saved as a new one; a pay date is
// one run's per pay code.
TEST_F(QDI140Test, NewHeadersAndPayDates)
{
    TfrmQDI140 *f = searched("202605");
    EXPECT_EQ(value(f, "REG_YN"), "N");
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    ASSERT_TRUE(f->bbtEdit->isEnabled());
    driver->click(QStringLiteral("bbtEdit"));
    f->medPAY_DATE->setText(QStringLiteral("2026-04-25"));
    driver->click(QStringLiteral("bbtSave"));
    expectMessage("급상여년　월 : 2026-05\r급상여구　분 : 급여\r급상여지급일 : 2026-04-25\r\r같은 급상여지급일이 이미 "
                  "존재합니다.",
        "중복");
    f->medPAY_DATE->setText(QStringLiteral("2026-05-25"));
    driver->click(QStringLiteral("bbtSave"));
    EXPECT_EQ(
        one("SELECT PAY_DATE, PAY_CLOSE_YN, PAY_MONT_HOLI_YN FROM QD100MS WHERE PAY_YM = '202605'"), "2026-05-25|N|N");
    expectAudited(QStringLiteral("QD100MS"), QStringLiteral("PAY_YM = '202605'"));
    EXPECT_EQ(value(f, "REG_YN"), "Y");

    // The same pay date under another pay code is another run's.
    f = searched("202604", "02", "상여");
    driver->click(QStringLiteral("bbtEdit"));
    f->medPAY_DATE->setText(QStringLiteral("2026-04-25"));
    driver->click(QStringLiteral("bbtSave"));
    EXPECT_EQ(one("SELECT PAY_DATE FROM QD100MS WHERE PAY_CODE = '02'"), "2026-04-25");

    // Deleting a bonus run removes its header too.
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtDelete"));
    EXPECT_EQ(
        dialogs.shown().first().text, QStringLiteral("급상여년월 : 2026-04\r급상여구분 : 상여\r\r삭제 하시겠습니까?"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM QD100MS WHERE PAY_CODE = '02'"), "0");
    EXPECT_EQ(value(f, "REG_YN"), "N");
}

// A run needs its dates, and is offered only where the screen can take them: not before a search,
// not on a month whose header was never saved until 수정 lets the pay date be typed, and a half-typed
// date is named before anything runs.
TEST_F(QDI140Test, ARunIsOfferedOnlyWhereItsDateCanBeTyped)
{
    TfrmQDI140 *f = m_screen = open<TfrmQDI140>();
    EXPECT_FALSE(f->bbtCalcPay->isEnabled());

    f = searched("202604", "02", "상여");
    EXPECT_EQ(value(f, "REG_YN"), "N");
    EXPECT_FALSE(f->bbtCalcPay->isEnabled());
    driver->click(QStringLiteral("bbtEdit"));
    EXPECT_TRUE(f->bbtCalcPay->isEnabled());
    f->medPAY_DATE->setText(QString());

    struct Case
    {
        const char *code, *name, *date, *begin, *message;
    };
    const Case cases[] = {
        { "02", "상여", "", "", "급상여지급일을 제대로 입력하세요." },
        { "01", "급여", "2026-04-25", "2026-04-3", "소급시작일을 제대로 입력하세요." },
    };
    for (const Case &c : cases) {
        if (QLatin1String(c.code) != QLatin1String("02")) {
            driver->click(QStringLiteral("bbtCancel")); // the edit, then browsing
            f = searched("202604", c.code, c.name);
            EXPECT_TRUE(f->bbtCalcPay->isEnabled()) << c.code; // the saved run shows its pay date
        }
        f->medPAY_DATE->setText(QLatin1String(c.date));
        f->medPAY_RETR_BGN_DATE->setText(QLatin1String(c.begin));
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        driver->click(QStringLiteral("bbtCalcPay"));
        ASSERT_EQ(dialogs.shown().size(), 1) << c.code << " " << dialogs.texts().join(u'|').toStdString();
        expectMessage(c.message, "입력오류");
        EXPECT_EQ(one("SELECT COUNT(*) FROM QD110MS"), "0");
    }
}

// The screen opens on the month to run with the regular pay: last month, or this month once last
// month's regular pay is closed (never later than this month).
TEST_F(QDI140Test, OpensOnTheMonthToRunWithTheRegularPay)
{
    const QString current = procs::payMonthOf(QDate::currentDate(), 16);
    const QString last = procs::parseMonth(current).addMonths(-1).toString(QStringLiteral("yyyyMM"));
    struct Case
    {
        QStringList closed;
        QString opens;
    };
    const Case cases[] = { { {}, last }, { { last }, current }, { { last, current }, current } };
    int n = 0;
    for (const Case &c : cases) {
        exec("DELETE FROM QD100MS WHERE PAY_YM >= '202611'");
        for (const QString &month : c.closed)
            exec(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES ('%1', '01', "
                                "'%2-16', 'Y')")
                     .arg(month, procs::shownMonth(month)));
        auto *f = open<TfrmQDI140>();
        EXPECT_EQ(f->medSearchPAY_YM->text().remove(u'-'), c.opens) << n;
        EXPECT_EQ(f->edtSearchPAY_CODE->text(), QStringLiteral("01")) << n;
        EXPECT_EQ(f->wlbSearchPAY_NAME->text(), QStringLiteral("급여")) << n;
        ++n;
    }
}

// A retroactive run's period: the start may be today, the end may equal the start; a start after
// today is refused.
TEST_F(QDI140Test, RetroactivePeriod)
{
    exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q047', '03', '소급')");
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    TfrmQDI140 *f = searched("202604", "03", "소급");
    driver->click(QStringLiteral("bbtEdit"));
    f->medPAY_DATE->setText(QStringLiteral("2026-04-20"));
    f->medPAY_RETR_BGN_DATE->setText(QDate::currentDate().addDays(1).toString(Qt::ISODate));
    f->medPAY_RETR_END_DATE->setText(QDate::currentDate().addDays(1).toString(Qt::ISODate));
    driver->click(QStringLiteral("bbtSave"));
    expectMessage(
        QStringLiteral("소급시작일을 현재날짜(%1) 이전으로 입력하세요.").arg(today).toUtf8().constData(), "입력오류");
    f->medPAY_RETR_BGN_DATE->setText(today);
    f->medPAY_RETR_END_DATE->setText(today);
    driver->click(QStringLiteral("bbtSave"));
    EXPECT_EQ(one("SELECT PAY_RETR_BGN_DATE, PAY_RETR_END_DATE FROM QD100MS WHERE PAY_CODE = '03'").toStdString(),
        (today + u'|' + today).toStdString());
}

// A retroactive run from the screen after April's closed run: its difference rows are made, and
// deleting the '03' run removes them, their headers and its own header.
TEST_F(QDI140Test, RetroactiveRunAndItsDelete)
{
    exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q047', '03', '소급')");
    exec("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME) VALUES ('A022', 'A022')");
    exec("UPDATE QA010MS SET EMP_CLS_CODE = '31', EMP_SAL_CLS_CODE = '10' WHERE EMP_NO = '10000031'");
    searched();
    runPay();
    exec("UPDATE QD100MS SET PAY_CLOSE_YN = 'Y' WHERE PAY_YM = '202604'");
    exec("UPDATE QD041DT SET PALW_AMT = 2900000 WHERE ALLW_CODE = 'A001'");
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, PAY_RETR_BGN_DATE, "
         "PAY_RETR_END_DATE, PAY_CLOSE_YN) VALUES ('202606', '03', '2026-06-24', 'N', 'N', '2026-04-01', '2026-04-30', "
         "'N')");
    TfrmQDI140 *f = searched("202606", "03", "소급");
    runPay();
    expectMessage("[2026-06] 의 [소급] 정산이 완료 되었습니다.", "정산완료");
    EXPECT_EQ(value(f, "EMP_CALC_T_CNT"), "1");
    EXPECT_EQ(one("SELECT ALLW_AMT FROM QD111DT WHERE PAY_CODE = '03' AND ALLW_CODE = 'A001'"), "100000");
    EXPECT_EQ(one("SELECT PAY_CODE FROM QD110MS WHERE PAY_YM = '202604' ORDER BY PAY_CODE"), "01 71 81 91");
    EXPECT_EQ(one("SELECT RETR_PAY_YM, RETR_PAY_CODE FROM QD120MS"), "202604|01");

    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtDelete"));
    expectMessage("[2026-06] 의 [소급] 자료가 삭제 되었습니다.", "삭제완료");
    EXPECT_EQ(one("SELECT PAY_YM, PAY_CODE FROM QD110MS"), "202604|01");
    EXPECT_EQ(one("SELECT PAY_YM, PAY_CODE FROM QD100MS ORDER BY PAY_YM, PAY_CODE"), "202604|01");
    EXPECT_EQ(one("SELECT COUNT(*) FROM QD120MS"), "0");
    EXPECT_EQ(one("SELECT DISTINCT PAY_CODE FROM QD111DT"), "01");
}

// Saving without a change of the run's values keeps its results; a changed pay date asks and
// removes them.
TEST_F(QDI140Test, ChangedHeaderRemovesResults)
{
    TfrmQDI140 *f = searched();
    runPay();
    driver->click(QStringLiteral("bbtEdit"));
    f->cdsDef->fieldByName(QStringLiteral("PAY_REM")).setAsString(QStringLiteral("4월 급여"));
    dialogs.clear();
    driver->click(QStringLiteral("bbtSave"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(one("SELECT PAY_REM FROM QD100MS WHERE PAY_YM = '202604'"), "4월 급여");
    EXPECT_EQ(one("SELECT COUNT(*) FROM QD110MS"), "1");

    driver->click(QStringLiteral("bbtEdit"));
    f->medPAY_DATE->setText(QStringLiteral("2026-04-24"));
    dialogs.answer(QMessageBox::No);
    driver->click(QStringLiteral("bbtSave"));
    expectMessage("급상여 정보가 변경 되었으므로, 기 발생된 급상여 자료는 삭제 됩니다.\r변경 하시겠습니까?", "변경");
    EXPECT_EQ(one("SELECT PAY_DATE FROM QD100MS WHERE PAY_YM = '202604'"), "2026-04-25");
    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtSave"));
    EXPECT_EQ(one("SELECT PAY_DATE FROM QD100MS WHERE PAY_YM = '202604'"), "2026-04-24");
    EXPECT_EQ(one("SELECT COUNT(*) FROM QD110MS"), "0");
    EXPECT_EQ(one("SELECT R_MONT_HOLI, P_MONT_HOLI FROM QB100MS"), "1|0");
}

// A closing made elsewhere after the search is honoured by edit and run.
TEST_F(QDI140Test, ClosedRunRefusesChanges)
{
    TfrmQDI140 *f = searched();
    ASSERT_TRUE(f->bbtEdit->isEnabled());
    ASSERT_TRUE(f->bbtCalcPay->isEnabled());
    exec("UPDATE QD100MS SET PAY_CLOSE_YN = 'Y'");
    driver->click(QStringLiteral("bbtCalcPay"));
    expectMessage("[2026-04] 의 [급여] 마감이 완료되었으므로, 정산 할수 없습니다.", "정산불가");
    EXPECT_EQ(one("SELECT COUNT(*) FROM QD110MS"), "0");
    dialogs.clear();
    driver->click(QStringLiteral("bbtEdit"));
    expectMessage("[2026-04] 의 [급여] 마감이 완료되었으므로, 수정 할수 없습니다.", "수정불가");
    // Known closed, the run offers neither edit nor its run.
    EXPECT_FALSE(f->bbtCalcPay->isEnabled());
    searched();
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtCalcPay->isEnabled());
}

} // namespace
