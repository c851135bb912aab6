/*
 * Checks that the labourer tables hold the values the program writes without rounding or cutting
 * them. Two tests write a value and read it back through SQL, and the third compares the column
 * sizes that the connection reports. The rows written here belong to the one labourer that SetUp()
 * adds, so that number has to stay the same in the fixture and in the statements.
 */
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

using namespace insa::db;

namespace {

class LabourerSchemaTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        // An override replaces the base version, so the base set-up has to be called by hand, and
        // before the first exec().
        DbTest::SetUp();
        exec("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME) VALUES ('16260001', '노무1')");
    }
};

// Quarter hours of overtime are kept as computed on both tables, on both engines.
TEST_F(LabourerSchemaTest, OvertimeHoursKeepQuarterHours)
{
    for (const char *table : { "QG105MS", "QG106MS" }) {
        // A table name cannot be a bound parameter, so it is put into the text with arg(); the two
        // hours are bound.
        Query insert(db(),
            QStringLiteral("INSERT INTO %1 (LAB_DATE, LAB_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT) VALUES "
                           "('2025-09-10', '16260001', '0915', '2200', :pE, :pN)")
                .arg(QLatin1String(table)));
        // Bound as text, which leaves the conversion to a number to the database. One value is
        // negative, so the sign is checked too.
        insert.bind(QStringLiteral("pE"), QStringLiteral("4.25"))
            .bind(QStringLiteral("pN"), QStringLiteral("-1.75"))
            .exec();
        Query read(db(),
            QStringLiteral("SELECT DAY_E_OT, DAY_N_OT, DAY_E_OT + DAY_N_OT FROM %1 WHERE LAB_NO = '16260001'")
                .arg(QLatin1String(table)));
        read.exec();
        // Stops the test when there is no row, as the values read below would mean nothing.
        ASSERT_TRUE(read.next()) << table;
        EXPECT_DOUBLE_EQ(read.value(0).toDouble(), 4.25) << table;
        EXPECT_DOUBLE_EQ(read.value(1).toDouble(), -1.75) << table;
        // The database does the addition: 4.25 + (-1.75) = 2.5. Had a column rounded to whole
        // hours or to one decimal, this sum or the single values would differ.
        EXPECT_DOUBLE_EQ(read.value(2).toDouble(), 2.5) << table;
    }
}

// The paid holiday amount holds won beyond 100,000; a protected account number fits.
TEST_F(LabourerSchemaTest, PayAmountsAndProtectedAccountsFit)
{
    exec("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAYM_HOLI) VALUES ('202509', '16260001', 150000)");
    // Sums the whole table, so it also relies on the row above being the only one with an amount.
    EXPECT_EQ(scalar("SELECT SUM(PAYM_HOLI) FROM QG120MS"), QStringLiteral("150000"));
    exec("INSERT INTO QG060MS (LAB_NO, STAN_DATE, BANK_ACCT_NO) VALUES ('16260001', '2025-01-01', "
         "FN_ZA010MS_03('110-123-4567890123'))");
    // A round trip: what FN_ZA010MS_03 made of the 18 characters was stored, and FN_ZA010MS_04 has
    // to give the same 18 back, which a cut value would not.
    EXPECT_EQ(scalar("SELECT FN_ZA010MS_04(BANK_ACCT_NO) FROM QG060MS"), QStringLiteral("110-123-4567890123"));
}

// The sizes the layer reports are the same on both engines.
TEST_F(LabourerSchemaTest, WidenedColumnsReportTheirSizes)
{
    const struct
    {
        const char *table, *column;
        int size;
    } cases[] = {
        { "QG105MS", "DAY_E_OT", 9 },
        { "QG105MS", "DAY_N_OT", 9 },
        { "QG106MS", "DAY_E_OT", 9 },
        { "QG106MS", "DAY_N_OT", 9 },
        { "QG120MS", "PAYM_HOLI", 15 },
        { "QG060MS", "BANK_ACCT_NO", 256 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(db().columnSize(QLatin1String(c.table), QLatin1String(c.column)), c.size)
            << c.table << "." << c.column;
}

} // namespace
