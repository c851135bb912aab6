#pragma once

#include "database/procs/payroll/PayPassword.h"

// What the pay screens add to the pay passwords (database/procs/payroll/PayPassword.h): the
// signed-in user's right and audit columns.
namespace insa::payroll {

// Whether the signed-in user sees and handles every employee's pay without a password: his own
// post is in the HR department (HasDeptRight with RightAffiliation).
bool seesEveryonesPay();

// PayPassword::set with the signed-in user and workstation in the audit columns.
void setPayPassword(db::Connection &connection, const QString &empNo, const QString &password,
    int iterations = security::DefaultPasswordIterations);

// PayPassword::change with the signed-in user and workstation in the audit columns.
PayPassword::Check changePayPassword(db::Connection &connection, const QString &empNo, const QString &current,
    const QString &password, int iterations = security::DefaultPasswordIterations);

} // namespace insa::payroll
