#include "database/procs/payroll/PayPassword.h"

#include "database/procs/common/Calendar.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <stdexcept>

namespace insa::payroll {

void PayPassword::set(db::Connection &connection, const QString &empNo, const QString &password, const QString &byEmpNo,
    const QString &byIp, int iterations)
{
    if (password.isEmpty())
        throw std::invalid_argument("an empty pay password is not stored");
    db::Query q(connection,
        QStringLiteral("UPDATE QD040MS SET PAY_PW = :pPAY_PW, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                       " WHERE EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pPAY_PW"), security::hashPassword(password, iterations));
    q.bind(QStringLiteral("pEMP_NO"), empNo);
    q.bind(QStringLiteral("pU_EMP_NO"), byEmpNo);
    q.bind(QStringLiteral("pU_IP"), byIp);
    q.bind(QStringLiteral("pU_DATE"), procs::auditNow(connection));
    q.exec();
}

PayPassword::Check PayPassword::change(db::Connection &connection, const QString &empNo, const QString &current,
    const QString &password, const QString &byEmpNo, const QString &byIp, int iterations)
{
    if (password.isEmpty())
        throw std::invalid_argument("an empty pay password is not stored");
    if (!connection.isPostgres()) {
        const Check checked = check(connection, empNo, current);
        if (checked.right)
            set(connection, empNo, password, byEmpNo, byIp, iterations);
        return checked;
    }
    Check outcome;
    if (current.isEmpty() || empNo.isEmpty())
        return outcome;
    const QString salt = db::Query::scalar(connection, QStringLiteral("SELECT insa_password_salt('PAYPW', :pEMP_NO)"),
        { { QStringLiteral("pEMP_NO"), empNo } });
    const QString answer = db::Query::scalar(connection,
        QStringLiteral("SELECT insa_change_pay_password(:pEMP_NO, :pPROOF, :pPAY_PW, :pU_EMP_NO, :pU_IP)"),
        { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pPROOF"), security::passwordProof(current, salt) },
            { QStringLiteral("pPAY_PW"), security::hashPassword(password, iterations) },
            { QStringLiteral("pU_EMP_NO"), byEmpNo }, { QStringLiteral("pU_IP"), byIp } });
    if (answer.startsWith(QLatin1String("LOCKED ")))
        outcome.lockedUntil = QDateTime::fromString(answer.mid(7), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    outcome.right = answer == QLatin1String("RIGHT");
    return outcome;
}

PayPassword::Check PayPassword::check(db::Connection &connection, const QString &empNo, const QString &typed)
{
    if (typed.isEmpty() || empNo.isEmpty())
        return {};
    return security::AttemptLimit::tryPassword(connection, security::AttemptLimit::PayPassword, empNo, typed,
        QStringLiteral("SELECT PAY_PW FROM QD040MS WHERE EMP_NO = :pEMP_NO"));
}

bool PayPassword::verifySignature(db::Connection &connection, const QString &empNo, const QString &typed)
{
    if (typed.isEmpty() || empNo.isEmpty())
        return false;
    return security::AttemptLimit::tryPassword(connection, security::AttemptLimit::SignaturePassword, empNo, typed,
        QStringLiteral("SELECT EMP_PW FROM QD180MS WHERE EMP_NO = :pEMP_NO"))
        .right;
}

} // namespace insa::payroll
