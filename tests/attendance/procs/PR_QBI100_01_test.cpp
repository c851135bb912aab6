#include "database/procs/attendance/LeaveBalances.h"
#include "tests/attendance/procs/ProcFixture.h"

#include <QDate>

using namespace insa::procs::attendance;

namespace {

// Work month 202501 is 2024-12-16 .. 2025-01-15, 202502 is 2025-01-16 .. 2025-02-15 (pay day 16).
class LeaveProcTest : public insa::test::ProcFixture
{
protected:
    void SetUp() override
    {
        ProcFixture::SetUp();
        employee("10000001", "2100", "2020-03-02", "02", "M", "Y"); // HR
        employee("10000031", "1100", "2022-07-01", "02", "F");
        for (const char *d : { "20241225:성탄절", "20250101:신정", "20250129:설날" }) {
            const QStringList p = QString::fromUtf8(d).split(':');
            exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0013', '%1', '%2')")
                     .arg(p[0], p[1]));
        }
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM2) VALUES ('Q045', '37', '영업휴가', 'BUSY')");
        // December's row: 4 + 4 + 1 rest days of which 7 used; balances carried into the new year.
        exec("INSERT INTO QB100MS (WORK_MONT, EMP_NO, WEEK_HOLI, SAT_HOLI, PAY_HOLI, N_REST_HOLI, N_BUSY_HOLI, "
             "R_ACCU_HOLI, R_MONT_HOLI, R_YEAR_HOLI, TR_YEAR_HOLI, R_FIXE_HOLI) "
             "VALUES ('202412', '10000031', 4, 4, 1, 7, 0, 2, 0, 4, 1, 1)");
    }

    void day(const char *emp, const char *date, const char *kind, const char *hr = "Y")
    {
        exec(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, AFF_APPR_YN) VALUES ('%1', '%2', '%3', "
                            "'%4')")
                 .arg(QLatin1String(date), QLatin1String(emp), QLatin1String(kind), QLatin1String(hr)));
    }

    void generate(const char *month, const char *emp = "", const char *reCalc = "N")
    {
        runProc("PR_QBI100_01",
            { { "pWORK_MONT", month }, { "pEMP_NO", emp }, { "pDEL_YN", "N" }, { "pRE_CALC_YN", reCalc },
                { "pU_EMP_NO", "10000001" }, { "pU_IP", "10.0.0.9" } });
    }

    QString row(const char *month, const char *emp, const char *columns)
    {
        return rows(QStringLiteral("SELECT %1 FROM QB100MS WHERE WORK_MONT = '%2' AND EMP_NO = '%3'")
                        .arg(QLatin1String(columns), QLatin1String(month), QLatin1String(emp)));
    }
};

TEST_F(LeaveProcTest, IsRegisteredWithItsParameters)
{
    const auto *def = insa::db::ProcRegistry::instance().find("PR_QBI100_01");
    ASSERT_NE(def, nullptr);
    QStringList names;
    for (const auto &p : def->params)
        names << p.name;
    EXPECT_EQ(names, QStringList({ "pWORK_MONT", "pEMP_NO", "pDEL_YN", "pRE_CALC_YN", "pU_EMP_NO", "pU_IP" }));
}

