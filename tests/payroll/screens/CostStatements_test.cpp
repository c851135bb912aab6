/*
 * Runs the SQL of the personnel-cost statements on a small set of pay, wage and part-time rows and
 * compares chosen columns cell by cell. The builders return SQL with its parameters; run() binds
 * them, executes the query and joins each row into one string, so an expected value reads like a
 * table row. accMonth() supplies the month shared by the two statements that show accounting
 * departments, while the monthly test builds its own data.
 */
#include "PayStatFixture.h"

#include "database/procs/payroll/CostStatements.h"
#include "platform/db/Query.h"

using namespace insa;

namespace {

// The personnel-cost statements on the pay statistics' company: accounting departments 9100 (cost)
// and 9200 (sales), a labourers' department 9300, staff of all six kinds, labourers and part-timers.
class CostStatementsTest : public test::PayStatTest
{
protected:
    void SetUp() override
    {
        PayStatTest::SetUp();
        company();
        accDept("9100", "원가부", 30, "N");
        accDept("9200", "판관부", 40, "P");
        accDept("9300", "시설부", 50, "N");
        // The accounting tab gives kinds 03, 04 and 05 a column group each. The statement by HR
        // and accounting department counts 04 under 03 and 05 under 02.
        staff("10000070", "03", "4100");
        staff("10000080", "04", "4100");
        staff("10000090", "05", "3100");
    }
    void labourer(const char *labNo, const char *accDept, const char *hrDept, const char *contType)
    {
        // DEPT_CODE takes the accounting department and WORK_AREA the HR department. In the
        // monthly statement CONT_TYPE '1' ends in the columns with suffix _0 and '2' in those with
        // _02.
        exec(QStringLiteral("INSERT INTO QG010MS (LAB_NO, DEPT_CODE, WORK_AREA, CONT_TYPE) VALUES ('%1', '%2', '%3', "
                            "'%4')")
                 .arg(QLatin1String(labNo), QLatin1String(accDept), QLatin1String(hrDept), QLatin1String(contType)));
    }
    void line(const char *code, const char *empNo, const char *item, qint64 amount, const char *rem = "")
    {
        // The qualified call is needed: this method hides the one of the same name in the base
        // class, which takes the month first.
        PayStatTest::line("202604", code, empNo, item, amount, rem);
    }
    // The rows of a statement as "field|field|..." in its order.
    QStringList run(const payroll::PayStatStatement &s, const QStringList &fields)
    {
        // Cells are read by column name, so the caller's list sets their order within a string,
        // while the order of the rows is the statement's own.
        db::Query q(db(), s.sql);
        for (const auto &p : s.params)
            q.bind(p.first, p.second);
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (const QString &f : fields)
                cells << q.str(f);
            out << cells.join(u'|');
        }
        return out;
    }
    // The accounting tab's statement of regular pay of April 2026.
    QStringList acc(const QStringList &fields, int kind = 0, const QStringList &excluded = {})
    {
        // Kind 0 takes in all kinds, 2 selects kind '02', and 3 selects kind '06' without '03'.
        return run(payroll::accDeptCostStatement("202604", "01", kind, "2026-04-15", excluded), fields);
    }
    // Staff of all kinds charged to 9100 and 9200; a labourer of 9300 with wage rows and overtime.
    void accMonth()
    {
        result("202604", "01", "10000060", 5100000, 0, "N", "N", "9100");
        line("01", "10000060", "A001", 5000000);
        line("01", "10000060", "B047", 100000);
        result("202604", "01", "10000031", 3000000, 0, "N", "N", "9100");
        line("01", "10000031", "A001", 3000000);
        line("01", "10000031", "B022", 200000, "10.5");
        line("01", "10000031", "C003", 50000, "2");
        line("01", "10000031", "C002", 70000);
        line("01", "10000031", "B023", 30000);
        line("01", "10000031", "B009", 10000);
        line("01", "10000031", "Z012", 15000);
        // The remark keeps this amount out: Y_02_B047_AMT stays 0, and the other items show 10000
        // from B009 alone.
        line("01", "10000031", "B047", 777, "대장제외");
        // The statement merges some of these items: B022 is added to B021 (105000) and B013 to
        // B011 (89000). A021 reaches 32000 with the 5000 of employee 10000050 below.
        for (const auto &d :
            { std::pair { "A021", 27000 }, { "B021", 100000 }, { "B022", 5000 }, { "B011", 80000 }, { "B013", 9000 } })
            deductionRem("202604", "01", "10000031", d.first, d.second, "");
        // A recalculated contract record outside the annual-leave rule keeps its leave out.
        result("202604", "01", "10000070", 1000000, 0, "Y", "N", "9100");
        line("01", "10000070", "A001", 1000000);
        line("01", "10000070", "C002", 40000);
        // The accounting tab shows 0 for this C003, but the statement by HR and accounting
        // department counts it: 1000000 + 20000 and the 500000 of 10000050 make 1520000.
        line("01", "10000070", "C003", 20000, "1");
        result("202604", "01", "10000050", 500000, 0, "N", "N", "9100");
        line("01", "10000050", "A001", 500000);
        deductionRem("202604", "01", "10000050", "A021", 5000, "");
        result("202604", "01", "10000080", 900000, 0, "N", "N", "9200");
        line("01", "10000080", "A001", 900000);
        result("202604", "01", "10000090", 800000, 0, "N", "N", "9200");
        line("01", "10000090", "A001", 800000);
        line("01", "10000090", "B024", 20000);
        labourer("L0000001", "9300", "4100", "1");
        // On 15 April the latest row that has begun is that of the 10th, with 9300, which is also
        // the labourer's own DEPT_CODE. The rows before and after it name other departments that
        // must not receive him.
        exec("INSERT INTO QG060MS (LAB_NO, STAN_DATE, ACCT_DEPT) VALUES ('L0000001', '2026-01-01', '9100'), "
             "('L0000001', '2026-04-10', '9300'), ('L0000001', '2026-04-20', '9200')");
        // Basic pay is what remains of the total: 2000000 - 100000 - 150000 - 50000 = 1700000.
        // Overtime pay is 150000 + 50000 = 200000, and the addition of 100000 appears under Z012.
        exec("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_PAYM_AMOU, ALLW_ADD_AMOU, TOT_OT_AMOU, TOT_NI_AMOU, "
             "TOT_WORK_DAY, TOT_HOLI_DAY, RETR_UNEM, TAX_UNEM) VALUES ('202604', 'L0000001', 2000000, 100000, 150000, "
             "50000, 20, 2, 1000, 2000)");
        // The hours count from 16 March to 15 April, both included: 2.5 + 1 + 1 = 4.5. The rows
        // with 9 hours lie one day outside at either end.
        exec("INSERT INTO QG105MS (LAB_DATE, LAB_NO, DAY_E_OT, DAY_N_OT) VALUES ('2026-03-15', 'L0000001', 9, 9), "
             "('2026-03-16', 'L0000001', 2.5, 1), ('2026-04-15', 'L0000001', 1, 0), ('2026-04-16', 'L0000001', 9, 9)");
        // The accounting tab takes insurance and days from this department row: 7000, and 20 + 4.5
        // = 24.5. The other statement uses the labourer's wage row instead: 1000 + 2000 = 3000,
        // and 20 + 2 = 22.
        exec("INSERT INTO QG130MS (OCCU_MONT, DEPT_CODE, PAY_BASI, PENS_ANNU, PENS_MEDI, PENS_UNEM, WORK_DAY, "
             "HOLI_DAY) VALUES ('202604', '9300', 1, 9000, 8000, 7000, 20, 4.5)");
    }
};

