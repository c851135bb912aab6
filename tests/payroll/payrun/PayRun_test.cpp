/*
 * Runs the pay procedure PR_QDI140_01 on SQLite or PostgreSQL and compares the rows it stores,
 * read back as text, with amounts worked out by hand. PayRunTest loads the worked example and
 * offers one call and a few readers; LeaverTest and RetroTest build on it with another employee,
 * their own call and their own reader. The shared state is the database, so tests that loop over
 * cases call SetUp again before each case. Data must be in place before the run, and the pay date
 * and leave flags passed must equal those of the saved header, otherwise the run refuses.
 */
#include "database/procs/payroll/PayRun.h"
#include "tests/attendance/procs/ProcFixture.h"
#include "tests/payroll/payrun/PayRunExample.h"

#include <future>

using namespace insa::procs::payroll;

namespace {

// April 2026 with pay day 16: 2026-03-16 .. 2026-04-15 (31 days). Employee 10000031 is the worked
// example of docs/pay-run.md; 10000001 is the HR user.
class PayRunTest : public insa::test::ProcFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the rows below go into the database it prepares.
        ProcFixture::SetUp();
        // The run refuses any user who is not in HR, so this employee must exist before the first
        // call. Without a pay base or fixed items the HR user gets no result row, which is why
        // tests that count rows of QD110MS see the example employee alone.
        employee("10000001", "2100", "2020-03-02", "02", "M", "Y");
        insa::test::insertPayRunExample([this](const QString &sql) { exec(sql); });
        // The example leaves the accounting department NULL. The run copies it into
        // PAY_ACC_DEPT_CODE, and the expected result ends in 1100.
        exec("UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '1100' WHERE EMP_NO = '10000031'");
    }

    // Runs the regular April pay for everybody unless told otherwise; an empty pEMP_NO means no
    // single employee is chosen. The blank date mask and the empty string both stand for "no retro
    // date" and must be accepted as such outside a retroactive run. The two leave flags are passed
    // as 'Y', so a header holding 'N' makes the call fail with 20145.
    void run(const QString &payDate = QStringLiteral("2026-04-25"), const char *user = "10000001",
        const char *code = "01", const char *month = "202604")
    {
        runProc("PR_QDI140_01",
            { { "pPAY_YM", month }, { "pPAY_CODE", code }, { "pEMP_NO", "" }, { "pPAY_DATE", payDate },
                { "pPAY_RCAL_YN", "N" }, { "pPAY_MONT_HOLI_YN", "Y" }, { "pPAY_ACCU_HOLI_YN", "Y" },
                { "pPAY_RETR_BGN_DATE", "    -  -  " }, { "pPAY_RETR_END_DATE", "" }, { "pCONT_PAY_YN", "" },
                { "pU_EMP_NO", user }, { "pU_IP", "10.0.0.9" } });
    }

    // Gives the allowance lines, a slash and the deduction lines of the example employee. Columns
    // are joined by '|' and rows by a space, and a NULL remark shows as nothing after the last
    // '|'. There is no filter on month or pay code, so lines of a second run would appear in the
    // same string.
    QString lines()
    {
        return rows("SELECT ALLW_CODE, ALLW_AMT, ALLW_REM FROM QD111DT WHERE EMP_NO = '10000031' ORDER BY ALLW_CODE")
            + QStringLiteral(" / ")
            + rows("SELECT DEDU_CODE, DEDU_AMT, DEDU_REM FROM QD112DT WHERE EMP_NO = '10000031' ORDER BY DEDU_CODE");
    }

    QString result()
    {
        return rows("SELECT PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_NORM_AMT, PAY_DATE, PAY_RCAL_YN, "
                    "PAY_YEAR_YN, PAY_ACC_DEPT_CODE FROM QD110MS WHERE EMP_NO = '10000031'");
    }

    // Reads the month after the pay month, where the run moves paid days from the R_ columns to
    // the P_ columns: 1|0|1|0 before a run becomes 0|1|0|1 after it.
    QString balance()
    {
        return rows(
            "SELECT R_MONT_HOLI, P_MONT_HOLI, R_ACCU_HOLI, P_ACCU_HOLI FROM QB100MS WHERE WORK_MONT = '202605'");
    }
};

// C002 pays one day of 8 hours, 8 x 14,354.07 = 114,832, and C003 one day at one and a half,
// 172,248. A012 is 10 % of the tax of 28,510, cut to tens: 2,850. A021 is 0.9 % of the taxable
// 3,510,620, again cut to tens: 31,590. The remarks hold the hours, the days or the insurance
// grades.
const char *kExampleLines
    = "A001|2800000| B001|200000| B004|80000| B011|200000| B022|14354|2 B033|129186|6 C002|114832|1 C003|172248|1 / "
      "A011|28510| A012|2850| A021|31590| B011|125820|41 B013|16530| B021|166250|33 C001|30000| D011|50000| "
      "D023|10000| D051|23000|상조회 E011|100000|";

TEST_F(PayRunTest, IsRegisteredWithItsParameters)
{
    const auto *def = insa::db::ProcRegistry::instance().find("PR_QDI140_01");
    // An ASSERT, because def is dereferenced right below and a null pointer would end the whole
    // test program.
    ASSERT_NE(def, nullptr);
    QStringList names;
    for (const auto &p : def->params)
        names << p.name;
    EXPECT_EQ(names,
        QStringList({ "pPAY_YM", "pPAY_CODE", "pEMP_NO", "pPAY_DATE", "pPAY_RCAL_YN", "pPAY_MONT_HOLI_YN",
            "pPAY_ACCU_HOLI_YN", "pPAY_RETR_BGN_DATE", "pPAY_RETR_END_DATE", "pCONT_PAY_YN", "pU_EMP_NO", "pU_IP" }));
}

// The worked example; a rerun gives the same rows, and removing the run gives everything back.
TEST_F(PayRunTest, WorkedExample)
{
    // The second pass starts from the products of the first. If the run did not take back its own
    // earlier effects, the instalment would be counted as 14 and the paid days off would find no
    // balance left.
    for (int pass = 0; pass < 2; ++pass) {
        run();
        EXPECT_EQ(lines(), QString::fromUtf8(kExampleLines)) << "pass " << pass;
        // The allowances add up to 3,710,620 and the deductions to 584,550, which leaves
        // 3,126,070. The fourth figure is the normal pay, A001 plus B001.
        EXPECT_EQ(result(), "3710620|584550|3126070|3000000|2026-04-25|N|N|1100") << "pass " << pass;
        EXPECT_EQ(rows("SELECT FREETAX_FOOD, FREETAX_DRIVE, FREETAX_ETC FROM QD150MS"), "200000|0|0");
        EXPECT_EQ(rows("SELECT KFCC_DEDU_DATE, KFCC_PAY_DEDU_YN, KFCC_PAYM_CNT, KFCC_PAYM_AMT, KFCC_I_AMT FROM QD080DT "
                       "ORDER BY KFCC_DEDU_DATE"),
            "2026-03-25|Y|12|100000| 2026-04-25|Y|13|100000|0");
        EXPECT_EQ(balance(), "0|1|0|1") << "pass " << pass;
    }
    EXPECT_EQ(belowMinimumWage(db(), "202604"), QList<QString>()); // 3,000,000 >= 209 x 10,320
    // At 20,000 an hour the month would need 209 x 20,000 = 4,180,000, so the employee's 3,000,000
    // is now too low. The stored results are unchanged: the check reads the rate when it is
    // called.
    exec("UPDATE QH027MS SET BASE_AMT = 20000 WHERE PARM_CODE = 'MIN_WAGE'");
    EXPECT_EQ(belowMinimumWage(db(), "202604"), QList<QString>({ "[10000031] 김사원" }));

    // A leaver's settlement row of another employee survives the removal.
    employee("10000040", "1100", "2020-03-02", "02", "M", "N", "2026-04-10");
    // PAY_RCAL_YN 'Y' is what marks this row as a settlement and keeps it apart from the products
    // of the regular run, although month and pay code are the same.
    exec("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN) VALUES ('202604', '01', '10000040', 'Y')");
    // RemoveRunProducts is called inside a transaction opened here, so deleting the rows and
    // giving back balances and instalments take effect together at the commit.
    db().startTransaction();
    RemoveRunProducts(db(), "202604", "01", "", "10000001", "10.0.0.9");
    db().commit();
    EXPECT_EQ(balance(), "1|0|1|0");
    EXPECT_EQ(rows("SELECT EMP_NO, PAY_RCAL_YN FROM QD110MS"), "10000040|Y");
    // Two counts written one after the other, so "00" means that both tables are empty.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD111DT") + rows("SELECT COUNT(*) FROM QD150MS"), "00");
    EXPECT_EQ(rows("SELECT KFCC_PAYM_CNT FROM QD080DT"), "12");
}

