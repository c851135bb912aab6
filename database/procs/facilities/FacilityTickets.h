#pragma once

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

} // namespace insa::facilities
