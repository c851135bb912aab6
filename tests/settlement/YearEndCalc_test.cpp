#include "database/procs/settlement/YearEndCalc.h"
#include "database/procs/settlement/YearSatellites.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "tests/settlement/YearEndCalcFixture.h"

#include <functional>

using namespace insa::db;
using namespace insa::procs::settlement;

// Named, as the tests of one folder are compiled together.
namespace year_end_calc_test {

const QString kEmp = QStringLiteral("10300001");
const QString kOther = QStringLiteral("10300002");

class YearEndCalcTest : public insa::test::YearEndCalcData<insa::test::DbTest>
{
protected:
    void SetUp() override
    {
        YearEndCalcData::SetUp();
        employee(kEmp, QStringLiteral("정산일"), QStringLiteral("2015-03-02"));
        employee(kOther, QStringLiteral("정산이"), QStringLiteral("2016-03-02"));
    }

    // Runs the year's procedure as the screen does; returns pWARN.
    QString run(const QString &empNo, const QString &year, const QString &procYear = {}, const QString &type = {})
    {
        StoredProc proc(db(), yearEndRunProcName(procYear.isEmpty() ? year : procYear));
        proc.setParam("pEMP_NO", empNo);
        proc.setParam("pYCAL_YEAR", year);
        proc.setParam("pYCAL_TYPE", type);
        proc.setParam("pRE_CALC_YN", "N");
        proc.setParam("pU_EMP_NO", "10000001");
        proc.setParam("pU_IP", "10.0.0.1");
        // The births' count the calculation reads, which it also writes.
        const QString births = onPostgres() ? birthsDeclared(empNo, year) : QString();
        proc.execProc();
        if (onPostgres())
            expectServerAgrees(empNo, year, births);
        return proc.paramStr("pWARN");
    }

    QString birthsDeclared(const QString &empNo, const QString &year)
    {
        return scalar(QStringLiteral("SELECT COALESCE(MAX(YCAL_TAXD_22_FAM_BON_CNT)::text, 'NULL') FROM QE020MS"
                                     " WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'")
                          .arg(empNo, year));
    }

    // On PostgreSQL the server judges a calculated row by its own reckoning of the pay, the tax and
    // the credits from the declaration the calculation read (the row as written, its births' count
    // as it was): every worked example the calculation settles, the server takes as it is.
    void expectServerAgrees(const QString &empNo, const QString &year, const QString &births)
    {
        EXPECT_EQ(scalar(QStringLiteral(
                      "SELECT COALESCE(insa_year_end_result_mismatch(to_jsonb(A)), insa_year_end_tax_mismatch("
                      "to_jsonb(A) || jsonb_build_object('ycal_taxd_22_fam_bon_cnt', %3::numeric), to_jsonb(A)),"
                      " '') FROM QE020MS A WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2' AND YCAL_CALC_YN = 'Y'")
                             .arg(empNo, year, births)),
            QString())
            << empNo.toStdString() << " " << year.toStdString();
    }

    void expectColumns(const QString &year, std::initializer_list<std::pair<const char *, qint64>> expected)
    {
        for (const auto &[name, value] : expected)
            EXPECT_EQ(column(kEmp, year, QStringLiteral("YCAL_") + QLatin1String(name)), value)
                << name << " " << year.toStdString();
    }

