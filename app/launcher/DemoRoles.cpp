#include "app/launcher/DemoRoles.h"

#include "platform/db/Connection.h"
#include "platform/db/Roles.h"

namespace insa::launcher {

QList<QPair<QString, QString>> demoSignIns()
{
    return { { QStringLiteral("10000001"), QStringLiteral("insa-admin") },
        { QStringLiteral("10000002"), QStringLiteral("insa-hr") },
        { QStringLiteral("10000003"), QStringLiteral("insa-team") } };
}

void createDemoRoles(db::Connection &connection, const QString &prefix)
{
    if (!connection.isPostgres())
        return;
    db::roles::enable(connection, prefix);
    for (const auto &[empNo, password] : demoSignIns())
        db::roles::setUserPassword(connection, empNo, password, false); // published: no change asked
}

} // namespace insa::launcher
