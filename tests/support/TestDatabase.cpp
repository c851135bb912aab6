#include "tests/support/TestDatabase.h"

#include "tests/templates/RunTemplates.h"

#include "database/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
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
    // This process's own database, a copy of the template, and the connection to the database the
    // tests were pointed at that made it and drops it at the end.
    QString database;
    std::unique_ptr<db::Connection> admin;
    QString schema;
    QSet<QString> baseTables; // and views
    // One connection of the process empties the schema between tests: its server process keeps
    // the tables' descriptors (the relation cache) from one test to the next, where a new
    // connection would first read them all again, some 100 ms for the whole schema.
    std::unique_ptr<db::Connection> resetter;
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

// The side schema holding the rows the migration inserted.
QString keptSchema()
{
    return pg().schema + QStringLiteral("_keep");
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

// Drops the process's database when the process ends (with the connections tests left open).
class PgCleanup : public ::testing::Environment
{
public:
    void TearDown() override
    {
        if (!pg().ready)
            return;
        pg().resetter.reset();
        try {
            pg().admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pg().database));
        } catch (const db::DbError &) {
        }
        pg().admin.reset();
    }
};

// Brings the test schema back to the state the migration left, in one round trip: drops the
// views and the tables a test created, deletes the rows of every table that holds any, with the
// foreign keys' triggers off for the moment (session_replication_role), so the order does not
// matter, and puts back the rows the schema files themselves insert (statutory figures, codes),
// kept once after the migration in the side schema `keep` names, as every SQLite test gets them
// from its copy of the migrated template. Only the tables whose files have grown are probed, the
// few a process writes, and DELETE keeps their files: one probe query over every table (planned
// as a whole) and TRUNCATE ... CASCADE (new files for each table) cost about 250 ms a test, most
// of the PostgreSQL pass.
const char *const kResetFunction = R"(
CREATE FUNCTION insa_test_reset(base text[], keep text) RETURNS void LANGUAGE plpgsql AS $f$
DECLARE
  r record;
  t text;
  has boolean;
  dirty text[] := '{}';
BEGIN
  FOR r IN SELECT c.relname, c.relkind FROM pg_class c
           WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind IN ('v', 'm')
             AND NOT (c.relname::text = ANY (base))
  LOOP
    EXECUTE format(CASE WHEN r.relkind = 'v' THEN 'DROP VIEW IF EXISTS %I CASCADE'
                        ELSE 'DROP MATERIALIZED VIEW IF EXISTS %I CASCADE' END, r.relname);
  END LOOP;
  FOR r IN SELECT c.relname FROM pg_class c
           WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind IN ('r', 'p')
             AND NOT (c.relname::text = ANY (base))
  LOOP
    EXECUTE format('DROP TABLE IF EXISTS %I CASCADE', r.relname);
  END LOOP;
  -- Only a table whose file has grown can hold rows: most of the schema is never written.
  FOR r IN SELECT c.relname FROM pg_class c
           WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r'
             AND c.relname <> 'zz_schema_version' AND pg_relation_size(c.oid) > 0
  LOOP
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I)', r.relname) INTO has;
    IF has THEN
      dirty := dirty || r.relname::text;
    END IF;
  END LOOP;
  -- The scripts applied since the migration (a demo company's seed files) go with their rows, so
  -- that the next test that prepares a demo company applies them again.
  IF to_regclass(format('%I.zz_schema_version', keep)) IS NOT NULL THEN
    EXECUTE format('DELETE FROM zz_schema_version v WHERE NOT EXISTS'
                   ' (SELECT 1 FROM %I.zz_schema_version k WHERE k.version = v.version)', keep);
  END IF;
  IF cardinality(dirty) > 0 THEN
    PERFORM set_config('session_replication_role', 'replica', true);
    FOREACH t IN ARRAY dirty LOOP
      EXECUTE format('DELETE FROM %I', t);
      IF to_regclass(format('%I.%I', keep, t)) IS NOT NULL THEN
        EXECUTE format('INSERT INTO %I SELECT * FROM %I.%I', t, keep, t);
      END IF;
    END LOOP;
  END IF;
END
$f$)";

