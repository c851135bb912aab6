/*
 * Shows the application's message boxes and finds the workstation's IPv4 address. The box
 * functions share one helper, which adds the active window and the common title, so the callers
 * differ in icon, buttons and default button.
 */
#include "framework/lib/CommonUtils.h"

#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QHostAddress>
#include <QHostInfo>

namespace {

QMessageBox::StandardButton box(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton)
{
    return insa::widgets::Dialogs::instance().messageBox(
        QApplication::activeWindow(), icon, ApplicationTitle(), text, buttons, defaultButton);
}

} // namespace

QString ApplicationTitle()
{
    return QStringLiteral("인사/급여 관리");
}

void ShowInfo(const QString &text)
{
    box(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowError(const QString &text)
{
    box(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool AskYesNo(const QString &text)
{
    // A result other than Yes counts as a refusal, so a caller may go ahead on true alone.
    return box(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

QString GetLocalIP()
{
    return GetLocalIP(QHostInfo::localHostName());
}

QString GetLocalIP(const QString &hostName)
{
    // This lookup blocks the calling thread until the name is resolved or the lookup fails.
    const QHostInfo info = QHostInfo::fromName(hostName);
    if (info.error() != QHostInfo::NoError)
        return {};
    for (const QHostAddress &address : info.addresses()) {
        bool ok = false;
        const quint32 v4 = address.toIPv4Address(&ok);
        if (ok)
            return QStringLiteral("%1.%2.%3.%4")
                .arg(v4 >> 24)
                .arg((v4 >> 16) & 0xFF)
                .arg((v4 >> 8) & 0xFF)
                .arg(v4 & 0xFF);
    }
    return {};
}
