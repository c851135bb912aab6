/*
 * Reads the mail and FTP connection settings from the [Mail] and [Ftp] groups of an INI file and
 * decides whether they can be used. Both load() functions follow one path: a Section turns raw
 * values into text and numbers, check() tests the filled struct, and the file's permissions are
 * looked at last, when a password is present. The first problem found wins and goes out through
 * *error as a Korean text. The struct is returned either way, so a caller has to read *error
 * before using it.
 */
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

// applicationDirPath() needs an existing QCoreApplication, so installed() can only be called once
// the application object is there.
QString programIni()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("insa.ini"));
}

// A host name or an IP address; nothing that could change the URL built from it.
bool isValidHost(const QString &host)
{
    // The name pattern also takes IPv4 addresses such as 10.0.0.5. An address such as fe80::1
    // needs the second pattern, which counts only when a colon is present.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
    return name.match(host).hasMatch() || (host.contains(QLatin1Char(':')) && ipv6.match(host).hasMatch());
}

// The messages reach the clerk on the mail screens: Korean, naming the server by its kind
// ("메일 서버", "FTP 서버") and the setting by what it is.
QString checkEndpoint(const QString &server, const QString &host, int port, int timeoutMs)
{
    if (host.isEmpty())
        return QStringLiteral("%1 주소가 설정되지 않았습니다.").arg(server);
    if (!isValidHost(host))
        return QStringLiteral("%1 주소(%2)가 올바르지 않습니다.").arg(server, host);
    // Port 0 passes, because effectivePort() turns it into the default of the security mode. The
    // -1 that Section::number() gives for a bad value is caught here.
    if (port < 0 || port > 65535)
        return QStringLiteral("%1 포트는 1부터 65535까지의 숫자로 설정하세요.").arg(server);
    if (timeoutMs <= 0)
        return QStringLiteral("%1 응답 대기시간은 0보다 큰 숫자로 설정하세요.").arg(server);
    return {};
}

QString mailServer()
{
    return QStringLiteral("메일 서버");
}

QString ftpServer()
{
    return QStringLiteral("FTP 서버");
}

// The common keys of a section. Port and TimeoutMs that are not numbers give -1 and fail the check.
struct Section
{
    // Keeps a reference to the QSettings, which must therefore outlive the Section; both load()
    // functions declare ini before s.
    explicit Section(const QSettings &ini, const QString &group)
        : ini(ini)
        , group(group)
    {
    }
    // QSettings reads an unquoted comma as a list separator; the value is taken whole.
    QString text(const char *key) const
    {
        const QVariant v = ini.value(group + QLatin1Char('/') + QLatin1String(key));
        // toString() gives an empty string for a list of two entries, so without the join a
        // password such as ab,cd would read as empty.
        return v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(',')) : v.toString();
    }
    int number(const char *key, int fallback) const
    {
        const QString v = text(key).trimmed();
        // A missing key and a blank value both take the fallback; a number too large for int
        // counts as not a number.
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
QString checkSecretFile(const QString &iniPath, const QString &server)
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // One of these bits is enough to refuse the file: mode 640 fails through ReadGroup, 600
    // passes.
    if (QFile::permissions(iniPath) & others)
        return QStringLiteral("%1 파일에 %2 비밀번호가 있으므로 소유자만 읽을 수 있어야 합니다. (chmod 600)")
            .arg(QFileInfo(iniPath).fileName(), server);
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
    const QString endpoint = checkEndpoint(mailServer(), host, port, timeoutMs);
    if (!endpoint.isEmpty())
        return endpoint;
    // Without TLS the login would cross the network in clear text, so a user name or a password
    // alone is enough to refuse.
    if (security == TlsMode::None && (!user.isEmpty() || !password.isEmpty()))
        return QStringLiteral("메일 서버 로그인은 암호화 연결(starttls 또는 smtps)에서만 사용할 수 있습니다.");
    if (!isValidAddress(from))
        return QStringLiteral("보내는 사람 메일 주소(%1)가 올바르지 않습니다.").arg(from);
    return {};
}

SmtpSettings SmtpSettings::load(const QString &iniPath, QString *error)
{
    const QSettings ini(iniPath, QSettings::IniFormat);
    const Section s(ini, QStringLiteral("Mail"));
    SmtpSettings out;
    QString problem;
    // An unknown word leaves security at its default, but problem is then set and the checks
    // further down are skipped, so this message is the one reported.
    const QString security = s.text("Security").trimmed().toLower();
    if (security == QLatin1String("none"))
        out.security = TlsMode::None;
    else if (security == QLatin1String("smtps"))
        out.security = TlsMode::Implicit;
    else if (!security.isEmpty() && security != QLatin1String("starttls"))
        problem = QStringLiteral("메일 서버 보안 연결은 none, starttls, smtps 중 하나로 설정하세요.");
    out.host = s.text("Host").trimmed();
    out.port = s.number("Port", 0);
    // The login is not trimmed like the other values, since a blank can be part of a password.
    out.user = s.text("User");
    out.password = s.text("Password");
    out.from = s.text("From").trimmed();
    out.timeoutMs = s.number("TimeoutMs", out.timeoutMs);
    const QString folder = s.text("BodyFolder").trimmed();
    // A relative folder starts at the INI file's folder: for /opt/insa/insa.ini, "../mail" becomes
    // /opt/mail. An absolute folder stays where it is.
    if (!folder.isEmpty())
        out.bodyFolder = QDir::cleanPath(QFileInfo(iniPath).absoluteDir().filePath(folder));
    if (problem.isEmpty())
        problem = out.check();
    if (problem.isEmpty() && !out.password.isEmpty())
        problem = checkSecretFile(iniPath, mailServer());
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
    const QString endpoint = checkEndpoint(ftpServer(), host, port, timeoutMs);
    if (!endpoint.isEmpty())
        return endpoint;
    if (security == TlsMode::None && (!user.isEmpty() || !password.isEmpty()))
        return QStringLiteral("FTP 서버 로그인은 암호화 연결(explicit 또는 implicit)에서만 사용할 수 있습니다.");
    // ".." is searched as plain text, so a folder named a..b is refused too. An empty folder
    // passes.
    if (folder.contains(QLatin1String("..")) || folder.contains(QLatin1Char('\\')) || hasControlCharacter(folder))
        return QStringLiteral("FTP 서버 폴더는 로그인 폴더 아래의 폴더로 설정하세요.");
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
        problem = QStringLiteral("FTP 서버 보안 연결은 none, explicit, implicit 중 하나로 설정하세요.");
    out.host = s.text("Host").trimmed();
    out.port = s.number("Port", 0);
    out.user = s.text("User");
    out.password = s.text("Password");
    out.folder = s.text("Folder").trimmed();
    out.timeoutMs = s.number("TimeoutMs", out.timeoutMs);
    if (problem.isEmpty())
        problem = out.check();
    if (problem.isEmpty() && !out.password.isEmpty())
        problem = checkSecretFile(iniPath, ftpServer());
    if (error)
        *error = problem;
    return out;
}

FtpSettings FtpSettings::installed(QString *error)
{
    return load(programIni(), error);
}

} // namespace insa::mail
