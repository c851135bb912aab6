#pragma once

#include "database/procs/payroll/PayRules.h"

#include <QString>

namespace insa::db {
class Connection;
}
struct TQWorkVarFields;

// The pay month the payroll lists open on (no widgets).
namespace insa::procs::payroll {

// The month a pay list opens on: `month` ('YYYYMM') when the pay code has pay rows in it, else
// the latest month paid before it, else the latest month paid at all, else `month` itself. A list
// does not open empty on a month not paid yet while another is.
QString openingPayMonth(db::Connection &connection, const QString &month, const QString &payCode = kRegularPay);

// The same for a screen's working month loaded without a month (`work`: the server's date and the
// pay day), up to today's pay month, the month whose pay day comes next: its run is made in the
// days before that pay day, and the lists open on it once it is made, although the pay screens'
// working month (CurMonth, month offset -1) is still the month before. Before any pay, CurMonth.
QString openingPayMonth(db::Connection &connection, const TQWorkVarFields &work, const QString &payCode = kRegularPay);

// The month a pay run opens on: `lastMonth` (the pay month before the current one, 'YYYYMM'), or
// the first month after it up to `currentMonth` while the run of the pay code is closed in the
// months before; so a run closed and paid is not offered again while the next month waits.
QString monthToRun(db::Connection &connection, const QString &lastMonth, const QString &currentMonth,
    const QString &payCode = kRegularPay);

} // namespace insa::procs::payroll