    // The whole row as text, without the audit columns.
    QString rowText(const QString &empNo, const QString &year)
    {
        Query q(db(), QStringLiteral("SELECT * FROM QE020MS WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYCAL_YEAR"));
        q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pYCAL_YEAR"), year).exec();
        QStringList parts;
        if (q.next())
            for (int i = 0; i < q.fieldCount(); ++i)
                if (!q.field(i).name.startsWith(QLatin1String("U_")))
                    parts << q.field(i).name + u'=' + (q.isNull(i) ? QStringLiteral("NULL") : q.str(i));
        return parts.join(u';');
    }
};

TEST_F(YearEndCalcTest, TheSingleEmployeeChoosesItemizedCredits)
{
    singleEmployee(kEmp, QStringLiteral("2025"));
    EXPECT_EQ(run(kEmp, QStringLiteral("2025")), QString());
    expectColumns(QStringLiteral("2025"),
        { { "INCM_TOT_AMT", 36000000 }, { "FTAX_OTH_AMT", 2400000 }, { "INCM_DAMT", 10650000 },
            { "INCM_AMT", 25350000 }, { "HM1D_SELF_DAMT", 1500000 }, { "PENS_DAMT", 1620000 },
            { "SPCD_1_DAMT", 1600560 }, { "RSLT_INCM_AMT", 20629440 }, { "NTXD_4_DAMT", 1590000 },
            { "INCM_TAX_STND_AMT", 19039440 }, { "TAX_AMT", 1595916 }, { "TAXD_1_DAMT", 716000 },
            { "TAXD_11_PRAS_LDAMT", 360000 }, { "TAXD_12_GINS_TOT_DAMT", 96000 }, { "TAXD_TOT_AMT", 1172000 },
            { "STND_DTAX", 0 }, { "TAX_CALC_AMT", 423916 }, { "TAX_CALC_INCM_AMT", 423916 },
            { "TAX_CALC_RESD_AMT", 42391 }, { "TAX_PAYM_0_INCM_AMT", 1000000 }, { "TAX_RSLT_INCM_AMT", -576080 },
            { "TAX_RSLT_RESD_AMT", -57600 } });
    EXPECT_EQ(scalar("SELECT YCAL_CALC_YN || '/' || YCAL_MNG_NO FROM QE020MS WHERE EMP_NO = '10300001'"),
        QStringLiteral("Y/20250001"));
}

TEST_F(YearEndCalcTest, APreviousEmployerOfTheBaseDataIsSettledWithThisOne)
{
    singleEmployee(kEmp, QStringLiteral("2025"));
    const insa::database::CounterUser user { QStringLiteral("10000001"), QStringLiteral("10.0.0.1") };
    PreviousEmployerEntry employer;
    employer.compName = QStringLiteral("첫째상사");
    employer.busnNo = QStringLiteral("1248100998");
    // Pay 24,000,000, bonus 1,000,000, income tax 310,000, resident tax 31,000.
    employer.amounts = { 24000000, 1000000, 0, 310000, 31000, 0, 0, 0, 0, 0, 0, 0 };
    SavePreviousEmployer(db(), kEmp, QStringLiteral("2025"), 1, employer, user);
    run(kEmp, QStringLiteral("2025"));
    // Gross pay: 36,000,000 here + 25,000,000 there = 61,000,000.
    expectColumns(QStringLiteral("2025"),
        { { "WKIN_0_TOT_AMT", 36000000 }, { "WKIN_1_TOT_AMT", 25000000 }, { "WKIN_2_TOT_AMT", 0 },
            { "INCM_TOT_AMT", 61000000 }, { "TAX_PAYM_1_INCM_AMT", 310000 }, { "TAX_PAYM_1_RESD_AMT", 31000 } });

    // Emptied on the base data, the employer is gone from the next run.
    SavePreviousEmployer(db(), kEmp, QStringLiteral("2025"), 1, PreviousEmployerEntry {}, user);
    run(kEmp, QStringLiteral("2025"));
    expectColumns(QStringLiteral("2025"),
        { { "WKIN_1_TOT_AMT", 0 }, { "INCM_TOT_AMT", 36000000 }, { "TAX_PAYM_1_INCM_AMT", 0 } });
}

TEST_F(YearEndCalcTest, TheMidYearLeaverChoosesTheStandardCredit)
{
    midYearLeaver(kEmp, QStringLiteral("2025"));
    run(kEmp, QStringLiteral("2025"));
    expectColumns(QStringLiteral("2025"),
        { { "INCM_TOT_AMT", 21000000 }, { "INCM_AMT", 12600000 }, { "SPCD_1_HINS_AMT", 744000 },
            { "SPCD_1_EINS_AMT", 189000 }, { "SPCD_1_DAMT", 0 }, { "INCM_TAX_STND_AMT", 10155000 },
            { "TAX_AMT", 609300 }, { "TAXD_1_DAMT", 335115 }, { "STND_DTAX", 130000 }, { "TAX_CALC_AMT", 144185 },
            { "TAX_CALC_RESD_AMT", 14418 }, { "TAX_RSLT_INCM_AMT", -485810 }, { "TAX_RSLT_RESD_AMT", -48580 } });
}

// A foreign worker who chose the flat rate pays it on his pay with its tax-free parts: no
// deduction, reduction or credit of his declaration counts.
TEST_F(YearEndCalcTest, AFlatRateForeignWorkerTakesNoCredit)
{
    singleEmployee(kEmp, QStringLiteral("2025"));
    declare(kEmp, QStringLiteral("2025"), QStringLiteral("YCAL_FORG_SMPL_RATE_YN = 'Y', YCAL_TAXD_7_AMT = 500000"));
    run(kEmp, QStringLiteral("2025"));
    // (36,000,000 + 2,400,000) x 19 %.
    expectColumns(QStringLiteral("2025"),
        { { "INCM_TOT_AMT", 36000000 }, { "TAX_AMT", 7296000 }, { "TAXD_1_DAMT", 0 }, { "TAXD_7_DAMT", 0 },
            { "TAXD_11_PRAS_LDAMT", 0 }, { "TAXD_TOT_AMT", 0 }, { "TAX_CALC_AMT", 7296000 } });
}

TEST_F(YearEndCalcTest, TheFamilyOfTwoYears)
{
    struct Case
    {
        const char *year;
        qint64 child, calc, resd, result, resdResult;
    };
    const Case cases[] = { { "2025", 250000, 1986860, 198686, -1613140, -161310 },
        { "2024", 150000, 2086860, 208686, -1513140, -151310 } };
    for (const Case &c : cases) {
        const QString year = QLatin1String(c.year);
        family(kEmp, year);
        EXPECT_EQ(run(kEmp, year), QString());
        expectColumns(year,
            { { "INCM_TOT_AMT", 60000000 }, { "INCM_AMT", 47250000 }, { "HM1D_MATE_DAMT", 1500000 },
                { "HM1D_FAM_DAMT", 3000000 }, { "SPCD_4_1_1_DAMT", 960000 }, { "SPCD_4_1_DAMT", 960000 },
                { "NTXD_4_DAMT", 1710000 }, { "INCM_TAX_STND_AMT", 33212400 }, { "TAX_AMT", 3721860 },
                { "TAXD_1_DAMT", 660000 }, { "TAXD_21_REAR_CNT", 1 }, { "TAXD_6_DAMT", c.child },
                { "TAXD_12_GINS_TOT_DAMT", 120000 }, { "SPCD_2_DLMT_AMT", 1800000 }, { "SPCD_2_DAMT", 2700000 },
                { "TAXD_13_MEDI_LDAMT", 405000 }, { "SPCD_3_DAMT", 500000 }, { "TAXD_14_EDUC_LDAMT", 75000 },
                { "TAXD_16_6_DTRG_AMT", 1500000 }, { "TAXD_16_6_DAMT", 225000 }, { "SPCD_5_KNOW_DLMT_AMT", 14175000 },
                { "TAX_CALC_AMT", c.calc }, { "TAX_CALC_RESD_AMT", c.resd }, { "TAX_RSLT_INCM_AMT", c.result },
                { "TAX_RSLT_RESD_AMT", c.resdResult } });
    }
}

// A flagged figure the calculation uses is returned once; unused flagged figures are not.
TEST_F(YearEndCalcTest, TheMarriageCreditReturnsItsFlaggedFigure)
{
    singleEmployee(kEmp, QStringLiteral("2024"));
    person(
        kEmp, QStringLiteral("2024"), 1, QStringLiteral("0"), QStringLiteral("YCAL_MERRY_YN"), QStringLiteral("'1'"));
    RefreshCardSums(db(), kEmp, QStringLiteral("2024"), { QStringLiteral("10000001"), QString() });
    EXPECT_EQ(run(kEmp, QStringLiteral("2024")), QStringLiteral("MARRY"));
    EXPECT_EQ(column(kEmp, QStringLiteral("2024"), QStringLiteral("YCAL_SPCD_6_DAMT")), 500000);
    // 2023's card rates are flagged as well.
    singleEmployee(kEmp, QStringLiteral("2023"));
    EXPECT_EQ(run(kEmp, QStringLiteral("2023")), QStringLiteral("CARD"));
}

TEST_F(YearEndCalcTest, RefusalsWriteNothing)
{
    singleEmployee(kEmp, QStringLiteral("2025"));
    baseRow(kOther, QStringLiteral("2019"));
    struct Case
    {
        const char *what;
        std::function<void()> prepare;
        QString empNo, year;
        int code;
        QString message;
    };
    const Case cases[] = {
        { "wrong year", [] {}, kEmp, QStringLiteral("20x5"), 20635, QStringLiteral("정산년도를 제대로 입력하세요.") },
        { "no master row", [] {}, kOther, QStringLiteral("2025"), 20631,
            QStringLiteral("연말정산 기초자료가 존재하지 않습니다.") },
        { "no rates of the year", [] {}, kOther, QStringLiteral("2019"), 20634,
            QStringLiteral(
                "[2019]년 연말정산 세율 자료가 존재하지 않습니다.\rQH020MS PENS_LIMI 근로소득 세액공제 한도액 "
                "을(를) 2019-12-31 이전의 적용시작일로 소득세율 화면(QHI020)에서 등록하세요.") },
        { "cards of the persons differ",
            [this] {
                person(kEmp, QStringLiteral("2025"), 1, QStringLiteral("0"), QStringLiteral("YCAL_CARD_AMT"),
                    QStringLiteral("4800000"));
                declare(kEmp, QStringLiteral("2025"),
                    QStringLiteral("YCAL_NTXD_4_1_AMT = 5000000, YCAL_NTXD_4_3_AMT = 0, YCAL_NTXD_4_7_AMT = 0"));
            },
            kEmp, QStringLiteral("2025"), 20633,
            QStringLiteral("사원번호 : [10300001] 정산일\r카드관련 금액을 확인하세요.") },
        { "another employee's row is filed",
            [this] {
                baseRow(kOther, QStringLiteral("2025"), QStringLiteral("1"), QStringLiteral("Y"), QStringLiteral("Y"));
            },
            kEmp, QStringLiteral("2025"), 20632, QStringLiteral("파일생성이 완료되었으므로, 정산 할수 없습니다.") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const QString before = rowText(c.empNo, c.year);
        try {
            run(c.empNo, c.year, QStringLiteral("2024"));
            ADD_FAILURE() << "ran";
        } catch (const DbError &e) {
            EXPECT_EQ(e.nativeCode(), c.code);
            EXPECT_EQ(e.message(), QStringLiteral("ORA-%1: %2").arg(c.code).arg(c.message));
        }
        EXPECT_EQ(rowText(c.empNo, c.year), before);
    }
}

TEST_F(YearEndCalcTest, AnotherTypeDoesNothingAndARerunGivesTheSameRow)
{
    singleEmployee(kEmp, QStringLiteral("2025"));
    const QString untouched = rowText(kEmp, QStringLiteral("2025"));
    run(kEmp, QStringLiteral("2025"), {}, QStringLiteral("2"));
    EXPECT_EQ(rowText(kEmp, QStringLiteral("2025")), untouched);

    run(kEmp, QStringLiteral("2025"), {}, QStringLiteral("1"));
    const QString once = rowText(kEmp, QStringLiteral("2025"));
    EXPECT_NE(once, untouched);
    // Every run column is written.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QE020MS WHERE YCAL_TAXD_16_5_DAMT IS NULL OR YCAL_TAX_RSLT_SPC_AMT IS NULL"
                     " OR YCAL_SPCD_4_3_DTRG_AMT IS NULL"),
        QStringLiteral("0"));
    // Through the alias of another year and with pRE_CALC_YN "Y" alike.
    StoredProc again(db(), QStringLiteral("pr_qei130_01_2023"));
    for (const char *p : { "pEMP_NO", "pYCAL_YEAR", "pYCAL_TYPE", "pRE_CALC_YN", "pU_EMP_NO", "pU_IP" })
        again.setParam(QLatin1String(p), QString());
    again.setParam("pEMP_NO", kEmp);
    again.setParam("pYCAL_YEAR", "2025");
    again.setParam("pRE_CALC_YN", "Y");
    again.execProc();
    EXPECT_EQ(rowText(kEmp, QStringLiteral("2025")), once);
}

