#include "database/procs/common/WorkMonth.h"
#include "database/procs/payroll/Figures.h"
#include "database/procs/payroll/PaidMonth.h"
#include "database/procs/payroll/PayRules.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace insa;
using namespace insa::procs::payroll;

namespace {

class PayRulesTest : public test::DbTest
{
protected:
    QString row(const QString &sql)
    {
        db::Query q(db(), sql);
        q.exec();
        return q.next() ? q.str(0) : QStringLiteral("<none>");
    }
};

// Both leave-line rules over every (PAY_RCAL_YN, PAY_YEAR_YN, PAY_C003_YN), in C++ and in SQL
// on a result row; an empty flag counts as 'N'.
TEST_F(PayRulesTest, LeaveLineRules)
{
    exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('0000', '회사')");
    exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE) VALUES ('10240001', '홍길동', '0000')");
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE) VALUES ('202601', '01')");
    const struct
    {
        const char *rcal, *year, *c003;
        bool annual, accumulated;
    } cases[] = {
        { "N", "N", "N", true, true },
        { "N", "N", "Y", true, true },
        { "N", "Y", "N", false, false },
        { "N", "Y", "Y", false, false },
        { "Y", "N", "N", false, false },
        { "Y", "N", "Y", false, true },
        { "Y", "Y", "N", true, true },
        { "Y", "Y", "Y", true, true },
        { "N", "", "", true, true },
        { "Y", "", "Y", false, true },
        { "Y", "", "", false, false },
    };
    for (const auto &c : cases) {
        const QString rcal = QString::fromLatin1(c.rcal), year = QString::fromLatin1(c.year),
                      c003 = QString::fromLatin1(c.c003);
        const std::string label = std::string(c.rcal) + "/" + c.year + "/" + c.c003;
        EXPECT_EQ(annualLeaveCounts(rcal, year), c.annual) << label;
        EXPECT_EQ(accumulatedLeaveCounts(rcal, year, c003), c.accumulated) << label;
        exec("DELETE FROM QD110MS");
        db::Query ins(db(),
            QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN, PAY_YEAR_YN, PAY_C003_YN)"
                           " VALUES ('202601', '01', '10240001', :pR, :pY, :pC)"));
        ins.bind(QStringLiteral("pR"), rcal).bind(QStringLiteral("pY"), year).bind(QStringLiteral("pC"), c003);
        ins.exec();
        EXPECT_EQ(
            row(QStringLiteral("SELECT COUNT(*) FROM QD110MS A WHERE ") + annualLeaveRuleSql(QStringLiteral("A"))),
            c.annual ? "1" : "0")
            << label;
        EXPECT_EQ(
            row(QStringLiteral("SELECT COUNT(*) FROM QD110MS A WHERE ") + accumulatedLeaveRuleSql(QStringLiteral("A"))),
            c.accumulated ? "1" : "0")
            << label;
    }
}

// The step table version and an employee's step before, on and after a base date.
TEST_F(PayRulesTest, StepTableAndStepInForce)
{
    exec("INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT) VALUES "
         "('2025-01-01', '11', '01', 2000000), ('2026-03-01', '11', '01', 2100000)");
    exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('0000', '회사')");
    exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE) VALUES ('10240001', '홍길동', '0000')");
    exec("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES "
         "('10240001', '2025-03-01', '03'), ('10240001', '2026-03-01', '04')");
    const struct
    {
        const char *day, *table, *step;
    } cases[] = {
        { "2024-12-31", "", "" },
        { "2025-01-01", "2025-01-01", "" },
        { "2025-02-28", "2025-01-01", "" },
        { "2025-03-01", "2025-01-01", "03" },
        { "2026-02-28", "2025-01-01", "03" },
        { "2026-03-01", "2026-03-01", "04" },
        { "2027-01-01", "2026-03-01", "04" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(stepTableDate(db(), QString::fromLatin1(c.day)), c.table) << c.day;
        EXPECT_EQ(salaryStepAt(db(), QStringLiteral("10240001"), QString::fromLatin1(c.day)), c.step) << c.day;
    }
    EXPECT_EQ(salaryStepAt(db(), QStringLiteral("10249999"), QStringLiteral("2027-01-01")), "");
    // The sub-selects serve statements over many rows.
    EXPECT_EQ(row(QStringLiteral("SELECT A.SCLS_BASIC_AMT FROM QD010MS A WHERE A.SCLS_BGN_DATE = ")
                  + stepTableDateSql(QStringLiteral("'2026-02-28'"))),
        "2000000");
    EXPECT_EQ(row(QStringLiteral("SELECT ") + salaryStepSql(QStringLiteral("E.EMP_NO"), QStringLiteral("'2026-03-01'"))
                  + QStringLiteral(" FROM QA010MS E")),
        "04");
}

