#pragma once

#include <QString>
#include <QStringList>

namespace insa::db {
class Connection;
}

// Procedure bodies that change many rows at once.
namespace insa::procs {

// Batch mode for the length of a procedure body, also when C++ calls it directly: its statements
// run without a savepoint each; the body's Transaction guard undoes the call as a whole.
class BatchScope
{
public:
    explicit BatchScope(db::Connection &connection);
    ~BatchScope();
    BatchScope(const BatchScope &) = delete;
    BatchScope &operator=(const BatchScope &) = delete;

private:
    db::Connection &m_connection;
    bool m_previous;
};

// The values as a PostgreSQL text array literal (each quoted, so a value may hold any character),
// for a parameter cast to text[]; an empty value is NULL, as a bound empty text is.
QString textArray(const QStringList &values);

} // namespace insa::procs
