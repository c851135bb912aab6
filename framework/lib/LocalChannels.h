#pragma once

#include <QByteArray>
#include <QString>

// Local sockets between the launcher and the program, per user of the workstation. The servers
// accept connections of the same user only.
namespace insa::channels {

// The running program's single-instance channel: a second copy asks it to come to the front.
QString programServerName();
// The launcher's channel: the program tells it that the main window is closing.
QString launcherServerName();

// Message texts.
inline const QByteArray Raise = QByteArrayLiteral("RAISE\n");
inline const QByteArray MainClosed = QByteArrayLiteral("MAIN_CLOSED\n");

// Sends a message to a local server; false when nobody listens.
bool send(const QString &serverName, const QByteArray &message, int timeoutMs = 1000);

} // namespace insa::channels
