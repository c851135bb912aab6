#pragma once

#include <QString>
#include <QStringList>

namespace insa::db {
class Connection;
}

namespace insa::launcher {

// Applies the seed files (*.sql of `seedDir`, in name order) that the database has not had yet,
// each once, recorded with the schema versions as "seed/<file name>". Returns the files applied.
// A seed file that changed after it was applied is an error, as for schema files.
QStringList applySeedFiles(db::Connection &connection, const QString &seedDir);

// Brings a database to the current schema and applies the seed files; a new demo database then
// gets its working months (generateDemoActivity).
QStringList prepareDatabase(db::Connection &connection, const QString &seedDir);

} // namespace insa::launcher
