/*
 * Checks the statement class on a live database: binding named parameters, stepping through rows,
 * converting values and reporting failures as numbers. A Query takes a connection and its text, is
 * bound by name, run with exec, and moved onto a row with next before values are read. The fixture
 * builds a parent and a child table for each test, and the expectations are the same for SQLite
 * and PostgreSQL. Several tests work inside transactions, where a failed statement has to be
 * undone alone while the earlier ones stay.
 */
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

using namespace insa::db;
using insa::Decimal;

namespace {

class QueryTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("CREATE TABLE ZT_PARENT (P_CODE VARCHAR(4) NOT NULL PRIMARY KEY, P_NAME VARCHAR(40))");
        exec("CREATE TABLE ZT_CHILD (C_ID INTEGER NOT NULL PRIMARY KEY, P_CODE VARCHAR(4) NOT NULL REFERENCES "
             "ZT_PARENT (P_CODE),"
             " C_NAME VARCHAR(20) NOT NULL, C_AMT NUMERIC(15), C_RATE NUMERIC(9,4))");
        // Row A is the parent that child rows refer to, and tests that count parents start from
        // this one row.
        exec("INSERT INTO ZT_PARENT (P_CODE, P_NAME) VALUES ('A', 'alpha')");
    }

    int count(const QString &table) { return scalar("SELECT COUNT(*) FROM " + table).toInt(); }

    // Runs a step and returns the number of the DbError it throws. A result of 0 means that the
    // expected failure did not happen.
    int nativeOf(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const DbError &e) {
            return e.nativeCode();
        }
        return 0;
    }

    // The amount and rate stay null. An empty name arrives as null and is refused by the NOT NULL
    // column, which one test uses to provoke error 1400.
    void insertChild(int id, const QString &parent, const QString &name)
    {
        Query q(db(), "INSERT INTO ZT_CHILD (C_ID, P_CODE, C_NAME) VALUES (:pC_ID, :pP_CODE, :pC_NAME)");
        q.bind("pC_ID", id).bind("pP_CODE", parent).bind("pC_NAME", name);
        q.exec();
    }
};

TEST_F(QueryTest, EmptyTextIsStoredAsNullAndNullReadsAsEmpty)
{
    Query ins(db(), "INSERT INTO ZT_PARENT (P_CODE, P_NAME) VALUES (:pP_CODE, :pP_NAME)");
    // QString("") is empty but not null, so this covers the change of empty text to null.
    ins.bind("pP_CODE", "B").bind("pP_NAME", QString(""));
    ins.exec();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_PARENT WHERE P_NAME IS NULL"), "1");

    Query sel(db(), "SELECT P_NAME FROM ZT_PARENT WHERE P_CODE = :pP_CODE");
    sel.bind("pP_CODE", "B").exec();
    ASSERT_TRUE(sel.next());
    // Only isNull tells a null from a real value here, because str gives empty text and int64
    // gives 0 for it.
    EXPECT_TRUE(sel.isNull(0));
    EXPECT_EQ(sel.str("P_NAME"), QString());
    EXPECT_EQ(sel.int64("P_NAME"), 0);
}

TEST_F(QueryTest, UniqueNotNullAndForeignKeyViolationsGetTheirNativeNumbers)
{
    EXPECT_EQ(nativeOf([&] { exec("INSERT INTO ZT_PARENT (P_CODE) VALUES ('A')"); }), 1);
    EXPECT_EQ(nativeOf([&] { insertChild(1, "ZZ", "orphan"); }), 2291);
    EXPECT_EQ(nativeOf([&] { insertChild(1, "A", ""); }), 1400);
    // The parent can only be refused deletion once a child exists. The two failed inserts left
    // nothing behind, so id 1 is still free.
    insertChild(1, "A", "kid");
    EXPECT_EQ(nativeOf([&] { exec("DELETE FROM ZT_PARENT WHERE P_CODE = 'A'"); }), 2292);
}

TEST_F(QueryTest, ErrorsCarryOracleStyleMessages)
{
    try {
        exec("INSERT INTO ZT_PARENT (P_CODE) VALUES ('A')");
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith("ORA-00001: ")) << e.message().toStdString();
        EXPECT_EQ(e.entries().size(), 1);
    }
}