// Keeps a copy of every table the migration left rows in, in the schema `keep`, for the reset.
const char *const kKeepFunction = R"(
CREATE FUNCTION insa_test_keep(keep text) RETURNS void LANGUAGE plpgsql AS $f$
DECLARE
  r record;
  has boolean;
BEGIN
  EXECUTE format('CREATE SCHEMA %I', keep);
  EXECUTE format('CREATE TABLE %I.zz_schema_version AS SELECT version FROM zz_schema_version', keep);
  FOR r IN SELECT c.relname FROM pg_class c
           WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r'
             AND c.relname <> 'zz_schema_version' AND pg_relation_size(c.oid) > 0
  LOOP
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I)', r.relname) INTO has;
    IF has THEN
      EXECUTE format('CREATE TABLE %I.%I AS SELECT * FROM %I', keep, r.relname, r.relname);
    END IF;
  END LOOP;
END
$f$)";

// The schema of the test databases (templateSchema()).
const QString kTestSchema = templateSchema();

// The connection settings of INSA_TEST_PG with this process's key, without a schema.
db::ConnectionConfig postgresConfig()
{
    db::ConnectionConfig config
        = db::ConnectionConfig::fromPostgresConnString(QString::fromLocal8Bit(qgetenv("INSA_TEST_PG")));
    config.keyFile = processKeyFile();
    config.schema.clear();
    return config;
}

// Makes the database `name` with the migrated schema, the reset functions and the kept rows, from
// the database `admin` is connected to (whose extensions, pgcrypto, it gets too). Built under a
// name of its own and renamed once complete, so that a failure half-way leaves no database that
// looks ready.
void buildPostgresDatabase(db::Connection &admin, const QString &name)
{
    const QString building = name + QStringLiteral("_b");
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(building));
    admin.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(building));
    QStringList extensions;
    db::Query q(admin, QStringLiteral("SELECT extname FROM pg_extension WHERE extname <> 'plpgsql'"));
    q.exec();
    while (q.next())
        extensions << q.str(0);
    db::ConnectionConfig config = admin.config();
    config.database = building;
    {
        db::Connection c(config);
        for (const QString &extension : extensions)
            c.execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS \"%1\"").arg(extension));
        // As the guide asks of an installation's database: no role but the superuser makes large
        // objects (template0 keeps them PUBLIC's).
        c.execute(QStringLiteral("REVOKE EXECUTE ON FUNCTION lo_create(oid), lo_creat(integer),"
                                 " lo_from_bytea(oid, bytea) FROM PUBLIC"));
        c.execute(QStringLiteral("CREATE SCHEMA %1").arg(kTestSchema));
    }
    config.schema = kTestSchema;
    {
        db::Connection c(config);
        database::migrate(c);
        c.execute(QString::fromLatin1(kResetFunction));
        c.execute(QString::fromLatin1(kKeepFunction));
        db::Query keep(c, QStringLiteral("SELECT insa_test_keep(:pKEEP)"));
        keep.bind(QStringLiteral("pKEEP"), kTestSchema + QStringLiteral("_keep"));
        keep.exec();
    }
    admin.execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
}

// This process's own database: a copy of the run's template (a file copy of a few tenths of a
// second, where migrating took seconds of processor time on the client and the server alike for
// each of the hundred database test programs), or, run on its own, migrated here.
void preparePostgres()
{
    PgState &s = pg();
    if (s.ready)
        return;
    s.config = postgresConfig();
    s.admin = std::make_unique<db::Connection>(s.config);
    s.database = QStringLiteral("insa_t%1_%2")
                     .arg(QCoreApplication::applicationPid())
                     .arg(QRandomGenerator::global()->bounded(1000000));
    const QString tmpl = postgresTemplate();
    if (tmpl.isEmpty())
        buildPostgresDatabase(*s.admin, s.database);
    else
        s.admin->execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(s.database, tmpl));
    ::testing::AddGlobalTestEnvironment(new PgCleanup);
    s.ready = true;
    s.config.database = s.database;
    s.config.schema = kTestSchema;
    s.schema = kTestSchema;
    s.resetter = std::make_unique<db::Connection>(s.config);
    for (const bool views : { false, true })
        for (const QString &t : tablesOf(*s.resetter, s.schema, views))
            s.baseTables.insert(t);
}

