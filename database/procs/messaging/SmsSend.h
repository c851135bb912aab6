#pragma once

#include <QString>

namespace insa::db {
class Connection;
}

namespace insa::messaging {

// The name of the one employee, labourer or part-timer whose mobile number this is (digits
// only), empty when nobody or more than one person has it. The protected forms of the number
// (as typed digits and with its usual hyphens) are compared with the stored values through
// their indexes; no stored number is read back.
QString mobileOwnerName(db::Connection &connection, const QString &digits);

} // namespace insa::messaging
