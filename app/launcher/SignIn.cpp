/*
 * Decides whether an employee may sign in by the users table, words the answer and stores a new
 * password. The caller runs checkSignIn, shows signInMessage for anything but Ok, and calls
 * changeSignInPassword when mustChangePassword is set.
 */
#include "app/launcher/SignIn.h"

#include "framework/lib/AttemptLimit.h"
#include "framework/lib/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Roles.h"

namespace insa::launcher {

SignInResult checkSignIn(db::Connection &connection, const QString &empNo, const QString &password)
{
    SignInResult result;
    const QString trimmedNo = empNo.trimmed();
    // Blank input keeps the initial Refused status and is not counted as an attempt.
    if (trimmedNo.isEmpty() || password.isEmpty())
        return result;
    // Counts under the trimmed number, the same text the query looks up, so added spaces do not
    // start a separate count.
    security::AttemptLimit attempts(connection, security::AttemptLimit::SignIn, trimmedNo);
    result.lockedUntil = attempts.lockedUntil();
    // Tested before the password, so during a lock even the right one is turned away and no
    // further try is recorded.
    if (result.lockedUntil.isValid()) {
        result.status = SignInResult::Locked;
        return result;
    }
    db::Query q(connection,
        QStringLiteral("SELECT EMP_NO, EMP_NAME, PASSWORD_HASH, USE_YN FROM ZA010MS WHERE EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pEMP_NO"), trimmedNo);
    q.exec();
    // An unknown number is checked against no hash, which costs the time of a real check, so that
    // the answer does not tell unknown numbers apart.
    const bool found = q.next();
    // verifyPassword stands left of && so that it also runs for an unknown number; swapping the
    // operands would skip it. The result is false whenever no row was found.
    const bool right
        = security::verifyPassword(password, found ? q.str(QStringLiteral("PASSWORD_HASH")) : QString()) && found;
    attempts.record(right);
    if (!right)
        return result;
    result.empNo = q.str(QStringLiteral("EMP_NO"));
    result.name = q.str(QStringLiteral("EMP_NAME"));
    // Reached only with the right password, so Inactive is never told to someone who merely
    // guessed a number.
    result.status = q.str(QStringLiteral("USE_YN")) == QLatin1String("Y") ? SignInResult::Ok : SignInResult::Inactive;
    result.mustChangePassword = password == result.empNo;
    return result;
}

QString signInMessage(SignInResult::Status status)
{
    switch (status) {
    case SignInResult::Ok:
        return {};
    case SignInResult::Inactive:
        return QStringLiteral("사용이 중지된 사용자입니다.\r관리자에게 문의하십시오.");
    // With a status alone there is no end time to show, so Locked gets the wording of Refused; the
    // overload below adds the time.
    case SignInResult::Locked:
    case SignInResult::Refused:
        break;
    }
    return QStringLiteral("사번 또는 비밀번호가 올바르지 않습니다.");
}

QString signInMessage(const SignInResult &result)
{
    return result.status == SignInResult::Locked ? security::AttemptLimit::refusedMessage(result.lockedUntil)
                                                 : signInMessage(result.status);
}

QString changeSignInPassword(
    db::Connection &connection, const QString &empNo, const QString &password, const QString &confirmation)
{
    if (password.isEmpty())
        return QStringLiteral("새 비밀번호를 입력하세요.");
    // An eight-digit employee number would pass the length check, so it needs this test of its
    // own.
    if (password == empNo)
        return QStringLiteral("사번과 같은 비밀번호는 쓸 수 없습니다.");
    if (password.size() < db::roles::MinPasswordLength)
        return QStringLiteral("비밀번호는 %1자 이상이어야 합니다.").arg(db::roles::MinPasswordLength);
    if (password != confirmation)
        return QStringLiteral("새 비밀번호와 확인이 일치하지 않습니다.");
    // Signed in as his own database role (PostgreSQL), the user's password is the server's: the
    // role's password changes, through the server's function that changes only one's own.
    if (db::roles::sessionEmpNo(connection) == empNo) {
        db::roles::changeOwnPassword(connection, password);
        return {};
    }
    db::Query q(connection,
        QStringLiteral("UPDATE ZA010MS SET PASSWORD_HASH = :pHASH, U_EMP_NO = :pEMP_NO, U_DATE = :pU_DATE"
                       " WHERE EMP_NO = :pEMP_NO"));
    // The statement names :pEMP_NO twice, as the changing user and as the row's key; one bind
    // serves both.
    q.bind(QStringLiteral("pHASH"), security::hashPassword(password))
        .bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pU_DATE"), connection.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    q.exec();
    return {};
}

} // namespace insa::launcher
