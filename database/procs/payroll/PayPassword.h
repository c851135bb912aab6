#pragma once

#include "framework/lib/AttemptLimit.h"
#include "framework/lib/PasswordHash.h"

#include <QString>

namespace insa::db {
class Connection;
}

// The pay confirmation password of an employee (QD040MS.PAY_PW) and the signature password
// (QD180MS.EMP_PW), kept as salted one-way hashes. A typed password is checked against the one
// employee's stored hash (by the server on PostgreSQL, in the program on SQLite), wrong ones
// counted (security::AttemptLimit); nothing shows or logs one. The screens store a password with
// the signed-in user's audit columns through payroll/PayPasswordEntry.h.
namespace insa::payroll {

class PayPassword
{
public:
    // Stores the hash of `password` as the employee's pay password, in the connection's open
    // transaction (if any), with the audit columns: U_EMP_NO `byEmpNo`, U_IP `byIp`, U_DATE the
    // server's time. An empty password is refused (std::invalid_argument): an empty edit keeps
    // the stored password.
    static void set(db::Connection &connection, const QString &empNo, const QString &password, const QString &byEmpNo,
        const QString &byIp, int iterations = security::DefaultPasswordIterations);
    // The outcome of a typed pay password: whether it matched, or, after five wrong ones in a
    // row, until when tries are refused (the typed text is then not checked).
    using Check = security::AttemptLimit::Outcome;
    // Changes the employee's pay password to `password` given his current one `current`, which is
    // checked and counted as check() does: stored only when it matched (Check::right). On
    // PostgreSQL the server checks and stores it (insa_change_checked_password: a user who is not in
    // the pay group writes no pay password himself); on SQLite check() and then set(). Runs in the
    // connection's open transaction, if any.
    static Check change(db::Connection &connection, const QString &empNo, const QString &current,
        const QString &password, const QString &byEmpNo, const QString &byIp,
        int iterations = security::DefaultPasswordIterations);
    // Checks the typed text against the employee's pay password, counting wrong tries (an empty
    // text is no try): false for an empty text, an employee without a pay base row, a password
    // that was never set, and while tries are refused.
    static Check check(db::Connection &connection, const QString &empNo, const QString &typed);
    static bool verify(db::Connection &connection, const QString &empNo, const QString &typed)
    {
        return check(connection, empNo, typed).right;
    }
    // The same for the employee's signature password (QD180MS.EMP_PW), counted apart from the pay
    // password: false also while its tries are refused.
    static bool verifySignature(db::Connection &connection, const QString &empNo, const QString &typed);
    // Changes the employee's signature password as change() does the pay password: stored only
    // when the current one matched (none stored matches nothing: the pay group sets the first).
    // On PostgreSQL through the server (insa_change_checked_password: a user who is not in the pay
    // group writes no signature password himself); on SQLite checked and stored here.
    static Check changeSignature(db::Connection &connection, const QString &empNo, const QString &current,
        const QString &password, const QString &byEmpNo, const QString &byIp,
        int iterations = security::DefaultPasswordIterations);
};

} // namespace insa::payroll
