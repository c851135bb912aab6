#pragma once

#include <QImage>
#include <QString>

class QSettings;

// The company's identity printed in the footer of every print form (its name, its English name
// and its logo) and on the certificates and withholding receipts (the representative, the
// registration numbers and the address). Settings of the installation, group [Company] of insa.ini
// in the program folder: Name, EnglishName, Logo (a picture file; relative paths start at the
// program folder), RepName, BizNo (10 digits), CorpNo (13 digits), TaxOfficeCode (3 digits, the
// filing files of the settlement) and Address; for the mailed pay
// statements MailName, MailSignature, ContactPhone, PayContactMail and ImageServer; for the
// daily-income filing file Phone.
struct CompanyIdentity
{
    QString name = QStringLiteral("하린리조트");
    QString englishName = QStringLiteral("TAVO RESORT");
    QImage logo; // none unless configured
    QString repName = QStringLiteral("김하린"); // the representative (대표이사)
    QString bizNo = QStringLiteral("2258100123"); // business registration number
    QString corpNo = QStringLiteral("1101110123456"); // corporate registration number
    QString address = QStringLiteral("강원도 평창군 대관령면 올림픽로 100");
    // The 3-digit code of the company's tax office, carried by the settlement's filing files; a
    // configured value that is not three digits reads as empty, so that a writer refuses it
    // instead of filing under a wrong office.
    QString taxOfficeCode = QStringLiteral("225");
    QString stampUrl; // the company's seal on its web server, shown in mailed certificates; none unless configured
    // The mailed pay statements: the name in the subjects, the signature under the statement, the
    // telephone and the mailbox employees ask about their pay, and the host of the web server whose
    // print page the statement links.
    QString mailName = QStringLiteral("하린서하산리조트");
    QString mailSignature = QStringLiteral("(주)하린서하산리조트");
    QString contactPhone = QStringLiteral("033-330-1000");
    QString payContactMail = QStringLiteral("pay@harinresort.co.kr");
    QString imageServer = QStringLiteral("img.harinresort.co.kr");
    // The promotional member mail: the home page its footer links (HomePage).
    QString homePage = QStringLiteral("http://www.harinresort.co.kr");

    // "123-45-67890" and "110111-0123456"; a number of another length stays as it is.
    QString bizNoText() const;
    QString corpNoText() const;

    // The values of the settings; a missing key keeps its default.
    static CompanyIdentity fromSettings(const QSettings &settings, const QString &baseDir);
    // The values of insa.ini in the program folder.
    static CompanyIdentity installed();
};
