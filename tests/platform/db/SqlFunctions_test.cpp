/*
 * Checks the SQL function library twice: through SELECT statements on the fixture's database and,
 * without a database, through direct calls into sqlfn. The SQL side pastes or binds arguments into
 * a query, reads one value back as text and compares it with a literal from a table of cases, so
 * that number formatting is part of what is checked. Errors arrive as DbError, and the code
 * compared is the native number. The C++ side repeats the date rules on further dates, which keeps
 * both ways into the library to the same month-end behaviour.
 */
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SqlFunctions.h"
#include "tests/support/TestDatabase.h"

using namespace insa::db;

namespace {

class SqlFunctionsTest : public insa::test::DbTest
{
};

// One table of cases; it runs on SQLite and on PostgreSQL, and both must give these texts
// (read through the layer: NULL reads as "").
TEST_F(SqlFunctionsTest, LibraryCasesAgreeOnEveryEngine)
{
    // One row gives the functions real column types as arguments: N = 7 must pad as "7" to "0007",
    // and R = 2.5000 counts as two whole months in ADD_MONTHS, which takes 2024-01-31 to
    // 2024-03-31.
    exec("CREATE TABLE ZT_FN (N NUMERIC(9), D VARCHAR(10), R NUMERIC(9,4))");
    exec("INSERT INTO ZT_FN (N, D, R) VALUES (7, '2024-01-31', 2.5000)");
    // ADD_MONTHS keeps a month's last day a last day: 2024-02-29 plus 1 gives 2024-03-31, while
    // 2024-02-28, not the last day of a leap February, gives 2024-03-28. A date that does not
    // exist, such as 2024-02-30, reads as "" and raises nothing.
    const struct
    {
        // Pasted straight after SELECT, so a case may bring its own FROM and WHERE.
        const char *expr;
        // MONTHS_BETWEEN counts the odd days in 31sts, cut to ten decimals: 2024-02-16 against
        // 2024-01-15 is 1 + 1/31 = 1.0322580645, and 2024-03-01 against 2024-02-29 is 1 - 28/31 =
        // 0.0967741935. Equal days or two month ends give a whole number.
        const char *expected;
    } cases[] = {
        { "LPAD('7', 3, '0')", "007" },
        { "LPAD('12345', 3, '0')", "123" },
        { "LPAD('ab', 5)", "   ab" },
        { "LPAD('ab', 6, 'xy')", "xyxyab" },
        { "LPAD('ab', 0, 'x')", "" },
        { "LPAD(NULL, 3, '0')", "" },
        { "LPAD(N, 4, '0') FROM ZT_FN", "0007" },
        { "RPAD('한글', 4, '*')", "한글**" },
        { "RPAD('abc', 2)", "ab" },
        { "RPAD(N, 3, '0') FROM ZT_FN", "700" },
        { "ADD_DAYS('2024-02-28', 1)", "2024-02-29" },
        { "ADD_DAYS('2024-03-01', -1)", "2024-02-29" },
        { "ADD_DAYS('2023-12-31', 1)", "2024-01-01" },
        { "ADD_DAYS('2024-02-30', 1)", "" },
        { "ADD_DAYS(D, N) FROM ZT_FN", "2024-02-07" },
        { "ADD_DAYS('2024-01-01 13:45:00', 2)", "2024-01-03" },
        { "ADD_MONTHS('2024-01-31', 1)", "2024-02-29" },
        { "ADD_MONTHS('2024-02-29', 1)", "2024-03-31" },
        { "ADD_MONTHS('2024-02-28', 1)", "2024-03-28" },
        { "ADD_MONTHS('2023-02-28', 12)", "2024-02-29" },
        { "ADD_MONTHS('2024-03-15', -3)", "2023-12-15" },
        { "ADD_MONTHS('2024-05-30', -3)", "2024-02-29" },
        { "ADD_MONTHS(D, R) FROM ZT_FN", "2024-03-31" },
        { "LAST_DAY('2024-02-10')", "2024-02-29" },
        { "LAST_DAY('2023-02-10')", "2023-02-28" },
        { "LAST_DAY('2024-12-31')", "2024-12-31" },
        { "LAST_DAY('bad')", "" },
        { "MONTHS_BETWEEN('2024-03-15', '2024-01-15')", "2" },
        { "MONTHS_BETWEEN('2024-02-29', '2024-01-31')", "1" },
        { "MONTHS_BETWEEN('2024-01-15', '2024-03-15')", "-2" },
        { "MONTHS_BETWEEN('2024-02-16', '2024-01-15')", "1.0322580645" },
        { "MONTHS_BETWEEN('2024-03-01', '2024-02-29')", "0.0967741935" },
        { "MONTHS_BETWEEN('2024-01-01', '2024-02-15')", "-1.4516129032" },
        { "MONTHS_BETWEEN(NULL, '2024-02-15')", "" },
        { "DAY_OF_WEEK('2024-01-01')", "월" },
        { "DAY_OF_WEEK('2024-03-02')", "토" },
        { "DAY_OF_WEEK('2024-03-03')", "일" },
        { "DAY_OF_WEEK('2024-13-01')", "" },
        { "TO_NUM('  42 ')", "42" },
        { "TO_NUM('-1.50')", "-1.5" },
        { "TO_NUM('.5') * 2", "1" },
        { "TO_NUM('')", "" },
        { "TO_NUM(N) + 1 FROM ZT_FN", "8" },
        { "TO_NUM(D) FROM ZT_FN WHERE 1 = 0", "" },
        { "IS_NUM('  42 ')", "1" },
        { "IS_NUM('-1.50')", "1" },
        { "IS_NUM('1.5일')", "0" },
        { "IS_NUM('.')", "0" },
        { "IS_NUM('')", "0" },
        { "IS_NUM(NULL)", "0" },
        { "IS_NUM(N) FROM ZT_FN", "1" },
    };
    for (const auto &c : cases) {
        const QString sql = QStringLiteral("SELECT ") + QString::fromUtf8(c.expr);
        // Caught inside the loop, so an expression the engine rejects fails its own case and the
        // rest still run.
        try {
            EXPECT_EQ(scalar(sql), QString::fromUtf8(c.expected)) << c.expr;
        } catch (const DbError &e) {
            ADD_FAILURE() << c.expr << ": " << e.message().toStdString();
        }
    }
}

// The Korean lunar calendar: new year and Chuseok, a leap year's ordinary month, the twelfth
// month falling into the next solar year, and days the calendar does not have.
TEST_F(SqlFunctionsTest, LunarToSolarOnEveryEngine)
{
    // Dates are eight digits without dashes. The cases mark the ends of the calendar: 1900-01-01
    // is converted and 1899-12-30 is not; 2100-12-29 is converted and 2100-12-30 is not. 2023 has
    // a second month twice, and 20230215 means the ordinary one.
    const struct
    {
        const char *lunar;
        const char *solar;
    } cases[] = {
        { "20240101", "20240210" },
        { "20240815", "20240917" },
        { "20250101", "20250129" },
        { "20250815", "20251006" },
        { "20231220", "20240130" },
        { "20230215", "20230306" },
        { "19970101", "19970208" },
        { "19000101", "19000131" },
        { "21001230", "" },
        { "21001229", "21010128" },
        { "20241231", "" },
        { "20241301", "" },
        { "20240100", "" },
        { "18991230", "" },
        { "2024011", "" },
        { "", "" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Query::scalar(db(), QStringLiteral("SELECT sf_Lunar_To_Solar(:pD)"),
                      { { "pD", QString::fromLatin1(c.lunar) } }),
            QString::fromLatin1(c.solar))
            << c.lunar;
    }
}

TEST_F(SqlFunctionsTest, FunctionsAcceptBoundParameters)
{
    // :pDATE stands in two places and is bound once; the one value must reach both. The numbers
    // are bound as text and still work as a month count and as a value to pad.
    Query q(db(), "SELECT ADD_MONTHS(:pDATE, :pN) AS A, LPAD(:pSEQ, 4, '0') AS B, DAY_OF_WEEK(:pDATE) AS C");
    q.bind("pDATE", "2024-01-31").bind("pN", "1").bind("pSEQ", "12").exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str("A"), "2024-02-29");
    EXPECT_EQ(q.str("B"), "0012");
    EXPECT_EQ(q.str("C"), "수");
}

