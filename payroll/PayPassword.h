#pragma once

#include "framework/lib/PasswordHash.h"

#include <QString>

namespace insa::db {
class Connection;
}

// The pay confirmation password of an employee (QD040MS.PAY_PW) and the signature password
// (QD180MS.EMP_PW), kept as salted one-way hashes. A typed password is checked in the program
// against the one employee's stored hash; no statement compares a password, and nothing shows
// or logs one.
namespace insa::payroll {

// Whether the signed-in user sees and handles every employee's pay without a password: his own
// post is in the HR department (HasDeptRight with RightAffiliation).
bool seesEveryonesPay();

class PayPassword
{
public:
    // Stores the hash of `password` as the employee's pay password with the audit columns, in
    // the connection's open transaction (if any). An empty password is refused
    // (std::invalid_argument): an empty edit keeps the stored password.
    static void set(db::Connection &connection, const QString &empNo, const QString &password,
        int iterations = security::DefaultPasswordIterations);
    // True when the typed text matches the employee's pay password; false for an empty text, an
    // employee without a pay base row and a password that was never set.
    static bool verify(db::Connection &connection, const QString &empNo, const QString &typed);
    // The same for the employee's signature password (QD180MS.EMP_PW).
    static bool verifySignature(db::Connection &connection, const QString &empNo, const QString &typed);
};

} // namespace insa::payroll
