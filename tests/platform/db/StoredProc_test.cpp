/*
 * Runs a small procedure through StoredProc and watches what becomes of its rows in and out of a
 * transaction. Each test starts with the procedure registered and an empty ZT_PROC; call() sets
 * the parameters, executes and keeps the reported count. The procedure works on the caller's
 * connection, so its insert joins a transaction the caller has open, and a failure undoes that one
 * call. The last test checks the same savepoint behaviour on the Transaction guard itself.
 */
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "tests/support/TestDatabase.h"

using namespace insa::db;

namespace {

// A procedure of this test: inserts a row, optionally fails after it, and reports a count.
const ProcDef kTestProc { "PR_ZTEST_01",
    { { "pID", ParamDir::In, ParamType::Integer }, { "pNAME", ParamDir::In, ParamType::Text },
        { "pFAIL", ParamDir::In, ParamType::Text }, { "pCOUNT", ParamDir::Out, ParamType::Integer } },
    [](ProcCall &call) {
        Query ins(call.db(), "INSERT INTO ZT_PROC (ID, NAME) VALUES (:pID, :pNAME)");
        ins.bind("pID", call.int64("pID")).bind("pNAME", call.str("pNAME")).exec();
        // Raised after the insert on purpose: the row is already written, so the tests can see
        // whether a failed call takes it back.
        if (call.str("pFAIL") == "Y")
            DbError::raise(20001, "처리할 수 없습니다.");
        // Counted after the insert, so the count includes the row this call has just added.
        call.setOut("pCOUNT", Query::scalar(call.db(), "SELECT COUNT(*) FROM ZT_PROC").toLongLong());
    } };

class StoredProcTest : public insa::test::DbTest
{
protected:
    // The base class is set up first, since exec() needs its database.
    void SetUp() override
    {
        DbTest::SetUp();
        ProcRegistry::instance().add(kTestProc);
        exec("CREATE TABLE ZT_PROC (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))");
    }

    // The procedure name and PFAIL are spelt in another case than declared, so each call also
    // checks that the lookup ignores case.
    void call(int id, const QString &fail = "N")
    {
        StoredProc proc(db(), "pr_ztest_01");
        proc.setParam("pID", QString::number(id));
        proc.setParam("pNAME", "n");
        proc.setParam("PFAIL", fail);
        proc.execProc();
        lastCount = proc.paramInt64("pCOUNT");
    }

    // Assigned after execProc() returns; a call that throws leaves the earlier value here.
    qint64 lastCount = -1;
};

TEST_F(StoredProcTest, ListsDeclaredParametersInOrder)
{
    StoredProc proc(db());
    proc.setProcName("PR_ZTEST_01");
    EXPECT_EQ(proc.paramNames(), QStringList({ "pID", "pNAME", "pFAIL", "pCOUNT" }));
    // An undeclared parameter is refused when it is set, before anything is executed.
    EXPECT_THROW(proc.setParam("pNOPE", "x"), DbError);
    EXPECT_THROW(proc.setProcName("PR_NOT_THERE"), DbError);
}

TEST_F(StoredProcTest, SeesAndRollsBackWithTheCallersTransaction)
{
    db().startTransaction();
    Query(db(), "INSERT INTO ZT_PROC (ID, NAME) VALUES (1, 'caller')").exec();
    call(2);
    EXPECT_EQ(lastCount, 2); // the caller's uncommitted row is visible to the procedure
    EXPECT_TRUE(db().inTransaction());
    db().rollback();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_PROC"), "0");
}

TEST_F(StoredProcTest, CommitsWithTheCallersTransaction)
{
    db().startTransaction();
    call(1);
    call(2);
    db().commit();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_PROC"), "2");
}

TEST_F(StoredProcTest, FailedCallUndoesOnlyItselfInsideTheCallersTransaction)
{
    db().startTransaction();
    call(1);
    try {
        // Row 2 is inserted and then undone by the raised error, while row 1 from the earlier call
        // must stay.
        call(2, "Y");
        FAIL();
    } catch (const DbError &e) {
        EXPECT_EQ(e.nativeCode(), 20001);
        EXPECT_EQ(e.message(), QStringLiteral("ORA-20001: 처리할 수 없습니다."));
    }
    // The failed call must not end the caller's transaction: row 3 still goes in, and the commit
    // keeps rows 1 and 3.
    EXPECT_TRUE(db().inTransaction());
    call(3);
    db().commit();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_PROC"), "2");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_PROC WHERE ID = 2"), "0");
}

TEST_F(StoredProcTest, CallWithoutTransactionCommitsOrUndoesAsAWhole)
{
    call(1);
    EXPECT_FALSE(db().inTransaction());
    // With no transaction open the call is its own unit: the row it inserted before failing is
    // gone, and no transaction is left behind.
    EXPECT_THROW(call(2, "Y"), DbError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_PROC"), "1");
    // A duplicate key raised inside the body reaches the caller with its native number.
    try {
        call(1);
        FAIL();
    } catch (const DbError &e) {
        EXPECT_EQ(e.nativeCode(), 1);
    }
}

TEST_F(StoredProcTest, NestedTransactionGuardWorksOnASavepoint)
{
    db().startTransaction();
    {
        // Leaving the scope without commit() rolls back to the savepoint, not the outer
        // transaction, so the second guard can still work and row 2 alone is committed.
        Transaction inner(db());
        EXPECT_TRUE(inner.isNested());
        Query(db(), "INSERT INTO ZT_PROC (ID) VALUES (1)").exec();
    } // not committed: undone
    {
        Transaction inner(db());
        Query(db(), "INSERT INTO ZT_PROC (ID) VALUES (2)").exec();
        inner.commit();
    }
    db().commit();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_PROC"), "1");
    EXPECT_EQ(scalar("SELECT ID FROM ZT_PROC"), "2");
}

} // namespace
