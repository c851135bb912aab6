#pragma once

// Opens written office files in LibreOffice, where it is installed, as a person's spreadsheet
// would: each file is converted to CSV (UTF-8) under Debian's default locale C.UTF-8, not a
// Korean one, so that the .xls sheets' texts read right only by their code-page record.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace insa::test {

// The LibreOffice program, or empty when it is not installed.
inline QString libreOfficeProgram()
{
    QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    return office.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("soffice")) : office;
}

// Converts the files to CSV in `workDir` (which also holds a throwaway profile) and returns each
// file's lines in the files' order, an empty list for a file LibreOffice could not open.
inline QList<QStringList> libreOfficeCsv(const QString &office, const QStringList &files, const QString &workDir)
{
    QProcess soffice;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    soffice.setProcessEnvironment(env);
    soffice.start(office,
        QStringList {
            QStringLiteral("-env:UserInstallation=file://") + QDir(workDir).filePath(QStringLiteral("profile")),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"),
            QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"), workDir }
            + files);
    soffice.waitForFinished(180000);
    QList<QStringList> out;
    for (const QString &file : files) {
        QFile csv(QDir(workDir).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".csv")));
        out << (csv.open(QIODevice::ReadOnly) ? QString::fromUtf8(csv.readAll()).remove(u'\r').split(u'\n')
                                              : QStringList());
    }
    return out;
}

} // namespace insa::test
