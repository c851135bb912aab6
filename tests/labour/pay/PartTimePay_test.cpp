/*
 * Runs the part-time settlement on the worked examples and checks the pay rows, the hours stored
 * with the periods, the refusals and two runs at once. A run takes the periods of one pay date
 * from QK020MS, adds up their days in QK021DT, writes the hours back to QK020MS and puts one
 * result per paid period into QK030MS. Most tests go through the stored procedure by name, while
 * the concurrent one calls settlePartTimePay directly to control the transaction.
 */
#include "database/procs/Procedures.h"
#include "database/procs/labour/pay/PartTimePay.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "tests/labour/pay/PartTimeFixture.h"
#include "tests/support/TestDatabase.h"

#include <QVariantMap>

#include <future>

using namespace insa;
using namespace insa::labour::pay;

namespace {

class PartTimePayTest : public test::DbTest
{
protected:
    // The procedures must be registered before a test calls one by name, and the examples need the
    // tables that the base set-up provides.
    void SetUp() override
    {
        DbTest::SetUp();
        registerProgramProcedures();
        test::partTimeExamples(db());
    }

    // The month is given as "2025-07" and stored as 202507. The from and to dates are the pay
    // period that is copied to the result, not the days worked; those come from QK020MS.
    void runProc(const QString &month, const QString &payDate, const QString &from = QStringLiteral("2025-07-01"),
        const QString &to = QStringLiteral("2025-07-05"))
    {
        db::StoredProc spcQKI030(db(), QStringLiteral("PR_QKI030_01"));
        spcQKI030.setParam("pPAY_YM", month);
        spcQKI030.setParam("pPAY_FROM_DATE", from);
        spcQKI030.setParam("pPAY_TO_DATE", to);
        spcQKI030.setParam("pPAY_DATE", payDate);
        spcQKI030.setParam("pU_EMP_NO", "10000001");
        spcQKI030.setParam("pU_IP", "10.0.0.1");
        spcQKI030.execProc();
    }

    // Gives the error code of a refused run, or 0 when it went through. Exceptions other than
    // DbError pass on and fail the test.
    int refusal(const QString &month, const QString &payDate)
    {
        try {
            runProc(month, payDate);
        } catch (const db::DbError &e) {
            return e.nativeCode();
        }
        return 0;
    }

    QStringList rows(const QString &sql)
    {
        db::Query q(db(), sql);
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.fieldCount(); ++i)
                values << q.str(i);
            out << values.join(u' ');
        }
        return out;
    }

    // Reads the figures in a fixed order for comparison as text. The cast drops decimals from the
    // day count, so 12 does not appear as 12.0.
    QStringList results()
    {
        return rows(QStringLiteral(
            "SELECT PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE, PAY_FROM_DATE, PAY_TO_DATE, "
            "CAST(TOT_WORK_DAY AS INTEGER), WORK_PAY, OT_PAY, NI_PAY, TRAF_PAY, SET_PAY, TOT_PAY, TAX_INCM, "
            "TAX_RESD, OTH_DEDU, TOT_DEDU_PAY, TOT_REAL_PAY, CLOSE_YN, U_EMP_NO, U_IP FROM QK030MS ORDER BY PART_NO"));
    }
};

TEST_F(PartTimePayTest, SettlesEachPeriodOfThePayDateWithItsHoursAndTaxes)
{
    runProc("2025-07", "2025-07-10");
    // First row: 60 hours x 10,030 = 601,800, overtime 2 x 10,030 x 1.5 = 30,090, night 1 x 10,030
    // x 0.5 = 5,015. Second row: 825,000 over 3 days is 275,000 a day, 125,000 above the 150,000
    // exempt; 6 % is 7,500, less 55 % is 3,375, times 3 is 10,125, cut to 10,120. Resident tax is
    // a tenth, cut to 1,010.
    EXPECT_EQ(results(),
        QStringList({ "202507 2025-07-10 18250001 2025-06-01 2025-06-30 2025-07-01 2025-07-05 12 601800 30090 5015 "
                      "50000 20000 706905 0 0 5000 5000 701905 N 10000001 10.0.0.1",
            "202507 2025-07-10 18250002 2025-07-01 2025-07-03 2025-07-01 2025-07-05 3 600000 225000 0 0 0 825000 "
            "10120 1010 0 11130 813870 N 10000001 10.0.0.1" }));
    // Hours are multiplied by ten to compare as whole numbers: 600 is 60.0 hours. The day of 1
    // July lies outside the first period and would have made it 680.
    EXPECT_EQ(rows("SELECT PART_NO, CAST(WORK_TIME * 10 AS INTEGER), CAST(WORK_OT_TIME * 10 AS INTEGER), "
                   "CAST(WORK_NI_TIME * 10 AS INTEGER) FROM QK020MS ORDER BY PART_NO"),
        QStringList({ "18250001 600 20 10", "18250002 240 60 0" }));

    // Settled again: refused; cancelled and settled again: the same rows.
    EXPECT_EQ(refusal("2025-07", "2025-07-10"), kPartTimeSettled);
    const QStringList first = results();
    // Cancelling removes the results but leaves the hours in QK020MS. Equal results afterwards
    // show that a new run does not count those hours again.
    exec("DELETE FROM QK030MS WHERE PAY_YM = '202507' AND PAY_DATE = '2025-07-10'");
    runProc("2025-07", "2025-07-10");
    EXPECT_EQ(results(), first);
}

