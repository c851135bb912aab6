#include "platform/office/DesktopOpen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace insa::office {

namespace {

bool isSpreadsheet(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"xls" || suffix == u"xlsx" || suffix == u"csv";
}

// xdg-open hands the file to the desktop's program for its type and ends; its exit status says
// whether one took it (3: none found, 4: it failed). One that has not ended after a few seconds
// runs the program itself and is left to it.
bool openWithXdg(const QString &xdgOpen, const QString &path)
{
    auto *process = new QProcess(QCoreApplication::instance());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(xdgOpen, { path });
    if (!process->waitForStarted(3000)) {
        process->deleteLater();
        return false;
    }
    if (!process->waitForFinished(3000))
        return true;
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

} // namespace

bool openWithDesktop(const QString &path)
{
    // Without a screen (the offscreen or minimal platform of batch runs and tests) there is no
    // desktop to show the file on: only a handler the application registered for file URLs takes it.
    if (const QString platform = QGuiApplication::platformName(); platform == u"offscreen" || platform == u"minimal")
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (isSpreadsheet(path)) {
        // LibreOffice Calc where it is installed, whatever the desktop's associations say.
        if (const QString calc = QStandardPaths::findExecutable(QStringLiteral("localc")); !calc.isEmpty())
            return QProcess::startDetached(calc, { path });
        for (const char *office : { "libreoffice", "soffice" })
            if (const QString program = QStandardPaths::findExecutable(QLatin1String(office)); !program.isEmpty())
                return QProcess::startDetached(program, { QStringLiteral("--calc"), path });
    }
    if (const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open")); !xdgOpen.isEmpty())
        return openWithXdg(xdgOpen, path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace insa::office