TEST_F(QueryTest, FailedStatementInsideTransactionKeepsTheEarlierOnes)
{
    // PostgreSQL by itself refuses further work in a transaction after an error, so the connection
    // has to undo just the failed statement. The three failures are a duplicate key, a missing
    // parent and an unknown column; rows 1 and 3 remain and give the count of 2.
    db().startTransaction();
    insertChild(1, "A", "first");
    EXPECT_THROW(insertChild(1, "A", "duplicate"), DbError);
    EXPECT_THROW(insertChild(2, "NOPE", "orphan"), DbError);
    EXPECT_THROW(Query(db(), "SELECT NO_SUCH_COLUMN FROM ZT_CHILD").exec(), DbError);
    insertChild(3, "A", "after the failures");
    EXPECT_TRUE(db().inTransaction());
    db().commit();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_CHILD"), "2");
}

// A connection that has prepared very many different statements lets them go and starts over; the
// statements of an open transaction, each under its savepoint, still run and still fail alone.
TEST_F(QueryTest, AConnectionThatStartsItsStatementsOverKeepsItsTransactionsWorking)
{
    // The number is written into the text, so each pass is a different statement and none can
    // reuse an earlier prepared one.
    for (int i = 0; i < 2100; ++i)
        Query(db(), QStringLiteral("SELECT %1 FROM ZT_PARENT").arg(i)).exec();
    db().startTransaction();
    insertChild(1, "A", "first");
    EXPECT_THROW(insertChild(1, "A", "duplicate"), DbError);
    insertChild(2, "A", "after the failure");
    db().commit();
    EXPECT_EQ(count("ZT_CHILD"), 2);
}

TEST_F(QueryTest, RollbackUndoesTheWholeTransaction)
{
    db().startTransaction();
    insertChild(1, "A", "x");
    // Transactions do not nest. The second start throws but leaves the first one open, so rollback
    // still has something to undo and returns true.
    EXPECT_THROW(db().startTransaction(), DbError);
    EXPECT_TRUE(db().rollback());
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count("ZT_CHILD"), 0);
}

TEST_F(QueryTest, ParametersAreBoundNeverSpliced)
{
    // Spliced into the statement, the quote would close the literal and the DELETE would run.
    // Bound, the text is stored as it stands, and the count of 2 shows that rows A and Q are both
    // there.
    const QString tricky = "x'); DELETE FROM ZT_PARENT; --";
    Query ins(db(), "INSERT INTO ZT_PARENT (P_CODE, P_NAME) VALUES ('Q', :pP_NAME)");
    // The leading colon and the letter case of a name make no difference when binding.
    ins.bind(":pp_name", tricky).exec();
    // A word with a colon inside a quoted literal is text, so no parameter is found in this
    // statement.
    Query sel(db(), "SELECT P_NAME, ':pNOT_A_PARAM' AS LIT FROM ZT_PARENT WHERE P_CODE = 'Q'");
    EXPECT_TRUE(sel.paramNames().isEmpty());
    sel.exec();
    ASSERT_TRUE(sel.next());
    EXPECT_EQ(sel.str("P_NAME"), tricky);
    EXPECT_EQ(sel.str("lit"), ":pNOT_A_PARAM");
    EXPECT_EQ(count("ZT_PARENT"), 2);
}

TEST_F(QueryTest, UnboundOrUnknownParametersAreErrors)
{
    Query q(db(), "SELECT P_NAME FROM ZT_PARENT WHERE P_CODE = :pP_CODE AND P_NAME = :pP_NAME");
    // Names are reported in upper case and without the colon.
    EXPECT_EQ(q.paramNames(), QStringList({ "PP_CODE", "PP_NAME" }));
    q.bind("pP_CODE", "A");
    // Number 1008 stands for both mistakes: exec finds pP_NAME unbound, and bind itself refuses a
    // name that the statement does not contain.
    EXPECT_EQ(nativeOf([&] { q.exec(); }), 1008);
    EXPECT_EQ(nativeOf([&] { q.bind("pOTHER", "x"); }), 1008);
}

TEST_F(QueryTest, RepeatedParameterTakesOneValue)
{
    // One bind fills both places. No code equals alpha, so the single match comes from P_NAME and
    // shows that the second place got the value too.
    Query q(db(), "SELECT COUNT(*) AS N FROM ZT_PARENT WHERE P_CODE = :pC OR P_NAME = :pC");
    q.bind("pC", "alpha").exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.int64("N"), 1);
}

