#pragma once

#include "database/Counter.h"

#include <QString>

namespace insa::db {
class Connection;
}

// Coupons paid with holiday points (QI152MS): their numbers, the stored code PR_QII152MS_01 that
// writes and cancels coupon lines, and the staged room nights of a stay (QI152VE, written by
// PR_QII152MS_03).
namespace insa::facilities {

// The greatest running number of a coupon letter.
inline constexpr qint64 kLastCouponSerial = 9999;

// Year + letter + the running number as " 0001" (a blank, then four digits).
QString couponNumber(const QString &year, QChar letter, qint64 serial);

// Draws the next coupon number of a letter ("H" rooms, "F" facilities, "S" food and beverage)
// inside the caller's transaction: the counter ZX950MS kind 'QI152' with the letter as prefix,
// started from the greatest running number of that letter in QI152MS, so two workstations never
// share a number; the year is the server's. Raises 20954 when the letter's numbers are used up.
QString nextCouponNumber(db::Connection &connection, QChar letter, const database::CounterUser &user);

// Whether the next coupon of the letter would pass kLastCouponSerial (nothing is drawn).
bool couponNumbersUsedUp(db::Connection &connection, QChar letter);

// The text shown when a letter's numbers are used up.
QString couponNumbersUsedUpText(QChar letter);

// Creates the connection's own staged-stay table QI152VE when it does not exist yet: a temporary
// table, so every workstation stages and sees only its own nights.
void ensureStagedStay(db::Connection &connection);

} // namespace insa::facilities
