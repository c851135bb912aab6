#pragma once

#include <QString>

namespace insa::db {
class Connection;
}

namespace insa::payroll {

// The employee's confirmation of his pay statement of a pay month and kind (the 급여확정 of the
// personal pay inquiry): CHECK_YN 'Y' and the time, once, with the audit columns (U_EMP_NO `byEmpNo`,
// U_IP `byIp`, U_DATE the server's time). On PostgreSQL the server confirms
// (insa_confirm_pay_statement): an employee's role writes no pay result itself, and the server holds
// him to his own statement. Runs in the connection's open transaction, if any.
void confirmStatement(db::Connection &connection, const QString &payYm, const QString &payCode, const QString &empNo,
    const QString &byEmpNo, const QString &byIp);

} // namespace insa::payroll
