#pragma once

// Runs one timed benchmark on an in-memory SQLite database and, when INSA_TEST_PG holds a
// connection string, in a PostgreSQL schema of its own that is dropped afterwards. `run` returns
// the seconds measured, or a negative number when the result was wrong; `report` prints one line
// and says whether the run passed. Returns the process exit status (1 when a run failed).
#include "database/Database.h"
#include "platform/db/Connection.h"
#include "tests/templates/RunTemplates.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

namespace insa::bench {

// Writes a random personal-data key of this run into the folder and returns the key file's path
// ("" when it cannot be written), for a connection that protects resident numbers.
inline QString writeRunKey(const QTemporaryDir &dir)
{
    QFile key(dir.filePath(QStringLiteral("bench.key")));
    // Readable by its owner only: the connection refuses a key file that others can read.
    if (!dir.isValid() || !key.open(QIODevice::WriteOnly, QFile::ReadOwner | QFile::WriteOwner))
        return {};
    QByteArray master(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(master.data()), master.size() / 4);
    key.write(master.toHex());
    return key.fileName();
}

// Gathers the planner's statistics of the tables a bench has just filled, on PostgreSQL: a
// database in use has them (autovacuum takes them shortly after a bulk fill), and without them
// the planner takes every freshly filled table for a few rows and may pick plans no working
// database would run. SQLite keeps no statistics the plans depend on here.
inline void gatherStatistics(db::Connection &c)
{
    if (c.isPostgres())
        c.execute(QStringLiteral("ANALYZE"));
}

// Whether the SQLite half of a bench that measures both engines runs: not in CI's PostgreSQL pass
// (INSA_BENCH_POSTGRES_ONLY set with INSA_TEST_PG, see scripts/test), whose SQLite pass has just
// measured it; prints why when it does not.
inline bool sqliteWanted()
{
    if (qEnvironmentVariableIsEmpty("INSA_BENCH_POSTGRES_ONLY") || qEnvironmentVariableIsEmpty("INSA_TEST_PG"))
        return true;
    std::printf("sqlite     skipped (INSA_BENCH_POSTGRES_ONLY: measured in the SQLite pass)\n");
    return false;
}

// Brings a new SQLite connection to the current schema: a copy of the run's migrated database
// when the bench runs as a test (tests/templates), migrated here otherwise.
inline void migrateSqlite(db::Connection &c)
{
    if (!test::loadSqliteTemplate(c))
        database::migrate(c);
}

// Personal data: `Keyed::Yes` gives both connections a key of this run (written into a temporary
// folder), for a bench over data with protected resident numbers (the demo company's seed).
enum class Keyed { No, Yes };

inline int runOnEngines(const QString &schemaTag, const std::function<double(db::Connection &)> &run,
    const std::function<bool(const char *, double, double)> &report, double sqliteLimit, double postgresLimit,
    Keyed keyed = Keyed::No)
{
    using namespace insa::db;
    bool ok = true;
    QTemporaryDir keyDir;
    QString keyFile;
    if (keyed == Keyed::Yes) {
        keyFile = writeRunKey(keyDir);
        if (keyFile.isEmpty()) {
            std::printf("FAIL: the key file of the run cannot be written\n");
            return 1;
        }
    }
    if (sqliteWanted()) {
        ConnectionConfig memory = ConnectionConfig::sqliteMemory();
        memory.keyFile = keyFile;
        Connection c(memory);
        migrateSqlite(c);
        ok = report("sqlite", run(c), sqliteLimit) && ok;
    }
    const QString pg = QString::fromLocal8Bit(qgetenv("INSA_TEST_PG"));
    if (pg.isEmpty()) {
        std::printf("postgres   skipped (set INSA_TEST_PG to a connection string)\n");
        return ok ? 0 : 1;
    }
    const ConnectionConfig config = ConnectionConfig::fromPostgresConnString(pg);
    auto adminExecute = [&](const QString &sql) {
        Connection admin(config);
        admin.execute(sql);
    };
    // A database of its own copied from the run's template, or a schema of its own migrated here.
    const QString name = QStringLiteral("insa_bench_%1_%2").arg(schemaTag).arg(QCoreApplication::applicationPid());
    const QString tmpl = test::postgresTemplate();
    ConnectionConfig own = config;
    own.keyFile = keyFile;
    QString drop;
    if (tmpl.isEmpty()) {
        adminExecute(QStringLiteral("CREATE SCHEMA %1").arg(name));
        own.schema = name;
        drop = QStringLiteral("DROP SCHEMA %1 CASCADE").arg(name);
    } else {
        adminExecute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, tmpl));
        own.database = name;
        own.schema = test::templateSchema();
        drop = QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name);
    }
    double seconds = -1;
    try {
        Connection c(own);
        if (tmpl.isEmpty())
            database::migrate(c);
        seconds = run(c);
    } catch (...) {
        adminExecute(drop);
        throw;
    }
    adminExecute(drop);
    ok = report("postgres", seconds, postgresLimit) && ok;
    return ok ? 0 : 1;
}

} // namespace insa::bench
