#pragma once

#include "database/procs/common/ReportStatement.h"

#include <QString>
#include <QStringList>

namespace insa::db {
class Connection;
}

// The bank-transfer list of a run, as the bank-transfer ledger lists it and its report prints it.
namespace insa::payroll {

struct BankTransferQuery
{
    QString payYm;
    QString payCode;
    QString asOfDate; // employees' names and departments as of this date
    int empKindBits = 1; // EmpKindFilter bits; 1 every kind
    QString bankExcluded; // BankExcludedEmpNo; empty: nobody
};

// The rows of the list, ordered by bank, department and name: the standard employee columns,
// SORT_ORD, DEPT_CODE, R_NAME, PAY_REAL_AMT (the amount to deposit), PAY_BANK_CODE,
// PAY_BANK_NAME and the readable PAY_BANK_ACCT_NO.
procs::ReportStatement bankTransferStatement(const BankTransferQuery &query);

// The as-of date of the list: `periodEnd` for regular pay ('01'), else the first pay date of the
// run's rows of employees not in `excludedPay`; "" without one.
QString bankTransferAsOfDate(db::Connection &connection, const QString &payYm, const QString &payCode,
    const QString &periodEnd, const QStringList &excludedPay);

} // namespace insa::payroll
