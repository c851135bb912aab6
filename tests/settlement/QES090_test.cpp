/*
 * Checks the wage peak list of TfrmQES090 on two levels. The first two tests call wagePeakAge()
 * and wagePeakPay() directly with tables of inputs and compare the results as one string. The
 * screen test then inserts employees whose numbers and pay repeat some of those inputs, searches
 * for a date and compares the grid's cells. A change in the calculation therefore shows up both in
 * the functions and in the list.
 */
#include "settlement/QES090.h"

#include "database/procs/settlement/WagePeak.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/framework/settings/SettingsFixture.h"
#include "tests/settlement/RetirementFixture.h"
#include "tests/support/QtPrinters.h"

using namespace insa;
using insa::procs::settlement::wagePeakAge;
using insa::procs::settlement::wagePeakPay;

namespace {

// The dates are the birthdays at 55, 57, 58, 59 and 60. Someone born on 1965-03-10 is 56 on
// 2022-03-09 and not in the peak, but 57 and in it a day later. A birth on 02-29 falls on 02-28 in
// 2059 and on 02-29 again in the leap year 2064. Month 13 is treated like the seventh digits 0 and
// 9.
TEST(WagePeakTest, AgeAndTheDatesOfTheAges)
{
    const struct
    {
        const char *residentNo;
        const char *date;
        const char *expected; // birth age peak55 peak57 peak58 peak59 end peak
    } cases[] = {
        { "650310-1234567", "2022-03-09", "1965-03-10 56 2020-03-10 2022-03-10 2023-03-10 2024-03-10 2025-03-10 N" },
        { "6503102234567", "2022-03-10", "1965-03-10 57 2020-03-10 2022-03-10 2023-03-10 2024-03-10 2025-03-10 Y" },
        // The 2000s; a birthday at a month's end keeps the month's end.
        { "0402293234567", "2024-03-01", "2004-02-29 20 2059-02-28 2061-02-28 2062-02-28 2063-02-28 2064-02-29 N" },
        // No century: listed without birth date and age.
        { "8001010234567", "2024-03-01", "- -1 - - - - - N" },
        { "8001019234567", "2024-03-01", "- -1 - - - - - N" },
        { "8013011234567", "2024-03-01", "- -1 - - - - - N" },
    };
    // An empty date becomes a dash, so that each result keeps its place in the joined string.
    auto dash = [](const QString &s) { return s.isEmpty() ? QStringLiteral("-") : s; };
    for (const auto &c : cases) {
        const auto a = wagePeakAge(QLatin1String(c.residentNo), QLatin1String(c.date));
        const QString got
            = QStringList { dash(a.birthDate), QString::number(a.age.value_or(-1)), dash(a.peak55), dash(a.peak57),
                  dash(a.peak58), dash(a.peak59), dash(a.endDate), a.peak ? QStringLiteral("Y") : QStringLiteral("N") }
                  .join(u' ');
        EXPECT_EQ(got, QLatin1String(c.expected)) << c.residentNo << ' ' << c.date;
    }
}

// The scale is used when the own basic pay is 0, but not when it is missing. A scale that is
// needed and missing leaves all three results empty.
TEST(WagePeakTest, TheScaleStandsInForABasicPayOfNothing)
{
    using Pay = insa::procs::settlement::WagePeakPayInputs;
    // The bonus is seven months and the year pay twelve months plus the bonus: 2,100,000 gives
    // 14,700,000 and 39,900,000. With a basic pay of 0 the month is 1,234,567 + 100,001 =
    // 1,334,568; seven of these are 9,341,976, which becomes 9,341,980, and twelve more make
    // 25,356,796.
    const struct
    {
        const char *name;
        Pay in;
        const char *expected; // shown basic, bonus, year pay
    } cases[] = {
        { "own basic pay", { 1500000, 2100000, 2100000, 2000000 }, "0 14700000 39900000" },
        { "basic pay of 0", { 1234567, 100001, 100001, 0 }, "1234567 9341980 25356796" },
        { "no basic pay item", { 1234567, 100000, 100000, std::nullopt }, "0 700000 1900000" },
        { "no scale row", { std::nullopt, 100000, 100000, 0 }, "- - -" },
        { "no items", { 1234567, std::nullopt, std::nullopt, std::nullopt }, "0 - -" },
    };
    auto text = [](const std::optional<qint64> &v) { return v ? QString::number(*v) : QStringLiteral("-"); };
    for (const auto &c : cases) {
        const auto p = wagePeakPay(c.in);
        EXPECT_EQ(text(p.scaleBasic) + u' ' + text(p.bonus) + u' ' + text(p.yearPay), QLatin1String(c.expected))
            << c.name;
    }
}

// The list on 2022-03-10: regular employees 40000001 (born 1965-03-10), 40000002 (1970), 40000003
// (no century), 40000004 leaving on the date, 40000005 left the day before; 40000006 a contract
// employee.
class QES090Test : public test::SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        const test::ExecSql sql = [this](const QString &text) { exec(text); };
        test::insertRetirementTables(sql);
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        code("Q001", "02", "정규직", "2");
        code("Q001", "03", "계약직", "3");
        exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '0000' WHERE EMP_NO = '10000001'");
        // The last two share a birth date but fail for different reasons, one by the leaving date
        // and one by the kind of employment.
        const struct
        {
            const char *empNo;
            const char *soc;
            const char *retDate;
            const char *kind;
        } people[] = { { "40000001", "6503101234567", "", "02" }, { "40000002", "7001012234567", "", "02" },
            { "40000003", "8001010234567", "", "02" }, { "40000004", "8005051234567", "2022-03-10", "02" },
            { "40000005", "6001011234567", "2022-03-09", "02" }, { "40000006", "6001011234567", "", "03" } };
        for (const auto &p : people) {
            test::insertServingEmployee(sql, QLatin1String(p.empNo), QStringLiteral("2000-01-01"),
                QLatin1String(p.retDate), QLatin1String(p.kind));
            exec(QStringLiteral("UPDATE QA010MS SET EMP_SOC_ID = FN_ZA010MS_03('%1'), EMP_CLS_CODE = '10', "
                                "EMP_EXEPT_YN = 'N' WHERE EMP_NO = '%2'")
                     .arg(QLatin1String(p.soc), QLatin1String(p.empNo)));
            exec(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('%1', "
                                "'2000010101', '2000-01-01', '01')")
                     .arg(QLatin1String(p.empNo)));
            exec(QStringLiteral("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_KIND_CODE) VALUES "
                                "('%1', '2000010101', '2000-01-01', '01', '%2')")
                     .arg(QLatin1String(p.empNo), QLatin1String(p.kind)));
        }
        // 40000002: a basic pay of 0 takes the scale's 1,234,567 (class '10', step '05').
        exec("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ('40000002', '2020-01-01', '05')");
        exec("INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT) VALUES "
             "('2021-01-01', '10', '05', 1234567)");
        // The sums repeat cases of the pay test: 2,000,000 + 100,000 for 40000001, and a basic pay
        // of 0 with 100,001 for 40000002. The others get no pay items, so their year pay stays
        // empty.
        exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES ('40000001', '01', "
             "'A001', '2020-01-01', 2000000), ('40000001', '01', 'B001', '2020-01-01', 100000), ('40000002', '01', "
             "'A001', '2020-01-01', 0), ('40000002', '01', 'B001', '2020-01-01', 100001)");
    }
};

