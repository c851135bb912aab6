/*
 * Checks that a bulk write stores what ordinary statements would, counts its rows, names the row
 * that failed and undoes itself without ending the caller's transaction. The calls follow one
 * path: bind the values on row(), close the row with add() and an optional text for errors, then
 * call finish(), after which rowsAffected() is read. The tests cover plain inserts, views, tables
 * under row security, inserts that skip conflicts, and updates. Many batches run to thousands of
 * rows, so that failures fall early in some and late in others.
 */
#include "platform/db/BulkStatement.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>

using namespace insa::db;

namespace {

class BulkStatementTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("CREATE TABLE ZT_BULK (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20) NOT NULL, AMT NUMERIC(15))");
    }

    // Writes rows first..last; the row `bad` (when given) repeats the key of the first one.
    void write(BulkStatement &bulk, int first, int last, int bad = 0)
    {
        // A bad row takes only the key of the first row; its name and error text keep their own
        // number, so a failure can be traced to it. With first 1 and bad 3, row 3 sends ID 1 and
        // the text employee 3. The default 0 matches no row, as the callers start at 1 or above.
        // AMT is ten times the number, so rows 1 to n add up to 5n(n + 1).
        for (int i = first; i <= last; ++i) {
            bulk.row()
                .bind("pID", i == bad ? first : i)
                .bind("pNAME", QString("n%1").arg(i))
                .bind("pAMT", qint64(i) * 10);
            bulk.add(QString("employee %1").arg(i));
        }
    }

    // Whether the test may make roles (PostgreSQL as a superuser).
    bool makesRoles()
    {
        // pg_roles exists on PostgreSQL only, so the platform is tested first. The CASE has no
        // ELSE: for an ordinary role the query gives null, which does not equal Y.
        return onPostgres()
            && scalar("SELECT CASE WHEN rolsuper THEN 'Y' END FROM pg_roles WHERE rolname = current_user") == "Y";
    }

    // A new role of this process named for `name`, given `rights` on `table` and bound by its row
    // security, which is switched on.
    QString rowSecurityRole(const QString &name, const QString &rights, const QString &table)
    {
        // Roles belong to the whole server and not to one database, so the process number keeps
        // parallel runs apart; a leftover of the same name is dropped first.
        const QString role = QString("insa_%1_%2").arg(name).arg(QCoreApplication::applicationPid());
        exec(QString("DROP ROLE IF EXISTS %1").arg(role));
        exec(QString("CREATE ROLE %1").arg(role));
        exec(QString("GRANT USAGE ON SCHEMA %1 TO %2").arg(scalar("SELECT current_schema()"), role));
        exec(QString("GRANT %1 ON %2 TO %3").arg(rights, table, role));
        // With row security on and no policy, the role can neither see nor add rows, so each
        // caller also creates a policy.
        exec(QString("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY").arg(table));
        return role;
    }

    void dropRole(const QString &role)
    {
        // PostgreSQL refuses to drop a role that still has rights or policies attached, so these
        // go first. Call this once the switch to the role has ended, since a role cannot drop
        // itself.
        exec(QString("DROP OWNED BY %1").arg(role));
        exec(QString("DROP ROLE %1").arg(role));
    }

    // The server's plan choice (PostgreSQL), which bulk writes set for themselves only.
    QString planChoice() { return db().isPostgres() ? scalar("SELECT current_setting('plan_cache_mode')") : QString(); }

    static constexpr const char *kInsert = "INSERT INTO ZT_BULK (ID, NAME, AMT) VALUES (:pID, :pNAME, :pAMT)";
};

TEST_F(BulkStatementTest, WritesEveryRowInTheCallersTransaction)
{
    db().startTransaction();
    exec("INSERT INTO ZT_BULK (ID, NAME) VALUES (0, 'before')");
    BulkStatement bulk(db(), kInsert);
    write(bulk, 1, 2500); // more rows than one pipeline takes
    bulk.finish();
    EXPECT_EQ(bulk.rowsAffected(), 2500);
    EXPECT_TRUE(db().inTransaction());
    db().rollback();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_BULK"), "0"); // the caller's rollback undoes the bulk write

    BulkStatement own(db(), kInsert); // without a transaction: one of its own
    write(own, 1, 3);
    own.finish();
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) || ':' || SUM(AMT) FROM ZT_BULK"), "3:60");
}