// The server reckons a period's settlement as the run does (insa_part_time_pay, by which it judges
// a user's settlement rows): for every period of the pay date the run settles, the row's figures;
// none for a period the run leaves. Beside the worked examples a one-day period whose tax stays
// under the small-amount limit and a period with nothing to pay.
TEST_F(PartTimePayTest, TheServerReckonsEachPeriodAsTheRunDoes)
{
    if (!onPostgres())
        GTEST_SKIP() << "the server's reckoning is PostgreSQL's";
    exec("INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES ('18250003', '박세나')");
    // The first period earns 7 x 25,000 + 0.5 x 25,000 x 0.5 = 181,250. The second has a day of 0
    // hours and no allowance, just a deduction of 1,000, and so gets no row.
    exec("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, WORK_TIME_PAY, WORK_OTH_PAY, PAY_DATE) VALUES "
         "('18250003', '2025-07-04', '2025-07-04', 25000, 1000, '2025-07-10'), "
         "('18250003', '2025-07-05', '2025-07-06', 25000, 1000, '2025-07-10')");
    exec("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_NI_TIME) VALUES ('18250003', '2025-07-04', 7.0, "
         "0.5), ('18250003', '2025-07-05', 0, NULL)");
    runProc("2025-07", "2025-07-10");
    // Each period: the columns where the server's figures and the row differ, '-' for none,
    // 'no row' where neither has one.
    EXPECT_EQ(rows("SELECT A.PART_NO || ' ' || A.WORK_FROM_DATE || ' ' || CASE WHEN F.DUE IS NULL THEN CASE WHEN "
                   "K.PART_NO IS NULL THEN 'no row' ELSE 'no figures' END ELSE COALESCE((SELECT string_agg(E.KEY, ',' "
                   "ORDER BY E.KEY) FROM jsonb_each(F.DUE) E "
                   "WHERE (to_jsonb(K) ->> E.KEY)::numeric IS DISTINCT FROM (E.VALUE #>> '{}')::numeric), '-') END "
                   "FROM QK020MS A LEFT JOIN QK030MS K ON K.PART_NO = A.PART_NO AND K.WORK_FROM_DATE = "
                   "A.WORK_FROM_DATE CROSS JOIN LATERAL (SELECT insa_part_time_pay(A.PART_NO, A.WORK_FROM_DATE, "
                   "A.WORK_TO_DATE, A.PAY_DATE) AS DUE) F ORDER BY A.PART_NO, A.WORK_FROM_DATE"),
        QStringList({ "18250001 2025-06-01 -", "18250002 2025-07-01 -", "18250003 2025-07-04 -",
            "18250003 2025-07-05 no row" }));
    // 31,250 above the exempt amount at 6 % is 1,875, less 55 % leaves about 843. That is under
    // the limit of 1,000, so the tax is 0 and only the deduction of 1,000 comes off.
    EXPECT_EQ(rows("SELECT TOT_PAY, TAX_INCM, TOT_REAL_PAY FROM QK030MS WHERE PART_NO = '18250003'"),
        QStringList({ "181250 0 180250" }));
}

TEST_F(PartTimePayTest, APeriodSettledUnderAnotherMonthIsSkipped)
{
    // The row has the pay date of the run but another month. The refusal as settled looks at month
    // and pay date together, so this run goes ahead and passes over the one period already paid.
    exec("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE, TOT_PAY) VALUES "
         "('202506', '2025-07-10', '18250001', '2025-06-01', '2025-06-30', 1)");
    runProc("2025-07", "2025-07-10");
    EXPECT_EQ(rows("SELECT PAY_YM, PART_NO FROM QK030MS ORDER BY PART_NO"),
        QStringList({ "202506 18250001", "202507 18250002" }));
    // A settled period is paid once, whatever month and pay date a second row would carry.
    EXPECT_THROW(exec("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE) VALUES "
                      "('202508', '2025-08-10', '18250002', '2025-07-01', '2025-07-03')"),
        db::DbError);
}

TEST_F(PartTimePayTest, APeriodWithoutDaysPaysOnlyItsAllowances)
{
    exec("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, WORK_TIME_PAY, WORK_TRAF_PAY, PAY_DATE) "
         "VALUES ('18250001', '2025-08-01', '2025-08-31', 10030, 30000, '2025-09-10'), "
         "('18250002', '2025-08-01', '2025-08-31', 10030, NULL, '2025-09-10')");
    runProc("2025-09", "2025-09-10");
    // Transport of 30,000 is enough for a row with 0 days and no tax. The other labourer has
    // neither days nor allowances and is left out.
    EXPECT_EQ(rows("SELECT PART_NO, CAST(TOT_WORK_DAY AS INTEGER), WORK_PAY, TOT_PAY, TOT_REAL_PAY FROM QK030MS"),
        QStringList({ "18250001 0 0 30000 30000" }));
}