// The congratulatory fund: 5,000 left from March and one event of 200,000 among two deducted
// employees and HR's one added: 68,330 each, 10 left. A rerun keeps HR's count; a one-employee
// rerun deducts the month's share without touching the figures.
TEST_F(PayRunTest, CongratulatoryFund)
{
    employee("10000032", "1100", "2020-03-02", "02", "M", "N");
    exec("INSERT INTO QD040MS (EMP_NO, PAY_CEXP_DEDU_YN) VALUES ('10000032', 'Y')");
    exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES ('10000032', '01', "
         "'A001', '2020-03-02', 1000000)");
    exec("UPDATE QD040MS SET PAY_CEXP_DEDU_YN = 'Y' WHERE EMP_NO = '10000031'");
    exec("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME) VALUES ('F001', 'F001')");
    // Two earlier months are on file to show that the carry-over is taken from March alone, 5,000,
    // and is not summed with February's 900.
    exec("INSERT INTO QC050MS (CEXP_YM, CEXP_REMD_AMT) VALUES ('202602', 900), ('202603', 5000)");
    exec("INSERT INTO QC050MS (CEXP_YM, CEXP_DEDU_ADD_PERS_CNT) VALUES ('202604', 1)");
    // The event of 04-16 lies one day after the end of the pay period, so its 70,000 must stay out
    // of April's total.
    exec("INSERT INTO QC040MS (EMP_NO, CEXP_DATE, CEXP_SEQ_NO, CEXP_EMP_AMT) VALUES ('10000032', '2026-04-01', 1, "
         "200000), ('10000032', '2026-04-16', 1, 70000)");
    // 5,000 + 200,000 = 205,000 is shared by 2 + 1 people: 68,333 each, cut to tens, is 68,330.
    // Two deducted shares make 136,660 and the added one 68,330, together 204,990, so 10 stays for
    // the next month.
    const QString figures = "5000|200000|2|1|68330|136660|68330|10";
    const QString sql = "SELECT CEXP_PREV_AMT, CEXP_TOT_AMT, CEXP_DEDU_PERS_CNT, CEXP_DEDU_ADD_PERS_CNT, "
                        "CEXP_DEDU_PERS_AMT, CEXP_DEDU_AMT, CEXP_DEDU_ADD_AMT, CEXP_REMD_AMT FROM QC050MS WHERE "
                        "CEXP_YM = '202604'";
    // On PostgreSQL the server works the month out again from the same rows
    // (insa_fund_month_mismatch, which refuses a user's figures that differ): both must agree.
    const auto agreed = [this] {
        return onPostgres() ? rows("SELECT COALESCE(insa_fund_month_mismatch('202604'), 'agrees')")
                            : QStringLiteral("agrees");
    };
    for (int pass = 0; pass < 2; ++pass) {
        run();
        EXPECT_EQ(rows(sql), figures) << "pass " << pass;
        EXPECT_EQ(agreed(), "agrees") << "pass " << pass;
        EXPECT_EQ(rows("SELECT EMP_NO, DEDU_AMT FROM QD112DT WHERE DEDU_CODE = 'F001' ORDER BY EMP_NO"),
            "10000031|68330 10000032|68330");
        EXPECT_EQ(rows("SELECT PAY_DEDU_TOT_AMT FROM QD110MS WHERE EMP_NO = '10000031'"), "652880"); // 584,550 + F001
    }
    // The run is limited to one employee here. Were the head count taken from that run, it would
    // fall to one and the share would rise; the figures must stay those of the whole month.
    runProc("PR_QDI140_01",
        { { "pPAY_YM", "202604" }, { "pPAY_CODE", "01" }, { "pEMP_NO", "10000032" }, { "pPAY_DATE", "2026-04-25" },
            { "pPAY_MONT_HOLI_YN", "Y" }, { "pPAY_ACCU_HOLI_YN", "Y" }, { "pU_EMP_NO", "10000001" } });
    EXPECT_EQ(rows(sql), figures);
    EXPECT_EQ(rows("SELECT DEDU_AMT FROM QD112DT WHERE DEDU_CODE = 'F001' AND EMP_NO = '10000032'"), "68330");

    // Nobody deducted and nobody added: no share, the whole amount stays.
    exec("UPDATE QD040MS SET PAY_CEXP_DEDU_YN = 'N'");
    // The added count is HR's own entry and the run keeps it, so it has to be set to 0 by hand.
    // With nobody left to share, the run must also avoid dividing by zero: the share is 0 and
    // 205,000 is carried on.
    exec("UPDATE QC050MS SET CEXP_DEDU_ADD_PERS_CNT = 0 WHERE CEXP_YM = '202604'");
    run();
    EXPECT_EQ(rows(sql), "5000|200000|0|0|0|0|0|205000");
    EXPECT_EQ(agreed(), "agrees");
    // A figure of another's making does not.
    exec("UPDATE QC050MS SET CEXP_DEDU_PERS_AMT = -1000000, CEXP_REMD_AMT = 205000 + 1000000 WHERE CEXP_YM = '202604'");
    if (onPostgres())
        EXPECT_EQ(agreed(), "CEXP_DEDU_PERS_AMT -1000000 <> 0, CEXP_REMD_AMT 1205000 <> 205000");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD112DT WHERE DEDU_CODE = 'F001'"), "0");
}

// The leaver of docs/pay-run.md: left 2026-04-03, paid 19 of 31 days and the month's whole leave
// balances, which stay out of the bases while his retirement settlement is pending.
class LeaverTest : public PayRunTest
{
protected:
    void SetUp() override
    {
        PayRunTest::SetUp();
        // The period starts on 03-16, so leaving on 04-03 gives 16 days of March and 3 of April,
        // 19 of 31.
        employee("10000050", "1100", "2024-09-02", "02", "M", "N", "2026-04-03");
        // The prorated basic pay of 2,298,387 needs a tax row of its own. It can be hit only if
        // the leave pay stays out of the base, since adding it would go past 2,300,000.
        exec("INSERT INTO QH026MS (FROM_DATE, TAX_FAM_FROM, TAX_FAM_TO, TAX_FAM_1) VALUES ('2026-03-01', 2290000, "
             "2300000, 28840)");
        exec("INSERT INTO QD040MS (EMP_NO, PAY_HINS_YN, PAY_HINS_AMT, PAY_HINS_OLD_AMT, PAY_NPNS_AMT, PAY_EINS_YN) "
             "VALUES ('10000050', 'Y', 134810, 17710, 178120, 'Y')");
        exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES ('10000050', '01', "
             "'A001', '2024-09-02', 3750000), ('10000050', '01', 'B011', '2024-09-02', 200000)");
        // The settlement reads the balances of the pay month itself, 202604, unlike the regular
        // run. The 3 and 1 yearly days together give the 4 days of C002, and the 2 in R_ACCU_HOLI
        // become C003.
        exec("INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_MONT_HOLI, R_YEAR_HOLI, TR_YEAR_HOLI, R_ACCU_HOLI) VALUES "
             "('202604', '10000050', 0, 3, 1, 2)");
        // RCAL_CALC_YN 'N' is a retirement settlement that is still to be calculated. Once it is
        // 'Y', the pay settlement is refused with 20147.
        exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN) VALUES ('10000050', '2026-04-03', "
             "'1', 'N')");
    }

    // Calls the same procedure as run, with pPAY_RCAL_YN 'Y' and a single employee. The pay date
    // is the leaving date and differs from the header's 04-25, which a settlement may do while a
    // regular run may not. monthlyLeave goes into pPAY_MONT_HOLI_YN and comes back as PAY_YEAR_YN
    // in the result row.
    void settle(const char *month = "202604", const char *monthlyLeave = "N")
    {
        runProc("PR_QDI140_01",
            { { "pPAY_YM", month }, { "pPAY_CODE", "01" }, { "pEMP_NO", "10000050" }, { "pPAY_DATE", "2026-04-03" },
                { "pPAY_RCAL_YN", "Y" }, { "pPAY_MONT_HOLI_YN", monthlyLeave }, { "pPAY_ACCU_HOLI_YN", "N" },
                { "pPAY_RETR_BGN_DATE", "" }, { "pPAY_RETR_END_DATE", "" }, { "pU_EMP_NO", "10000001" },
                { "pU_IP", "10.0.0.9" } });
    }

    QString settlement()
    {
        return rows("SELECT ALLW_CODE, ALLW_AMT, ALLW_REM FROM QD111DT WHERE EMP_NO = '10000050' ORDER BY ALLW_CODE")
            + QStringLiteral(" / ")
            + rows("SELECT DEDU_CODE, DEDU_AMT FROM QD112DT WHERE EMP_NO = '10000050' ORDER BY DEDU_CODE")
            + QStringLiteral(" / ")
            + rows("SELECT PAY_RCAL_YN, PAY_YEAR_YN, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_NORM_AMT, "
                   "PAY_DATE FROM QD110MS WHERE EMP_NO = '10000050'");
    }
};

// A001 is 3,750,000 x 19 / 31 = 2,298,387 and B011 200,000 x 19 / 31 = 122,580. A day is worth
// 3,750,000 x 8 / 209 = 143,540.67, so 4 days pay 574,162 and 2 days at one and a half pay
// 430,622. A021 is 0.9 % of 2,298,387 alone, cut to tens: 20,680. The insurances on file are
// deducted in full, not by days.
const char *kLeaverSettlement = "A001|2298387| B011|122580| C002|574162|4 C003|430622|2 / A011|28840 A012|2880 "
                                "A021|20680 B011|134810 B013|17710 B021|178120 / Y|N|3425751|383040|3042711|3750000|"
                                "2026-04-03";