// Each column of the accounting tab on known data; the keep-condition leaves out the department
// of special staff and interns alone until a deduction is charged there.
TEST_F(CostStatementsTest, TotalsTheRunByAccountingDepartment)
{
    accMonth();
    const QStringList fields { "DEPT_CODE", "ACC_DEPT_TYPE_NAME", "Y_01_CNT", "Y_01_A001_AMT", "Y_01_OTH_AMT",
        "Y_01_TOT_AMT", "Y_02_CNT", "Y_02_A001_AMT", "Y_02_B047_AMT", "Y_02_B022033AMT", "Y_02_B022033REM",
        "Y_02_C004_AMT", "Y_02_C003_AMT", "Y_02_C003_REM", "Y_02_C002_AMT", "Y_02_OTH_AMT", "Y_02_TOT_AMT",
        "N_02_B023_CNT", "N_02_B023_AMT", "Y_03_CNT", "Y_03_A001_AMT", "Y_03_C003_AMT", "Y_03_C002_AMT", "Y_03_TOT_AMT",
        "Y_TOT_A021AMT", "Y_TOT_B021AMT", "Y_TOT_B011AMT", "L_LAB_CNT", "L_PAY_BASI", "L_PAY_OVER", "L_OT_TIME",
        "L_PENS_ANNU", "L_PENS_MEDI", "L_PENS_UNEM", "L_WORK_DAY", "Y_Z012AMT" };
    // For 9100 the total of kind '02' is 3000000 + 200000 + 50000 + 10000 = 3260000; C002, B023
    // and Z012 have columns of their own and stay out of it. 9200 is absent because no deduction
    // is charged there yet.
    EXPECT_EQ(acc(fields),
        (QStringList { "9100|원가|1|5000000|100000|5100000|1|3000000|0|200000|10.5|0|50000|2|70000|10000|3260000|1|"
                       "30000|2|1500000|0|0|1500000|32000|105000|89000|0|0|0|0|0|0|0|0|15000",
            "9300|원가|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|1700000|200000|4.5|9000|8000|7000|24.5|"
            "100000" }));
    EXPECT_EQ(acc({ "DEPT_CODE", "Y_01_CNT", "Y_01_TOT_AMT" }, 0, { "10000060" }).first(), QStringLiteral("9100|0|0"))
        << "the excluded employees' pay records are left out";

    // Kind '02' alone: the labourers' department disappears.
    EXPECT_EQ(acc({ "DEPT_CODE", "Y_01_CNT", "Y_02_CNT", "Y_03_CNT" }, 2), (QStringList { "9100|0|1|0" }));
    // "계약직" is kind '06' only; kept by its deduction.
    EXPECT_EQ(
        acc({ "DEPT_CODE", "Y_03_CNT", "Y_03_A001_AMT", "Y_TOT_A021AMT" }, 3), (QStringList { "9100|1|500000|5000" }));

    // Added only now, so that the checks above still see 9200 left out. It then sorts between 9100
    // and 9300, at index 1.
    deductionRem("202604", "01", "10000080", "B021", 4000, "");
    EXPECT_EQ(acc({ "DEPT_CODE", "ACC_DEPT_TYPE_NAME", "Y_04_CNT", "Y_04_A001_AMT", "Y_04_TOT_AMT", "Y_05_CNT",
                      "Y_05_A001_AMT", "N_05_B024_CNT", "N_05_B024_AMT", "Y_05_TOT_AMT" })
                  .at(1),
        QStringLiteral("9200|판관|1|900000|900000|1|800000|1|20000|800000"))
        << "special staff and interns have their own columns";
}

