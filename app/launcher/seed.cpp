// insa-seed: creates or updates a database: the schema, then the seed files not applied yet.
//
//   insa-seed <program folder> <alias> <seed folder> [--recreate] [--sms]
//
// With --sms the alias names an SMS database of ours (the demo's ZADOZAR): it gets the SMS tables
// (the gateway's send table and the address groups) instead of the program's schema, then the seed
// files of its own folder.
// The alias is read from dbconnections.ini of the program folder, with the user and password of
// the launcher's settings. With --recreate an SQLite database whose schema or seed files changed
// since it was made (or that others could read) is deleted and made again.
#include "app/launcher/DemoDatabase.h"
#include "app/launcher/LauncherSettings.h"
#include "database/procs/Procedures.h"
#include "database/procs/messaging/SmsDatabase.h"
#include "framework/lib/Cipher.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

void removeSqliteFiles(const QString &path)
{
    for (const QString &suffix : { QString(), QStringLiteral("-wal"), QStringLiteral("-shm") })
        QFile::remove(path + suffix);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerProgramProcedures();
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        err << "usage: insa-seed <program folder> <alias> <seed folder> [--recreate] [--sms]\n";
        return 2;
    }
    const QDir programDir(args.at(1));
    const QString ini = programDir.filePath(QStringLiteral("dbconnections.ini"));
    const QString alias = args.at(2);
    const QString seedDir = args.at(3);
    const bool recreate = args.contains(QStringLiteral("--recreate"));
    const bool sms = args.contains(QStringLiteral("--sms"));
    insa::launcher::LauncherSettings launcher;
    try {
        launcher = insa::launcher::LauncherSettings::read(programDir.path());
    } catch (const CipherError &e) {
        err << "insa-launcher.ini: [Database] Password: " << e.what() << "\n";
        return 1;
    }
    const QString user = launcher.user;
    const QString password = launcher.password;

    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            insa::db::Connection connection;
            connection.openAlias(ini, alias, user, password);
            QStringList applied;
            if (sms) {
                insa::messaging::migrateSmsDatabase(connection);
                applied = insa::launcher::applySeedFiles(connection, seedDir);
            } else {
                applied = insa::launcher::prepareDatabase(connection, seedDir);
            }
            if (!applied.isEmpty())
                QTextStream(stdout) << "seed files applied: " << applied.join(QStringLiteral(", ")) << Qt::endl;
            return 0;
        } catch (const insa::db::DbError &e) {
            const insa::db::ConnectionConfig config = insa::db::ConnectionConfig::fromIni(ini, alias);
            if (attempt == 0 && recreate && config.engine == insa::db::Engine::Sqlite
                && config.database != QLatin1String(":memory:")) {
                err << "database out of date (" << e.message() << "); recreating " << config.database << "\n";
                removeSqliteFiles(config.database);
                continue;
            }
            err << e.message() << "\n";
            return 1;
        }
    }
    return 1;
}