TEST_F(LeaverTest, WorkedExample)
{
    // A stale row of the regular run gives way to the settlement; a second settlement is the same.
    exec("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN) VALUES ('202604', '01', '10000050', 'N')");
    exec("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('202604', '01', '10000050', "
         "'A001', 1)");
    for (int pass = 0; pass < 2; ++pass) {
        settle();
        EXPECT_EQ(settlement(), QString::fromUtf8(kLeaverSettlement)) << "pass " << pass;
    }
    // The paid days stay in the R_ columns and P_ACCU_HOLI stays NULL: a settlement does not move
    // balances, so settling twice pays the same days both times.
    EXPECT_EQ(rows("SELECT R_MONT_HOLI, R_YEAR_HOLI, R_ACCU_HOLI, P_ACCU_HOLI FROM QB100MS WHERE EMP_NO = "
                   "'10000050'"),
        "0|3|2|");

    // The month's run neither touches nor counts the settlement.
    exec("UPDATE QD040MS SET PAY_CEXP_DEDU_YN = 'Y'");
    exec("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME) VALUES ('F001', 'F001')");
    exec("INSERT INTO QC040MS (EMP_NO, CEXP_DATE, CEXP_SEQ_NO, CEXP_EMP_AMT) VALUES ('10000050', '2026-04-01', 1, "
         "100000)");
    run();
    EXPECT_EQ(settlement(), QString::fromUtf8(kLeaverSettlement));
    // Both employees are flagged for the fund, but the one with the settlement is not counted, so
    // the single share is the whole 100,000. No figures for April existed before; the run creates
    // the row.
    EXPECT_EQ(rows("SELECT CEXP_DEDU_PERS_CNT, CEXP_DEDU_PERS_AMT FROM QC050MS"), "1|100000");

    // Without a pending retirement settlement the leave counts in the bases.
    settle("202604", "Y");
    EXPECT_EQ(rows("SELECT PAY_YEAR_YN FROM QD110MS WHERE EMP_NO = '10000050'"), "Y");
    EXPECT_NE(rows("SELECT DEDU_AMT FROM QD112DT WHERE EMP_NO = '10000050' AND DEDU_CODE = 'A021'"), "20680");
}

TEST_F(LeaverTest, Refusals)
{
    struct Case
    {
        const char *what;
        const char *fixture;
        int code;
        // Cases that leave out the last value settle April, the month that holds the leaving date.
        // The first case expects 20146 although May has no header, so the leaving date is judged
        // before a missing header is reported.
        const char *month = "202604";
    } cases[] = {
        { "another month", "", 20146, "202605" },
        { "not a leaver", "UPDATE QA010MS SET EMP_RET_DATE = NULL WHERE EMP_NO = '10000050'", 20146 },
        { "retirement calculated", "UPDATE QE010MS SET RCAL_CALC_YN = 'Y'", 20147 },
        { "no balances", "DELETE FROM QB100MS WHERE EMP_NO = '10000050'", 20148 },
        { "closed", "UPDATE QD100MS SET PAY_CLOSE_YN = 'Y'", 20144 },
    };
    for (const Case &c : cases) {
        // Each case spoils the data in its own way. Starting again from the fixture keeps a closed
        // month or a deleted balance from deciding the next case.
        SetUp();
        if (*c.fixture)
            exec(QString::fromUtf8(c.fixture));
        EXPECT_EQ(raised([&] { settle(c.month); }), c.code) << c.what;
        EXPECT_EQ(rows("SELECT COUNT(*) FROM QD110MS"), "0") << c.what;
    }
    // An executive is settled without balances.
    SetUp();
    exec("DELETE FROM QB100MS WHERE EMP_NO = '10000050'");
    // Kind '01' needs no balance row. With kind '02' the same missing row is error 20148, as in
    // the cases above, so the kind has to be changed before the settlement.
    exec("UPDATE QA010MS SET EMP_KIND_CODE = '01' WHERE EMP_NO = '10000050'");
    settle();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD111DT WHERE EMP_NO = '10000050' AND ALLW_CODE IN ('C002', 'C003')"), "0");
    try {
        exec("UPDATE QA010MS SET EMP_KIND_CODE = '02' WHERE EMP_NO = '10000050'");
        settle("202605");
        // FAIL returns from the test, so a settlement that passes cannot be mistaken for one that
        // refused with the right text.
        FAIL();
    } catch (const insa::db::DbError &e) {
        EXPECT_TRUE(e.message().contains(
            QStringLiteral("사원번호 : [10000050] 퇴직일자(2026-04-03)가 급여년월(2026-05)과 맞지 않습니다.")))
            << e.message().toStdString();
    }
}

// The bonus of docs/pay-run.md: a '02' of December 2026 after a '02' in June and six regular
// months of 3,000,000 taxed 74,350 each: p 6, S 18,000,000, W 446,100.
TEST_F(PayRunTest, BonusExample)
{
    employee("10000060", "1100", "2020-03-02", "02");
    exec("UPDATE QA010MS SET EMP_CLS_CODE = '31' WHERE EMP_NO = '10000060'");
    // The row from 3,500,000 is what the bonus tax looks up: (18,000,000 + 3,000,000) / 6 =
    // 3,500,000 a month, taxed 127,220.
    exec("UPDATE QH026MS SET TAX_FAM_1 = 127220 WHERE TAX_FAM_FROM = 3500000");
    // C004 is worked out from the items marked ALLW_BON_YN. A001 is the one marked here, so the
    // full bonus equals its 3,000,000.
    exec("UPDATE QD020MS SET ALLW_BON_YN = 'Y' WHERE ALLW_CODE = 'A001'");
    exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_EINS_YN, ALLW_FTAX_YN) VALUES ('C004', 'C004', 'Y', 'N')");
    exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q047', '02', '상여')");
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, PAY_CLOSE_YN) VALUES "
         "('202612', '02', '2026-12-24', 'Y', 'Y', 'N')");
    exec("INSERT INTO QD040MS (EMP_NO, PAY_EINS_YN, PAY_HINS_YN, PAY_HINS_AMT, PAY_NPNS_AMT) VALUES ('10000060', "
         "'Y', 'Y', 100000, 100000)");
    exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES ('10000060', '01', "
         "'A001', '2020-03-02', 3000000)");
    // Earlier results: a header, a row and its lines each.
    auto earlier = [&](const QString &ym, const char *code, const char *item, qint64 tax) {
        // The headers are saved as closed, and every line is 3,000,000 whatever the item, so that
        // the sums S and W depend only on which months are picked.
        exec(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('%1', '%2', 'Y')")
                 .arg(ym, QLatin1String(code)));
        exec(QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN) VALUES ('%1', '%2', "
                            "'10000060', 'N')")
                 .arg(ym, QLatin1String(code)));
        exec(QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('%1', '%2', "
                            "'10000060', '%3', 3000000)")
                 .arg(ym, QLatin1String(code), QLatin1String(item)));
        // The June bonus is entered with tax 0 and gets no A011 line at all, just as a run writes
        // no line for an amount of 0.
        if (tax)
            exec(QStringLiteral("INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES ('%1', "
                                "'%2', '10000060', 'A011', %3)")
                     .arg(ym, QLatin1String(code))
                     .arg(tax));
    };
    earlier("202603", "01", "A001", 74350); // before the last bonus: not counted
    earlier("202606", "02", "C004", 0);
    // July to December are the six months after the June bonus, December's regular pay included.
    // The number is padded to two digits, since a month such as 20267 would match no pay month.
    for (int m = 7; m <= 12; ++m)
        earlier(QStringLiteral("2026%1").arg(m, 2, 10, QLatin1Char('0')), "01", "A001", 74350);
    const QString sql = "SELECT ALLW_CODE, ALLW_AMT FROM QD111DT WHERE PAY_YM = '202612' AND PAY_CODE = '02' ORDER BY "
                        "ALLW_CODE";
    const QString deductions = "SELECT DEDU_CODE, DEDU_AMT FROM QD112DT WHERE PAY_YM = '202612' AND PAY_CODE = '02' "
                               "ORDER BY DEDU_CODE";
    // There is no filter on the employee, so the expected single row also shows that 10000031
    // receives no bonus from this run.
    const QString totals
        = "SELECT EMP_NO, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT FROM QD110MS WHERE PAY_YM = "
          "'202612' AND PAY_CODE = '02'";
    for (int pass = 0; pass < 2; ++pass) {
        run("2026-12-24", "10000001", "02", "202612");
        EXPECT_EQ(rows(sql), "C004|3000000");
        // Six months at 127,220 are 763,320; less the 446,100 already withheld, 317,220 remains,
        // and 10 % of that is 31,720 after cutting to tens. Employment insurance is 0.9 % of
        // 3,000,000. Health insurance and pension are on file at 100,000 each but are not deducted
        // from a bonus.
        EXPECT_EQ(rows(deductions), "A011|317220 A012|31720 A021|27000");
        EXPECT_EQ(rows(totals), "10000060|3000000|375940|2624060");
    }

    // Half pay under an exception; a fixed C004 of the code replaces the company's rate.
    exec("INSERT INTO QD070MS (EMP_NO, PAY_CODE, PYEX_BGN_YM, PYEX_CODE, PYEX_RATE) VALUES ('10000060', '02', "
         "'202612', '02', 50)");
    run("2026-12-24", "10000001", "02", "202612");
    EXPECT_EQ(rows(sql), "C004|1500000");
    // The exception is still in force, so the rate of 50 % applies to the fixed amount as well:
    // 1,000,000 becomes 500,000.
    exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES ('10000060', '02', "
         "'C004', '2026-01-01', 1000000)");
    run("2026-12-24", "10000001", "02", "202612");
    EXPECT_EQ(rows(sql), "C004|500000");
    // An exception of kind '01' leaves the employee out.
    exec("UPDATE QD070MS SET PYEX_CODE = '01'");
    run("2026-12-24", "10000001", "02", "202612");
    EXPECT_EQ(rows(totals), "");
}