// The basic pay: the salary table's amount for the employee's class (or the class of one of his
// orders) and his step on the day (his step history, else the master's step), in the table's
// latest version for them on or before the day. The same statement piece on both engines (the
// server's insa_basic_pay on PostgreSQL).
TEST_F(PayRulesTest, BasicPayOfTheClassAndStepInForce)
{
    exec(
        "INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT) VALUES "
        "('2025-01-01', '11', '03', 2000000), ('2026-03-01', '11', '03', 2100000), ('2025-01-01', '11', '04', 2200000),"
        " ('2025-01-01', '11', '05', 2500000), ('2025-01-01', '12', '03', 1800000)");
    exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('0000', '회사')");
    exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_CLS_CODE, EMP_SAL_CLS_CODE) VALUES "
         "('10240001', '홍길동', '0000', '11', '05'), ('10240002', '김철수', '0000', '11', '05'),"
         " ('10240003', '이영희', '0000', '13', '03')");
    exec("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES "
         "('10240001', '2025-03-01', '03'), ('10240001', '2026-06-01', '04')");
    for (const char *orders : { "QA140MS", "QA140HS" })
        exec(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_CLS_CODE) VALUES "
                            "('10240001', '1', '2025-03-01', '01', '12')")
                 .arg(QLatin1String(orders)));
    const struct
    {
        const char *empNo, *day, *cls, *basic;
    } cases[] = {
        { "10240001", "2025-02-28", "", "2500000" }, // before his step history: the master's step
        { "10240001", "2025-03-01", "", "2000000" },
        { "10240001", "2026-03-01", "", "2100000" }, // the table's new version
        { "10240001", "2026-06-01", "", "2200000" }, // a step the new version lacks: its latest version
        { "10240001", "2024-12-31", "", "" }, // no version yet
        { "10240001", "2025-03-01", "12", "1800000" }, // the class of his hiring order
        { "10240002", "2026-01-01", "", "2500000" }, // no step history
        { "10240003", "2026-01-01", "", "" }, // a class without a table
        { "10249999", "2026-01-01", "", "" },
    };
    for (const auto &c : cases) {
        db::Query q(db(),
            QStringLiteral("SELECT ")
                + basicPaySql(db().engine(), QStringLiteral("E.EMP_NO"), QStringLiteral(":pDAY"),
                    *c.cls ? QStringLiteral(":pCLS") : QString())
                + QStringLiteral(" FROM (SELECT CAST(:pEMP_NO AS VARCHAR(8)) EMP_NO) E"));
        q.bind(QStringLiteral("pEMP_NO"), QString::fromLatin1(c.empNo))
            .bind(QStringLiteral("pDAY"), QString::fromLatin1(c.day));
        if (*c.cls)
            q.bind(QStringLiteral("pCLS"), QString::fromLatin1(c.cls));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.str(0), QString::fromLatin1(c.basic)) << c.empNo << " " << c.day << " " << c.cls;
    }
}

