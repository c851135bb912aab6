#pragma once

namespace insa::db {
class Connection;
}

namespace insa::database {

// Brings a database to the program's current schema: the schema files, then (on PostgreSQL)
// the SQL function library. Safe to run on every start; throws DbError on failure.
void migrate(db::Connection &connection);

} // namespace insa::database