TEST_F(QueryTest, FieldNamesAreUpperCaseAndValuesConvertByType)
{
    // NUMERIC(15) has no decimals and counts as Integer, while NUMERIC(9,4) is Decimal. Trailing
    // zeros are dropped from the text: 0.0450 reads as 0.045, and 1250000 * 0.045 reads as 56250.
    exec("INSERT INTO ZT_CHILD (C_ID, P_CODE, C_NAME, C_AMT, C_RATE) VALUES (7, 'A', '0012', 1250000, 0.0450)");
    Query q(db(),
        "SELECT c_id AS Lower_Alias, C_NAME, C_AMT, C_RATE, C_AMT * C_RATE AS PREMIUM, COUNT(*) OVER () AS CNT FROM "
        "ZT_CHILD");
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.field(0).name, "LOWER_ALIAS");
    EXPECT_EQ(q.int64("lower_alias"), 7);
    // The leading zeros survive because the value is kept as text, although it looks like a
    // number.
    EXPECT_EQ(q.str("C_NAME"), "0012");
    EXPECT_EQ(q.field(q.indexOf("C_NAME")).kind, FieldKind::Text);
    EXPECT_EQ(q.field(q.indexOf("C_NAME")).size, 20);
    EXPECT_EQ(q.str("C_AMT"), "1250000");
    EXPECT_EQ(q.int64("C_AMT"), 1250000);
    EXPECT_EQ(q.field(q.indexOf("C_AMT")).kind, FieldKind::Integer);
    EXPECT_EQ(q.str("C_RATE"), "0.045");
    EXPECT_EQ(q.field(q.indexOf("C_RATE")).kind, FieldKind::Decimal);
    EXPECT_EQ(q.decimal("C_RATE"), Decimal::parse(QStringLiteral("0.045")).value());
    EXPECT_EQ(q.str("PREMIUM"), "56250");
    EXPECT_EQ(q.int64("CNT"), 1);
    EXPECT_THROW(q.str("NO_SUCH_FIELD"), DbError);
    EXPECT_FALSE(q.next());
}

TEST_F(QueryTest, WholeNumbersAndTextsReadFromEveryKindOfColumn)
{
    // Whole numbers of up to 18 digits and character columns are read from the row's text on
    // PostgreSQL; the rest the general way. Both must give what the general way gives.
    exec("CREATE TABLE ZT_NUM (N_ID INTEGER NOT NULL PRIMARY KEY, N_AMT NUMERIC(20), N_RATE NUMERIC(12,2), "
         "N_BIG BIGINT, N_SMALL SMALLINT, N_TEXT VARCHAR(20))");
    // The character fields are literals for the INSERT, and the qint64 fields are what int64 has
    // to return for them.
    struct Case
    {
        const char *amount, *rate, *big, *small;
        qint64 amountValue, rateValue, bigValue, smallValue;
    };
    // The amounts include one of 18 and one of 19 digits, on either side of the limit named above.
    // N_SMALL reaches both ends of its range and N_BIG its largest value. Rates are cut towards
    // zero: 12.50 gives 12, 0.99 gives 0, and -5.75 gives -5 rather than -6.
    const Case cases[] = {
        { "0", "0", "0", "0", 0, 0, 0, 0 },
        { "-5", "-5.75", "-1", "-32768", -5, -5, -1, -32768 },
        { "123456789012345678", "12.50", "9223372036854775807", "32767", 123456789012345678LL, 12,
            9223372036854775807LL, 32767 },
        { "1234567890123456789", "0.99", "-9223372036854775807", "7", 1234567890123456789LL, 0, -9223372036854775807LL,
            7 },
    };
    int id = 0;
    // The id replaces %1 in both places, as the key and inside the text column, so each row's text
    // can be checked by its number.
    for (const Case &x : cases)
        exec(QStringLiteral("INSERT INTO ZT_NUM VALUES (%1, %2, %3, %4, %5, '급여 %1')")
                 .arg(++id)
                 .arg(QLatin1String(x.amount), QLatin1String(x.rate), QLatin1String(x.big), QLatin1String(x.small)));
    // All five selected columns of this row are null, and the id of 99 sorts it last.
    exec("INSERT INTO ZT_NUM (N_ID) VALUES (99)");
    Query q(db(), "SELECT N_AMT, N_RATE, N_BIG, N_SMALL, N_TEXT FROM ZT_NUM ORDER BY N_ID");
    q.exec();
    id = 0;
    for (const Case &x : cases) {
        ASSERT_TRUE(q.next());
        ++id;
        SCOPED_TRACE(x.amount);
        EXPECT_EQ(q.int64(0), x.amountValue);
        EXPECT_EQ(q.int64(1), x.rateValue);
        EXPECT_EQ(q.int64(2), x.bigValue);
        EXPECT_EQ(q.int64(3), x.smallValue);
        EXPECT_EQ(q.str(0), QLatin1String(x.amount));
        EXPECT_EQ(q.str(4), QStringLiteral("급여 %1").arg(id));
    }
    ASSERT_TRUE(q.next());
    // A null reads as 0 in number form and as a null string, not merely an empty one, in text
    // form.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(q.int64(i), 0);
        EXPECT_TRUE(q.str(i).isNull());
    }
    EXPECT_FALSE(q.next());
}