// The accounting departments of a pay code other than regular pay are taken on the run's pay
// date; without a record that is no recalculation there is none, and no department is found.
TEST_F(CostStatementsTest, TakesTheAccountingDepartmentsOnTheRunsDate)
{
    EXPECT_EQ(payroll::accAsOfDate(db(), "202604", "01", "2026-04-15"), QStringLiteral("2026-04-15"));
    header("202604", "02");
    result("202604", "02", "10000031", 1000000, 0, "Y", "N", "9100");
    line("02", "10000031", "A001", 1000000);
    // The single record is a recalculation, so the answer is an empty string; the date passed in
    // is no fallback for this pay code.
    EXPECT_EQ(payroll::accAsOfDate(db(), "202604", "02", "2026-04-15"), QString());
    EXPECT_TRUE(run(payroll::accDeptCostStatement("202604", "02", 0, QString(), {}), { "DEPT_CODE" }).isEmpty());
    exec("UPDATE QD110MS SET PAY_RCAL_YN = 'N'");
    const QString date = payroll::accAsOfDate(db(), "202604", "02", "2026-04-15");
    // The date is the PAY_DATE of the result row, not that of the header, which is 2026-04-22 for
    // this run.
    EXPECT_EQ(date, QStringLiteral("2026-04-25"));
    EXPECT_EQ(run(payroll::accDeptCostStatement("202604", "02", 0, date, {}), { "DEPT_CODE", "Y_02_A001_AMT" }),
        (QStringList { "9100|1000000" }));
}