TEST_F(BulkStatementTest, AFailedRowNamesItselfAndUndoesTheBulkWriteOnly)
{
    // A repeated key early, late in the first block and in a later block; a missing name.
    struct Case
    {
        int last;
        int bad;
        bool nullName;
        int native;
    };
    const QString planChoiceBefore = planChoice();
    for (const Case k : { Case { 2500, 3, false, 1 }, Case { 2500, 2100, false, 1 }, Case { 10600, 10500, false, 1 },
             Case { 2500, 1700, true, 1400 } }) {
        db().startTransaction();
        exec("INSERT INTO ZT_BULK (ID, NAME) VALUES (0, 'before')");
        try {
            BulkStatement bulk(db(), kInsert);
            write(bulk, 1, k.last, k.nullName ? 0 : k.bad);
            if (k.nullName) {
                // With last at 2500 this is row 2501, while its text says employee 1700. The error
                // has to report the position and the caller's text separately: row 2501: employee
                // 1700.
                bulk.row().bind("pID", k.last + 1).bind("pNAME", QString()).bind("pAMT", qint64(0));
                bulk.add(QString("employee %1").arg(k.bad));
                write(bulk, k.last + 2, k.last + 10);
            }
            bulk.finish();
            FAIL() << "no error for row " << k.bad;
        } catch (const DbError &e) {
            const int row = k.nullName ? k.last + 1 : k.bad;
            EXPECT_EQ(e.nativeCode(), k.native) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString("row %1: employee %2").arg(row).arg(k.bad)))
                << e.message().toStdString();
        }
        // The caller's transaction goes on with its own row.
        exec("INSERT INTO ZT_BULK (ID, NAME) VALUES (99999, 'after')");
        // PostgreSQL rejects further statements in a transaction after an error unless it goes
        // back to a savepoint, so the insert above succeeds only if the bulk write has undone its
        // own part. The count of 2 is rows 0 and 99999.
        db().commit();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_BULK"), "2") << k.bad;
        EXPECT_EQ(planChoice(), planChoiceBefore) << k.bad;
        exec("DELETE FROM ZT_BULK");
    }
}

