#pragma once

// How a bench opens its database: in-memory SQLite whose personal data are protected with a key
// of this run, written into a private temporary folder that lives as long as the database, and
// brought either to the current schema without rows or to the demo company of the seed files.
//
//   insa::bench::drawOffscreen();
//   QApplication app(argc, argv);
//   insa::bench::BenchDatabase database(QStringLiteral(INSA_SEED_DIR));
//   if (!database)
//       return 2;
//   Connection &c = *database;
#include "app/launcher/DemoDatabase.h"
#include "bench/BenchEngines.h"
#include "database/Database.h"
#include "platform/db/Connection.h"

#include <QTemporaryDir>
#include <QtGlobal>
#include <memory>

namespace insa::bench {

// Before the application object: screens draw offscreen unless QT_QPA_PLATFORM names a platform.
inline void drawOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

class BenchDatabase
{
public:
    // The current schema without rows.
    BenchDatabase()
    {
        if (open())
            migrateSqlite(*m_connection);
    }
    // The demo company of the seed files in `seedDir`, with its working months.
    explicit BenchDatabase(const QString &seedDir)
    {
        if (!open())
            return;
        // From the run's migrated database when there is one: the seed then only adds its rows.
        test::loadSqliteTemplate(*m_connection);
        launcher::prepareDatabase(*m_connection, seedDir);
    }
    BenchDatabase(const BenchDatabase &) = delete;
    BenchDatabase &operator=(const BenchDatabase &) = delete;

    // False when the key file of the run cannot be written (a bench then ends with status 2).
    explicit operator bool() const { return m_connection != nullptr; }
    db::Connection &operator*() const { return *m_connection; }
    db::Connection *operator->() const { return m_connection.get(); }

private:
    bool open()
    {
        db::ConnectionConfig config = db::ConnectionConfig::sqliteMemory();
        config.keyFile = writeRunKey(m_keyDir);
        if (config.keyFile.isEmpty())
            return false;
        m_connection = std::make_unique<db::Connection>(config);
        return true;
    }

    QTemporaryDir m_keyDir; // before the connection, which it outlives
    std::unique_ptr<db::Connection> m_connection;
};

} // namespace insa::bench
