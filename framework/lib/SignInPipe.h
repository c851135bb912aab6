#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The sign-in that the launcher hands to the program on a shared database: the user's password,
// written into a pipe that becomes the program's standard input, never the command line (which
// other users can read) or a file. The program connects as the user's own database role with it,
// so the server, not a file, proves the sign-in.
namespace insa::signin {

// The text the launcher writes: a header line and the password in base64.
QByteArray encodeSignIn(const QString &password);
// The password of such a text; nullopt for anything else (no header, an empty password, more or
// less than one line after the header).
std::optional<QString> decodeSignIn(const QByteArray &text);

// Reads the sign-in the launcher wrote into the standard input `fd`: only a pipe or socket is
// read (a terminal or file is not a launcher's hand-over), up to end of input, at most 4 KiB and
// five seconds. Empty when there is none.
QByteArray readHandOver(int fd = 0);

// The password handed over to this program, kept for the session's connections (nullopt when
// none was: the embedded database's start-up).
void keepHandedOverPassword(const QString &password);
std::optional<QString> handedOverPassword();
void forgetHandedOverPassword();

// Starts `program` detached with `input` as its whole standard input, through a pipe filled
// before the start. False when it could not be started.
bool startWithInput(const QString &program, const QStringList &arguments, const QString &workingDir,
    const QByteArray &input, qint64 *pid);

} // namespace insa::signin
