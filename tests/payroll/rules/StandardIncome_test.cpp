#include "database/procs/payroll/StandardIncome.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace insa;
using namespace insa::procs::payroll;

namespace {

class StandardIncomeTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // One period open to the end, one closed before it.
        exec("INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE) VALUES ('2026-01-01', NULL, 0.9),"
             " ('2025-01-01', '2025-12-31', 0.9)");
        exec("INSERT INTO QH012MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO, PENS_AMOU) VALUES"
             " ('2026-01-01', 1, 1000000, 1040000, 45000), ('2026-01-01', 2, 1000000, 1049999, 46000),"
             " ('2026-01-01', 45, 5530000, 99999999, 248850), ('2025-01-01', 1, 900000, 939999, 40000)");
        exec("INSERT INTO QH011MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO, PENS_AMOU) VALUES"
             " ('2026-01-01', 1, 1000000, 1040000, 35000), ('2026-01-01', 100, 10000000, NULL, 354500)");
    }
};

// The rule in C++, in SQL on both engines and through the band in force, on the same table of
// cases; an unknown grade has no band and so 0.
TEST_F(StandardIncomeTest, MidpointCutToTenThousandsOrTheTopGradesAddition)
{
    const struct
    {
        InsuranceTable table;
        const char *grade;
        qint64 income, premium;
    } cases[] = {
        { InsuranceTable::Pension, "1", 1020000, 45000 },
        { InsuranceTable::Pension, "2", 1020000, 46000 },
        { InsuranceTable::Pension, "45", 5680000, 248850 },
        { InsuranceTable::Health, "1", 1020000, 35000 },
        { InsuranceTable::Health, "100", 11000000, 354500 },
        { InsuranceTable::Pension, "3", 0, 0 },
        { InsuranceTable::Health, "", 0, 0 },
    };
    const StandardIncomeRule rule = StandardIncomeRule::read(db());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.grade);
        const GradeBand band = gradeBandAt(db(), c.table, QString::fromLatin1(c.grade), QStringLiteral("2099-12-31"));
        EXPECT_EQ(band.standardIncome, c.income);
        EXPECT_EQ(band.premium, c.premium);
        EXPECT_EQ(band.found, c.income != 0);
        if (!band.found)
            continue;
        db::Query q(db(),
            QStringLiteral("SELECT A.AMOU_FROM, A.AMOU_TO, ") + rule.incomeSql(c.table, QStringLiteral("A"))
                + QStringLiteral(" FROM ") + gradeTable(c.table)
                + QStringLiteral(" A WHERE A.FROM_DATE = '2026-01-01' AND A.CLAS_GRAD = :pG"));
        q.bind(QStringLiteral("pG"), QString::fromLatin1(c.grade));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.str(2), QString::number(c.income));
        EXPECT_EQ(
            rule.income(c.table, QString::fromLatin1(c.grade).toLongLong(), q.int64(0), q.isNull(1) ? 0 : q.int64(1)),
            c.income);
    }
}

TEST_F(StandardIncomeTest, TheBandOfThePeriodInForceAndTheInformationValues)
{
    // The closed period's band on a day inside it; nothing in a gap before every period.
    EXPECT_EQ(gradeBandAt(db(), InsuranceTable::Pension, "1", "2025-06-30").standardIncome, 920000);
    EXPECT_FALSE(gradeBandAt(db(), InsuranceTable::Pension, "1", "2024-12-31").found);
    // The top grades and additions are information values; a value that is no number keeps the
    // default.
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('61', '2'), ('62', '500'), ('63', 'x'), ('64', ' 7 ')");
    const StandardIncomeRule rule = StandardIncomeRule::read(db());
    EXPECT_EQ(rule.pension.grade, 2);
    EXPECT_EQ(rule.pension.addition, 500);
    EXPECT_EQ(rule.health.grade, 100);
    EXPECT_EQ(rule.health.addition, 7);
    EXPECT_EQ(gradeBandAt(db(), InsuranceTable::Pension, "2", "2026-01-01").standardIncome, 1000500);
    EXPECT_EQ(gradeBandAt(db(), InsuranceTable::Pension, "45", "2026-01-01").standardIncome, 52760000);
}

} // namespace
