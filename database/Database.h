#pragma once

namespace insa::db {
class Connection;
}

namespace insa::database {

// Brings a database to the program's current schema: (on PostgreSQL) the SQL function library,
// then the schema files, then (on PostgreSQL with users' own roles) the grants and row rules of
// every table. Safe to run on every start; throws DbError on failure.
void migrate(db::Connection &connection);

} // namespace insa::database
