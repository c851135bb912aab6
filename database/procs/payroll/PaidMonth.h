#pragma once

#include "database/procs/payroll/PayRules.h"

#include <QString>

namespace insa::db {
class Connection;
}

// The pay month the payroll lists open on (no widgets).
namespace insa::procs::payroll {

// The month a pay list opens on: `month` (the screen's working month, 'YYYYMM') when the pay
// code has pay rows in it, else the latest month paid before it, else the latest month paid at
// all, else `month` itself. A list does not open empty on a month not paid yet while another is.
QString openingPayMonth(db::Connection &connection, const QString &month, const QString &payCode = kRegularPay);

// The month a pay run opens on: `lastMonth` (the pay month before the current one, 'YYYYMM'), or
// the first month after it up to `currentMonth` while the run of the pay code is closed in the
// months before; so a run closed and paid is not offered again while the next month waits.
QString monthToRun(db::Connection &connection, const QString &lastMonth, const QString &currentMonth,
    const QString &payCode = kRegularPay);

} // namespace insa::procs::payroll