TEST_F(YearEndCalcTest, EveryYearWithFiguresHasItsName)
{
    EXPECT_EQ(yearEndRunProcNames(),
        (QStringList { "PR_QEI130_01_2020", "PR_QEI130_01_2021", "PR_QEI130_01_2022", "PR_QEI130_01_2023",
            "PR_QEI130_01_2024", "PR_QEI130_01_2025", "PR_QEI130_01_2026", "PR_QEI130_01_2027" }));
    for (const QString &name : yearEndRunProcNames())
        EXPECT_NE(ProcRegistry::instance().find(name), nullptr) << name.toStdString();
    singleEmployee(kEmp, QStringLiteral("2025"));
    run(kEmp, QStringLiteral("2025"), QStringLiteral("2025"));
    EXPECT_EQ(column(kEmp, QStringLiteral("2025"), QStringLiteral("YCAL_TAX_CALC_AMT")), 423916);
}

// The years around the 2023 card figures: 2022 settles a card user on its own card figures (W9,
// its rates flagged, as they hold only the basic transit rate), and 2026 on the figures in force since 2025
// even after payroll opened a period for the simplified table of 2026-03-01 (W5).
TEST_F(YearEndCalcTest, EveryYearSettlesOnTheFiguresOfItsLastDay)
{
    baseRow(kEmp, QStringLiteral("2022"));
    months(kEmp, QStringLiteral("2022"), 12, 3100000, 100000, 135000, 106380, 27000, 1000000, 100000);
    declare(kEmp, QStringLiteral("2022"),
        QStringLiteral("YCAL_NTXD_4_1_AMT = 12000000, YCAL_NTXD_4_3_AMT = 3000000, YCAL_NTXD_4_7_AMT = 600000,"
                       " YCAL_NTXD_2_AMT = 2400000, YCAL_SPCD_1_GINS_1_AMT = 800000"));
    EXPECT_EQ(run(kEmp, QStringLiteral("2022")), QStringLiteral("CARD"));
    expectColumns(QStringLiteral("2022"), { { "TAX_CALC_AMT", 773266 } });

    exec("INSERT INTO QH020MS (FROM_DATE, RESD_RATE, CHLD_DEDU_1) VALUES ('2026-03-01', 10, 20830)");
    singleEmployee(kEmp, QStringLiteral("2026"));
    EXPECT_EQ(run(kEmp, QStringLiteral("2026")), QString());
    expectColumns(QStringLiteral("2026"), { { "TAX_CALC_AMT", 423916 } });
}

