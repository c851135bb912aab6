#pragma once

#include <QList>
#include <QPair>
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

// The demo users and their demo passwords (README): employee number, password.
QList<QPair<QString, QString>> demoSignIns();

// PostgreSQL: switches the users' own database roles on with `prefix` and gives the demo users
// their demo passwords (the administrator's connection; nothing happens on SQLite).
void createDemoRoles(db::Connection &connection, const QString &prefix);

} // namespace insa::launcher
