/*
 * Seeds the coupon tables on top of the point fixture and gives the procedure tests and the screen
 * tests the same means to call a procedure, read its error code and find open viewers. An issued
 * line goes through line() to call(), while cancellations, changed lines and staged nights use
 * call() directly. raised() wraps such a step and turns a thrown database error into its number.
 * The base SetUp runs before the seeding and the base TearDown after the viewers are gone.
 */
#pragma once

// The point fixture with coupon data: 10000011 holds 50,000 points; the coupon base offers a
// "20" outlet's two menus of 50,000 and 1 points, the golf range's menu of 20,000 (largest staff
// rate 10 %) and a menu the sales system does not price; hotel 1001 with a calendar.

#include "framework/forms/ReportViewerForm.h"
#include "platform/db/DbError.h"
#include "tests/facilities/points/PointsFixture.h"

#include <functional>

namespace insa::test {

class CouponFixture : public PointsFixture
{
protected:
    void SetUp() override
    {
        PointsFixture::SetUp();
        // This one issue of 50,000 is the balance the limits are measured against, so another row
        // for 10000011 would shift the expected totals and refusals.
        exec("INSERT INTO QI150MS (ISSU_NUM, EMP_NO, PLAN_MONT, ISSU_DATE, CONVERSION_CODE, POINT_AMT) "
             "VALUES (1, '10000011', '202401', '20240110', 'T', 50000)");
        exec(
            "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE) VALUES ('2001', '기념품점', 'SH'), "
            "('5038', '골프연습장', 'FA'), ('4001', '스파', 'FA'), ('1001', '호텔', '10'), ('3001', '레스토랑', 'FB'), "
            "('5073', '벨로나', 'FA')");
        // Hotel 1001 has two prices for room type 02, told apart by MENU_ITEM1: 100000 for season
        // 1 and 150000 for season 2. Outlet 4001 gets no row here, which makes the price lookup
        // for its menu S777 fail.
        exec("INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, "
             "MENU_ITEM4, MENU_ITEM5) VALUES ('2001', 'A', '기념품', 50000, '1', '1', '1', '1', '1'), "
             "('2001', 'B', '엽서', 1, '1', '1', '1', '1', '1'), "
             "('5038', 'G001', '연습장', 20000, '1', '1', '1', '1', '1'), "
             "('1001', 'R1', '디럭스 비수기', 100000, '1', '109', '02', '1', '1'), "
             "('1001', 'R2', '디럭스 주말', 150000, '2', '109', '02', '1', '1')");
        // Four rows are in use and the one of 3001 is not, so a search lists four menus.
        exec("INSERT INTO QI151MS (UPJANG_CODE, MENU_CODE, MENU_ITEM1, USE_QTY, DANGA_AMT, USE_YN) VALUES "
             "('2001', 'A', '1', 1, 50000, 'Y'), ('2001', 'B', '1', 1, 1, 'Y'), ('5038', 'G001', '1', 1, 20000, 'Y'), "
             "('4001', 'S777', '1', 1, 9000, 'Y'), ('3001', 'M1', '1', 1, 5000, 'N')");
        // Outlet 5038 has two rates, and the price test expects 10 and not 30, so the row of guest
        // type 110 must not count as a staff rate.
        exec("INSERT INTO JC020MS (UPJANG_CODE, GUEST_TYPE, DC_RATE) VALUES ('5038', '100', 10), ('5038', '110', 30), "
             "('4001', '100', 10)");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('C0012', '1', '비수기'), ('C0012', '2', '주말')");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM7, ITEM9) VALUES ('DA009', '01', '스탠다드', '1', "
             "'1001'), "
             "('DA009', '02', '디럭스', '2', '1001')");
        exec("INSERT INTO DZ010MS (UPJANG_CODE, TASK_DATE) VALUES ('1001', '20240101')");
    }

    void TearDown() override
    {
        // topLevelWidgets() returns a list of its own, so deleting a viewer does not disturb the
        // loop.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<forms::TfrmReportViewer *>(w))
                delete w;
        PointsFixture::TearDown();
    }

    // One call of a procedure with every declared parameter set (empty where not given).
    void call(const char *proc, const QList<std::pair<QString, QString>> &values)
    {
        db::StoredProc p(db(), QString::fromLatin1(proc));
        for (const QString &name : p.paramNames())
            p.setParam(name, QString());
        p.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("10000001"));
        p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.1.2.3"));
        // The given values are set last, so a caller can replace the defaults above, the acting
        // employee included.
        for (const auto &[name, value] : values)
            p.setParam(name, value);
        p.execProc();
    }

    // An issued coupon line as the coupon screen sends it.
    void line(
        const char *couponNo, const char *upjang, const char *qty, const char *amount, const char *empNo = "10000011")
    {
        // The unit price is a fixed 1 and the amount is passed on its own, so a test can choose
        // both freely: quantity 2 with 36000 is stored as 36000, not as 2.
        call("PR_QII152MS_01",
            { { "aCOUPON_NO", couponNo }, { "AEMP_NO", empNo }, { "AISSUE_DATE", "20240201" },
                { "AUSE_DATE", "20240201" }, { "AUPJANG_CODE", upjang }, { "AMENU_CODE", "M" }, { "AUSE_QTY", qty },
                { "ADANGA_AMT", "1" }, { "AUSE_AMT", amount }, { "ACHK_YN", "Y" }, { "AEDITSTATUS", "1" } });
    }

    // Gives 0 when nothing was thrown, so expecting a code also fails if the call went through.
    // Exceptions other than DbError pass on to the test.
    static int raised(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const db::DbError &e) {
            return e.nativeCode();
        }
        return 0;
    }

    // Taken from the database's date, which the expected coupon numbers are compared against.
    QString year() { return db().serverDate().left(4); }

    // The cast accepts derived classes too, so asking for TfrmReportViewer finds the facility and
    // the room viewers alike. Hidden windows are found as well.
    template <class V> QList<V *> viewers()
    {
        QList<V *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<V *>(w))
                out << v;
        return out;
    }
};

} // namespace insa::test
