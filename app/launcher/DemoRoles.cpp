/*
 * Supplies a fixed list of demo users and, on PostgreSQL, turns it into database roles with
 * passwords. createDemoRoles walks the pairs of demoSignIns, so a pair added there also gets its
 * role password at the next run.
 */
#include "app/launcher/DemoRoles.h"

#include "platform/db/Connection.h"
#include "platform/db/Roles.h"

namespace insa::launcher {

QList<QPair<QString, QString>> demoSignIns()
{
    return { { QStringLiteral("10000001"), QStringLiteral("insa-admin") },
        { QStringLiteral("10000002"), QStringLiteral("insa-hr") },
        { QStringLiteral("10000003"), QStringLiteral("insa-team") },
        { QStringLiteral("10190024"), QStringLiteral("insa-division") },
        { QStringLiteral("10190014"), QStringLiteral("insa-keeper") },
        { QStringLiteral("10190027"), QStringLiteral("insa-pay") },
        { QStringLiteral("10190003"), QStringLiteral("insa-settle") },
        { QStringLiteral("10190002"), QStringLiteral("insa-labour") },
        { QStringLiteral("10190004"), QStringLiteral("insa-welfare") },
        { QStringLiteral("10190033"), QStringLiteral("insa-personnel") },
        { QStringLiteral("10190001"), QStringLiteral("insa-staff") } };
}

void createDemoRoles(db::Connection &connection, const QString &prefix)
{
    // Other engines have no roles to set, so the call returns without touching the database.
    if (!connection.isPostgres())
        return;
    // Comes before the loop, since the passwords belong to the roles switched on here.
    db::roles::enable(connection, prefix);
    for (const auto &[empNo, password] : demoSignIns())
        db::roles::setUserPassword(connection, empNo, password, false); // published: no change asked
}

} // namespace insa::launcher
