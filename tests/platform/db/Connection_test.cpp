#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace insa::db;

namespace {

QString writeIni(const QTemporaryDir &dir, const QString &text)
{
    const QString path = QDir(dir.path()).filePath("dbconnections.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toUtf8());
    return path;
}

TEST(ConnectionConfig, ReadsAliasesOfTheSettingsFile)
{
    QTemporaryDir dir;
    const QString ini = writeIni(dir,
        "[INSA]\nDriver=sqlite\nDatabase=data/insa.db\n\n"
        "[SHARED]\nDriver=postgres\nHost=db.example\nPort=5433\nDatabase=insa\nSslMode=require\nSchema=hr\n\n"
        "[BROKEN]\nDriver=oracle\n");
    const ConnectionConfig a = ConnectionConfig::fromIni(ini, "insa");
    EXPECT_EQ(a.engine, Engine::Sqlite);
    EXPECT_EQ(a.database, QDir(dir.path()).filePath("data/insa.db"));
    const ConnectionConfig b = ConnectionConfig::fromIni(ini, "SHARED");
    EXPECT_EQ(b.engine, Engine::Postgres);
    EXPECT_EQ(b.host, "db.example");
    EXPECT_EQ(b.port, 5433);
    EXPECT_EQ(b.database, "insa");
    EXPECT_EQ(b.sslMode, "require");
    EXPECT_EQ(b.schema, "hr");
    EXPECT_THROW(ConnectionConfig::fromIni(ini, "BROKEN"), DbError);
    EXPECT_THROW(ConnectionConfig::fromIni(ini, "MISSING"), DbError);
    EXPECT_THROW(ConnectionConfig::fromIni(QDir(dir.path()).filePath("none.ini"), "INSA"), DbError);
}

TEST(Connection, OpensASqliteFileByAliasAndKeepsData)
{
    QTemporaryDir dir;
    const QString ini = writeIni(dir, "[INSA]\nDriver=sqlite\nDatabase=insa.db\n");
    {
        Connection c;
        c.openAlias(ini, "INSA", "user", "");
        c.execute("CREATE TABLE ZT_FILE (ID INTEGER)");
        c.execute("INSERT INTO ZT_FILE VALUES (1)");
    }
    Connection c;
    c.openAlias(ini, "INSA", "user", "");
    EXPECT_EQ(Query::scalar(c, "SELECT COUNT(*) FROM ZT_FILE"), "1");
    EXPECT_EQ(Query::scalar(c, "PRAGMA foreign_keys"), "1");
}

TEST(Connection, EveryConnectionOverTcpNeedsVerifiedTls)
{
    QTemporaryDir dir;
    const QString ini = writeIni(dir,
        "[KEYED]\nDriver=postgres\nHost=127.0.0.1\nPort=1\nDatabase=insa\nKeyFile=insa.key\n\n"
        "[PLAIN]\nDriver=postgres\nHost=127.0.0.1\nPort=1\nDatabase=insa\n");
    EXPECT_EQ(ConnectionConfig::fromIni(ini, "KEYED").sslMode, "verify-full");
    EXPECT_EQ(ConnectionConfig::fromIni(ini, "PLAIN").sslMode, "verify-full");

    // Refused before any connection is tried (the port would refuse it otherwise); a Unix socket
    // stays on the machine and needs no TLS.
    const struct
    {
        QString host, sslMode;
        bool refused;
    } cases[] = {
        { "127.0.0.1", "prefer", true },
        { "127.0.0.1", "require", true },
        { "127.0.0.1", "verify-ca", true },
        { "127.0.0.1", "", true },
        { "/nonexistent-socket-dir", "prefer", false },
    };
    for (const auto &c : cases)
        for (const char *alias : { "KEYED", "PLAIN" }) {
            ConnectionConfig config = ConnectionConfig::fromIni(ini, alias);
            config.host = c.host;
            config.sslMode = c.sslMode;
            config.connectTimeoutSeconds = 2;
            try {
                Connection conn(config);
                FAIL() << "connected";
            } catch (const DbError &e) {
                EXPECT_EQ(e.message().contains("SslMode="), c.refused)
                    << alias << " " << c.host.toStdString() << " " << c.sslMode.toStdString() << ": "
                    << e.message().toStdString();
            }
        }
}

int modeOf(const QString &path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// The database file and the journal files SQLite makes beside it are created owner-only, whatever
// the process's umask; a database file that others can read is refused.
TEST(Connection, SqliteFilesAreOwnerOnlyAndOpenOnesRefused)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("insa.db");
    const mode_t previous = ::umask(022);
    {
        Connection c(ConnectionConfig::sqliteFile(path));
        c.execute("CREATE TABLE ZT_FILE (ID INTEGER)");
        c.beginIfNone();
        c.execute("INSERT INTO ZT_FILE VALUES (1)");
        for (const char *suffix : { "", "-wal", "-shm" })
            EXPECT_EQ(modeOf(path + suffix), 0600) << suffix;
        c.rollback();
    }
    ::umask(previous);
    for (const char *suffix : { "", "-wal" }) {
        const QString file = path + suffix;
        if (!QFile::exists(file))
            QFile(file).open(QIODevice::WriteOnly, QFile::ReadOwner | QFile::WriteOwner);
        ::chmod(QFile::encodeName(file).constData(), 0640);
        try {
            Connection c(ConnectionConfig::sqliteFile(path));
            ADD_FAILURE() << "opened with " << suffix << " readable by the group";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains(file)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("chmod 600")) << e.message().toStdString();
        }
        ::chmod(QFile::encodeName(file).constData(), 0600);
    }
    EXPECT_NO_THROW(Connection { ConnectionConfig::sqliteFile(path) });
}

TEST(Connection, UnreachableServerIsAConnectionError)
{
    ConnectionConfig c
        = ConnectionConfig::fromPostgresConnString("host=127.0.0.1 port=1 dbname=x user=x sslmode=verify-full");
    c.connectTimeoutSeconds = 2;
    try {
        Connection conn(c);
        FAIL();
    } catch (const DbError &e) {
        EXPECT_EQ(e.nativeCode(), 12541) << e.message().toStdString();
    }
}

class ConnectionTest : public insa::test::DbTest
{
};

TEST_F(ConnectionTest, BeginIfNoneStartsOnlyOnce)
{
    EXPECT_TRUE(db().beginIfNone());
    EXPECT_FALSE(db().beginIfNone());
    db().commit();
    EXPECT_FALSE(db().inTransaction());
    EXPECT_TRUE(db().rollback()); // nothing open: no error
}

TEST_F(ConnectionTest, WritesOfAnotherConnectionAreSeenAfterCommitOnly)
{
    if (!onPostgres())
        GTEST_SKIP() << "in-memory SQLite databases are private to their connection";
    exec("CREATE TABLE ZT_SHARED (ID INTEGER)");
    auto other = insa::test::openSecondConnection(db());
    db().startTransaction();
    exec("INSERT INTO ZT_SHARED VALUES (1)");
    EXPECT_EQ(Query::scalar(*other, "SELECT COUNT(*) FROM ZT_SHARED"), "0");
    db().commit();
    EXPECT_EQ(Query::scalar(*other, "SELECT COUNT(*) FROM ZT_SHARED"), "1");
}

class DeferredWritesTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("CREATE TABLE ZT_DEFER (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20) NOT NULL)");
    }

    static constexpr const char *kInsert = "INSERT INTO ZT_DEFER (ID, NAME) VALUES (:pID, :pNAME)";

    void insert(Query &q, int first, int last)
    {
        for (int i = first; i <= last; ++i)
            q.bind("pID", i).bind("pNAME", QString("n%1").arg(i)).exec();
    }
};

