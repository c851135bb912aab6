/*
 * Drives the TfrmQDS130 screen against database rows and checks the monthly pay and deduction
 * amounts it lists for two successive years. The fixture adds the item codes, and each test then
 * inserts runs, notices or a leaving date with SQL before it searches. A search types the employee
 * and year and presses F3; rows added later show only after another search. Results are read from
 * cdsDef by month, as one joined string.
 */
#include "PayBaseFixture.h"

#include "payroll/insurance/QDS130.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;

namespace {

class QDS130Test : public test::PayBaseTest
{
protected:
    void SetUp() override
    {
        PayBaseTest::SetUp();
        // The tax-free flag is what separates the two allowances: the tests expect only A001 in
        // the ALLW_TAX_TOT_AMT columns, so the 100000 of F001 must not show up there.
        exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_FTAX_YN) VALUES ('A001', '기본급', 'N'), ('F001', "
             "'식대', 'Y')");
        exec("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME) VALUES ('A011', '소득세'), ('A012', '주민세'), ('A021', "
             "'고용'),"
             " ('B011', '건강'), ('B021', '연금')");
    }
    // A run of the employee with a taxable and a tax-free allowance and every deduction.
    void paid(const char *ym, const char *payCode, int pay)
    {
        const QString m = QLatin1String(ym), c = QLatin1String(payCode);
        // A test may pay several runs in a month, and only this insert tolerates a run that is
        // already there. The inserts below add their rows again on each call.
        exec(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE) VALUES ('%1', '%2') ON CONFLICT DO NOTHING")
                 .arg(m, c));
        exec(
            QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO) VALUES ('%1', '%2', '10190001')").arg(m, c));
        exec(QStringLiteral(
            "INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('%1', '%2', '10190001',"
            " 'A001', %3), ('%1', '%2', '10190001', 'F001', 100000)")
                 .arg(m, c)
                 .arg(pay));
        // Each deduction has its own amount, so a sum tells which code was added and how often: 40
        // under A021 means two runs of 20.
        exec(QStringLiteral("INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES"
                            " ('%1', '%2', '10190001', 'A011', 10), ('%1', '%2', '10190001', 'A012', 1),"
                            " ('%1', '%2', '10190001', 'A021', 20), ('%1', '%2', '10190001', 'B011', 30),"
                            " ('%1', '%2', '10190001', 'B021', 40)")
                 .arg(m, c));
    }
    // Each call opens a new screen. The dialogs are cleared just before F3, so whatever they hold
    // afterwards comes from the search.
    TfrmQDS130 *searched(const char *year)
    {
        auto *f = open<TfrmQDS130>();
        f->edtSearchEMP_NO->setText(QStringLiteral("10190001"));
        f->medSearchYCAL_YEAR->setText(QLatin1String(year));
        dialogs.clear();
        driver->press(Qt::Key_F3);
        return f;
    }
    // The row of the month: its pay months and amounts of both years.
    QString row(TfrmQDS130 *f, const QString &mon, const QStringList &fields)
    {
        // A missing month gives a text of its own, which cannot be mistaken for a row of blank
        // cells.
        if (!f->cdsDef->locate(QStringLiteral("MON"), { mon }))
            return QStringLiteral("<none>");
        QStringList cells;
        for (const QString &name : fields)
            cells << f->cdsDef->fieldByName(name).asString();
        return cells.join(u'|');
    }
    void leaves(const char *date)
    {
        exec(QStringLiteral("UPDATE QA010MS SET EMP_RET_DATE = '%1' WHERE EMP_NO = '10190001'")
                 .arg(QLatin1String(date)));
    }
};

