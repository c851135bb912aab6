#include "database/procs/settlement/RetirementCalc.h"
#include "database/procs/settlement/RetirementFiling.h"
#include "database/procs/settlement/RetirementStatement.h"
#include "database/procs/settlement/SettlementLock.h"
#include "framework/lib/EmpSql.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "tests/settlement/RetirementFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>

using namespace insa::db;
using namespace insa::test;

namespace {

// The retirement settlement on a small company: the 2023 tax tables, an ordinary wage of
// 3,000,000, and settlement rows written the way the settlement screens leave them.
class RetirementCalcTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        insertRetirementTables(sql());
    }

    insa::test::ExecSql sql()
    {
        return [this](const QString &text) { exec(text); };
    }

    // An employee with the ordinary wage 3,000,000 whose leaver's pay is settled.
    void employee(const char *empNo, const char *workBgn = "2018-03-01")
    {
        insertLeaver(sql(), QLatin1String(empNo), QLatin1String(workBgn));
    }

    // The saved retirement row of R1's inputs: pay 3,300,000 for 30, 31 and 30 days, two bonuses of
    // 2,400,000 and an annual-leave allowance of 1,200,000; `extra` sets further columns.
    void savedRow(const char *empNo, const char *bgn, const char *end, const char *type = "1", const char *extra = "")
    {
        exec(QStringLiteral("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_CLOSE_YN, "
                            "RCAL_BGN_DATE, RCAL_END_DATE, RCAL_SAL_1_AMT, RCAL_SAL_1_DAY, RCAL_SAL_2_AMT, "
                            "RCAL_SAL_2_DAY, RCAL_SAL_3_AMT, RCAL_SAL_3_DAY, RCAL_BON_1_AMT, RCAL_BON_2_AMT, "
                            "RCAL_YVAC_ALOW, RCAL_HOLI_ALOW, RCAL_HONR_AMT, RCAL_RET_INSU_AMT, RCAL_OTH_PAYM_AMT, "
                            "RCAL_INTER_AMT, RCAL_INSU_YN) VALUES ('%1', '%3', '%4', 'N', 'N', '%2', '%3', 3300000, "
                            "30, 3300000, 31, 3300000, 30, 2400000, 2400000, 1200000, 0, 0, 0, 0, 0, 'N')")
                 .arg(empNo, bgn, end, type));
        if (*extra)
            exec(QStringLiteral(
                "UPDATE QE010MS SET %1 WHERE EMP_NO = '%2' AND RCAL_RET_DATE = '%3' AND RCAL_TYPE = '%4'")
                     .arg(extra, empNo, end, type));
    }

    void call(const QString &type, const QString &empNo, const QString &retDate, const QString &workDay = {})
    {
        StoredProc proc(db(), QStringLiteral("PR_QEI010_02"));
        proc.setParam(QStringLiteral("pTYPE"), type);
        proc.setParam(QStringLiteral("pRET_DATE"), retDate);
        proc.setParam(QStringLiteral("pEMP_NO"), empNo);
        proc.setParam(QStringLiteral("pWORK_DAY"), workDay);
        proc.setParam(QStringLiteral("pU_EMP_NO"), QStringLiteral("10000001"));
        proc.setParam(QStringLiteral("pU_IP"), QStringLiteral("10.0.0.9"));
        proc.execProc();
        // On PostgreSQL the server works the calculated row out again from the same inputs and
        // tables (insa_retirement_calc_mismatch, which refuses a user's calculated row that
        // differs): every example of these tests is worked both ways and must agree.
        if (onPostgres() && type != u"3")
            EXPECT_EQ(
                scalar(QStringLiteral("SELECT COALESCE(insa_retirement_calc_mismatch(to_jsonb(Q)), 'agrees') FROM "
                                      "QE010MS Q WHERE EMP_NO = '%1' AND RCAL_RET_DATE = '%2' AND RCAL_TYPE = '%3'")
                           .arg(empNo, retDate, type)),
                QStringLiteral("agrees"))
                << qPrintable(empNo) << ' ' << qPrintable(retDate);
    }

    // "COLUMN=value" of the listed columns of a row, space-separated.
    QString row(const char *table, const QString &empNo, const char *where, const QStringList &columns)
    {
        Query q(db(),
            QStringLiteral("SELECT %1 FROM %2 WHERE EMP_NO = :pEMP_NO AND %3")
                .arg(columns.join(QStringLiteral(", ")), QLatin1String(table), QLatin1String(where)));
        q.bind(QStringLiteral("pEMP_NO"), empNo).exec();
        if (!q.next())
            return QStringLiteral("no row");
        QStringList parts;
        for (int i = 0; i < columns.size(); ++i)
            parts << columns[i] + u'=' + q.str(i);
        return parts.join(u' ');
    }

    // The retirement income file of 2025 into `dir`, and the rows it lists.
    static insa::procs::settlement::RetirementFilingRun filingRun(const QTemporaryDir &dir)
    {
        return { dir.filePath(QStringLiteral("EA1234567.890")), QStringLiteral("2025"), QStringLiteral("2026-01-15"),
            { QStringLiteral("하린리조트"), QStringLiteral("김하린"), QStringLiteral("1234567890"),
                QStringLiteral("1101110123456"), QStringLiteral("225") },
            {}, QStringLiteral("10000001"), QStringLiteral("10.0.0.9") };
    }
    QVector<insa::procs::settlement::RetirementFilingRow> filingRows()
    {
        return insa::procs::settlement::retirementFilingRows(db(), QStringLiteral("2025"), {},
            EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.RCAL_RET_DATE"), true));
    }

    static int errorOf(const std::function<void()> &run)
    {
        try {
            run();
        } catch (const DbError &e) {
            return e.nativeCode();
        }
        return 0;
    }
};