// The pairs of HR and accounting department: interns among the regular staff, special staff and
// kind '06' among the contract staff, labourers by their own pair, their additions in Z012.
TEST_F(CostStatementsTest, TotalsTheRunByHrAndAccountingDepartment)
{
    accMonth();
    const QStringList rows = run(payroll::hrAccDeptCostStatement("202604", "01", "2026-04-15"),
        { "DEPT_NAME", "ACC_DEPT_NAME", "Y_01_CNT", "Y_02_CNT", "Y_02_A001_AMT", "Y_02_c003_AMT", "Y_02_TOT_AMT",
            "N_02_B024_CNT", "Y_03_CNT", "Y_03_A001_AMT", "Y_03_c003_AMT", "Y_03_TOT_AMT", "Y_TOT_B011AMT", "L_LAB_CNT",
            "L_PAY_BASI", "L_PAY_OVER", "L_PENS_UNEM", "L_WORK_DAY", "Y_TOT_Z012AMT" });
    // Rows come by accounting department, then by HR department. Intern 10000090 makes the third
    // row, his B024 counted but not added to the 800000; special employee 10000080 makes the
    // fourth, and the labourer the last.
    EXPECT_EQ(rows,
        (QStringList { "객실팀|원가부|1|1|3000000|50000|3260000|0|0|0|0|0|89000|0|0|0|0|0|15000",
            "식음팀|원가부|0|0|0|0|0|0|2|1500000|20000|1520000|0|0|0|0|0|0|0",
            "객실팀|판관부|0|1|800000|0|800000|1|0|0|0|0|0|0|0|0|0|0|0",
            "식음팀|판관부|0|0|0|0|0|0|1|900000|0|900000|0|0|0|0|0|0|0",
            "식음팀|시설부|0|0|0|0|0|0|0|0|0|0|0|1|1700000|200000|3000|22|100000" }))
        << rows.join(u'\n').toStdString();
}

