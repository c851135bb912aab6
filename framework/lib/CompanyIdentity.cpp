/*
 * Builds the company's identity from an ini file on top of built-in defaults and formats its
 * registration numbers for print. installed() finds the ini file beside the program and hands it
 * to fromSettings, which also resolves the logo against the same folder.
 */
#include "framework/lib/CompanyIdentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <algorithm>

CompanyIdentity CompanyIdentity::fromSettings(const QSettings &settings, const QString &baseDir)
{
    CompanyIdentity identity;
    // The default already in the field is passed as the fallback, so a missing key leaves it
    // alone. A key that is present but empty replaces the default with an empty text.
    identity.name = settings.value(QStringLiteral("Company/Name"), identity.name).toString();
    identity.englishName = settings.value(QStringLiteral("Company/EnglishName"), identity.englishName).toString();
    identity.repName = settings.value(QStringLiteral("Company/RepName"), identity.repName).toString();
    identity.bizNo = settings.value(QStringLiteral("Company/BizNo"), identity.bizNo).toString();
    identity.corpNo = settings.value(QStringLiteral("Company/CorpNo"), identity.corpNo).toString();
    identity.address = settings.value(QStringLiteral("Company/Address"), identity.address).toString();
    const QString office
        = settings.value(QStringLiteral("Company/TaxOfficeCode"), identity.taxOfficeCode).toString().trimmed();
    // The range test admits ASCII digits only, unlike QChar::isDigit, which accepts digits of
    // other scripts too. After trimming, " 225 " passes, while "22" and "22A" end up empty.
    const bool threeDigits = office.size() == 3
        && std::all_of(office.begin(), office.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    identity.taxOfficeCode = threeDigits ? office : QString();
    identity.stampUrl = settings.value(QStringLiteral("Company/StampUrl")).toString();
    identity.mailName = settings.value(QStringLiteral("Company/MailName"), identity.mailName).toString();
    identity.mailSignature = settings.value(QStringLiteral("Company/MailSignature"), identity.mailSignature).toString();
    identity.contactPhone = settings.value(QStringLiteral("Company/ContactPhone"), identity.contactPhone).toString();
    identity.payContactMail
        = settings.value(QStringLiteral("Company/PayContactMail"), identity.payContactMail).toString();
    identity.imageServer = settings.value(QStringLiteral("Company/ImageServer"), identity.imageServer).toString();
    identity.homePage = settings.value(QStringLiteral("Company/HomePage"), identity.homePage).toString();
    const QString logo = settings.value(QStringLiteral("Company/Logo")).toString();
    // An absolute path is used as it stands. A picture that cannot be loaded leaves a null image,
    // the same state as no logo.
    if (!logo.isEmpty())
        identity.logo = QImage(QDir(baseDir).absoluteFilePath(logo));
    return identity;
}

CompanyIdentity CompanyIdentity::installed()
{
    // The program folder is known only once the application object exists, so this must not run
    // before that.
    const QString dir = QCoreApplication::applicationDirPath();
    const QSettings settings(QDir(dir).filePath(QStringLiteral("insa.ini")), QSettings::IniFormat);
    return fromSettings(settings, dir);
}

QString CompanyIdentity::bizNoText() const
{
    // The length test keeps the three pieces from overlapping: with nine characters, mid(3, 2) and
    // right(5) would both contain the fifth. Only the length is tested, not that the characters
    // are digits.
    return bizNo.size() == 10 ? bizNo.left(3) + u'-' + bizNo.mid(3, 2) + u'-' + bizNo.right(5) : bizNo;
}

QString CompanyIdentity::corpNoText() const
{
    return corpNo.size() == 13 ? corpNo.left(6) + u'-' + corpNo.right(7) : corpNo;
}
