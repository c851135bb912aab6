/*
 * Checks the payroll totals screen tab by tab: a test writes known pay rows to the database, runs
 * a search and compares the rows a tab then lists. The order is data first, then search(), then
 * tab(), because a tab shows what was stored when it was read, not what is stored now. Both
 * helpers work on one screen per test, so a second search() starts from the page the first one
 * left in front. A derived fixture adds accounting departments, pay lines and labourers for the
 * tabs that total by department or class.
 */
#include "PayStatFixture.h"

#include "database/procs/payroll/PayRun.h"
#include "payroll/statistics/QDS180.h"
#include "platform/db/DbError.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

#include <QRadioButton>
#include <QTabWidget>

using namespace insa;

namespace {

// Shared helpers for the screen's tests. Its own setup adds no data, so each test first builds the
// staff, pay headers and results it needs.
class QDS180Test : public test::PayStatTest
{
protected:
    // Runs a search and returns the screen. `kind` is an index from 0 to 3 into the radio buttons
    // below, not a stored kind code: 3 picks kind03, which lists the staff of kind '06'. There is
    // no range check.
    TfrmQDS180 *search(const char *code = "01", const char *month = "202604", int kind = 0)
    {
        // The screen is opened once and then reused. Reopening it here would lose the record of
        // which tabs were read, which the once-per-search test depends on.
        if (!m_screen)
            m_screen = open<TfrmQDS180>();
        QRadioButton *kinds[]
            = { m_screen->kinds.all, m_screen->kinds.kind01, m_screen->kinds.kind02, m_screen->kinds.kind03 };
        // The kind has to be set before searchRun(), so that the search runs with it.
        kinds[kind]->setChecked(true);
        searchRun(m_screen.data(), month, code, "급여");
        return m_screen;
    }
    // Returns one string per row, the fields joined by "|" in the order asked for, with the total
    // row last where the tab has one. search() must have run before, as m_screen is used without a
    // null check.
    QStringList tab(const char *suffix, const QStringList &fields)
    {
        // Coming to the front is what makes an unread tab load, so this precedes tabData(). If the
        // page is already in front nothing changes here, and the rows are those the search itself
        // read.
        m_screen->pgcPay->setCurrentWidget(m_screen->tabSheet(QLatin1String(suffix)));
        return listed(m_screen->tabData(QLatin1String(suffix)), fields);
    }
    // Null until the first search(). Being a QPointer, it also turns null if the screen is
    // destroyed, and the next search() would then open a new one.
    QPointer<TfrmQDS180> m_screen;
};

// Pay totals per employee in department order with the total row; a tab is read once per search;
// "촉탁직" is kind '06'; the tab numbers and suffixes.
TEST_F(QDS180Test, ReadsTheTabInFrontOncePerSearch)
{
    company();
    for (const auto &r : { std::pair { "10000031", 3000000 }, { "10000040", 2000000 }, { "10000050", 1000000 },
             { "10000060", 5000000 } }) {
        result("202604", "01", r.first, r.second, 0);
        allowance("202604", "01", r.first, "A001", r.second);
    }
    // A leave allowance outside the leave rule leaves the total.
    exec("UPDATE QD110MS SET PAY_RCAL_YN = 'Y' WHERE EMP_NO = '10000040'");
    allowance("202604", "01", "10000040", "C002", 100000);
    TfrmQDS180 *f = search();
    EXPECT_EQ(f->PayTabNo(), 2);
    EXPECT_EQ(f->PayTabNo(QStringLiteral("tshClsCode")), 15);
    // A name that matches no tab gives the same 2 as the call without an argument.
    EXPECT_EQ(f->PayTabNo(QStringLiteral("tshNone")), 2);
    EXPECT_EQ(f->PayTabSuffix(14), QStringLiteral("FamPay"));
    EXPECT_EQ(f->PayTabSuffix(1), QStringLiteral("Emp"));
    const QStringList fields { "EMP_NO", "ANN_AFF_DEPT_NAME", "ALLW_A001_AMT", "PAY_ALLW_TOT_AMT" };
    QStringList rows = tab("Emp", fields);
    ASSERT_EQ(rows.size(), 5) << rows.join(u'\n').toStdString();
    // The A001 column adds up to 11000000. The pay total is 100000 lower because 10000040 counts
    // as 2000000 - 100000 (its C002) = 1900000.
    EXPECT_EQ(rows.last(), QStringLiteral("　|합계|11000000|10900000"));
    rows.removeLast();
    // Sorting makes the comparison independent of row order, so the content is checked here but
    // the department order is not. The total row was checked and removed first.
    rows.sort();
    EXPECT_EQ(rows,
        (QStringList { "10000031|객실팀|3000000|3000000", "10000040|식음팀|2000000|1900000",
            "10000050|식음팀|1000000|1000000", "10000060|객실팀|5000000|5000000" }));
    // Tag is the tab's read mark: 1 once its rows have been read since the search, 0 while it has
    // not been in front.
    EXPECT_EQ(f->tabSheet(QStringLiteral("Emp"))->property("Tag").toInt(), 1);
    EXPECT_EQ(f->tabSheet(QStringLiteral("Incm"))->property("Tag").toInt(), 0) << "only the tab in front is read";

    // An employee added after the search shows whether a tab is read again: the old list has 4
    // employees and the total, 5 rows, and a fresh one has 6.
    staff("10000070", "02", "3100");
    result("202604", "01", "10000070", 1000, 0);
    // Another tab has to come to the front in between, otherwise going back to Emp would be no
    // page change and would prove nothing.
    tab("Luni", { "EMP_NO" });
    EXPECT_EQ(tab("Emp", fields).size(), 5) << "brought back to the front, the tab is not read again";
    search();
    EXPECT_EQ(tab("Emp", fields).size(), 6) << "a new search reads it again";

    search("01", "202604", 3);
    EXPECT_EQ(tab("Emp", { "EMP_NO" }), (QStringList { "10000050", "　" })) << "촉탁직 is kind '06'";
    screenshot(f, QStringLiteral("QDS180"));
}

// Regular pay takes the departments at the period's end, other pay codes at each row's pay date.
TEST_F(QDS180Test, TakesDepartmentsAtTheAsOfDate)
{
    company();
    header("202604", "02");
    // Moved to 객실팀 after the period's end (2026-04-15), before the pay date 2026-04-25.
    order("10000040", "3100", "2026-04-20", "2026042001");
    // Covers all posts of the employee, including the one just added, so the kind is the same
    // whichever post the date selects.
    exec("UPDATE QA140HS SET ANN_KIND_CODE = '02' WHERE EMP_NO = '10000040'");
    result("202604", "01", "10000040", 2000000, 0);
    result("202604", "02", "10000040", 1000000, 0);
    search("01");
    EXPECT_EQ(tab("Emp", { "EMP_NO", "ANN_AFF_DEPT_NAME" }).first(), QStringLiteral("10000040|식음팀"));
    search("02");
    EXPECT_EQ(tab("Emp", { "EMP_NO", "ANN_AFF_DEPT_NAME" }).first(), QStringLiteral("10000040|객실팀"));
}

// Pension grades and standard monthly incomes; the pension total covers every earlier month of
// the pay code, the employment insurance only the calendar year.
TEST_F(QDS180Test, ShowsTheInsuranceTabs)
{
    company();
    // Two pension grades valid from 2026-01-01. The middle of grade 1 is 1024999.5, and the tab
    // shows 1020000 for it; the top grade shows 5680000, which is not the middle of its range.
    exec("INSERT INTO QH012MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO) VALUES ('2026-01-01', 1, 1000000, 1049999), "
         "('2026-01-01', 45, 5530000, 99999999)");
    for (const char *e : { "10000031", "10000040", "10000060" })
        result("202604", "01", e, 1000000, 0);
    // Each further month or pay code needs its own header and result before deductions are added
    // to it.
    for (const auto &r : { std::pair { "202512", "01" }, { "202603", "01" }, { "202604", "02" } }) {
        header(r.first, r.second);
        result(r.first, r.second, "10000031", 1000000, 0);
    }
    deductionRem("202512", "01", "10000031", "B021", 40000, "1");
    deductionRem("202603", "01", "10000031", "B021", 45000, "1");
    deductionRem("202604", "01", "10000031", "B021", 45000, "1");
    deductionRem("202604", "01", "10000031", "B022", 1000, "");
    // The same month under pay code '02'. The odd amount 99999 would stand out in the pension sums
    // if pay codes were mixed; the 777 of A021 below does the same for employment insurance.
    deductionRem("202604", "02", "10000031", "B021", 99999, "1");
    deductionRem("202604", "01", "10000060", "B021", 250000, "45");
    deductionRem("202604", "01", "10000040", "B022", 500, "");
    for (const char *ym : { "202512", "202603", "202604" })
        deductionRem(ym, "01", "10000031", "A021", 10000, "");
    deductionRem("202604", "02", "10000031", "A021", 777, "");
    for (const auto &d :
        { std::pair { "A011", 30000 }, { "A012", 3000 }, { "C001", 15000 }, { "D001", 1000 }, { "D002", 2000 } })
        deductionRem("202604", "01", "10000031", d.first, d.second, "");
    search();
    // All three employees have a pay result, but only the one with income tax deductions is
    // listed: 30000 + 3000 = 33000.
    EXPECT_EQ(tab("Incm", { "EMP_NO", "PAY_ALLW_TOT_AMT", "DEDU_A011_AMT", "DEDU_A012_AMT", "DEDU_INCM_TOT_AMT" }),
        (QStringList { "10000031|1000000|30000|3000|33000", "　|1000000|30000|3000|33000" }));
    EXPECT_EQ(tab("Luni", { "EMP_NO", "DEDU_C001_AMT" }), (QStringList { "10000031|15000", "　|15000" }));
    EXPECT_EQ(tab("Aff1", { "EMP_NO", "DEDU_D_AMT" }), (QStringList { "10000031|3000", "　|3000" }));
    QStringList rows = tab("Npns", { "EMP_NO", "DEDU_NPNS_GRADE", "STND_AMT", "DEDU_B02_YM_AMT", "DEDU_B02_TOT_AMT" });
    ASSERT_EQ(rows.size(), 4);
    // The month's column is 46000 + 500 + 250000 = 296500, and the running column is 131000 + 500
    // + 250000 = 381500.
    EXPECT_EQ(rows.takeLast(), QStringLiteral("　|||296500|381500"));
    rows.sort();
    // For 10000031 the month is B021 45000 + B022 1000 = 46000, and the running total adds 40000
    // and 45000 from the earlier months to reach 131000. 10000040 has B022 without B021, so it is
    // listed with grade and standard amount 0.
    EXPECT_EQ(rows,
        (QStringList {
            "10000031|1|1020000|46000|131000", "10000040|0|0|500|500", "10000060|45|5680000|250000|250000" }));
    // Three months of 10000 are stored, but the total is 20000: December belongs to 2025, so it is
    // neither added nor shown in the column for month 12.
    EXPECT_EQ(
        tab("Eins", { "EMP_NO", "DEDU_A021_TOT_AMT", "DEDU_A021_03_AMT", "DEDU_A021_04_AMT", "DEDU_A021_12_AMT" }),
        (QStringList { "10000031|20000|10000|10000|0", "　|20000|10000|10000|0" }));
}

// Long-service candidates: kind '02' reaching 3 years in the period, regular pay only, with the
// latest earlier long-service allowance. Family members no longer qualifying.
TEST_F(QDS180Test, ListsLongServiceAndFamilyAllowance)
{
    company();
    result("202604", "01", "10000040", 1000000, 0);
    header("202604", "02");
    result("202604", "02", "10000040", 1000000, 0);
    // Three years from 2023-04-01 are complete on 2026-04-01, the date the tab gives as the start.
    // 10000060 gets the same date and must stay off the list.
    exec("UPDATE QA010MS SET EMP_WORK_BGN_DATE = '2023-04-01' WHERE EMP_NO IN ('10000040', '10000060')");
    for (const char *ym : { "202602", "202603" }) {
        header(ym, "01");
        result(ym, "01", "10000040", 1000000, 0);
    }
    line("202602", "01", "10000040", "B005", 40000, "");
    line("202603", "01", "10000040", "B005", 50000, "");
    search();
    const QStringList fields { "EMP_NO", "CONT_YEAR", "APPL_BGN_DATE", "ALLW_B005_AMT" };
    // The amount is the 50000 of March, not the 40000 of February and not their sum. The total row
    // leaves the years and the date blank.
    EXPECT_EQ(tab("Cont", fields), (QStringList { "10000040|3|2026-04-01|50000", "　|||50000" }));
    search("02");
    // The same employee has a result under '02' as well, so the empty list comes from the pay code
    // and not from missing pay. An empty tab has no total row either.
    EXPECT_TRUE(tab("Cont", fields).isEmpty());
    search("01", "202604", 1);
    EXPECT_TRUE(tab("Cont", fields).isEmpty()) << "임원";
    search("01", "202604", 3);
    EXPECT_TRUE(tab("Cont", fields).isEmpty()) << "촉탁직";

    item("QD020MS", "ALLW", "C005");
    exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES "
         "('10000040', '01', 'C005', '2020-01-01', 20000)");
    code("Q018", "11", "자녀", "11");
    code("Q018", "06", "배우자", "06");
    // Twenty on 2026-01-01, still marked for the allowance; a younger child; a spouse.
    exec("INSERT INTO QA020MS (EMP_NO, FAM_SEQ_NO, FAM_SOC_ID, FAM_REL_CODE, FAM_NAME, FAM_PAY_YN) VALUES "
         "('10000040', 1, FN_ZA010MS_03('0601013000000'), '11', '첫째', 'Y'), "
         "('10000040', 2, FN_ZA010MS_03('1001014000000'), '11', '둘째', 'Y'), "
         "('10000040', 3, FN_ZA010MS_03('5001012000000'), '06', '배우자', 'Y')");
    search();
    // Only the child who has turned 20 is listed, with PAY_YN 'N' although the stored mark is
    // still 'Y'. The identity number is cut after its seventh digit, and this tab adds no total
    // row.
    EXPECT_EQ(tab("FamPay", { "EMP_NO", "FAM_REL_NAME", "FAM_NAME", "FAM_SOC_ID", "FAM_AGE", "PAY_YN" }),
        (QStringList { "10000040|자녀|첫째|060101-3|20|N" }));
}

