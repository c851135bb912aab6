#pragma once

#include <QString>

namespace insa::launcher {

// The launcher's settings, insa-launcher.ini of the program folder:
//   [Database] Alias, User, Password (enciphered with the cipher of CVUpdate.ini and the keys of
//   insa-security.ini; empty: no password); [Program] Path (default: insa beside the launcher).
struct LauncherSettings
{
    QString alias;
    QString user;
    QString password; // deciphered
    QString program; // absolute path of the program

    // Reads the settings; throws CipherError when the password cannot be deciphered.
    static LauncherSettings read(const QString &programDir);
    // The text to store as [Database] Password for a password (`insa-launcher --encipher-password`).
    static QString encipherPassword(const QString &programDir, const QString &password);
};

} // namespace insa::launcher