TEST_F(QDS130Test, ShowsTheSearchYearAndTheOneBefore)
{
    auto *f = searched("2023");
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    // Twelve months and the "합계" row, listed even though no pay has been inserted yet.
    EXPECT_EQ(f->RecordCount, 13);
    EXPECT_EQ(f->lblEMP_SOC_ID->text(), "850101-*******");
    // These runs come after the first search, so the same screen is cancelled and searched again
    // with its conditions kept.
    paid("202203", "01", 1000);
    paid("202303", "01", 2000);
    driver->click(QStringLiteral("bbtCancel"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(row(f, QStringLiteral("03"),
                  { "PREV_PAY_YM", "PREV_ALLW_TAX_TOT_AMT", "CURR_PAY_YM", "CURR_ALLW_TAX_TOT_AMT" }),
        "202203|1000|202303|2000");
    screenshot(f, QStringLiteral("QDS130"));
}

TEST_F(QDS130Test, ALeaverFromTheSixteenthOfDecemberShowsTheNextYear)
{
    // The leaving date decides and the typed year does not: 2020 is typed, yet 2023-12-16 gives
    // 2023 and 2024, while one day earlier gives 2022 and 2023.
    const struct
    {
        const char *left, *typed, *prev, *curr;
    } cases[] = { { "2023-12-16", "2020", "2023", "2024" }, { "2023-12-15", "2020", "2022", "2023" },
        { "2023-12-15", "", "2022", "2023" } };
    for (const auto &c : cases) {
        const auto years = TfrmQDS130::shownYears(QLatin1String(c.left), QLatin1String(c.typed));
        EXPECT_EQ(years.first, QLatin1String(c.prev)) << c.left;
        EXPECT_EQ(years.second, QLatin1String(c.curr)) << c.left;
    }
    // January 2024 can appear as the current year only if the screen itself applies the rule,
    // since 2020 is typed.
    paid("202401", "01", 500);
    leaves("2023-12-16");
    auto *f = searched("2020");
    EXPECT_EQ(row(f, QStringLiteral("01"), { "CURR_PAY_YM", "CURR_ALLW_TAX_TOT_AMT" }), "202401|500");
}

TEST_F(QDS130Test, CountsRegularRunsAndNoticesAndTotalsEveryMonth)
{
    paid("202305", "01", 3000);
    paid("202305", "02", 700);
    paid("202305", "71", 9999);
    paid("202306", "01", 1000);
    // July has notices but no run, so its row must come from these tables alone.
    exec("INSERT INTO QD130MS (EMP_NO, PAY_YM, HEALTH_AMT) VALUES ('10190001', '202305', 33), ('10190001', '202307', "
         "44)");
    exec("INSERT INTO QD160MS (EMP_NO, PAY_YM, EMPLOY_AMT) VALUES ('10190001', '202307', 5)");
    auto *f = searched("2023");
    // The order matches the joined strings below. May has two runs of each deduction: 2 x 20 for
    // A021, 2 x 40 for B02 and 2 x 30 for B01.
    const QStringList fields { "CURR_PAY_YM", "CURR_ALLW_TAX_TOT_AMT", "CURR_DEDU_A021_AMT", "CURR_EMPLOY_AMT",
        "CURR_DEDU_B02_AMT", "CURR_RETIRE_AMT", "CURR_DEDU_B01_AMT", "CURR_HEALTH_AMT", "CURR_DEDU_A011_AMT",
        "CURR_DEDU_A012_AMT" };
    // Both regular runs of May, not the retroactive one.
    EXPECT_EQ(row(f, QStringLiteral("05"), fields), "202305|3700|40|0|80|0|60|33|20|2");
    // Notices without pay: no pay month, zero pay.
    EXPECT_EQ(row(f, QStringLiteral("07"), fields), "|0|0|5|0|0|0|44|0|0");
    // Three counted runs: 3000 + 700 + 1000 = 4700, 3 x 20 = 60, and the health notices 33 + 44 =
    // 77. The total row has no pay month.
    EXPECT_EQ(row(f, QStringLiteral("합계"), fields), "|4700|60|5|120|0|90|77|30|3");
}

TEST_F(QDS130Test, RefusesAnEmptyYear)
{
    auto *f = searched("");
    expectMessage("조회년도를 제대로 입력하세요.", "조건오류");
    EXPECT_EQ(f->Mode, 0);
    // With a valid year only the short employee number is left to be refused.
    f->medSearchYCAL_YEAR->setText(QStringLiteral("2023"));
    f->edtSearchEMP_NO->setText(QStringLiteral("1019"));
    dialogs.clear();
    driver->press(Qt::Key_F3);
    expectMessage("사원번호(8자리)를 제대로 입력하세요.", "조건오류");
}

} // namespace