// The excluded employees (information value 51) stay on the pay totals and the income tax and
// leave every other employee tab.
TEST_F(QDS180Test, LeavesTheExcludedEmployeesOffTheTabsThatExcludeThem)
{
    company();
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('51', '10000031')");
    exec("INSERT INTO QH012MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO) VALUES ('2026-01-01', 1, 1000000, 1049999)");
    exec("INSERT INTO QH011MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO) VALUES ('2026-01-01', 1, 1000000, 1049999)");
    // Both employees get the same pay and one deduction for each insurance, tax and dues tab, so
    // any difference between them on a tab comes from the exclusion alone.
    for (const char *e : { "10000031", "10000040" }) {
        result("202604", "01", e, 1000000, 0);
        for (const char *d : { "A011", "B011", "B021", "A021", "C001", "D001" })
            deductionRem("202604", "01", e, d, 1000, "1");
    }
    search();
    const struct
    {
        const char *suffix;
        // Whether the excluded employee is expected on the tab.
        bool listed;
    } cases[] = { { "Emp", true }, { "Incm", true }, { "Npns", false }, { "Hins", false }, { "Eins", false },
        { "Luni", false }, { "Aff1", false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.suffix);
        const QStringList rows = tab(c.suffix, { "EMP_NO" });
        // The other employee has to be there: without this check an empty tab would pass every
        // case that expects the excluded one to be missing.
        EXPECT_TRUE(rows.contains(QStringLiteral("10000040"))) << rows.join(u' ').toStdString();
        EXPECT_EQ(rows.contains(QStringLiteral("10000031")), c.listed) << rows.join(u' ').toStdString();
    }
}