// The accounts are settled into the row first and win over the typed amounts.
TEST_F(YearEndCalcTest, AnEmployeeWithAccountsIsSettledFromThem)
{
    singleEmployee(kEmp, QStringLiteral("2025"));
    declare(kEmp, QStringLiteral("2025"), QStringLiteral("YCAL_NTXD_2_AMT = 1000000"));
    exec("INSERT INTO QE024MS (YCAL_YEAR, EMP_NO, SEQ_NO, ANNU_RENO, ANNU_AMT) VALUES ('2025', '10300001', 1, '22',"
         " 2400000)");
    run(kEmp, QStringLiteral("2025"));
    expectColumns(QStringLiteral("2025"),
        { { "NTXD_2_AMT", 2400000 }, { "TAXD_11_PRAS_DAMT", 2400000 }, { "TAXD_11_PRAS_LDAMT", 360000 },
            { "TAX_CALC_AMT", 423916 } });
    EXPECT_EQ(scalar("SELECT YCAL_CALC_YN FROM QE020MS WHERE EMP_NO = '10300001'"), QStringLiteral("Y"));
}

// Housing: the lease repayment shares its cap with the subscription, interest is cut to the
// largest cap used; without the household flag nothing of it counts.
TEST_F(YearEndCalcTest, HousingDeductionsStayWithinTheirCaps)
{
    struct Case
    {
        const char *what, *household;
        qint64 subscription, lease, interest6M, interest10M;
        qint64 sub, leaseDed, interestDed, total;
    };
    const Case cases[] = {
        { "lease within the cap left by the subscription", "Y", 2400000, 10000000, 0, 0, 960000, 3040000, 0, 3040000 },
        { "interest columns cut to the largest cap", "Y", 0, 0, 7000000, 9000000, 0, 0, 10000000, 10000000 },
        { "no household", "N", 2400000, 10000000, 7000000, 0, 0, 0, 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM QE021DT");
        exec("DELETE FROM QE020MS");
        singleEmployee(kEmp, QStringLiteral("2025"));
        declare(kEmp, QStringLiteral("2025"),
            QStringLiteral("YCAL_HM1D_HOUSE_YN = '%1', YCAL_SPCD_4_1_1_AMT = %2, YCAL_SPCD_4_2_REFN_AMT = %3,"
                           " YCAL_SPCD_4_4_I_REFN_AMT = %4, YCAL_SPCD_4_3_I_REFN_AMT = %5")
                .arg(QLatin1String(c.household))
                .arg(c.subscription)
                .arg(c.lease)
                .arg(c.interest6M)
                .arg(c.interest10M));
        run(kEmp, QStringLiteral("2025"));
        expectColumns(QStringLiteral("2025"),
            { { "SPCD_4_1_DAMT", c.sub }, { "SPCD_4_2_DTRG_AMT", c.leaseDed }, { "SPCD_4_3_DTRG_AMT", c.interestDed },
                { "SPCD_4_DAMT", c.total } });
    }
}

// The additional personal deductions of 2020 to 2025: the woman's 500,000 (income up to
// 30,000,000), the single parent's 1,000,000 and never both; the deductions the law of those
// years no longer has (65 to 69, child rearing, long-term stock savings, long-term securities
// savings) and the uncaptioned NTXD_6 give nothing, whatever is declared. On the single employee of
// 2025 (itemized base 19,039,440, credits 716,000 + 360,000 + 96,000 = 1,172,000):
//   woman: base 18,539,440, tax 18,539,440 x 15 % - 1,260,000 = 1,520,916, earned credit
//   715,000 + 30 % x 220,916 = 781,274 capped at 716,000, decided 1,520,916 - 1,172,000 = 348,916;
//   single parent (woman declared too): base 18,039,440, tax 1,445,916, decided 273,916;
//   the lapsed items: decided 423,916 as without them.
TEST_F(YearEndCalcTest, AdditionalDeductionsOfTheYear)
{
    struct Case
    {
        const char *what, *declaration;
        qint64 woman, single, calc;
    };
    const Case cases[] = {
        { "woman", "YCAL_HM2D_WOMN_YN = 'Y'", 500000, 0, 348916 },
        { "single parent, not both", "YCAL_HM2D_WOMN_YN = 'Y', YCAL_HM2D_ONE_YN = 'Y'", 0, 1000000, 273916 },
        { "lapsed items",
            "YCAL_HM2D_OLD_CNT = 2, YCAL_HM2D_REAR_CNT = 1, YCAL_NTXD_6_AMT = 1000000, YCAL_NTXD_8_1_AMT = 1200000,"
            " YCAL_TAXD_4_AMT = 500000",
            0, 0, 423916 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM QE021DT");
        exec("DELETE FROM QE020MS");
        singleEmployee(kEmp, QStringLiteral("2025"));
        declare(kEmp, QStringLiteral("2025"), QLatin1String(c.declaration));
        run(kEmp, QStringLiteral("2025"));
        expectColumns(QStringLiteral("2025"),
            { { "HM2D_WOMN_DAMT", c.woman }, { "HM2D_ONE_DAMT", c.single }, { "HM2D_OLD_DAMT", 0 },
                { "HM2D_REAR_DAMT", 0 }, { "NTXD_6_DAMT", 0 }, { "NTXD_8_DAMT", 0 }, { "TAXD_4_DAMT", 0 },
                { "TAX_CALC_AMT", c.calc } });
    }
}

// The mortgage interest cap counts the subscription and lease-loan deductions already taken.
// 2025, pay 5,500,000 x 12 = 66,000,000 (no insurance, no pension, tax paid 3,000,000 and
// 300,000), head of household:
//   earned-income deduction 12,000,000 + 5 % x 21,000,000 = 13,050,000, income 52,950,000;
//   subscription 3,000,000 x 40 % = 1,200,000;
//   lease loan 5,000,000 x 40 % = 2,000,000 (within 4,000,000 - 1,200,000 = 2,800,000);
//   interest 19,500,000 (15 years, fixed and amortizing, cap 20,000,000) within
//   20,000,000 - 1,200,000 - 2,000,000 = 16,800,000 -> 16,800,000 (not 19,500,000);
//   base 52,950,000 - 1,500,000 self - 18,800,000 housing - 1,200,000 subscription = 31,450,000;
//   tax 31,450,000 x 15 % - 1,260,000 = 3,457,500 (the uncut interest gave 28,750,000 and
//   3,052,500: 405,000 too little);
//   earned credit 715,000 + 30 % x 2,157,500 = 1,362,250, capped at
//   max(660,000, 740,000 - 0.8 % x 33,000,000) = 660,000;
//   decided 3,457,500 - 660,000 = 2,797,500 (standard route: base 50,250,000, tax 6,300,000,
//   less 660,000 and 130,000); result 2,797,500 - 3,000,000 = -202,500, local 279,750 - 300,000 =
//   -20,250.
TEST_F(YearEndCalcTest, MortgageInterestSharesItsCapWithSubscriptionAndLease)
{
    const QString year = QStringLiteral("2025");
    baseRow(kEmp, year);
    months(kEmp, year, 12, 5500000, 0, 0, 0, 0, 3000000, 300000);
    declare(kEmp, year,
        QStringLiteral("YCAL_HM1D_HOUSE_YN = 'Y', YCAL_SPCD_4_1_1_AMT = 3000000, YCAL_SPCD_4_2_REFN_AMT = 5000000,"
                       " YCAL_SPCD_4_15_1_I_REFN_AMT = 19500000"));
    run(kEmp, year);
    expectColumns(year,
        { { "INCM_AMT", 52950000 }, { "SPCD_4_1_DAMT", 1200000 }, { "SPCD_4_2_DTRG_AMT", 2000000 },
            { "SPCD_4_15_1_I_REFN_DAMT", 16800000 }, { "SPCD_4_3_DTRG_AMT", 16800000 }, { "SPCD_4_DAMT", 18800000 },
            { "INCM_TAX_STND_AMT", 31450000 }, { "TAX_AMT", 3457500 }, { "TAXD_1_DAMT", 660000 },
            { "TAX_CALC_AMT", 2797500 }, { "TAX_RSLT_INCM_AMT", -202500 }, { "TAX_RSLT_RESD_AMT", -20250 } });
}

// The card deduction of the law's example: the additional limit of market, transit and culture
// spending, and culture counted as credit-card spending above 70M.
TEST_F(YearEndCalcTest, CardDeductionLimits)
{
    struct Case
    {
        qint64 monthly;
        qint64 expected;
    };
    // Ten months of pay: a total pay of 40M and of 80M.
    for (const Case &c : { Case { 4000000, 4700000 }, Case { 8000000, 2600000 } }) {
        exec("DELETE FROM QE021DT");
        exec("DELETE FROM QE020MS");
        baseRow(kEmp, QStringLiteral("2025"));
        months(kEmp, QStringLiteral("2025"), 10, c.monthly, 0, 0, 0, 0, 0, 0);
        declare(kEmp, QStringLiteral("2025"),
            QStringLiteral("YCAL_NTXD_4_1_AMT = 8000000, YCAL_NTXD_4_3_AMT = 15000000, YCAL_NTXD_4_11_AMT = 1000000,"
                           " YCAL_NTXD_4_16_AMT = 2000000, YCAL_NTXD_4_7_AMT = 1500000"));
        run(kEmp, QStringLiteral("2025"));
        EXPECT_EQ(column(kEmp, QStringLiteral("2025"), QStringLiteral("YCAL_NTXD_4_DAMT")), c.expected) << c.monthly;
    }
}

// The card limits of 2020 to 2022: the basic limit is the lower of its amount and 20 % of the
// total pay, and each additional category counts up to 1,000,000. 10,000,000 spent in traditional
// markets on a total pay of 12,000,000 (threshold 3,000,000): 7,000,000 x 40 % = 2,800,000; basic
// limit min(3,000,000, 2,400,000) = 2,400,000, the market's 400,000 above it within its 1,000,000
// -> 2,800,000. On 6,000,000 of pay (threshold 1,500,000): 3,400,000 gross; basic 1,200,000, the
// market adds 1,000,000 of the 2,200,000 above -> 2,200,000 (the sum of the caps gave 3,400,000).
// 2023 has neither rule: 8,500,000 at its market rate of 50 % = 4,250,000, within its 3,000,000
// basic limit and 3,000,000 additional limit. 25,000,000 in markets on 40,000,000 of pay
// (threshold 10,000,000): 6,000,000 gross, the basic 3,000,000 and the market's 1,000,000 (the sum
// of the caps gave 6,000,000).
TEST_F(YearEndCalcTest, CardLimitsOf2020To2022)
{
    const struct
    {
        const char *year;
        qint64 monthly, expected, market = 10000000;
    } cases[] = { { "2020", 1200000, 2800000 }, { "2021", 1200000, 2800000 }, { "2022", 1200000, 2800000 },
        { "2021", 600000, 2200000 }, { "2022", 600000, 2200000 }, { "2023", 600000, 4250000 },
        { "2021", 4000000, 4000000, 25000000 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.year) + " " + std::to_string(c.monthly));
        exec("DELETE FROM QE021DT");
        exec("DELETE FROM QE020MS");
        const QString year = QLatin1String(c.year);
        baseRow(kEmp, year);
        months(kEmp, year, 10, c.monthly, 0, 0, 0, 0, 0, 0);
        declare(kEmp, year, QStringLiteral("YCAL_NTXD_4_16_AMT = %1").arg(c.market));
        run(kEmp, year);
        EXPECT_EQ(column(kEmp, year, QStringLiteral("YCAL_NTXD_4_DAMT")), c.expected);
    }
}

// No card deduction of a year applies unless the year's spending exceeds its threshold, 25 % of
// the total pay (40,000,000: 10,000,000), not even the spending-increase bonus of 2021, 2022 and
// 2024 (10 %, 20 % and 10 % of what exceeds 105 % of last year's 6,000,000), and the tax is the
// tax without cards. Just above it the ordinary figures come back: 10,100,000 by credit card
// gives 100,000 x 15 % = 15,000 and the bonus on 10,100,000 - 6,300,000 = 3,800,000.
TEST_F(YearEndCalcTest, NoCardDeductionUpToTheThreshold)
{
    const struct
    {
        const char *year;
        qint64 spent, expected;
    } cases[] = { { "2021", 10000000, 0 }, { "2021", 10100000, 15000 + 380000 }, { "2022", 10000000, 0 },
        { "2022", 10100000, 15000 + 760000 }, { "2024", 9000000, 0 }, { "2024", 10000000, 0 },
        { "2024", 10100000, 15000 + 380000 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.year) + " " + std::to_string(c.spent));
        const QString year = QLatin1String(c.year);
        const auto runWith = [&](qint64 spent) {
            exec("DELETE FROM QE021DT");
            exec("DELETE FROM QE020MS");
            baseRow(kEmp, year);
            months(kEmp, year, 10, 4000000, 0, 0, 0, 0, 0, 0);
            declare(kEmp, year, QStringLiteral("YCAL_NTXD_4_1_AMT = %1, YCAL_NTXD_4_16_2020_AMT = 6000000").arg(spent));
            run(kEmp, year);
            return std::pair { column(kEmp, year, QStringLiteral("YCAL_NTXD_4_DAMT")),
                column(kEmp, year, QStringLiteral("YCAL_TAX_CALC_AMT")) };
        };
        const auto [withoutCards, taxWithoutCards] = runWith(0);
        EXPECT_EQ(withoutCards, 0);
        const auto [deduction, tax] = runWith(c.spent);
        EXPECT_EQ(deduction, c.expected);
        if (c.expected == 0)
            EXPECT_EQ(tax, taxWithoutCards);
        else
            EXPECT_LT(tax, taxWithoutCards);
    }
}

