/*
 * Switches a connection to batch mode for a scope and writes text lists as PostgreSQL array
 * literals.
 */
#include "database/procs/common/Batch.h"

#include "platform/db/Connection.h"

namespace insa::procs {

BatchScope::BatchScope(db::Connection &connection)
    : m_connection(connection)
    , m_previous(connection.batchMode())
{
    connection.setBatchMode(true);
}

BatchScope::~BatchScope()
{
    // Restoring the earlier mode, not false, lets scopes nest.
    m_connection.setBatchMode(m_previous);
}

QString textArray(const QStringList &values)
{
    QStringList items;
    for (QString value : values) {
        if (value.isEmpty()) {
            items << QStringLiteral("NULL");
            continue;
        }
        // Backslashes are doubled first; otherwise those added before quotes would be doubled too.
        value.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        items << u'"' + value + u'"';
    }
    return u'{' + items.join(u',') + u'}';
}

} // namespace insa::procs
