#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace insa::db {
class Connection;
}

namespace insa::launcher {

// The demo users and their demo passwords (README): employee number, password.
QList<QPair<QString, QString>> demoSignIns();

// PostgreSQL: switches the users' own database roles on with `prefix` and gives the demo users
// their demo passwords (the administrator's connection; nothing happens on SQLite).
void createDemoRoles(db::Connection &connection, const QString &prefix);

} // namespace insa::launcher