// Written plainly (COPY on PostgreSQL) and, under row security, as an insert over arrays of the
// values: every value as an ordinary insert stores it.
TEST_F(BulkStatementTest, ValuesAreStoredAsAnOrdinaryInsertStoresThem)
{
    exec("CREATE TABLE ZT_BULK_VALUES (ID INTEGER NOT NULL PRIMARY KEY, TXT VARCHAR(100), AMT NUMERIC(15,4), "
         "DAY DATE, PIC BYTEA, FIXED VARCHAR(10), NOTE VARCHAR(10))");
    // The last two columns are literals inside VALUES, not parameters. The quoted one holds a
    // comma, a doubled quote and a backslash, which a plain split of the value list at commas or a
    // missed escape would damage.
    const char *insert = "INSERT INTO ZT_BULK_VALUES (ID, TXT, AMT, DAY, PIC, FIXED, NOTE) "
                         "VALUES (:pID, :pTXT, :pAMT, :pDAY, :pPIC, 'a,b''c\\d', NULL)";
    struct Case
    {
        QVariant text, amount, day;
        QByteArray picture;
    };
    // Several texts have a meaning of their own in a bulk format: tabs, line ends and backslashes,
    // \N as the null mark of COPY, and NULL, quotes and braces in an array literal. The first
    // picture gives its length of 5 because it begins with a zero byte. A lone half of a surrogate
    // pair has no valid UTF-8 form; the test asks only that both ways store the same.
    const QList<Case> cases = {
        { QString("급여 지급\t탭\n줄\r\\역슬래시"), QString("1234.5678"), QDate(2026, 4, 25),
            QByteArray("\0\1\\\xff\n", 5) },
        { QString(), QVariant(), QVariant(), QByteArray() },
        { QString("\\N"), QString("-0.0001"), QString("2026-12-31"), QByteArray("x") },
        { QString("'quoted', \"double\""), QVariant(0.1), QVariant(), QByteArray() },
        { QString("  spaces  "), QVariant(qint64(-42)), QVariant(), QByteArray() },
        { QString(""), QVariant(), QVariant(), QByteArray() },
        { QString("é ß © ÿ ǅ"), QVariant(), QVariant(), QByteArray() },
        { QString::fromUtf8("\xF0\x9F\x98\x80 \xF0\x90\x8D\x88 한글"), QVariant(), QVariant(), QByteArray() },
        { QString(QChar(0xDC00)) + QString("lone"), QVariant(), QVariant(), QByteArray() },
        { QString("{\"NULL\"},{}"), QVariant(), QVariant(), QByteArray() },
        { QString("NULL"), QVariant(), QVariant(), QByteArray() },
    };
    const QString planChoiceBefore = planChoice();
    for (const bool rowSecurity : { false, true }) {
        if (rowSecurity && !makesRoles())
            continue;
        exec("DELETE FROM ZT_BULK_VALUES");
        QString role;
        db().startTransaction();
        if (rowSecurity) {
            role = rowSecurityRole("bulk_values", "SELECT, INSERT", "ZT_BULK_VALUES");
            exec(QString("CREATE POLICY ZT_BULK_VALUES_ALL ON ZT_BULK_VALUES TO %1 USING (true) WITH CHECK (true)")
                     .arg(role));
            exec(QString("SET LOCAL ROLE %1").arg(role));
        }
        Query ordinary(db(), insert);
        BulkStatement bulk(db(), insert);
        for (int i = 0; i < cases.size(); ++i) {
            const Case &c = cases[i];
            // row() gives the current row until add() closes it, so it can be called again below
            // to bind the key. Both statements get the same values; only the IDs differ, i for the
            // ordinary insert and 100 + i for the bulk one.
            for (Query *q : { &ordinary, &bulk.row() })
                q->bind("pTXT", c.text).bind("pAMT", c.amount).bind("pDAY", c.day).bind("pPIC", c.picture);
            ordinary.bind("pID", i).exec();
            bulk.row().bind("pID", 100 + i);
            bulk.add();
        }
        bulk.finish();
        EXPECT_EQ(bulk.rowsAffected(), cases.size()) << rowSecurity;
        EXPECT_EQ(planChoice(), planChoiceBefore) << rowSecurity;

        Query read(db(), "SELECT TXT, AMT, DAY, PIC, FIXED, NOTE FROM ZT_BULK_VALUES WHERE ID = :pID");
        auto row = [&](int id) {
            read.bind("pID", id).exec();
            EXPECT_TRUE(read.next()) << id;
            QStringList out;
            for (int f = 0; f < read.fieldCount(); ++f)
                out << (read.isNull(f) ? QString("<null>") : f == 3 ? QString(read.bytes(f).toHex()) : read.str(f));
            return out;
        };
        for (int i = 0; i < cases.size(); ++i)
            EXPECT_EQ(row(100 + i), row(i)) << i << " " << rowSecurity;
        // Comparing the pairs alone would miss a fault common to both ways, so some rows are also
        // checked against fixed values.
        EXPECT_EQ(row(100),
            (QStringList { QString("급여 지급\t탭\n줄\r\\역슬래시"), "1234.5678", "2026-04-25", "00015cff0a",
                "a,b'c\\d", "<null>" }));
        EXPECT_EQ(row(101).mid(0, 4), (QStringList { "<null>", "<null>", "<null>", "<null>" }));
        EXPECT_EQ(row(102).value(0), "\\N");
        EXPECT_EQ(row(106).value(0), QString("é ß © ÿ ǅ"));
        EXPECT_EQ(row(107).value(0), QString::fromUtf8("\xF0\x9F\x98\x80 \xF0\x90\x8D\x88 한글"));
        EXPECT_EQ(row(110).value(0), "NULL");
        // The commit ends the role switch made with SET LOCAL, so dropRole runs as the original
        // user again.
        db().commit();
        if (rowSecurity)
            dropRole(role);
    }
}

// Statements in the scope run on the server's generic plans (PostgreSQL); the connection's own
// choice is back after the scope, and after a transaction that failed within it.
TEST_F(BulkStatementTest, GenericPlansHoldForTheirScopeOnly)
{
    const QString before = planChoice();
    const QString generic = db().isPostgres() ? QString("force_generic_plan") : QString();
    {
        Transaction tx(db());
        {
            // The inner block ends before the transaction does, so the check after it shows that
            // the guard itself puts the setting back, not the commit.
            GenericPlans plans(db());
            EXPECT_EQ(planChoice(), generic);
            exec("INSERT INTO ZT_BULK (ID, NAME) SELECT 1, 'a'");
        }
        EXPECT_EQ(planChoice(), before);
        tx.commit();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_BULK"), "1");
    {
        Transaction tx(db());
        // Declared after tx and so destroyed before it: the guard ends while the transaction has
        // failed and PostgreSQL accepts no ordinary statement. The setting has to be back all the
        // same once tx has gone.
        GenericPlans plans(db());
        EXPECT_THROW(exec("INSERT INTO ZT_BULK (ID, NAME) SELECT 1, 'again'"), DbError);
    }
    EXPECT_EQ(planChoice(), before);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_BULK"), "1");
}

TEST_F(BulkStatementTest, AnInsertIntoAViewIsWrittenRowByRow)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite views take no inserts";
    exec("CREATE VIEW ZT_BULK_VIEW AS SELECT ID, NAME, AMT FROM ZT_BULK");
    db().startTransaction();
    BulkStatement bulk(db(), "INSERT INTO ZT_BULK_VIEW (ID, NAME, AMT) VALUES (:pID, :pNAME, :pAMT)");
    write(bulk, 1, 12000);
    bulk.finish();
    EXPECT_EQ(bulk.rowsAffected(), 12000);
    db().commit();
    EXPECT_EQ(scalar("SELECT COUNT(*) || ':' || SUM(AMT) FROM ZT_BULK"), "12000:720060000");
}