TEST_F(QES090Test, TheListOfTheDate)
{
    auto *f = open<TfrmQES090>();
    f->medSearch_DATE->setText(QStringLiteral("2022-03-10"));
    driver->focus(QStringLiteral("medSearch_DATE"));
    driver->press(Qt::Key_F3);
    ASSERT_TRUE(f->cdsDef->isActive());
    const int number = f->rgrDef->columnOf(QStringLiteral("EMP_NO"));
    // The order follows the birth date: 1965, 1970, 1980, and last the one without a birth date.
    // Leaving on the date itself still counts as employed.
    EXPECT_EQ(column(f->rgrDef, number), (QStringList { "40000001", "40000002", "40000004", "40000003" }));
    // Joins the cells with single spaces, so empty cells show only as extra spaces.
    auto cells = [&](int row, const QStringList &fields) {
        QStringList out;
        for (const QString &field : fields)
            out << f->rgrDef->cellText(row, f->rgrDef->columnOf(field));
        return out.join(u' ');
    };
    const QStringList shown { "BIRTH_DATE", "AGE", "END_DATE", "PEAK_YN", "YEAR_PAY", "YEAR_PAY_10", "YEAR_PAY_15" };
    EXPECT_EQ(cells(0, shown), "1965-03-10 57 2025-03-10 Y 39,900,000 3,990,000 5,985,000");
    // The shares are rounded to the nearest whole: 10 percent of 25,356,796 is 2,535,679.6 and
    // goes up, 15 percent is 3,803,519.4 and goes down.
    EXPECT_EQ(cells(1, shown), "1970-01-01 52 2030-01-01 N 25,356,796 2,535,680 3,803,519");
    // Of the seven fields only PEAK_YN has a value: three empty cells stand before the N and three
    // after it.
    EXPECT_EQ(cells(3, shown), "   N   ");
    // The dataset still stands on its first row, 40000001, and gives the amount without the grid's
    // separators.
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("BONUS_AMT")).asString(), "14700000");
    screenshot(f, QStringLiteral("QES090"));

    // A title click orders the rows in memory.
    Q_EMIT f->rgrDef->titleClicked(number);
    EXPECT_EQ(column(f->rgrDef, number), (QStringList { "40000001", "40000002", "40000003", "40000004" }));
}

} // namespace