const QStringList kServiceAndWage { "RCAL_CONT_YEAR", "RCAL_CONT_MON", "RCAL_CONT_DAY", "RCAL_RPT_CONT_YEAR",
    "RCAL_RPT_CONT_MON", "RCAL_TOT_YEAR", "RCAL_TOT_MON", "RCAL_PAY_AVG_AMT", "RCAL_RET_AMT", "RCAL_RATE" };
const QStringList kTax { "RCAL_RET_DAMT", "RCAL_CHANGE_AMT", "RCAL_CHANGE_DAMT", "RCAL_ASSE_STND_AMT",
    "RCAL_TAX_YEAR_AVG_AMT", "RCAL_TAX_AMT", "RCAL_INTER_TAX", "RCAL_TAX_CALC_INCM_AMT", "RCAL_BANK_TAX",
    "RCAL_TAX_REAL_INCM_AMT", "RCAL_TAX_CALC_RESD_AMT", "RCAL_RET_REAL_AMT" };

TEST_F(RetirementCalcTest, TheWorkedExamplesOfTheRetirementSettlement)
{
    const struct
    {
        const char *name;
        const char *workBgn;
        const char *bgn;
        const char *extra;
        const char *wage;
        const char *tax;
    } cases[] = {
        { "R1", "2018-03-01", "2018-03-01", "",
            "RCAL_CONT_YEAR=7 RCAL_CONT_MON=4 RCAL_CONT_DAY=0 RCAL_RPT_CONT_YEAR=8 RCAL_RPT_CONT_MON=88 "
            "RCAL_TOT_YEAR=8 RCAL_TOT_MON=88 RCAL_PAY_AVG_AMT=3758241 RCAL_RET_AMT=27584464 RCAL_RATE=7.34",
            "RCAL_RET_DAMT=11000000 RCAL_CHANGE_AMT=24876696 RCAL_CHANGE_DAMT=18126017 RCAL_ASSE_STND_AMT=6750679 "
            "RCAL_TAX_YEAR_AVG_AMT=405040 RCAL_TAX_AMT=270026 RCAL_INTER_TAX=0 RCAL_TAX_CALC_INCM_AMT=270026 "
            "RCAL_BANK_TAX=0 RCAL_TAX_REAL_INCM_AMT=270020 RCAL_TAX_CALC_RESD_AMT=27000 RCAL_RET_REAL_AMT=27287444" },
        { "R1b", "2018-03-01", "2018-03-01", "RCAL_INSU_YN = 'Y', RCAL_BANK_AMT = 20000000",
            "RCAL_CONT_YEAR=7 RCAL_CONT_MON=4 RCAL_CONT_DAY=0 RCAL_RPT_CONT_YEAR=8 RCAL_RPT_CONT_MON=88 "
            "RCAL_TOT_YEAR=8 RCAL_TOT_MON=88 RCAL_PAY_AVG_AMT=3758241 RCAL_RET_AMT=27584464 RCAL_RATE=7.34",
            "RCAL_RET_DAMT=11000000 RCAL_CHANGE_AMT=24876696 RCAL_CHANGE_DAMT=18126017 RCAL_ASSE_STND_AMT=6750679 "
            "RCAL_TAX_YEAR_AVG_AMT=405040 RCAL_TAX_AMT=270026 RCAL_INTER_TAX=0 RCAL_TAX_CALC_INCM_AMT=270026 "
            "RCAL_BANK_TAX=195781 RCAL_TAX_REAL_INCM_AMT=74240 RCAL_TAX_CALC_RESD_AMT=7420 "
            "RCAL_RET_REAL_AMT=27502804" },
        { "R4", "2016-01-01", "2023-01-01", "RCAL_INTER_AMT = 20000000",
            "RCAL_CONT_YEAR=2 RCAL_CONT_MON=6 RCAL_CONT_DAY=0 RCAL_RPT_CONT_YEAR=3 RCAL_RPT_CONT_MON=30 "
            "RCAL_TOT_YEAR=10 RCAL_TOT_MON=114 RCAL_PAY_AVG_AMT=3758241 RCAL_RET_AMT=9390456 RCAL_RATE=2.5",
            "RCAL_RET_DAMT=15000000 RCAL_CHANGE_AMT=17268547 RCAL_CHANGE_DAMT=13561128 RCAL_ASSE_STND_AMT=3707419 "
            "RCAL_TAX_YEAR_AVG_AMT=222445 RCAL_TAX_AMT=185370 RCAL_INTER_TAX=100000 RCAL_TAX_CALC_INCM_AMT=85370 "
            "RCAL_BANK_TAX=0 RCAL_TAX_REAL_INCM_AMT=85370 RCAL_TAX_CALC_RESD_AMT=8530 RCAL_RET_REAL_AMT=9296556" },
    };
    int serial = 0;
    for (const auto &c : cases) {
        const QString empNo = QStringLiteral("1020000%1").arg(++serial);
        employee(qPrintable(empNo), c.workBgn);
        // R4's interim settlement of 2022, taxed 100,000, is the only one in his service.
        exec(QStringLiteral("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_TAX_CALC_AMT) "
                            "VALUES ('%1', '2022-12-31', '2', '%2', 100000)")
                 .arg(empNo, QLatin1String(serial == 3 ? "Y" : "N")));
        savedRow(qPrintable(empNo), c.bgn, "2025-06-30", "1", c.extra);
        call(QStringLiteral("1"), empNo, QStringLiteral("2025-06-30"));
        const char *where = "RCAL_TYPE = '1'";
        EXPECT_EQ(row("QE010MS", empNo, where, kServiceAndWage), c.wage) << c.name;
        EXPECT_EQ(row("QE010MS", empNo, where, kTax), c.tax) << c.name;
        EXPECT_EQ(row("QE010MS", empNo, where, { "RCAL_CALC_YN", "RCAL_MNG_NO", "U_EMP_NO", "U_IP" }),
            QStringLiteral("RCAL_CALC_YN=Y RCAL_MNG_NO=2025000%1 U_EMP_NO=10000001 U_IP=10.0.0.9").arg(serial))
            << c.name;
    }
}

