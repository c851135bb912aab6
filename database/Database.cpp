#include "database/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/Migrator.h"
#include "platform/db/PersonalData.h"
#include "platform/db/Query.h"
#include "platform/db/Roles.h"

namespace insa::database {

void migrate(db::Connection &connection)
{
    db::Migrator migrator(connection);
    // Functions first: schema files may use them in views and defaults.
    if (connection.isPostgres())
        migrator.applyDirectory(QStringLiteral(":/insa/functions"), db::Migrator::Kind::Functions);
    migrator.applyDirectory(QStringLiteral(":/insa/schema"), db::Migrator::Kind::Schema);
    // Every function keeps the search path of the function files, those the schema files made too.
    if (connection.isPostgres())
        db::Query::scalar(connection, QStringLiteral("SELECT insa_pin_search_paths()"));
    // The grants and row rules cover every table, those the files above just added included.
    db::roles::applyGrants(connection);
    // The blind indexes follow their protected columns, those of older rows included.
    db::personal::keepIndexes(connection);
}

} // namespace insa::database
