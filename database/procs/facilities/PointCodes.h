#pragma once

#include <QString>
#include <QStringList>

namespace insa::db {
class Connection;
}

// Outlets and members of the sales system that the point screens treat specially, kept as
// company information values (QJ050MS) with the sales system's codes as defaults.
namespace insa::facilities {

// F5: the room line of a staged stay, whose amount is the stay's ("1001").
QString roomLineOutlet(db::Connection &connection);
// F6: the two leisure facilities 벨로나 and 솔담골 ("5073,5101"), 벨로나 first.
QStringList leisureOutlets(db::Connection &connection);
// F7: the golf practice range of the use report ("5038").
QString golfRangeOutlet(db::Connection &connection);
// F8: the member number that accepts staff-discount sales ("9099999800").
QString staffDiscountMember(db::Connection &connection);

} // namespace insa::facilities
