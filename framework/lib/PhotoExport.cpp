/*
 * Writes photos from query rows to disk and finds the folder that the installation keeps them in.
 * A failing row is counted and the loop goes on, so written plus failed equals the rows read.
 */
#include "framework/lib/PhotoExport.h"

#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

QString InstalledPhotoFolder()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QSettings ini(programDir.filePath(QStringLiteral("insa.ini")), QSettings::IniFormat);
    return programDir.filePath(ini.value(QStringLiteral("StaffList/PhotoFolder"), QStringLiteral("img")).toString());
}

PhotoExportCount WritePhotoFiles(
    insa::db::Query &rows, const QString &folder, const std::function<bool(const QString &)> &validNumber)
{
    const QDir dir(folder);
    QDir().mkpath(dir.absolutePath());
    PhotoExportCount count;
    while (rows.next()) {
        const QString number = rows.str(0).trimmed();
        QFile file(dir.filePath(number.toUpper() + QStringLiteral(".JPEG")));
        const QByteArray bytes = rows.bytes(1);
        // The order matters: a refused number stops the chain before open, so no file is created
        // or truncated for it. The flush brings out write errors still held back by buffering.
        if (!validNumber(number) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(bytes) != bytes.size() || !file.flush()) {
            ++count.failed;
            continue;
        }
        ++count.written;
    }
    return count;
}