TEST_F(QueryTest, ExpressionColumnsAreNumbersOrTextsOnEveryEngine)
{
    // SQLite declares no type for an expression; its kind must still match PostgreSQL's, so that
    // a dataset opened on it formats, aligns and sorts the sums of a wide select as numbers.
    exec("INSERT INTO ZT_CHILD (C_ID, P_CODE, C_NAME, C_AMT, C_RATE) VALUES (1, 'A', 'x', 36000000, 0.5)");
    // The null amount makes COALESCE supply 0. The first row gives 36000000 + 5000000 = 41000000
    // and this one gives 5000000.
    exec("INSERT INTO ZT_CHILD (C_ID, P_CODE, C_NAME, C_AMT, C_RATE) VALUES (2, 'A', 'y', NULL, 1.25)");
    Query q(db(),
        "SELECT COALESCE(C_AMT, 0) + 5000000 AS SUM_AMT, C_RATE * 2 AS TWICE, COUNT(*) OVER () AS CNT,"
        " C_NAME || '통' AS LABEL, CASE WHEN C_AMT > 0 THEN 'Y' END AS FLAG FROM ZT_CHILD ORDER BY C_ID");
    q.exec();
    const struct
    {
        const char *field;
        bool numeric;
    } cases[] = { { "SUM_AMT", true }, { "TWICE", true }, { "CNT", true }, { "LABEL", false }, { "FLAG", false } };
    // The kinds are read before the first next, so they have to be known as soon as exec returns.
    for (const auto &c : cases) {
        const FieldKind kind = q.field(q.indexOf(c.field)).kind;
        // A numeric column may be Integer or Decimal: Integer is compared with itself, and
        // anything else has to be Decimal. The other columns have to be exactly Text.
        const FieldKind expected
            = c.numeric ? (kind == FieldKind::Integer ? kind : FieldKind::Decimal) : FieldKind::Text;
        EXPECT_EQ(kind, expected) << c.field;
    }
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str("SUM_AMT"), "41000000");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str("SUM_AMT"), "5000000");
    EXPECT_EQ(q.str("TWICE"), "2.5");
}

TEST_F(QueryTest, NumbersBoundAsTextReadBackAsNumbers)
{
    Query ins(
        db(), "INSERT INTO ZT_CHILD (C_ID, P_CODE, C_NAME, C_AMT, C_RATE) VALUES (:pID, 'A', 'n', :pAMT, :pRATE)");
    // All three values are bound as text although their columns are numeric. The arithmetic below
    // still gives 300000 + 1 = 300001 and 1.5 * 2 = 3.
    ins.bind("pID", "5").bind("pAMT", "300000").bind("pRATE", "1.5").exec();
    EXPECT_EQ(scalar("SELECT C_AMT + 1 FROM ZT_CHILD"), "300001");
    EXPECT_EQ(scalar("SELECT C_RATE * 2 FROM ZT_CHILD"), "3");
}

