#include "database/procs/payroll/PayRun.h"
#include "tests/attendance/procs/ProcFixture.h"
#include "tests/payroll/payrun/PayRunExample.h"

using namespace insa::procs::payroll;

namespace {

// The worked example of docs/pay-run.md (10000031, one credit-union contract repaid 12 times up to
// March) with its April run paid on the 24th instead of the 25th.
class RunRemovalTest : public insa::test::ProcFixture
{
protected:
    void SetUp() override
    {
        ProcFixture::SetUp();
        employee("10000001", "2100", "2020-03-02", "02", "M", "Y");
        insa::test::insertPayRunExample([this](const QString &sql) { exec(sql); });
        exec("UPDATE QD100MS SET PAY_DATE = '2026-04-24' WHERE PAY_YM = '202604' AND PAY_CODE = '01'");
    }

    void run()
    {
        runProc("PR_QDI140_01",
            { { "pPAY_YM", "202604" }, { "pPAY_CODE", "01" }, { "pEMP_NO", "" }, { "pPAY_DATE", "2026-04-24" },
                { "pPAY_RCAL_YN", "N" }, { "pPAY_MONT_HOLI_YN", "Y" }, { "pPAY_ACCU_HOLI_YN", "Y" },
                { "pPAY_RETR_BGN_DATE", "    -  -  " }, { "pPAY_RETR_END_DATE", "" }, { "pCONT_PAY_YN", "" },
                { "pU_EMP_NO", "10000001" }, { "pU_IP", "10.0.0.9" } });
    }

    QString repayments()
    {
        return rows("SELECT KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN, KFCC_PAYM_CNT FROM QD080DT ORDER BY "
                    "KFCC_DEDU_DATE, PAY_CODE");
    }
};

// Removing the run takes the repayments deducted on its pay date and on the 25th of the month;
// hand payments, other dates and other pay codes stay.
TEST_F(RunRemovalTest, TakesTheRepaymentsOfThePayDateAndOfThe25th)
{
    run();
    EXPECT_EQ(repayments(), "2026-03-25|01|Y|12 2026-04-24|01|Y|13");
    exec("INSERT INTO QD080MS (EMP_NO, KFCC_SEQ_NO, KFCC_CODE, KFCC_BGN_DATE, KFCC_TERM_MON, KFCC_PAYM_AMT) VALUES "
         "('10000031', 2, '01', '2026-04-01', 12, 50000)");
    exec("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN, KFCC_PAYM_CNT) VALUES "
         "('10000031', 1, '2026-04-25', '01', 'Y', 13), ('10000031', 1, '2026-04-25', '02', 'Y', 13), "
         "('10000031', 1, '2026-04-10', '01', 'Y', 13), ('10000031', 2, '2026-04-25', '01', 'N', 1)");
    db().startTransaction();
    RemoveRunProducts(db(), "202604", "01", "", "10000001", "10.0.0.9");
    db().commit();
    EXPECT_EQ(repayments(), "2026-03-25|01|Y|12 2026-04-10|01|Y|13 2026-04-25|01|N|1 2026-04-25|02|Y|13");
}

// A repayment of the 25th left by earlier data goes with the rerun and does not raise the count.
TEST_F(RunRemovalTest, ARerunCountsTheInstalmentOnce)
{
    exec("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN, KFCC_PAYM_CNT, "
         "KFCC_PAYM_AMT) VALUES ('10000031', 1, '2026-04-25', '01', 'Y', 13, 100000)");
    exec("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN, PAY_DATE) VALUES ('202604', '01', '10000031', "
         "'N', '2026-04-24')");
    run();
    EXPECT_EQ(repayments(), "2026-03-25|01|Y|12 2026-04-24|01|Y|13");
}

// The removal takes every 'N' row of the month and code and the lines of those employees (on
// PostgreSQL in statements of up to a thousand employees, their numbers bound as one array): 1,001
// employees and one whose number holds a comma, a quote and a backslash; a leaver's settlement
// row and its line stay.
TEST_F(RunRemovalTest, RemovesTheRowsOfEveryEmployeeOfTheRun)
{
    exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('Z901', '시험 항목')");
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1001) INSERT INTO QA010MS "
         "(EMP_NO, EMP_K_NAME) SELECT '2' || LPAD(CAST(i AS VARCHAR(7)), 7, '0'), '직원' FROM n");
    exec(R"(INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('A,1"\2', '직원'))");
    exec("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN) SELECT '202604', '01', EMP_NO, CASE WHEN "
         "EMP_NO = '20000007' THEN 'Y' ELSE 'N' END FROM QA010MS WHERE EMP_NO LIKE '2%' OR EMP_NO LIKE 'A%'");
    exec("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) SELECT PAY_YM, PAY_CODE, EMP_NO, "
         "'Z901', 1 FROM QD110MS WHERE PAY_YM = '202604'");
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM QD111DT WHERE PAY_YM = '202604'"), "1002");
    db().startTransaction();
    RemoveRunProducts(db(), "202604", "01", "", "10000001", "10.0.0.9");
    db().commit();
    EXPECT_EQ(rows("SELECT EMP_NO FROM QD110MS WHERE PAY_YM = '202604'"), "20000007");
    EXPECT_EQ(rows("SELECT EMP_NO FROM QD111DT WHERE PAY_YM = '202604'"), "20000007");
}

} // namespace