// The retroactive pay of docs/pay-run.md: the '03' of June 2026 (2026-06-24, retro 04-01 .. 04-30)
// recomputes April's closed regular run (2026-04-24) after the step table's version of 04-01
// raised class '31' step '10' from 3,000,000 to 3,500,000.
class RetroTest : public PayRunTest
{
protected:
    void SetUp() override
    {
        PayRunTest::SetUp();
        employee("10000070", "1100", "2020-03-02", "02");
        // The department is now 1200 while April was booked under 1100. The difference tells apart
        // results that keep the old booking from the '03' row, which takes the current one.
        exec("UPDATE QA010MS SET EMP_CLS_CODE = '31', EMP_SAL_CLS_CODE = '10', EMP_ACC_DEPT_CODE = '1200' WHERE "
             "EMP_NO = '10000070'");
        exec("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ('10000070', '2020-03-02', '10')");
        exec("INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT) VALUES "
             "('2026-01-01', '31', '10', 3000000), ('2026-04-01', '31', '10', 3500000)");
        // A001 is fixed at 0 so that the amount comes from the step table. With an amount of its
        // own, the raise of 04-01 would change nothing.
        exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES ('10000070', '01', "
             "'A001', '2020-03-02', 0), ('10000070', '01', 'B011', '2020-03-02', 200000)");
        exec("INSERT INTO QD040MS (EMP_NO, PAY_EINS_YN, PAY_HINS_YN, PAY_HINS_AMT, PAY_HINS_OLD_AMT, PAY_NPNS_AMT) "
             "VALUES ('10000070', 'Y', 'Y', 107850, 14170, 142500)");
        exec("INSERT INTO QH026MS (FROM_DATE, TAX_FAM_FROM, TAX_FAM_TO, TAX_FAM_1) VALUES ('2026-03-01', 3000000, "
             "3020000, 74350)");
        // The old basic pay of 3,000,000 is taxed 74,350 and the new one of 3,500,000 is taxed
        // 127,220; both rows must exist, or the tax difference cannot be worked out.
        exec("UPDATE QH026MS SET TAX_FAM_1 = 127220 WHERE TAX_FAM_FROM = 3500000");
        exec("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME) VALUES ('A022', 'A022')");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q047', '03', '소급')");
        // April as it was paid and closed.
        exec("UPDATE QD100MS SET PAY_DATE = '2026-04-24', PAY_CLOSE_YN = 'Y'");
        // Stored as the April run would have left it: 3,200,000 less 373,300 is 2,826,700.
        // Employee 10000031 has no such row and so plays no part in the retroactive pay, although
        // April's run is shared.
        exec("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN, PAY_YEAR_YN, PAY_C003_YN, "
             "PAY_EXCEPT_YN, PAY_NORM_AMT, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_ACC_DEPT_CODE) VALUES "
             "('202604', '01', '10000070', '2026-04-24', 'N', 'N', 'N', 'N', 3000000, 3200000, 373300, 2826700, "
             "'1100')");
        exec("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('202604', '01', '10000070', "
             "'A001', 3000000), ('202604', '01', '10000070', 'B011', 200000)");
        exec("INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT, DEDU_REM) VALUES ('202604', '01', "
             "'10000070', 'A011', 74350, NULL), ('202604', '01', '10000070', 'A012', 7430, NULL), ('202604', '01', "
             "'10000070', 'A021', 27000, NULL), ('202604', '01', '10000070', 'B011', 107850, '35'), ('202604', '01', "
             "'10000070', 'B013', 14170, NULL), ('202604', '01', '10000070', 'B021', 142500, '30')");
        exec("INSERT INTO QD150MS (PAY_YM, PAY_CODE, EMP_NO, FREETAX_FOOD) VALUES ('202604', '01', '10000070', "
             "200000)");
        // PAY_TAX_DATE is set on this header alone; the headers that the run creates for April
        // must take it over.
        exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, PAY_RETR_BGN_DATE, "
             "PAY_RETR_END_DATE, PAY_TAX_DATE, PAY_CLOSE_YN) VALUES ('202606', '03', '2026-06-24', 'N', 'N', "
             "'2026-04-01', '2026-04-30', '2026-07-10', 'N')");
    }

    // The dates are parameters so that the refusals can send wrong ones. They must otherwise match
    // the header's 04-01 to 04-30. emp stays empty in a valid call, because a retroactive run for
    // one employee is refused with 20140.
    void retro(const char *begin = "2026-04-01", const char *end = "2026-04-30", const char *emp = "")
    {
        runProc("PR_QDI140_01",
            { { "pPAY_YM", "202606" }, { "pPAY_CODE", "03" }, { "pEMP_NO", emp }, { "pPAY_DATE", "2026-06-24" },
                { "pPAY_RCAL_YN", "N" }, { "pPAY_MONT_HOLI_YN", "N" }, { "pPAY_ACCU_HOLI_YN", "N" },
                { "pPAY_RETR_BGN_DATE", begin }, { "pPAY_RETR_END_DATE", end }, { "pU_EMP_NO", "10000001" },
                { "pU_IP", "10.0.0.9" } });
    }

    // A result of 10000070 in the month and pay code: lines, then the row.
    QString row(const char *month, const char *code)
    {
        const QString where = QStringLiteral("WHERE PAY_YM = '%1' AND PAY_CODE = '%2' AND EMP_NO = '10000070'")
                                  .arg(QLatin1String(month), QLatin1String(code));
        return rows("SELECT ALLW_CODE, ALLW_AMT FROM QD111DT " + where + " ORDER BY ALLW_CODE") + " / "
            + rows("SELECT DEDU_CODE, DEDU_AMT FROM QD112DT " + where + " ORDER BY DEDU_CODE") + " / "
            + rows("SELECT PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_NORM_AMT, PAY_DATE, "
                   "PAY_ACC_DEPT_CODE FROM QD110MS "
                + where);
    }

    // Shows which runs were recomputed for which '03', then the headers created for them. Pay
    // codes from '70' up are the working copies, so the ordinary runs '01' to '03' do not appear.
    QString retroRuns()
    {
        return rows("SELECT PAY_YM, RETR_PAY_YM, RETR_PAY_TYPE, RETR_PAY_CODE FROM QD120MS") + " / "
            + rows("SELECT PAY_YM, PAY_CODE, PAY_DATE, PAY_TAX_DATE, PAY_REM, PAY_CLOSE_YN FROM QD100MS WHERE "
                   "PAY_CODE >= '70' ORDER BY PAY_CODE");
    }
};

TEST_F(RetroTest, WorkedExample)
{
    // Taken before the first run, since the comparison must be with April as it was paid and not
    // with something the run may have written.
    const QString original = row("202604", "01");
    for (int pass = 0; pass < 2; ++pass) {
        retro();
        // '71' is the copy of the closed run. '81' below is the same month computed anew and '91'
        // is '81' less '71'; the last digit is that of the original pay code.
        EXPECT_EQ(row("202604", "71"), original) << "pass " << pass;
        // The new base is 3,500,000 and the meal allowance stays tax-free, so the employment
        // insurance is 31,500. Deductions add up to 435,960 and leave 3,264,040. The other
        // insurances are fixed amounts and do not move.
        EXPECT_EQ(row("202604", "81"),
            "A001|3500000 B011|200000 / A011|127220 A012|12720 A021|31500 B011|107850 B013|14170 B021|142500 / "
            "3700000|435960|3264040|3500000|2026-04-24|1100");
        // Lines without a difference are left out, which is why B011, B013 and B021 are gone. The
        // tax rises by 127,220 - 74,350 = 52,870 and the insurance by 31,500 - 27,000 = 4,500.
        EXPECT_EQ(row("202604", "91"),
            "A001|500000 / A011|52870 A012|5290 A021|4500 / 500000|62660|437340|500000|2026-04-24|1100");
        // The '03' row pays the difference in June. The insurance changes its code from A021 to
        // A022 on the way, so A022 must be in the deduction catalogue. The normal pay is the new
        // full 3,500,000, not the difference.
        EXPECT_EQ(row("202606", "03"),
            "A001|500000 / A011|52870 A012|5290 A022|4500 / 500000|62660|437340|3500000|2026-06-24|1200");
        EXPECT_EQ(retroRuns(),
            QString::fromUtf8("202606|202604|1|01 / 202604|71|2026-04-24|2026-07-10|2026-06 소급|N "
                              "202604|81|2026-04-24|2026-07-10|2026-06 소급|N 202604|91|2026-04-24|2026-07-10|"
                              "2026-06 소급|N"));
        // The tax-free meal is the same before and after, so neither '91' nor '03' has a tax-free
        // row.
        EXPECT_EQ(rows("SELECT PAY_CODE, FREETAX_FOOD FROM QD150MS WHERE EMP_NO = '10000070' ORDER BY PAY_CODE"),
            "01|200000 71|200000 81|200000");
    }
    // Removing the '03' takes it all back; April stays as it was paid.
    db().startTransaction();
    // The call names only the '03'; the April copies, their headers and the list in QD120MS have
    // to be found from there.
    RemoveRunProducts(db(), "202606", "03", "", "10000001", "10.0.0.9");
    db().commit();
    EXPECT_EQ(retroRuns(), " / ");
    EXPECT_EQ(rows("SELECT PAY_YM, PAY_CODE, COUNT(*) FROM QD111DT GROUP BY PAY_YM, PAY_CODE"), "202604|01|2");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD150MS WHERE PAY_CODE <> '01'"), "0");
    EXPECT_EQ(row("202604", "01"), original);
}