TEST_F(QueryTest, PreparedStatementRunsManyTimesRowByRow)
{
    Query ins(db(), "INSERT INTO ZT_CHILD (C_ID, P_CODE, C_NAME) VALUES (:pID, 'A', :pNAME)");
    for (int i = 1; i <= 50; ++i) {
        // New values are bound to the same statement in each pass, with no reset or new Query in
        // between.
        ins.bind("pID", i).bind("pNAME", QString("n%1").arg(i));
        ins.exec();
        EXPECT_EQ(ins.rowsAffected(), 1);
    }
    Query sel(db(), "SELECT C_ID FROM ZT_CHILD WHERE C_ID > :pMIN ORDER BY C_ID");
    // The statement is bound and run again after its rows were read to the end. A minimum of 0
    // gives 50 rows and 40 gives 10, with ids following each other without a gap.
    for (int min : { 0, 40 }) {
        sel.bind("pMIN", min).exec();
        int n = 0;
        qint64 last = min;
        while (sel.next()) {
            EXPECT_EQ(sel.int64(0), last + 1);
            last = sel.int64(0);
            ++n;
        }
        EXPECT_EQ(n, 50 - min);
    }
}

TEST_F(QueryTest, BinaryValuesRoundTrip)
{
    // SQLite accepts any type name in a declaration, so BYTEA can stand in the statement for both
    // engines.
    exec("CREATE TABLE ZT_BLOB (ID INTEGER NOT NULL PRIMARY KEY, PIC BYTEA)");
    // The 256 byte values include zero, which would end the data early if it were treated as C
    // text, and sequences that are not valid UTF-8.
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    Query ins(db(), "INSERT INTO ZT_BLOB (ID, PIC) VALUES (1, :pPIC)");
    ins.bind("pPIC", bytes).exec();
    Query sel(db(), "SELECT PIC FROM ZT_BLOB");
    sel.exec();
    ASSERT_TRUE(sel.next());
    EXPECT_EQ(sel.bytes("PIC"), bytes);
}

TEST_F(QueryTest, ServerClockAndColumnSizes)
{
    const QDateTime now = db().serverNow();
    EXPECT_TRUE(now.isValid());
    // The clocks of the server and the test may differ, so anything under two minutes either way
    // is accepted.
    EXPECT_LT(qAbs(now.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(db().serverDate().size(), 10);
    // For a NUMERIC(9,4) column the size is its precision, 9. Names match in either letter case,
    // and an unknown column or a table name that is no plain name gives -1.
    EXPECT_EQ(db().columnSize("ZT_CHILD", "C_NAME"), 20);
    EXPECT_EQ(db().columnSize("zt_child", "c_rate"), 9);
    EXPECT_EQ(db().columnSize("ZT_CHILD", "NOPE"), -1);
    EXPECT_EQ(db().columnSize("ZT_CHILD; DROP TABLE ZT_CHILD", "C_NAME"), -1);
}

} // namespace

namespace {

// Reading the rows of one statement while other statements run on the same connection (inside a
// transaction as well): no row of the outer statement is lost on either engine.
TEST_F(QueryTest, RowsOfAnOpenStatementSurviveOtherStatements)
{
    for (int i = 1; i <= 20; ++i)
        insertChild(i, "A", QString("n%1").arg(i));
    // The second pass writes the same names again, so both passes expect the same 20 rows and
    // values.
    for (bool inTransaction : { false, true }) {
        if (inTransaction)
            db().startTransaction();
        Query outer(db(), "SELECT C_ID FROM ZT_CHILD ORDER BY C_ID");
        outer.exec();
        int seen = 0;
        while (outer.next()) {
            ++seen;
            // The update changes the very row that the outer query has just read. It leaves C_ID
            // alone, so the order the outer query follows does not move.
            Query inner(db(), "UPDATE ZT_CHILD SET C_NAME = :pNAME WHERE C_ID = :pID");
            inner.bind("pNAME", QString("x%1").arg(outer.int64(0))).bind("pID", outer.int64(0)).exec();
            // A third statement reads the row back while the outer one is still open, so the
            // change has to be visible at once on the same connection.
            EXPECT_EQ(
                Query::scalar(db(), "SELECT C_NAME FROM ZT_CHILD WHERE C_ID = :pID", { { "pID", outer.int64(0) } }),
                QString("x%1").arg(outer.int64(0)));
        }
        EXPECT_EQ(seen, 20) << (inTransaction ? "in a transaction" : "without a transaction");
        if (inTransaction)
            db().commit();
    }
}

} // namespace