// A January opening row, a plain month, a recalculation that keeps a payout and a correction, and
// a later correction that the next month follows.
TEST_F(LeaveProcTest, ThreeMonthsOfOneEmployee)
{
    for (const char *d : { "2024-12-21", "2024-12-22", "2024-12-28" })
        day("10000031", d, "21");
    day("10000031", "2025-01-02", "22");
    day("10000031", "2025-01-03", "32");
    day("10000031", "2025-01-06", "33");
    day("10000031", "2025-01-07", "34");
    day("10000031", "2025-01-08", "37");
    day("10000031", "2025-01-09", "21", "N"); // not approved by HR: not used yet

    generate("202501", "10000031");
    const char *jan = "WEEK_HOLI, SAT_HOLI, PAY_HOLI, ACCU_HOLI, MONT_HOLI, YEAR_HOLI, FIXE_HOLI, MENS_HOLI, "
                      "N_REST_HOLI, N_ACCU_HOLI, N_YEAR_HOLI, N_FIXE_HOLI, N_MENS_HOLI, N_BUSY_HOLI, R_ACCU_HOLI, "
                      "R_MONT_HOLI, R_YEAR_HOLI, TR_YEAR_HOLI, R_FIXE_HOLI, PRE_R_YEAR_HOLI, PRE_TR_YEAR_HOLI, "
                      "U_EMP_NO, U_IP";
    EXPECT_EQ(row("202501", "10000031", jan), "4|4|2|2|0|15|3|1|3.5|0|1|1|1|1|4|0|14|0|2|4|1|10000001|10.0.0.9");

    // The pay run pays 3 banked days out; HR corrects the annual leave to 16 (the screen's save).
    exec("UPDATE QB100MS SET R_ACCU_HOLI = 1, P_ACCU_HOLI = 3, YEAR_HOLI = 16, R_YEAR_HOLI = 15 "
         "WHERE WORK_MONT = '202501'");
    // An HR approval of one more rest day recalculates the row.
    day("10000031", "2025-01-13", "21", "N");
    runProc("PR_QBI050_01",
        { { "pWORK_MONT", "202501" }, { "pWORK_DATE", "2025-01-13" }, { "pWORK_DAY", "" }, { "pDEPT_DATE", "" },
            { "pDEPT_CODE", "" }, { "pAPPR_KIND", "A" }, { "pAPPR_YN", "Y" }, { "pU_EMP_NO", "10000001" },
            { "pU_IP", "10.0.0.9" } });
    EXPECT_EQ(row("202501", "10000031", "N_REST_HOLI, N_ACCU_HOLI, R_ACCU_HOLI, P_ACCU_HOLI, YEAR_HOLI, R_YEAR_HOLI"),
        "4.5|0|1|3|16|15");

    // February: banked 4 + 4 + 2 - 4.5 - 1; eleven rest days against ten generated take one from the bank.
    for (const char *d : { "2025-01-18", "2025-01-19", "2025-01-20", "2025-01-21", "2025-01-25", "2025-01-26",
             "2025-02-01", "2025-02-02", "2025-02-08", "2025-02-09", "2025-02-15" })
        day("10000031", d, "21");
    day("10000031", "2025-01-22", "32");
    day("10000031", "2025-01-23", "32");
    generate("202502");
    const char *feb = "WEEK_HOLI, SAT_HOLI, PAY_HOLI, ACCU_HOLI, YEAR_HOLI, FIXE_HOLI, MENS_HOLI, N_REST_HOLI, "
                      "N_ACCU_HOLI, N_YEAR_HOLI, R_ACCU_HOLI, R_YEAR_HOLI, R_FIXE_HOLI, PRE_R_YEAR_HOLI";
    EXPECT_EQ(row("202502", "10000031", feb), "4|5|1|4.5|0|0|1|10|1|2|4.5|13|2|15");

    // Six more approved rest days in January: half a day beyond the month's rest days comes out of
    // the bank, in January and in February, which follows.
    exec("UPDATE QB040MS SET AFF_APPR_YN = 'Y' WHERE WORK_DATE = '2025-01-09'");
    for (const char *d : { "2024-12-16", "2024-12-17", "2025-01-10", "2025-01-14", "2025-01-15" })
        day("10000031", d, "21");
    generate("202501", "10000031", "Y");
    EXPECT_EQ(row("202501", "10000031", "N_REST_HOLI, N_ACCU_HOLI, R_ACCU_HOLI, R_YEAR_HOLI"), "10|0.5|0.5|15");
    EXPECT_EQ(row("202502", "10000031", "ACCU_HOLI, N_ACCU_HOLI, R_ACCU_HOLI, R_YEAR_HOLI, PRE_R_YEAR_HOLI"),
        "4.5|1|4|13|15");
    // A rerun changes nothing and adds no second row.
    EXPECT_EQ(runLeaveBalances(db(), { "202501", "10000031", "N", "Y", "10000001", "" }), 0);
    EXPECT_EQ(runLeaveBalances(db(), { "202502", "", "N", "N", "10000001", "" }), 0);
}

