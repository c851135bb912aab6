#pragma once

#include <QString>

namespace insa::db {
class Connection;
}

namespace insa::procs::settlement {

// The year of a settlement date's filing window: its own year, or the next one from 16 December
// on (the retirement income filing of a year covers 16 December of the year before to 15
// December).
QString settlementLockYear(const QString &retDate);

// Whether a filed settlement (RCAL_CLOSE_YN 'Y') of any employee and type lies in the year window
// that locks a settlement row of `retDate` and `type`: for a retirement row ('1') 1 January to 15
// December of the lock year, for an interim row ('2') the whole lock year.
bool filedSettlementInWindow(db::Connection &connection, const QString &retDate, const QString &type);

// Whether the employee's regular pay has been settled as a leaver's (a '01' result with
// PAY_RCAL_YN 'Y'): until then his retirement settlement can be neither changed nor calculated.
bool leaversPaySettled(db::Connection &connection, const QString &empNo);

} // namespace insa::procs::settlement