// The share of last year's spending above which the year's increase counts is a row of the yearly
// figures (CARD_INCR), read by the calculation and the server's reckoning alike: the employee of
// 2024 above (10,100,000 by credit card, last year 6,000,000) gets 15,000 and 10 % of what exceeds
// that share: at 105 % 3,800,000, at 110 % 3,500,000, at 170 % nothing. Without the row the run
// stops and writes nothing.
TEST_F(YearEndCalcTest, TheShareOfLastYearsSpendingIsARowOfTheTable)
{
    const QString year = QStringLiteral("2024");
    const struct
    {
        int rate;
        qint64 expected;
    } cases[] = { { 105, 15000 + 380000 }, { 110, 15000 + 350000 }, { 170, 15000 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rate);
        exec(QStringLiteral("UPDATE QH027MS SET RATE = %1 WHERE PARM_CODE = 'CARD_INCR'").arg(c.rate));
        exec("DELETE FROM QE021DT");
        exec("DELETE FROM QE020MS");
        baseRow(kEmp, year);
        months(kEmp, year, 10, 4000000, 0, 0, 0, 0, 0, 0);
        declare(kEmp, year, QStringLiteral("YCAL_NTXD_4_1_AMT = 10100000, YCAL_NTXD_4_16_2020_AMT = 6000000"));
        run(kEmp, year);
        EXPECT_EQ(column(kEmp, year, QStringLiteral("YCAL_NTXD_4_DAMT")), c.expected);
    }
    exec("DELETE FROM QH027MS WHERE PARM_CODE = 'CARD_INCR'");
    EXPECT_THROW(run(kEmp, year), DbError);
    EXPECT_EQ(column(kEmp, year, QStringLiteral("YCAL_NTXD_4_DAMT")), 15000);
}