// The statement's "1＋2+3" (averageWageParts) from the stored row: the 30-day shares over the days
// the calculation kept add up to the average wage it used, unless the ordinary wage set it.
TEST_F(RetirementCalcTest, TheWageFollowsTheDaysTheOrdinaryWageAndTheYearOfService)
{
    // Each case is one employee's saved row and its working days; the columns after the call, and
    // the statement's days, three shares and whether the ordinary wage set the average.
    const struct
    {
        const char *bgn;
        const char *extra;
        const char *workDay;
        const char *expected;
        const char *statement;
    } cases[] = {
        // The user's days replace the 91 days of the pay months (1 is trunc(30 x 118,800,000 /
        // 1,140) = 3,126,315 plus what the truncations left over).
        { "2018-03-01", "", "95", "RCAL_PAY_AVG_AMT=3600000 RCAL_RET_AMT=26423013 RCAL_RET_TOT_AMT=26423013",
            "95: 3126316 + 473684 + 0 = 3600000" },
        // Pay below the ordinary wage: the average wage is 30 x 8 x 3,000,000 / 209.
        { "2018-03-01",
            "RCAL_SAL_1_AMT = 1000000, RCAL_SAL_2_AMT = 1000000, RCAL_SAL_3_AMT = 1000000, RCAL_BON_1_AMT = 0, "
            "RCAL_BON_2_AMT = 0, RCAL_YVAC_ALOW = 0",
            "", "RCAL_PAY_AVG_AMT=3444976 RCAL_RET_AMT=25285180 RCAL_RET_TOT_AMT=25285180",
            "91: 989010 + 0 + 0 < 3444976 (ordinary wage)" },
        // No pay days stored: the days from three months before the day after E.
        { "2018-03-01", "RCAL_SAL_1_DAY = 0, RCAL_SAL_2_DAY = 0, RCAL_SAL_3_DAY = 0", "",
            "RCAL_PAY_AVG_AMT=3758241 RCAL_RET_AMT=27584464 RCAL_RET_TOT_AMT=27584464",
            "91: 3263736 + 494505 + 0 = 3758241" },
        // An accumulated-leave allowance of 300,000 for the three months: 30 x 12 x 300,000 / 1,092.
        { "2018-03-01", "RCAL_HOLI_ALOW = 300000", "",
            "RCAL_PAY_AVG_AMT=3857142 RCAL_RET_AMT=28310371 RCAL_RET_TOT_AMT=28310371",
            "91: 3263736 + 494505 + 98901 = 3857142" },
        // Less than a year of service: no retirement pay, the extra payments stay.
        { "2024-07-02", "RCAL_HONR_AMT = 5000000, RCAL_OTH_PAYM_AMT = 100000", "",
            "RCAL_PAY_AVG_AMT=3758241 RCAL_RET_AMT=0 RCAL_RET_TOT_AMT=5100000", "91: 3263736 + 494505 + 0 = 3758241" },
        // Exactly a year.
        { "2024-07-01", "", "", "RCAL_PAY_AVG_AMT=3758241 RCAL_RET_AMT=3758241 RCAL_RET_TOT_AMT=3758241",
            "91: 3263736 + 494505 + 0 = 3758241" },
    };
    int serial = 0;
    for (const auto &c : cases) {
        const QString empNo = QStringLiteral("1020000%1").arg(++serial);
        employee(qPrintable(empNo));
        savedRow(qPrintable(empNo), c.bgn, "2025-06-30", "1", c.extra);
        call(QStringLiteral("1"), empNo, QStringLiteral("2025-06-30"), QString::fromUtf8(c.workDay));
        EXPECT_EQ(row("QE010MS", empNo, "RCAL_TYPE = '1'", { "RCAL_PAY_AVG_AMT", "RCAL_RET_AMT", "RCAL_RET_TOT_AMT" }),
            c.expected)
            << serial;
        Query stored(db(),
            QStringLiteral("SELECT RCAL_SAL_TOT_AMT, RCAL_BON_TOT_AMT, RCAL_YVAC_ALOW, RCAL_HOLI_ALOW, RCAL_AVG_DAY, "
                           "RCAL_PAY_AVG_AMT FROM QE010MS WHERE EMP_NO = :pEMP_NO AND RCAL_TYPE = '1'"));
        stored.bind(QStringLiteral("pEMP_NO"), empNo).exec();
        ASSERT_TRUE(stored.next());
        insa::procs::settlement::AverageWageFigures figures;
        figures.payTotal = stored.int64(0);
        figures.bonusTotal = stored.int64(1);
        figures.annualLeave = stored.int64(2);
        figures.accumulatedLeave = stored.int64(3);
        figures.days = static_cast<int>(stored.int64(4));
        figures.averageWage = stored.int64(5);
        const auto parts = insa::procs::settlement::averageWageParts(figures);
        EXPECT_EQ(QStringLiteral("%1: %2 + %3 + %4 %5 %6%7")
                      .arg(figures.days)
                      .arg(parts.pay)
                      .arg(parts.bonusLeave)
                      .arg(parts.accumulated)
                      .arg(parts.floored ? QStringLiteral("<") : QStringLiteral("="))
                      .arg(figures.averageWage)
                      .arg(parts.floored ? QStringLiteral(" (ordinary wage)") : QString()),
            QString::fromUtf8(c.statement))
            << serial;
    }
    // A row calculated before the days were kept shows no shares.
    EXPECT_EQ(insa::procs::settlement::averageWageParts({ 9900000, 4800000, 0, 0, 0, 3758241 }).pay, 0);
}

