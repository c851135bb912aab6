#include "platform/mail/MailSettings.h"

#include "platform/mail/MimeMessage.h"
#include "platform/mail/TextChecks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace insa::mail {

namespace {

QString programIni()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("insa.ini"));
}

// A host name or an IP address; nothing that could change the URL built from it.
bool isValidHost(const QString &host)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
    return name.match(host).hasMatch() || (host.contains(QLatin1Char(':')) && ipv6.match(host).hasMatch());
}

QString checkEndpoint(const char *section, const QString &host, int port, int timeoutMs)
{
    if (host.isEmpty())
        return QStringLiteral("no server set ([%1] Host)").arg(QLatin1String(section));
    if (!isValidHost(host))
        return QStringLiteral("[%1] Host \"%2\" is not a host name or address").arg(QLatin1String(section), host);
    if (port < 0 || port > 65535)
        return QStringLiteral("[%1] Port must be a number from 1 to 65535").arg(QLatin1String(section));
    if (timeoutMs <= 0)
        return QStringLiteral("[%1] TimeoutMs must be a positive number").arg(QLatin1String(section));
    return {};
}

// The common keys of a section. Port and TimeoutMs that are not numbers give -1 and fail the check.
struct Section
{
    explicit Section(const QSettings &ini, const QString &group)
        : ini(ini)
        , group(group)
    {
    }
    // QSettings reads an unquoted comma as a list separator; the value is taken whole.
    QString text(const char *key) const
    {
        const QVariant v = ini.value(group + QLatin1Char('/') + QLatin1String(key));
        return v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(',')) : v.toString();
    }
    int number(const char *key, int fallback) const
    {
        const QString v = text(key).trimmed();
        if (v.isEmpty())
            return fallback;
        bool ok = false;
        const int n = v.toInt(&ok);
        return ok ? n : -1;
    }
    const QSettings &ini;
    QString group;
};

// A file that holds a password must be readable and writable by its owner only.
QString checkSecretFile(const QString &iniPath, const char *section)
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    if (QFile::permissions(iniPath) & others)
        return QStringLiteral("%1 holds the [%2] password and must be readable by its owner only (chmod 600)")
            .arg(QFileInfo(iniPath).fileName(), QLatin1String(section));
    return {};
}

} // namespace

int SmtpSettings::effectivePort() const
{
    if (port > 0)
        return port;
    return security == TlsMode::None ? 25 : security == TlsMode::Explicit ? 587 : 465;
}

QString SmtpSettings::check() const
{
    const QString endpoint = checkEndpoint("Mail", host, port, timeoutMs);
    if (!endpoint.isEmpty())
        return endpoint;
    if (security == TlsMode::None && (!user.isEmpty() || !password.isEmpty()))
        return QStringLiteral(
            "[Mail] User and Password need Security=starttls or smtps: a login is never sent in clear");
    if (!isValidAddress(from))
        return QStringLiteral("[Mail] From \"%1\" is not a valid sender address").arg(from);
    return {};
}

SmtpSettings SmtpSettings::load(const QString &iniPath, QString *error)
{
    const QSettings ini(iniPath, QSettings::IniFormat);
    const Section s(ini, QStringLiteral("Mail"));
    SmtpSettings out;
    QString problem;
    const QString security = s.text("Security").trimmed().toLower();
    if (security == QLatin1String("none"))
        out.security = TlsMode::None;
    else if (security == QLatin1String("smtps"))
        out.security = TlsMode::Implicit;
    else if (!security.isEmpty() && security != QLatin1String("starttls"))
        problem = QStringLiteral("[Mail] Security must be none, starttls or smtps");
    out.host = s.text("Host").trimmed();
    out.port = s.number("Port", 0);
    out.user = s.text("User");
    out.password = s.text("Password");
    out.from = s.text("From").trimmed();
    out.timeoutMs = s.number("TimeoutMs", out.timeoutMs);
    const QString folder = s.text("BodyFolder").trimmed();
    if (!folder.isEmpty())
        out.bodyFolder = QDir::cleanPath(QFileInfo(iniPath).absoluteDir().filePath(folder));
    if (problem.isEmpty())
        problem = out.check();
    if (problem.isEmpty() && !out.password.isEmpty())
        problem = checkSecretFile(iniPath, "Mail");
    if (error)
        *error = problem;
    return out;
}

SmtpSettings SmtpSettings::installed(QString *error)
{
    return load(programIni(), error);
}

int FtpSettings::effectivePort() const
{
    if (port > 0)
        return port;
    return security == TlsMode::Implicit ? 990 : 21;
}

QString FtpSettings::check() const
{
    const QString endpoint = checkEndpoint("Ftp", host, port, timeoutMs);
    if (!endpoint.isEmpty())
        return endpoint;
    if (security == TlsMode::None && (!user.isEmpty() || !password.isEmpty()))
        return QStringLiteral(
            "[Ftp] User and Password need Security=explicit or implicit: a login is never sent in clear");
    if (folder.contains(QLatin1String("..")) || folder.contains(QLatin1Char('\\')) || hasControlCharacter(folder))
        return QStringLiteral("[Ftp] Folder must be a plain folder below the login folder");
    return {};
}

FtpSettings FtpSettings::load(const QString &iniPath, QString *error)
{
    const QSettings ini(iniPath, QSettings::IniFormat);
    const Section s(ini, QStringLiteral("Ftp"));
    FtpSettings out;
    QString problem;
    const QString security = s.text("Security").trimmed().toLower();
    if (security == QLatin1String("none"))
        out.security = TlsMode::None;
    else if (security == QLatin1String("implicit"))
        out.security = TlsMode::Implicit;
    else if (!security.isEmpty() && security != QLatin1String("explicit"))
        problem = QStringLiteral("[Ftp] Security must be none, explicit or implicit");
    out.host = s.text("Host").trimmed();
    out.port = s.number("Port", 0);
    out.user = s.text("User");
    out.password = s.text("Password");
    out.folder = s.text("Folder").trimmed();
    out.timeoutMs = s.number("TimeoutMs", out.timeoutMs);
    if (problem.isEmpty())
        problem = out.check();
    if (problem.isEmpty() && !out.password.isEmpty())
        problem = checkSecretFile(iniPath, "Ftp");
    if (error)
        *error = problem;
    return out;
}

FtpSettings FtpSettings::installed(QString *error)
{
    return load(programIni(), error);
}

} // namespace insa::mail
