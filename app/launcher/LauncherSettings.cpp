/*
 * Reads the launcher's ini file into a plain struct and enciphers a password for storing in it.
 * Both directions load their keys from the same security settings file, so a text made by
 * encipherPassword can be deciphered by read as long as those keys stay the same.
 */
#include "app/launcher/LauncherSettings.h"

#include "framework/lib/Cipher.h"

#include <QDir>
#include <QSettings>

namespace insa::launcher {

LauncherSettings LauncherSettings::read(const QString &programDir)
{
    const QString path = QDir(programDir).filePath(QStringLiteral("insa-launcher.ini"));
    RequireOwnerOnly(QStringLiteral("로그인 프로그램 설정 파일"), path);
    const QSettings ini(path, QSettings::IniFormat);
    LauncherSettings s;
    s.alias = ini.value(QStringLiteral("Database/Alias"), QStringLiteral("INSA")).toString();
    s.user = ini.value(QStringLiteral("Database/User")).toString();
    const QString stored = ini.value(QStringLiteral("Database/Password")).toString();
    // Without a stored password the keys are not loaded here and s.password stays empty.
    if (!stored.isEmpty()) {
        const CipherKeys keys = LoadCipherKeys(SecuritySettingsFile(programDir));
        s.password = DecipherText(stored, keys.startKey, keys.offsets);
    }
    s.program = ini.value(QStringLiteral("Program/Path"), QStringLiteral("insa")).toString();
    // A relative path counts from the program folder, not the current directory: "insa" becomes
    // programDir/insa.
    if (QDir::isRelativePath(s.program))
        s.program = QDir(programDir).filePath(s.program);
    return s;
}

QString LauncherSettings::encipherPassword(const QString &programDir, const QString &password)
{
    const CipherKeys keys = LoadCipherKeys(SecuritySettingsFile(programDir));
    return EncipherText(password, keys.startKey, keys.offsets);
}

} // namespace insa::launcher
