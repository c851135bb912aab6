/*
 * Checks the rules that labour pay is built from: the bounds of a pay month, the hour wage, the
 * wage row in force on a date, insurance grades, day labourers' tax, time premiums and the
 * selection of labourers for lists. The month and hour-wage tests are plain calculations, while
 * the others store rows through a LabourFixture class and read them back through the rules. Rates
 * are read as of a date, so a test must load its tables before it reads the rules. The list
 * builders return SQL text, which the tests complete, bind with the same conditions and run.
 */
#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/pay/LabourMonth.h"
#include "database/procs/labour/pay/LabourPayRules.h"
#include "database/procs/labour/records/ListConditions.h"
#include "platform/db/DbError.h"
#include "tests/support/LabourFixture.h"

#include <QMap>
#include <QSet>

using namespace insa;
using namespace insa::labour;
using namespace insa::labour::pay;

namespace {

TEST(LabourMonth, BoundsFromTheSixteenthToTheFifteenth)
{
    // A month runs from the 16th of the month before to its own 15th, so 202501 starts in 2024 and
    // the previous and next months must also cross the year. The month is accepted with or without
    // the hyphen, but needs two digits in the range 01 to 12. Other input gives a value whose
    // fields are all empty, not an error.
    const struct
    {
        const char *typed;
        const char *month, *from, *to, *prev, *next;
    } cases[] = {
        { "202501", "202501", "2024-12-16", "2025-01-15", "202412", "202502" },
        { "2025-01", "202501", "2024-12-16", "2025-01-15", "202412", "202502" },
        { "2024-03", "202403", "2024-02-16", "2024-03-15", "202402", "202404" },
        { "202412", "202412", "2024-11-16", "2024-12-15", "202411", "202501" },
        { "2024-13", "", "", "", "", "" },
        { "2024-3", "", "", "", "", "" },
        { "", "", "", "", "", "" },
    };
    for (const auto &c : cases) {
        const LabourMonth m = LabourMonth::of(QLatin1String(c.typed));
        EXPECT_EQ(m.month, QLatin1String(c.month)) << c.typed;
        EXPECT_EQ(m.fromDate, QLatin1String(c.from)) << c.typed;
        EXPECT_EQ(m.toDate, QLatin1String(c.to)) << c.typed;
        EXPECT_EQ(m.prevMonth, QLatin1String(c.prev)) << c.typed;
        EXPECT_EQ(m.nextMonth, QLatin1String(c.next)) << c.typed;
    }
    EXPECT_EQ(LabourMonth::of("202501").shown(), "2025-01");
}

TEST(LabourHourWage, DayWageOverEightRoundedUp)
{
    const struct
    {
        qint64 day, hour;
    } cases[] = { { 100001, 12501 }, { 100000, 12500 }, { 100007, 12501 }, { 100008, 12501 }, { 8, 1 }, { 0, 0 } };
    for (const auto &c : cases)
        EXPECT_EQ(hourWageOfDayWage(c.day), c.hour) << c.day;
}

// Holds the rate tables as separate loaders, so that a test can load just some of them and see
// what happens when the rest are absent.
class LabourPayRulesTest : public test::LabourFixture
{
protected:
    // Two health-insurance periods: 2024 (closed the day before 2025-01-01) and 2025 (open).
    void insuranceTables()
    {
        exec("INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE) VALUES ('2024-01-01', '2024-12-31', 0.9)");
        exec("INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE) VALUES ('2025-01-01', NULL, 0.9)");
        // Both bounds of a band belong to it. Health bands 2 and 3 of 2025 overlap from 3400000 to
        // 3499999, which lets a test see which grade wins. Grade 7 exists just in 2024 and the
        // pension table has no 2024 band, so a lookup that ignored the period would return a wrong
        // grade.
        const char *bands[] = {
            "INSERT INTO QH011MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO, PENS_AMOU) VALUES ('2024-01-01', 7, "
            "2900000, 3600000, 99000)",
            "INSERT INTO QH011MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO, PENS_AMOU) VALUES ('2025-01-01', 1, 0, "
            "2999999, 50000)",
            "INSERT INTO QH011MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO, PENS_AMOU) VALUES ('2025-01-01', 2, "
            "3000000, 3499999, 60000)",
            "INSERT INTO QH011MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO, PENS_AMOU) VALUES ('2025-01-01', 3, "
            "3400000, 3499999, 70000)",
            "INSERT INTO QH012MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO, PENS_AMOU) VALUES ('2025-01-01', 20, "
            "2800000, 3200000, 135000)",
        };
        for (const char *sql : bands)
            exec(QString::fromLatin1(sql));
    }

