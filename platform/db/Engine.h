#pragma once

namespace insa::db {

enum class Engine { Sqlite, Postgres };

} // namespace insa::db
