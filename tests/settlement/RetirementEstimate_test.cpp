/*
 * Tests of the stored procedure PR_QEI010_01, which leaves its estimates in QE010TM, where the
 * tests read them back as text. Each test first writes the employees, pay day and payroll it needs
 * through the settlement fixture's helpers, then calls the procedure and compares stored columns
 * or an error code. Request type '3' covers one employee and is read back under RCAL_TYPE '1';
 * type '4' covers the staff and is read back under '2'. The first test checks the amounts, the
 * second who is listed, the third the order of the refusals.
 */
#include "database/procs/settlement/RetirementCalc.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "tests/settlement/RetirementFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestDatabase.h"
#include <QDate>

using namespace insa::db;
using namespace insa::test;

namespace {

// Expected retirement pay and the staff's estimate from payroll: pay day 16, employees paid
// 'A001' 2,800,000 and 'B001' 200,000 a month up to 202506.
class RetirementEstimateTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts run through the test's own exec. The
        // lambda hands that member to a free function that knows nothing of the test class.
        DbTest::SetUp();
        insertRetirementTables([this](const QString &text) { exec(text); });
    }

    // Kept out of SetUp so that the refusal test can run with no pay day stored.
    void payDay() { exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')"); }

    void employee(const QString &empNo, const QString &workBgn, const QString &retDate = {},
        const QString &kind = QStringLiteral("10"))
    {
        insertServingEmployee([this](const QString &t) { exec(t); }, empNo, workBgn, retDate, kind);
    }

    void paid(const QString &empNo)
    {
        insertMonthlyPay([this](const QString &t) { exec(t); }, empNo);
    }

    // An omitted empNo is passed on as a null string, which is how the staff request is made. A
    // refusal leaves here as an exception for errorOf() to catch.
    void call(const QString &type, const QString &date, const QString &empNo = {})
    {
        StoredProc proc(db(), QStringLiteral("PR_QEI010_01"));
        proc.setParam(QStringLiteral("pTYPE"), type);
        proc.setParam(QStringLiteral("pRET_DATE"), date);
        proc.setParam(QStringLiteral("pEMP_NO"), empNo);
        proc.setParam(QStringLiteral("pU_EMP_NO"), QStringLiteral("10000001"));
        proc.setParam(QStringLiteral("pU_IP"), QStringLiteral("10.0.0.9"));
        proc.execProc();
    }

    // Gives NAME=value pairs in the order asked, so that one comparison covers many columns and a
    // failure shows which one differs. Column names are put into the text because a bind cannot
    // stand for a name; the values are bound. Just the first row is read.
    QString row(const QString &empNo, const char *type, const QStringList &columns)
    {
        Query q(db(),
            QStringLiteral("SELECT %1 FROM QE010TM WHERE EMP_NO = :pEMP_NO AND RCAL_TYPE = :pTYPE")
                .arg(columns.join(QStringLiteral(", "))));
        q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pTYPE"), QString::fromLatin1(type)).exec();
        if (!q.next())
            return QStringLiteral("no row");
        QStringList parts;
        for (int i = 0; i < columns.size(); ++i)
            parts << columns[i] + u'=' + q.str(i);
        return parts.join(u' ');
    }

    // 0 means that `run` ended without an error, so a refusal that does not come shows up as 0
    // against its expected code. Exceptions other than DbError pass through.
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

// Month 1 is the latest. Three calendar months can touch four pay months: 04-01 to 06-30 reaches
// from 202504 to 202507. The outer two are part months there, so their day counts are read too.
const QStringList kMonths { "RCAL_SAL_1_YM", "RCAL_SAL_1_DAY", "RCAL_SAL_1_AMT", "RCAL_SAL_2_YM", "RCAL_SAL_2_AMT",
    "RCAL_SAL_3_YM", "RCAL_SAL_3_AMT", "RCAL_SAL_4_YM", "RCAL_SAL_4_DAY", "RCAL_SAL_4_AMT", "RCAL_SAL_TOT_AMT" };
const QStringList kResult { "RCAL_BGN_DATE", "RCAL_END_DATE", "RCAL_BON_TOT_AMT", "RCAL_PAY_AVG_AMT", "RCAL_RET_AMT",
    "RCAL_RATE" };

TEST_F(RetirementEstimateTest, OneEmployeeAndTheWholeStaffProjectTheMonthNotPaidYet)
{
    // 202507 (06-16 to 07-15) is not paid yet: 3,000,000 for 15 of its 30 days. The window starts
    // 04-01, so 202504 counts 15 of its 31 days. d = 91 and 8,951,612 x 12 / (12 x 91) = 98,369 a
    // day, below the ordinary wage's 3,000,000 x 8 / 209 = 114,832: the floor gives N 125,397,129.
    payDay();
    employee(QStringLiteral("20250001"), QStringLiteral("2022-07-01"));
    paid(QStringLiteral("20250001"));
    // The part months drop their fraction: 3,000,000 x 15 / 30 = 1,500,000 and 3,000,000 x 15 / 31
    // = 1,451,612.9, stored as 1451612.
    const QString months = "RCAL_SAL_1_YM=202507 RCAL_SAL_1_DAY=15 RCAL_SAL_1_AMT=1500000 RCAL_SAL_2_YM=202506 "
                           "RCAL_SAL_2_AMT=3000000 RCAL_SAL_3_YM=202505 RCAL_SAL_3_AMT=3000000 RCAL_SAL_4_YM=202504 "
                           "RCAL_SAL_4_DAY=15 RCAL_SAL_4_AMT=1451612 RCAL_SAL_TOT_AMT=8951612";
    // The floor becomes thirty days' pay: 125,397,129 x 30 / (12 x 91) = 3,444,976.07. Service
    // from 2022-07-01 to 2025-06-30 is 1,096 days with the leap day of 2024, and 3,444,976.07 x
    // 1,096 / 365 = 10,344,366.5, again stored without the fraction.
    const QString result = "RCAL_BGN_DATE=2022-07-01 RCAL_END_DATE=2025-06-30 RCAL_BON_TOT_AMT=0 "
                           "RCAL_PAY_AVG_AMT=3444976 RCAL_RET_AMT=10344366 RCAL_RATE=3";

    call(QStringLiteral("3"), QStringLiteral("2025-06-30"), QStringLiteral("20250001"));
    EXPECT_EQ(row(QStringLiteral("20250001"), "1", kMonths), months);
    EXPECT_EQ(row(QStringLiteral("20250001"), "1", kResult), result);

    call(QStringLiteral("4"), QStringLiteral("2025-06-30"));
    EXPECT_EQ(row(QStringLiteral("20250001"), "2", kMonths), months);
    EXPECT_EQ(row(QStringLiteral("20250001"), "2", kResult), result);

    // An unknown number leaves no row of its own and keeps the other employee's.
    call(QStringLiteral("3"), QStringLiteral("2025-06-30"), QStringLiteral("29999999"));
    EXPECT_EQ(row(QStringLiteral("29999999"), "1", { "EMP_NO" }), "no row");
    // One row of each type: the staff run left the single estimate in place, and the unknown
    // number removed neither.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QE010TM"), "2");
}

TEST_F(RetirementEstimateTest, TheStaffEstimateTakesWhoServesTwelveMonthsOnTheDate)
{
    payDay();
    // Both end days count as service: 2019-07-01 to 2020-06-30 makes twelve months, 06-29 does
    // not. From 2024-02-29 the twelfth month is complete on 2025-02-28. A leaving date has to lie
    // after the estimate's date, since leaving on that very day already excludes. No pay is
    // inserted in this test, so being listed does not depend on it.
    const struct
    {
        const char *name;
        const char *workBgn;
        const char *retDate;
        const char *kind;
        const char *date;
        bool listed;
    } cases[] = {
        { "twelve months to the day", "2019-07-01", "", "10", "2020-06-30", true },
        { "a day short", "2019-07-01", "", "10", "2020-06-29", false },
        { "month ends", "2019-03-01", "", "10", "2020-02-29", true },
        { "a day short of a leap year's February", "2019-03-01", "", "10", "2020-02-28", false },
        { "hired on 29 February", "2024-02-29", "", "10", "2025-02-28", true },
        { "a day short from 29 February", "2024-02-29", "", "10", "2025-02-27", false },
        { "eleven months", "2024-07-15", "", "10", "2025-06-30", false },
        { "executive", "2015-01-01", "", "01", "2025-06-30", false },
        { "left before the date", "2015-01-01", "2025-06-29", "10", "2025-06-30", false },
        { "leaves on the date", "2015-01-01", "2025-06-30", "10", "2025-06-30", false },
        { "leaves after the date", "2015-01-01", "2025-07-01", "10", "2025-06-30", true },
        { "joins after the date", "2025-07-01", "", "10", "2025-06-30", false },
        { "serving", "2015-01-01", "", "10", "2025-06-30", true },
    };
    int serial = 0;
    for (const auto &c : cases) {
        // Employees of earlier cases stay in the table, so each case gets its own number, 30000001
        // for the first, and looks for that one alone.
        const QString empNo = QStringLiteral("3000%1").arg(++serial, 4, 10, QLatin1Char('0'));
        employee(empNo, QLatin1String(c.workBgn), QLatin1String(c.retDate), QLatin1String(c.kind));
        // The second case asks for 2020-06-29, when neither employee so far has twelve months; the
        // first case's row of 2020-06-30 must be gone all the same.
        call(QStringLiteral("4"), QLatin1String(c.date));
        EXPECT_EQ(row(empNo, "2", { "EMP_NO" }) != u"no row", c.listed) << c.name;
        // Every run replaces the rows of the one before.
        EXPECT_EQ(
            scalar(
                QStringLiteral("SELECT COUNT(*) FROM QE010TM WHERE RCAL_RET_DATE <> '%1'").arg(QLatin1String(c.date))),
            "0")
            << c.name;
    }
}

TEST_F(RetirementEstimateTest, RefusalsComeBeforeAnythingIsComputed)
{
    // No pay day yet: the checks of the request come first.
    employee(QStringLiteral("20250001"), QStringLiteral("2022-07-01"));
    // A valid request ends in 20608 here, so any other code shows a check that runs before the pay
    // day is looked up. The seven digits '2025000' stop at 20610, while the same employee's full
    // number gets through to 20608.
    const struct
    {
        const char *type;
        const char *date;
        const char *empNo;
        int code;
    } cases[] = {
        { "2", "2025-06-30", "20250001", 20601 },
        { "3", "2025-02-30", "20250001", 20609 },
        { "4", "", "", 20609 },
        { "3", "2025-06-30", "2025000", 20610 },
        { "3", "2025-06-30", "20250001", 20608 },
        { "4", "2025-06-30", "", 20608 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorOf([&] { call(QLatin1String(c.type), QLatin1String(c.date), QLatin1String(c.empNo)); }), c.code)
            << c.type << ' ' << c.date << ' ' << c.empNo;
}

} // namespace
