/*
 * Checks the point and staff discount screens through their widgets, against rows put into the
 * test database first. A test adds its conversions to QI150MS, its uses through use() and its
 * members through member(), opens a form, fills in the search fields and searches. It then
 * compares data set columns, edits, grids or dialog texts with figures that can be worked out by
 * hand from those rows. The rows must be in place before the search that should find them.
 * HoliCount and ReportParams are static and are also checked without a form.
 */
#include "facilities/points/PointReports.h"
#include "facilities/points/StaffDiscount.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/facilities/coupons/CouponFixture.h"

#include <QDate>

using namespace insa;

namespace {

class PointReportsTest : public test::CouponFixture
{
protected:
    // Stores one use of points. The date is bound once but fills both ISSUE_DATE and USE_DATE, so
    // a use made here is issued and used on the same day. With the defaults it belongs to 10000011
    // on 20240115, and the period test below depends on that day.
    void use(const char *couponNo, int seq, const char *upjang, int amount, const char *date = "20240115",
        const char *empNo = "10000011")
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, ISSUE_DATE, USE_DATE, UPJANG_CODE, "
                           "USE_AMT) VALUES (:pNO, :pSEQ, :pEMP, :pDATE, :pDATE, :pUPJANG, :pAMT)"));
        q.bindAll({ { "pNO", couponNo }, { "pEMP", empNo }, { "pDATE", date }, { "pUPJANG", upjang } });
        q.bind(QStringLiteral("pSEQ"), seq).bind(QStringLiteral("pAMT"), amount);
        q.exec();
    }

    // Stores a member valid from 20240101 through the given day. The ID and mobile numbers are the
    // same for each member, so the expected lists of these two columns repeat one value.
    void member(const char *no, const char *name, const char *until)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, ID_NO, MOBILE_TEL, USE_DATE_FROM, "
                           "USE_DATE_TO, GUEST_TYPE) VALUES (:pNO, :pNAME, FN_ZA010MS_03('8505051234567'), "
                           "FN_ZA010MS_03('010-1234-5678'), '20240101', :pTO, '110')"));
        q.bindAll({ { "pNO", no }, { "pNAME", QString::fromUtf8(name) }, { "pTO", until } });
        q.exec();
    }

    // Starts over as another user. The driver goes before the form it works on, and the session
    // number is set before the next open(), so that the new form finds it. A form pointer a test
    // still holds is dangling after this and must take the result of the new open().
    void reopenAs(const char *empNo)
    {
        driver.reset();
        delete m_form.data();
        SessionEmpNo = QString::fromLatin1(empNo);
    }
};

TEST_F(PointReportsTest, TheUseStatusSplitsTheUsesByOutletFromTheBaseDate)
{
    exec("INSERT INTO QI150MS (ISSU_NUM, EMP_NO, PLAN_MONT, ISSU_DATE, CONVERSION_CODE, POINT_AMT) VALUES "
         "(2, '10000011', '200301', '20030101', 'T', 7000), (3, '10000011', '202402', '20240201', 'R', -20000)");
    // Each outlet gets its own amount, so a use counted in a wrong column changes a sum. 5001 and
    // 4001 share USE_AMT_P, 6000 + 7000 = 13000; the other five outlets have a column each.
    const struct
    {
        const char *upjang;
        int amount;
    } uses[] = { { "5038", 1000 }, { "5073", 2000 }, { "5101", 3000 }, { "1002", 4000 }, { "3001", 5000 },
        { "5001", 6000 }, { "4001", 7000 } };
    // The sequence number rises with each use because the seven uses share one coupon number.
    int seq = 0;
    for (const auto &u : uses)
        use("2024F 0001", ++seq, u.upjang, u.amount);
    auto *f = open<TfrmQIS153>();
    EXPECT_TRUE(f->chbDate_Ret->isChecked());
    f->medOptEndDate->setText(QStringLiteral("2024-12-31"));
    f->edtSearchEMP_NO->setText(QStringLiteral("10000011"));
    f->chbDate_Stan->click();
    EXPECT_FALSE(f->medOptBgnDate->isEnabled());
    search();
    const QStringList fields { "EMP_NO", "TOT_POINT", "R_POINT", "USE_AMT_R", "USE_AMT_F", "USE_AMT_P", "USE_AMT_G",
        "USE_AMT_H", "USE_AMT_V", "USE_TOT", "TOT_REM_POINT" };
    QStringList values;
    for (const QString &field : fields)
        values << test::ContractorFixture::column(f->cdsDef, field.toLatin1().constData()).value(0);
    // The uses add up to 28000. R_POINT keeps its minus sign, so the remaining points are 50000 -
    // 20000 - 28000 = 2000.
    EXPECT_EQ(values,
        (QStringList {
            "10000011", "50000", "-20000", "4000", "5000", "13000", "1000", "2000", "3000", "28000", "2000" }));
    // Without the base date the period starts at the typed begin date.
    driver->press(Qt::Key_F8);
    f->chbDate_Stan->click();
    // 20 January lies after the uses of 15 January and before the R conversion of 1 February, so
    // that conversion alone is left in the period.
    f->medOptBgnDate->setText(QStringLiteral("2024-01-20"));
    search();
    EXPECT_EQ(column(f->cdsDef, "TOT_POINT"), QStringList { "0" });
    EXPECT_EQ(column(f->cdsDef, "USE_TOT"), QStringList { "0" });
    EXPECT_EQ(column(f->cdsDef, "R_POINT"), QStringList { "-20000" });
    // A wrong end date is refused.
    driver->press(Qt::Key_F8);
    f->medOptEndDate->setText(QStringLiteral("2024-13-45"));
    dialogs.clear();
    search();
    EXPECT_EQ(texts(), QStringList { "조회일자를 제대로 입력하세요." });
}