// Pay of April 2026 for four employees charged to three accounting departments, plus two
// labourers. The expected figures in the tests below are sums of these rows, so changing an amount
// here changes several tests.
class QDS180AggregateTest : public QDS180Test
{
protected:
    void SetUp() override
    {
        QDS180Test::SetUp();
        company();
        accDept("5100", "원가1", 1);
        accDept("5200", "판관1", 2, "P");
        // Its one charged employee, 10000050, is of kind '06', which makes this the department the
        // accounting tab leaves out.
        accDept("5300", "원가3", 3);
        const struct
        {
            const char *emp, *acc;
            qint64 basic;
        } rows[] = { { "10000031", "5100", 3000000 }, { "10000060", "5100", 5000000 }, { "10000040", "5200", 2000000 },
            { "10000050", "5300", 1000000 } };
        for (const auto &r : rows) {
            // The last argument is the accounting department the pay is charged to; it is
            // independent of the employee's own HR department.
            result("202604", "01", r.emp, r.basic, 0, "N", "N", r.acc);
            line("202604", "01", r.emp, "A001", r.basic, "");
        }
        line("202604", "01", "10000031", "B033", 100000, "10");
        line("202604", "01", "10000031", "B022", 20000, "2");
        line("202604", "01", "10000031", "C003", 30000, "1.5");
        line("202604", "01", "10000031", "C004", 500000, "");
        line("202604", "01", "10000031", "B051", 40000, "2");
        line("202604", "01", "10000031", "B023", 10000, "");
        // Carries the ledger exclusion mark as its remark, so its 50000 must not appear in any
        // sum.
        line("202604", "01", "10000031", "B001", 50000, "대장제외");
        line("202604", "01", "10000040", "Z012", 7000, "");
        deductionRem("202604", "01", "10000031", "A021", 9000, "");
        // Labourers: two counted in 5100 on the 15th (the second moves after it).
        exec("INSERT INTO QG010MS (LAB_NO) VALUES ('L0000001'), ('L0000002')");
        exec("INSERT INTO QG060MS (LAB_NO, STAN_DATE, ACCT_DEPT) VALUES ('L0000001', '2026-01-01', '5100'), "
             "('L0000002', '2026-01-01', '5100'), ('L0000002', '2026-04-16', '5200')");
        exec("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_PAYM_AMOU, TOT_OT_AMOU, TOT_NI_AMOU) VALUES "
             "('202604', 'L0000001', 2000000, 100000, 50000), ('202604', 'L0000002', 1000000, 0, 0)");
        // Only the first row counts for April: 2 + 1 = 3 hours. The 5 hours of 2026-04-16 fall
        // after the period's end on the 15th.
        exec("INSERT INTO QG100MS (LAB_NO, LAB_DATE, OT_TIME, NI_TIME) VALUES ('L0000001', '2026-03-20', 2, 1), "
             "('L0000001', '2026-04-16', 5, 0)");
        exec("INSERT INTO QG130MS (OCCU_MONT, DEPT_CODE, PENS_ANNU, WORK_DAY, HOLI_DAY) VALUES "
             "('202604', '5100', 9000, 20, 2)");
    }
};

