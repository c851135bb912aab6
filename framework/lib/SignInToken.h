#pragma once

#include <QDateTime>
#include <QString>

// The one-time sign-in token: the launcher writes it after a successful sign-in, the program
// takes it at start-up and refuses to start without a valid one. The token is an owner-only file
// of the program folder, per workstation user, holding a random value, the four parameters' alias,
// database user and employee number, and its expiry. Taking it removes it, so it serves once.
namespace insa::signin {

// Seconds from the sign-in within which the program must take the token.
constexpr int TokenLifetimeSeconds = 60;

// The token file of this workstation user in a program folder.
QString tokenFile(const QString &programDir);

// Writes a new token for a signed-in user, replacing an earlier one. False (with `error` set)
// when it cannot be written.
bool issueToken(const QString &programDir, const QString &alias, const QString &dbUser, const QString &empNo,
    QString *error, const QDateTime &now = QDateTime::currentDateTimeUtc());

enum class TokenCheck {
    Valid,
    Missing, // no token: the program was not started by the launcher, or the token was used
    Expired, // older than TokenLifetimeSeconds
    OtherUser, // issued for other parameters (another employee number, alias or database user)
    Invalid // not owner-only, not the user's own file, or not a token at all
};

// Takes the token for the given parameters: removes it whatever it holds, then checks it.
TokenCheck takeToken(const QString &programDir, const QString &alias, const QString &dbUser, const QString &empNo,
    const QDateTime &now = QDateTime::currentDateTimeUtc());

// The message shown when the program refuses to start for want of a valid token.
QString refusedMessage();

} // namespace insa::signin
