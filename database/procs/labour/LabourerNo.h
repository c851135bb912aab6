#pragma once

#include <QString>

namespace insa::db {
class Connection;
}

namespace insa::procs {

// The management number of kind `kind` for the two-digit year `year`, drawn from the counter
// ZX950MS inside the caller's transaction. Kind "QL" (labourers): "16" + YY + a four-digit serial,
// the counter seeded from the greatest labourer number of that prefix in the master and its 2019
// copy. Anything else is an error text beginning "ERR" (unknown kind, a year of other than two
// digits, a year whose 9999 numbers are used); nothing is written then.
QString nextAdminNo(db::Connection &connection, const QString &kind, const QString &year, const QString &empNo = {},
    const QString &ip = {});

} // namespace insa::procs
