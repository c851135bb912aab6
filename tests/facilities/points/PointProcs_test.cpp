/*
 * Runs the holiday point and coupon base procedures straight on the test database, with no form in
 * between, and compares the rows, balances and error codes they leave. Conversions, days back,
 * manual amounts and cancels all go through call() to PR_QII150MS_01, where AEDITSTATUS picks the
 * action and convert() fills in the conversion. Points are read back from QI150MS and rest days
 * from QB100MS. The expected figures follow from the staff, pay and balances that PointsFixture
 * sets up.
 */
#include "database/procs/attendance/LeaveBalances.h"
#include "database/procs/facilities/HolidayPoints.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "tests/facilities/points/PointsFixture.h"

#include <QList>
#include <functional>

using namespace insa;

namespace {

class PointProcsTest : public test::PointsFixture
{
protected:
    double number(const QString &sql) { return scalar(sql).toDouble(); }
    double days(const char *month, const char *empNo) { return restDays(month, empNo).toDouble(); }

    // One call of PR_QII150MS_01 with every declared parameter set (empty where not given).
    void call(const QList<std::pair<QString, QString>> &values)
    {
        db::StoredProc proc(db(), QStringLiteral("PR_QII150MS_01"));
        // Blanking first and applying the test's values last means a test names just what matters
        // to it, and may even replace the user number.
        for (const QString &p : proc.paramNames())
            proc.setParam(p, QString());
        proc.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("10000001"));
        proc.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.1.2.3"));
        for (const auto &[name, value] : values)
            proc.setParam(name, value);
        proc.execProc();
    }

    // The caller chooses the run number here; the procedure is not asked to draw one. Of the lump
    // kinds used, 'P' is stored unchanged and 'M' as 'T'.
    void convert(
        const char *empNo, const char *daysText, qint64 issuNum, const char *month = "202511", const char *lump = "P")
    {
        call({ { "AEDITSTATUS", "1" }, { "aISSU_NUM", QString::number(issuNum) }, { "aWORK_MONTH", month },
            { "aCHK_LUMP", lump }, { "AEMP_NO", empNo }, { "AEMP_NAME", "직원" }, { "APOINT_HOLI", daysText } });
    }

