#pragma once

#include "database/Counter.h"

namespace insa::db {
class Connection;
}

// Family facility passes (QI100MS), issued against accumulated rest days by PR_QII080_01, and the
// birthday-cake coupon runs (QI160MS) stored by PR_QII160MS_01.
namespace insa::facilities {

// Draws the next birthday-coupon run number (QI160MS.INSA_SEQ) from the counter (kind 'QI160',
// started from the greatest INSA_SEQ) inside the caller's transaction.
qint64 nextBirthdayRun(db::Connection &connection, const database::CounterUser &user);

} // namespace insa::facilities
