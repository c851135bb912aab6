#pragma once

#include "database/Counter.h"

#include <QString>

namespace insa::db {
class Connection;
}

// Facility ticket applications (QI320MS, PR_QII320MS_01) and the tourist gondola barcode tickets
// (BB050MS, PR_QII330MS_01).
namespace insa::facilities {

// The most gondola tickets one application may ask for.
inline constexpr int kMostGondolaTickets = 10;

// The prefix of the gondola tickets' member numbers (information value FF, default "14", the
// member system's kind of gondola members) and of their barcode numbers (FG, default empty).
QString gondolaMemberPrefix(db::Connection &connection);
QString gondolaBarcodePrefix(db::Connection &connection);

// The member and barcode numbers of one gondola ticket of a day ('YYYYMMDD'), drawn from their
// counters inside the caller's transaction (ZX950MS 'BB050' under FF + 'YYMMDD', four digits;
// 'BB050RF' under "RF" + FG, FG and the running number 12 digits in all). Raises 20956 when the
// numbers are used up.
struct GondolaNumbers
{
    QString member;
    QString barcode;
};
GondolaNumbers nextGondolaNumbers(db::Connection &connection, const QString &day, const database::CounterUser &user);

} // namespace insa::facilities