// The accounting-department totals with the labourers' cost of regular pay; a department of
// kind-'06' staff alone is left out; a line kept off the ledger counts nowhere.
TEST_F(QDS180AggregateTest, TotalsByAccountingDepartment)
{
    search();
    const QStringList fields { "R_NAME", "ACC_DEPT_TYPE_NAME", "Y_01_CNT", "Y_01_TOT_AMT", "Y_02_CNT", "Y_02_A001_AMT",
        "Y_02_B022033AMT", "Y_02_B022033REM", "Y_02_C003_AMT", "Y_02_C003_REM", "Y_02_OTH_AMT", "Y_02_TOT_AMT",
        "N_02_B023_CNT", "N_02_B023_AMT", "Y_TOT_A021AMT", "L_LAB_CNT", "L_PAY_BASI", "L_PAY_OVER", "L_OT_TIME",
        "L_PENS_ANNU", "L_WORK_DAY", "Y_Z012AMT" };
    QStringList rows = tab("Acc", fields);
    ASSERT_EQ(rows.size(), 3) << rows.join(u'\n').toStdString();
    // Overtime joins B033 and B022: 100000 + 20000 = 120000, and 10 + 2 = 12 hours. The other
    // amount is B051 alone.
    EXPECT_TRUE(rows.at(0).startsWith(QStringLiteral("원가1|원가|1|5000000|1|3000000|120000|12|30000|1.5|40000|")))
        << rows.at(0).toStdString();
    // The total is 3000000 + 120000 + 30000 + 500000 + 40000 = 3690000; B023 stays in its own
    // columns outside it. Labourers' basic pay is 3000000 less the 150000 of overtime and night
    // pay, and their days are 20 + 2 = 22.
    EXPECT_TRUE(rows.at(0).endsWith(QStringLiteral("|3690000|1|10000|9000|2|2850000|150000|3|9000|22|0")))
        << rows.at(0).toStdString();
    EXPECT_TRUE(rows.at(1).startsWith(QStringLiteral("판관1|판관|0|0|1|2000000|"))) << rows.at(1).toStdString();
    EXPECT_TRUE(rows.at(1).endsWith(QStringLiteral("|0|0|0|0|0|0|0|7000"))) << rows.at(1).toStdString();
    EXPECT_TRUE(rows.at(2).startsWith(QStringLiteral("합계|")));

    // Another pay code: the same staff, no labourers' cost; 5100 stays for its labourers' days.
    header("202604", "02");
    // The employee is charged to 5200 here and to 5100 under '01', so the amount must follow the
    // record of the searched pay code.
    result("202604", "02", "10000031", 1000, 0, "N", "N", "5200");
    line("202604", "02", "10000031", "A001", 1000, "");
    search("02");
    rows = tab("Acc", { "R_NAME", "Y_02_A001_AMT", "L_LAB_CNT", "L_PAY_BASI", "L_WORK_DAY" });
    EXPECT_EQ(rows, (QStringList { "원가1|0|0|0|0", "판관1|1000|0|0|0", "합계|1000|0|0|0" }));
}