// Service counted as the Civil Act counts a period of years: hired on 29 February 2024, the first
// year ends on 28 February 2025 (2025 has no 29 February). Leaving that day is one year (n = 1),
// a day earlier under one year with no retirement pay; the ordinary starts stay as they were.
// Pay 3,559,808 a month over December to February (90 days) is an average wage of 3,559,808:
// 366 days give 3,569,560, taxed (3,569,560 - 1,000,000) x 12 = 30,834,720 converted, less
// 21,700,832, at 6 % = 548,033, / 12 = 45,669 -> 45,660 (counted as two years: 5,660).
TEST_F(RetirementCalcTest, ALeapDayHireServesHisFirstYearOnTheLastDayOfFebruary)
{
    const QString pay = QStringLiteral(
        "RCAL_SAL_1_AMT = 3559808, RCAL_SAL_1_DAY = 31, RCAL_SAL_2_AMT = 3559808, RCAL_SAL_2_DAY = 31, "
        "RCAL_SAL_3_AMT = 3559808, RCAL_SAL_3_DAY = 28, RCAL_BON_1_AMT = 0, RCAL_BON_2_AMT = 0, RCAL_YVAC_ALOW = 0");
    const struct
    {
        const char *bgn;
        const char *end;
        const char *service;
        const char *pay;
    } cases[] = {
        { "2024-02-29", "2025-02-28",
            "RCAL_CONT_YEAR=1 RCAL_CONT_MON=0 RCAL_CONT_DAY=0 RCAL_RPT_CONT_YEAR=1 RCAL_RPT_CONT_MON=12 "
            "RCAL_TOT_YEAR=1 RCAL_TOT_MON=12",
            "RCAL_RET_AMT=3569560 RCAL_RET_DAMT=1000000 RCAL_TAX_AMT=45669 RCAL_TAX_REAL_INCM_AMT=45660" },
        { "2024-02-29", "2025-02-27",
            "RCAL_CONT_YEAR=0 RCAL_CONT_MON=11 RCAL_CONT_DAY=30 RCAL_RPT_CONT_YEAR=1 RCAL_RPT_CONT_MON=12 "
            "RCAL_TOT_YEAR=1 RCAL_TOT_MON=12",
            "RCAL_RET_AMT=0 RCAL_RET_DAMT=0 RCAL_TAX_AMT=0 RCAL_TAX_REAL_INCM_AMT=0" },
        { "2024-03-01", "2025-02-28",
            "RCAL_CONT_YEAR=1 RCAL_CONT_MON=0 RCAL_CONT_DAY=0 RCAL_RPT_CONT_YEAR=1 RCAL_RPT_CONT_MON=12 "
            "RCAL_TOT_YEAR=1 RCAL_TOT_MON=12",
            "RCAL_RET_AMT=3559808 RCAL_RET_DAMT=1000000 RCAL_TAX_AMT=45435 RCAL_TAX_REAL_INCM_AMT=45430" },
        { "2023-03-01", "2024-02-28",
            "RCAL_CONT_YEAR=0 RCAL_CONT_MON=11 RCAL_CONT_DAY=28 RCAL_RPT_CONT_YEAR=1 RCAL_RPT_CONT_MON=12 "
            "RCAL_TOT_YEAR=1 RCAL_TOT_MON=12",
            "RCAL_RET_AMT=0 RCAL_RET_DAMT=0 RCAL_TAX_AMT=0 RCAL_TAX_REAL_INCM_AMT=0" },
    };
    int serial = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.bgn) + ".." + c.end);
        const QString empNo = QStringLiteral("1020000%1").arg(++serial);
        employee(qPrintable(empNo), c.bgn);
        savedRow(qPrintable(empNo), c.bgn, c.end, "1", qPrintable(pay));
        call(QStringLiteral("1"), empNo, QLatin1String(c.end));
        EXPECT_EQ(row("QE010MS", empNo, "RCAL_TYPE = '1'",
                      { "RCAL_CONT_YEAR", "RCAL_CONT_MON", "RCAL_CONT_DAY", "RCAL_RPT_CONT_YEAR", "RCAL_RPT_CONT_MON",
                          "RCAL_TOT_YEAR", "RCAL_TOT_MON" }),
            QLatin1String(c.service));
        EXPECT_EQ(row("QE010MS", empNo, "RCAL_TYPE = '1'",
                      { "RCAL_RET_AMT", "RCAL_RET_DAMT", "RCAL_TAX_AMT", "RCAL_TAX_REAL_INCM_AMT" }),
            QLatin1String(c.pay));
    }
}