// IS_NUM answers 0 for text that is no number, whereas TO_NUM raises 1722, Oracle's "invalid
// number", on whichever engine runs the test. Group separators and exponents count as no number.
TEST_F(SqlFunctionsTest, ToNumOfTextThatIsNoNumberIsInvalidNumber)
{
    for (const char *bad : { "12a", "1,000", "1e3" }) {
        try {
            Query::scalar(db(), QStringLiteral("SELECT TO_NUM(:pX)"), { { "pX", QString::fromLatin1(bad) } });
            // Reached when no error was raised; it records the failure and goes on to the next
            // text.
            ADD_FAILURE() << bad << " was accepted";
        } catch (const DbError &e) {
            EXPECT_EQ(e.nativeCode(), 1722) << bad;
        }
    }
}

TEST(SqlFunctionsCpp, DateHelpersFollowTheSameRules)
{
    EXPECT_EQ(sqlfn::addMonths("2024-08-31", 1), "2024-09-30");
    // January 30 is not a month end, but February 2024 has no 30th, so the day is cut to the 29th.
    EXPECT_EQ(sqlfn::addMonths("2024-01-30", 1), "2024-02-29");
    EXPECT_EQ(sqlfn::lastDay("1900-02-01"), "1900-02-28");
    EXPECT_EQ(sqlfn::addDays("2100-01-01", 0), "2100-01-01");
    // Month and day need two digits, and the year 0000 is refused.
    EXPECT_FALSE(sqlfn::parseDate(u"2024-1-01").has_value());
    EXPECT_FALSE(sqlfn::parseDate(u"0000-01-01").has_value());
    // Both dates are month ends, so the result is exactly 1 and not 1 + 2/31.
    EXPECT_EQ(sqlfn::monthsBetween("2024-03-31", "2024-02-29")->toString(), "1");
}

} // namespace