TEST_F(DeferredWritesTest, WritesAreReadBeforeTheNextReadAndCommitted)
{
    db().startTransaction();
    {
        DeferredWrites batch(db());
        EXPECT_TRUE(db().batchMode());
        Query ins(db(), kInsert);
        insert(ins, 1, 2500); // more statements than one batch of results
        EXPECT_EQ(ins.rowsAffected(), onPostgres() ? -1 : 1);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_DEFER"), "2500"); // a read sees every write before it
        Query upd(db(), "UPDATE ZT_DEFER SET NAME = 'x' WHERE ID <= :pID");
        upd.bind("pID", 10).exec();
        Query del(db(), "DELETE FROM ZT_DEFER WHERE ID > :pID");
        del.bind("pID", 2000).exec();
        insert(ins, 3000, 3001);
        batch.finish();
    }
    EXPECT_FALSE(db().batchMode());
    db().commit();
    EXPECT_EQ(scalar("SELECT COUNT(*) || ':' || SUM(CASE WHEN NAME = 'x' THEN 1 ELSE 0 END) FROM ZT_DEFER"), "2002:10");
}

TEST_F(DeferredWritesTest, AFailedWriteThrowsAtTheFlushNamingItAndTheTransactionOnlyRollsBack)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite runs each statement at once: nothing is deferred";
    // Failures met at finish(), at the next read and at the commit.
    for (int where = 0; where < 3; ++where) {
        db().startTransaction();
        Query ins(db(), kInsert);
        try {
            DeferredWrites batch(db());
            insert(ins, 1, 10);
            ins.bind("pID", 5).bind("pNAME", QString("again")).exec(); // a repeated key: no error yet
            insert(ins, 11, 20);
            if (where == 0)
                batch.finish();
            else if (where == 1)
                scalar("SELECT COUNT(*) FROM ZT_DEFER");
            else
                db().commit();
            FAIL() << "no error in case " << where;
        } catch (const DbError &e) {
            EXPECT_EQ(e.nativeCode(), 1) << e.message().toStdString();
            EXPECT_EQ(e.sql(), kInsert);
        }
        EXPECT_TRUE(db().inTransaction());
        EXPECT_THROW(db().commit(), DbError); // the transaction failed as a whole
        db().rollback();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_DEFER"), "0");
    }

    // A guard left without finish() reads its results quietly: the failure fails the commit.
    db().startTransaction();
    {
        DeferredWrites batch(db());
        Query ins(db(), kInsert);
        insert(ins, 1, 3);
        insert(ins, 3, 3);
    }
    EXPECT_THROW(db().commit(), DbError);
    db().rollback();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_DEFER"), "0");
}

TEST_F(DeferredWritesTest, RollbackDropsUnreadWritesAndOutsideATransactionNothingWaits)
{
    db().startTransaction();
    {
        DeferredWrites batch(db());
        Query ins(db(), kInsert);
        insert(ins, 1, 50);
        try {
            insert(ins, 50, 50); // on PostgreSQL a failure never read
            EXPECT_TRUE(onPostgres());
        } catch (const DbError &) {
            EXPECT_FALSE(onPostgres());
        }
        db().rollback();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_DEFER"), "0");

    // Without a transaction every statement commits by itself and fails at once.
    DeferredWrites batch(db());
    Query ins(db(), kInsert);
    insert(ins, 1, 2);
    EXPECT_THROW(insert(ins, 2, 2), DbError);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_DEFER"), "2");
}

} // namespace