    // Gives the native code of the DbError that f throws, or 0 when it returns normally, so one
    // EXPECT_EQ can state either a certain refusal or success. Another exception type passes
    // through and fails the test.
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

TEST_F(PointProcsTest, TheDayValueIsTheBaseOver209TimesTwelve)
{
    EXPECT_EQ(facilities::PointDayValue(db(), QStringLiteral("10000011")), 120000); // 2,000,000 + 90,000
    EXPECT_EQ(facilities::PointDayValue(db(), QStringLiteral("10000012")), 60000);
    EXPECT_EQ(facilities::PointDayValue(db(), QStringLiteral("10000014")), 0); // no allowance, no step row
    EXPECT_EQ(facilities::PointDayValue(db(), QStringLiteral("99999999")), 0);
    // An allowance that ended yesterday no longer counts; the divisor follows information value 50.
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('50', '200')");
    EXPECT_EQ(facilities::PointDayValue(db(), QStringLiteral("10000011")), 125400); // 2,090,000 / 200 × 12
    exec("UPDATE QD041DT SET PALW_END_DATE = '2024-12-31' WHERE EMP_NO = '10000011'");
    // The divisor is still 200 from the row inserted above, so 90,000 / 200 × 12 = 5,400.
    EXPECT_EQ(facilities::PointDayValue(db(), QStringLiteral("10000011")), 5400); // step 90,000 only
}

TEST_F(PointProcsTest, AConversionWritesPointsAndLowersTheMonthAndTheLaterMonths)
{
    convert("10000011", "2.5", 7);
    // The days are multiplied by ten before the cast so that the half day survives: 2.5 reads as
    // 25. The points are 2.5 × 120,000.
    EXPECT_EQ(rows("SELECT ISSU_NUM, EMP_NO, PLAN_MONT, CONVERSION_CODE, CAST(USE_ACCU_HOLI * 10 AS INTEGER), "
                   "CAST(DANGA_AMT AS INTEGER), CAST(POINT_AMT AS INTEGER) FROM QI150MS"),
        QStringList { "7|10000011|202511|P|25|120000|300000" });
    EXPECT_EQ(scalar("SELECT ISSU_DATE FROM QI150MS"), db().serverDate().remove(u'-'));
    EXPECT_DOUBLE_EQ(days("202511", "10000011"), 1.5);
    EXPECT_DOUBLE_EQ(days("202512", "10000011"), 2.5);

    // Lump kinds write 'T'; 0 days writes nothing; more than the balance is refused.
    convert("10000012", "1", 8, "202512", "M");
    convert("10000013", "0", 8, "202512", "M");
    EXPECT_EQ(rows("SELECT EMP_NO, CONVERSION_CODE FROM QI150MS WHERE ISSU_NUM = 8"), QStringList { "10000012|T" });
    // One of the 3.0 days went into run 8, so 2.0 remain and 2.5 is too many. The next employee
    // has no balance row at all, which has its own code.
    EXPECT_EQ(raised([&] { convert("10000012", "2.5", 9, "202512"); }), 20948);
    EXPECT_EQ(raised([&] { convert("10000014", "1", 9, "202512"); }), 20947);
}

TEST_F(PointProcsTest, DaysBackTakeTheLatestConversionValueAndNeedTheirPoints)
{
    convert("10000011", "2.5", 1);
    // The day returns to 202512, so that month rises from 2.5 to 3.5 while the earlier 202511
    // keeps its 1.5. It is valued at the 120,000 of the conversion above and booked as a negative
    // row.
    call({ { "AEDITSTATUS", "3" }, { "aWORK_MONTH", "202512" }, { "AEMP_NO", "10000011" }, { "aHOLY_QTY", "1" } });
    EXPECT_EQ(rows("SELECT CONVERSION_CODE, CAST(USE_ACCU_HOLI AS INTEGER), CAST(POINT_AMT AS INTEGER) FROM QI150MS "
                   "WHERE ISSU_NUM > 1"),
        QStringList { "R|-1|-120000" });
    EXPECT_DOUBLE_EQ(days("202512", "10000011"), 3.5);
    EXPECT_DOUBLE_EQ(days("202511", "10000011"), 1.5);

    // 2 days at 30,000: 59,999 remaining is refused, 60,000 is enough.
    exec("INSERT INTO QI150MS (ISSU_NUM, EMP_NO, PLAN_MONT, CONVERSION_CODE, USE_ACCU_HOLI, DANGA_AMT, POINT_AMT) "
         "VALUES (50, '10000012', '202511', 'T', 2, 30000, 60000)");
    coupon("C1", "10000012", 1);
    auto back = [&] {
        call({ { "AEDITSTATUS", "3" }, { "aWORK_MONTH", "202512" }, { "AEMP_NO", "10000012" }, { "aHOLY_QTY", "2" } });
    };
    EXPECT_EQ(raised(back), 20949);
    exec("DELETE FROM QI152MS");
    EXPECT_EQ(raised(back), 0);
    EXPECT_DOUBLE_EQ(days("202512", "10000012"), 5.0);
    EXPECT_EQ(number("SELECT SUM(POINT_AMT) FROM QI150MS WHERE EMP_NO = '10000012'"), 0);
}

TEST_F(PointProcsTest, AManualAmountIsAnIRowWithItsReason)
{
    call({ { "AEDITSTATUS", "4" }, { "aWORK_MONTH", "202512" }, { "AEMP_NO", "10000013" }, { "aPOINTAMT", "-5000" },
        { "aREMARKS", "정정" } });
    EXPECT_EQ(rows("SELECT EMP_NO, CONVERSION_CODE, CAST(USE_ACCU_HOLI AS INTEGER), CAST(DANGA_AMT AS INTEGER), "
                   "CAST(POINT_AMT AS INTEGER), REMARKS FROM QI150MS"),
        QStringList { "10000013|I|0|0|-5000|정정" });
}

TEST_F(PointProcsTest, ACancelDeletesAnUnusedRunAndReturnsItsDays)
{
    convert("10000011", "2.5", 3);
    convert("10000011", "1", 4);
    coupon("C1", "10000011", 250000); // 420,000 issued
    auto cancel = [&](int run) {
        call({ { "AEDITSTATUS", "5" }, { "aWORK_MONTH", "202511" }, { "aISSU_NUM", QString::number(run) },
            { "AEMP_NO", "10000011" }, { "aHOLY_QTY", "1" }, { "aPOINTAMT", "120000" } });
    };
    // 170,000 points remain after the coupon. The 120,000 sent would fit into that, so the refusal
    // shows that the stored 300,000 of run 3 is what is checked; run 4 leaves 50,000 and passes.
    EXPECT_EQ(raised([&] { cancel(3); }), 20950); // 420,000 − 250,000 − 300,000 < 0
    EXPECT_EQ(raised([&] { cancel(4); }), 0);
    EXPECT_EQ(rows("SELECT ISSU_NUM FROM QI150MS"), QStringList { "3" });
    EXPECT_DOUBLE_EQ(days("202511", "10000011"), 1.5);
    EXPECT_DOUBLE_EQ(days("202512", "10000011"), 2.5);
}

TEST_F(PointProcsTest, ARecalculationOfTheMonthKeepsTheConvertedDaysOut)
{
    convert("10000011", "2.5", 1);
    procs::attendance::LeaveRequest request;
    request.workMonth = QStringLiteral("202511");
    request.empNo = QStringLiteral("10000011");
    request.reCalcYn = QStringLiteral("Y");
    request.userEmpNo = QStringLiteral("10000001");
    // A recalculation that ignored the conversion row would bring the 2.5 days back and raise both
    // balances.
    procs::attendance::runLeaveBalances(db(), request);
    EXPECT_DOUBLE_EQ(days("202511", "10000011"), 1.5);
    EXPECT_DOUBLE_EQ(days("202512", "10000011"), 2.5);
}

TEST_F(PointProcsTest, ConversionNumbersComeFromTheCounterAfterTheGreatestInUse)
{
    exec("INSERT INTO QI150MS (ISSU_NUM, EMP_NO, CONVERSION_CODE, POINT_AMT) VALUES (41, '10000013', 'I', 0)");
    db().startTransaction();
    // 41 is already used by a row, so the first number is 42. It is drawn inside the transaction
    // and stays provisional until the commit, which is why the rollback makes 42 available again.
    EXPECT_EQ(facilities::nextConversionNumber(db(), {}), 42);
    db().rollback();
    db().startTransaction();
    EXPECT_EQ(facilities::nextConversionNumber(db(), {}), 42); // a rollback gives it back
    EXPECT_EQ(facilities::nextConversionNumber(db(), {}), 43);
    db().commit();
}

TEST_F(PointProcsTest, TheCouponBaseIsKeyedByOutletAndMenu)
{
    auto base = [&](const char *status, const char *upjang, const char *menu, const char *danga, const char *useYn) {
        db::StoredProc proc(db(), QStringLiteral("PR_QII151MS_01"));
        proc.setParam(QStringLiteral("AEDITSTATUS"), status);
        proc.setParam(QStringLiteral("AUPJANG_CODE"), upjang);
        proc.setParam(QStringLiteral("AMENU_CODE"), menu);
        // The rows read back below hold 1 here, so the value sent for this parameter is not what
        // gets stored.
        proc.setParam(QStringLiteral("AMENU_ITEM1"), "3");
        proc.setParam(QStringLiteral("AUSE_QTY"), "1");
        proc.setParam(QStringLiteral("ADANGA_AMT"), danga);
        proc.setParam(QStringLiteral("AUSE_YN"), useYn);
        proc.execProc();
    };
    // Status 2 adds a row, 1 changes the row with the same outlet and menu, and 3 deletes it. The
    // second call therefore leaves one row for 4001, now 35,000 and 'N'.
    base("2", "4001", "S001", "40,000", "Y");
    base("1", "4001", "S001", "35000", "N");
    base("2", "5038", "G001", "20000", "Y");
    EXPECT_EQ(rows("SELECT UPJANG_CODE, MENU_CODE, MENU_ITEM1, CAST(USE_QTY AS INTEGER), CAST(DANGA_AMT AS INTEGER), "
                   "USE_YN FROM QI151MS ORDER BY UPJANG_CODE"),
        (QStringList { "4001|S001|1|1|35000|N", "5038|G001|1|1|20000|Y" }));
    base("3", "4001", "S001", "", "");
    EXPECT_EQ(rows("SELECT UPJANG_CODE FROM QI151MS"), QStringList { "5038" });
    // Both key parts are required, and a single space counts as empty.
    EXPECT_EQ(raised([&] { base("2", "4001", "", "1", "Y"); }), 20951);
    EXPECT_EQ(raised([&] { base("2", " ", "S001", "1", "Y"); }), 20951);
}

} // namespace
