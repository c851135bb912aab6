#pragma once

#include "platform/db/Connection.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace insa::test {

// True when the tests run against PostgreSQL (INSA_TEST_PG holds a libpq connection string).
bool testingPostgres();

// The personal-data key file of this test process (random, made on first use); every test
// database connection is opened with it.
QString testKeyFile();

// A fresh database with the whole schema: an in-memory SQLite copy of a per-process template,
// or, with INSA_TEST_PG, this process's own PostgreSQL database (a copy of a template migrated
// once per server and schema) emptied of every row and of the tables earlier tests created. Throws DbError when the
// database cannot be reached: a missing server is a failure, never a skip.
std::unique_ptr<db::Connection> openTestDatabase();

// Prepares the migrated databases the test programs of a ctest run copy (see insa_test): the
// SQLite file INSA_TEST_SQLITE_TEMPLATE names and, with INSA_TEST_PG, the PostgreSQL database
// INSA_TEST_PG_TEMPLATE names, both made anew. Throws DbError on failure.
void makeTestTemplates();

// A second connection to the same database as `first` (PostgreSQL only; SQLite in-memory
// databases are private to their connection).
std::unique_ptr<db::Connection> openSecondConnection(const db::Connection &first);

// PostgreSQL: waits (at most ten seconds) until another session waits for a lock, so that a test
// can commit the transaction that holds it at a known moment. False on time-out.
bool waitForLockWaiter(db::Connection &observer);

// The column names of a table in the order of its definition (DbError when it does not exist).
QStringList tableColumns(db::Connection &connection, const QString &table);

// Fails the running test for every column of the space-separated list that the table lacks, or
// once when the table itself is missing.
void expectTableColumns(db::Connection &connection, const char *table, const char *columns);

// Base fixture of every database test.
class DbTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    db::Connection &db() { return *m_db; }
    bool onPostgres() const { return testingPostgres(); }

    // Runs statements without parameters (fixtures).
    void exec(const QString &sql);
    // The first column of the first row as text.
    QString scalar(const QString &sql);
    // Runs a fixture statement that writes into the checked column of the table a value its check
    // refuses, as a row kept from before the check would hold it: the check and the triggers that
    // refuse it are set aside for the statement alone.
    void execKept(const QString &sql, const QString &table, const QString &column);

private:
    std::unique_ptr<db::Connection> m_db;
};

} // namespace insa::test