// The month a pay list opens on: the working month when it is paid, else the latest paid before
// it, else the latest paid after it; a bonus run does not count as regular pay.
TEST_F(PayRulesTest, OpeningPayMonth)
{
    EXPECT_EQ(openingPayMonth(db(), QStringLiteral("202605")), "202605"); // nothing paid yet
    exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('0000', '회사')");
    exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE) VALUES ('10240001', '홍길동', '0000')");
    for (const char *run : { "202602|01", "202603|01", "202604|02", "202609|01", "202612|01" }) {
        const QString r = QLatin1String(run);
        exec(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE) VALUES ('%1', '%2')").arg(r.left(6), r.mid(7)));
        exec(QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO) VALUES ('%1', '%2', '10240001')")
                 .arg(r.left(6), r.mid(7)));
    }
    // A run's header without pay rows is no pay.
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE) VALUES ('202605', '01')");
    const struct
    {
        const char *month, *code, *opens;
    } cases[] = { { "202603", "01", "202603" }, { "202605", "01", "202603" }, { "202611", "01", "202609" },
        { "202701", "01", "202612" }, { "202601", "01", "202612" }, { "202605", "02", "202604" },
        { "202603", "02", "202604" }, { "202605", "04", "202605" } };
    for (const auto &c : cases)
        EXPECT_EQ(openingPayMonth(db(), QLatin1String(c.month), QLatin1String(c.code)), QLatin1String(c.opens))
            << c.month << ' ' << c.code;
}

// A screen's working month (the month before today's pay month) still opens on today's pay month
// once its run is made before the pay day: after the December run, December, not November.
TEST_F(PayRulesTest, OpeningPayMonthOfTheWorkingMonthReachesTodaysRun)
{
    exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('0000', '회사')");
    exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE) VALUES ('10240001', '홍길동', '0000')");
    for (const char *month : { "202609", "202611", "202612" }) {
        exec(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE) VALUES ('%1', '01')").arg(QLatin1String(month)));
        exec(QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO) VALUES ('%1', '01', '10240001')")
                 .arg(QLatin1String(month)));
    }
    const struct
    {
        const char *today, *payDay, *code, *opens;
    } cases[] = {
        { "2026-12-15", "16", "01", "202612" }, // the December run is made, its pay day to come
        { "2026-12-20", "16", "01", "202612" }, // past the pay day: January is not run yet
        { "2026-11-10", "16", "01", "202611" }, // November's run made before its pay day
        { "2026-10-10", "16", "01", "202609" }, // October never run: the latest before
        { "2026-12-15", "16", "04", "202611" }, // a code never paid: the working month
        { "2026-12-15", "", "01", "202611" }, // no pay day: the working month
    };
    for (const auto &c : cases) {
        TQWorkVar work;
        work.Today = QLatin1String(c.today);
        work.PayDay = QLatin1String(c.payDay);
        work.CurMonth = QStringLiteral("202611");
        EXPECT_EQ(openingPayMonth(db(), work, QLatin1String(c.code)), QLatin1String(c.opens))
            << c.today << ' ' << c.code;
    }
}

TEST_F(PayRulesTest, PayCodes)
{
    const struct
    {
        const char *code;
        bool run, retro;
        char stage, type;
    } cases[] = {
        { "01", true, false, 0, 0 },
        { "10", true, false, 0, 0 },
        { "69", true, false, 0, 0 },
        { "70", false, false, 0, 0 },
        { "71", false, true, '7', '1' },
        { "84", false, true, '8', '4' },
        { "99", false, true, '9', '9' },
        { "1", false, false, 0, 0 },
        { "", false, false, 0, 0 },
    };
    for (const auto &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(isRunPayCode(code), c.run) << c.code;
        EXPECT_EQ(isRetroPayCode(code), c.retro) << c.code;
        EXPECT_EQ(retroStage(code), QChar::fromLatin1(c.stage)) << c.code;
        EXPECT_EQ(retroType(code), QChar::fromLatin1(c.type)) << c.code;
    }
    EXPECT_EQ(retroPayCode(QLatin1Char('9'), retroType(QStringLiteral("74"))), "94");
}

class FiguresTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT, UNCONF_YN) VALUES "
             "('2023-01-01', 'MIN_WAGE', 1, 9620, 'N'), ('2025-01-01', 'MIN_WAGE', 1, 10030, NULL)");
        exec("INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, AMT_TO, BASE_AMT, RATE, UNCONF_YN) VALUES "
             "('2025-01-01', 'WTAX_TOP', 2, 14000000, 28000000, 1397000, 37.24, 'Y'), "
             "('2025-01-01', 'WTAX_TOP', 1, 10000000, 14000000, 25000, 34.3, 'N'), "
             "('2025-01-01', 'WTAX_TOP', 3, 87000000, NULL, 31034600, 45, NULL)");
    }
};

TEST_F(FiguresTest, TheLatestSetOnOrBeforeTheDate)
{
    const Figures figures(db());
    const struct
    {
        const char *date, *fromDate;
        qint64 wage;
    } cases[] = {
        { "2023-01-01", "2023-01-01", 9620 },
        { "2024-12-31", "2023-01-01", 9620 },
        { "2025-01-01", "2025-01-01", 10030 },
        { "2026-06-30", "2025-01-01", 10030 },
    };
    for (const auto &c : cases) {
        const FigureSet set = figures.inForce(QString::fromLatin1(c.date), QStringLiteral("MIN_WAGE"));
        EXPECT_EQ(set.fromDate, c.fromDate) << c.date;
        ASSERT_EQ(set.rows.size(), 1) << c.date;
        EXPECT_EQ(set.rows[0].baseAmt->toInt64(), c.wage) << c.date;
        EXPECT_FALSE(set.unconfirmed) << c.date;
    }
}

TEST_F(FiguresTest, RowsInOrderWithOpenEndsAndTheUnconfirmedFlag)
{
    const FigureSet set = Figures(db()).inForce(QStringLiteral("2025-06-01"), QStringLiteral("WTAX_TOP"));
    ASSERT_EQ(set.rows.size(), 3);
    EXPECT_EQ(set.rows[0].seqNo, 1);
    EXPECT_EQ(set.rows[0].rate->toString(), "34.3");
    EXPECT_EQ(set.rows[1].rate->toString(), "37.24");
    EXPECT_TRUE(set.rows[1].unconfirmed);
    EXPECT_FALSE(set.rows[2].amtTo.has_value());
    EXPECT_FALSE(set.rows[2].limitAmt.has_value());
    EXPECT_TRUE(set.unconfirmed);
}

TEST_F(FiguresTest, AMissingCodeFailsAndAPeriodWithoutRowsHasNone)
{
    const Figures figures(db());
    try {
        figures.inForce(QStringLiteral("2025-06-01"), QStringLiteral("RCHG"));
        ADD_FAILURE() << "no rows, no figures";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.nativeCode(), 20501);
    }
    // Before the first set of the code there is nothing either.
    EXPECT_THROW(figures.inForce(QStringLiteral("2022-12-31"), QStringLiteral("MIN_WAGE")), db::DbError);
    // The lenient reader returns nothing in both cases and the set in force otherwise.
    EXPECT_TRUE(figures.inForceIfAny(QStringLiteral("2025-06-01"), QStringLiteral("RCHG")).isEmpty());
    EXPECT_TRUE(figures.inForceIfAny(QStringLiteral("2022-12-31"), QStringLiteral("MIN_WAGE")).isEmpty());
    EXPECT_EQ(figures.inForceIfAny(QStringLiteral("2025-06-01"), QStringLiteral("WTAX_TOP")).rows.size(), 3);
    EXPECT_TRUE(figures.at(QStringLiteral("2026-03-01"), QStringLiteral("WTAX_TOP")).isEmpty());
    EXPECT_EQ(figures.at(QStringLiteral("2025-01-01"), QStringLiteral("WTAX_TOP")).rows.size(), 3);
}

} // namespace
