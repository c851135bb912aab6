/*
 * Adds the session to the pay password calls: SessionEmpNo and LocalIP go in as the audit values,
 * so a screen passes just the employee, the passwords and the iteration count.
 */
#include "payroll/PayPasswordEntry.h"

#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"

namespace insa::payroll {

bool seesEveryonesPay()
{
    return HasDeptRight(RightAffiliation, QString());
}

void setPayPassword(db::Connection &connection, const QString &empNo, const QString &password, int iterations)
{
    PayPassword::set(connection, empNo, password, SessionEmpNo, LocalIP, iterations);
}

PayPassword::Check changePayPassword(
    db::Connection &connection, const QString &empNo, const QString &current, const QString &password, int iterations)
{
    return PayPassword::change(connection, empNo, current, password, SessionEmpNo, LocalIP, iterations);
}

} // namespace insa::payroll