TEST_F(PointReportsTest, ConvertibleDaysAreWholeOrHalfDays)
{
    const struct
    {
        // The days are remaining / dayValue rounded down to a half: 120000 / 33333 = 3.6 gives 3.5
        // and 110000 / 33333 = 3.3 gives 3.0. 99998 and 99999 test the edge of exactly three days,
        // where rounding to the nearest half would give 3.0 twice. A day value of 0 gives an empty
        // text, while 0 points give 0.0.
        qint64 remaining, dayValue;
        const char *days;
    } cases[] = { { 120000, 33333, "3.5" }, { 110000, 33333, "3.0" }, { 99998, 33333, "2.5" }, { 99999, 33333, "3.0" },
        { 33333, 33333, "1.0" }, { 0, 33333, "0.0" }, { 120000, 0, "" } };
    for (const auto &c : cases)
        EXPECT_EQ(TfrmQIS154::HoliCount(c.remaining, c.dayValue), QString::fromLatin1(c.days)) << c.remaining;
}

TEST_F(PointReportsTest, ThePersonalStatusShowsTheRemainingDaysAndOthersSeeOnlyThemselves)
{
    // 580,550 / 209 × 12 = 33,333 a day.
    exec("UPDATE QD041DT SET PALW_AMT = 580550 WHERE EMP_NO = '10000012'");
    // 130000 converted less the 10000 used below leaves 120000, and 120000 / 33333 = 3.6 shows as
    // 3.5 days.
    exec("INSERT INTO QI150MS (ISSU_NUM, EMP_NO, PLAN_MONT, ISSU_DATE, CONVERSION_CODE, POINT_AMT) VALUES "
         "(2, '10000012', '202401', '20240110', 'T', 130000)");
    use("2024F 0009", 1, "5038", 10000, "20240115", "10000012");
    // The second person gets the same day value but 110000 points and no use, which makes 3.3 and
    // shows as 3.0. The two results differ, so showing the wrong person's record would fail the
    // test.
    exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES "
         "('10000002', '01', 'A001', '2024-01-01', 580550)");
    exec("INSERT INTO QI150MS (ISSU_NUM, EMP_NO, PLAN_MONT, ISSU_DATE, CONVERSION_CODE, POINT_AMT) VALUES "
         "(3, '10000002', '202401', '20240110', 'T', 110000)");
    auto *f = open<TfrmQIS154>();
    f->edtSearchEMP_NO->setText(QStringLiteral("10000012"));
    search();
    EXPECT_EQ(f->dbeEMP_K_NAME->text(), QStringLiteral("김사원"));
    EXPECT_EQ(f->dbeTOT_REM_POINT->text(), QStringLiteral("120,000"));
    EXPECT_EQ(f->lblHOLI_CNT->text(), QStringLiteral("3.5"));

    reopenAs("10000002");
    f = open<TfrmQIS154>();
    EXPECT_EQ(f->edtSearchEMP_NO->text(), QStringLiteral("10000002"));
    // Another person's number is typed on purpose: the record found must still be the user's own.
    f->edtSearchEMP_NO->setText(QStringLiteral("10000012"));
    search();
    EXPECT_EQ(f->dbeEMP_No->text(), QStringLiteral("10000002"));
    EXPECT_EQ(f->lblHOLI_CNT->text(), QStringLiteral("3.0"));
    // No day value: the days stay empty.
    exec("DELETE FROM QD041DT WHERE EMP_NO = '10000002' AND ALLW_CODE = 'A001'");
    // The person now has a pay row with amount 0 in place of A001. The points must still show, and
    // only the day count stays empty.
    exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('B001', '직책수당')");
    exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES "
         "('10000002', '01', 'B001', '2024-01-01', 0)");
    driver->press(Qt::Key_F8);
    f->edtSearchEMP_NO->setText(QStringLiteral("10000002"));
    search();
    EXPECT_EQ(f->dbeTOT_REM_POINT->text(), QStringLiteral("110,000"));
    EXPECT_EQ(f->lblHOLI_CNT->text(), QString());
    driver->press(Qt::Key_F8);
    // An empty number is refused even for a user whose search shows just his own record.
    f->edtSearchEMP_NO->clear();
    dialogs.clear();
    search();
    EXPECT_EQ(texts(), QStringList { "조회할 사번을 입력하세요." });
}

