#include "framework/lib/LocalChannels.h"

#include <QLocalSocket>

#include <unistd.h>

namespace insa::channels {

QString programServerName()
{
    return QStringLiteral("Tavo_-%1").arg(::getuid());
}

QString launcherServerName()
{
    return QStringLiteral("Tfrm_0Main-%1").arg(::getuid());
}

bool send(const QString &serverName, const QByteArray &message, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName, QIODevice::WriteOnly);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(message);
    const bool written = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return written;
}

} // namespace insa::channels
