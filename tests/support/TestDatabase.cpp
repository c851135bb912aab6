#include "tests/support/TestDatabase.h"

#include "database/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

namespace insa::test {

namespace {

struct PgState
{
    db::ConnectionConfig config;
    QString schema;
    QSet<QString> baseTables;
    bool ready = false;
};

// This process's personal-data key: random, in a private temporary folder removed at exit.
QString processKeyFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("personal.key"));
        QFile f(file);
        if (!dir.isValid() || !f.open(QIODevice::WriteOnly, QFile::ReadOwner | QFile::WriteOwner))
            throw db::DbError(600, QStringLiteral("ORA-00600: cannot create the test key file"));
        QByteArray master(32, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(master.data()), master.size() / 4);
        f.write(master.toHex());
        return file;
    }();
    return path;
}

db::ConnectionConfig sqliteConfig()
{
    db::ConnectionConfig c = db::ConnectionConfig::sqliteMemory();
    c.keyFile = processKeyFile();
    return c;
}

PgState &pg()
{
    static PgState s;
    return s;
}

QStringList tablesOf(db::Connection &c, const QString &schema, bool views)
{
    db::Query q(c,
        QStringLiteral(
            "SELECT table_name FROM information_schema.tables WHERE table_schema = :pSCHEMA AND table_type = :pTYPE"));
    q.bind(QStringLiteral("pSCHEMA"), schema)
        .bind(QStringLiteral("pTYPE"), views ? QStringLiteral("VIEW") : QStringLiteral("BASE TABLE"));
    q.exec();
    QStringList out;
    while (q.next())
        out << q.str(0);
    return out;
}

// Drops the schema when the process ends.
class PgCleanup : public ::testing::Environment
{
public:
    void TearDown() override
    {
        if (!pg().ready)
            return;
        try {
            db::Connection admin(pg().config);
            admin.execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(pg().schema));
        } catch (const db::DbError &) {
        }
    }
};

void preparePostgres()
{
    PgState &s = pg();
    if (s.ready)
        return;
    s.config = db::ConnectionConfig::fromPostgresConnString(QString::fromLocal8Bit(qgetenv("INSA_TEST_PG")));
    s.config.keyFile = processKeyFile();
    s.schema = QStringLiteral("insa_t%1_%2")
                   .arg(QCoreApplication::applicationPid())
                   .arg(QRandomGenerator::global()->bounded(1000000));
    {
        db::Connection admin(s.config);
        admin.execute(QStringLiteral("CREATE SCHEMA %1").arg(s.schema));
    }
    s.config.schema = s.schema;
    db::Connection c(s.config);
    database::migrate(c);
    for (const QString &t : tablesOf(c, s.schema, false))
        s.baseTables.insert(t);
    ::testing::AddGlobalTestEnvironment(new PgCleanup);
    s.ready = true;
}

void resetPostgres(db::Connection &c)
{
    PgState &s = pg();
    for (const QString &v : tablesOf(c, s.schema, true))
        c.execute(QStringLiteral("DROP VIEW IF EXISTS %1 CASCADE").arg(v));
    QStringList probes;
    for (const QString &t : tablesOf(c, s.schema, false)) {
        if (!s.baseTables.contains(t))
            c.execute(QStringLiteral("DROP TABLE IF EXISTS %1 CASCADE").arg(t));
        else if (t != QLatin1String("zz_schema_version"))
            probes << QStringLiteral("SELECT '%1' FROM (SELECT 1 FROM %1 LIMIT 1) x").arg(t);
    }
    if (probes.isEmpty())
        return;
    db::Query q(c, probes.join(QStringLiteral(" UNION ALL ")));
    q.exec();
    QStringList dirty;
    while (q.next())
        dirty << q.str(0);
    if (!dirty.isEmpty())
        c.execute(QStringLiteral("TRUNCATE %1 CASCADE").arg(dirty.join(QStringLiteral(", "))));
}

db::Connection &sqliteTemplate()
{
    static db::Connection *tmpl = [] {
        auto *c = new db::Connection(sqliteConfig());
        database::migrate(*c);
        return c;
    }();
    return *tmpl;
}

} // namespace

QString testKeyFile()
{
    return processKeyFile();
}

bool testingPostgres()
{
    return !qgetenv("INSA_TEST_PG").isEmpty();
}

std::unique_ptr<db::Connection> openTestDatabase()
{
    if (testingPostgres()) {
        preparePostgres();
        auto c = std::make_unique<db::Connection>(pg().config);
        resetPostgres(*c);
        return c;
    }
    db::Connection &tmpl = sqliteTemplate();
    auto c = std::make_unique<db::Connection>(sqliteConfig());
    sqlite3_backup *b = sqlite3_backup_init(c->sqliteHandle(), "main", tmpl.sqliteHandle(), "main");
    if (!b)
        throw db::DbError(600, QStringLiteral("ORA-00600: cannot copy the test database"));
    sqlite3_backup_step(b, -1);
    const int rc = sqlite3_backup_finish(b);
    if (rc != SQLITE_OK)
        throw db::DbError(600, QStringLiteral("ORA-00600: cannot copy the test database (%1)").arg(rc));
    return c;
}

std::unique_ptr<db::Connection> openSecondConnection(const db::Connection &first)
{
    return std::make_unique<db::Connection>(first.config());
}

bool waitForLockWaiter(db::Connection &observer)
{
    for (int i = 0; i < 1000; ++i) {
        if (db::Query::scalar(observer, QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted")) != u"0")
            return true;
        QThread::msleep(10);
    }
    return false;
}

void DbTest::SetUp()
{
    try {
        m_db = openTestDatabase();
    } catch (const db::DbError &e) {
        FAIL() << "test database unavailable: " << e.message().toStdString();
    }
}

void DbTest::TearDown()
{
    m_db.reset();
}

void DbTest::exec(const QString &sql)
{
    m_db->execute(sql);
}

QString DbTest::scalar(const QString &sql)
{
    return db::Query::scalar(*m_db, sql);
}

QStringList tableColumns(db::Connection &connection, const QString &table)
{
    db::Query q(connection, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
    q.exec();
    QStringList out;
    for (const db::FieldInfo &f : q.fields())
        out << f.name;
    return out;
}

void expectTableColumns(db::Connection &connection, const char *table, const char *columns)
{
    QStringList present;
    try {
        present = tableColumns(connection, QString::fromLatin1(table));
    } catch (const db::DbError &e) {
        ADD_FAILURE() << table << ": " << e.message().toStdString();
        return;
    }
    for (const QString &column : QString::fromLatin1(columns).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        EXPECT_TRUE(present.contains(column)) << table << "." << column.toStdString();
}

} // namespace insa::test