// The caps of the old mortgages, the venture shares and the donation carry-over years are rows of
// the yearly figures: a changed row changes the calculation, and on PostgreSQL the server's own
// reckoning of the row alike (run() asks it). The single employee of 2025 (income 25,350,000,
// deductions before these 1,500,000 + 1,620,000 + 1,600,560, cards 1,590,000) with the household
// flag, 8,000,000 of interest on a loan taken up to 2011, 1,000,000 invested in a fund, and
// statutory donations carried over from 2014 (500,000) and 2018 (300,000):
//   seeded: interest within 6,000,000, the fund at 10 % = 100,000, ten years carry 2018's alone;
//     base 25,350,000 - 3,120,000 - 7,600,560 - 1,690,000 = 12,939,440;
//   cap 7,000,000, share 20 %, eleven years: 7,000,000, 200,000 and both carry-overs (800,000);
//     base 25,350,000 - 3,120,000 - 8,600,560 - 1,790,000 = 11,839,440.
TEST_F(YearEndCalcTest, TheFiguresOfOldLoansVenturesAndCarryOversAreRowsOfTheTable)
{
    const QString year = QStringLiteral("2025");
    singleEmployee(kEmp, year);
    declare(kEmp, year,
        QStringLiteral("YCAL_HM1D_HOUSE_YN = 'Y', YCAL_SPCD_4_4_I_REFN_AMT = 8000000, YCAL_NTXD_3_1_AMT = 1000000,"
                       " YCAL_SPCD_5_ALL_OLD_AMT = 500000, YCAL_SPCD_5_ALL_OLD_5_AMT = 300000"));
    // The caps of the old loans and the venture shares are figures no source confirms yet.
    EXPECT_EQ(run(kEmp, year), QStringLiteral("HOUS_OLD, VENT, VENT_SHARE"));
    expectColumns(year,
        { { "SPCD_4_3_1_DAMT", 6000000 }, { "SPCD_4_3_DTRG_AMT", 6000000 }, { "NTXD_3_DAMT", 100000 },
            { "SPCD_5_ALL_DAMT", 300000 }, { "TAXD_16_2_DTRG_AMT", 300000 }, { "INCM_TAX_STND_AMT", 12939440 } });

    exec("UPDATE QH027MS SET LIMIT_AMT = 7000000 WHERE PARM_CODE = 'HOUS_OLD' AND SEQ_NO = 1");
    exec("UPDATE QH027MS SET RATE = 20 WHERE PARM_CODE = 'VENT_SHARE' AND SEQ_NO = 1");
    exec("UPDATE QH027MS SET LIMIT_AMT = 11 WHERE PARM_CODE = 'DON_CARRY'");
    run(kEmp, year);
    expectColumns(year,
        { { "SPCD_4_3_1_DAMT", 7000000 }, { "SPCD_4_3_DTRG_AMT", 7000000 }, { "NTXD_3_DAMT", 200000 },
            { "SPCD_5_ALL_DAMT", 800000 }, { "TAXD_16_2_DTRG_AMT", 800000 }, { "INCM_TAX_STND_AMT", 11839440 } });

    // Without the rows nothing is guessed: the run stops and writes nothing.
    exec("DELETE FROM QH027MS WHERE PARM_CODE = 'DON_CARRY'");
    EXPECT_THROW(run(kEmp, year), DbError);
    EXPECT_EQ(column(kEmp, year, QStringLiteral("YCAL_SPCD_5_ALL_DAMT")), 800000);
}

