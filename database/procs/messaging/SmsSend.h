#pragma once

#include <QString>

namespace insa::db {
class Connection;
}

namespace insa::messaging {

// The name of the one employee, labourer or part-timer whose mobile number this is (digits
// only), empty when nobody or more than one person has it. The number's blind index is compared
// with those of the stored numbers, whatever the IV and the hyphens of their texts; no stored
// number is read back. A caller who may not have an index made (on PostgreSQL every user's role
// outside HR) gets an empty name.
QString mobileOwnerName(db::Connection &connection, const QString &digits);

} // namespace insa::messaging
