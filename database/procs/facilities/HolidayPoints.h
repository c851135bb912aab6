#pragma once

#include "database/Counter.h"
#include "platform/db/Decimal.h"

#include <QString>

namespace insa::db {
class Connection;
}

// Holiday points: accumulated rest days (QB100MS.R_ACCU_HOLI) converted into welfare points
// (QI150MS) and back, and the coupon base of outlets and menus (QI151MS). The stored code
// PR_QII150MS_01 and PR_QII151MS_01 is written here; screens and reports share the day value.
namespace insa::facilities {

// The points one rest day of the employee is worth today: ROUND(base / divisor × 8 × 1.5), the
// base being the allowances 'A001', 'B001', 'B002' in force today plus his basic pay today (the
// salary table's amount for his class and step, procs::payroll::basicPaySql, which a user's role
// learns only of himself and the employees whose departments he approves), the divisor the information value
// 50 (209 when missing). 0 when the employee has no base.
qint64 PointDayValue(db::Connection &connection, const QString &empNo);

// The greatest number a conversion run can have (QI150MS.ISSU_NUM is NUMERIC(10)).
inline constexpr qint64 kLastConversionNumber = 9999999999LL;

// Draws the next conversion run number from the counter (kind 'QI150', started from the greatest
// ISSU_NUM in QI150MS) inside the caller's transaction: two workstations never share one, and a
// rolled-back save gives its number back.
qint64 nextConversionNumber(db::Connection &connection, const database::CounterUser &user);

// Moves rest days into (positive `days`) or out of (negative) the accumulated rest of the
// employee's month in QB100MS and of every later month, which carries the balance.
void moveAccumulatedRest(db::Connection &connection, const QString &empNo, const QString &month, Decimal days,
    const database::CounterUser &user);

} // namespace insa::facilities
