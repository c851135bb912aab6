#pragma once

#include <QString>

namespace insa::db {
class Connection;
}

// Closing and reopening a pay run, and the confirmed copy of its ledger (QD310MS, QD311DT,
// QD312DT). Both are atomic on their own: inside the caller's transaction they work on a
// savepoint, otherwise in a transaction of their own.
namespace insa::procs::payroll {

// SetRunClosed: sets PAY_CLOSE_YN of the run header (month, code) to `flag` ('Y' closes, 'N'
// reopens) with the audit columns; a '01' run also sets the month's PAYM_CLOS of QB080MS ('1' /
// '0'; a month without a closing row stays without one), a '03' run also the retroactive headers
// (codes from '71') that QD120MS lists for its month. The header is updated first: it is the row
// the pay run locks, so a closing and a run of the same header wait for each other and the second
// sees what the first committed. Returns false, writing nothing, when the month has no header of
// the code.
bool setRunClosed(db::Connection &connection, const QString &payYm, const QString &payCode, const QString &flag,
    const QString &userEmpNo, const QString &userIp);

// The confirmed copy of a run: the month's and code's rows of QD310MS, QD311DT and QD312DT are
// replaced by the results (both PAY_RCAL_YN values) whose PAY_ALLW_TOT_AMT is not 0, with their
// allowance and deduction lines. A row that fails the annual-leave rule loses its C002 and C003
// lines: their amounts become 0 in QD311DT and leave its PAY_ALLW_TOT_AMT. Returns the rows copied.
int confirmLedger(db::Connection &connection, const QString &payYm, const QString &payCode, const QString &userEmpNo,
    const QString &userIp);

} // namespace insa::procs::payroll