TEST_F(RetirementCalcTest, AnInterimSettlementIsCalculatedInItsOwnRow)
{
    employee("10200001");
    savedRow("10200001", "2018-03-01", "2025-06-30", "2");
    call(QStringLiteral("2"), QStringLiteral("10200001"), QStringLiteral("2025-06-30"));
    EXPECT_EQ(
        row("QE010MS", "10200001", "RCAL_TYPE = '2'", { "RCAL_RET_AMT", "RCAL_TAX_REAL_INCM_AMT", "RCAL_CALC_YN" }),
        "RCAL_RET_AMT=27584464 RCAL_TAX_REAL_INCM_AMT=270020 RCAL_CALC_YN=Y");
}

TEST_F(RetirementCalcTest, ARerunKeepsTheManagementNumber)
{
    employee("10200001");
    savedRow("10200001", "2018-03-01", "2025-06-30");
    call(QStringLiteral("1"), QStringLiteral("10200001"), QStringLiteral("2025-06-30"));
    exec("UPDATE QE010MS SET RCAL_CALC_YN = 'N', RCAL_RET_AMT = 0");
    call(QStringLiteral("1"), QStringLiteral("10200001"), QStringLiteral("2025-06-30"));
    EXPECT_EQ(row("QE010MS", "10200001", "RCAL_TYPE = '1'", { "RCAL_MNG_NO", "RCAL_RET_AMT" }),
        "RCAL_MNG_NO=20250001 RCAL_RET_AMT=27584464");
    EXPECT_EQ(scalar("SELECT LAST_NO FROM ZX950MS WHERE SEQ_KIND = 'RCAL' AND SEQ_PREFIX = '2025'"), "1");
    // A December date takes its number from its own year too.
    employee("10200002");
    savedRow("10200002", "2018-03-01", "2025-12-20");
    call(QStringLiteral("1"), QStringLiteral("10200002"), QStringLiteral("2025-12-20"));
    EXPECT_EQ(scalar("SELECT RCAL_MNG_NO FROM QE010MS WHERE EMP_NO = '10200002'"), "20250002");
}