// The share of the income within which the employee-ownership donations count and the credit rate
// of the interest of the housing loans of 1995 to 1997 are rows of the yearly figures as well. The
// single employee of 2025 (income 25,350,000, tax left after his credits 423,916): 8,000,000
// donated to the employee-ownership association counts up to 30 % of the income, 7,605,000, at
// 20 % up to 5,070,000; 1,000,000 of interest gives 300,000, at 20 % 200,000.
TEST_F(YearEndCalcTest, TheDonationShareAndTheInterestCreditAreRowsOfTheTable)
{
    const struct
    {
        const char *declaration, *code, *column;
        qint64 seeded, changed;
    } cases[] = {
        { "YCAL_SPCD_5_KNOW_4_AMT = 8000000", "DON_ESOP", "YCAL_TAXD_16_4_DTRG_AMT", 7605000, 5070000 },
        { "YCAL_TAXD_3_AMT = 1000000", "HOUS_CRD", "YCAL_TAXD_3_DAMT", 300000, 200000 },
    };
    const QString year = QStringLiteral("2025");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        exec("DELETE FROM QE021DT");
        exec("DELETE FROM QE020MS");
        exec(QStringLiteral("UPDATE QH027MS SET RATE = 30 WHERE PARM_CODE = '%1'").arg(QLatin1String(c.code)));
        singleEmployee(kEmp, year);
        declare(kEmp, year, QLatin1String(c.declaration));
        EXPECT_EQ(run(kEmp, year), QLatin1String(c.code));
        EXPECT_EQ(column(kEmp, year, QLatin1String(c.column)), c.seeded);
        exec(QStringLiteral("UPDATE QH027MS SET RATE = 20 WHERE PARM_CODE = '%1'").arg(QLatin1String(c.code)));
        run(kEmp, year);
        EXPECT_EQ(column(kEmp, year, QLatin1String(c.column)), c.changed);
    }
}

} // namespace year_end_calc_test
