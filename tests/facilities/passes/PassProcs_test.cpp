/*
 * Calls the stored procedures for facility passes and birthday coupons directly, with no form, and
 * reads the tables back to see what was stored or refused. Passes go through issue(), which sends
 * PR_QII080_01 a fixed cost of two days a pass; a refusal arrives as a DbError, whose native code
 * raised() returns for comparison. The coupon test takes a run number and then calls
 * PR_QII160MS_01 once a row, within one transaction. Balances come from PointsFixture unless a
 * test updates them first.
 */
#include "database/procs/facilities/FamilyPasses.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "tests/facilities/points/PointsFixture.h"

#include <QSet>
#include <functional>
#include <mutex>
#include <thread>

using namespace insa;

namespace {

class PassProcsTest : public test::PointsFixture
{
protected:
    // Two copies take 2 * 2 = 4 days from the balance. The connection is a parameter because the
    // threaded test issues on two of them.
    void issue(db::Connection &c, const char *empNo, const QString &copies, const char *month = "202511")
    {
        db::StoredProc proc(c, QStringLiteral("PR_QII080_01"));
        proc.setParam(QStringLiteral("pWORK_MONT"), QString::fromLatin1(month));
        proc.setParam(QStringLiteral("pEMP_NO"), QString::fromLatin1(empNo));
        proc.setParam(QStringLiteral("pUSE_ACCU_HOLI"), QStringLiteral("2"));
        proc.setParam(QStringLiteral("pCOPIES"), copies);
        proc.setParam(QStringLiteral("pU_EMP_NO"), QStringLiteral("10000001"));
        proc.setParam(QStringLiteral("pU_IP"), QStringLiteral("10.1.2.3"));
        proc.execProc();
    }
    void issue(const char *empNo, const QString &copies, const char *month = "202511")
    {
        issue(db(), empNo, copies, month);
    }

    // 0 stands for no error, so an expected code fails the comparison when the call goes through.
    // Other exception types are not caught here.
    static int raised(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const db::DbError &e) {
            return e.nativeCode();
        }
        return 0;
    }
};

TEST_F(PassProcsTest, TwoPassesOfFourDaysLeaveNothingAndStartUnprinted)
{
    issue("10000011", QStringLiteral("2")); // 202511 4.0, 202512 5.0
    const QString today = db().serverDate();
    const QString year = today.left(4);
    // The days are read as whole tenths, 2 as 20, so the text does not depend on how a database
    // writes decimals.
    EXPECT_EQ(rows("SELECT EMP_NO, ISSU_DATE, ISSU_NO, ISSU_CNT, CAST(USE_ACCU_HOLI * 10 AS INTEGER), U_EMP_NO "
                   "FROM QI100MS ORDER BY ISSU_NO"),
        (QStringList { "10000011|" + today + "|" + year + "0001|0|20|10000001",
            "10000011|" + today + "|" + year + "0002|0|20|10000001" }));
    // An issue in 202511 lowers the later month as well: 4.0 - 4 = 0.0 and 5.0 - 4 = 1.0.
    EXPECT_DOUBLE_EQ(restDays("202511", "10000011").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(restDays("202512", "10000011").toDouble(), 1.0);
    // The numbers go on from the greatest of the year.
    issue("10000012", QStringLiteral("1"), "202512");
    EXPECT_EQ(scalar("SELECT ISSU_NO FROM QI100MS WHERE EMP_NO = '10000012'"), year + "0003");
}

TEST_F(PassProcsTest, RefusalsWriteNothing)
{
    // 3.5 lies between the cost of one pass and of two, so this row serves both the refusal and
    // the accepted single copy at the end.
    exec("UPDATE QB100MS SET R_ACCU_HOLI = 3.5 WHERE EMP_NO = '10000011' AND WORK_MONT = '202511'");
    const struct
    {
        const char *empNo;
        const char *copies;
        const char *month;
        int code;
    } cases[] = {
        { "10000011", "2", "202511", 20944 }, // 3.5 < 4
        { "10000011", "0", "202511", 20941 }, { "10000014", "1", "202512", 20942 }, // retired
        { "10000012", "1", "202511", 20943 }, // no balance row of the month
    };
    for (const auto &c : cases)
        EXPECT_EQ(raised([&] { issue(c.empNo, QString::fromLatin1(c.copies), c.month); }), c.code)
            << c.empNo << c.copies;
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI100MS"), "0");
    EXPECT_DOUBLE_EQ(restDays("202511", "10000011").toDouble(), 3.5);
    issue("10000011", QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(restDays("202511", "10000011").toDouble(), 1.5);
}

TEST_F(PassProcsTest, TwoConnectionsIssuingAtOnceGetDistinctNumbers)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's writer lock serialises the issuers";
    // Ten rounds of two passes cost each employee 10 * 4 = 40 days, so 100 keeps the balance from
    // refusing an issue.
    exec("UPDATE QB100MS SET R_ACCU_HOLI = 100 WHERE WORK_MONT = '202512'");
    std::mutex lock;
    QString failure;
    auto run = [&](db::Connection &c, const char *empNo) {
        for (int i = 0; i < 10; ++i) {
            c.startTransaction();
            issue(c, empNo, QStringLiteral("2"), "202512");
            c.commit();
        }
    };
    // An exception leaving a thread's function ends the process, so a database error is kept as
    // text for the main thread.
    std::thread t([&] {
        try {
            auto other = test::openSecondConnection(db());
            run(*other, "10000012");
        } catch (const db::DbError &e) {
            std::lock_guard guard(lock);
            failure = e.message();
        }
    });
    // Caught here too, since leaving the test before join() would destroy a joinable thread, which
    // also ends the process.
    try {
        run(db(), "10000011");
    } catch (const db::DbError &e) {
        std::lock_guard guard(lock);
        failure = e.message();
    }
    t.join();
    EXPECT_EQ(failure, QString());
    // 2 issuers * 10 rounds * 2 passes = 40; a number given out twice would lower the distinct
    // count.
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT ISSU_NO) FROM QI100MS"), "40");
}