// A settlement belongs to the calendar year of its date, from 16 December on as well: its number
// and receipt carry that year, that year's file lists, marks and unmarks it, and a filed
// settlement of that year, and of no other, locks it.
TEST_F(RetirementCalcTest, ADecemberSettlementBelongsToItsCalendarYear)
{
    namespace rules = insa::procs::settlement;
    employee("10200001");
    employee("10200002");
    exec("UPDATE QA010MS SET EMP_EXEPT_YN = 'N'");
    QTemporaryDir dir;
    const rules::RetirementFilingRun run = filingRun(dir);
    const QString y2025 = QStringLiteral("2025"), y2026 = QStringLiteral("2026");
    for (const char *day : { "2025-12-15", "2025-12-16", "2025-12-31" }) {
        SCOPED_TRACE(day);
        const QString date = QLatin1String(day);
        exec("DELETE FROM QE010MS");
        exec("DELETE FROM ZX950MS");
        savedRow("10200001", "2018-03-01", day);
        exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_CLOSE_YN) VALUES "
             "('10200002', '2025-01-01', '2', 'Y', 'Y')");
        EXPECT_EQ(errorOf([&] { call(QStringLiteral("1"), QStringLiteral("10200001"), date); }), 20603);
        exec("UPDATE QE010MS SET RCAL_RET_DATE = '2026-01-01' WHERE EMP_NO = '10200002'");
        call(QStringLiteral("1"), QStringLiteral("10200001"), date);
        EXPECT_EQ(row("QE010MS", "10200001", "RCAL_TYPE = '1'", { "RCAL_CALC_YN", "RCAL_MNG_NO" }),
            "RCAL_CALC_YN=Y RCAL_MNG_NO=20250001");
        const rules::AttributionPeriod receipt = rules::attributionPeriod(QStringLiteral("2018-03-01"), date);
        EXPECT_EQ(receipt.from, (rules::DateParts { y2025, QStringLiteral("01"), QStringLiteral("01") }));
        EXPECT_EQ(receipt.to, (rules::DateParts { y2025, QStringLiteral("12"), date.right(2) }));

        exec("DELETE FROM QE010MS WHERE EMP_NO = '10200002'");
        const QVector<rules::RetirementFilingRow> rows = filingRows();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rules::writeRetirementFile(db(), run, rows), 1);
        EXPECT_TRUE(rules::retirementFileMarked(db(), y2025));
        EXPECT_FALSE(rules::retirementFileMarked(db(), y2026));
        // Its mark locks every settlement of 2025, of either type, and none of 2024 or 2026.
        EXPECT_TRUE(rules::filedSettlementInWindow(db(), QStringLiteral("2025-01-01"), QStringLiteral("1")));
        EXPECT_TRUE(rules::filedSettlementInWindow(db(), QStringLiteral("2025-06-30"), QStringLiteral("2")));
        EXPECT_FALSE(rules::filedSettlementInWindow(db(), QStringLiteral("2024-12-31"), QStringLiteral("2")));
        EXPECT_FALSE(rules::filedSettlementInWindow(db(), QStringLiteral("2026-01-01"), QStringLiteral("1")));
        EXPECT_EQ(rules::cancelRetirementFiling(db(), y2026, QStringLiteral("10000001"), {}), 0);
        EXPECT_EQ(rules::cancelRetirementFiling(db(), y2025, QStringLiteral("10000001"), {}), 1);
        EXPECT_FALSE(rules::retirementFileMarked(db(), y2025));
    }
}