// April's bonus ('02', 2026-04-28) lies in the retro dates too: its C004 of the company's rate
// follows the step table (3,500,000), the bonus tax stays 0 (the monthly figure falls below the
// table) and the employment insurance rises by 4,500. The '03' row adds both differences.
TEST_F(RetroTest, RunsOfTheDatesAddUp)
{
    exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q047', '02', '상여')");
    exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_EINS_YN, ALLW_FTAX_YN) VALUES ('C004', 'C004', 'Y', 'N')");
    exec("UPDATE QD020MS SET ALLW_BON_YN = 'Y' WHERE ALLW_CODE = 'A001'");
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, PAY_CLOSE_YN) VALUES "
         "('202604', '02', '2026-04-28', 'N', 'N', 'Y')");
    exec("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN, PAY_NORM_AMT, PAY_ALLW_TOT_AMT, "
         "PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_ACC_DEPT_CODE) VALUES ('202604', '02', '10000070', '2026-04-28', 'N', 0, "
         "3000000, 27000, 2973000, '1100')");
    exec("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('202604', '02', '10000070', "
         "'C004', 3000000)");
    exec("INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES ('202604', '02', '10000070', "
         "'A021', 27000)");
    retro();
    // Here the last digit is 2, for the bonus. The normal pay was stored as 0 for it, and its
    // difference is 0 as well.
    EXPECT_EQ(row("202604", "92"), "C004|500000 / A021|4500 / 500000|4500|495500|0|2026-04-28|1100");
    // Each item is summed over the two runs: the basic pay and the bonus stay separate lines,
    // while the insurance of 4,500 + 4,500 falls under one code and becomes 9,000. 1,000,000 less
    // 67,160 is 932,840.
    EXPECT_EQ(row("202606", "03"),
        "A001|500000 C004|500000 / A011|52870 A012|5290 A022|9000 / 1000000|67160|932840|3500000|2026-06-24|1200");
    EXPECT_EQ(rows("SELECT RETR_PAY_YM, RETR_PAY_TYPE, RETR_PAY_CODE FROM QD120MS ORDER BY RETR_PAY_CODE"),
        "202604|1|01 202604|2|02");
    // Three headers for each of the two runs: 71, 81, 91 and 72, 82, 92.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD100MS WHERE PAY_CODE >= '70'"), "6");
}

// A run that today's rules pay the same is listed with its headers but gets no rows, also when it
// holds a line of 0 that a run no longer writes; an employee outside the '03' population is not
// recomputed.
TEST_F(RetroTest, NothingToPay)
{
    // Without the version of 04-01 the older one from January applies again, and April comes out
    // at the 3,000,000 that was paid.
    exec("DELETE FROM QD010MS WHERE SCLS_BGN_DATE = '2026-04-01'");
    exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES ('10000070', '01', "
         "'B004', '2020-03-02', 0)");
    // A recomputed run leaves out lines of 0, so this stored line has no counterpart. A comparison
    // by the number of lines would see a change where the pay is equal.
    exec("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('202604', '01', '10000070', "
         "'B004', 0)");
    retro();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD110MS WHERE PAY_CODE <> '01'"), "0");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD100MS WHERE PAY_CODE >= '70'"), "3");

    SetUp();
    // SetUp has brought the raise back, so there would be 500,000 to pay. That no row appears is
    // due to the step code '99' alone.
    exec("UPDATE QA010MS SET EMP_SAL_CLS_CODE = '99' WHERE EMP_NO = '10000070'");
    retro();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD110MS WHERE PAY_CODE <> '01'"), "0");
}

TEST_F(RetroTest, Refusals)
{
    struct Case
    {
        const char *what;
        const char *fixture;
        int code;
        // The defaults are the header's own dates, so a case that does not set them fails for the
        // reason given in its fixture.
        const char *begin = "2026-04-01";
        const char *end = "2026-04-30";
        const char *emp = "";
    } cases[] = {
        { "no retro dates",
            "UPDATE QD100MS SET PAY_RETR_BGN_DATE = NULL, PAY_RETR_END_DATE = NULL WHERE PAY_CODE = "
            "'03'",
            20152, "    -  -  ", "" },
        { "reversed", "", 20152, "2026-04-30", "2026-04-01" },
        { "end on the pay date", "", 20152, "2026-04-01", "2026-06-24" },
        { "one employee", "", 20140, "2026-04-01", "2026-04-30", "10000070" },
        { "a run still open", "UPDATE QD100MS SET PAY_CLOSE_YN = 'N' WHERE PAY_CODE = '01'", 20153 },
        { "retro'd by May",
            "INSERT INTO QD120MS (PAY_YM, RETR_PAY_YM, RETR_PAY_CODE, RETR_PAY_TYPE) VALUES "
            "('202605', '202604', '01', '1')",
            20154 },
    };
    for (const Case &c : cases) {
        // Every case starts with April closed and not yet settled. A case that left the month open
        // would otherwise hand its own error to the one after it.
        SetUp();
        if (*c.fixture)
            exec(QString::fromUtf8(c.fixture));
        EXPECT_EQ(raised([&] { retro(c.begin, c.end, c.emp); }), c.code) << c.what;
        EXPECT_EQ(rows("SELECT COUNT(*) FROM QD110MS WHERE PAY_CODE <> '01'"), "0") << c.what;
    }
    SetUp();
    // Both obstacles are set up at once. The first call must report the open month; after the loop
    // closes it, the second call reports the earlier settlement, which fixes the order of the two
    // checks.
    exec("UPDATE QD100MS SET PAY_CLOSE_YN = 'N' WHERE PAY_CODE = '01'");
    exec("INSERT INTO QD120MS (PAY_YM, RETR_PAY_YM, RETR_PAY_CODE, RETR_PAY_TYPE) VALUES ('202605', '202604', '01', "
         "'1')");
    // The loop does not call SetUp, as the second entry needs the QD120MS row inserted above.
    for (const auto &[fixture, message] :
        { std::pair { "", "소급기간의 [2026-04] [급여] 마감되지 않았습니다.\r(먼저 마감하시기 바랍니다)" },
            std::pair { "UPDATE QD100MS SET PAY_CLOSE_YN = 'Y' WHERE PAY_CODE = '01'",
                "[2026-04] [급여] 은(는) 이미 [2026-05] 소급에서 정산되었습니다." } }) {
        if (*fixture)
            exec(QString::fromUtf8(fixture));
        try {
            retro();
            FAIL();
        } catch (const insa::db::DbError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(message))) << e.message().toStdString();
        }
    }
}

// Who is paid and for how many days: a leave of absence from 04-01 pays 16 of 31 days; an
// exception of kind '01' and a hand credit-union payment keep the employee or the instalment out.
TEST_F(PayRunTest, DaysExceptionsAndHandPayments)
{
    // The period holds 16 days before 04-01, from 03-16 to 03-31; these remain paid.
    order("10000031", "2026-04-01", "11");
    // The date lies inside the period 03-16 to 04-15, which is what makes the run skip its own
    // instalment. A 'N' in KFCC_PAY_DEDU_YN marks the payment as made by hand.
    exec("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN, KFCC_PAYM_CNT) "
         "VALUES ('10000031', 1, '2026-04-02', '01', 'N', 13)");
    exec(
        "INSERT INTO QD070MS (EMP_NO, PAY_CODE, PYEX_BGN_YM, PYEX_CODE, PYEX_RATE) VALUES ('10000031', '01', '202601', "
        "'02', 50)");
    run();
    EXPECT_EQ(rows("SELECT ALLW_AMT FROM QD111DT WHERE ALLW_CODE = 'A001'"), "722580"); // 2,800,000 x 16/31 x 50 %
    // Overtime is untouched by both reductions: it is still 6 hours at one and a half times
    // 3,000,000 / 209, from the full normal pay.
    EXPECT_EQ(rows("SELECT ALLW_AMT FROM QD111DT WHERE ALLW_CODE = 'B033'"), "129186");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD112DT WHERE DEDU_CODE = 'E011'"), "0");
    // The one 'Y' is the March instalment, so the run has added none.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD080DT WHERE KFCC_PAY_DEDU_YN = 'Y'"), "1");

    // The same exception with kind '01' no longer scales the pay but removes the employee, and the
    // row of the run before it must disappear.
    exec("UPDATE QD070MS SET PYEX_CODE = '01'");
    run();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD110MS"), "0");
}

