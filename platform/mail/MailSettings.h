#pragma once

#include <QString>

namespace insa::mail {

// TLS on a mail or FTP connection: none, upgraded after connecting (STARTTLS, AUTH TLS) or from the
// first byte (SMTPS, implicit FTPS). An upgrade that the server does not offer fails the
// connection; it never falls back to plain text.
enum class TlsMode { None, Explicit, Implicit };

// The mail server: group [Mail] of insa.ini in the program folder.
//   Host, Port (default 25, 587 or 465 by Security), Security = none | starttls | smtps
//   (default starttls), User, Password (the login; only over TLS), From (the sender address),
//   TimeoutMs (connect time-out, default 10000), BodyFolder (where mail bodies are written;
//   relative to the program folder; empty keeps them in memory).
struct SmtpSettings
{
    QString host;
    int port = 0; // 0: the default port of the security mode
    TlsMode security = TlsMode::Explicit;
    QString user;
    QString password; // a secret: never logged, never shown
    QString from;
    int timeoutMs = 10000;
    QString bodyFolder;

    int effectivePort() const;
    // Why these settings cannot be used to send; empty when they can.
    QString check() const;

    // Reads [Mail] of an INI file. *error says why the settings cannot be used, including a
    // password kept in a file that others than its owner may read.
    static SmtpSettings load(const QString &iniPath, QString *error);
    static SmtpSettings installed(QString *error);
};

// The FTP server of the mail images: group [Ftp] of insa.ini.
//   Host, Port (default 21, 990 for implicit), Security = none | explicit | implicit (default
//   explicit), User, Password, Folder (below the login folder), TimeoutMs (default 10000).
struct FtpSettings
{
    QString host;
    int port = 0;
    TlsMode security = TlsMode::Explicit;
    QString user;
    QString password; // a secret: never logged, never shown
    QString folder;
    int timeoutMs = 10000;

    int effectivePort() const;
    QString check() const;

    static FtpSettings load(const QString &iniPath, QString *error);
    static FtpSettings installed(QString *error);
};

} // namespace insa::mail
