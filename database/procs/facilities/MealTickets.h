#pragma once

#include "database/Counter.h"

#include <QString>
#include <optional>

namespace insa::db {
class Connection;
}

// Meal tickets: requests of an accounting department for one day (QI130MS) and the paper tickets
// issued for them (QI130DT). The stored code PR_QII130_01, which issues a request's tickets, is
// written here with the request numbering.
namespace insa::facilities {

// The last serial of a month's request numbers (four digits).
inline constexpr qint64 kLastMealRequestSerial = 9999;
// The most tickets one request can issue (three-digit ticket serials).
inline constexpr int kMostTicketsPerRequest = 999;

// Draws the next request number for the day ('YYYY-MM-DD'): YYMM of the day + a four-digit serial
// from the counter (kind 'QI130', prefix YYMM, started from the greatest serial of the prefix in
// QI130MS), inside the caller's transaction. Nothing when the month's serials are used up.
std::optional<QString> nextMealRequestNo(
    db::Connection &connection, const QString &day, const database::CounterUser &user);

// A typed meal count: empty is 0; anything but a whole number of 0 or more is nothing.
std::optional<int> mealCount(const QString &text);

} // namespace insa::facilities