// A fixed item of 0 writes no line; an employee whose every fixed item comes to 0 (an exception
// rate of 0, "nothing") gets no row and no deductions, instead of a row paying 0 less the
// insurances on file.
TEST_F(PayRunTest, ZeroFixedLinesAndEmployeesPaidNothing)
{
    // At 50 % only the lines that follow the pay shrink: the insurance on 500,000 is 4,500, while
    // health insurance and pension stay at 116,000 together. At 0 % these fixed amounts would
    // leave a negative pay, so no row is written. Pay of 1,000,000 lies below the first tax row at
    // 1,060,000, hence no A011.
    struct Case
    {
        const char *rate;
        const char *lines;
        const char *row;
    } cases[] = {
        { "100", "A001|1000000 / A021|9000 B011|50000 B013|6000 B021|60000", "1000000|125000|875000" },
        { "50", "A001|500000 / A021|4500 B011|50000 B013|6000 B021|60000", "500000|120500|379500" },
        { "0", " / ", "" },
    };
    for (const Case &c : cases) {
        SetUp();
        employee("10000032", "1100", "2020-03-02", "02");
        exec("INSERT INTO QD040MS (EMP_NO, PAY_EINS_YN, PAY_HINS_YN, PAY_HINS_AMT, PAY_HINS_OLD_AMT, PAY_NPNS_AMT) "
             "VALUES ('10000032', 'Y', 'Y', 50000, 6000, 60000)");
        // B004 is fixed at 0 in all the cases and must not show up even at the rate of 100 %.
        exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES ('10000032', '01', "
             "'A001', '2020-03-02', 1000000), ('10000032', '01', 'B004', '2020-03-02', 0)");
        exec(QStringLiteral("INSERT INTO QD070MS (EMP_NO, PAY_CODE, PYEX_BGN_YM, PYEX_CODE, PYEX_RATE) VALUES "
                            "('10000032', '01', '202601', '02', %1)")
                 .arg(QLatin1String(c.rate)));
        run();
        EXPECT_EQ(rows("SELECT ALLW_CODE, ALLW_AMT FROM QD111DT WHERE EMP_NO = '10000032' ORDER BY ALLW_CODE") + " / "
                + rows("SELECT DEDU_CODE, DEDU_AMT FROM QD112DT WHERE EMP_NO = '10000032' ORDER BY DEDU_CODE"),
            c.lines)
            << "rate " << c.rate;
        EXPECT_EQ(rows("SELECT PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT FROM QD110MS WHERE EMP_NO = "
                       "'10000032'"),
            c.row)
            << "rate " << c.rate;
        // The example employee is paid in the same run, and one employee without pay must not
        // disturb another's lines.
        EXPECT_EQ(lines(), QString::fromUtf8(kExampleLines)) << "rate " << c.rate;
    }
}

// A basic pay (A001) or overtime allowance (A002) of 0 or none takes the amount of the employee's
// class and salary step, both as at the end of the period, in the step table in force then; any
// other amount, and every other item, is paid as fixed (an item of 0 gets no line).
TEST_F(PayRunTest, FixedAmountsOfZeroTakeTheStepTable)
{
    // The step applies from 04-01. In the last case step '20' has no row in the table, so the
    // basic pay of 0 finds nothing and gets no line, while the fixed 90,000 is paid as it is.
    struct Case
    {
        const char *a001, *a002, *b004, *step, *lines;
    } cases[] = {
        { "0", "0", "0", "10", "A001|2000000 A002|150000" },
        { "NULL", "NULL", "30000", "10", "A001|2000000 A002|150000 B004|30000" },
        { "1500000", "0", "0", "10", "A001|1500000 A002|150000" },
        { "0", "90000", "NULL", "20", "A002|90000" },
    };
    for (const Case &c : cases) {
        SetUp();
        exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_NPAY_YN, ALLW_EINS_YN, ALLW_FTAX_YN) VALUES ('A002', "
             "'A002', 'Y', 'Y', 'N')");
        // Three versions for the same class and step: the one of January 2026 is in force on 04-15
        // and gives 2,000,000 and 150,000. The version of 2025 is outdated, that of 04-16 starts
        // one day late, and class '41' belongs to others. Each has its own amounts, so a wrong
        // choice shows in the result.
        exec("INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT, SCLS_OT_AMT) "
             "VALUES ('2025-01-01', '31', '10', 1800000, 140000), ('2026-01-01', '31', '10', 2000000, 150000), "
             "('2026-04-16', '31', '10', 9000000, 900000), ('2026-01-01', '41', '10', 7000000, 700000)");
        employee("10000032", "1100", "2020-03-02", "02");
        exec("UPDATE QA010MS SET EMP_CLS_CODE = '31' WHERE EMP_NO = '10000032'");
        // The history is laid out the same way: step '20' before April, the tested step from 04-01
        // and step '10' from 04-16, a day after the period. Case four would be paid 2,000,000 if
        // the last entry were used.
        exec(QStringLiteral("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ('10000032', "
                            "'2020-03-02', '20'), ('10000032', '2026-04-01', '%1'), ('10000032', '2026-04-16', '10')")
                 .arg(QLatin1String(c.step)));
        exec("INSERT INTO QD040MS (EMP_NO) VALUES ('10000032')");
        // The amounts are placed without quotes so that the text NULL becomes a real NULL and not
        // a string.
        exec(QStringLiteral("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES "
                            "('10000032', '01', 'A001', '2020-03-02', %1), ('10000032', '01', 'A002', '2020-03-02', "
                            "%2), ('10000032', '01', 'B004', '2020-03-02', %3)")
                 .arg(QLatin1String(c.a001), QLatin1String(c.a002), QLatin1String(c.b004)));
        run();
        EXPECT_EQ(rows("SELECT ALLW_CODE, ALLW_AMT FROM QD111DT WHERE EMP_NO = '10000032' AND ALLW_CODE IN ('A001', "
                       "'A002', 'B004') ORDER BY ALLW_CODE"),
            c.lines)
            << c.a001 << " " << c.a002 << " " << c.b004 << " step " << c.step;
        EXPECT_EQ(lines(), QString::fromUtf8(kExampleLines));
    }
}

// The rows and lines go in in the order of the tables' primary keys (employee, then item code),
// whatever order the run computes them in: the physical order of the rows is the key's order.
TEST_F(PayRunTest, WritesInTheOrderOfTheKeys)
{
    employee("10000032", "1100", "2020-03-02", "02");
    exec("INSERT INTO QD040MS (EMP_NO, PAY_EINS_YN, PAY_HINS_YN, PAY_HINS_AMT, PAY_HINS_OLD_AMT, PAY_NPNS_AMT) "
         "VALUES ('10000032', 'Y', 'Y', 50000, 6000, 60000)");
    exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES ('10000032', '01', "
         "'A001', '2020-03-02', 1000000), ('10000032', '01', 'B004', '2020-03-02', 30000)");
    run();
    // ctid and rowid give the place of a row in PostgreSQL and SQLite. Reading by place and
    // reading by key can agree only if the rows were inserted in key order.
    const QString position = db().isPostgres() ? QStringLiteral("ctid") : QStringLiteral("rowid");
    for (const auto &[table, key] : { std::pair { "QD110MS", "EMP_NO" }, std::pair { "QD111DT", "EMP_NO, ALLW_CODE" },
             std::pair { "QD112DT", "EMP_NO, DEDU_CODE" } }) {
        const QString select
            = QStringLiteral("SELECT %1 FROM %2 ORDER BY ").arg(QLatin1String(key), QLatin1String(table));
        EXPECT_EQ(rows(select + position), rows(select + QLatin1String(key))) << table;
    }
}

// A rerun ends where a run from nothing ends, whatever changed in between: lines and rows the run
// no longer pays go, new ones come, and every column is as a new row has it (a checker's mark
// on a row goes with the row it marked). The run writes over its own earlier results: on SQLite a
// line it pays again stays the row it was.
TEST_F(PayRunTest, ARerunEndsAsARunFromNothing)
{
    // The cases cover a line that ends, one that is new, an employee who drops out, a change for
    // the other employee that also ends the tax-free row, and columns the run itself does not
    // fill. The empty change is the plain rerun.
    struct Case
    {
        const char *change;
        const char *employee32; // 10000032's lines after the rerun
    } cases[] = {
        { "", "A001|1000000 B004|30000" },
        { "UPDATE QD041DT SET PALW_END_DATE = '2026-01-31' WHERE EMP_NO = '10000032' AND ALLW_CODE = 'B004'",
            "A001|1000000" },
        { "INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES ('10000032', '01', "
          "'B001', '2020-03-02', 70000)",
            "A001|1000000 B001|70000 B004|30000" },
        { "INSERT INTO QD070MS (EMP_NO, PAY_CODE, PYEX_BGN_YM, PYEX_CODE, PYEX_RATE) VALUES ('10000032', '01', "
          "'202601', '02', 0)",
            "" },
        { "DELETE FROM QD041DT WHERE EMP_NO = '10000031' AND ALLW_CODE = 'B011'", "A001|1000000 B004|30000" },
        { "UPDATE QD110MS SET CHECK_YN = 'Y', CHECK_DATE = '2026-04-20 10:00:00'", "A001|1000000 B004|30000" },
    };
    // Every table the run writes, every column but the time of the write.
    auto written = [this] {
        // Joined into one string so that a single comparison covers results, lines, tax-free pay,
        // balances and instalments. The time of writing is left out because it differs between two
        // runs even when everything else is equal.
        return rows("SELECT PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN, PAY_YEAR_YN, PAY_C003_YN, PAY_EXCEPT_YN, "
                    "PAY_NORM_AMT, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_ACC_DEPT_CODE, CHECK_YN, "
                    "CHECK_DATE, U_EMP_NO, U_IP FROM QD110MS ORDER BY EMP_NO")
            + " / "
            + rows("SELECT EMP_NO, ALLW_CODE, ALLW_AMT, ALLW_REM, U_EMP_NO, U_IP FROM QD111DT ORDER BY EMP_NO, "
                   "ALLW_CODE")
            + " / "
            + rows("SELECT EMP_NO, DEDU_CODE, DEDU_AMT, DEDU_REM, U_EMP_NO, U_IP FROM QD112DT ORDER BY EMP_NO, "
                   "DEDU_CODE")
            + " / "
            + rows("SELECT EMP_NO, FREETAX_NIGHT, FREETAX_FOOD, FREETAX_FOREIN, FREETAX_RETIRE, FREETAX_HEALTH, "
                   "FREETAX_UNEM, FREETAX_DRIVE, FREETAX_MEAL, FREETAX_ETC, U_EMP_NO, U_IP FROM QD150MS ORDER BY "
                   "EMP_NO")
            + " / " + rows("SELECT EMP_NO, R_MONT_HOLI, P_MONT_HOLI, R_ACCU_HOLI, P_ACCU_HOLI FROM QB100MS") + " / "
            + rows("SELECT EMP_NO, KFCC_DEDU_DATE, KFCC_PAYM_CNT FROM QD080DT ORDER BY 1, 2");
    };
    // The rowid stays the same when a line is updated in place; deleting the line and inserting it
    // again would normally change it in a table that has later rows. This query is for SQLite
    // alone.
    const QString a001 = QStringLiteral(
        "SELECT rowid FROM QD111DT WHERE PAY_YM = '202604' AND EMP_NO = '10000031' AND ALLW_CODE = 'A001'");
    for (const Case &c : cases) {
        SetUp();
        employee("10000032", "1100", "2020-03-02", "02");
        exec("INSERT INTO QD040MS (EMP_NO, PAY_EINS_YN, PAY_HINS_YN, PAY_HINS_AMT, PAY_HINS_OLD_AMT, PAY_NPNS_AMT) "
             "VALUES ('10000032', 'Y', 'Y', 50000, 6000, 60000)");
        exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES ('10000032', '01', "
             "'A001', '2020-03-02', 1000000), ('10000032', '01', 'B004', '2020-03-02', 30000)");
        run();
        // Remembered after the first run and before the change, so that it can be compared after
        // the rerun. Elsewhere it stays empty and is not looked at.
        const QString line = db().isSqlite() ? rows(a001) : QString();
        if (*c.change)
            exec(c.change);
        run();
        const QString rerun = written();
        EXPECT_EQ(
            rows("SELECT ALLW_CODE, ALLW_AMT FROM QD111DT WHERE EMP_NO = '10000032' ORDER BY ALLW_CODE"), c.employee32)
            << c.change;
        if (db().isSqlite()) {
            EXPECT_EQ(rows(a001), line) << c.change;
        }

        // Removing the products also returns the days off and the instalment, so the third run
        // starts from the state the first one found, plus the change. Its result is the measure
        // for the rerun.
        db().startTransaction();
        RemoveRunProducts(db(), "202604", "01", "", "10000001", "10.0.0.9");
        db().commit();
        exec("UPDATE QD110MS SET CHECK_YN = NULL, CHECK_DATE = NULL");
        run();
        EXPECT_EQ(rerun, written()) << c.change;
    }
}