// The server refuses COPY FROM under row security: a role that the table's rules bind writes
// without that refusal (which the server would log) as well as without a failure.
TEST_F(BulkStatementTest, ATableUnderRowSecurityIsWrittenWithoutARefusedCopy)
{
    if (!makesRoles())
        GTEST_SKIP() << "the test makes a role of PostgreSQL and reads the server's log";
    const QString role = rowSecurityRole("bulk", "SELECT, INSERT", "ZT_BULK");
    exec(QString("CREATE POLICY ZT_BULK_ODD ON ZT_BULK TO %1 USING (true) WITH CHECK (ID % 2 = 1)").arg(role));
    QFile log(QDir(scalar("SHOW data_directory")).filePath("../server.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "the throwaway server logs to server.log beside its data";
    // Starts at the current end of the log, so the read at the end of the test sees only what the
    // server writes from here on.
    log.seek(log.size());
    db().startTransaction();
    exec(QString("SET LOCAL ROLE %1").arg(role));
    {
        BulkStatement bulk(db(), kInsert);
        // IDs are 2i - 1, from 1 to 23999, all odd as the policy demands. AMT is i, so the sum is
        // 12000 x 12001 / 2 = 72006000.
        for (int i = 1; i <= 12000; ++i) {
            bulk.row().bind("pID", 2 * i - 1).bind("pNAME", QString("n%1").arg(i)).bind("pAMT", qint64(i));
            bulk.add(QString("employee %1").arg(i));
        }
        bulk.finish();
        EXPECT_EQ(bulk.rowsAffected(), 12000);
    }
    // The rules and the columns still hold: a row they refuse fails and names itself, the rows
    // before it undone with it.
    struct Refused
    {
        int id;
        QString name;
    };
    // 30002 breaks the odd-ID policy; the other two names have 21 characters against a limit of
    // 20. The good rows carry 20 Hangul letters, 60 bytes in UTF-8, so the limit has to count
    // characters and not bytes. Each refused row comes after 100 good ones, hence row 101.
    for (const Refused &k : { Refused { 30002, "even" }, Refused { 30003, QString(21, u'x') },
             Refused { 30005, QString(20, u'가') + u'나' } }) {
        BulkStatement bulk(db(), kInsert);
        for (int i = 1; i <= 100; ++i) {
            bulk.row().bind("pID", 39999 + 2 * i).bind("pNAME", QString(20, u'가')).bind("pAMT", qint64(1));
            bulk.add(QString("employee %1").arg(39999 + 2 * i));
        }
        bulk.row().bind("pID", k.id).bind("pNAME", k.name).bind("pAMT", qint64(0));
        bulk.add(QString("employee %1").arg(k.id));
        try {
            bulk.finish();
            // ADD_FAILURE lets the loop and the clean-up go on, whereas FAIL would leave the test
            // with the role still there.
            ADD_FAILURE() << "a row the table refuses was written: " << k.id;
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains(QString("row 101: employee %1").arg(k.id))) << e.message().toStdString();
        }
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) || ':' || SUM(AMT) FROM ZT_BULK"), "12000:72006000");
    // The role was made before the transaction began, so the rollback does not remove it; it does
    // end the role switch, which dropRole could not work under.
    db().rollback();
    dropRole(role);
    const QString written = QString::fromUtf8(log.readAll());
    EXPECT_FALSE(written.contains("COPY FROM not supported")) << written.toStdString();
}

// A role that may only add rows under row security (no right to read them) writes them all.
TEST_F(BulkStatementTest, ARoleThatOnlyAddsRowsUnderRowSecurityWritesThemAll)
{
    if (!makesRoles())
        GTEST_SKIP() << "the test makes a role of PostgreSQL";
    const QString role = rowSecurityRole("bulk_add", "INSERT", "ZT_BULK");
    exec(QString("CREATE POLICY ZT_BULK_ADD ON ZT_BULK FOR INSERT TO %1 WITH CHECK (true)").arg(role));
    db().startTransaction();
    exec(QString("SET LOCAL ROLE %1").arg(role));
    {
        BulkStatement bulk(db(), kInsert);
        write(bulk, 1, 12000);
        bulk.finish();
        EXPECT_EQ(bulk.rowsAffected(), 12000);
    }
    // The role has no right to read the table, so the count has to run as the original user.
    exec("RESET ROLE");
    EXPECT_EQ(scalar("SELECT COUNT(*) || ':' || SUM(AMT) FROM ZT_BULK"), "12000:720060000");
    db().rollback();
    dropRole(role);
}

TEST_F(BulkStatementTest, AnInsertThatSkipsConflictsCountsTheRowsItWroteAndNamesAFailedRow)
{
    const char *skipping
        = "INSERT INTO ZT_BULK (ID, NAME, AMT) VALUES (:pID, :pNAME, :pAMT) ON CONFLICT (ID) DO NOTHING";
    const QString planChoiceBefore = planChoice();
    exec("INSERT INTO ZT_BULK (ID, NAME) VALUES (5, 'kept'), (150, 'kept')");
    BulkStatement bulk(db(), skipping);
    write(bulk, 1, 700, 7); // row 7 repeats row 1's key: skipped as well
    bulk.finish();
    // Of 700 rows, 5 and 150 meet kept rows and 7 repeats a key of the batch: 700 - 3 = 697.
    EXPECT_EQ(bulk.rowsAffected(), 697);
    EXPECT_EQ(scalar("SELECT COUNT(*) || ':' || MIN(NAME) FROM ZT_BULK WHERE ID IN (5, 150)"), "2:kept");
    EXPECT_EQ(planChoice(), planChoiceBefore);

    db().startTransaction();
    try {
        BulkStatement failing(db(), skipping);
        // These are 149 rows, so ID 1150 becomes row 150 of this batch.
        write(failing, 1001, 1149);
        // Inside the first multi-row block: NAME is NOT NULL.
        failing.row().bind("pID", 1150).bind("pNAME", QString()).bind("pAMT", qint64(0));
        failing.add("employee 1150");
        write(failing, 1151, 1700);
        failing.finish();
        FAIL() << "no error for the empty name";
    } catch (const DbError &e) {
        EXPECT_EQ(e.nativeCode(), 1400) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("row 150: employee 1150")) << e.message().toStdString();
    }
    db().commit();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_BULK"), "699");
    // Multi-row blocks set the server's plan choice for themselves only, also when one fails.
    EXPECT_EQ(planChoice(), planChoiceBefore);
}

