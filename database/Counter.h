#pragma once

#include <QString>
#include <optional>

namespace insa::db {
class Connection;
}

namespace insa::database {

// A management-number counter of ZX950MS: the serials of one kind under one prefix (labourer
// numbers "16"+YY, contractor staff "17"+YY, ...).
struct CounterKey
{
    QString kind; // SEQ_KIND
    QString prefix; // SEQ_PREFIX
};

// Where a counter starts when its row does not exist yet: a statement returning one value, the
// greatest serial already used in the owning table (NULL or no row when none). It may use the
// parameter :pPREFIX, bound to the counter's prefix. It is code, never a user's value.
struct CounterSeed
{
    QString sql;
};

// Who draws the number, for the audit columns.
struct CounterUser
{
    QString empNo;
    QString ip;
};

// Draws the next serial of the counter inside the caller's transaction (or, without one, as a
// statement of its own): one UPDATE of the counter row, which holds the row's lock until the
// caller commits or rolls back, so concurrent drawers wait and get distinct serials, and a
// rollback gives the serial back. A missing row is created from the seed first (two
// workstations creating it at once both end up on the one row). Returns nothing and writes
// nothing when the next serial would exceed `maxSerial`.
std::optional<qint64> nextCounterValue(db::Connection &connection, const CounterKey &key, const CounterSeed &seed,
    qint64 maxSerial, const CounterUser &user = {});

} // namespace insa::database
