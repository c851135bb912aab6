#pragma once

#include "database/Counter.h"

#include <QString>
#include <optional>

namespace insa::db {
class Connection;
}

namespace insa::procs::settlement {

// The management numbers of settlements: the year followed by a four-digit serial ("2025" +
// "0001"), drawn from the counters of ZX950MS (kind 'RCAL' for QE010MS.RCAL_MNG_NO, 'YCAL' for
// QE020MS.YCAL_MNG_NO) inside the caller's transaction. A counter that does not exist yet starts
// after the greatest number of the year already in its table. Nothing when the year is not four
// digits or its 9999 numbers are used up.
std::optional<QString> nextRetirementMngNo(
    db::Connection &connection, const QString &year, const database::CounterUser &user);
std::optional<QString> nextYearEndMngNo(
    db::Connection &connection, const QString &year, const database::CounterUser &user);

} // namespace insa::procs::settlement
