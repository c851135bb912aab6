#pragma once

#include <QByteArray>
#include <QString>

// Local sockets between the launcher and the program, per session of a user of the workstation:
// the names carry the user's id and the display the processes draw on, so that two sessions of one
// account (two desktops, two served sessions) never reach each other's launcher or program. The
// servers accept connections of the same user only.
namespace insa::channels {

// The session the process runs in: its display ($DISPLAY, else $WAYLAND_DISPLAY, which the program
// inherits from the launcher that started it) with every character but letters and digits as "_";
// empty without a display.
QString sessionKey();

// The running program's single-instance channel: a second copy in the same session asks it to
// come to the front.
QString programServerName(const QString &session = sessionKey());
// The launcher's channel: the program tells the launcher of its session that the main window is
// closing.
QString launcherServerName(const QString &session = sessionKey());

// Message texts.
inline const QByteArray Raise = QByteArrayLiteral("RAISE\n");
inline const QByteArray MainClosed = QByteArrayLiteral("MAIN_CLOSED\n");

// Sends a message to a local server; false when nobody listens.
bool send(const QString &serverName, const QByteArray &message, int timeoutMs = 1000);

} // namespace insa::channels