void resetPostgres()
{
    QStringList base(pg().baseTables.begin(), pg().baseTables.end());
    for (QString &t : base)
        t = u'"' + t + u'"';
    db::Query q(*pg().resetter, QStringLiteral("SELECT insa_test_reset(CAST(:pBASE AS text[]), :pKEEP)"));
    q.bind(QStringLiteral("pBASE"), u'{' + base.join(u',') + u'}').bind(QStringLiteral("pKEEP"), keptSchema());
    q.exec();
}

// The migrated database every test of the process copies: read from the run's template file (some
// milliseconds), or migrated here (1.5 to 2 s of processor time) when the process runs on its own.
db::Connection &sqliteTemplate()
{
    static db::Connection *tmpl = [] {
        auto *c = new db::Connection(sqliteConfig());
        if (!loadSqliteTemplate(*c))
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
        resetPostgres();
        return std::make_unique<db::Connection>(pg().config);
    }
    db::Connection &tmpl = sqliteTemplate();
    auto c = std::make_unique<db::Connection>(sqliteConfig());
    copySqlite(c->sqliteHandle(), tmpl.sqliteHandle());
    return c;
}

void makeTestTemplates()
{
    const QString file = sqliteTemplateFile();
    if (!file.isEmpty()) {
        db::Connection c(sqliteConfig());
        database::migrate(c);
        // Written beside and renamed, so that a test never reads a half-written file.
        const QString part = file + QStringLiteral(".part");
        QFile::remove(part);
        sqlite3 *target = nullptr;
        const int rc = sqlite3_open_v2(
            QFile::encodeName(part).constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        {
            const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> closer(target, sqlite3_close);
            if (rc != SQLITE_OK)
                throw db::DbError(600, QStringLiteral("ORA-00600: cannot write the test template %1").arg(part));
            copySqlite(target, c.sqliteHandle());
        }
        QFile::remove(file);
        if (!QFile::rename(part, file))
            throw db::DbError(600, QStringLiteral("ORA-00600: cannot write the test template %1").arg(file));
    }
    const QString tmpl = postgresTemplate();
    if (testingPostgres() && !tmpl.isEmpty()) {
        db::Connection admin(postgresConfig());
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(tmpl));
        buildPostgresDatabase(admin, tmpl);
    }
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

void DbTest::execKept(const QString &sql, const QString &table, const QString &column)
{
    const QString stem = table + u'_' + column;
    if (onPostgres()) {
        const QString check = QStringLiteral("ck_") + stem.toLower();
        const QString definition = scalar(
            QStringLiteral("SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conname = '%1'").arg(check));
        ASSERT_FALSE(definition.isEmpty()) << check.toStdString();
        exec(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(table, check));
        exec(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER %2_FORMAT").arg(table, stem));
        exec(sql);
        exec(QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER %2_FORMAT").arg(table, stem));
        exec(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 %3").arg(table, check, definition));
        return;
    }
    QStringList triggers;
    db::Query q(*m_db,
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name IN ('%1_FORMAT_ADD',"
                       " '%1_FORMAT_CHANGE')")
            .arg(stem));
    q.exec();
    while (q.next())
        triggers << q.value(0).toString();
    ASSERT_EQ(triggers.size(), 2) << stem.toStdString();
    for (const QString &suffix : { QStringLiteral("ADD"), QStringLiteral("CHANGE") })
        exec(QStringLiteral("DROP TRIGGER %1_FORMAT_%2").arg(stem, suffix));
    exec(sql);
    for (const QString &trigger : std::as_const(triggers))
        exec(trigger);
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
