#pragma once

#include <QString>

namespace insa::db {
class Connection;
}

// The rights that stored code checks for itself before it changes rows on a user's behalf.
namespace insa::procs {

// Whether the employee's own post carries the personnel right (EMP_AFF_YN = 'Y').
bool isHrUser(db::Connection &connection, const QString &empNo);

} // namespace insa::procs
