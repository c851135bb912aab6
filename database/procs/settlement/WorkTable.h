#pragma once

#include <QStringList>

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

// The month columns of a settlement row, in QE010MS and QE010TM alike: the seven of each of the pay
// months 1 to 4 (RCAL_SAL_n_YM, _AMT, _FROM, _TO, _DAY, _A001, _OTH) and the three of each of the
// bonus months 1 to 12 (RCAL_BON_n_YM, _AMT, _RATE).
QStringList settlementMonthColumns();

} // namespace insa::procs::settlement
