#pragma once

namespace insa::db {
class Connection;
}

namespace insa::procs::settlement {

// QE010TM, the work table of retirement previews and estimates, is a temporary table of each
// connection: two workstations previewing the same employee each keep their own row, and the
// readers still select it by EMP_NO and RCAL_TYPE alone. No connection set-up creates it, so
// every writer and reader of QE010TM calls this first; it creates the table once per connection
// (and again after a rolled-back transaction that created it on PostgreSQL) and is otherwise a
// no-op. There is no permanent table of that name.
void ensureWorkTable(db::Connection &connection);

} // namespace insa::procs::settlement
