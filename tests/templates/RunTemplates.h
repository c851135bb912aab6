#pragma once

#include "platform/db/Connection.h"

#include <QString>

struct sqlite3;

namespace insa::test {

// The migrated databases a ctest run prepares once, so that each test program and bench copies
// one instead of migrating its own (1.5 to 2 s of processor time a program on SQLite, about 2 s
// of the server's on PostgreSQL). A program run by hand, without the variables, migrates.

// The schema of the PostgreSQL template: the same in every copy, whose functions keep the search
// path of their creation.
QString templateSchema();

// The SQLite template file of the run (INSA_TEST_SQLITE_TEMPLATE), empty without one.
QString sqliteTemplateFile();

// The PostgreSQL template database of the run (INSA_TEST_PG_TEMPLATE), empty without one. Only a
// plain name (it goes into statements as a name): DbError otherwise.
QString postgresTemplate();

// Copies the whole database `from` into `to` (DbError on failure).
void copySqlite(sqlite3 *to, sqlite3 *from);

// Copies the run's SQLite template into the SQLite connection `c`; false when the run has none.
bool loadSqliteTemplate(db::Connection &c);

} // namespace insa::test