TEST_F(PointReportsTest, TheYearlyStatusListsYearsWithConversionsAndUsesAndATotal)
{
    // The 999 of 2022 lie before the searched years and must appear in no sum. For 2023 the
    // remaining points are 30000 - 5000 - 8000 = 17000.
    exec("INSERT INTO QI150MS (ISSU_NUM, EMP_NO, PLAN_MONT, ISSU_DATE, CONVERSION_CODE, POINT_AMT) VALUES "
         "(2, '10000011', '202302', '20230210', 'P', 30000), (3, '10000011', '202303', '20230310', 'R', -5000), "
         "(4, '10000011', '202210', '20221010', 'T', 999)");
    use("2023F 0001", 1, "5038", 8000, "20230401");
    auto *f = open<TfrmQIS155>();
    f->medSearchYCAL_BGN_YEAR->setText(QStringLiteral("2023"));
    f->medSearchYCAL_END_YEAR->setText(QStringLiteral("2024"));
    search();
    // 2024 is inside the searched period but gets no row, so the total equals the one year listed.
    EXPECT_EQ(column(f->cdsDef, "YYYY"), (QStringList { "2023", "합계" }));
    EXPECT_EQ(column(f->cdsDef, "POINT_T"), (QStringList { "30000", "30000" }));
    EXPECT_EQ(column(f->cdsDef, "POINT_REM"), (QStringList { "17000", "17000" }));
    // The cursor has to stand on the first year, not on the total row that ends the list.
    EXPECT_EQ(f->cdsDef->recNo(), 1);
}

TEST_F(PointReportsTest, ThePeriodReportPassesTheMonthsAndTheLastDay)
{
    // The parameters are the two months, the first day of the period without dashes and its last
    // day with dashes. February 2024 has 29 days, so a fixed month length would fail here.
    EXPECT_EQ(TfrmQIS156::ReportParams(QStringLiteral("202402"), QStringLiteral("202402")),
        QStringLiteral("/rp [202402][202402][20240201][2024-02-29]"));
    auto *f = open<TfrmQIS156>();
    // The fields are given the months with a slash, which has to be gone in the parameters.
    f->medSearch_BGN_YM->setText(QStringLiteral("2024/02"));
    f->medSearch_END_YM->setText(QStringLiteral("2024/02"));
    search();
    EXPECT_EQ(f->Rdviewer401->parameters(), QStringLiteral("/rp [202402][202402][20240201][2024-02-29]"));
    EXPECT_TRUE(f->Rdviewer401->address().endsWith(QStringLiteral("/report/인사급여/holi_point2.mrd")));
}

TEST_F(PointReportsTest, TheAffiliateStaffListShowsOnlyAffiliatesWithShortenedNumbers)
{
    exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('A0026', '00', '본사'), ('A0026', '01', '하린건설'), "
         "('A0026', '02', '하린레저')");
    // 1090000102 is stored before 1090000101, so the order expected below comes from the search
    // and not from the inserts. 1000000100 and 2000000101 are the two that must stay out of the
    // list.
    member("1090000102", "윤레저", "20991231");
    member("1090000101", "최건설", "20991231");
    member("1000000100", "본사직원", "20991231");
    member("2000000101", "일반", "20991231");
    auto *f = open<TfrmQIS200>();
    search();
    EXPECT_EQ(column(f->cdsDef, "MEMBER_NO"), (QStringList { "1090000101", "1090000102" }));
    EXPECT_EQ(column(f->cdsDef, "COM_NAME"), (QStringList { "하린건설", "하린레저" }));
    EXPECT_EQ(column(f->cdsDef, "ID_NO"), (QStringList { "850505-1******", "850505-1******" }));
    EXPECT_EQ(column(f->cdsDef, "MOBILE_TEL"), (QStringList { "010-1234-5678", "010-1234-5678" }));
    driver->press(Qt::Key_F8);
    // One digit is enough to find the company with code 02.
    f->edtSearchCOMPANY_NO->setText(QStringLiteral("2"));
    search();
    EXPECT_EQ(column(f->cdsDef, "MEMBER_NO"), QStringList { "1090000102" });
    // Outside HR the mobile numbers stay empty.
    reopenAs("10000002");
    f = open<TfrmQIS200>();
    search();
    EXPECT_EQ(column(f->cdsDef, "MOBILE_TEL"), (QStringList { "", "" }));
}

