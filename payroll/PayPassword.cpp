/*
 * Stores and compares the password hashes of one employee at a time. PayPassword::set writes a new
 * hash into the pay row, while check and verifySignature both end in verifyStored and differ in
 * the SELECT they pass to it. Around that comparison, check also consults and updates an
 * AttemptLimit kept for the employee.
 */
#include "payroll/PayPassword.h"

#include "framework/forms/ZQI020.h"
#include "framework/lib/AttemptLimit.h"
#include "framework/lib/EmpInfo.h"
#include "platform/db/Query.h"

#include <stdexcept>

namespace insa::payroll {

namespace {

// The statement must take pEMP_NO and return the hash in its first column. A missing row and an
// empty hash both give false, so a password that was never set matches no text.
bool verifyStored(db::Connection &connection, const QString &sql, const QString &empNo, const QString &typed)
{
    if (typed.isEmpty() || empNo.isEmpty())
        return false;
    db::Query q(connection, sql);
    q.bind(QStringLiteral("pEMP_NO"), empNo);
    q.exec();
    if (!q.next())
        return false;
    const QString stored = q.str(0);
    return !stored.isEmpty() && security::verifyPassword(typed, stored);
}

} // namespace

bool seesEveryonesPay()
{
    return HasDeptRight(RightAffiliation, QString());
}

void PayPassword::set(db::Connection &connection, const QString &empNo, const QString &password, int iterations)
{
    if (password.isEmpty())
        throw std::invalid_argument("an empty pay password is not stored");
    // No insert follows, so an employee without a QD040MS row gets no password and no error is
    // raised here.
    db::Query q(connection,
        QStringLiteral("UPDATE QD040MS SET PAY_PW = :pPAY_PW, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                       " WHERE EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pPAY_PW"), security::hashPassword(password, iterations));
    q.bind(QStringLiteral("pEMP_NO"), empNo);
    forms::bindAudit(q);
    q.exec();
}

PayPassword::Check PayPassword::check(db::Connection &connection, const QString &empNo, const QString &typed)
{
    Check result;
    if (typed.isEmpty() || empNo.isEmpty())
        return result;
    // The lock is read before the hash: during a lock even the right password is not compared or
    // recorded.
    security::AttemptLimit attempts(connection, security::AttemptLimit::PayPassword, empNo);
    result.lockedUntil = attempts.lockedUntil();
    if (result.lockedUntil.isValid())
        return result;
    result.right
        = verifyStored(connection, QStringLiteral("SELECT PAY_PW FROM QD040MS WHERE EMP_NO = :pEMP_NO"), empNo, typed);
    attempts.record(result.right);
    return result;
}

bool PayPassword::verifySignature(db::Connection &connection, const QString &empNo, const QString &typed)
{
    return verifyStored(connection, QStringLiteral("SELECT EMP_PW FROM QD180MS WHERE EMP_NO = :pEMP_NO"), empNo, typed);
}

} // namespace insa::payroll
