#pragma once

#include <QDateTime>
#include <QString>

namespace insa::db {
class Connection;
}

namespace insa::launcher {

// The outcome of a sign-in against the users table.
struct SignInResult
{
    enum Status { Ok, Refused, Inactive, Locked };
    Status status = Refused;
    QString empNo;
    QString name; // the user's display name (EMP_NAME)
    QDateTime lockedUntil; // Locked: when the next try is accepted (server time)
    // Ok with the employee number as password (as a labourer's login is created): a new password
    // is set before the program starts.
    bool mustChangePassword = false;
};

// Checks an employee number and password against the salted hash of ZA010MS. An unknown user
// and a wrong password are both refused alike; a user whose account is not in use is told so
// only after the right password. Five wrong passwords in a row for one number (known or not)
// lock it for ten minutes, the right password included.
SignInResult checkSignIn(db::Connection &connection, const QString &empNo, const QString &password);

// The message shown for a refused sign-in, empty for a successful one.
QString signInMessage(SignInResult::Status status);
QString signInMessage(const SignInResult &result);

// Replaces the user's sign-in password after the checks of a new one: not empty, at least six
// characters, not the employee number, the same in both edits. Returns the refusal, empty when
// the password was stored.
QString changeSignInPassword(
    db::Connection &connection, const QString &empNo, const QString &password, const QString &confirmation);

} // namespace insa::launcher