// The average pay of suspension days (B050) counts the lines of the items marked for it (A001
// here) of the three months before the pay month, of the pay codes below '70': one line of
// 13,500,000 over the 90 days of those periods gives 150,000 a day, of which B050 pays 70 % for
// the one suspension day; a line that does not count leaves 70 % of the ordinary day (3,000,000 x
// 8 / 209).
TEST_F(PayRunTest, AveragePayCountsTheItemsOfTheThreeMonthsBefore)
{
    struct Case
    {
        const char *month, *code, *item, *b050;
    } cases[] = {
        { "202601", "01", "A001", "105000" },
        { "202603", "02", "A001", "105000" },
        { "202512", "01", "A001", "80382" },
        { "202603", "71", "A001", "80382" },
        { "202603", "01", "B004", "80382" },
        { "202604", "02", "A001", "80382" },
    };
    for (const Case &c : cases) {
        SetUp();
        // Every other item is set to 'N' explicitly, so that the B004 case can fail to count for
        // this one reason.
        exec("UPDATE QD020MS SET ALLW_AVG_YN = CASE WHEN ALLW_CODE = 'A001' THEN 'Y' ELSE 'N' END");
        // One suspension day in the pay month; it becomes the remark of B050.
        exec("INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10000031', '202604', 1)");
        // The pay date is the same in every case, although the months differ. That 202601 counts
        // and 202512 does not is thus decided by PAY_YM.
        exec(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES ('%1', '%2', "
                            "'2026-01-25', 'Y')")
                 .arg(QLatin1String(c.month), QLatin1String(c.code)));
        exec(QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN) VALUES ('%1', '%2', "
                            "'10000031', 'N')")
                 .arg(QLatin1String(c.month), QLatin1String(c.code)));
        exec(QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('%1', '%2', "
                            "'10000031', '%3', 13500000)")
                 .arg(QLatin1String(c.month), QLatin1String(c.code), QLatin1String(c.item)));
        run();
        // The periods of January to March run from 2025-12-16 to 2026-03-15: 16 + 31 + 28 + 15 =
        // 90 days. 13,500,000 / 90 x 70 % is 105,000. Otherwise 114,832.5 x 70 % gives 80,382.
        EXPECT_EQ(rows("SELECT ALLW_AMT, ALLW_REM FROM QD111DT WHERE PAY_YM = '202604' AND PAY_CODE = '01' AND "
                       "ALLW_CODE = 'B050'"),
            QStringLiteral("%1|1").arg(QLatin1String(c.b050)))
            << c.month << " " << c.code << " " << c.item;
    }
}

// Tax-free rows: only for an employee paid something tax-free, with every amount column filled.
TEST_F(PayRunTest, TaxFreeRowsOnlyWherePayIsTaxFree)
{
    employee("10000032", "1100", "2020-03-02", "02");
    exec("INSERT INTO QD040MS (EMP_NO) VALUES ('10000032')");
    exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES ('10000032', '01', "
         "'A001', '2020-03-02', 1000000)");
    run();
    // Both employees are paid, so the single tax-free row below is not due to a missing result.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD110MS"), "2");
    // The unused amounts must be 0 and not NULL, which would show as empty places between the
    // bars.
    EXPECT_EQ(rows("SELECT EMP_NO, FREETAX_NIGHT, FREETAX_FOOD, FREETAX_FOREIN, FREETAX_RETIRE, FREETAX_HEALTH, "
                   "FREETAX_UNEM, FREETAX_DRIVE, FREETAX_MEAL, FREETAX_ETC FROM QD150MS"),
        "10000031|0|200000|0|0|0|0|0|0|0");
}

// Employment insurance is levied on the taxable pay: a meal allowance of 250,000 over its cap of
// 200,000 adds its taxable 50,000 to the base, whether or not the item counts for the insurance
// itself; below the cap it adds nothing.
TEST_F(PayRunTest, EmploymentInsuranceOnTheTaxableExcess)
{
    struct Case
    {
        const char *meal;
        const char *flagged;
        const char *a021;
    } cases[] = {
        { "200000", "N", "31590" }, // at the cap: 3,510,620 x 0.9 % = 31,595.58
        { "250000", "N", "32040" }, // 3,560,620 x 0.9 % = 32,045.58
        { "250000", "Y", "33840" }, // a flagged item counts whole: 3,760,620 x 0.9 % = 33,845.58
    };
    for (const Case &c : cases) {
        SetUp();
        exec(QStringLiteral("UPDATE QD041DT SET PALW_AMT = %1 WHERE ALLW_CODE = 'B011'").arg(QLatin1String(c.meal)));
        exec(QStringLiteral("UPDATE QD020MS SET ALLW_EINS_YN = '%1' WHERE ALLW_CODE = 'B011'")
                 .arg(QLatin1String(c.flagged)));
        // Taxable pay of 3,560,620 is outside the tax row that ends at 3,520,000. The test
        // therefore looks at the insurance and the tax-free amount, and not at the income tax or
        // the totals.
        run();
        EXPECT_EQ(rows("SELECT DEDU_AMT FROM QD112DT WHERE DEDU_CODE = 'A021'"), c.a021) << c.meal << c.flagged;
        // The tax-free part stays at the cap of 200,000 even when 250,000 is paid and the whole
        // amount counts for the insurance.
        EXPECT_EQ(rows("SELECT FREETAX_FOOD FROM QD150MS"), "200000") << c.meal << c.flagged;
    }
}

// A hand payment stops the deduction of the month whose pay period holds it, and of no other: a
// payment on 04-20, after April's period (to 04-15) and before its pay date 04-24, stops May's
// deduction; April still deducts. Over the two months one instalment is deducted, one paid by hand.
TEST_F(PayRunTest, HandPaymentStopsOneMonth)
{
    exec("UPDATE QD100MS SET PAY_DATE = '2026-04-24'");
    // The leave flags are 'N' because May would need balances of 202606, and only 202605 is on
    // file. Header and call must agree on them.
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, PAY_CLOSE_YN) "
         "VALUES ('202605', '01', '2026-05-22', 'N', 'N', 'N')");
    exec("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN, KFCC_PAYM_CNT, "
         "KFCC_PAYM_AMT) VALUES ('10000031', 1, '2026-04-20', '01', 'N', 13, 100000)");
    // April comes first, as in practice, so that May's run meets both the hand payment of 04-20
    // and April's own deduction of 04-24. Both dates lie in May's period from 04-16, but only the
    // hand payment may stop May.
    run("2026-04-24");
    runProc("PR_QDI140_01",
        { { "pPAY_YM", "202605" }, { "pPAY_CODE", "01" }, { "pPAY_DATE", "2026-05-22" }, { "pPAY_MONT_HOLI_YN", "N" },
            { "pPAY_ACCU_HOLI_YN", "N" }, { "pU_EMP_NO", "10000001" } });
    EXPECT_EQ(rows("SELECT PAY_YM, DEDU_AMT FROM QD112DT WHERE DEDU_CODE = 'E011' ORDER BY PAY_YM"), "202604|100000");
    EXPECT_EQ(rows("SELECT KFCC_DEDU_DATE, KFCC_PAY_DEDU_YN FROM QD080DT WHERE KFCC_DEDU_DATE > '2026-03-31' ORDER "
                   "BY KFCC_DEDU_DATE"),
        "2026-04-20|N 2026-04-24|Y");
}

