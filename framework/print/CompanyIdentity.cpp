/*
 * Reads the company name, English name and logo from settings, with installed() supplying insa.ini
 * and the program folder.
 */
#include "framework/print/CompanyIdentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

CompanyIdentity CompanyIdentity::fromSettings(const QSettings &settings, const QString &baseDir)
{
    CompanyIdentity identity;
    // The member's initial value serves as the default, so a key that is present but empty yields
    // an empty name.
    identity.name = settings.value(QStringLiteral("Company/Name"), identity.name).toString();
    identity.englishName = settings.value(QStringLiteral("Company/EnglishName"), identity.englishName).toString();
    const QString logo = settings.value(QStringLiteral("Company/Logo")).toString();
    // An absolute path is used unchanged; a file that cannot be loaded leaves a null image.
    if (!logo.isEmpty())
        identity.logo = QImage(QDir(baseDir).absoluteFilePath(logo));
    return identity;
}

CompanyIdentity CompanyIdentity::installed()
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QSettings settings(QDir(dir).filePath(QStringLiteral("insa.ini")), QSettings::IniFormat);
    return fromSettings(settings, dir);
}