TEST_F(LeaveProcTest, TheWholeMonthAddsOneRowForEachEmployeeWithout)
{
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('03', '5')");
    employee("10000041", "1100", "2020-03-02", "01"); // executive
    employee("10000042", "1100", "2020-03-02", "02", "M", "N", "2024-12-01"); // left before the period
    employee("10000043", "1100"); // kept out of the balances for the whole period
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_HOLI_EXCP_YN) "
         "VALUES ('10000043', '2024-12-01', NULL, 'Y')");
    employee("10000044", "1100", "2025-01-06"); // enters within the period
    employee("10000045", "1100", "2024-06-03"); // first year, a full previous period
    employee("10000046", "1100", "2024-06-03"); // first year, absent in the previous period
    day("10000046", "2024-12-02", "05");
    employee("10000047", "1100");
    exec("INSERT INTO QB100MS (WORK_MONT, EMP_NO, WEEK_HOLI) VALUES ('202501', '10000047', 99)");

    generate("202501");
    EXPECT_EQ(rows("SELECT EMP_NO, WEEK_HOLI, SAT_HOLI, PAY_HOLI, MONT_HOLI, YEAR_HOLI, FIXE_HOLI, MENS_HOLI, "
                   "R_MONT_HOLI, R_YEAR_HOLI FROM QB100MS WHERE WORK_MONT = '202501' ORDER BY EMP_NO"),
        "10000001|4|4|2|0|16|5|0|0|16 10000031|4|4|2|0|15|5|1|0|15 10000044|1|1|0|0|0|0|0|0|0 "
        "10000045|4|4|2|1|9|5|0|1|9 10000046|4|4|2|0|9|5|0|0|9 10000047|99||||||||");

    // Named, the excepted employee gets his row, without the excepted rest days.
    generate("202501", "10000043");
    EXPECT_EQ(row("202501", "10000043", "WEEK_HOLI, SAT_HOLI, PAY_HOLI, YEAR_HOLI"), "0|0|0|16");
}

TEST_F(LeaveProcTest, Refusals)
{
    employee("10000041", "1100", "2020-03-02", "01");
    employee("10000042", "1100", "2020-03-02", "02", "M", "N", "2024-12-01");
    const QDate today = QDate::fromString(db().serverDate(), Qt::ISODate);
    // Two months on: the month before it is the next pay month, whose period has not ended on any
    // day (the current one ends on the 15th, the day it is still today).
    const QString early = today.addMonths(2).toString("yyyyMM");
    const struct
    {
        const char *what;
        QString month, emp, del, reCalc, setup;
        int code;
    } cases[] = {
        { "not a month", "202500", "", "N", "N", "", kLeaveBadMonth },
        { "deletion asked", "202501", "", "Y", "N", "", kLeaveBadFlags },
        { "unknown recalculation flag", "202501", "", "N", "X", "", kLeaveBadFlags },
        { "no pay day", "202501", "", "N", "N", "DELETE FROM QJ010MS", kLeaveNoPayDay },
        { "closed month", "202501", "", "N", "N",
            "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202501', '1', '1', '0')",
            kLeaveClosedMonth },
        { "previous period not over", early, "", "N", "N", "", kLeaveTooEarly },
        { "executive", "202501", "10000041", "N", "N", "", kLeaveNotEligible },
        { "left before the period", "202501", "10000042", "N", "N", "", kLeaveNotEligible },
        { "unknown employee", "202501", "99999999", "N", "N", "", kLeaveNotEligible },
    };
    for (const auto &c : cases) {
        if (!c.setup.isEmpty())
            exec(c.setup);
        EXPECT_EQ(raised([&] {
            runLeaveBalances(db(), { c.month, c.emp, c.del, c.reCalc, "10000001", "" });
        }),
            c.code)
            << c.what;
        EXPECT_EQ(rows("SELECT COUNT(*) FROM QB100MS"), "1") << c.what;
        exec("DELETE FROM QB080MS");
        if (c.setup.startsWith("DELETE"))
            exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
    }
}

TEST(AnnualLeave, GrowsWithTheYearsOfService)
{
    const struct
    {
        int year;
        const char *startMonth;
        int served, days;
        const char *leave;
    } cases[] = {
        { 2025, "202503", 0, 366, "0" }, // the year of the start
        { 2025, "202406", 196, 366, "9" }, // 15 x 196 / 366 = 8.03, rounded up
        { 2025, "202401", 366, 366, "15" },
        { 2025, "202312", 366, 365, "15" },
        { 2025, "202207", 366, 366, "15" },
        { 2025, "202107", 366, 366, "16" },
        { 2025, "200401", 366, 366, "24" },
        { 2025, "200301", 366, 366, "25" },
        { 2025, "199001", 366, 366, "25" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(annualLeave(c.year, c.startMonth, c.served, c.days).toString(), QLatin1String(c.leave))
            << c.startMonth;
}

} // namespace