// A text longer than its field is cut to fit, and the writer tells its caller whose and where:
// the pension account's institution (50 characters stored) in the 30 bytes of record D.
TEST_F(RetirementCalcTest, TheFilingReturnsTheTextsCutToFit)
{
    namespace rules = insa::procs::settlement;
    const QString bank = QStringLiteral("하린퇴직연금증권 개인형퇴직연금계좌"); // 37 bytes in CP949
    employee("10200001");
    employee("10200002");
    savedRow("10200001", "2018-03-01", "2025-06-30");
    savedRow("10200002", "2018-03-01", "2025-06-30", "1",
        "RCAL_INSU_YN = 'Y', RCAL_BANK_AMT = 20000000, RCAL_BANK_NO = '123', RCAL_BANK_ACC = '1002-3'");
    exec(QStringLiteral("UPDATE QE010MS SET RCAL_BANK_NAME = '%1' WHERE EMP_NO = '10200002'").arg(bank));
    for (const char *empNo : { "10200001", "10200002" })
        call(QStringLiteral("1"), QLatin1String(empNo), QStringLiteral("2025-06-30"));
    exec("UPDATE QA010MS SET EMP_EXEPT_YN = 'N'");
    QTemporaryDir dir;
    rules::FilingWarnings warnings;
    EXPECT_EQ(rules::writeRetirementFile(db(), filingRun(dir), filingRows(), &warnings), 2);
    EXPECT_EQ(warnings,
        (rules::FilingWarnings { { QStringLiteral("10200002"), QStringLiteral("D-9"),
            QStringLiteral("field 9: \"%1\" cut to 30 bytes").arg(bank), bank, true } }));
}

TEST_F(RetirementCalcTest, RefusalsWriteNothing)
{
    employee("10200001");
    employee("10200002");
    savedRow("10200001", "2018-03-01", "2025-06-30");
    const struct
    {
        const char *name;
        const char *setUp;
        const char *type;
        const char *empNo;
        const char *date;
        const char *workDay;
        int error;
    } cases[] = {
        { "type", "", "4", "10200001", "2025-06-30", "", 20601 },
        { "no row", "", "1", "10200001", "2025-05-31", "", 20602 },
        { "never saved", "UPDATE QE010MS SET RCAL_CALC_YN = NULL WHERE EMP_NO = '10200001'", "1", "10200001",
            "2025-06-30", "", 20605 },
        { "filed in the window",
            "INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CLOSE_YN) VALUES ('10200002', "
            "'2025-01-01', '2', 'Y')",
            "1", "10200001", "2025-06-30", "", 20603 },
        { "pay not settled", "DELETE FROM QD110MS WHERE EMP_NO = '10200001'", "1", "10200001", "2025-06-30", "",
            20604 },
        { "working days 0", "", "1", "10200001", "2025-06-30", "0", 20606 },
        { "working days 367", "", "1", "10200001", "2025-06-30", "367", 20606 },
        { "working days text", "", "1", "10200001", "2025-06-30", "9O", 20606 },
        { "no tax rates", "DELETE FROM QH025MS", "1", "10200001", "2025-06-30", "", 20607 },
        { "no converted-pay deduction", "DELETE FROM QH027MS", "1", "10200001", "2025-06-30", "", 20607 },
        { "no pay day", "", "3", "10200001", "2025-06-30", "", 20608 },
        { "date", "", "1", "10200001", "2025-06-31", "", 20609 },
        { "number", "", "1", "1020001", "2025-06-30", "", 20610 },
    };
    for (const auto &c : cases) {
        db().startTransaction();
        if (*c.setUp)
            exec(QString::fromUtf8(c.setUp));
        EXPECT_EQ(errorOf([&] {
            call(QString::fromUtf8(c.type), QString::fromUtf8(c.empNo), QString::fromUtf8(c.date),
                QString::fromUtf8(c.workDay));
        }),
            c.error)
            << c.name;
        EXPECT_EQ(row("QE010MS", "10200001", "RCAL_TYPE = '1'", { "RCAL_MNG_NO", "RCAL_RET_AMT", "U_IP" }),
            "RCAL_MNG_NO= RCAL_RET_AMT= U_IP=")
            << c.name;
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZX950MS"), "0") << c.name;
        db().rollback();
    }
}