// The personnel cost of a month: every run up to '70', deductions of recalculated records and
// allowances of excluded employees left out, kind '06' only in insurances and extra income, no
// employee without a qualifying order, labourers and daily workers apart, part-timers' hours.
TEST_F(CostStatementsTest, TotalsTheMonthsPersonnelCost)
{
    result("202604", "01", "10000031", 3000000, 0);
    line("01", "10000031", "A001", 3000000);
    deductionRem("202604", "01", "10000031", "A021", 27000, "");
    // The second run adds 1000000 to the employee's total of 4000000, yet he is counted once. Run
    // 71 lies beyond the limit, and its 999 would be visible in A001.
    header("202604", "02");
    result("202604", "02", "10000031", 1000000, 0);
    line("02", "10000031", "C004", 1000000);
    header("202604", "71");
    result("202604", "71", "10000031", 999, 0);
    line("71", "10000031", "A001", 999);
    // This recalculated record keeps its allowance of 2000000 in the statement but loses its
    // deduction of 18000, so A021 is 0 for that department.
    result("202604", "01", "10000040", 2000000, 0, "Y");
    line("01", "10000040", "A001", 2000000);
    deductionRem("202604", "01", "10000040", "A021", 18000, "");
    // The call excludes this employee: the 5000000 disappears, but the deduction still counts,
    // 27000 + 45000 = 72000.
    result("202604", "01", "10000060", 5000000, 0);
    line("01", "10000060", "A001", 5000000);
    deductionRem("202604", "01", "10000060", "A021", 45000, "");
    result("202604", "01", "10000050", 500000, 0);
    line("01", "10000050", "A001", 500000);
    line("01", "10000050", "Z012", 7000);
    deductionRem("202604", "01", "10000050", "B011", 4000, "");
    result("202604", "01", "10000080", 900000, 0);
    line("01", "10000080", "A001", 900000);
    line("01", "10000080", "B022", 10000, "1.5");
    // Only a concurrent post: no qualifying order.
    staff("10000100", "02", "3100");
    // Only the QA140HS row changes; the one in QA140MS keeps code '01'. That is enough to drop the
    // employee's 1000000 from the result.
    exec("UPDATE QA140HS SET ANN_CODE = '16' WHERE EMP_NO = '10000100'");
    result("202604", "01", "10000100", 1000000, 0);
    line("01", "10000100", "A001", 1000000);
    labourer("L0000001", "9300", "3100", "1");
    labourer("L0000002", "9300", "3100", "2");
    // For the first labourer basic pay is 1000000 + 50000, overtime pay 30000 + 10000, hours 4.5 +
    // 1 = 5.5 and days 20 + 2.5 = 22.5. The second adds nothing to these sums.
    exec("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_WORK_AMOU, YEAR_AMOU, TOT_OT_AMOU, TOT_NI_AMOU, TOT_OT_TIME, "
         "TOT_NI_TIME, RETR_UNEM, TAX_UNEM, TOT_WORK_DAY, TOT_HOLI_DAY) VALUES ('202604', 'L0000001', 1000000, 50000, "
         "30000, 10000, 4.5, 1, 1000, 2000, 20, 2.5), ('202604', 'L0000002', 300000, 0, 0, 0, 0, 0, 0, 0, 3, 0)");
    exec(
        "INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, PART_AFF_DEPT_CODE, PAY_DATE) VALUES ('P0000001', "
        "'2026-04-01', '2026-04-10', '4100', '2026-04-25'), ('P0000001', '2026-03-01', '2026-03-10', '4100', "
        "'2026-03-25')");
    // The hours of the April period give 8 + 7.5 = 15.5, and overtime with night hours 1 + 0.5 =
    // 1.5. The March row must not add its nines.
    exec("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME, WORK_NI_TIME) VALUES ('P0000001', "
         "'2026-04-01', 8, 1, 0.5), ('P0000001', '2026-04-02', 7.5, 0, 0), ('P0000001', '2026-03-02', 9, 9, 9)");
    exec(
        "INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE, TOT_WORK_DAY, WORK_PAY, OT_PAY, "
        "NI_PAY, TRAF_PAY) VALUES ('202604', '2026-04-25', 'P0000001', '2026-04-01', '2026-04-10', 2, 150000, 10000, "
        "5000, 3000)");
    const QStringList fields { "R_NAME", "Y_01_CNT", "Y_02_CNT", "Y_02_A001_AMT", "Y_02_C004_AMT", "Y_02_TOT_AMT",
        "Y_03_CNT", "Y_03_A001_AMT", "Y_03_B022033REM", "Y_TOT_A021AMT", "Y_TOT_B011AMT", "Y_Z012AMT", "L_LAB_CNT_0",
        "L_PAY_BASI_0", "L_PAY_OVER_0", "L_OT_TIME_0", "L_PENS_UNEM_0", "L_WORK_DAY_0", "L_LAB_CNT_02", "L_PAY_BASI_02",
        "L_WORK_DAY_02", "TOT_WORK_DAY", "WORK_PAY", "OT_PAY", "TRAF_PAY", "WORK_TIME", "WORK_OT_TIME" };
    const QStringList rows = run(payroll::monthlyCostStatement("202604", "2026-04-15", { "10000060" }), fields);
    EXPECT_EQ(rows,
        (QStringList { "객실팀|0|1|3000000|1000000|4000000|0|0|0|72000|0|0|1|1050000|40000|5.5|3000|22.5|1|300000|3|"
                       "0|0|0|0|0|0",
            "식음팀|0|1|2000000|0|2000000|1|900000|1.5|0|4000|7000|0|0|0|0|0|0|0|0|0|2|150000|15000|3000|15.5|1.5" }))
        << rows.join(u'\n').toStdString();
    // A month without any pay, wage or part-time rows gives no rows, not departments filled with
    // zeros.
    EXPECT_TRUE(run(payroll::monthlyCostStatement("202605", "2026-05-15", {}), { "R_NAME" }).isEmpty());
}

} // namespace
