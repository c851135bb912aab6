#include "platform/db/BulkStatement.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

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
        for (int i = first; i <= last; ++i) {
            bulk.row().bind("pID", i == bad ? first : i).bind("pNAME", QString("n%1").arg(i)).bind("pAMT", qint64(i) * 10);
            bulk.add(QString("employee %1").arg(i));
        }
    }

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
    for (int bad : { 3, 2100 }) {
        db().startTransaction();
        exec("INSERT INTO ZT_BULK (ID, NAME) VALUES (0, 'before')");
        try {
            BulkStatement bulk(db(), kInsert);
            write(bulk, 1, 2500, bad);
            bulk.finish();
            FAIL() << "no error for row " << bad;
        } catch (const DbError &e) {
            EXPECT_EQ(e.nativeCode(), 1) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString("row %1: employee %1").arg(bad))) << e.message().toStdString();
        }
        // The caller's transaction goes on with its own row.
        exec("INSERT INTO ZT_BULK (ID, NAME) VALUES (9999, 'after')");
        db().commit();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_BULK"), "2") << bad;
        exec("DELETE FROM ZT_BULK");
    }
}

TEST_F(BulkStatementTest, AnInsertThatSkipsConflictsCountsTheRowsItWroteAndNamesAFailedRow)
{
    const char *skipping = "INSERT INTO ZT_BULK (ID, NAME, AMT) VALUES (:pID, :pNAME, :pAMT) ON CONFLICT (ID) DO NOTHING";
    const char *planChoice = db().isPostgres() ? "SELECT current_setting('plan_cache_mode')" : "SELECT 'none'";
    const QString planChoiceBefore = scalar(planChoice);
    exec("INSERT INTO ZT_BULK (ID, NAME) VALUES (5, 'kept'), (150, 'kept')");
    BulkStatement bulk(db(), skipping);
    write(bulk, 1, 700, 7); // row 7 repeats row 1's key: skipped as well
    bulk.finish();
    EXPECT_EQ(bulk.rowsAffected(), 697);
    EXPECT_EQ(scalar("SELECT COUNT(*) || ':' || MIN(NAME) FROM ZT_BULK WHERE ID IN (5, 150)"), "2:kept");
    EXPECT_EQ(scalar(planChoice), planChoiceBefore);

    db().startTransaction();
    try {
        BulkStatement failing(db(), skipping);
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
    EXPECT_EQ(scalar(planChoice), planChoiceBefore);
}

TEST_F(BulkStatementTest, UnboundParametersAreRefusedBeforeAnyRowIsSent)
{
    BulkStatement bulk(db(), kInsert);
    bulk.row().bind("pID", 1).bind("pNAME", "x");
    try {
        bulk.add();
        FAIL();
    } catch (const DbError &e) {
        EXPECT_EQ(e.nativeCode(), 1008);
    }
}

} // namespace
