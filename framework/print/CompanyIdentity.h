#pragma once

#include <QImage>
#include <QString>

class QSettings;

// The company's identity printed in the footer of every print form: its name, its English name
// and its logo. Settings of the installation, group [Company] of insa.ini in the program folder:
// Name, EnglishName and Logo (a picture file; relative paths start at the program folder).
struct CompanyIdentity
{
    QString name = QStringLiteral("하린리조트");
    QString englishName = QStringLiteral("TAVO RESORT");
    QImage logo; // none unless configured

    // The values of the settings; a missing key keeps its default.
    static CompanyIdentity fromSettings(const QSettings &settings, const QString &baseDir);
    // The values of insa.ini in the program folder.
    static CompanyIdentity installed();
};
