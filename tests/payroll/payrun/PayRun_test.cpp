#include "database/procs/payroll/PayRun.h"
#include "tests/attendance/procs/ProcFixture.h"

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
        employee("10000031", "1100", "2020-03-02", "02");
        exec("UPDATE QA010MS SET EMP_LUNI_YN = 'Y', EMP_ACC_DEPT_CODE = '1100', EMP_K_NAME = '김사원' WHERE EMP_NO = "
             "'10000031'");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q047', '01', '급여')");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('Q048', '01', '정기적금', 'E011')");
        exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, PAY_CLOSE_YN) "
             "VALUES ('202604', '01', '2026-04-25', 'Y', 'Y', 'N')");
        exec("INSERT INTO QH010MS (FROM_DATE, UNEM_RATE) VALUES ('2026-01-01', 0.9)");
        exec("INSERT INTO QH020MS (FROM_DATE, LABO_RATE, RESD_RATE, CHLD_DEDU_1, CHLD_DEDU_2, CHLD_DEDU_ADD) "
             "VALUES ('2026-03-01', 1.0, 10, 20830, 45830, 33330)");
        exec("INSERT INTO QH026MS (FROM_DATE, TAX_FAM_FROM, TAX_FAM_TO, TAX_FAM_1, TAX_FAM_2, TAX_FAM_3, TAX_FAM_4) "
             "VALUES ('2026-03-01', 1060000, 1065000, 1040, 0, 0, 0), "
             "('2026-03-01', 3500000, 3520000, 142000, 110000, 60000, 49340), "
             "('2026-03-01', 10000000, 10000001, 1500000, 1400000, 1300000, 1200000)");
        exec("INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, AMT_TO, BASE_AMT, RATE) VALUES "
             "('2026-03-01', 'WTAX_TOP', 1, 10000000, 14000000, 25000, 34.3), "
             "('2026-01-01', 'MIN_WAGE', 1, NULL, NULL, 10320, NULL)");
        const char *items[] = { "A001:Y:Y:Y:N:", "B001:Y:Y:Y:N:", "B004:N:Y:N:N:", "B011:N:N:N:Y:200000",
            "B022:N:Y:N:N:", "B028:N:Y:N:N:", "B033:N:Y:N:N:", "B050:N:Y:N:N:", "B051:N:Y:N:N:", "C002:N:Y:N:N:",
            "C003:N:Y:N:N:" };
        for (const char *item : items) {
            const QStringList f = QString::fromLatin1(item).split(':');
            exec(QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_NPAY_YN, ALLW_EINS_YN, ALLW_LUNI_YN, "
                                "ALLW_FTAX_YN, ALLW_FTAX_LIMIT) VALUES ('%1', '%1', '%2', '%3', '%4', '%5', %6)")
                     .arg(f[0], f[1], f[2], f[3], f[4], f[5].isEmpty() ? QStringLiteral("NULL") : f[5]));
        }
        for (const char *code : { "A011", "A012", "A021", "B011", "B013", "B021", "C001", "D011", "D023", "D051", "E011" })
            exec(QStringLiteral("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME) VALUES ('%1', '%1')").arg(QLatin1String(code)));
        exec("INSERT INTO QD040MS (EMP_NO, PAY_HMND_MATE_YN, PAY_HMND_CHLD_CNT, PAY_HMND_REAR_CNT, PAY_HINS_YN, "
             "PAY_HINS_AMT, PAY_HINS_OLD_AMT, PAY_NPNS_AMT, PAY_EINS_YN, PAY_TAX_RATE, PAY_HINS_GRADE, PAY_NPNS_GRADE) "
             "VALUES ('10000031', 'Y', 2, 1, 'Y', 125820, 16530, 166250, 'Y', '1', 41, 33)");
        for (const char *fixed : { "A001:2800000", "B001:200000", "B004:80000", "B011:200000" }) {
            const QStringList f = QString::fromLatin1(fixed).split(':');
            exec(QStringLiteral("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES "
                                "('10000031', '01', '%1', '2020-03-02', %2)")
                     .arg(f[0], f[1]));
        }
        exec("INSERT INTO QB070MS (WORK_DATE, EMP_NO, DAY_E_OT, DAY_N_OT) VALUES ('2026-03-17', '10000031', 3, 1), "
             "('2026-03-18', '10000031', 3, 1)");
        exec("INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_MONT_HOLI, P_MONT_HOLI, R_ACCU_HOLI, P_ACCU_HOLI) VALUES "
             "('202605', '10000031', 1, 0, 1, 0)");
        exec("INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_IN_DATE, LODG_AMT) "
             "VALUES ('01', '1', '101', '10000031', '2025-01-01', 50000)");
        exec("INSERT INTO QI110MS (CLUB_CODE, CLUB_NAME, CLUB_AMT) VALUES ('03', '등산', 10000), ('04', '낚시', 5000)");
        exec("INSERT INTO QD060MS (EMP_NO, CLUB_CODE) VALUES ('10000031', '03')");
        exec("INSERT INTO QD080MS (EMP_NO, KFCC_SEQ_NO, KFCC_CODE, KFCC_BGN_DATE, KFCC_TERM_MON, KFCC_PAYM_AMT) "
             "VALUES ('10000031', 1, '01', '2025-04-01', 36, 100000)");
        exec("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN, KFCC_PAYM_CNT, "
             "KFCC_PAYM_AMT) VALUES ('10000031', 1, '2026-03-25', '01', 'Y', 12, 100000)");
        exec("INSERT INTO QD042DT (EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_AMT, PDED_REM) VALUES "
             "('10000031', '01', 'D051', '202601', 23000, '상조회')");
    }

    void run(const QString &payDate = QStringLiteral("2026-04-25"), const char *user = "10000001", const char *code = "01",
        const char *month = "202604")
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
        return rows("SELECT R_MONT_HOLI, P_MONT_HOLI, R_ACCU_HOLI, P_ACCU_HOLI FROM QB100MS WHERE WORK_MONT = '202605'");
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
    exec("INSERT INTO QD070MS (EMP_NO, PAY_CODE, PYEX_BGN_YM, PYEX_CODE, PYEX_RATE) VALUES ('10000031', '01', '202601', "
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
        EXPECT_TRUE(e.message().contains(QStringLiteral("[2026-04] 의 [급여] 마감이 완료되었으므로, 정산 할수 없습니다.")))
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
