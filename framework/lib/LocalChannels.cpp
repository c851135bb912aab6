/*
 * Builds socket names from a base, the user's id and the session, and sends single messages to
 * them. Both sides must derive the name from the same session text to meet.
 */
#include "framework/lib/LocalChannels.h"

#include <QLocalSocket>

#include <unistd.h>

namespace insa::channels {

namespace {

QString perSession(const QString &base, const QString &session)
{
    const QString name = base + QStringLiteral("-%1").arg(::getuid());
    return session.isEmpty() ? name : name + u'-' + session;
}

} // namespace

// The display ":0" becomes "_0", and "wayland-0" becomes "wayland_0".
QString sessionKey()
{
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("WAYLAND_DISPLAY");
    for (QChar &c : display)
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            c = u'_';
    return display;
}

QString programServerName(const QString &session)
{
    return perSession(QStringLiteral("Tavo_"), session);
}

QString launcherServerName(const QString &session)
{
    return perSession(QStringLiteral("Tfrm_0Main"), session);
}

bool send(const QString &serverName, const QByteArray &message, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName, QIODevice::WriteOnly);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(message);
    // True means the bytes left this socket, not that the receiver acted on them. Connecting,
    // writing and disconnecting each wait up to the timeout, so a call can take about three times
    // as long.
    const bool written = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return written;
}

} // namespace insa::channels
