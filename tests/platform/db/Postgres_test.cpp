// The PostgreSQL back end: values never in statement text or the server's log, rows read as they
// arrive, and the TLS rule of connections that carry the personal-data key.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace insa::db;

namespace {

class PostgresTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (!onPostgres())
            GTEST_SKIP() << "PostgreSQL back end";
    }
};

// A resident number protected on save: it leaves the workstation protected (a parameter of the
// statement, never its text); the failures are logged without it.
TEST_F(PostgresTest, BoundValuesReachNeitherTheStatementTextNorTheServerLog)
{
    const QString plain = "7707071234567";
    QFile log(QDir(scalar("SHOW data_directory")).filePath("../server.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "the throwaway server logs to server.log beside its data";
    log.seek(log.size());

    exec("CREATE TABLE ZT_PD (ID INTEGER NOT NULL PRIMARY KEY, RES VARCHAR(200), SHORT_RES VARCHAR(5))");
    Query tooLong(db(), "INSERT INTO ZT_PD (ID, SHORT_RES) VALUES (2, :pRES)");
    tooLong.bind("pRES", plain);
    EXPECT_THROW(tooLong.exec(), DbError); // the server logs the failed statement
    Query save(db(), "INSERT INTO ZT_PD (ID, RES) VALUES (:pID, FN_ZA010MS_03(:pRES))");
    save.bind("pID", 1).bind("pRES", plain).exec();
    save.bind("pID", 1).bind("pRES", plain);
    EXPECT_THROW(save.exec(), DbError); // duplicate key: logged too, and the session's last statement

    auto other = insa::test::openSecondConnection(db());
    Query activity(*other, "SELECT COALESCE(query, '') FROM pg_stat_activity");
    activity.exec();
    QString seen;
    while (activity.next())
        seen += activity.str(0) + '\n';
    EXPECT_TRUE(seen.contains("INSERT INTO ZT_PD (ID, RES) VALUES ($1, CAST($2 AS TEXT))")) << seen.toStdString();
    EXPECT_FALSE(seen.contains(plain)) << seen.toStdString();

    const QString written = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(written.contains("duplicate key")) << written.toStdString();
    EXPECT_TRUE(written.contains("value too long")) << written.toStdString();
    EXPECT_FALSE(written.contains(plain)) << written.toStdString();
    EXPECT_EQ(scalar("SELECT FN_ZA010MS_04(RES) FROM ZT_PD"), plain);
}

TEST_F(PostgresTest, AFailureWhileRowsArriveUndoesOnlyThatStatement)
{
    exec("CREATE TABLE ZT_LOG (ID INTEGER)");
    db().startTransaction();
    exec("INSERT INTO ZT_LOG VALUES (1)");
    Query rows(db(), "SELECT 100 / (G - 2000) FROM generate_series(1, 3000) G");
    rows.exec();
    int read = 0;
    try {
        while (rows.next()) {
            // Another statement while rows are still arriving: the rest is kept for this query.
            if (++read == 10)
                Query(db(), "INSERT INTO ZT_LOG VALUES (2)").exec();
        }
        FAIL() << "no error";
    } catch (const DbError &e) {
        EXPECT_EQ(e.nativeCode(), 1476) << e.message().toStdString();
    }
    EXPECT_EQ(read, 1999);
    exec("INSERT INTO ZT_LOG VALUES (3)");
    db().commit();
    EXPECT_EQ(scalar("SELECT STRING_AGG(CAST(ID AS VARCHAR), ',' ORDER BY ID) FROM ZT_LOG"), "1,2,3");
}

TEST_F(PostgresTest, AnAliasWithAKeyFileConnectsOnlyThroughVerifiedTls)
{
    const ConnectionConfig test = db().config();
    ASSERT_FALSE(test.sslRootCert.isEmpty()) << "INSA_TEST_PG names the throwaway server's certificate";
    QTemporaryDir dir;
    const QString ini = dir.filePath("dbconnections.ini");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString("[CHECKED]\nDriver=postgres\nHost=%1\nPort=%2\nDatabase=%3\nKeyFile=%4\nSslRootCert=%5\n\n"
                    "[WEAK]\nDriver=postgres\nHost=%1\nPort=%2\nDatabase=%3\nKeyFile=%4\nSslMode=prefer\n")
                .arg(test.host)
                .arg(test.port)
                .arg(test.database, insa::test::testKeyFile(), test.sslRootCert)
                .toUtf8());
    f.close();

    Connection checked;
    checked.openAlias(ini, "CHECKED", test.user, test.password);
    EXPECT_EQ(checked.config().sslMode, "verify-full");
    EXPECT_EQ(Query::scalar(checked, "SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"), "Y");

    Connection weak;
    try {
        weak.openAlias(ini, "WEAK", test.user, test.password);
        FAIL() << "connected with SslMode=prefer";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("SslMode=prefer")) << e.message().toStdString();
    }
    EXPECT_FALSE(weak.isOpen());
}

} // namespace
