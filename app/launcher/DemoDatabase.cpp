#include "app/launcher/DemoDatabase.h"

#include "database/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Migrator.h"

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
    return applySeedFiles(connection, seedDir);
}

} // namespace insa::launcher