    // The income-tax period of 2024 on with the day labourers' exemption and the lowest bands.
    void taxTables()
    {
        exec(
            "INSERT INTO QH020MS (FROM_DATE, TODA_DATE, EXCE_DAIL, RESD_RATE) VALUES ('2024-01-01', NULL, 150000, 10)");
        exec("INSERT INTO QH022MS (FROM_DATE, TAX_BASI_FROM, TAX_BASI_TO, TAX_RATE) VALUES ('2024-01-01', 0, "
             "14000000, 6)");
        exec("INSERT INTO QH022MS (FROM_DATE, TAX_BASI_FROM, TAX_BASI_TO, TAX_RATE) VALUES ('2024-01-01', 14000000, "
             "50000000, 15)");
        // This rate is the part of the calculated tax that is taken off again: 55 leaves 45 % to
        // pay in the tax cases, whose amounts stay within the lowest band.
        exec("INSERT INTO QH023MS (FROM_DATE, TAX_CALC_FROM, TAX_CALC_TO, TAX_RATE) VALUES ('2024-01-01', 0, "
             "1300000, 55)");
        exec("INSERT INTO QH023MS (FROM_DATE, TAX_CALC_FROM, TAX_CALC_TO, TAX_RATE) VALUES ('2024-01-01', 1300000, "
             "99999999, 30)");
    }

    // Labour pay's figures as the schema seeds them (the PostgreSQL pass empties every table).
    void figures()
    {
        // The two codes are cleared first, so the result is the same whether or not the schema's
        // own rows are still there. SEQ_NO tells the three LAB_PREM rates apart: 1 is extended
        // work, 2 night work and 3 the sixth day.
        exec("DELETE FROM QH027MS WHERE PARM_CODE IN ('SMALL_TAX', 'LAB_PREM')");
        exec("INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT, RATE) VALUES "
             "('2020-01-01', 'SMALL_TAX', 1, 1000, NULL), ('2018-03-20', 'LAB_PREM', 1, NULL, 150), "
             "('2018-03-20', 'LAB_PREM', 2, NULL, 50), ('2018-03-20', 'LAB_PREM', 3, NULL, 50)");
    }