TEST_F(BulkStatementTest, AnUpdateCountsItsRowsAndNamesAFailedRow)
{
    // AMT goes up by one from its old value, so a failed batch left half done would show in the
    // final check: row i has to hold 10i + 1.
    const char *update = "UPDATE ZT_BULK SET NAME = :pNAME, AMT = AMT + 1 WHERE ID = :pID";
    const QString planChoiceBefore = planChoice();
    {
        BulkStatement fill(db(), kInsert);
        write(fill, 1, 1200);
        fill.finish();
    }
    BulkStatement bulk(db(), update);
    for (int i = 1; i <= 1300; ++i) { // the last 100 match no row
        bulk.row().bind("pID", i).bind("pNAME", QString("u%1").arg(i));
        bulk.add(QString("employee %1").arg(i));
    }
    bulk.finish();
    EXPECT_EQ(bulk.rowsAffected(), 1200);
    EXPECT_EQ(planChoice(), planChoiceBefore);

    db().startTransaction();
    try {
        BulkStatement failing(db(), update);
        for (int i = 1; i <= 1200; ++i) {
            failing.row().bind("pID", i).bind("pNAME", i == 1050 ? QString() : QString("v%1").arg(i));
            failing.add(QString("employee %1").arg(i));
        }
        failing.finish();
        FAIL() << "no error for the empty name";
    } catch (const DbError &e) {
        EXPECT_EQ(e.nativeCode(), 1400) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("row 1050: employee 1050")) << e.message().toStdString();
    }
    db().commit();
    EXPECT_EQ(planChoice(), planChoiceBefore);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_BULK WHERE NAME LIKE 'u%' AND AMT = ID * 10 + 1"), "1200");
}

TEST_F(BulkStatementTest, UnboundParametersAreRefusedBeforeAnyRowIsSent)
{
    BulkStatement bulk(db(), kInsert);
    bulk.row().bind("pID", 1).bind("pNAME", "x");
    try {
        // pAMT is left unbound, and the refusal comes from add() itself, before finish() is
        // called.
        bulk.add();
        FAIL();
    } catch (const DbError &e) {
        EXPECT_EQ(e.nativeCode(), 1008);
    }
}

} // namespace