TEST_F(PointReportsTest, TheDiscountSearchListsValidMembersAndTheirStaffDiscountSales)
{
    // The dates come from the clock because the screen compares with the current day: a member
    // valid until today is still listed, one valid until yesterday is not.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyyMMdd"));
    member("1090000101", "최건설", "20991231");
    member("1090000201", "윤레저", yesterday.toLatin1().constData());
    member("1090000301", "오늘까지", today.toLatin1().constData());
    // This query is never run; it only holds the text. A table name cannot be a bound parameter,
    // so each sale below puts its table in for %1 and runs a query of its own.
    db::Query sale(db(),
        QStringLiteral(
            "INSERT INTO %1 (SALE_DATE, UPJANG_CODE, DC_RATE, UNIT_AMT, SALE_QTY, DC_AMT, SALE_AMT, ACCEPT_MEMBER_NO, "
            "MEMBER_ADD_NO) VALUES (:pDATE, '3001', :pRATE, 10000, 2, :pDC, :pAMT, :pACCEPT, '1090000101')"));
    // Two of the five sales are listed, IA010MS at 100 % and JC030ST at 20 %. The sale at rate 0,
    // the one accepted as 1234567800 and JC030ST at 100 % must stay out.
    const struct
    {
        const char *table, *accept;
        int rate;
    } sales[] = { { "IA010MS", "9099999800", 100 }, { "IA010MS", "9099999800", 0 }, { "IA010MS", "1234567800", 20 },
        { "JC030ST", "9099999800", 100 }, { "JC030ST", "9099999800", 20 } };
    for (const auto &s : sales) {
        db::Query q(db(), sale.sql().arg(QLatin1String(s.table)));
        q.bindAll({ { "pDATE", today }, { "pACCEPT", s.accept } });
        // A line is worth 10000 × 2 = 20000, so a discount of rate percent is 200 × rate: 20 %
        // takes off 4000 and leaves 16000.
        q.bind(QStringLiteral("pRATE"), s.rate)
            .bind(QStringLiteral("pDC"), 200 * s.rate)
            .bind(QStringLiteral("pAMT"), 20000 - 200 * s.rate);
        q.exec();
    }
    auto *f = open<TfrmJGS020>();
    EXPECT_EQ(f->wlbSearchEMP_GUBUN->text(), QStringLiteral("직원"));
    driver->press(Qt::Key_F3);
    QStringList listed;
    for (int r = 0; r < f->rgrEmpList->rowCount(); ++r)
        listed << f->rgrEmpList->text(r, 0);
    EXPECT_EQ(listed, (QStringList { "1090000101", "1090000301" }));
    // Stops the test when a row is missing, since rows 0 and 1 are read below.
    ASSERT_EQ(f->rgrGrid->rowCount(), 2);
    // Rate, unit amount, quantity, discount and amount of the IA010MS line at 100 % and the JC030ST line.
    const auto numbers = [f](int r) {
        QList<double> out;
        for (int c = 3; c < 8; ++c)
            out << f->rgrGrid->text(r, c).toDouble();
        return out;
    };
    EXPECT_EQ(numbers(0), (QList<double> { 100, 20000, 2, 20000, 0 }));
    EXPECT_EQ(numbers(1), (QList<double> { 20, 20000, 2, 4000, 16000 }));
    EXPECT_EQ(f->rgrLimitMember->rowCount(), 2);
    // The sales carry 1090000101 as MEMBER_ADD_NO, so moving to the second member must empty the
    // sales grid.
    f->rgrEmpList->setCurrentRow(1);
    EXPECT_EQ(f->rgrGrid->rowCount(), 0);
    snapshot(f, QStringLiteral("JGS020"));
}

} // namespace
