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
        ProcFixture::SetUp();
        employee("10000001", "2100", "2020-03-02", "02", "M", "Y");
        insa::test::insertPayRunExample([this](const QString &sql) { exec(sql); });
        exec("UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '1100' WHERE EMP_NO = '10000031'");
    }

    void run(const QString &payDate = QStringLiteral("2026-04-25"), const char *user = "10000001",
        const char *code = "01", const char *month = "202604")
    {
        runProc("PR_QDI140_01",
            { { "pPAY_YM", month }, { "pPAY_CODE", code }, { "pEMP_NO", "" }, { "pPAY_DATE", payDate },
                { "pPAY_RCAL_YN", "N" }, { "pPAY_MONT_HOLI_YN", "Y" }, { "pPAY_ACCU_HOLI_YN", "Y" },
                { "pPAY_RETR_BGN_DATE", "    -  -  " }, { "pPAY_RETR_END_DATE", "" }, { "pCONT_PAY_YN", "" },
                { "pU_EMP_NO", user }, { "pU_IP", "10.0.0.9" } });
    }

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

    QString balance()
    {
        return rows(
            "SELECT R_MONT_HOLI, P_MONT_HOLI, R_ACCU_HOLI, P_ACCU_HOLI FROM QB100MS WHERE WORK_MONT = '202605'");
    }
};

const char *kExampleLines
    = "A001|2800000| B001|200000| B004|80000| B011|200000| B022|14354|2 B033|129186|6 C002|114832|1 C003|172248|1 / "
      "A011|28510| A012|2850| A021|31590| B011|125820|41 B013|16530| B021|166250|33 C001|30000| D011|50000| "
      "D023|10000| D051|23000|상조회 E011|100000|";

TEST_F(PayRunTest, IsRegisteredWithItsParameters)
{
    const auto *def = insa::db::ProcRegistry::instance().find("PR_QDI140_01");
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
    for (int pass = 0; pass < 2; ++pass) {
        run();
        EXPECT_EQ(lines(), QString::fromUtf8(kExampleLines)) << "pass " << pass;
        EXPECT_EQ(result(), "3710620|584550|3126070|3000000|2026-04-25|N|N|1100") << "pass " << pass;
        EXPECT_EQ(rows("SELECT FREETAX_FOOD, FREETAX_DRIVE, FREETAX_ETC FROM QD150MS"), "200000|0|0");
        EXPECT_EQ(rows("SELECT KFCC_DEDU_DATE, KFCC_PAY_DEDU_YN, KFCC_PAYM_CNT, KFCC_PAYM_AMT, KFCC_I_AMT FROM QD080DT "
                       "ORDER BY KFCC_DEDU_DATE"),
            "2026-03-25|Y|12|100000| 2026-04-25|Y|13|100000|0");
        EXPECT_EQ(balance(), "0|1|0|1") << "pass " << pass;
    }
    EXPECT_EQ(belowMinimumWage(db(), "202604"), QList<QString>()); // 3,000,000 >= 209 x 10,320
    exec("UPDATE QH027MS SET BASE_AMT = 20000 WHERE PARM_CODE = 'MIN_WAGE'");
    EXPECT_EQ(belowMinimumWage(db(), "202604"), QList<QString>({ "[10000031] 김사원" }));

    // A leaver's settlement row of another employee survives the removal.
    employee("10000040", "1100", "2020-03-02", "02", "M", "N", "2026-04-10");
    exec("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN) VALUES ('202604', '01', '10000040', 'Y')");
    db().startTransaction();
    RemoveRunProducts(db(), "202604", "01", "", "10000001", "10.0.0.9");
    db().commit();
    EXPECT_EQ(balance(), "1|0|1|0");
    EXPECT_EQ(rows("SELECT EMP_NO, PAY_RCAL_YN FROM QD110MS"), "10000040|Y");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD111DT") + rows("SELECT COUNT(*) FROM QD150MS"), "00");
    EXPECT_EQ(rows("SELECT KFCC_PAYM_CNT FROM QD080DT"), "12");
}

// Who is paid and for how many days: a leave of absence from 04-01 pays 16 of 31 days; an
// exception of kind '01' and a hand credit-union payment keep the employee or the instalment out.
TEST_F(PayRunTest, DaysExceptionsAndHandPayments)
{
    order("10000031", "2026-04-01", "11");
    exec("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN, KFCC_PAYM_CNT) "
         "VALUES ('10000031', 1, '2026-04-02', '01', 'N', 13)");
    exec(
        "INSERT INTO QD070MS (EMP_NO, PAY_CODE, PYEX_BGN_YM, PYEX_CODE, PYEX_RATE) VALUES ('10000031', '01', '202601', "
        "'02', 50)");
    run();
    EXPECT_EQ(rows("SELECT ALLW_AMT FROM QD111DT WHERE ALLW_CODE = 'A001'"), "722580"); // 2,800,000 x 16/31 x 50 %
    EXPECT_EQ(rows("SELECT ALLW_AMT FROM QD111DT WHERE ALLW_CODE = 'B033'"), "129186");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD112DT WHERE DEDU_CODE = 'E011'"), "0");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD080DT WHERE KFCC_PAY_DEDU_YN = 'Y'"), "1");

    exec("UPDATE QD070MS SET PYEX_CODE = '01'");
    run();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD110MS"), "0");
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
        bool earlierRun = true;
    } cases[] = {
        { "malformed month", "", 20140, "2026-04-25", "10000001", "01", "2026-04" },
        { "not a regular run", "", 20140, "2026-04-25", "10000001", "02" },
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
        if (*c.fixture)
            exec(QString::fromUtf8(c.fixture));
        EXPECT_EQ(raised([&] { run(QLatin1String(c.payDate), c.user, c.payCode, c.month); }), c.code) << c.what;
        EXPECT_EQ(rows("SELECT COUNT(*) FROM QD111DT"), c.earlierRun ? "8" : "0") << c.what;
        EXPECT_EQ(balance(), c.earlierRun ? "0|1|0|1" : "1|0|1|0") << c.what;
    }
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
    exec("UPDATE QD100MS SET PAY_CLOSE_YN = 'N'");
    exec("DELETE FROM QH020MS");
    try {
        run();
        FAIL();
    } catch (const insa::db::DbError &e) {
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
    auto other = insa::test::openSecondConnection(db());
    auto observer = insa::test::openSecondConnection(db());
    db().startTransaction();
    exec("UPDATE QD100MS SET PAY_CLOSE_YN = 'Y' WHERE COALESCE(PAY_CLOSE_YN, 'N') <> 'Y'");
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
    EXPECT_TRUE(insa::test::waitForLockWaiter(*observer));
    db().commit();
    EXPECT_EQ(running.get(), 20144);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD110MS"), "0");
}

} // namespace