TEST_F(PassProcsTest, OnlyTickedBirthdayRowsAreStoredUnderTheRunsNumber)
{
    auto save = [&](const QList<std::pair<const char *, const char *>> &rowsToSave) {
        db().startTransaction();
        // Taken once before the loop, so the rows of one save share a number and the next save
        // gets another.
        const qint64 seq
            = facilities::nextBirthdayRun(db(), { QStringLiteral("10000001"), QStringLiteral("10.1.2.3") });
        for (const auto &[empNo, yn] : rowsToSave) {
            db::StoredProc proc(db(), QStringLiteral("PR_QII160MS_01"));
            proc.setParam(QStringLiteral("AINSA_SEQ"), QString::number(seq));
            proc.setParam(QStringLiteral("AEMP_NO"), QString::fromLatin1(empNo));
            proc.setParam(QStringLiteral("AEMP_NAME"), QStringLiteral("직원"));
            proc.setParam(QStringLiteral("ABIRTH_TYPE"), QStringLiteral("음력"));
            proc.setParam(QStringLiteral("AR_BIRTH_DATE"), QStringLiteral("12월20일"));
            proc.setParam(QStringLiteral("ABIRTH_DATE"), QStringLiteral("20240130"));
            proc.setParam(QStringLiteral("AAPPLY_YN"), QString::fromLatin1(yn));
            proc.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("1"));
            proc.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("10000001"));
            proc.execProc();
        }
        db().commit();
    };
    save({ { "10000011", "Y" }, { "10000012", "N" }, { "10000013", "Y" } });
    save({ { "10000012", "Y" } });
    EXPECT_EQ(rows("SELECT INSA_SEQ, EMP_NO, BIRTH_TYPE, R_BIRTH_DATE, BIRTH_DATE, APPLY_YN FROM QI160MS "
                   "ORDER BY INSA_SEQ, EMP_NO"),
        (QStringList { "1|10000011|음력|12월20일|20240130|Y", "1|10000013|음력|12월20일|20240130|Y",
            "2|10000012|음력|12월20일|20240130|Y" }));
}

} // namespace