// A period payroll opens for a new simplified table carries no retirement figures; a retirement
// after it still finds each table by its own date, and a table missing on the date is named with
// where to load it.
TEST_F(RetirementCalcTest, EachTableIsFoundByTheRetirementDate)
{
    exec("INSERT INTO QH020MS (FROM_DATE, RESD_RATE) VALUES ('2026-03-01', 10)");
    const insa::procs::settlement::RetirementTaxTables tables
        = insa::procs::settlement::readRetirementTaxTables(db(), QStringLiteral("2026-06-30"));
    ASSERT_EQ(tables.service.size(), 4);
    EXPECT_EQ(tables.service.at(1).base + tables.service.at(1).add * (8 - tables.service.at(1).exceYear), 11000000);
    EXPECT_EQ(tables.rates.size(), 3);
    EXPECT_EQ(tables.converted.size(), 3);
    const struct
    {
        const char *setUp;
        const char *message;
    } cases[] = {
        { "DELETE FROM QH024MS",
            "QH024MS 퇴직소득공제 을(를) 2026-06-30 이전의 적용시작일로 소득세율 화면(QHI020)에서 등록하세요." },
        { "DELETE FROM QH025MS",
            "QH025MS 퇴직과세표준세율 을(를) 2026-06-30 이전의 적용시작일로 소득세율 화면(QHI020)에서 등록하세요." },
        { "DELETE FROM QH027MS",
            "QH027MS RCHG 환산급여공제 을(를) 2026-06-30 이전의 적용시작일로 입력하세요(법정 기준값 QH027MS, 운영 "
            "문서의 입력 방법)." },
    };
    for (const auto &c : cases) {
        db().startTransaction();
        exec(QString::fromUtf8(c.setUp));
        try {
            insa::procs::settlement::readRetirementTaxTables(db(), QStringLiteral("2026-06-30"));
            ADD_FAILURE() << c.setUp;
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(),
                QStringLiteral("ORA-20607: [2026-06-30] 퇴직소득 세율 자료가 존재하지 않습니다.\r")
                    + QString::fromUtf8(c.message));
        }
        db().rollback();
    }
}

TEST_F(RetirementCalcTest, ThePreviewTakesTheLastPayMonthsFromPayroll)
{
    // Pay day 16; the leaver's settlement run 202507 pays 1,500,000 and an annual-leave allowance
    // of 480,000, which counts neither as pay of the month nor as annual-leave allowance.
    employee("10200001", "2022-07-01");
    insertPreviewPayroll(sql(), QStringLiteral("10200001"));
    exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_BGN_DATE, RCAL_END_DATE) VALUES ('10200001', "
         "'2025-06-30', '1', '2022-07-01', '2025-06-30')");

    call(QStringLiteral("3"), QStringLiteral("10200001"), QStringLiteral("2025-06-30"));

    QStringList months;
    for (int n = 1; n <= 4; ++n)
        for (const char *part : { "YM", "FROM", "TO", "DAY", "AMT" })
            months << QStringLiteral("RCAL_SAL_%1_%2").arg(n).arg(QLatin1String(part));
    EXPECT_EQ(row("QE010TM", "10200001", "RCAL_TYPE = '1'", months),
        "RCAL_SAL_1_YM=202507 RCAL_SAL_1_FROM=2025-06-16 RCAL_SAL_1_TO=2025-06-30 RCAL_SAL_1_DAY=15 "
        "RCAL_SAL_1_AMT=1500000 "
        "RCAL_SAL_2_YM=202506 RCAL_SAL_2_FROM=2025-05-16 RCAL_SAL_2_TO=2025-06-15 RCAL_SAL_2_DAY=31 "
        "RCAL_SAL_2_AMT=3000000 "
        "RCAL_SAL_3_YM=202505 RCAL_SAL_3_FROM=2025-04-16 RCAL_SAL_3_TO=2025-05-15 RCAL_SAL_3_DAY=30 "
        "RCAL_SAL_3_AMT=3000000 "
        "RCAL_SAL_4_YM=202504 RCAL_SAL_4_FROM=2025-04-01 RCAL_SAL_4_TO=2025-04-15 RCAL_SAL_4_DAY=15 "
        "RCAL_SAL_4_AMT=1451612");
    EXPECT_EQ(row("QE010TM", "10200001", "RCAL_TYPE = '1'",
                  { "RCAL_SAL_TOT_AMT", "RCAL_BON_1_YM", "RCAL_BON_1_AMT", "RCAL_BON_1_RATE", "RCAL_BON_2_AMT",
                      "RCAL_BON_TOT_AMT", "RCAL_YVAC_ALOW", "RCAL_HOLI_ALOW", "RCAL_RET_DATE" }),
        "RCAL_SAL_TOT_AMT=8951612 RCAL_BON_1_YM=202412 RCAL_BON_1_AMT=1500000 RCAL_BON_1_RATE=50 RCAL_BON_2_AMT=0 "
        "RCAL_BON_TOT_AMT=1500000 RCAL_YVAC_ALOW=0 RCAL_HOLI_ALOW=0 RCAL_RET_DATE=2025-06-30");
    // The stored row is not touched, and a second preview replaces the first.
    EXPECT_EQ(scalar("SELECT COALESCE(RCAL_CALC_YN, '-') || COALESCE(RCAL_MNG_NO, '-') FROM QE010MS"), "--");
    call(QStringLiteral("3"), QStringLiteral("10200001"), QStringLiteral("2025-06-30"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QE010TM"), "1");
}

} // namespace
