// insa-seed: creates or updates a database: the schema, then the seed files not applied yet.
//
//   insa-seed <program folder> <alias> <seed folder> [--recreate] [--sms] [--demo-roles]
//   insa-seed <program folder> <alias> --enable-roles          (PostgreSQL, once)
//   insa-seed <program folder> <alias> --set-password <emp no> (PostgreSQL; password on stdin)
//   insa-seed <program folder> <alias> --load-key <key file>   (PostgreSQL, once)
//
// On PostgreSQL, --enable-roles gives every user of ZA010MS his own login role (the alias's
// RolePrefix and the employee number), with grants and row rules that follow the rights; from
// then on the user administration's changes to ZA010MS create, rename and disable the roles.
// --set-password gives a user a password (his first one, or after he forgot it), which he changes
// at his next sign-in before his role is in any group. --load-key
// loads the personal-data key file of the workstations into the server, which then keeps it:
// the aliases of the workstations then need no KeyFile. --demo-roles does --enable-roles and
// gives the demo users their demo passwords.
//
// With --sms the alias names an SMS database of ours (the demo's ZADOZAR): it gets the SMS tables
// (the gateway's send table and the address groups) instead of the program's schema, then the seed
// files of its own folder.
// The alias is read from dbconnections.ini of the program folder, with the user and password of
// the launcher's settings. With --recreate an SQLite database whose schema or seed files changed
// since it was made (or that others could read) is deleted and made again.
#include "app/launcher/DemoDatabase.h"
#include "app/launcher/DemoRoles.h"
#include "app/launcher/LauncherSettings.h"
#include "database/Database.h"
#include "database/procs/Procedures.h"
#include "database/procs/messaging/SmsDatabase.h"
#include "framework/lib/Cipher.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/PersonalData.h"
#include "platform/db/Roles.h"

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

// The administrator's one-time steps on a PostgreSQL database.
int administer(
    const QString &ini, const QString &alias, const QString &user, const QString &password, const QStringList &command)
{
    QTextStream err(stderr);
    const QString what = command.value(0);
    try {
        insa::db::Connection connection;
        connection.openAlias(ini, alias, user, password);
        if (!connection.isPostgres()) {
            err << "alias " << alias << " is not a PostgreSQL database: an embedded database has no roles or "
                << "server key\n";
            return 2;
        }
        insa::database::migrate(connection);
        if (what == QLatin1String("--enable-roles") && command.size() == 1) {
            insa::db::roles::enable(connection, insa::db::roles::rolePrefixOfAlias(ini, alias));
            return 0;
        }
        if (what == QLatin1String("--set-password") && command.size() == 2) {
            const QString newPassword = QTextStream(stdin).readLine();
            if (newPassword.size() < 6) {
                err << "a password has at least six characters\n";
                return 2;
            }
            insa::db::roles::setUserPassword(connection, command.at(1), newPassword);
            return 0;
        }
        if (what == QLatin1String("--load-key") && command.size() == 2) {
            insa::db::roles::storeServerKey(connection, *insa::db::PersonalDataKey::fromFile(command.at(1)));
            return 0;
        }
    } catch (const insa::db::DbError &e) {
        err << e.message() << "\n";
        return 1;
    }
    err << "unknown command " << command.join(u' ') << "\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerProgramProcedures();
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        err << "usage: insa-seed <program folder> <alias> <seed folder> [--recreate] [--sms] [--demo-roles]\n"
               "       insa-seed <program folder> <alias> --enable-roles | --set-password <emp no> | "
               "--load-key <key file>\n";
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
    // INSA_SEED_USER: the administrator's role instead of the launcher's user (a PostgreSQL server
    // that lets it in without a password, such as the demo's throwaway one).
    const QString seedUser = qEnvironmentVariable("INSA_SEED_USER");
    const QString user = seedUser.isEmpty() ? launcher.user : seedUser;
    const QString password = seedUser.isEmpty() ? launcher.password : QString();
    if (seedDir.startsWith(QLatin1String("--")))
        return administer(ini, alias, user, password, args.mid(3));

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
                if (args.contains(QStringLiteral("--demo-roles")))
                    insa::launcher::createDemoRoles(connection, insa::db::roles::rolePrefixOfAlias(ini, alias));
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