    // Returns the first column of the rows in query order, and an empty list when there are none.
    QStringList column(const QString &sql, const QVariantMap &values = {})
    {
        db::Query q(db(), sql);
        for (auto it = values.begin(); it != values.end(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
        QStringList out;
        while (q.next())
            out << q.str(0);
        return out;
    }
};

TEST_F(LabourPayRulesTest, WageRowInForceBeforeOnAndAfterItsStartDate)
{
    run("INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, ACCT_DEPT, AFF_DEPT) VALUES "
        "('16250005', '2025-03-01', 90000, 11250, '1100', '2200'), "
        "('16250005', '2025-06-01', 100000, 12500, '3300', '3300')");
    // LabWageAsOfSQL supplies a join that goes between the FROM and WHERE parts. It takes SQL
    // expressions, not values, so the date is passed as a placeholder and bound for each case.
    const QString sql = QStringLiteral("SELECT W.STAN_DATE, W.DAY_COST, W.TIME_COST, W.ACCT_DEPT, W.AFF_DEPT FROM "
                                       "QG010MS L")
        + LabWageAsOfSQL(QStringLiteral("L.LAB_NO"), QStringLiteral(":pDATE"))
        + QStringLiteral("WHERE L.LAB_NO = '16250005'");
    // The row in force is the one with the latest start date that is not after the date asked, so
    // 2025-05-31 still takes the March row and 2025-06-01 already takes the June one. Before the
    // first row the labourer is still returned, with empty wage columns.
    const struct
    {
        const char *date, *stan, *day, *acct;
    } cases[] = {
        { "2025-02-28", "", "", "" },
        { "2025-03-01", "2025-03-01", "90000", "1100" },
        { "2025-05-31", "2025-03-01", "90000", "1100" },
        { "2025-06-01", "2025-06-01", "100000", "3300" },
        { "2025-12-31", "2025-06-01", "100000", "3300" },
    };
    for (const auto &c : cases) {
        db::Query q(db(), sql);
        q.bind(QStringLiteral("pDATE"), QString::fromLatin1(c.date));
        q.exec();
        ASSERT_TRUE(q.next()) << c.date;
        EXPECT_EQ(q.str("STAN_DATE"), QLatin1String(c.stan)) << c.date;
        EXPECT_EQ(q.str("DAY_COST"), QLatin1String(c.day)) << c.date;
        EXPECT_EQ(q.str("ACCT_DEPT"), QLatin1String(c.acct)) << c.date;
        // A labourer with two wage rows must still come back once; a second row here would count
        // him twice in a list.
        EXPECT_FALSE(q.next());
    }
    // Without a date: the latest row.
    EXPECT_EQ(column(QStringLiteral("SELECT %1 FROM QG010MS L WHERE L.LAB_NO = '16250005'")
                         .arg(LabWageColumnAtSql(QStringLiteral("TIME_COST"), QStringLiteral("L.LAB_NO"), {}))),
        QStringList { "12500" });
}

TEST_F(LabourPayRulesTest, GradeOfAMonthlyAmountInThePeriodInForce)
{
    insuranceTables();
    // The period is chosen by date first, then the band within it. The same 3000000 is therefore
    // grade 7 on 2024-12-31 and grade 2 a day later. An amount or date that matches nothing gives
    // an empty grade.
    const struct
    {
        InsuranceTable table;
        const char *date;
        qint64 amount;
        const char *grade;
    } cases[] = {
        { InsuranceTable::Health, "2025-03-01", 100000 * 30, "2" }, // on the lower bound
        { InsuranceTable::Health, "2025-03-01", 3300000, "2" },
        { InsuranceTable::Health, "2025-03-01", 2999999, "1" }, // on the upper bound
        { InsuranceTable::Health, "2025-03-01", 3450000, "3" }, // two bands: the greater grade
        { InsuranceTable::Health, "2025-03-01", 3500000, "" }, // in no band
        { InsuranceTable::Health, "2025-01-01", 3000000, "2" }, // the 2024 period ended the day before
        { InsuranceTable::Health, "2024-12-31", 3000000, "7" },
        { InsuranceTable::Health, "2023-12-31", 3000000, "" }, // before any period
        { InsuranceTable::Pension, "2025-03-01", 3000000, "20" },
        { InsuranceTable::Pension, "2024-06-01", 3000000, "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(labGradeOf(db(), c.table, QLatin1String(c.date), c.amount), QLatin1String(c.grade))
            << c.date << " " << c.amount;

    // A premium belongs to a grade within a period: grade 7 has one in 2024 and none in 2025. A
    // missing or empty grade gives nullopt, which a caller can tell from a premium of 0.
    EXPECT_EQ(labGradePremium(db(), InsuranceTable::Health, "2", "2025-06-01"), 60000);
    EXPECT_EQ(labGradePremium(db(), InsuranceTable::Health, "7", "2024-06-01"), 99000);
    EXPECT_EQ(labGradePremium(db(), InsuranceTable::Health, "7", "2025-06-01"), std::nullopt);
    EXPECT_EQ(labGradePremium(db(), InsuranceTable::Health, "", "2025-06-01"), std::nullopt);
}

TEST_F(LabourPayRulesTest, DailyWorkerTaxOfDaysPaidTogether)
{
    insuranceTables();
    taxTables();
    figures();
    // The date lies in the open periods that began in 2025 for insurance and in 2024 for income
    // tax, so both must be found through their missing end dates.
    const DailyTaxRules rules = DailyTaxRules::read(db(), QStringLiteral("2026-03-10"));
    EXPECT_EQ(rules.dailyExemption, 150000);
    EXPECT_EQ(rules.smallTax, 1000);
    // Tax is worked out per day and multiplied by the days. For 1000000 over 5 days: 200000 a day
    // less 150000 leaves 50000, 6 % is 3000, 45 % of that is 1350, and five days make 6750.
    // Resident tax is 10 % of it cut down to tens, 675 to 670. The small-amount limit applies to
    // the total of the days, so 2 x 405 = 810 becomes 0 while 2 x 540 = 1080 is kept. Employment
    // insurance is 0.9 % of the whole amount, with no exemption.
    const struct
    {
        int days;
        qint64 taxable, tax, resident, employment;
    } cases[] = {
        { 5, 1000000, 6750, 670, 9000 }, { 5, 900000, 4050, 400, 8100 },
        { 2, 330000, 0, 0, 2970 }, // 810 is under the small-amount limit
        { 2, 340000, 1080, 100, 3060 }, { 1, 180000, 0, 0, 1620 }, { 3, 400000, 0, 0, 3600 }, // under the exemption
    };
    for (const auto &c : cases) {
        const DailyTax t = dailyWorkerTax(rules, c.taxable, c.days);
        EXPECT_EQ(t.incomeTax, c.tax) << c.days << " x " << c.taxable;
        EXPECT_EQ(t.residentTax, c.resident) << c.days << " x " << c.taxable;
        EXPECT_EQ(dailyEmployment(rules, c.taxable), c.employment) << c.taxable;
    }

    // A greater small-amount limit from a later date.
    exec("INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT) VALUES ('2026-01-01', 'SMALL_TAX', 1, 2000)");
    // The newer row replaces the older limit from its start date on. With 2000 in force 1080 drops
    // to 0 and 6750 is unchanged, while rules read for 2025-12-31 still use 1000.
    const DailyTaxRules later = DailyTaxRules::read(db(), QStringLiteral("2026-03-10"));
    EXPECT_EQ(dailyWorkerTax(later, 340000, 2).incomeTax, 0);
    EXPECT_EQ(dailyWorkerTax(later, 1000000, 5).incomeTax, 6750);
    EXPECT_EQ(dailyWorkerTax(DailyTaxRules::read(db(), "2025-12-31"), 340000, 2).incomeTax, 1080);
}

// Missing tax rows must stop the reading with an error, since rates of zero would pass unnoticed
// as no tax. The insurance tables are loaded so that they cannot be the cause.
TEST_F(LabourPayRulesTest, DailyWorkerTaxNeedsItsTables)
{
    insuranceTables();
    try {
        DailyTaxRules::read(db(), QStringLiteral("2025-03-10"));
        // Without this line the test would pass when nothing is thrown.
        ADD_FAILURE() << "read without an income-tax period";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.nativeCode(), 20501);
    }
}

TEST_F(LabourPayRulesTest, WorkingTimePremiumsFromTheFigures)
{
    figures();
    const LabPremiums p = LabPremiums::read(db(), QStringLiteral("2026-06-01"));
    EXPECT_EQ(p.extended, Decimal::fromInt64(150));
    EXPECT_EQ(p.night, Decimal::fromInt64(50));
    EXPECT_EQ(p.sixthDay, Decimal::fromInt64(50));
    // Pay is wage x hours x rate / 100. The extended rate of 150 includes the hour itself, 11000 x
    // 12 x 1.5 = 198000, while the night rate of 50 is just the addition, 11000 x 8 x 0.5 = 44000.
    EXPECT_EQ(premiumPay(11000, Decimal::fromInt64(12), p.extended), 198000);
    EXPECT_EQ(premiumPay(11000, Decimal::fromInt64(8), p.night), 44000);
    // Fractions of an hour count, and the result is cut down, not rounded: 12501 x 4.25 x 1.5 =
    // 79693.875 gives 79693.
    EXPECT_EQ(premiumPay(12501, *Decimal::parse(QStringLiteral("4.25")), p.extended), 79693);
    EXPECT_EQ(hourWageClass(db()), "04");
}

// Labourers of the selection cases, all numbered 16259xxx.
class LabourSelectionTest : public test::LabourFixture
{
protected:
    void SetUp() override
    {
        test::LabourFixture::SetUp();
        // Must run after the base set-up and before the labourers are added, because the fixture
        // may already hold labourers in the same departments.
        countsBefore = counts();
        // The three dates are the day received, the contract's start and its end, where an empty
        // end means open. They sit on or just outside the edges of March: 1 and 2 are received on
        // its first and last day, 3 starts on its last day, 4 ends a day before it does, 5 is
        // received a day after it, and 6 has no start. Two names contain a real percent sign.
        labourer("16259001", "김%수", "9001011234567", "2", "2025-03-01", "2025-03-05", "", "2200", "2200");
        labourer("16259002", "김철수", "9001021234567", "2", "2025-03-31", "2025-03-10", "", "2200", "2200");
        labourer("16259003", "박영희", "9001032234567", "2", "2025-02-28", "2025-03-31", "2025-04-30", "3300", "3300");
        labourer("16259004", "이민호", "9001041234567", "2", "2025-01-10", "2025-01-15", "2025-03-30", "2200", "2200");
        labourer("16259005", "최%", "9001051234567", "2", "2025-04-01", "2025-02-28", "", "1100", "1100");
        labourer("16259006", "정수진", "9001062234567", "2", "2025-03-15", "", "", "2200", "2200");
    }

    // Leaves the mode at its default, which selects by the day received; the tests change copies
    // of it.
    static ListConditions march()
    {
        ListConditions c;
        c.bgnDate = QStringLiteral("2025-03-01");
        c.endDate = QStringLiteral("2025-03-31");
        return c;
    }

    // Gives the last digits of the matching numbers. The number filter keeps the fixture's other
    // labourers out, and the same conditions must go to the text and to the binding so that
    // placeholders and values match.
    QSet<QString> selected(const ListConditions &c)
    {
        db::Query q(db(),
            QStringLiteral("SELECT MAI.LAB_NO FROM QG010MS MAI LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = "
                           "MAI.WORK_AREA WHERE ")
                + ListConditionSql(c) + QStringLiteral(" AND MAI.LAB_NO LIKE '16259%'"));
        BindListConditions(q, c);
        q.exec();
        QSet<QString> out;
        while (q.next())
            out << q.str(0).right(1);
        return out;
    }

    // LABCNT by department of the stan conditions on 2025-03-31.
    QMap<QString, qint64> counts()
    {
        ListConditions c = march();
        c.stan = true;
        db::Query q(db(), LabDeptCountSql(c, QStringLiteral("WORK_AREA"), QStringLiteral("N")));
        BindListConditions(q, c);
        q.exec();
        QMap<QString, qint64> out;
        while (q.next())
            out[q.str("AFF_CODE")] = q.int64("LABCNT");
        return out;
    }

    // Department counts without the 16259 labourers; tests compare differences from it, not
    // totals.
    QMap<QString, qint64> countsBefore;
};

TEST_F(LabourSelectionTest, ModesWindowEdgesAndNamePrefix)
{
    // Splits the digits into a set, so "1235" means labourers 1, 2, 3 and 5 in no particular
    // order.
    auto set = [](const char *digits) {
        QSet<QString> s;
        for (const char *d = digits; *d; ++d)
            s << QString(QLatin1Char(*d));
        return s;
    };
    // In this mode just the window's end date matters: 5 counts although received after March, and
    // 4, whose contract ended the day before, does not.
    ListConditions stan = march();
    stan.stan = true;
    ListConditions started = march();
    started.contract = kContractStarted;
    ListConditions received = march();
    ListConditions contracted = march();
    contracted.basis = 1;
    ListConditions prefixed = contracted;
    prefixed.namePrefix = true;
    // The percent sign must be matched as a character. As a wildcard it would also find labourer
    // 2, whose name begins with the same syllable but has no percent sign.
    prefixed.name = QStringLiteral("김%");
    ListConditions prefixKim = prefixed;
    prefixKim.name = QStringLiteral("김");
    // Built on the mode that finds four labourers, so an empty result shows that the prefix was
    // applied. Labourer 5 has the sign at the end of his name, not at the beginning.
    ListConditions prefixPercent = stan;
    prefixPercent.namePrefix = true;
    prefixPercent.name = QStringLiteral("%");
    const struct
    {
        const char *what;
        ListConditions c;
        const char *expected;
    } cases[] = {
        { "under contract on the end date", stan, "1235" },
        { "received in the window with a start date", started, "12" },
        { "received in the window", received, "126" },
        { "contract start in the window", contracted, "123" },
        { "name beginning 김%", prefixed, "1" },
        { "name beginning 김", prefixKim, "12" },
        { "name beginning %", prefixPercent, "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(selected(c.c), set(c.expected)) << c.what;
}

TEST_F(LabourSelectionTest, DepartmentCountsAndMembersByPathPrefix)
{
    const QMap<QString, qint64> after = counts();
    EXPECT_FALSE(after.contains("0000"));
    // 1, 2 in 2200, 3 in 3300, 5 in 1100; the ended 4 and the unstarted 6 not.
    EXPECT_EQ(after.value("1100") - countsBefore.value("1100"), 1);
    EXPECT_EQ(after.value("2200") - countsBefore.value("2200"), 2);
    EXPECT_EQ(after.value("3300") - countsBefore.value("3300"), 1);

    ListConditions c = march();
    c.stan = true;
    // The fragment brings its own FROM and WHERE, so the caller puts the columns before it and can
    // add further conditions with AND.
    db::Query q(db(),
        QStringLiteral("SELECT MAI.LAB_NO, LT.AFF_NAME") + LabDeptMembersFromSql(c, "WORK_AREA", "N")
            + QStringLiteral(" AND MAI.LAB_NO LIKE '16259%' ORDER BY MAI.LAB_NO"));
    BindListConditions(q, c);
    // A department's path is its code after that of the company, 0000 and then 2200. Members are
    // found by the beginning of the path, so the shorter path 0000 takes in labourers 1, 2, 3 and
    // 5 below.
    BindDeptPath(q, QStringLiteral("00002200"));
    q.exec();
    QStringList members;
    while (q.next())
        members << q.str(0) + u' ' + q.str(1);
    EXPECT_EQ(members, QStringList({ "16259001 객실운영팀", "16259002 객실운영팀" }));

    // The company's path holds every department.
    db::Query all(db(),
        QStringLiteral("SELECT COUNT(*)") + LabDeptMembersFromSql(c, "WORK_AREA", "N")
            + QStringLiteral(" AND MAI.LAB_NO LIKE '16259%'"));
    BindListConditions(all, c);
    BindDeptPath(all, QStringLiteral("0000"));
    all.exec();
    ASSERT_TRUE(all.next());
    EXPECT_EQ(all.int64(0), 4);

    // A column name cannot be bound as a value and becomes part of the SQL text, so an unknown one
    // is refused while the text is built, before any query runs. An unknown flag is refused in the
    // same way.
    EXPECT_THROW(LabDeptCountSql(c, QStringLiteral("LAB_NO; DROP"), QStringLiteral("N")), std::invalid_argument);
    EXPECT_THROW(LabDeptCountSql(c, QStringLiteral("WORK_AREA"), QStringLiteral("X")), std::invalid_argument);
}

} // namespace
