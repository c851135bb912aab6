#include "app/launcher/DemoDatabase.h"
#include "app/launcher/DemoActivity.h"

#include "database/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Migrator.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QDir>
#include <QFile>

namespace insa::launcher {

QStringList applySeedFiles(db::Connection &connection, const QString &seedDir)
{
    QStringList applied;
    db::Migrator migrator(connection);
    const QDir dir(seedDir);
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw db::DbError(db::native::Generic, db::DbError::oraMessage(db::native::Generic, QStringLiteral("cannot read %1").arg(file.fileName())));
        if (migrator.applyScript(QStringLiteral("seed/") + name, QString::fromUtf8(file.readAll()), db::Migrator::Kind::Schema))
            applied << name;
    }
    return applied;
}

QStringList prepareDatabase(db::Connection &connection, const QString &seedDir)
{
    database::migrate(connection);
    const QStringList applied = applySeedFiles(connection, seedDir);
    // Seed files write departments and chart versions as any screen would; the flattened chart
    // is then rebuilt by the same stored code the organisation screen calls after a save.
    if (!applied.isEmpty() && db::Query::scalar(connection, QStringLiteral("SELECT COUNT(*) FROM QA170MS")).toInt() > 0) {
        db::StoredProc rebuild(connection, QStringLiteral("PR_QAI180_01"));
        rebuild.execProc();
    }
    if (!applied.isEmpty())
        generateDemoActivity(connection);
    return applied;
}

} // namespace insa::launcher
