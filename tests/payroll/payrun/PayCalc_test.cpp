#include "database/procs/payroll/PayCalc.h"

#include <gtest/gtest.h>

using namespace insa;
using namespace insa::procs::payroll;

namespace {

// One table row around 3,510,000 (column 4: 49,340), a cheap row for the small-amount rule and the
// single top row of 10,000,000 with its first tier.
PayRules rules()
{
    PayRules r;
    r.periodDays = 31;
    r.divisor = 209;
    r.firstOfMonth = QStringLiteral("2026-04-01");
    r.payMonthlyLeave = r.payAccumulatedLeave = true;
    r.unemploymentRate = *Decimal::parse(u"0.9");
    r.unionRate = *Decimal::parse(u"1");
    r.residentRate = *Decimal::parse(u"10");
    r.childOne = 20830;
    r.childTwo = 45830;
    r.childMore = 33330;
    TaxTableRow low { 1500000, 1510000, {}, {} };
    low.cell[1] = 21000;
    TaxTableRow mid { 3500000, 3520000, {}, {} };
    for (int n = 1; n <= 11; ++n)
        mid.cell[n] = 200000 - n * 15000;
    mid.cell[4] = 49340;
    mid.cellDa[4] = 40000;
    TaxTableRow top { 10000000, 10000001, {}, {} };
    top.cell[2] = 1500000;
    r.taxTable = { low, mid, top };
    r.tiers = { TaxTier { 10000000, 14000000, 25000, *Decimal::parse(u"34.3") } };
    r.items.insert(QStringLiteral("A001"), { true, true, true, false, {} });
    r.items.insert(QStringLiteral("B033"), { false, true, false, false, {} });
    return r;
}

TEST(PayCalcTest, IncomeTaxCases)
{
    const PayRules r = rules();
    struct Case
    {
        const char *what;
        qint64 taxable;
        int members, children;
        const char *level;
        qint64 tax;
    } cases[] = {
        { "one child", 3510000, 4, 1, "1", 28510 },
        { "two children read the DA column", 3510000, 4, 2, "1", 0 }, // 40,000 - 45,830 < 0
        { "three children subtract 45,830 + 33,330", 3510000, 3, 3, "1", 155000 - 45830 - 33330 },
        { "80 %", 3510000, 4, 1, "0", 22800 }, // 28,510 x 0.8 = 22,808
        { "120 %", 3510000, 4, 1, "2", 34210 }, // 34,212
        { "a cell minus the child amount of 170 is under 1,000", 1505000, 1, 1, "1", 0 },
        { "twelve members extend the last columns", 3510000, 12, 0, "1", 35000 - 15000 },
        { "below the lowest row", 1000000, 1, 0, "1", 0 },
        { "12,000,000 at n = 2: T10 + 686,000 + 25,000", 12000000, 2, 0, "1", 1500000 + 686000 + 25000 },
        { "exactly the top row", 10000000, 2, 0, "1", 1500000 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(PayCalc::incomeTax(r, c.taxable, c.members, c.children, QLatin1String(c.level)), c.tax) << c.what;
    EXPECT_EQ(PayCalc::incomeTax(r, 15000000, 2, 0, QStringLiteral("1")), std::nullopt) << "beyond every tier";
}

// Days paid and the exception rate scale the fixed items, never the computed ones.
TEST(PayCalcTest, FixedItemsFollowDaysAndRate)
{
    const PayRules r = rules();
    PayInput in;
    in.fixed = { PayLine { QStringLiteral("A001"), 2800000, {} } };
    in.serviceDays = 31;
    in.extendedHours = Decimal::fromInt64(6);
    struct Case
    {
        const char *what;
        int days;
        qint64 rate;
        qint64 a001;
    } cases[] = {
        { "full month", 31, 100, 2800000 },
        { "16 of 31 days", 16, 100, 1445161 },
        { "PYEX_RATE 50", 31, 50, 1400000 },
    };
    for (const Case &c : cases) {
        in.serviceDays = c.days;
        in.exceptionRate = Decimal::fromInt64(c.rate);
        const PayResult out = PayCalc::employee(r, in);
        ASSERT_EQ(out.allowances.size(), 2) << c.what;
        EXPECT_EQ(out.allowances[0].code, u"A001");
        EXPECT_EQ(out.allowances[0].amount, c.a001) << c.what;
        EXPECT_EQ(out.allowances[1].code, u"B033");
        EXPECT_EQ(out.allowances[1].amount, 120574) << c.what; // 2,800,000 x 6 x 1.5 / 209
        EXPECT_EQ(out.allowances[1].remark, u"6");
        EXPECT_EQ(out.ordinaryWage, 2800000) << c.what;
    }
}

// Lines come in code order whatever order the fixed rows come in; rows of one item add up under
// the first row's remark; a fixed row of a computed item is not paid as fixed, while another B
// item is; the ordinary wage counts only the catalogue's items flagged for it.
TEST(PayCalcTest, LinesInCodeOrderAndOneItemAddsUp)
{
    const PayRules r = rules();
    PayInput in;
    in.serviceDays = 31;
    in.extendedHours = Decimal::fromInt64(6);
    in.familyPayMembers = 2;
    in.fixed = { PayLine { QStringLiteral("Z020"), 1000, QStringLiteral("z") },
        PayLine { QStringLiteral("A001"), 2000000, QStringLiteral("first") },
        PayLine { QStringLiteral("B033"), 5000, {} }, PayLine { QStringLiteral("C005"), 30000, QStringLiteral("x") },
        PayLine { QStringLiteral("A001"), 800000, QStringLiteral("second") },
        PayLine { QStringLiteral("B010"), 7000, {} } };
    const PayResult out = PayCalc::employee(r, in);
    QStringList lines;
    for (const PayLine &line : out.allowances)
        lines << QStringLiteral("%1 %2 %3").arg(line.code).arg(line.amount).arg(line.remark);
    EXPECT_EQ(
        lines, QStringList({ "A001 2800000 first", "B010 7000 ", "B033 120574 6", "C005 30000 2", "Z020 1000 z" }));
    EXPECT_EQ(out.ordinaryWage, 2800000);
    EXPECT_EQ(out.allowanceTotal, 2800000 + 7000 + 120574 + 30000 + 1000);
}

// An item paying 0 writes no line, and an employee left without any line has no deductions:
// the insurances on file are not taken from a pay of nothing. A computed line keeps him paid.
TEST(PayCalcTest, NothingPaidNothingDeducted)
{
    struct Case
    {
        const char *what;
        const char *payCode;
        qint64 rate;
        qint64 hours;
        const char *allowances;
    } cases[] = {
        { "full pay", "01", 100, 0, "A001 B004" },
        { "rate 0", "01", 0, 0, "" },
        { "rate 0 with overtime", "01", 0, 6, "B033" },
        { "bonus of the company's rate at 0", "02", 0, 0, "" },
    };
    for (const Case &c : cases) {
        PayRules r = rules();
        r.payCode = QLatin1String(c.payCode);
        PayInput in;
        in.fixed = { { QStringLiteral("A001"), c.payCode == QByteArray("01") ? 2800000 : 0, {} },
            { QStringLiteral("B004"), c.payCode == QByteArray("01") ? 80000 : 0, {} },
            { QStringLiteral("B005"), 0, {} } };
        in.serviceDays = 31;
        in.exceptionRate = Decimal::fromInt64(c.rate);
        in.extendedHours = Decimal::fromInt64(c.hours);
        in.defaultBonusBase = 2800000;
        in.healthMember = in.employmentMember = true;
        in.health = 50000;
        in.pension = 60000;
        const PayResult out = PayCalc::employee(r, in);
        QStringList codes;
        for (const PayLine &line : out.allowances)
            codes << line.code;
        EXPECT_EQ(codes.join(u' '), QLatin1String(c.allowances)) << c.what;
        EXPECT_EQ(out.deductions.isEmpty(), out.allowances.isEmpty()) << c.what;
        EXPECT_EQ(out.net, out.allowanceTotal - out.deductionTotal) << c.what;
    }
}

// The employment-insurance base E is the taxable pay: the lines of the items flagged for it, and
// the taxable part above the cap of a capped tax-free item that is not flagged.
TEST(PayCalcTest, EmploymentInsuranceBase)
{
    PayRules r = rules();
    r.items.insert(QStringLiteral("MEAL"), { false, false, false, true, 200000 });
    r.items.insert(QStringLiteral("FREE"), { false, false, false, true, {} });
    r.items.insert(QStringLiteral("TAXD"), { false, false, false, false, {} });
    r.items.insert(QStringLiteral("CAPE"), { false, true, false, true, 200000 });
    struct Case
    {
        const char *code;
        qint64 amount, employment, taxable;
    } cases[] = {
        { "MEAL", 250000, 50000, 50000 },
        { "MEAL", 150000, 0, 0 },
        { "FREE", 300000, 0, 0 },
        { "TAXD", 100000, 0, 100000 },
        { "CAPE", 250000, 250000, 50000 },
        { "A001", 100000, 100000, 100000 },
    };
    for (const Case &c : cases) {
        const PayCalc::Bases b = PayCalc::bases(r, { PayLine { QLatin1String(c.code), c.amount, {} } });
        EXPECT_EQ(b.employment, c.employment) << c.code << " " << c.amount;
        EXPECT_EQ(b.taxable, c.taxable) << c.code << " " << c.amount;
    }
}

// Suspension days (S): the fixed items lose them; B050 pays 70 % of the larger of the average
// and the ordinary day wage, at most the ordinary day wage.
TEST(PayCalcTest, SuspensionPay)
{
    const PayRules r = rules();
    PayInput in;
    in.fixed = { PayLine { QStringLiteral("A001"), 2090000, {} } };
    in.serviceDays = 31;
    in.suspensionDays = *Decimal::parse(u"2.5");
    in.averageDays = 90;
    in.averagePay = 9000000; // 100,000 a day > O = 80,000
    PayResult out = PayCalc::employee(r, in);
    EXPECT_EQ(out.allowances[0].amount, 2090000 * 285 / 310); // (31 - 2.5) / 31
    EXPECT_EQ(out.allowances[1].code, u"B050");
    EXPECT_EQ(out.allowances[1].remark, u"2.5");
    EXPECT_EQ(out.allowances[1].amount, 175000); // 2.5 x min(70,000, 80,000)
    in.averagePay = 13500000; // 150,000 a day: 105,000 capped at 80,000
    out = PayCalc::employee(r, in);
    EXPECT_EQ(out.allowances[1].amount, 200000);
}

} // namespace

namespace {

// A '04' run pays the year's leave without a day factor, no overtime and no health or pension;
// its remarks are numbers or nothing. A bonus under 1,000 of tax pays none.
TEST(PayCalcTest, AnnualLeaveRun)
{
    PayRules r = rules();
    r.payCode = QStringLiteral("04");
    r.items.insert(QStringLiteral("C002"), { false, true, false, false, {} });
    PayInput in;
    in.fixed = { { QStringLiteral("A001"), 2090000, QStringLiteral("기본") } };
    in.serviceDays = 10;
    in.extendedHours = Decimal::fromInt64(4);
    in.monthlyLeave = Decimal::fromInt64(3);
    in.healthMember = true;
    in.health = 50000;
    in.pension = 60000;
    in.bonusMonths = 4;
    const PayResult out = PayCalc::employee(r, in);
    ASSERT_EQ(out.allowances.size(), 2);
    EXPECT_EQ(out.allowances[0].amount, 2090000);
    EXPECT_EQ(out.allowances[0].remark, QString());
    EXPECT_EQ(out.allowances[1].code, QStringLiteral("C002"));
    EXPECT_EQ(out.allowances[1].amount, 240000); // 2,090,000 x 3 x 8 / 209
    EXPECT_EQ(out.allowances[1].remark, QStringLiteral("3"));
    for (const PayLine &line : out.deductions)
        EXPECT_TRUE(line.code == u"A011" || line.code == u"A012" || line.code == u"A021") << line.code.toStdString();
    EXPECT_TRUE(out.paidMonthlyLeave.isZero());
    // 4 x c(trunc(2,330,000 / 4) = 582,500) is below the table: no tax.
    EXPECT_EQ(PayCalc::bonusTax(r, 2330000, 4, 0, 0, 1, 0, QStringLiteral("1")), 0);
    // 2 x c(1,505,000) = 42,000 less 30,000 already taxed.
    EXPECT_EQ(PayCalc::bonusTax(r, 1010000, 2, 2000000, 30000, 1, 0, QStringLiteral("1")), 12000);
}

} // namespace