// A department without an HR or accounting flag is no accounting department.
TEST_F(QDS180AggregateTest, ListsOnlyFlaggedAccountingDepartments)
{
    exec("UPDATE QA160MS_DATE SET DEPT_AFF_YN = NULL WHERE DEPT_CODE = '5200'");
    search();
    // The department's employee also leaves the total row, which counts 1 and not 2.
    EXPECT_EQ(tab("Acc", { "R_NAME", "Y_02_CNT" }), (QStringList { "원가1|1", "합계|1" }));
}

// The fixed-statement tabs: A001 is fixed pay, lines kept off the ledger count nowhere, the
// six-day week has its own columns.
TEST_F(QDS180AggregateTest, TotalsByDepartmentAndClass)
{
    search();
    const QStringList fields { "AFF_DEPT_NAME", "INWON", "Y_BASIC_AMT", "PAY_NORM_AMT", "TOTAL", "Y_B033_CNT",
        "Y_B033_REM", "Y_B051_AMT", "Y_C003_AMT", "SUB_TOTAL" };
    // Fixed pay of the first row is 3000000 + 5000000 + 500000 (C004) + 10000 (B023) = 8510000.
    // SUB_TOTAL is 120000 + 40000 + 30000 = 190000, and the two make 8700000. The 7000 of Z012 is
    // in neither part, so the second row stays at 3000000.
    EXPECT_EQ(tab("Aff2", fields),
        (QStringList { "객실팀|2|8510000|6000000|8700000|1|10|40000|30000|190000",
            "식음팀|2|3000000|6000000|3000000|0|0|0|0|0",
            "합계|4|11510000|12000000|11700000|1|10|40000|30000|190000" }));
    // Kind '06' counts on these tabs, so 원가3 appears here although the accounting tab leaves it
    // out.
    QStringList both = tab("AccAff", { "AFF_DEPT_NAME", "ACC_DEPT_NAME", "INWON", "TOTAL" });
    EXPECT_EQ(both,
        (QStringList {
            "객실팀|원가1|2|8700000", "식음팀|판관1|1|2000000", "식음팀|원가3|1|1000000", "합계|    |4|11700000" }));
    EXPECT_EQ(
        tab("ClsCode", { "ANN_CLS_NAME", "INWON", "TOTAL" }), (QStringList { "1직급|4|11700000", "합계|4|11700000" }));
    search("01", "202604", 2);
    EXPECT_EQ(tab("Aff2", { "AFF_DEPT_NAME", "INWON" }), (QStringList { "객실팀|1", "식음팀|1", "합계|2" }));
}