TEST_F(PartTimePayTest, RefusalsLeaveNothingWritten)
{
    // One closed row serves two refusals: a run for its own month and pay date meets a settled
    // one, a run for the same month with another pay date meets a closed one.
    exec("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE, PAY_FROM_DATE, PAY_TO_DATE, "
         "CLOSE_YN) VALUES ('202508', '2025-08-10', '18259999', '2025-07-01', '2025-07-31', '2025-07-01', "
         "'2025-07-05', 'Y')");
    // The fifth row also fixes the order of the checks: its month is both settled and closed, and
    // settled is reported. "202507" is refused although it is the stored form.
    const struct
    {
        const char *month, *payDate;
        int code;
    } cases[] = {
        { "2025-13", "2025-07-10", kPartTimeBadMonth },
        { "202507", "2025-07-10", kPartTimeBadMonth },
        { "2025-07", "2025-07-32", kPartTimeBadPayDate },
        { "2025-07", "", kPartTimeBadPayDate },
        { "2025-08", "2025-08-10", kPartTimeSettled },
        { "2025-08", "2025-07-10", kPartTimeClosed },
    };
    for (const auto &c : cases)
        EXPECT_EQ(refusal(c.month, c.payDate), c.code) << c.month << ' ' << c.payDate;
    // With the tax row starting in August, none is in force for the July run.
    exec("UPDATE QH020MS SET FROM_DATE = '2025-08-01'");
    EXPECT_EQ(refusal("2025-07", "2025-07-10"), kPartTimeNoTaxPeriod);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QK030MS"), QStringList({ "1" }));

    // Inside the caller's transaction the run is the caller's: a rollback undoes it.
    exec("UPDATE QH020MS SET FROM_DATE = '2025-01-01'");
    // The run finds a transaction already open and must leave the commit to the caller. The count
    // of 3 is the closed row plus two new ones; after the rollback the hours written to QK020MS
    // are gone as well.
    db().beginIfNone();
    runProc("2025-07", "2025-07-10");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QK030MS"), QStringList({ "3" }));
    db().rollback();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QK030MS"), QStringList({ "1" }));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QK020MS WHERE WORK_TIME IS NOT NULL"), QStringList({ "0" }));
}

// Two workstations settle the same pay date at once: the second waits for the first and then
// gets the refusal of a settled month, or, settling another month, finds every period of the pay
// date paid and writes nothing; the periods are paid once either way.
TEST_F(PartTimePayTest, TwoWorkstationsSettlingOnePayDateAtOnce)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite test databases are private to their connection";
    const struct
    {
        const char *secondMonth;
        int refusal;
    } cases[] = { { "2025-07", kPartTimeSettled }, { "2025-08", 0 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.secondMonth);
        exec("DELETE FROM QK030MS");
        // Three connections are needed: db() holds the locks, the second one waits for them, and
        // the observer watches from outside, since both others are busy.
        auto other = test::openSecondConnection(db());
        auto observer = test::openSecondConnection(db());
        db::Connection &second = *other;
        const PartTimeRun first { "2025-07", "2025-07-01", "2025-07-05", "2025-07-10", "10000001", "10.0.0.1" };
        // The open transaction keeps the first run's locks after settlePartTimePay has returned 2,
        // the number of periods it settled.
        db().startTransaction();
        EXPECT_EQ(settlePartTimePay(db(), first), 2);
        // The second run blocks, so it gets its own thread, which alone uses that connection until
        // get() returns.
        auto waiting = std::async(std::launch::async, [&] {
            PartTimeRun run = first;
            run.month = QLatin1String(c.secondMonth);
            run.empNo = QStringLiteral("10000002");
            try {
                // A run that settles nothing gives 0; one that settles a period gives -1, which
                // matches neither case and fails the test.
                return settlePartTimePay(second, run) == 0 ? 0 : -1;
            } catch (const db::DbError &e) {
                return e.nativeCode();
            }
        });
        // The commit has to come after the second run is seen waiting. Committed earlier, the two
        // might simply run one after the other and the test would prove nothing.
        EXPECT_TRUE(test::waitForLockWaiter(*observer));
        db().commit();
        EXPECT_EQ(waiting.get(), c.refusal);
        // The employee number shows whose rows these are: both come from the first run.
        EXPECT_EQ(rows("SELECT PAY_YM, PART_NO, U_EMP_NO FROM QK030MS ORDER BY PART_NO"),
            QStringList({ "202507 18250001 10000001", "202507 18250002 10000001" }));
    }
}

} // namespace
