#include "platform/db/ConnectionConfig.h"

#include "platform/db/DbError.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace insa::db {

ConnectionConfig ConnectionConfig::sqliteMemory()
{
    ConnectionConfig c;
    c.engine = Engine::Sqlite;
    c.database = QStringLiteral(":memory:");
    return c;
}

ConnectionConfig ConnectionConfig::sqliteFile(const QString &path)
{
    ConnectionConfig c;
    c.engine = Engine::Sqlite;
    c.database = path;
    return c;
}

ConnectionConfig ConnectionConfig::fromIni(const QString &iniPath, const QString &alias)
{
    const QFileInfo info(iniPath);
    if (!info.exists())
        throw DbError(
            12154, DbError::oraMessage(12154, QStringLiteral("connection settings file not found: %1").arg(iniPath)));
    QSettings ini(iniPath, QSettings::IniFormat);
    if (alias.isEmpty() || !ini.childGroups().contains(alias, Qt::CaseInsensitive))
        throw DbError(12154,
            DbError::oraMessage(
                12154, QStringLiteral("could not resolve the connect identifier specified: %1").arg(alias)));
    QString group = alias;
    for (const QString &g : ini.childGroups())
        if (g.compare(alias, Qt::CaseInsensitive) == 0)
            group = g;
    ini.beginGroup(group);
    const QString driver = ini.value(QStringLiteral("Driver")).toString().trimmed().toLower();
    ConnectionConfig c;
    if (driver == QLatin1String("sqlite")) {
        c.engine = Engine::Sqlite;
        QString path = ini.value(QStringLiteral("Database")).toString().trimmed();
        if (path.isEmpty())
            throw DbError(
                12154, DbError::oraMessage(12154, QStringLiteral("alias %1 names no database file").arg(alias)));
        if (path != QLatin1String(":memory:") && QDir::isRelativePath(path))
            path = info.absoluteDir().filePath(path);
        c.database = path;
    } else if (driver == QLatin1String("postgres") || driver == QLatin1String("postgresql")) {
        c.engine = Engine::Postgres;
        // QSettings reads "a,b" as a list: a host list is kept whole, for the connection to refuse.
        const QVariant host = ini.value(QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
        c.host
            = (host.typeId() == QMetaType::QStringList ? host.toStringList().join(QLatin1Char(',')) : host.toString())
                  .trimmed();
        c.port = ini.value(QStringLiteral("Port"), 5432).toInt();
        c.database = ini.value(QStringLiteral("Database")).toString().trimmed();
        c.sslMode = ini.value(QStringLiteral("SslMode"), QStringLiteral("verify-full")).toString().trimmed();
        const QString rootCert = ini.value(QStringLiteral("SslRootCert")).toString().trimmed();
        if (!rootCert.isEmpty())
            c.sslRootCert = QDir::isRelativePath(rootCert) ? info.absoluteDir().filePath(rootCert) : rootCert;
        c.schema = ini.value(QStringLiteral("Schema")).toString().trimmed();
        c.connectTimeoutSeconds = ini.value(QStringLiteral("ConnectTimeout"), 10).toInt();
        c.allowParameterLogging
            = ini.value(QStringLiteral("AllowParameterLogging")).toString().trimmed() == QLatin1String("1");
        c.ignoreEnvironment = true;
    } else {
        throw DbError(12154,
            DbError::oraMessage(12154, QStringLiteral("alias %1 has an unknown driver '%2'").arg(alias, driver)));
    }
    const QString keyFile = ini.value(QStringLiteral("KeyFile")).toString().trimmed();
    if (!keyFile.isEmpty())
        c.keyFile = QDir::isRelativePath(keyFile) ? info.absoluteDir().filePath(keyFile) : keyFile;
    return c;
}

ConnectionConfig ConnectionConfig::fromPostgresConnString(const QString &connString)
{
    ConnectionConfig c;
    c.engine = Engine::Postgres;
    c.host = QStringLiteral("127.0.0.1");
    const QStringList parts = connString.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = part.left(eq).trimmed().toLower();
        const QString value = part.mid(eq + 1).trimmed();
        if (key == QLatin1String("host"))
            c.host = value;
        else if (key == QLatin1String("port"))
            c.port = value.toInt();
        else if (key == QLatin1String("dbname"))
            c.database = value;
        else if (key == QLatin1String("user"))
            c.user = value;
        else if (key == QLatin1String("password"))
            c.password = value;
        else if (key == QLatin1String("sslmode"))
            c.sslMode = value;
        else if (key == QLatin1String("sslrootcert"))
            c.sslRootCert = value;
        else if (key == QLatin1String("schema"))
            c.schema = value;
    }
    return c;
}

} // namespace insa::db