// The contract's term in months limits the instalments; an empty term and a term of 0 set no limit.
TEST_F(PayRunTest, ContractTermLimitsTheInstalments)
{
    // April would be instalment 13. A term of 13 still allows it and a term of 12 does not, so the
    // two cases pin the limit from both sides.
    struct Case
    {
        const char *term;
        const char *deducted;
    } cases[] = {
        { "NULL", "100000" }, { "0", "100000" }, { "13", "100000" },
        { "12", "" }, // 12 instalments paid: the contract is complete
    };
    for (const Case &c : cases) {
        SetUp();
        exec(QStringLiteral("UPDATE QD080MS SET KFCC_TERM_MON = %1").arg(QLatin1String(c.term)));
        run();
        EXPECT_EQ(rows("SELECT DEDU_AMT FROM QD112DT WHERE DEDU_CODE = 'E011'"), c.deducted) << "term " << c.term;
        // The March row is always there; a second row exists only when April deducted something.
        EXPECT_EQ(rows("SELECT COUNT(*) FROM QD080DT"), *c.deducted ? "2" : "1") << "term " << c.term;
    }
}

// Every refusal, before anything is written.
TEST_F(PayRunTest, Refusals)
{
    struct Case
    {
        const char *what;
        const char *fixture;
        int code;
        const char *payDate = "2026-04-25";
        const char *user = "10000001";
        const char *payCode = "01";
        const char *month = "202604";
        // With an earlier run in place, a refusal that had already begun to delete would be
        // noticed. The case without a header starts from untouched data and expects untouched
        // data.
        bool earlierRun = true;
    } cases[] = {
        { "malformed month", "", 20140, "2026-04-25", "10000001", "01", "2026-04" },
        { "not a pay code of the screen", "", 20140, "2026-04-25", "10000001", "71" },
        { "malformed pay date", "", 20140, "2026-04-31" },
        { "not an HR user", "", 20141, "2026-04-25", "10000031" },
        { "no pay day", "DELETE FROM QJ010MS", 20142 },
        { "no header", "DELETE FROM QD100MS", 20143, "2026-04-25", "10000001", "01", "202604", false },
        { "closed", "UPDATE QD100MS SET PAY_CLOSE_YN = 'Y'", 20144 },
        { "pay date changed", "", 20145, "2026-04-24" },
        { "flag changed", "UPDATE QD100MS SET PAY_ACCU_HOLI_YN = 'N'", 20145 },
        { "no insurance rates", "DELETE FROM QH010MS", 20149 },
        { "no withholding table", "DELETE FROM QH026MS", 20149 },
        { "club item missing", "INSERT INTO QD060MS (EMP_NO, CLUB_CODE) VALUES ('10000031', '04')", 20150 },
        { "contract kind without item", "UPDATE ZX010MS SET ITEM1 = NULL WHERE HEAD = 'Q048'", 20150 },
        { "no pay base", "DELETE FROM QD040MS", 20151 },
        { "beyond the top row", "UPDATE QD041DT SET PALW_AMT = 20000000 WHERE ALLW_CODE = 'A001'", 20155 },
    };
    for (const Case &c : cases) {
        SetUp();
        if (c.earlierRun)
            run(); // its products must survive every refusal
        // The change comes after the earlier run, which still needs the complete data to succeed.
        if (*c.fixture)
            exec(QString::fromUtf8(c.fixture));
        EXPECT_EQ(raised([&] { run(QLatin1String(c.payDate), c.user, c.payCode, c.month); }), c.code) << c.what;
        // Eight is the number of allowance lines in the worked example. Together with the balance
        // it shows that the refused call neither removed nor repeated anything.
        EXPECT_EQ(rows("SELECT COUNT(*) FROM QD111DT"), c.earlierRun ? "8" : "0") << c.what;
        EXPECT_EQ(balance(), c.earlierRun ? "0|1|0|1" : "1|0|1|0") << c.what;
    }
}

// A malformed condition is named as the pay run screen labels it, never by a parameter's name.
TEST_F(PayRunTest, AMalformedConditionIsNamedAsTheScreenLabelsIt)
{
    const std::pair<const char *, const char *> cases[] = { { "    -  -  ", "급상여지급일을 제대로 입력하세요." },
        { "2026-04-31", "급상여지급일을 제대로 입력하세요." } };
    for (const auto &[payDate, message] : cases) {
        try {
            run(QLatin1String(payDate));
            // ADD_FAILURE records the failure and goes on with the next date, where FAIL would
            // leave the test.
            ADD_FAILURE() << payDate;
        } catch (const insa::db::DbError &e) {
            EXPECT_EQ(e.nativeCode(), 20140);
            EXPECT_TRUE(e.message().endsWith(QString::fromUtf8(message))) << e.message().toStdString();
            // The text is also checked for what it must not hold: the procedure's parameter names
            // begin with this prefix for the pay fields.
            EXPECT_FALSE(e.message().contains(QLatin1String("pPAY"))) << e.message().toStdString();
        }
    }
}

// Paying days off needs the next month's balances; without them the run refuses, unless it pays
// no days off.
TEST_F(PayRunTest, LeaveFlagsNeedTheNextMonthsBalances)
{
    // The row removed is that of 202605, the month after the pay month. Without it the run cannot
    // know how many days are to be paid.
    exec("DELETE FROM QB100MS");
    try {
        run();
        FAIL();
    } catch (const insa::db::DbError &e) {
        EXPECT_EQ(e.nativeCode(), 20148);
        EXPECT_TRUE(e.message().contains(
            QStringLiteral("[2026-05] 휴무/휴가 자료가 존재하지 않으므로, 급여를 정산 할수 없습니다.")))
            << e.message().toStdString();
    }
    // The header is changed along with the call. Passing 'N' against a header of 'Y' would be
    // refused as a changed flag, and the balances would not be reached.
    exec("UPDATE QD100MS SET PAY_MONT_HOLI_YN = 'N', PAY_ACCU_HOLI_YN = 'N'");
    runProc("PR_QDI140_01",
        { { "pPAY_YM", "202604" }, { "pPAY_CODE", "01" }, { "pPAY_DATE", "2026-04-25" }, { "pPAY_MONT_HOLI_YN", "N" },
            { "pPAY_ACCU_HOLI_YN", "N" }, { "pU_EMP_NO", "10000001" } });
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD110MS"), "1");
}

TEST_F(PayRunTest, RefusalMessages)
{
    exec("UPDATE QD100MS SET PAY_CLOSE_YN = 'Y'");
    try {
        run();
        FAIL();
    } catch (const insa::db::DbError &e) {
        EXPECT_TRUE(
            e.message().contains(QStringLiteral("[2026-04] 의 [급여] 마감이 완료되었으므로, 정산 할수 없습니다.")))
            << e.message().toStdString();
    }
    // The month must be open again, or the closing would be reported once more instead of the
    // missing rates.
    exec("UPDATE QD100MS SET PAY_CLOSE_YN = 'N'");
    exec("DELETE FROM QH020MS");
    try {
        run();
        FAIL();
    } catch (const insa::db::DbError &e) {
        // The date in the message is the last day of the period, 04-15, and not the pay date: that
        // is the day for which rates are looked up.
        EXPECT_TRUE(e.message().contains(QStringLiteral("[2026-04-15] 에 적용할 기초세율이(가) 등록되지 않았습니다.")))
            << e.message().toStdString();
    }
}

// On PostgreSQL a closing and a run of one header never both pass: the run waits for the open
// closing and then refuses.
TEST_F(PayRunTest, RunWaitsForAnOpenClosing)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite serialises writers";
    // Three connections are needed: the fixture's holds the open closing, this one runs the pay
    // and is blocked, and the observer is free to look for the waiting lock. They are declared
    // before the future, so they outlive the thread that uses them.
    auto other = insa::test::openSecondConnection(db());
    auto observer = insa::test::openSecondConnection(db());
    db().startTransaction();
    // The row lock on the header is taken here and is held until the commit below; this is what
    // the run has to wait for.
    exec("UPDATE QD100MS SET PAY_CLOSE_YN = 'Y' WHERE COALESCE(PAY_CLOSE_YN, 'N') <> 'Y'");
    // std::launch::async forces a thread of its own. A deferred call would start only at get(),
    // after the commit, and would meet a header that is already closed without ever having waited.
    auto running = std::async(std::launch::async, [&] {
        return raised([&] {
            insa::db::StoredProc proc(*other, QStringLiteral("PR_QDI140_01"));
            for (const auto &[name, value] : std::initializer_list<std::pair<const char *, const char *>> {
                     { "pPAY_YM", "202604" }, { "pPAY_CODE", "01" }, { "pPAY_DATE", "2026-04-25" },
                     { "pPAY_MONT_HOLI_YN", "Y" }, { "pPAY_ACCU_HOLI_YN", "Y" }, { "pU_EMP_NO", "10000001" } })
                proc.setParam(QLatin1String(name), value);
            proc.execProc();
        });
    });
    // Committing before the run is seen waiting would prove nothing. EXPECT and not ASSERT, since
    // the future's destructor waits for the thread: leaving here with the transaction open would
    // leave the run blocked and the test hanging.
    EXPECT_TRUE(insa::test::waitForLockWaiter(*observer));
    db().commit();
    // After the commit the run must see the new 'Y' and not the value from before its wait, so it
    // ends with the error for a closed month and writes no row.
    EXPECT_EQ(running.get(), 20144);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD110MS"), "0");
}

} // namespace