// The post of the month 201904 is taken on the 25th; "전체" leaves out a kind not beginning
// with 0.
TEST_F(QDS180AggregateTest, TakesTheSpecialPostDateAndKindPrefix)
{
    header("201904", "01");
    // The two posts lie on either side of the 25th: the one of the 20th gives 객실팀, and the one of
    // the 28th would give 식음팀 if the month's end were used.
    order("10000040", "3100", "2019-04-20", "2019042001");
    order("10000040", "4100", "2019-04-28", "2019042801");
    exec("UPDATE QA140HS SET ANN_KIND_CODE = '02' WHERE EMP_NO = '10000040'");
    result("201904", "01", "10000040", 1000, 0);
    line("201904", "01", "10000040", "A001", 1000, "");
    search("01", "201904");
    EXPECT_EQ(tab("Aff2", { "AFF_DEPT_NAME", "INWON" }), (QStringList { "객실팀|1", "합계|1" }));

    // With kind '10' this employee drops out of 객실팀, which falls from 2 to 1, and the total from 4
    // to 3.
    exec("UPDATE QA140HS SET ANN_KIND_CODE = '10' WHERE EMP_NO = '10000060'");
    search();
    EXPECT_EQ(tab("Aff2", { "AFF_DEPT_NAME", "INWON" }), (QStringList { "객실팀|1", "식음팀|2", "합계|3" }));
}

// The worked pay run's meal allowance is non-taxable under its accounting department.
TEST_F(QDS180Test, ShowsTheNonTaxableAmounts)
{
    accDept("5100", "원가1", 1);
    db::Connection &c = db();
    c.beginIfNone();
    procs::payroll::runPayRun(c,
        { QStringLiteral("202604"), QStringLiteral("01"), QString(), QStringLiteral("2026-04-25"), QStringLiteral("N"),
            QStringLiteral("Y"), QStringLiteral("Y"), QString(), QString(), QStringLiteral("N"),
            QStringLiteral("10000001"), QStringLiteral("10.1.2.3") });
    c.commit();
    // Has to follow the pay run, which writes the records. Without a WHERE it charges all of them
    // to 5100, the department the tab groups them under.
    exec("UPDATE QD110MS SET PAY_ACC_DEPT_CODE = '5100'");
    search();
    EXPECT_EQ(tab("Ftax", { "R_NAME", "EMP_CNT", "FREETAX_FOOD", "TOT_PAY", "TOT" }),
        (QStringList { "원가1|1|200000|200000|200000", "합계|1|200000|200000|200000" }));
}

} // namespace
